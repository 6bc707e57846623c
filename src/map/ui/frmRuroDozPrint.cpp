// The map window's printout: one page with the classification banner at top and bottom, the
// title, the map as it shows and the legend, laid out in the general preview.
#include <QRadioButton>
#include <algorithm>

#include "dictionary/clsDD_Dsp.h"
#include "map/ui/ctlRuroDozLegend.h"
#include "map/ui/frmRuroDoz.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/PrintDoc.h"
#include "reports/ui/frmPrintPreview.h"
#include "security/ui/frmClassificationMarkings.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"

// Gathers the records behind what the window shows, finds their classification and prints the map
// under a matching banner. OnPrint drives it: the keys from ShownRecords feed the markings dialog,
// HighestClassification picks the level offered there, and the marking that comes back goes into
// m_banner. PrintMap reads m_banner, so the marking has to be settled before the page is laid out.
// The page is drawn into the preview's document between StartDoc and EndDoc, and the preview is
// shown afterwards.
QList<QPair<QString, QString>> frmRuroDoz::ShownRecords()
{
    // The opener's record, each listed row's record, and each listed row's location, once each.
    QList<QPair<QString, QString>> records;
    const auto add = [&records](const QString& record, const QString& key) {
        if (!key.isEmpty() && !records.contains(qMakePair(record, key)))
            records.append({record, key});
    };
    add(m_logicalRecordName, m_openerSqlKey);
    if (m_gridRows.rows && m_dd) {
        RecordsetPtr rows = m_gridRows.rows;
        const bool located = rows->Fields().IndexOf(QStringLiteral("LocationID")) >= 0;
        for (long r = 1; r <= rows->RecordCount(); ++r) {
            // The loop does not move the record set itself. The LocationID below is read from the
            // row GridRowSqlKey leaves current, so this call must stay ahead of that read.
            add(m_logicalRecordName, MapSelectedRecords::GridRowSqlKey(*m_dd, m_baseTableName, rows, r));
            const Variant id = located ? rows->Fields(QStringLiteral("LocationID")).Value() : Variant();
            if (!IsNull(id) && !IsEmpty(id))
                add(QStringLiteral("Location"), QStringLiteral("LocationID = ") + QString::number(CLng(id)));
        }
    }
    return records;
}

// Takes the maximum over the shown records: levels 2 and 3 give 3. Without m_dd the result stays
// 1. The clamp to 1..4 is what lets OnPrint index its four words with level - 1.
int frmRuroDoz::HighestClassification()
{
    int level = 1;   // never an empty banner
    for (const auto& [record, key] : ShownRecords())
        if (m_dd)
            level = std::max<int>(level, m_dd->GetClassificationOfLogicalRecord(record, key));
    return std::clamp(level, 1, 4);
}

bool frmRuroDoz::PrintMap(print::PrintDoc& doc)
{
    try {
        doc.SetMarginBottom(500);
        doc.SetMarginLeft(500);
        doc.SetMarginRight(500);
        const double fontSize = std::round(doc.FontSize());
        const double left = doc.MarginLeft();
        const double w = doc.PageWidth() - doc.MarginLeft() - doc.MarginRight();
        const QImage picture = m_map->Picture();
        // Keeps the picture's proportions at full text width: 800 by 600 pixels on a width of
        // 11240 gives a height of 8430. An empty picture gives 0 instead of a division by zero.
        const double h = picture.width() > 0 ? std::round(w * picture.height() / picture.width()) : 0;
        // Leaves the font bold at size 14. The title and the "Legend" heading rely on that bold,
        // which is switched off only after them.
        const auto banner = [&doc, this](double y) {
            doc.SetCurrentX(5000);
            doc.SetCurrentY(y);
            doc.SetFontBold(true);
            doc.SetFontSize(14);
            doc.PrintText(m_banner);
        };
        banner(1000);
        doc.SetCurrentX(left);
        doc.SetCurrentY(1440);
        doc.SetFontSize(12);
        doc.PrintParagraph(QStringLiteral("Certification Location Map"));
        const double top = doc.CurrentY();
        if (!picture.isNull())
            doc.DrawPicture(picture, left, top, w, h);
        doc.SetCurrentX(left);
        doc.SetCurrentY(top + h + 400);
        doc.PrintParagraph(QStringLiteral("Legend"));
        doc.SetFontSize(fontSize);
        doc.SetFontBold(false);
        FlexGrid* legend = m_legend->LegendGrid();
        const QImage legendPicture = legend->grab().toImage();
        if (!legendPicture.isNull()) {
            // The legend at screen size (15 twips to the pixel), within the page.
            double lw = legendPicture.width() * 15.0, lh = legendPicture.height() * 15.0;
            // The legend must end at 14300, above the lower banner at 14500. Starting at 12000
            // leaves 2300, so a legend 300 pixels high (4500 twips) is scaled by about 0.51. The
            // 1.0 in the minimum keeps a small legend from being enlarged.
            const double room = std::max(0.0, 14300 - doc.CurrentY());
            const double scale = std::min({1.0, w / lw, lh > 0 ? room / lh : 1.0});
            doc.DrawPicture(legendPicture, left, doc.CurrentY(), lw * scale, lh * scale);
        }
        banner(14500);
        doc.SetFontBold(false);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void frmRuroDoz::OnPrint()
{
    // The marking covers every record shown, offered at the highest level among them.
    frmClassificationMarkings markings(this);
    markings.SetDD_Dsp(m_dd);
    markings.SetConnection(m_connection);
    markings.SetShowSkipCoverSheet(false);
    if (m_allowTopSecret)
        markings.SetMaximumMarking(QStringLiteral("T"));
    markings.Reset();
    {
        CWaitCursor wait;
        for (const auto& [record, key] : ShownRecords()) {
            markings.SetLogicalRecordName(record);
            markings.Gathering().CalcMarkingsGivenSqlKey(key);
        }
    }
    // The loop may have left "Location" as the record name, so the window's own record is put back
    // before Setup.
    markings.SetLogicalRecordName(m_logicalRecordName);
    markings.Setup();
    const int level = HighestClassification();
    // The level is only preselected where the dialog has that option and it is enabled; otherwise
    // the choice made by Setup stands.
    if (QRadioButton* option = markings.Option(level); option && !option->isChecked() && option->isEnabled())
        option->setChecked(true);
    // Canceled is asked twice: a dialog already cancelled at this point is not shown, and the
    // second test ends the printing in either case.
    if (!markings.Canceled())
        Dialogs().RunModal(&markings);
    if (markings.Canceled())
        return;
    m_banner = markings.Marking();
    if (m_banner.trimmed().isEmpty()) {
        // Fallback for a blank marking, taken from the records' highest level: level 3 reads
        // words[2], "SECRET".
        static const char* words[] = {"UNCLASSIFIED", "CONFIDENTIAL", "SECRET", "TOP SECRET"};
        m_banner = QLatin1String(words[level - 1]);
    }
    CWaitCursor wait;
    frmPrintPreview preview(this);
    print::PrintDoc& doc = preview.VSPrinter();
    try {
        doc.StartDoc();
        PrintMap(doc);
        doc.EndDoc();
    } catch (const std::exception& e) {
        wait.Restore();
        Dialogs().MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Error in module frmRuroDoz.cmdPrint_Click"));
        return;
    }
    // The wait cursor ends before the modal preview opens, since the object itself lives until the
    // method returns.
    wait.Restore();
    Dialogs().RunModal(&preview);
}
