// The markings of the certifications an import added, worked out for all of them at once, against
// the one-by-one recomputation on the same classified rows.
#include "ExchangeFixture.h"

#include "exchange/ImportSecurity.h"

#include <map>

namespace {

class ImportSecurityTest : public ExchangeTest {
protected:
    QString SystemKey(const char* system) { return CertificationKey(QString::fromLatin1(system)); }
    qint32 IdOf(const char* system)
    {
        return CLng(ddrs::Scalar(data, QStringLiteral("select CertificationID from Certification where System = ") +
                                           clsDD_Dsp::SqlLiteral(QString::fromLatin1(system))));
    }
    // A record the certification uses, as "Field = id" of its first row through the query.
    QString UsedKey(const char* system, const QString& field, const QString& from)
    {
        const Variant id = ddrs::Scalar(data, QStringLiteral("select min(L.") + field + QStringLiteral(") from ") + from +
                                                  QStringLiteral(" where S.CertificationID = ") +
                                                  QString::number(IdOf(system)));
        EXPECT_FALSE(IsNull(id)) << system;
        return field + QStringLiteral(" = ") + QString::number(CLng(id));
    }
    void Classify(const QString& table, const QString& key, const QString& field, int level)
    {
        data->Execute(QStringLiteral("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) "
                                     "values (") +
                      clsDD_Dsp::SqlLiteral(table) + u',' + clsDD_Dsp::SqlLiteral(key) + u',' +
                      clsDD_Dsp::SqlLiteral(field) + u',' + clsDD_Dsp::SqlLiteral(key) + u',' +
                      QString::number(level) + u')');
    }
    // What the certifications' security columns and markings hold.
    std::map<qint32, QString> Markings()
    {
        std::map<qint32, QString> markings;
        RecordsetPtr rs = ddrs::OpenReadOnly(data, QStringLiteral("select * from Certification"));
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
            QStringList values;
            for (const char* column : {"AppSecurity", "DowngradeDate", "DowngradeLevel", "SpHandCode", "OrigClassAuthor"})
                values << ddrs::Text(rs, QString::fromLatin1(column));
            markings[CLng(ddrs::Value(rs, QStringLiteral("CertificationID")))] = values.join(u'|');
        }
        ddrs::Close(rs);
        markings[0] = QString::number(Count(data, QStringLiteral("select count(*) from CertificationDCS")));
        return markings;
    }
};

TEST_F(ImportSecurityTest, AllAtOnceMarksEachCertificationAsOneByOne)
{
    // Stored letters that disagree with the classification rows in every direction, and rows on
    // the records a certification uses.
    struct Case {
        const char* system;
        const char* stored;  // "" for Null
        const char* expected;
    };
    const Case cases[] = {
        {"Ridgeline Microwave Backbone", "U", "T"},          // an antenna it uses is top secret
        {"Harbor Approach Surveillance Radar", "U", "C"},    // its own rows and its transmitter's
        {"Coastal Tactical Radio Network", "", "C"},         // a Null letter rises
        {"Polar Ground Station C-band Terminal", "C", "S"},  // a location of one of its stages is secret
        {"Regional Trunked Land Mobile System", "S", "U"},   // nothing classified: falls
    };
    Classify(QStringLiteral("Antenna"),
             UsedKey("Ridgeline Microwave Backbone", QStringLiteral("AntID"),
                     QStringLiteral("Stations S inner join StationAntenna L on S.StationID = L.StationID")),
             QStringLiteral("AntNomenclature"), 4);
    Classify(QStringLiteral("Location"),
             UsedKey("Polar Ground Station C-band Terminal", QStringLiteral("LocationID"),
                     QStringLiteral("CertificationStage S inner join StageLocation L on S.CertificationStageID = "
                                    "L.CertificationStageID")),
             QStringLiteral("City"), 3);
    QStringList keys;
    for (const Case& c : cases) {
        data->Execute(QStringLiteral("update Certification set AppSecurity = ") +
                      (*c.stored ? clsDD_Dsp::SqlLiteral(QString::fromLatin1(c.stored)) : QStringLiteral("Null")) +
                      QStringLiteral(", DowngradeDate = #1/2/2030#, DowngradeLevel = 'U' where CertificationID = ") +
                      QString::number(IdOf(c.system)));
        keys << SystemKey(c.system);
    }

    // Classification rows of other records, none or many more than the keys asked for: the
    // classes are then read by the keys rather than all at once.
    for (const int unrelated : {0, 1000}) {
        SCOPED_TRACE(unrelated);
        const auto addUnrelated = [&] {
            data->ExecuteNative(QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < %1) "
                                               "insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, "
                                               "Class) select 'Certification', 'CertificationID = ' || (900000 + i), "
                                               "'System', 'CertificationID = ' || (900000 + i), 4 from k where %1 > 0")
                                    .arg(unrelated));
        };
        data->BeginTrans();
        addUnrelated();
        ImportSecurity::CalcAppSecurityOfAll(*dd, keys, data, /*aloneBelow=*/0);
        const std::map<qint32, QString> atOnce = Markings();
        data->RollbackTrans();
        data->BeginTrans();
        addUnrelated();
        for (const QString& key : keys)
            dd->CalcAppSecurity(QStringLiteral("Certification"), key, data);
        const std::map<qint32, QString> oneByOne = Markings();
        data->RollbackTrans();

        EXPECT_EQ(atOnce, oneByOne);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.system);
            EXPECT_EQ(atOnce.at(IdOf(c.system)).section(u'|', 0, 0), QString::fromLatin1(c.expected));
        }
    }
}

}  // namespace
