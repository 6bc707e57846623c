// The record operations' windows offscreen on the demo data: the clone dialog's boxes and
// captions by kind, the delete list with its rights and merged rows, the replacement's outcome
// grid before and after Apply, and the comparison's outline, search and printout.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "../RecordsFixture.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/PrintDoc.h"
#include "records/RecordClone.h"
#include "records/RecordDelete.h"
#include "records/ui/frmClone.h"
#include "records/RecordCompare.h"
#include "records/ui/frmCompareDetails.h"
#include "records/ui/frmDeleteLogicalRecords.h"
#include "records/ui/frmEquipmentReplace.h"
#include "reports/ui/frmPrintPreview.h"
#include "security/ui/frmClassificationMarkings.h"
#include "shared/IniFile.h"
#include "shared/ui/UtilitiesUi.h"
#include "controls/frmUnitsConverter.h"
#include "shell/DictionaryUnitsLink.h"
#include "shared/modKavloUtilities.h"

namespace {

using RecordWindowsTest = RecordsTest;

TEST_F(RecordWindowsTest, CloneDialogOffersTheDeepCloneForSuperRecordsOnly)
{
    struct Case
    {
        const char* kind;
        bool deepShown;
        const char* deepCaption;
    };
    const Case cases[] = {
        {"Certification", true, "&Clone all equipments used in this Certification also."},
        {"TestCase", true, "&Clone all Certifications and equipments used in this Test Case also."},
        {"ComplianceCheck", true, "&Clone all Standard Curves used in this Compliance Check also."},
        {"Transmitter", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        frmClone dialog;
        dialog.SetDD_Dsp(dd.get());
        dialog.SetLogicalRecordName(c.kind);
        dialog.SetSourceSqlRecordId("Agency = 'AF' and System = 'Ridge'");
        dialog.ShowCertificationOptions(QString(c.kind) == "Certification");
        dialog.Setup();
        dialog.show();
        EXPECT_EQ(dialog.DeepCloneBox()->isVisible(), c.deepShown);
        if (c.deepCaption) {
            EXPECT_EQ(dialog.DeepCloneBox()->text(), c.deepCaption);
        }
        EXPECT_EQ(dialog.ReferencesBox()->isVisible(), QString(c.kind) == "Certification");
        EXPECT_EQ(dialog.windowTitle(), QString("Clone - [") + c.kind + "] AF - Ridge");
        QTest::mouseClick(dialog.NoButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.Canceled());
    }
}

// A record with a long name still shows its whole title, at the default and a 12-point screen font.
TEST_F(RecordWindowsTest, CloneDialogIsWideEnoughForItsTitle)
{
    for (const char* font : {"", "Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,Italic:False,"
                                 "StrikeThrough:False,Underline:False"}) {
        SCOPED_TRACE(*font ? "12 point" : "default");
        IniFile ini;
        ini.SectionName("GeneralScreen");
        ini.WriteString("ScreenFont", font);
        modKavloUtilities::LoadPreferences();
        frmClone dialog;
        dialog.SetDD_Dsp(dd.get());
        dialog.SetLogicalRecordName("Certification");
        dialog.SetSourceSqlRecordId("Agency = 'AF' and System = 'Ridge Line Relay Station North Sector Replacement 2026'");
        dialog.ShowCertificationOptions(true);
        dialog.Setup();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        EXPECT_GE(dialog.width(), metrics.horizontalAdvance(dialog.windowTitle()) + 4 * metrics.height());
        for (const QWidget* w : std::initializer_list<const QWidget*>{dialog.DeepCloneBox(), dialog.YesButton(),
                                                                       dialog.NoButton()})
            EXPECT_TRUE(dialog.rect().contains(w->geometry())) << w->objectName().toStdString();
    }
    IniFile ini;
    ini.SectionName("GeneralScreen");
    ini.WriteString("ScreenFont", "");
    modKavloUtilities::LoadPreferences();
}

// At the default font and at a 12-point screen font the question stands clear of the option
// boxes beside it, and every caption and button fits the form.
TEST_F(RecordWindowsTest, CloneDialogsQuestionClearsItsOptionsAtEveryScreenFont)
{
    for (const char* font : {"", "Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,Italic:False,"
                                 "StrikeThrough:False,Underline:False"}) {
        SCOPED_TRACE(*font ? "12 point" : "default");
        IniFile ini;
        ini.SectionName("GeneralScreen");
        ini.WriteString("ScreenFont", font);
        modKavloUtilities::LoadPreferences();
        frmClone dialog;
        dialog.SetDD_Dsp(dd.get());
        dialog.SetLogicalRecordName("TestCase");
        dialog.SetSourceSqlRecordId("Agency = 'AF' and System = 'Ridge'");
        dialog.ShowCertificationOptions(true);
        dialog.Setup();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QLabel* question = dialog.findChild<QLabel*>("lblClone");
        ASSERT_TRUE(question);
        for (const QCheckBox* box : {dialog.ReferencesBox(), dialog.AttachmentsBox()}) {
            SCOPED_TRACE(box->text().toStdString());
            EXPECT_GE(box->width(), box->sizeHint().width());
            EXPECT_GE(question->x(), box->x() + box->sizeHint().width());
        }
        EXPECT_LE(question->geometry().right(), dialog.YesButton()->x());
        EXPECT_GE(question->width(), question->sizeHint().width());
        EXPECT_GE(dialog.DeepCloneBox()->width(), dialog.DeepCloneBox()->sizeHint().width());
        for (const QWidget* w : std::initializer_list<const QWidget*>{dialog.DeepCloneBox(), dialog.AttachmentsBox(),
                                                                       dialog.YesButton(), dialog.NoButton()})
            EXPECT_TRUE(dialog.rect().contains(w->geometry())) << w->objectName().toStdString();
        EXPECT_LT(dialog.YesButton()->geometry().right(), dialog.NoButton()->x());
    }
    IniFile ini;
    ini.SectionName("GeneralScreen");
    ini.WriteString("ScreenFont", "");
    modKavloUtilities::LoadPreferences();
}

// The title names the record to delete, its state last: the dialog is as wide as the title needs,
// and a title longer than the screen loses whole words from its middle, never part of one.
TEST_F(RecordWindowsTest, DeleteDialogIsWideEnoughForItsTitleAndCutsNoWord)
{
    for (const char* system : {"Harbor Approach Surveillance Radar",
                               "Harbor Approach Surveillance Radar of the Naval Air Facility Harbor Point Replacing "
                               "the Radar Removed in 2019 on the Same Site and Antenna Tower Beside the Approach"}) {
        SCOPED_TRACE(system);
        data->Execute(QStringLiteral("update Certification set System = '%1' where CertificationID = 2").arg(system));
        const QString sql = QStringLiteral("select * from Certification where CertificationID = 2");
        int deletable = 0;
        const QList<RecordDelete::Line> lines = RecordDelete(*dd, data, &rights).List("Certification", Rows(sql), deletable);
        ASSERT_EQ(lines.size(), 1);
        const QString full = "Delete [Certification] - " + lines.first().record;
        ASSERT_TRUE(full.contains(" Unapproved")) << full.toStdString();
        frmDeleteLogicalRecords dialog;
        dialog.SetConnection(data);
        dialog.SetDD_Dsp(dd.get());
        dialog.SetAccessRights(&rights);
        dialog.SetLogicalRecordName("Certification");
        dialog.SetLogicalRecords(Rows(sql));
        dialog.Setup();
        dialog.show();
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const QString title = dialog.windowTitle();
        EXPECT_GE(dialog.width(), metrics.horizontalAdvance(title) + 4 * metrics.height());
        const QStringList words = full.split(' ');
        for (const QString& word : title.split(' '))
            EXPECT_TRUE(word == "..." || words.contains(word)) << word.toStdString() << " in " << title.toStdString();
        EXPECT_TRUE(title.startsWith("Delete [Certification] - ")) << title.toStdString();
        EXPECT_TRUE(title.endsWith(full.mid(full.lastIndexOf(" - ")))) << title.toStdString();
    }
}

TEST_F(RecordWindowsTest, DeleteListShowsRightsAndMergesTheRecordsRows)
{
    // A transmitter used by two certifications: two rows, its name and "No" once each.
    data->Execute("insert into StationTransmitter (StationTransmitterID, StationID, TxID) select 900, 401, TxID from "
                  "Transmitter where TxNomenclature = 'MRL-7000'");
    frmDeleteLogicalRecords dialog;
    dialog.SetConnection(data);
    dialog.SetDD_Dsp(dd.get());
    dialog.SetAccessRights(&rights);
    dialog.SetLogicalRecordName("Transmitter");
    dialog.SetLogicalRecords(Rows("select * from Transmitter where TxNomenclature = 'MRL-7000'"));
    dialog.Setup();
    dialog.show();
    FlexGrid* grid = dialog.Grid();
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 2), "Certifications Affected");
    EXPECT_EQ(grid->TextMatrix(1, 1), "No");
    EXPECT_EQ(grid->TextMatrix(2, 1), "No");
    EXPECT_TRUE(grid->MergeCol(0) && grid->MergeCol(1));
    EXPECT_TRUE(grid->ColHidden(0));  // one record: its name is in the caption
    EXPECT_TRUE(dialog.windowTitle().startsWith("Delete [Transmitter] - MRL-7000"));
    // Not a certifier: the label says why nothing may go, inside the dialog, beside the button.
    EXPECT_EQ(dialog.ConfirmLabel()->text(), "None of the records may be deleted.\nApproved records, and records "
                                             "that approved ones use, are deleted only by a certifier.");
    EXPECT_TRUE(dialog.rect().contains(dialog.ConfirmLabel()->geometry()));
    EXPECT_LE(grid->geometry().bottom(), dialog.ConfirmLabel()->y());
    EXPECT_GE(dialog.ConfirmLabel()->height(), dialog.ConfirmLabel()->heightForWidth(dialog.ConfirmLabel()->width()));
    EXPECT_EQ(dialog.NoButton()->text(), "&Close");
    EXPECT_FALSE(dialog.YesButton()->isVisible());
    EXPECT_EQ(dialog.DeleteableCount(), 0);
    // Laid out before it showed: the label stands above the list, the question beside the button.
    EXPECT_TRUE(dialog.ParentInfoLabel()->isVisible());
    EXPECT_LE(dialog.ParentInfoLabel()->geometry().bottom(), grid->y());
    EXPECT_LE(dialog.ConfirmLabel()->geometry().right(), dialog.NoButton()->x());
}

// Deleting one test case at a 12-point screen font: the deep-delete box's caption shows whole,
// and with no column of affected records the record's own column names it.
TEST_F(RecordWindowsTest, DeleteOfOneTestCaseNamesItAndShowsItsOptionWhole)
{
    IniFile ini;
    ini.SectionName("GeneralScreen");
    ini.WriteString("ScreenFont", "Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,Italic:False,"
                                  "StrikeThrough:False,Underline:False");
    modKavloUtilities::LoadPreferences();
    {
        frmDeleteLogicalRecords dialog;
        dialog.SetConnection(data);
        dialog.SetDD_Dsp(dd.get());
        dialog.SetAccessRights(&rights);
        dialog.SetLogicalRecordName("TestCase");
        dialog.SetLogicalRecords(Rows("select * from TestCase where TestCaseID = 2"));
        dialog.Setup();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        FlexGrid* grid = dialog.Grid();
        ASSERT_GE(grid->Rows(), 2);
        if (grid->ColHidden(2)) {
            EXPECT_FALSE(grid->ColHidden(0));
            EXPECT_FALSE(grid->TextMatrix(1, 0).isEmpty());
        }
        const QCheckBox* box = dialog.DeepDeleteBox();
        ASSERT_TRUE(box->isVisible());
        EXPECT_GE(box->width(), box->sizeHint().width());
        EXPECT_GE(box->height(), box->sizeHint().height());
        EXPECT_TRUE(dialog.rect().contains(box->geometry()));
    }
    ini.WriteString("ScreenFont", "");
    modKavloUtilities::LoadPreferences();
}

TEST_F(RecordWindowsTest, ReplacementGridBeforeAndAfterApply)
{
    rights.AddAccessRight(clsAccessRights::Certifier());
    RecordsetPtr rs = Rows("select * from Transmitter where TxNomenclature = 'SKT-6'");
    const QString source = dd->MakeLogicalRecordSqlId("Transmitter", rs);
    const QString oldKey = dd->MakeSqlKey("Transmitter", rs);
    RecordClone clone(*dd, data, data);
    const QString target = RecordClone::MakeNewLogicalRecordSqlId(source, "AF");
    ASSERT_TRUE(clone.DoClone("Transmitter", source, target));
    frmEquipmentReplace dialog;
    dialog.SetConnection(data);
    dialog.SetDD_Dsp(dd.get());
    dialog.SetAccessRights(&rights);
    dialog.SetLogicalRecordName("Transmitter");
    dialog.SetLogicalRecordSqlKey(oldKey);
    dialog.SetReplacementLogicalRecordSqlKey(KeyOf("Transmitter", target));
    dialog.Setup();
    ASSERT_FALSE(dialog.Canceled()) << TakeMessages().join(" | ").toStdString();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Equipment Replace - Multiple");
    EXPECT_EQ(dialog.OkButton()->text(), "&Apply");
    EXPECT_TRUE(dialog.InfoLabel()->text().startsWith("Replacing [Transmitter] SKT-6"));
    FlexGrid* grid = dialog.Grid();
    ASSERT_GT(grid->Rows(), 1);
    QStringList outcomes;
    for (int r = 1; r < grid->Rows(); ++r)
        outcomes << grid->TextMatrix(r, 5);
    EXPECT_TRUE(outcomes.contains("No change")) << outcomes.join(",").toStdString();
    EXPECT_EQ(grid->TextMatrix(0, 5), "Change");
    EXPECT_TRUE(grid->TextMatrix(0, 9).startsWith("Power ("));
    // The demo modes are requested on single frequencies, SKT-6's within its tuning range: each
    // shown alone (in hertz here, without a units converter).
    EXPECT_TRUE(grid->TextMatrix(0, 10).startsWith("Frequency ("));
    QStringList frequencies;
    for (int r = 1; r < grid->Rows(); ++r)
        if (!grid->TextMatrix(r, 8).isEmpty())
            frequencies << grid->TextMatrix(r, 10);
    EXPECT_EQ(frequencies, QStringList({"6175000000", "3950000000"}));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_EQ(grid->TextMatrix(r, 5), "UPDATED");
    EXPECT_EQ(dialog.OkButton()->text(), "&OK");
    EXPECT_FALSE(dialog.CancelButton()->isEnabled());
    EXPECT_EQ(Stored("select count(*) from StationTransmitter where " + oldKey), "0");
}

TEST_F(RecordWindowsTest, EscOnTheSingleStationQuestionCancelsTheReplace)
{
    // Equipment used at several stations, replaced at one of them: the question offers Cancel,
    // which Esc answers, and the replace ends with nothing written, neither at the station nor
    // throughout the certification.
    rights.AddAccessRight(clsAccessRights::Certifier());
    const QString oldKey = "TxID = " + Stored("select min(TxID) from Transmitter where TxNomenclature = 'MRL-7000'");
    const QString newKey = "TxID = " + Stored("select min(TxID) from Transmitter where TxNomenclature = 'VTR-150'");
    const QString station = "StationID = " + Stored("select StationID from Stations where Name = 'Eagle Ridge Relay'");
    const QString cert = "CertificationID = " + Stored("select CertificationID from Certification where Agency = 'AF'");
    const QString uses = "select count(*) from StationTransmitter where " + oldKey;
    const QString before = Stored(uses);
    frmEquipmentReplace dialog;
    dialog.SetConnection(data);
    dialog.SetDD_Dsp(dd.get());
    dialog.SetAccessRights(&rights);
    dialog.SetLogicalRecordName("Transmitter");
    dialog.SetLogicalRecordSqlKey(oldKey);
    dialog.SetParentRecordSqlKey(station);
    dialog.SetCertificationSqlKey(cert);
    dialog.SetReplacementLogicalRecordSqlKey(newKey);
    dialogs.ClearShown();
    dialogs.Answer(DialogFlags::EscapeResult(vbYesNoCancel | vbQuestion));
    dialog.Setup();
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_TRUE(dialogs.Last()->text.startsWith("Replace the equipment at this single Station?"));
    EXPECT_EQ(dialogs.Last()->buttons & 0xF, vbYesNoCancel);
    EXPECT_TRUE(dialog.Canceled());
    EXPECT_EQ(Stored(uses), before);
    EXPECT_TRUE(dialogs.AllAnswered());
}

TEST_F(RecordWindowsTest, ALocationThatDiffersInOneCoordinateShowsBothOnEachSide)
{
    const QString source = SqlIdOf("Location", "Location", "City", "Fort Carver");
    // A position differs when one of its fields does; each side shows both, latitude first, so
    // that the row says which one changed.
    struct Case { const char* change; const char* line; };
    for (const Case& c : {Case{"Latitude = 38.5", "Latitude / Longitude=38.7412 / -104.7881|38.5 / -104.7881"},
                          Case{"Longitude = -104.5", "Latitude / Longitude=38.7412 / -104.7881|38.7412 / -104.5"}}) {
        SCOPED_TRACE(c.change);
        RecordClone clone(*dd, data, data);
        const QString target = clone.FreeSqlId("Location", RecordClone::MakeNewLogicalRecordSqlId(source, "AF"), {});
        ASSERT_TRUE(clone.DoClone("Location", source, target));
        data->Execute(QStringLiteral("update Location set %1 where ").arg(QLatin1String(c.change)) + KeyOf("Location", target));
        RecordCompare compare(*dd, data, data);
        ASSERT_TRUE(compare.Compare("Location", source, target, nullptr));
        QStringList lines;
        for (const RecordCompare::Line& l : compare.Lines())
            if (l.kind == RecordCompare::ItemLine && l.label.startsWith("Latitude"))
                lines << l.label + "=" + l.source + "|" + l.target;
        EXPECT_EQ(lines, QStringList{QString::fromLatin1(c.line)});
    }
}

TEST_F(RecordWindowsTest, ComparisonOutlineSearchAndPrintout)
{
    const QString source = SqlIdOf("Certification", "Certification", "System", "Harbor Approach Surveillance Radar");
    RecordClone clone(*dd, data, data);
    const QString target = RecordClone::MakeNewLogicalRecordSqlId(source, "AF");
    ASSERT_TRUE(clone.DoClone("Certification", source, target));
    // A station renamed in the copy, and one only the copy has.
    const QString copy = KeyOf("Certification", target);
    data->Execute("update Stations set Name = 'Harbor Point ASR-2' where Name = 'Harbor Point ASR' and " + copy);

    frmCompareDetails dialog;
    dialog.SetDD_Dsp(dd.get());
    dialog.SetSourceConnection(data);
    dialog.SetTargetConnection(data);
    dialog.SetLogicalRecordName("Certification");
    dialog.SetSourceSqlRecordId(source);
    dialog.SetTargetSqlRecordId(target);
    dialog.Setup();
    dialog.show();
    FlexGrid* grid = dialog.Grid();
    EXPECT_EQ(dialog.windowTitle(), "Comparison Details - Certification");
    QStringList labels;
    for (int r = 1; r < grid->Rows(); ++r)
        labels << grid->TextMatrix(r, 0) + "=" + grid->TextMatrix(r, 1) + "|" + grid->TextMatrix(r, 2);
    const QString all = labels.join("\n");
    // Stations pair by name: the renamed one shows on each side alone.
    EXPECT_TRUE(all.contains("[Station]=[Station] Harbor Point ASR|\n")) << all.toStdString();
    EXPECT_TRUE(all.contains("|[Station] Harbor Point ASR-2")) << all.toStdString();
    EXPECT_TRUE(all.contains("Agency=N|AF")) << all.toStdString();
    EXPECT_TRUE(all.contains("SPS Docket Number=25/0488|\n")) << all.toStdString();
    // The search is upper case and finds the renamed station.
    QTest::keyClicks(dialog.FindBox(), "asr-2");
    EXPECT_EQ(dialog.FindBox()->text(), "ASR-2");
    dialog.FindFirst();
    EXPECT_TRUE(grid->TextMatrix(grid->Row(), 2).contains("ASR-2"));
    // Find Next goes on down and, past the last hit, beeps and stays.
    int last = grid->Row();
    while (dialog.FindText("ASR-2", last + 1) > 0)
        last = grid->Row();
    EXPECT_GT(last, 0);
    dialogs.ClearShown();
    dialog.FindNext();
    EXPECT_EQ(grid->Row(), last);
    EXPECT_FALSE(dialogs.Shown().isEmpty());

    dialogs.OnModal("frmClassificationMarkings", [](QObject* o) {
        auto* d = static_cast<frmClassificationMarkings*>(o);
        d->OkButton()->click();
        return d->Canceled() ? ModalRejected : ModalAccepted;
    });
    QStringList printed;
    QString header;
    dialogs.OnModal("frmPrintPreview", [&](QObject* o) {
        print::PrintDoc& doc = qobject_cast<frmPrintPreview*>(o)->VSPrinter();
        for (int p = 1; p <= doc.PageCount(); ++p) {
            header = doc.Page(p).header;
            for (const print::PrintOp& op : doc.Page(p).ops)
                if (op.kind == print::PrintOp::Text)
                    printed << op.text;
        }
        return ModalAccepted;
    });
    dialog.PrintComparison();
    EXPECT_TRUE(header.contains("KAVLO Comparison Details (")) << header.toStdString();
    EXPECT_TRUE(header.contains("UNCLASSIFIED") || header.contains("CONFIDENTIAL")) << header.toStdString();
    EXPECT_TRUE(printed.join(" ").contains("Harbor Point ASR-2")) << printed.join(" ").toStdString();
}

// Comparison Details on the demo's Harbor Approach certification and a new version of it.
class ComparisonWindowTest : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        source = SqlIdOf("Certification", "Certification", "System", "Harbor Approach Surveillance Radar");
        RecordClone clone(*dd, data, data);
        target = RecordClone::MakeNewLogicalRecordSqlId(source, "AF");
        ASSERT_TRUE(clone.DoClone("Certification", source, target));
    }
    // The window set up on the two versions, as the query window opens it.
    void Open(frmCompareDetails& dialog)
    {
        dialog.SetDD_Dsp(dd.get());
        dialog.SetSourceConnection(data);
        dialog.SetTargetConnection(data);
        dialog.SetLogicalRecordName("Certification");
        dialog.SetSourceSqlRecordId(source);
        dialog.SetTargetSqlRecordId(target);
        dialog.Setup();
    }
    // The screen font the preferences keep ("" for none), loaded as the program loads it.
    static void UseScreenFont(const char* font)
    {
        IniFile ini;
        ini.SectionName("GeneralScreen");
        ini.WriteString("ScreenFont", font);
        modKavloUtilities::LoadPreferences();
    }
    void TearDown() override
    {
        UseScreenFont("");
        RecordsTest::TearDown();
    }
    QString source, target;
};

// Values compare and show as stored, in their plain text: a frequency in hertz, a height without
// its unit, a yes-or-no item as its stored value, also while the units are at hand.
TEST_F(ComparisonWindowTest, ValuesShowTheirStoredText)
{
    frmUnitsConverter converter;
    DictionaryUnitsLink link(*dd, converter);
    data->Execute("update Stations set Name = 'Harbor Point ASR-2' where Name = 'Harbor Point ASR' and " +
                  KeyOf("Certification", target));
    RecordCompare compare(*dd, data, data);
    ASSERT_TRUE(compare.Compare("Certification", source, target, nullptr));
    QHash<QString, QString> shown;
    for (const RecordCompare::Line& l : compare.Lines())
        if (l.kind == RecordCompare::ItemLine && !shown.contains(l.label))
            shown.insert(l.label, l.source.isEmpty() ? l.target : l.source);
    struct Case
    {
        const char* label;
        const char* value;
    };
    for (const Case c : {Case{"Frequency", "2800000000"}, Case{"Antenna Height", "18"}, Case{"Has Equipment", "True"}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(shown.value(c.label), c.value);
    }
}

// At the default font and at a 12-point screen font the outline opens at its first column,
// whole, however wide the headings make the sides.
TEST_F(ComparisonWindowTest, ItsColumnsShowFromTheFirstAtEveryScreenFont)
{
    for (const char* font : {"", "Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,Italic:False,"
                                 "StrikeThrough:False,Underline:False"}) {
        SCOPED_TRACE(*font ? "12 point" : "default");
        UseScreenFont(font);
        frmCompareDetails dialog;
        Open(dialog);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QApplication::processEvents();
        FlexGrid* grid = dialog.Grid();
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(grid->visualRect(grid->model()->index(0, 0)).left(), 0);
        // The first column is as wide as its heading.
        const QFontMetrics metrics(grid->font());
        EXPECT_GE(Utilities::Px(grid->ColWidth(0)), metrics.horizontalAdvance("Entity/Data Item"));
    }
}

// At a 12-point screen font the entity rows read bold in that font, as the item rows read in it
// plain, and each row is tall enough for its text.
TEST_F(ComparisonWindowTest, ItsEntityRowsAreBoldInTheScreenFont)
{
    UseScreenFont("Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,Italic:False,StrikeThrough:False,"
                  "Underline:False");
    frmCompareDetails dialog;
    Open(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::processEvents();
    FlexGrid* grid = dialog.Grid();
    EXPECT_EQ(grid->font().pointSize(), 12);
    int entities = 0;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        if (!grid->TextMatrix(r, 0).startsWith('['))
            continue;
        SCOPED_TRACE(grid->TextMatrix(r, 0).toStdString());
        ++entities;
        for (int c = 0; c < 3; ++c) {
            const QVariant f = grid->model()->index(r - grid->FixedRows(), c).data(Qt::FontRole);
            ASSERT_TRUE(f.isValid()) << c;
            EXPECT_TRUE(f.value<QFont>().bold()) << c;
            EXPECT_EQ(f.value<QFont>().pointSize(), 12) << c;
        }
        // A row inside a closed node is not shown.
        const int height = grid->rowHeight(r - grid->FixedRows());
        if (height > 0) {
            EXPECT_GE(height, QFontMetrics(grid->model()->index(r - grid->FixedRows(), 0).data(Qt::FontRole).value<QFont>()).height());
        }
    }
    EXPECT_GT(entities, 1);
}

// The columns are fitted at every activation of the window, not only when it first shows.
TEST_F(ComparisonWindowTest, ItFitsItsColumnsAtEveryActivation)
{
    frmCompareDetails dialog;
    Open(dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 1000));
    FlexGrid* grid = dialog.Grid();
    const int fitted = grid->ColWidth(1);
    grid->SetColWidth(1, 300);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 1000));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 1000));
    EXPECT_EQ(grid->ColWidth(1), fitted);
}

// A double-click on a data row's first cell opens and closes its node; Esc leaves as OK does,
// keeping the size the user gave the window.
TEST_F(ComparisonWindowTest, ADoubleClickTogglesANodeAndEscKeepsTheSize)
{
    frmCompareDetails dialog;
    Open(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    FlexGrid* grid = dialog.Grid();
    int node = -1;
    for (int r = grid->FixedRows(); r < grid->Rows() && node < 0; ++r)
        if (grid->GetNodeRow(r, FlexGrid::NodeFirstChild) > 0)
            node = r;
    ASSERT_GT(node, 0);
    const int before = grid->IsCollapsed(node);
    // On the right of the first cell, away from the node's button.
    const QRect cell = grid->visualRect(grid->model()->index(node - grid->FixedRows(), 0));
    const QPoint at(cell.right() - 4, cell.center().y());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_NE(grid->IsCollapsed(node), before);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(grid->IsCollapsed(node), before);
    // Another column is no toggle.
    const QRect value = grid->visualRect(grid->model()->index(node - grid->FixedRows(), 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, value.center());
    EXPECT_EQ(grid->IsCollapsed(node), before);

    dialog.resize(dialog.width() - 37, dialog.height() - 23);
    const QSize chosen = dialog.size();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    frmCompareDetails again;
    Open(again);
    EXPECT_EQ(again.size(), chosen);
}

}  // namespace
