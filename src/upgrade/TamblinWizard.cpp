#include "upgrade/TamblinWizard.h"

#include "shared/DialogService.h"
#include "shared/LinkSafeFiles.h"
#include "upgrade/InstallationCheck.h"
#include "upgrade/TamblinCommandLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>


TamblinWizard::TamblinWizard(const QString& programFolder) : m_programFolder(QDir::cleanPath(programFolder)) {}

void TamblinWizard::Message(const QString& text) const { Dialogs().MsgBox(text, vbOKOnly, Title()); }

void TamblinWizard::Load(const QString& commandLineText)
{
    // The wizard lies in a subfolder of the new KAVLO program folder.
    const QString parent = QFileInfo(m_programFolder).path();
    newPath = parent == m_programFolder ? QString() : QDir::toNativeSeparators(parent);
    oldPath.clear();
    ParseCommandLine(commandLineText);
}

void TamblinWizard::ParseCommandLine(const QString& commandLineText)
{
    const TamblinCommandLine c = TamblinCommandLine::Parse(commandLineText);
    quiet = c.quiet;
    if (c.removeRunValue)
        RemoveInstallerRunValue();
    deleteOldFolderRequest = c.deleteOldFolder;
    if (c.oldGiven)
        oldPath = c.oldFolder;
    if (c.newGiven)
        newPath = c.newFolder;
}

int TamblinWizard::RunQuiet()
{
    const bool ran = TransferRecords();
    {
        QTextStream out(stdout);
        for (const QString& line : ReportLines())
            out << line << Qt::endl;
    }
    if (!ran)
        return 1;
    // Nobody waits for a closing box after a run that went well; a failure is shown.
    if (!AllTransferred()) {
        ShowCompletion();
        return 1;
    }
    // A time limit taken other than asked is said all the same.
    if (!m_limitNote.isEmpty())
        Message(m_limitNote);
    if (deleteOldFolderRequest)
        DeleteOldFolder();
    return 0;
}

bool TamblinWizard::CheckProgramFolder(const QString& folder, const QString& which, QString& dataFolder)
{
    const QString problem = InstallationCheck::ProgramFolderProblem(folder, which, dataFolder);
    if (problem.isEmpty())
        return true;
    Message(problem);
    return false;
}

bool TamblinWizard::AllTransferred() const
{
    if (!m_ranToEnd)
        return false;
    for (const KindOutcome& o : m_outcomes)
        if (o.status == KindOutcome::Failed)
            return false;
    return true;
}

QString TamblinWizard::CompletionMessage() const
{
    const QString limit = m_limitNote.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + m_limitNote;
    if (AllTransferred())
        return QStringLiteral("All transfers completed.") + limit;
    QString text = QStringLiteral("These records were not transferred:");
    for (const KindOutcome& o : m_outcomes)
        if (o.status == KindOutcome::Failed)
            text += QStringLiteral("\r\n\r\n") + TransferKinds::Name(o.kind) + QStringLiteral(": ") + o.reason;
    QStringList done;
    for (const KindOutcome& o : m_outcomes)
        if (o.status != KindOutcome::Failed)
            done << TransferKinds::Name(o.kind);
    if (!done.isEmpty())
        text += QStringLiteral("\r\n\r\nTransferred: ") + done.join(QStringLiteral(", ")) + QLatin1Char('.');
    text += QStringLiteral("\r\n\r\nCorrect the cause and run the wizard again: records already transferred are "
                           "not transferred twice.");
    return text + limit;
}

QStringList TamblinWizard::ReportLines() const
{
    QStringList lines;
    for (const KindOutcome& o : m_outcomes) {
        QString line = TransferKinds::Name(o.kind) + QStringLiteral(": ");
        if (o.status == KindOutcome::Moved) {
            QStringList skipped;
            if (o.alreadyPresent > 0)
                skipped << QString::number(o.alreadyPresent) + QStringLiteral(" skipped as already present");
            // Records the new database keeps in another version (a newer one) are counted too.
            if (o.skippedOtherwise > 0)
                skipped << QString::number(o.skippedOtherwise) + QStringLiteral(" skipped otherwise");
            if (o.moved == 0 && o.alreadyPresent > 0 && o.skippedOtherwise <= 0)
                line += QStringLiteral("nothing moved, all ") + QString::number(o.alreadyPresent) +
                        QStringLiteral(" already present in the new database");
            else if (o.moved == 0)
                line += (QStringList(QStringLiteral("nothing moved")) + skipped).join(QStringLiteral(", "));
            else
                line += (QStringList(o.moved > 0 ? QString::number(o.moved) + QStringLiteral(" moved")
                                                 : QStringLiteral("moved")) +
                         skipped)
                            .join(QStringLiteral(", "));
        } else if (o.status == KindOutcome::NothingToMove) {
            line += QStringLiteral("nothing to move");
        } else {
            line += QStringLiteral("failed: ") + o.reason;
        }
        lines << line;
    }
    return lines;
}

void TamblinWizard::ShowCompletion() const
{
    Dialogs().MsgBox(CompletionMessage(), vbOKOnly | (AllTransferred() ? 0 : vbExclamation), Title());
}

void TamblinWizard::DeleteOldFolder()
{
    const QString folder = oldPath.trimmed();
    const QFileInfo info(folder);
    QString why;
    if (!AllTransferred())
        why = QStringLiteral("not every kind of record was transferred");
    else if (info.isSymLink() || !info.isDir())
        why = QStringLiteral("it is no folder of its own (a link, or missing)");
    else if (InstallationCheck::IsSameOrInside(m_oldDataFolder, folder) ||
             InstallationCheck::IsSameOrInside(m_newDataFolder, folder))
        why = QStringLiteral("it holds a data folder");
    else if (InstallationCheck::IsSameOrInside(newPath.trimmed(), folder) ||
             InstallationCheck::IsSameOrInside(folder, newPath.trimmed()))
        why = QStringLiteral("it holds or lies in the new KAVLO installation");
    else if (InstallationCheck::IsSameOrInside(m_programFolder, folder))
        why = QStringLiteral("it holds the Database Upgrade Wizard");
    if (!why.isEmpty()) {
        Message(QStringLiteral("The old KAVLO program folder ") + QDir::toNativeSeparators(folder) +
                QStringLiteral(" was kept: ") + why + QLatin1Char('.'));
        return;
    }
    QString error;
    if (!LinkSafeFiles::RemoveFolder(info.absoluteFilePath(), error))
        Message(QStringLiteral("The old KAVLO program folder ") + QDir::toNativeSeparators(folder) +
                QStringLiteral(" could not be deleted whole: ") + error +
                QLatin1Char('.'));
}

QString TamblinWizard::TransferFileIn(const QString& newDataFolder)
{
    return newDataFolder + QStringLiteral("Tamblin_tmp.kvl");
}
