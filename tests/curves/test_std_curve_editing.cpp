// Storing, deleting and checking standard curves as the standard-curve dialog edits them.
#include "StdCurveFixture.h"

#include "curves/StdCurveChecks.h"
#include "curves/StdCurveStore.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

namespace {

// The certifier right is fixed at construction and the review engineer right is always refused, so
// the cases below differ in the certifier right alone.
class Rights : public AccessRightsView {
public:
    explicit Rights(bool certifier) : m_certifier(certifier) {}
    bool IsCertifier() const override { return m_certifier; }
    bool IsReviewEngineer() const override { return false; }

private:
    bool m_certifier;
};

class StdCurveStoreTest : public StdCurveTest {
protected:
    // The base set-up has to run first, because dd is used right after it. Tests start with a
    // certifier's rights, and those about refusals switch to the engineer.
    void SetUp() override
    {
        StdCurveTest::SetUp();
        dd->SetAccessRights(&certifier);
    }
    QString Scalar(const QString& sql) { return CStr(modAdoUtilities::ScalarQuery(data, sql)); }
    qint32 Count(const QString& sql) { return modAdoUtilities::QueryRecordCount(data, sql); }
    // Reads one column of a curve's segments by ascending key, so the list shows the order in
    // which the keys were given out. The field name goes into the SQL as it is and must be a
    // column of StdCurveSegment.
    QStringList SegmentColumn(qint32 id, const QString& field)
    {
        QStringList values;
        RecordsetPtr rs = data->Execute(QStringLiteral("select ") + field +
                                        QStringLiteral(" from StdCurveSegment where StdCurveID = ") +
                                        QString::number(id) + QStringLiteral(" order by StdCurveSegmentID"));
        for (; !rs->IsEOF(); rs->MoveNext())
            values << CStr(rs->Fields(0).Value());
        return values;
    }
    // Builds a curve that passes as a whole: two segments that meet at 100, and two criteria rows
    // of which the second is empty. The name is passed on untrimmed, so a test can see what Save
    // makes of it.
    StdCurveContents Curve(const QString& name, bool approved = false)
    {
        StdCurveContents c;
        c.name = name;
        c.entityCodes = QStringList{"RFFundamentalCurve", "Harmonic"};
        c.approved = approved;
        // Cell order is lower X, operator, X variable, operator, upper X, Y variable, operator, Y
        // limit, severity. Index 4 is read back as XHigh and index 8 as Severity.
        c.segments = {{"0", "<=", "Fd", "<", "100", "dB", "<=", "0", "FAILURE"},
                      {"100", "<=", "Fd", "<=", "infinite", "dB", "<=", "-40", "WARNING"}};
        // Id 0 stands for a curve not stored yet; its recordset is used here for the columns, and
        // the rows are added below.
        c.criteria = StdCurveStore(*dd, data).LoadCriteria(0);
        for (const QStringList& row : {QStringList{"VHF", "1", "2", "", ""}, QStringList{"", "", "", "", ""}}) {
            c.criteria->AddNew();
            const QStringList fields{"Qualifier", "Criteria1", "Criteria2", "Criteria3", "Criteria4"};
            // Empty cells are skipped, so their fields are never set. For the second row that
            // means all five, which makes it the empty row Save has to drop.
            for (int i = 0; i < fields.size(); ++i)
                if (!row.at(i).isEmpty())
                    c.criteria->Fields(fields.at(i)).SetValue(row.at(i));
            c.criteria->Update();
        }
        return c;
    }
    // Makes a curve count as used by an approved check, through a check row and a link row. Both
    // keys are fixed at 900, so a second call in the same test would repeat them.
    void MarkUsedByApprovedCheck(qint32 curveID)
    {
        data->Execute(QStringLiteral("insert into ComplianceCheck (ComplianceCheckID, Name, Approved) values "
                                     "(900, 'Mask check', 'Approved')"));
        data->Execute(QStringLiteral("insert into ComplianceCheckStdCurve (ComplianceCheckStdCurveID, "
                                     "ComplianceCheckID, StdCurveID) values (900, 900, ") +
                      QString::number(curveID) + u')');
    }

    // Kept as members because dd is handed only their addresses, which must stay valid for as long
    // as a test uses dd.
    Rights certifier{true}, engineer{false};
};

TEST_F(StdCurveStoreTest, NewCurveIsStoredWithItsSegmentsInOrderCriteriaAndTimestamp)
{
    // Read before the save, since the new curve is expected to take the highest key plus one.
    const qint32 before = Scalar(QStringLiteral("select max(StdCurveID) from StdCurve")).toInt();
    StdCurveStore store(*dd, data);
    // Id 0 asks for a new curve. The blanks around the name must be gone when it is read back as
    // "Mask A".
    const qint32 id = store.Save(0, Curve(QStringLiteral("  Mask A  ")));
    ASSERT_EQ(id, before + 1);
    const QString key = QStringLiteral(" from StdCurve where StdCurveID = ") + QString::number(id);
    EXPECT_EQ(Scalar(QStringLiteral("select Name") + key), QStringLiteral("Mask A"));
    EXPECT_EQ(Scalar(QStringLiteral("select Entities") + key), QStringLiteral("RFFundamentalCurve|Harmonic"));
    EXPECT_FALSE(Scalar(QStringLiteral("select Timestamp") + key).isEmpty());
    // Only the difference from "Approved" is checked, so the wording for an unapproved curve stays
    // open.
    EXPECT_NE(Scalar(QStringLiteral("select Approved") + key), QStringLiteral("Approved"));
    EXPECT_EQ(SegmentColumn(id, QStringLiteral("XHigh")), (QStringList{"100", "infinite"}));
    EXPECT_EQ(SegmentColumn(id, QStringLiteral("Severity")), (QStringList{"FAILURE", "WARNING"}));
    // The empty criteria row is not kept.
    EXPECT_EQ(Count(QStringLiteral("select * from StdCurveCriteria where StdCurveID = ") + QString::number(id)), 1);
    EXPECT_TRUE(dialogs.Shown().isEmpty());

    // A second store rewrites the segments under new keys, in the same order.
    const QString firstKeys = Scalar(QStringLiteral("select min(StdCurveSegmentID) from StdCurveSegment where StdCurveID = ") +
                                     QString::number(id));
    StdCurveContents again = Curve(QStringLiteral("Mask A"), true);
    // With the segments swapped, reading "infinite" before "100" can only come from the new list,
    // not from rows left over from the first save.
    std::swap(again.segments[0], again.segments[1]);
    ASSERT_EQ(store.Save(id, again), id);
    EXPECT_EQ(SegmentColumn(id, QStringLiteral("XHigh")), (QStringList{"infinite", "100"}));
    EXPECT_GT(Scalar(QStringLiteral("select min(StdCurveSegmentID) from StdCurveSegment where StdCurveID = ") +
                     QString::number(id)).toInt(),
              firstKeys.toInt());
    EXPECT_EQ(Scalar(QStringLiteral("select Approved") + key), QStringLiteral("Approved"));
}

TEST_F(StdCurveStoreTest, AFailureHalfwayLeavesTheStoredCurveAsItWas)
{
    // Every insert of a criteria row now fails with this text. In SQLite, ABORT undoes only the
    // failing statement, so whatever Save wrote before it would remain unless Save took it back
    // itself.
    data->ExecuteNative(QStringLiteral("CREATE TRIGGER refuse_criteria BEFORE INSERT ON StdCurveCriteria "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    StdCurveStore store(*dd, data);
    const QStringList segmentsBefore = SegmentColumn(2, QStringLiteral("Y"));
    const QString nameBefore = Scalar(QStringLiteral("select Name from StdCurve where StdCurveID = 2"));
    // The new contents differ from the stored curve in name and segments, so a half-finished save
    // would show in the comparisons below. A result of 0 means nothing was stored.
    EXPECT_EQ(store.Save(2, Curve(QStringLiteral("Renamed"))), 0);
    EXPECT_EQ(SegmentColumn(2, QStringLiteral("Y")), segmentsBefore);
    EXPECT_EQ(Scalar(QStringLiteral("select Name from StdCurve where StdCurveID = 2")), nameBefore);
    // The criteria row that was there before must still be there, though its replacements were
    // refused.
    EXPECT_EQ(Count(QStringLiteral("select * from StdCurveCriteria where StdCurveID = 2")), 1);
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_TRUE(dialogs.Shown().front().text.contains(QStringLiteral("disk full")));
}

TEST_F(StdCurveStoreTest, RightsAndApprovalRefuseBeforeAnythingIsWritten)
{
    // Curve 2 is not approved itself; this link makes it a curve that an approved check depends
    // on. Curve 1 is already approved in the demo data.
    MarkUsedByApprovedCheck(2);
    struct Case {
        const char* what;
        qint32 id;
        bool certifier;
        bool approve;
        bool refused;
    };
    // The fourth and fifth cases differ only in the approval: a certifier may change a curve in
    // use but not newly approve it. The accepted cases come last because all cases share one
    // database, and a case placed after them would find curves 1 and 2 already rewritten.
    const Case cases[] = {
        {"approved curve, not a certifier", 1, false, true, true},
        {"curve of an approved check, not a certifier", 2, false, false, true},
        {"approving, not a certifier", 0, false, true, true},
        {"approval of a curve an approved check uses", 2, true, true, true},
        {"a certifier changes a curve an approved check uses", 2, true, false, false},
        {"a certifier changes an approved curve", 1, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dd->SetAccessRights(c.certifier ? &certifier : &engineer);
        // Dialogs add up over the cases, so they are cleared for the count of exactly one below to
        // hold.
        dialogs.ClearShown();
        // Counted over all curves, so a refused save that added or removed rows anywhere would
        // show. The counts are taken anew for each case because an accepted save may change them.
        const qint32 segments = Count(QStringLiteral("select * from StdCurveSegment"));
        const qint32 curves = Count(QStringLiteral("select * from StdCurve"));
        const qint32 stored = StdCurveStore(*dd, data).Save(c.id, Curve(QStringLiteral("X"), c.approve));
        EXPECT_EQ(stored == 0, c.refused);
        if (c.refused) {
            EXPECT_EQ(Count(QStringLiteral("select * from StdCurveSegment")), segments);
            EXPECT_EQ(Count(QStringLiteral("select * from StdCurve")), curves);
            ASSERT_EQ(dialogs.Shown().size(), 1);
            EXPECT_TRUE(dialogs.Shown().front().text.endsWith(QStringLiteral("Nothing was stored.")));
        }
    }
}

// Deletion follows the approval: an engineer may remove curve 2, which is unapproved and in no
// approved check here, but not curve 1.
TEST_F(StdCurveStoreTest, DeleteRemovesTheCurveWithItsRowsUnlessRefused)
{
    dd->SetAccessRights(&engineer);
    StdCurveStore store(*dd, data);
    EXPECT_FALSE(store.Delete(1));  // approved: a certifier's to delete
    EXPECT_EQ(Count(QStringLiteral("select * from StdCurve where StdCurveID = 1")), 1);
    EXPECT_FALSE(store.Delete(0));  // never stored: nothing to delete
    EXPECT_TRUE(store.Delete(2));
    // Segments and criteria are looked up by the curve's key, so rows left behind without their
    // curve would be found.
    for (const char* table : {"StdCurve", "StdCurveSegment", "StdCurveCriteria"})
        EXPECT_EQ(Count(QStringLiteral("select * from ") + QString::fromLatin1(table) +
                        QStringLiteral(" where StdCurveID = 2")),
                  0)
            << table;
}

// A check that loses a curve has changed, so its timestamp must move along with the removal of the
// link row.
TEST_F(StdCurveStoreTest, DeletingACurveStampsTheChecksThatLoseIt)
{
    data->Execute(QStringLiteral("insert into ComplianceCheck (ComplianceCheckID, Name, Approved, [Timestamp]) values "
                                 "(901, 'Mask check 2', 'Unapproved', #1/1/2020#)"));
    data->Execute(QStringLiteral("insert into ComplianceCheckStdCurve (ComplianceCheckStdCurveID, ComplianceCheckID, "
                                 "StdCurveID) values (901, 901, 2)"));
    // Gives check 1 the same old date as check 901, so a new stamp is sure to differ from the one
    // read before the deletion.
    data->Execute(QStringLiteral("update ComplianceCheck set [Timestamp] = #1/1/2020# where ComplianceCheckID = 1"));
    struct Case {
        const char* what;
        qint32 curve;
        qint32 check;
        bool certifier;
    };
    const Case cases[] = {
        {"an unapproved check, not a certifier", 2, 901, false},
        {"an approved curve of an approved check, a certifier", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dd->SetAccessRights(c.certifier ? &certifier : &engineer);
        // Holds the where clause for the check, used for the link rows and for the check's own
        // row.
        const QString check = QStringLiteral(" where ComplianceCheckID = ") + QString::number(c.check);
        const QString before = Scalar(QStringLiteral("select Timestamp from ComplianceCheck") + check);
        ASSERT_TRUE(StdCurveStore(*dd, data).Delete(c.curve));
        // Counts all curves linked to the check, not just the deleted one. It comes to 0 because
        // each of the two checks had a single curve.
        EXPECT_EQ(Count(QStringLiteral("select * from ComplianceCheckStdCurve") + check), 0);
        EXPECT_NE(Scalar(QStringLiteral("select Timestamp from ComplianceCheck") + check), before);
    }
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

// Each faulty input is made from one good segment by changing as few cells as possible, so a
// refusal can be traced to that change.
TEST(StdCurveChecks, ValidationNamesTheFirstFault)
{
    const QStringList ok{"0", "<=", "Fd", "<", "100", "dB", "<=", "-40", "FAILURE"};
    struct Case {
        const char* what;
        QString name;
        QStringList entities;
        std::vector<QStringList> segments;
        QString message;  // empty: passes; a text: the message starts with it
    };
    QStringList blankY = ok;
    // Index 7 is the Y limit. The message counts rows from 1 but columns from 0, so this cell in
    // the second segment is reported as row 2 column 7.
    blankY[7] = QString();
    QStringList pavg = ok;
    pavg[7] = QStringLiteral("pavg*2");
    QStringList badX = ok;
    // A formula that breaks off after its operator, so it cannot compile.
    badX[4] = QStringLiteral("100+");
    QStringList unparsedX = badX;
    // The broken "100+" is still in the upper X cell. With FdAtdB in the lower one the X text is
    // not parsed, so the segment passes all the same.
    unparsedX[0] = QStringLiteral("FdAtdB(3");
    QStringList otherCase = badX;
    // The exemption depends on the exact letters: with FdAtDb the X text is parsed, and the
    // segment is refused.
    otherCase[0] = QStringLiteral("FdAtDb(3");
    QStringList plainNames = ok;
    plainNames[7] = QStringLiteral("X+G+DEV");
    // A message of "?" asks for a refusal without fixing its wording, for cases where the text
    // comes from the formula compiler.
    const Case cases[] = {
        {"blank name", "   ", {"Fundamental"}, {ok}, "Curve Name may not be blank"},
        {"no entity", "A", {}, {ok}, "At least one Entity must be specified."},
        {"no segment", "A", {"Fundamental"}, {}, "At least one curve segment must be entered."},
        {"blank cell", "A", {"Fundamental"}, {ok, blankY},
         "All cells in segments may not be blank.  Cell at row 2 column  7 is blank."},
        {"fundamental-only symbol, fundamental only", "A", {"Fundamental"}, {pavg}, ""},
        {"fundamental-only symbol with another entity", "A", {"Fundamental", "Harmonic"}, {pavg},
         "The following symbols may ONLY be used when testing Fundamental curves."},
        {"names that only contain such symbols", "A", {"Harmonic"}, {plainNames}, ""},
        {"formula that does not compile", "A", {"Fundamental"}, {badX}, "?"},
        {"X text holding FdAtdB is not parsed", "A", {"Fundamental"}, {unparsedX}, ""},
        {"FdAtDb in other letter case is parsed", "A", {"Fundamental"}, {otherCase}, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StdCurveFormulas formulas;
        const StdCurveCheck check = ValidateCurve(c.name, c.entities, c.segments, formulas);
        // The empty message has to be handled first: every text starts with the empty string, so
        // the last branch would accept any result for it.
        if (c.message.isEmpty())
            EXPECT_TRUE(check.Passed()) << check.message.toStdString();
        else if (c.message == u"?")
            EXPECT_FALSE(check.Passed());
        else
            EXPECT_TRUE(check.message.startsWith(c.message)) << check.message.toStdString();
    }
}

TEST(StdCurveChecks, OddFormulaTextsAreRefusedOrAcceptedWithoutHarm)
{
    // Texts a user may type into the formula box; each gets an answer, refused ones a reason.
    const QString nested = QString(200, u'(') + QStringLiteral("DbAtFd(") + QString(200, u')');
    // Sixty calls closed correctly, but only the innermost has two arguments; each of the others
    // has a single one.
    const QString calls = QStringLiteral("MinDbBetween(").repeated(60) + QStringLiteral("1;2") + QString(60, u')');
    const QString cases[] = {QString(),       QStringLiteral("["),  QStringLiteral("]]][[["),
                             QStringLiteral("[Transmitter.TxPower"), QStringLiteral("DbAtFd("),
                             QStringLiteral("MaxDbBetween(1)"),      QStringLiteral("infinite*infinite"),
                             QStringLiteral(";;;"),                  nested,
                             calls,                                  QString(5000, u'9'),
                             QStringLiteral("1/0"),                  QString::fromUtf8("\u00e9\u4e2d")};
    // One object serves all the texts, so a refused text must also leave it able to answer the
    // next.
    StdCurveFormulas formulas;
    for (const QString& text : cases) {
        SCOPED_TRACE(text.left(40).toStdString());
        const QString error = formulas.Check(text);
        // An empty error means the text was accepted; a refusal has to say something more than
        // blanks.
        if (!error.isEmpty()) {
            EXPECT_FALSE(error.trimmed().isEmpty());
        }
        // The same text stands as upper X bound and as Y limit, so both paths through the segment
        // check meet it. The result is not looked at, as the call only has to return.
        QStringList segment{"0", "<=", "Fd", "<", text, "dB", "<=", text, "FAILURE"};
        ValidateCurve(QStringLiteral("A"), {QStringLiteral("Fundamental")}, {segment}, formulas);
    }
}

TEST(StdCurveChecks, NewSegmentsTakeTheirDefaultsFromTheEntityOrTheSegmentAbove)
{
    // With neither an entity nor a segment above, the plain defaults apply. The two entities after
    // this turn the level test round to >=, and the antenna one also measures X in degrees.
    EXPECT_EQ(NewSegmentCells(QString(), nullptr),
              (QStringList{"0", "<=", "Fd", "<=", "", "-dB", "<=", "", "FAILURE"}));
    EXPECT_EQ(NewSegmentCells(QStringLiteral("Antenna Attenuation, Transmitting"), nullptr),
              (QStringList{"0", "<=", "deg", "<=", "", "dB", ">=", "", "FAILURE"}));
    EXPECT_EQ(NewSegmentCells(QStringLiteral("RF Selectivity"), nullptr),
              (QStringList{"0", "<=", "Fd", "<=", "", "dB", ">=", "", "FAILURE"}));
    // The new segment starts where this one ends, at 25. As "<=" already covers 25 itself, the new
    // lower operator is "<", so no point is tested twice. Variables and the Y operator are carried
    // over, while the limits stay blank and the severity returns to FAILURE.
    const QStringList above{"0", "<=", "Ar", "<=", "25", "PFD", ">", "-3", "NOTE"};
    EXPECT_EQ(NewSegmentCells(QStringLiteral("Fundamental"), &above),
              (QStringList{"25", "<", "Ar", "<=", "", "PFD", ">", "", "FAILURE"}));
    QStringList open = above;
    // Now 25 itself is left out above, so the new segment has to include it with "<=" or there
    // would be a gap.
    open[3] = QStringLiteral("<");
    EXPECT_EQ(NewSegmentCells(QString(), &open).at(1), QStringLiteral("<="));
}

TEST(StdCurveChecks, NumberTextIsWhatTheFormulasRead)
{
    // The texts drop the zero before the point and write exponents with a capital E and at least
    // two digits, as in 1E-08.
    const std::pair<double, const char*> cases[] = {
        {0.5, ".5"}, {-0.25, "-.25"}, {1e-8, "1E-08"}, {12500, "12500"}, {-3, "-3"}, {1.79e307, "1.79E+307"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(StdCurveNumberText(value), QString::fromLatin1(text));
        clsMathParser p;
        // The text is read back by the parser, so a change of format that the formulas could not
        // read would fail here even if it looked right.
        EXPECT_TRUE(p.StoreExpression(StdCurveNumberText(value))) << text;
        EXPECT_DOUBLE_EQ(p.Eval(), value);
    }
}

}  // namespace
