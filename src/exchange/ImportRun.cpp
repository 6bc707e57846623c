#include "exchange/ImportRun.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ExchangeFormat.h"
#include "exchange/ExchangeText.h"
#include "exchange/ImportGeometry.h"
#include "exchange/ImportList.h"
#include "exchange/ImportLoad.h"
#include "exchange/ImportPurge.h"
#include "exchange/ImportStrayRows.h"
#include "exchange/clsXmlSaxContentHandler.h"
#include "map/modRuroDozUtilities.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/xml/XsltTransform.h"
#include "platform/zip/ZipArchive.h"
#include "shared/AttachmentSwap.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/LinkSafeFiles.h"
#include "shared/Utilities.h"
#include "shared/clsWaitWindow.h"
#include "shared/modKavloUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <utility>
#include <memory>

namespace {

const QString kRunCrLf = QStringLiteral("\r\n");
const QString kImportErrorTitle = QStringLiteral("KAVLO Import ERROR");

// A file the readers below cannot take, in the user's words, their own words after them.
QString DamagedFile(const QString& detail)
{
    return QStringLiteral("The file is damaged or is not an exchange file.\r\n\r\nDetail: ") + detail.left(500);
}

}  // namespace

ImportRun::ImportRun(clsDD_Dsp& dd, ConnectionPtr data)
    : m_dd(dd), m_data(std::move(data)), m_programVersion(ExchangeFormat::VersionText(ExchangeFormat::CurrentVersion()))
{
}

int ImportRun::CompareVersions(const QString& a, const QString& b)
{
    return clsDD_Dsp::CompareXmlVersions(a, b);
}

QString ImportRun::VersionRefusal(const QString& version)
{
    if (version.isEmpty())
        return QStringLiteral("The file's header gives no version (its Version is missing or empty), so the import "
                              "cannot tell how to read it.");
    // Whole numbers separated by dots, as the program writes its version: a letter or an empty
    // part would be read as some other version.
    bool digit = false;
    for (const QChar c : version) {
        if (c == u'.' && digit) {
            digit = false;
        } else if (c >= u'0' && c <= u'9') {
            digit = true;
        } else {
            digit = false;
            break;
        }
    }
    if (digit)
        return QString();
    return QStringLiteral("The file's header gives the version \"") + QuotedText(version) +
           QStringLiteral("\", which is no version: a version is whole numbers separated by dots, such as 5.1.0.");
}

bool ImportRun::TransformImportFile(const QString& logicalRecord, QString& version, QString& target, QString& sheet)
{
    target.clear();
    sheet.clear();
    if (version == QLatin1String("Error"))
        return false;
    if (version == QLatin1String("4.1"))
        version = QStringLiteral("5.0");
    if (CompareVersions(version, m_programVersion) == 1) {
        Dialogs().MsgBox(QStringLiteral("Cannot import an export from a new version of KAVLO into an older version.  "
                                        "You are attempting to import a ") +
                             version + QStringLiteral(" file into version ") + m_programVersion +
                             QStringLiteral(" of the program.  You need to upgrade your KAVLO software."),
                         vbOKOnly | vbExclamation);
        return false;
    }
    struct Step {
        QString src, tar, file;
    };
    QList<Step> steps;
    if (QDir(m_dd.XsltFolder()).exists()) {
        RecordsetPtr rs = m_dd.GetAllXmlVersionInfo();
        for (; rs && !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
            if (ddrs::Text(rs, QStringLiteral("TopLogicalRecord")) == logicalRecord)
                steps.append({ddrs::Text(rs, QStringLiteral("SrcVersion")), ddrs::Text(rs, QStringLiteral("TarVersion")),
                              ddrs::Text(rs, QStringLiteral("XsltFilename"))});
        ddrs::Close(rs);
    }
    // Versions compare as numbers, so "10.0" comes after "5.1". The file's version is compared
    // with a step's as with the program's, over the parts of the step's: a 6.2.101.3 file is a
    // 6.2.101 one to every rule. Two steps compare over the parts of both (5.0 before 5.0.5).
    const auto stepOrder = [](const QString& x, const QString& y) {
        return y.count(u'.') >= x.count(u'.') ? CompareVersions(x, y) : -CompareVersions(y, x);
    };
    const Step* found = nullptr;
    for (const Step& s : steps)
        if (CompareVersions(version, s.src) >= 0 && CompareVersions(version, s.tar) < 0 &&
            (!found || stepOrder(s.src, found->src) > 0))
            found = &s;
    if (!found)
        for (const Step& s : steps)
            if (CompareVersions(version, s.src) < 0 && stepOrder(s.tar, s.src) > 0 &&
                (!found || stepOrder(s.src, found->src) < 0))
                found = &s;
    if (!found) {
        // No sheet takes the file further. One of the program's own release reads as it stands
        // (a revision leaves the document's names alone); one of an older release would be read
        // under names changed since, its values lost without a word, so the walk ends there, in
        // "Incompatible import file.".
        if (CompareVersions(version, m_programVersion.section(u'.', 0, 1)) < 0)
            return false;
        version = target = m_programVersion;
        return true;
    }
    version = found->src;
    target = found->tar;
    sheet = m_dd.XsltFolder() + QLatin1Char('/') + found->file;
    return true;
}

bool ImportRun::ApplyXslt(const QString& document, const QString& sheet, const QString& fileName)
{
    xml::DomError error;
    int failed = 0;
    if (xml::TransformFile(document, sheet, document, error, failed))
        return true;
    if (error.code != 0) {
        Dialogs().MsgBox(QStringList{QStringLiteral("Invalid XML file!"),
                                     QStringLiteral("File URL: ") + QDir::toNativeSeparators(error.url),
                                     QStringLiteral("Line No.: ") + QString::number(error.line),
                                     QStringLiteral("Character: ") + QString::number(error.linePosition),
                                     QStringLiteral("File Position: ") + QString::number(error.filePosition),
                                     QStringLiteral("Source Text: ") + error.sourceText,
                                     QStringLiteral("Error Code: ") + QString::number(error.code),
                                     QStringLiteral("Description: ") + error.reason}
                             .join(kRunCrLf),
                         vbOKOnly);
    } else {
        Dialogs().MsgBox(QStringLiteral("Error converting ") + fileName + QStringLiteral("\r\n\r\n") + error.description,
                         vbOKOnly);
    }
    return false;
}

// One parse pass; `stepped` tells that the pass stopped at its first record for an upgrade step.
bool ImportRun::load(const QString& document, QString& version, bool& stepped)
{
    stepped = false;
    clsXmlSaxContentHandler handler;
    handler.SetConnection(m_import);
    handler.SetDD_Dsp(&m_dd);
    handler.SetShowProgress(m_showProgress);
    QObject::connect(&handler, &clsXmlSaxContentHandler::HeaderImported,
                     [this, &handler, &stepped](const QString& kind, const QString& headerVersion) {
                         QString v = headerVersion, target, sheet;
                         // A version that is none is refused once the pass has ended.
                         if (!VersionRefusal(v).isEmpty() || !TransformImportFile(kind, v, target, sheet) ||
                             !sheet.isEmpty()) {
                             stepped = true;
                             handler.Abort();
                         }
                     });
    if (!ImportLoad::Load(document, handler))
        throw std::runtime_error("The file is damaged or is not an exchange file: its text is not a well-formed "
                                 "exchange document.");
    m_fileType = handler.FileType();
    m_version = handler.Version();
    m_logicalRecordName = handler.LogicalRecordName();
    m_description = handler.Description();
    m_highestClassification = handler.HighestClassification();
    m_topRecordCount = handler.TopRecordCount();
    m_exportDate = handler.ExportDate();
    m_purgeReplace = handler.PurgeReplace();
    version = m_version;
    if (handler.Canceled())
        return false;
    return true;
}

QString ImportRun::refusal() const
{
    const QString top = m_dd.LogicalRecordToBaseTablename(m_logicalRecordName);
    if (m_logicalRecordName.isEmpty() || top.isEmpty())
        return QStringLiteral("The file's record kind \"") + QuotedText(m_logicalRecordName, 100) +
               QStringLiteral("\" is not a kind of record of this program.");
    // Generated keys: positive 32-bit whole numbers below the largest, so that a counter that
    // continues above them (purge and replace keeps them) still has room.
    for (const QString& table : ImportList::TablesOfKindAndChildren(m_dd, m_logicalRecordName)) {
        RecordsetPtr keys = m_dd.TableNameToKeyFields(table);
        QStringList generated;
        for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
            if (ddrs::Flag(keys, QStringLiteral("Generated")))
                generated << ddrs::Text(keys, QStringLiteral("FieldName"));
        ddrs::Close(keys);
        if (generated.isEmpty())
            continue;
        // Read row by row, none held: every row of the file is asked.
        std::unique_ptr<db::RowReader> rows;
        try {
            rows = std::make_unique<db::RowReader>(m_import, QStringLiteral("select ") +
                                                                 generated.join(QStringLiteral(", ")) +
                                                                 QStringLiteral(" from ") + table);
        } catch (const VbError&) {
            continue;  // a table the import database lacks holds no rows
        }
        while (rows->Next())
            for (int i = 0; i < generated.size(); ++i)
                if (!ImportLoad::IsKeyInRange(rows->Value(i)))
                    return ImportLoad::KeyRefusal(table, generated[i]);
    }
    return ImportStrayRows::Refusal(m_dd, m_import, m_logicalRecordName);
}

QString ImportRun::shownClassification() const
{
    // The header's word is the exporter's; the rows' own classifications may say more, and the
    // user is shown at least what was loaded.
    static const QStringList levels{QStringLiteral("UNCLASSIFIED"), QStringLiteral("CONFIDENTIAL"),
                                    QStringLiteral("SECRET"), QStringLiteral("TOP SECRET")};
    const QString header = m_highestClassification.trimmed().toUpper();
    int stated = 0;
    for (int i = 0; i < levels.size(); ++i)
        if (header.startsWith(levels[i]))
            stated = i + 1;
    int loaded = 1;
    try {
        loaded = int(CLng(ddrs::Scalar(m_import, QStringLiteral("select max(Class) from Field_Supp where Class between 1 and 4"))));
    } catch (const VbError&) {
        // no classification rows: unclassified
    }
    return loaded > stated && loaded >= 1 && loaded <= 4 ? levels[loaded - 1] : m_highestClassification;
}

void ImportRun::cleanup()
{
    if (m_import) {
        try {
            m_import->Close();
        } catch (const std::exception&) {
            // the file goes with the folder
        }
        m_import.reset();
    }
    QString ignored;
    if (!m_temp.isEmpty())
        LinkSafeFiles::RemoveFolder(m_temp, ignored);
    m_dd.InitializeMaxKeys();
    m_dd.ClearAllCaches();
}

bool ImportRun::retrieveIncludes(const ConnectionPtr& connection, ziparchive::Reader* archive)
{
    QString error;
    bool shown = false;
    if (ImportGeometry::RetrieveIncludesOrShow(connection, archive, error, m_showProgress,
                                               QStringLiteral("frmImport.RetrieveLocationGmlIncludes"), &shown))
        return true;
    // A failure the pass has already shown, with the file in hand, is not told a second time.
    if (!shown)
        Dialogs().MsgBox(QStringLiteral("Error retrieving Location geometries from import file.\r\n\r\n") + error,
                         vbOKOnly | vbExclamation, kImportErrorTitle);
    return false;
}

bool ImportRun::storeGeometries(ziparchive::Reader* archive)
{
    if (!retrieveIncludes(m_data, archive))
        return false;
    QList<modRuroDozUtilities::LocationMoveFailure> failed;
    if (modRuroDozUtilities::MoveAllLocationGmlToMapDb(m_data, &failed))
        return true;
    if (failed.isEmpty())
        return false;   // the pass said why
    // A row that waited before this import, with the same GML, is an earlier import's: it is
    // named, but it does not fail this one.
    QStringList own, earlier;
    for (const modRuroDozUtilities::LocationMoveFailure& f : std::as_const(failed)) {
        const auto before = m_waitingBefore.constFind(f.locationId);
        (before != m_waitingBefore.cend() && *before == f.geometryHash ? earlier : own)
            << f.name + QStringLiteral(": ") + f.reason;
    }
    const QString where = QStringLiteral("They keep their geometry text, and Maintenance, Check Map Consistency "
                                         "lists them.");
    if (!earlier.isEmpty())
        Dialogs().MsgBox(QStringLiteral("The geometry of these locations from an earlier import still cannot be put "
                                        "on the map:\r\n\r\n") +
                             modRuroDozUtilities::LocationMoveLines(earlier) + QStringLiteral("\r\n\r\n") + where,
                         vbOKOnly | vbInformation, QStringLiteral("KAVLO Import"));
    if (own.isEmpty())
        return true;
    Dialogs().MsgBox(QStringLiteral("The geometry of these imported locations could not be put on the map:\r\n\r\n") +
                         modRuroDozUtilities::LocationMoveLines(own) + QStringLiteral("\r\n\r\n") + where,
                     vbOKOnly | vbExclamation, kImportErrorTitle);
    return false;
}

bool ImportRun::Run(const QString& file)
{
    m_canceled = false;
    m_completed = false;
    m_alreadyPresent = 0;
    m_addedOrReplaced = -1;
    m_skippedOtherwise = 0;
    if (file.isEmpty())
        return false;
    CWaitCursor wait;
    wait.SetCursor(11);
    if (QFileInfo(file).isDir()) {
        wait.Restore();
        Dialogs().MsgBox(QDir::toNativeSeparators(file) + QStringLiteral(" is a folder, not a file to import."),
                         vbOKOnly);
        return false;
    }
    if (!Utilities::FileExists(file)) {
        wait.Restore();
        Dialogs().MsgBox(QStringLiteral("File does not exist."), vbOKOnly);
        return false;
    }
    m_dataFolder = QDir::fromNativeSeparators(modKavloUtilities::DataPath());
    while (m_dataFolder.endsWith(u'/'))
        m_dataFolder.chop(1);
    m_temp = m_dataFolder + QStringLiteral("/Temp");
    std::unique_ptr<ziparchive::Reader> archive;
    bool ok = false;
    try {
        // A replacement of the attachments that a stop cut short is put right first.
        AttachmentSwap::Recover(m_data, m_dataFolder);
        QString ignored;
        LinkSafeFiles::RemoveFolder(m_temp, ignored);
        if (LinkSafeFiles::IsLink(m_temp))
            throw std::runtime_error(LinkSafeFiles::LinkRefusal(m_temp).toStdString());
        QDir().mkpath(m_temp);
        m_import = ImportLoad::MakeImportDatabase(m_dd, m_dataFolder + QStringLiteral("/Kavlo_Empty.mdb"), m_temp);
        const QString absolute = QFileInfo(file).absoluteFilePath();
        // The document is always a copy in Temp: the upgrade never touches the user's file.
        const QString document = m_temp + QLatin1Char('/') + ExchangeFormat::kDocument;
        archive = std::make_unique<ziparchive::Reader>();
        QString zipError;
        if (QFileInfo(absolute).size() == 0)
            throw std::runtime_error("The file is empty: it is not an exchange file.");
        // A file that is there but cannot be read says so, not what a reader then fails at.
        if (QFile readable(absolute); !readable.open(QIODevice::ReadOnly))
            throw std::runtime_error(("The file " + QDir::toNativeSeparators(absolute) + " cannot be read: " +
                                      readable.errorString() + ".")
                                         .toStdString());
        if (archive->Open(absolute, zipError) && archive->Count(ExchangeFormat::kDocument) == 1) {
            if (!ImportLoad::ExtractDocument(*archive, m_temp, m_showProgress, zipError)) {
                if (!archive->Canceled())
                    throw std::runtime_error(DamagedFile(zipError).toStdString());
                m_canceled = true;
                cleanup();
                return false;
            }
        } else {
            const bool isZip = [&] {
                QFile f(absolute);
                return f.open(QIODevice::ReadOnly) && f.read(2) == "PK";
            }();
            if (isZip)  // an archive that was refused (a member walking out, a bomb) is never read as XML
                throw std::runtime_error(
                    DamagedFile(zipError.isEmpty() ? QStringLiteral("The archive holds no export.xml.") : zipError)
                        .toStdString());
            archive.reset();
            if (!QFile::copy(absolute, document))
                throw std::runtime_error("The file could not be copied into the Temp folder.");
            QFile::setPermissions(document, QFile::permissions(document) | QFileDevice::WriteOwner);
        }
        // Parse passes and the upgrade walk: a pass that meets a due step stops at its first
        // record; the walk then applies the steps and the next pass reads the converted document.
        QString stepsFrom;  // the version before the steps of the last pass ("" when none ran)
        for (int pass = 0;; ++pass) {
            if (pass > 0) {
                m_import->Close();
                m_import = ImportLoad::MakeImportDatabase(m_dd, m_dataFolder + QStringLiteral("/Kavlo_Empty.mdb"), m_temp);
            }
            QString version;
            bool stepped = false;
            if (!load(document, version, stepped)) {
                cleanup();
                return false;
            }
            if (m_fileType != ExchangeFormat::kFileType) {
                wait.Restore();
                Dialogs().MsgBox(QStringLiteral("Not an KAVLO export file."), vbOKOnly | vbExclamation);
                cleanup();
                return false;
            }
            if (const QString why = VersionRefusal(m_version); !why.isEmpty()) {
                wait.Restore();
                Dialogs().MsgBox(QStringLiteral("The import file is refused.\r\n\r\n") + why +
                                     QStringLiteral(" Nothing was imported."),
                                 vbOKOnly | vbExclamation, kImportErrorTitle);
                cleanup();
                return false;
            }
            // A step that left the version as it was would be applied for ever.
            QString current = (!stepsFrom.isEmpty() && m_version == stepsFrom) || pass > 32 ? QStringLiteral("Error")
                                                                                            : m_version;
            stepsFrom.clear();
            bool applied = false;
            QString target, sheet;
            while (TransformImportFile(m_logicalRecordName, current, target, sheet) && current != m_programVersion) {
                if (sheet.isEmpty()) {
                    current = m_programVersion;
                    continue;
                }
                if (!applied)
                    stepsFrom = m_version;
                clsWaitWindow step;
                if (m_showProgress) {
                    step.CancelButtonVisible(false);
                    step.CreateWaitWindow(0, 0, QStringLiteral("Transforming import file from version ") + current +
                                                    QStringLiteral(" to ") + target, QString(), QString());
                }
                const bool converted = ApplyXslt(document, sheet, absolute);
                step.CloseWaitWindow();
                if (!converted) {
                    current = QStringLiteral("Error");
                    break;
                }
                applied = true;
                current = target;
            }
            if (current != m_programVersion) {
                wait.Restore();
                Dialogs().MsgBox(QStringLiteral("Incompatible import file."), vbOKOnly | vbExclamation);
                cleanup();
                return false;
            }
            if (!applied)
                break;
        }
        // Refusals come before anything reaches the data database, the data folder or the INI.
        const QString why = refusal();
        if (!why.isEmpty()) {
            wait.Restore();
            Dialogs().MsgBox(QStringLiteral("The import file is refused.\r\n\r\n") + why, vbOKOnly | vbExclamation,
                             kImportErrorTitle);
            cleanup();
            return false;
        }
        const QString top = m_dd.LogicalRecordToBaseTablename(m_logicalRecordName);
        const long topRows = CLng(ddrs::Scalar(m_import, QStringLiteral("select count(*) from ") + top));
        bool purge = m_purgeReplace;
        QStringList lines{CutForBox(m_description, 1000), QString(),
                          QString::number(m_topRecordCount) + u' ' + ExchangeText::KindPlural(m_logicalRecordName),
                          QStringLiteral("Exported on ") + DateToText(m_exportDate) + QStringLiteral(" GMT"),
                          QStringLiteral("Highest Classification: ") + shownClassification()};
        if (purge)
            lines << QStringLiteral("Intended for Purge/Replace.");
        lines << QString() << QStringLiteral("Continue?");
        m_descriptionText = lines.join(kRunCrLf);
        // The export date of the file's kind is remembered once its header has passed the checks
        // above, before any question: a run stopped or failing later has written it already.
        if (m_logicalRecordName != QLatin1String("Certification") && !m_logicalRecordName.isEmpty()) {
            const QString date = DateToText(m_exportDate);
            if (m_logicalRecordName == QLatin1String("ComplianceCheck"))
                modKavloUtilities::SetDateOfComplianceCheck(date);
            IniFile ini;
            ini.SectionName(QStringLiteral("ExportDates"));
            ini.WriteString(QStringLiteral("DateOf") + m_logicalRecordName, date);
        }
        wait.Restore();
        if (!m_noPrompt &&
            Dialogs().MsgBox(m_descriptionText, vbOKCancel | vbQuestion, QStringLiteral("File Description")) == vbCancel) {
            m_canceled = true;
            cleanup();
            return false;
        }
        // Purge and replace: a certifier only, and only for a file that holds records of its kind.
        if (purge && (!m_certifier || topRows == 0)) {
            const QString why = !m_certifier ? QStringLiteral("Only a certifier may purge and replace records.")
                                             : QStringLiteral("The file holds no ") + m_logicalRecordName +
                                                   QStringLiteral(" to replace the existing ones with.");
            if (m_noPrompt) {
                Dialogs().MsgBox(QStringLiteral("This import file is intended for Purge/Replace.  ") + why +
                                     QStringLiteral("  Nothing was imported."),
                                 vbOKOnly | vbExclamation, kImportErrorTitle);
                m_canceled = true;
                cleanup();
                return false;
            }
            // The user learns why the list comes instead of the purge the file asks for.
            Dialogs().MsgBox(QStringLiteral("This import file is intended for Purge/Replace.  ") + why +
                                 QStringLiteral("  Its records are listed for a normal import instead."),
                             vbOKOnly | vbInformation, QStringLiteral("Purge/Replace on Import"));
            purge = false;
        }
        if (!m_noPrompt && purge) {
            // A location file's road keeps the used locations it does not hold: the question says so.
            const bool locations = ExchangeText::PurgeKeepsUsedRecords(m_logicalRecordName);
            QStringList q{QStringLiteral("This import file is intended for Purge/Replace."),
                          locations ? QStringLiteral("Clicking Yes will delete the existing Locations that no record uses, "
                                                     "and replace those that records use by their match in the import "
                                                     "file; the used Locations the file does not hold are kept. All the "
                                                     "Locations in the import file are then added.")
                                    : QStringLiteral("Clicking Yes will delete ALL existing ") +
                                          ExchangeText::KindPlural(m_logicalRecordName) +
                                          QStringLiteral(" from the database before importing all the records in the "
                                                         "import file.")};
            if (m_logicalRecordName == QLatin1String("Certification"))
                q << QStringLiteral("Deleting all Certifications will also delete ALL equipments (Transmitters, "
                                    "Receivers, and Antennas) from the database.");
            q << QStringLiteral("You may wish to export existing records in the database before proceeding.")
              << QStringLiteral("Purge/Replace is generally faster than a normal import.") << QString()
              << (locations ? QStringLiteral("Purge the unused and the matched Locations from database and import "
                                             "all Locations in the import file?")
                            : QStringLiteral("Purge ALL existing ") + ExchangeText::KindPlural(m_logicalRecordName) +
                                  QStringLiteral(" from database and import all records in the import file?"));
            const int answer = Dialogs().MsgBox(q.join(kRunCrLf), vbYesNoCancel | vbExclamation,
                                                QStringLiteral("Purge/Replace on Import"));
            if (answer == vbCancel) {
                m_canceled = true;
                cleanup();
                return false;
            }
            purge = answer == vbYes;
        }
        bool goOn = true;
        if (m_logicalRecordName == QLatin1String("Certification") || m_logicalRecordName == QLatin1String("Location")) {
            QList<MissingGeometryRow> missing;
            QString inHand;
            {
                clsWaitWindow checking;
                if (m_showProgress) {
                    checking.CancelButtonVisible(false);
                    checking.CreateWaitWindow(0, 0, QStringLiteral("Checking for Geometry files ..."), QString(),
                                              QString());
                }
                try {
                    modRuroDozUtilities::UnifyLocationLayerNames(m_import);
                    missing = ImportGeometry::FindMissing(m_dd, m_import, archive.get(), &inHand);
                } catch (const std::exception& e) {
                    checking.CloseWaitWindow();
                    wait.Restore();
                    ImportGeometry::ShowExtractError(inHand, QString::fromUtf8(e.what()),
                                                     QStringLiteral("frmImport.CheckForCorruptGeometryFiles"));
                    goOn = false;
                    m_canceled = true;
                }
            }
            if (goOn && !missing.isEmpty()) {
                // The missing-map-data list: Continue imports them without their map data.
                goOn = askMissing && !askMissing(m_import, missing);
                if (goOn) {
                    ImportGeometry::DropMissing(m_import, missing);
                } else {
                    m_canceled = true;
                }
            }
            // Points and circles that name a layer but bring no geometry get one made.
            if (goOn) {
                clsWaitWindow generating;
                if (m_showProgress) {
                    generating.CancelButtonVisible(false);
                    generating.CreateWaitWindow(0, 0, QStringLiteral("Auto-generating geometries..."), QString(),
                                                QString());
                }
                modRuroDozUtilities::GenerateAllGeometriesFromLocationRecords(m_import);
            }
            // A geometry or a layer name the map would not take as it stands refuses the import,
            // before anything of it is written.
            const QStringList refused = goOn ? ImportGeometry::RefusedGeometries(m_import, archive.get()) : QStringList();
            if (!refused.isEmpty()) {
                Dialogs().MsgBox(QStringLiteral("The import was refused: these locations cannot be put on the map as "
                                                "they stand.\r\n\r\n") +
                                     modRuroDozUtilities::LocationMoveLines(refused) +
                                     QStringLiteral("\r\n\r\nNothing was imported."),
                                 vbOKOnly | vbExclamation, kImportErrorTitle);
                goOn = false;
                m_canceled = true;
            }
            m_waitingBefore.clear();
            if (goOn) {
                RecordsetPtr waiting = ddrs::OpenReadOnly(
                    m_data, QStringLiteral("select LocationID, Geometry from Location where Geometry Is Not Null And "
                                           "Geometry <> '' And LayerName Is Not Null And LayerName <> ''"));
                for (; !ddrs::AtEnd(waiting); ddrs::MoveNext(waiting))
                    m_waitingBefore.insert(CLng(ddrs::Value(waiting, QStringLiteral("LocationID"))),
                                           qHash(ddrs::Text(waiting, QStringLiteral("Geometry"))));
                ddrs::Close(waiting);
            }
        }
        // A location link the file cannot resolve goes on both roads (the column takes no blank):
        // kept, it would name whatever unrelated location the data database holds under that key.
        if (goOn && m_logicalRecordName != QLatin1String("Location"))
            for (const char* table : {"StageLocation", "StationLocation"}) {
                try {
                    ddrs::Execute(m_import, QStringLiteral("delete from ") + QLatin1String(table) +
                                                QStringLiteral(" where not IsNull(LocationID) and LocationID not in "
                                                               "(select LocationID from Location)"));
                } catch (const VbError&) {
                    // an import database without the table holds no such link
                }
            }
        if (goOn) {
            if (purge) {
                if (!retrieveIncludes(m_import, archive.get())) {
                    m_canceled = true;
                } else {
                    ImportPurge road(m_dd, m_data, m_import, m_import->DataSource(), m_dataFolder, m_temp);
                    road.SetArchive(archive.get());
                    road.SetShowProgress(m_showProgress);
                    m_canceled = road.ImportPurgeReplace(m_logicalRecordName);
                    m_purgeOutcome = road.Outcome();
                }
            } else {
                ImportList list(m_dd, m_import, m_data, m_logicalRecordName);
                list.SetArchive(archive.get());
                list.SetStagingFolder(m_temp);
                list.progress = progress;
                list.progressEnd = progressEnd;
                list.cancelVisible = cancelVisible;
                const bool built = list.Setup();
                m_canceled = !built;
                if (built) {
                    if (m_noPrompt || !showList)
                        m_canceled = !list.DoApply();
                    else
                        m_canceled = showList(list);
                    if (list.Applied()) {
                        m_alreadyPresent = list.AlreadyPresent();
                        m_addedOrReplaced = list.AddedOrReplaced();
                        m_skippedOtherwise = list.SkippedOtherwise();
                    }
                }
            }
            // Whichever road was taken, also after a cancelled list: the geometries the data
            // database holds as GML (the imported ones, resolved before their copy) go into
            // their map layers, after the records' commit.
            if (!storeGeometries(archive.get()))
                m_canceled = true;
        }
        ok = !m_canceled;
        m_completed = true;
    } catch (const std::exception& e) {
        wait.Restore();
        Dialogs().MsgBox(QStringLiteral("Error importing file.\r\n\r\n") + QString::fromUtf8(e.what()),
                         vbOKOnly | vbExclamation, kImportErrorTitle);
        ok = false;
    }
    archive.reset();
    cleanup();
    // Old tuning-method spellings the file brought are mended now, not at the next start.
    if (m_completed)
        Utilities::UpdateTuneMethods(m_data);
    return ok;
}
