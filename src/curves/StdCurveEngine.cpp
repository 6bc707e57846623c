// Loading a standard curve and rewriting its formulas.
#include "curves/StdCurveEngine.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

#include <exception>
#include <vector>

namespace {

// A load that cannot go on, with the reason in the user's words.
struct LoadFailure {
    QString description;
};

// Calls nested deeper than this inside one formula are left in the text; the formula's own parse
// then refuses it. This keeps the rewriting's recursion bounded for any text.
// A text that would need more argument compilations than the budget (calls nested so that each
// level is searched again from several names) keeps its remaining calls the same way.
constexpr int kMaxCallNesting = 40;
constexpr int kRewriteBudget = 2000;
// Each pass and each call searched costs about one walk over the text; a formula gets a fixed
// allowance of such work and a share in step with its length, so that rewriting ends in time
// linear in the formula's length. No formula a user writes comes near it; a text of many
// thousands of calls keeps those left when it runs out, and its parse then refuses it.
constexpr qint64 kRewriteWorkPerCharacter = 16;
constexpr qint64 kRewriteWorkAllowance = qint64(1) << 22;

// Every field reference [Table.Field] becomes Field_Table_Field, in one pass over the text. Each
// "[" in turn closes at the first "]" after it that no earlier one took (so "[a[b]c]" reads as
// "[a[b]" and "[bc]"); the dots within a reference become "_". True when anything changed.
bool RewriteFieldReferences(QString& text)
{
    const qsizetype n = text.size();
    std::vector<char> role(size_t(n), 0);        // 1: an opening "[" that closes, 2: its "]"
    std::vector<int> inside(size_t(n) + 1, 0);   // +1 where a reference starts, -1 past its end
    qsizetype close = 0;
    bool any = false;
    for (qsizetype open = text.indexOf(u'['); open >= 0; open = text.indexOf(u'[', open + 1)) {
        if (close <= open)
            close = open + 1;
        close = text.indexOf(u']', close);
        if (close < 0)
            break;
        role[size_t(open)] = 1;
        role[size_t(close)] = 2;
        ++inside[size_t(open) + 1];
        --inside[size_t(close)];
        ++close;
        any = true;
    }
    if (!any)
        return false;
    QString out;
    out.reserve(n + n / 2);
    int depth = 0;
    for (qsizetype i = 0; i < n; ++i) {
        depth += inside[size_t(i)];
        const QChar c = text[i];
        if (role[size_t(i)] == 1)
            out += QLatin1String("Field_");
        else if (role[size_t(i)] == 2)
            continue;
        else if (c == u'.' && depth > 0)
            out += u'_';
        else
            out += c;
    }
    text = out;
    return true;
}

QString FieldText(const RecordsetPtr& rs, const QString& name)
{
    const Variant v = rs->Fields(name).Value();
    return (IsEmpty(v) || IsNull(v)) ? QString() : CStr(v);
}

void Store(clsMathParser& parser, const QString& formula)
{
    if (!parser.StoreExpression(formula))
        throw LoadFailure{parser.ErrorDescription()};
}

QString DictionaryText(const ConnectionPtr& dictionary, const QString& field, const QString& entity)
{
    Variant v;
    try {
        v = modAdoUtilities::ScalarQuery(dictionary, QStringLiteral("select ") + field
                                                         + QStringLiteral(" from DD_Dsp_Entity where Entity = ")
                                                         + modAdoUtilities::SqlLiteral(entity));
    } catch (const VbError& e) {
        throw LoadFailure{QStringLiteral("The dictionary does not know the entity \"%1\": %2").arg(entity, e.Description())};
    }
    const QString text = (IsEmpty(v) || IsNull(v)) ? QString() : CStr(v);
    if (text.isEmpty())
        throw LoadFailure{QStringLiteral("The dictionary gives no %1 for the entity \"%2\".").arg(field, entity)};
    return text;
}

}  // namespace

clsStdSpectralCurve::clsStdSpectralCurve() = default;
clsStdSpectralCurve::~clsStdSpectralCurve() = default;

const QStringList& clsStdSpectralCurve::OneArgumentFunctions()
{
    static const QStringList list = QStringLiteral("FdAtDb|DbAtFd|MaxAvgPowerLessThan").split(u'|');
    return list;
}

const QStringList& clsStdSpectralCurve::TwoArgumentFunctions()
{
    static const QStringList list = QStringLiteral("MinDbBetween|MaxDbBetween").split(u'|');
    return list;
}

void clsStdSpectralCurve::SetStdCurveID(qint32 newId)
{
    const bool changed = newId != stdCurveID_;
    stdCurveID_ = newId;
    if (changed && newId != 0)
        LoadCurve();
}

qint32 clsStdSpectralCurve::ErrorCount(qint32 severity) const
{
    if (severity < 0 || severity > 5)
        throw VbError(9, QStringLiteral("Subscript out of range"));
    return errorCounts_[severity];
}

void clsStdSpectralCurve::ClearErrorCounts()
{
    for (qint32& c : errorCounts_)
        c = 0;
}

qint32 clsStdSpectralCurve::SeverityToLevel(const QString& severity)
{
    static const QStringList words = {QStringLiteral("NOTE"), QStringLiteral("WARNING"), QStringLiteral("FAILURE"),
                                      QStringLiteral("REQUIRED VALUE MISSING"), QStringLiteral("SYNTAX ERROR")};
    return qint32(words.indexOf(severity) + 1);
}

QString clsStdSpectralCurve::LevelToSeverity(qint32 severityLevel)
{
    switch (severityLevel) {
    case 1: return QStringLiteral("NOTE");
    case 2: return QStringLiteral("WARNING");
    case 3: return QStringLiteral("FAILURE");
    case 4: return QStringLiteral("REQUIRED VALUE MISSING");
    case 5: return QStringLiteral("SYNTAX ERROR");
    default: return {};
    }
}

bool clsStdSpectralCurve::LoadCurve()
{
    ForgetDictionaryReadings();
    ready_ = true;
    errMessage_.clear();
    try {
        const QString id = QString::number(stdCurveID_);
        RecordsetPtr rs = modAdoUtilities::NewRecordset();
        rs->Open(QStringLiteral("select * from StdCurve where StdCurveID = ") + id, connection_, db::adOpenForwardOnly,
                 db::adLockReadOnly, db::adCmdText);
        if (rs->IsEOF())
            throw LoadFailure{QStringLiteral("There is no standard curve with the id %1.").arg(id)};
        const Variant entities = rs->Fields(QStringLiteral("Entities")).Value();
        if (IsEmpty(entities) || IsNull(entities))
            throw LoadFailure{QStringLiteral("The standard curve names no kind of record curve.")};
        entityList_ = CStr(entities).split(u'|');
        modAdoUtilities::ReleaseRecordset(rs);

        rs = modAdoUtilities::NewRecordset();
        rs->Open(QStringLiteral("select * from StdCurveSegment where StdCurveID = ") + id
                     + QStringLiteral(" order by Severity"),
                 connection_, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        segments_.clear();
        udfTable_.clear();
        udfTable_.emplace_back();
        for (; !rs->IsEOF(); rs->MoveNext()) {
            Segment& s = segments_.emplace_back();
            s.RangeParser = std::make_unique<clsMathParser>();
            s.TestParser = std::make_unique<clsMathParser>();
            s.XLowParser = std::make_unique<clsMathParser>();
            s.XHighParser = std::make_unique<clsMathParser>();
            s.LimitParser = std::make_unique<clsMathParser>();
            const QString xLow = RewriteFormula(FieldText(rs, QStringLiteral("XLow")), false);
            Store(*s.XLowParser, xLow);
            QString range = QStringLiteral("and(") + xLow + FieldText(rs, QStringLiteral("XLowOp"));
            s.XLowOp = FieldText(rs, QStringLiteral("XLowOp"));
            s.XVariable = FieldText(rs, QStringLiteral("XVariable"));
            range += RewriteFormula(s.XVariable, false);
            range += u';';
            range += RewriteFormula(s.XVariable, false);
            s.XHighOp = FieldText(rs, QStringLiteral("XHighOp"));
            range += s.XHighOp;
            const QString xHigh = RewriteFormula(FieldText(rs, QStringLiteral("XHigh")), false);
            Store(*s.XHighParser, xHigh);
            range += xHigh + u')';
            Store(*s.RangeParser, range);
            QString test = RewriteFormula(FieldText(rs, QStringLiteral("YVariable")), false);
            const QString yOp = FieldText(rs, QStringLiteral("YOp"));
            moreNegative_ = yOp.startsWith(u'<');
            test += RewriteFormula(yOp, false);
            const QString y = RewriteFormula(FieldText(rs, QStringLiteral("Y")), true);
            Store(*s.LimitParser, y);
            Store(*s.TestParser, test + y);
            s.SeverityLevel = SeverityToLevel(FieldText(rs, QStringLiteral("Severity")));
        }
        modAdoUtilities::ReleaseRecordset(rs);
        if (segments_.empty())
            throw LoadFailure{QStringLiteral("The standard curve has no segments.")};
        if (entityList_.isEmpty() || (entityList_.size() == 1 && entityList_.front().isEmpty()))
            throw LoadFailure{QStringLiteral("The standard curve names no kind of record curve.")};

        curveConfigNames_ = QStringList(entityList_.size(), QString());
        curveTableNames_ = QStringList(entityList_.size(), QString());
        for (int k = 0; k < entityList_.size(); ++k) {
            const QString& entity = entityList_.at(k);
            if (entity.endsWith(QLatin1String("Antenna Attenuation")))
                continue;
            if (entity == u"Power Flux Density") {
                curveConfigNames_[k] = QStringLiteral("PowerFluxDensityCurve");
                continue;
            }
            if (!dictionary_ || !dictionary_->Connection())
                throw LoadFailure{QStringLiteral("No dictionary is open.")};
            curveConfigNames_[k] = DictionaryText(dictionary_->Connection(), QStringLiteral("EditorExtra"), entity);
            curveTableNames_[k] = DictionaryText(dictionary_->Connection(), QStringLiteral("TableName"), entity);
        }
        return true;
    } catch (const LoadFailure& f) {
        errMessage_ = f.description;
    } catch (const VbError& e) {
        errMessage_ = e.Description();
    } catch (const std::exception& e) {
        errMessage_ = QString::fromLocal8Bit(e.what());
    }
    ready_ = false;
    errMessage_ = QStringLiteral("Error in clsStdSpectralCurve.LoadCurve \r\n\r\n") + errMessage_;
    return false;
}

QString clsStdSpectralCurve::RewriteFormula(const QString& formula, bool forYValue)
{
    if (udfTable_.empty())
        udfTable_.emplace_back();
    rewriteBudget_ = kRewriteBudget;
    rewriteWork_ = kRewriteWorkAllowance + kRewriteWorkPerCharacter * formula.size();
    return Rewrite(formula, forYValue, 0);
}

// An argument of a call, rewritten and compiled; an empty text when it does not compile.
QString clsStdSpectralCurve::RewriteArgument(const QString& argument, int depth, std::unique_ptr<clsMathParser>& parser)
{
    --rewriteBudget_;
    parser = std::make_unique<clsMathParser>();
    if (!parser->StoreExpression(Rewrite(argument.trimmed(), false, depth + 1))) {
        parser.reset();
        return {};
    }
    return QStringLiteral("ok");
}

QString clsStdSpectralCurve::Rewrite(const QString& formula, bool forYValue, int depth)
{
    QString text = formula;
    // Passes repeat until one changes nothing; each pass replaces at most one call of each name
    // and one field reference.
    for (bool changed = true; changed;) {
        changed = false;
        text.replace(QLatin1String("infinite"), forYValue ? QStringLiteral("300") : QStringLiteral("1.79E307"));
        if (text == u"-dB")
            text = QStringLiteral("dB");
        rewriteWork_ -= text.size();
        if (depth > kMaxCallNesting || rewriteBudget_ <= 0 || rewriteWork_ <= 0)
            return text;
        for (const bool twoArgs : {false, true}) {
            for (const QString& name : twoArgs ? TwoArgumentFunctions() : OneArgumentFunctions()) {
                const int at = int(text.indexOf(name + u'(', 0, Qt::CaseInsensitive));
                if (at < 0)
                    continue;
                // The bracket search, the arguments and the replacement walk the text once more.
                rewriteWork_ -= text.size();
                if (rewriteWork_ <= 0)
                    return text;
                const int open = at + int(name.size()) + 1;  // 1-based position of "("
                const int close = Utilities::FindMatchingBracket(text, open);
                if (close < 0)
                    continue;
                const QString inner = text.mid(open, close - open - 1);
                Udf udf;
                udf.FunctionName = name;
                if (twoArgs) {
                    const int semi = int(inner.indexOf(u';'));
                    if (semi < 0)
                        continue;
                    if (RewriteArgument(inner.left(semi), depth, udf.Arg1).isEmpty()
                        || RewriteArgument(inner.mid(semi + 1), depth, udf.Arg2).isEmpty())
                        continue;
                } else if (RewriteArgument(inner, depth, udf.Arg1).isEmpty()) {
                    continue;
                }
                udfTable_.push_back(std::move(udf));
                text.replace(at, close - at, QStringLiteral("Udf_") + QString::number(UdfCount()));
                changed = true;
            }
        }
        changed = RewriteFieldReferences(text) || changed;
    }
    return text;
}
