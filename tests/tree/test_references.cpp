/*
 * Covers the path from a reference's title and identifier to the query window. BuildQuery turns
 * them into named sections of key and value pairs, or into an error text; ShowReferencedCert
 * writes such a query to a file and hands its path to an opener set with SetQueryWindowOpener. The
 * tests replace that opener to look at the file while it exists, and leave it unset to see what is
 * reported then.
 */
#include "../editors/EditorFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "tree/ReferencedCert.h"
#include "ProgrammingErrors.h"

namespace {

using ReferencedCert::Section;

QString Value(const QList<Section>& sections, const QString& section, const QString& key)
{
    for (const Section& s : sections)
        if (s.name == section)
            for (const auto& [k, v] : s.keys)
                if (k == key)
                    return v;
    return QStringLiteral("<none>");
}

TEST(ReferencedCertQuery, ConditionsFromIdentifierAndTitleParts)
{
    struct Case
    {
        const char* title;
        Variant identifier;
        const char* count;
        const char* firstType;
        const char* agency, *system, *stage, *approved, *coordination;
    };
    // An identifier puts two more conditions in front: the agency then starts at Condition4 and
    // the count is 9, without it at Condition2 with a count of 7. In the last title the first part
    // is the agency and the last three are stage, approval and coordination; what remains between
    // them is the system name.
    const Case cases[] = {
        {"AR - Coastal Radio - 3 - Approved - J/F 12", QStringLiteral("24/0211"), "9", "1", "AR", "Coastal Radio",
         "3", "Approved", "J/F 12"},
        {"AR - Coastal Radio - 3 - Approved - J/F 12", Null(), "7", "6", "AR", "Coastal Radio", "3", "Approved",
         "J/F 12"},
        // A system name with " - " in it comes back whole.
        {"N - Harbor - North - 2 - Unapproved - J/F 12", Null(), "7", "6", "N", "Harbor - North", "2", "Unapproved",
         "J/F 12"},
    };
    for (const Case& c : cases) {
        QList<Section> s;
        QString name, error;
        ASSERT_TRUE(ReferencedCert::BuildQuery(QString::fromLatin1(c.title), c.identifier, s, name, error)) << c.title;
        const bool id = !IsNull(c.identifier);
        const QString base = QStringLiteral("Condition%1").arg(id ? 4 : 2);
        auto cond = [&](int offset) { return QStringLiteral("Condition%1").arg((id ? 4 : 2) + offset); };
        EXPECT_EQ(name, "Referenced Certification " + QString::fromLatin1(c.title));
        EXPECT_EQ(Value(s, "KAVLO Query", "ConditionCount"), c.count);
        EXPECT_EQ(Value(s, "KAVLO Query", "MainTable"), "Certification");
        EXPECT_EQ(Value(s, "Condition1", "Type"), c.firstType);
        EXPECT_EQ(Value(s, base, "FieldName"), "Agency");
        EXPECT_EQ(Value(s, cond(0), "Value1"), c.agency);
        EXPECT_EQ(Value(s, cond(1), "Value1"), c.system);
        EXPECT_EQ(Value(s, cond(2), "Value1"), c.stage);
        EXPECT_EQ(Value(s, cond(3), "Value1"), c.approved);
        EXPECT_EQ(Value(s, cond(4), "Texts1"), c.coordination);
        // Offset 5 is the last condition in both forms: Condition9 with an identifier, Condition7
        // without.
        EXPECT_EQ(Value(s, cond(5), "Type"), "7");
        if (id) {
            EXPECT_EQ(Value(s, "Condition1", "Value1"), "24/0211");
            EXPECT_EQ(Value(s, "Condition2", "Type"), "3");
        }
    }
    // An empty title, one with too few parts and a Null title are refused, each with an error text
    // for the user.
    for (const Variant& bad : {Variant(QStringLiteral("")), Variant(QStringLiteral("AR - X")), Null()}) {
        QList<Section> s;
        QString name, error;
        EXPECT_FALSE(ReferencedCert::BuildQuery(bad, Null(), s, name, error));
        EXPECT_FALSE(error.isEmpty());
    }
}

class ReferencedCertCommand : public EditorTest
{
protected:
    void TearDown() override
    {
        // The opener is not tied to the test object and captures local variables by reference, so
        // it has to be removed before another test runs. The test without a query window also
        // relies on none being set.
        ReferencedCert::SetQueryWindowOpener(nullptr);
        EditorTest::TearDown();
    }
};

TEST_F(ReferencedCertCommand, QueryFileIsPrivateEscapedAndGoneAfterwards)
{
    QString seenPath, seenName, agency, count;
    bool existed = false;
    // The file is gone once ShowReferencedCert returns, so its content has to be read in here.
    ReferencedCert::SetQueryWindowOpener([&](const QString& path, const QString& name) {
        seenPath = path;
        seenName = name;
        existed = QFileInfo::exists(path);
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(f.readAll());
        for (const QString& line : text.split('\n')) {
            // Keeps the first value containing O', which is the agency; the identifier x'y does
            // not match.
            if (line.startsWith("Value1=") && agency.isEmpty() && line.contains("O'"))
                agency = line.trimmed();
            if (line.startsWith("ConditionCount"))
                count = line.trimmed();
        }
        return true;
    });
    // The title carries a quote and a line break followed by a section header, both of which would
    // disturb the file if written through unchanged.
    ReferencedCert::ShowReferencedCert(true, QStringLiteral("O'Neil - Sys\r\n[KAVLO Query] - 1 - Approved - J/F 12"),
                                       QStringLiteral("x'y"));
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_TRUE(existed);
    EXPECT_FALSE(QFileInfo::exists(seenPath));
    EXPECT_FALSE(seenPath.startsWith(folder.path()));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("tmp.txt")));
    // The value stands in single quotes with the inner one kept as it is.
    EXPECT_EQ(agency, "Value1='O'Neil'");
    // The line break in the title did not start a section of its own.
    EXPECT_EQ(count, "ConditionCount=9");
    EXPECT_TRUE(seenName.startsWith("Referenced Certification O'Neil"));
}

TEST_F(ReferencedCertCommand, OutcomesWithoutQueryWindowOrWithBadTitle)
{
    ReferencedCert::ShowReferencedCert(false, QStringLiteral("A - B - 1 - Approved - C"), Null());
    EXPECT_TRUE(TakeMessages().isEmpty());  // not a certification reference: nothing
    {
        // Without the query window the program installs, the program was put together wrong.
        testsupport::ExpectProgrammingErrors errors;
        ReferencedCert::ShowReferencedCert(true, QStringLiteral("A - B - 1 - Approved - C"), Null());
        EXPECT_TRUE(TakeMessages().isEmpty());
        // This goes to the programming error report once and shows the user no message.
        EXPECT_EQ(errors.Reported().size(), 1);
    }
    // A Null flag is not passed over silently as false is: this call ends in one message that
    // names the routine, with a blank line before the details.
    ReferencedCert::ShowReferencedCert(Null(), QStringLiteral("A - B"), Null());
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Internal error in frmTreeView.ShowReferencedCert.\r\n\r\n"));
}

}  // namespace
