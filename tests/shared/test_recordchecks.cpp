// Record checks before storing, on a small fixture database and a dictionary of the same shape.
#include "DbFixture.h"

#include "shared/DialogScripted.h"
#include "shared/RecordCheckDictionary.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

using namespace modKavloUtilities;

namespace {

// Transmitters (identified by Name, Approved, Timestamp, CoordinationID) used by certifications.
class FixtureDictionary : public RecordCheckDictionary
{
public:
    explicit FixtureDictionary(ConnectionPtr c) : conn(std::move(c)) {}
    ConnectionPtr DataConnection() override { return conn; }
    // Just one entity name differs from its table name, so a check that mixes up the two fails on
    // Tx Detail and on nothing else.
    QString EntityToTableName(const QString& entity) override
    {
        return entity == QLatin1String("Tx Detail") ? QStringLiteral("TxDetail") : entity;
    }
    QString EntityToLogicalRecordName(const QString& entity) override
    {
        return entity == QLatin1String("Tx Detail") ? QStringLiteral("Transmitter") : entity;
    }
    // A TxDetail row belongs to the logical record Transmitter, whose base table is Transmitter
    // and not TxDetail. That difference is what marks a detail row as lying below the top table.
    QString TablenameToLogicalRecordName(const QString& table) override
    {
        return table == QLatin1String("TxDetail") ? QStringLiteral("Transmitter") : table;
    }
    QString LogicalRecordToBaseTablename(const QString& lr) override { return lr; }
    QString LogicalRecordToEntityName(const QString& lr) override { return lr; }
    // The fields that together identify a record. For a Transmitter, Name is the part that
    // versions share, while the other three tell the versions apart. Anything else, here
    // Certification, is identified by Title alone.
    QStringList LogicalRecordIdFields(const QString& lr) override
    {
        if (lr == QLatin1String("Transmitter"))
            return {QStringLiteral("Name"), QStringLiteral("Approved"), QStringLiteral("Timestamp"),
                    QStringLiteral("CoordinationID")};
        return {QStringLiteral("Title")};
    }
    // The label ends up in the messages, so entity Transmitter and field Name give the
    // "Transmitter Name" that the tests expect. The logical record name is not used.
    QString ItemLabel(const QString& entity, const QString&, const QString& field) override
    {
        return entity + QLatin1Char(' ') + field;
    }
    QString MakeLogicalRecordSqlId(const QString& lr, const RecordsetPtr& row) override
    {
        // Nothing is excluded here. Splitting an empty string gives one empty entry, which equals
        // no field name, so all identity fields enter the condition.
        return MakePartialLogicalRecordSqlId(lr, row, QString());
    }
    // Builds an SQL condition from the row's current values, with the fields named in the
    // bar-separated list left out. Excluding Approved|Timestamp|CoordinationID for row 4 leaves
    // just the comparison of Name with Alpha. If every field were excluded, the result would be an
    // empty string.
    QString MakePartialLogicalRecordSqlId(const QString& lr, const RecordsetPtr& row, const QString& excluded) override
    {
        QStringList parts;
        const QStringList skip = excluded.split(QLatin1Char('|'));
        for (const QString& f : LogicalRecordIdFields(lr))
            if (!skip.contains(f))
                parts << f + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(row->Fields(f).Value());
        return parts.join(QStringLiteral(" and "));
    }
    // Similar means the same Name, whatever the approval, time and coordination. Rows 1 and 4 are
    // similar in this sense, while row 5 stands alone.
    QString MakeSimilarLogicalRecordSqlId(const QString& lr, const RecordsetPtr& row) override
    {
        return MakePartialLogicalRecordSqlId(lr, row, QStringLiteral("Approved|Timestamp|CoordinationID"));
    }
    // Returns one bare comparison that starts with the column name, such as TxID = 4. The join
    // queries below put "CertTx." directly in front of such a key, so a table prefix or a leading
    // bracket here would break them.
    QString MakeSqlKey(const QString& table, const RecordsetPtr& row) override
    {
        const QString key = table == QLatin1String("Certification") ? QStringLiteral("CertID") : QStringLiteral("TxID");
        return key + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(row->Fields(key).Value());
    }
    QString LogicalRecordTablenameToDisplayName(const QString&, const QString& table) override
    {
        return table == QLatin1String("Certification") ? QStringLiteral("Certification") : QStringLiteral("Transmitter");
    }
    // An empty name says that no record lies above this one. Only Transmitter has a parent in this
    // fixture.
    QString GetSuperLogicalRecordName(const QString& lr) override
    {
        return lr == QLatin1String("Transmitter") ? QStringLiteral("Certification") : QString();
    }
    // Walks up from a transmitter to the certifications that use it. The key is glued to
    // "CertTx.", so it must be a single comparison: with several joined by "and", only the first
    // would be qualified.
    RecordsetPtr GetParentLogicalRecords(const QString&, const QString& sqlKey, const ConnectionPtr& c) override
    {
        return open(QStringLiteral("select Certification.* from Certification inner join CertTx on Certification.CertID = "
                                   "CertTx.CertID where CertTx.")
                        + sqlKey,
                    c);
    }
    // Walks down from a certification to its transmitters. CertID = 1 gives rows 1, 4 and 5. The
    // unnamed parameters are ignored, so the result is not narrowed by them.
    RecordsetPtr GetChildLogicalRecords(const QString&, const QString& superKey, const QString&, const ConnectionPtr& c,
                                        bool) override
    {
        return open(QStringLiteral("select Transmitter.* from Transmitter inner join CertTx on Transmitter.TxID = "
                                   "CertTx.TxID where CertTx.")
                        + superKey,
                    c);
    }
    bool IsCertifier() override { return certifier; }

    static RecordsetPtr open(const QString& sql, const ConnectionPtr& c)
    {
        RecordsetPtr rs = modAdoUtilities::NewRecordset();
        // Forward-only and read-only: the caller can walk the rows once and cannot edit them.
        // Tests that change a row use the fixture's rows method instead.
        rs->Open(sql, c, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        return rs;
    }

    ConnectionPtr conn;
    // Public so that a test can switch the role between two calls. ApprovalDatesQuestion depends
    // on that.
    bool certifier = true;
};

class RecordChecksTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base must run first, since the statements below and the dictionary need its open
        // connection.
        DbTest::SetUp();
        // The data is chosen so that each rule has a near miss. Transmitters 1 and 4 share a name
        // but differ in approval and time, 5 has a name of its own, and all three are in
        // certification 1. The text columns that get compared ignore case through NOCASE. The
        // doubled quote stores O'K, and the one approval row has its recommending date still Null.
        exec(QStringLiteral(
            "CREATE TABLE Transmitter (TxID INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Approved TEXT COLLATE NOCASE, "
            "Timestamp DATETIME, CoordinationID INTEGER);"
            "CREATE TABLE TxDetail (DetailID INTEGER PRIMARY KEY, TxID INTEGER, Note TEXT);"
            "CREATE TABLE Certification (CertID INTEGER PRIMARY KEY, Title TEXT COLLATE NOCASE);"
            "CREATE TABLE CertTx (CertID INTEGER, TxID INTEGER);"
            "INSERT INTO Transmitter VALUES (1, 'Alpha', 'Approved', '2020-01-01 10:00:00', 7);"
            "INSERT INTO Transmitter VALUES (4, 'Alpha', 'Unapproved', '2021-01-01 10:00:00', 7);"
            "INSERT INTO Transmitter VALUES (5, 'Beta', 'Unapproved', '2021-01-01 10:00:00', 7);"
            "INSERT INTO Certification VALUES (1, 'Cert');"
            "INSERT INTO CertTx VALUES (1, 1), (1, 4), (1, 5);"
            "CREATE TABLE TxEmDes (TxEmDesID INTEGER PRIMARY KEY, TxFreqID INTEGER, EmDes TEXT COLLATE NOCASE);"
            "INSERT INTO TxEmDes VALUES (1, 10, '16K0F3E');"
            "CREATE TABLE Sensitivity (SensID INTEGER PRIMARY KEY, RxFreqID INTEGER, EmDes TEXT COLLATE NOCASE);"
            "INSERT INTO Sensitivity VALUES (1, 20, 'O''K');"
            "CREATE TABLE TxPower (PowerID INTEGER PRIMARY KEY, TxID INTEGER, Power DOUBLE);"
            "INSERT INTO TxPower VALUES (1, 5, 12.5);"
            "CREATE TABLE ApprovalAuthority (ID INTEGER PRIMARY KEY, ApprovingDateSigned DATETIME, "
            "RecommendingDateSigned DATETIME);"
            "INSERT INTO ApprovalAuthority VALUES (1, '2024-05-01 00:00:00', NULL);"));
        dictionary = std::make_unique<FixtureDictionary>(conn);
    }

    // The rows of the query, opened for editing.
    RecordsetPtr rows(const QString& sql)
    {
        // A keyset cursor with optimistic locking, because the tests add rows and change fields
        // through this recordset.
        RecordsetPtr rs = modAdoUtilities::NewRecordset();
        rs->Open(sql, conn, db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
        return rs;
    }
    // A new transmitter row, not stored.
    RecordsetPtr newTransmitter(int id, const Variant& name, const QString& approved, const QDateTime& stamp)
    {
        // Opening the whole table gives AddNew its columns. The new row stays pending in the
        // recordset, so the table itself is unchanged as long as the caller ends with
        // CancelUpdate. The name is a Variant so that Null can be tried as well.
        RecordsetPtr rs = rows(QStringLiteral("SELECT * FROM Transmitter"));
        rs->AddNew();
        rs->Fields(QStringLiteral("TxID")).SetValue(id);
        rs->Fields(QStringLiteral("Name")).SetValue(name);
        rs->Fields(QStringLiteral("Approved")).SetValue(approved);
        rs->Fields(QStringLiteral("Timestamp")).SetValue(stamp);
        // The same value as in all stored rows, so the coordination never sets a new row apart and
        // just name, approval and time decide.
        rs->Fields(QStringLiteral("CoordinationID")).SetValue(7);
        return rs;
    }

    std::unique_ptr<FixtureDictionary> dictionary;
    // t1 equals the timestamp of stored row 1, and t3 is later than all stored timestamps. A row
    // with t1 can therefore match an existing identity, while one with t3 cannot.
    const QDateTime t1{QDate(2020, 1, 1), QTime(10, 0)};
    const QDateTime t3{QDate(2023, 1, 1), QTime(10, 0)};
};

TEST_F(RecordChecksTest, IdentifyingItems)
{
    struct Case { Variant name; QString message; };
    const QString andReason = QStringLiteral("The string ' and ' is not permissible in the following item.  Use ' AND ' or ' & ' instead:");
    // An empty message stands for a valid name. "A|B and C" breaks two rules and expects the
    // message about ' and ', which fixes the order in which the rules are reported. The upper-case
    // " AND " passes, so that search is case-sensitive.
    const Case cases[] = {
        {QStringLiteral("Radio and more"), andReason + QStringLiteral("\r\n\r\n  Transmitter Name")},
        {QStringLiteral("A|B and C"), andReason + QStringLiteral("\r\n\r\n  Transmitter Name")},
        {QStringLiteral("A|B"), QStringLiteral("The vertical bar character ('|') is not allowed in the following item:\r\n\r\n  Transmitter Name")},
        {Null(), QStringLiteral("The following item may not be NULL:\r\n\r\n  Transmitter Name")},
        {QStringLiteral("Radio AND more"), QString()},
        {QStringLiteral("Radio & more"), QString()},
    };
    for (const Case& c : cases) {
        RecordsetPtr rs = newTransmitter(9, c.name, QStringLiteral("Unapproved"), t3);
        // Filled beforehand to show that a passing check leaves the caller's message alone and
        // does not clear it.
        QString message = QStringLiteral("kept");
        EXPECT_EQ(CheckIdentifyingItems(*dictionary, QStringLiteral("Transmitter"), rs, message), c.message.isEmpty());
        EXPECT_EQ(message, c.message.isEmpty() ? QStringLiteral("kept") : c.message);
        // Drops the pending row, so the next case starts from the same three stored transmitters.
        rs->CancelUpdate();
    }
}

TEST_F(RecordChecksTest, DuplicatesAndVersions)
{
    const QString unnecessary = QStringLiteral(
        "Attempting to create an unnecessary duplicate of an existing Transmitter.  You probably should have chosen 'Get "
        "Existing Transmitter'.  If you wish to make another version of an existing Transmitter, first Clone it.    "
        "Otherwise, give this Transmitter a unique name by changing one of the following items:\r\n\r\n  Transmitter Name");
    // The isNew flag matters most for the last case: Beta, Unapproved, t3 has the name of row 5
    // but not its timestamp. It is no exact duplicate, and it passes because the row counts as
    // already stored.
    struct Case { int id; const char* name; const char* approved; QDateTime stamp; bool isNew; QString message; };
    const Case cases[] = {
        // The same identity as row 1 under another key.
        {9, "Alpha", "Approved", t1, true, QStringLiteral("Duplicate of existing record.")},
        // Differs from row 4 only in its timestamp: an unnecessary duplicate when new...
        {9, "Alpha", "Unapproved", t3, true, unnecessary},
        // ...an approved one is not tested, and a stored one does not get the check.
        {9, "Gamma", "Approved", t3, true, QString()},
        {9, "Beta", "Approved", t3, true, QString()},
        {9, "Beta", "Unapproved", t3, false, QString()},
    };
    for (const Case& c : cases) {
        RecordsetPtr rs = newTransmitter(c.id, QLatin1String(c.name), QLatin1String(c.approved), c.stamp);
        QString message;
        // The expected result is derived from the message: no text means that the record may be
        // saved.
        EXPECT_EQ(ValidateRecordBeforeSave(*dictionary, QStringLiteral("Transmitter"), rs, c.isNew, message),
                  c.message.isEmpty())
            << c.name << " " << c.approved;
        EXPECT_EQ(message, c.message) << c.name << " " << c.approved;
        rs->CancelUpdate();
    }
    // A stored row is no duplicate of itself.
    RecordsetPtr own = rows(QStringLiteral("SELECT * FROM Transmitter WHERE TxID = 5"));
    QString message;
    // Row 5 of course matches its own identity in the table. The check passes because a row with
    // the same key is not counted.
    EXPECT_TRUE(CheckExactDuplicate(*dictionary, QStringLiteral("Transmitter"), own, message));
    // Rows of lower tables pass the top-table checks at once.
    RecordsetPtr detail = rows(QStringLiteral("SELECT * FROM TxDetail"));
    EXPECT_TRUE(CheckExactDuplicate(*dictionary, QStringLiteral("Tx Detail"), detail, message));
}

TEST_F(RecordChecksTest, AnotherVersionInTheSameCertification)
{
    // Row 4 is another version of row 1 (same name), and both are in certification 1.
    RecordsetPtr rs = rows(QStringLiteral("SELECT * FROM Transmitter WHERE TxID = 4"));
    QString message;
    // Row 4 leads up to certification 1, and from there down to rows 1, 4 and 5. Row 1 has the
    // same name under another key, so the check must refuse.
    EXPECT_FALSE(CheckOtherVersionInSuperRecord(*dictionary, QStringLiteral("Transmitter"), rs, message));
    EXPECT_EQ(message, QStringLiteral("You are attempting to create another version of this Transmitter that is already "
                                      "part of this (or another) Certification.  Give this Transmitter a unique name by "
                                      "changing one of the following items:\r\n\r\n  Transmitter Name"));
    RecordsetPtr beta = rows(QStringLiteral("SELECT * FROM Transmitter WHERE TxID = 5"));
    message.clear();
    // Beta sits in the same certification, but no other row there has its name. Sharing a
    // certification is not enough to fail.
    EXPECT_TRUE(CheckOtherVersionInSuperRecord(*dictionary, QStringLiteral("Transmitter"), beta, message));
    RecordsetPtr cert = rows(QStringLiteral("SELECT * FROM Certification"));
    // A certification has no super record, so there is nowhere to look for another version and the
    // check passes.
    EXPECT_TRUE(CheckOtherVersionInSuperRecord(*dictionary, QStringLiteral("Certification"), cert, message));
}

TEST_F(RecordChecksTest, ItemRules)
{
    // The column is the one that ties a row to its parent, and the value picks that parent. The
    // same designator or power is refused under a parent that already has it, such as frequency
    // 10, and allowed under another, such as 11.
    struct Case { const char* entity; QString sql; const char* column; Variant value; bool valid; };
    const QString emDesDup = QStringLiteral("Duplicate Emission Designators within a frequency are not permitted.");
    const Case cases[] = {
        {"Emission Designator", QStringLiteral("SELECT * FROM TxEmDes"), "TxFreqID", 10, false},
        {"Emission Designator", QStringLiteral("SELECT * FROM TxEmDes"), "TxFreqID", 11, true},
        {"Sensitivity", QStringLiteral("SELECT * FROM Sensitivity"), "RxFreqID", 20, false},
        {"Power", QStringLiteral("SELECT * FROM TxPower"), "TxID", 5, false},
        {"Power", QStringLiteral("SELECT * FROM TxPower"), "TxID", 6, true},
    };
    for (const Case& c : cases) {
        RecordsetPtr rs = rows(c.sql);
        rs->AddNew();  // own key still Null: compared with every row
        rs->Fields(QLatin1String(c.column)).SetValue(c.value);
        // Each new row repeats the value already stored in its table, so only the parent decides
        // the outcome. The apostrophe in O'K also has to survive the search: put unescaped into an
        // SQL text, it would end the literal early.
        if (QLatin1String(c.entity) == QLatin1String("Power"))
            rs->Fields(QStringLiteral("Power")).SetValue(12.5);
        else
            rs->Fields(QStringLiteral("EmDes")).SetValue(QLatin1String(c.entity) == QLatin1String("Sensitivity")
                                                              ? QStringLiteral("O'K") : QStringLiteral("16K0F3E"));
        QString message;
        EXPECT_EQ(ValidateItemRules(*dictionary, QLatin1String(c.entity), rs, true, message), c.valid) << c.entity;
        if (!c.valid) {
            // Sensitivity rows are compared by emission designator too, so they share that
            // message. Only Power has wording of its own.
            EXPECT_EQ(message, QLatin1String(c.entity) == QLatin1String("Power")
                                   ? QStringLiteral("Duplicate Powers within a transmitter are not permitted.")
                                   : emDesDup);
        }
        rs->CancelUpdate();
    }
    // Editing the only row with that designator: its own key is left out.
    RecordsetPtr own = rows(QStringLiteral("SELECT * FROM TxEmDes WHERE TxEmDesID = 1"));
    QString message;
    EXPECT_TRUE(ValidateItemRules(*dictionary, QStringLiteral("Emission Designator"), own, false, message));
}

TEST_F(RecordChecksTest, ApprovalDatesQuestion)
{
    ScopedScriptedDialogs dialogs;
    RecordsetPtr rs = rows(QStringLiteral("SELECT * FROM ApprovalAuthority"));
    QString message;
    // Someone who is not a certifier gets no question although the two dates differ. No answer is
    // queued for this call, and the empty list confirms that none was needed.
    dictionary->certifier = false;
    EXPECT_TRUE(ValidateItemRules(*dictionary, QStringLiteral("Approval Authority"), rs, false, message));
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    dictionary->certifier = true;
    // Answering Yes copies the approving date over the recommending one, so the Null becomes
    // 2024-05-01 in the open recordset.
    dialogs.Answer(vbYes);
    EXPECT_TRUE(ValidateItemRules(*dictionary, QStringLiteral("Approval Authority"), rs, false, message));
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Last()->title, QStringLiteral("Dates Signed Not Identical"));
    EXPECT_EQ(dialogs.Last()->buttons, vbYesNo);
    EXPECT_EQ(rs->Fields(QStringLiteral("RecommendingDateSigned")).Value().toDateTime(),
              QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    // Now the same: no question.
    EXPECT_TRUE(ValidateItemRules(*dictionary, QStringLiteral("Approval Authority"), rs, false, message));
    // The list was not cleared, so a size of still 1 means that the last call asked nothing.
    EXPECT_EQ(dialogs.Shown().size(), 1);
    // The copied date is still a pending edit. Cancelling discards it and leaves the stored row
    // with its Null.
    rs->CancelUpdate();
}

TEST(EmissionBandwidth, Designators)
{
    struct Case { const char* designator; double hz; };
    // The unit letter stands where the decimal point would be and also scales the number: 16K0 is
    // 16.0 times 1000, 2K70 is 2700, 1M25 is 1250000, and K270 is 0.270 times 1000, thus 270.
    // Without a unit letter the digits are plain hertz, as in 12F3E. Lower case works as well, and
    // what follows the bandwidth is ignored.
    for (const Case& c : {Case{"16K0F3E", 16000}, Case{"2K70", 2700}, Case{"100HF3E", 100}, Case{"1M25", 1250000},
                          Case{"12F3E", 12}, Case{"K270", 270}, Case{"16k0f3e", 16000}, Case{"0", 0}, Case{"3G00", 3e9}})
        EXPECT_DOUBLE_EQ(EmissionBandwidthHz(QString::fromLatin1(c.designator)).toDouble(), c.hz) << c.designator;
    EXPECT_TRUE(IsNull(EmissionBandwidthHz(Null())));
    EXPECT_TRUE(IsNull(EmissionBandwidthHz(QString())));
    // F3E has no leading bandwidth, so the result is Null and not zero. The designator "0" above
    // does give a real 0, and callers can tell the two apart.
    EXPECT_TRUE(IsNull(EmissionBandwidthHz(QStringLiteral("F3E"))));
}

}  // namespace
