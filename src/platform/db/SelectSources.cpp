// Which table or alias each column of a query comes from, as its SELECT list names it: two
// aliases of one table ("TxStn.*, RxStn.*") give columns of one base table that must stay apart.
#include "RecordsetData.h"

#include <QSet>

namespace db {

QList<JetSelectItem> jet::SelectItems(const std::vector<jet::Token>& toks)
{
    QList<JetSelectItem> items;
    size_t i = 0;
    if (toks.empty() || !toks[0].is("SELECT"))
        return items;
    ++i;
    if (i < toks.size() && (toks[i].is("DISTINCT") || toks[i].is("DISTINCTROW") || toks[i].is("ALL")))
        ++i;
    if (i < toks.size() && toks[i].is("TOP"))
        i += 2;
    const auto isName = [&](size_t k) { return toks[k].kind == jet::Tok::Name || toks[k].kind == jet::Tok::Word; };
    int depth = 0;
    size_t start = i;
    for (; i <= toks.size(); ++i) {
        const bool end = i == toks.size() || toks[i].kind == jet::Tok::End ||
                         (depth == 0 && (toks[i].is("FROM") || toks[i].is("INTO")));
        if (end || (depth == 0 && toks[i].op(","))) {
            const size_t n = i - start;
            JetSelectItem item;
            if (n == 3 && isName(start) && toks[start + 1].op(".") && toks[start + 2].op("*")) {
                item.qualifier = toks[start].text;
                item.star = true;
            } else if (n == 3 && isName(start) && toks[start + 1].op(".") && isName(start + 2)) {
                item.qualifier = toks[start].text;
            } else if (n == 1 && toks[start].op("*")) {
                item.known = false;
            }
            items.push_back(item);
            if (end)
                break;
            start = i + 1;
            continue;
        }
        if (toks[i].op("("))
            ++depth;
        else if (toks[i].op(")"))
            --depth;
    }
    return items;
}

void AssignQualifiers(const QList<JetSelectItem>& sources, std::vector<FieldDef>& defs)
{
    size_t col = 0;
    for (const JetSelectItem& item : sources) {
        if (col >= defs.size() || !item.known)
            return;
        if (!item.star) {
            defs[col++].qualifier = item.qualifier;
            continue;
        }
        // A "Q.*" covers the run of its table's columns; a column name met again starts the next run.
        const QString table = defs[col].baseTable;
        if (table.isEmpty())
            return;
        QSet<QString> seen;
        while (col < defs.size() && defs[col].baseTable.compare(table, Qt::CaseInsensitive) == 0 &&
               !seen.contains(defs[col].baseColumn.toLower())) {
            seen.insert(defs[col].baseColumn.toLower());
            defs[col++].qualifier = item.qualifier;
        }
    }
}

}  // namespace db
