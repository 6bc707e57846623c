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
    for (int level = 0; level < 32 && row && !ddrs::AtEnd(row); ++level) {
        const QString kind = dd.TablenameToLogicalRecordName(table);
        if (kind.isEmpty())
            return QString();
        if (dd.LogicalRecordToBaseTablename(kind).compare(table, Qt::CaseInsensitive) == 0)
            return QStringLiteral("the ") + kind + QLatin1Char(' ') +
                   QuotedText(dd.SqlIdToDisplayId(dd.MakeLogicalRecordSqlId(kind, row)), 200);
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
    QSet<QString> inFile;
    for (const QString& table : ImportList::TablesOfKindAndChildren(dd, logicalRecordName))
        inFile.insert(table.toUpper());
    // The tables as the clean-up walks them: from the top table down the relations whose rows go
    // with their parent row.
    QStringList walk{dd.LogicalRecordToBaseTablename(logicalRecordName)};
    QSet<QString> seen{walk.first().toUpper()};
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
            if (!seen.contains(child.toUpper())) {
                seen.insert(child.toUpper());
                walk << child;
            }
            const Pairs pairs = FieldsOf(dd, join);
            // The rows the clean-up would delete, by the clean-up's own rule.
            const QString orphan = dd.CleanupOrphanCondition(parent, join, QStringLiteral("c"));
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
