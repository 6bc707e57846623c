// The checks of a new certification's name and repeater count, and the plain certification row
// written with its log entries.
#include "../editors/EditorFixture.h"
#include "approval/clsStatusLogger.h"
#include "certification/NewCertification.h"
#include "platform/db/Recordset.h"

using namespace NewCertification;

TEST(NewCertificationChecks, NamesAndRepeaterCounts)
{
    struct Case {
        const char* typed;
        const char* problem;
    };
    // An empty problem means the name is accepted. The test for the word is case-sensitive: ' and
    // ' is refused while ' AND ' passes.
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
    // The apostrophe becomes character 96, the backquote, and the blanks at the end are dropped.
    EXPECT_EQ(CleanName("Smith's Net   "), QStringLiteral("Smith") + QChar(96) + QStringLiteral("s Net"));
    // Blanks around the number are ignored and zero is a valid count. A negative number, a
    // fraction, an empty text and a letter are refused.
    for (auto [text, ok, n] : {std::tuple{"3", true, 3}, {" 0 ", true, 0}, {"-1", false, 0}, {"2.5", false, 0},
                               {"", false, 0}, {"x", false, 0}}) {
        SCOPED_TRACE(text);
        // No accepted case yields -7, so a count that was not written would show. After a refusal
        // the value is not checked.
        int count = -7;
        EXPECT_EQ(ParseRepeaterCount(text, &count), ok);
        if (ok) {
            EXPECT_EQ(count, n);
        }
    }
}

class NewCertificationTest : public EditorTest
{
protected:
    // Given to dd by address, so it is a member of the fixture and outlives the test body.
    clsStatusLogger logger;
};

TEST_F(NewCertificationTest, PlainCertificationIsLoggedCreatedThenModified)
{
    // The logger has its connection and agency code before dd receives it, so it is ready when
    // CreatePlain writes the log entries.
    logger.SetConnection(data);
    logger.SetAgencyCode("DARE");
    dd->SetStatusLogger(&logger);
    // The same call must give false here and true after the creation. The apostrophe in the name
    // makes this also a check that the lookup and the stored name agree.
    EXPECT_FALSE(Exists(*data, "AF", "Harbor O'Net", 2));
    const QString key = CreatePlain(*dd, data, "AF", "Harbor O'Net", 2);
    ASSERT_FALSE(key.isEmpty());
    // The key reads "CertificationID = n" and fits straight after "where"; the bare number is cut
    // out for the log query.
    const QString id = key.mid(QStringLiteral("CertificationID = ").size());
    EXPECT_TRUE(Exists(*data, "AF", "Harbor O'Net", 2));
    EXPECT_EQ(Stored("select Approved from Certification where " + key), "Unapproved");
    EXPECT_EQ(Stored("select CoordinationID from Certification where " + key), "J/F 12");
    EXPECT_NE(Stored("select Timestamp from Certification where " + key), "<null>");
    QStringList log;
    // Sorted by Ord because SQL promises no row order without it, and the order of the two entries
    // is what is checked.
    RecordsetPtr rs = Rows("select Status from CertificationStatusLog where CertificationID = " + id + " order by Ord");
    for (; !rs->IsEOF(); rs->MoveNext())
        log << CStr(rs->Fields(0).Value());
    EXPECT_EQ(log, (QStringList{"CREATED BY", "MODIFIED BY"}));
}

namespace {
// Stands in for the record clone engine: writes the copy the target SqlId names, a template with two
// repeaters and one station with equipment.
class ClonerStandIn : public Cloner
{
public:
    explicit ClonerStandIn(ConnectionPtr c) : m_c(std::move(c)) {}
    bool Clone(const QString& source, const QString& target) override
    {
        // Noted before the failure switch is looked at, so a refused copy is recorded as well.
        sources << source;
        if (fail)
            return false;
        QStringList columns{"CertificationID", "PredefinedTrunkSystem"}, values{"900", "True"};
        // The target reads like "A = 1 and B = 'x'". It is cut at " and ", then at the first " =
        // ", and the values keep their quotes so that they can go into the insert as they are. A
        // value must therefore not hold " and " itself, which NameProblem refuses in a system
        // name.
        for (const QString& part : target.split(" and ")) {
            columns << part.section(" = ", 0, 0);
            values << part.section(" = ", 1);
        }
        // The certification goes in first, as the trunking and station rows refer to it by number
        // 900.
        m_c->Execute("insert into Certification (" + columns.join(", ") + ") values (" + values.join(", ") + ")");
        m_c->Execute("insert into Trunking (TrunkingID, CertificationID, NumRepeaters) values (900, 900, 2)");
        for (const char* row : {"901, 900, 'Land', True, 'Base'", "902, 900, 'Land', False, 'Repeater 0'",
                                "903, 900, 'Land', False, 'Repeater 1'"})
            m_c->Execute(QString("insert into Stations (StationID, CertificationID, SID, Data, Name) values (%1)").arg(row));
        return true;
    }
    QStringList sources;
    bool fail = false;

private:
    ConnectionPtr m_c;
};
} // namespace

TEST_F(NewCertificationTest, TrunkingSystemIsCopiedFromItsTemplateWithTheRepeatersAsked)
{
    logger.SetConnection(data);
    logger.SetAgencyCode("DARE");
    dd->SetStatusLogger(&logger);
    // The demo data's one template.
    const std::vector<TrunkingTemplate> templates = TrunkingTemplates(*dd, *data);
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_TRUE(templates[0].sqlId.contains("System = 'Regional Trunked Land Mobile System'"))
        << templates[0].sqlId.toStdString();

    ClonerStandIn cloner(data);
    // A failed clone must give an empty key and leave no certification behind.
    cloner.fail = true;
    EXPECT_EQ(CreateFromTemplate(*dd, data, cloner, templates[0].sqlId, "AF", "Failed Copy", 4, 1), "");
    EXPECT_EQ(Stored("select count(*) from Certification where System = 'Failed Copy'"), "0");
    cloner.fail = false;

    struct Case {
        int repeaters;
        const char* stations; // names in key order
    };
    // The copy arrives with Repeater 0 and Repeater 1. Asking for 0 must remove both, 3 must add
    // Repeater 2, and 2 must leave them alone; the base station stays in all cases.
    for (const Case& c : {Case{0, "Base"}, Case{3, "Base|Repeater 0|Repeater 1|Repeater 2"}, Case{2, "Base|Repeater 0|Repeater 1"}}) {
        SCOPED_TRACE(c.repeaters);
        const QString key = CreateFromTemplate(*dd, data, cloner, templates[0].sqlId, "AF", "Copied", 4, c.repeaters);
        ASSERT_EQ(key, "CertificationID = 900") << TakeMessages().join(" / ").toStdString();
        EXPECT_EQ(cloner.sources.last(), templates[0].sqlId);
        // The copy arrives with this flag True, as a template has it. It must be cleared, or the
        // new system would itself count as a template.
        EXPECT_EQ(Stored("select PredefinedTrunkSystem from Certification where " + key), "False");
        EXPECT_EQ(Stored("select NumRepeaters from Trunking where " + key), QString::number(c.repeaters));
        QStringList names;
        for (RecordsetPtr rs = Rows("select Name from Stations where " + key + " order by StationID"); !rs->IsEOF(); rs->MoveNext())
            names << CStr(rs->Fields(0).Value());
        EXPECT_EQ(names.join("|"), c.stations);
        if (c.repeaters == 3) {
            EXPECT_EQ(Stored("select [Left] from Stations where " + key + " and Name = 'Repeater 2'"), "6000");
        }
        QStringList log;
        for (RecordsetPtr rs = Rows("select Status from CertificationStatusLog where CertificationID = 900 order by Ord");
             !rs->IsEOF(); rs->MoveNext())
            log << CStr(rs->Fields(0).Value());
        EXPECT_EQ(log, (QStringList{"CREATED BY", "MODIFIED BY"}));
        for (const char* table : {"CertificationStatusLog", "Stations", "Trunking", "Certification"})
            data->Execute(QString("delete from %1 where CertificationID = 900").arg(table));
    }
}
