/*
 * Collects the name and options of an exchange file and writes the records to it through
 * ExportRun. Setup fills the folder list and proposes a file name, the handlers keep that name up
 * to date, and DoExport checks the target, obtains the security markings and runs the export. Two
 * members steer the flow: a non-empty m_exportFileName means an unattended run, which skips the
 * questions and the progress windows, and m_browsed means the name came from the save dialog and
 * is not checked again. Canceled tells the opener how the run ended.
 */
#include "exchange/ui/frmExport.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ExportNames.h"
#include "exchange/ExchangeFormat.h"
#include "exchange/ExportRun.h"
#include "exchange/ExchangeText.h"
#include "exchange/ui/ExchangeFileControls.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"
#include "security/ui/SecurityWindows.h"
#include "security/ui/frmClassificationMarkings.h"
#include "shared/DialogService.h"
#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/Utilities.h"
#include "shared/clsWaitWindow.h"
#include "shared/frmMessageBox.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Title for the wait windows; an application that has set no name gets the fixed one.
QString ExportProgramName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("KAVLO") : name;
}

}  // namespace

frmExport::frmExport(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmExport"));
    // CustomizeWindowHint with only a title leaves out the close button, so the user leaves by
    // Cancel or Esc, and both go through reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // `controls` is a local helper; the widgets belong to this dialog, so the pointers copied
    // below stay valid after it is gone.
    ExchangeFileControls controls(this, QStringLiteral("Export &filename"), QStringLiteral("&Export"),
                                  QStringLiteral("cmdExport"));
    m_cboFavoriteFolders = controls.favoriteFolders;
    m_txtFileName = controls.fileName;
    m_cmdFileBrowse = controls.browse;
    m_cmdExport = controls.ok;
    m_cmdCancel = controls.cancel;
    m_txtDescription = new QLineEdit(this);
    m_txtDescription->setObjectName(QStringLiteral("txtDescription"));
    m_chkPurgeReplace = new QCheckBox(QStringLiteral("&Purge and replace on import"), this);
    m_chkPurgeReplace->setObjectName(QStringLiteral("chkPurgeReplace"));
    controls.layout->addWidget(
        ExchangeFileControls::Caption(this, QStringLiteral("&Description (optional)"), m_txtDescription));
    controls.layout->addWidget(m_txtDescription);
    controls.layout->addWidget(m_chkPurgeReplace);
    // The dialog's own rows have to be in the layout by now, since this puts the buttons under
    // them.
    controls.Finish();
    resize(465, 177);

    connect(m_cboFavoriteFolders, &QComboBox::activated, this, [this] { FavoriteFolderChosen(); });
    // textEdited fires for the user's edits but not for setText, so FileBrowse and FileNameLeft
    // can write the name without clearing the flag through this connection.
    connect(m_txtFileName, &QLineEdit::textEdited, this, [this] { m_browsed = false; });
    m_txtFileName->installEventFilter(this);
    connect(m_cmdFileBrowse, &QPushButton::clicked, this, [this] { FileBrowse(); });
    connect(m_chkPurgeReplace, &QCheckBox::clicked, this, [this] { PurgeReplaceClicked(); });
    connect(m_cmdExport, &QPushButton::clicked, this, [this] { DoExport(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    modKavloUtilities::ApplyScreenFont(this);
}

// Defined here because m_ownDd is a unique_ptr to a class the header only declares; destroying it
// needs the full type included above.
frmExport::~frmExport() = default;

// Watches the file name box without consuming anything: the event goes on to the base class in
// every case. Arrow and Shift keys carry no text and so leave m_browsed as it is.
bool frmExport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtFileName && event->type() == QEvent::FocusOut)
        FileNameLeft();
    // Any key typed in the box (a character, Backspace, a control key), changing the text or not,
    // makes the name the user's own again; Enter and Esc belong to the dialog's buttons.
    if (watched == m_txtFileName && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter &&
            key->key() != Qt::Key_Escape)
            m_browsed = false;
    }
    return QDialog::eventFilter(watched, event);
}

void frmExport::reject()
{
    // Saved before hiding, while the dialog still has the size the user gave it.
    Utilities::SaveFormSize(this);
    SetCanceled(true);
    hide();
    DialogBase::reject();
}

// Needs the connection, rights, record name, records and any export file name to be set
// beforehand, because it reads them here once to fill the controls.
void frmExport::Setup()
{
    // Without a dictionary from the opener the dialog makes its own on the given connection.
    // m_ownDd owns it and m_dd only points to it, so a dictionary that was passed in is never
    // deleted here.
    if (!m_dd) {
        m_ownDd = std::make_unique<clsDD_Dsp>();
        m_ownDd->SetLanguageCode(QStringLiteral("EN"));
        m_ownDd->SetConnection(m_connection);
        m_dd = m_ownDd.get();
    }
    Utilities::RestoreFormSize(this);
    IniFile ini;
    ini.SectionName(QStringLiteral("Export"));
    const QStringList favorites = ExportNames::ReadFavoriteFolders(ini);
    m_cboFavoriteFolders->clear();
    for (const QString& f : favorites) {
        // The item shows the path with native separators, while its data keeps the path as read;
        // the code below and DoExport work with the data.
        m_cboFavoriteFolders->addItem(QDir::toNativeSeparators(f), f);
        // Each folder becomes current in turn, so the last favourite is the one left selected and
        // used for the proposed name.
        m_cboFavoriteFolders->setCurrentIndex(m_cboFavoriteFolders->count() - 1);
        FavoriteFolderChosen();
    }
    // With no favourites the user folder under the data path is offered, so the box always has a
    // current entry.
    if (m_cboFavoriteFolders->count() == 0) {
        const QString user = modKavloUtilities::DataPath() + QStringLiteral("/User");
        m_cboFavoriteFolders->addItem(QDir::toNativeSeparators(user), user);
        m_cboFavoriteFolders->setCurrentIndex(0);
    }
    m_txtFileName->setText(Utilities::WithTrailingBackslash(m_cboFavoriteFolders->currentData().toString()) +
                           QStringLiteral("export.kvl"));
    setWindowTitle(QStringLiteral("Export ") + m_logicalRecordName);
    static const QStringList noPurge{QStringLiteral("Certification"), QStringLiteral("Antenna"),
                                     QStringLiteral("Receiver"), QStringLiteral("Transmitter")};
    // Only a certifier sees the purge box, and not for the four kinds above. Missing rights count
    // as no certifier.
    m_chkPurgeReplace->setVisible(m_rights && m_rights->IsCertifier() &&
                                  !noPurge.contains(m_logicalRecordName));
    // An unattended run takes the given name as it is and needs no proposal.
    if (!m_exportFileName.isEmpty()) {
        m_txtFileName->setText(m_exportFileName);
        return;
    }
    // DefaultFileName gets the recordset itself, so it is put on its first row; an empty one is
    // left alone.
    if (m_records && !ddrs::NoRows(m_records))
        ddrs::MoveFirst(m_records);
    const QString agency = !m_agencyCode.isEmpty() ? m_agencyCode : m_dd ? m_dd->AgencyCode() : QString();
    const QString name = ExportNames::DefaultFileName(m_logicalRecordName, agency,
                                                      m_records ? m_records->RecordCount() : 0, m_records,
                                                      QDate::currentDate());
    if (!name.isEmpty()) {
        QString text = m_txtFileName->text();
        // "export.kvl" has 10 characters and was appended above, so chopping 10 leaves the folder
        // with its backslash. "D:\Out\export.kvl" becomes "D:\Out\" and then takes the proposed
        // name; with an empty proposal "export.kvl" stays.
        text.chop(10);
        m_txtFileName->setText(text + name);
    }
}

// Swaps the folder and keeps the file's name and extension: with "C:\A\list.kvl" in the box,
// choosing "D:\B" gives "D:\B\list.kvl".
void frmExport::FavoriteFolderChosen()
{
    QString text = m_txtFileName->text();
    if (text.isEmpty())
        text = QStringLiteral("export.kvl");
    QString folder, bare, extension;
    ExportNames::SplitExportPath(text, folder, bare, extension);
    m_txtFileName->setText(Utilities::WithTrailingBackslash(m_cboFavoriteFolders->currentData().toString()) + bare +
                           QLatin1Char('.') + extension);
    // The file may already exist in the new folder, so DoExport has to check the name again.
    m_browsed = false;
}

void frmExport::FileBrowse()
{
    // The dialog is disabled while the file dialog is open; it is enabled again below whether or
    // not a file was chosen.
    setEnabled(false);
    FileDialogOptions options;
    options.filter = QStringLiteral("KAVLO Export Files (*.kvl)|*.kvl");
    options.filterIndex = 1;
    options.defaultExt = QStringLiteral("kvl");
    options.fileName = m_txtFileName->text();
    const QString chosen = Dialogs().SaveFile(options);
    if (!chosen.isEmpty()) {
        const QString name = ExportNames::WithKvlExtension(chosen);
        const QString folder = QFileInfo(name).absolutePath();
        // Runs from the end so that removing an entry does not shift those still to be looked at.
        // The folder is then added once at the end, so a folder chosen again moves there instead
        // of appearing twice, whatever its letter case.
        for (int i = m_cboFavoriteFolders->count() - 1; i >= 0; --i)
            if (m_cboFavoriteFolders->itemData(i).toString().compare(folder, Qt::CaseInsensitive) == 0)
                m_cboFavoriteFolders->removeItem(i);
        m_cboFavoriteFolders->addItem(QDir::toNativeSeparators(folder), folder);
        m_cboFavoriteFolders->setCurrentIndex(m_cboFavoriteFolders->count() - 1);
        m_txtFileName->setText(name);
        // Set after the name is written: DoExport then asks neither about replacing the file nor
        // checks the folder.
        m_browsed = true;
    }
    setEnabled(true);
    activateWindow();
}

// Runs when the box loses the focus. setText does not emit textEdited, so a browsed name still
// counts as browsed afterwards.
void frmExport::FileNameLeft()
{
    m_txtFileName->setText(ExportNames::WithKvlExtension(m_txtFileName->text()));
}

void frmExport::PurgeReplaceClicked()
{
    // Unticking takes the option back and needs no warning.
    if (!m_chkPurgeReplace->isChecked())
        return;
    // The warning says what the import will do: a location file's keeps the locations in use.
    const QString effect =
        ExchangeText::PurgeKeepsUsedRecords(m_logicalRecordName)
            ? QStringLiteral("KAVLO will erase the ") + ExchangeText::KindPlural(m_logicalRecordName) +
                  QStringLiteral(" of their database that no record uses, and replace those that records use by "
                                 "their match in this file; the used ones this file does not hold are kept.")
            : QStringLiteral("KAVLO will erase ALL existing records of type ") + m_logicalRecordName +
                  QStringLiteral(" from their database.");
    Dialogs().MsgBox(QStringLiteral("WARNING: You have enabled the Purge/Replace option.  When users import the "
                                    "file you are making, ") + effect,
                     vbExclamation);
}

void frmExport::EnableButtons(bool enabled)
{
    m_cmdExport->setEnabled(enabled);
    m_cmdCancel->setEnabled(enabled);
}

// Fills `marking` and `cover` and returns true only when the markings are settled. False means the
// export must stop, either because the user cancelled or because the calculation failed, and the
// outputs are then not set.
bool frmExport::Markings(QString& marking, QString& cover)
{
    frmClassificationMarkings markings(this);
    markings.SetLogicalRecordName(m_logicalRecordName);
    markings.SetDD_Dsp(m_dd);
    markings.SetConnection(m_connection);
    markings.SetShowSkipCoverSheet(false);
    markings.Reset();
    try {
        // Highlighted rows take their markings from the query's grid; otherwise the recordset is
        // walked. Both have to finish before markings.Setup is called.
        if (m_query) {
            markings.Gathering().CalcMarkingsFromQueryGrid(*SecurityWindows::QueryResultsGrid(*m_query), false, true);
        } else if (!markingsOfRecords(markings)) {
            return false;
        }
        if (!markings.Canceled())
            markings.Setup();
    } catch (const VbError& e) {
        // Nothing leaves unmarked: the export is abandoned.
        Dialogs().MsgBox(QStringLiteral("The security markings of the records cannot be calculated.\r\n\r\n") +
                             e.Description(),
                         vbExclamation, windowTitle());
        return false;
    }
    // An unattended run accepts the calculated markings without showing the window.
    if (!markings.Canceled() && m_exportFileName.isEmpty())
        Dialogs().RunModal(&markings);
    if (markings.Canceled())
        return false;
    cover = markings.Cover();
    marking = markings.Marking();
    return true;
}

bool frmExport::markingsOfRecords(frmClassificationMarkings& markings)
{
    const QString base = m_dd->LogicalRecordToBaseTablename(m_logicalRecordName);
    const QString text = QStringLiteral("Calculating classification markings...");
    clsWaitWindow wait;
    wait.CancelButtonVisible(true);
    wait.CreateWaitWindow(1, int(m_records->RecordCount()), text, QString(), ExportProgramName());
    // The window closes and the records go back to the first on every way out.
    const auto done = qScopeGuard([&] {
        wait.CloseWaitWindow();
        ddrs::MoveFirst(m_records);
    });
    int position = 0;
    for (ddrs::MoveFirst(m_records); !ddrs::AtEnd(m_records); ddrs::MoveNext(m_records)) {
        markings.Gathering().CalcMarkingsGivenRecord(m_records, base);
        // The position counts from 1, so three records report 1, 2 and 3. A true result means
        // Cancel was pressed, and the markings gathered so far are given up.
        if (wait.UpdateWaitWindow(++position, text, QString()))
            return false;
    }
    return true;
}

// Runs the export in a fixed order: resolve and check the target, save the favourites, settle the
// markings, then write. The early returns for a bad name or a refused overwrite leave the dialog
// open for another try; a cancel at the markings hides it.
void frmExport::DoExport()
{
    if (m_txtFileName->text().isEmpty() || !m_records || ddrs::NoRows(m_records))
        return;
    // A relative name is resolved against the current directory, and the box then shows the full
    // path that will be written.
    const QString target = QFileInfo(QDir::fromNativeSeparators(m_txtFileName->text())).absoluteFilePath();
    m_txtFileName->setText(QDir::toNativeSeparators(target));
    // Never over the program's own files, whatever name the user gave them.
    QStringList kept;
    // The query file open in the builder is protected as well. The query window, its builder and
    // the core may each be missing, and then nothing is added.
    if (m_query && m_query->Builder() && m_query->Builder()->Core() &&
        !m_query->Builder()->Core()->QueryFileName().isEmpty())
        kept << m_query->Builder()->Core()->QueryFileName();
    // This check comes before the m_browsed test, so it applies to browsed, typed and unattended
    // names alike.
    const QString own = ExportRun::TargetRefusal(target, modKavloUtilities::DataPath(), kept);
    if (!own.isEmpty()) {
        Dialogs().MsgBox(QStringLiteral("Error exporting to file.\r\n\r\n") + own, vbExclamation, windowTitle());
        SetCanceled(true);
        return;
    }
    // The replace question is left out for an unattended run, which overwrites an existing file.
    // The folder check still applies to it.
    if (!m_browsed) {
        if (m_exportFileName.isEmpty() && QFileInfo::exists(target) &&
            Dialogs().MsgBox(QDir::toNativeSeparators(target) + QStringLiteral(" already exists.\rDo you want to replace it?"),
                             vbYesNo | vbExclamation) == vbNo)
            return;
        if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
            Dialogs().MsgBox(QStringLiteral("Invalid filename.  Folder does not exist."), vbExclamation);
            return;
        }
    }
    // Both buttons stay disabled while the export works; each return below has to enable them
    // again.
    EnableButtons(false);
    ddrs::MoveFirst(m_records);

    {
        // The folders are saved before the markings are asked for, so a newly browsed folder is
        // remembered even when the export is then cancelled.
        IniFile ini;
        ini.SectionName(QStringLiteral("Export"));
        QStringList folders;
        for (int i = 0; i < m_cboFavoriteFolders->count(); ++i)
            folders << m_cboFavoriteFolders->itemData(i).toString();
        ExportNames::WriteFavoriteFolders(ini, folders, m_cboFavoriteFolders->currentIndex());
    }
    // A record name the dictionary knows no base table for cannot be exported, so the run ends
    // here with the dialog still open.
    if (m_dd->LogicalRecordToBaseTablename(m_logicalRecordName).isEmpty()) {
        EnableButtons(true);
        return;
    }

    QString marking, cover;
    bool canceled = !Markings(marking, cover);
    // The user confirms the final marking together with the target before anything is written; an
    // unattended run goes straight on.
    if (!canceled && m_exportFileName.isEmpty()) {
        frmMessageBox confirm;
        confirm.Title(QStringLiteral("Save to File - Security Markings"));
        confirm.Message(QStringList{QStringLiteral("The classification of the file"), QString(),
                                    QDir::toNativeSeparators(target), QString(),
                                    QStringLiteral("which you are about to create is"), QString(), marking, QString(),
                                    cover, QString()}
                            .join(QStringLiteral("\r\n")));
        confirm.Show();
        canceled = confirm.Canceled();
    }
    if (canceled) {
        SetCanceled(true);
        EnableButtons(true);
        hide();
        return;
    }

    ExportRequest request;
    request.logicalRecordName = m_logicalRecordName;
    request.records = m_records;
    request.target = target;
    request.description = m_txtDescription->text();
    // A child widget is visible only while its dialog is, so the tick counts only when the box is
    // really on screen; for the kinds without the box the option stays off.
    request.purgeReplace = m_chkPurgeReplace->isVisible() && m_chkPurgeReplace->isChecked();
    request.marking = marking;
    request.cover = cover;
    request.keptFiles = kept;
    request.writeSchema = GeneralSettings::ReadBool(QLatin1String(GeneralSettings::kExport),
                                                    QLatin1String(GeneralSettings::kExportXmlSchema), false);

    clsWaitWindow wait;
    ExportRun run(*m_dd, m_connection, modKavloUtilities::DataPath());
    // A source set by the opener comes first, then the dictionary's map geometry; with neither,
    // the run gets no geometries.
    run.SetGeometrySource(m_geometry ? m_geometry
                      : m_dd && m_dd->MapGeometry() ? m_dd->MapGeometry()->GeometrySource()
                                                   : nullptr);
    // Set by `begin` and read by `step`. The callbacks hold references to it and to `wait`, so
    // both have to outlive run.Run below.
    QString progressText;
    // An unattended run has nobody to press Cancel, and letting the event loop run inside a
    // command-line run could start the program's pending work before the file is written.
    if (m_exportFileName.isEmpty()) {
        run.begin = [&wait, &progressText](const QString& kind, int total) {
            progressText = QStringLiteral("Exporting ") + ExchangeText::KindPlural(kind) + QStringLiteral("...");
            wait.CancelButtonVisible(true);
            wait.CreateWaitWindow(1, total, progressText, QString(), ExportProgramName());
        };
        // As in markingsOfRecords, a true result means the user pressed Cancel.
        run.step = [&wait, &progressText](long position) {
            return wait.UpdateWaitWindow(int(position), progressText, QString());
        };
        run.end = [&wait] { wait.CloseWaitWindow(); };
        // Packing a file with large attachments takes a while: a window shows how far it is.
        run.packProgress = [window = ExchangeFormat::ZipProgressWindow(
                                wait, QStringLiteral("KAVLO Export ZIP Progress"),
                                QStringLiteral("Packing the export file..."), false, ExchangeFormat::kZipWindowFrom)](
                               qint64 done, qint64 total) mutable { window(done, total); };
        run.schemaProgress = [&wait](const QString& kind) {
            return wait.UpdateWaitWindow(0, QStringLiteral("Creating XML-Schema for ") + kind + QStringLiteral("..."),
                                         QString());
        };
    }
    QString error;
    const ExportRun::Outcome outcome = run.Run(request, error);
    // Closed before any message is shown, whatever the outcome, as the run may have stopped at any
    // stage.
    wait.CloseWaitWindow();
    if (outcome == ExportRun::Outcome::Failed) {
        Dialogs().MsgBox(QStringLiteral("Error exporting to file.\r\n\r\n") + error, vbExclamation, windowTitle());
        SetCanceled(true);
        EnableButtons(true);
        // A kind that failed while its records were written ends the run as a cancel does;
        // any other failure leaves the dialog open to try again.
        if (run.FailedWhileWriting()) {
            Utilities::SaveFormSize(this);
            hide();
        }
        return;
    }
    // Failure has returned above, so what is left is a cancelled or a completed run. This also
    // clears a cancel state left by an earlier failed try.
    SetCanceled(outcome == ExportRun::Outcome::Cancelled);
    if (!run.Skipped().isEmpty()) {
        const QString text = QStringLiteral("These files were not put into the exchange file:\r\n\r\n") +
                             run.Skipped().join(QStringLiteral("\r\n"));
        // With nobody to read a message box, an unattended run logs the list. The "%s" format
        // keeps a percent sign in a file name from being read as a format code.
        if (m_exportFileName.isEmpty())
            Dialogs().MsgBox(text, vbInformation, windowTitle());
        else
            qWarning("%s", qPrintable(text));
    }
    EnableButtons(true);
    Utilities::SaveFormSize(this);
    hide();
    // A cancelled run is only hidden; the dialog is accepted when the run has completed.
    if (!Canceled())
        accept();
}
