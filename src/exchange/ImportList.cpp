#include "exchange/ImportList.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ImportAttachments.h"
#include "exchange/ImportFixups.h"
#include "exchange/ImportGeometry.h"
#include "exchange/ImportIcons.h"
#include "exchange/ImportSecurity.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/zip/ZipArchive.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/Utilities.h"
#include "shared/modKavloUtilities.h"
#include "tree/TreeDeepCopy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QScopeGuard>

#include <stdexcept>

namespace {

// The apply stops: Cancel, or a failure with its description; shown when its own box has told
// the user already.
struct ImportApplyStop : std::runtime_error {
    explicit ImportApplyStop(const std::string& what, bool shownAlready = false)
        : std::runtime_error(what), shown(shownAlready)
    {
    }
    bool shown;
};

QStringList ImportListChildKinds(clsDD_Dsp& dd, const QString& kind)
{
    QStringList kinds;
    RecordsetPtr names = dd.GetChildLogicalRecordNames(kind);
    for (; !ddrs::AtEnd(names); ddrs::MoveNext(names))
        kinds << ddrs::Text(names, QStringLiteral("NextLogicalRecordName"));
    ddrs::Close(names);
    return kinds;
}

}  // namespace

ImportList::ImportList(clsDD_Dsp& dd, ConnectionPtr source, ConnectionPtr target, const QString& logicalRecordName)
    : m_dd(dd), m_source(std::move(source)), m_target(std::move(target)), m_logicalRecordName(logicalRecordName)
{
}

QStringList ImportList::TablesOfKindAndChildren(clsDD_Dsp& dd, const QString& logicalRecordName)
{
    QStringList kinds{logicalRecordName};
    for (int i = 0; i < kinds.size() && i < 64; ++i)
        for (const QString& child : ImportListChildKinds(dd, kinds[i]))
            if (!kinds.contains(child))
                kinds << child;
    QStringList tables;
    RecordsetPtr rs = dd.GetAllLogicalRecordTableNames();
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
        const QString table = ddrs::Text(rs, QStringLiteral("TableName"));
        if (kinds.contains(ddrs::Text(rs, QStringLiteral("LogicalRecordName"))) && !table.isEmpty() &&
            !tables.contains(table, Qt::CaseInsensitive))
            tables << table;
    }
    ddrs::Close(rs);
    return tables;
}

QString ImportList::ProgressTitle(const QString& line)
{
    if (line == QLatin1String("Skipping...") || line == QLatin1String("Deleting replaced records.  Please wait..."))
        return QString();
    return QStringLiteral("Import");
}

bool ImportList::step(const QString& line, long position, long total)
{
    return progress && progress(line, position, total);
}

void ImportList::phaseEnd()
{
    if (progressEnd)
        progressEnd();
}

bool ImportList::Setup()
{
    CWaitCursor wait;
    m_rows.Clear();
    m_canceled = false;
    const QString table = m_dd.LogicalRecordToBaseTablename(m_logicalRecordName);
    if (table.isEmpty())
        return true;
    // The list is built from many small queries of both databases, none of which writes: each
    // database is read as one snapshot, locked once, renewed between records so that another
    // user's commit on the data database never waits long.
    db::Connection::ReadSnapshot sourceRead(*m_source), targetRead(*m_target);
    QElapsedTimer held;
    held.start();
    RecordsetPtr records = ddrs::OpenReadOnly(m_source, QStringLiteral("select ") +
                                                            m_dd.MakeKeyAndIdSelectList(m_logicalRecordName, QString()) +
                                                            QStringLiteral(" from ") + table);
    ImportCompare compare(m_dd, m_source, m_target, m_logicalRecordName);
    compare.progress = [&](long position, long total) {
        if (held.elapsed() >= 100) {
            sourceRead.Renew();
            targetRead.Renew();
            held.restart();
        }
        return step(QStringLiteral("Building import list..."), position, total);
    };
    m_canceled = !compare.BuildImportList(m_rows, m_logicalRecordName, table, records, 1);
    ddrs::Close(records);
    return !m_canceled;
}

void ImportList::skipPasses()
{
    for (int pass = 1; pass <= 2; ++pass) {
        // The records of a pass are deleted together, kind by kind, in the order they are listed;
        // a Cancel still finds the rows up to its own deleted.
        QStringList kinds;
        QHash<QString, QStringList> keys;
        const auto flush = [&] {
            for (const QString& kind : std::as_const(kinds))
                ImportCompare::DeleteLogicalRecords(m_dd, kind, keys.value(kind), m_source);
            kinds.clear();
            keys.clear();
        };
        for (int i = 1; i <= m_rows.RowCount(); ++i) {
            const ImportListRows::Row& r = m_rows.At(i);
            const bool take = r.action == ImportTexts::kSkip &&
                              (pass == 1 ? r.comparison != ImportTexts::kIdentical : r.type == m_logicalRecordName);
            if (take) {
                if (!r.duplicate) {
                    if (!keys.contains(r.type))
                        kinds << r.type;
                    keys[r.type] << r.srcSqlKey;
                }
                m_rows.SetAction(i, ImportTexts::kSkipped);
            }
            if (step(QStringLiteral("Skipping..."), i, m_rows.RowCount())) {
                flush();
                throw ImportApplyStop("");
            }
        }
        flush();
    }
    // Always, not only after a deletion: a reference the file cannot resolve is blanked here,
    // so the copy never leaves it pointing at an unrelated row of the data database.
    if (!m_dd.CleanupOrphansAndBrokenLinks(m_logicalRecordName, m_source, false, QString(), QString()))
        throw ImportApplyStop("The import file's records could not be cleaned up.");
}

void ImportList::stageFiles()
{
    // Attachments: each row's file into the staging folder, where the copy finds it as the
    // import database's own attachment.
    ImportAttachments::Stage(m_archive, m_source, m_staging + QStringLiteral("/Attachments"));
    // Icons of station palettes and types, each once; they go into the data folder's Icons
    // beside the existing ones, never over one.
    const QString folder = m_staging + QStringLiteral("/IconsStaged");
    ImportIcons::Stage(m_archive, m_source, folder);
    if (!m_archive)
        return;
    m_stagedIcons =
        ImportIcons::Settle(m_source, folder, QDir(modKavloUtilities::DataPath()).filePath(QStringLiteral("Icons")));
}

void ImportList::requireArchiveFile()
{
    // The geometries, attachments and icons still come out of the file: one on removable media
    // may have been taken out while the list was shown.
    if (!m_archive)
        return;
    const QString path = m_archive->FileName();
    while (!QFileInfo::exists(path)) {
        const int answer = Dialogs().MsgBox(QStringLiteral("The import file, ") + path +
                                                QStringLiteral(", has disappeared!\r\n\r\nIf the file was on removable "
                                                               "media, please put it back in the drive."),
                                            vbOKCancel | vbExclamation, QString());
        if (answer == vbCancel)
            throw ImportApplyStop("User canceled import.");
    }
}

void ImportList::deleteReplaced()
{
    // A bar of its own, moved at each replaced record; its Cancel is not heeded here.
    const QString line = QStringLiteral("Deleting replaced records.  Please wait...");
    step(line, 0, m_rows.RowCount());
    for (int i = 1; i <= m_rows.RowCount(); ++i) {
        if (m_rows.Action(i) != ImportTexts::kReplace)
            continue;
        if (m_rows.IsDuplicateRow(i)) {
            step(line, i, m_rows.RowCount());
            continue;
        }
        const QString type = m_rows.RowLogicalRecordName(i);
        // The target is only the record the comparison found identical.
        RecordsetPtr record = m_dd.GetLogicalRecordBySqlId(m_rows.TargetSqlId(i), type, m_target, true);
        if (!record)
            throw ImportApplyStop(("The record " + m_rows.SourceId(i) + " to replace was not found.").toStdString());
        if (!ddrs::AtEnd(record) &&
            !m_dd.CascadeDeleteRecord(m_dd.LogicalRecordToBaseTablename(type), record, true))
            throw ImportApplyStop(("The record " + m_rows.SourceId(i) + " could not be replaced.").toStdString());
        ddrs::Close(record);
        step(line, i, m_rows.RowCount());
    }
    phaseEnd();
}

void ImportList::writeOutcomes(const TreeDeepCopy& copy)
{
    const QString type = QStringLiteral("Certification");
    const QString table = m_dd.LogicalRecordToBaseTablename(type);
    QStringList added;
    for (int i = 1; i <= m_rows.RowCount(); ++i) {
        if (m_rows.Action(i) != ImportTexts::kAdd || m_rows.IsDuplicateRow(i) || m_rows.RowLogicalRecordName(i) != type)
            continue;
        // The copy's own record of where each row went, not a search by identity: a value the
        // data database stores otherwise (a Null it keeps as 0) would not find it.
        const QString key = copy.NewRowKey(table, m_rows.SourceSqlKey(i));
        if (key.isEmpty())
            throw ImportApplyStop(("The added record " + m_rows.SourceId(i) + " was not found.").toStdString());
        if (m_dd.StatusLogger())
            m_dd.StatusLogger()->AddStatus(type, key, 4, QString(), Variant(m_importTime));
        added << key;
    }
    // The marking follows the classification rows the records brought along.
    ImportSecurity::CalcAppSecurityOfAll(m_dd, added, m_target);
}

void ImportList::reportNewEntries()
{
    const auto show = [](const QStringList& list, const QString& what, const QString& help, const QString& title) {
        if (list.isEmpty())
            return;
        QString text = QStringLiteral("The following new ") + what +
                       QStringLiteral(" have been imported and assigned code XXX. See the online help for instructions "
                                      "on how to manage new ") +
                       help + QStringLiteral(".\r\n");
        for (const QString& name : list)
            text += QStringLiteral("\r\n    ") + name;
        Dialogs().MsgBox(text, vbOKOnly | vbInformation, title);
    };
    if (m_dd.AccessRights() && m_dd.AccessRights()->IsReviewEngineer())
        show(m_newManufacturers, QStringLiteral("manufacturers"), QStringLiteral("Manufacturers"),
             QStringLiteral("New Manufacturers"));
    if (m_dd.AccessRights() && m_dd.AccessRights()->IsReviewEngineer())
        show(m_newAntennaTypes, QStringLiteral("antenna types"), QStringLiteral("AntennaTypes"),
             QStringLiteral("New Antenna Types"));
}

bool ImportList::DoApply()
{
    if (m_applied)
        return false;
    // The window goes first, so its Cancel does not come back for the moment it still shows.
    const auto ended = qScopeGuard([this] {
        if (progressEnd)
            progressEnd();
        if (cancelVisible)
            cancelVisible(true);
    });
    CWaitCursor wait;
    wait.SetCursor(11);
    TreeDeepCopy copy(m_dd, m_source, m_target);
    bool inTransaction = false;
    QStringList newManufacturers, newAntennaTypes;
    // The skip passes delete record by record from the import database, a scratch file: one
    // transaction spares it a commit (a write to disk) per record. What they deleted stays
    // deleted however the apply ends, as the rows' actions say.
    bool inSourceTransaction = false;
    const auto endSourceTransaction = [this, &inSourceTransaction] {
        if (inSourceTransaction) {
            inSourceTransaction = false;
            m_source->CommitTrans();
        }
    };
    try {
        m_source->BeginTrans();
        inSourceTransaction = true;
        skipPasses();
        ImportCompare compare(m_dd, m_source, m_target, m_logicalRecordName);
        m_keyMap.clear();
        if (compare.SkipIdenticalDependents(m_rows, m_keyMap, m_logicalRecordName, [this](int row) {
                return step(QStringLiteral("Skipping..."), row, m_rows.RowCount());
            }))
            throw ImportApplyStop("");
        endSourceTransaction();
        phaseEnd();
        requireArchiveFile();
        QString error;
        bool shown = false;
        if (!ImportGeometry::RetrieveIncludesOrShow(m_source, m_archive, error, false,
                                                    QStringLiteral("frmImportList.RetrieveLocationGmlIncludes"),
                                                    &shown)) {
            // One message for the failure: the pass's own, or the corrupt file's.
            if (!shown)
                Dialogs().MsgBox(QStringLiteral("KVL file is corrupt. Unable to import location geometries. Contact "
                                                "KAVLO Help desk for further information about this error."),
                                 vbOKOnly);
            throw ImportApplyStop(error.toStdString(), true);
        }
        stageFiles();

        m_target->BeginTrans();
        inTransaction = true;
        deleteReplaced();
        m_importTime = Utilities::GmtNow();  // whole seconds, as the records carry it
        ImportFixups fixups(m_dd, m_target, m_importTime);
        TreeDeepCopy::Settings settings = copy.GetSettings();
        settings.copyTitle = settings.recordTitle = QStringLiteral("ERROR in module frmImportList.DoApply");
        settings.copyMapGeometry = false;
        settings.dropUnmatchedClassifications = true;
        settings.onlyTables = TablesOfKindAndChildren(m_dd, m_logicalRecordName);
        settings.targetReferences = &m_keyMap;
        settings.adjustRow = [&fixups](const QString& table, const RecordsetPtr& from, TreeCopyRows& to) {
            fixups.AdjustRow(table, from, to);
        };
        // The bar moves table by table. The new keys can still be given up (nothing is written
        // yet); from the first row written to the commit nothing can be stopped: the window then
        // offers no Cancel.
        settings.rekeyed = [this](int table, int tables) {
            if (step(QStringLiteral("Rekeying records.  Please wait..."), table, tables))
                throw ImportApplyStop("");
            if (table == tables) {
                if (cancelVisible)
                    cancelVisible(false);
                step(QStringLiteral("Adding records.  Please wait..."), 0, tables);
            }
        };
        settings.copied = [this](int table, int tables) { step(QStringLiteral("Adding records..."), table, tables); };
        copy.SetSettings(settings);
        copy.UseScratch(m_source);
        copy.CopyBack(QString());
        m_target->AfterRollback(copy.CopiedFilesRemover());
        writeOutcomes(copy);
        const QStringList icons = m_stagedIcons;
        const QString iconFolder = QDir(modKavloUtilities::DataPath()).filePath(QStringLiteral("Icons"));
        m_target->AfterCommit([icons, iconFolder] { ImportIcons::Place(icons, iconFolder); });
        newManufacturers = fixups.NewManufacturers();
        newAntennaTypes = fixups.NewAntennaTypes();
        // The last step that can fail: nothing follows it in here.
        m_target->CommitTrans();
        inTransaction = false;
    } catch (const std::exception& e) {
        // Only a failure before the commit comes here: the rows are rolled back, and the files
        // the copy placed for them go too.
        try {
            endSourceTransaction();
        } catch (const std::exception&) {
            // the import database goes with the run; the message below says what went wrong
        }
        if (inTransaction) {
            try {
                m_target->RollbackTrans();
            } catch (const std::exception&) {
                // the message below says what went wrong first
            }
        }
        copy.RemoveCopiedFiles();
        copy.CloseScratch();
        m_dd.InitializeMaxKeys();
        wait.Restore();
        const auto* stop = dynamic_cast<const ImportApplyStop*>(&e);
        if (!stop || !stop->shown)
            Dialogs().MsgBox(QStringLiteral("Error importing data.\r\n\r\n") + QString::fromUtf8(e.what()),
                             vbOKOnly | vbExclamation, QStringLiteral("ERROR in module frmImportList.DoApply"));
        m_canceled = true;
        return false;
    }
    // The rows are stored (inside a caller's transaction they are the caller's, whose rollback
    // takes the files along): the files they name are the stored ones now, and no step from here
    // on removes them, whatever becomes of it.
    copy.CloseScratch();
    m_newManufacturers = newManufacturers;
    m_newAntennaTypes = newAntennaTypes;
    m_applied = true;
    for (int i = 1; i <= m_rows.RowCount(); ++i) {
        if (m_rows.Action(i) == ImportTexts::kAdd)
            m_rows.SetAction(i, ImportTexts::kAdded);
        else if (m_rows.Action(i) == ImportTexts::kReplace)
            m_rows.SetAction(i, ImportTexts::kReplaced);
    }
    IniFile ini;
    ini.SectionName(QStringLiteral("Import"));
    ini.WriteString(QStringLiteral("DateOfLastImport"), DateToText(m_importTime));
    wait.Restore();
    reportNewEntries();
    return true;
}

int ImportList::AddedOrReplaced() const
{
    int count = 0;
    for (int i = 1; i <= m_rows.RowCount(); ++i) {
        const ImportListRows::Row& r = m_rows.At(i);
        if (!r.duplicate && r.type == m_logicalRecordName &&
            (r.action == ImportTexts::kAdded || r.action == ImportTexts::kReplaced))
            ++count;
    }
    return count;
}

int ImportList::SkippedOtherwise() const
{
    int count = 0;
    for (int i = 1; i <= m_rows.RowCount(); ++i) {
        const ImportListRows::Row& r = m_rows.At(i);
        if (!r.duplicate && r.type == m_logicalRecordName && r.comparison != ImportTexts::kIdentical &&
            (r.action == ImportTexts::kSkip || r.action == ImportTexts::kSkipped))
            ++count;
    }
    return count;
}

int ImportList::AlreadyPresent() const
{
    int count = 0;
    for (int i = 1; i <= m_rows.RowCount(); ++i) {
        const ImportListRows::Row& r = m_rows.At(i);
        if (!r.duplicate && r.type == m_logicalRecordName && r.comparison == ImportTexts::kIdentical &&
            (r.action == ImportTexts::kSkip || r.action == ImportTexts::kSkipped))
            ++count;
    }
    return count;
}
