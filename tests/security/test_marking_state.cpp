// The marking gathered over the records of an output: the merge of certifications' security
// information and its final adjustment.
#include <gtest/gtest.h>

#include "security/MarkingState.h"

namespace {

// Tests how single records' security information is merged into one marking, without a database:
// each test builds CertificationSecurity values by hand, feeds them to a MarkingState and reads
// its fields. MergeSecurityInfo takes the record's level and adds codes, source, declassification
// and downgrade dates to what is already there. PostProcess then settles what can be judged only
// over the whole set, such as dropping code A or a late downgrade, so it has to run after the last
// merge. The tests of declassification and missing information leave it out and see the merge
// alone.
QDateTime D(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// A null argument leaves its field unset, which stands for a record without that value. The
// identity is the same for all records, so a source text of "Radar - 1" shows that it was used.
CertificationSecurity Cert(const char* spHand, const char* instructions)
{
    CertificationSecurity r;
    if (spHand)
        r.spHandCode = QString::fromLatin1(spHand);
    if (instructions)
        r.declassInstructions = QString::fromLatin1(instructions);
    r.displayIdentity = [] { return QStringLiteral("Radar - 1"); };
    return r;
}

}  // namespace

TEST(MarkingState, SpecialHandlingCodes)
{
    struct Case {
        const char* name;
        std::vector<const char*> codes;
        const char* result;
    };
    // Code A gives way to a real code but stays when it is alone; a repeated B is kept once, at
    // its first place.
    for (const Case& c : {Case{"repeated code", {"B", "C", "B"}, "BC"}, Case{"A with another", {"A", "B"}, "B"},
                          Case{"A alone", {"A"}, "A"}}) {
        SCOPED_TRACE(c.name);
        MarkingState s;
        // Codes are gathered at level 1 too, and there the absent instruction does not count as
        // missing information.
        for (const char* code : c.codes)
            s.MergeSecurityInfo(1, Cert(code, nullptr));
        s.PostProcess();
        EXPECT_EQ(s.specialHandling, QString::fromLatin1(c.result));
        EXPECT_FALSE(s.missingSecurityInfo);
    }
    MarkingState s;
    // An absent handling code is flagged even for an unclassified record.
    s.MergeSecurityInfo(1, Cert(nullptr, nullptr));
    EXPECT_TRUE(s.missingSecurityInfo);
}

TEST(MarkingState, SourceText)
{
    MarkingState s;
    CertificationSecurity r = Cert("B", "DE401231");
    r.declassDate = D(2040, 12, 31);
    r.coordinationNum = "123";
    r.spsDocketNum = "25/1";
    // Both numbers are filled, and the coordination number wins over the docket number.
    s.MergeSecurityInfo(2, r);
    EXPECT_EQ(s.classSource, "Derived From: J/F 12: 123");
    s.MergeSecurityInfo(1, r);   // an unclassified record changes nothing
    EXPECT_EQ(s.classSource, "Derived From: J/F 12: 123");
    // A second, different source replaces the text with the one shared by all outputs that have
    // several; it is not appended.
    s.AddSourceRecord([] { return QStringLiteral("TX-1"); });
    EXPECT_EQ(s.classSource, MarkingState::MultipleSources());

    MarkingState other;
    other.AddSourceRecord([] { return QStringLiteral("TX-1"); });
    EXPECT_EQ(other.classSource, "Derived From: TX-1");
    // With both numbers blank, the source falls back to the record's identity.
    r.coordinationNum.clear();
    r.spsDocketNum.clear();
    MarkingState byIdentity;
    byIdentity.MergeSecurityInfo(3, r);
    EXPECT_EQ(byIdentity.classSource, "Derived From: Radar - 1");
}

TEST(MarkingState, StrongestDeclassificationWinsInAnyOrder)
{
    // Each of these builders fills the value its instruction depends on (preparation date,
    // declassification date or event text), so the missing flag must stay false in all the cases.
    const auto exemption = [](const char* code, QDateTime prepared) {
        CertificationSecurity r = Cert("B", code);
        r.dateOfPreparation = prepared;
        return r;
    };
    const auto dated = [](QDateTime date) {
        CertificationSecurity r = Cert("B", "DE401231");
        r.declassDate = date;
        return r;
    };
    const auto event = [](const char* text) {
        CertificationSecurity r = Cert("B", "DEON EVENT");
        r.dIComment = QString::fromLatin1(text);
        return r;
    };
    // This instruction needs no date, while DE25X3 below carries its own end in extendClassDate.
    CertificationSecurity permanent = Cert("B", "DE25X1");
    CertificationSecurity extended = Cert("B", "DE25X3");
    extended.extendClassDate = D(2060, 1, 1);
    struct Case {
        const char* name;
        std::vector<CertificationSecurity> records;
        const char* instructions;
        QDateTime declassDate;
        QDateTime sourceDate;
        const char* events;
    };
    // Among exemptions the later preparation date wins, whichever record comes first: DEX5 of June
    // beats DEX3 of March, and June becomes the source date. DE25X1 beats everything but leaves
    // that source date in place. An extension to 2060 beats a date of 2045 and is stored as the
    // declassification date. Events are compared without regard to case, so "e1" adds nothing to
    // "E1".
    const Case cases[] = {
        {"later exemption", {exemption("DEX3", D(2025, 3, 1)), exemption("DEX5", D(2025, 6, 1))}, "DEX5", {},
         D(2025, 6, 1), ""},
        {"later exemption first", {exemption("DEX5", D(2025, 6, 1)), exemption("DEX3", D(2025, 3, 1))}, "DEX5", {},
         D(2025, 6, 1), ""},
        {"DE25X1 anywhere", {exemption("DEX5", D(2025, 6, 1)), permanent, dated(D(2041, 1, 1))}, "DE25X1", {}, D(2025, 6, 1),
         ""},
        {"later date", {dated(D(2040, 1, 1)), dated(D(2045, 1, 1))}, "DE401231", D(2045, 1, 1), {}, ""},
        {"extension later than date", {dated(D(2045, 1, 1)), extended}, "DE25X3", D(2060, 1, 1), {}, ""},
        {"date replaces event, events stay", {event("E1"), dated(D(2040, 1, 1))}, "DE401231", D(2040, 1, 1), {}, "E1"},
        {"events joined once", {event("E1"), event("e1"), event("E2")}, "DEON EVENT", {}, {}, "E1 or E2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarkingState s;
        for (const CertificationSecurity& r : c.records)
            s.MergeSecurityInfo(2, r);
        EXPECT_EQ(s.declassInstructions, QString::fromLatin1(c.instructions));
        EXPECT_EQ(s.declassDate, c.declassDate);
        EXPECT_EQ(s.sourceDate, c.sourceDate);
        EXPECT_EQ(s.declassEvents, QString::fromLatin1(c.events));
        EXPECT_FALSE(s.missingSecurityInfo);
    }
}

TEST(MarkingState, MissingInformation)
{
    struct Case {
        const char* name;
        CertificationSecurity record;
    };
    // Its declassification part is complete, so only the downgrade without a date can raise the
    // flag.
    CertificationSecurity noDowngradeDate = Cert("B", "DE401231");
    noDowngradeDate.declassDate = D(2040, 1, 1);
    noDowngradeDate.downgradeLevel = "C";
    const Case cases[] = {
        {"no instruction", Cert("B", nullptr)},
        {"date instruction without date", Cert("B", "DE401231")},
        {"event without text", Cert("B", "DEON EVENT")},
        {"exemption without preparation date", Cert("B", "DEX3")},
        {"downgrade level without date", noDowngradeDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarkingState s;
        // Merged as Secret, because an unclassified record is not held to these rules, as the
        // special handling test shows.
        s.MergeSecurityInfo(3, c.record);
        EXPECT_TRUE(s.missingSecurityInfo);
    }
}

TEST(MarkingState, Downgrading)
{
    // Secret, downgrade to C in 2030, declassified 2040: the confidential date stays.
    CertificationSecurity secret = Cert("B", "DE401231");
    secret.declassDate = D(2040, 12, 31);
    secret.downgradeLevel = "C";
    secret.downgradeDate = D(2030, 1, 1);
    MarkingState one;
    one.MergeSecurityInfo(3, secret);
    one.PostProcess();
    // 2030 lies before the declassification in 2040, so the downgrade is kept and noDowngrade
    // stays false.
    EXPECT_EQ(one.downgradeToConfidentialDate, D(2030, 1, 1));
    EXPECT_FALSE(one.noDowngrade);

    // A downgrade on or after the declassification date is dropped.
    secret.downgradeDate = D(2040, 12, 31);
    MarkingState late;
    late.MergeSecurityInfo(3, secret);
    late.PostProcess();
    // Both dates are 31 December 2040; being equal is enough to drop the downgrade. As no other
    // remains, noDowngrade is set.
    EXPECT_FALSE(late.downgradeToConfidentialDate.isValid());
    EXPECT_TRUE(late.noDowngrade);

    // The confidential date cannot precede the secret date.
    CertificationSecurity topSecret = Cert("B", "DE401231");
    topSecret.declassDate = D(2040, 6, 1);
    topSecret.downgradeLevel = "S";
    topSecret.downgradeDate = D(2030, 1, 1);
    // The secret record is reused with a new declassification date and an earlier downgrade, to
    // Confidential in 2028.
    secret.declassDate = D(2040, 6, 1);
    secret.downgradeDate = D(2028, 1, 1);
    MarkingState both;
    both.MergeSecurityInfo(4, topSecret);
    both.MergeSecurityInfo(3, secret);
    both.PostProcess();
    EXPECT_EQ(both.downgradeToSecretDate, D(2030, 1, 1));
    // The output as a whole becomes Secret only in 2030, so the 2028 date is moved up to 2030.
    EXPECT_EQ(both.downgradeToConfidentialDate, D(2030, 1, 1));

    // An exemption of a secret record stops every downgrade.
    CertificationSecurity exempt = Cert("B", "DEX3");
    // Filled so that the exemption is complete and is not treated as missing information.
    exempt.dateOfPreparation = D(2025, 1, 1);
    exempt.extendClassDate = D(2050, 1, 1);
    MarkingState none;
    none.MergeSecurityInfo(3, exempt);
    // This record still asks for a downgrade to Confidential in 2028, but the exemption merged
    // before it outweighs that.
    none.MergeSecurityInfo(3, secret);
    none.PostProcess();
    EXPECT_TRUE(none.noDowngrade);   // the dialog then proposes no downgrading
}
