// "Print CoSS..." in the approval window: the certificate alone, with the window's "Hide
// stations and equipment" box, in the report window.
#include "../ApprovalFixture.h"

#include "approval/ui/frmCertify.h"
#include "reports/frmPrinter.h"
#include "reports/ui/frmPrinterWindow.h"
#include "shared/modAdoUtilities.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Drives the approval window's certificate print and reads back what would be on paper. The helper
// opens a fresh window for a named system, sets the stations box, clicks the print button and
// collects each page's texts while the report window's modal handler runs; the test then compares
// the certificate pages for both box states.
class CertifyPrintTest : public ApprovalTest {
protected:
    // The texts of every page the approval window's certificate shows.
    QStringList PrintCoSS(const QString& system, bool hideStations)
    {
        frmCertify w;
        w.SetConnection(data);
        w.SetDD_Dsp(dd.get());
        w.SetUnitsConverter(&converter);
        w.SetAccessRights(&rights);
        RecordsetPtr id = std::make_shared<db::Recordset>();
        id->Open("select CertificationID from Certification where System = " +
                     modAdoUtilities::SqlLiteral(Variant(system)),
                 data, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
        // The window takes its record as an SQL condition, such as "CertificationID = 7" for an ID
        // of 7, not as the bare number.
        w.SetLogicalRecordSqlKey("CertificationID = " + CStr(id->Fields(QStringLiteral("CertificationID")).Value()));
        EXPECT_TRUE(w.Setup());
        // A click toggles the box, so it is clicked only when its state differs from the wanted
        // one; the result doesn't depend on how the box starts.
        if (w.HideStationsBox()->isChecked() != hideStations)
            w.HideStationsBox()->click();
        QStringList pages;
        bool shown = false;
        // The handler fills these locals by reference, so it must be registered before the click
        // that opens the report window.
        dialogs.OnModal("frmPrinter", [&](QObject* o) {
            shown = true;
            frmPrinter& f = static_cast<frmPrinterWindow*>(o)->Form();
            EXPECT_TRUE(f.CertofSS);
            EXPECT_FALSE(f.FullPrint || f.SummAll || f.KyePage || f.DARE || f.PrintStatusLog || f.PrintDiagram);
            EXPECT_EQ(f.HideStations, hideStations);
            const print::PrintDoc& d = f.vsPrinter();
            // Pages count from 1, so the last one is PageCount() itself.
            for (int p = 1; p <= d.PageCount(); ++p) {
                QStringList texts;
                for (const print::PrintOp& op : d.Page(p).ops)
                    if (op.kind == print::PrintOp::Text)
                        texts << op.text;
                // The separator keeps neighbouring texts apart: a phrase is found later only if
                // one print operation holds it whole.
                pages << texts.join(" | ");
            }
            return ModalAccepted;
        });
        w.PrintCoSSButton()->click();
        // Without this, a report window that never opened would skip the handler's checks
        // unnoticed.
        EXPECT_TRUE(shown);
        return pages;
    }
};

TEST_F(CertifyPrintTest, PrintCoSSShowsTheCertificateWithOrWithoutItsStations)
{
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        const QStringList pages = PrintCoSS("Coastal Tactical Radio Network", hide);
        QStringList certificate;
        for (const QString& p : pages)
            if (p.contains("CERTIFICATION OF SPECTRUM SUPPORT"))
                certificate << p;
        // Stops here when no page has the heading, since the checks for absent text would pass on
        // an empty string.
        ASSERT_FALSE(certificate.isEmpty());
        const QString all = certificate.join("\n");
        EXPECT_TRUE(all.contains("Section 5: DARE CERTIFICATION"));
        EXPECT_FALSE(all.contains("not available in this version"));
        // The accepted-mode table names the transmitter unless the stations are hidden.
        EXPECT_EQ(all.contains("VTR-150"), !hide);
    }
}

} // namespace
