#pragma once
// The node clipboard text: one "|"-separated text that names a node of a record tree, put on the
// clipboard under the private format "KavloTreeView_Node" by Copy, Cut and drags, and read back by
// Paste in any tree window. The text comes from outside the program (any program can write the
// format), so a reader trusts nothing in it: the row it names must exist, and its key, entity and
// logical record are worked out again from the database.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;

namespace TreeClipboard {

QString FormatName();

// The message that tells the user why a node text is refused (`reason` from Read).
QString RefusalMessage(const QString& reason);

// Number of node cells carried (Entity .. NewNode); a text from Copy has 4 + 16 fields.
inline constexpr int NodeCellCount = 16;
// Fields every reader needs (cut flag .. LogicalRecordSqlKey); a station added from another
// certification writes only these.
inline constexpr int RequiredFields = 9;
// Longer texts are not node texts.
inline constexpr int MaxTextLength = 65536;

// The text Copy and Cut write: cut flag, the window's logical record, root table and key, then
// the node's 16 cells.
QString NodeText(bool cut, const QString& windowLogicalRecordName, const QString& rootTableName,
                 const QString& windowLogicalRecordSqlKey, const QStringList& nodeCells);

// A key text "Field = literal [and Field = literal ...]" split into its values. Only numbers
// and quoted texts count as literals; False for anything else (an operator, a function, a
// second condition, a field named twice).
bool ParseSqlKey(const QString& sqlKey, QList<QPair<QString, Variant>>& parts);

// A node text that was accepted, with what the database says about its source row.
struct NodeSource
{
    bool cut = false;
    QString entity;               // field 4, checked against the dictionary
    QString tableName;            // the entity's table (field 5 must name it)
    QString sqlKey;               // made again from the row found
    QString logicalRecordName;    // the logical record the row belongs to, from the dictionary
    QString logicalRecordSqlKey;  // the top row of that logical record, found from the row
};

// Reads a node text: at least 9 fields, a cut flag of "True" or "False", an entity the dictionary
// knows whose table is field 5, a well-formed key of that table's key fields, and a row that
// exists. False with the reason otherwise. Never runs any part of the text as SQL.
bool Read(const QString& text, clsDD_Dsp& dd, const ConnectionPtr& data, NodeSource& source, QString* reason = nullptr);

// The SqlKey of the top row of `logicalRecord` that holds the row of `table` named by `sqlKey`
// (the key itself for the base table), followed up the logical record's parent relations; "" when
// the chain breaks.
QString FindLogicalRecordSqlKey(clsDD_Dsp& dd, const ConnectionPtr& data, const QString& logicalRecord,
                                const QString& table, const QString& sqlKey);

}  // namespace TreeClipboard
