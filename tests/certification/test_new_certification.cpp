// The checks of a new certification's name and repeater count, and the plain certification row
// written with its log entries.
#include "../editors/EditorFixture.h"
#include "approval/clsStatusLogger.h"
#include "certification/NewCertification.h"

using namespace NewCertification;

TEST(NewCertificationChecks, NamesAndRepeaterCounts)
{
    struct Case {
        const char* typed;
        const char* problem;
    };
    const Case cases[] = {
        {"", "You Must Enter A System Name!"},
        {"Red|Blue", "The vertical bar character ('|') is not allowed in this item."},
        {"Red and Blue", "The string ' and ' is not permissible in this item.  Use ' AND ' or ' & ' instead."},
        {"Red AND Blue", ""},
        {"Red & Blue", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        int icon = 0;
        EXPECT_EQ(NameProblem(c.typed, &icon), c.problem);
    }
    EXPECT_EQ(CleanName("Smith's Net   "), QStringLiteral("Smith") + QChar(96) + QStringLiteral("s Net"));
    for (auto [text, ok, n] : {std::tuple{"3", true, 3}, {" 0 ", true, 0}, {"-1", false, 0}, {"2.5", false, 0},
                               {"", false, 0}, {"x", false, 0}}) {
        SCOPED_TRACE(text);
        int count = -7;
        EXPECT_EQ(ParseRepeaterCount(text, &count), ok);
        if (ok)
            EXPECT_EQ(count, n);
    }
}

class NewCertificationTest : public EditorTest
{
protected:
    clsStatusLogger logger;
};

TEST_F(NewCertificationTest, PlainCertificationIsLoggedCreatedThenModified)
{
    logger.SetConnection(data);
    logger.SetAgencyCode("DARE");
    dd->SetStatusLogger(&logger);
    EXPECT_FALSE(Exists(*data, "AF", "Harbor O'Net", 2));
    const QString key = CreatePlain(*dd, data, "AF", "Harbor O'Net", 2);
    ASSERT_FALSE(key.isEmpty());
    const QString id = key.mid(QStringLiteral("CertificationID = ").size());
    EXPECT_TRUE(Exists(*data, "AF", "Harbor O'Net", 2));
    EXPECT_EQ(Stored("select Approved from Certification where " + key), "Unapproved");
    EXPECT_EQ(Stored("select CoordinationID from Certification where " + key), "J/F 12");
    EXPECT_NE(Stored("select Timestamp from Certification where " + key), "<null>");
    QStringList log;
    RecordsetPtr rs = Rows("select Status from CertificationStatusLog where CertificationID = " + id + " order by Ord");
    for (; !rs->IsEOF(); rs->MoveNext())
        log << CStr(rs->Fields(0).Value());
    EXPECT_EQ(log, (QStringList{"CREATED BY", "MODIFIED BY"}));
}
