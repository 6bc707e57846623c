/*
 * Builds the display list of a status log and wraps the logger's comment operations in
 * transactions. ReadStatusLog takes the columns, headings and sort order from the dictionary's
 * list view, assembles one select from them and turns each row into display text. The unformatted
 * Timestamp of each row is kept beside that text, and it is this value that Edit and Remove expect
 * back to find their comment.
 */
#include "approval/StatusLogList.h"

#include "approval/clsStatusLogger.h"
#include "dictionary/CascadeSupport.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "shared/Utilities.h"

#include <QRegularExpression>

namespace {

// Table and field names can't be passed as literals, so they are tested against this pattern
// before being joined into the SQL text.
bool PlainStatusLogName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

template <typename Work>
void InStatusLogTransaction(clsStatusLogger& logger, Work work)
{
    // Tested before the transaction is opened on the connection. If the work throws, Commit is not
    // reached and the exception goes on to the caller.
    if (!logger.Connection())
        throw VbError(VbError::InvalidCall, QStringLiteral("The status log has no connection."));
    CascadeTransaction transaction(logger.Connection());
    work();
    transaction.Commit();
}

}  // namespace

StatusLogList ReadStatusLog(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& logicalRecord,
                            const QString& sqlKey)
{
    // Comes first because the name becomes part of the table name used in every later step.
    if (!PlainStatusLogName(logicalRecord))
        throw VbError(VbError::InvalidCall, QStringLiteral("'") + logicalRecord + QStringLiteral("' is not the name of a logical record."));
    const QString table = logicalRecord + QStringLiteral("StatusLog");
    const QString key = clsDD_Dsp::CheckedTableKey(connection, table, sqlKey);
    StatusLogList list;
    QStringList timestamps;
    QStringList sorts;
    RecordsetPtr view = dd.GetListViewInfo(table);
    for (; !ddrs::AtEnd(view); ddrs::MoveNext(view)) {
        const QString field = ddrs::Text(view, QStringLiteral("FieldName"));
        // Trimmed and put in capitals so that an entry such as " desc " is still recognised below.
        const QString sort = ddrs::Text(view, QStringLiteral("Sort")).trimmed().toUpper();
        if (!PlainStatusLogName(field))
            throw VbError(VbError::InvalidCall, QStringLiteral("The list view ") + table +
                                                    QStringLiteral(" names a column that is not a field: ") + field);
        list.fields << field;
        const QString header = ddrs::Text(view, QStringLiteral("HeaderName"));
        list.headers << (header.isEmpty() ? field : header);
        if (ddrs::Text(view, QStringLiteral("ColDataType")) == QLatin1String("kavloTimestamp"))
            timestamps << field;
        // Sort columns apply in the order the view lists them, the first one leading. Any other
        // entry, including an empty one, leaves the column out of the order by clause.
        if (sort == QLatin1String("ASC") || sort == QLatin1String("DESC"))
            sorts << QStringLiteral("v1.") + field + QLatin1Char(' ') + sort;
    }
    ddrs::Close(view);
    if (list.fields.isEmpty())
        throw VbError(VbError::InvalidCall, QStringLiteral("The list view ") + table + QStringLiteral(" has no columns."));
    // The select must contain Timestamp even when the view leaves it out, since storedTimes is
    // filled from it further down.
    if (!list.fields.contains(QStringLiteral("Timestamp"))) {
        list.fields << QStringLiteral("Timestamp");
        list.headers << QStringLiteral("Time");
    }
    QString sql = QStringLiteral("select ");
    // The columns are selected in the order of list.fields, so one index c stands for the field,
    // its heading and its cell.
    for (int c = 0; c < list.fields.size(); ++c)
        sql += (c ? QStringLiteral(", v1.") : QStringLiteral("v1.")) + list.fields[c];
    // The columns carry the alias v1, so the key clause is given it too.
    sql += QStringLiteral(" from ") + table + QStringLiteral(" v1 where ") + clsDD_Dsp::AddAliasToSqlKey(key, QStringLiteral("v1"));
    if (!sorts.isEmpty())
        sql += QStringLiteral(" order by ") + sorts.join(QStringLiteral(", "));
    RecordsetPtr rs = ddrs::OpenReadOnly(connection, sql);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList cells;
        for (int c = 0; c < list.fields.size(); ++c) {
            // Null becomes an empty cell rather than being skipped, which keeps the cells in line
            // with the headings.
            const Variant v = rs->Fields(c).Value();
            if (IsNull(v) || IsEmpty(v))
                cells << QString();
            else if (timestamps.contains(list.fields[c]))
                cells << DateToText(Utilities::GmtToLocal(CDate(v)));
            else
                cells << CStr(v);
        }
        // Read again by name and left in GMT, because the cell may already hold local time. A
        // missing time adds an invalid QDateTime, so storedTimes and rows keep the same length and
        // index.
        const Variant stored = rs->Fields(QStringLiteral("Timestamp")).Value();
        list.storedTimes.push_back(IsNull(stored) || IsEmpty(stored) ? QDateTime() : CDate(stored));
        list.rows.push_back(cells);
    }
    ddrs::Close(rs);
    return list;
}

namespace StatusLogComments {

void Add(clsStatusLogger& logger, const QString& sqlKey, const QString& text)
{
    // No time is passed, so the logger uses the current one. Repeating the newest comment word for
    // word moves that row to the new time instead of adding a second one.
    InStatusLogTransaction(logger, [&] {
        logger.AddStatus(QStringLiteral("Certification"), sqlKey, clsStatusLogger::CommentBy, text);
    });
}

void Edit(clsStatusLogger& logger, const QString& sqlKey, const QDateTime& storedTime, const QString& text)
{
    // The time must come from storedTimes: the logger looks for an equal Timestamp in the table,
    // and a time converted for display would miss the row.
    InStatusLogTransaction(logger, [&] { logger.UpdateStatus(QStringLiteral("Certification"), sqlKey, storedTime, text); });
}

void Remove(clsStatusLogger& logger, const QString& sqlKey, const QDateTime& storedTime)
{
    // Takes the stored GMT time just as Edit does.
    InStatusLogTransaction(logger, [&] { logger.DeleteStatus(QStringLiteral("Certification"), sqlKey, storedTime); });
}

}  // namespace StatusLogComments
