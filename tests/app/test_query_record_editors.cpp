// A highlighted record of a query window opens in the editor its entity names in the dictionary:
// an entity whose editor is the grid editor opens it, modally, on the highlighted records, and
// what is changed there is stored and shown in the query window.
#include "../shell/ui/ShellUiFixture.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

#include "app/ProgramWindows.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmGridEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/grid/FlexGrid.h"
#include "platform/waitwnd/MousePointer.h"
#include "shared/CWaitCursor.h"
#include "query/ui/frmQuery.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"

namespace {

// The dictionary of the data folder edits transmitters in a grid editor of their own.
class QueryRecordEditorsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        {
            db::Connection dictionary;
            dictionary.Open("Data Source=" + folder + "/DD_Dsp.mdb");
            dictionary.Execute("update DD_Dsp_Entity set Editor = 'GridEditor', EditorExtra = 'TransmitterGrid' "
                               "where Entity = 'Transmitter'");
            dictionary.Execute("insert into DD_Dsp_GridEditorPickList_EN (GridEditorPickListName, GePlEntity, GePlTitle, "
                               "GePlFields, GePlAllowModify) values ('TransmitterGrid', 'Transmitter', 'Transmitters', "
                               "'TxNomenclature|TxModel', 1)");
            dictionary.Close();
        }
        loginAs("DARE");
        window = std::make_unique<MDIFrmMain>();
        ProgramWindows::Install(*window);
        ASSERT_TRUE(window->Load(QStringList{"/D", folder}, env)) << shownTexts().join(" | ").toStdString();
        dialogs.OnModal("frmDataItemFinder", [](QObject*) { return int(ModalRejected); });
    }
    QString stored(const QString& sql) { return CStr(modAdoUtilities::ScalarQuery(window->Connection(), sql)); }
    // A new query window over every record of the kind, its query run; null when none opened.
    frmQuery* runQuery(const QString& logicalRecord)
    {
        window->ActionMgr()->DoClick("FileNewQuery");
        auto* query = dynamic_cast<frmQuery*>(window->FormMgr()->CurrentForm());
        if (!query)
            return nullptr;
        query->SetLogicalRecordName(logicalRecord);
        query->Setup();
        query->DoQuery();
        return query;
    }
};

}  // namespace

TEST_F(QueryRecordEditorsTest, AGridEditorEntityOpensTheGridEditorOnTheHighlightedRecords)
{
    frmQuery* query = runQuery("Transmitter");
    ASSERT_NE(query, nullptr);
    QTableView* results = query->ResultsGrid();
    for (int row = 0; row < results->model()->rowCount(); ++row)
        if (query->ResultText(row, 0) == "6" || query->ResultText(row, 0) == "7")
            results->selectionModel()->select(results->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(results->selectionModel()->selectedRows().size(), 2);

    QString config;
    QStringList keys;
    QStringList tables;
    dialogs.OnModal("frmGridEditor", [&](QObject* d) {
        auto* form = qobject_cast<frmGridEditor*>(d);
        form->show();
        config = form->ConfigName();
        ctlGridEditor* editor = form->Editor();
        for (int r = editor->Grid()->FixedRows(); r < editor->Grid()->Rows(); ++r)
            keys << editor->RowSqlKey(r);
        // The sixth transmitter gets another model.
        for (int r = editor->Grid()->FixedRows(); r < editor->Grid()->Rows(); ++r)
            if (editor->RowSqlKey(r) == "TxID = 6")
                editor->SetGridRow(r);
        dialogs.OnModal("frmRecordEditor", [](QObject* e) {
            auto* record = qobject_cast<frmRecordEditor*>(e);
            record->Editor()->DataRecord()->Fields("TxModel").SetValue(QStringLiteral("SKT-6-500"));
            record->OK();
            return ModalAccepted;
        });
        QTest::mouseClick(editor->ModifyButton(), Qt::LeftButton);
        form->OK();
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("QueryHighlightedEdit");
    QApplication::processEvents();
    EXPECT_EQ(config, "TransmitterGrid");
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"TxID = 6", "TxID = 7"}));
    EXPECT_EQ(stored("select TxModel from Transmitter where TxID = 6"), "SKT-6-500");
    EXPECT_EQ(stored("select TxModel from Transmitter where TxID = 7"), "C4-24");
    // No tree opened for it; the query window shows the records as stored now.
    EXPECT_EQ(window->FormMgr()->CurrentForm(), query);
    QStringList models;
    for (int row = 0; row < results->model()->rowCount(); ++row)
        if (query->ResultText(row, 0) == "6")
            for (int c = 1; c < results->model()->columnCount(); ++c)
                models << query->ResultText(row, c);
    EXPECT_TRUE(models.contains("SKT-6-500")) << models.join(", ").toStdString();
    for (const auto& shown : dialogs.Shown())
        EXPECT_NE(shown.kind, "MsgBox") << shown.text.toStdString();
}

// Whatever the editor of the highlighted record stored shows in the query window afterwards.
TEST_F(QueryRecordEditorsTest, TheQueryWindowShowsWhatTheEditorStored)
{
    frmQuery* query = runQuery("StdCurve");
    ASSERT_NE(query, nullptr);
    ASSERT_GT(query->ResultsGrid()->model()->rowCount(), 0);
    query->ResultsGrid()->selectRow(0);
    const QString key = query->LogicalRecordSqlKey();
    ASSERT_FALSE(key.isEmpty());
    // The mouse pointer as the screen shows it.
    int pointer = 0;
    QList<int> pointers;
    CWaitCursor::SetScreen({[&] { return pointer; }, [&](int p) { pointers << (pointer = p); }});
    // The curve editor, as it stores a new name.
    QStringList opened;
    int pointerInEditor = -1;
    QList<int> pointersBefore;
    window->RecordEditorOpeners["Standard Curve Editor"] = [&](MDIFrmMain& m, const QString&, const QString& sqlKey) {
        opened << sqlKey;
        pointerInEditor = pointer;
        pointersBefore = pointers;
        m.Connection()->Execute("update StdCurve set Name = 'Renamed in its editor' where " + sqlKey);
    };
    window->ActionMgr()->DoClick("QueryHighlightedEdit");
    CWaitCursor::SetScreen({[] { return MousePointer::Get(); }, [](int p) { MousePointer::Set(p); }});
    EXPECT_EQ(opened, QStringList{key});
    // The hourglass while the editor is found, the usual pointer in the editor's window.
    EXPECT_TRUE(pointersBefore.contains(11));
    EXPECT_EQ(pointerInEditor, 0);
    QStringList shown;
    for (int row = 0; row < query->ResultsGrid()->model()->rowCount(); ++row)
        for (int c = 0; c < query->ResultsGrid()->model()->columnCount(); ++c)
            shown << query->ResultText(row, c);
    EXPECT_TRUE(shown.contains("Renamed in its editor")) << shown.join(", ").toStdString();
}
