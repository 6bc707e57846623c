// Fields: definitions, values of the current row, the Fields collection, declared types.
#include "Field.h"

#include "DbError.h"
#include "Recordset.h"
#include "RecordsetData.h"

#include <algorithm>

namespace db {

// A Field holds no copy of its definition: the getters below look it up by index at each call, so
// a change to the recordset's definitions shows at once in Field objects already handed out.
const FieldDef& Field::def() const { return m_rs->def(m_index); }
QString Field::Name() const { return def().name; }
int Field::Type() const { return def().type; }
long Field::DefinedSize() const { return def().definedSize; }
long Field::Attributes() const { return def().attributes; }
int Field::Precision() const { return def().precision; }
int Field::NumericScale() const { return def().numericScale; }
QString Field::BaseTableName() const { return def().baseTable; }
QString Field::BaseColumnName() const { return def().baseColumn; }
bool Field::IsAutoIncrement() const { return def().autoIncrement; }
Variant Field::Value() const
{
    // The walk over a set reads every field of every row: an open set, on a row, with no change
    // since its view was built, is read here directly.
    const Recordset& rs = *m_rs;
    // m_view is dereferenced before m_open is tested, so it has to point to a view even while the
    // recordset is closed.
    const Recordset::View& v = *rs.m_view;
    // pos counts within the view, and rows turns it into the number of a stored row: with rows {4,
    // 7} and pos 1, stored row 7 is read. If seen differs from the data's version, that mapping
    // may be out of date, so this case, like BOF, EOF or a deleted row, goes to Recordset::value
    // below.
    if (rs.m_open && v.seen == rs.m_data->version && v.onDeleted < 0 && v.pos >= 0 && v.pos < long(v.rows.size()))
        return rs.m_data->value(v.rows[size_t(v.pos)], size_t(m_index));
    return rs.value(m_index);
}
void Field::SetValue(const Variant& value) { m_rs->setValue(m_index, value); }
Variant Field::OriginalValue() const { return m_rs->originalValue(m_index); }

void Field::SetPrecision(int precision)
{
    // The closed check comes before the write. The precision goes into the recordset's own
    // definition, where Precision() reads it back.
    m_rs->requireClosed();
    m_rs->m_data->defs[size_t(m_index)].precision = precision;
}

void Field::SetNumericScale(int scale)
{
    m_rs->requireClosed();
    m_rs->m_data->defs[size_t(m_index)].numericScale = scale;
}

namespace {

// The first field named name (without regard to case), or the field "Table.Column" names.
int findField(const std::vector<FieldDef>& defs, const QString& name)
{
    // The whole name is tried first, so a column whose own name contains a dot wins over the split
    // into table and column. Among duplicates the lowest index wins.
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    // "Table.Column" or "Alias.Column" also finds a column that is named alone, or one that is
    // named by its alias when the table's own name is asked for.
    const int dot = int(name.lastIndexOf(u'.'));
    // The split is at the last dot: "main.Item.Kind" gives table "main.Item" and column "Kind". A
    // name that starts with its only dot has no table part and is not split.
    if (dot > 0) {
        const QString table = name.left(dot), column = name.mid(dot + 1);
        // table has at least one character here, so a column with an empty baseTable cannot match
        // by the first comparison.
        const auto sameTable = [&](const FieldDef& d) {
            return d.baseTable.compare(table, Qt::CaseInsensitive) == 0 ||
                   (!d.qualifier.isEmpty() && d.qualifier.compare(table, Qt::CaseInsensitive) == 0);
        };
        // The underlying column goes first: with Kind selected from Item under the name K,
        // "Item.Kind" finds it although no field is called Kind.
        for (size_t i = 0; i < defs.size(); ++i)
            if (defs[i].baseColumn.compare(column, Qt::CaseInsensitive) == 0 && sameTable(defs[i]))
                return int(i);
        // Next comes the name the field shows. A column without a base table, such as an
        // expression, is accepted whatever table was asked for, so "Item.Total" finds a computed
        // Total.
        for (size_t i = 0; i < defs.size(); ++i)
            if (defs[i].name.compare(column, Qt::CaseInsensitive) == 0 && (defs[i].baseTable.isEmpty() || sameTable(defs[i])))
                return int(i);
    }
    return -1;
}

}  // namespace

QHash<QString, int> FieldNames(const std::vector<FieldDef>& defs)
{
    QHash<QString, int> names;
    names.reserve(qsizetype(defs.size()));
    // The keys are exact spellings, but the value is the first match without regard to case:
    // fields "Kind" and "KIND" both lead to index 0, the same answer findField gives for either.
    for (const FieldDef& d : defs)
        if (!names.contains(d.name))
            names.insert(d.name, findField(defs, d.name));
    return names;
}

// The range check belongs here because field() does none, and m_fields may hold more places than
// the current set has fields.
Field& FieldList::itemAt(int index)
{
    if (index < 0 || index >= Count())
        throw DbError(errItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return field(index);
}

int FieldList::indexOf(const QString& name) const
{
    // A name as a column spells it is found through a table made once per set of fields; any
    // other spelling ("Alias.Column", another case) is looked for once and then kept in that
    // table too.
    RecordsetData& data = *m_rs->m_data;
    // Only the number of definitions is compared: when Append takes them from 3 to 4 the table is
    // made anew, while exchanging definitions at an equal count does not trigger that here.
    if (data.namesFor != data.defs.size()) {
        data.names = FieldNames(data.defs);
        data.namesFor = data.defs.size();
    }
    int found = -1;
    const auto it = data.names.constFind(name);
    if (it != data.names.constEnd()) {
        found = it.value();
    } else {
        found = findField(data.defs, name);
        // Misses are not stored, so unknown names cannot fill the table; each is searched for
        // again.
        if (found >= 0)
            data.names.insert(name, found);
    }
    return found;
}

// Looks in the small m_hits cache before the name table of indexOf. The result may be -1 or an
// index beyond the collection, so a caller has to check the range, as itemNamed does.
int FieldList::lookup(const QString& name) const
{
    for (const NameHit& hit : m_hits)
        if (sameName(hit, name))
            return hit.field->m_index;
    const int found = indexOf(name);
    if (found < 0 || found >= m_count)  // a field not (yet) in the collection is not kept
        return found;
    const size_t slot = hitSlot(name);
    // A taken slot falls back to its neighbour: slot ^ 1 pairs 4 with 5 and 5 with 4. This needs
    // an even number of entries in m_hits, or the last slot's neighbour would lie outside.
    size_t place = !m_hits[slot].field ? slot : slot ^ 1;
    if (m_hits[place].field) {
        const auto free = std::find_if(m_hits.begin(), m_hits.end(), [](const NameHit& hit) { return !hit.field; });
        // With both places taken, any free entry will do; only a full cache evicts, in turn. With
        // 8 entries and m_evict at 9, entry 1 is replaced.
        place = free != m_hits.end() ? size_t(free - m_hits.begin()) : size_t(m_evict++) % m_hits.size();
    }
    // The address stays good when m_fields grows, because resizing moves the unique_ptrs and not
    // the Field objects they own.
    m_hits[place] = {name, &field(found)};
    return found;
}

// The index is taken as already looked up; name serves only the error text. Both -1 and an index
// past the end are refused.
Field& FieldList::itemNamed(const QString& name, int index)
{
    if (index < 0 || index >= Count())
        throw DbError(errItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal. (%1)").arg(name));
    return field(index);
}

void FieldList::Append(const QString& name, int type, long definedSize, long attributes)
{
    m_rs->requireClosed();
    // Both refusals come before the definition is added, so a failed Append leaves the list as it
    // was.
    if (IndexOf(name) >= 0)
        throw DbError(errObjectOpen, QStringLiteral("A field named '%1' already exists.").arg(name));
    FieldDef d;
    d.name = name;
    d.type = type;
    d.definedSize = definedSize;
    // Only adFldUnspecified brings in the defaults; an explicit 0 is kept and means no attributes.
    d.attributes = attributes == adFldUnspecified ? (adFldUpdatable | adFldIsNullable | adFldMayBeNull) : attributes;
    m_rs->m_data->defs.push_back(d);
    m_rs->m_data->fabricated = true;
    // This must follow push_back, so that the count takes in the new field; it also empties the
    // hit cache.
    rebuild(int(m_rs->m_data->defs.size()));
}

Field& FieldList::field(int index) const
{
    // Creates the Field on first use, even though the method is const. The index is not checked,
    // so callers must have compared it with the count.
    std::unique_ptr<Field>& f = m_fields[size_t(index)];
    if (!f)
        f.reset(new Field(m_rs, index));
    return *f;
}

void FieldList::rebuild(int count)
{
    // A field is only its recordset and its place: it is made when first asked for, and one made
    // for an earlier open serves again.
    if (size_t(count) > m_fields.size())
        m_fields.resize(size_t(count));
    // m_fields never shrinks: going from 5 fields to 3 leaves 5 places and m_count 3, so m_count
    // is the limit to test against. The cached hits go because a name may now stand at another
    // index.
    m_count = count;
    m_hits = {};
}

// Reduces the declared type to its first word and picks the type by it: "varchar(50) COLLATE
// NOCASE" becomes "VARCHAR(50)", then size 50 and base "VARCHAR", hence adVarWChar of 50.
// Attribute bits are only added and autoIncrement is only ever turned on, so d should come in
// without leftovers from another column.
void TypeFromDeclared(const QString& declared, FieldDef& d)
{
    QString t = declared.trimmed().toUpper();
    const int collate = int(t.indexOf(QLatin1String(" COLLATE")));
    if (collate >= 0)
        t = t.left(collate).trimmed();
    int size = -1, scale = -1;
    const int paren = int(t.indexOf(u'('));
    if (paren >= 0) {
        const QString inner = t.mid(paren + 1, t.indexOf(u')') - paren - 1);
        const QStringList nums = inner.split(u',');
        // A size that is no number becomes 0, which the branches below treat like a missing one:
        // TEXT(MAX) ends as long text.
        size = nums.value(0).trimmed().toInt();
        if (nums.size() > 1)
            scale = nums[1].trimmed().toInt();
        t = t.left(paren).trimmed();
    }
    // Further words are ignored, so "DOUBLE PRECISION" counts as DOUBLE. An empty declaration
    // matches no branch and ends as adVariant.
    const QString base = t.section(u' ', 0, 0);
    auto set = [&](int type, long sz, int prec = 255, int sc = 255) {
        d.type = type;
        d.definedSize = sz;
        d.precision = prec;
        d.numericScale = sc;
    };
    if (base == u"TEXT" || base == u"VARCHAR" || base == u"CHAR" || base == u"NVARCHAR" || base == u"NCHAR" ||
        base == u"CHARACTER" || base == u"STRING") {
        if (size > 0) set(adVarWChar, size);
        else { set(adLongVarWChar, 536870910); d.attributes |= adFldLong; }
    } else if (base == u"MEMO" || base == u"LONGTEXT" || base == u"CLOB") {
        set(adLongVarWChar, 536870910);
        d.attributes |= adFldLong;
    } else if (base == u"INTEGER" || base == u"INT" || base == u"LONG" || base == u"COUNTER" || base == u"AUTOINCREMENT") {
        set(adInteger, 4, 10);
        d.attributes |= adFldFixed;
        // Of the names sharing this branch, only COUNTER and AUTOINCREMENT mark the field as
        // self-numbering; INTEGER leaves the flag as it was.
        if (base != u"INTEGER" && base != u"INT" && base != u"LONG")
            d.autoIncrement = true;
    } else if (base == u"BIGINT") {
        set(adBigInt, 8, 19);
        d.attributes |= adFldFixed;
    } else if (base == u"SMALLINT" || base == u"SHORT") {
        set(adSmallInt, 2, 5);
        d.attributes |= adFldFixed;
    } else if (base == u"TINYINT" || base == u"BYTE") {
        set(adUnsignedTinyInt, 1, 3);
        d.attributes |= adFldFixed;
    } else if (base == u"REAL" || base == u"DOUBLE" || base == u"FLOAT" || base == u"NUMBER") {
        set(adDouble, 8, 15);
        d.attributes |= adFldFixed;
    } else if (base == u"SINGLE" || base == u"FLOAT4") {
        set(adSingle, 4, 7);
        d.attributes |= adFldFixed;
    } else if (base == u"CURRENCY" || base == u"MONEY") {
        set(adCurrency, 8, 19);
        d.attributes |= adFldFixed;
    } else if (base == u"DATETIME" || base == u"DATE" || base == u"TIME" || base == u"TIMESTAMP") {
        set(adDate, 8);
        d.attributes |= adFldFixed;
    } else if (base == u"YESNO" || base == u"BOOLEAN" || base == u"BIT" || base == u"LOGICAL") {
        set(adBoolean, 2);
        d.attributes |= adFldFixed;
    } else if (base == u"GUID") {
        set(adGUID, 16);
        d.attributes |= adFldFixed;
    } else if (base == u"DECIMAL" || base == u"NUMERIC") {
        set(adNumeric, 19, size > 0 ? size : 18, scale >= 0 ? scale : 0);
        // DECIMAL(10,2) gives precision 10 and scale 2, a bare DECIMAL 18 and 0; definedSize is 19
        // either way.
        d.attributes |= adFldFixed;
    } else if (base == u"BINARY" || base == u"VARBINARY") {
        set(adVarBinary, size > 0 ? size : 510);
    } else if (base == u"BLOB" || base == u"LONGBINARY") {
        set(adLongVarBinary, 1073741823);
        // The long flag goes with BLOB as with MEMO and unsized TEXT; VARBINARY without a size
        // gets 510 and no flag.
        d.attributes |= adFldLong;
    } else {
        set(adVariant, 16);
    }
}

}  // namespace db
