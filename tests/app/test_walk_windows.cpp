// The windows of approval, security, exchange, record operations, models, tables of allocation
// and the map as their user reaches them from the demo data, each opened twice at the size it
// opens at: the same rule for all (ProgramWalk::CheckWindow), over a table of the ways in. Then
// the panes beside a record's tree that those parts add: the curve editor, the record editor's
// model button, and the map's grid of selected locations.
#include "ProgramWalk.h"
#include "DemoMapLayers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include "approval/ui/frmCertify.h"
#include "approval/ui/frmPolicies.h"
#include "certification/ui/frmSplitBand.h"
#include "compliance/ui/frmComplianceCheckEditor.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/frmEDWiz.h"
#include "controls/ui/qv7dcPickList.h"
#include "curves/ui/CurveEditor.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlRecordEditor.h"
#include "exchange/ui/frmExport.h"
#include "exchange/ui/frmImport.h"
#include "map/modRuroDozUtilities.h"
#include "map/ui/ctlRuroDozLegend.h"
#include "map/ui/frmMapImageInfo.h"
#include "map/ui/frmRuroDoz.h"
#include "models/ui/frmModel.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modKavloUtilities.h"
#include "query/ui/QueryOutputOpeners.h"
#include "security/ui/frmClassificationMarkings.h"
#include "security/ui/frmSecurityInformation.h"
#include "shell/clsAccessRights.h"
#include "tree/ui/frmTreeView.h"

namespace {

class WalkWindows;

struct WindowCase {
    const char* name;    // the test's name
    const char* window;  // the window's object name
    // The user's steps that open the window once, from the main window on the demo data.
    std::function<void(WalkWindows&)> open;
    // What the user then does in the window before reading it; none when it is read as it opens.
    std::function<void(QWidget*)> arrange = nullptr;
    // A pane of the window whose controls each stay whole inside the control that holds them.
    const char* pane = nullptr;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class WalkWindows : public ProgramWalk, public ::testing::WithParamInterface<WindowCase>
{
public:
    using ProgramWalk::dialogs;
    using ProgramWalk::window;
    QString DataFolder() const { return folder; }

    void SetUp() override
    {
        ProgramWalk::SetUp();
        window->AccessRights()->AddAccessRight(clsAccessRights::ReviewEngineer());
        // A clone copies through the program's empty template, which a data folder holds.
        QFile::copy(testsupport::BinaryDir() + "/data/Kavlo_Empty.mdb", folder + "/Kavlo_Empty.mdb");
    }

    // The tree window of a demo certification, fully expanded.
    frmTreeView* Certification(int id)
    {
        if (!view || view->LogicalRecordSqlKey() != QString("CertificationID = %1").arg(id)) {
            view = OpenRecord("FileOpenCertification", QString("CertificationID = %1").arg(id));
            if (!view)
                return nullptr;
            view->ExpandSubtree(0);
        }
        return view;
    }
    // Selects the node and clicks it, as the user does to open its window.
    void ClickNode(int certification, const QString& entity, const QString& key = QString())
    {
        frmTreeView* tree = Certification(certification);
        ASSERT_NE(tree, nullptr);
        const int row = key.isEmpty() ? tree->FindNodeByEntity(entity) : tree->FindNode(entity, key);
        ASSERT_GE(row, 0) << entity.toStdString();
        ProgramWalk::ClickNode(tree, row);
    }
    // Selects the node and runs the command on it.
    void RunOnNode(int certification, const QString& entity, const QString& action, const QString& key = QString())
    {
        frmTreeView* tree = Certification(certification);
        ASSERT_NE(tree, nullptr);
        const int row = key.isEmpty() ? tree->FindNodeByEntity(entity) : tree->FindNode(entity, key);
        ASSERT_GE(row, 0) << entity.toStdString();
        tree->Tree()->SetRow(row);
        QApplication::processEvents();
        window->ActionMgr()->DoClick(action);
        QApplication::processEvents();
    }
    // A window on the way to the one walked: shown, the step taken in it, left again.
    void Through(const QString& name, const std::function<void(QWidget*)>& step)
    {
        dialogs.OnModal(name, [step](QObject* o) {
            auto* w = qobject_cast<QWidget*>(o);
            w->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            QApplication::processEvents();
            step(w);
            if (w->isVisible())
                Leave(w);
            return int(ModalRejected);
        });
    }

    // Opens the window twice as the case says and checks it each time.
    void Walk(const WindowCase& c)
    {
        int opened = 0;
        dialogs.OnModal(c.window, [&](QObject* o) {
            auto* w = qobject_cast<QWidget*>(o);
            w->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            ++opened;
            if (c.arrange) {
                c.arrange(w);
                QApplication::processEvents();
            }
            CheckWindow(w, QString("%1 (opening %2)").arg(c.name).arg(opened));
            if (c.pane) {
                auto* pane = w->findChild<QWidget*>(c.pane);
                EXPECT_TRUE(pane && pane->isVisible()) << c.name << ": " << c.pane;
                if (pane && pane->isVisible())
                    CheckControlsApart(pane, QString("%1 (opening %2)").arg(c.name).arg(opened), true);
            }
            Leave(w);
            return int(ModalRejected);
        });
        for (int i = 0; i < 2 && !HasFatalFailure(); ++i)
            c.open(*this);
        EXPECT_EQ(opened, 2) << c.name;
        for (const QString& e : NewErrorMessages())
            ADD_FAILURE() << e.toStdString();
        Finish();
    }

    frmTreeView* view = nullptr;
};

// The same windows with a 12-point screen font and colours of their own chosen in the preferences.
class WalkWindowsAt12pt : public WalkWindows
{
public:
    WalkWindowsAt12pt()
    {
        screenFontSize = 12;
        ownColors = true;
    }
};

TEST_P(WalkWindows, OpensReadableAndKeepsItsSize) { Walk(GetParam()); }

// From the approval window of demo certification 2.
void FromApproval(WalkWindows& w, QPushButton* (frmCertify::*button)() const)
{
    w.Through("frmCertify", [button](QWidget* d) { (static_cast<frmCertify*>(d)->*button)()->click(); });
    w.ClickNode(2, "Operating Characteristics");
}

const WindowCase kWindows[] = {
    {"PickCertification", "frmPickLogicalRecord",
     [](WalkWindows& w) { w.window->ActionMgr()->DoClick("FileOpenCertification"); }},
    {"PreferencesFontsAndColors", "frmPreferences", [](WalkWindows& w) { w.window->ActionMgr()->DoClick("EditPreferences"); },
     [](QWidget* d) {
         auto* tabs = d->findChild<QTabWidget*>("SSTab1");
         tabs->setCurrentIndex(tabs->count() - 1);
     }},
    {"Approval", "frmCertify", [](WalkWindows& w) { w.ClickNode(2, "Operating Characteristics"); }},
    {"RecommendationsLibrary", "frmGridEditor",
     [](WalkWindows& w) { FromApproval(w, &frmCertify::RecommendationButton); }},
    {"PolicyLibrary", "frmPolicies", [](WalkWindows& w) { FromApproval(w, &frmCertify::PolicyButton); }},
    {"PolicyEditor", "frmEditPolicies",
     [](WalkWindows& w) {
         w.Through("frmPolicies", [](QWidget* d) { static_cast<frmPolicies*>(d)->AddButton()->click(); });
         FromApproval(w, &frmCertify::PolicyButton);
     }},
    {"ApprovalAllocationTable", "frmAllocationTable", [](WalkWindows& w) { FromApproval(w, &frmCertify::FatButton); }},
    {"RadiationHazard", "frmModel", [](WalkWindows& w) { FromApproval(w, &frmCertify::RadHazButton); },
     [](QWidget* d) {
         // The demo radar's power, frequency and gain, and the assessment they give.
         auto* model = static_cast<frmModel*>(d);
         RecordsetPtr inputs = model->InputsEditor()->DataRecord();
         inputs->Fields("Power").SetValue(1300000.0);
         inputs->Fields("LowFreq").SetValue(2.8e9);
         inputs->Fields("AntMainBeamGain").SetValue(34.0);
         model->Calculate();
     }},
    {"AddLocation", "frmAddLocation", [](WalkWindows& w) { FromApproval(w, &frmCertify::AddLocationButton); }},
    {"StatusLog", "frmStatusLog", [](WalkWindows& w) { w.ClickNode(2, "Certification Status Log"); }},
    {"SecurityInformation", "frmSecurityInformation", [](WalkWindows& w) { w.ClickNode(2, "Security Information"); }},
    {"DeclassifyOnDate", "frmSecurityInformation", [](WalkWindows& w) { w.ClickNode(2, "Security Information"); },
     [](QWidget* d) {
         auto* info = static_cast<frmSecurityInformation*>(d);
         info->Tabs()->setCurrentIndex(1);
         info->DeclassChoice()->setCurrentIndex(0);
     }},
    {"ClassifiedItems", "frmClassifiedDataItems",
     [](WalkWindows& w) {
         w.Through("frmSecurityInformation",
                   [](QWidget* d) { static_cast<frmSecurityInformation*>(d)->ListItemsButton()->click(); });
         w.ClickNode(2, "Security Information");
     }},
    {"DerivativeSource", "frmDerivativeClassSource",
     [](WalkWindows& w) {
         w.Through("frmSecurityInformation",
                   [](QWidget* d) { static_cast<frmSecurityInformation*>(d)->AddButton()->click(); });
         w.ClickNode(2, "Security Information");
     }},
    {"SelectStationType", "frmGridEditor",
     [](WalkWindows& w) { w.RunOnNode(3, "Certification", "CertificationAddStationNew"); }},
    {"Export", "frmExport", [](WalkWindows& w) { w.RunOnNode(2, "Certification", "FileExport"); }},
    {"ExportMarkings", "frmClassificationMarkings",
     [](WalkWindows& w) {
         w.Through("frmExport", [&w](QWidget* d) {
             auto* e = static_cast<frmExport*>(d);
             e->FileNameBox()->setText(QDir(w.DataFolder()).filePath("walk.kvl"));
             e->ExportButton()->click();
         });
         w.RunOnNode(2, "Certification", "FileExport");
     }},
    {"Import", "frmImport",
     [](WalkWindows& w) { w.window->ActionMgr()->DoClick("FileImport"); }},
    {"ImportList", "frmImportList",
     [](WalkWindows& w) {
         const QString file = QDir(w.DataFolder()).filePath("walk.kvl");
         if (!QFile::exists(file)) {
             w.Through("frmClassificationMarkings", [](QWidget* d) { static_cast<frmClassificationMarkings*>(d)->OkButton()->click(); });
             w.Through("frmExport", [&file](QWidget* d) {
                 auto* e = static_cast<frmExport*>(d);
                 e->FileNameBox()->setText(file);
                 e->ExportButton()->click();
             });
             w.RunOnNode(2, "Certification", "FileExport");
             w.window->ActionMgr()->DoClick("FileCloseAll");
             w.view = nullptr;
             QApplication::processEvents();
         }
         w.Through("frmImport", [&file](QWidget* d) {
             auto* i = static_cast<frmImport*>(d);
             i->FileNameBox()->setText(file);
             i->ImportButton()->click();
         });
         w.window->ActionMgr()->DoClick("FileImport");
     }},
    {"Clone", "frmClone", [](WalkWindows& w) { w.RunOnNode(2, "Certification", "FileClone"); }},
    {"Delete", "frmDeleteLogicalRecords", [](WalkWindows& w) { w.RunOnNode(2, "Certification", "FileDelete"); }},
    {"ComparisonDetails", "frmCompareDetails",
     [](WalkWindows& w) {
         clsDD_Dsp* dd = w.window->DD_Dsp();
         const QString one = dd->ConvertLogicalRecordSqlKeyToSqlId("CertificationID = 1", "Certification", w.window->Connection());
         const QString two = dd->ConvertLogicalRecordSqlKeyToSqlId("CertificationID = 2", "Certification", w.window->Connection());
         QueryOutputOpeners::Comparer()({{w.window.get(), w.window->Connection(), dd, "Certification"}, one, two});
     }},
    {"EquipmentReplace", "frmEquipmentReplace",
     [](WalkWindows& w) { w.RunOnNode(2, "Transmitter", "TransmitterReplace"); }},
    {"Models", "frmModel", [](WalkWindows& w) { w.window->ActionMgr()->DoClick("ToolsModels"); }},
    {"ModelCurve", "frmModel", [](WalkWindows& w) { w.window->ActionMgr()->DoClick("ToolsModels"); },
     [](QWidget* d) {
         // A model whose result is a curve, calculated: the plot with its scale row below.
         auto* model = static_cast<frmModel*>(d);
         model->ModelPickList()->setValue(QStringLiteral("MSK"));
         model->ChooseModel();
         model->InputsEditor()->DataRecord()->Fields("DigBitRate").SetValue(9600.0);
         model->Calculate();
     },
     "ctlCurveDisplay"},
    {"TableOfAllocation", "frmTOA", [](WalkWindows& w) { w.window->ActionMgr()->DoClick("ToolsToa"); }},
    {"AllocationTable", "frmAllocationTable",
     [](WalkWindows& w) { w.window->ActionMgr()->DoClick("ToolsFreqAllocTable"); }},
    {"Map", "frmRuroDoz", [](WalkWindows& w) { w.RunOnNode(4, "Certification", "CertificationShowOnMap"); }},
    {"MapAddLayer", "frmAddLayer",
     [](WalkWindows& w) {
         w.Through("frmRuroDoz", [](QWidget* d) { static_cast<frmRuroDoz*>(d)->ctlLegend()->cmdAddLayer()->click(); });
         w.RunOnNode(4, "Certification", "CertificationShowOnMap");
     }},
    {"MapSymbol", "frmSymbolProperties",
     [](WalkWindows& w) {
         w.Through("frmRuroDoz", [](QWidget* d) {
             // The symbol of the first layer in the legend.
             static_cast<frmRuroDoz*>(d)->ctlLegend()->ClickCell(1, ctlRuroDozLegend::colSymbol);
         });
         // A layer of locations in the map folder, which the map shows in its legend.
         ASSERT_TRUE(modRuroDozUtilities::LayerFileExists("Walk Sites") ||
                     modRuroDozUtilities::CreateNewShapeFile("Walk Sites", mapkit::atPoint));
         w.RunOnNode(4, "Certification", "CertificationShowOnMap");
     }},
    {"GeometryEditor", "frmRuroDoz",
     [](WalkWindows& w) { w.RunOnNode(4, "Station Location", "LocationEditOnMap"); }},
    {"GeometryEditorAtItsSmallest", "frmRuroDoz",
     [](WalkWindows& w) { w.RunOnNode(4, "Station Location", "LocationEditOnMap"); },
     [](QWidget* d) {
         // The pane beside the editor takes all the room the editor can give.
         auto* map = static_cast<frmRuroDoz*>(d);
         for (QSplitter* split : map->findChildren<QSplitter*>())
             if (const int at = split->indexOf(map->fraGeometryEditor()); at >= 0) {
                 split->setCollapsible(at, false);
                 split->setSizes({0, 100000});
             }
     }},
};

INSTANTIATE_TEST_SUITE_P(Demo, WalkWindows, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WalkWindowsAt12pt, OpensReadable) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Demo, WalkWindowsAt12pt, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// Selects every node of the record's tree, opening each as it comes, and calls visit with the row
// of each whose pane is of the kind given.
void ForEachNodeOf(frmTreeView* view, const QString& editorKind, const std::function<void(int)>& visit)
{
    view->ExpandSubtree(0);
    for (int row = 0; row < view->Tree()->Rows(); ++row) {
        if (view->IsPlaceholder(row) || view->Tree()->RowHidden(row))
            continue;
        view->Tree()->SetRow(row);
        QApplication::processEvents();
        if (!view->IsNodeExpanded(row) && view->GetFirstChildNode(row) >= 0)
            view->ExpandSubtree(row);
        if (view->CurrentEditorKind() == editorKind)
            visit(row);
    }
}

class WalkCurveEditor : public ProgramWalk, public ::testing::WithParamInterface<int>
{
public:
    WalkCurveEditor() { screenFontSize = GetParam(); }
    int checked = 0;  // editors checked

    // The curve editor as it shows the node, with the mouse editing off (as the demo settings
    // start) and on: its controls apart, every caption, list, heading and first row whole, and
    // its points grid's columns side by side.
    void CheckEditor(frmTreeView* view, int row, const QString& size)
    {
        ctlSpectralCurveEditor* editor = view->SpectralCurveEditor();
        for (const bool mouse : {false, true}) {
            editor->SetUseMouse(mouse);
            editor->resize(editor->size() + QSize(1, 0));
            editor->resize(editor->size() - QSize(1, 0));
            QApplication::processEvents();
            const QString where = view->Caption() + " > " + view->GetNodeLabel(row) + size + (mouse ? " with the mouse" : "");
            // The suite's screen is 800 pixels wide, as a small one a user has: the maximized
            // window holds what the tree and the editor beside it need.
            Check(view->width() >= view->minimumSizeHint().width(),
                  QString("%1: the window is %2 pixels wide, it needs %3").arg(where).arg(view->width())
                      .arg(view->minimumSizeHint().width()));
            ++checked;
            CheckControlsApart(editor, where, true);
            CheckHeadings(editor, where);
            CheckFirstRows(editor, where);
            CheckCaptions(editor, where);
            Check(editor->width() >= editor->minimumSizeHint().width() && editor->height() >= editor->minimumSizeHint().height(),
                  QString("%1: the editor is %2x%3 pixels, it needs %4x%5").arg(where).arg(editor->width())
                      .arg(editor->height()).arg(editor->minimumSizeHint().width()).arg(editor->minimumSizeHint().height()));
            // A caption cut short keeps its whole text in its tool tip.
            for (auto* label : editor->findChildren<QLabel*>())
                if (label->isVisible() && !label->toolTip().isEmpty() && label->text() != label->toolTip() &&
                    label->text().endsWith(QChar(0x2026)))
                    Check(false, QString("%1: \"%2\" is cut short to \"%3\"").arg(where, label->toolTip(), label->text()));
            for (auto* grid : editor->findChildren<FlexGrid*>())
                if (grid->isVisible())
                    Check(grid->horizontalHeader()->length() <= grid->viewport()->width(),
                          QString("%1: the columns of %2 need %3 pixels, the grid shows %4")
                              .arg(where, grid->objectName())
                              .arg(grid->horizontalHeader()->length())
                              .arg(grid->viewport()->width()));
        }
        editor->SetUseMouse(false);
    }
};

TEST_P(WalkCurveEditor, ReadsWholeAtTheWindowsSizeAndAtItsSmallest)
{
    // Every curve of the demo transmitters and receivers (fundamental emissions, harmonics,
    // spurious emissions, RF and IF selectivity), read in the pane beside its tree: at the size
    // the window opens at, with the pane dragged as narrow as the splitter lets it go, and with
    // the window and the pane as small as they let the user make them.
    QSet<QString> kinds;
    for (const char* action : {"FileOpenTransmitter", "FileOpenReceiver"})
        OpenEach(action, [&](frmTreeView* view) {
            ForEachNodeOf(view, "SpectralCurve", [&](int row) {
                kinds << view->SpectralCurveEditor()->CurveConfigName();
                auto* split = view->findChild<QSplitter*>("SSSplitter1");
                QSplitterHandle* handle = split->handle(1);
                QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
                QTest::mouseMove(handle, handle->rect().center() + QPoint(split->width(), 0));
                QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->rect().center() + QPoint(split->width(), 0));
                QApplication::processEvents();
                CheckEditor(view, row, " in a pane dragged narrow");
                view->resize(view->size() + QSize(0, 1));
                view->resize(view->size() - QSize(0, 1));
                CheckEditor(view, row, QString());
                auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
                ASSERT_NE(sub, nullptr);
                sub->showNormal();
                sub->resize(sub->minimumSizeHint().expandedTo(sub->minimumSize()));
                split->setSizes({100000, 0});
                QApplication::processEvents();
                CheckEditor(view, row, " at its smallest");
                sub->showMaximized();
                QApplication::processEvents();
            });
        });
    EXPECT_EQ(kinds.size(), 5) << QStringList(kinds.begin(), kinds.end()).join(", ").toStdString();
    EXPECT_GT(checked, 0);
    Finish();
}

// At the program's own screen font and at the sizes a user chooses, where the texts are wider.
INSTANTIATE_TEST_SUITE_P(Demo, WalkCurveEditor, ::testing::Values(0, 8, 10, 12),
                         [](const auto& info) { return info.param ? std::to_string(info.param) + "pt" : std::string("Default"); });

using WalkRecordEditor = ProgramWalk;

TEST_F(WalkRecordEditor, TheModelButtonSaysWhatItDoesBesideTheValue)
{
    // The items of a demo transmitter that a model or a calculator computes.
    frmTreeView* view = OpenRecord("FileOpenTransmitter");
    ASSERT_NE(view, nullptr);
    int buttons = 0;
    ForEachNodeOf(view, "RecordEditor", [&](int) {
        ctlRecordEditor* editor = view->RecordEditor();
        FlexGrid* grid = editor->Grid();
        for (int item = grid->FixedRows(); item < grid->Rows(); ++item) {
            if (grid->RowHidden(item) ||
                !QStringList{"NecessaryBW", "DeviationRatio", "PulseDutyCycle"}.contains(grid->TextMatrix(item, 4)))
                continue;
            grid->SetRow(item);
            grid->SetCol(2);
            QApplication::processEvents();
            QPushButton* button = editor->ModelButton();
            if (!button->isVisible())
                continue;
            ++buttons;
            const std::string where = (view->Caption() + " > " + grid->TextMatrix(item, 0)).toStdString();
            EXPECT_FALSE(button->text().isEmpty() && button->icon().isNull()) << where;
            EXPECT_LE(button->height(), grid->rowHeight(grid->Row() - grid->FixedRows()) + 1) << where;
            if (QWidget* value = editor->CurrentDataControl()) {
                EXPECT_FALSE(button->geometry().intersects(value->geometry())) << where;
                EXPECT_GT(value->width(), button->width()) << where;
            }
        }
    });
    EXPECT_GT(buttons, 0);
    Finish();
}

using WalkMapGrid = ProgramWalk;

TEST_F(WalkMapGrid, TheSelectedLocationShowsItsRadiusAsTheListFormatsIt)
{
    // A radius as a map edit leaves it: metres computed back from the circle's points.
    window->Connection()->Execute("update Location set Radius = 80000.00000000253 where LocationID = 4");
    testsupport::PutDemoLocationsOnLayers(window->Connection());
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 1");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    const int row = view->FindNode("Stage Location", "LocationID = 4");
    ASSERT_GE(row, 0);
    QString shown;
    dialogs.OnModal("frmRuroDoz", [&](QObject* o) {
        auto* map = qobject_cast<frmRuroDoz*>(o);
        map->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(map));
        FlexGrid* grid = map->grdSelectedRecords();
        const int radius = grid->ColIndex("Radius");
        if (radius >= 0 && grid->Rows() > 1)
            shown = grid->Cell(FlexGrid::CellTextDisplay, 1, radius).toString();
        CheckWindow(map, "Map of a circle");
        map->cmdCancel()->click();
        return int(ModalRejected);
    });
    view->Tree()->SetRow(row);
    QApplication::processEvents();
    window->ActionMgr()->DoClick("LocationEditOnMap");
    EXPECT_EQ(shown, "80000");
    Finish();
}

// Windows the walks above do not open, made as their openers make them, with colours of the
// user's own chosen in the preferences.
class WalkOwnColors : public ProgramWalk
{
public:
    WalkOwnColors() { ownColors = true; }
};

TEST_F(WalkOwnColors, WindowsOutsideTheWalksShowTheUsersColours)
{
    const auto opener = window->RecordEditorOpeners.constFind("Compliance Check Editor");
    ASSERT_NE(opener, window->RecordEditorOpeners.constEnd());
    int opened = 0;
    dialogs.OnModal("frmComplianceCheckEditor", [&](QObject* d) {
        auto* editor = qobject_cast<frmComplianceCheckEditor*>(d);
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
        ++opened;
        CheckColors(editor, "frmComplianceCheckEditor");
        editor->cmdCancel()->click();
        return int(ModalRejected);
    });
    (*opener)(*window, "ComplianceCheck", "ComplianceCheckID = 1");
    EXPECT_EQ(opened, 1);
    frmMapImageInfo imageInfo;
    CheckColors(&imageInfo, "frmMapImageInfo");
    // The wizard shows its bandwidth, even unchanged, in the colour of a changed valid value.
    frmEDWiz wizard;
    auto* bandwidth = wizard.findChild<StdUnits2*>("sutNecessaryBW");
    ASSERT_NE(bandwidth, nullptr);
    EXPECT_EQ(bandwidth->UnmodifiedColor(), quint32(modKavloUtilities::ModifiedValidColor()));
    EXPECT_EQ(bandwidth->ModifiedValidColor(), quint32(modKavloUtilities::ModifiedValidColor()));
    EXPECT_EQ(bandwidth->InvalidColor(), quint32(modKavloUtilities::InvalidColor()));
    // The security dialogs never show a value as changed: both colours are the window text's.
    frmClassificationMarkings markings;
    frmSecurityInformation information;
    for (QObject* control : std::initializer_list<QObject*>{
             markings.DowngradeDate(), markings.DeclassDate(), markings.DowngradeLevel(), information.DeclassDate(),
             information.DowngradeDate(), information.DateOfPreparation(), information.DowngradeLevel()}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->property("UnmodifiedColor").toUInt(), 0x80000008u);
        EXPECT_EQ(control->property("ModifiedValidColor").toUInt(), 0x80000008u);
        EXPECT_EQ(control->property("InvalidColor").toUInt(), quint32(modKavloUtilities::InvalidColor()));
    }
    frmSplitBand split;
    split.SetLowFreqHz(100e6);
    split.SetHighFreqHz(200e6);
    split.Setup();
    CheckColors(&split, "frmSplitBand");
    Finish();
}

}  // namespace
