// The security information of a certification: its text forms, the dialog's rules and the store.
#include "SecurityFixture.h"

#include "security/SecurityInfoRecord.h"
#include "security/SecurityInfoStore.h"

namespace sir = SecurityInfoRecord;

TEST(SecurityInfoRecord, TextForms)
{
    const QStringList known = {"a", "b", "c"};
    EXPECT_EQ(sir::ReasonText({"a", "c"}), "1.4ac");
    EXPECT_EQ(sir::ReasonText({}), "");
    EXPECT_EQ(sir::ReasonCodesOf("1.4ac", known), QStringList({"a", "c"}));
    EXPECT_EQ(sir::ReasonCodesOf("1.4ax", known), QStringList());
    EXPECT_EQ(sir::ReasonCodesOf("see guide", known), QStringList());
    EXPECT_EQ(sir::ExemptionCodesOf("DEX 15 "), QStringList({"1", "5"}));
    EXPECT_EQ(sir::PermanentCodeOf("DE25X3"), "3");
    EXPECT_EQ(sir::DeclassDateCode(QDate(2010, 3, 17)), "DE100317");
    struct Case {
        const char* code;
        bool dated;
        int choice;
    };
    for (const Case& c : {Case{"DE251231", true, 0}, Case{"DEX5", true, 0}, Case{"DEX5", false, 1},
                          Case{"DE25X1", false, 2}, Case{"DEOADR", false, 3}, Case{"DEON EVENT", false, 4},
                          Case{"XYZ", false, -1}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(sir::RecognizeChoice(QString::fromLatin1(c.code), false, !c.dated), c.choice);
    }
    EXPECT_EQ(sir::RecognizeChoice("", true, false), -1);
}

class SecurityInfoTest : public SecurityTest
{
protected:
    SecurityInfoForm Load(const QString& key, bool readOnly = false)
    {
        const SecurityInfoStore::Stored stored = SecurityInfoStore::Read(*dd, data, key);
        EXPECT_TRUE(stored.found);
        SecurityInfoForm form;
        form.Load(stored.row, stored.sources, sir::ReadLookups(data), readOnly);
        return form;
    }
    int RowOf(const QList<SecurityCheckRow>& rows, const QString& code)
    {
        for (int r = 0; r < rows.size(); ++r)
            if (rows[r].code == code)
                return r;
        return -1;
    }
    SecurityInfoStore::Result Store(const QString& key, const SecurityInfoForm& form,
                                    std::optional<SecurityCheckFailure>* failure = nullptr)
    {
        std::optional<SecurityCheckFailure> f;
        const auto result = SecurityInfoStore::Store(*dd, data, key, form, f);
        if (failure)
            *failure = f;
        return result;
    }
    QString Column(const QString& key, const QString& column)
    {
        return Stored(QStringLiteral("select ") + column + QStringLiteral(" from Certification where ") + key);
    }
};

TEST_F(SecurityInfoTest, LevelArrangesTheTabs)
{
    const SecurityInfoForm unclassified = Load(PolarStation());
    EXPECT_FALSE(unclassified.tabEnabled[0] || unclassified.tabEnabled[1] || unclassified.tabEnabled[2]);
    EXPECT_EQ(unclassified.selectedTab, SecurityInfoForm::TabSpecialHandling);
    EXPECT_FALSE(unclassified.specialHandling[0].hidden);
    EXPECT_TRUE(unclassified.specialHandling[0].ticked);

    const SecurityInfoForm confidential = Load(HarborRadar());
    EXPECT_EQ(confidential.selectedTab, 0);
    EXPECT_FALSE(confidential.tabEnabled[2]);
    EXPECT_TRUE(confidential.specialHandling[0].hidden);
    EXPECT_EQ(confidential.choice, sir::ExemptFromAutomatic);
    EXPECT_TRUE(confidential.exemptions[RowOf(confidential.exemptions, "5")].ticked);
    EXPECT_EQ(confidential.sources.size(), 1);
    EXPECT_EQ(confidential.ocr, "Commander, Naval Air Facility Harbor Point");
    EXPECT_TRUE(confidential.reasons[RowOf(confidential.reasons, "a")].ticked);

    ExecuteUpdate("update Certification set AppSecurity = 'S' where " + HarborRadar());
    const SecurityInfoForm secret = Load(HarborRadar());
    EXPECT_TRUE(secret.tabEnabled[2]);
    EXPECT_TRUE(secret.downgradeLevelEnabled);
    EXPECT_EQ(secret.downgradePickList, "DowngradeLevelSecretPickList");
}

TEST_F(SecurityInfoTest, ChoiceListsAndTicks)
{
    SecurityInfoForm f = Load(HarborRadar());
    // Special handling: one code only.
    f.SetSpecialHandlingTick(RowOf(f.specialHandling, "C"), true);
    EXPECT_FALSE(f.specialHandling[RowOf(f.specialHandling, "B")].ticked);
    // Choice 1 keeps several ticks; 1 to 2 drops them; 2 to 0 and back keeps them.
    f.SetExemptionTick(RowOf(f.exemptions, "3"), true);
    EXPECT_TRUE(f.exemptions[RowOf(f.exemptions, "5")].ticked);
    f.SetChoice(sir::PermanentlyValuable);
    for (const SecurityCheckRow& r : f.exemptions)
        EXPECT_FALSE(r.ticked);
    f.SetExemptionTick(RowOf(f.exemptions, "2"), true);
    f.SetExemptionTick(RowOf(f.exemptions, "1"), true);
    EXPECT_FALSE(f.exemptions[RowOf(f.exemptions, "2")].ticked);
    EXPECT_FALSE(f.dateEnabled);
    EXPECT_FALSE(f.eventEnabled);
    f.SetExemptionTick(RowOf(f.exemptions, "1"), false);
    EXPECT_TRUE(f.dateEnabled && f.eventEnabled);
    f.SetExemptionTick(RowOf(f.exemptions, "1"), true);
    f.SetChoice(sir::DeclassifyOnDate);
    f.SetChoice(sir::PermanentlyValuable);
    EXPECT_TRUE(f.exemptions[RowOf(f.exemptions, "1")].ticked);
    // Reasons and their text.
    f.SetReasonTick(RowOf(f.reasons, "c"), true);
    EXPECT_EQ(f.reasonText, "1.4ac");
    f.SetReasonText("1.4b");
    EXPECT_TRUE(f.reasons[RowOf(f.reasons, "b")].ticked);
    EXPECT_FALSE(f.reasons[RowOf(f.reasons, "a")].ticked);
    f.SetReasonText("per guide");
    for (const SecurityCheckRow& r : f.reasons)
        EXPECT_FALSE(r.ticked);
    EXPECT_EQ(f.reasonText, "per guide");
}

TEST_F(SecurityInfoTest, StoredOriginatingAgencyIsShownButRefused)
{
    ExecuteUpdate("update Certification set DeclassInstructions = 'DEOADR' where " + HarborRadar());
    const SecurityInfoForm f = Load(HarborRadar());
    EXPECT_EQ(f.choice, sir::OriginatingAgency);
    EXPECT_FALSE(f.exemptionsVisible);
    EXPECT_FALSE(f.dateEnabled || f.eventEnabled);
    std::optional<SecurityCheckFailure> failure;
    EXPECT_EQ(Store(HarborRadar(), f, &failure), SecurityInfoStore::Result::CheckFailed);
    EXPECT_TRUE(failure->message.contains("(OADR) is no longer a valid"));
    EXPECT_TRUE(failure->plain);
}

TEST_F(SecurityInfoTest, EachFailingCheckWritesNothing)
{
    const QString key = HarborRadar();
    ExecuteUpdate("update Certification set AppSecurity = 'S' where " + key);
    const QString before = Column(key, "Timestamp");
    struct Case {
        const char* name;
        std::function<void(SecurityInfoForm&)> change;
        int tab;
        const char* message;
    };
    const Case cases[] = {
        {"no source, no authority",
         [](SecurityInfoForm& f) {
             f.ocr.clear();
             f.reasonText.clear();
             f.currentSource = 0;
             f.DeleteSource();
         },
         0, "A Derivative Classification Source and/or Original Classification Authority is required."},
        {"authority without reason", [](SecurityInfoForm& f) { f.reasonText = "  "; }, 0,
         "Reason for Classification is required if Original Classification Authority is specified."},
        {"reason without authority", [](SecurityInfoForm& f) { f.ocr = " "; }, 0,
         "Specify Reason for Classification only if Original Classification Authority is specified."},
        {"no choice", [](SecurityInfoForm& f) { f.SetChoice(-1); }, 1, "Declassification Instructions are required."},
        {"date choice without date", [](SecurityInfoForm& f) { f.SetChoice(0); }, 1,
         "Declassification Date is required."},
        {"eight exemptions",
         [](SecurityInfoForm& f) {
             for (int r = 0; r < f.exemptions.size(); ++r)
                 f.SetExemptionTick(r, true);
             f.exemptions << SecurityCheckRow{"8", "eighth", false, true};
         },
         1, "At most 7 Reasons for Exemption may be chosen."},
        {"permanent code 2 with date and event",
         [](SecurityInfoForm& f) {
             f.SetChoice(2);
             f.SetExemptionTick(1, true);
             f.declassDate = QDate(2040, 1, 1);
             f.declassEvent = "end of operation";
         },
         1, "Extended Classification Date or Declassification Event (but not both) is required."},
        {"event choice without event", [](SecurityInfoForm& f) { f.SetChoice(4); }, 1,
         "Declassification Event is required."},
        {"downgrade date after declassification",
         [](SecurityInfoForm& f) {
             f.SetChoice(0);
             f.declassDate = QDate(2040, 1, 1);
             f.SetDowngradeLevel("C");
             f.downgradeDate = QDate(2040, 1, 2);
         },
         2, "The Declassification Date precedes the Downgrade Date."},
        {"downgrade level without date", [](SecurityInfoForm& f) { f.SetDowngradeLevel("C"); }, 2,
         "Downgrade Date is required."},
        {"no special handling",
         [](SecurityInfoForm& f) { f.SetSpecialHandlingTick(1, false); }, 3,
         "At least one Special Handling Code must be checked."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecurityInfoForm f = Load(key);
        c.change(f);
        std::optional<SecurityCheckFailure> failure;
        EXPECT_EQ(Store(key, f, &failure), SecurityInfoStore::Result::CheckFailed);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->tab, c.tab);
        EXPECT_EQ(failure->message, QString::fromLatin1(c.message));
    }
    EXPECT_EQ(Column(key, "Timestamp"), before);
    EXPECT_EQ(Stored("select count(*) from CertificationDCS where CertificationID = " + Id(key)), "1");
}

TEST_F(SecurityInfoTest, OkStoresTheTextFormsSourcesAndStamp)
{
    const QString key = HarborRadar();
    ExecuteUpdate("update Certification set AppSecurity = 'S' where " + key);
    const QString modifiedBefore = Stored("select count(*) from CertificationStatusLog where CertificationID = " +
                                          Id(key) + " and Status = 'MODIFIED BY'");
    const QString oldSourceKey = Stored("select CertificationDcsID from CertificationDCS where CertificationID = " + Id(key));
    SecurityInfoForm f = Load(key);
    f.SetReasonTick(RowOf(f.reasons, "c"), true);
    f.AddSource({QDate(2025, 2, 1), "Radar guide", "Navy"});
    f.SetChoice(sir::DeclassifyOnDate);
    f.declassDate = QDate(2025, 12, 31);
    f.SetDowngradeLevel("C");
    f.downgradeDate = QDate(2025, 12, 31);   // equal to the declassification date: accepted
    f.SetSpecialHandlingTick(RowOf(f.specialHandling, "D"), true);
    ASSERT_EQ(Store(key, f), SecurityInfoStore::Result::Stored);

    EXPECT_EQ(Column(key, "ReasonforClass"), "1.4ac");
    EXPECT_EQ(Column(key, "DeclassInstructions"), "DE251231");
    EXPECT_EQ(Column(key, "DeclassDate"), "12/31/2025");
    EXPECT_EQ(Column(key, "ExtendClassDate"), "<null>");
    EXPECT_EQ(Column(key, "DowngradeLevel"), "C");
    EXPECT_EQ(Column(key, "SpHandCode"), "D");
    EXPECT_EQ(Column(key, "AppSecurity"), "S");
    EXPECT_EQ(Column(key, "FOIAExempt"), "False");
    EXPECT_EQ(Stored("select count(*) from CertificationDCS where CertificationID = " + Id(key)), "2");
    EXPECT_EQ(Stored("select count(*) from CertificationDCS where CertificationDcsID = " + oldSourceKey), "0");
    EXPECT_EQ(Stored("select count(*) from CertificationStatusLog where CertificationID = " + Id(key) +
                     " and Status = 'MODIFIED BY'"),
              QString::number(modifiedBefore.toInt() + 1));

    // Permanently valuable with code 1 needs neither date nor event; seven exemptions fit.
    f = Load(key);
    f.SetChoice(sir::PermanentlyValuable);
    f.SetExemptionTick(RowOf(f.exemptions, "1"), true);
    f.declassDate = QDate();   // the date of the date choice stays in the box until cleared
    f.SetDowngradeLevel("");
    ASSERT_EQ(Store(key, f), SecurityInfoStore::Result::Stored);
    EXPECT_EQ(Column(key, "DeclassInstructions"), "DE25X1");
    EXPECT_EQ(Column(key, "ExtendClassDate"), "<null>");
    EXPECT_EQ(Column(key, "DIComment"), "<null>");
    f = Load(key);
    f.SetChoice(sir::ExemptFromAutomatic);
    for (int r = 0; r < f.exemptions.size(); ++r)
        f.SetExemptionTick(r, true);
    ASSERT_EQ(Store(key, f), SecurityInfoStore::Result::Stored);
    EXPECT_EQ(Column(key, "DeclassInstructions"), "DEX1234567");
}

TEST_F(SecurityInfoTest, UnclassifiedClearsTheColumnsAndKeepsTheSources)
{
    const QString key = HarborRadar();
    ExecuteUpdate("update Certification set AppSecurity = 'U' where " + key);
    SecurityInfoForm f = Load(key);
    f.SetSpecialHandlingTick(0, true);
    ASSERT_EQ(Store(key, f), SecurityInfoStore::Result::Stored);
    for (const char* column : {"OrigClassAuthor", "ReasonforClass", "DeclassInstructions", "DeclassDate",
                               "ExtendClassDate", "DIComment", "DowngradeLevel", "DowngradeDate"})
        EXPECT_EQ(Column(key, column), "<null>") << column;
    EXPECT_EQ(Column(key, "SpHandCode"), "A");
    EXPECT_EQ(Stored("select count(*) from CertificationDCS where CertificationID = " + Id(key)), "1");
}

TEST_F(SecurityInfoTest, AStoreByAnotherProgramSinceTheDialogReadIsKept)
{
    const QString key = HarborRadar();
    ExecuteUpdate("update Certification set AppSecurity = 'S' where " + key);
    const SecurityInfoStore::Stored read = SecurityInfoStore::Read(*dd, data, key);
    ASSERT_TRUE(read.timestamp);
    SecurityInfoForm f = Load(key);
    f.SetReasonTick(RowOf(f.reasons, "c"), true);
    OtherProgramStores({"update Certification set ReasonforClass = '1.4ab', Timestamp = '2027-07-07 07:07:07' where " +
                        key});
    std::optional<SecurityCheckFailure> failure;
    EXPECT_EQ(SecurityInfoStore::Store(*dd, data, key, f, failure, read.timestamp),
              SecurityInfoStore::Result::WriteFailed);
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("This Certification was changed by another user or program")) << shown[0].toStdString();
    EXPECT_EQ(Column(key, "ReasonforClass"), "1.4ab");
    // Read again, the dialog's change goes in.
    const SecurityInfoStore::Stored again = SecurityInfoStore::Read(*dd, data, key);
    EXPECT_EQ(SecurityInfoStore::Store(*dd, data, key, f, failure, again.timestamp), SecurityInfoStore::Result::Stored);
    EXPECT_EQ(Column(key, "ReasonforClass"), "1.4ac");
}

TEST_F(SecurityInfoTest, ApprovedCertificationIsStoredOnlyByACertifier)
{
    const QString key = CoastalRadio();
    const QString before = Column(key, "Timestamp");
    SecurityInfoForm f = Load(key);
    f.SetChoice(sir::DeclassifyOnEvent);
    f.declassEvent = "end of exercise";
    f.SetSpecialHandlingTick(RowOf(f.specialHandling, "B"), true);
    EXPECT_EQ(Store(key, f), SecurityInfoStore::Result::WriteFailed);
    EXPECT_EQ(Column(key, "Timestamp"), before);
    EXPECT_NE(Column(key, "DeclassInstructions"), "DEON EVENT");
    rights.AddAccessRight(clsAccessRights::Certifier());
    EXPECT_EQ(Store(key, f), SecurityInfoStore::Result::Stored);
    EXPECT_EQ(Column(key, "DeclassInstructions"), "DEON EVENT");
    EXPECT_EQ(Column(key, "DIComment"), "end of exercise");
}
