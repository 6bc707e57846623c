// The whole query: connectives and groups, location conditions over their two paths, frequency
// ranges, older versions, and the silent repair of broken lists.
#include "QueryFixture.h"

#include <functional>

using QueryCompose = QueryTest;
using C = clsQueryCondition;

namespace {
const QString kGI = QStringLiteral("General Information");
}

TEST_F(QueryCompose, ConnectivesAndGroupsCombineTheRecordsFound)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    // Stage 3 certifications (1), stage 2 (2), those with a station named "Harbor..." (2).
    const auto stage = [&](const char* s) {
        AddField(kGI, QStringLiteral("Certification"), QStringLiteral("Stage"), QStringLiteral("=="),
                 {QString::fromLatin1(s)});
    };
    const auto harbor = [&] {
        AddField(QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"), QStringLiteral("="),
                 {QStringLiteral("Harbor")});
    };
    const auto op = [&](qint32 t) { AddMarker(t); };

    // The comma operator runs its parts from left to right, which the list depends on, as each
    // call adds its row behind the one before.
    stage("3"), op(C::ctOr), stage("2");
    EXPECT_EQ(Found(builder->BuildSQL()), QStringLiteral("1,2"));

    builder->ClearConditionList();
    // Connectives are taken from left to right, without SQL's rule that AND binds tighter: (3 OR
    // 2) AND harbor leaves 2 alone, whereas 3 OR (2 AND harbor) would find 1 and 2. The brackets
    // that open the text hold the first pair together.
    stage("3"), op(C::ctOr), stage("2"), op(C::ctAnd), harbor();
    const QString sql = builder->BuildSQL();
    EXPECT_TRUE(sql.startsWith(QStringLiteral("(((")));
    EXPECT_EQ(Found(sql), QStringLiteral("2"));

    // Adjacent pieces bind tightest: 2 AND harbor, OR 3.
    builder->ClearConditionList();
    // Two conditions with no connective between them are joined by AND: 2 AND harbor finds 2, and
    // OR 3 adds 1.
    stage("2"), harbor(), op(C::ctOr), stage("3");
    EXPECT_EQ(Found(builder->BuildSQL()), QStringLiteral("1,2"));

    // A group keeps its OR inside: harbor AND (3 OR 2).
    builder->ClearConditionList();
    harbor(), op(C::ctGroupStart), stage("3"), op(C::ctOr), stage("2"), op(C::ctGroupEnd);
    EXPECT_EQ(Found(builder->BuildSQL()), QStringLiteral("2"));

    builder->ClearConditionList();
    EXPECT_EQ(builder->BuildSQL(), QString());
    EXPECT_FALSE(builder->QueryChanged());
}

TEST_F(QueryCompose, LocationConditionsOfACertificationLookThroughStagesAndStations)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    // Bald Mountain is a station location of 1; Harbor Point a stage location of 2.
    AddField(QStringLiteral("Stage Location"), QStringLiteral("Location"), QStringLiteral("City"),
             QStringLiteral("="), {QStringLiteral("Bald")});
    AddMarker(C::ctOr);
    AddField(QStringLiteral("Station Location"), QStringLiteral("Location"), QStringLiteral("City"),
             QStringLiteral("="), {QStringLiteral("Harbor Point")});
    // Each condition names the path that does not hold its value, so finding 1 and 2 shows that a
    // location condition searches both paths, whichever entity it names.
    EXPECT_EQ(Found(builder->BuildSQL()), QStringLiteral("1,2"));

    // A certification without any location value at either path matches an empty-equals test; the
    // two paths stay in their own group, so the user's OR still means OR.
    data->Execute(QStringLiteral("INSERT INTO Certification (CertificationID, System, Stage, Approved) "
                                 "VALUES (9, 'Bare', 1, 'Unapproved')"));
    builder->ClearConditionList();
    AddField(kGI, QStringLiteral("Certification"), QStringLiteral("Stage"), QStringLiteral("=="),
             {QStringLiteral("3")});
    AddMarker(C::ctOr);
    // To have no value on either path, both blank tests must hold. If the user's OR took in only
    // the first of them and the second were then added with AND, certification 1 would be lost,
    // since it has a station location. With the pair in its own group, stage 3 adds 1 to the 5 and
    // 9 found by the blank test.
    AddField(QStringLiteral("Stage Location"), QStringLiteral("Location"), QStringLiteral("City"),
             QStringLiteral("=="), {QString()});
    // 5, the trunking template, has no location at either path either.
    EXPECT_EQ(Found(builder->BuildSQL()), QStringLiteral("1,5,9"));
}

TEST_F(QueryCompose, FrequencyRangesOfEveryKind)
{
    // A blank high makes the range a single frequency. With bands off only points count, the fixed
    // frequency or the low end of a tuned range, which is why 136 finds transmitter 3. With bands
    // on an overlap is enough, so 150 to 170 finds both 136-174 and 148-174. With complete the
    // whole band must lie inside: 150 to 170 finds none, 130 to 180 finds both. Negate gives the
    // other transmitters.
    const struct {
        const char* mainTable;
        const char* keys;
        double low;
        const char* high;
        bool bands, complete, negate;
        const char* found;
        const char* handWritten;
    } cases[] = {
        // Transmitters: 2800 MHz fixed (2), tuned 136-174 (3), 148-174 (5) ...
        {"Transmitter", "TxID", 2800, "", false, false, false, "2", "TxID = 2"},
        {"Transmitter", "TxID", 150, "170", true, false, false, "3,5", "TxID in (3, 5)"},
        {"Transmitter", "TxID", 150, "170", true, true, false, "", "TxID = 0"},
        {"Transmitter", "TxID", 130, "180", true, true, false, "3,5", "TxID in (3, 5)"},
        {"Transmitter", "TxID", 136, "", false, false, false, "3", "TxID = 3"},
        {"Transmitter", "TxID", 150, "170", true, false, true, "1,2,4,6,7", "TxID not in (3, 5)"},
        {"Antenna", "AntID", 2800, "", true, false, false, "2", "AntID = 2"},
        {"Receiver", "RxID", 6175, "", true, false, false, "7", "RxID = 7"},
        {"Certification", "CertificationID", 2800, "", true, false, false, "2", "CertificationID = 2"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.mainTable) + " " + std::to_string(k.low) + " " + k.high);
        builder->ClearConditionList();
        // The record type is set before the condition is added, because changing it can drop
        // conditions from the list, as the end of BrokenListsAreRepaired shows.
        Query(QString::fromLatin1(k.mainTable), QString::fromLatin1(k.keys));
        QueryConditionPtr c = AddFrequency(k.low, QString::fromLatin1(k.high));
        c->FrequencySelectData.ConsiderBands = k.bands;
        c->FrequencySelectData.BandsComplete = k.complete;
        c->Negate = k.negate;
        const QString sql = builder->BuildSQL();
        ASSERT_TRUE(builder->SqlError().isEmpty()) << builder->SqlError().toStdString();
        EXPECT_EQ(Found(sql, QString::fromLatin1(k.keys)), QString::fromLatin1(k.found)) << sql.toStdString();
        EXPECT_EQ(Found(QString::fromLatin1(k.handWritten), QString::fromLatin1(k.keys)), QString::fromLatin1(k.found));
    }
    // A range without its lower frequency never becomes SQL: the query is not run.
    builder->ClearConditionList();
    Query(QStringLiteral("Transmitter"), QStringLiteral("TxID"));
    // The range stays in the list: ValidateQuery refuses the query instead of dropping the
    // condition, and BuildSQL then gives no text and leaves the reason in SqlError.
    AddFrequency(builder->BlankValue(), QStringLiteral("200"));
    EXPECT_FALSE(builder->ValidateQuery());
    EXPECT_EQ(builder->ConditionCount(), 1);
    EXPECT_EQ(builder->BuildSQL(), QString());
    EXPECT_TRUE(builder->SqlError().endsWith(QStringLiteral("cannot be run: it has no lower frequency.")))
        << builder->SqlError().toStdString();
    // This condition never enters the list, so no validation comes before the call:
    // FrequencyRangeTest itself has to refuse a blank value 1, the lower frequency.
    clsQueryCondition blank;
    blank.ConditionType = C::ctFrequency;
    blank.SetValues(1, QString());
    EXPECT_THROW(builder->FrequencyRangeTest(QStringLiteral("Transmitter"), QStringLiteral("qt"), blank, false),
                 VbError);
    // The points-only test of a single transmitter frequency reads as the query window shows it.
    builder->ClearConditionList();
    Query(QStringLiteral("Transmitter"), QStringLiteral("TxID"));
    // The condition holds MHz and the fields hold Hz, so 100 becomes 100000000. FixedFreqInd
    // decides which field is the point: FixedFreq when true, LowTuned when false.
    AddFrequency(100)->FrequencySelectData.ConsiderBands = false;
    EXPECT_TRUE(builder->BuildSQL().contains(QStringLiteral(
        "((qt.FixedFreqInd = True and qt.FixedFreq = 100000000) or (qt.FixedFreqInd = False and qt.LowTuned = "
        "100000000))")));
}

TEST_F(QueryCompose, OlderVersionsOnly)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    // The flag is a test of its own: with no condition in the list the query is still built. The
    // demo data holds no match, so both queries find nothing, and only the text can show that the
    // condition is joined by AND.
    builder->OlderRecordsOnly = true;
    const QString alone = builder->BuildSQL();
    EXPECT_FALSE(alone.isEmpty());
    EXPECT_EQ(Found(alone), QString());
    AddField(kGI, QStringLiteral("Certification"), QStringLiteral("Stage"), QStringLiteral("=="), {"3"});
    const QString both = builder->BuildSQL();
    EXPECT_TRUE(both.contains(QStringLiteral(") AND (")));
    EXPECT_EQ(Found(both), QString());
    // Without the IN-test form the wrapping still balances.
    builder->SetSql89(false);
    const QString bare = builder->BuildSQL();
    EXPECT_EQ(bare.count(u'('), bare.count(u')'));
}

TEST_F(QueryCompose, BrokenListsAreRepaired)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    // x: a valid field test. Types: 2 AND, 3 OR, 6 (, 7 ).
    const struct {
        QList<qint32> list;  // 1 = x
        const char* repaired;
    } cases[] = {
        {{2, 6, 1}, "6,1,7"},
        {{1, 7, 3, 1}, "6,1,7,3,1"},
        {{1, 7, 7, 1}, "6,6,1,7,7,1"},
        {{1, 2, 3, 1}, "1,2,1"},
        {{6, 3, 1, 7}, "6,1,7"},
        {{6, 1, 2, 7}, "6,1,7"},
        {{6, 2, 7, 1}, "1"},
        {{6, 6, 7, 7, 1}, "6,7,1"},
        {{}, ""},
    };
    for (const auto& k : cases) {
        builder->ClearConditionList();
        for (qint32 t : k.list) {
            if (t == 1)
                AddField(kGI, QStringLiteral("Certification"), QStringLiteral("Stage"), QStringLiteral("=="), {"1"});
            else
                AddMarker(t);
        }
        builder->ValidateQuery();
        EXPECT_EQ(Types().join(u','), QString::fromLatin1(k.repaired));
    }
    // Conditions that cannot become SQL for this record type go.
    builder->ClearConditionList();
    // These three are dropped without an error: a table that does not fit this record type, an
    // unknown field and an empty operator.
    AddField(QStringLiteral("Policy"), QStringLiteral("Policy"), QStringLiteral("LowFreq"), QStringLiteral("=="),
             {"1"});
    AddField(kGI, QStringLiteral("Certification"), QStringLiteral("NoSuchField"), QStringLiteral("=="), {"1"});
    AddField(kGI, QStringLiteral("Certification"), QStringLiteral("Stage"), QString(), {"1"});
    builder->SelectRow(builder->ConditionCount());
    builder->InsertCondition()->ConditionType = C::ctGeoSelect;
    // Dropping conditions counts as a repair, so the query is still valid, unlike one that holds a
    // value its field cannot take. What is left is the area condition, type 4.
    EXPECT_TRUE(builder->ValidateQuery());
    EXPECT_EQ(Types().join(u','), QStringLiteral("4"));
    // The change of record type takes out the area condition by itself; ValidateQuery is not
    // called again.
    Query(QStringLiteral("Transmitter"), QStringLiteral("TxID"));
    EXPECT_EQ(builder->ConditionCount(), 0);
}

// A condition that cannot be written as the list shows it (a value its field cannot take, a
// filter or operator that is no code, a frequency that is no number) stays in the list, and the
// query is not run: dropped, the query would find records its conditions never asked for.
TEST_F(QueryCompose, AConditionThatCannotBeWrittenAsItReadsStopsTheQueryNamingIt)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    const struct {
        const char* what;
        // This is a function so that the condition is added in its turn, after the loop has
        // cleared the list and put in the two rows before it.
        std::function<void()> add;
        const char* reason;
    } cases[] = {
        {"a letter for a number",
         [&] { AddField(kGI, QStringLiteral("Certification"), QStringLiteral("Stage"), QStringLiteral("=="), {"a"}); },
         "cannot be run: \"a\" is not a number."},
        {"a word for a date",
         [&] {
             AddField(kGI, QStringLiteral("Certification"), QStringLiteral("Timestamp"), QStringLiteral(">"), {"soon"});
         },
         "cannot be run: \"soon\" is not a date."},
        {"one value of a set that is no number",
         [&] {
             AddField(kGI, QStringLiteral("Certification"), QStringLiteral("Stage"), QStringLiteral("In"),
                      {"1", "x"});
         },
         "cannot be run: \"x\" is not a number."},
        {"an operator that is no code",
         [&] {
             AddField(kGI, QStringLiteral("Certification"), QStringLiteral("Stage"), QStringLiteral("=~"), {"1"});
         },
         "cannot be run: its operator \"=~\" is none the query builder knows."},
        {"a location filter that is no code",
         [&] {
             AddField(QStringLiteral("Stage Location"), QStringLiteral("Location"), QStringLiteral("City"),
                      QStringLiteral("$$"), {"a"})
                 ->Accepted = QStringLiteral("Maybe");
         },
         "its filter on accepted locations \"Maybe\" is not True, False or Both."},
        {"a pasted condition of no known kind", [&] { AddMarker(99); },
         "cannot be run: it is of the type 99, which the query builder does not know."},
        {"a frequency that is no number",
         [&] { AddFrequency(150)->SetValues(1, QStringLiteral("x")); },
         "cannot be run: its lower frequency is not a number."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        builder->ClearConditionList();
        // A good condition and an AND come first, so the one that cannot be written is number 3,
        // and the error has to give its true place in the list.
        AddField(QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"), QStringLiteral("$$"),
                 {"a"});
        AddMarker(C::ctAnd);
        k.add();
        // Some cases change the condition after adding it, so the rows are made again before they
        // are copied; otherwise the comparison below could be with texts from before the change.
        builder->RefreshConditionList();
        const QStringList rows = builder->Rows();
        EXPECT_FALSE(builder->ValidateQuery()) << "the repair leaves it as the user sees it";
        EXPECT_EQ(builder->BuildSQL(), QString());
        const QString error = builder->SqlError();
        EXPECT_TRUE(error.startsWith(QStringLiteral("Condition 3 ("))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(k.reason))) << error.toStdString();
        EXPECT_EQ(builder->ConditionCount(), 3);
        EXPECT_EQ(builder->Rows(), rows);
        EXPECT_EQ(builder->SqlToView(), QString());
        EXPECT_EQ(builder->SqlError(), error);
    }
    // Mended, the same list runs.
    builder->ClearConditionList();
    // AddField returns the condition that is in the list, so the new value takes effect without
    // adding it again. After the good build nothing is left of the errors from the cases above.
    AddField(kGI, QStringLiteral("Certification"), QStringLiteral("Stage"), QStringLiteral("=="), {"a"})
        ->SetValues(1, QStringLiteral("3"));
    EXPECT_FALSE(builder->BuildSQL().isEmpty()) << builder->SqlError().toStdString();
    EXPECT_TRUE(builder->SqlError().isEmpty());
}
