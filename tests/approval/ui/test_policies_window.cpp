// The policy library window: policies listed by band, added, modified and deleted as stored, the
// edit dialog's checks, and the link editor's Policies, which takes one.
#include "../ApprovalFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "approval/ui/ApprovalWindows.h"
#include "approval/ui/frmEditPolicies.h"
#include "approval/ui/frmPolicies.h"
#include "certification/ui/LinkEditorServices.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlGenericMemoBox.h"
#include "controls/ui/qv7dcTextBox.h"
#include "platform/grid/FlexGrid.h"
#include "PressEscape.h"
#include "ProgrammingErrors.h"

class PoliciesWindowTest : public ApprovalTest
{
protected:
    void SetUp() override
    {
        ApprovalTest::SetUp();
        FillPolicies();
    }
    void FillPolicies()
    {
        data->Execute("delete from Policy");
        for (const char* row : {"1, 'VHF narrowband', 150000000, 174000000, 'NTIA 4.3'", "2, 'Everywhere', Null, Null, Null",
                                "3, 'Microwave', 6000000000, 7000000000, Null"})
            data->Execute(QStringLiteral("insert into Policy (PolicyID, Policy, LowFreq, HighFreq, Reference) values (") +
                          QLatin1String(row) + QLatin1Char(')'));
    }
    std::unique_ptr<frmPolicies> Open(std::vector<PolicyBand> bands, bool readWrite)
    {
        auto w = std::make_unique<frmPolicies>();
        w->SetConnection(data);
        w->SetDD_Dsp(dd.get());
        w->SetBands(bands);
        w->SetReadWrite(readWrite);
        EXPECT_TRUE(w->Setup());
        return w;
    }
};

TEST_F(PoliciesWindowTest, ListedByBandAndEditedAsStored)
{
    auto w = Open({{155000000, 0}}, true);
    FlexGrid* g = w->Grid();
    ASSERT_EQ(g->Rows(), 3);   // the VHF policy and the one without a band
    EXPECT_FALSE(w->OkButton()->isEnabled());
    EXPECT_TRUE(g->ColHidden(0));

    // The edit dialog refuses a band upside down, then stores the new policy.
    dialogs.OnModal("frmEditPolicies", [](QObject* o) {
        auto* e = static_cast<frmEditPolicies*>(o);
        EXPECT_EQ(e->windowTitle(), "Add New Policy");
        e->SetLowFreq(160000000.0);
        e->SetHighFreq(150000000.0);
        e->SetPolicy("Use 12.5 kHz channels.");
        e->OkButton()->click();
        EXPECT_FALSE(e->Canceled() && e->result() == QDialog::Accepted);
        e->SetHighFreq(170000000.0);
        e->OkButton()->click();
        return ModalAccepted;
    });
    w->AddButton()->click();
    EXPECT_EQ(TakeMessages(), QStringList({"High Frequency must be greater than Low Frequency."}));
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(Stored("select Policy & '|' & LowFreq & '|' & HighFreq & '|' & (Reference is Null) from Policy "
                     "where PolicyID = " + g->TextMatrix(3, 0)),
              "Use 12.5 kHz channels.|160000000|170000000|1");

    dialogs.OnModal("frmEditPolicies", [](QObject* o) {
        auto* e = static_cast<frmEditPolicies*>(o);
        EXPECT_EQ(e->windowTitle(), "Edit Policy");
        EXPECT_EQ(e->Policy(), "VHF narrowband");
        e->SetReference("");
        e->SetLowFreq(std::nullopt);
        e->SetHighFreq(std::nullopt);
        e->OkButton()->click();
        return ModalAccepted;
    });
    g->SetRow(1);
    w->ModifyButton()->click();
    EXPECT_EQ(Stored("select Reference & '|' & (LowFreq is Null) & (HighFreq is Null) from Policy where PolicyID = 1"), "|11");

    dialogs.Answer(vbNo);
    w->DeleteButton()->click();
    EXPECT_EQ(Stored("select count(*) from Policy where PolicyID = 1"), "1");
    dialogs.Answer(vbYes);
    w->DeleteButton()->click();
    EXPECT_EQ(Stored("select count(*) from Policy where PolicyID = 1"), "0");
    EXPECT_EQ(g->Rows(), 3);
}

TEST_F(PoliciesWindowTest, TheEditDialogShowsItsFourFieldsAndStoresWhatIsTyped)
{
    auto w = Open({{155000000, 0}}, true);
    dialogs.OnModal("frmEditPolicies", [](QObject* o) {
        auto* e = static_cast<frmEditPolicies*>(o);
        e->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
        // Each field stands on a row of its own, tall enough for its box, its label a caption
        // whose "&" is the key to its box.
        const QList<QWidget*> fields{e->ReferenceBox(), e->LowFreqBox(), e->HighFreqBox(), e->PolicyBox()};
        int bottom = -1;
        for (QWidget* f : fields) {
            SCOPED_TRACE(f->metaObject()->className());
            EXPECT_TRUE(f->isVisible());
            EXPECT_GE(f->height(), f->fontMetrics().height());
            EXPECT_GE(f->y(), bottom);
            bottom = f->y() + f->height();
            auto* caption = f->findChildren<QLabel*>().value(0);
            if (!caption) {
                ADD_FAILURE() << "no caption";
                continue;
            }
            EXPECT_TRUE(caption->text().startsWith('&')) << caption->text().toStdString();
            EXPECT_NE(caption->buddy(), nullptr);
        }
        EXPECT_LE(bottom, e->OkButton()->y());
        QTest::keyClicks(e->ReferenceBox()->ValueBox(), "NTIA 8.2");
        QTest::keyClicks(e->LowFreqBox()->findChild<QLineEdit*>("txtValue"), "160");
        QTest::keyClicks(e->HighFreqBox()->findChild<QLineEdit*>("txtValue"), "162.5");
        QTest::keyClicks(e->PolicyBox()->ValueBox(), "Coordinate with the harbour.");
        QTest::mouseClick(e->OkButton(), Qt::LeftButton);
        EXPECT_FALSE(e->Canceled());
        return ModalAccepted;
    });
    w->AddButton()->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Stored("select Reference & '|' & LowFreq & '|' & HighFreq from Policy where Policy = 'Coordinate with "
                     "the harbour.'"),
              "NTIA 8.2|160000000|162500000");
}

// Esc with the focus in a frequency box takes back the frequency typed there; the next Esc leaves
// "Add New Policy" as Cancel, and nothing is stored.
TEST_F(PoliciesWindowTest, EscInAFrequencyBoxCancelsTheNewPolicy)
{
    auto w = Open({{155000000, 0}}, true);
    const QString before = Stored("select count(*) from Policy");
    bool leftOpen = true, canceled = false;
    dialogs.OnModal("frmEditPolicies", [&](QObject* o) {
        auto* e = static_cast<frmEditPolicies*>(o);
        e->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
        QTest::keyClicks(e->PolicyBox()->ValueBox(), "Never stored.");
        auto* low = e->LowFreqBox()->findChild<QLineEdit*>("txtValue");
        low->setFocus();
        const QString shown = low->text();
        QTest::keyClicks(low, "160");
        QTest::keyClick(low, Qt::Key_Escape);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(low->text(), shown);
        const int result = testsupport::PressEscape(e, &leftOpen);
        canceled = e->Canceled();
        return result;
    });
    w->AddButton()->click();
    EXPECT_FALSE(leftOpen);
    EXPECT_TRUE(canceled);
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Stored("select count(*) from Policy"), before);
    EXPECT_EQ(w->Grid()->Rows(), 3);
}

TEST_F(PoliciesWindowTest, LinkEditorPoliciesTakesOne)
{
    ApprovalWindows::Install({});
    LinkEditorServices* services = InstalledLinkEditorServices();
    ASSERT_TRUE(services);
    dialogs.OnModal("frmPolicies", [](QObject* o) {
        auto* p = static_cast<frmPolicies*>(o);
        // A reader sees no editing buttons; the microwave policy and the one without a band are listed.
        EXPECT_TRUE(p->AddButton()->isHidden());
        EXPECT_EQ(p->Grid()->Rows(), 3);
        p->Grid()->SetRow(1);
        p->OkButton()->click();
        return ModalAccepted;
    });
    QString text;
    EXPECT_TRUE(services->ChoosePolicy(nullptr, data, dd.get(), 6500000000.0, 0, false, &text));
    EXPECT_FALSE(text.isEmpty());
    // The viewer comes from the tables of allocation, which are not installed here.
    {
        testsupport::ExpectProgrammingErrors errors;
        services->ShowAllocationTable(nullptr, data, dd.get(), QString(), 0);
        EXPECT_EQ(errors.Reported().size(), 1);
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
    InstalledLinkEditorServices() = nullptr;
}

// Another program on the same data folder changes or deletes the policy after this list was
// read: a change, a deletion or a pick of it is refused in words (nothing written over theirs, no
// empty text handed on) and the list shows what is stored; a change of the list read again goes
// through.
TEST_F(PoliciesWindowTest, APolicyAnotherProgramChangedOrDeletedSinceTheListWasReadIsRefused)
{
    enum Action { Modify, Delete, Pick };
    struct Case {
        const char* name;
        Action action;
        const char* other;
        const char* message;   // the start of the refusal; "" for none
        const char* stored;    // the VHF policy afterwards: Policy|Reference, or "<none>"
        int rowsAfter;         // grid rows (heading included) after the refusal
    } cases[] = {
        {"modify after their change of the reference", Modify,
         "update Policy set Reference = 'NTIA 4.4' where PolicyID = 1",
         "This Policy was changed by another user or program since this list was read, so your changes were not "
         "stored.",
         "VHF narrowband|NTIA 4.4", 3},
        {"modify after their deletion", Modify, "delete from Policy where PolicyID = 1",
         "This Policy was deleted by another user or program since this list was read, so your changes were not "
         "stored.",
         "<none>", 2},
        {"delete after their change", Delete, "update Policy set Policy = 'VHF, 12.5 kHz' where PolicyID = 1",
         "This Policy was changed by another user or program since this list was read, so it was not deleted.",
         "VHF, 12.5 kHz|NTIA 4.3", 3},
        {"delete after their deletion", Delete, "delete from Policy where PolicyID = 1",
         "This Policy was already deleted by another user or program", "<none>", 2},
        {"pick after their deletion", Pick, "delete from Policy where PolicyID = 1",
         "This Policy was deleted by another user or program since this list was read, so it was not taken.", "<none>", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillPolicies();
        auto w = Open({{155000000, 0}}, true);
        FlexGrid* g = w->Grid();
        ASSERT_EQ(g->Rows(), 3);
        g->SetRow(g->TextMatrix(1, 0) == "1" ? 1 : 2);
        ASSERT_EQ(g->TextMatrix(g->Row(), 0), "1");
        OtherProgramStores({c.other});
        if (c.action == Modify) {
            dialogs.OnModal("frmEditPolicies", [](QObject* o) {
                auto* e = static_cast<frmEditPolicies*>(o);
                e->SetPolicy("Mine.");
                e->OkButton()->click();
                return ModalAccepted;
            });
            w->ModifyButton()->click();
        } else if (c.action == Delete) {
            dialogs.Answer(vbYes);
            w->DeleteButton()->click();
        } else {
            w->OkButton()->click();
            EXPECT_NE(w->result(), int(QDialog::Accepted)) << "the list stays open";
            EXPECT_NE(w->Text(), "VHF narrowband");
        }
        const QStringList messages = TakeMessages();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().startsWith(QString::fromUtf8(c.message))) << messages.last().toStdString();
        EXPECT_EQ(Stored("select Policy & '|' & Reference from Policy where PolicyID = 1"), QString::fromUtf8(c.stored));
        EXPECT_EQ(Stored("select count(*) from Policy where Policy = 'Mine.'"), "0");
        // The list as stored now.
        ASSERT_EQ(g->Rows(), c.rowsAfter);
        for (int r = 1; r < g->Rows(); ++r) {
            if (g->TextMatrix(r, 0) == "1") {
                EXPECT_EQ(g->TextMatrix(r, 4) + "|" + g->TextMatrix(r, 3), QString::fromUtf8(c.stored));
            }
        }
        if (c.rowsAfter == 3 && c.action == Modify) {
            // Read again, the change goes through and keeps their reference.
            dialogs.OnModal("frmEditPolicies", [](QObject* o) {
                auto* e = static_cast<frmEditPolicies*>(o);
                e->SetPolicy("Mine.");
                e->OkButton()->click();
                return ModalAccepted;
            });
            for (int r = 1; r < g->Rows(); ++r)
                if (g->TextMatrix(r, 0) == "1")
                    g->SetRow(r);
            w->ModifyButton()->click();
            EXPECT_TRUE(TakeMessages().isEmpty());
            EXPECT_EQ(Stored("select Policy & '|' & Reference from Policy where PolicyID = 1"), "Mine.|NTIA 4.4");
        }
    }
}

// A policy another program changed since the list was read is picked as it is stored now.
TEST_F(PoliciesWindowTest, APickTakesThePolicyAsStoredNow)
{
    auto w = Open({{6500000000.0, 0}}, true);
    FlexGrid* g = w->Grid();
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == "3")
            g->SetRow(r);
    ASSERT_EQ(g->TextMatrix(g->Row(), 0), "3");
    OtherProgramStores({"update Policy set Policy = 'Microwave, revised' where PolicyID = 3"});
    w->OkButton()->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_FALSE(w->Canceled());
    EXPECT_EQ(w->Text(), "Microwave, revised");
}
