#include "../EditorFixture.h"

#include <QLabel>
#include <QPushButton>

#include "editors/ui/ctlGridEditor.h"
#include "platform/grid/FlexGrid.h"

namespace {

class GridEditorTest : public EditorTest
{
protected:
    void Open(const QString& filter = QString())
    {
        editor = std::make_unique<ctlGridEditor>();
        editor->SetDD_Dsp(dd.get());
        editor->SetConnection(data);
        editor->SetAccessRights(&rights);
        editor->SetEntity(QStringLiteral("Transmitter"));
        editor->SetListViewName(QStringLiteral("Transmitter"));
        editor->SetFilter(filter);
        editor->SetReadOnly(false);
        editor->ShowRecord();
    }
    QStringList Keys()
    {
        QStringList keys;
        for (int r = 1; r < editor->Grid()->Rows(); ++r)
            keys << editor->RowSqlKey(r);
        return keys;
    }
    void Select(const QString& key)
    {
        for (int r = 1; r < editor->Grid()->Rows(); ++r)
            if (editor->RowSqlKey(r) == key)
                editor->SetGridRow(r);
    }
    std::unique_ptr<ctlGridEditor> editor;
};

TEST_F(GridEditorTest, ListsRowsThroughTheListViewAndKeepsTheSelection)
{
    Open(QStringLiteral("TxManufacturer = 'Tactica Communications'"));
    EXPECT_EQ(Keys(), QStringList({"TxID = 5", "TxID = 3", "TxID = 4"}));   // by nomenclature
    EXPECT_EQ(editor->RecordCount(), 3);
    EXPECT_EQ(editor->RecordCountLabel()->text(), QStringLiteral("3 rows"));
    EXPECT_EQ(editor->SelectedSqlKey(), QStringLiteral("TxID = 5"));
    EXPECT_EQ(editor->LogicalRecordName(), QStringLiteral("Transmitter"));
    FlexGrid* g = editor->Grid();
    EXPECT_TRUE(g->ColHidden(g->ColIndex(QStringLiteral("TxID"))));
    EXPECT_EQ(g->TextMatrix(0, g->ColIndex(QStringLiteral("TxNomenclature"))), QStringLiteral("Nomenclature"));

    // A preselected key (given twice) is current after the listing.
    editor->SetSelectedSqlKey(QStringLiteral("TxID = 4"));
    editor->SetSelectedSqlKey(QStringLiteral("TxID = 4"));
    editor->ShowRecord();
    EXPECT_EQ(editor->SelectedSqlKey(), QStringLiteral("TxID = 4"));

    // GridRow ignores rows that hold no data.
    for (int row : {0, 4, 99})
        editor->SetGridRow(row);
    EXPECT_EQ(editor->SelectedSqlKey(), QStringLiteral("TxID = 4"));
}

TEST_F(GridEditorTest, EntityWithoutItemsSaysSo)
{
    editor = std::make_unique<ctlGridEditor>();
    editor->SetDD_Dsp(dd.get());
    editor->SetConnection(data);
    editor->ShowRecord();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Entity or ItemList properties not set in module ShowRecord.")});
    EXPECT_EQ(editor->RecordCount(), 0);
}

TEST_F(GridEditorTest, ReadOnlyAndAllowFlagsFollowEachOther)
{
    editor = std::make_unique<ctlGridEditor>();
    EXPECT_TRUE(editor->ReadOnly());
    editor->SetReadOnly(false);
    EXPECT_TRUE(editor->AllowAdd() && editor->AllowModify() && editor->AllowDelete());
    editor->SetAllowModify(false);
    editor->SetAllowDelete(false);
    EXPECT_FALSE(editor->ReadOnly());
    editor->SetAllowAdd(false);
    EXPECT_TRUE(editor->ReadOnly());
}

TEST_F(GridEditorTest, DeleteRemovesTheRowItsDependantsAndClassesAtOnce)
{
    data->Execute(QStringLiteral("insert into Field_Supp (TableName, SqlKey, LogicalRecordSqlKey, FieldName, Class) "
                                 "values ('Transmitter', 'TxID = 7', 'TxID = 7', 'TxModel', 3)"));
    Open();
    Select(QStringLiteral("TxID = 7"));
    QString deletedKey;
    QObject::connect(editor.get(), &ctlGridEditor::RowDeleted, [&](const RecordsetPtr& rs) {
        deletedKey = dd->MakeSqlKey(QStringLiteral("Transmitter"), rs);
    });
    editor->DeleteRow();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(deletedKey, QStringLiteral("TxID = 7"));
    struct Case { const char* sql; QString stored; };
    const Case cases[] = {
        {"select count(*) from Transmitter where TxID = 7", "0"},
        {"select count(*) from TxFreq where TxID = 7", "0"},
        {"select count(*) from StationTransmitter where TxID = 7", "0"},
        {"select count(*) from Field_Supp where SqlKey = 'TxID = 7'", "0"},
        {"select count(*) from TxFreq where TxID = 6", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stored(QString::fromLatin1(c.sql)), c.stored) << c.sql;
    EXPECT_EQ(editor->RecordCount(), 6);
    EXPECT_TRUE(editor->RecordChanged());
    EXPECT_NE(editor->SelectedSqlKey(), QString());
}

TEST_F(GridEditorTest, ApprovedRecordIsNotDeletedByANonCertifier)
{
    Open();
    Select(QStringLiteral("TxID = 1"));
    EXPECT_FALSE(editor->HasWriteAccess());
    editor->DeleteRow();
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error in subroutine DeleteRow.\r\n\r\n")));
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from Transmitter where TxID = 1")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from TxFreq where TxID = 1")), QStringLiteral("1"));
    EXPECT_FALSE(editor->RecordChanged());

    rights.AddAccessRight(clsAccessRights::Certifier());
    EXPECT_TRUE(editor->HasWriteAccess());
}

TEST_F(GridEditorTest, MoveNeedsAnOrdinalFieldAndANeighbour)
{
    Open();
    EXPECT_FALSE(editor->MoveRow(1));   // no ordinal field
    editor->SetOrdinalField(QStringLiteral("TxID"));
    editor->SetGridRow(1);
    EXPECT_FALSE(editor->MoveRow(-1));  // nothing above the first row
}

}  // namespace
