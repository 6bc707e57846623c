// Conditions that are not typed into the builder's inputs, driven as a user would in a query
// window: a frequency range entered in the "Frequency Select" dialog and edited again, the test on
// the last import, and geographic selections, which wait for the map window.
#include "../QueryFixture.h"
#include "BuilderCommands.h"
#include "FinderAnswers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlGenericDataItem.h"
#include "controls/ui/frmGenericDBPickList.h"
#include "dictionary/ui/ctlTreeItemSelector.h"
#include "dictionary/ui/frmDataItemFinder.h"
#include "platform/grid/FlexGrid.h"
#include "query/ui/QueryMapSelection.h"
#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmFrequencySelect.h"
#include "query/ui/frmQuery.h"
#include "shared/IniFile.h"
#include "shell/clsAction.h"
#include "shell/clsActionMgr.h"
#include "ProgrammingErrors.h"

namespace {

using C = clsQueryCondition;

class SpecialConditions : public QueryTest {
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        AddBuilderCommands(actions);
        // The dialog is shown as the user sees it; each test says what the user does in it.
        dialogs.OnModal("frmFrequencySelect", [this](QObject* dialog) {
            auto* d = static_cast<frmFrequencySelect*>(dialog);
            d->show();
            const int result = inDialog ? inDialog(*d) : int(ModalRejected);
            d->hide();
            return result;
        });
        AnswerFinder(dialogs, &pickEntity, &pickField);
    }
    void TearDown() override
    {
        window.reset();
        QueryTest::TearDown();
    }

    void Open(const QString& record)
    {
        window = std::make_unique<frmQuery>();
        window->SetConnection(data);
        window->SetDD_Dsp(dd.get());
        window->SetQueryName(QStringLiteral("Unnamed1"));
        window->SetLogicalRecordName(record);
        window->Setup();
        control = window->Builder();
        control->SetActionMgr(&actions);
        control->Activate();
    }
    static void Type(StdUnits2* input, const QString& text)
    {
        QLineEdit* box = input->ValueBox();
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // What a user does in the dialog: types the frequencies and presses OK; Cancel when OK refuses.
    static int Enter(frmFrequencySelect& d, const QString& lower, const QString& upper)
    {
        Type(d.LowerFreq(), lower);
        Type(d.UpperFreq(), upper);
        d.OkButton()->click();
        if (d.result() == QDialog::Accepted)
            return ModalAccepted;
        d.CancelButton()->click();
        return ModalRejected;
    }
    QStringList ShownKeys() const
    {
        QStringList keys;
        for (int r = 0; r < window->ResultRowCount(); ++r)
            keys << window->ResultText(r, 0);
        std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return keys;
    }
    // The transmitters that have a frequency or a tuning band in the range, in Hz.
    QString TransmittersBetween(double low, double high)
    {
        return Keys(QStringLiteral("select distinct TxID from TxFreq where (FixedFreqInd <> 0 and FixedFreq "
                                   "between %1 and %2) or (FixedFreqInd = 0 and LowTuned <= %2 and HighTuned >= %1) "
                                   "order by 1")
                        .arg(NumberToText(low), NumberToText(high)));
    }
    QueryConditionPtr Only() const
    {
        return control->Core()->ConditionCount() == 1 ? control->Core()->Condition(1) : nullptr;
    }

    clsActionMgr actions;
    std::unique_ptr<frmQuery> window;
    ctlQueryBuilder* control = nullptr;
    std::function<int(frmFrequencySelect&)> inDialog;
    QString pickEntity, pickField;   // the field stays empty: special rows
};

// A map window that hands back a fixed selection, as the map subsystem's will.
class StandInMap : public QueryMapSelector {
public:
    bool draws = true;   // false: the user cancels the map window
    bool EditSelection(QWidget*, const ConnectionPtr&, clsDD_Dsp*, clsGeoselectData& selection) override
    {
        if (!draws)
            return false;
        selection.Layers = QStringLiteral("Stations|Sites");
        selection.Geometry = QStringLiteral("<gml:Point><gml:coordinates>10,50</gml:coordinates></gml:Point>");
        selection.GeometryDescription = QStringLiteral("Point 50N 10E");
        return true;
    }
};

} // namespace

TEST_F(SpecialConditions, AFrequencyRangeFromItsDialogFindsTheTransmittersOfThatRange)
{
    Open(QStringLiteral("Transmitter"));
    bool examineShown = false;
    inDialog = [&](frmFrequencySelect& d) {
        // A transmitter query looks at transmitter frequencies only.
        examineShown = !d.ExamineFrame()->isEnabled() && d.Examine(0) && !d.Examine(1) && !d.Examine(5);
        return Enter(d, QStringLiteral("140"), QStringLiteral("160"));
    };
    actions.DoClick(QStringLiteral("QueryConditionFreqSelectInsert"));
    EXPECT_TRUE(examineShown);
    QueryConditionPtr c = Only();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ConditionType, C::ctFrequency);
    EXPECT_EQ(c->Operator, "..");
    ASSERT_EQ(c->ValuesCount(), 2);
    EXPECT_DOUBLE_EQ(CDbl(c->Values(1)), 140);
    EXPECT_DOUBLE_EQ(CDbl(c->Values(2)), 160);
    EXPECT_EQ(c->Units(1), 3);
    EXPECT_TRUE(c->FrequencySelectData.ExamineTransmitters);
    EXPECT_FALSE(c->FrequencySelectData.ExamineReceivers);
    EXPECT_EQ(control->SpecialText()->text(), "140 MHz and 160 MHz");
    EXPECT_TRUE(control->Core()->QueryDirty());

    window->DoQuery();
    const QString expected = TransmittersBetween(140e6, 160e6);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ShownKeys().join(u','), expected);

    // Edited through "...": the dialog shows the range; the user makes it one frequency.
    window->Tabs()->setCurrentIndex(0);
    double shownLower = 0;
    bool upperShown = false;
    inDialog = [&](frmFrequencySelect& d) {
        shownLower = d.LowerFreqValue();
        upperShown = !d.UpperFreqText().isEmpty();
        return Enter(d, QStringLiteral("2800"), QString());
    };
    control->SpecialButton()->click();
    EXPECT_DOUBLE_EQ(shownLower, 140);
    EXPECT_TRUE(upperShown);
    c = Only();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Operator, "==");
    EXPECT_EQ(c->ValuesCount(), 1);
    window->DoQuery();
    EXPECT_EQ(ShownKeys().join(u','), TransmittersBetween(2800e6, 2800e6));
    EXPECT_FALSE(ShownKeys().isEmpty());

    // Cancel leaves the condition as it was.
    window->Tabs()->setCurrentIndex(0);
    const QString before = c->Serialize();
    inDialog = [](frmFrequencySelect& d) {
        Type(d.LowerFreq(), QStringLiteral("1"));
        d.CancelButton()->click();
        return int(ModalRejected);
    };
    EXPECT_FALSE(control->ConditionsFrequencySelectEdit());
    EXPECT_EQ(c->Serialize(), before);
}

TEST_F(SpecialConditions, TheFrequencyDialogRefusesIncompleteInput)
{
    Open(QStringLiteral("Certification"));
    struct Case {
        const char* lower;
        const char* upper;
        bool untickExamine;
        const char* message;   // "" when OK passes
    } const cases[] = {
        {"", "", false, "A lower/discrete frequency must be entered."},
        {"", "160", false, "A lower/discrete frequency must be entered."},
        {"150", "100", false, "Upper frequency must be greater than lower frequency or leave blank."},
        {"150", "", true, "Nothing to select against.  At least one checkbox in the Examine frame must be checked."},
        {"150", "150", false, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.lower) + "/" + k.upper);
        control->Core()->ClearConditionList();
        dialogs.ClearShown();
        inDialog = [&](frmFrequencySelect& d) {
            for (int i = 0; i < 6 && k.untickExamine; ++i)
                d.ExamineBox(i)->setChecked(false);
            return Enter(d, QString::fromLatin1(k.lower), QString::fromLatin1(k.upper));
        };
        control->ConditionsFrequencySelectInsert();
        const QString message = QString::fromLatin1(k.message);
        if (message.isEmpty()) {
            EXPECT_EQ(control->Core()->ConditionCount(), 1);
            continue;
        }
        EXPECT_EQ(control->Core()->ConditionCount(), 0);
        bool shown = false;
        for (const DialogRecord& r : dialogs.Shown())
            shown = shown || (r.kind == "MsgBox" && r.text == message && r.title == "Frequency Select");
        EXPECT_TRUE(shown);
    }
    // A dialog that nobody answers (an unattended run) adds nothing.
    control->Core()->ClearConditionList();
    inDialog = nullptr;
    control->ConditionsFrequencySelectInsert();
    EXPECT_EQ(control->Core()->ConditionCount(), 0);
}

// "Frequency Select" in the field finder opens the dialog; Cancel there leaves no condition.
TEST_F(SpecialConditions, TheFinderOpensTheFrequencyDialogForANewCondition)
{
    Open(QStringLiteral("Certification"));
    pickEntity = QStringLiteral("FrequencySelect");
    inDialog = [](frmFrequencySelect& d) {
        d.CancelButton()->click();
        return int(ModalRejected);
    };
    control->ConditionsInsert();
    EXPECT_EQ(control->Core()->ConditionCount(), 0);
    EXPECT_FALSE(control->Core()->QueryDirty());

    inDialog = [](frmFrequencySelect& d) { return Enter(d, QStringLiteral("150"), QString()); };
    control->ConditionsInsert();
    const QueryConditionPtr c = Only();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ConditionType, C::ctFrequency);
    EXPECT_EQ(c->DisplayEntity, "Frequency Select");
    EXPECT_EQ(c->Operator, "==");
    EXPECT_TRUE(c->FrequencySelectData.ExamineLegacyFreqs);
    EXPECT_TRUE(control->SpecialButton()->isEnabled());
    EXPECT_FALSE(control->Core()->BuildSQL().isEmpty());
    EXPECT_TRUE(control->Core()->SqlError().isEmpty()) << control->Core()->SqlError().toStdString();

    // The summary shows in the value input's colours: changed for a condition the user set up,
    // unchanged for one as it was read.
    const auto shown = [this] { return control->SpecialText()->palette().color(QPalette::Text); };
    control->ValueInput()->setModifiedValidColor(0xFF0000u);
    control->ValueInput()->setUnmodifiedColor(0x000080u);
    control->Core()->UpdateInputControls();
    EXPECT_EQ(shown(), QColor(0, 0, 255));
    c->UserChanged = false;
    control->Core()->UpdateInputControls();
    EXPECT_EQ(shown(), QColor(128, 0, 0));
}

// A frequency or map selection picked in the finder and cancelled in its dialog (Cancel or Esc)
// leaves the query as it was, a new row gone and a picked row as it stood, without a box.
TEST_F(SpecialConditions, ASelectionCancelledInItsDialogLeavesTheQueryAsItWas)
{
    Open(QStringLiteral("Certification"));
    StandInMap map;
    map.draws = false;
    QueryMapSelection::Install(&map);
    AddFieldTo(*control->Core(), QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"),
               QStringLiteral("=="));
    control->Core()->RefreshConditionList();
    control->SelectCondition(1);
    control->Core()->ClearChanged();
    const QString before = control->Core()->Serialize();
    const struct {
        const char* entity;
        bool escape;
        bool onTheRow;   // picked in the field box of the selected condition, not inserted
    } cases[] = {
        {"FrequencySelect", false, false}, {"FrequencySelect", true, false}, {"GeoSelect", false, false},
        {"FrequencySelect", false, true},  {"GeoSelect", false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.entity) + (k.escape ? " Esc" : " Cancel") + (k.onTheRow ? " on the row" : ""));
        pickEntity = QString::fromLatin1(k.entity);
        inDialog = [&k](frmFrequencySelect& d) {
            if (k.escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.CancelButton()->click();
            return int(ModalRejected);
        };
        dialogs.ClearShown();
        QSignalSpy changes(control, &ctlQueryBuilder::QueryChange);
        if (k.onTheRow) {
            control->SelectCondition(1);
            control->FieldChooser()->PickList();
        } else {
            control->ConditionsInsert();
        }
        for (const auto& r : dialogs.Shown())
            EXPECT_NE(r.kind, "MsgBox") << r.text.toStdString();
        EXPECT_EQ(control->Core()->Serialize(), before);
        EXPECT_EQ(control->ConditionsList()->count(), 1);
        EXPECT_NE(control->Core()->Condition(1)->ItemInfo, nullptr);
        EXPECT_FALSE(control->Core()->QueryDirty());
        EXPECT_EQ(changes.count(), 0);
    }
    QueryMapSelection::Install(nullptr);
}

TEST_F(SpecialConditions, TheLastImportedTestFindsTheRecordsOfTheLastImport)
{
    Open(QStringLiteral("Transmitter"));
    data->Execute(QStringLiteral("update Transmitter set DateOfImport = #1/2/2025 9:00:00 AM# where TxID = 1"));
    data->Execute(QStringLiteral("update Transmitter set DateOfImport = #3/4/2026 1:02:03 PM# where TxID in (3, 5)"));
    IniFile ini;
    ini.SectionName(QStringLiteral("Import"));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("DateOfLastImport"), QStringLiteral("3/4/2026 1:02:03 PM")));

    actions.DoClick(QStringLiteral("QueryConditionLastImported"));
    const QueryConditionPtr c = Only();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ConditionType, C::ctField);
    EXPECT_EQ(c->TableName, "Transmitter");
    EXPECT_EQ(c->FieldName, "DateOfImport");
    EXPECT_EQ(c->Operator, "==");
    EXPECT_EQ(c->Units(1), 64);
    EXPECT_EQ(c->Texts(1), "3/4/2026 1:02:03 PM");
    window->DoQuery();
    EXPECT_EQ(ShownKeys().join(u','), "3,5");
    EXPECT_EQ(ShownKeys().join(u','),
              Keys(QStringLiteral("select TxID from Transmitter where DateOfImport = #3/4/2026 1:02:03 PM# order by 1")));

    // Without a recorded import the test compares with the present time and finds nothing; a
    // date that cannot be read adds no condition and says so.
    struct Case {
        const char* stored;   // nullptr: no key
        int conditions;
    } const cases[] = {{nullptr, 1}, {"not a date", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored ? k.stored : "(none)");
        window->Tabs()->setCurrentIndex(0);
        control->Core()->ClearConditionList();
        ASSERT_TRUE(ini.EraseSection());
        if (k.stored)
            ini.WriteString(QStringLiteral("DateOfLastImport"), QString::fromLatin1(k.stored));
        dialogs.ClearShown();
        control->ConditionsLastImportedInsert();
        EXPECT_EQ(control->Core()->ConditionCount(), k.conditions);
        if (k.conditions == 0) {
            ASSERT_FALSE(dialogs.Shown().isEmpty());
            EXPECT_TRUE(dialogs.Shown().last().text.contains("cannot be read")) << dialogs.Shown().last().text.toStdString();
            continue;
        }
        window->DoQuery();
        EXPECT_EQ(window->ResultRowCount(), 0);
        EXPECT_EQ(dialogs.Shown().last().text, "No records found.");
    }
}

TEST_F(SpecialConditions, GeographicSelectionsAreDrawnOnTheMapWindow)
{
    Open(QStringLiteral("Certification"));
    ASSERT_EQ(QueryMapSelection::Installed(), nullptr);
    {
        // Without the map window the program installs, from the command and from the finder:
        // a programming error each, and no condition is left behind.
        testsupport::ExpectProgrammingErrors errors;
        actions.DoClick(QStringLiteral("QueryConditionGeoSelectInsert"));
        EXPECT_EQ(control->Core()->ConditionCount(), 0);
        pickEntity = QStringLiteral("GeoSelect");
        dialogs.ClearShown();
        control->ConditionsInsert();
        EXPECT_EQ(control->Core()->ConditionCount(), 0);
        EXPECT_FALSE(control->Core()->QueryDirty());
        EXPECT_EQ(errors.Reported().size(), 2);
    }

    // With a map window installed a selection is drawn; the query that holds one runs without
    // the window, on the map folder's layers (none here bears the names chosen: nothing found).
    StandInMap map;
    QueryMapSelection::Install(&map);
    actions.DoClick(QStringLiteral("QueryConditionGeoSelectInsert"));
    QueryMapSelection::Install(nullptr);
    const QueryConditionPtr c = Only();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ConditionType, C::ctGeoSelect);
    EXPECT_EQ(c->Operator, "$$");
    EXPECT_EQ(c->GeoselectData.Layers, "Stations|Sites");
    EXPECT_EQ(control->SpecialText()->text(), "Point 50N 10E");
    const QString drawn = c->Serialize();
    // Editing it again without the map window changes nothing.
    {
        testsupport::ExpectProgrammingErrors errors;
        control->SpecialButton()->click();
        EXPECT_EQ(c->Serialize(), drawn);
        EXPECT_EQ(errors.Reported().size(), 1);
    }

    window->DoQuery();
    EXPECT_EQ(window->Tabs()->currentIndex(), 0);
    EXPECT_EQ(window->ResultRowCount(), 0);
    EXPECT_EQ(dialogs.Shown().last().text, "No records found.");
}

// "Sample..." offers the values the data holds for the field; the one picked becomes the value.
TEST_F(SpecialConditions, SampleValuesComeFromTheData)
{
    Open(QStringLiteral("Certification"));
    AddFieldTo(*control->Core(), QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"),
               QStringLiteral("=="));
    control->Core()->RefreshConditionList();
    control->SelectCondition(1);
    ASSERT_TRUE(control->SampleButton()->isEnabled());
    QString caption, picked;
    QStringList offered;
    dialogs.OnModal("frmGenericDBPickList", [&](QObject* dialog) {
        auto* f = static_cast<frmGenericDBPickList*>(dialog);
        caption = f->windowTitle();
        FlexGrid* g = f->Grid();
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            offered << g->TextMatrix(r, 0);
        g->SetRow(g->Rows() - 1);
        picked = g->TextMatrix(g->Rows() - 1, 0);
        f->OK();
        return int(ModalAccepted);
    });
    control->SampleButton()->click();
    EXPECT_TRUE(caption.startsWith("Select ")) << caption.toStdString();
    ASSERT_FALSE(picked.isEmpty());
    EXPECT_TRUE(offered.contains("Eagle Ridge Relay")) << offered.join(" / ").toStdString();
    const QueryConditionPtr c = Only();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Texts(1), picked);
    window->DoQuery();
    QString quoted = picked;
    quoted.replace(u'\'', QStringLiteral("''"));
    EXPECT_EQ(ShownKeys().join(u','), Keys(QStringLiteral("select distinct CertificationID from Stations where Name = '") +
                                           quoted + QStringLiteral("' order by 1")));
}

// The band box follows the upper frequency; Esc cancels.
TEST_F(SpecialConditions, TheFrequencyDialogsBandBoxNeedsARange)
{
    frmFrequencySelect d;
    d.SetMainTableName(QStringLiteral("Certification"));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_FALSE(d.BandsCompleteBox()->isEnabled());
    d.BandsCompleteBox()->setChecked(true);
    Type(d.UpperFreq(), QStringLiteral("160"));
    d.UpperFreq()->SimulateLostFocus();
    EXPECT_TRUE(d.BandsCompleteBox()->isEnabled());
    EXPECT_TRUE(d.BandsComplete());
    d.BandBox()->click();
    EXPECT_FALSE(d.BandsCompleteBox()->isEnabled());
    EXPECT_FALSE(d.BandsComplete());   // ticked, but disabled
    d.BandBox()->click();
    Type(d.UpperFreq(), QString());
    d.UpperFreq()->SimulateLostFocus();
    EXPECT_FALSE(d.BandsCompleteBox()->isEnabled());
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.Canceled());
    EXPECT_FALSE(d.isVisible());
}

// Every record type of the query window keeps an import date; a builder on a table without one
// says so and adds nothing.
TEST_F(SpecialConditions, TheLastImportedTestFollowsTheRecordType)
{
    IniFile ini;
    ini.SectionName(QStringLiteral("Import"));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("DateOfLastImport"), QStringLiteral("7/8/2026")));
    struct Case {
        const char* record;
        const char* key;
    } const cases[] = {{"Certification", "CertificationID"}, {"Location", "LocationID"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.record);
        Open(QString::fromLatin1(k.record));
        ASSERT_EQ(window->LogicalRecordName(), k.record);
        control->ConditionsLastImportedInsert();
        ASSERT_EQ(control->Core()->ConditionCount(), 1);
        const QString table = control->Core()->MainTable(), key = QString::fromLatin1(k.key);
        data->Execute(QStringLiteral("update %1 set DateOfImport = #7/8/2026# where %2 in (select min(%2) from %1)")
                          .arg(table, key));
        window->DoQuery();
        const QString expected =
            Keys(QStringLiteral("select %2 from %1 where DateOfImport = #7/8/2026# order by 1").arg(table, key));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(ShownKeys().join(u','), expected);
    }

    window->Tabs()->setCurrentIndex(0);
    control->Core()->ClearConditionList();
    control->Core()->SetMainTable(QStringLiteral("Policy"));
    control->Core()->SetPrimaryFields(QStringLiteral("PolicyID"));
    dialogs.ClearShown();
    control->ConditionsLastImportedInsert();
    EXPECT_EQ(control->Core()->ConditionCount(), 0);
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    EXPECT_EQ(dialogs.Shown().last().text,
              "The type of records in the Select Record box do not support a Date of Last Import.\n\nChoose another "
              "type of record.");
}

// A frequency selection cancelled in its dialog changes nothing: the list, the condition and the
// query's changed marks stay as they were, clean or not.
TEST_F(SpecialConditions, ACancelledFrequencyDialogKeepsTheQuerysChangedMarks)
{
    Open(QStringLiteral("Certification"));
    pickEntity = QStringLiteral("FrequencySelect");
    inDialog = [](frmFrequencySelect& d) { return Enter(d, QStringLiteral("150"), QString()); };
    control->ConditionsInsert();
    const QueryConditionPtr c = Only();
    ASSERT_NE(c, nullptr);
    const QString kept = c->Serialize();
    inDialog = [](frmFrequencySelect& d) {
        d.CancelButton()->click();
        return int(ModalRejected);
    };
    for (const bool dirty : {false, true}) {
        SCOPED_TRACE(dirty ? "with changes pending" : "clean");
        if (dirty)
            control->Core()->MarkChanged();
        else
            control->Core()->ClearChanged();
        control->SelectCondition(1);
        // A new condition cancelled in the dialog it opened.
        control->ConditionsInsert();
        EXPECT_EQ(control->Core()->ConditionCount(), 1);
        EXPECT_EQ(control->Core()->QueryDirty(), dirty);
        EXPECT_EQ(control->Core()->QueryChanged(), dirty);
        // The condition's own field chosen again, then the dialog cancelled.
        control->SelectCondition(1);
        control->FieldChooser()->PickList();
        ASSERT_EQ(control->Core()->ConditionCount(), 1);
        EXPECT_EQ(control->Core()->Condition(1)->Serialize(), kept);
        EXPECT_EQ(control->Core()->QueryDirty(), dirty);
        EXPECT_EQ(control->Core()->QueryChanged(), dirty);
    }
}

// While the field chooser is open the new condition already reads as a field test.
TEST_F(SpecialConditions, TheNewConditionIsAFieldTestWhileTheChooserIsOpen)
{
    Open(QStringLiteral("Certification"));
    QString shown;
    int type = -1;
    dialogs.OnModal("frmDataItemFinder", [&](QObject* dialog) {
        const QueryConditionPtr c = control->Core()->Condition(control->Core()->CurrentCondition());
        type = c ? c->ConditionType : -1;
        if (c) {
            EXPECT_EQ(c->Operator, "==");
        }
        if (QListWidgetItem* item = control->ConditionsList()->currentItem())
            shown = item->text();
        static_cast<frmDataItemFinder*>(dialog)->CancelButton()->click();
        return int(ModalRejected);
    });
    control->ConditionsInsert();
    EXPECT_EQ(type, int(C::ctField));
    EXPECT_TRUE(shown.contains(QStringLiteral("] == "))) << shown.toStdString();
    EXPECT_EQ(control->Core()->ConditionCount(), 0);
}

// "..." of the field chooser with no condition in the list: picking "Frequency Select" makes a new
// row that reads as a frequency selection behind the dialog; Cancel there takes it away again.
TEST_F(SpecialConditions, AFrequencyPickIntoAnEmptyListShowsItsRowBehindTheDialog)
{
    Open(QStringLiteral("Certification"));
    pickEntity = QStringLiteral("FrequencySelect");
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ASSERT_EQ(control->Core()->ConditionCount(), 0);
        QString shown;
        int type = -1;
        inDialog = [&](frmFrequencySelect& d) {
            const QueryConditionPtr c = control->Core()->Condition(control->Core()->CurrentCondition());
            type = c ? c->ConditionType : -1;
            if (QListWidgetItem* item = control->ConditionsList()->currentItem())
                shown = item->text();
            if (ok)
                return Enter(d, QStringLiteral("150"), QString());
            d.CancelButton()->click();
            return int(ModalRejected);
        };
        control->FieldChooser()->PickList();
        EXPECT_EQ(type, int(C::ctFrequency));
        EXPECT_TRUE(shown.contains(QStringLiteral("FREQUENCY"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("??"))) << shown.toStdString();
        EXPECT_EQ(control->Core()->ConditionCount(), ok ? 1 : 0);
        EXPECT_EQ(control->ConditionsList()->count(), ok ? 1 : 0);
        EXPECT_EQ(control->Core()->QueryDirty(), ok);
    }
}
