/*
 * Looks through an import database for the first row that the clean-up would delete, and words a
 * refusal that names it. The dictionary supplies the tables, their relations and the clean-up's
 * own conditions, so the check and the clean-up go by the same rules. Refusal walks the tables
 * from the top one down and runs one "top 1" query for each condition. A row found is described by
 * its linking fields (FieldsOf) and by the record it sits in (RecordOf, which climbs the relations
 * the other way). An empty string means that no such row was found.
 */
#include "exchange/ImportStrayRows.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ImportList.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"

#include <QSet>
#include <QStringList>

#include <utility>
#include <vector>

namespace ImportStrayRows {

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;  // parent field, child field

// The pairs keep the parent's field first and the child's second; callers rely on that side when
// they pick which column to read from a row. A relation without field rows gives an empty list.
Pairs FieldsOf(clsDD_Dsp& dd, const QString& joinName)
{
    Pairs pairs;
    RecordsetPtr fields = dd.GetRelationFields(joinName);
    for (; fields && !ddrs::AtEnd(fields); ddrs::MoveNext(fields))
        pairs.emplace_back(ddrs::Text(fields, QStringLiteral("Field1")).trimmed(),
                           ddrs::Text(fields, QStringLiteral("Field2")).trimmed());
    ddrs::Close(fields);
    return pairs;
}

// The record a row of `table` belongs to, found up its tables' parent relations: "the
// Certification AF - Told - 4 - ..."; "" when the way up breaks.
QString RecordOf(clsDD_Dsp& dd, const ConnectionPtr& import, QString table, RecordsetPtr row)
{
    // The limit of 32 levels ends the climb if the parent relations run in a circle. An empty row
    // ends it too: the parent row asked for below was not in the import database.
    for (int level = 0; level < 32 && row && !ddrs::AtEnd(row); ++level) {
        const QString kind = dd.TablenameToLogicalRecordName(table);
        if (kind.isEmpty())
            return QString();
        // The climb ends at the base table of the kind, because the record's name is made from a
        // row of that table.
        if (dd.LogicalRecordToBaseTablename(kind).compare(table, Qt::CaseInsensitive) == 0)
            return QStringLiteral("the ") + kind + QLatin1Char(' ') +
                   QuotedText(dd.SqlIdToDisplayId(dd.MakeLogicalRecordSqlId(kind, row)), 200);
        // The parent relation is looked up by table and kind together, so that an entry of the
        // same table under another kind is not taken.
        QString join;
        RecordsetPtr tables = dd.GetAllLogicalRecordTableNames();
        for (; !ddrs::AtEnd(tables); ddrs::MoveNext(tables))
            if (ddrs::Text(tables, QStringLiteral("TableName")).compare(table, Qt::CaseInsensitive) == 0 &&
                ddrs::Text(tables, QStringLiteral("LogicalRecordName")) == kind)
                join = ddrs::Text(tables, QStringLiteral("ParentRelation"));
        ddrs::Close(tables);
        QString parent;
        RecordsetPtr relations = dd.GetParentRelations(table);
        for (; relations && !ddrs::AtEnd(relations); ddrs::MoveNext(relations))
            if (ddrs::Text(relations, QStringLiteral("JoinName")) == join)
                parent = ddrs::Text(relations, QStringLiteral("Table1")).trimmed();
        ddrs::Close(relations);
        if (join.isEmpty() || parent.isEmpty())
            return QString();
        QStringList match;
        // For the pairs (A, X) and (B, Y) the parent is sought where A equals this row's X and B
        // equals its Y. The values must be read before the row is closed below.
        for (const auto& [f1, f2] : FieldsOf(dd, join))
            match << f1 + QStringLiteral(" = ") + clsDD_Dsp::SqlLiteral(ddrs::Value(row, f2));
        ddrs::Close(row);
        row = ddrs::OpenReadOnly(import, QStringLiteral("select top 1 * from ") + parent + QStringLiteral(" where ") +
                                             match.join(QStringLiteral(" and ")));
        table = parent;
    }
    ddrs::Close(row);
    return QString();
}

}  // namespace

QString Refusal(clsDD_Dsp& dd, const ConnectionPtr& import, const QString& logicalRecordName)
{
    // Despite its name, the set comes from the dictionary and not from the file: the tables of the
    // kind and its child kinds, whether or not the file has rows for them. Names are kept in upper
    // case, so each look-up must convert its name too.
    QSet<QString> inFile;
    for (const QString& table : ImportList::TablesOfKindAndChildren(dd, logicalRecordName))
        inFile.insert(table.toUpper());
    // A parent row the clean-up deletes, reaching `table` by viaJoin, for having no child row in
    // it (a line without links): it would go with all its own rows.
    const auto childless = [&](const QString& table, const QString& viaJoin) {
        // The alias passed here must be the one the query below gives the parent table, as the
        // condition is written with it.
        for (const clsDD_Dsp::ChildlessRule& rule : dd.CleanupChildlessConditions(table, viaJoin, QStringLiteral("p"))) {
            if (!inFile.contains(rule.parentTable.toUpper()))
                continue;
            RecordsetPtr lone;
            try {
                lone = ddrs::OpenReadOnly(import, QStringLiteral("select top 1 p.* from ") + rule.parentTable +
                                                      QStringLiteral(" p where ") + rule.condition);
            } catch (const VbError&) {
                continue;  // a table the import database lacks holds no rows
            }
            if (ddrs::AtEnd(lone)) {
                ddrs::Close(lone);
                continue;
            }
            QStringList parts, fields;
            for (const auto& [f1, f2] : FieldsOf(dd, rule.joinName)) {
                // The row at hand is the parent, so its values are read by the first field of each
                // pair; the orphan check further down reads a child row and takes the second.
                parts << f1 + QStringLiteral(" = ") + QuotedText(clsDD_Dsp::SqlLiteral(ddrs::Value(lone, f1)), 100);
                fields << f1;
            }
            // This comes after the values are read: RecordOf shares the recordset and closes it
            // when it climbs to a parent.
            const QString record = RecordOf(dd, import, rule.parentTable, lone);
            return QStringLiteral("A ") + rule.parentTable + QStringLiteral(" row of the file (") +
                   parts.join(QStringLiteral(", ")) + (record.isEmpty() ? QString() : QStringLiteral(", in ") + record) +
                   QStringLiteral(") has no ") + table + QStringLiteral(" row of the file with its ") +
                   fields.join(QStringLiteral(" and ")) + QStringLiteral(", and the record cannot hold it without one.");
        }
        return QString();
    };
    // The tables as the clean-up walks them: from the top table down the relations whose rows go
    // with their parent row.
    QStringList walk{dd.LogicalRecordToBaseTablename(logicalRecordName)};
    // The top table is reached by no relation, hence the empty join name.
    if (const QString why = childless(walk.first(), QString()); !why.isEmpty())
        return why;
    QSet<QString> seen{walk.first().toUpper()};
    // The list grows while it is walked, so the loop goes by index and asks for the size each
    // time. The parent's name is copied, since appending may move the list's elements.
    for (qsizetype i = 0; i < walk.size(); ++i) {
        const QString parent = walk[i];
        RecordsetPtr relations = dd.GetChildRelations(parent);
        std::vector<std::pair<QString, QString>> children;  // join, child table
        for (; relations && !ddrs::AtEnd(relations); ddrs::MoveNext(relations))
            if (ddrs::Flag(relations, QStringLiteral("CascadeDelete")))
                children.emplace_back(ddrs::Text(relations, QStringLiteral("JoinName")).trimmed(),
                                      ddrs::Text(relations, QStringLiteral("Table2")).trimmed());
        ddrs::Close(relations);
        for (const auto& [join, child] : children) {
            if (!inFile.contains(child.toUpper()))
                continue;
            // Only the walk is limited to one visit per table, not the checks. A table C under
            // both A and B is walked once, yet its rows are tested against A and against B. This
            // also ends the walk when relations form a circle.
            if (!seen.contains(child.toUpper())) {
                seen.insert(child.toUpper());
                walk << child;
            }
            if (const QString why = childless(child, join); !why.isEmpty())
                return why;
            const Pairs pairs = FieldsOf(dd, join);
            // The rows the clean-up would delete, by the clean-up's own rule.
            const QString orphan = dd.CleanupOrphanCondition(parent, join, QStringLiteral("c"));
            // Without a condition there is nothing to ask the database, and without field pairs
            // the message could not say which link is broken.
            if (pairs.empty() || orphan.isEmpty())
                continue;
            QStringList parts;
            RecordsetPtr stray;
            try {
                stray = ddrs::OpenReadOnly(import, QStringLiteral("select top 1 c.* from ") + child + QStringLiteral(" c where ") +
                                                       orphan);
            } catch (const VbError&) {
                continue;  // a table the import database lacks holds no rows
            }
            if (ddrs::AtEnd(stray)) {
                ddrs::Close(stray);
                continue;
            }
            QStringList fields;
            for (const auto& [f1, f2] : pairs) {
                // With the pairs (ID, ID) and (No, LineNo) the message lists the stray row's ID
                // and LineNo, and then speaks of "its ID and LineNo".
                parts << f2 + QStringLiteral(" = ") + QuotedText(clsDD_Dsp::SqlLiteral(ddrs::Value(stray, f2)), 100);
                fields << f2;
            }
            const QString record = RecordOf(dd, import, child, stray);
            return QStringLiteral("A ") + child + QStringLiteral(" row of the file (") + parts.join(QStringLiteral(", ")) +
                   (record.isEmpty() ? QString() : QStringLiteral(", in ") + record) + QStringLiteral(") has no ") + parent +
                   QStringLiteral(" row of the file with its ") + fields.join(QStringLiteral(" and ")) +
                   QStringLiteral(", so the record cannot hold it.");
        }
    }
    return QString();
}

}  // namespace ImportStrayRows
