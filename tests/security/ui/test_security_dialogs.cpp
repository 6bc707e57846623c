// The security information dialog, its derivative-source dialog and the classified items view,
// driven as a user drives them on the demo data.
#include "../SecurityFixture.h"
#include "LabelLetters.h"
#include "ScreenColours.h"
#include "XKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcPickList.h"
#include "platform/grid/ColorValue.h"
#include "platform/grid/FlexGrid.h"
#include "security/ui/SecurityCheckGrid.h"
#include "security/ui/SecurityDateField.h"
#include "security/ui/frmClassifiedDataItems.h"
#include "security/ui/frmDerivativeClassSource.h"
#include "security/ui/frmSecurityInformation.h"

namespace sdf = SecurityDateField;

class SecurityDialogTest : public SecurityTest
{
protected:
    std::unique_ptr<frmSecurityInformation> Open(const QString& key, bool readOnly = false)
    {
        auto dialog = std::make_unique<frmSecurityInformation>();
        dialog->SetConnection(data);
        dialog->SetDD_Dsp(dd.get());
        dialog->SetLogicalRecordSqlKey(key);
        dialog->SetReadOnly(readOnly);
        EXPECT_TRUE(dialog->Setup());
        return dialog;
    }
    int Row(SecurityCheckGrid* grid, const QString& code)
    {
        for (int r = 0; r < grid->DataRows(); ++r)
            if (grid->Grid()->TextMatrix(r + 1, 1) == code)
                return r;
        return -1;
    }
    QString Column(const QString& key, const QString& column)
    {
        return Stored(QStringLiteral("select ") + column + QStringLiteral(" from Certification where ") + key);
    }
};

TEST_F(SecurityDialogTest, RaisedToSecretAndStored)
{
    const QString key = HarborRadar();
    ExecuteUpdate("update Certification set AppSecurity = 'S' where " + key);
    auto d = Open(key);
    EXPECT_EQ(d->windowTitle(), "Security Information");
    EXPECT_EQ(d->ClassificationLabel()->text(), "SECRET");
    EXPECT_EQ(d->Tabs()->currentIndex(), 0);
    EXPECT_TRUE(d->Tabs()->isTabEnabled(2));
    EXPECT_EQ(d->SourcesGrid()->Rows(), 2);
    EXPECT_EQ(d->AuthorityBox()->text(), "Commander, Naval Air Facility Harbor Point");

    // Reasons ticked in the list write the reason text.
    d->Reasons()->Tick(Row(d->Reasons(), "c"), true);
    EXPECT_EQ(d->ReasonBox()->text(), "1.4ac");
    // A derivative source added through its dialog.
    dialogs.OnModal("frmDerivativeClassSource", [](QObject* o) {
        auto* s = static_cast<frmDerivativeClassSource*>(o);
        s->SetDCD(QDate(2025, 2, 1));
        s->SetDCT(" Radar guide ");
        s->SetDCO("Navy");
        s->OkButton()->click();
        return ModalAccepted;
    });
    d->AddButton()->click();
    EXPECT_EQ(d->SourcesGrid()->Rows(), 3);
    EXPECT_EQ(d->SourcesGrid()->TextMatrix(2, 1), " Radar guide ");
    EXPECT_TRUE(d->EditButton()->isEnabled());
    // A date instruction, a downgrade and special handling.
    d->DeclassChoice()->setCurrentIndex(0);
    EXPECT_TRUE(d->DeclassDate()->isEnabled());
    EXPECT_FALSE(d->EventBox()->isEnabled());
    sdf::SetDate(d->DeclassDate(), QDate(2040, 12, 31));
    EXPECT_TRUE(d->DowngradeLevel()->Enabled());
    d->DowngradeLevel()->setValue(QStringLiteral("C"));
    emit d->DowngradeLevel()->UserChangedValue(d->DowngradeLevel(), "", "CONFIDENTIAL");
    EXPECT_TRUE(d->DowngradeDate()->isEnabled());
    sdf::SetDate(d->DowngradeDate(), QDate(2030, 1, 1));
    d->SpecialHandling()->Tick(Row(d->SpecialHandling(), "D"), true);
    EXPECT_FALSE(d->SpecialHandling()->IsTicked(Row(d->SpecialHandling(), "B")));

    d->OkButton()->click();
    EXPECT_FALSE(d->Canceled());
    const QStringList messages = TakeMessages();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    EXPECT_EQ(Column(key, "ReasonforClass"), "1.4ac");
    EXPECT_EQ(Column(key, "DeclassInstructions"), "DE401231");
    EXPECT_EQ(Column(key, "DowngradeLevel"), "C");
    EXPECT_EQ(Column(key, "DowngradeDate"), "1/1/2030");
    EXPECT_EQ(Column(key, "SpHandCode"), "D");
    EXPECT_EQ(Stored("select DCSTitle from CertificationDCS where CertificationID = " + Id(key) +
                     " and DCSOrganization = 'Navy'"),
              " Radar guide ");
}

TEST_F(SecurityDialogTest, FailedCheckKeepsTheDialogOpenAndWritesNothing)
{
    const QString key = HarborRadar();
    const QString before = Column(key, "Timestamp");
    auto d = Open(key);
    d->DeclassChoice()->setCurrentIndex(4);   // on event, without an event
    d->OkButton()->click();
    EXPECT_EQ(TakeMessages(), QStringList({"Declassification Event is required."}));
    EXPECT_EQ(d->Tabs()->currentIndex(), 1);
    EXPECT_TRUE(d->Canceled());
    EXPECT_EQ(Column(key, "Timestamp"), before);
    d->EventBox()->setText("end of exercise");
    d->OkButton()->click();
    EXPECT_FALSE(d->Canceled());
    EXPECT_EQ(Column(key, "DIComment"), "end of exercise");
}

TEST_F(SecurityDialogTest, DisplayOnly)
{
    auto d = Open(CoastalRadio(), true);
    EXPECT_EQ(d->windowTitle(), "Security Information (Display Only)");
    EXPECT_TRUE(d->OkButton()->isHidden());
    EXPECT_EQ(d->CancelButton()->text(), "Close");
    EXPECT_FALSE(d->AddButton()->isEnabled());
    EXPECT_FALSE(d->DeclassChoice()->isEnabled());
    EXPECT_TRUE(d->AuthorityBox()->isReadOnly());
    EXPECT_EQ(d->SpecialHandling()->Grid()->Editable(), FlexGrid::EditNone);
    d->SpecialHandling()->Tick(Row(d->SpecialHandling(), "B"), true);
    EXPECT_FALSE(d->SpecialHandling()->IsTicked(Row(d->SpecialHandling(), "B")));
    d->CancelButton()->click();
    EXPECT_TRUE(d->Canceled());
}

TEST_F(SecurityDialogTest, DerivativeSourceChecks)
{
    frmDerivativeClassSource d;
    d.OkButton()->click();
    d.SetDCD(QDate(2025, 1, 1));
    d.SetDCT("Guide");
    d.OkButton()->click();
    d.SetDCO("   ");
    d.OkButton()->click();
    EXPECT_EQ(TakeMessages(), QStringList({"Derivative Classification Source Date is required.",
                                           "Derivative Classification Source Organization is required.",
                                           "Derivative Classification Source Organization is required."}));
    EXPECT_EQ(d.TitleBox()->maxLength(), 30);
    d.SetDCO(" Navy ");
    d.OkButton()->click();
    EXPECT_FALSE(d.Canceled());
    EXPECT_EQ(d.DCO(), " Navy ");
    frmDerivativeClassSource other;
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_TRUE(other.Canceled());
}

// Stored texts longer than a box lets the user type are shown whole and stored back whole when the
// user accepts the dialogs without touching them; typing still stops at the box's limit.
TEST_F(SecurityDialogTest, StoredTextsLongerThanTheBoxesTakeAreKeptWhole)
{
    const QString key = HarborRadar();
    const QString authority = QString(70, u'A');
    ExecuteUpdate("update Certification set OrigClassAuthor = '" + authority + "' where " + key);
    const QString title = Stored("select DCSTitle from CertificationDCS where CertificationID = " + Id(key));
    const QString organization = Stored("select DCSOrganization from CertificationDCS where CertificationID = " + Id(key));
    ASSERT_GT(title.size(), 30);
    ASSERT_GT(organization.size(), 30);
    auto d = Open(key);
    EXPECT_EQ(d->AuthorityBox()->text(), authority);
    d->SourcesGrid()->SetRow(1);
    QString shownTitle, shownOrganization;
    dialogs.OnModal("frmDerivativeClassSource", [&](QObject* o) {
        auto* s = static_cast<frmDerivativeClassSource*>(o);
        shownTitle = s->DCT();
        shownOrganization = s->DCO();
        s->OkButton()->click();
        return ModalAccepted;
    });
    d->EditButton()->click();
    EXPECT_EQ(shownTitle, title);
    EXPECT_EQ(shownOrganization, organization);
    d->OkButton()->click();
    EXPECT_FALSE(d->Canceled());
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Stored("select DCSTitle from CertificationDCS where CertificationID = " + Id(key)), title);
    EXPECT_EQ(Stored("select DCSOrganization from CertificationDCS where CertificationID = " + Id(key)), organization);
    EXPECT_EQ(Column(key, "OrigClassAuthor"), authority);

    frmDerivativeClassSource typed;
    typed.SetDCT(title);
    typed.SetDCT(QString());
    QTest::keyClicks(typed.TitleBox(), QString(40, u'x'));
    EXPECT_EQ(typed.DCT(), QString(30, u'x'));
}

// Whatever colours the user chose, the source date shows unchanged in the window text colour and
// changed in blue; a date it cannot read shows in the user's colour for invalid values.
TEST_F(SecurityDialogTest, DerivativeSourceDateDrawsInItsOwnColours)
{
    const testsupport::ScopedScreenColours preferences(folder.path());
    frmDerivativeClassSource d;
    d.SetDCD(QDate(2025, 1, 1));
    QLineEdit* box = d.DateField()->ValueBox();
    const auto shown = [box] { return box->palette().color(QPalette::Text).name().toStdString(); };
    const auto colour = [](qint32 c) { return grid::ToQColor(c).name().toStdString(); };
    EXPECT_EQ(shown(), colour(qint32(0x80000008u)));
    EXPECT_NE(shown(), colour(preferences.colours.unmodified));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "2/3/2025");
    EXPECT_EQ(shown(), colour(0xFF0000));
    box->selectAll();
    QTest::keyClicks(box, "no date");
    EXPECT_EQ(shown(), colour(preferences.colours.invalid));
}

TEST_F(SecurityDialogTest, ClassifiedItemsList)
{
    frmClassifiedDataItems view;
    view.SetConnection(data);
    view.SetDD_Dsp(dd.get());
    view.SetLogicalRecordSqlKey(HarborRadar());
    view.Setup();
    EXPECT_TRUE(view.windowTitle().startsWith("Classified Data Items for [")) << view.windowTitle().toStdString();
    FlexGrid* g = view.Items();
    EXPECT_EQ(g->TextMatrix(0, 5), "Value");
    QStringList lines;
    for (int r = 1; r < g->Rows(); ++r) {
        EXPECT_EQ(g->TextMatrix(r, 3), "C");
        lines << g->TextMatrix(r, 0) + "|" + g->TextMatrix(r, 4) + "|" + g->TextMatrix(r, 5);
    }
    EXPECT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines.filter("Transmitter|").size() >= 1) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains("Certification|" + g->TextMatrix(1, 4) + "|" + g->TextMatrix(1, 5)));
    EXPECT_TRUE(lines.filter("Harbor Point ASR").size() == 1) << lines.join("\n").toStdString();
    // No scratch table is left behind.
    EXPECT_EQ(Stored("select count(*) from sqlite_temp_master where name = 'tmpclassitems1'"), "0");
    view.WordWrap()->setChecked(false);
    EXPECT_FALSE(g->WordWrap());

    // A certification without classified fields lists nothing; a row whose key is no key of its
    // table, or whose record is gone, shows no value.
    ExecuteUpdate("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                  "('Stations', 'StationID = 1 or 1=1', 'Name', '" + PolarStation() + "', 3)");
    ExecuteUpdate("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                  "('Stations', 'StationID = 999', 'Name', '" + PolarStation() + "', 2)");
    frmClassifiedDataItems polar;
    polar.SetConnection(data);
    polar.SetDD_Dsp(dd.get());
    polar.SetLogicalRecordSqlKey(PolarStation());
    polar.Setup();
    ASSERT_EQ(polar.Items()->Rows(), 3);
    EXPECT_EQ(polar.Items()->TextMatrix(1, 5), "");
    EXPECT_EQ(polar.Items()->TextMatrix(2, 5), "");
}

// An item listed on several records shows each record's own value: a value after another, and
// a blank after a value, as a view of that record alone shows it.
TEST_F(SecurityDialogTest, ClassifiedItemsRepeatedItemShowsEachRowsValue)
{
    const QString cert = CertKey(QStringLiteral("Ridgeline Microwave Backbone"));
    const QStringList stations = {"101", "102", "103"};
    ExecuteUpdate("update Stations set AntennaHeight = null where StationID = 103");
    auto mark = [&](const QStringList& ids) {
        ExecuteUpdate("delete from Field_Supp where LogicalRecordSqlKey = '" + cert + "'");
        for (const QString& id : ids)
            for (const char* field : {"Name", "AntennaHeight"})
                ExecuteUpdate(QStringLiteral("insert into Field_Supp (TableName, SqlKey, FieldName, "
                                             "LogicalRecordSqlKey, Class) values ('Stations', 'StationID = %1', "
                                             "'%2', '%3', 2)")
                                  .arg(id, QLatin1String(field), cert));
    };
    auto values = [&] {
        frmClassifiedDataItems view;
        view.SetConnection(data);
        view.SetDD_Dsp(dd.get());
        view.SetLogicalRecordSqlKey(cert);
        view.Setup();
        QStringList shown;
        for (int r = 1; r < view.Items()->Rows(); ++r)
            shown << view.Items()->TextMatrix(r, 4) + "|" + view.Items()->TextMatrix(r, 5);
        shown.sort();
        return shown;
    };
    QStringList alone;
    for (const QString& id : stations) {
        mark({id});
        alone << values();
    }
    alone.sort();
    mark(stations);
    const QStringList together = values();
    EXPECT_EQ(together, alone);
    EXPECT_EQ(together.size(), 6);
    EXPECT_EQ(together.filter("Fort Carver").size(), 1) << together.join("\n").toStdString();
    EXPECT_EQ(together.filter(QRegularExpression("\\|$")).size(), 1) << together.join("\n").toStdString();
    EXPECT_EQ(QSet<QString>(together.begin(), together.end()).size(), 6) << together.join("\n").toStdString();
}

// The list keeps the size its user left on every way out: OK, Esc and the title-bar close.
TEST_F(SecurityDialogTest, ClassifiedItemsKeepTheirSizeHoweverTheyAreLeft)
{
    const std::pair<const char*, std::function<void(frmClassifiedDataItems&)>> ways[] = {
        {"OK", [](frmClassifiedDataItems& v) { v.findChild<QPushButton*>()->click(); }},
        {"Esc", [](frmClassifiedDataItems& v) { QTest::keyClick(&v, Qt::Key_Escape); }},
        {"close box", [](frmClassifiedDataItems& v) { v.close(); }},
    };
    int width = 640;
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        width += 20;
        {
            frmClassifiedDataItems view;
            view.SetConnection(data);
            view.SetDD_Dsp(dd.get());
            view.SetLogicalRecordSqlKey(HarborRadar());
            view.Setup();
            view.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
            view.resize(width, 420);
            leave(view);
            EXPECT_FALSE(view.isVisible());
        }
        frmClassifiedDataItems next;
        EXPECT_EQ(next.width(), width);
    }
}

namespace {
// A data row of a check list made current by the keys, as the user reaches it: the row above it,
// then Down.
void KeyToRow(SecurityCheckGrid* list, int row)
{
    list->Grid()->setFocus(Qt::TabFocusReason);
    list->SetCurrent(row - 1);
    testsupport::XKeyClick(Qt::Key_Down);
}
void ClickBox(SecurityCheckGrid* list, int row)
{
    FlexGrid* grid = list->Grid();
    const QRect box = grid->visualRect(grid->model()->index(row + 1 - grid->FixedRows(), 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center());
}
}  // namespace

// Each check list is ticked by Space, and by a click on the box of the row the keys stand on, with
// the effects of a tick: the reason text, one special handling code in place of another, the
// exemptions of the instruction. OK stores what the keys ticked.
TEST_F(SecurityDialogTest, TheCheckListsAreTickedBySpaceAndByAClickOnTheRowSelected)
{
    const QString key = HarborRadar();
    auto d = Open(key);
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    struct Case {
        const char* list;
        int tab;
        std::function<SecurityCheckGrid*()> grid;
        const char* code;
        std::function<void()> ticked;    // what the tick shows
        std::function<void()> cleared;   // what the click that clears it shows
    };
    const auto ticks = [&](SecurityCheckGrid* g, const QStringList& codes) {
        QStringList on;
        for (int r = 0; r < g->DataRows(); ++r)
            if (g->IsTicked(r))
                on << g->Grid()->TextMatrix(r + 1, 1);
        EXPECT_EQ(on, codes);
    };
    const Case cases[] = {
        {"reasons", 0, [&] { return d->Reasons(); }, "b", [&] { EXPECT_EQ(d->ReasonBox()->text(), "1.4ab"); },
         [&] { EXPECT_EQ(d->ReasonBox()->text(), "1.4a"); }},
        {"special handling", 3, [&] { return d->SpecialHandling(); }, "C", [&] { ticks(d->SpecialHandling(), {"C"}); },
         [&] { ticks(d->SpecialHandling(), {}); }},
        {"exemptions", 1, [&] { return d->Exemptions(); }, "3", [&] { ticks(d->Exemptions(), {"3", "5"}); },
         [&] { ticks(d->Exemptions(), {"5"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        d->Tabs()->setCurrentIndex(c.tab);
        SecurityCheckGrid* list = c.grid();
        const int row = Row(list, c.code);
        ASSERT_GE(row, 1);
        KeyToRow(list, row);
        ASSERT_EQ(list->Grid()->Row(), row + 1);
        testsupport::XKeyClick(Qt::Key_Space, Qt::NoModifier, " ");
        EXPECT_TRUE(list->IsTicked(row));
        c.ticked();
        ClickBox(list, row);
        EXPECT_FALSE(list->IsTicked(row)) << "a click on the box of the row selected clears it";
        c.cleared();
        ClickBox(list, row);
        EXPECT_TRUE(list->IsTicked(row));
    }
    // The special handling the program's exit question asks for, given by the keys alone.
    d->Tabs()->setCurrentIndex(3);
    KeyToRow(d->SpecialHandling(), Row(d->SpecialHandling(), "D"));
    testsupport::XKeyClick(Qt::Key_Space, Qt::NoModifier, " ");
    ticks(d->SpecialHandling(), {"D"});
    d->OkButton()->click();
    EXPECT_FALSE(d->Canceled());
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(Column(key, "SpHandCode"), "D");
    EXPECT_EQ(Column(key, "ReasonforClass"), "1.4ab");
    EXPECT_EQ(Column(key, "DeclassInstructions"), "DEX35");
}

// The special handling list of a classified certification opens on its ticked code as the row the
// keys stand on, never on the hidden "no special handling" row; with none ticked, on its first
// shown row.
TEST_F(SecurityDialogTest, ACheckListOpensOnItsTickedRowNeverOnAHiddenOne)
{
    for (const char* stored : {"B", ""}) {
        SCOPED_TRACE(stored);
        const QString key = HarborRadar();
        ExecuteUpdate(QStringLiteral("update Certification set SpHandCode = '%1' where ").arg(stored) + key);
        auto d = Open(key);
        SecurityCheckGrid* codes = d->SpecialHandling();
        EXPECT_EQ(codes->Grid()->Row(), Row(codes, *stored ? stored : "B") + 1);
        EXPECT_FALSE(codes->Grid()->RowHidden(codes->Grid()->Row()));
    }
}

// Enter in a date box takes the date typed there before the default button's checks read it, in
// each dialog with date boxes; the date's label letter leads there.
TEST_F(SecurityDialogTest, EnterInADateBoxTakesTheTypedDateBeforeOKReadsIt)
{
    struct Case {
        const char* date;
        Qt::Key letter;
        const char* typed;
        const char* column;
        const char* stored;
    };
    const Case cases[] = {
        {"declassification date", Qt::Key_D, "12/31/2040", "DeclassInstructions", "DE401231"},
        {"date of preparation", Qt::Key_P, "3/4/2025", "DateOfPreparation", "3/4/2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const QString key = HarborRadar();
        auto d = Open(key);
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        d->Tabs()->setCurrentIndex(1);
        d->DeclassChoice()->setCurrentIndex(0);
        testsupport::XKeyClick(c.letter, Qt::AltModifier, QString(QChar(char16_t(c.letter))).toLower());
        QWidget* box = QApplication::focusWidget();
        ASSERT_TRUE(box && qobject_cast<QLineEdit*>(box)) << "the label's letter leads into the date's box";
        static_cast<QLineEdit*>(box)->selectAll();
        QTest::keyClicks(box, c.typed);
        testsupport::XKeyClick(Qt::Key_Return);
        EXPECT_EQ(TakeMessages(), QStringList());
        EXPECT_FALSE(d->Canceled());
        EXPECT_EQ(Column(key, c.column), c.stored);
    }
    // The derivative source's date, the same.
    frmDerivativeClassSource source;
    source.SetDCT("Guide");
    source.SetDCO("Navy");
    source.show();
    source.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&source));
    source.findChild<StdUnits2*>()->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "2/1/2025");
    testsupport::XKeyClick(Qt::Key_Return);
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_FALSE(source.Canceled());
    EXPECT_EQ(source.DCD(), QDate(2025, 2, 1));
}

// On every page the letter of each label puts the focus in the box it names.
TEST_F(SecurityDialogTest, EachLabelsLetterPutsTheFocusInItsBox)
{
    const QString key = HarborRadar();
    ExecuteUpdate("update Certification set AppSecurity = 'S' where " + key);
    auto d = Open(key);
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    for (int choice : {0, 2}) {
        d->DeclassChoice()->setCurrentIndex(choice);
        d->DowngradeLevel()->setValue(QStringLiteral("C"));
        emit d->DowngradeLevel()->UserChangedValue(d->DowngradeLevel(), "", "CONFIDENTIAL");
        for (int tab = 0; tab < d->Tabs()->count(); ++tab) {
            SCOPED_TRACE(d->Tabs()->tabText(tab).toStdString() + " / choice " + std::to_string(choice));
            ASSERT_TRUE(d->Tabs()->isTabEnabled(tab));
            d->Tabs()->setCurrentIndex(tab);
            QApplication::processEvents();
            EXPECT_EQ(testsupport::LabelLettersThatMissTheirControls(d.get()), QStringList());
        }
    }
}
