/*
 * Adds references between certifications through TreeLink::AddReference and checks the returned
 * key, the stored rows, the invoked actions and the messages. A fake service first stands in for
 * the dictionary, so each case can set the class level it reports or make it fail after writing.
 * The last test uses the real TreeLinkServices on the same fixture data. Both build their input
 * with Request and read the result back through the fixture's connection.
 */
#include "../editors/EditorFixture.h"

#include "shell/clsActionMgr.h"
#include "tree/TreeLink.h"

namespace {

// Writes a bare reference row, as the dictionary would, with the class level asked for.
class FakeLinkServices : public TreeLinkServices
{
public:
    // The row goes in under the fixed ReferenceID 77, so it has to be deleted before the next
    // insert. The target key is cut at its equals sign: "CertificationID = 2" gives 2.
    QString AddReferenceToCert(clsDD_Dsp& dd, const ConnectionPtr& c, const QString& target, const QString&,
                               int& highest) override
    {
        c->Execute("insert into CertificationReference (ReferenceID, CertificationID, ReferenceToCert) values (77, " +
                   target.section('=', 1).trimmed() + ", 1)");
        highest = level;
        // The throw comes after the insert, so a failing case passes only if AddReference undoes
        // the row already written.
        if (fail)
            throw std::runtime_error("copy failed");
        return QStringLiteral("ReferenceID = 77");
    }
    bool CalcAppSecurity(clsDD_Dsp&, const ConnectionPtr&, const QString&, const QString&) override
    {
        ++recomputed;
        return true;
    }
    int level = 1;
    bool fail = false;
    int recomputed = 0;
};

class TreeLinkTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        for (const char* name : {"HiClassification", "BroadcastLogicalRecordRenamed"}) {
            clsAction a;
            a.Name = QString::fromLatin1(name);
            actions.AddAction(a);
        }
        QObject::connect(&actions, &clsActionMgr::ActionInvoked, [this](const clsAction& a) { invoked << a.Name; });
    }
    // The request holds plain pointers to members of the fixture, so it must not outlive the test.
    // The source is certification 3 unless the caller replaces it.
    TreeLink::ReferenceRequest Request(int target)
    {
        TreeLink::ReferenceRequest r;
        r.dd = dd.get();
        r.connection = data;
        r.accessRights = &rights;
        r.actionMgr = &actions;
        r.targetSqlKey = QStringLiteral("CertificationID = %1").arg(target);
        r.sourceSqlKey = QStringLiteral("CertificationID = 3");
        return r;
    }
    clsActionMgr actions;
    QStringList invoked;
};

TEST(TreeLinkRules, PickerFilterLeavesOutTheTarget)
{
    EXPECT_EQ(TreeLink::ExcludingFilter("CertificationID = 4"), "CertificationID <> 4");
}

TEST_F(TreeLinkTest, OutcomesOfAddingAReference)
{
    struct Case
    {
        int target;
        bool certifier;
        int level;
        bool fail;
        bool added;
        bool hiClassification;
    };
    const Case cases[] = {
        {2, false, 1, false, true, false},   // draft, unclassified: no recomputation
        {4, false, 3, false, true, true},    // classified source: the certification's class is recomputed
        {1, false, 1, false, false, false},  // approved, not a certifier: refused before writing
        {1, true, 1, false, true, false},
        {2, false, 1, true, false, false},   // failure: nothing stays
    };
    for (const Case& c : cases) {
        FakeLinkServices services;
        services.level = c.level;
        services.fail = c.fail;
        clsAccessRights who;
        if (c.certifier)
            who.AddAccessRight(clsAccessRights::Certifier());
        // The rights of this case replace the fixture's; they live until the end of the same pass,
        // as the request does.
        TreeLink::ReferenceRequest r = Request(c.target);
        r.accessRights = &who;
        invoked.clear();
        const QString key = TreeLink::AddReference(r, services);
        EXPECT_EQ(key.isEmpty(), !c.added) << c.target;
        EXPECT_EQ(Stored("select count(*) from CertificationReference where ReferenceID = 77"), c.added ? "1" : "0");
        EXPECT_EQ(invoked.contains("HiClassification"), c.hiClassification);
        // A refused or failed addition has to tell the user, a successful one stays silent.
        // Messages left from one case would break the next one.
        EXPECT_EQ(TakeMessages().isEmpty(), c.added);
        // Frees ReferenceID 77 and brings the count back to 0 for the next case.
        data->Execute("delete from CertificationReference where ReferenceID = 77");
    }
}

TEST_F(TreeLinkTest, TheDictionaryWritesTheReference)
{
    TreeLinkServices dictionary;
    const QString before = Stored("select count(*) from CertificationReference where CertificationID = 2");
    const QString key = TreeLink::AddReference(Request(2), dictionary);
    ASSERT_FALSE(key.isEmpty()) << TakeMessages().join("|").toStdString();
    EXPECT_EQ(Stored("select count(*) from CertificationReference where CertificationID = 2").toInt(),
              before.toInt() + 1);
    // The returned key serves as a where condition and must find exactly the new row.
    EXPECT_EQ(Stored("select count(*) from CertificationReference where " + key), "1");

    // A source that is not there writes nothing.
    TreeLink::ReferenceRequest missing = Request(2);
    missing.sourceSqlKey = QStringLiteral("CertificationID = 999");
    EXPECT_TRUE(TreeLink::AddReference(missing, dictionary).isEmpty());
    EXPECT_FALSE(TakeMessages().isEmpty());
    EXPECT_EQ(Stored("select count(*) from CertificationReference where CertificationID = 2").toInt(),
              before.toInt() + 1);
}

}  // namespace
