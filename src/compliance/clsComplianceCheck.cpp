// clsComplianceCheck: the check record, loading, severity scale, counters, flags, result-table
// names and the run log.
#include "compliance/clsComplianceCheck.h"

#include "curves/OffsetLevelCurve.h"
#include "curves/StdCurveEngine.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

#include <QDir>
#include <QLoggingCategory>

// Holds one compliance check: its fields and linked standard curves, the counters of its findings,
// its flags, and the log it writes to. SetComplianceRecord does the loading, and
// SetComplianceSqlKey leads to it after looking up the row. The connection and the dictionary are
// passed on to a curve engine that is created at its first use. The counters are not touched by
// loading, so a caller that reuses the object has to call ClearErrorCounts between checks.
Q_LOGGING_CATEGORY(lcCompliance, "kavlo.compliance")

namespace {

// The place in this list plus 1 is the level, in both directions of the conversion, so the order
// must not change: WARNING is at index 1 and has level 2.
const char* const kSeverities[] = {"NOTE", "WARNING", "FAILURE", "REQUIRED VALUE MISSING", "SYNTAX ERROR"};

QString TextOf(db::Field& f)
{
    const Variant v = f.Value();
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

}  // namespace

// The log path is the same for each object, so creating another one starts the log over. A log
// that cannot be opened costs a warning, and the check stays usable.
clsComplianceCheck::clsComplianceCheck()
{
    const QString path = LogPath();
    QFile::remove(path);
    m_log.setFileName(path);
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qCWarning(lcCompliance) << "compliance run log not written:" << path << m_log.errorString();
}

clsComplianceCheck::~clsComplianceCheck() = default;

QString clsComplianceCheck::LogPath()
{
    return QDir(modKavloUtilities::DataPath()).filePath(QStringLiteral("User/CmplLog.txt"));
}

void clsComplianceCheck::WriteLog(const QString& line)
{
    if (!m_log.isOpen())
        return;
    // Flushed line by line, so that the lines written so far are in the file if the program ends
    // in the middle of a check.
    m_log.write(line.toUtf8() + "\r\n");
    m_log.flush();
}

// Returns 0 for a name that is not linked; SetComplianceRecord relies on this to detect
// duplicates.
qint32 clsComplianceCheck::GetStdCurveID(const QString& name) const
{
    for (const StdCurveLink& link : m_stdCurves)
        if (link.name.compare(name, Qt::CaseInsensitive) == 0)
            return link.id;
    return 0;
}

QString clsComplianceCheck::MissingStdCurveMessage(const QString& name) const
{
    const QString quoted = QStringLiteral("The standard curve \"") + name + u'"';
    // Starts as True, so without a connection the message speaks of a missing link and does not
    // claim that the curve was deleted.
    bool exists = true;
    if (m_connection) {
        // A deleted curve takes its links to the checks with it.
        const Variant count = modAdoUtilities::ScalarQuery(
            m_connection, QStringLiteral("select count(*) from StdCurve where Name = ") + modAdoUtilities::SqlLiteral(name));
        exists = !IsNull(count) && !IsEmpty(count) && CLng(count) > 0;
    }
    if (!exists)
        return quoted + QStringLiteral(" that this compliance check uses no longer exists (it may have been "
                                       "deleted), so the check cannot test against it.");
    return quoted + QStringLiteral(" is not linked to this compliance check.");
}

void clsComplianceCheck::SetLogicalRecordSqlKey(const QString& sqlKey)
{
    if (sqlKey.trimmed().isEmpty()) {
        m_recordKey.clear();
        return;
    }
    // A key text that cannot be rebuilt leaves the record key empty, just as a blank one does, and
    // the caller gets no error.
    m_recordKey = clsDD_Dsp::RebuildKeyText(sqlKey).value_or(QString());
}

void clsComplianceCheck::SetConnection(const ConnectionPtr& connection)
{
    m_connection = connection;
    StdCurveEngine()->SetConnection(connection);
}

void clsComplianceCheck::SetDD_Dsp(clsDD_Dsp* dd)
{
    m_dd = dd;
    StdCurveEngine()->SetDD_Dsp(dd);
}

// The engine belongs to this object, so the returned pointer must not outlive it. At creation it
// receives the connection and dictionary set so far; later changes reach it through SetConnection
// and SetDD_Dsp.
clsStdSpectralCurve* clsComplianceCheck::StdCurveEngine()
{
    if (!m_engine) {
        m_engine = std::make_unique<clsStdSpectralCurve>();
        m_engine->SetConnection(m_connection);
        m_engine->SetDD_Dsp(m_dd);
    }
    return m_engine.get();
}

void clsComplianceCheck::SetComplianceRecord(const RecordsetPtr& rs)
{
    // Temporary table names start again at TmpCC0 for each loaded check, so the same names return
    // with the next one.
    m_tmpCounter = 0;
    // No current row means a new, unsaved check: its key is Null, its order 1 and its approval
    // "Unapproved".
    if (!rs || rs->IsEOF() || rs->IsBOF()) {
        m_name.clear();
        m_category.clear();
        m_logicalRecordName.clear();
        m_entityName.clear();
        m_qualifyingConditions.clear();
        m_test.clear();
        m_severity.clear();
        m_message.clear();
        m_notes.clear();
        m_id = Null();
        m_order = 1;
        m_timestamp = Utilities::GmtNow();
        m_timestamp.setTime(QTime(m_timestamp.time().hour(), m_timestamp.time().minute(), m_timestamp.time().second()));
        m_approved = QStringLiteral("Unapproved");
    } else {
        m_id = rs->Fields("ComplianceCheckID").Value();
        m_name = TextOf(rs->Fields("Name"));
        m_category = TextOf(rs->Fields("Category"));
        const Variant order = rs->Fields("Order").Value();
        m_order = IsNull(order) ? 0 : CLng(order);
        m_logicalRecordName = TextOf(rs->Fields("LogicalRecordName"));
        m_entityName = TextOf(rs->Fields("EntityName"));
        m_pseudoCode = TextOf(rs->Fields("PseudoCode"));
        m_qualifyingConditions = TextOf(rs->Fields("QualifyingConditions"));
        m_test = TextOf(rs->Fields("Test"));
        m_severity = TextOf(rs->Fields("Severity"));
        m_message = TextOf(rs->Fields("Message"));
        m_notes = TextOf(rs->Fields("Notes"));
        m_approved = TextOf(rs->Fields("Approved"));
        const Variant stamp = rs->Fields("Timestamp").Value();
        m_timestamp = IsNull(stamp) || IsEmpty(stamp) ? QDateTime::currentDateTime() : CDate(stamp);
    }
    // A connection set earlier is kept; otherwise the recordset's own is taken. This has to happen
    // before the curves are loaded, as they are read through it.
    if (!m_connection && rs)
        SetConnection(rs->ActiveConnection());

    m_stdCurves.clear();
    // An unsaved check has no key that links could refer to, so its curve list stays empty.
    if (IsNull(m_id) || !m_connection)
        return;
    auto curves = std::make_shared<db::Recordset>();
    curves->Open(QStringLiteral("select StdCurve.* from StdCurve inner join ComplianceCheckStdCurve on "
                                "StdCurve.StdCurveID = ComplianceCheckStdCurve.StdCurveID where ComplianceCheckID = ") +
                     modAdoUtilities::SqlLiteral(CLng(m_id)),
                 m_connection, db::adOpenForwardOnly, db::adLockReadOnly);
    for (; !curves->IsEOF(); curves->MoveNext()) {
        const QString name = TextOf(curves->Fields("Name"));
        // A name linked twice (in any case) stays linked once.
        if (GetStdCurveID(name) == 0)
            m_stdCurves.append({name, CLng(curves->Fields("StdCurveID").Value())});
    }
    curves->Close();
}

// On False the check loaded before stays as it was, because the members change only once a row has
// been found.
bool clsComplianceCheck::SetComplianceSqlKey(const QString& sqlKey)
{
    if (!m_dd || !m_connection)
        return false;
    RecordsetPtr rs = m_dd->GetLogicalRecordBySqlKey(sqlKey, QStringLiteral("ComplianceCheck"), m_connection, false);
    if (!rs)
        return false;
    bool loaded = false;
    if (!rs->IsEOF()) {
        SetComplianceRecord(rs);
        loaded = true;
    }
    modAdoUtilities::ReleaseRecordset(rs);
    return loaded;
}

qint32 clsComplianceCheck::ErrorCount(qint32 level) const
{
    // Level 0 is a valid index beside the five named severities; -1 or 6 raises the subscript
    // error.
    if (level < 0 || level > 5)
        throw VbError(9, QStringLiteral("Subscript out of range"));
    return m_counts[size_t(level)];
}

void clsComplianceCheck::ClearErrorCounts()
{
    m_counts.fill(0);
}

// The comparison is exact and case-sensitive: "WARNING" gives 2, while "Warning" or an unknown
// word gives 0.
qint32 clsComplianceCheck::SeverityToLevel(const QString& severity)
{
    for (int i = 0; i < 5; ++i)
        if (severity == QLatin1String(kSeverities[i]))
            return i + 1;
    return 0;
}

QString clsComplianceCheck::LevelToSeverity(qint32 level)
{
    return level >= 1 && level <= 5 ? QString::fromLatin1(kSeverities[level - 1]) : QString();
}

bool clsComplianceCheck::IsFlagSet(const QString& flag) const
{
    // Only the argument is put in upper case, so the flags have to be stored in upper case to be
    // found.
    return m_flags.contains(flag.toUpper());
}

QString clsComplianceCheck::GetTmpTableName()
{
    // The counter is raised after use: the first call gives TmpCC0, the second TmpCC1.
    return QStringLiteral("TmpCC") + QString::number(m_tmpCounter++);
}
