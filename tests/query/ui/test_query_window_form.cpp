// The query window itself: the record types it offers by role, its default names, the old-versions
// box, the search in the results, the SQL display, the tabs' controls and the demo query file.
#include "../QueryFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "controls/ui/frmGenericMemoBox.h"
#include "controls/ui/qv7dcPickList.h"
#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"
#include "shell/clsAccessRights.h"

namespace {

class QueryWindowForm : public QueryTest {
protected:
    void TearDown() override
    {
        window.reset();
        // Preferences are the program's; put back those of a folder without settings.
        QFile::remove(folder.filePath(modKavloUtilities::ProgramName() + QStringLiteral(".ini")));
        modKavloUtilities::LoadPreferences();
        QueryTest::TearDown();
    }
    void Debug(const QByteArray& keys)
    {
        QFile ini(folder.filePath(modKavloUtilities::ProgramName() + QStringLiteral(".ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Debug]\n" + keys);
        ini.close();
        modKavloUtilities::LoadPreferences();
    }
    // A window as the openers prepare one; the rights go before the dictionary.
    void Open(clsAccessRights* rights = nullptr)
    {
        window = std::make_unique<frmQuery>();
        window->SetConnection(data);
        window->SetAccessRights(rights);
        window->SetDD_Dsp(dd.get());
        window->SetQueryName(QStringLiteral("Unnamed1"));
        window->Setup();
        window->show();
    }
    void StationName(const QString& op, const QString& value)
    {
        AddFieldTo(*window->Builder()->Core(), QStringLiteral("Station"), QStringLiteral("Stations"),
                   QStringLiteral("Name"), op, {value});
    }
    QStringList ShownKeys()
    {
        QStringList keys;
        for (int r = 0; r < window->ResultRowCount(); ++r)
            keys << window->ResultText(r, 0);
        keys.sort();
        return keys;
    }
    int CurrentRow() const { return window->ResultsGrid()->currentIndex().row(); }
    int Beeps() const
    {
        int n = 0;
        for (const DialogRecord& r : dialogs.Shown())
            n += r.kind == QLatin1String("Beep");
        return n;
    }

    std::unique_ptr<frmQuery> window;
};

} // namespace

TEST_F(QueryWindowForm, TheRecordTypesOfferedFollowTheRoleAndTheTestCasePreference)
{
    const QString plain = QStringLiteral("Certification|Transmitter|Receiver|Antenna|Location");
    const QString certifier = plain + QStringLiteral("|ComplianceCheck|StdCurve|TableOfAllocation|Recommendation|TestCase");
    clsAccessRights engineer;
    engineer.AddAccessRight(clsAccessRights::ReviewEngineer());
    clsAccessRights certifierOnly;
    certifierOnly.AddAccessRight(clsAccessRights::Certifier());
    struct Case {
        const char* name;
        clsAccessRights* rights;
        bool testCases;
        QString values;
    };
    for (const Case& c : {Case{"no rights", nullptr, false, plain}, Case{"review engineer", &engineer, false, certifier},
                          Case{"certifier", &certifierOnly, false, plain},
                          Case{"test cases allowed", nullptr, true, plain + QStringLiteral("|TestCase")},
                          Case{"engineer with test cases", &engineer, true, certifier}}) {
        SCOPED_TRACE(c.name);
        Debug(c.testCases ? "AllowTestCases=True\n" : "AllowTestCases=False\n");
        Open(c.rights);
        EXPECT_EQ(window->RecordTypeList()->ListXlat(), c.values);
        EXPECT_EQ(window->RecordTypeList()->ListXlat().split(u'|').size(),
                  window->RecordTypeList()->List().split(u'|').size());
    }
    EXPECT_TRUE(window->RecordTypeList()->List().endsWith(QLatin1String("|Test Case")));

    // Rights that arrive after the dictionary no longer choose the list.
    Debug("AllowTestCases=False\n");
    window = std::make_unique<frmQuery>();
    window->SetDD_Dsp(dd.get());
    window->SetAccessRights(&engineer);
    EXPECT_EQ(window->RecordTypeList()->ListXlat(), plain);
}

TEST_F(QueryWindowForm, OldVersionsIsOfferedOnlyForVersionedRecordTypes)
{
    Open();
    QCheckBox* older = window->OlderBox();
    EXPECT_TRUE(older->isEnabled());
    older->click();
    EXPECT_TRUE(window->Builder()->Core()->OlderRecordsOnly);

    // The user picks another record type: the builder follows, the box stays offered.
    qv7dcPickList* list = window->RecordTypeList();
    list->setValue(QStringLiteral("Transmitter"));
    emit list->UserChangedValue(list, QStringLiteral("Certification"), list->Text());
    EXPECT_EQ(window->Builder()->Core()->MainTable(), "Transmitter");
    EXPECT_EQ(window->Builder()->Core()->PrimaryFields(), "TxID");
    EXPECT_TRUE(older->isEnabled());
    EXPECT_TRUE(older->isChecked());

    // A record type without versions unchecks the box and the builder's flag with it.
    window->SetLogicalRecordName(QStringLiteral("Station"));
    EXPECT_FALSE(older->isEnabled());
    EXPECT_FALSE(older->isChecked());
    EXPECT_FALSE(window->Builder()->Core()->OlderRecordsOnly);
}

TEST_F(QueryWindowForm, AnUnnamedQueryIsNamedAfterItsConditionsOnEveryRun)
{
    Open();
    EXPECT_FALSE(window->NameGivenByUser());
    EXPECT_EQ(window->windowTitle(), "Unnamed1 Query");
    window->DoQuery();
    EXPECT_EQ(window->QueryName(), "All Certifications");
    EXPECT_EQ(window->windowTitle(), "All Certifications Query");
    EXPECT_EQ(window->Builder()->Core()->QueryName(), "All Certifications");

    window->Tabs()->setCurrentIndex(0);
    StationName(QStringLiteral("$$"), QStringLiteral("a"));
    window->DoQuery();
    EXPECT_EQ(window->QueryName(), "Certifications on Station\\Station Name");

    window->Tabs()->setCurrentIndex(0);
    StationName(QStringLiteral("$$"), QStringLiteral("e"));
    window->DoQuery();
    EXPECT_EQ(window->QueryName(), "Certifications on multiple conditions");

    // A name the user typed stays.
    window->Tabs()->setCurrentIndex(0);
    window->NameBox()->selectAll();
    QTest::keyClicks(window->NameBox(), QStringLiteral("Stations with a or e"));
    EXPECT_TRUE(window->NameGivenByUser());
    window->DoQuery();
    EXPECT_EQ(window->QueryName(), "Stations with a or e");
    EXPECT_EQ(window->windowTitle(), "Stations with a or e Query");
}

TEST_F(QueryWindowForm, OnlyTheShownTabsControlsCanBeUsed)
{
    Open();
    EXPECT_TRUE(window->NameBox()->isEnabled());
    EXPECT_FALSE(window->FindBox()->isEnabled());
    window->DoQuery();
    ASSERT_EQ(window->Tabs()->currentIndex(), 1);
    EXPECT_FALSE(window->NameBox()->isEnabled());
    EXPECT_FALSE(window->LoadButton()->isEnabled());
    EXPECT_TRUE(window->FindBox()->isEnabled());
    EXPECT_TRUE(window->FindNextButton()->isEnabled());
    window->Tabs()->setCurrentIndex(0);
    EXPECT_TRUE(window->NameBox()->isEnabled());
    EXPECT_FALSE(window->FindFirstButton()->isEnabled());

    // Back on the builder after a run, the current condition's inputs are as usable as before.
    StationName(QStringLiteral("$$"), QStringLiteral("a"));
    ctlQueryBuilder* builder = window->Builder();
    builder->Core()->UpdateInputControls();
    // The labels of the inputs and the sample button, each marked usable (+) or not (-).
    const auto states = [builder] {
        QStringList s;
        for (QLabel* label : builder->findChildren<QLabel*>())
            if (label->buddy())
                s << (label->isEnabled() ? "+" : "-") + label->text();
        s << (builder->SampleButton()->isEnabled() ? "+" : "-") + builder->SampleButton()->text();
        return s.join(u' ').toStdString();
    };
    const std::string before = states();
    EXPECT_TRUE(builder->SampleButton()->isEnabled());
    window->DoQuery();
    ASSERT_EQ(window->Tabs()->currentIndex(), 1);
    window->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(states(), before);

    // Escape is the Close button, once the user said the unsaved query may go.
    int closes = 0;
    QObject::connect(window->CloseButton(), &QPushButton::clicked, [&closes] { ++closes; });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    dialogs.ClearShown();
    dialogs.Answer(vbYes);
    QTest::keyClick(window->NameBox(), Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(dialogs.Shown().size(), 1);
}

TEST_F(QueryWindowForm, SearchWalksTheShownCellsDownwardsWithoutWrapping)
{
    Open();
    window->DoQuery();
    const int rows = window->ResultRowCount();
    ASSERT_GE(rows, 3);
    ASSERT_TRUE(window->ResultColumnHidden(0));

    // An empty text stops at the first shown cell of the first row.
    EXPECT_EQ(window->FindText(QString(), true), 0);
    EXPECT_EQ(window->ResultsGrid()->currentIndex().column(), 1);
    EXPECT_EQ(window->HighlightedCount(), 1) << "the row found is highlighted";

    // The text of the last row's first shown cell, typed in lower case, is found from the start
    // and compared without regard to case; typing shows it upper-cased.
    const QString last = window->ResultText(rows - 1, 1);
    ASSERT_FALSE(last.isEmpty());
    QTest::keyClicks(window->FindBox(), last.toLower());
    EXPECT_EQ(window->FindBox()->text(), last.toUpper());
    QTest::keyClick(window->FindBox(), Qt::Key_Return);
    const int first = CurrentRow();
    EXPECT_TRUE(window->ResultText(first, window->ResultsGrid()->currentIndex().column()).toUpper().contains(last.toUpper()));

    // Find Next walks on; past the last match it beeps and stays.
    int row = first;
    for (int guard = 0; guard < rows; ++guard) {
        window->FindNextButton()->click();
        if (CurrentRow() == row)
            break;
        EXPECT_GT(CurrentRow(), row);
        row = CurrentRow();
    }
    EXPECT_EQ(row, rows - 1);
    const int beeps = Beeps();
    EXPECT_EQ(window->FindText(last, false), rows - 1);
    EXPECT_EQ(Beeps(), beeps + 1);

    // The key column is hidden: its text is never found.
    const QString key = window->ResultText(0, 0);
    bool shownElsewhere = false;
    for (int r = 0; r < rows; ++r)
        for (int c = 1; c < window->ResultColumnCount(); ++c)
            shownElsewhere |= !window->ResultColumnHidden(c) && window->ResultText(r, c).contains(key);
    if (!shownElsewhere) {
        window->FindText(QString(), true);
        EXPECT_EQ(window->FindText(key, true), 0);
        EXPECT_EQ(Beeps(), beeps + 2);
    }
}

// Find marks the row it finds as the pick lists do: it is the current row and the one row
// highlighted, and the highlighted-record commands act on it.
TEST_F(QueryWindowForm, SearchMarksTheRowFoundAndTheCommandsActOnIt)
{
    Open();
    window->DoQuery();
    const int rows = window->ResultRowCount();
    ASSERT_GE(rows, 3);
    QItemSelectionModel* selection = window->ResultsGrid()->selectionModel();
    const QAbstractItemModel* model = window->ResultsGrid()->model();
    selection->clearSelection();
    for (int r : {0, 2})
        selection->select(model->index(r, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(window->HighlightedCount(), 2);
    const QString last = window->ResultText(rows - 1, 1);
    const int found = window->FindText(last, true);
    ASSERT_GE(found, 0);
    EXPECT_EQ(CurrentRow(), found);
    EXPECT_TRUE(window->ResultText(found, window->ResultsGrid()->currentIndex().column())
                    .toUpper()
                    .contains(last.toUpper()));
    EXPECT_EQ(window->HighlightedCount(), 1);
    EXPECT_TRUE(selection->isRowSelected(found, QModelIndex()));
    if (found != 0) {
        EXPECT_FALSE(selection->isRowSelected(0, QModelIndex()));
    }
    if (found != 2) {
        EXPECT_FALSE(selection->isRowSelected(2, QModelIndex()));
    }
    EXPECT_EQ(window->LogicalRecordSqlKey(), window->ResultRowSqlKey(found));

    // The highlighted records handed to Delete are the row found.
    RecordsetPtr chosen = window->SelectedLogicalRecords(false, false);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->RecordCount(), 1);
    chosen->Close();

    // Highlights the user adds afterwards count as ever.
    selection->select(model->index(found == 0 ? 1 : 0, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(window->HighlightedCount(), 2);
}

TEST_F(QueryWindowForm, ViewSqlShowsTheResultsSelectReadOnlyOrWhyItCannot)
{
    Debug("ShowQueryViewSql=True\n");
    Open();
    EXPECT_FALSE(window->ViewSqlButton()->isHidden());
    StationName(QStringLiteral("$$"), QStringLiteral("Ridge"));
    QString shown, title;
    bool readOnly = false, beautify = false;
    dialogs.OnModal(QStringLiteral("frmGenericMemoBox"), [&](QObject* d) {
        auto* box = qobject_cast<frmGenericMemoBox*>(d);
        shown = box->EditBox()->toPlainText();
        title = box->Title();
        readOnly = box->ReadOnly();
        beautify = box->ShowBeautify();
        return int(ModalAccepted);
    });
    window->ViewSqlButton()->click();
    EXPECT_EQ(title, "Query SQL Code");
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(beautify);
    EXPECT_TRUE(shown.contains(QLatin1String("Ridge"))) << shown.toStdString();
    EXPECT_TRUE(shown.toUpper().startsWith(QLatin1String("SELECT"))) << shown.toStdString();

    // A geographic condition is shown naming its hit table; the statement is not run to show it.
    shown.clear();
    window->Builder()->Core()->InsertCondition()->ConditionType = clsQueryCondition::ctGeoSelect;
    window->ViewSqlButton()->click();
    EXPECT_TRUE(shown.contains(QLatin1String("TmpMapQuery1"))) << shown.toStdString();

    // Without the preference the button is not there.
    Debug("ShowQueryViewSql=False\n");
    Open();
    EXPECT_TRUE(window->ViewSqlButton()->isHidden());
}

TEST_F(QueryWindowForm, TheDemoQueryFindsTheCertificationsWithRepeaters)
{
    Open();
    ASSERT_TRUE(window->LoadQueryFile(testsupport::SourceDir() +
                                      QStringLiteral("/data/demo/query/Certifications with repeater stations.txt")));
    EXPECT_EQ(window->QueryName(), "Certifications with repeater stations");
    EXPECT_TRUE(window->NameGivenByUser());
    EXPECT_EQ(window->LogicalRecordName(), "Certification");
    EXPECT_EQ(window->Builder()->Core()->ConditionCount(), 1);
    window->DoQuery();
    ASSERT_EQ(window->Tabs()->currentIndex(), 1) << (dialogs.Shown().isEmpty() ? std::string()
                                                                               : dialogs.Shown().last().text.toStdString());
    const QString expected =
        Keys(QStringLiteral("select distinct CertificationID from Stations where Name like '%Repeater%' or Name like '%repeater%' order by 1"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ShownKeys().join(u','), expected);
    EXPECT_EQ(window->QueryName(), "Certifications with repeater stations");
}
