/*
 * Lays out one database record as printed lines, bands, captions, values, memos and curve blocks
 * on a frmPrinter form. A RecordPage is built on the record's current row and keeps its key and
 * id, from which the child queries are made. The running line y and RowTop tie the methods
 * together: text goes at y, Advance moves it, and Close rules off the row and draws the divider
 * from RowTop. Code that starts a new row or section therefore has to set RowTop before the next
 * Close. Page breaks are made by Advance when forced, or by drawing footer, border and header
 * directly.
 */
#include "reports/RecordPage.h"

#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "shared/modAdoUtilities.h"

#include <cmath>

namespace recordpage {

namespace {
// The lowest y a line may reach. Band, RoomTest, Remarks and OtherNomenclatures measure their room
// against it, and ReceiverSensitivity repeats the number.
constexpr qint32 RecordPageBottom = 13825;
// Height of a line, used to turn free space into a number of lines.
constexpr qint32 RecordLine = 225;
} // namespace

// Null and empty values are no text. Without trimmed a field of blanks counts as text; with it,
// the field counts as absent.
bool IsText(const RecordsetPtr& rs, const QString& field, bool trimmed)
{
    const Variant v = rs->Fields(field).Value();
    if (IsNull(v) || IsEmpty(v))
        return false;
    const QString t = CStr(v);
    return !(trimmed ? t.trimmed() : t).isEmpty();
}

// "0" and "0.0" are absent, "2.5" and "N/A" are present. The trimmed flag matters for a field of
// blanks, which without it is a text that is no number and so counts as present.
bool IsNumber(const RecordsetPtr& rs, const QString& field, bool trimmed)
{
    const Variant v = rs->Fields(field).Value();
    if (IsNull(v) || IsEmpty(v))
        return false;
    const QString t = trimmed ? CStr(v).trimmed() : CStr(v);
    if (t.isEmpty())
        return false;
    bool ok = false;
    const double d = t.toDouble(&ok);
    // A text that is no number is present: only 0 counts as absent.
    return !ok || d != 0.0;
}

// Weaker than the two tests above: a stored 0 or an empty text passes.
bool NotNull(const RecordsetPtr& rs, const QString& field)
{
    const Variant v = rs->Fields(field).Value();
    return !(IsNull(v) || IsEmpty(v));
}

// Takes the words True and Yes or a number other than 0, so -1 is true. Other text, such as "N",
// is false.
bool IsTrue(const RecordsetPtr& rs, const QString& field)
{
    const Variant v = rs->Fields(field).Value();
    if (IsNull(v) || IsEmpty(v))
        return false;
    const QString t = CStr(v).trimmed();
    if (SameText(t, "True") || SameText(t, "Yes"))
        return true;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && d != 0.0;
}

bool SameText(const QString& text, const char* word)
{
    return reportkind::Is(text, word);
}

// Top secret is spelled out in full; other letters get the form's usual marker.
QString RecordMarker(const QString& letter)
{
    if (SameText(letter, "T"))
        return QStringLiteral("(TOP SECRET)");
    return frmPrinter::ClassMarker(letter);
}

// Takes the second character without looking at the first, so the text must begin with a marker:
// "(S) 12" gives S, but a bare "12" would give 2. Shorter text gives an empty letter.
QString MarkerLetter(const QString& formatted)
{
    return formatted.size() >= 2 ? formatted.mid(1, 1) : QString();
}

// An empty kind falls back to the word. The row must already stand on the record, since key and id
// are read once here and do not follow it later; a Null id throws from IdOf.
RecordPage::RecordPage(frmPrinter& f, const RecordsetPtr& r, const QString& tbl, const QString& idField,
                       const QString& w, const QString& k, int lvl)
    : form(f), doc(f.vsPrinter()), row(r), table(tbl), word(w), kind(k.isEmpty() ? w : k), level(lvl)
{
    key = KeyOf(table, row);
    id = IdOf(row, idField);
}

// Opens a new read-only recordset at every call; callers in these files release it when done.
RecordsetPtr RecordPage::Rows(const QString& sql) const
{
    return reportvalue::OpenRows(sql, form.Connection(), db::adLockReadOnly);
}

// Reads the children of the whole record once per query text and afterwards only changes the
// filter. Calls with the same SQL share one recordset, so a new filter replaces the rows an
// earlier caller is still walking. Finish one parent before asking for the next, and do not
// release the result.
RecordsetPtr RecordPage::ChildRows(const QString& allSql, const QString& parentField, const QString& parentId)
{
    // A reference to the cache entry, so that the assignment below stores the recordset for later
    // calls.
    RecordsetPtr& rows = children[allSql];
    if (!rows)
        rows = Rows(allSql.arg(id));
    // Ids reach the filter only as numbers read from rows.
    rows->SetFilter(Variant(parentField + QStringLiteral(" = ") + parentId));
    return rows;
}

// Converts through a number to plain digits, so a stored 41.0 becomes "41" and can be appended to
// a query or filter. A missing id throws, since a condition without a number would be broken SQL.
QString RecordPage::IdOf(const RecordsetPtr& rs, const QString& field)
{
    const Variant v = rs->Fields(field).Value();
    if (IsNull(v) || IsEmpty(v))
        throw VbError(VbError::InvalidUseOfNull, QStringLiteral("A record to print has no ") + field + u'.');
    // Keys reach the queries only as numbers read from the row.
    return QString::number(qint64(CDbl(v)));
}

// The rowKey must belong to the row that rs stands on, as both are handed to the form together.
QString RecordPage::Fmt(const QString& tbl, const QString& field, const QString& rowKey, const RecordsetPtr& rs)
{
    return CStr(form.FormatField2(tbl, field, rowKey, rs));
}

QString RecordPage::KeyOf(const QString& tbl, const RecordsetPtr& rs) const
{
    return form.DD_Dsp()->MakeSqlKey(tbl, rs);
}

// Remembers where the caption starts and ends and on which line, so that Value can step aside for
// it. A negative at means the running line.
void RecordPage::Caption(qint32 x, const QString& text, qint32 at, bool underline)
{
    m_captionLine = at < 0 ? y : at;
    form.PrintLabel(x, m_captionLine, 0, text, true, underline, 10);
    m_captionX = x;
    // Read straight after printing, while the printer's position is still the end of the caption.
    m_captionEnd = doc.CurrentX();
}

// Prints a value at x on the running line, or on the line given by at. Neither case advances past
// the value; just a wrapped one moves y, to its own last line, so the caller's next Advance works
// the same way.
void RecordPage::Value(qint32 x, const QString& text, qint32 at)
{
    // A caption that runs past its value's place keeps the value behind it, a blank apart.
    if ((at < 0 ? y : at) == m_captionLine && x > m_captionX && x + 1 < m_captionEnd)
        x = qint32(std::ceil(m_captionEnd + doc.TextWidth(QStringLiteral(" "))));
    // A right-column value on the running line that would run past the border wraps at word
    // breaks, its later lines under the text after its marker, as the memo values do.
    const qint32 right = form.BorderRight - 60;
    // The font is set before the width tests below, which have to measure the text as it will be
    // printed.
    doc.SetFontBold(false);
    doc.SetFontSize(10);
    // Values on a given line or left of 6500 are never wrapped, nor is one that fits.
    if (at >= 0 || x < 6500 || x + doc.TextWidth(text) <= right) {
        form.PrintLabel(x, at < 0 ? y : at, 0, text, false, false, 10);
        return;
    }
    const bool marked = text.size() >= 4 && text.at(0) == u'(' && text.at(2) == u')' && text.at(3) == u' ';
    // For "(S) long text" the later lines start under the l, that is, past the width of the four
    // characters "(S) ".
    const qint32 indent = marked ? x + qint32(doc.TextWidth(text.left(4))) : x;
    QString line;
    qint32 lineX = x;
    // Splitting on blanks turns runs of blanks into one. A single word wider than the column is
    // not broken and runs past the border.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && lineX + doc.TextWidth(longer) > right) {
            form.PrintLabel(lineX, y, 0, line, false, false, 10);
            Advance();
            lineX = indent;
            line = word;
        } else {
            line = longer;
        }
    }
    // Prints what is left after the last break, without advancing.
    form.PrintLabel(lineX, y, 0, line, false, false, 10);
}

// Moves y on through the form. An empty k uses the page's own kind, and force is passed when the
// caller has found that the rest does not fit.
void RecordPage::Advance(const QString& k, bool force)
{
    form.AdvanceLine(y, k.isEmpty() ? kind : k, level, force);
}

void RecordPage::Across(qint32 at)
{
    doc.DrawLine(form.BorderLeft, at, form.BorderRight, at);
}

void RecordPage::Divider(qint32 top, qint32 bottom)
{
    doc.DrawLine(6500, top, 6500, bottom);
}

// Ends a row. It advances first, so the rule falls below the text just printed, then draws the
// divider down to it. RowTop is left as it is and must be set by the caller if a new section
// starts.
void RecordPage::Close(const QString& k)
{
    Advance(k);
    Across(y);
    Divider(RowTop(), y);
}

void RecordPage::CloseTopAware()
{
    Advance();
    // A y of 1600 or less means the line has landed at the top of a page, where
    // BreakBeforeFrequencies also starts. The rule is left out and the divider starts 100 higher.
    if (y <= 1600) {
        Divider(RowTop() - 100, y);
        return;
    }
    Across(y);
    Divider(RowTop(), y);
}

// Makes sure that n units are free, counting an exact fit as enough: at y = 13000, 825 stays and
// 826 breaks. After a break a rule opens the page and RowTop starts there.
void RecordPage::RoomTest(qint32 n)
{
    if (y + n <= RecordPageBottom)
        return;
    Advance(kind, true);
    Across(y);
    RowTop() = y;
}

void RecordPage::FilledBand(qint32 width, const QString& title)
{
    // The fill style is put back after the rectangle, but the fill colour stays changed. The title
    // comes last, since the filled rectangle would cover it.
    const int style = doc.FillStyle();
    doc.SetFillStyle(0);
    doc.SetFillColor(form.BackColor);
    doc.DrawRectangle(form.BorderLeft, y, form.BorderRight, y + 450);
    doc.SetFillStyle(style);
    form.PrintCenteredTitle(width, y, 12, title);
}

// With the six-line test a band starting below 12475 goes to a new page, so its title is not left
// alone at the bottom. RowTop is set under the band, so dividers do not cross it.
void RecordPage::Band(qint32 width, const QString& title, bool sixLineTest)
{
    if (sixLineTest && y + 6 * RecordLine > RecordPageBottom)
        Advance(kind, true);
    FilledBand(width, title);
    Advance();
    Advance();
    RowTop() = y;
}

void RecordPage::Memo(qint32 x, const QString& text, int width, const QString& k, qint32 captionX,
                      const QString& caption, bool lineAfterCaption, bool bold, qint32 captionTabX)
{
    // Copies are passed, so whatever PrintMemoField does with its arguments leaves the page's kind
    // and level alone.
    QString value = text, cap = caption, memoKind = k.isEmpty() ? kind : k;
    int lvl = level;
    // The widths given for the columns run past the border at their x: the value wraps sooner.
    y = form.PrintMemoField(y, x, value, form.MemoWidthToBorder(text, x, width), lvl, captionX, captionTabX, cap, false,
                            lineAfterCaption, memoKind, bold, 0);
}

void RecordPage::BreakHere()
{
    // The footer is skipped if this page already has one; otherwise it must be drawn before
    // NewPage.
    if (form.FooterDrawnOnPage != doc.CurrentPage())
        form.PrintFooter(kind, QString(), form.PageClassLevel, false);
    doc.NewPage();
    form.DrawPageBorder();
    // The header returns the first free line, which also becomes the top of the section. RowTop is
    // not touched here.
    y = form.PrintPageHeader(kind, form.PageClassLevel);
    form.SectionTopY = y;
}

void RecordPage::BreakBeforeFrequencies()
{
    // Breaks when fewer than 400 units are left above the page bottom: 13425 stays, 13426 breaks.
    if (y <= 13425)
        return;
    const bool equipmentKind = reportkind::IsAny(kind, {"Transmitter", "Receiver", "Antenna"});
    form.PrintFooter(kind, equipmentKind ? QString() : form.ApplicationNumber(), form.PageClassLevel, false);
    doc.NewPage();
    form.DrawPageBorder();
    form.PrintPageHeader(kind, form.PageClassLevel);
    // Unlike BreakHere, the line after the header is fixed at 1600 instead of taken from what
    // PrintPageHeader returns.
    y = 1600;
}

// Builds the names by rule: IFSelectCurve gives the point table IFSelectCurvePt and the key
// "IFSelectCurveID = ". The query and both keys end in " = " because CurveBlock appends the
// curve's id.
RecordPage::CurveSpec RecordPage::CurveSpec::For(const QString& curveTable, const QString& configuration,
                                                 const QString& sort)
{
    CurveSpec spec;
    spec.pointTable = curveTable + QStringLiteral("Pt");
    spec.pointsSql = QStringLiteral("select * from ") + spec.pointTable + QStringLiteral(" where ") + spec.pointTable +
                     u'.' + curveTable + QStringLiteral("ID = ");
    spec.complianceKey = curveTable + QStringLiteral("ID = ");
    // A copy, so a caller that respells complianceKey, as the RF curves do, still finds its
    // picture under the table's own key name.
    spec.pictureKey = spec.complianceKey;
    spec.configuration = configuration;
    spec.sort = sort;
    return spec;
}

void RecordPage::IndexRowAndFindings(const QString& pageType, const QString& appTitle, const QString& nomenclature,
                                     const QString& idField)
{
    // Without an open index the row is skipped, but the findings below are still printed. The page
    // number is the one current at the call, so call this while the record's page is being
    // printed.
    if (index && index->State() != 0) {
        index->AddNew();
        index->Fields(QStringLiteral("PageType")).SetValue(Variant(pageType));
        index->Fields(QStringLiteral("SystemName")).SetValue(Variant(QString()));
        index->Fields(QStringLiteral("AppTitle")).SetValue(Variant(appTitle.left(105)));
        index->Fields(QStringLiteral("EqNomen")).SetValue(Variant(nomenclature.left(100)));
        index->Fields(QStringLiteral("PageNo")).SetValue(Variant(form.PageNumber));
        // The class name of the record; a top secret one keeps its word.
        const int cls = form.DD_Dsp()->GetClassificationOfLogicalRecord(word, key);
        index->Fields(QStringLiteral("EqClass")).SetValue(Variant(frmPrinter::ClassificationName(cls).left(12)));
        index->Update();
    }
    if (form.Compliance)
        form.PrintComplianceResults(idField + QStringLiteral(" = ") + id);
}

// Prints the rows in pairs, left and right: three names give two rows, the second with its right
// half empty. The sql must end where the record's id can be appended.
void RecordPage::OtherNomenclatures(const QString& sql, const QString& childTable, bool advanceBeforeCaption)
{
    if (!form.KyeLogin)
        return;
    RecordsetPtr rs = Rows(sql + id);
    const QString field = QStringLiteral("Nomenclature");
    // The line of the pair's captions. The left value is printed one line lower, so the right
    // caption needs it to go back up.
    qint32 captionLine = 0;
    while (!rs->IsEOF()) {
        if (y + 675 > RecordPageBottom)
            Advance(kind, true);
        RowTop() = y;
        if (advanceBeforeCaption) {
            Advance();
            captionLine = y;
        }
        const bool firstShown = IsText(rs, field, true);
        if (firstShown) {
            if (!advanceBeforeCaption) {
                Advance();
                captionLine = y;
            }
            Caption(600, QStringLiteral("Other Nomenclature:"), captionLine);
            Advance();
            Value(600, Fmt(childTable, field, KeyOf(childTable, rs), rs));
        }
        // Steps to the right-hand row of the pair; the MoveNext after Close steps to the next
        // pair. Both guard against the end, which an odd number of rows reaches here.
        rs->MoveNext();
        if (!rs->IsEOF() && IsText(rs, field, true)) {
            // A pair whose first row is empty still gets a caption line of its own.
            if (!firstShown) {
                if (!advanceBeforeCaption) {
                    Advance();
                    captionLine = y;
                }
                Advance();
            }
            Caption(6600, QStringLiteral("Other Nomenclature:"), captionLine);
            Value(6600, Fmt(childTable, field, KeyOf(childTable, rs), rs));
        }
        Close();
        if (!rs->IsEOF())
            rs->MoveNext();
    }
    RowTop() = y;
    modAdoUtilities::ReleaseRecordset(rs);
}

QString RecordPage::StoredDate(const QString& field) const
{
    return reportvalue::GmtText(row->Fields(field).Value());
}

// Prints the record's remarks under one caption that carries their highest classification. Nothing
// is printed without KyeLogin or without rows.
void RecordPage::Remarks(const QString& sql, const QString& remarkTable, bool reduceByTwo, bool ruleFirst)
{
    if (!form.KyeLogin)
        return;
    RecordsetPtr rs = Rows(sql + id);
    if (rs->IsEOF()) {
        modAdoUtilities::ReleaseRecordset(rs);
        return;
    }
    const QString highest = form.GetHighestClassOfRows(rs, QStringLiteral("Remark"), remarkTable);
    // Rounds to the nearest line: 990 units are 4.4 lines and count as 4, 1035 are 4.6 and count
    // as 5. With more than four needed, the first breaks the page and the second stays.
    const auto linesLeft = [&](int less) { return int(RoundHalfEven(double(RecordPageBottom - y) / RecordLine - less)); };
    if (linesLeft(reduceByTwo ? 2 : 0) <= 4)
        BreakHere();
    if (ruleFirst)
        Across(y);
    Advance();
    Caption(600, QStringLiteral("Remark(s)  "));
    doc.SetFontBold(false);
    doc.PrintText(u'(' + highest + u')');
    // The record's own word is used when it is the logical record being printed; inside another
    // record's printout the kind is "Detail".
    const QString remarkKind = form.LogicalRecordName().compare(word, Qt::CaseInsensitive) == 0 ? word
                                                                                              : QStringLiteral("Detail");
    // GetHighestClassOfRows was given the same recordset, so the walk starts again from the first
    // row.
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        if (!IsText(rs, QStringLiteral("Remark"), true))
            continue;
        const QString rkey = KeyOf(remarkTable, rs);
        Advance();
        const QString text = Fmt(remarkTable, QStringLiteral("Remark"), rkey, rs);
        int left = linesLeft(2);
        if (left <= 1) {
            // With one line or less to spare the remark moves to a new page headed "Cont. ", and
            // left is counted again because y has changed.
            BreakHere();
            doc.SetFontName(QStringLiteral("Courier New"));
            doc.SetCurrentX(500);
            y = qint32(doc.CurrentY());
            doc.SetCurrentY(y);
            doc.PrintText(QStringLiteral("Cont. "));
            Advance();
            left = linesLeft(2);
        }
        Advance();
        // The Advance above used up one of the lines counted.
        --left;
        RecordsetPtr none;
        bool overflowed = false;
        y = form.PrintRemarks(1500, y, text, level, remarkKind, left, none, overflowed);
    }
    modAdoUtilities::ReleaseRecordset(rs);
}

// The footer is drawn only when this record is the logical record itself; printed as part of
// another, it leaves the footer to that one.
void RecordPage::Exit()
{
    if (form.LogicalRecordName().compare(word, Qt::CaseInsensitive) == 0)
        form.PrintFooter(word, QString(), form.PageClassLevel, false);
}

// Draws a whole curve: findings, band, marker, the table written by body and the picture beside
// it. Returns false, with nothing drawn, if the curve has no points. Body gets the points at their
// first row and the marker's letter; it may run them to the end but must not release them.
bool RecordPage::CurveBlock(const RecordsetPtr& curve, const QString& curveTable, const QString& idField,
                            const CurveSpec& spec,
                            const std::function<void(const RecordsetPtr& points, const QString& letter)>& body)
{
    const QString curveKey = KeyOf(curveTable, curve);
    const QString curveId = IdOf(curve, idField);
    const QString letter = MarkerLetter(Fmt(curveTable, QStringLiteral("CurveType"), curveKey, curve));
    RecordsetPtr points = Rows(spec.pointsSql + curveId);
    if (points->IsEOF()) {
        modAdoUtilities::ReleaseRecordset(points);
        return false;
    }
    if (!spec.sort.isEmpty())
        points->SetSort(spec.sort);
    // The height is settled before anything is drawn, from the number of points; the end of the
    // block is computed from it below.
    const qint32 h = form.ReserveCurveBlock(double(points->RecordCount()), y, kind);
    if (form.Compliance) {
        form.ComplianceTitle = spec.complianceTitle;
        form.PrintSubRecordComplianceResults(spec.complianceKey + curveId);
    }
    FilledBand(spec.bandWidth, spec.bandTitle);
    ++form.FigureCount;
    Advance();
    Advance();
    Advance();
    form.PrintCenteredTitle(10400, y, 10, RecordMarker(letter));
    Advance();
    Advance();
    RowTop() = y;
    // Table and picture both start here; body moves y, so the value is kept.
    const qint32 tableTop = y;
    points->MoveFirst();
    body(points, letter);
    form.PrintCurvePicture(spec.pictureKey + curveId, spec.configuration, 6600, tableTop, form.Failed);
    // The end comes from the reserved height, not from where body stopped, so a short table still
    // clears the picture. With tableTop 3000, h 4000 and a tail of 225, y becomes 6775.
    y = tableTop + h - spec.tail;
    doc.SetCurrentY(y);
    modAdoUtilities::ReleaseRecordset(points);
    return true;
}

} // namespace recordpage
