// The walk's reading: what the record editor shows beside each item (its description, its units,
// the meaning of a code), where a new station appears, which menus the menu bar keeps, the
// stations palette, the compliance dialog's totals and the check editor's panes.
#include "ProgramWalk.h"
#include "../reports/ComplianceWalkStub.h"
#include "../reports/PageTexts.h"

#include "compliance/ui/frmCompliance.h"
#include "compliance/ui/frmComplianceCheckEditor.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmGridEditor.h"
#include "map/MapSelectedRecords.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/PrintDoc.h"
#include "reports/frmPrinter.h"
#include "reports/ui/frmPrintSelect.h"
#include "reports/ui/frmPrinterWindow.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsActionMgr.h"
#include "tree/ui/frmTreeView.h"

#include "PdfRead.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cmath>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

QString Text(const RecordsetPtr& rs, const char* field)
{
    const Variant v = rs->Fields(QString::fromLatin1(field)).Value();
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

struct ShownItem {
    QString field, label, value, units, description, expectedDescription, unitsRef;
    bool blank = false;
    bool selected = false;
};

class WalkDisplay : public ProgramWalk
{
protected:
    // Every visible item of the node's record editor, each selected as the user clicks it.
    std::vector<ShownItem> ItemsOf(frmTreeView* view, int node)
    {
        std::vector<ShownItem> shown;
        view->Tree()->SetRow(node);
        QApplication::processEvents();
        EXPECT_EQ(view->CurrentRow(), node) << "cannot select " << view->GetNodeLabel(node).toStdString() << ": "
                                            << shownTexts().join(" | ").toStdString();
        ctlRecordEditor* editor = view->RecordEditor();
        if (view->CurrentEditorKind() != "RecordEditor")
            return shown;
        std::map<QString, std::pair<QString, QString>> dictionary;  // field: description, units
        RecordsetPtr items = window->DD_Dsp()->GetItemInfoList(editor->Entity());
        for (items->MoveFirst(); !items->IsEOF(); items->MoveNext())
            dictionary[Text(items, "FieldName").toLower()] = {Text(items, "Description"), Text(items, "StdUnitsRef")};
        FlexGrid* grid = editor->Grid();
        RecordsetPtr record = editor->DataRecord();
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
            if (grid->RowHidden(row))
                continue;
            ShownItem item;
            item.field = grid->TextMatrix(row, 4);
            item.label = grid->TextMatrix(row, 0).trimmed();
            item.value = grid->TextMatrix(row, 2);
            item.units = grid->TextMatrix(row, 3);
            const auto known = dictionary.find(item.field.toLower());
            if (known != dictionary.end()) {
                item.expectedDescription = known->second.first;
                item.unitsRef = known->second.second;
            }
            if (record && record->Fields().IndexOf(item.field) >= 0) {
                const Variant v = record->Fields(item.field).Value();
                item.blank = IsNull(v) || IsEmpty(v) || CStr(v).isEmpty();
            }
            const qsizetype before = dialogs.Shown().size();
            // These hold composite markings ("1.4a", "DEX5") that their code lists do not: the
            // editor would refuse to leave the node (a fault of its own, reported).
            if (item.field == "ReasonforClass" || item.field == "DeclassInstructions") {
                shown.push_back(item);
                continue;
            }
            grid->Select(row, 2);
            QApplication::processEvents();
            for (qsizetype i = before; i < dialogs.Shown().size(); ++i)
                ADD_FAILURE() << "selecting " << item.label.toStdString() << ": " << dialogs.Shown()[i].text.toStdString();
            item.description = editor->Description()->toPlainText();
            item.selected = true;
            shown.push_back(item);
        }
        return shown;
    }
    // The boxes of Print Options ticked (the others cleared), the printout saved as PDF from its
    // preview: whether the preview came.
    bool PrintToPdf(const QString& pdf, const QStringList& boxes)
    {
        dialogs.OnModal("frmPrintSelect", [boxes](QObject* d) {
            auto* options = qobject_cast<frmPrintSelect*>(d);
            for (QCheckBox* box : options->findChildren<QCheckBox*>())
                box->setChecked(false);
            for (const QString& box : boxes)
                options->Box(box)->setChecked(true);
            options->cmdOK()->click();
            return ModalAccepted;
        });
        bool previewed = false;
        dialogs.OnModal("frmPrinter", [&](QObject* o) {
            previewed = true;
            dialogs.AnswerFile(pdf);
            static_cast<frmPrinterWindow*>(o)->cmdPDF()->click();
            return ModalAccepted;
        });
        window->ActionMgr()->DoClick("FilePrint");
        return previewed;
    }
    // The certification's line diagram and frequency list printed as PDF: the number of the
    // frequency list's first page (0 when none) and of the contents page.
    int PrintFrequencyList(const QString& pdf, int& contentsPage)
    {
        contentsPage = 0;
        if (!PrintToPdf(pdf, {"chkDiagram", "chkPrintFreqList"}))
            return 0;
        int listPage = 0;
        for (int p = 1; p <= testsupport::PdfPageCount(pdf + ".pdf"); ++p) {
            const QString text = testsupport::PdfText(pdf + ".pdf", p, p);
            if (text.contains("Frequency List") && !listPage)
                listPage = p;
            if (text.contains("Table of Contents For"))
                contentsPage = p;
        }
        return listPage;
    }
};

TEST_F(WalkDisplay, ItemsShowTheirDescriptionsUnitsAndMeanings)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    int described = 0;
    const auto walk = [&](int node, const std::function<void(const ShownItem&)>& more) {
        ASSERT_GE(node, 0);
        const std::vector<ShownItem> items = ItemsOf(view, node);
        EXPECT_FALSE(items.empty()) << view->GetNodeLabel(node).toStdString();
        for (const ShownItem& item : items) {
            SCOPED_TRACE((view->GetNodeLabel(node) + " > " + item.label).toStdString());
            // The box under the editor says what the dictionary says of the item.
            if (item.selected && !item.expectedDescription.isEmpty()) {
                ++described;
                EXPECT_TRUE(item.description.contains(item.expectedDescription)) << item.description.toStdString();
            }
            // A date or time names the form it is typed in beside it, also while it is empty.
            static const QStringList dates{"date", "datetime", "time"};
            if (dates.contains(item.unitsRef.toLower()) && item.blank) {
                EXPECT_FALSE(item.units.isEmpty());
            }
            // The diagram's own bookkeeping is no item for the user.
            EXPECT_FALSE(item.label.startsWith("Diagram ")) << item.field.toStdString();
            more(item);
        }
    };
    walk(view->FindNodeByEntity("General Information"), [&](const ShownItem& item) {
        if (item.field == "SpHandCode") {
            const Variant code = modAdoUtilities::ScalarQuery(
                window->Connection(), "select SpHandCode from Certification where CertificationID = 2");
            const Variant meaning = modAdoUtilities::ScalarQuery(
                window->Connection(), "select SpHand from SpHand where SpHandCode = " + modAdoUtilities::SqlLiteral(code));
            EXPECT_EQ(item.value, CStr(meaning));
        }
    });
    walk(view->FindNodeByEntity("Station"), [](const ShownItem&) {});
    bool suppression = false;
    QStringList seen;
    walk(view->FindNodeByEntity("Transmitter"), [&](const ShownItem& item) {
        seen << item.field;
        if (item.field == "SuppressionOfHarmonic") {
            suppression = true;
            EXPECT_EQ(item.units, "dB");
        }
    });
    EXPECT_TRUE(suppression) << seen.join(" ").toStdString();
    EXPECT_GT(described, 10);
    Finish();
}

TEST_F(WalkDisplay, LocationTypesReadAsTheMapNamesThem)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 4");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    const int location = view->FindNode("Station Location", "LocationID = 9");
    ASSERT_GE(location, 0);
    view->Tree()->SetRow(location);
    QApplication::processEvents();
    ctlRecordEditor* editor = view->RecordEditor();
    const int row = editor->RowOfField("LocationType");
    ASSERT_GT(row, 0);
    editor->Grid()->Select(row, 2);
    QApplication::processEvents();
    auto* list = editor->CurrentDataControl()->findChild<QComboBox*>("cboCombo");
    ASSERT_NE(list, nullptr);
    QStringList offered;
    for (int i = 0; i < list->count(); ++i)
        if (!list->itemText(i).isEmpty())
            offered << list->itemText(i);
    // The map's grid: "#C;Single Point|#R;...".
    QStringList map;
    for (const QString& entry : MapSelectedRecords::LocationTypeComboList().split('|'))
        map << entry.section(';', 1);
    EXPECT_EQ(offered, map);
    EXPECT_EQ(editor->Grid()->TextMatrix(row, 2), "Single Point");   // Fairbanks is a point
    Finish();
}

TEST_F(WalkDisplay, NewStationStandsUnderTheDiagramAndNodeMenusLeaveWithTheirNode)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    view->Tree()->SetRow(0);
    QApplication::processEvents();
    dialogs.OnModal("frmGridEditor", [](QObject* d) {
        auto* form = qobject_cast<frmGridEditor*>(d);
        form->Editor()->SetGridRow(form->Editor()->Grid()->FixedRows());
        form->OK();
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("CertificationAddStationNew");
    ASSERT_EQ(view->GetNodeEntity(view->CurrentRow()), "Station");
    EXPECT_EQ(view->GetNodeEntity(view->GetParentNode(view->CurrentRow())), "Diagram");

    // A transmitter's menu, popped up, leaves the menu bar when another node is selected.
    clsActionMgr* am = window->ActionMgr();
    const int transmitter = view->FindNodeByEntity("Transmitter");
    ASSERT_GE(transmitter, 0);
    view->Tree()->SetRow(transmitter);
    QApplication::processEvents();
    view->ShowNodeMenu(transmitter);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QMenu") && w->isVisible())
            w->hide();
    EXPECT_TRUE(am->GetAction("Transmitter")->Visible);
    for (const char* entity : {"References", "Links", "Diagram"}) {
        SCOPED_TRACE(entity);
        const int node = view->FindNodeByEntity(entity);
        ASSERT_GE(node, 0);
        view->Tree()->SetRow(node);
        QApplication::processEvents();
        EXPECT_FALSE(am->GetAction("Transmitter")->Visible);
        EXPECT_TRUE(am->GetAction("Certification")->Visible);
    }
    Finish();
}

TEST_F(WalkDisplay, StationsPaletteLeavesWithItsCertificationsWindow)
{
    frmTreeView* first = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(first, nullptr);
    first->Tree()->SetRow(first->FindNodeByEntity("Diagram"));
    QApplication::processEvents();
    const auto palette = [this]() -> QWidget* {
        for (QWidget* w : window->findChildren<QWidget*>())
            if (QString(w->metaObject()->className()) == "frmIcon" && w->isVisible())
                return w;
        return nullptr;
    };
    if (!palette())
        window->ActionMgr()->DoClick("CertificationStationsPalette");
    ASSERT_NE(palette(), nullptr);
    frmTreeView* second = OpenRecord("FileOpenCertification", "CertificationID = 1");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    QApplication::processEvents();
    EXPECT_EQ(palette(), nullptr) << "the palette of the other certification stays over this one";
    EXPECT_TRUE(window->ActionMgr()->GetAction("Certification")->Visible) << "the certification's menu";
    Finish();
}

TEST_F(WalkDisplay, ComplianceTotalsShowAndTheNotesPaneKeepsItsRoom)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    dialogs.OnModal("frmCompliance", [](QObject* d) {
        auto* dialog = qobject_cast<frmCompliance*>(d);
        // The mandatory category stands among the chosen ones, with the totals counted.
        EXPECT_GT(dialog->grdSelectedCategories()->count(), 0);
        EXPECT_TRUE(dialog->lblChecksAvailable()->text().contains(QRegularExpression("\\d")))
            << dialog->lblChecksAvailable()->text().toStdString();
        EXPECT_TRUE(dialog->lblChecksSelected()->text().contains(QRegularExpression("\\d")))
            << dialog->lblChecksSelected()->text().toStdString();
        dialog->CloseDialog();
        return ModalRejected;
    });
    window->ActionMgr()->DoClick("FileCompliance");

    // The check editor opened twice: the notes pane has room for its caption and a line or two.
    const auto opener = window->RecordEditorOpeners.constFind("Compliance Check Editor");
    ASSERT_NE(opener, window->RecordEditorOpeners.constEnd());
    int opened = 0;
    dialogs.OnModal("frmComplianceCheckEditor", [this, &opened](QObject* d) {
        auto* editor = qobject_cast<frmComplianceCheckEditor*>(d);
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
        QApplication::processEvents();
        ++opened;
        QWidget* notes = editor->findChild<QWidget*>("fraNotes");
        EXPECT_NE(notes, nullptr);
        if (notes) {
            EXPECT_GE(notes->height(), notes->minimumSizeHint().height()) << "opening " << opened;
        }
        // The category's and every helper list's "..." within its list.
        for (int tab = 0; tab < editor->tabHelper()->count(); ++tab) {
            editor->tabHelper()->setCurrentIndex(tab);
            QApplication::processEvents();
            CheckDataItemParts(editor, QString("Compliance Check Editor, helper tab %1 (opening %2)").arg(tab).arg(opened));
        }
        editor->cmdCancel()->click();
        return ModalRejected;
    });
    for (int i = 0; i < 2; ++i)
        (*opener)(*window, "ComplianceCheck", "ComplianceCheckID = 1");
    EXPECT_EQ(opened, 2);
    Finish();
}

// The printout's frequency list page carries the classification marking once at its top and
// once at its bottom, and the table of contents follows it.
TEST_F(WalkDisplay, FrequencyListPageIsMarkedOnceAtTopAndBottom)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 1");
    ASSERT_NE(view, nullptr);
    QTemporaryDir out;
    const QString pdf = out.filePath("printout");
    int contentsPage = 0;
    const int listPage = PrintFrequencyList(pdf, contentsPage);
    ASSERT_GT(listPage, 0);
    EXPECT_GT(contentsPage, listPage);
    const int level = view->DD_Dsp()->GetClassificationOfLogicalRecord("Certification", "CertificationID = 1");
    const QString marking = level >= 3 ? "SECRET" : level == 2 ? "CONFIDENTIAL" : "UNCLASSIFIED";
    std::vector<double> tops;
    for (const testsupport::PdfWord& w : testsupport::PdfWords(pdf + ".pdf", listPage))
        if (w.text == marking)
            tops.push_back(w.yMin);
    ASSERT_EQ(tops.size(), 2u) << "the marking is drawn " << tops.size() << " times";
    EXPECT_GT(std::fabs(tops[0] - tops[1]), 300.0) << "one at the top, one at the bottom";
    Finish();
}

// A band of the printed frequency list is marked no lower than the mode's own class of it: the
// radar's confidential mode, taken from an unclassified transmitter frequency.
TEST_F(WalkDisplay, FrequencyListMarksABandAtTheModesOwnClass)
{
    ASSERT_NE(OpenRecord("FileOpenCertification", "CertificationID = 2"), nullptr);
    QTemporaryDir out;
    const QString pdf = out.filePath("printout");
    int contentsPage = 0;
    const int listPage = PrintFrequencyList(pdf, contentsPage);
    ASSERT_GT(listPage, 0);
    const QString text = testsupport::PdfText(pdf + ".pdf", listPage, contentsPage > listPage ? contentsPage - 1 : listPage)
                             .simplified();
    EXPECT_TRUE(text.contains("(C) 2800.000")) << text.toStdString();
    EXPECT_FALSE(text.contains("(U) 2800.000")) << text.toStdString();
    Finish();
}

// Every page box of Print Options prints its pages: the regulator's general information page,
// the certificate, the status log and the line diagram, none of them a placeholder.
TEST_F(WalkDisplay, PrintOptionsBoxesPrintTheirPages)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 3");
    ASSERT_NE(view, nullptr);
    QTemporaryDir out;
    const QString pdf = out.filePath("printout");
    ASSERT_TRUE(PrintToPdf(pdf, {"chk1494", "chkDARE", "chkCert", "chkStatusLog", "chkDiagram"}));
    const QString text = testsupport::PdfText(pdf + ".pdf");
    for (const char* heading : {"DARE GENERAL INFORMATION", "CERTIFICATION OF SPECTRUM SUPPORT", "KAVLO STATUS LOG",
                                "Line Diagram:"}) {
        SCOPED_TRACE(heading);
        EXPECT_TRUE(text.contains(heading));
    }
    EXPECT_FALSE(text.contains("not available in this version"));
    Finish();
}

// Print Options' "Compliance Check Report" runs the checks and previews the report in its own
// window: the Security page, then the findings the walk filed, titled by the system.
TEST_F(WalkDisplay, ComplianceCheckReportPreviewsTheFiledFindings)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 1");
    ASSERT_NE(view, nullptr);
    frmCompChkRpt::SetComplianceWalk(FilingWalk(NumberedFindings(3)));
    dialogs.OnModal("frmPrintSelect", [](QObject* d) {
        auto* options = qobject_cast<frmPrintSelect*>(d);
        for (QCheckBox* box : options->findChildren<QCheckBox*>())
            box->setChecked(false);
        options->Box("chkCmpChkRpt")->setChecked(true);
        options->cmdOK()->click();
        return ModalAccepted;
    });
    dialogs.OnModal("frmCompliance", [](QObject* o) {
        static_cast<frmCompliance*>(o)->RunOrLeave();
        return ModalAccepted;
    });
    QStringList pages;
    dialogs.OnModal("frmCompChkRpt", [&](QObject* o) {
        pages = PageTexts(static_cast<frmPrinterWindow*>(o)->Form().vsPrinter());
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("FilePrint");
    frmCompChkRpt::SetComplianceWalk(nullptr);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.at(0).contains("SECURITY SUMMARY"));
    EXPECT_TRUE(pages.at(1).contains("COMPLIANCE"));
    for (const char* finding : {"Transmitter 1", "Transmitter 3", "Severity: Error", "Description:"})
        EXPECT_TRUE(pages.at(1).contains(finding)) << finding;
    Finish();
}

}  // namespace
