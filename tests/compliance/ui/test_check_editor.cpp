// Changing a check from one of its findings, as a user does: the pseudo code gives the
// conditions, Test shows the findings on the certification, OK stores the check with its curve
// links, a certifier approves it, and a user who is not a certifier cannot change it afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextCursor>
#include <QtTest/QTest>

#include "ComplianceUiFixture.h"
#include "compliance/ui/ctlComplianceChecksDisplay.h"
#include "compliance/ui/frmComplianceCheckEditor.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/frmGenericMemoBox.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/frmGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "curves/ui/frmStdCurve.h"
#include "dictionary/clsDD_Dsp.h"
#include "dictionary/ui/ctlTreeItemSelector.h"
#include "dictionary/ui/frmDataItemFinder.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlGridEditorPickList.h"
#include "editors/ui/frmDisplayTableView.h"
#include "editors/ui/frmGridEditor.h"
#include "platform/grid/FlexGrid.h"
#include "reports/ui/frmPrintPreview.h"
#include "shared/IniFile.h"
#include "shared/ui/UtilitiesUi.h"

namespace {

// Opens the editor in two ways: directly, with prepare, or from a finding in the tree, with
// showFinding.
class CheckEditorTest : public ComplianceUiTest
{
protected:
    // An empty key prepares a new check. The dialog is neither shown nor run modally, so a test
    // can call its methods one after another.
    void prepare(frmComplianceCheckEditor& e, const QString& key)
    {
        e.SetConnection(window->Connection());
        e.SetDD_Dsp(window->DD_Dsp());
        e.SetAccessRights(window->AccessRights());
        e.SetComplianceCheckSqlKey(key);
        e.SetLogicalRecordName("Certification");
        e.SetLogicalRecordSqlKey(kCert);
        e.SetAgencyCode("DARE");
        // Setup comes last, after the connection, dictionary, rights and keys that the editor
        // works with have been set.
        e.Setup();
    }
    // One finding of check 9101 on a station of the certification, shown in the tree's pane.
    ctlComplianceChecksDisplay* showFinding(frmTreeView* view)
    {
        // The finding is written straight into the table, so the test needs no compliance run. It
        // must be there before the pane is shown on the next line.
        run("insert into ComplianceResult (LogicalRecordSqlKey, ComplianceCheckID, Entity, CplSqlKey, Severity, Message) "
            "values ('CertificationID = 2', 9101, 'Station', 'StationID = 201', 'WARNING', 'Low')");
        view->ShowCompliance(true, "Certification", kCert);
        window->FormMgr()->ActivateForm(view);
        // Gives null if the pane is of another type, which is why callers assert on it.
        return dynamic_cast<ctlComplianceChecksDisplay*>(view->ComplianceResultsPane());
    }
};

}  // namespace

TEST_F(CheckEditorTest, FromAFindingTheCheckIsChangedTestedSavedAndApproved)
{
    startAs({clsAccessRights::Certifier()});
    frmTreeView* view = open(kCert);
    ASSERT_NE(view, nullptr);
    auto* pane = showFinding(view);
    ASSERT_NE(pane, nullptr);

    // Both handlers are registered before the click on Edit: the editor opens inside that click,
    // and its own test opens the table view inside the editor's handler.
    QString testCaption;
    dialogs.OnModal("frmDisplayTableView", [&testCaption](QObject* o) {
        testCaption = qobject_cast<frmDisplayTableView*>(o)->Title();
        return ModalAccepted;
    });
    QString qualifying, test;
    dialogs.OnModal("frmComplianceCheckEditor", [&](QObject* o) {
        auto* e = qobject_cast<frmComplianceCheckEditor*>(o);
        EXPECT_EQ(e->gtbName()->text(), "Low antenna");
        EXPECT_EQ(e->LogicalRecordSqlKey(), kCert);
        e->rtbPseudoCode()->setPlainText(
            "IF [Stations.AntennaHeight] < 25 THEN IF {CURVETEST Land mobile 12.5 kHz emission mask} THEN FAIL");
        // The two nested IFs are split: the outer condition becomes the qualifying condition and
        // the inner one the test.
        e->PseudoCodeToTest();
        qualifying = e->rtbQualify()->toPlainText();
        test = e->rtbTest()->toPlainText();
        e->gplEntityName()->setCurrentIndex(e->gplEntityName()->findData("Station"));
        // The curve test is set aside for a simple height test while the check is tried out.
        // Station 201 stands at 18 m, below 25, which gives the single warning expected in the
        // caption.
        e->rtbTest()->setPlainText("[Stations.AntennaHeight] < 25");
        e->TestCheck();
        // The curve test is put back before OK, so that it is what gets stored and linked to its
        // curve.
        e->rtbTest()->setPlainText(test);
        e->chkApproved()->setChecked(true);
        e->OK();
        // The scripted result has to agree with what the editor did, because the caller of the
        // modal dialog sees only this value.
        return e->Canceled() ? ModalRejected : ModalAccepted;
    });
    pane->cmdEdit()->click();
    EXPECT_TRUE(qualifying.contains("[Stations.AntennaHeight] < 25")) << qualifying.toStdString();
    EXPECT_TRUE(test.contains("CURVETEST")) << test.toStdString();
    EXPECT_TRUE(testCaption.startsWith("1 WARNINGs")) << testCaption.toStdString();
    // Stored with its curve link, approved.
    EXPECT_EQ(stored("select QualifyingConditions from ComplianceCheck where ComplianceCheckID = 9101"), qualifying.trimmed());
    // Saving reads the curve's name out of the CURVETEST text and links the check to that curve by
    // its ID.
    EXPECT_EQ(stored("select count(*) from ComplianceCheckStdCurve where ComplianceCheckID = 9101 and StdCurveID = 1"), "1");
    EXPECT_EQ(stored("select Approved from ComplianceCheck where ComplianceCheckID = 9101"), "Approved");
}

// Check 9180 is stored without pseudo code, so the editor composes one from its test. Check 9181
// has a text of its own. Changing the test must renew the first and leave the second alone.
TEST_F(CheckEditorTest, APseudoCodeBuiltFromTheTextsFollowsAChangedTest)
{
    startAs({clsAccessRights::Certifier()});
    addCheck(9180, "High power", "Zz Power", 5, "RequestedMode", "[TxPower.Power] > 19.95", "WARNING", "High");
    addCheck(9181, "Own words", "Zz Power", 5, "RequestedMode", "[TxPower.Power] > 19.95", "WARNING", "High");
    run("update ComplianceCheck set PseudoCode = 'IF power is high THEN FAIL' where ComplianceCheckID = 9181");
    for (const int id : {9180, 9181}) {
        SCOPED_TRACE(id);
        frmComplianceCheckEditor e;
        prepare(e, "ComplianceCheckID = " + QString::number(id));
        const QString before = e.rtbPseudoCode()->toPlainText();
        e.rtbTest()->setPlainText("[TxPower.Power] > 100");
        e.OK();
        ASSERT_FALSE(e.Canceled());
        const QString pseudo = stored("select PseudoCode from ComplianceCheck where ComplianceCheckID = " + QString::number(id));
        EXPECT_EQ(stored("select Test from ComplianceCheck where ComplianceCheckID = " + QString::number(id)),
                  "[TxPower.Power] > 100");
        // The composed text showed 19.95 when the editor opened. After saving it must carry the
        // new limit 100 and no trace of the old one, or the pseudo code would contradict the
        // stored test.
        if (id == 9180) {
            EXPECT_TRUE(before.contains("19.95")) << before.toStdString();
            EXPECT_TRUE(pseudo.contains("100")) << pseudo.toStdString();
            EXPECT_FALSE(pseudo.contains("19.95")) << pseudo.toStdString();
        } else {
            // The author's own pseudo code is theirs to keep.
            EXPECT_EQ(pseudo, "IF power is high THEN FAIL");
        }
    }
}

TEST_F(CheckEditorTest, ApprovedCheckIsClosedToANonCertifier)
{
    // Started without roles, so the user is not a certifier.
    startAs();
    run("update ComplianceCheck set Approved = 'Approved' where ComplianceCheckID = 9102");
    frmComplianceCheckEditor e;
    prepare(e, "ComplianceCheckID = 9102");
    EXPECT_TRUE(e.Locked());
    EXPECT_FALSE(e.cmdOK()->isVisible());
    EXPECT_EQ(e.cmdCancel()->text(), "Close");
    EXPECT_FALSE(e.chkApproved()->isEnabled());
    EXPECT_TRUE(e.rtbTest()->isReadOnly());
    // Testing stays possible on a locked check; only changing it is closed.
    EXPECT_TRUE(e.cmdTest()->isEnabled());

    // Even typed into, the save refuses and nothing is written.
    e.rtbMsg()->setPlainText("Changed");
    EXPECT_FALSE(e.SaveComplianceCheck());
    EXPECT_EQ(stored("select Message from ComplianceCheck where ComplianceCheckID = 9102"), "A target is no station.");

    // The same check not approved: the user may change it, but not approve it.
    run("update ComplianceCheck set Approved = 'Unapproved' where ComplianceCheckID = 9102");
    // A second editor is needed to load the changed flag. Its name hides the fixture's open method
    // for the rest of this test.
    frmComplianceCheckEditor open;
    prepare(open, "ComplianceCheckID = 9102");
    EXPECT_FALSE(open.Locked());
    open.chkApproved()->setChecked(true);
    // Ticking the box makes the whole save fail; the check is not stored with the approval left
    // out.
    EXPECT_FALSE(open.SaveComplianceCheck());
    EXPECT_EQ(stored("select Approved from ComplianceCheck where ComplianceCheckID = 9102"), "Unapproved");
}

TEST_F(CheckEditorTest, SaveRefusesWhatCannotStandAndKeepsANewCheck)
{
    startAs();
    frmComplianceCheckEditor e;
    prepare(e, QString());
    // The proposed name is the agency code, a dash and the check's ID, which is 0 as long as
    // nothing is stored.
    EXPECT_EQ(e.gtbName()->text(), "DARE-0");
    EXPECT_EQ(e.gplSeverity()->currentText(), "FAILURE");
    e.gdbplCategory()->setText("Zz New");
    e.gplEntityName()->setCurrentIndex(e.gplEntityName()->findData("Station"));
    e.rtbTest()->setPlainText("[Stations.SID] = 'Land'");
    // The line break and the tab are dropped when saving, with nothing put in their place, so
    // "one" and "line" end up joined in the stored message.
    e.rtbMsg()->setPlainText("Line one\r\n\tline two");
    struct Case
    {
        const char* name;
        const char* message;
    };
    // Each name breaks one rule and must bring up exactly one message. "Low antenna" already
    // belongs to check 9101.
    const Case cases[] = {
        {"", "Please specify a name or number to identify this Compliance Check."},
        {"A|B", "The vertical bar character ('|') is not allowed in the Name."},
        {"This and that", "The string ' and ' is not permissible in the Name.  Use ' AND ' or ' & ' instead."},
        {"Low antenna", "The name of this Compliance Check is not unique.  Enter a different name or number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages();
        e.gtbName()->setText(c.name);
        EXPECT_FALSE(e.SaveComplianceCheck());
        EXPECT_EQ(messages(), QStringList{c.message});
    }
    // Only the lower-case ' and ' is refused, so the same words with AND in capitals pass.
    e.gtbName()->setText("This AND that");
    messages();
    EXPECT_TRUE(e.SaveComplianceCheck());
    // After the first save the editor holds the key of the new row, so a later save can update
    // that row instead of adding another.
    EXPECT_FALSE(e.ComplianceCheckSqlKey().isEmpty());
    const QString where = " from ComplianceCheck where Name = 'This AND that'";
    EXPECT_EQ(stored("select Message" + where), "Line oneline two");
    EXPECT_EQ(stored("select Approved" + where), "Unapproved");
    EXPECT_EQ("ComplianceCheckID = " + stored("select ComplianceCheckID" + where), e.ComplianceCheckSqlKey());
}

TEST_F(CheckEditorTest, PrintoutShowsTheCheckAsTyped)
{
    startAs();
    frmComplianceCheckEditor e;
    prepare(e, "ComplianceCheckID = 9101");
    // Changed but not saved: the printout must show the limit 30 from the box, not what the table
    // holds.
    e.rtbPseudoCode()->setPlainText("IF [Stations.AntennaHeight] < 30 THEN FAIL");
    QStringList texts;
    QString header;
    dialogs.OnModal("frmPrintPreview", [&](QObject* o) {
        print::PrintDoc& doc = qobject_cast<frmPrintPreview*>(o)->VSPrinter();
        // Pages are numbered from 1. The texts of all pages are gathered, while the header kept at
        // the end is that of the last page.
        for (int p = 1; p <= doc.PageCount(); ++p) {
            header = doc.Page(p).header;
            for (const print::PrintOp& op : doc.Page(p).ops)
                if (op.kind == print::PrintOp::Text)
                    texts << op.text;
        }
        return ModalAccepted;
    });
    e.PrintCheckDefinition();
    const QString all = texts.join(" ");
    EXPECT_TRUE(header.contains("UNCLASSIFIED")) << header.toStdString();
    EXPECT_TRUE(header.contains("KAVLO Compliance Check Low antenna")) << header.toStdString();
    for (const char* part : {"Category:", "Zz Stations", "Approval Flag:", "Unapproved", "Pseudo Code:", "< 30",
                             "Non-compliance Message:", "Severity:", "WARNING"})
        EXPECT_TRUE(all.contains(part)) << part << " in " << all.toStdString();
    EXPECT_FALSE(all.contains("Notes:")) << "no notes, no heading";
}

TEST_F(CheckEditorTest, MainWindowOpensACheckOnTheFirstRecordOfItsKind)
{
    startAs();
    // The main window finds the editor by this name among its registered openers.
    ASSERT_TRUE(window->RecordEditorOpeners.contains("Compliance Check Editor"));
    QString name, key, check;
    dialogs.OnModal("frmComplianceCheckEditor", [&](QObject* o) {
        auto* e = qobject_cast<frmComplianceCheckEditor*>(o);
        name = e->LogicalRecordName();
        key = e->LogicalRecordSqlKey();
        check = e->gtbName()->text();
        e->Cancel();
        return ModalRejected;
    });
    // The opener is given only the check, not a record to try it on. The editor is expected to
    // take the certification with the lowest ID.
    window->RecordEditorOpeners.value("Compliance Check Editor")(*window, "ComplianceCheck", "ComplianceCheckID = 9102");
    EXPECT_EQ(check, "Target station");
    EXPECT_EQ(name, "Certification");
    EXPECT_EQ(key, "CertificationID = " + stored("select min(CertificationID) from Certification"));
}

// Opened from a finding in the tree, as from the main window, an unnamed check is named after
// the user's agency.
TEST_F(CheckEditorTest, AnUnnamedCheckOpenedFromAFindingIsNamedAfterTheAgency)
{
    startAs();
    // With an empty code the expected names would be just "-9101", and the comparison would say
    // nothing about the agency.
    ASSERT_FALSE(window->DD_Dsp()->AgencyCode().isEmpty());
    run("update ComplianceCheck set Name = Null where ComplianceCheckID = 9101");
    frmTreeView* view = open(kCert);
    ASSERT_NE(view, nullptr);
    auto* pane = showFinding(view);
    ASSERT_NE(pane, nullptr);
    QStringList names;
    // The same handler answers both openings below, first from the finding and then from the main
    // window, so two names are collected.
    dialogs.OnModal("frmComplianceCheckEditor", [&](QObject* o) {
        auto* e = qobject_cast<frmComplianceCheckEditor*>(o);
        names << e->gtbName()->text();
        e->Cancel();
        return ModalRejected;
    });
    pane->cmdEdit()->click();
    window->RecordEditorOpeners.value("Compliance Check Editor")(*window, "ComplianceCheck", "ComplianceCheckID = 9101");
    // The name follows the pattern of a new check, with the real ID in place of 0.
    const QString expected = window->AgencyCode() + "-9101";
    EXPECT_EQ(names, QStringList({expected, expected})) << names.join(" | ").toStdString();
}

// The caption gives the time of the last change as the user reads every time: in the display
// units he chose for "DateTime".
TEST_F(CheckEditorTest, CaptionShowsTheLastChangeInTheUsersDateTimeUnits)
{
    startAs();
    run("update ComplianceCheck set Timestamp = '2025-03-04 13:02:03' where ComplianceCheckID = 9101");
    // The same stored moment in two forms. The first puts the day and time in front, 04 and 1302,
    // and leaves out the seconds; the second keeps the full date and time.
    const struct
    {
        const char* units;
        const char* shown;
    } cases[] = {{"suZuluDateTime", "041302ZMAR2025"}, {"suUtcDateTime", "2025-03-04 13:02:03Z"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        run(QStringLiteral("update PreferredUnits set DisplayUnits = '%1' where Label = 'DateTime'").arg(c.units));
        // The preferred units were changed directly in the table, behind the dictionary's back, so
        // its caches are dropped before the editor asks for them.
        window->DD_Dsp()->ClearAllCaches();
        frmComplianceCheckEditor e;
        prepare(e, "ComplianceCheckID = 9101");
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Compliance Check on Certification - Last Modified: ") + c.shown);
        EXPECT_EQ(e.sutTimestamp()->Label(), "Last Modified");
        EXPECT_TRUE(e.sutTimestamp()->isHidden());
    }
}

// The Pick Lists tab shows an entry as the dictionary's pick list says (its code where the list
// shows codes) and inserts the entry's code either way.
TEST_F(CheckEditorTest, PickListsTabShowsTheCodeWhereTheListShowsCodes)
{
    startAs();
    for (const bool codes : {false, true}) {
        SCOPED_TRACE(codes);
        // The setting belongs to the dictionary, so it is changed through the dictionary's own
        // connection and not the one the fixture uses for the data.
        window->DD_Dsp()->Connection()->Execute(
            QStringLiteral("update DD_Dsp_PickList_EN set PlDisplayValue = %1 where PickListName = 'StagePickList'")
                .arg(codes ? 1 : 0));
        window->DD_Dsp()->ClearAllCaches();
        frmComplianceCheckEditor e;
        prepare(e, "ComplianceCheckID = 9101");
        ASSERT_EQ(e.gplPickListKind()->currentText(), "StagePickList");
        EXPECT_EQ(e.gplPickList()->DisplayXlat(), codes);
        EXPECT_EQ(e.gplPickList()->Combo()->currentText(), codes ? "1" : "1 - Conceptual");
        // The entry is chosen by its full text in both passes, while the box then shows only "4"
        // if the list displays codes.
        e.gplPickList()->setText("4 - Operational");
        EXPECT_EQ(e.gplPickList()->Combo()->currentText(), codes ? "4" : "4 - Operational");
        e.rtbTest()->clear();
        // The first argument selects the helper list. The second is a sum of target boxes: 1 for
        // the pseudo code, 2 for the conditions and 4 for the test, so 15 includes all three.
        e.AddHelperText(4, 4);
        // The code is inserted with a blank in front, so that it does not run into text already
        // there.
        EXPECT_EQ(e.rtbTest()->toPlainText(), " 4");
    }
}

TEST_F(CheckEditorTest, HelperPutsFunctionsAroundTheTextAfterTheCaretAndCurvesByName)
{
    startAs();
    frmComplianceCheckEditor e;
    prepare(e, "ComplianceCheckID = 9101");
    e.rtbQualify()->setPlainText("alpha beta");
    QTextCursor caret = e.rtbQualify()->textCursor();
    caret.setPosition(6);  // before "beta"
    e.rtbQualify()->setTextCursor(caret);
    e.gplFunctions()->setCurrentIndex(e.gplFunctions()->findText("Is Missing (IsNull())"));
    e.AddHelperText(2, 2);
    // Everything after the caret becomes the argument of the function. The two blanks are the
    // typed one and the one that is inserted before the function name.
    EXPECT_EQ(e.rtbQualify()->toPlainText(), "alpha  IsNull(beta)");

    // Nothing chosen: no box changes.
    const QString test = e.rtbTest()->toPlainText();
    e.gplOperators()->setCurrentIndex(-1);
    e.AddHelperText(1, 15);
    EXPECT_EQ(e.rtbTest()->toPlainText(), test);

    // Edit/New... goes to the standard-curve dialog the program installs; its curve is chosen.
    qint32 asked = -1;
    frmComplianceCheckEditor::SetStdCurveEditor(
        [&asked](QWidget*, const ConnectionPtr&, clsDD_Dsp*, const clsAccessRights*, qint32 id) {
            asked = id;
            return qint32(2);
        });
    e.geplStdCurves()->setValue(QVariant());
    e.gdbplCategory()->setText("Edited category");
    // The last entries are picked so that the lists differ from what was loaded; a return that
    // reloaded them would show up in the comparison below.
    e.gplOrder()->setCurrentIndex(e.gplOrder()->count() - 1);
    e.gplSeverity()->setCurrentIndex(e.gplSeverity()->count() - 1);
    const QStringList before = {e.gdbplCategory()->Text(), e.gplOrder()->currentText(), e.gplSeverity()->currentText()};
    e.EditStdCurve();
    // Removed again at once, because the hook refers to a local variable of this test.
    frmComplianceCheckEditor::SetStdCurveEditor(nullptr);
    EXPECT_EQ(asked, 0) << "nothing chosen: a new curve";
    EXPECT_EQ(QStringList({e.gdbplCategory()->Text(), e.gplOrder()->currentText(), e.gplSeverity()->currentText()}),
              before)
        << "the curve editor's return keeps what was chosen in the other lists";
    EXPECT_EQ(e.geplStdCurves()->Text(), "Fixed service 6 GHz emission mask");
    e.rtbTest()->clear();
    // A curve goes in by its name, wrapped as a complete CURVETEST call in braces.
    e.AddHelperText(6, 4);
    EXPECT_EQ(e.rtbTest()->toPlainText(), "{CURVETEST Fixed service 6 GHz emission mask}");
}

// Conditions are compared with stored values, so the typed number is converted first: frequencies
// to hertz and powers to watts.
TEST_F(CheckEditorTest, NumericsGoInAsStoredWhateverUnitsTheyAreTypedIn)
{
    startAs();
    frmComplianceCheckEditor e;
    prepare(e, "ComplianceCheckID = 9101");
    EXPECT_EQ(e.gplNumericKind()->currentText(), "Frequency");
    EXPECT_GE(e.gplNumericKind()->findText("Power"), 0);
    struct Case { const char* kind; const char* typed; const char* inserted; };
    const Case cases[] = {
        {"Frequency", "12 MHz", " 12000000"},
        {"Frequency", "450 kHz", " 450000"},
        {"Frequency", "6.1 GHz", " 6100000000"},
        {"Frequency", "25 Hz", " 25"},
        {"Power", "50 W", " 50"},
        {"Power", "10 dBW", " 10"},
        {"Power", "20 dBW", " 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Switched only when the kind differs, since a switch clears the number box. Qt does not
        // emit activated when the index is set from code, so the signal is sent by hand.
        if (e.gplNumericKind()->currentText() != QLatin1String(c.kind)) {
            e.gplNumericKind()->setCurrentIndex(e.gplNumericKind()->findText(c.kind));
            emit e.gplNumericKind()->activated(e.gplNumericKind()->currentIndex());
        }
        QLineEdit* box = e.sutNumeric()->ValueBox();
        box->selectAll();
        // Real key strokes are used so that the box handles the text as it would a user's typing,
        // including the unit after the number.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        e.rtbTest()->clear();
        e.AddHelperText(3, 4);
        EXPECT_EQ(e.rtbTest()->toPlainText(), QString::fromLatin1(c.inserted));
    }
    // The kind changed: the number typed for the old one is gone, so nothing goes in.
    e.gplNumericKind()->setCurrentIndex(e.gplNumericKind()->findText("Frequency"));
    emit e.gplNumericKind()->activated(e.gplNumericKind()->currentIndex());
    e.rtbTest()->clear();
    e.AddHelperText(3, 15);
    EXPECT_EQ(e.rtbTest()->toPlainText(), QString());
}

TEST_F(CheckEditorTest, ViewSqlShowsTheTextsAsTypedUnsaved)
{
    startAs();
    frmComplianceCheckEditor e;
    prepare(e, "ComplianceCheckID = 9101");
    e.rtbQualify()->setPlainText("[Stations.SID] = 'Fixed'");
    // The long-text dialog, read-only, with its Beautify button.
    QString title, text;
    bool readOnly = false, beautify = false;
    // Everything is read inside the handler, while the dialog is still open; the checks follow
    // after ViewSql has returned.
    dialogs.OnModal(QStringLiteral("frmGenericMemoBox"), [&](QObject* dialog) {
        auto* box = qobject_cast<frmGenericMemoBox*>(dialog);
        title = box->Title();
        text = box->Text();
        readOnly = box->ReadOnly();
        beautify = box->ShowBeautify();
        return 0;
    });
    e.ViewSql();
    EXPECT_EQ(title, "Compliance Check SQL");
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(beautify);
    EXPECT_TRUE(text.contains("'Fixed'")) << text.toStdString();
    // The conditions come from the changed box and the height from the check's own test, so the
    // SQL combines both.
    EXPECT_TRUE(text.contains("AntennaHeight")) << text.toStdString();
    EXPECT_EQ(stored("select QualifyingConditions from ComplianceCheck where ComplianceCheckID = 9101"), "<none>");
}

TEST_F(CheckEditorTest, TestOfANewCheckStoresItFirstAndTellsWhenNothingIsFound)
{
    startAs();
    frmComplianceCheckEditor e;
    prepare(e, QString());
    e.gtbName()->setText("Zz nothing found");
    e.gdbplCategory()->setText("Zz New");
    e.gplEntityName()->setCurrentIndex(e.gplEntityName()->findData("Station"));
    e.rtbTest()->setPlainText("[Stations.AntennaHeight] > 100000");
    e.rtbMsg()->setPlainText("Too high.");
    // A finding on another certification. Trying out a check clears the earlier findings as a full
    // run does, so nothing may be left afterwards.
    run("insert into ComplianceResult (LogicalRecordSqlKey, ComplianceCheckID, Entity, CplSqlKey, Severity, Message) "
        "values ('CertificationID = 1', 9101, 'Station', 'StationID = 101', 'NOTE', 'left from before')");
    messages();
    // The check has no key yet, so it is saved first and then run.
    e.TestCheck();
    EXPECT_FALSE(e.ComplianceCheckSqlKey().isEmpty());
    EXPECT_EQ(stored("select count(*) from ComplianceCheck where Name = 'Zz nothing found'"), "1");
    // No table is opened when nothing is found; a message gives the zero count under the severity
    // the new check starts with.
    EXPECT_EQ(messages(), QStringList{"0 FAILUREs"});
    EXPECT_EQ(stored("select count(*) from ComplianceResult"), "0");
    // The forced receiver rows of the trial run must be cleaned up as well, even when it finds
    // nothing.
    EXPECT_EQ(stored("select count(*) from ForcedCompChkPKs"), "0");
}

// Both situations only warn. The save goes through each time, with no message for the first case
// and exactly one for the others.
TEST_F(CheckEditorTest, SaveWarnsOfANodeOutsideTheTreeAndOfACurveTestElsewhereThanAtTheMode)
{
    startAs();
    struct Case
    {
        const char* entity;
        const char* test;
        const char* warning;  // the start of the one warning, "" for none
    };
    const Case cases[] = {
        {"Station", "[Stations.SID] = 'Land'", ""},
        {"ComplianceCheckStdCurve", "[Stations.SID] = 'Land'", "WARNING.  The 'Reported at node', "},
        {"Station", "{CURVETEST Fixed service 6 GHz emission mask}", "WARNING: When a CurveTest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity + std::string(" ") + c.test);
        frmComplianceCheckEditor e;
        prepare(e, "ComplianceCheckID = 9102");
        e.SetLogicalRecordName("Certification");
        const int at = e.gplEntityName()->findData(c.entity);
        // The list does not offer an entity outside the record's tree, so it is added by hand to
        // make the selection possible.
        if (at < 0) {
            e.gplEntityName()->addItem(c.entity, c.entity);
            e.gplEntityName()->setCurrentIndex(e.gplEntityName()->count() - 1);
        } else {
            e.gplEntityName()->setCurrentIndex(at);
        }
        e.rtbTest()->setPlainText(c.test);
        messages();
        EXPECT_TRUE(e.SaveComplianceCheck());
        const QStringList shown = messages();
        // Looks at the first character, so the empty string means that no warning is expected.
        if (*c.warning) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].startsWith(c.warning)) << shown[0].toStdString();
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
        }
    }
}

TEST_F(CheckEditorTest, EditNewOpensTheStandardCurveDialogOnTheChosenCurve)
{
    startAs();
    frmComplianceCheckEditor e;
    prepare(e, "ComplianceCheckID = 9101");
    // The ID is looked up by name, so the test does not depend on the number the demo data gives
    // this curve.
    const QString mask = stored("select StdCurveID from StdCurve where Name = 'Fixed service 6 GHz emission mask'");
    e.geplStdCurves()->setValue(mask.toInt());
    ASSERT_EQ(e.geplStdCurves()->Text(), "Fixed service 6 GHz emission mask");
    // The value -1 is no curve ID, so it would remain visible if the dialog never opened.
    qint32 shown = -1;
    QString title;
    dialogs.OnModal("frmStdCurve", [&](QObject* o) {
        auto* d = qobject_cast<frmStdCurve*>(o);
        shown = d->CurveID();
        title = d->windowTitle();
        // The dialog is left by Cancel, after which the list must still show the curve chosen
        // before.
        return ModalRejected;
    });
    e.EditStdCurve();
    EXPECT_EQ(shown, stored("select StdCurveID from StdCurve where Name = 'Fixed service 6 GHz emission mask'").toInt());
    EXPECT_TRUE(title.contains("Fixed service 6 GHz emission mask")) << title.toStdString();
    EXPECT_EQ(e.geplStdCurves()->Text(), "Fixed service 6 GHz emission mask") << "Cancel keeps the choice";
}

TEST_F(CheckEditorTest, AStoredSizeIsTakenOnlyWhereTheScreenHoldsIt)
{
    startAs();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A size is refused when either side does not fit. The third case has exactly the height of
    // the screen and is refused too, whereas 40 pixels less is accepted.
    struct Case {
        int width, height;  // pixels
        bool taken;
    } cases[] = {
        {screen.width() - 40, screen.height() - 40, true},
        {screen.width() + 200, screen.height() - 40, false},
        {screen.width() - 40, screen.height(), false},
    };
    for (const Case& c : cases) {
        IniFile ini;
        ini.SectionName("ComplianceCheckEditor");
        // The file holds fifteen units to the pixel, so a height of 1000 pixels is written as
        // 15000.
        ASSERT_TRUE(ini.WriteString("Height", QString::number(c.height * 15)));
        ASSERT_TRUE(ini.WriteString("Width", QString::number(c.width * 15)));
        // The size is read when the editor is constructed, so it is created after the file is
        // written and needs no prepare.
        frmComplianceCheckEditor e;
        EXPECT_EQ(e.size() == QSize(c.width, c.height), c.taken) << c.width << "x" << c.height;
    }
    IniFile ini;
    ini.SectionName("ComplianceCheckEditor");
    // Removed so that editors opened later do not start with the size of the last case.
    ini.EraseSection();
}

namespace {

// Chooses the row with that key in a grid-editor pick list's chooser, as the user does.
void ChooseRow(ScriptedDialogs& dialogs, ctlGridEditorPickList* list, const QString& key)
{
    dialogs.OnModal(QStringLiteral("frmGridEditor"), [key](QObject* dialog) {
        auto* form = qobject_cast<frmGridEditor*>(dialog);
        ctlGridEditor* editor = form->Editor();
        // Starts below the header rows. If no row has the key, the selection stays where it was
        // and OK takes that one, so callers check the chosen text or what is inserted from it.
        for (int r = editor->Grid()->FixedRows(); r < editor->Grid()->Rows(); ++r)
            if (editor->RowSqlKey(r) == key)
                editor->SetGridRow(r);
        form->OK();
        return int(ModalAccepted);
    });
    // An assertion in a helper ends only the helper; the calling test continues.
    ASSERT_TRUE(list->PickList()) << key.toStdString();
}

}  // namespace

TEST_F(CheckEditorTest, HelperListsAreTheDictionarysPickListsWithTheirChoosers)
{
    startAs();
    // This snippet refers to another one, VHF, so it shows whether nested snippets are resolved.
    run("insert into ComplianceSnippet (Name, Text) values ('Zz Not VHF', 'not {VHF}')");
    frmComplianceCheckEditor e;
    prepare(e, "ComplianceCheckID = 9101");
    // The categories have no table of their own: the list takes the distinct values found in the
    // checks themselves.
    EXPECT_EQ(e.gdbplCategory()->Table(), "ComplianceCheck");
    EXPECT_EQ(e.gdbplCategory()->ReturnField(), "Category");
    EXPECT_TRUE(e.gdbplCategory()->Distinct());
    EXPECT_EQ(e.gdbplCategory()->ChooseString(), "Category");
    EXPECT_EQ(e.gdbplCategory()->Text(), "Zz Stations");
    EXPECT_EQ(e.geplSnippet()->ConfigName(), "ComplianceSnippetPickList");
    EXPECT_EQ(e.geplStdCurves()->ConfigName(), "StdCurvePickList");
    EXPECT_EQ(e.geplOtherComplianceChecks()->ConfigName(), "ComplianceCheckPickList");
    EXPECT_TRUE(e.geplStdCurves()->Text().isEmpty()) << "no curve test, no curve chosen";

    // A snippet: its call goes into the pseudo code, and it is converted (with its warning)
    // whichever boxes take it.
    ChooseRow(dialogs, e.geplSnippet(), "Name = 'Zz Not VHF'");
    EXPECT_EQ(e.geplSnippet()->Text(), "Zz Not VHF");
    e.rtbPseudoCode()->clear();
    messages();
    // Only the pseudo code box is a target here. It takes the call by name, but the snippet is
    // converted all the same, which is why the warning appears.
    e.AddHelperText(5, 1);
    EXPECT_EQ(e.rtbPseudoCode()->toPlainText(), " {Zz Not VHF}");
    const QStringList warned = messages();
    ASSERT_EQ(warned.size(), 1);
    EXPECT_TRUE(warned[0].startsWith("WARNING: 'not {")) << warned.join(" | ").toStdString();
    e.rtbTest()->clear();
    e.AddHelperText(5, 4);
    messages();
    // The test box gets the converted text instead of the call. The frequency comes from the
    // nested VHF snippet, so that one was resolved too.
    EXPECT_TRUE(e.rtbTest()->toPlainText().contains("138000000")) << e.rtbTest()->toPlainText().toStdString();

    // Another check: its test, node, severity and message.
    ChooseRow(dialogs, e.geplOtherComplianceChecks(), "ComplianceCheckID = 9102");
    e.rtbTest()->clear();
    e.rtbMsg()->clear();
    // The target names only the test box, yet the message, severity and node of the other check
    // are taken over as well.
    e.AddHelperText(7, 4);
    EXPECT_EQ(e.rtbTest()->toPlainText(), "[Stations.SID] = 'Target'");
    EXPECT_EQ(e.rtbMsg()->toPlainText(), "A target is no station.");
    EXPECT_EQ(e.gplSeverity()->currentText(), "FAILURE");
    EXPECT_EQ(e.gplEntityName()->currentData().toString(), "Station");

    // A standard curve by its name.
    ChooseRow(dialogs, e.geplStdCurves(), "StdCurveID = 1");
    e.rtbTest()->clear();
    e.AddHelperText(6, 4);
    EXPECT_EQ(e.rtbTest()->toPlainText(),
              "{CURVETEST " + stored("select Name from StdCurve where StdCurveID = 1") + "}");
}

TEST_F(CheckEditorTest, ThePickListsShowTheirChooseButtonsInsideThemAtEveryScreenFont)
{
    // The category's "..." and those of the helper lists stand within their lists, beside the box.
    startAs();
    // 0 keeps the font the editor has by itself, and 12 sets a larger one throughout before the
    // lists are filled.
    for (const int points : {0, 12}) {
        SCOPED_TRACE(points);
        frmComplianceCheckEditor e;
        if (points)
            Utilities::SetFontRecursive(&e, QFont(QStringLiteral("Arial"), points), true);
        prepare(e, "ComplianceCheckID = 9101");
        // The window must really be shown, because the loop skips invisible lists and their
        // geometry is settled only by the layout.
        e.show();
        for (int tab = 0; tab < e.tabHelper()->count(); ++tab) {
            // Each tab is brought to the front in turn, since the lists on the other tabs are not
            // visible.
            e.tabHelper()->setCurrentIndex(tab);
            QApplication::processEvents();
            for (PickListTextBox* list : std::initializer_list<PickListTextBox*>{
                     e.gdbplCategory(), e.geplSnippet(), e.geplStdCurves(), e.geplOtherComplianceChecks()}) {
                if (!list->isVisible())
                    continue;
                SCOPED_TRACE(list->objectName().toStdString());
                const QRect button = list->PickListButton()->geometry();
                // The button's geometry is given in the coordinates of the list, so it can be
                // compared directly with the list's own rectangle.
                EXPECT_TRUE(list->rect().contains(button)) << button.x() << "+" << button.width() << " in " << list->width();
                EXPECT_GT(button.left(), list->TextBox()->geometry().right());
            }
        }
    }
}

TEST_F(CheckEditorTest, FieldsTabPicksAnItemInTheFinderAndShowsItsField)
{
    startAs();
    frmComplianceCheckEditor e;
    prepare(e, "ComplianceCheckID = 9101");
    ctlTreeItemSelector* selector = e.TreeItemSelector();
    EXPECT_EQ(selector->LogicalRecordName(), "Certification");
    EXPECT_EQ(selector->RootEntity(), window->DD_Dsp()->LogicalRecordToEntityName("Certification"));
    EXPECT_TRUE(e.lblFieldInfo()->text().isEmpty());
    // The handler refers to these variables and reads them when the finder opens, not when it is
    // registered.
    QString entity = "Station", field = "AntennaHeight";
    dialogs.OnModal("frmDataItemFinder", [&](QObject* dialog) {
        auto* finder = static_cast<frmDataItemFinder*>(dialog);
        FlexGrid* grid = finder->Grid();
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0) == entity && grid->TextMatrix(r, 1) == field)
                grid->SetRow(r);
        finder->OkButton()->click();
        return int(ModalAccepted);
    });
    selector->Button()->click();
    // The label tested next names the table, Stations, while the finder's row names the entity,
    // Station.
    ASSERT_EQ(selector->SelectedField(), "AntennaHeight");
    EXPECT_TRUE(e.lblFieldInfo()->text().startsWith("Table: Stations Field: AntennaHeight"))
        << e.lblFieldInfo()->text().toStdString();
    e.rtbPseudoCode()->clear();
    e.rtbQualify()->clear();
    e.rtbTest()->clear();
    // All boxes are offered as targets, but a field reference goes only into the first two, with a
    // blank on either side.
    e.AddHelperText(0, 15);
    EXPECT_EQ(e.rtbPseudoCode()->toPlainText(), " [Stations.AntennaHeight] ");
    EXPECT_EQ(e.rtbQualify()->toPlainText(), " [Stations.AntennaHeight] ");
    EXPECT_EQ(e.rtbTest()->toPlainText(), "") << "field references go into the pseudo code and conditions";

    // A geographic selection has no table: nothing goes in.
    entity = "GeoSelect";
    // A new handler is needed because this row is found by its entity alone, whatever field it
    // shows.
    dialogs.OnModal("frmDataItemFinder", [&](QObject* dialog) {
        auto* finder = static_cast<frmDataItemFinder*>(dialog);
        FlexGrid* grid = finder->Grid();
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0) == entity)
                grid->SetRow(r);
        finder->OkButton()->click();
        return int(ModalAccepted);
    });
    selector->Button()->click();
    ASSERT_EQ(selector->SelectedEntity(), "GeoSelect");
    // Emptied first, so that any text found afterwards could only come from the helper.
    e.rtbPseudoCode()->clear();
    e.AddHelperText(0, 15);
    EXPECT_EQ(e.rtbPseudoCode()->toPlainText(), "");
}
// "Select Category" lists the stored categories only (no rows of its own settings, no blank for
// checks without one), sorted, in a window wide enough for its title; a pick is taken.
TEST_F(CheckEditorTest, SelectCategoryListsTheStoredCategoriesUnderItsWholeTitle)
{
    startAs();
    // The demo has one check without a category. Without it, the missing blank line in the list
    // would prove nothing.
    ASSERT_EQ(stored("select count(*) from ComplianceCheck where Category is Null"), "1");
    frmComplianceCheckEditor e;
    prepare(e, "ComplianceCheckID = 9101");
    e.show();
    QStringList shown;
    QString title;
    int width = 0, titleWidth = 0;
    dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
        auto* d = qobject_cast<frmGenericDBPickList*>(o);
        // Shown inside the handler so that the window gets its real width before it is measured.
        d->show();
        QApplication::processEvents();
        title = d->windowTitle();
        width = d->width();
        QFont bold = QApplication::font();
        bold.setBold(true);
        // A window frame puts its icon and three buttons, about seven line heights with their
        // padding, beside the bold caption.
        titleWidth = QFontMetrics(bold).horizontalAdvance(title) + 7 * QFontMetrics(bold).height();
        FlexGrid* g = d->findChild<FlexGrid*>("grdPickList");
        // Hidden rows are passed over, since only what the user sees counts. The hidden state is
        // asked with an index that leaves out the header rows, hence the subtraction.
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (!g->isRowHidden(r - g->FixedRows()))
                shown << g->TextMatrix(r, 0);
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == "Equipment")
                g->Select(r, 0);
        d->findChild<QPushButton*>("cmdOK")->click();
        return int(ModalAccepted);
    });
    e.gdbplCategory()->PickList();
    EXPECT_EQ(title, "Select Category");
    // The list is compared in order, so this also checks the sorting, and each category must
    // appear once however many checks use it.
    EXPECT_EQ(shown, QStringList({"Allocation", "Equipment", "Spectrum Policy", "Zz Stations", "Zz Targets"}));
    EXPECT_GT(width, titleWidth);
    EXPECT_EQ(e.gdbplCategory()->Text(), "Equipment");
}
