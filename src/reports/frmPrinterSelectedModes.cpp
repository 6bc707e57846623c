// The SELECTED MODES table of one equipment group of the link information: one line per
// requested mode, out-of-band modes numbered with footnotes that give their justification.
#include "reports/CertificationPrintLogic.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <functional>

using reportvalue::Blank;
using reportvalue::Text;

// Opens the table: title box, column heads and an empty footnote list. SelectedModesLine is then
// called for each mode and SelectedModesTableEnd closes the table. All three move y on through the
// reference, so they must be given the same variable, and they share SectionTopY and m_footnotes.
void frmPrinter::SelectedModesTableStart(qint32& y, const QString& kind, int classIndex)
{
    print::PrintDoc& d = m_doc;
    // The title, the heads and a first line have to fit together, so the heads are not left alone
    // at the foot of a page. With y at 12475 the sum is exactly 13825 and the table stays; one
    // unit lower it goes to a new page, after a rule closes what stands above.
    if (y + 1350 > 13825) {
        Rule(y);
        AdvanceLine(y, kind, classIndex, true);
    }
    d.SetFillColor(BackColor);
    // The filled box goes down before the title, which would otherwise be painted over.
    d.DrawRectangle(BorderLeft, y, BorderRight, y + 450);
    PrintCenteredTitle(9800, y, 12, QStringLiteral("SELECTED MODES"));
    AdvanceLine(y, kind, classIndex);
    AdvanceLine(y, kind, classIndex);
    // The top of the column lines: below the title but above the heads. The lines are drawn only
    // once the bottom is known, by SelectedModesLine at a page break or by SelectedModesTableEnd.
    SectionTopY = y;
    AdvanceLine(y, kind, classIndex);
    PrintLabel(600, y, 0, QStringLiteral("Frequency"), false, false, 10);
    PrintLabel(4000, y, 0, QStringLiteral("Emission Designator"), false, false, 10);
    PrintLabel(7000, y, 0, QStringLiteral("Power"), false, false, 10);
    PrintLabel(10000, y, 0, QStringLiteral("Notes"), false, false, 10);
    // Footnotes are numbered anew in every table; they are kept in memory, not in a work table
    // made and dropped for every table.
    m_footnotes.clear();
}

// Prints one mode from the record rows stands on and does not move the recordset; stepping through
// the modes is left to the caller. modeKey must belong to that same record, because FormatField2
// is given both.
void frmPrinter::SelectedModesLine(qint32& y, const QString& kind, int classIndex, const RecordsetPtr& rows,
                                   const QString& modeKey)
{
    print::PrintDoc& d = m_doc;
    // The names starting with "Mode." are looked up exactly as written, so the query behind rows
    // has to return its columns under those names.
    const auto cell = [&rows](const char* name) { return rows->Fields(QLatin1String(name)).Value(); };
    // A cell's text at 10 points, set smaller where it would cross into the next column.
    const auto label = [&](qint32 x, const QString& text) {
        // The font is set again for each cell, so a size or style left by the cell before does not
        // carry over.
        d.SetFontSize(10);
        d.SetFontBold(false);
        d.SetFontUnderline(false);
        // The right-hand limits 3800, 6500 and 9500 are the places of the column lines. They must
        // change together with the loops that draw those lines, here and in SelectedModesTableEnd.
        PrintFitted(x, y, text, x < 4000 ? 3800 : x < 7000 ? 6500 : x < 10000 ? 9500 : BorderRight);
    };
    // An id or frequency of zero counts as not given, just like null.
    const auto set = [&](const Variant& v) { return !Blank(v) && CDbl(v) != 0; };
    // A line needs 450 units: at y 13375 it still fits, at 13400 the sum is 13850 and the page is
    // changed. The column lines of the old page have to be drawn before the advance, while
    // SectionTopY still holds that page's top. It is then reset, so the next lines start on the
    // new page.
    if (y + 450 > 13825) {
        for (const qint32 x : {3800, 6500, 9500})
            d.DrawLine(x, SectionTopY, x, 14400);
        AdvanceLine(y, kind, classIndex, true);
        Rule(y);
        SectionTopY = y;
    }
    AdvanceLine(y, kind, classIndex);
    // Frequency: one marker, the higher of the transmitter frequency's class it was taken from
    // and the mode's own classes of its values.
    const Variant low = cell("LowFreq"), high = cell("HighFreq");
    // With neither frequency given the cell stays empty; unlike the two columns after it, it does
    // not say "Unknown".
    if (set(low) || set(high)) {
        const auto frequency = [&](const char* column) {
            return CStr(FormatField2(QStringLiteral("RequestedModes"), QLatin1String(column), modeKey, rows));
        };
        // A high frequency that is null or zero is passed as an empty string, so a mode with low
        // 225 and high 0 hands over only one value. With 225 and 400 both are handed over, with "
        // - " as their separator.
        label(600, reportvalue::OneMarkerAtLeast(ClassIndex(TxFreqClassLetter(cell("Mode.TxFreqID"))),
                                                 {frequency("LowFreq"), set(high) ? frequency("HighFreq") : QString()},
                                                 QStringLiteral(" - ")));
    }
    // Emission designator and power.
    // The cell of an emission designator or power row: many modes share one, read once.
    const auto lookup = [&](const QString& table, const QString& keyColumn, const Variant& id,
                            const std::function<QString(const RecordsetPtr&, const QString&)>& text) {
        // The table name is part of the key because an emission designator and a power may have
        // the same id.
        const QString cacheKey = table + u'#' + CStr(id);
        auto it = m_printCache.constFind(cacheKey);
        if (it == m_printCache.constEnd()) {
            RecordsetPtr row = reportvalue::OpenRows(QStringLiteral("select * from ") + table + QStringLiteral(" where [") +
                                                         keyColumn + QStringLiteral("] = ") + modAdoUtilities::SqlLiteral(id),
                                                     m_connection, db::adLockReadOnly);
            // A missing row is stored as an empty text, so it is not queried again for the next
            // mode. The iterator is taken anew from insert, since the one from the failed search
            // points at the end.
            it = m_printCache.insert(cacheKey, row->IsEOF() ? QString() : text(row, m_dd->MakeSqlKey(table, row)));
            modAdoUtilities::ReleaseRecordset(row);
        }
        return it.value();
    };
    const Variant emDes = cell("Mode.TxEmDesID");
    // "Unknown" is for a mode without an emission designator id. If the id is there but its row is
    // missing or has no text, the cell is left blank. Power below follows the same rule.
    if (set(emDes)) {
        const QString text = lookup(QStringLiteral("TxEmDes"), QStringLiteral("TxEmDesID"), emDes,
                                    [&](const RecordsetPtr& row, const QString& key) {
                                        if (Text(row->Fields(QStringLiteral("EmDes")).Value()).isEmpty())
                                            return QString();
                                        return CStr(FormatField2(QStringLiteral("TxEmDes"), QStringLiteral("EmDes"), key, row));
                                    });
        if (!text.isEmpty())
            label(4000, text);
    } else {
        label(4000, QStringLiteral("Unknown"));
    }
    const Variant power = cell("Mode.PowerID");
    if (set(power)) {
        const QString text = lookup(QStringLiteral("TxPower"), QStringLiteral("PowerID"), power,
                                    [&](const RecordsetPtr& row, const QString& key) {
                                        // The type follows the power's value, each under its own marker.
                                        QString type = CStr(
                                            FormatField2(QStringLiteral("TxPower"), QStringLiteral("PowerType"), key, row));
                                        const QString marker = reportvalue::MarkerOf(type);
                                        // The whole text after the marker is compared, so "(U)
                                        // Peak Envelope" is shortened to "Peak" behind its marker,
                                        // while a longer type that merely begins with those words
                                        // stays as it is.
                                        if (type.trimmed().mid(marker.size()).trimmed().compare(
                                                QStringLiteral("Peak Envelope"), Qt::CaseInsensitive) == 0)
                                            type = marker + QStringLiteral("Peak");
                                        return CStr(FormatField2(QStringLiteral("TxPower"), QStringLiteral("Power"), key, row)) +
                                               u' ' + type;
                                    });
        if (!text.isEmpty())
            label(7000, text);
    } else {
        label(7000, QStringLiteral("Unknown"));
    }
    // The texts above may have been formatted from TxEmDes and TxPower, so the item information is
    // set to RequestedModes before the justification is formatted.
    LoadItemInfoForTable(QStringLiteral("RequestedModes"));
    // Notes: a footnote number for an out-of-band mode, else the mode's priority.
    const Variant inBand = cell("InBand");
    // Only an explicit false makes a footnote; a mode whose InBand is null is treated as in band.
    if (!Blank(inBand) && !CBool(inBand)) {
        const QString j = CStr(FormatField2(QStringLiteral("RequestedModes"), QStringLiteral("JustificationForOutOfBand"), modeKey, rows));
        const QString text = certprint::WithoutClassMarker(j);
        // The letter is the second character of a marker such as "(S)". A justification without a
        // marker counts as "U".
        const QString letter = certprint::HasClassMarker(j) ? j.mid(1, 1).toUpper() : QStringLiteral("U");
        int number = 0;
        for (int i = 0; i < m_footnotes.size() && number == 0; ++i) {
            Footnote& f = m_footnotes[i];
            // Modes with the same justification share one number, whatever the case of the
            // letters. If modes 1 and 4 both give "Mission need", both show [1], and the wording
            // of the first is kept.
            if (f.text.compare(text, Qt::CaseInsensitive) != 0)
                continue;
            number = i + 1;
            // The footnote is marked as its most classified mode.
            f.classLetter = certprint::HigherClassLetter(f.classLetter, letter);
        }
        if (number == 0) {
            // Numbers are positions in the list plus one, so entries may only be appended;
            // inserting or sorting would break the numbers already printed.
            m_footnotes.append({letter, text});
            number = int(m_footnotes.size());
        }
        label(10000, u'[' + QString::number(number) + u']');
    } else {
        // Any priority other than P or S, an empty one included, prints "Yes".
        const QString p = Text(cell("PrimarySecondary")).trimmed().toUpper();
        label(10000, p == u"P" ? QStringLiteral("PRI") : p == u"S" ? QStringLiteral("SEC") : QStringLiteral("Yes"));
    }
}

QString frmPrinter::TxFreqClassLetter(const Variant& txFreqId)
{
    // Thousands of modes share a few hundred transmitter frequencies.
    const QString key = QStringLiteral("TxFreqID = ") + Text(txFreqId);
    // The prefix keeps these letters apart from the emission designator and power texts held in
    // the same cache.
    const QString cacheKey = QStringLiteral("TxFreqClass\x1f") + key;
    auto it = m_printCache.constFind(cacheKey);
    if (it == m_printCache.constEnd())
        it = m_printCache.insert(cacheKey, ClassLetter(m_dd->GetCachedTxFreqClassification(key)));
    return it.value();
}

// Closes the table at y and prints the footnotes the lines have gathered. The list is left filled;
// SelectedModesTableDrop or the next SelectedModesTableStart empties it.
void frmPrinter::SelectedModesTableEnd(qint32& y, const QString& kind, int classIndex)
{
    print::PrintDoc& d = m_doc;
    AdvanceLine(y, kind, classIndex);
    // SectionTopY is the top on the current page, so after a page break only the part since that
    // break is drawn here.
    for (const qint32 x : {3800, 6500, 9500})
        d.DrawLine(x, SectionTopY, x, y);
    Rule(y);
    if (m_footnotes.isEmpty())
        return;
    for (int i = 0; i < m_footnotes.size(); ++i) {
        // The list order gives back the numbers shown in the Notes column. A second entry of class
        // S reads "[2]  (S) " and then its text.
        const QString text = u'[' + QString::number(i + 1) + QStringLiteral("]  (") + m_footnotes[i].classLetter +
                             QStringLiteral(") ") + m_footnotes[i].text;
        AdvanceLine(y, kind, classIndex);
        PrintWrappedText(600, y, text, 115, kind, classIndex, 0);
        AdvanceLine(y, kind, classIndex);
    }
    Rule(y);
}

void frmPrinter::SelectedModesTableDrop()
{
    m_footnotes.clear();
}
