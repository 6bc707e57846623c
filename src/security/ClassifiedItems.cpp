/*
 * Lists the classified fields of a certification and its child records as lines ready for display.
 * Read collects the record keys in a temporary table, selects the matching Field_Supp rows in
 * sorted order, and resolves each to a record, a dictionary item and a value. The sort order
 * carries the design: record ids and data rows are looked up again only when their key changes.
 * Caption builds the heading for the same certification.
 */
#include "security/ClassifiedItems.h"

#include <QHash>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

namespace ClassifiedItems {

namespace {

const QString kScratch = QStringLiteral("tmpclassitems1");

// The scratch table of the record keys lives on this connection only and goes with the scope.
class ScratchTable
{
public:
    // A table left over under this name would make the CREATE fail, so it is dropped first. For
    // the same reason two of these objects must not live on one connection at once: the second
    // would remove the first one's keys.
    explicit ScratchTable(const ConnectionPtr& connection) : m_connection(connection)
    {
        Drop();
        m_connection->ExecuteNative(QStringLiteral("CREATE TEMP TABLE ") + kScratch +
                                    QStringLiteral(" (LogicalRecordSqlKey TEXT COLLATE NOCASE)"));
    }
    ~ScratchTable() { Drop(); }
    void Add(const QString& key)
    {
        // Keys go in as SQL literals, so a quote inside a key has to be handled by SqlLiteral and
        // not by plain concatenation.
        ddrs::Execute(m_connection, QStringLiteral("insert into ") + kScratch +
                                        QStringLiteral(" (LogicalRecordSqlKey) values (") +
                                        modAdoUtilities::SqlLiteral(Variant(key)) + u')');
    }

private:
    void Drop()
    {
        // Drop also runs in the destructor, where an escaping exception would end the program, so
        // a database error stops here.
        try {
            m_connection->ExecuteNative(QStringLiteral("DROP TABLE IF EXISTS temp.") + kScratch);
        } catch (const VbError&) {
            // Nothing to drop, or the connection is gone: nothing left behind either way.
        }
    }
    ConnectionPtr m_connection;
};

// Limits a value to 255 characters; a text of 300 loses its last 45 without any mark.
QString Cut(const QString& text)
{
    return text.left(255);
}

}  // namespace

QString Caption(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey)
{
    return QStringLiteral("Classified Data Items for [") + dd.EntityToDisplayName(QStringLiteral("Certification")) +
           QStringLiteral("] ") +
           dd.SqlIdToDisplayId(
               dd.ConvertLogicalRecordSqlKeyToSqlId(certificationSqlKey, QStringLiteral("Certification"), connection));
}

// Returns the lines ordered by record key, row key and field name, or an empty list when no row
// matches. An empty `format` is allowed and leaves the values of dictionary items blank.
QList<Line> Read(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey,
                 const Formatter& format)
{
    RecordsetPtr supp;
    {
        // The scratch table has to exist just until the query is opened. The static cursor keeps
        // its own set of rows, so the loop below can read it after the table is dropped at the end
        // of this block.
        ScratchTable scratch(connection);
        // The certification's own key goes in beside those of its children, so its own fields are
        // listed too.
        scratch.Add(certificationSqlKey);
        RecordsetPtr children = dd.GetChildLogicalRecordNames(QStringLiteral("Certification"));
        // The kinds are copied out and the recordset closed before the key lookups start on each
        // of them.
        QStringList kinds;
        for (; children && !ddrs::AtEnd(children); ddrs::MoveNext(children))
            kinds << ddrs::Text(children, QStringLiteral("NextLogicalRecordName"));
        ddrs::Close(children);
        for (const QString& kind : kinds)
            for (const QString& key :
                 dd.GetChildLogicalRecordSqlKeys(QStringLiteral("Certification"), certificationSqlKey, kind, connection))
                scratch.Add(key);
        supp = std::make_shared<db::Recordset>();
        supp->Open(QStringLiteral("select * from Field_Supp where LogicalRecordSqlKey in (select LogicalRecordSqlKey "
                                  "from ") +
                       kScratch + QStringLiteral(") order by LogicalRecordSqlKey, SqlKey, FieldName"),
                   connection, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
    }

    // The dictionary's items once, each field's item found by table and field name.
    RecordsetPtr items = dd.GetAllItemInfo();
    QHash<QString, RecordsetPtr> itemOf;
    QHash<QString, QString> entityOf;
    QHash<QString, QString> recordNameOf;
    // The separator keeps different pairs apart: without it, "AB" with "C" and "A" with "BC" would
    // give the same key. Upper case makes the match independent of letter case.
    const auto itemKey = [](const QString& table, const QString& field) {
        return table.toUpper() + u'\x1f' + field.toUpper();
    };
    // Maps a field to its zero-based position in `items`. If a pair occurs twice, the later
    // position replaces the earlier; with no items the map stays empty and each line falls back to
    // raw names.
    QHash<QString, int> itemRow;
    if (items)
        for (int pos = 0; !ddrs::AtEnd(items); ddrs::MoveNext(items), ++pos)
            itemRow.insert(itemKey(ddrs::Text(items, QStringLiteral("TableName")),
                                   ddrs::Text(items, QStringLiteral("FieldName"))),
                           pos);

    QList<Line> lines;
    RecordsetPtr data;
    QString dataKey;
    QString previousKey;
    QString previousId;
    bool first = true;
    for (; !supp->IsEOF(); supp->MoveNext()) {
        Line line;
        const QString table = ddrs::Text(supp, QStringLiteral("TableName"));
        const QString field = ddrs::Text(supp, QStringLiteral("FieldName"));
        const QString lrKey = ddrs::Text(supp, QStringLiteral("LogicalRecordSqlKey"));
        const QString tableKey = table.toUpper();
        // An empty answer is cached as well, so a table without a logical record is asked about
        // once.
        if (!recordNameOf.contains(tableKey))
            recordNameOf.insert(tableKey, dd.TablenameToLogicalRecordName(table));
        line.logicalRecordName = recordNameOf.value(tableKey);
        // The display id is worked out at the first row of each record and reused for the rest.
        // `first` is needed because an empty key in the first row would equal the initial
        // previousKey.
        if (first || lrKey != previousKey) {
            previousId = line.logicalRecordName.isEmpty()
                             ? QString()
                             : dd.SqlIdToDisplayId(dd.ConvertLogicalRecordSqlKeyToSqlId(lrKey, line.logicalRecordName,
                                                                                          connection));
            previousKey = lrKey;
            first = false;
        }
        line.logicalRecordId = previousId;
        line.level = CLng(ddrs::Value(supp, QStringLiteral("Class")));
        line.classLetter = modKavloUtilities::ClassificationName(line.level).left(1);

        // Each field's item is found once, positioned on a copy of its own.
        RecordsetPtr item;
        const QString key = itemKey(table, field);
        const auto found = itemRow.constFind(key);
        if (found != itemRow.constEnd()) {
            // This reference points into the hash, so nothing may be inserted into itemOf while it
            // is in use; the insert below goes to another hash.
            RecordsetPtr& cached = itemOf[key];
            if (!cached) {
                cached = ddrs::CloneOf(items);
                // The recordset counts positions from 1 and the map from 0, so the first item,
                // stored as 0, is found at 1.
                cached->SetAbsolutePosition(found.value() + 1);
                entityOf.insert(key, dd.EntityToDisplayName(ddrs::Text(cached, QStringLiteral("ParentEntity"))));
            }
            item = cached;
            line.entity = entityOf.value(key);
            line.itemName = ddrs::Text(item, QStringLiteral("Label"));
        } else {
            // A field unknown to the dictionary is still listed, under its table and field names.
            line.entity = table;
            line.itemName = field;
        }

        // The row's table and key come from stored rows (and exchange files): only a table of
        // the dictionary and a key of it reach SQL; anything else shows no value.
        // A row's fields follow one another (the list is sorted by key), so each row is read once.
        const QString rowKey = table.toUpper() + u'\x1f' + ddrs::Text(supp, QStringLiteral("SqlKey"));
        // Three classified fields of one row cost a single query. The first row always differs,
        // since a row key contains the separator and the initial dataKey is empty.
        if (rowKey != dataKey) {
            ddrs::Close(data);
            // Noted before the attempt, so a row that fails is not tried again for its remaining
            // fields.
            dataKey = rowKey;
            try {
                const QString key = dd.CheckedTableKey(table, ddrs::Text(supp, QStringLiteral("SqlKey")), connection);
                data = ddrs::OpenReadOnly(connection, QStringLiteral("select * from ") + table +
                                                          QStringLiteral(" where ") + key);
            } catch (const VbError&) {
                // Drops the previous row's recordset, whose values would otherwise appear under
                // this row.
                data.reset();
            }
        }
        if (data) {
            // Dictionary items are rendered by the caller's formatter; other fields show their
            // stored text, with null and empty as blank.
            if (item) {
                line.value = Cut(format ? format(item, data) : QString());
            } else if (!ddrs::AtEnd(data) && ddrs::HasField(data, field)) {
                const Variant v = ddrs::Value(data, field);
                line.value = Cut(IsNull(v) || IsEmpty(v) ? QString() : CStr(v));
            }
        }
        lines << line;
    }
    ddrs::Close(data);
    // The clones are separate recordsets, so each is closed in addition to the one they were made
    // from.
    for (RecordsetPtr& item : itemOf)
        ddrs::Close(item);
    ddrs::Close(supp);
    ddrs::Close(items);
    return lines;
}

}  // namespace ClassifiedItems
