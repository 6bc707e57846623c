// Recordsets: criteria filters answered from an index of a text column. The dictionary looks
// up its cached tables by name thousands of times ("TableName = 'Stations' and FieldName =
// 'Name'"); examining only the rows that hold the name keeps each look-up from reading the
// whole table.
#include "RecordsetData.h"

#include <algorithm>

namespace db {

namespace {

bool IsAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

bool IsComparison(const QString& op)
{
    for (const char* known : {"=", "<>", "<", ">", "<=", ">="})
        if (op == QLatin1String(known))
            return true;
    return false;
}

struct Lookup {
    size_t field;
    QString key;
};

// The terms of an AND chain, each a simple one; false at the first term of another form. The
// lookups receive the "column = 'ASCII text'" terms.
bool SimpleTerms(const RecordsetData& data, const jet::Node& filter, std::vector<Lookup>& lookups)
{
    std::vector<const jet::Node*> pending{&filter};
    while (!pending.empty()) {
        const jet::Node& n = *pending.back();
        pending.pop_back();
        if (n.kind == jet::Node::Binary && n.op == QLatin1String("AND") &&
            n.kids.size() == 2) {
            pending.push_back(n.kids[0].get());
            pending.push_back(n.kids[1].get());
            continue;
        }
        if (n.kind == jet::Node::IsNull && n.kids.size() == 1 && n.kids[0]->kind == jet::Node::Column &&
            CriteriaField(data, *n.kids[0]) >= 0)
            continue;
        if (n.kind != jet::Node::Binary || !IsComparison(n.op) || n.kids.size() != 2)
            return false;
        const jet::Node* column = n.kids[0].get();
        const jet::Node* literal = n.kids[1].get();
        if (column->kind != jet::Node::Column)
            std::swap(column, literal);
        if (column->kind != jet::Node::Column || literal->kind != jet::Node::Literal)
            return false;
        const int field = CriteriaField(data, *column);
        if (field < 0)
            return false;
        if (n.op == QLatin1String("=") && literal->value.metaType().id() == QMetaType::QString) {
            const QString text = literal->value.toString();
            if (IsAscii(text))
                lookups.push_back({size_t(field), text.toLower()});
        }
    }
    return true;
}

}  // namespace

int CriteriaField(const RecordsetData& data, const jet::Node& column)
{
    const QString name = column.parts.join(u'.');
    for (const QString& candidate : {name, column.parts.last()})
        for (size_t i = 0; i < data.defs.size(); ++i)
            if (data.defs[i].name.compare(candidate, Qt::CaseInsensitive) == 0)
                return int(i);
    return -1;
}

const TextIndex& RecordsetData::textIndex(size_t field)
{
    const auto found = textIndexes.find(field);
    if (found != textIndexes.end())
        return found->second;
    TextIndex& index = textIndexes[field];
    for (size_t r = 0; r < rows.size(); ++r) {
        const Cell& cell = cells.row(r)[field];
        // A Null never equals a text, so its row never passes.
        if (cell.kind == Cell::Null || cell.kind == Cell::Empty)
            continue;
        // Two texts compare without regard to case; a number or a date may equal a text that
        // reads as one, and other alphabets fold case in ways of their own: those rows are
        // always examined.
        if (cell.kind == Cell::Text && IsAscii(texts[cell.index]))
            index.rows[texts[cell.index].toLower()].push_back(int(r));
        else
            index.others.push_back(int(r));
    }
    return index;
}

bool IndexedCandidates(RecordsetData& data, const jet::Node& filter, std::vector<int>& rows)
{
    std::vector<Lookup> lookups;
    if (!SimpleTerms(data, filter, lookups) || lookups.empty())
        return false;
    static const std::vector<int> none;
    const std::vector<int>* best = nullptr;
    const std::vector<int>* others = nullptr;
    for (const Lookup& lookup : lookups) {
        const TextIndex& index = data.textIndex(lookup.field);
        const auto bucket = index.rows.constFind(lookup.key);
        const std::vector<int>* holding = bucket == index.rows.constEnd() ? &none : &*bucket;
        if (!best || holding->size() + index.others.size() < best->size() + others->size()) {
            best = holding;
            others = &index.others;
        }
    }
    rows.clear();
    rows.reserve(best->size() + others->size());
    std::merge(best->begin(), best->end(), others->begin(), others->end(), std::back_inserter(rows));
    return true;
}

}  // namespace db
