// The grid editor's store: a key handed in reaches SQL only as a key of its table, and a row is
// changed only within the record whose write check it passed.
#include "EditorFixture.h"

#include "OtherWriter.h"
#include "editors/GridEditorStore.h"

#include <functional>

namespace {

class GridStoreTest : public EditorTest
{
protected:
    // Power rows of transmitters: transmitter 2 is approved, 6 is not.
    GridEditorStore::Target PowerRows()
    {
        return GridEditorStore::Target{dd.get(), data, &rights, QStringLiteral("TxPower"), QStringLiteral("Transmitter"),
                                       QStringLiteral("Transmitter")};
    }
    QString Powers() { return Stored("select count(*) from TxPower") + "|" + Stored("select Power from TxPower where PowerID = 2"); }
};

TEST_F(GridStoreTest, ForgedKeysChangeNothing)
{
    const QString before = Powers();
    struct Case {
        const char* record;
        const char* row;
        const char* says;
    } cases[] = {
        {"TxID = 6", "PowerID = 2", "does not belong to the Transmitter"},   // a row of the approved one
        {"TxID = 6", "PowerID = 6 or PowerID = 2", "cannot be used"},
        {"TxID = 6 or 1 = 1", "PowerID = 6", "cannot be used"},
        {"TxID = 6", "TxID = 2", "does not belong to the Transmitter"},   // a column, but of the other record
        {"TxID = 6", "True = True", "reserved word"},
        {"TxID = 6", "Nomenclature = 'x'", "is no field of TxPower"},
    };
    QString moved;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        QString message;
        EXPECT_FALSE(GridEditorStore::DeleteRow(PowerRows(), c.record, c.row, message));
        EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
        message.clear();
        EXPECT_FALSE(GridEditorStore::ExchangeOrdinals(PowerRows(), c.record, "Power", c.row, 1, "PowerID = 6", 2,
                                                       moved, message));
        EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
        EXPECT_EQ(Powers(), before);
    }
    // The second row of an exchange lies in the approved record: refused like the first would be.
    QString message;
    EXPECT_FALSE(GridEditorStore::ExchangeOrdinals(PowerRows(), "TxID = 6", "Power", "PowerID = 6", 1, "PowerID = 2",
                                                   2, moved, message));
    EXPECT_EQ(message, GridEditorStore::RefusalMessage(PowerRows()));
    // The ordinal column is a plain column of the table.
    EXPECT_FALSE(GridEditorStore::ExchangeOrdinals(PowerRows(), "TxID = 6", "Power = 0, TxID", "PowerID = 6", 1,
                                                   "PowerID = 6", 2, moved, message));
    EXPECT_EQ(Powers(), before);

    // The row of the record named goes.
    EXPECT_TRUE(GridEditorStore::DeleteRow(PowerRows(), "TxID = 6", "PowerID = 6", message)) << message.toStdString();
    EXPECT_EQ(Stored("select count(*) from TxPower where PowerID = 6"), "0");
}

// A new row gets its key when it is added and is stored later: it keeps that key unless another
// program on the same file stored a row under it meanwhile (or is storing one right then), and
// then goes under the next key with its field classes, without failing.
TEST_F(GridStoreTest, ANewRowIsStoredUnderAKeyNoOtherProgramHolds)
{
    const struct {
        const char* other;
        int holdMs;   // < 0: the other program has committed before the store
        int moved;
    } cases[] = {
        {"", -1, 0},
        {"insert into TxPower (PowerID, TxID, Power) values (%1, 6, 99)", -1, 1},
        {"insert into TxPower (PowerID, TxID, Power) values (%1, 6, 99)", 300, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        RecordsetPtr record = Rows("select * from TxPower where 1 = 0");
        record->AddNew();
        const qint32 shown = dd->GetNextKey("TxPower");
        record->Fields("PowerID").SetValue(shown);
        record->Fields("TxID").SetValue(6);
        record->Fields("Power").SetValue(5.0);
        const QString shownKey = dd->MakeSqlKey("TxPower", record);
        RecordsetPtr supp = dd->GetSuppFieldData("TxPower", shownKey);
        supp->AddNew();
        for (const auto& [column, value] : {std::pair<const char*, Variant>{"TableName", "TxPower"},
                                            {"SqlKey", shownKey}, {"FieldName", "Power"},
                                            {"LogicalRecordSqlKey", "TxID = 6"}, {"Class", 3}})
            supp->Fields(column).SetValue(value);
        supp->Update();
        std::unique_ptr<OtherWriter> other;
        if (*c.other) {
            other = std::make_unique<OtherWriter>(folder.filePath("KAVLO.mdb"),
                                                  QStringList{QString::fromLatin1(c.other).arg(shown)},
                                                  std::max(c.holdMs, 0));
            if (c.holdMs < 0) {
                EXPECT_EQ(other->Finish(), "");
            }
        }
        QString key, message;
        EXPECT_TRUE(GridEditorStore::StoreNewRow(PowerRows(), record, supp, false, key, message))
            << message.toStdString();
        if (other) {
            EXPECT_EQ(other->Finish(), "");
        }
        const qint32 stored = shown + c.moved;
        EXPECT_EQ(key, QStringLiteral("PowerID = %1").arg(stored));
        EXPECT_EQ(Stored(QStringLiteral("select Power from TxPower where PowerID = %1").arg(stored)), "5");
        EXPECT_EQ(Stored(QStringLiteral("select Class from Field_Supp where TableName = 'TxPower' and SqlKey = "
                                        "'PowerID = %1'")
                             .arg(stored)),
                  "3");
        if (c.moved) {
            EXPECT_EQ(Stored(QStringLiteral("select Power from TxPower where PowerID = %1").arg(shown)), "99");
        }
    }
}

// A file another program holds longer than the wait: each store says so and changes nothing.
TEST_F(GridStoreTest, AFileAnotherProgramHoldsIsReportedAndLeftAsItWas)
{
    data->SetBusyTimeout(50);
    const QString before = Powers() + "|" + Stored("select max(PowerID) from TxPower");
    OtherWriter other(folder.filePath("KAVLO.mdb"), {}, 1000);
    QString moved;
    const std::function<bool(QString&)> stores[] = {
        [&](QString& m) { return GridEditorStore::DeleteRow(PowerRows(), "TxID = 6", "PowerID = 6", m); },
        [&](QString& m) {
            return GridEditorStore::ExchangeOrdinals(PowerRows(), "TxID = 6", "Power", "PowerID = 6", 1, "PowerID = 6",
                                                     2, moved, m);
        },
        [&](QString& m) {
            RecordsetPtr record = Rows("select * from TxPower where 1 = 0");
            record->AddNew();
            record->Fields("PowerID").SetValue(dd->GetNextKey("TxPower"));
            record->Fields("TxID").SetValue(6);
            QString key;
            return GridEditorStore::StoreNewRow(PowerRows(), record, nullptr, false, key, m);
        },
    };
    for (const auto& store : stores) {
        QString message;
        EXPECT_FALSE(store(message));
        EXPECT_TRUE(message.contains("in use by another user or program")) << message.toStdString();
    }
    EXPECT_EQ(other.Finish(), "");
    EXPECT_EQ(Powers() + "|" + Stored("select max(PowerID) from TxPower"), before);
}

}  // namespace
