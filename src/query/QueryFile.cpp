// Query files: the section "KAVLO Query" and one section per condition, read and written through
// the settings-file class. A file is outside input: its main table and key fields must be the
// dictionary's, and its conditions are repaired before anything is built from them.
#include "query/QueryBuilderCore.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <QDir>
#include <functional>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QFileInfo>
#include <QTemporaryFile>

#include "controls/StdUnitsCatalog.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "query/QueryText.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/Utilities.h"
#include "shared/modKavloUtilities.h"

namespace {

using C = clsQueryCondition;

const QString kMainSection = QStringLiteral("KAVLO Query");
const QString kFilter = QStringLiteral("Text Files|*.txt|All Files|*.*");
// Marks a key that is not in the file (no value a file holds looks like it).
const QString kMissing = QStringLiteral("\x01missing\x01");

bool IsTrue(const QString& text) { return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0; }

// A count or a condition type as this program writes it: decimal digits only; -1 for anything
// else (missing, a sign, a fraction, an exponent, a number past what 32 bits hold).
qint32 WholeNumber(const QString& text)
{
    if (text.isEmpty() || text.size() > 9)
        return -1;
    qint32 n = 0;
    for (const QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return -1;
        n = n * 10 + (ch.unicode() - u'0');
    }
    return n;
}

// A count key of the file ("ConditionCount", "ValueCount"): a whole number of 0 or more, or
// missing, which gives 0; anything else means the file does not say what it holds.
qint32 CountKey(const IniFile& ini, const QString& key, const QString& where)
{
    const QString text = ini.ReadString(key, kMissing);
    if (text == kMissing)
        return 0;
    const qint32 n = WholeNumber(text);
    if (n < 0)
        throw VbError(VbError::InvalidCall, QStringLiteral("%1 gives %2 as \"%3\", which is no whole number of 0 or more.")
                                                .arg(where, key, QuotedText(text)));
    return n;
}

// The condition type of a section; 0 when the section gives none. A type that is no number is
// the settings functions' error; a number that is no type of the builder's is refused as well.
qint32 TypeKey(const IniFile& ini, qint32 number)
{
    const QString text = ini.ReadString(QStringLiteral("Type"), kMissing);
    if (text == kMissing)
        return 0;
    if (!IsNumeric(text))
        throw VbError(VbError::TypeMismatch,
                      QStringLiteral("Type mismatch: \"%1\" of Type is not a number.").arg(QuotedText(text)));
    const qint32 type = WholeNumber(text);
    if (type < C::ctField || type > C::ctGroupEnd)
        throw VbError(VbError::InvalidCall,
                      QStringLiteral("Condition %1 is of the type %2, which the query builder does not know.")
                          .arg(number)
                          .arg(text));
    return type;
}

QString TextKey(const IniFile& ini, const QString& key, const QString& defaultValue = QString())
{
    return ini.ReadString(key, defaultValue).trimmed();
}

// A switch of the file: "True" or "False" in any case, or missing for its default. Any other text
// does not say which the file means, and reading it as False could widen the query.
bool BoolKey(const IniFile& ini, const QString& key, bool defaultValue, const QString& where)
{
    const QString text = ini.ReadString(key, kMissing);
    if (text == kMissing)
        return defaultValue;
    if (IsTrue(text))
        return true;
    if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return false;
    throw VbError(VbError::InvalidCall,
                  QStringLiteral("%1 gives %2 as \"%3\", which is neither True nor False.").arg(where, key, QuotedText(text)));
}

// A connective or a bracket is nothing but its type.
bool IsMarker(qint32 type)
{
    return type == C::ctAnd || type == C::ctOr || type == C::ctGroupStart || type == C::ctGroupEnd;
}

QString MarkerName(qint32 type)
{
    switch (type) {
    case C::ctAnd:
        return QStringLiteral("AND");
    case C::ctOr:
        return QStringLiteral("OR");
    case C::ctGroupStart:
        return QStringLiteral("start of a group");
    default:
        return QStringLiteral("end of a group");
    }
}

// The units of a value as the units table knows them (0: none); a frequency range takes units of
// frequency or of wavelength only. Any other code would read the value as some other quantity.
bool UnitsFit(const clsQueryCondition& c, qint32 units)
{
    if (units == 0)
        return true;
    if (units < 0 || units >= StdUnits::UnitsCount)
        return false;
    if (c.ConditionType != C::ctFrequency)
        return true;
    if (StdUnits::IsKindSwitching(units))
        return false;
    return StdUnits::KindUnits(StdUnits::ukFrequency).contains(units) ||
           StdUnits::KindUnits(StdUnits::ukWaveLength).contains(units);
}

// A section read whole: given once, each of its keys once. Of a key given twice the reader
// would see only the first, so the file would say more than is read.
void CheckReadWhole(const IniFile& ini, const QString& what)
{
    if (ini.HeaderCount() > 1)
        throw VbError(VbError::InvalidCall,
                      QStringLiteral("The file gives the section [%1] more than once.").arg(QuotedText(ini.SectionName(), 60)));
    const QStringList unread = ini.UnreadKeys();
    if (!unread.isEmpty())
        throw VbError(VbError::InvalidCall,
                      QStringLiteral("%1 gives its key %2 more than once.").arg(what, QuotedText(unread.first(), 60)));
}

// A section holds nothing the reader passes over: every line is a key it reads (unknown tells
// why a key is not read, "" when it is), and every line is UTF-8 text, as this program writes
// it. A misspelt "Not" or a value whose bytes were damaged would otherwise run a wider query.
void CheckEveryLineRead(const IniFile& ini, const QString& what, const std::function<QString(const QString&)>& unknown)
{
    for (const IniFile::Line& line : ini.SectionLines()) {
        if (!line.isKey)
            throw VbError(VbError::InvalidCall, QStringLiteral("%1 holds the line \"%2\", which is no key and value.")
                                                    .arg(what, QuotedText(line.text.trimmed(), 60)));
        if (!line.utf8)
            throw VbError(VbError::InvalidCall,
                          QStringLiteral("%1 gives %2 in bytes that are not UTF-8 text.").arg(what, QuotedText(line.key, 60)));
        const QString why = unknown(line.key);
        if (!why.isEmpty())
            throw VbError(VbError::InvalidCall,
                          QStringLiteral("%1 holds the key %2, %3").arg(what, QuotedText(line.key, 60), why));
    }
}

// The number a key's name ends in after its stem, written as this program writes it (no sign,
// no leading zero); 0 when the name is no such key.
qint64 KeySlot(const QString& key, const QString& stem, bool stemFirst = true)
{
    if (key.size() <= stem.size() || key.size() > stem.size() + 9)
        return 0;
    const QString digits = stemFirst ? key.mid(stem.size()) : key.left(key.size() - stem.size());
    if (stemFirst ? !key.startsWith(stem, Qt::CaseInsensitive) : !key.endsWith(stem, Qt::CaseInsensitive))
        return 0;
    if (digits.startsWith(u'0'))
        return 0;
    for (const QChar ch : digits)
        if (ch < u'0' || ch > u'9')
            return 0;
    return digits.toLongLong();
}

// The pieces key_1, key_2, ... (or 1_key, 2_key, ...) that a long value is read from: up to the
// first one missing.
qint64 PieceCount(const IniFile& ini, const QString& key, bool numberFirst)
{
    qint64 n = 0;
    while (ini.ReadString(numberFirst ? QString::number(n + 1) + u'_' + key : key + u'_' + QString::number(n + 1),
                          kMissing) != kMissing)
        ++n;
    return n;
}

// What a condition section's keys are read against: its type, its value count, and how many
// pieces of each form its long geometry value is read from.
struct ReadKeys {
    qint32 type = 0;
    qint32 values = 0;
    qint64 piecesAfter = 0;   // Geometry_1, Geometry_2, ...
    qint64 piecesBefore = 0;  // 1_Geometry, 2_Geometry, ...
};

// Why a condition section's key is not read ("" when it is).
QString UnreadConditionKey(const QString& key, const ReadKeys& read)
{
    const qint32 type = read.type, values = read.values;
    const auto is = [&](const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    for (const char* name : {"Type", "Entity", "DisplayEntity", "TableName", "FieldName", "Operator", "Not",
                             "IgnoreCase", "Accepted", "AddedByCertifier", "ValueCount"})
        if (is(name))
            return QString();
    static const char* const geo[] = {"Layers", "GeometryDescription"};
    static const char* const freq[] = {"FreqConsiderBands",    "FreqCompleteBands",    "ExamineTransmitters",
                                       "ExamineReceivers",     "ExamineAntennas",      "ExamineSelectedModes",
                                       "ExamineAcceptedModes", "ExamineLegacyFreqs"};
    const QString geometry = QStringLiteral("Geometry");
    const qint64 pieceAfter = KeySlot(key, geometry + u'_'), pieceBefore = KeySlot(key, u'_' + geometry, false);
    const bool geoKey = std::any_of(std::begin(geo), std::end(geo), is) || pieceAfter > 0 || pieceBefore > 0;
    if (geoKey) {
        if (type != C::ctGeoSelect)
            return QStringLiteral("which only a map selection has.");
        // The long value is read from one form of pieces, up to the first one missing.
        if (pieceAfter > read.piecesAfter ||
            (pieceBefore > 0 && (read.piecesAfter > 0 || pieceBefore > read.piecesBefore)))
            return QStringLiteral("a piece of the geometry that is not read with the pieces before it.");
        return QString();
    }
    if (std::any_of(std::begin(freq), std::end(freq), is))
        return type == C::ctFrequency ? QString() : QStringLiteral("which only a frequency range has.");
    for (const char* stem : {"Value", "ValueTwo", "Texts", "TextsTwo", "Units"}) {
        const qint64 slot = KeySlot(key, QLatin1String(stem));
        if (slot > 0)
            return slot <= values ? QString()
                                  : QStringLiteral("beyond the %1 values its ValueCount names.").arg(values);
    }
    return QStringLiteral("which is no key of a query condition.");
}

// A field test compares with a value unless its operator asks only whether the field is blank or absent.
bool TakesValue(const clsQueryCondition& c)
{
    return c.ConditionType == C::ctField && C::OperatorCodes().contains(c.Operator) &&
           c.Operator != QLatin1String("Missing (blank)") && c.Operator != QLatin1String("Not Exists");
}

bool IsTest(const clsQueryCondition& c)
{
    return c.ConditionType == C::ctField || c.ConditionType == C::ctFrequency || c.ConditionType == C::ctGeoSelect;
}

// The tested item as the file names it.
QString TestedItem(const clsQueryCondition& c)
{
    if (c.ConditionType == C::ctFrequency)
        return QStringLiteral("a frequency range");
    if (c.ConditionType == C::ctGeoSelect)
        return QStringLiteral("a map selection");
    return QStringLiteral("the field %1 of the table %2 (%3)")
        .arg(QuotedText(c.FieldName, 100), QuotedText(c.TableName, 100), QuotedText(c.Entity, 100));
}

// A long value: the pieces key_1, key_2, ... as this program writes them, or 1_key, 2_key, ...
// as older files hold them, each piece between double quotes; read up to the first one missing.
QString BigKey(const IniFile& ini, const QString& key)
{
    const QString pieces = ini.ReadBigString(key, QString());
    if (!pieces.isEmpty())
        return pieces;
    QString result;
    for (int n = 1;; ++n) {
        QString piece = ini.ReadString(QString::number(n) + u'_' + key, kMissing);
        if (piece == kMissing)
            break;
        if (piece.size() >= 2 && piece.front() == u'"' && piece.back() == u'"')
            piece = piece.mid(1, piece.size() - 2);
        result += piece;
    }
    return result;
}

QString BaseName(const QString& path)
{
    QString name = QFileInfo(QString(path).replace(u'\\', u'/')).fileName();
    const int dot = int(name.indexOf(u'.'));
    return dot < 0 ? name : name.left(dot);
}

}  // namespace

bool QueryBuilderCore::QueryLoadFromFile(const QString& fileName, bool quietRefusal)
{
    // What is typed in the inputs belongs to the query kept when the file is refused.
    SimulateLostFocus();
    // The query as it stands, which a refused file leaves as it was.
    const auto query = [this] {
        return std::tie(m_queryFileName, m_queryName, m_mainTable, m_primaryFields, m_pickerLogicalRecord,
                        m_pickerRootEntity, m_loadRefusal, m_conditions, m_rows, m_current, m_listRow, m_dirty,
                        m_queryChanged);
    };
    const auto kept = std::apply([](const auto&... part) { return std::make_tuple(part...); }, query());
    bool refused = false;
    QString refusal;
    {
        // Read with nothing of the window listening: the list, the inputs and the commands see
        // the file's query only once it was read whole, and a refused one never.
        const QSignalBlocker quiet(this);
        clsActionMgr* const actions = std::exchange(m_actionMgr, nullptr);
        std::function<void()> commit = std::exchange(m_commitInput, {});
        std::function<void()> refresh = std::exchange(m_refreshInputs, {});
        const auto listening = qScopeGuard([&] {
            m_actionMgr = actions;
            m_commitInput = std::move(commit);
            m_refreshInputs = std::move(refresh);
        });
        try {
            ReadQueryFile(fileName);
        } catch (const VbError& e) {
            refused = true;
            refusal = e.Description();
        } catch (const std::exception& e) {
            // The dictionary's or the database's own errors end the reading alike.
            refused = true;
            refusal = QString::fromUtf8(e.what());
        }
    }
    if (refused) {
        query() = kept;
        if (!quietRefusal) {
            Dialogs().MsgBox(QStringLiteral("Error loading ") + m_builderName + QStringLiteral(".\r") + refusal,
                             vbCritical, m_builderName + QStringLiteral(" - Load Error"));
            return false;
        }
        // The run that follows would otherwise run the query kept in the file's place, for
        // whatever output it feeds: it is refused, naming the file.
        m_queryFileName = fileName;
        m_loadRefusal = QStringLiteral("The query of %1 was not read whole and is not run: %2  Load a mended file, "
                                       "or clear the conditions to build the query anew.")
                            .arg(QDir::toNativeSeparators(fileName), QString(refusal).replace(u'\r', u' '));
        return false;
    }
    m_queryFileName = fileName;
    m_current = m_conditions.isEmpty() ? 0 : 1;
    m_listRow = m_current;
    RefreshConditionList();
    UpdateInputControls();
    UpdateActionStates();
    m_dirty = false;
    m_queryChanged = true;
    m_savedConditions = Serialize();
    emit QueryUpdated();
    return true;
}

void QueryBuilderCore::ReadQueryFile(const QString& fileName)
{
    ClearConditionList();
    if (!QFileInfo(fileName).isFile() || !QFile(fileName).open(QIODevice::ReadOnly))
        throw VbError(53, QStringLiteral("The file %1 cannot be read.").arg(QDir::toNativeSeparators(fileName)));
    // The file is read once; every look-up below goes to that reading.
    IniFile file;
    file.FileName(fileName);
    IniFile ini = file.Snapshot();
    ini.SectionName(kMainSection);
    // The condition sections the file holds bound the count it names, so a damaged or forged
    // count cannot make the builder read sections without end.
    qint64 sections = 0;
    static const QRegularExpression header(QStringLiteral("^Condition\\d+$"),
                                           QRegularExpression::CaseInsensitiveOption);
    bool queryFile = false;
    // Condition sections numbered otherwise than this program numbers them ("Condition01"),
    // by their number, to tell the user where the section looked for stands.
    QHash<qint64, QString> otherwiseNumbered;
    for (const QString& section : ini.SectionNames()) {
        if (header.match(section).hasMatch()) {
            ++sections;
            const QString digits = section.mid(9);
            if (digits.size() <= 9 && digits.startsWith(u'0'))
                otherwiseNumbered.insert(digits.toLongLong(), section);
        }
        queryFile = queryFile || section.compare(kMainSection, Qt::CaseInsensitive) == 0;
    }
    // Any other settings file would otherwise load as an empty query over the default table.
    if (!queryFile)
        throw VbError(VbError::InvalidCall, QStringLiteral("The file %1 is not a query file: it has no [%2] section.")
                                                .arg(QDir::toNativeSeparators(fileName), kMainSection));
    // Nor does the file hold what no section of a query reads: a misspelt condition's header
    // would drop the condition without a word.
    if (const QString line = ini.LineBeforeSections(); !line.isEmpty())
        throw VbError(VbError::InvalidCall, QStringLiteral("The file holds the line \"%1\" before its first section, "
                                                           "which no query reads.")
                                                .arg(QuotedText(line.trimmed(), 60)));
    for (const QString& section : ini.SectionNames())
        if (section.compare(kMainSection, Qt::CaseInsensitive) != 0 && !header.match(section).hasMatch())
            throw VbError(VbError::InvalidCall,
                          QStringLiteral("The file holds the section [%1], which is no section of a query.")
                              .arg(QuotedText(section, 60)));
    CheckReadWhole(ini, QStringLiteral("The query"));
    CheckEveryLineRead(ini, QStringLiteral("The query"), [](const QString& key) {
        for (const char* name : {"QueryName", "MainTable", "PrimaryFields", "ConditionCount"})
            if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return QString();
        return QStringLiteral("which is no key of a query's [%1] section.").arg(kMainSection);
    });
    // The query takes the file's name only once the file is read whole: a refused file
    // names nothing.
    const QString name = ini.ReadString(QStringLiteral("QueryName"), BaseName(fileName));
    const QString mainTable = TextKey(ini, QStringLiteral("MainTable"), m_mainTable);
    const QString primaryFields = TextKey(ini, QStringLiteral("PrimaryFields"), m_primaryFields);
    CheckMainTable(mainTable, primaryFields);
    SetMainTable(mainTable);
    SetPrimaryFields(primaryFields);
    // The file must say how many conditions it holds, and hold as many: a file cut short
    // would otherwise run as the query of the conditions left, or of none.
    if (ini.ReadString(QStringLiteral("ConditionCount"), kMissing) == kMissing)
        throw VbError(VbError::InvalidCall, QStringLiteral("The query does not say how many conditions it holds "
                                                           "(its ConditionCount is missing)."));
    const qint32 count = CountKey(ini, QStringLiteral("ConditionCount"), QStringLiteral("The query"));
    if (count != sections)
        throw VbError(VbError::InvalidCall, QStringLiteral("The query names %1 conditions but holds %2.")
                                                .arg(count)
                                                .arg(sections));
    // A file far too large to be built is refused before its conditions are read, in one pass.
    // The pass ends at a "Type" that is missing or no number: the conditions before it are
    // read below, and reading stops there with the load error.
    {
        QList<qint32> types;
        for (qint32 i = 1; i <= count; ++i) {
            ini.SectionName(QStringLiteral("Condition") + QString::number(i));
            const qint32 type = WholeNumber(ini.ReadString(QStringLiteral("Type"), kMissing));
            if (type < 0)
                break;
            types << type;
        }
        const QString size =
            SizeProblem(types, kMaxConditions * kMaxLoadFactor, kMaxGroupDepth * kMaxLoadFactor);
        if (!size.isEmpty())
            throw VbError(VbError::InvalidCall, QStringLiteral("The query cannot be built: ") + size);
    }
    for (qint32 i = 1; i <= count; ++i) {
        ini.SectionName(QStringLiteral("Condition") + QString::number(i));
        const QString where = QStringLiteral("Condition %1").arg(i);
        if (ini.HeaderCount() == 0)
            throw VbError(VbError::InvalidCall,
                          QStringLiteral("Condition %1 is missing: the file has no section [%2]%3.")
                              .arg(i)
                              .arg(ini.SectionName(),
                                   otherwiseNumbered.contains(i)
                                       ? QStringLiteral(" (it has [%1] instead)").arg(otherwiseNumbered.value(i))
                                       : QString()));
        CheckReadWhole(ini, where);
        QueryConditionPtr c = InsertCondition();
        c->ConditionType = TypeKey(ini, i);
        if (c->ConditionType == 0)
            throw VbError(VbError::InvalidCall,
                          QStringLiteral("Condition %1 does not say what it is (its section has no Type).").arg(i));
        // A field test whose type was changed to a connective or a bracket would be read as
        // that and its test dropped: the file does not say which it is.
        if (IsMarker(c->ConditionType)) {
            for (const char* key : {"Entity", "TableName", "FieldName", "Operator"})
                if (!TextKey(ini, QLatin1String(key)).isEmpty())
                    throw VbError(VbError::InvalidCall,
                                  QStringLiteral("Condition %1 is of the type %2 (%3) but gives a field test's %4 "
                                                 "as well.")
                                      .arg(i)
                                      .arg(c->ConditionType)
                                      .arg(MarkerName(c->ConditionType), QLatin1String(key)));
            if (CountKey(ini, QStringLiteral("ValueCount"), where) > 0)
                throw VbError(VbError::InvalidCall,
                              QStringLiteral("Condition %1 is of the type %2 (%3) but gives a field test's values "
                                             "as well.")
                                  .arg(i)
                                  .arg(c->ConditionType)
                                  .arg(MarkerName(c->ConditionType)));
        }
        c->Entity = TextKey(ini, QStringLiteral("Entity"));
        c->DisplayEntity = TextKey(ini, QStringLiteral("DisplayEntity"));
        c->TableName = TextKey(ini, QStringLiteral("TableName"));
        c->FieldName = TextKey(ini, QStringLiteral("FieldName"));
        if (c->ConditionType == C::ctField) {
            // A field test is its item and its operator; without them it tests nothing.
            for (const char* key : {"Entity", "TableName", "FieldName", "Operator"})
                if (TextKey(ini, QLatin1String(key)).isEmpty())
                    throw VbError(VbError::InvalidCall, QStringLiteral("Condition %1 is a field test without its %2.")
                                                            .arg(i)
                                                            .arg(QLatin1String(key)));
            // Dropping the test would widen the query to records the file never asked for.
            c->ItemInfo = m_dd ? m_dd->GetItemInfo(c->Entity, c->TableName, c->FieldName, true) : nullptr;
            if (!c->ItemInfo)
                throw VbError(VbError::InvalidCall,
                              QStringLiteral("Condition %1 tests %2, which the dictionary does not describe.")
                                  .arg(i)
                                  .arg(TestedItem(*c)));
            // The names the SQL will use are the dictionary's own.
            c->TableName = ddrs::Text(c->ItemInfo, QStringLiteral("TableName"));
            c->FieldName = ddrs::Text(c->ItemInfo, QStringLiteral("FieldName"));
        }
        c->Operator = TextKey(ini, QStringLiteral("Operator"));
        if (!c->Operator.isEmpty() && !C::OperatorCodes().contains(c->Operator))
            throw VbError(VbError::InvalidCall, QStringLiteral("Condition %1 (%2) cannot be run: its operator \"%3\" "
                                                               "is none the query builder knows.")
                                                    .arg(i)
                                                    .arg(TestedItem(*c), QuotedText(c->Operator)));
        c->Negate = BoolKey(ini, QStringLiteral("Not"), false, where);
        SetCaseFlags(*c);
        c->IgnoreCase = BoolKey(ini, QStringLiteral("IgnoreCase"), true, where);
        c->Accepted = TextKey(ini, QStringLiteral("Accepted"), QStringLiteral("Both"));
        c->AddedByCertifier = TextKey(ini, QStringLiteral("AddedByCertifier"), QStringLiteral("Both"));
        c->UserChanged = false;
        if (c->ConditionType == C::ctGeoSelect) {
            c->GeoselectData.Layers = TextKey(ini, QStringLiteral("Layers"));
            c->GeoselectData.Geometry = BigKey(ini, QStringLiteral("Geometry")).trimmed();
            c->GeoselectData.GeometryDescription = TextKey(ini, QStringLiteral("GeometryDescription"));
        }
        if (c->ConditionType == C::ctFrequency) {
            clsFrequencySelectData& f = c->FrequencySelectData;
            f.ConsiderBands = BoolKey(ini, QStringLiteral("FreqConsiderBands"), true, where);
            f.BandsComplete = BoolKey(ini, QStringLiteral("FreqCompleteBands"), false, where);
            f.ExamineTransmitters = BoolKey(ini, QStringLiteral("ExamineTransmitters"), true, where);
            f.ExamineReceivers = BoolKey(ini, QStringLiteral("ExamineReceivers"), true, where);
            f.ExamineAntennas = BoolKey(ini, QStringLiteral("ExamineAntennas"), true, where);
            f.ExamineSelectedModes = BoolKey(ini, QStringLiteral("ExamineSelectedModes"), true, where);
            f.ExamineAcceptedModes = BoolKey(ini, QStringLiteral("ExamineAcceptedModes"), true, where);
            f.ExamineLegacyFreqs = BoolKey(ini, QStringLiteral("ExamineLegacyFreqs"), true, where);
        }
        // Each value is kept under keys of its own: a count beyond the section's keys is forged.
        const qint32 values = CountKey(ini, QStringLiteral("ValueCount"), where);
        if (values > ini.KeyCount())
            throw VbError(VbError::InvalidCall, QStringLiteral("Condition %1 names %2 values but holds %3 keys.")
                                                    .arg(i)
                                                    .arg(values)
                                                    .arg(ini.KeyCount()));
        if (values > C::kMaxValues)
            throw VbError(VbError::InvalidCall, C::TooManyValuesMessage(values));
        // A file cut before its values would otherwise test for a blank field, or for nothing.
        if (values < 1 && TakesValue(*c))
            throw VbError(VbError::InvalidCall,
                          QStringLiteral("Condition %1 (%2) holds no value for its operator \"%3\".")
                              .arg(i)
                              .arg(TestedItem(*c), C::OperatorText(c->Operator)));
        for (qint32 j = 1; j <= values; ++j) {
            const QString n = QString::number(j);
            // A file cut inside its values would test the slots it lost as blank.
            if (ini.ReadString(QStringLiteral("Value") + n, kMissing) == kMissing)
                throw VbError(VbError::InvalidCall,
                              QStringLiteral("Condition %1 (%2) names %3 values but holds no Value%4.")
                                  .arg(i)
                                  .arg(TestedItem(*c))
                                  .arg(values)
                                  .arg(j));
            c->SetValues(j, ini.ReadString(QStringLiteral("Value") + n, QString()));
            c->SetValues2(j, ini.ReadString(QStringLiteral("ValueTwo") + n, QString()));
            c->SetTexts(j, ini.ReadString(QStringLiteral("Texts") + n, QString()));
            c->SetTexts2(j, ini.ReadString(QStringLiteral("TextsTwo") + n, QString()));
            // A units code is a whole number as this program writes it; read by its leading
            // number, "2 MHz" or "3x" would test the value in units the file never named.
            const QString unitsText = ini.ReadString(QStringLiteral("Units") + n, kMissing);
            const qint32 units = unitsText == kMissing ? 0 : WholeNumber(unitsText);
            if (units < 0)
                throw VbError(VbError::InvalidCall,
                              QStringLiteral("Condition %1 (%2) gives Units%3 as \"%4\", which is no units code "
                                             "(a whole number).")
                                  .arg(i)
                                  .arg(TestedItem(*c), n, QuotedText(unitsText)));
            if (!UnitsFit(*c, units))
                throw VbError(VbError::InvalidCall,
                              QStringLiteral("Condition %1 (%2) gives Units%3 as \"%4\", which are no units %5.")
                                  .arg(i)
                                  .arg(TestedItem(*c), n, QuotedText(unitsText),
                                       c->ConditionType == C::ctFrequency
                                           ? QStringLiteral("of a frequency")
                                           : QStringLiteral("the units table knows")));
            c->SetUnits(j, units);
        }
        ReadKeys read{c->ConditionType, values};
        if (c->ConditionType == C::ctGeoSelect) {
            read.piecesAfter = PieceCount(ini, QStringLiteral("Geometry"), false);
            read.piecesBefore = PieceCount(ini, QStringLiteral("Geometry"), true);
        }
        CheckEveryLineRead(ini, where, [&read](const QString& key) { return UnreadConditionKey(key, read); });
    }
    // The repair drops what cannot be run; a test of the file dropped so would widen it too.
    QList<std::pair<int, QueryConditionPtr>> tests;
    for (int i = 0; i < m_conditions.size(); ++i)
        if (IsTest(*m_conditions.at(i)))
            tests.append({i + 1, m_conditions.at(i)});
    ValidateQuery();
    for (const auto& [number, c] : std::as_const(tests))
        if (!m_conditions.contains(c))
            throw VbError(VbError::InvalidCall,
                          QStringLiteral("Condition %1 (%2) cannot be run as the file gives it: its operator, "
                                         "values or record type do not fit.")
                              .arg(number)
                              .arg(TestedItem(*c)));
    for (const auto& [number, c] : std::as_const(tests))
        if (const QString why = ConditionProblem(*c); !why.isEmpty())
            throw VbError(VbError::InvalidCall, QStringLiteral("Condition %1 (%2) cannot be run as the file gives it: %3")
                                                    .arg(number)
                                                    .arg(TestedItem(*c), why));
    SetQueryName(name);
}

bool QueryBuilderCore::QueryLoad()
{
    FileDialogOptions options;
    options.filter = kFilter;
    options.filterIndex = 1;
    options.defaultExt = QStringLiteral(".txt");
    options.fileName = modKavloUtilities::DataPath() + m_importExportSubDir + m_builderName + QStringLiteral(".txt");
    const QString chosen = Dialogs().OpenFile(options);
    // A refused file left the query as it was: there is no change to announce.
    if (!chosen.isEmpty() && !QueryLoadFromFile(chosen))
        return false;
    emit QueryUpdated();
    return !chosen.isEmpty();
}

bool QueryBuilderCore::QuerySave()
{
    SimulateLostFocus();
    if (!SaveAllowed())
        return false;
    FileDialogOptions options;
    options.filter = kFilter;
    options.filterIndex = 1;
    options.defaultExt = QStringLiteral(".txt");
    options.fileName = Utilities::CleanPathFileName(modKavloUtilities::DataPath() + m_importExportSubDir +
                                                    Utilities::CleanFileName(m_queryName) + QStringLiteral(".txt"));
    const QString chosen = Dialogs().SaveFile(options);
    if (chosen.isEmpty())
        return true;
    m_queryFileName = chosen;
    bool renamed = false;
    if (m_queryName.startsWith(QLatin1String("Unnamed"))) {
        m_queryName = BaseName(chosen);
        if (m_queryName.isEmpty())
            m_queryName = QStringLiteral("Unnamed");
        renamed = true;
    }
    ValidateQuery();
    if (!WriteQueryFile(chosen))
        return false;
    if (renamed)
        emit QueryUpdated();
    return true;
}

bool QueryBuilderCore::QuerySaveToFile(const QString& fileName)
{
    SimulateLostFocus();
    if (!SaveAllowed())
        return false;
    m_queryFileName = fileName;
    ValidateQuery();
    return WriteQueryFile(fileName);
}

bool QueryBuilderCore::SaveAllowed()
{
    const QString why = ConditionsProblem();
    if (why.isEmpty())
        return true;
    Dialogs().MsgBox(QStringLiteral("The query is not saved: ") + why, vbExclamation,
                     m_builderName + QStringLiteral(" - Save Error"));
    return false;
}

bool QueryBuilderCore::WriteQueryFile(const QString& fileName)
{
    QString error;
    const bool written = WriteQueryFileOrFail(fileName, error);
    if (written)
        m_savedConditions = Serialize();
    else
        Dialogs().MsgBox(QStringLiteral("Error saving ") + m_builderName +
                             QStringLiteral(".  Is disk full or file write protected?\r") + error,
                         vbExclamation, m_builderName + QStringLiteral(" - Save Error"));
    return written;
}

bool QueryBuilderCore::WriteQueryFileOrFail(const QString& fileName, QString& error)
{
    // The whole file is written beside the old one and takes its place only when every key read
    // back as written, so a failed save leaves the earlier file as it was.
    const QFileInfo target(fileName);
    QTemporaryFile scratch(target.absolutePath() + QStringLiteral("/.queryXXXXXX.tmp"));
    if (!scratch.open()) {
        error = scratch.errorString();
        return false;
    }
    scratch.close();
    IniFile ini;
    ini.FileName(scratch.fileName());
    bool ok = true;
    const auto put = [&](const QString& key, const QString& value) {
        if (ok)
            ok = ini.WriteString(key, value);
    };
    ini.SectionName(kMainSection);
    put(QStringLiteral("QueryName"), m_queryName);
    put(QStringLiteral("MainTable"), m_mainTable);
    put(QStringLiteral("PrimaryFields"), m_primaryFields);
    put(QStringLiteral("ConditionCount"), QString::number(m_conditions.size()));
    for (int i = 1; ok && i <= m_conditions.size(); ++i) {
        const clsQueryCondition& c = *m_conditions.at(i - 1);
        ini.SectionName(QStringLiteral("Condition") + QString::number(i));
        // A connective or a bracket is its type alone, whatever a pasted text gave it besides.
        const bool marker = IsMarker(c.ConditionType);
        const auto test = [marker](const QString& text) { return marker ? QString() : text.trimmed(); };
        put(QStringLiteral("Type"), QString::number(c.ConditionType));
        put(QStringLiteral("Entity"), test(c.Entity));
        put(QStringLiteral("DisplayEntity"), test(c.DisplayEntity));
        put(QStringLiteral("TableName"), test(c.TableName));
        put(QStringLiteral("FieldName"), test(c.FieldName));
        put(QStringLiteral("Operator"), test(c.Operator));
        put(QStringLiteral("Not"), c.Negate ? QStringLiteral("True") : QStringLiteral("False"));
        put(QStringLiteral("IgnoreCase"), c.IgnoreCase ? QStringLiteral("True") : QStringLiteral("False"));
        put(QStringLiteral("Accepted"), c.Accepted.trimmed());
        put(QStringLiteral("AddedByCertifier"), c.AddedByCertifier.trimmed());
        if (c.ConditionType == C::ctGeoSelect) {
            put(QStringLiteral("Layers"), c.GeoselectData.Layers.trimmed());
            if (ok)
                ok = ini.WriteBigString(QStringLiteral("Geometry"), c.GeoselectData.Geometry.trimmed());
            put(QStringLiteral("GeometryDescription"), c.GeoselectData.GeometryDescription.trimmed());
        }
        if (c.ConditionType == C::ctFrequency) {
            const clsFrequencySelectData& f = c.FrequencySelectData;
            const auto b = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
            put(QStringLiteral("FreqConsiderBands"), b(f.ConsiderBands));
            put(QStringLiteral("FreqCompleteBands"), b(f.BandsComplete));
            put(QStringLiteral("ExamineTransmitters"), b(f.ExamineTransmitters));
            put(QStringLiteral("ExamineReceivers"), b(f.ExamineReceivers));
            put(QStringLiteral("ExamineAntennas"), b(f.ExamineAntennas));
            put(QStringLiteral("ExamineSelectedModes"), b(f.ExamineSelectedModes));
            put(QStringLiteral("ExamineAcceptedModes"), b(f.ExamineAcceptedModes));
            put(QStringLiteral("ExamineLegacyFreqs"), b(f.ExamineLegacyFreqs));
        }
        // A test of a blank value keeps its one blank slot, so that the file reads back whole.
        const int valueCount = marker ? 0 : TakesValue(c) ? std::max(1, c.ValuesCount()) : c.ValuesCount();
        put(QStringLiteral("ValueCount"), QString::number(valueCount));
        for (int j = 1; ok && j <= valueCount; ++j) {
            const QString n = QString::number(j);
            put(QStringLiteral("Value") + n, QueryText::ValueText(c.Values(j)));
            put(QStringLiteral("ValueTwo") + n, QueryText::ValueText(c.Values2(j)));
            put(QStringLiteral("Texts") + n, c.Texts(j));
            put(QStringLiteral("TextsTwo") + n, c.Texts2(j));
            put(QStringLiteral("Units") + n, QString::number(c.Units(j)));
        }
    }
    if (!ok) {
        QFile::remove(scratch.fileName());
        return false;
    }
    if (QFile::exists(fileName) && !QFile::remove(fileName)) {
        error = QStringLiteral("The file %1 cannot be replaced.").arg(QDir::toNativeSeparators(fileName));
        QFile::remove(scratch.fileName());
        return false;
    }
    if (!QFile::rename(scratch.fileName(), fileName)) {
        error = QStringLiteral("The file %1 cannot be written.").arg(QDir::toNativeSeparators(fileName));
        QFile::remove(scratch.fileName());
        return false;
    }
    scratch.setAutoRemove(false);
    return true;
}
