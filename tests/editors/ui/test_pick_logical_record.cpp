/*
 * Runs the pick dialog against the test database and checks which records it offers, which one it
 * returns and how it answers keys, clicks and font changes. Each test creates a fresh dialog
 * through Open, sets any filters, and then calls Setup, which fills the grid. What the user would
 * do is played either directly on the widgets or by a handler that runs while the dialog is modal.
 * Results are read back from the grid's cells and from the dialog's accessors, which follow the
 * grid's current row. The records said to belong to the parent come from a fake service whose
 * answers the test sets beforehand.
 */
#include "../EditorFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include "ShownMainWindow.h"

#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/grid/FlexGrid.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"

namespace {

// The parent's records and related rows, as the relation services would report them.
class FakeRelations : public PickLogicalRecordServices
{
public:
    // Ignores the names and key it is given and runs usedSql on the caller's connection, so a test
    // decides the answer by SQL alone. With usedSql empty it returns null, which stands for a
    // parent that reports no records.
    RecordsetPtr GetChildLogicalRecords(const QString&, const QString&, const QString&,
                                        const ConnectionPtr& connection) override
    {
        if (usedSql.isEmpty())
            return nullptr;
        auto rs = std::make_shared<db::Recordset>();
        rs->Open(usedSql, connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        return rs;
    }
    // Gives the same list whatever parent is asked about, so a test must set related anew for each
    // case.
    QStringList GetChildRecordSqlKeys(const QString&, const QString&, const QString&, const ConnectionPtr&) override
    {
        return related;
    }
    QString usedSql;
    QStringList related;
};

class PickLogicalRecordTest : public EditorTest
{
protected:
    // Assigning the new form destroys the one before, so a test can open the dialog repeatedly.
    // Setup is left to the caller because filters, parent names and excluded keys have to be set
    // first.
    void Open(const QString& logicalRecord)
    {
        form = std::make_unique<frmPickLogicalRecord>();
        form->SetConnection(data);
        form->SetDD_Dsp(dd.get());
        form->SetLogicalRecordName(logicalRecord);
        form->SetServices(&relations);
    }
    // Collects a column's texts from top to bottom, hidden columns included. Row 0 holds the
    // headings, so the loop starts at 1 and entry i of the result belongs to grid row i + 1.
    QStringList Column(const QString& key)
    {
        QStringList texts;
        FlexGrid* g = form->Grid();
        for (int r = 1; r < g->Rows(); ++r)
            texts << g->TextMatrix(r, g->ColIndex(key));
        return texts;
    }
    // The grid row that lists the certification.
    int RowOf(const QString& certificationId)
    {
        // The list index is turned back into a grid row: an ID found at index 0 is in row 1. An ID
        // that is not listed gives -1 + 1 = 0, the heading row, and not an error.
        return int(Column(QStringLiteral("CertificationID")).indexOf(certificationId)) + 1;
    }
    // Declared before form because members are destroyed in reverse order: the dialog is given a
    // plain pointer to this object, which therefore outlives it.
    FakeRelations relations;
    std::unique_ptr<frmPickLogicalRecord> form;
};

TEST_F(PickLogicalRecordTest, ListsEveryCertificationInSortOrderAndReturnsTheChosenKey)
{
    Open(QStringLiteral("Certification"));
    form->Setup();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Pick Existing Certification"));
    // Every certification, by Agency, then System, ascending.
    QStringList sorted;
    // The expected order is queried from the database and not written out, so the check still
    // holds when certifications are added to the test data.
    for (RecordsetPtr rs = data->Execute("select CertificationID from Certification order by Agency, System");
         !rs->IsEOF(); rs->MoveNext())
        sorted << CStr(rs->Fields(0).Value());
    EXPECT_EQ(Column(QStringLiteral("CertificationID")), sorted);
    EXPECT_EQ(form->PickCount(), int(sorted.size()));
    // The key column is hidden from the user but its cells can still be read, which Column and
    // RowOf depend on.
    EXPECT_TRUE(form->Grid()->ColHidden(form->Grid()->ColIndex(QStringLiteral("CertificationID"))));
    EXPECT_EQ(form->Grid()->TextMatrix(0, form->Grid()->ColIndex(QStringLiteral("Timestamp"))),
              QStringLiteral("Last Modified"));
    EXPECT_TRUE(form->OKButton()->isEnabled());

    struct Case { QString id; QString cls; QString approved; };
    const Case cases[] = {
        {"1", "U", "Approved"},
        {"2", "C", "Unapproved"},
    };
    for (const Case& c : cases) {
        // Moving the grid's current row is enough to change what the key, class and approval
        // accessors return; no click is needed.
        form->Grid()->SetRow(RowOf(c.id));
        EXPECT_EQ(form->LogicalRecordSqlKey(), "CertificationID = " + c.id);
        EXPECT_EQ(form->Classification(), c.cls) << c.id.toStdString();
        EXPECT_EQ(form->Approved(), c.approved) << c.id.toStdString();
    }

    // The handler has to be registered before RunModal, which runs it in place of a user. It picks
    // certification 3 and presses the real OK button, so the dialog's own click handling decides
    // what Canceled reports.
    dialogs.OnModal(QStringLiteral("frmPickLogicalRecord"), [this](QObject*) {
        form->Grid()->SetRow(RowOf("3"));
        QTest::mouseClick(form->OKButton(), Qt::LeftButton);
        return ModalAccepted;
    });
    Dialogs().RunModal(form.get());
    EXPECT_FALSE(form->Canceled());
    // The choice must still be readable after the dialog has closed, since that is when an opener
    // asks for it.
    EXPECT_EQ(form->LogicalRecordSqlKey(), QStringLiteral("CertificationID = 3"));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(PickLogicalRecordTest, NarrowingLeavesOutWhatTheOpenerNames)
{
    // A second, unapproved version of transmitter 3.
    data->Execute(QStringLiteral(
        "insert into Transmitter (TxID, TxNomenclature, TxManufacturer, TxModel, Approved, Timestamp) "
        "values (8, 'VTR-150', 'Tactica Communications', 'VTR-150H', 'Unapproved', '2026-01-01 00:00:00')"));
    // One row of inputs for the setters and the fake service, followed by the condition and the
    // IDs that Setup must produce from them.
    struct Case {
        const char* name;
        QString filter, parentLogicalRecord, usedSql, parentTable;
        QStringList related, excluded;
        QString replaced;
        QString condition;
        QStringList offered;
    };
    // The parent uses transmitters 3 and 5. Transmitter 8 is another version of 3, so the
    // condition becomes "TxID not in (8)": 8 drops out while 3 and 5 themselves stay on offer.
    // When 3 is the record being replaced, 8 is offered again and 3 is left out by "TxID <> 3".
    const QString used = QStringLiteral("select * from Transmitter where TxID in (3, 5)");
    // Separate restrictions are joined with "and", and keys of one kind are gathered into a single
    // "not in" list. A replaced key is taken out of that list and gets its own term: related keys
    // 1 and 2 with 2 replaced give "TxID not in (1) and TxID <> 2", which offers the same rows as
    // "TxID not in (1,2)".
    const Case cases[] = {
        {"nothing", "", "", "", "", {}, {}, "", "", {"7", "1", "5", "6", "2", "8", "3", "4"}},
        {"filter", "TxManufacturer = 'Tactica Communications'", "", "", "", {}, {}, "", "TxManufacturer = 'Tactica Communications'", {"5", "8", "3", "4"}},
        {"other versions of used records", "", "Certification", used, "", {}, {}, "", "TxID not in (8)", {"7", "1", "5", "6", "2", "3", "4"}},
        {"replaced record keeps its versions", "", "Certification", used, "", {}, {}, "TxID = 3", "TxID <> 3", {"7", "1", "5", "6", "2", "8", "4"}},
        {"related rows", "", "", "", "Station", {"TxID = 1", "TxID = 2"}, {}, "", "TxID not in (1,2)", {"7", "5", "6", "8", "3", "4"}},
        {"related rows but the replaced", "", "", "", "Station", {"TxID = 1", "TxID = 2"}, {}, "TxID = 2", "TxID not in (1) and TxID <> 2", {"7", "5", "6", "8", "3", "4"}},
        {"excluded keys", "", "", "", "", {}, {"TxID = 6", "TxID = 7"}, "", "TxID not in (6,7)", {"1", "5", "2", "8", "3", "4"}},
        {"filter and exclusion", "TxID < 5", "", "", "", {}, {"TxID = 1"}, "", "TxID < 5 and TxID not in (1)", {"2", "3", "4"}},
    };
    for (const Case& c : cases) {
        // Both answers are overwritten in every pass, so nothing from the case before can narrow
        // the next list.
        relations.usedSql = c.usedSql;
        relations.related = c.related;
        Open(QStringLiteral("Transmitter"));
        form->SetFilter(c.filter);
        form->SetParentLogicalRecordName(c.parentLogicalRecord);
        // A parent key is passed only along with a parent name; cases without a parent leave both
        // empty. The same goes for the parent table and its record key below.
        form->SetParentLogicalRecordSqlKey(c.parentLogicalRecord.isEmpty() ? QString() : QStringLiteral("CertificationID = 1"));
        form->SetParentTableName(c.parentTable);
        form->SetParentRecordSqlKey(c.parentTable.isEmpty() ? QString() : QStringLiteral("StationID = 1"));
        form->SetExcludedSqlKeys(c.excluded);
        form->SetReplacedSqlKey(c.replaced);
        form->Setup();
        EXPECT_EQ(form->Condition(), c.condition) << c.name;
        QStringList offered = Column(QStringLiteral("TxID"));
        // The lists are compared in order, so this also checks sorting: the added transmitter 8
        // has to appear between 2 and 3, not at the end.
        EXPECT_EQ(offered, c.offered) << c.name;
    }
}

TEST_F(PickLogicalRecordTest, ClassColumnGivesTheClassification)
{
    Open(QStringLiteral("Transmitter"));
    form->SetFilter(QStringLiteral("TxID in (1, 2)"));
    form->Setup();
    struct Case { QString key; QString cls; };
    for (const Case& c : {Case{"TxID = 1", "U"}, Case{"TxID = 2", "C"}}) {
        // Finds the row by its ID cell. "TxID = " is seven characters long, so mid(7) turns "TxID
        // = 2" into "2".
        for (int r = 1; r < form->Grid()->Rows(); ++r)
            if (form->Grid()->TextMatrix(r, form->Grid()->ColIndex(QStringLiteral("TxID"))) == c.key.mid(7))
                form->Grid()->SetRow(r);
        EXPECT_EQ(form->LogicalRecordSqlKey(), c.key);
        EXPECT_EQ(form->Classification(), c.cls) << c.key.toStdString();
    }
}

TEST_F(PickLogicalRecordTest, WithoutAClassColumnTheRecordsItHoldsCount)
{
    // A test case whose own fields carry no class runs on a certification with a top secret field.
    data->Execute(QStringLiteral("insert into TestCase (TestCaseID, TestGroup, Thread, CaseNum, Approved) "
                                 "values (90, 'Picker', '1', '001', 'Unapproved')"));
    data->Execute(QStringLiteral("insert into TestCaseCertification (TestCaseID, CertificationID) values (90, 2)"));
    // Any class already stored for this field is removed first, so that the row inserted next is
    // the one that counts. Its class 4 is what the dialog must report as "T".
    data->Execute(QStringLiteral("delete from Field_Supp where TableName = 'Certification' and "
                                 "SqlKey = 'CertificationID = 2' and FieldName = 'Title'"));
    data->Execute(QStringLiteral("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) "
                                 "values ('Certification', 'CertificationID = 2', 'Title', 'CertificationID = 2', 4)"));
    Open(QStringLiteral("TestCase"));
    form->SetFilter(QStringLiteral("TestCaseID = 90"));
    form->Setup();
    // With a single record listed, the checks below need no SetRow: Setup already leaves the first
    // record current.
    ASSERT_EQ(form->PickCount(), 1);
    EXPECT_EQ(form->LogicalRecordSqlKey(), QStringLiteral("TestCaseID = 90"));
    EXPECT_EQ(form->Classification(), QStringLiteral("T"));
}

TEST_F(PickLogicalRecordTest, KeyIsReadFromTheListedRecordNotFromTheCellText)
{
    Open(QStringLiteral("Transmitter"));
    form->SetFilter(QStringLiteral("TxID in (1, 2, 3)"));
    form->Setup();
    FlexGrid* g = form->Grid();
    const int keyCol = g->ColIndex(QStringLiteral("TxID"));
    const int nameCol = g->ColIndex(QStringLiteral("TxNomenclature"));
    // Filled before the key cells are overwritten, as it is the reference for the checks after
    // sorting. The name column is left untouched and identifies each row from then on.
    QMap<QString, QString> keyOfName;
    for (int r = 1; r < g->Rows(); ++r)
        keyOfName[g->TextMatrix(r, nameCol)] = QStringLiteral("TxID = ") + g->TextMatrix(r, keyCol);
    // Equal names would collapse into one map entry, so three entries prove that a name identifies
    // its record.
    ASSERT_EQ(keyOfName.size(), 3);
    // What a cell shows may differ from the stored value, and sorting moves rows away from
    // their place in the list.
    for (int r = 1; r < g->Rows(); ++r)
        g->SetTextMatrix(r, keyCol, QStringLiteral("0 or 1 = 1"));
    // The two orders are the reverse of each other, so at least one of them moves rows away from
    // the order in which they were listed. A key built from the overwritten cell would read "TxID
    // = 0 or 1 = 1" and fail the comparison.
    for (int order : {FlexGrid::SortGenericDescending, FlexGrid::SortGenericAscending}) {
        g->Sort(nameCol, order);
        for (int r = 1; r < g->Rows(); ++r) {
            g->SetRow(r);
            EXPECT_EQ(form->LogicalRecordSqlKey(), keyOfName.value(g->TextMatrix(r, nameCol))) << order << r;
        }
    }
}

TEST_F(PickLogicalRecordTest, EmptyListSaysSoAndOffersNothing)
{
    Open(QStringLiteral("Certification"));
    form->SetFilter(QStringLiteral("CertificationID < 0"));
    form->Setup();
    // The message is raised by Setup itself, before the dialog is shown.
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("There are no existing Certifications to choose from.")});
    EXPECT_EQ(form->PickCount(), 0);
    EXPECT_FALSE(form->OKButton()->isEnabled());
    // With no record to point at, the accessors return empty strings.
    EXPECT_EQ(form->LogicalRecordSqlKey(), QString());
    EXPECT_EQ(form->Classification(), QString());
    // A double-click with no data row does nothing.
    emit form->Grid()->DblClick();
    EXPECT_TRUE(form->isHidden());
}

TEST_F(PickLogicalRecordTest, FindWalksDownwardsWithoutWrapping)
{
    Open(QStringLiteral("Certification"));
    form->Setup();
    FlexGrid* g = form->Grid();
    QTest::keyClicks(form->FindBox(), QStringLiteral("radar"));
    EXPECT_EQ(form->FindBox()->text(), QStringLiteral("RADAR"));
    // Passing true searches from the top and false goes on from the current cell. The match
    // ignores case: "RADAR" finds "Radar" inside a longer text, and the column moves to the
    // matching cell as well as the row.
    form->FindInGrid(form->FindBox()->text(), true);
    const int radar = RowOf("2");
    EXPECT_EQ(g->Row(), radar);
    EXPECT_EQ(g->TextMatrix(g->Row(), g->Col()), QStringLiteral("Harbor Approach Surveillance Radar"));
    form->FindInGrid(QStringLiteral("RADAR"), false);
    EXPECT_EQ(g->Row(), radar);   // no further match: stays
    // An empty text searched from the top matches at once, which puts the current cell back in the
    // first data row.
    form->FindInGrid(QString(), true);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->TextMatrix(g->Row(), g->Col()), QStringLiteral("AF"));
}

// While the find box has the focus, Enter finds (the dialog stays open); in the list it picks.
TEST_F(PickLogicalRecordTest, EnterInTheFindBoxFindsAndInTheListPicksTheRowFound)
{
    Open(QStringLiteral("Certification"));
    form->Setup();
    form->show();
    form->activateWindow();
    // Qt gives a widget the keyboard focus only in the active window, so the focus changes below
    // would have no effect before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    FlexGrid* g = form->Grid();
    form->FindBox()->setFocus();
    QTest::keyClicks(form->FindBox(), QStringLiteral("radar"));
    QTest::keyClick(form->FindBox(), Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(g->Row(), RowOf("2"));
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Canceled());
    EXPECT_EQ(form->LogicalRecordSqlKey(), QStringLiteral("CertificationID = 2"));
}

TEST_F(PickLogicalRecordTest, CopyKeysOpenTheCopyOptionsOnlyWithCtrlAlone)
{
    QWidget* opened = nullptr;
    // The handler is shared by the whole program and captures a local variable by reference, so it
    // must be removed again before the test returns.
    modKavloUtilities::SetGridCopyOptionsHandler([&](QWidget* grid) { opened = grid; });
    Open(QStringLiteral("Certification"));
    form->Setup();
    const int listed = form->PickCount();
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; bool opens; };
    const Case cases[] = {
        {Qt::Key_C, Qt::ControlModifier, true},
        {Qt::Key_X, Qt::ControlModifier, true},
        {Qt::Key_Insert, Qt::ControlModifier, true},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, false},
    };
    for (const Case& c : cases) {
        // Cleared before each key press; otherwise the grid recorded by an earlier case would make
        // a key that opens nothing look as if it did.
        opened = nullptr;
        QTest::keyClick(form->Grid(), c.key, c.mods);
        EXPECT_EQ(opened == form->Grid(), c.opens) << c.key;
    }
    EXPECT_EQ(form->PickCount(), listed);   // X removes nothing
    modKavloUtilities::SetGridCopyOptionsHandler(nullptr);
}

TEST_F(PickLogicalRecordTest, ShownListIsReadableKeepsItsSizeAndOnlyARecordIsPickedByDoubleClick)
{
    const testsupport::ShownMainWindow main;
    ASSERT_TRUE(main.exposed);
    QSize firstSize;
    // The first pass ends with Cancel and the second with a pick. Open builds a new dialog each
    // time, so an equal size in the second pass must come from what was kept when the first one
    // closed.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Open(QStringLiteral("Certification"));
        form->Setup();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        FlexGrid* g = form->Grid();
        const QFontMetrics fm = g->fontMetrics();
        int firstShown = -1;
        for (int c = 0; c < g->Cols(); ++c) {
            if (g->ColHidden(c))
                continue;
            if (firstShown < 0)
                firstShown = c;
            SCOPED_TRACE(g->TextMatrix(0, c).toStdString());
            EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(g->TextMatrix(0, c)));
            for (int r = 1; r < g->Rows(); ++r)
                EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(g->TextMatrix(r, c))) << r;
        }
        // firstShown is used below as a section and column number, for which -1 would not do.
        ASSERT_GE(firstShown, 0);
        // Opened again, the dialog has the size it was closed with.
        if (opening == 0)
            firstSize = form->frameGeometry().size();
        else
            EXPECT_EQ(form->frameGeometry().size(), firstSize);
        // A double click on a heading divider fits the column and picks nothing.
        QHeaderView* header = g->horizontalHeader();
        // Aims at the last pixel inside the section, where the divider can be grabbed: a section
        // starting at 0 and 80 pixels wide gives x = 79.
        const QPoint divider(header->sectionViewportPosition(firstShown) + header->sectionSize(firstShown) - 1,
                             header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, divider);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(TakeMessages().isEmpty());
        if (opening == 0) {
            QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
            EXPECT_TRUE(form->Canceled());
        } else {
            // A double click on a record picks that record.
            // The first data row is the view's row 0 (the headings are drawn by the header).
            const QRect cell = g->visualRect(g->model()->index(0, firstShown));
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            EXPECT_FALSE(form->isVisible());
            EXPECT_FALSE(form->Canceled());
            EXPECT_EQ(form->LogicalRecordSqlKey(), QStringLiteral("CertificationID = 1"));
        }
    }
}

TEST_F(PickLogicalRecordTest, CancelIsReported)
{
    Open(QStringLiteral("Certification"));
    form->Setup();
    dialogs.OnModal(QStringLiteral("frmPickLogicalRecord"), [this](QObject*) {
        QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
        return ModalRejected;
    });
    Dialogs().RunModal(form.get());
    EXPECT_TRUE(form->Canceled());
}

}  // namespace

// The "Search:" label stands level with its box, at the default and at a 12-point screen font.
TEST_F(PickLogicalRecordTest, TheSearchLabelIsLevelWithItsBoxAtEveryScreenFont)
{
    for (const char* font : {"", "Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,Italic:False,"
                                 "StrikeThrough:False,Underline:False"}) {
        SCOPED_TRACE(*font ? "12 point" : "default");
        IniFile ini;
        ini.SectionName("GeneralScreen");
        ini.WriteString("ScreenFont", font);
        // The preferences are read again after the font is written and before the dialog is
        // created, so that the dialog is built with the new font.
        modKavloUtilities::LoadPreferences();
        Open(QStringLiteral("Certification"));
        form->Setup();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        const QLabel* label = form->findChild<QLabel*>(QStringLiteral("lblFind"));
        ASSERT_NE(label, nullptr);
        const QLineEdit* box = form->FindBox();
        EXPECT_EQ(label->text(), QStringLiteral("&Search:"));
        EXPECT_GE(label->height(), label->sizeHint().height());
        // One pixel of difference is allowed because QRect::center rounds to whole pixels: at y =
        // 10, a label 20 high has its centre at 19 and a box 21 high at 20.
        EXPECT_NEAR(label->geometry().center().y(), box->geometry().center().y(), 1);
        // right() is the last pixel inside the label, so the two may touch but not overlap.
        EXPECT_LT(label->geometry().right(), box->x());
        form.reset();
    }
    // Writes the font setting back and reloads the preferences, so that the 12-point font of the
    // last pass does not carry over to later tests.
    IniFile ini;
    ini.SectionName("GeneralScreen");
    ini.WriteString("ScreenFont", "");
    modKavloUtilities::LoadPreferences();
}
