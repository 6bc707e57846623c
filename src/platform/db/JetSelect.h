#pragma once
// Inside of the Jet SQL translation: SELECT statements and table expressions.
#include "JetParser.h"

namespace db::jet {

// A FROM clause as a tree: a table (sql, name, alias) or a join of two.
struct FromNode {
    QString sql;      // a table: its SQLite text with alias
    QString name;     // a table: its name; empty for a derived table
    QString alias;
    QString joinType; // a join: "INNER JOIN", "LEFT JOIN", "RIGHT JOIN"
    QString on;       // a join: the SQLite condition
    std::shared_ptr<FromNode> left, right;

    FromNode() = default;
    ~FromNode();  // a long run of joins is freed without recursing once per join
    FromNode(const FromNode&) = delete;
    FromNode& operator=(const FromNode&) = delete;

    QString Emit() const;
    // The tables in order and the join conditions; outer is set when any join is not inner.
    void Flatten(std::vector<const FromNode*>& tables, QStringList& conditions, bool& outer) const;
    QString RefName() const { return alias.isEmpty() ? name : alias; }
};

std::shared_ptr<FromNode> ParseTablePrimary(Parser& p);
std::shared_ptr<FromNode> ParseTableExpr(Parser& p);
QString ParseFromList(Parser& p, bool* several = nullptr);
// A whole SELECT (with UNION and ORDER BY). into receives the INTO table; null refuses INTO.
QString SelectStatement(Parser& p, QString* into);

}  // namespace db::jet
