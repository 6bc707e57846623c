// The identification items of the transmitter and receiver pages: nomenclature and model,
// manufacturer, installations, type, method of tuning and the FCC type acceptance number.
#include "reports/ApplicationItems.h"

#include "dictionary/clsDD_Dsp.h"
#include "reports/ReportValues.h"
#include "shared/modAdoUtilities.h"

namespace apppage {

// Prints items 1 to 4, 6 and 23 of a radio page, with page.tx choosing field names, captions and
// small differences in position. The functions share the page's print cursor: Nomenclature and
// Manufacturer start at fixed heights, while the others begin where the item before them left the
// cursor, so the order of the calls decides the layout. FccAcceptance finishes the left column and
// moves the cursor to the top of the right one. What does not fit in items 1 to 3 is stored
// through AddOverflow.
bool IsProxy(const RecordsetPtr& equipment)
{
    const Variant v = equipment->Fields(QStringLiteral("Proxy")).Value();
    return !IsNull(v) && !IsEmpty(v) && CBool(v);
}

// The choices use the parameter, because tx is not yet set while the base class is being built.
// Page's constructor also empties PrintOverflow and opens a transaction, so creating a RadioPage
// already acts on the database.
RadioPage::RadioPage(frmPrinter& f, const RecordsetPtr& eq, bool isTransmitter)
    : Page(f, eq, isTransmitter ? QStringLiteral("Transmitter") : QStringLiteral("Receiver"),
           isTransmitter ? QStringLiteral("TxID") : QStringLiteral("RxID"),
           isTransmitter ? QStringLiteral("ItemNum, ItemKey, ItemLetter")
                         : QStringLiteral("ItemNum, ItemKey, ItemLetter, ItemTag")),
      tx(isTransmitter)
{
}

void Nomenclature(RadioPage& page)
{
    page.doc.SetFontName(QStringLiteral("Arial"));
    page.doc.SetFontSize(8);
    const QString name = QStringLiteral("NOMENCLATURE, MANUFACTURER'S MODEL NO.");
    page.Label(500, 1500, QStringLiteral("1.  ") + name);
    const double valueY = 1700;
    page.SetX(500);
    page.SetY(valueY);
    page.Bold(false);
    const QString proxy = IsProxy(page.equipment) ? QStringLiteral(" - Proxy") : QString();
    const QString n = page.Own(page.Name("TxNomenclature", "RxNomenclature"));
    const QString modelField = page.Name("TxModel", "RxCommModel");
    // Blanks alone count as no model on the receiver page but as a model on the transmitter page,
    // since only the receiver asks for the trimmed test.
    if (!Given(page.equipment, modelField, !page.tx)) {
        page.PrintAt(500, valueY, n + proxy);
    } else {
        const QString m = page.Own(modelField);
        // Markers take part in the comparison; only case and trailing blanks are ignored. "(U)
        // AB-1" equals "(u) ab-1 ", but "(U) AB-1" and "(C) AB-1" go to the branch that prints
        // both.
        const bool same = RTrim(n).compare(RTrim(m), Qt::CaseInsensitive) == 0;
        QString text;
        QString marker;
        if (same) {
            // Texts without a marker give "U", so a plain "AB-1" becomes "(U) AB-1" on the
            // transmitter page and "(U)  AB-1" with two blanks on the receiver page.
            const QString letter = HigherClassLetter(ClassLetterOf(m), ClassLetterOf(n));
            marker = u'(' + letter + QStringLiteral(") ");
            text = marker + (page.tx ? QString() : QStringLiteral(" ")) + SplitMarker(m).rest + proxy;
            if (!page.tx)
                marker += u' ';
        } else {
            text = n + QStringLiteral(", ") + m + proxy;
            marker = SplitMarker(text).marker;
        }
        if (!page.whole) {
            // Only the class mark, counted nowhere and never sent to the overflow page.
            page.PrintAt(500, valueY, text.left(4) + (!page.tx && same ? QStringLiteral(" ") : QString()));
            page.SetY(valueY);
            page.CloseItem(valueY + 250, Page::Full, 500);
            return;
        }
        const QString countKind = page.tx ? QString() : QStringLiteral("Receiver");
        const QString printKind = countKind;
        const int countClass = page.tx ? page.classIndex : 0;
        // Counting pass: one line of 50 characters.
        page.form.CountingLines = true;
        page.form.MemoToPrint = 0;
        qint32 y = qint32(valueY);
        page.form.PrintWrappedText(500, y, text.trimmed(), 50, countKind, countClass, 1, 0);
        page.form.CountingLines = false;
        // Measured on the trimmed text without its marker, to match how stop is counted: "(U)
        // AB-1, X2" has length 8.
        const int length = int(WrappedPart(text).size());
        const qint32 stop = page.form.MemoToPrint;
        const bool fits = stop == 0 || stop == length;
        page.SetX(500);
        page.SetY(valueY);
        // In the remaining case n is printed from the same x with its own marker, so printing the
        // marker here would put it on the paper twice.
        if (fits || same)
            page.Print(marker);
        if (fits) {
            // A count that ends exactly at the text's end takes one more line rather than losing it.
            y = qint32(valueY);
            page.form.PrintWrappedText(qint32(page.X()), y, text.trimmed(), 50, printKind, 0, stop == 0 ? 1 : 2, 0);
        } else if (same) {
            // The two texts are the same here, so one line is printed and the full model goes to
            // the overflow row; nothing of the nomenclature is lost.
            y = qint32(valueY);
            page.form.PrintWrappedText(qint32(page.X()), y, text.trimmed(), 50, printKind, 0, 1, 0);
            page.OverflowNote(4000, 1500);
            page.AddOverflow(1, QString(), name, m);
        } else {
            page.PrintAt(500, valueY, n);
            page.doc.SetFontSize(6);
            page.SetX(page.X() + 100);
            page.Print(QStringLiteral("(See Data Overflow Page)"));
            page.doc.SetFontSize(8);
            page.AddOverflow(1, QString(), name, m);
        }
        page.doc.SetFontName(QStringLiteral("Arial"));
        page.SetY(valueY);
    }
    page.CloseItem(valueY + 250, Page::Full, 500);
}

void Installations(RadioPage& page)
{
    const double labelY = page.Y();
    page.Label(500, labelY, page.Name("3.  TRANSMITTER INSTALLATION", "3.  RECEIVER INSTALLATION"));
    page.MoveY(200);
    const QString table = page.Name("TxInstallation", "RxInstallation");
    const QString idField = page.Name("TxID", "RxID");
    // The box shows the first installation entered.
    RecordsetPtr rows = page.Rows(reportvalue::InstallationsSql(table, idField, page.id));
    bool first = true;
    bool overflowed = false;
    // Rows with a blank installation are skipped before first is looked at, so they neither take
    // the box nor cause a note. With "", "A", "B" the box shows "A" and "B" becomes an overflow
    // row.
    for (; !rows->IsEOF(); rows->MoveNext()) {
        if (!Given(rows, table, true))
            continue;
        const QString value = page.Format(table, table, rows);
        if (first) {
            page.Value(500, labelY + 200, value);
            first = false;
            continue;
        }
        overflowed = true;
        page.AddOverflow(3, QString(), page.Name("TRANSMITTER INSTALLATION(S)", "RECEIVER INSTALLATION(S)"), value, false);
    }
    modAdoUtilities::ReleaseRecordset(rows);
    // The transmitter page notes where the further installations went; the receiver page
    // leaves them to the overflow page without a note.
    if (overflowed && page.tx)
        page.OverflowNote(4000, labelY);
    page.CloseItem(labelY + 450, Page::Full, 500);
}

void FccAcceptance(RadioPage& page)
{
    page.Bold(true);
    page.SetX(500);
    page.MoveY(100);
    const double labelY = page.Y();
    page.Label(500, labelY, QStringLiteral("23.  FCC TYPE ACCEPTANCE NO."));
    if (Given(page.equipment, QStringLiteral("FccAcceptanceNum")))
        page.Value(500, labelY + 200, page.Own(QStringLiteral("FccAcceptanceNum")));
    page.SetY(labelY + 450);
    page.FullRule(page.Y());
    page.Bold(true);
    // The divider runs down to page.Y(), set from this item's closing rule, so this item has to
    // come after the left column's other items.
    page.Line(5925, 1410, 5925, page.Y());
    page.SetX(6100);
    page.SetY(1500);
}

void Manufacturer(RadioPage& page)
{
    page.Label(6100, 1500, page.Name("2. MANUFACTURER'S NAME", "2.  MANUFACTURER'S NAME"));
    const QString field = page.Name("TxManufacturer", "RxManufacturer");
    if (Given(page.equipment, field) && !page.whole) {
        page.Bold(false);
        page.PrintAt(6100, 1700, page.Own(field).left(4) + u' ');
        page.Bold(true);
    } else if (Given(page.equipment, field)) {
        const QString v = page.Own(field);
        const Marked parts = SplitMarker(v);
        const QString p = parts.marker.isEmpty() ? QString() : parts.marker + u' ';
        const QString r = parts.rest.trimmed();
        page.SetX(6100);
        page.SetY(1700);
        page.Bold(false);
        page.Print(p);
        page.form.CountingLines = false;
        page.form.MemoToPrint = 0;
        qint32 y = 1700;
        page.form.PrintWrappedText(qint32(page.X()), y, r, 55, page.Name("Transmitter", "Receiver"), page.classIndex, 1, 0);
        const qint32 stop = page.form.MemoToPrint;
        if (stop > 0 && stop != r.size()) {
            page.OverflowNote(9500, 1500);
            // stop counts from 1: at 56, r.mid(55) starts with the 56th character, and p repeats
            // the class marker before it. Only this remainder is stored, not the whole name.
            page.AddOverflow(2, QString(), QStringLiteral("MANUFACTURER'S NAME"), p + r.mid(stop - 1), false);
        }
        page.Bold(true);
    }
    // The cursor ends here with or without a name; item 4, called next, puts its label 100 lower,
    // at 2000.
    page.SetY(1900);
}

void EquipmentType(RadioPage& page)
{
    page.SetX(6100);
    page.MoveY(100);
    const double labelY = page.Y();
    page.Label(6100, labelY, page.Name("4.  TRANSMITTER TYPE", "4.  RECEIVER TYPE"));
    const QString field = page.Name("TxType", "RxType");
    if (Given(page.equipment, field, true))
        page.Value(page.tx ? 6150 : 6100, labelY + 200, page.Own(field));
    page.Bold(true);
    page.SetX(6100);
    page.SetY(labelY + 550);
}

void TuningMethod(RadioPage& page)
{
    const double labelY = page.Y();
    // The compliance form's receiver page has neither this caption nor the rule under the item.
    const bool reduced = !page.whole && !page.tx;
    if (reduced)
        page.Bold(true);
    else
        page.Label(6100, labelY, QStringLiteral("6.  METHOD OF TUNING"));
    const QString field = page.Name("TxTuneMethod", "RxTuneMethod");
    if (Given(page.equipment, field))
        page.Value(6100, labelY + 200, page.Own(field));
    // Both branches leave the cursor at x 6100, 550 below labelY, with bold on, so the next item
    // starts at the same place on either form.
    if (reduced) {
        page.SetY(labelY + 450);
        page.SetX(6100);
        page.MoveY(100);
    } else {
        page.CloseItem(labelY + 450, Page::Right, 6100);
    }
}

} // namespace apppage
