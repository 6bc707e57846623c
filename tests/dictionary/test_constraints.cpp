// The constraint language against a fixture record: every function word, the connectives without
// precedence, the operators, field references and literals, and the errors it raises.
#include "DictionaryFixture.h"
#include "FuzzRun.h"
#include "dictionary/DictionaryText.h"
#include <QElapsedTimer>

namespace {

// Stands in for the user's rights. Both answers are False until a test sets them.
class RoleStub : public AccessRightsView
{
public:
    bool certifier = false;
    bool reviewer = false;
    bool IsCertifier() const override { return certifier; }
    bool IsReviewEngineer() const override { return reviewer; }
};

// A one-row recordset made in memory with the given columns.
RecordsetPtr Fabricated(const QList<QPair<QString, Variant>>& values)
{
    auto rs = std::make_shared<db::Recordset>();
    // The columns have to exist before the recordset is opened, so the values are walked twice:
    // once for the columns and once to fill the row. A value of type int gets a number column and
    // everything else a text column of up to 255 characters.
    for (const auto& v : values)
        rs->Fields().Append(v.first, v.second.metaType().id() == QMetaType::Int ? db::adInteger : db::adVarWChar, 255);
    rs->Open();
    rs->AddNew();
    for (const auto& v : values)
        rs->Fields(v.first).SetValue(v.second);
    // Update stores the new row, and MoveFirst makes it the current one for the reader.
    rs->Update();
    rs->MoveFirst();
    return rs;
}

}  // namespace

// Holds what a constraint is evaluated against: a data row, the item whose constraint it is, and
// the class rows of that record. Tests replace these members to evaluate in another setting.
class ConstraintTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        // COLLATE NOCASE applies to comparisons made in SQL. The constraint language compares by
        // itself, and there 'pump' does not equal "Pump".
        data->ExecuteNative(
            "CREATE TABLE Probe (ProbeID LONG NOT NULL PRIMARY KEY, Power DOUBLE, TextNum TEXT(10) COLLATE NOCASE, "
            "Name TEXT(50) COLLATE NOCASE, EmDes TEXT(20) COLLATE NOCASE, NullField TEXT(10) COLLATE NOCASE, "
            "NullNumber DOUBLE, ModulationType TEXT(1) COLLATE NOCASE, RadarType TEXT(2) COLLATE NOCASE, "
            "PulseRiseTime DOUBLE, PulseFallTime DOUBLE, LowFreq DOUBLE, HighFreq DOUBLE, FixedFreqInd YESNO, "
            "FixedFreq DOUBLE, LowTuned DOUBLE, HighTuned DOUBLE, AcceptedLowFreq DOUBLE, AcceptedHighFreq DOUBLE)");
        // Columns not named here stay Null, among them NullField, NullNumber and all the
        // frequencies. TextNum is '3.0' on purpose: as a number it equals 3, as a text it does
        // not.
        Data("insert into Probe (ProbeID, Power, TextNum, Name, EmDes, ModulationType, RadarType, PulseRiseTime) "
             "values (1, 3, '3.0', 'Pump', '16K0MXX', 'P', '1', 0.00000005)");
        record = DataRows("select * from Probe");
        // The item is the field a function word without an argument refers to. Bare ISNULL is
        // therefore True here, and bare CLASS gives U, since NullField is Null and has no class
        // row.
        item = Fabricated({{"TableName", QString("Probe")}, {"FieldName", QString("NullField")}});
        // Class 3 for Power is what lets CLASS(Power) read as S.
        classes = Fabricated({{"FieldName", QString("Power")}, {"Class", 3}});
    }

    // Uses the members as they are at the time of the call, so a test can set record or item and
    // evaluate again. Note that assumeKye comes second here but last in EvaluateConstraint.
    bool Eval(const QString& expression, bool assumeKye = false, const QString& stage = {}, const QString& trunking = {})
    {
        return dd->EvaluateConstraint(expression, item, record, classes, stage, trunking, assumeKye);
    }

    RecordsetPtr record, item, classes;
    RoleStub roles;
};

TEST_F(ConstraintTest, ExpressionsEvaluateAsWritten)
{
    dd->SetAgencyCode("CG");
    // A connective takes everything to its right as one expression. "FALSE AND TRUE OR TRUE" is
    // read as FALSE AND (TRUE OR TRUE) and is False, where the usual precedence would make it
    // True. Brackets on the left restore the grouping: "(FALSE OR TRUE) AND TRUE" is True.
    struct Case {
        // A bare word is a field on the left of an operator but a literal on the right. "Name =
        // Name" thus compares "Pump" with the text "Name", while "[Name] = [Name]" compares the
        // field with itself. LIKE looks for the text anywhere, without regard to case, and % is an
        // ordinary character. Blanks inside an IN list count, so "(1, 3)" does not contain 3.
        const char* expression;
        bool expected;
    } cases[] = {
        {"", true}, {"   ", true}, {"()", true},
        {"TRUE", true}, {"FALSE", false}, {"true", true}, {"TRUE()", true}, {"NOT TRUE", false}, {"NOT FALSE", true},
        // no precedence: the right side of the first connective is again an expression
        {"TRUE OR FALSE AND FALSE", true}, {"FALSE AND TRUE OR TRUE", false}, {"TRUE and FALSE", false},
        {"FALSE or TRUE", true}, {"(FALSE OR TRUE) AND TRUE", true}, {"(TRUE) OR FALSE", true},
        {"(FALSE) and TRUE", false}, {"(TRUE)", true}, {"((FALSE) OR (TRUE))", true},
        // comparisons: "=" by text, "<" ... by number
        {"Power = 3", true}, {"TextNum = 3", false}, {"TextNum >= 3", true}, {"Power > 2.5", true},
        {"Power < 3", false}, {"Power <= 3", true}, {"Power <> 3", false}, {"Power != 4", true},
        {"Name = Pump", true}, {"Name = 'pump'", false}, {"Name = \"Pump\"", true},
        {"[Name] = [Name]", true}, {"Name = Name", false}, {"'Pump' = [Name]", true},
        {"Name LIKE UM", true}, {"Name LIKE %", false}, {"Name LIKE pu", true},
        {"Power IN (1,2,3)", true}, {"Power IN (1, 3)", false}, {"Power IN '(2,3)'", true},
        {"Power IN ('2','3')", true}, {"NullField IN ('',1)", false}, {"Power IN 3", true},
        // function words
        {"LOGINAGENCY = CG", true}, {"ISKYELOGIN", false}, {"ISCERTIFIER", false}, {"ISREVIEWENGINEER", false},
        {"MID(EmDes,5,1) = M", true}, {"MID([EmDes],1,3) = 16K", true}, {"MID(EmDes,4) = 0MXX", true},
        {"MOD(Power,2) = 1", true}, {"Power = MOD(7,4)", true},
        // a comma in the last position separates nothing: no empty last argument
        {"MID(EmDes,4,) = 0MXX", true}, {"MOD(Power,2,) = 1", true},
        {"ISNULL(NullField)", true}, {"ISNULL([Name])", false}, {"ISNULL", true}, {"NOT ISNULL(NullNumber)", false},
        {"CLASS(Power) = S", true}, {"CLASS([Name]) = U", true}, {"CLASS = U", true},
        {"MODULATIONTYPEVALID", true}, {"JUSTIFYSHORTRISETIMENEEDED", true},
        {"CUSTOM(anything)", false}, {"NOT CUSTOM", true},
        {"STAGE = 1", true}, {"ISTRUNKING", false}, {"ISAPPROVED", false}, {"ISATSTATIONTYPE(Fixed)", false},
    };
    // MID counts from 1: in '16K0MXX' the fifth character is M, and everything from the fourth on
    // is 0MXX. MOD(Power,2) is 3 modulo 2, which is 1. CUSTOM is False here because nothing is
    // connected to its event.
    for (const Case& c : cases)
        EXPECT_EQ(Eval(QString::fromLatin1(c.expression)), c.expected) << c.expression;
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(ConstraintTest, ContextAndLoginWords)
{
    dd->SetAgencyCode("CG");
    // The assumed login wins over the agency code set just above: LOGINAGENCY reads as AR although
    // the code is CG.
    EXPECT_TRUE(Eval("LOGINAGENCY = AR", true));
    EXPECT_TRUE(Eval("ISKYELOGIN", true));
    // From here on the login holds without the argument of Eval.
    dd->SetIsKyeLogin(true);
    EXPECT_TRUE(Eval("ISKYELOGIN"));
    // Stage and trunking come in as texts from the caller. Without them, the same words gave 1 and
    // False in the test above.
    EXPECT_TRUE(Eval("STAGE = 4", false, "4"));
    EXPECT_TRUE(Eval("ISTRUNKING", false, {}, "True"));
    roles.certifier = true;
    dd->SetAccessRights(&roles);
    EXPECT_TRUE(Eval("ISCERTIFIER"));
    // The two rights are asked for separately, so being a certifier does not make the user a
    // reviewer.
    EXPECT_FALSE(Eval("ISREVIEWENGINEER"));
}

TEST_F(ConstraintTest, CustomRaisesItsEventOnBothSides)
{
    QStringList seen;
    // The handler gets the call as written, "CUSTOM(yes)" and not just "yes", and answers through
    // the pointer. The answer becomes the value of the function word.
    QObject::connect(dd.get(), &clsDD_Dsp::CustomConstraint,
                     [&](const QString& argument, const RecordsetPtr&, const RecordsetPtr&, bool* result) {
                         seen << argument;
                         *result = argument.contains("yes");
                     });
    EXPECT_TRUE(Eval("CUSTOM(yes) OR CUSTOM(no)"));
    EXPECT_EQ(seen, QStringList({"CUSTOM(yes)", "CUSTOM(no)"}));   // the right side runs as well
    // With events disabled, CUSTOM is False without asking the handler. That is why seen keeps its
    // two entries.
    dd->SetDisableCustomEvents(true);
    EXPECT_FALSE(Eval("CUSTOM(yes)"));
    EXPECT_EQ(seen.size(), 2);
}

TEST_F(ConstraintTest, TextsItCannotEvaluateRaiseErrors)
{
    // None of these may quietly evaluate to False, since a constraint that cannot be read would
    // then look like one that is not met.
    const char* cases[] = {
        "(TRUE",                              // no closing bracket
        "NoSuchField = 1",                    // no such field
        "MID(Name) = x",                      // too few arguments
        "MOD(Power) = 1",
        "FREQOVERLAPS(REQUESTEDMODE,100)",
        "FREQOVERLAPS(REQUESTEDMODE,100,)",
        "NullField",                          // a Null field has no truth value
        "LOGINAGENCY",
        "NOT (TRUE)",                         // NOT before a group reads a field "(TRUE)"
        "Name = 'Rock and Roll'",             // the connective cuts the literal
        "MOD(Power,0) = 1",
    };
    for (const char* c : cases)
        EXPECT_THROW(Eval(QString::fromLatin1(c)), VbError) << c;
    // These three are caught by hand to check the error itself. A comma in last place adds no
    // argument, so "MID(Name,)" has one and "FREQOVERLAPS(REQUESTEDMODE,100,)" has two, both one
    // short.
    for (const char* c : {"MID(Name) = x", "MID(Name,) = x", "FREQOVERLAPS(REQUESTEDMODE,100,)"}) {
        try {
            Eval(QString::fromLatin1(c));
            // Reached only when no error was raised, which would otherwise pass unnoticed.
            ADD_FAILURE() << c;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Description(), "Too few arguments.") << c;
            EXPECT_EQ(e.Number(), -2147221504L + 514) << c;
        }
    }
}

TEST_F(ConstraintTest, FrequencyBandsOverlapClosedBelowOpenAbove)
{
    // The band asked for is 100 to 200, with 100 belonging to it and 200 not. A row of 50 to 100
    // overlaps and one of 200 to 300 does not. With an upper limit of 0 or Null, a lower limit of
    // 150 counts as the single frequency 150. Without a lower limit there is no overlap, even if
    // the upper one is 160.
    struct Case {
        // The kind decides which columns are read. A kind the function does not know gives False
        // and no error, although the row's 150 to 160 lies inside the band.
        const char* kind;
        const char* row;   // column list = values
        bool expected;
    } cases[] = {
        {"REQUESTEDMODE", "LowFreq = 200, HighFreq = 300", false},
        {"REQUESTEDMODE", "LowFreq = 50, HighFreq = 100", true},
        {"REQUESTEDMODE", "LowFreq = 150, HighFreq = 0", true},
        {"REQUESTEDMODE", "LowFreq = 50, HighFreq = 250", true},
        {"FREQUENCY", "FixedFreqInd = True, FixedFreq = 199", true},
        {"FREQUENCY", "FixedFreqInd = False, LowTuned = 10, HighTuned = Null", false},
        {"RXFREQUENCY", "FixedFreqInd = Null, LowTuned = 150, HighTuned = Null", true},
        {"ACCEPTEDMODE", "AcceptedLowFreq = Null", false},
        {"ACCEPTEDMODE", "AcceptedLowFreq = 120, AcceptedHighFreq = 130", true},
        {"OTHERKIND", "LowFreq = 150, HighFreq = 160", false},
        {"REQUESTEDMODE", "LowFreq = Null, HighFreq = 160", false},
    };
    for (const Case& c : cases) {
        // Each case names only some of the columns. The rest must go back to Null, or a value of
        // the case before would take part.
        Data(QStringLiteral("update Probe set LowFreq = Null, HighFreq = Null, FixedFreqInd = Null, FixedFreq = Null, "
                            "LowTuned = Null, HighTuned = Null, AcceptedLowFreq = Null, AcceptedHighFreq = Null"));
        Data(QStringLiteral("update Probe set ") + QString::fromLatin1(c.row));
        // The recordset was opened before the update, so it is read anew for each case.
        record = DataRows("select * from Probe");
        EXPECT_EQ(Eval(QStringLiteral("FREQOVERLAPS(%1,100,200)").arg(QString::fromLatin1(c.kind))), c.expected)
            << c.kind << " " << c.row;
    }
}

TEST_F(ConstraintTest, ReceiverSensitivityTakesTheBandOfItsFrequencyRow)
{
    // Here the frequency is not in the record itself. It is found through the RxFreq row that the
    // sensitivity points to.
    struct Case {
        const char* frequency;   // column list = values of the RxFreq row
        bool expected;
    } cases[] = {
        {"FixedFreqInd = True, FixedFreq = 150", true},
        {"FixedFreqInd = True, FixedFreq = 250", false},
        {"FixedFreqInd = False, LowTuned = 50, HighTuned = 100", true},
        {"FixedFreqInd = False, LowTuned = 150, HighTuned = Null", true},
        {"FixedFreqInd = Null, LowTuned = 150, HighTuned = 160", false},   // a Null indicator there fails the test
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        // Leaves a single RxFreq row per case. The update below has no condition and would change
        // every row there is.
        Data("delete from RxFreq");
        Data("delete from Sensitivity");
        Data("insert into RxFreq (RxFreqID, RxID) values (5, 1)");
        Data(QStringLiteral("update RxFreq set ") + QString::fromLatin1(c.frequency));
        // RxFreqID 5 is the link to the frequency row inserted above.
        Data("insert into Sensitivity (SensID, RxFreqID) values (9, 5)");
        // The item still names Probe. It is the kind SENSITIVITY in the expression that sends the
        // evaluation to RxFreq.
        record = DataRows("select * from Sensitivity");
        EXPECT_EQ(Eval("FREQOVERLAPS(SENSITIVITY,100,200)"), c.expected);
    }
}

TEST_F(ConstraintTest, FirstWordsAndVisibilityLists)
{
    // The word is cut from the text and not interpreted. "NOT Power > 3" gives NOT, MID gives its
    // first argument, a field in brackets keeps them, and FREQOVERLAPS comes back without its
    // closing bracket.
    struct Case {
        const char* expression;
        const char* word;
    } cases[] = {
        {"Power > 3", "Power"}, {"NOT Power > 3", "NOT"}, {"TRUE", ""}, {"(CUSTOM)", ""}, {"", ""},
        {"MID(EmDes,5,1) = K", "EmDes"}, {"FREQOVERLAPS(REQUESTEDMODE,1,2)", "FREQOVERLAPS(REQUESTEDMODE,1,2"},
        {"[Power] = 1", "[Power]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsDD_Dsp::ConstraintField(QString::fromLatin1(c.expression)), QString::fromLatin1(c.word))
            << c.expression;

    auto items = std::make_shared<db::Recordset>();
    for (const char* f : {"TableName", "FieldName", "VisibleConstraint"})
        items->Fields().Append(QString::fromLatin1(f), db::adVarWChar, 255);
    items->Open();
    // Each row shows one way a field can depend on others: by name, through the login, or through
    // a function word that reads fields of its own.
    const char* rows[][2] = {
        {"A", "ModulationType = 'P' AND LOGINAGENCY = CG"},
        {"B", "JUSTIFYSHORTRISETIMENEEDED"},
        {"C", "ISKYELOGIN or LOGINAGENCY = AR"},
        {"D", "FREQOVERLAPS(REQUESTEDMODE,1,2)"},
        {"E", "ISAPPROVED"},
        {"F", ""},
    };
    for (const auto& r : rows) {
        items->AddNew();
        items->Fields("TableName").SetValue(QString("Transmitter"));
        items->Fields("FieldName").SetValue(QString::fromLatin1(r[0]));
        items->Fields("VisibleConstraint").SetValue(QString::fromLatin1(r[1]));
        items->Update();
    }
    items->MoveFirst();
    // Moves to row B so that the checks below can tell a kept position from one that was reset to
    // the first row.
    items->MoveNext();   // the lists leave the caller's position alone
    const QStringList constraining = dd->GetVisibilityConstrainingItems(items);
    // Names come in the order they are first met and only once: LOGINAGENCY occurs in A and C but
    // is listed for A alone. A function word is replaced by the fields it reads, so D adds the
    // nine frequency fields and E adds Approved.
    EXPECT_EQ(constraining,
              QStringList({"ModulationType", "LOGINAGENCY", "PulseRiseTime", "PulseFallTime", "ISKYELOGIN", "FixedFreq",
                           "LowTuned", "HighTuned", "LowFreq", "HighFreq", "AcceptedLowFreq", "AcceptedHighFreq",
                           "AntLowerFreqLimit", "AntUpperFreqLimit", "Approved"}));
    EXPECT_EQ(CStr(items->Fields("FieldName").Value()), "B");
    const QStringList constrained = dd->GetVisibilityConstrainedItems(items);
    // D stays in the list because FREQOVERLAPS is a function whose fields the list knows.
    EXPECT_TRUE(constrained.contains("D"));
    EXPECT_FALSE(constrained.contains("B"));   // depends only on a function the list does not know
    EXPECT_FALSE(constrained.contains("C"));   // reads only the login
    EXPECT_EQ(CStr(items->Fields("FieldName").Value()), "B");
}

TEST_F(ConstraintTest, RecordLookupsFollowTheRelations)
{
    // The stage is 2.6 so that the result shows whether the fraction is cut off or rounded:
    // GetStage gives 2, not 3.
    Data("insert into Certification (CertificationID, Stage, Approved) values (7, 2.6, 'Approved')");
    // CertificationID 7 is the link that all the lookups from the station follow.
    Data("insert into Stations (StationID, CertificationID, SID, Name) values (70, 7, 'Fixed Station', 'North')");
    RecordsetPtr station = DataRows("select * from Stations where StationID = 70");
    RecordsetPtr certification = DataRows("select * from Certification where CertificationID = 7");
    EXPECT_EQ(dd->GetStage("Certification", certification), 2);
    EXPECT_EQ(dd->GetStage("Stations", station), 1);   // the certification's own tables are not its children
    EXPECT_TRUE(dd->IsApproved("Certification", certification));
    EXPECT_TRUE(dd->IsApproved("Stations", station));
    EXPECT_FALSE(dd->IsTrunking("Stations", station));
    // The same call was False just before. One Trunking row for the certification is enough to
    // turn it.
    Data("insert into Trunking (TrunkingID, CertificationID) values (1, 7)");
    EXPECT_TRUE(dd->IsTrunking("Stations", station));
    EXPECT_TRUE(dd->IsTrunking("Trunking", station));
    EXPECT_FALSE(dd->IsAtStationType("Fixed", "Stations", station));
    EXPECT_EQ(CStr(dd->GetRelatedFieldValue("Stations", station, "Certification", "Approved")), "Approved");
    // A field that does not exist in the related table gives an empty text and raises no error.
    EXPECT_EQ(dd->GetRelatedFieldValue("Stations", station, "Certification", "NoSuchField").toString(), "");
    // A text that is not a plain table name gives the empty text as well. The insert into Stations
    // below would fail if the second half had been carried out.
    EXPECT_EQ(dd->GetRelatedFieldValue("Stations", station, "Certification; drop table Stations", "x").toString(), "");
    // This station points to certification 8, for which the test adds no row.
    Data("insert into Stations (StationID, CertificationID, SID, Name) values (71, 8, 'Mobile', 'Orphan')");
    const Variant noRow =
        dd->GetRelatedFieldValue("Stations", DataRows("select * from Stations where StationID = 71"), "Certification", "Approved");
    EXPECT_TRUE(ddtext::IsText(noRow) && noRow.toString().isEmpty());   // no related row reads as the empty text, not Null

    // Item and record must belong to the same table here, because the relations are followed from
    // the item's table.
    item = Fabricated({{"TableName", QString("Stations")}, {"FieldName", QString("Name")}});
    record = station;
    // A dotted name on the left is fetched from the related certification. The word on the right
    // is the literal text Approved.
    EXPECT_TRUE(Eval("Certification.Approved = Approved"));
    EXPECT_TRUE(Eval("ISAPPROVED AND ISTRUNKING"));
    EXPECT_FALSE(Eval("Name = Certification.Approved"));   // bare on the right: a literal
    // This lookup starts from the text of a key and not from an open recordset.
    RecordsetPtr related = dd->GetRelatedRecord("Stations", "StationID = 70", "Certification");
    ASSERT_TRUE(related);
    EXPECT_EQ(CLng(related->Fields("CertificationID").Value()), 7);
}

TEST_F(ConstraintTest, AnyTextIsReadInOnePassWithBoundedNesting)
{
    // The long texts check that time grows only in step with length and that connectives do not
    // use up the stack. Only brackets count as nesting: 100000 connectives in a row are fine, 200
    // brackets are the most allowed. MOD takes the sign of its first argument, so -7 by 2 leaves
    // -1.
    struct Case {
        QString expression;
        bool expected;
    } cases[] = {
        // the smallest Long by -1 has the remainder 0, as every number by -1 has
        {QStringLiteral("MOD('-2147483648',-1) = 0"), true},
        {QStringLiteral("Power <> MOD(-2147483648,-1)"), true},
        {QStringLiteral("MOD(\"-7\",-1) = 0"), true},
        {QStringLiteral("MOD('-7',2) = -1"), true},
        {QStringLiteral("(TRUE) junk"), true},  // text after a group without a connective is not read
        {QStringLiteral("(FALSE)  AND  TRUE"), false},
        {QStringLiteral("((TRUE) OR FALSE) AND (FALSE OR (TRUE))"), true},
        {QStringLiteral("(").repeated(200) + QStringLiteral("FALSE") + QStringLiteral(")").repeated(200), false},
        {QStringLiteral("TRUE AND ").repeated(100000) + QStringLiteral("FALSE"), false},
        {QStringLiteral("FALSE or ").repeated(100000) + QStringLiteral("TRUE"), true},
        {QStringLiteral("(TRUE) AND ").repeated(50000) + QStringLiteral("(Power = 3)"), true},
        {QStringLiteral("TRUE OR ").repeated(50000) + QStringLiteral("(FALSE) AND FALSE"), true},
        // arguments past those a function reads are cut off in the same one pass
        {QStringLiteral("MID(EmDes,1,3") + QStringLiteral(",9").repeated(200000) + QStringLiteral(") = 16K"), true},
        {QStringLiteral("FREQOVERLAPS(OTHERKIND,1,2") + QStringLiteral(",'(x)'").repeated(100000) + QStringLiteral(")"), false},
    };
    QElapsedTimer clock;
    clock.start();
    // Only the first 60 characters go into a failure message, as some of these texts are hundreds
    // of thousands long.
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.expression), c.expected) << c.expression.left(60).toStdString();
    EXPECT_LT(clock.elapsed(), 60000) << "hangs on long constraints";  // a hang, not a speed: linear takes a second or two

    // 201 is the first depth refused. The other two are far deeper and check that the limit takes
    // effect before the stack runs out, also when each bracket follows a connective.
    for (const QString& deep : {QStringLiteral("(").repeated(201) + QStringLiteral("TRUE") + QStringLiteral(")").repeated(201),
                                QStringLiteral("(").repeated(64000) + QStringLiteral("TRUE") + QStringLiteral(")").repeated(64000),
                                QStringLiteral("TRUE AND (").repeated(16000) + QStringLiteral("TRUE") +
                                    QStringLiteral(")").repeated(16000)}) {
        try {
            Eval(deep);
            // Reached only if the text was evaluated, which would mean the limit had not been
            // applied.
            ADD_FAILURE() << "accepted " << deep.left(60).toStdString();
        } catch (const VbError& e) {
            EXPECT_TRUE(e.Description().contains(QStringLiteral("nested more than 200 brackets deep")))
                << e.Description().toStdString();
        }
    }
}

TEST_F(ConstraintTest, MutatedTextsEvaluateOrRaiseErrors)
{
    testsupport::FuzzOptions o;
    // The seeds are the string literals of this source file, so a case added above also becomes a
    // seed. The path has to be changed along with the file if it is moved or renamed.
    o.seeds = testsupport::LiteralsOf({QStringLiteral("tests/dictionary/test_constraints.cpp")});
    // Pieces put into the seeds. They are mostly halves of a construct, such as an open "MID(" or
    // a lone quote, so that texts break off in the middle. "MOD(", "-2147483648" and ",-1" can
    // join to form the division at the edge of the Long range.
    o.pieces = QStringList{"(", ")", " AND ", " OR ", "NOT ", "MOD(", "MID(", "-2147483648", ",-1", ",0", "TRUE", "FALSE",
                           "Power", " = ", " <= ", " IN ", " LIKE ", "[", "]", "'", "\"", ",", "ISNULL(", "CLASS(",
                           "FREQOVERLAPS(", "Name"};
    o.seed = 18;
    o.maxLength = 1 << 14;
    // Every text runs against the same record, item and classes from SetUp. Evaluation must
    // therefore leave them usable for the next text.
    testsupport::FuzzRun(o, [this](const QString& text) {
        try {
            Eval(text);
        } catch (const VbError& e) {
            // Raising a VbError is a proper outcome for a broken text, as long as it carries a
            // description or a number. An exception of another type is not caught here.
            EXPECT_FALSE(e.Description().isEmpty() && e.Number() == 0);
        }
    });
}

