// clsComplianceCheck: the pass driver of the braced functions, the flags, CURVETEST with its set
// operators, and the result-table protocol the pass-2 functions follow.
#include "compliance/clsComplianceCheck.h"
#include "compliance/ComplianceModeBatch.h"

#include "curves/StdCurveEngine.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"

#include <QHash>

namespace {

// Compares the rows of two result tables under the aliases a and b. The last parenthesis closes
// the "exists (" that the caller opens. A null in one of the four columns makes the rows differ.
QString FourColumnMatch()
{
    return QStringLiteral("a.LogicalRecordSqlKey = b.LogicalRecordSqlKey and a.Entity = b.Entity and "
                          "a.CplSqlKey = b.CplSqlKey and a.ComplianceCheckID = b.ComplianceCheckID)");
}

}  // namespace

// Pass 1 runs before the SQL of a stage and handles the flags; pass 2 runs on the table the SQL
// made. Each pass-2 function replaces the table and changes the caller's name for it, so a second
// function works on the findings of the first. Names not listed here do nothing.
bool clsComplianceCheck::RunUserFunctions(const QStringList& calls, QString& table, int pass)
{
    bool result = true;
    for (QString call : calls) {
        bool negated = false;
        // Example: "not TESTFLAG abc" gives negated = true, the name TESTFLAG and the argument
        // "abc".
        if (call.startsWith(QLatin1String("not "))) {
            negated = true;
            call = call.mid(4);
        }
        const int blank = int(call.indexOf(u' '));
        const QString name = (blank < 0 ? call : call.left(blank)).toUpper();
        const QString argument = blank < 0 ? QString() : call.mid(blank + 1);
        if (name == QLatin1String("SETFLAG")) {
            if (pass == 1 && !m_editorMode)
                m_flags.insert(argument.toUpper());
        } else if (name == QLatin1String("TESTFLAG")) {
            // A plain test passes when the flag is set (true != false), a negated one when it is
            // not (false != true). In editor mode flags are neither set nor tested, so no check is
            // held back by them.
            if (pass == 1 && !m_editorMode)
                result = IsFlagSet(argument) != negated;
        } else if (pass == 2) {
            if (name == QLatin1String("CURVETEST"))
                MultiCurveTestUDF(table, argument);
            else if (name == QLatin1String("CURVECOMPARE"))
                CurveCompareUDF(table, argument);
            else if (name == QLatin1String("RXFREQTEST"))
                RxFreqTestUDF(table);
            else if (name == QLatin1String("CHECKMODEINBANDINDICATORS"))
                CheckModeInBandIndicatorsUDF(table, argument);
            else if (name == QLatin1String("DETECTASSIGNMENTSOUTOFBAND"))
                DetectAssignmentsOutOfBandUDF(table, argument);
        }
    }
    return result;
}

QString clsComplianceCheck::NewResultTable()
{
    // A table left under the same name is dropped first, since "select into" has to create it. The
    // caller hands the new table on through SwitchResultTable.
    const QString name = GetTmpTableName();
    Drop(name);
    MakeNewCplResultsTable(name);
    return name;
}

void clsComplianceCheck::SwitchResultTable(QString& current, const QString& next)
{
    // The old table is lost here, so whatever is needed from it must have been read before.
    Drop(current);
    current = next;
}

// Copies the keys out in one go and closes the recordset, so that callers can write to and drop
// tables while they walk the list. Equal keys stay in the list as often as they occur.
QStringList clsComplianceCheck::ResultKeys(const QString& table)
{
    QStringList keys;
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QStringLiteral("select CplSqlKey from ") + table, m_connection, db::adOpenForwardOnly, db::adLockReadOnly);
    for (; !rs->IsEOF(); rs->MoveNext())
        keys << NzStr(rs->Fields(0).Value());
    rs->Close();
    return keys;
}

QString clsComplianceCheck::ModeKeyCondition(const QString& modeKey)
{
    // The key comes from a result row; it is written again from its parts before it is a condition.
    const auto key = clsDD_Dsp::RebuildKeyText(modeKey);
    if (!key || key->isEmpty())
        throw VbError(5, QStringLiteral("The finding's key is no key of a requested mode: ") + modeKey);
    // The text has no "where"; callers put it behind "where " or behind a table prefix such as
    // "RequestedModes.", which qualifies its first column.
    return *key;
}

// The recordset is at its end when no requested mode has the key. The caller closes it.
RecordsetPtr clsComplianceCheck::OpenMode(const QString& modeKey)
{
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QStringLiteral("select * from RequestedModes where ") + ModeKeyCondition(modeKey), m_connection, db::adOpenForwardOnly,
             db::adLockReadOnly);
    return rs;
}

void clsComplianceCheck::AddResultRow(const QString& table, const QString& logicalRecordSqlKey, const QString& entity,
                                      const QString& cplSqlKey, const Variant& checkId, const QString& severity,
                                      const QString& message, bool errorFlag)
{
    using modAdoUtilities::SqlLiteral;
    // An empty check ID is written as 0. ErrorFlag = True marks a row which says that the test
    // could not be carried out; MultiCurveTestUDF keeps such rows whatever its operator.
    m_connection->Execute(QStringLiteral("insert into ") + table +
                          QStringLiteral(" (LogicalRecordSqlKey, Entity, CplSqlKey, ComplianceCheckID, Severity, "
                                         "Message, ErrorFlag) values (") +
                          SqlLiteral(logicalRecordSqlKey) + QStringLiteral(", ") + SqlLiteral(entity) +
                          QStringLiteral(", ") + SqlLiteral(cplSqlKey) + QStringLiteral(", ") +
                          SqlLiteral(IsEmpty(checkId) ? Variant(0) : checkId) + QStringLiteral(", ") +
                          SqlLiteral(severity) + QStringLiteral(", ") + SqlLiteral(message) + QStringLiteral(", ") +
                          SqlLiteral(errorFlag) + u')');
}

void clsComplianceCheck::AddFunctionErrorRow(const QString& table, const QString& description)
{
    // The row points at the checked record itself, since the failure belongs to no single mode. It
    // lets a function end with a result table instead of making the whole check fail.
    AddResultRow(table, m_recordKey, QStringLiteral("Certification"), m_recordKey, m_id, LevelToSeverity(SyntaxError),
                 description, true);
}

// The argument is one curve name, or an operator and curve names: "AND;A;B" tests A and B and
// combines their findings. With findings {M1, M2} for A and {M2, M3} for B, UNION gives M1, M2,
// M3, INTERSECT gives M2, and IFTHEN gives M1, M2.
void clsComplianceCheck::MultiCurveTestUDF(QString& table, const QString& argument)
{
    auto curveId = [this](const QString& name) {
        // An unknown name ends the check with an error, not with a finding of this function: the
        // VbError passes through to the stage that called.
        const qint32 id = GetStdCurveID(name);
        if (id == 0)
            throw VbError(5, MissingStdCurveMessage(name));
        return id;
    };
    const QStringList parts = argument.split(u';');
    if (parts.size() == 1) {
        SingleCurveTest(table, curveId(argument));
        return;
    }
    const QString op = parts.first().trimmed().toUpper();
    QString accumulated;
    for (int i = 1; i < parts.size(); ++i) {
        const qint32 id = curveId(parts.at(i).trimmed());
        // SingleCurveTest replaces the table it is given, so each curve gets its own copy of the
        // input rows. Afterwards copy names that curve's findings.
        QString copy = GetTmpTableName();
        Drop(copy);
        m_connection->Execute(QStringLiteral("select * into ") + copy + QStringLiteral(" from ") + table);
        SingleCurveTest(copy, id);
        // The first curve's findings start the result; the operator comes into play from the
        // second curve on.
        if (accumulated.isEmpty()) {
            accumulated = copy;
            continue;
        }
        // These operators keep the rows of the first curve. Later curves can raise their severity
        // and add error rows, but add no other findings.
        if (op == QLatin1String("IFTHEN") || op == QLatin1String("ANDOR")) {
            MergeResultTables(accumulated, copy);
        } else if (op == QLatin1String("UNION") || op == QLatin1String("OR")) {
            // The merge comes first and already brings over the error rows. The delete then takes
            // every row from copy that accumulated has by now, so the insert adds the new findings
            // and no error row twice.
            MergeResultTables(accumulated, copy);
            m_connection->Execute(QStringLiteral("delete from ") + copy + QStringLiteral(" b where exists (select True from ") +
                                  accumulated + QStringLiteral(" a where ") + FourColumnMatch());
            m_connection->Execute(QStringLiteral("insert into ") + accumulated + QStringLiteral(" select * from ") + copy);
        } else if (op == QLatin1String("INTERSECT") || op == QLatin1String("AND")) {
            // Findings without a partner in copy go, error rows stay. The merge follows, so it
            // raises the severity of the rows that are left and adds the error rows of copy.
            m_connection->Execute(QStringLiteral("delete from ") + accumulated +
                                  QStringLiteral(" a where a.ErrorFlag <> True and not exists (select True from ") +
                                  copy + QStringLiteral(" b where ") + FourColumnMatch());
            MergeResultTables(accumulated, copy);
        } else {
            Dialogs().MsgBox(QStringLiteral("Invalid logical operator ") + op +
                                 QStringLiteral(" in clsComplianceCheck.MultiCurveTestUDF."),
                             vbCritical);
            // An unknown operator ends the loop with the result reached so far, which is that of
            // the first curve.
            Drop(copy);
            break;
        }
        Drop(copy);
    }
    Drop(table);
    table = accumulated;
}

void clsComplianceCheck::SingleCurveTest(QString& table, qint32 stdCurveID)
{
    const QString next = NewResultTable();
    clsStdSpectralCurve* engine = StdCurveEngine();
    // Going through 0 first makes the following call a change of curve even when the same curve
    // was tested last.
    if (m_editorMode)
        engine->SetStdCurveID(0);
    engine->SetStdCurveID(stdCurveID);
    engine->SetMaxReportedSeverity(SeverityToLevel(m_severity));
    if (engine->Ready()) {
        // Nothing but the new result table changes during the pass: the modes are read at once,
        // and the engine keeps what it read of one mode's curves for the next.
        struct Pass {
            clsStdSpectralCurve* engine;
            // The destructor ends the pass, also when a test throws.
            explicit Pass(clsStdSpectralCurve* e) : engine(e) { engine->BeginModePass(); }
            ~Pass() { engine->EndModePass(); }
        } pass(engine);
        ModeBatch batch(m_connection, table);
        for (const QString& key : ResultKeys(table)) {
            const auto at = batch.positions.constFind(key);
            // Modes found in the batch are read by moving its one recordset; others are opened
            // singly. Only the latter are closed here, because the batch's recordset serves the
            // next keys too.
            const bool fromBatch = at != batch.positions.constEnd();
            if (fromBatch)
                batch.rs->SetAbsolutePosition(*at);
            RecordsetPtr mode = fromBatch ? batch.rs : OpenMode(key);
            engine->TestRequestedMode(mode, next, m_recordKey, IsNull(m_id) || IsEmpty(m_id) ? 0 : CLng(m_id), m_message);
            if (!fromBatch)
                mode->Close();
        }
    } else {
        using modAdoUtilities::SqlLiteral;
        // An engine that is not ready gives one row with its own message, in place of findings for
        // the modes.
        m_connection->Execute(QStringLiteral("insert into ") + next +
                              QStringLiteral(" (LogicalRecordSqlKey, Entity, CplSqlKey, ComplianceCheckID, Severity, "
                                             "Message) values (") +
                              SqlLiteral(m_recordKey) + QStringLiteral(", ") + SqlLiteral(QStringLiteral("Certification")) +
                              QStringLiteral(", ") + SqlLiteral(m_recordKey) + QStringLiteral(", ") +
                              SqlLiteral(IsEmpty(m_id) ? Variant(0) : m_id) + QStringLiteral(", ") +
                              SqlLiteral(LevelToSeverity(SyntaxError)) + QStringLiteral(", ") +
                              SqlLiteral(engine->ErrMessage()) + u')');
    }
    SwitchResultTable(table, next);
}

// Raises target rows to the worst severity that source has for the same four columns, taking over
// the message with it, and then adds the error rows of source. Example: a target row of level 1
// with source rows of levels 2 and 3 takes the text of level 3; one already at level 3 keeps its
// own.
void clsComplianceCheck::MergeResultTables(const QString& target, const QString& source)
{
    auto key = [](const RecordsetPtr& rs) {
        // The separator keeps neighbouring values apart: "a" and "bc" give another key than "ab"
        // and "c".
        return NzStr(rs->Fields("LogicalRecordSqlKey").Value()) + QChar(0x1f) + NzStr(rs->Fields("Entity").Value()) +
               QChar(0x1f) + NzStr(rs->Fields("CplSqlKey").Value()) + QChar(0x1f) +
               NzStr(rs->Fields("ComplianceCheckID").Value());
    };
    struct Worst {
        qint32 level = 0;
        QString severity, message;
    };
    // The worst source finding of each row; of equal levels the first one counts.
    QHash<QString, Worst> worst;
    auto src = std::make_shared<db::Recordset>();
    src->Open(QStringLiteral("select * from ") + source, m_connection, db::adOpenForwardOnly, db::adLockReadOnly);
    if (src->IsEOF()) {
        src->Close();
        return;
    }
    for (; !src->IsEOF(); src->MoveNext()) {
        const QString severity = NzStr(src->Fields("Severity").Value());
        const qint32 level = SeverityToLevel(severity);
        // A new entry starts at level 0, so source rows of that level leave it without text. The
        // strict comparison below then keeps such an entry from changing a target row of level 0.
        Worst& w = worst[key(src)];
        if (level > w.level)
            w = {level, severity, NzStr(src->Fields("Message").Value())};
    }
    src->Close();

    // Target rows are told apart by their rowid, which every SQLite row has.
    auto tgt = std::make_shared<db::Recordset>();
    tgt->Open(QStringLiteral("select rowid as RowNo, * from ") + target, m_connection, db::adOpenForwardOnly,
              db::adLockReadOnly);
    // The changes are collected first and written after the recordset is closed, so the table is
    // not changed while it is being read.
    QList<std::pair<qint64, Worst>> updates;
    for (; !tgt->IsEOF(); tgt->MoveNext()) {
        const auto it = worst.constFind(key(tgt));
        if (it != worst.constEnd() && it->level > SeverityToLevel(NzStr(tgt->Fields("Severity").Value())))
            updates.append({tgt->Fields("RowNo").Value().toLongLong(), *it});
    }
    tgt->Close();
    for (const auto& [row, w] : updates)
        m_connection->Execute(QStringLiteral("update ") + target + QStringLiteral(" set Severity = ") +
                              modAdoUtilities::SqlLiteral(w.severity) + QStringLiteral(", Message = ") +
                              modAdoUtilities::SqlLiteral(w.message) + QStringLiteral(" where rowid = ") +
                              QString::number(row));
    // Error rows come last, after the severities have been compared, and are added even when
    // target has a row with the same key.
    m_connection->Execute(QStringLiteral("insert into ") + target + QStringLiteral(" select * from ") + source +
                          QStringLiteral(" where ErrorFlag = True"));
}
