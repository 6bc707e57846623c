// The roll-up of a row and everything below it, read a relation at a time, gives what the plain
// row-by-row walk over the logical record's relations gives, on every demo certification.
#include "test_logical_fixture.h"

#include "dictionary/RecordsetAccess.h"

namespace {

// The walk as the roll-up is defined: the row's own highest class, then each child row's through
// every relation of the record leaving the table except the many-to-one lookups.
qint32 Walk(clsDD_Dsp& dd, const ConnectionPtr& data, const QString& lr, const QString& table, const QString& key)
{
    RecordsetPtr own = dd.GetSuppFieldData(table, key);
    qint32 level = clsDD_Dsp::GetSuppFieldDataHiClassification(own);
    ddrs::Close(own);
    RecordsetPtr relations = dd.GetLogicalRecordChildRelations(lr, table);
    QList<std::pair<QString, QString>> children;   // table, relation
    for (; !ddrs::AtEnd(relations); ddrs::MoveNext(relations))
        if (ddrs::Text(relations, "JoinType").trimmed().compare("Many-to-one", Qt::CaseInsensitive) != 0)
            children.append({ddrs::Text(relations, "Table2").trimmed(), ddrs::Text(relations, "JoinName").trimmed()});
    ddrs::Close(relations);
    for (const auto& [child, join] : children)
        for (const QString& childKey : dd.GetChildRecordSqlKeys(table, key, child, data, join))
            level = std::max(level, Walk(dd, data, lr, child, childKey));
    return level;
}

}  // namespace

TEST_F(DemoDictionaryTest, RowRollupEqualsTheRowWalkOnEveryCertification)
{
    // Classes deep in the trees, on the first row of each table, so the walk has something to find.
    struct Deep {
        const char* table;
        const char* keyField;
        int level;
    } deep[] = {{"Couplings", "CouplingID", 3}, {"LinkEquipments", "LinkEqID", 4}, {"StageLocation", "StageLocationID", 3},
                {"CertificationRemark", "Ord", 2}, {"Lines", "LineID", 4}};
    for (const Deep& d : deep) {
        RecordsetPtr first = Rows(QStringLiteral("select * from ") + d.table + " order by " + d.keyField);
        if (first->IsEOF())
            continue;
        const QString key = dd->MakeSqlKey(d.table, first);
        Data(QStringLiteral("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                            "('%1', %2, '%3', 'CertificationID = 0', %4)")
                 .arg(d.table, clsDD_Dsp::SqlLiteral(key), d.keyField)
                 .arg(d.level));
    }
    int compared = 0;
    for (const char* table : {"Certification", "Stations", "Links"}) {
        RecordsetPtr rows = Rows(QStringLiteral("select * from ") + table);
        QStringList keys;
        QList<qint32> walks;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const QString key = dd->MakeSqlKey(table, rows);
            SCOPED_TRACE((QStringLiteral("%1 %2").arg(table, key)).toStdString());
            keys << key;
            walks << Walk(*dd, data, "Certification", table, key);
            EXPECT_EQ(dd->GetHiClassificationOfRecordAndChildren("Certification", table, key), walks.last());
            ++compared;
        }
        // All rows of the table rolled up together: each gets its own walk's level.
        const QHash<QString, qint32> levels = dd->GetHiClassificationsOfRecordsAndChildren("Certification", table, keys);
        for (int i = 0; i < keys.size(); ++i)
            EXPECT_EQ(levels.value(keys[i].toUpper()), walks[i]) << table << " " << keys[i].toStdString();
    }
    EXPECT_GT(compared, 3);
    // The stations of a certification, rolled up together, give the highest of their walks.
    RecordsetPtr certs = Rows("select CertificationID from Certification");
    for (; !certs->IsEOF(); certs->MoveNext()) {
        const QString cert = "CertificationID = " + CStr(certs->Fields(0).Value());
        qint32 walked = 1;
        for (const QString& station : dd->GetChildRecordSqlKeys("Certification", cert, "Stations", data))
            walked = std::max(walked, Walk(*dd, data, "Certification", "Stations", station));
        EXPECT_EQ(dd->GetHiClassificationOfChildren("Certification", "Certification", cert, "Stations"), walked) << cert.toStdString();
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}
