// The help: pages written from the dictionary at build time, Help, Contents, and F1 on an item
// or a window.
#include "ProgramWalk.h"

#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlRecordEditor.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/help/HelpPages.h"
#include "platform/help/HelpViewer.h"
#include "shared/modAdoUtilities.h"
#include "tree/ui/frmTreeView.h"

#include <QApplication>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

namespace {

// Checks the built help pages as text and then the viewer that shows them. The page tests read the
// HTML under the build's help folder, taking file names and anchors from HelpPages, while the
// viewer tests copy that folder to where a started program can find it and look at the current
// HelpViewer. The small readers below return an empty string when a page, row or viewer is absent,
// so a test must rule out the empty result before it checks that some text is missing.
QString BuiltHelp() { return testsupport::BinaryDir() + "/data/Help"; }

// A file that cannot be opened reads the same as an empty one. The bytes are taken as UTF-8.
QString ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The help folder copied to a folder of the test's own.
bool CopyHelp(const QString& to)
{
    // QFile::copy neither creates folders nor overwrites a file, so the target is made first and
    // must not already hold pages of the same names.
    QDir().mkpath(to);
    for (const QString& name : QDir(BuiltHelp()).entryList(QDir::Files))
        if (!QFile::copy(BuiltHelp() + "/" + name, to + "/" + name))
            return false;
    return true;
}

// The row of an item on its entity's page: from its anchor to the end of the table row.
QString ItemRow(const QString& entity, const QString& field)
{
    const QString page = ReadAll(BuiltHelp() + "/" + QString::fromStdString(HelpPages::EntityPage(entity.toStdString())));
    const QString anchor = QString::fromStdString(HelpPages::ItemAnchor(field.toStdString()));
    const qsizetype at = page.indexOf("name=\"" + anchor + "\"");
    // An item without an anchor gives an empty string. The text starts at the anchor's name
    // attribute, so any markup of the row before it is not included.
    return at < 0 ? QString() : page.mid(at, page.indexOf("</tr>", at) - at);
}

// The shown page as file name and fragment, such as "entity_general_information.html#item-title",
// without the folder. Empty when there is no viewer or it is hidden.
QString ViewerPage()
{
    HelpViewer* viewer = KavloHelp::CurrentViewer();
    if (!viewer || !viewer->isVisible())
        return QString();
    const QUrl url = viewer->Browser()->source();
    return QFileInfo(url.toLocalFile()).fileName() + (url.hasFragment() ? "#" + url.fragment() : QString());
}

using HelpPagesTest = MainWindowTest;

TEST_F(HelpPagesTest, EveryEntityHasAPageAndEveryLinkLeadsToAPage)
{
    ASSERT_TRUE(QFile::exists(BuiltHelp() + "/index.html")) << "build kavlo_help first";
    loginAs("DARE");
    // The program is started only for its dictionary connection; the pages are read straight from
    // the build folder.
    ASSERT_TRUE(start({}));
    RecordsetPtr entities = window->DD_Dsp()->Connection()->Execute("select Entity from DD_Dsp_Entity");
    int count = 0;
    for (; !entities->IsEOF(); entities->MoveNext(), ++count) {
        const QString entity = CStr(entities->Fields("Entity").Value());
        EXPECT_TRUE(QFile::exists(BuiltHelp() + "/" + QString::fromStdString(HelpPages::EntityPage(entity.toStdString()))))
            << entity.toStdString();
    }
    // Without this an empty entity table would pass, as the loop above would check nothing.
    EXPECT_GT(count, 0);
    // Captures the file part of a link: "page.html#item-x" gives "page.html", and a link made of a
    // fragment alone does not match. Whether the fragment exists on the target page is not
    // checked.
    const QRegularExpression link("href=\"([^\"#]+)");
    QDirIterator pages(BuiltHelp(), {"*.html"}, QDir::Files);
    while (pages.hasNext()) {
        const QString page = pages.next();
        const QString text = ReadAll(page);
        // The closing tag shows that the page was written to its end.
        EXPECT_TRUE(text.contains("</html>")) << page.toStdString();
        for (auto m = link.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            EXPECT_TRUE(QFile::exists(BuiltHelp() + "/" + target)) << page.toStdString() << " -> " << target.toStdString();
        }
    }
}

TEST_F(HelpPagesTest, AnItemsRowGivesLabelDescriptionUnitsLimitsAndWhetherRequired)
{
    struct Case {
        const char* entity;
        const char* field;
        QStringList shows;
        QStringList lacks;
    };
    // Each case lists fragments its row must contain, then fragments it must not. TxModel has
    // both, so its row has to say No and nowhere say Yes.
    const Case cases[] = {
        {"Transmitter", "TxNomenclature", {"<b>Nomenclature</b>", "DARE Definition: The government nomenclature",
                                            "Maximum length: 50", "<td>Yes</td>"}, {}},
        {"Transmitter", "TxModel", {"<b>Model Number</b>", "<td>No</td>"}, {"<td>Yes</td>"}},
        {"General Information", "EstInitialCost", {"<td>Cost</td>", "Minimum: 0"}, {}},
        {"General Information", "Proxy", {"<b>Proxy</b>", "<td>No</td>"}, {"Maximum length"}},
        {"General Information", "Agency", {"<td>Yes</td>"}, {}},
        {"Station", "PointToPointFlag", {"<td>When other items call for it</td>"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entity) + "." + c.field);
        const QString row = ItemRow(c.entity, c.field);
        // An empty row would satisfy every "lacks" check, so a missing item ends the test here.
        ASSERT_FALSE(row.isEmpty());
        for (const QString& s : c.shows)
            EXPECT_TRUE(row.contains(s)) << s.toStdString() << " in " << row.toStdString();
        for (const QString& s : c.lacks)
            EXPECT_FALSE(row.contains(s)) << s.toStdString() << " in " << row.toStdString();
    }
    const QString commands = ReadAll(BuiltHelp() + "/" + HelpPages::CommandsPage());
    // The page is compared as raw HTML, hence the escaped "&gt;" between the menu levels.
    for (const char* s : {"<h2>File</h2>", "<li>New &gt; Antenna &gt; Phased Array...</li>", "<h2>Help</h2>"})
        EXPECT_TRUE(commands.contains(s)) << s;
    // Command names are the program's own; the user reads captions.
    EXPECT_FALSE(commands.contains("FileNewAntennaPhasedArray"));
    // The page the import's new-manufacturer message points to, reached from the contents.
    const QString index = ReadAll(BuiltHelp() + "/" + HelpPages::IndexPage());
    EXPECT_TRUE(index.contains(QStringLiteral("<a href=\"") + HelpPages::NewEntriesPage() + "\">"));
    const QString entries = ReadAll(BuiltHelp() + "/" + HelpPages::NewEntriesPage());
    for (const char* s : {"<h2>Manufacturers</h2>", "<h2>Antenna types</h2>", "<b>XXX</b>", "New Manufacturers"})
        EXPECT_TRUE(entries.contains(s)) << s;
}

TEST_F(HelpPagesTest, HelpContentsOpensTheContentsBesideTheProgramOrInTheDataFolder)
{
    struct Case {
        const char* name;
        bool beside, inData;
        const char* opens;  // folder of the contents shown; "" = none, after a message
    };
    // The first case puts the pages in both folders, so it also proves that those beside the
    // program are preferred to those in the data folder.
    const Case cases[] = {
        {"beside the program", true, true, "program"},
        {"in the data folder only", false, true, "data"},
        {"nowhere", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, removed when the iteration ends, so pages copied for one
        // case cannot be found by the next.
        QTemporaryDir run;
        // Both folders have to be set and filled before start, which is given them through the
        // fixture.
        env.programFolder = run.filePath("program");
        folder = run.filePath("data");
        ASSERT_TRUE(MakeDemoFolder(folder, kDemoIni));
        QDir().mkpath(env.programFolder);
        if (c.beside) {
            ASSERT_TRUE(CopyHelp(env.programFolder + "/Help"));
        }
        if (c.inData) {
            ASSERT_TRUE(CopyHelp(folder + "/Help"));
        }
        loginAs("DARE");
        ASSERT_TRUE(start({}));
        // Drops whatever was shown during the start, so the texts counted below come from the Help
        // command alone.
        dialogs.ClearShown();
        window->ActionMgr()->DoClick("HelpContents");
        HelpViewer* viewer = KavloHelp::CurrentViewer();
        if (*c.opens) {
            ASSERT_NE(viewer, nullptr);
            EXPECT_TRUE(viewer->isVisible());
            EXPECT_EQ(viewer->Browser()->source().toLocalFile(),
                      QFileInfo(run.filePath(QString(c.opens) + "/Help/index.html")).absoluteFilePath());
            EXPECT_TRUE(viewer->Browser()->toPlainText().contains("Kinds of records"));
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
        } else {
            // A viewer object may exist as long as it is not visible.
            EXPECT_TRUE(!viewer || !viewer->isVisible());
            ASSERT_EQ(shownTexts().size(), 1);
            EXPECT_TRUE(shownTexts()[0].contains("cannot be found")) << shownTexts()[0].toStdString();
        }
        // The window goes before the temporary folder it was started on, and the next case starts
        // its own.
        window.reset();
    }
}

// F1 in the walked program: the page of the item or window that has the focus.
class HelpKeyTest : public ProgramWalk
{
protected:
    void SetUp() override
    {
        // The pages are in place before the walk's set-up runs. If the copy fails, the assertion
        // returns from here and that set-up is not run.
        ASSERT_TRUE(CopyHelp(tmp.filePath("program") + "/Help"));
        ProgramWalk::SetUp();
    }
    // Events are processed once so that the focus change takes effect before the key, and once
    // more so that what F1 set off is finished when the caller looks at the viewer.
    void pressF1(QWidget* w)
    {
        w->setFocus();
        QApplication::processEvents();
        QTest::keyClick(w, Qt::Key_F1);
        QApplication::processEvents();
    }
};

TEST_F(HelpKeyTest, F1OpensThePageOfTheItemOrWindowWithTheFocus)
{
    // With no record opened yet, F1 on the main window leads to the contents page.
    pressF1(window.get());
    EXPECT_EQ(ViewerPage().toStdString(), "index.html");

    frmTreeView* view = OpenRecord("FileOpenCertification");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    view->Tree()->SetRow(view->FindNodeByEntity("General Information"));
    ctlRecordEditor* editor = view->RecordEditor();
    ASSERT_EQ(editor->Entity(), "General Information");
    // Going to the row of the Title field makes its control the current one, which the next lines
    // fetch.
    editor->SetGridRow(editor->RowOfField("Title"));
    QApplication::processEvents();
    QWidget* control = editor->CurrentDataControl();
    ASSERT_NE(control, nullptr);
    QWidget* typed = control->focusProxy() ? control->focusProxy() : control;
    // The key should go to the part of the control the user types in: the first visible child that
    // accepts focus. If there is none, the control's focus proxy gets it, or else the control
    // itself.
    for (QWidget* child : control->findChildren<QWidget*>())
        if (child->isVisible() && child->focusPolicy() != Qt::NoFocus) {
            typed = child;
            break;
        }
    pressF1(typed);
    EXPECT_EQ(ViewerPage().toStdString(), "entity_general_information.html#item-title");
    EXPECT_TRUE(KavloHelp::CurrentViewer()->Browser()->toPlainText().contains("Title"));

    // From the tree, the page of the selected node's part, with or without an editor beside it.
    pressF1(view->Tree());
    // Same page as before but without the fragment, so this also shows that the second F1 replaced
    // the item's help with that of the whole part.
    EXPECT_EQ(ViewerPage().toStdString(), "entity_general_information.html");
    view->Tree()->SetRow(view->FindNodeByEntity("Diagram"));
    QApplication::processEvents();
    pressF1(view->Tree());
    EXPECT_EQ(ViewerPage().toStdString(), "entity_diagram.html");
}

}  // namespace
