// The idioms shared by the transmitter, receiver and antenna application form pages.
#include "reports/ApplicationPage.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/TableInserter.h"
#include "reports/ReportValues.h"
#include "shared/modAdoUtilities.h"

#include <bit>

namespace apppage {

// Holds what the form pages have in common: taking formatted texts apart, field tests, drawing
// steps and the page's overflow rows. Page's constructor opens a transaction and empties the
// overflow table; AddOverflow and Remarks add rows; Finish commits, and a page destroyed without
// it is rolled back. Format turns a row's field into text, with Own, NumberByValue and Remarks
// built on it, and ValueParts and ReadNumber take such text apart by way of SplitMarker. A marker
// is recognised only at the very start, which is why those two trim first.
Marked SplitMarker(const QString& formatted)
{
    if (formatted.size() >= 4 && formatted.at(0) == u'(' && formatted.at(2) == u')' && formatted.at(3) == u' ' &&
        QStringLiteral("UCST").contains(formatted.at(1).toUpper()))
        return {formatted.left(4), formatted.mid(4)};
    return {QString(), formatted};
}

NumberUnit SplitNumber(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return {text, QString()};
    return {text.left(blank), text.mid(blank + 1)};
}

QString WrappedPart(const QString& text)
{
    const QString t = text.trimmed();
    return SplitMarker(t).marker.isEmpty() ? t : t.mid(4);
}

// Trimmed before and after the marker is dropped: "(U)  25 kHz" leaves " 25 kHz", which then
// splits into "25" and "kHz".
NumberUnit ValueParts(const QString& formatted)
{
    return SplitNumber(SplitMarker(formatted.trimmed()).rest.trimmed());
}

// The whole rest must be a number with a decimal point, whatever the system's locale; "25 kHz" and
// "1,5" fail. The reset to 0 matters for overflowing text such as "1e999", where Qt gives infinity
// along with the failure.
bool ReadNumber(const QString& text, double& value)
{
    bool ok = false;
    value = SplitMarker(text.trimmed()).rest.trimmed().toDouble(&ok);
    if (!ok)
        value = 0;
    return ok;
}

QString PlainNumber(double value)
{
    return NumberToText(value);
}

// The sign is taken off first so that the leading zero can be found: "-0.5" becomes "0.5", ".5",
// then "-.5". A plain "0" has no point and ends as " 0".
QString ShortNumber(double value)
{
    QString s = NumberToText(value);
    const bool negative = s.startsWith(u'-');
    if (negative)
        s.remove(0, 1);
    if (s.startsWith(QStringLiteral("0.")))
        s.remove(0, 1);
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + s;
}

QString ClassLetterOf(const QString& formatted)
{
    const Marked m = SplitMarker(formatted);
    return m.marker.isEmpty() ? QString() : m.marker.mid(1, 1).toUpper();
}

// The position in "UCST" is the rank. An unknown letter gives -1 from indexOf, which qMax raises
// to 0, the rank of U; "C" and "S" are 1 and 2, so the result is "S".
QString HigherClassLetter(const QString& a, const QString& b)
{
    const QString order = QStringLiteral("UCST");
    const qsizetype ia = qMax<qsizetype>(0, a.isEmpty() ? 0 : order.indexOf(a.left(1).toUpper()));
    const qsizetype ib = qMax<qsizetype>(0, b.isEmpty() ? 0 : order.indexOf(b.left(1).toUpper()));
    return order.mid(qMax(ia, ib), 1);
}

bool Same(const QString& a, const char* word)
{
    return a.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

ChildRows::ChildRows(const Page& page, const QString& sql, const QString& parentField)
    : rows(page.Rows(sql))
{
    // position moves on for rows without a parent key too, so the stored numbers stay true
    // positions in rows. The recordset stands at its end afterwards and must be moved before it is
    // read.
    for (long position = 1; !rows->IsEOF(); rows->MoveNext(), ++position) {
        const Variant parent = rows->Fields(parentField).Value();
        if (!IsNull(parent) && !IsEmpty(parent))
            m_byParent[parent.toLongLong()].append(position);
    }
}

ChildRows::~ChildRows()
{
    modAdoUtilities::ReleaseRecordset(rows);
}

const QList<long>& ChildRows::Of(const Variant& parentKey) const
{
    static const QList<long> none;
    if (IsNull(parentKey) || IsEmpty(parentKey))
        return none;
    const auto found = m_byParent.constFind(parentKey.toLongLong());
    return found == m_byParent.constEnd() ? none : *found;
}

bool HasValue(const RecordsetPtr& rows, const QString& field)
{
    const Variant v = rows->Fields(field).Value();
    return !IsNull(v) && !IsEmpty(v);
}

bool Given(const RecordsetPtr& rows, const QString& field, bool trimmed)
{
    if (!HasValue(rows, field))
        return false;
    const QString text = CStr(rows->Fields(field).Value());
    return !(trimmed ? text.trimmed() : text).isEmpty();
}

bool NonZero(const RecordsetPtr& rows, const QString& field)
{
    return HasValue(rows, field) && CDbl(rows->Fields(field).Value()) != 0;
}

QString Literal(const RecordsetPtr& rows, const QString& field)
{
    return modAdoUtilities::SqlLiteral(rows->Fields(field).Value());
}

Page::Page(frmPrinter& f, const RecordsetPtr& eq, const QString& tableName, const QString& idField,
           const QString& overflowOrder)
    : form(f), doc(f.vsPrinter()), equipment(eq), table(tableName), whole(f.Profile().applicationPagesWhole)
{
    key = form.DD_Dsp()->MakeSqlKey(table, equipment);
    // A page writes many overflow rows: one transaction stores them at once.
    form.Connection()->BeginTrans();
    // The destructor does not run for an object whose constructor throws, so the rollback has to
    // be done here.
    try {
        // Inside the transaction, so a rollback also brings back the rows that were there before.
        form.Connection()->Execute(QStringLiteral("DELETE * FROM [PrintOverflow]"));
        overflow = Rows(QStringLiteral("SELECT * FROM PrintOverFlow ORDER BY ") + overflowOrder);
        // No database named: the rows go where the query above reads, the printout's own table.
        m_overflowRows = std::make_unique<db::TableInserter>(
            *form.Connection(), QStringLiteral("PrintOverflow"),
            QStringList{QStringLiteral("ItemNum"), QStringLiteral("ItemLetter"), QStringLiteral("ItemTag"),
                        QStringLiteral("ItemName"), QStringLiteral("ItemData")},
            QString());
        id = Literal(equipment, idField);
        classIndex = form.DD_Dsp()->GetHiClassificationOfLogicalRecord(table, idField + QStringLiteral(" = ") + id);
    } catch (...) {
        form.Connection()->RollbackTrans();
        throw;
    }
    m_writing = true;
    form.CountingLines = false;
}

// Rolls back only when Finish did not complete. Exceptions are swallowed because one leaving a
// destructor would end the program.
Page::~Page()
{
    if (!m_writing)
        return;
    try {
        m_overflowRows.reset();
        modAdoUtilities::ReleaseRecordset(overflow);
        form.Connection()->RollbackTrans();
    } catch (const std::exception&) {
        // The page's own failure is what the print command reports.
    }
}

// m_writing is cleared only after the commit, so if CommitTrans throws, the destructor still rolls
// back. AddOverflow must not be called afterwards, as its inserter is gone.
void Page::Finish()
{
    m_overflowRows.reset();
    modAdoUtilities::ReleaseRecordset(overflow);
    if (m_writing)
        form.Connection()->CommitTrans();
    m_writing = false;
}

void Page::PrintAt(double x, double y, const QString& text)
{
    SetX(x);
    SetY(y);
    Print(text);
}

void Page::Label(double x, double y, const QString& text)
{
    Bold(true);
    PrintAt(x, y, text);
}

void Page::Value(double x, double y, const QString& text)
{
    const bool bold = doc.FontBold();
    Bold(false);
    PrintAt(x, y, text);
    Bold(bold);
}

void Page::CloseItem(double ruleY, RuleKind kind, double nextX)
{
    Bold(true);
    SetY(ruleY);
    if (kind == Half)
        HalfRule(ruleY);
    else if (kind == Right)
        RightRule(ruleY);
    else
        FullRule(ruleY);
    SetX(nextX);
    MoveY(100);
}

// Bold and y are put back, but the size is set to 8 whatever it was and x stays after the note, so
// callers must work in 8 pt and set x themselves.
void Page::OverflowNote(double x, double y)
{
    const bool bold = doc.FontBold();
    const double keepY = doc.CurrentY();
    Bold(false);
    doc.SetFontSize(6);
    PrintAt(x, y, QStringLiteral("(See Data Overflow Page)"));
    doc.SetFontSize(8);
    Bold(bold);
    SetY(keepY);
}

void Page::Box(double x, double top)
{
    doc.SetFillStyle(1);
    doc.DrawRectangle(x, top, x + 300, top + 300);
}

// Goes through Line and so is left out when drawsLines is false; Box draws directly and appears
// either way.
void Page::Cross(double x, double top)
{
    Line(x, top, x + 300, top + 300);
    Line(x + 300, top, x, top + 300);
}

RecordsetPtr Page::Rows(const QString& sql) const
{
    return reportvalue::OpenRows(sql, form.Connection());
}

QString Page::Format(const QString& tableName, const QString& field, const RecordsetPtr& rows)
{
    // The equipment row's key was made once in the constructor and is reused, which holds only
    // while equipment stays on that row.
    const QString rowKey = rows == equipment && tableName.compare(table, Qt::CaseInsensitive) == 0
                               ? key
                               : form.DD_Dsp()->MakeSqlKey(tableName, rows);
    QString text;
    form.FormatField2(tableName, field, rowKey, rows, text);
    return text;
}

const Page::FormattedNumber& Page::NumberByValue(const QString& tableName, const QString& field, const RecordsetPtr& rows)
{
    const Variant v = rows->Fields(field).Value();
    ValueTexts& known = m_byValue[std::pair(tableName, field)];
    const bool isDouble = v.typeId() == QMetaType::Double;
    // The exact bits are the key, so only identical doubles share an entry and no rounding to text
    // can merge two values. Null and Empty get a control character as their key below, which keeps
    // them apart from an empty text.
    const quint64 bits = isDouble ? std::bit_cast<quint64>(v.toDouble()) : 0;
    const QString key = isDouble ? QString() : IsNull(v) || IsEmpty(v) ? QStringLiteral("\u0001") : v.toString();
    if (isDouble) {
        const auto found = known.numbers.constFind(bits);
        if (found != known.numbers.constEnd())
            return *found;
    } else {
        const auto found = known.others.constFind(key);
        if (found != known.others.constEnd())
            return *found;
    }
    m_marked = FormattedNumber();
    m_marked.text = Format(tableName, field, rows);
    m_marked.parts = ValueParts(m_marked.text);
    m_marked.isNumber = ReadNumber(m_marked.parts.number, m_marked.number);
    if (!SplitMarker(m_marked.text).marker.isEmpty())
        return m_marked;
    // insert may move the table's entries, so a reference from an earlier call cannot be kept.
    return isDouble ? *known.numbers.insert(bits, m_marked) : *known.others.insert(key, m_marked);
}

// The values must stand in the order of the column list given to the inserter in the constructor:
// number, letter, tag, name, data.
void Page::AddOverflow(int item, const QString& letter, const QString& name, const QString& data, bool withTag)
{
    // The row a recordset's AddNew/Update writes: an untagged row leaves its tag Null.
    m_overflowRows->Insert({Variant(item), Variant(letter), withTag ? Variant(QString()) : Empty(), Variant(name),
                            Variant(data)});
}

void Page::Remarks(double y, const QString& label, const QString& remarkTable, const QString& kind, int item,
                   int minLines, bool skipBlank)
{
    doc.SetFontName(QStringLiteral("Arial"));
    doc.SetFontSize(8);
    Label(500, y, label);
    const QString idField = table.compare(QLatin1String("Transmitter"), Qt::CaseInsensitive) == 0 ? QStringLiteral("TxID")
                            : table.compare(QLatin1String("Receiver"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("RxID")
                                : QStringLiteral("AntID");
    RecordsetPtr remarks = Rows(QStringLiteral("select * from ") + remarkTable + QStringLiteral(" where [") + idField +
                                QStringLiteral("] = ") + id);
    if (remarks->RecordCount() <= 0) {
        modAdoUtilities::ReleaseRecordset(remarks);
        return;
    }
    const QString letter = form.GetHighestClassOfRows(remarks, QStringLiteral("Remark"), remarkTable);
    SetX(X() + 100);
    Bold(false);
    Print(u'(' + letter + QStringLiteral(") "));
    remarks->SetSort(QStringLiteral("Ord ASC"));
    bool overflowed = false;
    for (remarks->MoveFirst(); !remarks->IsEOF(); remarks->MoveNext()) {
        const QString raw = reportvalue::Text(remarks->Fields(QStringLiteral("Remark")).Value());
        if (raw.isEmpty() || (skipBlank && raw.trimmed().isEmpty()))
            continue;
        const QString text = Format(remarkTable, QStringLiteral("Remark"), remarks);
        // Once one remark has overflowed the later ones follow it, even short ones that would fit,
        // so they keep their order.
        if (overflowed) {
            AddOverflow(item, QString(), QStringLiteral("REMARKS"), text, false);
            continue;
        }
        SetX(600);
        MoveY(200);
        Bold(false);
        // Measured from the cursor after the step of 200: at y 10000, 3600 / 225 - 2 gives 14, and
        // the remark is printed only if that exceeds minLines.
        const int left = int(RoundHalfEven((13600.0 - Y()) / 225.0 - 2));
        if (left > minLines) {
            form.MemoToPrint = 0;
            SetY(form.PrintRemarks(500, Y(), text, classIndex, kind, left, overflow, overflowed));
        } else {
            overflowed = true;
            AddOverflow(item, QString(), QStringLiteral("REMARKS"), text, false);
        }
    }
    modAdoUtilities::ReleaseRecordset(remarks);
}

} // namespace apppage
