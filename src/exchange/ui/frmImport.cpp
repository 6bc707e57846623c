/*
 * Takes an exchange file name from the user and runs its import, answering the run's questions
 * with windows of its own. A chosen favourite folder and a browsed file both end up as text in the
 * file name box, and DoImport takes the path from there alone. The run reports through callbacks
 * that share one wait window, which is closed before another window opens. Its results are copied
 * into members, so the opener can still read them once the dialog is hidden. Setup has to come
 * before DoImport, unless the opener has set a dictionary, because DoImport returns at once
 * without one.
 */
#include "exchange/ui/frmImport.h"

#include "dictionary/clsDD_Dsp.h"
#include "exchange/ExportNames.h"
#include "exchange/ImportList.h"
#include "exchange/ImportRun.h"
#include "exchange/ui/ExchangeFileControls.h"
#include "exchange/ui/frmImportList.h"
#include "map/ui/frmMissingGeomList.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/Utilities.h"
#include "shared/clsWaitWindow.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

frmImport::frmImport(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ExchangeFileControls controls(this, QStringLiteral("Import &filename"), QStringLiteral("&Import"),
                                  QStringLiteral("cmdImport"));
    m_cboFavoriteFolders = controls.favoriteFolders;
    m_txtFileName = controls.fileName;
    m_cmdFileBrowse = controls.browse;
    m_cmdImport = controls.ok;
    m_cmdCancel = controls.cancel;
    controls.Finish();
    resize(463, 135);
    // The activated signal comes from a user's choice, not from setCurrentIndex, so Setup and
    // fileBrowse can select a folder without having the file name rewritten.
    connect(m_cboFavoriteFolders, &QComboBox::activated, this, [this] { favoriteFolderChosen(); });
    m_txtFileName->installEventFilter(this);
    connect(m_cmdFileBrowse, &QPushButton::clicked, this, [this] { fileBrowse(); });
    connect(m_cmdImport, &QPushButton::clicked, this, [this] { DoImport(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    modKavloUtilities::ApplyScreenFont(this);
}

frmImport::~frmImport()
{
    // A run that ended early may have left its import database behind.
    QFile::remove(modKavloUtilities::DataPath() + QStringLiteral("/Temp/TempImport.mdb"));
}

QString frmImport::FileName() const
{
    return m_txtFileName->text();
}

bool frmImport::eventFilter(QObject* watched, QEvent* event)
{
    // A typed name is completed when the box loses the focus; an empty box stays empty. The event
    // is passed on afterwards, because the line edit needs its own focus handling.
    if (watched == m_txtFileName && event->type() == QEvent::FocusOut && !m_txtFileName->text().isEmpty())
        m_txtFileName->setText(ExportNames::TypedImportName(m_txtFileName->text()));
    return QDialog::eventFilter(watched, event);
}

void frmImport::reject()
{
    Utilities::SaveFormSize(this);
    // Set before the dialog closes, so that an opener waiting on the modal call finds the flag in
    // place.
    SetCanceled(true);
    hide();
    DialogBase::reject();
}

void frmImport::Setup(const QString& fileName)
{
    Utilities::RestoreFormSize(this);
    // A dictionary set by the opener is used as it is and stays the opener's. Otherwise one is
    // made here and owned by m_ownDd, with m_dd pointing to it. It receives the connection now, so
    // SetConnection has to come before Setup.
    if (!m_dd) {
        m_ownDd = std::make_unique<clsDD_Dsp>();
        m_ownDd->SetLanguageCode(QStringLiteral("EN"));
        m_ownDd->SetConnection(m_connection);
        m_dd = m_ownDd.get();
    }
    IniFile ini;
    ini.SectionName(QStringLiteral("Export"));
    m_cboFavoriteFolders->clear();
    for (const QString& f : ExportNames::ReadFavoriteFolders(ini)) {
        // The shown text has native separators, while the item data keeps the folder as it was
        // read. Comparing, saving and building paths use the data.
        m_cboFavoriteFolders->addItem(QDir::toNativeSeparators(f), f);
        // Each added folder becomes the current one, so the last of the list ends up selected.
        m_cboFavoriteFolders->setCurrentIndex(m_cboFavoriteFolders->count() - 1);
    }
    // With no stored favourites the user folder is offered, so currentData below has a folder to
    // give.
    if (m_cboFavoriteFolders->count() == 0) {
        const QString user = modKavloUtilities::DataPath() + QStringLiteral("/User");
        m_cboFavoriteFolders->addItem(QDir::toNativeSeparators(user), user);
        m_cboFavoriteFolders->setCurrentIndex(0);
    }
    m_txtFileName->setText(Utilities::WithTrailingBackslash(m_cboFavoriteFolders->currentData().toString()) +
                           QStringLiteral("export.kvl"));
    if (!fileName.isEmpty())
        m_txtFileName->setText(fileName);
}

void frmImport::favoriteFolderChosen()
{
    QString text = m_txtFileName->text();
    // An emptied box falls back to the default name, so that choosing a folder still gives a
    // complete path.
    if (text.isEmpty())
        text = QStringLiteral("export.kvl");
    QString folder, bare, extension;
    ExportNames::SplitExportPath(text, folder, bare, extension);
    // Only the folder changes: with C:\a\site.kvl in the box, "site" and "kvl" are joined again
    // behind the chosen folder.
    m_txtFileName->setText(Utilities::WithTrailingBackslash(m_cboFavoriteFolders->currentData().toString()) + bare +
                           QLatin1Char('.') + extension);
}

void frmImport::fileBrowse()
{
    // The dialog takes no input while the file window is open. It is enabled and activated again
    // below, whether or not a file was chosen.
    setEnabled(false);
    FileDialogOptions options;
    options.filter = QStringLiteral("KAVLO Export Files (*.kvl)|*.kvl| All Files (*.*)|*.*");
    options.filterIndex = 1;
    options.defaultExt = QStringLiteral("kvl");
    options.fileName = m_txtFileName->text().isEmpty()
                           ? modKavloUtilities::DataPath() + QStringLiteral("/export.kvl")
                           : m_txtFileName->text();
    const QString chosen = Dialogs().OpenFile(options);
    if (!chosen.isEmpty()) {
        const QString folder = QFileInfo(chosen).absolutePath();
        // The folder is removed wherever it stands and then appended, so it is listed once and
        // becomes the last. With A, B, C and a file chosen in b, the list becomes A, C, b with
        // index 2 selected. The loop runs backwards because a removal shifts the items behind it.
        for (int i = m_cboFavoriteFolders->count() - 1; i >= 0; --i)
            if (m_cboFavoriteFolders->itemData(i).toString().compare(folder, Qt::CaseInsensitive) == 0)
                m_cboFavoriteFolders->removeItem(i);
        m_cboFavoriteFolders->addItem(QDir::toNativeSeparators(folder), folder);
        m_cboFavoriteFolders->setCurrentIndex(m_cboFavoriteFolders->count() - 1);
        m_txtFileName->setText(QDir::toNativeSeparators(chosen));
    }
    setEnabled(true);
    activateWindow();
}

void frmImport::DoImport()
{
    // Cleared before the early return, so an attempt without a file name does not report the
    // success of an earlier run. The other results change only after a run.
    m_imported = false;
    const QString file = QDir::fromNativeSeparators(m_txtFileName->text());
    if (file.isEmpty() || !m_dd)
        return;
    // The favourites are saved only when the file exists, so a mistyped name does not store them.
    // The run is started in either case and decides itself about a file that is not there.
    if (Utilities::FileExists(file)) {
        IniFile ini;
        ini.SectionName(QStringLiteral("Export"));
        QStringList folders;
        for (int i = 0; i < m_cboFavoriteFolders->count(); ++i)
            folders << m_cboFavoriteFolders->itemData(i).toString();
        ExportNames::WriteFavoriteFolders(ini, folders, m_cboFavoriteFolders->currentIndex());
        m_txtFileName->setText(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
    }
    ImportRun run(*m_dd, m_connection);
    run.SetNoPrompt(m_noPrompt);
    // Without access rights the run is told that the user is no certifier.
    run.SetCertifier(m_rights && m_rights->IsCertifier());
    run.SetShowProgress(true);
    // The callbacks below refer to these locals, so they may be called only while this method is
    // running.
    clsWaitWindow wait;
    bool waitOpen = false;
    long shownTotal = 0;
    QString shownTitle;
    // Each phase counts its own steps: a new total or title is a new bar.
    run.progress = [&wait, &waitOpen, &shownTotal, &shownTitle](const QString& line, long position, long total) {
        const QString title = ImportList::ProgressTitle(line);
        if (!waitOpen || total != shownTotal || title != shownTitle) {
            // A total of 0 is raised to 1 to give the bar a range. The total remembered is the
            // reported one, so further steps with 0 do not open the window anew.
            wait.CreateWaitWindow(1, int(std::max(total, 1L)), line, QString(), title);
            waitOpen = true;
            shownTotal = total;
            shownTitle = title;
        }
        // The wait window's answer goes back to the run with every step.
        return wait.UpdateWaitWindow(int(position), line, QString());
    };
    run.cancelVisible = [&wait](bool visible) { wait.CancelButtonVisible(visible); };
    // The apply runs while the list is shown: its progress window goes when it ends.
    run.progressEnd = [&wait, &waitOpen] {
        if (waitOpen) {
            wait.CloseWaitWindow();
            waitOpen = false;
        }
    };
    run.showList = [this, &wait, &waitOpen](ImportList& list) {
        // The wait window must be gone before the modal list opens. With waitOpen cleared, the
        // next progress step opens a new one, even for the same total and title.
        if (waitOpen) {
            wait.CloseWaitWindow();
            waitOpen = false;
        }
        frmImportList window(list, this);
        window.Setup();
        Dialogs().RunModal(&window);
        return window.Canceled();
    };
    run.askMissing = [this, &wait, &waitOpen](const ConnectionPtr& import, const QList<MissingGeometryRow>& rows) {
        if (waitOpen) {
            wait.CloseWaitWindow();
            waitOpen = false;
        }
        return frmMissingGeomList::Ask(this, m_dd, import, m_connection, rows, true, m_noPrompt);
    };
    const bool finished = run.Run(file);
    m_imported = finished;
    m_alreadyPresent = run.AlreadyPresent();
    m_addedOrReplaced = run.AddedOrReplaced();
    m_skippedOtherwise = run.SkippedOtherwise();
    m_purgeOutcome = finished ? run.PurgeOutcome() : QString();
    // A run that stops in the middle of a phase leaves its progress window open; it is closed
    // before the message below.
    if (waitOpen)
        wait.CloseWaitWindow();
    // An unattended run tells it on its output (ExchangeWindows), a user here.
    if (!m_purgeOutcome.isEmpty() && !m_noPrompt)
        Dialogs().MsgBox(m_purgeOutcome, vbOKOnly | vbInformation, QStringLiteral("Purge/Replace on Import"));
    m_logicalRecordName = run.LogicalRecordName();
    SetCanceled(run.Canceled());
    // A run that reached its end closes the dialog, also after a cancelled list or a refused
    // geometry check; one that stopped before stays open for another try.
    if (run.Completed() || m_noPrompt) {
        Utilities::SaveFormSize(this);
        // An unattended dialog is only hidden, as it was not shown modally. For a user, done also
        // ends the modal loop, with Accepted only when the run finished.
        hide();
        if (!m_noPrompt)
            done(finished ? QDialog::Accepted : QDialog::Rejected);
    }
}
