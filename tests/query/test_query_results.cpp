// The results SELECT: the list view's columns over the records the conditions select, the
// classification of each record, row keys.
#include "QueryFixture.h"

#include "editors/GridEditorListView.h"
#include "query/QueryResults.h"

using Results = QueryTest;
namespace qr = QueryResults;

namespace {

// Every row of a statement as its cells' texts (Null as "").
QList<QStringList> Rows(const ConnectionPtr& data, const QString& sql)
{
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(sql, data, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    QList<QStringList> rows;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs->Fields().Count(); ++i) {
            const Variant v = rs->Fields(i).Value();
            cells << (IsNull(v) ? QString() : CStr(v));
        }
        rows << cells;
    }
    return rows;
}

} // namespace

TEST_F(Results, TheSelectShowsTheRecordsTheConditionsSelect)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    AddField(QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"), QStringLiteral("="),
             {QStringLiteral("Harbor")});
    QString error;
    const QString sql = qr::BuildDisplaySql(*builder, QStringLiteral("Certification"), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QStringList found;
    for (const QStringList& row : Rows(data, sql))
        found << row.at(0);
    found.sort();
    EXPECT_EQ(found.join(u','), Keys(QStringLiteral("select distinct CertificationID from Stations where Name like "
                                                    "'Harbor%' order by 1")));
    EXPECT_FALSE(found.isEmpty());

    // A query that cannot be written safely gives no statement, only the reason.
    builder->SetPrimaryFields(QStringLiteral("Bogus"));
    EXPECT_TRUE(qr::BuildDisplaySql(*builder, QStringLiteral("Certification"), error).isEmpty());
    EXPECT_FALSE(error.isEmpty());

    // A geographic selection is shown naming its hit table, and not run; without an area it
    // cannot run.
    builder->SetPrimaryFields(QStringLiteral("CertificationID"));
    builder->ClearConditionList();
    AddMarker(clsQueryCondition::ctGeoSelect);
    EXPECT_TRUE(qr::BuildDisplaySql(*builder, QStringLiteral("Certification"), error).contains("TmpMapQuery1"));
    qr::DisplayQuery query;
    EXPECT_FALSE(qr::PrepareDisplayQuery(*builder, QStringLiteral("Certification"), query, error));
    EXPECT_TRUE(error.contains(QStringLiteral("no area"))) << error.toStdString();
}

TEST_F(Results, EachRecordShowsItsHighestClassification)
{
    Query(QStringLiteral("Transmitter"), QStringLiteral("TxID"));
    QString error;
    const QString sql = qr::BuildDisplaySql(*builder, QStringLiteral("Transmitter"), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Column 0 is the key, column 1 the class from the classified fields (TxID 2 and 3 hold some).
    QStringList classes;
    for (const QStringList& row : Rows(data, sql))
        if (row.at(0) == QLatin1String("2") || row.at(0) == QLatin1String("3"))
            classes << row.at(1);
    EXPECT_EQ(classes, (QStringList{"2", "2"}));
}

TEST_F(Results, KeysOfTextFieldsAreQuotedLiterals)
{
    // The classification column finds a record's stored SqlKey; a text key must read the same.
    data->Execute(QStringLiteral("update Stations set Name = 'O''Neil Point' where StationID = 201"));
    const QStringList names = {QStringLiteral("Name"), QStringLiteral("StationID")};
    const QStringList types = {QStringLiteral("adVarWChar"), QStringLiteral("adInteger")};
    const QString shown =
        Rows(data, QStringLiteral("select ") + GridEditorListView::KeyExpression(names, types) +
                       QStringLiteral(" from Stations v1 where StationID = 201")).value(0).value(0);
    EXPECT_EQ(shown, QStringLiteral("Name = 'O''Neil Point' and StationID = 201"));
    EXPECT_EQ(shown, qr::RowSqlKey(names, types, {QStringLiteral("O'Neil Point"), 201}));
}

TEST_F(Results, ADictionaryStringColumnListsTheFieldItself)
{
    dd->Connection()->Execute(QStringLiteral("update DD_Dsp_ListView set ColDataType = 'kavloDDString' "
                                             "where ListViewName = 'Transmitter' and FieldName = 'TxModel'"));
    Query(QStringLiteral("Transmitter"), QStringLiteral("TxID"));
    QString error;
    const QString sql = qr::BuildDisplaySql(*builder, QStringLiteral("Transmitter"), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(sql.contains(QStringLiteral("DD_Dsp_String"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral(", TxModel"))) << sql.toStdString();
    const QList<QStringList> rows = Rows(data, sql);
    ASSERT_FALSE(rows.isEmpty());
    qr::DisplayQuery query;
    ASSERT_TRUE(qr::PrepareDisplayQuery(*builder, QStringLiteral("Transmitter"), query, error)) << error.toStdString();
    const int model = int(query.items.indexOf(QStringLiteral("TxModel")));
    ASSERT_GE(model, 0);
    EXPECT_EQ(rows.first().at(model),
              Keys(QStringLiteral("select TxModel from Transmitter where TxID = ") + rows.first().at(0)));
}
