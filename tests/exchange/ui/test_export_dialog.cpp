// The export as a user meets it: the dialog on a demo certification (favourites, default name,
// the ".kvl" every name ends in, no purge box), Export through the markings and the security
// confirmation, a cancel that keeps an existing file, and the query window's highlighted rows,
// asked for and unattended.
#include "../ExchangeFixture.h"

#include "exchange/ui/ExchangeWindows.h"
#include "exchange/ui/frmExport.h"
#include "exchange/ImportRun.h"
#include "query/ui/frmQuery.h"
#include "security/ui/frmClassificationMarkings.h"
#include "shared/IniFile.h"
#include "RecordingWaitWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace {

// Rights of a user who is a certifier and not a review engineer. The dialogs of these tests get
// these rights through Open, so a hidden Purge/Replace box must come from the kind of record, not
// from a lack of rights.
struct Certifier : AccessRightsView {
    bool IsCertifier() const override { return true; }
    bool IsReviewEngineer() const override { return false; }
};

class ExportDialogTest : public ExchangeTest {
protected:
    // The base set-up comes first because the User folder is made below the folder it provides.
    // The handler registered here is the default for the whole class: it presses OK in the
    // markings dialog and passes on what the dialog then says of itself, so an OK that did not go
    // through counts as a rejection.
    void SetUp() override
    {
        ExchangeTest::SetUp();
        QDir(folder).mkpath(QStringLiteral("User"));
        dialogs.OnModal("frmClassificationMarkings", [](QObject* o) {
            auto* d = static_cast<frmClassificationMarkings*>(o);
            d->OkButton()->click();
            return d->Canceled() ? ModalRejected : ModalAccepted;
        });
    }
    // Hands the dialog everything it works on and calls Setup last, since Setup fills the controls
    // from what was set before. A geometry source has to be set before this call. The dialog is
    // left hidden; tests that check its visibility call show() themselves.
    void Open(frmExport& dialog, const RecordsetPtr& records, const QString& kind = QStringLiteral("Certification"))
    {
        dialog.SetConnection(data);
        dialog.SetAccessRights(&certifier);
        dialog.SetDD_Dsp(dd.get());
        dialog.SetLogicalRecordName(kind);
        dialog.SetRecords(records);
        dialog.Setup();
    }
    // Filters the recorded dialogs by kind, in the order they were shown, and joins title and text
    // with "|". A message box without a title therefore starts with "|". The record grows until
    // ClearShown, so a test that loops or has several phases must clear it before counting.
    QStringList Kinds(const char* kind) const
    {
        QStringList texts;
        for (const DialogRecord& r : dialogs.Shown())
            if (r.kind == QLatin1String(kind))
                texts << r.title + u'|' + r.text;
        return texts;
    }
    // A member rather than a local of Open, because the dialogs are given its address and go on
    // using it after Open returns.
    Certifier certifier;
};

}  // namespace

TEST_F(ExportDialogTest, OffersFavouritesTheDefaultNameAndNoPurgeBoxForCertifications)
{
    {
        // The block ends the life of the settings object before the dialog is built and reads the
        // same settings. Of the four entries, the second repeats the first and the third names a
        // folder that does not exist, so two remain: tmp at index 0 and User at index 1.
        IniFile ini;
        ini.SectionName(QStringLiteral("Export"));
        ini.WriteString(QStringLiteral("FavoriteFolder1"), tmp.path());
        ini.WriteString(QStringLiteral("FavoriteFolder2"), tmp.path());
        ini.WriteString(QStringLiteral("FavoriteFolder3"), tmp.filePath(QStringLiteral("gone")));
        ini.WriteString(QStringLiteral("FavoriteFolder4"), folder + QStringLiteral("/User"));
    }
    frmExport dialog;
    Open(dialog, Certification(QStringLiteral("Ridgeline Microwave Backbone")));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export Certification"));
    EXPECT_EQ(dialog.FavoriteFolders()->count(), 2) << "each folder once, a folder that is gone left out";
    EXPECT_EQ(dialog.FavoriteFolders()->currentIndex(), 1) << "the last one is selected";
    // The default name carries today's date as month, day and year without separators: 2 January
    // 2030 would give "Certification_AF_01022030.kvl". Only the end is compared, as the folder
    // stands before it.
    EXPECT_TRUE(dialog.FileNameBox()->text().endsWith(QStringLiteral("Certification_AF_") +
                                                      QDate::currentDate().toString(QStringLiteral("MMddyyyy")) +
                                                      QStringLiteral(".kvl")))
        << dialog.FileNameBox()->text().toStdString();
    // isVisibleTo asks whether the box would show if the dialog did. The dialog is not shown in
    // this test, so isVisible would be false for every control and prove nothing.
    EXPECT_FALSE(dialog.PurgeReplaceBox()->isVisibleTo(&dialog)) << "never for certifications, even for a certifier";

    // Any typed name ends in ".kvl", cut at its first ".".
    dialog.FileNameBox()->setText(QDir::toNativeSeparators(tmp.filePath(QStringLiteral("my.data.xml"))));
    // setText does not move the focus, and the name is corrected when the box loses it, so the
    // event is sent by hand. "my.data.xml" is cut at its first dot to "my" and becomes "my.kvl".
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(dialog.FileNameBox(), &leave);
    EXPECT_EQ(QDir::fromNativeSeparators(dialog.FileNameBox()->text()), tmp.filePath(QStringLiteral("my.kvl")));

    // Another favourite keeps the name and changes the folder.
    dialog.FavoriteFolders()->setCurrentIndex(0);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
    // emits it itself after moving the index.
    emit dialog.FavoriteFolders()->activated(0);
    EXPECT_TRUE(dialog.FileNameBox()->text().endsWith(QStringLiteral("my.kvl")));

    frmExport locations;
    Open(locations, ddrs::OpenReadOnly(data, QStringLiteral("select * from Location")), QStringLiteral("Location"));
    EXPECT_TRUE(locations.PurgeReplaceBox()->isVisibleTo(&locations)) << "a certifier may purge other kinds";
}

// Runs the whole path in one click: the markings dialog is answered by the handler from SetUp, the
// confirmation is recorded as a LongText, then the file and the log row are checked. All of it has
// happened by the time click() returns.
TEST_F(ExportDialogTest, ExportWritesTheFileAfterTheMarkingsAndTheConfirmation)
{
    {
        // Read as a Boolean: a number other than 0 is True, as the preferences dialog shows it.
        IniFile ini;
        ini.SectionName(QStringLiteral("Export"));
        ini.WriteString(QStringLiteral("ExportXmlSchema"), QStringLiteral("1"));
    }
    frmExport dialog;
    Open(dialog, Certification(QStringLiteral("Ridgeline Microwave Backbone")));
    const QString target = tmp.filePath(QStringLiteral("ridgeline.kvl"));
    dialog.FileNameBox()->setText(target);
    QTest::keyClicks(dialog.DescriptionBox(), QStringLiteral("For the review"));
    dialog.ExportButton()->click();
    EXPECT_FALSE(dialog.Canceled());
    ASSERT_TRUE(QFile::exists(target));
    ziparchive::Reader reader;
    QString error;
    ASSERT_TRUE(reader.Open(target, error)) << error.toStdString();
    // value(0) gives an empty string for an archive without members, so the check fails instead of
    // reading past the end of the list.
    EXPECT_EQ(reader.Members().value(0), QStringLiteral("ReadMe.txt"));
    EXPECT_TRUE(reader.Members().contains(QStringLiteral("Attachments/1/PathProfiles.txt")));
    EXPECT_TRUE(reader.Members().contains(QStringLiteral("export.xsd")));
    EXPECT_TRUE(Member(target, QStringLiteral("export.xml")).contains("<Description>For the review</Description>"));
    EXPECT_EQ(Kinds("Modal").size(), 1) << "the markings dialog";
    const QStringList confirmations = Kinds("LongText");
    ASSERT_EQ(confirmations.size(), 1);
    EXPECT_TRUE(confirmations.first().startsWith(QStringLiteral("Save to File - Security Markings|The classification of the file")));
    EXPECT_TRUE(confirmations.first().contains(QDir::toNativeSeparators(target)));
    // The key limits the count to the exported certification: one export has to leave one log row.
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from CertificationStatusLog where Status = 'EXPORTED BY' and ") +
                              CertificationKey(QStringLiteral("Ridgeline Microwave Backbone"))),
              1);
    {
        // The settings are opened anew to see what is stored after the export. The target lay in
        // tmp and this test sets no favourite, yet the first favourite has to be the User folder.
        IniFile ini;
        ini.SectionName(QStringLiteral("Export"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("FavoriteFolder1"), QString()), folder + QStringLiteral("/User"));
    }
}

TEST_F(ExportDialogTest, CancellingTheMarkingsKeepsAnExistingFile)
{
    const QString target = tmp.filePath(QStringLiteral("kept.kvl"));
    {
        // The block closes the file, and so writes it out, before the dialog looks for it.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Registered under the same name as the handler from SetUp, so in this test the markings
    // dialog gets Escape instead of OK.
    dialogs.OnModal("frmClassificationMarkings", [](QObject* o) {
        QTest::keyClick(static_cast<QWidget*>(o), Qt::Key_Escape);
        return ModalRejected;
    });
    // Queued before the click because the question comes up inside it. With Yes given to the
    // replacement, what keeps the old file can only be the cancel at the markings that follow.
    dialogs.Answer(vbYes);  // replace it?
    frmExport dialog;
    Open(dialog, Certification(QStringLiteral("Ridgeline Microwave Backbone")));
    dialog.FileNameBox()->setText(target);
    dialog.ExportButton()->click();
    EXPECT_TRUE(dialog.Canceled());
    EXPECT_TRUE(Kinds("MsgBox").value(0).contains(QStringLiteral("already exists.\rDo you want to replace it?")));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old content must be intact, not merely a file of that name present: the target may not
    // be opened for writing until the markings are accepted.
    EXPECT_EQ(f.readAll(), "old");
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from CertificationStatusLog where Status = 'EXPORTED BY'")), 0);
}

// From the main window the markings are calculated record by record under a wait window with
// Cancel; its Cancel ends the export before the markings dialog, as the dialog's own Cancel does.
TEST_F(ExportDialogTest, TheMarkingsAreCalculatedUnderAWaitWindowWhoseCancelEndsTheExport)
{
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "to the end");
        dialogs.ClearShown();
        // Both passes use the same database, and the first one exports to the end and logs it. The
        // second pass thus starts one row higher, and only the difference tells that the cancelled
        // export logged nothing.
        const long exportedBefore =
            Count(data, QStringLiteral("select count(*) from CertificationStatusLog where Status = 'EXPORTED BY'"));
        testsupport::ScopedRecordingWait wait;
        // There is one record to mark, so a cancel at step 1 comes at the first and last step of
        // the calculation.
        if (cancel)
            wait.cancelAtStep = 1;
        frmExport dialog;
        Open(dialog, Certification(QStringLiteral("Ridgeline Microwave Backbone")));
        // A name of its own for each pass: the file of the first pass would otherwise make the
        // second ask about replacing it, and its presence would hide whether the cancelled export
        // wrote one.
        const QString target = tmp.filePath(cancel ? QStringLiteral("cancelled.kvl") : QStringLiteral("marked.kvl"));
        dialog.FileNameBox()->setText(target);
        // Shown first, so that the dialog being invisible at the end means the export hid it, in
        // the cancelled pass as well.
        dialog.show();
        dialog.ExportButton()->click();
        // An assertion rather than an expectation, since first() on an empty list is not allowed.
        ASSERT_FALSE(wait.lines.isEmpty());
        EXPECT_EQ(wait.lines.first(), QStringLiteral("Calculating classification markings..."));
        EXPECT_EQ(wait.calls.value(1), QStringLiteral("init 1")) << "one record, with Cancel: "
                                                                 << wait.calls.join(u',').toStdString();
        EXPECT_EQ(wait.updates.value(0), 1);
        EXPECT_EQ(dialog.Canceled(), cancel);
        EXPECT_EQ(QFile::exists(target), !cancel);
        EXPECT_EQ(Kinds("Modal").size(), cancel ? 0 : 1) << "the markings dialog";
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(Count(data, QStringLiteral("select count(*) from CertificationStatusLog where Status = 'EXPORTED BY'")) -
                      exportedBefore,
                  cancel ? 0 : 1);
    }
}

// The export's progress and the import's questions name a kind's records alike: its name and "s".
TEST_F(ExportDialogTest, TheExportsProgressAndTheImportsQuestionsNameTheKindAlike)
{
    // One file serves both halves: the export writes it under a recorded wait window, then the
    // import reads it and is stopped at its purge question. The block in between ends the dialog
    // and the recording before the import starts.
    const QString target = tmp.filePath(QStringLiteral("policies.kvl"));
    {
        testsupport::ScopedRecordingWait wait;
        frmExport dialog;
        Open(dialog, ddrs::OpenReadOnly(data, QStringLiteral("select * from Policy")), QStringLiteral("Policy"));
        dialog.FileNameBox()->setText(target);
        // The tick travels in the file; it leads the import to ask whether to purge the existing
        // records.
        dialog.PurgeReplaceBox()->setChecked(true);
        dialog.show();
        dialog.ExportButton()->click();
        ASSERT_TRUE(QFile::exists(target));
        EXPECT_TRUE(wait.lines.contains(QStringLiteral("Exporting Policys..."))) << wait.lines.join(u',').toStdString();
    }
    dialogs.ClearShown();
    dialogs.Answer(vbOK);       // the file's description
    dialogs.Answer(vbCancel);   // the purge question
    ImportRun run(*dd, data);
    run.SetCertifier(true);
    run.SetShowProgress(false);
    // False because the purge question is answered with Cancel. Both answers must be queued in the
    // order in which the import asks.
    EXPECT_FALSE(run.Run(target));
    // The dialogs are gathered whatever their kind, so the checks below do not depend on which
    // sort of window asks which question.
    QStringList asked;
    for (const DialogRecord& r : dialogs.Shown())
        asked << r.title + u'|' + r.text;
    const QString told = asked.join(u'\n');
    // Counted after the run, yet equal to the number of records in the file, because the cancelled
    // import leaves the table as it was when exported.
    const long policies = Count(data, QStringLiteral("select count(*) from Policy"));
    EXPECT_TRUE(told.contains(QStringLiteral("File Description|")) &&
                told.contains(QString::number(policies) + QStringLiteral(" Policys\r\n")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Clicking Yes will delete ALL existing Policys from the database")) &&
                told.contains(QStringLiteral("Purge ALL existing Policys from database")))
        << told.toStdString();
}

namespace {
// Map layers that cannot be read.
struct UnreadableLayers : LocationGeometrySource {
    bool LocationGml(const RecordsetPtr&, const QString&, const QString&, const QString&, QString&) override
    {
        // The text is looked for word for word in the message box of the failure test, so the two
        // must be changed together.
        throw std::runtime_error("The map layer Sites cannot be read.");
    }
};
}  // namespace

// A failure while the records of a kind are written is told and ends the export as a cancel
// does: no file, the dialog hidden, its buttons enabled again.
// Ticking Purge/Replace warns of what the import of the file will do: every record of the kind
// erased, but for locations, which records share: the unused ones go, the used ones are kept (or
// replaced by their match), as the import's own question says.
TEST_F(ExportDialogTest, ThePurgeWarningSaysWhatTheImportWillErase)
{
    const QString lead = QStringLiteral("WARNING: You have enabled the Purge/Replace option.  When users import the "
                                        "file you are making, KAVLO will ");
    const struct {
        const char* kind;
        const char* table;
        QString warning;
    } cases[] = {
        {"Policy", "Policy", lead + "erase ALL existing records of type Policy from their database."},
        {"Location", "Location",
         lead + "erase the Locations of their database that no record uses, and replace those that records use by "
                "their match in this file; the used ones this file does not hold are kept."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        frmExport dialog;
        Open(dialog, ddrs::OpenReadOnly(data, QStringLiteral("select * from ") + QLatin1String(c.table)),
             QString::fromLatin1(c.kind));
        dialog.show();
        dialogs.ClearShown();
        // click() toggles the box as a user's click does: the first one ticks it and brings the
        // warning, the second unticks it.
        dialog.PurgeReplaceBox()->click();
        ASSERT_TRUE(dialog.PurgeReplaceBox()->isChecked());
        // Comparing the whole list checks both the wording and that there is just one box. The "|"
        // in front stands for the empty title.
        EXPECT_EQ(Kinds("MsgBox"), QStringList{u'|' + c.warning});
        // Cleared between the clicks, or the warning of the first would be taken for one of the
        // second.
        dialogs.ClearShown();
        dialog.PurgeReplaceBox()->click();
        EXPECT_TRUE(Kinds("MsgBox").isEmpty()) << "unticking says nothing";
    }
}

// The geometry source throws in the middle of writing. The exception has to end in one message box
// and not leave the click, and neither the target nor the Temp folder may remain.
TEST_F(ExportDialogTest, AFailureWhileWritingAKindIsToldAndHidesTheDialogAsACancel)
{
    // The location needs a layer name for its geometry to be asked for, and needs it before the
    // records are opened below.
    data->Execute(QStringLiteral("update Location set LayerName = 'Sites' where City = 'Fort Carver'"));
    // Declared before the dialog, which keeps its address: locals are destroyed in reverse order,
    // so the source outlives its user.
    UnreadableLayers layers;
    frmExport dialog;
    dialog.SetGeometrySource(&layers);
    Open(dialog, ddrs::OpenReadOnly(data, QStringLiteral("select * from Location where City = 'Fort Carver'")),
         QStringLiteral("Location"));
    const QString target = tmp.filePath(QStringLiteral("location.kvl"));
    dialog.FileNameBox()->setText(target);
    dialog.show();
    dialog.ExportButton()->click();
    const QStringList boxes = Kinds("MsgBox");
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(boxes[0], QStringLiteral("Export Location|Error exporting to file.\r\n\r\nThe map layer Sites cannot be read."));
    EXPECT_TRUE(dialog.Canceled());
    EXPECT_FALSE(dialog.isVisible());
    // The dialog is hidden, not destroyed, so buttons disabled during the export must be usable
    // again if it is shown once more.
    EXPECT_TRUE(dialog.ExportButton()->isEnabled());
    EXPECT_TRUE(dialog.CancelButton()->isEnabled());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Temp")));
}

TEST_F(ExportDialogTest, TheQueryWindowExportsItsHighlightedRowsAskedAndUnattended)
{
    frmQuery window;
    window.SetConnection(data);
    window.SetDD_Dsp(dd.get());
    window.SetQueryName(QStringLiteral("Unnamed1"));
    window.SetLogicalRecordName(QStringLiteral("Transmitter"));
    window.Setup();
    window.DoQuery();
    // With a single row, exporting all highlighted rows could not be told from exporting one.
    ASSERT_GT(window.ResultRowCount(), 1);
    window.HighlightAll();
    const int rows = window.HighlightedCount();
    // Builds a fresh request per call from the rows highlighted at that time. The file decides the
    // course: a name means an export without questions, while a null string opens the export
    // dialog to ask for it.
    const auto request = [&](const QString& file) {
        return QueryOutputOpeners::RecordExport{{&window, data, dd.get(), QStringLiteral("Transmitter")},
                                               &window,
                                               window.HighlightedSqlKeys(),
                                               file};
    };
    {
        SCOPED_TRACE("unattended");
        const QString target = tmp.filePath(QStringLiteral("unattended.kvl"));
        ExchangeWindows::ExportHighlighted(request(target));
        EXPECT_TRUE(dialogs.Shown().isEmpty()) << "no question, no markings dialog, no confirmation";
        const QString xml = QString::fromUtf8(Member(target, QStringLiteral("export.xml")));
        // The line break and exactly four spaces tie the match to one depth, so an element of that
        // name nested deeper would not be counted as an exported row.
        EXPECT_EQ(xml.count(QStringLiteral("\r\n    <Rec_Transmitter ")), rows);
        EXPECT_TRUE(xml.contains(QStringLiteral("<TopRecordCount>%1</TopRecordCount>").arg(rows)));
        EXPECT_TRUE(xml.contains(QStringLiteral("Class=\"C\""))) << "the demo's classified transmitter fields";
    }
    {
        SCOPED_TRACE("asked");
        const QString target = tmp.filePath(QStringLiteral("asked.kvl"));
        // Runs inside ExportHighlighted in place of the user. Its click on Export opens the
        // markings dialog in turn, which the handler from SetUp answers.
        dialogs.OnModal("frmExport", [&target](QObject* o) {
            auto* d = static_cast<frmExport*>(o);
            d->FileNameBox()->setText(target);
            d->ExportButton()->click();
            return d->Canceled() ? ModalRejected : ModalAccepted;
        });
        ExchangeWindows::ExportHighlighted(request(QString()));
        EXPECT_TRUE(QFile::exists(target));
        // No ClearShown is needed before this count, as the unattended export was checked to show
        // nothing.
        EXPECT_EQ(Kinds("LongText").size(), 1);
    }
}

TEST_F(ExportDialogTest, TheProgramsOwnFilesAreRefusedBeforeTheReplaceQuestion)
{
    // The data database under its own name and under another; the user would answer Yes.
    const QString other = tmp.filePath(QStringLiteral("other.kvl"));
    // A link gives the database a second path with the usual ending, so comparing names or
    // extensions is not enough to recognise it; the file behind the name has to be compared.
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/KAVLO.mdb"), other));
    for (const QString& target : {folder + QStringLiteral("/KAVLO.mdb"), other}) {
        SCOPED_TRACE(target.toStdString());
        dialogs.ClearShown();
        dialogs.Answer(vbYes);  // replace it?
        frmExport dialog;
        Open(dialog, Certification(QStringLiteral("Ridgeline Microwave Backbone")));
        dialog.FileNameBox()->setText(target);
        dialog.ExportButton()->click();
        const QStringList boxes = Kinds("MsgBox");
        // One box in all: the refusal, with no replace question before or after it.
        ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("an export never replaces it"))) << boxes[0].toStdString();
        EXPECT_TRUE(Kinds("Modal").isEmpty()) << "no markings asked for a file never written";
        QFile f(folder + QStringLiteral("/KAVLO.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // An SQLite database starts with this text, followed by a zero byte. Reading its 15
        // characters shows that the start of the database was not overwritten.
        EXPECT_EQ(f.read(15), QByteArray("SQLite format 3"));
        EXPECT_EQ(Count(data, QStringLiteral("select count(*) from CertificationStatusLog where Status = 'EXPORTED BY'")), 0);
    }
}

TEST_F(ExportDialogTest, AnyKeyInTheFileBoxAfterBrowsingBringsBackTheReplaceQuestion)
{
    const QString target = tmp.filePath(QStringLiteral("browsed.kvl"));
    const struct {
        const char* name;
        // An empty function tests as false, which the loop uses to skip the typing.
        std::function<void(QLineEdit*)> keys;   // typed after browsing; none keeps the browsed name
        bool asked;
    } cases[] = {
        {"no key", {}, false},
        {"Backspace at the start, the text unchanged",
         [](QLineEdit* box) {
             // At the start of the text Backspace has nothing to delete, so a key is pressed and
             // the name stays the same.
             box->setCursorPosition(0);
             QTest::keyClick(box, Qt::Key_Backspace);
         },
         true},
        {"Ctrl+C", [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier); }, true},
        {"a letter typed and taken back",
         [](QLineEdit* box) {
             QTest::keyClick(box, Qt::Key_X);
             QTest::keyClick(box, Qt::Key_Backspace);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Written again for each case, because the first one exports over it without a
            // question.
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        frmExport dialog;
        Open(dialog, Certification(QStringLiteral("Ridgeline Microwave Backbone")));
        dialogs.ClearShown();
        // Queued before the click on Browse, which opens the file dialog and takes this answer.
        dialogs.AnswerFile(target);
        dialog.BrowseButton()->click();
        ASSERT_EQ(dialog.FileNameBox()->text(), target);
        if (c.keys)
            c.keys(dialog.FileNameBox());
        // The name must be the browsed one after the keys too. This shows that a pressed key, not
        // a changed text, brings the question back.
        ASSERT_EQ(dialog.FileNameBox()->text(), target);
        // No to the question keeps the old file and the dialog.
        if (c.asked)
            dialogs.Answer(vbNo);
        dialog.ExportButton()->click();
        QStringList questions;
        // Only boxes that speak of an existing file count, so another message would not pass for
        // the replace question.
        for (const DialogRecord& r : dialogs.Shown())
            if (r.kind == QLatin1String("MsgBox") && r.text.contains(QLatin1String("already exists")))
                questions << r.text;
        EXPECT_EQ(questions.size(), c.asked ? 1 : 0) << questions.join(u'\n').toStdString();
        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // Compares two truth values: the old content must remain exactly when the question was
        // asked, since it is answered with No, and must be replaced when it was not asked.
        EXPECT_EQ(written.readAll() == "old", c.asked);
    }
}
