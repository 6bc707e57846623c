// The keys of rows edited in the record tree's grids, as a user meets them: a row's field classes
// are filed under the key the row is stored under on every road (a new row, a rename, a change of
// stage, an exchange of places), a key the user did not give or one another row holds is refused
// in the row's dialog with the typing kept, Enter in a value box saves as Save does, and classes
// a row left under a key no row has are gone at the next start.
#include <gtest/gtest.h>

#include <QString>

#include "QtPrint.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../../shell/ui/ShellUiFixture.h"
#include "EditorInput.h"
#include "TreeUiFixture.h"
#include "controls/ui/qv7dcClassification.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "tree/ui/TreeViewOpener.h"
#include "tree/ui/frmTreeView.h"

namespace {

// What the user does with one item of a row's dialog.
struct Entry {
    const char* field;
    const char* typed = "";          // typed into the value box over what it shows
    Qt::Key pick = Qt::Key_unknown;  // a pick list's entry chosen by the key of its first character
    Qt::Key cls = Qt::Key_unknown;   // a class chosen in the item's class cell by its letter
};

// One try at leaving the dialog: the entries, then Enter in the last value box used, or Save.
struct Attempt {
    QList<Entry> entries;
    bool enter = true;
};

// What the user saw after a try: whether the dialog stayed open, the messages, and the values the
// dialog then showed by field.
struct Seen {
    bool open = false;
    QStringList said;
    QHash<QString, QString> shown;
};

// Return as an X server sends it: the key's keysym as the native key, "\r" as its text.
void PressEnter(QWidget* box)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, 36, 0xff0d, 0, QStringLiteral("\r"));
        QApplication::sendEvent(box, &event);
    }
    QApplication::processEvents();
}

class GridRowKeysTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        loginAs("DARE");
    }
    void Start()
    {
        window = std::make_unique<MDIFrmMain>();
        TreeViewOpener::Install(*window);
        ASSERT_TRUE(window->Load(QStringList{"/D", folder}, env)) << shownTexts().join(" | ").toStdString();
    }
    // The grid of the record's node, as the user opens it: File, Open, the record, the node.
    ctlGridEditor* OpenGrid(const char* action, const char* key, const char* node)
    {
        PickRecordWhenAsked(dialogs, QString::fromLatin1(key));
        window->ActionMgr()->DoClick(QString::fromLatin1(action));
        view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        if (!view)
            return nullptr;
        const int row = view->FindNodeByEntity(QString::fromLatin1(node));
        if (row < 0)
            return nullptr;
        view->Tree()->SetRow(row);
        QApplication::processEvents();
        return view->CurrentEditorKind() == QLatin1String("GridEditor") ? view->GridEditor() : nullptr;
    }
    // The next row dialog is worked through the tries; one left open at the end is cancelled.
    void WorkDialog(const QList<Attempt>& attempts)
    {
        seen.clear();
        dialogs.OnModal("frmRecordEditor", [this, attempts](QObject* d) {
            auto* form = qobject_cast<frmRecordEditor*>(d);
            form->show();
            ctlRecordEditor* ed = form->Editor();
            TakeMessageTexts(dialogs);
            for (const Attempt& a : attempts) {
                QWidget* lastBox = nullptr;
                for (const Entry& e : a.entries) {
                    const int row = ed->RowOfField(QString::fromLatin1(e.field));
                    EXPECT_GT(row, 0) << e.field;
                    ed->Grid()->Select(row, 2);
                    QApplication::processEvents();
                    QWidget* control = ed->CurrentDataControl();
                    if (e.pick != Qt::Key_unknown) {
                        ChooseByKey(Part<QComboBox>(control), e.pick);
                        lastBox = Part<QComboBox>(control);
                    } else if (QLineEdit* box = Part<QLineEdit>(control)) {
                        box->setFocus();
                        if (*e.typed) {
                            box->selectAll();
                            QTest::keyClicks(box, QString::fromLatin1(e.typed));
                        }
                        lastBox = box;
                    }
                    // A class is given to a value, once there is one.
                    if (e.cls != Qt::Key_unknown) {
                        ed->Grid()->Select(row, 1);
                        QApplication::processEvents();
                        ChooseByKey(ed->ClassificationChooser()->Combo(), e.cls);
                    }
                }
                if (a.enter && lastBox)
                    PressEnter(lastBox);
                else
                    QTest::mouseClick(form->OKButton(), Qt::LeftButton);
                Seen s;
                s.open = form->isVisible();
                s.said = TakeMessageTexts(dialogs);
                for (int r = 1; r < ed->Grid()->Rows(); ++r)
                    s.shown.insert(ed->Grid()->TextMatrix(r, 4), ed->Grid()->TextMatrix(r, 2));
                seen << s;
                if (!s.open)
                    return ModalAccepted;
            }
            form->Cancel();
            return ModalRejected;
        });
    }
    // The class letter the row's dialog shows for a field, the dialog then cancelled.
    QString ShownClass(ctlGridEditor* grid, const QString& key, const QString& field)
    {
        Select(grid, key);
        QString letter = QStringLiteral("<no dialog>");
        dialogs.OnModal("frmRecordEditor", [&](QObject* d) {
            auto* form = qobject_cast<frmRecordEditor*>(d);
            ctlRecordEditor* ed = form->Editor();
            letter = ed->Grid()->TextMatrix(ed->RowOfField(field), 1);
            form->Cancel();
            return ModalRejected;
        });
        QTest::mouseClick(grid->ModifyButton(), Qt::LeftButton);
        return letter;
    }
    static void Select(ctlGridEditor* grid, const QString& key)
    {
        for (int r = grid->Grid()->FixedRows(); r < grid->Grid()->Rows(); ++r)
            if (grid->RowSqlKey(r) == key)
                grid->SetGridRow(r);
    }
    static int RowOf(ctlGridEditor* grid, const QString& key)
    {
        for (int r = grid->Grid()->FixedRows(); r < grid->Grid()->Rows(); ++r)
            if (grid->RowSqlKey(r) == key)
                return r;
        return -1;
    }
    // The class rows of a table as "key|field|record|class", sorted.
    QStringList Classes(const QString& table)
    {
        RecordsetPtr rs = window->Connection()->Execute(
            QStringLiteral("select SqlKey, FieldName, LogicalRecordSqlKey, Class from Field_Supp where TableName = ") +
            modAdoUtilities::SqlLiteral(table));
        QStringList rows;
        for (; !rs->IsEOF(); rs->MoveNext())
            rows << QStringList{CStr(rs->Fields(0).Value()), CStr(rs->Fields(1).Value()), CStr(rs->Fields(2).Value()),
                                CStr(rs->Fields(3).Value())}
                        .join(QLatin1Char('|'));
        rs->Close();
        rows.sort();
        return rows;
    }
    QString Stored(const QString& sql) { return StoredValue(window->Connection(), sql); }
    void Run(const QString& sql) { window->Connection()->Execute(sql); }
    QStringList Errors()
    {
        QStringList errors;
        for (const QString& t : TakeMessageTexts(dialogs))
            if (t.contains(QLatin1String("Error")) || t.contains(QLatin1String("constraint")))
                errors << t;
        return errors;
    }

    frmTreeView* view = nullptr;
    QList<Seen> seen;
};

TEST_F(GridRowKeysTest, ARowsClassesAreFiledUnderTheKeyItIsStoredUnderOnEveryRoad)
{
    struct Case {
        const char* action;
        const char* record;
        const char* recordKey;
        const char* node;
        const char* table;
        const char* field;
        QList<Entry> added;
        const char* addedKey;
        QList<Entry> changed;
        const char* changedKey;
        int level;
    } cases[] = {
        {"FileOpenCertification", "Certification", "CertificationID = 5", "Points of Contact", "PointOfContact",
         "PointOfContact", {{"PointOfContact", "POC Alpha 555-0101", Qt::Key_unknown, Qt::Key_C}},
         "CertificationID = 5 and PointOfContact = 'POC Alpha 555-0101'", {{"PointOfContact", "POC Beta 555-0102"}},
         "CertificationID = 5 and PointOfContact = 'POC Beta 555-0102'", 2},
        {"FileOpenTransmitter", "Transmitter", "TxID = 6", "Transmitter Other Nomenclatures", "TxOtherNomenclature",
         "Nomenclature", {{"Nomenclature", "SKT-6A", Qt::Key_unknown, Qt::Key_S}}, "Nomenclature = 'SKT-6A' and TxID = 6",
         {{"Nomenclature", "SKT-6B"}}, "Nomenclature = 'SKT-6B' and TxID = 6", 3},
        {"FileOpenCertification", "Certification", "CertificationID = 5", "Stage Start Dates", "StageStart",
         "StartDate", {{"Stage", "", Qt::Key_2}, {"StartDate", "3/1/2026", Qt::Key_unknown, Qt::Key_S}},
         "CertificationID = 5 and Stage = 2", {{"Stage", "", Qt::Key_3}}, "CertificationID = 5 and Stage = 3", 3},
        {"FileOpenCertification", "Certification", "CertificationID = 5", "Stage Number of Units",
         "StageNumberofUnits", "NumberOfUnits",
         {{"Stage", "", Qt::Key_1}, {"NumberOfUnits", "4", Qt::Key_unknown, Qt::Key_C}},
         "CertificationID = 5 and Stage = 1", {{"Stage", "", Qt::Key_4}}, "CertificationID = 5 and Stage = 4", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        // Each in a program of its own: a classified certification asks for its security
        // information when it is left.
        Start();
        clsDD_Dsp* dd = window->DD_Dsp();
        const QString table = QString::fromLatin1(c.table), field = QString::fromLatin1(c.field);
        const QString letter = QString(QStringLiteral("UCST").at(c.level - 1));
        const auto filed = [&](const char* key) {
            return QStringList{QString::fromLatin1(key) + u'|' + field + u'|' + QString::fromLatin1(c.recordKey) + u'|' +
                               QString::number(c.level)};
        };
        ctlGridEditor* grid = OpenGrid(c.action, c.recordKey, c.node);
        ASSERT_NE(grid, nullptr) << shownTexts().join(" | ").toStdString();

        // A new row, given a value and a class.
        WorkDialog({{c.added}});
        QTest::mouseClick(grid->AddButton(), Qt::LeftButton);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_FALSE(seen[0].open) << seen[0].said.join(" | ").toStdString();
        EXPECT_EQ(Errors(), QStringList{});
        EXPECT_EQ(Classes(table), filed(c.addedKey));
        EXPECT_EQ(dd->GetHiClassificationOfLogicalRecord(c.record, c.recordKey), c.level);
        EXPECT_EQ(ShownClass(grid, c.addedKey, field), letter);
        // The listing paints the value in its class's colour.
        const int row = RowOf(grid, c.addedKey);
        ASSERT_GE(row, 0);
        EXPECT_EQ(CLng(grid->Grid()->Cell(FlexGrid::CellBackColor, row, grid->Grid()->ColIndex(field))),
                  modKavloUtilities::ClassLetterToColor(letter));

        // The key changed in the row's dialog: the classes go with the row.
        Select(grid, c.addedKey);
        WorkDialog({{c.changed}});
        QTest::mouseClick(grid->ModifyButton(), Qt::LeftButton);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_FALSE(seen[0].open) << seen[0].said.join(" | ").toStdString();
        EXPECT_EQ(Errors(), QStringList{});
        EXPECT_EQ(Classes(table), filed(c.changedKey));
        EXPECT_EQ(ShownClass(grid, c.changedKey, field), letter);
        EXPECT_EQ(grid->SelectedSqlKey(), c.changedKey);

        // Deleted, the row takes its classes with it, and its record is no longer marked by them.
        Select(grid, c.changedKey);
        QTest::mouseClick(grid->DeleteButton(), Qt::LeftButton);
        EXPECT_EQ(Errors(), QStringList{});
        EXPECT_EQ(Classes(table), QStringList{});
        EXPECT_EQ(dd->GetHiClassificationOfLogicalRecord(c.record, c.recordKey), 1);
        if (QLatin1String(c.record) == QLatin1String("Certification")) {
            EXPECT_EQ(Stored("select AppSecurity from Certification where " + QString::fromLatin1(c.recordKey)), "U");
        }
        window.reset();
    }
}

// Up and Down exchange a remark's place with its neighbour's, whatever ordinals the rows hold
// (the ordinal is part of the remark's key), and the remark's class goes with it.
TEST_F(GridRowKeysTest, RemarksChangePlacesWithTheirClasses)
{
    struct Case {
        const char* action;
        const char* recordKey;
        const char* node;
        const char* table;
        const char* parent;
    } cases[] = {
        {"FileOpenCertification", "CertificationID = 5", "Remarks", "CertificationRemark", "CertificationID = 5"},
        {"FileOpenTransmitter", "TxID = 6", "Transmitter Remarks", "TxRemark", "TxID = 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        Start();
        const QString table = QString::fromLatin1(c.table);
        const QString parent = QString::fromLatin1(c.parent);
        const QString parentField = parent.section(u' ', 0, 0);
        // Rows deleted from the middle left gaps in the ordinals.
        Run("delete from " + table + " where " + parent);
        for (const auto& [ord, text] : {std::pair{2, "Alpha"}, {5, "Bravo"}, {7, "Charlie"}})
            Run(QStringLiteral("insert into %1 (%2, Ord, Remark) values (%3, %4, '%5')")
                    .arg(table, parentField, parent.section(u' ', 2, 2))
                    .arg(ord)
                    .arg(QLatin1String(text)));
        const auto keyOf = [&](int ord) {
            const QString own = QStringLiteral("Ord = ") + QString::number(ord);
            return parentField < QLatin1String("Ord") ? parent + " and " + own : own + " and " + parent;
        };
        Run("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values ('" + table +
            "', '" + keyOf(5) + "', 'Remark', '" + QString::fromLatin1(c.recordKey) + "', 2)");
        ctlGridEditor* grid = OpenGrid(c.action, c.recordKey, c.node);
        ASSERT_NE(grid, nullptr);
        const auto listed = [&] {
            QStringList texts;
            for (int r = grid->Grid()->FixedRows(); r < grid->Grid()->Rows(); ++r)
                texts << grid->Grid()->TextMatrix(r, grid->Grid()->ColIndex("Remark"));
            return texts;
        };
        const auto ordOf = [&](const char* text) {
            return Stored("select Ord from " + table + " where " + parent + " and Remark = '" + text + "'");
        };
        const auto classedText = [&] {
            const QStringList rows = Classes(table);
            if (rows.size() != 1)
                return QStringLiteral("<%1 class rows>").arg(rows.size());
            return Stored("select Remark from " + table + " where " + rows[0].section(u'|', 0, 0));
        };
        const auto current = [&] { return grid->Grid()->TextMatrix(grid->GridRow(), grid->Grid()->ColIndex("Remark")); };
        ASSERT_EQ(listed(), QStringList({"Alpha", "Bravo", "Charlie"}));

        Select(grid, keyOf(5));
        QTest::mouseClick(grid->DownButton(), Qt::LeftButton);
        EXPECT_EQ(Errors(), QStringList{});
        EXPECT_EQ(listed(), QStringList({"Alpha", "Charlie", "Bravo"}));
        EXPECT_EQ(current(), "Bravo");
        EXPECT_EQ(ordOf("Bravo"), "7");
        EXPECT_EQ(ordOf("Charlie"), "5");
        EXPECT_EQ(classedText(), "Bravo");

        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(grid->UpButton(), Qt::LeftButton);
        EXPECT_EQ(Errors(), QStringList{});
        EXPECT_EQ(listed(), QStringList({"Bravo", "Alpha", "Charlie"}));
        EXPECT_EQ(current(), "Bravo");
        EXPECT_EQ(ordOf("Bravo"), "2");
        EXPECT_EQ(classedText(), "Bravo");
        EXPECT_FALSE(grid->UpButton()->isEnabled());
        window.reset();
    }
}

// A stage row without a stage, or for a stage that has one, is refused in its dialog in the
// user's words, with what was typed kept; Enter in the value box saves as Save does.
TEST_F(GridRowKeysTest, AStageNotGivenOrTakenAlreadyIsRefusedWithTheTypingKept)
{
    Start();
    struct Case {
        const char* node;
        const char* table;
        const char* field;
        const char* first;
        const char* second;
    } cases[] = {
        {"Stage Start Dates", "StageStart", "StartDate", "3/1/2026", "4/1/2026"},
        {"Stage Number of Units", "StageNumberofUnits", "NumberOfUnits", "4", "12"},
    };
    const QString taken = "Stage \"2 - Experimental\" has a row already. Choose another Stage, or cancel and change "
                          "that row.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        const QString table = QString::fromLatin1(c.table), field = QString::fromLatin1(c.field);
        const auto stages = [&] {
            return Stored("select count(*) from " + table + " where CertificationID = 5") + ":" +
                   Stored("select min(Stage) from " + table + " where CertificationID = 5") + "-" +
                   Stored("select max(Stage) from " + table + " where CertificationID = 5");
        };
        ctlGridEditor* grid = OpenGrid("FileOpenCertification", "CertificationID = 5", c.node);
        ASSERT_NE(grid, nullptr);
        const auto storedValue = [&](int stage) {
            return Stored(QStringLiteral("select %1 from %2 where CertificationID = 5 and Stage = %3")
                              .arg(field, table)
                              .arg(stage));
        };

        // No stage chosen: the stand-in is refused; then the stage chosen and Enter saves.
        WorkDialog({{{{c.field, c.first}}}, {{{"Stage", "", Qt::Key_2}, {c.field}}}});
        QTest::mouseClick(grid->AddButton(), Qt::LeftButton);
        ASSERT_EQ(seen.size(), 2);
        EXPECT_TRUE(seen[0].open);
        EXPECT_EQ(seen[0].said, QStringList{"Please give the new row its Stage: \"99\" only holds its place until you do."});
        EXPECT_EQ(seen[0].shown.value(field), c.first);
        EXPECT_FALSE(seen[1].open) << seen[1].said.join(" | ").toStdString();
        EXPECT_EQ(Errors(), QStringList{});
        EXPECT_EQ(stages(), "1:2-2");
        EXPECT_EQ(storedValue(2), c.first);

        // A second row for stage 2: refused, the value kept; another stage then stores it.
        WorkDialog({{{{"Stage", "", Qt::Key_2}, {c.field, c.second}}}, {{{"Stage", "", Qt::Key_3}, {c.field}}}});
        QTest::mouseClick(grid->AddButton(), Qt::LeftButton);
        ASSERT_EQ(seen.size(), 2);
        EXPECT_TRUE(seen[0].open);
        EXPECT_EQ(seen[0].said, QStringList{taken});
        EXPECT_EQ(seen[0].shown.value(field), c.second);
        EXPECT_FALSE(seen[1].open) << seen[1].said.join(" | ").toStdString();
        EXPECT_EQ(Errors(), QStringList{});
        EXPECT_EQ(stages(), "2:2-3");
        EXPECT_EQ(storedValue(3), c.second);

        // The stage 3 row moved onto stage 2 with Save: refused the same way; cancelled, nothing changes.
        Select(grid, "CertificationID = 5 and Stage = 3");
        WorkDialog({{{{"Stage", "", Qt::Key_2}}, false}});
        QTest::mouseClick(grid->ModifyButton(), Qt::LeftButton);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_TRUE(seen[0].open);
        EXPECT_EQ(seen[0].said, QStringList{taken});
        EXPECT_EQ(Errors(), QStringList{});
        EXPECT_EQ(stages(), "2:2-3");
        EXPECT_EQ(storedValue(2), c.first);
        EXPECT_EQ(storedValue(3), c.second);
        window->ActionMgr()->DoClick("FileClose");
        QApplication::processEvents();
        EXPECT_EQ(window->FormMgr()->Count(), 0) << shownTexts().join(" | ").toStdString();
    }
}

// Classes left by earlier runs under keys no row has (a new row's stand-in, a renamed or deleted
// row) no longer mark their records once the program has started.
TEST_F(GridRowKeysTest, ClassesUnderKeysNoRowHasAreGoneAtTheNextStart)
{
    {
        db::Connection data;
        data.Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
        data.Execute("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                     "('PointOfContact', 'CertificationID = 5 and PointOfContact = ''EDIT ME''', 'PointOfContact', "
                     "'CertificationID = 5', 3)");
        data.Execute("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                     "('StageStart', 'CertificationID = 5 and Stage = 99', 'StartDate', 'CertificationID = 5', 2)");
        data.Execute("update Certification set AppSecurity = 'S' where CertificationID = 5");
        data.Close();
    }
    Start();
    EXPECT_EQ(Classes("PointOfContact"), QStringList{});
    EXPECT_EQ(Classes("StageStart"), QStringList{});
    EXPECT_EQ(Stored("select AppSecurity from Certification where CertificationID = 5"), "U");
    // The demo's own classes stay.
    EXPECT_EQ(Stored("select AppSecurity from Certification where CertificationID = 2"), "C");
    EXPECT_NE(Classes("Certification"), QStringList{});
}

}  // namespace
