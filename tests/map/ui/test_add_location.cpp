// The add-location dialog as a certifier uses it on the demo data: a station location picked from
// the list, a new location created in the record editor (kept only when accepted), one taken from
// the map (refused when the target holds it already, its key checked), the current stage's row
// made when missing, and a user without the rights refused before anything is written.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "../../editors/RecordEditorTyping.h"
#include "../MapFixture.h"
#include "controls/frmUnitsConverter.h"
#include "controls/ui/qv7dcPickList.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "editors/ui/frmRecordEditor.h"
#include "map/ui/AddLocationMapOpeners.h"
#include "map/ui/frmAddLocation.h"
#include "platform/grid/FlexGrid.h"
#include "shell/DictionaryUnitsLink.h"
#include "shared/IniFile.h"
#include <QScreen>
#include <QTest>

// Drives the add-location dialog without ever running its own modal loop: a test opens it, clicks
// its buttons and reads the outcome from its getters and from the database. The dialogs it raises
// are answered by handlers that must be registered before the click or call that raises them. The
// map window is stood in for by replaceable function slots, which outlive a single test and so
// have to be emptied again. The fixture's data, rights and dictionary are shared by each dialog a
// test opens, so a second dialog sees what the first one stored.
class AddLocationTest : public MapTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the next line dereferences dd.
        MapTest::SetUp();
        link = std::make_unique<DictionaryUnitsLink>(*dd, converter);
    }
    void TearDown() override
    {
        // The slot outlives the test, and a lambda left in it may hold references to that test's
        // locals. The first test also counts on finding it empty.
        AddLocationMapOpeners::PickLocation() = nullptr;
        // The link was built on *dd, so it goes before the base takes its own state down.
        link.reset();
        MapTest::TearDown();
    }
    void AsCertifier()
    {
        rights.AddAccessRight(clsAccessRights::ReviewEngineer());
        rights.AddAccessRight(clsAccessRights::Certifier());
    }
    // Looks the certification up by its exact system name and returns text that serves both as the
    // dialog's key and as a where clause.
    QString CertKey(const QString& system)
    {
        return "CertificationID = " + Stored("select CertificationID from Certification where System = '" + system + "'");
    }
    // Cuts the number out of a key: in "CertificationID = 7" the '=' is at index 16, so the text
    // from index 18 is "7". It relies on exactly one space after the '='.
    static QString Id(const QString& key) { return key.mid(key.indexOf(u'=') + 2); }
    // Hands over the connection, dictionary, converter, rights and key before Setup runs. The
    // rights go in by address, so the dialog refers to the fixture's own object. The caller owns
    // the dialog, which is neither shown nor executed here.
    std::unique_ptr<frmAddLocation> Open(const QString& certificationKey)
    {
        auto d = std::make_unique<frmAddLocation>();
        d->SetConnection(data);
        d->SetDD_Dsp(dd.get());
        d->SetUnitsConverter(&converter);
        d->SetAccessRights(&rights);
        d->SetLogicalRecordSqlKey(certificationKey);
        d->Setup();
        return d;
    }
    // Answers the Location picker with the row of that city; records what it listed.
    void AnswerPicker(const QString& city, QStringList* listed = nullptr)
    {
        // The handler runs later, inside the click that raises the picker, so it copies the city.
        // The list is copied only as a pointer, and the caller's list must still exist by then.
        dialogs.OnModal("frmPickLogicalRecord", [=](QObject* o) {
            auto* picker = static_cast<frmPickLogicalRecord*>(o);
            FlexGrid* g = picker->Grid();
            const int cityCol = g->ColIndex("City");
            for (int r = g->FixedRows(); r < g->Rows(); ++r) {
                // Each row is listed before the comparison and the loop has no break, so the list
                // is complete even when the city is found early. If the city is missing, no row is
                // set and OK is pressed on whatever row is current.
                if (listed)
                    listed->append(g->TextMatrix(r, cityCol));
                if (g->TextMatrix(r, cityCol) == city)
                    g->SetRow(r);
            }
            picker->OKButton()->click();
            return int(ModalAccepted);
        });
    }
    // Answers the record editor: types the values into the named items and confirms, or cancels.
    void AnswerRecordEditor(const QList<QPair<QString, QString>>& values, bool confirm, QString* title = nullptr)
    {
        // Captures by value, since the list of values is usually a temporary that is gone when the
        // editor opens.
        dialogs.OnModal("frmRecordEditor", [=](QObject* o) {
            auto* form = qobject_cast<frmRecordEditor*>(o);
            form->show();
            if (title)
                *title = form->Title();
            // Values are typed in list order; an empty list confirms the record just as the editor
            // shows it.
            for (const auto& [field, text] : values)
                TypeIntoRecordEditor(*form, field, text);
            confirm ? form->OK() : form->Cancel();
            // The result follows the confirm flag alone, not what OK() made of the values.
            return confirm ? int(ModalAccepted) : int(ModalRejected);
        });
    }

    // Declared ahead of link, which is built on it: members are destroyed in reverse order, so the
    // converter goes last.
    frmUnitsConverter converter;
    std::unique_ptr<DictionaryUnitsLink> link;
};

TEST_F(AddLocationTest, APickedLocationIsAttachedToAStation)
{
    AsCertifier();
    const QString harbor = CertKey("Harbor Approach Surveillance Radar");
    const QString stampBefore = Stored("select Timestamp from Certification where " + harbor);
    auto d = Open(harbor);
    EXPECT_EQ(d->windowTitle(), "Add Location");
    EXPECT_TRUE(d->optAddToStation()->isEnabled());
    EXPECT_TRUE(d->optAddToCert()->isChecked());
    EXPECT_FALSE(d->fplStations()->isEnabled());
    EXPECT_FALSE(d->cmdOK()->isEnabled());
    EXPECT_FALSE(d->cmdAddFromMap()->isEnabled());   // no map window installed

    d->optAddToStation()->click();
    EXPECT_TRUE(d->fplStations()->isEnabled());
    d->fplStations()->setText("Approach Target");
    // Sends by hand the signal of a user's edit, with the old text empty and the new one read back
    // from the control.
    emit d->fplStations()->UserChangedValue(d->fplStations(), QString(), d->fplStations()->Text());
    EXPECT_EQ(d->StationName(), "Approach Target");
    QStringList listed;
    AnswerPicker("Fort Carver", &listed);
    d->cmdPickExisting()->click();
    EXPECT_TRUE(listed.contains("Fort Carver"));
    EXPECT_EQ(d->LocationSqlKey(), "LocationID = 1");
    EXPECT_TRUE(d->lblLocationName()->text().contains("Fort Carver")) << d->lblLocationName()->text().toStdString();
    EXPECT_TRUE(d->cmdEdit()->isEnabled());
    // Stops here if the button is disabled, because click() on a disabled button does nothing and
    // the checks below would then fail for a misleading reason.
    ASSERT_TRUE(d->cmdOK()->isEnabled());
    d->cmdOK()->click();
    EXPECT_FALSE(d->Canceled());
    // The SQL joins both flags into one string, so a single comparison proves that the link is
    // accepted and marked as added by a certifier.
    EXPECT_EQ(Stored("select Accepted & '|' & AddedByCertifier from StationLocation where StationID = 202 and LocationID = 1"),
              "1|1");
    EXPECT_NE(Stored("select Timestamp from Certification where " + harbor), stampBefore);

    // The next opening leaves that location out of the station's list.
    auto again = Open(harbor);
    again->optAddToStation()->click();
    again->fplStations()->setText("Approach Target");
    // No change signal is sent this time; the option is clicked again once the station's text is
    // in place.
    again->optAddToStation()->click();
    // The handler appends, so the rows of the first opening would otherwise still be there and
    // Fort Carver would be found.
    listed.clear();
    AnswerPicker("Fort Carver", &listed);
    again->cmdPickExisting()->click();
    EXPECT_FALSE(listed.contains("Fort Carver"));
}

TEST_F(AddLocationTest, ANewLocationStaysOnlyWhenItsEditIsAccepted)
{
    AsCertifier();
    const QString harbor = CertKey("Harbor Approach Surveillance Radar");
    const QString locations = "select count(*) from Location";
    const QString before = Stored(locations);
    auto d = Open(harbor);
    QString title;
    // The values are typed before cancelling, so the unchanged count shows that even a filled-in
    // record is dropped.
    AnswerRecordEditor({{"City", "Pier Seven"}, {"StateCountry", "VA"}}, false, &title);
    d->cmdCreateNew()->click();
    EXPECT_EQ(title, "Edit Location");
    EXPECT_EQ(Stored(locations), before);
    EXPECT_TRUE(d->LocationSqlKey().isEmpty());

    AnswerRecordEditor({{"City", "Pier Seven"}, {"StateCountry", "VA"}}, true);
    d->cmdCreateNew()->click();
    EXPECT_EQ(Stored(locations).toInt(), before.toInt() + 1);
    // Finding the new row by city works only while the demo data has no Pier Seven of its own.
    const QString id = Stored("select LocationID from Location where City = 'Pier Seven'");
    EXPECT_EQ(d->LocationSqlKey(), "LocationID = " + id);
    // The type was not among the typed values, so "C" was filled in along the way.
    EXPECT_EQ(Stored("select LocationType from Location where LocationID = " + id), "C");
    EXPECT_TRUE(d->lblLocationName()->text().contains("Pier Seven"));
    d->cmdOK()->click();
    EXPECT_FALSE(d->Canceled());
    // The certification is at stage 2: its stage row holds the new location.
    EXPECT_EQ(Stored("select count(*) from StageLocation inner join CertificationStage on StageLocation.CertificationStageID = "
                     "CertificationStage.CertificationStageID where CertificationStage.CertificationID = " + Id(harbor) +
                     " and CertificationStage.Stage = 2 and StageLocation.LocationID = " + id),
              "1");
}

TEST_F(AddLocationTest, ANewLocationPassesTheChecksOfTheTreeBeforeItIsStored)
{
    AsCertifier();
    const QString harbor = CertKey("Harbor Approach Surveillance Radar");
    const QString locations = "select count(*) from Location";
    const QString before = Stored(locations);
    // One record to type and the message expected to refuse it. The first breaks a rule in the
    // city, the second in the state, and the third repeats an existing location.
    struct Case {
        const char* city;
        const char* state;
        const char* refusal;
    };
    const Case cases[] = {
        {"Pier|Seven", "VA", "The vertical bar character ('|') is not allowed in the following item:"},
        {"Pier Seven", "VA and MD", "The string ' and ' is not permissible in the following item."},
        {"Harbor Point", "VA", "Attempting to create an unnecessary duplicate of an existing "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        // A fresh dialog for each case, so the empty key checked below cannot be owed to an
        // earlier one.
        auto d = Open(harbor);
        AnswerRecordEditor({{"City", c.city}, {"StateCountry", c.state}}, true);
        d->cmdCreateNew()->click();
        // The messages are joined so that the refusal is found whichever of them carries it.
        const QString shown = TakeMessages().join(u'\n');
        EXPECT_TRUE(shown.contains(c.refusal)) << shown.toStdString();
        // The editor was confirmed, yet the count must not move.
        EXPECT_EQ(Stored(locations), before);
        EXPECT_TRUE(d->LocationSqlKey().isEmpty());
    }
}

TEST_F(AddLocationTest, ALocationFromTheMapIsCheckedAgainstTheTarget)
{
    AsCertifier();
    const QString harbor = CertKey("Harbor Approach Surveillance Radar");
    QString answer = "LocationID = 5";
    // Captures answer by reference, so assigning a new key below changes what the next click
    // receives. It is installed before Open because the button's enabled state is checked straight
    // afterwards.
    AddLocationMapOpeners::PickLocation() = [&](const AddLocationMapOpeners::Request& r) {
        EXPECT_EQ(r.dd, dd.get());
        return answer;
    };
    auto d = Open(harbor);
    EXPECT_TRUE(d->cmdAddFromMap()->isEnabled());
    // Harbor Point is the stage's location already.
    d->cmdAddFromMap()->click();
    const QStringList shown = TakeMessages();
    // Guards the indexing of shown[0] below, and proves that the refusal is told once.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Location Harbor Point, VA")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith(" cannot be picked because it already exists in this Certification record."));
    EXPECT_TRUE(d->LocationSqlKey().isEmpty());
    EXPECT_TRUE(d->lblLocationName()->text().isEmpty());
    EXPECT_FALSE(d->cmdOK()->isEnabled());

    // A key that is no Location key ends in a message and chooses nothing.
    answer = "LocationID = 5 or 1 = 1";
    d->cmdAddFromMap()->click();
    EXPECT_EQ(TakeMessages().size(), 1);
    EXPECT_TRUE(d->LocationSqlKey().isEmpty());

    answer = "LocationID = 3";
    d->cmdAddFromMap()->click();
    EXPECT_EQ(d->LocationSqlKey(), "LocationID = 3");
    EXPECT_TRUE(d->cmdOK()->isEnabled());
    // An empty string is how the opener reports a cancel, and the earlier choice of location 3
    // must survive it.
    answer.clear();   // a cancelled map window changes nothing
    d->cmdAddFromMap()->click();
    EXPECT_EQ(d->LocationSqlKey(), "LocationID = 3");
}

TEST_F(AddLocationTest, TheFirstStageLocationMakesTheStageRow)
{
    AsCertifier();
    const QString harbor = CertKey("Harbor Approach Surveillance Radar");
    // Removes the locations before the stage row they refer to. The test rests on 22 being the
    // harbor radar's row for stage 2.
    data->Execute("delete from StageLocation where CertificationStageID = 22");
    data->Execute("delete from CertificationStage where CertificationStageID = 22");
    AddLocationMapOpeners::PickLocation() = [](const AddLocationMapOpeners::Request&) { return QString("LocationID = 2"); };
    auto d = Open(harbor);
    d->cmdAddFromMap()->click();
    d->cmdOK()->click();
    ASSERT_FALSE(d->Canceled());
    // The new row's number is not known beforehand, so it is looked up by certification and stage.
    const QString stage = Stored("select CertificationStageID from CertificationStage where CertificationID = " + Id(harbor) +
                                 " and Stage = 2");
    EXPECT_NE(stage, "<none>");
    EXPECT_EQ(Stored("select LocationID from StageLocation where CertificationStageID = " + stage), "2");
}

TEST_F(AddLocationTest, AUserWithoutTheRightsIsRefusedBeforeAnythingIsWritten)
{
    // Ridgeline is approved: only a certifier may add to it.
    const QString ridgeline = CertKey("Ridgeline Microwave Backbone");
    const QString links = "select count(*) from StageLocation";
    const QString before = Stored(links);
    AddLocationMapOpeners::PickLocation() = [](const AddLocationMapOpeners::Request&) { return QString("LocationID = 9"); };
    // AsCertifier is not called in this test, so the dialog runs with the rights the fixture
    // starts with.
    auto d = Open(ridgeline);
    d->cmdAddFromMap()->click();
    d->cmdOK()->click();
    // OK was clicked, but a refused save counts as cancelled.
    EXPECT_TRUE(d->Canceled());
    const QStringList shown = TakeMessages();
    // One message for both clicks together: picking and confirming do not each complain.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("approved")) << shown[0].toStdString();
    EXPECT_EQ(Stored(links), before);
}

TEST_F(AddLocationTest, EditingASharedLocationWarnsAndAnApprovedOneOnlyShows)
{
    AsCertifier();
    const QString coastal = CertKey("Coastal Tactical Radio Network");
    auto d = Open(coastal);
    // Fort Carver (approved) opens read-only: nothing is stored.
    QString title;
    AnswerRecordEditor({{"City", "Elsewhere"}}, true, &title);
    // EditLocation returns true when the edit counts as cancelled. Here that holds although the
    // editor was confirmed with a new city typed in.
    EXPECT_TRUE(d->EditLocation("LocationID = 1", false));
    EXPECT_EQ(Stored("select City from Location where LocationID = 1"), "Fort Carver");
    // Harbor Point is unapproved and used by the harbor radar: the warning names it.
    TakeMessages();
    // Earlier messages have just been taken, so the warning is expected at index 0 below.
    AnswerRecordEditor({{"City", "Harbor Point North"}}, true);
    EXPECT_FALSE(d->EditLocation("LocationID = 5", false));
    const QStringList shown = TakeMessages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown[0].startsWith("WARNING: Modifying this Location record will impact the following Certification records:"));
    EXPECT_EQ(Stored("select City from Location where LocationID = 5"), "Harbor Point North");
}

// A Location confirmed as it was shown keeps the default the editor filled in, and nothing is
// stamped: not the Location, not the certification that uses it. A typed value is stamped.
TEST_F(AddLocationTest, ALocationConfirmedAsShownIsStoredWithItsDefaultAndNotStamped)
{
    AsCertifier();
    const QString key = "LocationID = 5";   // Harbor Point, unapproved, used by the harbour radar
    const QString harbor = CertKey("Harbor Approach Surveillance Radar");
    // Empties the type so that the editor has a default to fill in; with a value already there the
    // check for "C" would prove nothing.
    data->Execute("update Location set LocationType = Null where " + key);
    // Reads both timestamps afresh at each call and joins them, so one comparison notices a change
    // in either.
    const auto stamps = [&] {
        return Stored("select Timestamp from Location where " + key) + " | " +
               Stored("select Timestamp from Certification where " + harbor);
    };
    const QString before = stamps();
    auto d = Open(harbor);
    // Queued before the editor's handler, as the notice about sharing certifications needs an
    // answer too.
    dialogs.Answer(vbOK);   // the certifications that share it
    AnswerRecordEditor({}, true);
    d->EditLocation(key, false);
    EXPECT_EQ(Stored("select LocationType from Location where " + key), "C");
    EXPECT_EQ(stamps(), before);

    TakeMessages();
    // The first answer was used up by the first edit, so the second edit needs its own.
    dialogs.Answer(vbOK);
    AnswerRecordEditor({{"City", "Harbor Point North"}}, true);
    EXPECT_FALSE(d->EditLocation(key, false));
    EXPECT_EQ(Stored("select City from Location where " + key), "Harbor Point North");
    EXPECT_NE(stamps(), before);
}

TEST_F(AddLocationTest, AnApprovedLocationShownReadOnlyGoesOnToTheMapForAUserWhoMayChangeIt)
{
    // Fort Carver is approved: the record editor only shows it, and its place changes on the map.
    const QString key = "LocationID = 1";
    // One walk through the edit: the role, the answer and how the map is left go in; asked,
    // mapOpened, canceled and stamped are the expected results. Only the first case, a certifier
    // who says Yes and leaves the map with OK, is stamped and not cancelled.
    struct Case {
        const char* what;
        bool certifier;
        int answer;            // to "Change Map Layer?"
        bool mapLeftWithOk;
        bool asked, mapOpened, canceled, stamped;
    } const cases[] = {
        {"a certifier leaves the map with OK", true, vbYes, true, true, true, false, true},
        {"a certifier cancels the map", true, vbYes, false, true, true, true, false},
        {"a certifier answers No", true, vbNo, true, true, false, true, false},
        {"without a role the Location is only shown", false, vbYes, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case without roles. Otherwise the last case, meant to have none, would keep
        // the certifier's from the cases before it.
        rights = clsAccessRights();
        if (c.certifier)
            AsCertifier();
        QStringList opened;
        // Set anew in each round, since it refers to this round's opened and c. It records the key
        // it was given, which shows both that the map was opened and for which location.
        AddLocationMapOpeners::EditLocation() = [&](const AddLocationMapOpeners::Request& r) {
            opened << r.locationSqlKey;
            return c.mapLeftWithOk;
        };
        const QString stampBefore = Stored("select Timestamp from Location where " + key);
        auto d = Open(CertKey("Coastal Tactical Radio Network"));
        TakeMessages();
        dialogs.Answer(vbOK);   // the certifications that share it
        // Queued only when the question is expected, because an unused answer would fail the
        // AllAnswered check.
        if (c.asked)
            dialogs.Answer(c.answer);
        AnswerRecordEditor({}, true);
        EXPECT_EQ(d->EditLocation(key, false), c.canceled);
        EXPECT_TRUE(dialogs.AllAnswered());
        // contains() on a string list matches whole entries, so the question must be worded
        // exactly like this.
        EXPECT_EQ(TakeMessages().contains("Change Map Layer?"), c.asked);
        EXPECT_EQ(opened, c.mapOpened ? QStringList{key} : QStringList{});
        // Compares "has the stamp changed" with the expectation, so an unwanted stamp fails as
        // well as a missing one.
        EXPECT_EQ(Stored("select Timestamp from Location where " + key) != stampBefore, c.stamped);
        EXPECT_EQ(Stored("select City from Location where " + key), "Fort Carver");
    }
    // TearDown empties only the PickLocation slot, so this one is cleared here; its lambda refers
    // to locals of the loop.
    AddLocationMapOpeners::EditLocation() = nullptr;
}

TEST_F(AddLocationTest, AtALargeScreenFontEditLocationShowsEveryValueWhole)
{
    AsCertifier();
    IniFile ini;
    ini.SectionName("GeneralScreen");
    // Stored before the dialog opens, so that the larger font is already set when the editor is
    // built.
    ini.WriteString("ScreenFont", "Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,Italic:False,"
                                  "StrikeThrough:False,Underline:False");
    auto d = Open(CertKey("Coastal Tactical Radio Network"));
    QStringList cut;
    QString lastModified;
    dialogs.OnModal("frmRecordEditor", [&](QObject* o) {
        auto* form = qobject_cast<frmRecordEditor*>(o);
        form->show();
        // Column widths are measured only once the window is exposed and pending events are
        // handled, so that the layout has settled.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        QApplication::processEvents();
        FlexGrid* grid = form->Editor()->Grid();
        // Measured in the grid's own font, so the widths follow the enlarged setting.
        const QFontMetrics metrics(grid->font());
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            // Column 0 holds the item's label and column 2 its value. With the 6 pixels allowed
            // for margins, a value 100 pixels wide needs a column of at least 106.
            const QString value = grid->TextMatrix(r, 2);
            if (grid->TextMatrix(r, 0).trimmed() == "Last Modified")
                lastModified = value;
            // The cell's text between its margins.
            if (metrics.horizontalAdvance(value) + 6 > grid->columnWidth(2))
                cut << grid->TextMatrix(r, 0).trimmed() + ": " + value;
        }
        // Widening the columns must not push the window, frame included, beyond the usable screen
        // width.
        EXPECT_LE(form->frameGeometry().width(), form->screen()->availableGeometry().width());
        form->Cancel();
        return int(ModalRejected);
    });
    d->EditLocation("LocationID = 5", false);
    // The pattern adds up to 2+2+2+1+3+4 = 14 characters. The check also proves that the loop met
    // real rows; with none, cut would be empty and the next check would pass for nothing.
    EXPECT_EQ(lastModified.size(), 14) << lastModified.toStdString();   // DDHHMMZMONYYYY
    EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
}
