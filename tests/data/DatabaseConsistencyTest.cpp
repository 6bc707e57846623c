// Consistency of the databases the build makes: the dictionary (DD_Dsp.mdb) must describe
// the data schema exactly, every name it uses must be defined, and the rows of the empty
// template and of the demo database must keep the relations and keys it describes.
// Every failure names the offending row.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "SqliteReader.h"
#include "TestPaths.h"

namespace datatest {
namespace {

// Folds a name for comparison. Map keys and set members are stored in this form, so a lookup must
// fold its argument too, or a name spelled with other capitals is missed.
std::string Lower(std::string s)
{
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative numbers,
    // for which its behaviour is undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Null and the empty text give the same result here, which suits the optional columns of the
// dictionary. Code that must tell them apart tests the cell itself or prints it with Show.
std::string Text(const Cell& c) { return c ? *c : std::string(); }

// The quotes keep an empty text ('') distinguishable from a bare Null in a failure message, and
// make stray blanks at either end of a value visible.
std::string Show(const Cell& c) { return c ? "'" + *c + "'" : std::string("Null"); }

// Empty parts are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty part.
// Callers therefore test for an empty list before splitting, since the empty part would be looked
// up as a column name and reported.
std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // No separator follows the last part, so the loop has not stored it yet.
    parts.push_back(cur);
    return parts;
}

// Strips blanks and tabs only; line breaks stay. It lets field lists be written as "A | B" while
// the names are still looked up without the blanks.
std::string Trim(const std::string& s)
{
    // For "  ab " b is 2 and e is 3, so two characters are kept. A text of blanks alone gives npos
    // for both, and the test before substr matters because substr throws for a start past the end.
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Each entry starts on a new line of its own, so the list stands below the test framework's
// failure text. An empty list gives an empty text.
std::string Join(const std::vector<std::string>& lines)
{
    std::ostringstream out;
    for (const auto& l : lines)
        out << "\n  " << l;
    return out.str();
}

// One table as its database declares it. The name keeps the stored spelling for use in SQL and
// messages, while lookups go through the folded keys of the maps.
struct TableInfo {
    std::string name;
    // The folded key serves lookups; the value keeps the declared spelling, which messages print
    // and the comparison of the template with the demo database also takes into account.
    std::map<std::string, std::string> columns;  // lower name -> name
    std::vector<std::string> keys;               // declared primary key, in order
};

using Schema = std::map<std::string, TableInfo>;  // lower table name -> table

// Reads the table names first and then asks SQLite for the columns of each table. The name filter
// leaves out SQLite's internal tables, such as sqlite_sequence, which the dictionary has no reason
// to describe.
Schema ReadSchema(const SqliteReader& db)
{
    Schema schema;
    for (const auto& t : db.Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
        TableInfo info;
        info.name = *t[0];
        std::vector<std::pair<int, std::string>> keys;
        // The table name is passed as a bound value, so it needs no quoting whatever characters it
        // holds.
        for (const auto& c : db.Rows("SELECT name, pk FROM pragma_table_info(?)", {info.name})) {
            info.columns[Lower(*c[0])] = *c[0];
            if (std::stoi(*c[1]) > 0)
                keys.emplace_back(std::stoi(*c[1]), *c[0]);
        }
        // Pairs sort by their number first: (2, b), (1, a) becomes (1, a), (2, b), so the stored
        // key reads a, b.
        std::sort(keys.begin(), keys.end());
        for (const auto& k : keys)
            info.keys.push_back(k.second);
        schema[Lower(info.name)] = info;
    }
    return schema;
}

// Shares three open databases and two schemas among the tests of the suite. They are loaded once,
// and the tests only run SELECT statements on them, so no test depends on another having run
// before it.
class DatabaseConsistency : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The readers must be open before ReadSchema is
    // called on them, so the order of the lines inside the try block matters.
    static void SetUpTestSuite()
    {
        const std::string dir = testsupport::BinaryDir().toStdString() + "/data/";
        // An exception is turned into a text here and reported by SetUp, so each test of the suite
        // fails with the reason in its message.
        try {
            s_dict = std::make_unique<SqliteReader>(dir + "DD_Dsp.mdb");
            s_empty = std::make_unique<SqliteReader>(dir + "Kavlo_Empty.mdb");
            s_demo = std::make_unique<SqliteReader>(dir + "KAVLO.demo.mdb");
            // The empty template supplies the data schema that the dictionary is compared with.
            // The demo database is also read through this schema; DemoDatabaseHasTheTemplateSchema
            // checks that the two agree.
            s_schema = ReadSchema(*s_empty);
            s_dictSchema = ReadSchema(*s_dict);
        } catch (const std::exception& e) {
            s_error = e.what();
        }
    }
    // Releases the readers when the suite ends instead of leaving them to the destruction of
    // static objects at program exit. The schemas are plain values and can stay.
    static void TearDownTestSuite()
    {
        s_dict.reset();
        s_empty.reset();
        s_demo.reset();
    }
    // A fatal failure in SetUp keeps the test body from running. That is why the bodies can
    // dereference s_dict, s_empty and s_demo without testing them for null.
    void SetUp() override { ASSERT_TRUE(s_error.empty()) << s_error << " (build the target kavlo_databases)"; }

    // Looks a data table up without regard to capitals and gives null for an unknown or empty
    // name. The pointer leads into s_schema and stays valid because nothing changes that map once
    // the suite is set up.
    static const TableInfo* Table(const std::string& name)
    {
        auto it = s_schema.find(Lower(name));
        return it == s_schema.end() ? nullptr : &it->second;
    }
    // Entities and items may also describe the dictionary's own tables (for editing the
    // dictionary); those names begin with "DD_Dsp_" and live in the dictionary database.
    static const TableInfo* EntityTable(const std::string& name)
    {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. A name with the prefix is looked up in the dictionary's schema alone and never in
        // the data schema.
        if (Lower(name).rfind("dd_dsp_", 0) == 0) {
            // Language families are named without their "_<language>" suffix.
            for (const auto& n : {Lower(name), Lower(name) + "_en"}) {
                // The exact name is tried first and the English table second: "DD_Dsp_String" is
                // not found as it stands if only its language tables exist, and then resolves to
                // dd_dsp_string_en.
                auto it = s_dictSchema.find(n);
                if (it != s_dictSchema.end())
                    return &it->second;
            }
            return nullptr;
        }
        return Table(name);
    }
    // Gives false for an unknown table as well as for an unknown column, so callers need no
    // separate table test before asking. Both names are compared without regard to capitals.
    static bool EntityHasColumn(const std::string& table, const std::string& column)
    {
        const TableInfo* t = EntityTable(table);
        return t && t->columns.count(Lower(column));
    }
    // The stricter counterpart of EntityHasColumn: it knows data tables only. Relations, logical
    // records and database pick lists are checked with it, so a dictionary table named there
    // counts as unknown.
    static bool HasColumn(const std::string& table, const std::string& column)
    {
        const TableInfo* t = Table(table);
        return t && t->columns.count(Lower(column));
    }
    // Collects the first column of a query as a set of folded names. Null cells are dropped, and a
    // caller has to fold a name before testing whether the set holds it.
    static std::set<std::string> Names(const SqliteReader& db, const std::string& sql)
    {
        std::set<std::string> names;
        for (const auto& r : db.Rows(sql))
            if (r[0])
                names.insert(Lower(*r[0]));
        return names;
    }
    // "Table (Key='v', ...)" for one row of a data table, for messages.
    static std::string RowName(const std::string& table, const std::vector<std::string>& keys, const Row& row)
    {
        // Keys and row run in parallel: row[i] is the value of keys[i]. With table T, key Ord and
        // value 2 the text is "T (Ord='2')". The loop stops at the shorter of the two lists.
        std::string s = table + " (";
        for (size_t i = 0; i < keys.size() && i < row.size(); ++i)
            s += (i ? ", " : "") + keys[i] + "=" + Show(row[i]);
        return s + ")";
    }

    // These own the readers: the dictionary, the empty template and the demo database. After a
    // failed setup those not reached are still null.
    static inline std::unique_ptr<SqliteReader> s_dict, s_empty, s_demo;
    // s_schema describes the empty template and s_dictSchema the dictionary database itself, which
    // is needed for entities that edit the dictionary's own tables.
    static inline Schema s_schema, s_dictSchema;
    // Empty means that setup succeeded; SetUp relies on this before each test.
    static inline std::string s_error;
};

// Works in two passes. The first goes from each dictionary row to its column and notes the pair,
// the second goes from each column of the schema back to the noted pairs.
TEST_F(DatabaseConsistency, FieldRowsAndDataColumnsMatchOneToOne)
{
    std::vector<std::string> problems;
    std::set<std::pair<std::string, std::string>> described;
    for (const auto& r : s_dict->Rows("SELECT TableName, FieldName, FieldKey FROM DD_Dsp_Field")) {
        const std::string table = Text(r[0]), field = Text(r[1]);
        // The pair is noted before the row is checked, so a column whose row has, say, a wrong
        // FieldKey is not also reported as having no row.
        described.emplace(Lower(table), Lower(field));
        const TableInfo* t = Table(table);
        if (!t) {
            problems.push_back("DD_Dsp_Field (TableName='" + table + "', FieldName='" + field +
                               "'): the data database has no table " + table);
            // Without a table there are no columns or keys to compare, so the row gets this one
            // message and nothing further.
            continue;
        }
        if (!t->columns.count(Lower(field))) {
            problems.push_back("DD_Dsp_Field (TableName='" + table + "', FieldName='" + field +
                               "'): table " + t->name + " has no such column");
            continue;
        }
        // Membership in the declared primary key is decided without regard to capitals, like the
        // column lookup above it.
        const bool isKey = std::any_of(t->keys.begin(), t->keys.end(),
                                       [&](const std::string& k) { return Lower(k) == Lower(field); });
        // One comparison covers both errors: a key column whose FieldKey is not "P", and a "P" on
        // a column outside the key. A Null FieldKey reads as the empty text and so means "not a
        // key".
        if (isKey != (Text(r[2]) == "P"))
            problems.push_back("DD_Dsp_Field (TableName='" + table + "', FieldName='" + field + "'): FieldKey " +
                               Show(r[2]) + " but the column is " + (isKey ? "" : "not ") +
                               "part of the table's primary key");
    }
    // The keys of both maps are already folded, as are the pairs in described, so they can be
    // compared directly. The values t.name and c give the message its proper spelling.
    for (const auto& [lt, t] : s_schema)
        for (const auto& [lc, c] : t.columns)
            if (!described.count({lt, lc}))
                problems.push_back("column " + t.name + "." + c + " has no DD_Dsp_Field row");
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Reads the relations into a map first, then holds each field row against it. This way the tables
// of a relation are known when its Field1 and Field2 are looked up, in whatever order the rows
// come.
TEST_F(DatabaseConsistency, RelationsNameExistingTablesAndFields)
{
    std::vector<std::string> problems;
    std::map<std::string, std::pair<std::string, std::string>> relations;
    for (const auto& r : s_dict->Rows("SELECT JoinName, Table1, Table2 FROM DD_Dsp_Relation")) {
        const std::string name = Text(r[0]);
        // Field1 belongs to the first table of this pair and Field2 to the second; the order has
        // to be kept for the column checks below.
        relations[Lower(name)] = {Text(r[1]), Text(r[2])};
        // The number serves twice: as the index of the cell in the query result and as the digit
        // in the column name Table1 or Table2 that the message prints.
        for (int i : {1, 2})
            if (!Table(Text(r[i])))
                problems.push_back("DD_Dsp_Relation (JoinName='" + name + "'): Table" + std::to_string(i) + " " +
                                   Show(r[i]) + " is not a data table");
    }
    // Names of relations met in at least one field row. The last loop uses it to find relations
    // that have none, which would give a join no condition.
    std::set<std::string> withFields;
    for (const auto& r : s_dict->Rows("SELECT JoinName, Field1, Field2 FROM DD_Dsp_Relation_Fields")) {
        const std::string row = "DD_Dsp_Relation_Fields (JoinName='" + Text(r[0]) + "', Field1='" + Text(r[1]) +
                                "', Field2='" + Text(r[2]) + "')";
        auto it = relations.find(Lower(Text(r[0])));
        if (it == relations.end()) {
            problems.push_back(row + ": no DD_Dsp_Relation row of that name");
            continue;
        }
        // The map's own folded key is stored, so the final lookup matches even if the two
        // dictionary tables spell the name with different capitals.
        withFields.insert(it->first);
        // If the relation's table is itself unknown, HasColumn gives false and the field is
        // reported too, in addition to the message about the table.
        if (!HasColumn(it->second.first, Text(r[1])))
            problems.push_back(row + ": Field1 is not a column of " + it->second.first);
        if (!HasColumn(it->second.second, Text(r[2])))
            problems.push_back(row + ": Field2 is not a column of " + it->second.second);
    }
    for (const auto& [name, tables] : relations)
        if (!withFields.count(name))
            problems.push_back("DD_Dsp_Relation (JoinName='" + name + "'): no DD_Dsp_Relation_Fields row");
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Checks the record trees of the dictionary. Each logical record has one top table, and each
// further table hangs on a relation that must lead to it. The top tables found on the way are then
// used to check the id fields.
TEST_F(DatabaseConsistency, LogicalRecordsNameExistingTablesRelationsAndIdFields)
{
    std::vector<std::string> problems;
    std::map<std::string, std::string> relationChild;  // JoinName -> Table2
    for (const auto& r : s_dict->Rows("SELECT JoinName, Table2 FROM DD_Dsp_Relation"))
        relationChild[Lower(Text(r[0]))] = Text(r[1]);
    // Holds a list for each record instead of a single name, so that a record with two top tables
    // can be recognised and counted in the message.
    std::map<std::string, std::vector<std::string>> tops;  // logical record -> top tables
    for (const auto& r : s_dict->Rows(
             "SELECT LogicalRecordName, TableName, ParentRelation, NextLogicalRecordName FROM DD_Dsp_LogicalRecord_Tables")) {
        const std::string row = "DD_Dsp_LogicalRecord_Tables (LogicalRecordName='" + Text(r[0]) + "', TableName='" +
                                Text(r[1]) + "', ParentRelation='" + Text(r[2]) + "')";
        if (!Table(Text(r[1])))
            problems.push_back(row + ": " + Text(r[1]) + " is not a data table");
        // A Null or empty ParentRelation marks the top row. It has no relation to check, so it is
        // noted and the rest of the loop is skipped.
        if (Text(r[2]).empty()) {
            tops[Lower(Text(r[0]))].push_back(Text(r[1]));
            continue;
        }
        // Relations are followed from Table1 to Table2, so the row's own table has to be the
        // Table2 of the relation it names. A relation that exists but ends at another table is an
        // error of its own.
        auto it = relationChild.find(Lower(Text(r[2])));
        if (it == relationChild.end())
            problems.push_back(row + ": no DD_Dsp_Relation row of that name");
        else if (Lower(it->second) != Lower(Text(r[1])))
            problems.push_back(row + ": the relation leads to " + it->second + ", not to the row's table");
    }
    // The names are queried again because a record without a top row has no entry in tops.
    // Indexing the map then creates an empty list, and the record is reported with a count of 0.
    for (const auto& r : s_dict->Rows("SELECT DISTINCT LogicalRecordName FROM DD_Dsp_LogicalRecord_Tables"))
        if (tops[Lower(Text(r[0]))].size() != 1)
            problems.push_back("logical record '" + Text(r[0]) + "' has " +
                               std::to_string(tops[Lower(Text(r[0]))].size()) +
                               " top tables (rows with an empty ParentRelation); it needs exactly one");
    for (const auto& r :
         s_dict->Rows("SELECT LogicalRecordName, Ord, LogicalRecordIdField FROM DD_Dsp_LogicalRecord_Id_Fields")) {
        const std::string row = "DD_Dsp_LogicalRecord_Id_Fields (LogicalRecordName='" + Text(r[0]) +
                                "', Ord=" + Text(r[1]) + ")";
        // For a record that has no table rows, indexing creates an empty list, so an id row naming
        // such a record is reported by the size test below. That test also protects the calls of
        // front().
        const auto& t = tops[Lower(Text(r[0]))];
        if (t.size() != 1)
            problems.push_back(row + ": the logical record has no single top table");
        else if (!HasColumn(t.front(), Text(r[2])))
            problems.push_back(row + ": id field '" + Text(r[2]) + "' is not a column of " + t.front());
    }
    for (const auto& r : s_dict->Rows(
             "SELECT LogicalRecordName, Tablename, SuppTableName, JoinName, Fields FROM DD_Dsp_LogicalRecord_Supp_Relation")) {
        const std::string row = "DD_Dsp_LogicalRecord_Supp_Relation (LogicalRecordName='" + Text(r[0]) +
                                "', Tablename='" + Text(r[1]) + "', SuppTableName='" + Text(r[2]) + "')";
        if (!Table(Text(r[1])))
            problems.push_back(row + ": " + Text(r[1]) + " is not a data table");
        if (!Table(Text(r[2])))
            problems.push_back(row + ": " + Text(r[2]) + " is not a data table");
        // JoinName may be left Null or empty; only a name that is given has to exist among the
        // relations.
        if (r[3] && !r[3]->empty() && !relationChild.count(Lower(*r[3])))
            problems.push_back(row + ": no DD_Dsp_Relation row named '" + *r[3] + "'");
        // The Fields cell lists columns of the supplementary table, separated by '|', and not
        // columns of Tablename. Blanks around a name are ignored in the lookup but kept in the
        // message.
        if (r[4] && !r[4]->empty())
            for (const auto& f : Split(*r[4], '|'))
                if (!HasColumn(Text(r[2]), Trim(f)))
                    problems.push_back(row + ": field '" + f + "' is not a column of " + Text(r[2]));
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Entities are checked first and items second. Both may refer to dictionary tables as well as data
// tables, so the lookups go through EntityTable and EntityHasColumn.
TEST_F(DatabaseConsistency, EntitiesAndItemsNameExistingTablesAndFields)
{
    std::vector<std::string> problems;
    // All entity names are gathered before the rows are walked, so a parent entity may stand in a
    // later row than its child.
    const auto entities = Names(*s_dict, "SELECT Entity FROM DD_Dsp_Entity");
    std::map<std::string, std::string> entityTable;
    for (const auto& r : s_dict->Rows("SELECT Entity, TableName, ParentEntity, JoinTable, TableFilterField, "
                                      "NameField, SortFields FROM DD_Dsp_Entity")) {
        const std::string row = "DD_Dsp_Entity (Entity='" + Text(r[0]) + "')";
        const std::string table = Text(r[1]);
        entityTable[Lower(Text(r[0]))] = table;
        if (!EntityTable(table)) {
            problems.push_back(row + ": table " + Show(r[1]) + " is not a data table");
            // Field checks against an unknown table would all fail, so the row is left after the
            // one message that matters.
            continue;
        }
        // ParentEntity, JoinTable and TableFilterField are optional: Null and the empty text both
        // mean that the entity does not use them, and only a name that is given is looked up.
        if (!Text(r[2]).empty() && !entities.count(Lower(Text(r[2]))))
            problems.push_back(row + ": parent entity '" + Text(r[2]) + "' has no DD_Dsp_Entity row");
        if (!Text(r[3]).empty() && !EntityTable(Text(r[3])))
            problems.push_back(row + ": join table '" + Text(r[3]) + "' is not a data table");
        if (!Text(r[4]).empty() && !EntityHasColumn(table, Text(r[4])))
            problems.push_back(row + ": filter field '" + Text(r[4]) + "' is not a column of " + table);
        // Cells 5 and 6 are NameField and SortFields, which share the '|' list form. A list "A|B"
        // leads to two lookups, and the message says which of the two cells holds the unknown
        // name.
        for (int i : {5, 6})
            if (!Text(r[i]).empty())
                for (const auto& f : Split(Text(r[i]), '|'))
                    if (!EntityHasColumn(table, Trim(f)))
                        problems.push_back(row + ": " + (i == 5 ? "name" : "sort") + " field '" + f +
                                           "' is not a column of " + table);
    }
    for (const auto& r : s_dict->Rows("SELECT ParentEntity, TableName, FieldName, FieldName2 FROM DD_Dsp_Item")) {
        const std::string row = "DD_Dsp_Item (ParentEntity='" + Text(r[0]) + "', TableName='" + Text(r[1]) +
                                "', FieldName='" + Text(r[2]) + "')";
        // The three checks of an item are independent of each other, so one row can give several
        // messages. FieldName is required, whereas FieldName2 is looked up only when it is filled.
        if (!entities.count(Lower(Text(r[0]))))
            problems.push_back(row + ": entity '" + Text(r[0]) + "' has no DD_Dsp_Entity row");
        if (!EntityHasColumn(Text(r[1]), Text(r[2])))
            problems.push_back(row + ": no column " + Text(r[1]) + "." + Text(r[2]) + " in the data database");
        if (!Text(r[3]).empty() && !EntityHasColumn(Text(r[1]), Text(r[3])))
            problems.push_back(row + ": FieldName2 '" + Text(r[3]) + "' is not a column of " + Text(r[1]));
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Finds the columns to check by their type and name instead of from a fixed list, so a new text
// column ending in "Ref" is covered without a change here. One that names something other than a
// string must be added to notStrings.
TEST_F(DatabaseConsistency, TextReferencesNameLanguageStrings)
{
    // Every "...Ref" column of the dictionary names a DD_Dsp_String_EN row, except the
    // columns that name lists and units configurations (checked below).
    const std::set<std::string> notStrings = {"stdunitsref", "picklistref", "dbpicklistref", "gepicklistref"};
    // English is the language the references are held against; the names are folded, so capitals
    // do not matter.
    const auto strings = Names(*s_dict, "SELECT ResourceName FROM DD_Dsp_String_EN");
    std::vector<std::string> problems;
    for (const auto& t : s_dict->Rows("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        const std::string table = *t[0];
        std::vector<std::string> keys, refs;
        // Sorting by pk puts the columns outside the key (0) first and the key columns after them
        // in key order, so keys fills up in the order of the primary key.
        for (const auto& c :
             s_dict->Rows("SELECT name, pk, upper(type) FROM pragma_table_info(?) ORDER BY pk", {table})) {
            const std::string col = *c[0];
            if (*c[1] != "0")
                keys.push_back(col);
            const std::string lc = Lower(col);
            // A declared type such as TEXT(50) counts as text through its beginning. MEMO has to
            // match as a whole. The query has already put the type in capitals.
            const bool isText = Text(c[2]).rfind("TEXT", 0) == 0 || Text(c[2]) == "MEMO";
            // The length test makes the subtraction valid for short names and also leaves out a
            // column called just "Ref". For "labelref" the last three characters match, and only
            // notStrings can then exclude it.
            if (isText && lc.size() > 3 && lc.compare(lc.size() - 3, 3, "ref") == 0 && !notStrings.count(lc))
                refs.push_back(col);
        }
        // A table without a declared key still needs something to identify a row in the message;
        // SQLite's rowid serves for that.
        if (keys.empty())
            keys.push_back("rowid");
        for (const auto& ref : refs) {
            // The reference is selected first and the keys after it, so cell 0 is the name to
            // check and the cells from 1 on identify the row.
            std::string sql = "SELECT " + Ident(ref);
            for (const auto& k : keys)
                sql += ", " + Ident(k);
            // Null and empty references mean that no text is named. Leaving them out in the query
            // also guarantees that cell 0 holds a value when the loop dereferences it.
            sql += " FROM " + Ident(table) + " WHERE " + Ident(ref) + " IS NOT NULL AND " + Ident(ref) + " <> ''";
            for (const auto& r : s_dict->Rows(sql))
                if (!strings.count(Lower(*r[0]))) {
                    // Dropping the first cell leaves the values lined up with keys, as RowName
                    // requires.
                    Row keyValues(r.begin() + 1, r.end());
                    problems.push_back(RowName(table, keys, keyValues) + ": " + ref + " '" + *r[0] +
                                       "' names no DD_Dsp_String_EN row");
                }
        }
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Loads the sets of defined names first and then checks each use against one of them, mostly
// through the table of queries below. References that need a table, a field or a pair of columns
// are checked by the separate loops after it.
TEST_F(DatabaseConsistency, NamedListsCurvesModelsAndUnitsAreDefined)
{
    const auto pickLists = Names(*s_dict, "SELECT PickListName FROM DD_Dsp_PickList_EN");
    const auto dbPickLists = Names(*s_dict, "SELECT DbPickListName FROM DD_Dsp_DbPickList_EN");
    const auto gePickLists = Names(*s_dict, "SELECT GridEditorPickListName FROM DD_Dsp_GridEditorPickList_EN");
    const auto listViews = Names(*s_dict, "SELECT ListViewName FROM DD_Dsp_ListView");
    const auto curves = Names(*s_dict, "SELECT CurveName FROM DD_Dsp_SpectralCurve");
    const auto models = Names(*s_dict, "SELECT ModelName FROM DD_Dsp_Model");
    const auto entities = Names(*s_dict, "SELECT Entity FROM DD_Dsp_Entity");
    // Units configurations are rows of the data database, not of the dictionary, so this one set
    // comes from the empty template.
    const auto units = Names(*s_empty, "SELECT Label FROM PreferredUnits");

    // Describes one kind of reference: where the names are used and which set defines them. A
    // further kind that fits this form needs only another entry in the table.
    struct Use {
        const char* sql;  // first column: the name used; the rest name the row
        // Points to one of the local sets above and does not own it; those sets must be declared
        // before the table and outlive it.
        const std::set<std::string>* defined;
        const char* what;
    };
    // Some columns change their meaning with another column: EditorExtra names a pick list or a
    // curve depending on TreeViewEditor, and ModelOutputEntity a curve or an entity depending on
    // ModelOutputType. Such a column has one entry for each meaning, with a WHERE clause that
    // selects the rows it applies to.
    const Use uses[] = {
        {"SELECT PickListRef, 'DD_Dsp_Item (' || ParentEntity || ', ' || TableName || ', ' || FieldName || ')' FROM DD_Dsp_Item",
         &pickLists, "fixed pick list"},
        {"SELECT DbPickListRef, 'DD_Dsp_Item (' || ParentEntity || ', ' || TableName || ', ' || FieldName || ')' FROM DD_Dsp_Item",
         &dbPickLists, "database pick list"},
        {"SELECT GePickListRef, 'DD_Dsp_Item (' || ParentEntity || ', ' || TableName || ', ' || FieldName || ')' FROM DD_Dsp_Item",
         &gePickLists, "grid-editor pick list"},
        {"SELECT StdUnitsRef, 'DD_Dsp_Item (' || ParentEntity || ', ' || TableName || ', ' || FieldName || ')' FROM DD_Dsp_Item",
         &units, "units configuration (PreferredUnits.Label)"},
        {"SELECT DbPickListRef, 'DD_Dsp_Entity (' || Entity || ')' FROM DD_Dsp_Entity", &dbPickLists, "database pick list"},
        {"SELECT EditorExtra, 'DD_Dsp_Entity (' || Entity || ')' FROM DD_Dsp_Entity WHERE TreeViewEditor = 'GridEditor'",
         &gePickLists, "grid-editor pick list"},
        {"SELECT EditorExtra, 'DD_Dsp_Entity (' || Entity || ')' FROM DD_Dsp_Entity WHERE TreeViewEditor = 'SpectralCurve'",
         &curves, "curve configuration"},
        {"SELECT GePlListView, 'DD_Dsp_GridEditorPickList_EN (' || GridEditorPickListName || ')' FROM DD_Dsp_GridEditorPickList_EN",
         &listViews, "list view"},
        {"SELECT GePlEntity, 'DD_Dsp_GridEditorPickList_EN (' || GridEditorPickListName || ')' FROM DD_Dsp_GridEditorPickList_EN",
         &entities, "entity"},
        {"SELECT NextPickList, 'DD_Dsp_GridEditorPickList_EN (' || GridEditorPickListName || ')' FROM DD_Dsp_GridEditorPickList_EN",
         &gePickLists, "grid-editor pick list"},
        {"SELECT ScaleConfigName, 'DD_Dsp_SpectralCurve (' || CurveName || ')' FROM DD_Dsp_SpectralCurve", &units,
         "units configuration (PreferredUnits.Label)"},
        {"SELECT ModelName, 'DD_Dsp_ModelInput (' || ModelName || ', ' || ModelInputSeq || ')' FROM DD_Dsp_ModelInput",
         &models, "model"},
        {"SELECT ModelName, 'DD_Dsp_ModelOutput (' || ModelName || ', ' || ModelOutputSeq || ')' FROM DD_Dsp_ModelOutput",
         &models, "model"},
        {"SELECT ModelInputEntity, 'DD_Dsp_ModelInput (' || ModelName || ', ' || ModelInputSeq || ')' FROM DD_Dsp_ModelInput",
         &entities, "entity"},
        // A curve output names the curve configuration in place of an entity.
        {"SELECT ModelOutputEntity, 'DD_Dsp_ModelOutput (' || ModelName || ', ' || ModelOutputSeq || ')' "
         "FROM DD_Dsp_ModelOutput WHERE ModelOutputType IN ('Curve', 'DisplayCurve')",
         &curves, "curve configuration"},
        {"SELECT ModelOutputEntity, 'DD_Dsp_ModelOutput (' || ModelName || ', ' || ModelOutputSeq || ')' "
         "FROM DD_Dsp_ModelOutput WHERE ModelOutputType NOT IN ('Curve', 'DisplayCurve')",
         &entities, "entity"},
        {"SELECT ModelOutputStdUnitsConfig, 'DD_Dsp_ModelOutput (' || ModelName || ', ' || ModelOutputSeq || ')' FROM DD_Dsp_ModelOutput",
         &units, "units configuration (PreferredUnits.Label)"},
    };
    std::vector<std::string> problems;
    // Null and blank cells mean that nothing is named and are passed over. Trimming only decides
    // whether a cell is blank; the lookup takes the text as stored, so a name with a blank at its
    // end does not match the same name without it.
    for (const auto& use : uses)
        for (const auto& r : s_dict->Rows(use.sql))
            if (r[0] && !Trim(*r[0]).empty() && !use.defined->count(Lower(*r[0])))
                problems.push_back(Text(r[1]) + ": " + use.what + " '" + *r[0] + "' is not defined");

    // Inputs and "Field" outputs take their label, units and checks from the item they name.
    for (const auto& r : s_dict->Rows(
             "SELECT 'DD_Dsp_ModelInput (' || ModelName || ', ' || ModelInputSeq || ')', ModelInputEntity, ModelInputField "
             "FROM DD_Dsp_ModelInput i WHERE ModelInputType IN ('Field', 'CurvePoint', 'Prompt', 'Custom') AND NOT EXISTS "
             "(SELECT 1 FROM DD_Dsp_Item t WHERE t.ParentEntity = i.ModelInputEntity AND t.FieldName = i.ModelInputField) "
             "UNION ALL SELECT 'DD_Dsp_ModelOutput (' || ModelName || ', ' || ModelOutputSeq || ')', ModelOutputEntity, "
             "ModelOutputField FROM DD_Dsp_ModelOutput o WHERE ModelOutputType = 'Field' AND NOT EXISTS "
             "(SELECT 1 FROM DD_Dsp_Item t WHERE t.ParentEntity = o.ModelOutputEntity AND t.FieldName = o.ModelOutputField)"))
        problems.push_back(Text(r[0]) + ": no DD_Dsp_Item row for entity " + Show(r[1]) + ", field " + Show(r[2]));

    // Tables and fields the curve configurations and database pick lists read.
    for (const auto& r : s_dict->Rows("SELECT CurveName, CurveTableName, PointTableName FROM DD_Dsp_SpectralCurve"))
        for (int i : {1, 2})
            if (r[i] && !r[i]->empty() && !Table(*r[i]))
                problems.push_back("DD_Dsp_SpectralCurve (" + Text(r[0]) + "): table '" + *r[i] +
                                   "' is not a data table");
    for (const auto& r : s_dict->Rows(
             "SELECT DbPickListName, DbPlTable, DbPlReturnField, DbPlBoundField, DbPlFields FROM DD_Dsp_DbPickList_EN")) {
        const std::string row = "DD_Dsp_DbPickList_EN (" + Text(r[0]) + ")";
        // Work tables (Tmp..., Temp_...) exist only while their window runs.
        const std::string lt = Lower(Text(r[1]));
        // Both tests look at the beginning of the folded name. The second includes the underscore,
        // so a table called "Template" would still be checked.
        if (lt.rfind("tmp", 0) == 0 || lt.rfind("temp_", 0) == 0)
            continue;
        if (!Table(Text(r[1]))) {
            problems.push_back(row + ": table " + Show(r[1]) + " is not a data table");
            continue;
        }
        // Cells 2 and 3 are the return field and the bound field, both optional. Dereferencing
        // r[1] is valid because the table lookup above has succeeded, which a Null name cannot do.
        for (int i : {2, 3})
            if (r[i] && !r[i]->empty() && !HasColumn(*r[1], *r[i]))
                problems.push_back(row + ": field '" + *r[i] + "' is not a column of " + *r[1]);
        // DbPlFields is a '|' list like the field lists of the logical records, and its parts are
        // trimmed before the lookup.
        if (r[4] && !r[4]->empty())
            for (const auto& f : Split(*r[4], '|'))
                if (!HasColumn(*r[1], Trim(f)))
                    problems.push_back(row + ": field '" + f + "' is not a column of " + *r[1]);
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Every one-to-many relation of the dictionary holds in a database's rows: a child row
// (Table2) names an existing parent row (Table1), unless its link is Null or 0 (a role not
// in use). Many-to-one relations only lead the way for joins and record trees; the link they
// follow is checked through its one-to-many counterpart.
std::vector<std::string> OrphanRows(const SqliteReader& dict, const SqliteReader& db, const Schema& schema,
                                    const std::string& dbName)
{
    // Builds one query for each relation, which selects the child rows without a parent, and turns
    // each result row into a message. The relations come from dict and the rows from db; schema
    // decides which relations can be queried at all.
    std::vector<std::string> problems;
    for (const auto& rel : dict.Rows("SELECT JoinName, Table1, Table2, JoinType FROM DD_Dsp_Relation")) {
        const std::string join = Text(rel[0]);
        if (Lower(Text(rel[3])) == "many-to-one")
            continue;
        const std::string parent = Text(rel[1]);
        const std::string child = Text(rel[2]);
        // Finding both tables in the schema first keeps the generated SQL from naming a table that
        // does not exist.
        auto pt = schema.find(Lower(parent)), ct = schema.find(Lower(child));
        if (pt == schema.end() || ct == schema.end())
            continue;  // reported by RelationsNameExistingTablesAndFields
        // The pairs are used three times below: to select the link values, to skip unused links
        // and to match the parent. The parent's field comes first in each pair.
        std::vector<std::pair<std::string, std::string>> fields;  // parent field, child field
        for (const auto& f : dict.Rows("SELECT Field1, Field2 FROM DD_Dsp_Relation_Fields WHERE JoinName = ?", {join}))
            fields.emplace_back(Text(f[0]), Text(f[1]));
        // With no field pairs the inner WHERE clause would be left empty and the SQL would be
        // malformed. Such a relation is reported by the relation test.
        if (fields.empty())
            continue;
        // One unknown column is enough to skip the relation, because its query could not run. The
        // relation test reports that column.
        bool known = true;
        for (const auto& [pf, cf] : fields)
            known = known && pt->second.columns.count(Lower(pf)) && ct->second.columns.count(Lower(cf));
        if (!known)
            continue;
        // The key columns are selected only so that the message can identify the child row. A copy
        // is taken because the fallback to rowid must not alter the schema.
        std::vector<std::string> keys = ct->second.keys;
        if (keys.empty())
            keys.push_back("rowid");
        // For a child C with key K and link B to field A of P, the query reads in outline: SELECT
        // c.K, c.B FROM C AS c WHERE c.B IS NOT NULL AND CAST(c.B AS TEXT) NOT IN ('0', '') AND
        // NOT EXISTS (SELECT 1 FROM P AS p WHERE p.A = c.B).
        std::string sql = "SELECT ";
        for (size_t i = 0; i < keys.size(); ++i)
            sql += (i ? ", " : "") + std::string("c.") + Ident(keys[i]);
        // The link values follow the keys, so field i is found at cell keys.size() + i when the
        // message is put together.
        for (const auto& f : fields)
            sql += ", c." + Ident(f.second);
        sql += " FROM " + Ident(child) + " AS c WHERE ";
        // The cast lets the number 0, the text '0' and the empty text count alike as "no link". In
        // a link of several fields one such field is enough to exempt the row. The AND at the end
        // is completed by the NOT EXISTS added next.
        for (const auto& f : fields)
            sql += "c." + Ident(f.second) + " IS NOT NULL AND CAST(c." + Ident(f.second) + " AS TEXT) NOT IN ('0', '') AND ";
        sql += "NOT EXISTS (SELECT 1 FROM " + Ident(parent) + " AS p WHERE ";
        // All pairs have to match within the same parent row; values found in two different parent
        // rows do not make a parent.
        for (size_t i = 0; i < fields.size(); ++i)
            sql += (i ? " AND " : "") + std::string("p.") + Ident(fields[i].first) + " = c." + Ident(fields[i].second);
        sql += ")";
        for (const auto& r : db.Rows(sql)) {
            std::string msg = dbName + ": " + child + " (";
            for (size_t i = 0; i < keys.size(); ++i)
                msg += (i ? ", " : "") + keys[i] + "=" + Show(r[i]);
            msg += "): ";
            // Shows each link field with its value, so the missing parent can be looked up from
            // the message alone.
            for (size_t i = 0; i < fields.size(); ++i)
                msg += (i ? ", " : "") + fields[i].second + "=" + Show(r[keys.size() + i]);
            msg += " names no " + parent + " row (relation '" + join + "')";
            problems.push_back(msg);
        }
    }
    return problems;
}

// Key columns (as the dictionary states them) are never Null and never repeat.
std::vector<std::string> BrokenKeys(const SqliteReader& dict, const SqliteReader& db, const Schema& schema,
                                    const std::string& dbName)
{
    // Runs two queries for each table, one for Null key columns and one for repeated keys. The key
    // is taken from the dictionary's rows and not from the primary key the database declares, so
    // the check also holds where a database does not enforce it.
    std::vector<std::string> problems;
    for (const auto& [lt, t] : schema) {
        std::vector<std::string> keys;
        for (const auto& r :
             dict.Rows("SELECT FieldName FROM DD_Dsp_Field WHERE TableName = ? AND FieldKey = 'P'", {t.name}))
            keys.push_back(*r[0]);
        // An empty column list would also give malformed SQL in both queries below.
        if (keys.empty())
            continue;  // a table without key rows is reported by the field check
        // For the keys A and B, list becomes "A, B" and nulls becomes "A IS NULL OR B IS NULL",
        // apart from any quoting Ident adds. One Null column is enough to break the key.
        std::string list, nulls;
        for (size_t i = 0; i < keys.size(); ++i) {
            list += (i ? ", " : "") + Ident(keys[i]);
            nulls += (i ? " OR " : "") + Ident(keys[i]) + " IS NULL";
        }
        // SQLite accepts Null in primary key columns of an ordinary table unless they are declared
        // NOT NULL or are the INTEGER PRIMARY KEY, so a declared key does not rule this out. The
        // rowid names the row, since its key cannot.
        for (const auto& r : db.Rows("SELECT rowid, " + list + " FROM " + Ident(t.name) + " WHERE " + nulls))
            problems.push_back(dbName + ": " + t.name + " row " + Text(r[0]) + " has a Null key column (" + list + ")");
        // The number of occurrences follows the key values, at cell keys.size(). GROUP BY treats
        // Nulls as equal, so two rows with the same Null key appear here as well as in the query
        // above.
        for (const auto& r : db.Rows("SELECT " + list + ", count(*) FROM " + Ident(t.name) + " GROUP BY " + list +
                                     " HAVING count(*) > 1")) {
            std::string msg = dbName + ": " + t.name + " (";
            for (size_t i = 0; i < keys.size(); ++i)
                msg += (i ? ", " : "") + keys[i] + "=" + Show(r[i]);
            problems.push_back(msg + ") occurs " + Text(r[keys.size()]) + " times");
        }
    }
    return problems;
}

// Applies both helpers to both databases and gathers everything into one list, so a single run
// shows all broken rows instead of stopping at the first.
TEST_F(DatabaseConsistency, RowsKeepEveryRelationAndKey)
{
    std::vector<std::string> problems;
    // The pairs hold plain pointers; the fixture keeps ownership of the readers. The template's
    // schema is passed for both databases.
    for (const auto& [name, db] : {std::pair{"Kavlo_Empty.mdb", s_empty.get()}, std::pair{"KAVLO.demo.mdb", s_demo.get()}}) {
        for (auto&& p : OrphanRows(*s_dict, *db, s_schema, name))
            problems.push_back(std::move(p));
        for (auto&& p : BrokenKeys(*s_dict, *db, s_schema, name))
            problems.push_back(std::move(p));
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Compares the two schemas in both directions, so a table that only one of the databases has is
// found from either side.
TEST_F(DatabaseConsistency, DemoDatabaseHasTheTemplateSchema)
{
    const Schema demo = ReadSchema(*s_demo);
    std::vector<std::string> problems;
    // Comparing the column maps includes the spelling: "TxId" and "TxID" share a folded key but
    // differ in value. The count test comes first because at() throws for a missing table.
    for (const auto& [lt, t] : s_schema)
        if (!demo.count(lt) || demo.at(lt).columns != t.columns)
            problems.push_back("table " + t.name + " differs between Kavlo_Empty.mdb and KAVLO.demo.mdb");
    // Tables present in both were compared above, so only tables that the template lacks are left
    // to find.
    for (const auto& [lt, t] : demo)
        if (!s_schema.count(lt))
            problems.push_back("table " + t.name + " exists only in KAVLO.demo.mdb");
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// A SqlKey text "Column = value", the value an SQL literal (a number or 'text').
struct SqlKey {
    // After parsing, value is the bare content: the outer quotes are gone and doubled ones are
    // single. Whether it was written as a number or as a text can no longer be seen.
    std::string column, value;
};

// Accepts only the one form in which keys are stored and gives no value for anything else, so a
// caller can treat a failed parse as a finding. It does not look into the database; whether the
// column and the row exist is checked separately.
std::optional<SqlKey> ParseSqlKey(const std::string& text)
{
    // The blanks belong to the separator, so "TxID=3" is refused. A position of 0 means that the
    // column name is missing, and a second separator refuses compound conditions such as "TxID = 3
    // and 1 = 1".
    const size_t eq = text.find(" = ");
    if (eq == std::string::npos || eq == 0 || text.find(" = ", eq + 3) != std::string::npos)
        return std::nullopt;
    // For "TxID = 3" eq is 4: the column is the first 4 characters and the value starts at 7,
    // after the three characters of the separator.
    SqlKey key{text.substr(0, eq), text.substr(eq + 3)};
    // The value must be known not to be empty before front() and back() are called on it below.
    if (key.column.find(' ') != std::string::npos || key.value.empty())
        return std::nullopt;
    // A leading quote announces a text, which must also end in a quote. The length test is needed
    // because a lone quote would be its own beginning and end.
    if (key.value.front() == '\'') {
        if (key.value.size() < 2 || key.value.back() != '\'')
            return std::nullopt;
        // Walks the characters between the outer quotes. For 'A''1' it copies A, copies the first
        // inner quote and skips the second, then copies 1, which gives A'1.
        std::string v;
        for (size_t i = 1; i + 1 < key.value.size(); ++i) {
            v += key.value[i];
            if (key.value[i] == '\'')
                ++i;  // doubled quote
        }
        // Replaced only after the loop, which still reads the quoted form.
        key.value = v;
    } else if (key.value.find_first_not_of("-0123456789.") != std::string::npos) {
        // An unquoted value may hold only digits, a minus sign and a point, so "TxID = abc" is
        // refused. The test looks at the characters and not at their order.
        return std::nullopt;
    }
    return key;
}

// Fixes the accepted form with examples, independently of the databases' content. The cases cover
// numbers, a doubled quote, missing blanks, a compound condition, an unquoted word and a missing
// column name.
TEST_F(DatabaseConsistency, SqlKeyParsingFollowsTheStoredForm)
{
    struct Case {
        const char* text;
        bool valid;
        // The column and the value are compared for valid cases only; the refused ones leave them
        // empty.
        const char* column;
        const char* value;
    };
    const Case cases[] = {
        {"TxID = 3", true, "TxID", "3"},
        {"CertificationID = 1", true, "CertificationID", "1"},
        {"CertificationAttachmentID = 'A''1'", true, "CertificationAttachmentID", "A'1"},
        {"TxID=3", false, "", ""},
        {"TxID = 3 and 1 = 1", false, "", ""},
        {"TxID = abc", false, "", ""},
        {" = 3", false, "", ""},
    };
    for (const auto& c : cases) {
        auto key = ParseSqlKey(c.text);
        EXPECT_EQ(key.has_value(), c.valid) << c.text;
        // The key is read only if parsing succeeded as expected. A wrong result has already been
        // reported by the check above and would have nothing to compare here.
        if (key && c.valid) {
            EXPECT_EQ(key->column, c.column) << c.text;
            EXPECT_EQ(key->value, c.value) << c.text;
        }
    }
}

// Follows each Field_Supp row to what it refers to: the column it names, the row its SqlKey names
// and the top row its LogicalRecordSqlKey names. The checks are independent, so one row can give
// several messages.
TEST_F(DatabaseConsistency, ClassifiedFieldsNameExistingRowsInTheirExactForm)
{
    // Top tables of the logical records: a LogicalRecordSqlKey names a row of one of them.
    std::vector<std::string> topTables;
    for (const auto& r : s_dict->Rows("SELECT DISTINCT TableName FROM DD_Dsp_LogicalRecord_Tables WHERE ParentRelation = ''"))
        topTables.push_back(Text(r[0]));

    std::vector<std::string> problems;
    for (const auto& [dbName, db] : {std::pair{"Kavlo_Empty.mdb", s_empty.get()}, std::pair{"KAVLO.demo.mdb", s_demo.get()}}) {
        // Tells whether a parsed key names a row of the table in the current database. It accepts
        // only tables with a single key column and only a key written on that column; naming a row
        // by another column counts as not found.
        auto rowExists = [&](const std::string& table, const SqlKey& key) {
            const TableInfo* t = Table(table);
            if (!t || t->keys.size() != 1 || Lower(t->keys.front()) != Lower(key.column))
                return false;
            // Comparing as text demands the exact form: "TxID = 03" parses, but '03' is not equal
            // to the text '3' of a stored number, so it names no row.
            return !db->Rows("SELECT 1 FROM " + Ident(t->name) + " WHERE CAST(" + Ident(key.column) +
                                 " AS TEXT) = ?",
                             {key.value})
                        .empty();
        };
        for (const auto& r :
             db->Rows("SELECT TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class FROM Field_Supp")) {
            const std::string row = std::string(dbName) + ": Field_Supp (TableName='" + Text(r[0]) + "', SqlKey='" +
                                    Text(r[1]) + "', FieldName='" + Text(r[2]) + "')";
            if (!HasColumn(Text(r[0]), Text(r[2])))
                problems.push_back(row + ": no column " + Text(r[0]) + "." + Text(r[2]));
            // A Null SqlKey reads as the empty text, which the parser refuses, so a missing key is
            // reported as a wrong form.
            auto key = ParseSqlKey(Text(r[1]));
            if (!key)
                problems.push_back(row + ": SqlKey is not of the form \"Key = value\"");
            else if (!rowExists(Text(r[0]), *key))
                problems.push_back(row + ": SqlKey names no row of " + Text(r[0]) + " by its key");
            auto top = ParseSqlKey(Text(r[3]));
            // The key does not say which table it belongs to, so the top tables are tried in turn
            // until one has this key column and the row. The parse result is tested first, since
            // the lambda dereferences it.
            const bool topFound = top && std::any_of(topTables.begin(), topTables.end(),
                                                     [&](const std::string& t) { return rowExists(t, *top); });
            if (!topFound)
                problems.push_back(row + ": LogicalRecordSqlKey " + Show(r[3]) +
                                   " names no top row of a logical record");
            // A Null class becomes 0, which lies outside 2 to 4, so it is reported by the same
            // test; the message then shows Null instead of a number.
            const int cls = r[4] ? std::stoi(*r[4]) : 0;
            if (cls < 2 || cls > 4)
                problems.push_back(row + ": Class " + Show(r[4]) + " is not 2, 3 or 4");
        }
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Checks the empty template alone. Each entry of the table runs one query that gives a single
// value, and that value is compared as text with the expected one.
TEST_F(DatabaseConsistency, TemplateCarriesTheSeedRowsTheProgramReliesOn)
{
    // An entry pairs a query with its answer. The description opens the failure message, which
    // also prints the query itself so that it can be run by hand.
    struct Seed {
        const char* sql;
        const char* expected;  // the one value the query must give
        const char* what;
    };
    // Where names are counted, the expected number equals the length of the IN list, so both
    // change together. The numbering rule compares the count with the highest DisplayOrder and
    // demands distinct values: 1, 2, 3 passes; 1, 3 fails because 2 is not 3; 1, 1, 3 fails
    // because only two values are distinct.
    const Seed seeds[] = {
        {"SELECT count(*) FROM Agency WHERE Agency IN ('DARE', 'CG', 'N', 'AR', 'AF', 'MAN')", "6", "agencies"},
        {"SELECT SpHand IS NOT NULL FROM SpHand WHERE SpHandCode = 'A'", "1", "special handling \"A\""},
        {"SELECT count(*) FROM rptClassificationReference WHERE AppSecurity IN ('U', 'C', 'S', 'T')", "4",
         "classification names"},
        {"SELECT count(*) FROM ComplianceSnippet WHERE name = 'Red Book Version' AND length(Text) > 0", "1",
         "\"Red Book Version\" snippet"},
        {"SELECT count(*) FROM PreferredUnits WHERE Label IN ('Power', 'Frequency', 'Antenna Gain', 'Gain/Loss', "
         "'Bandwidth/Selectivity', 'DateTime', 'Geographic Coordinates', 'Distance', 'Angle')",
         "9", "units configurations the program asks for by name"},
        {"SELECT StoredUnits FROM PreferredUnits WHERE Label = 'Geographic Coordinates'", "suSignedDecimalDegrees",
         "coordinates stored in degrees"},
        {"SELECT StoredUnits FROM PreferredUnits WHERE Label = 'Distance'", "suMeters", "distances stored in metres"},
        {"SELECT StoredUnits FROM PreferredUnits WHERE Label = 'Frequency'", "suHz", "frequencies stored in hertz"},
        {"SELECT StoredUnits FROM PreferredUnits WHERE Label = 'Power'", "suWatts", "powers stored in watts"},
        {"SELECT StoredUnits FROM PreferredUnits WHERE Label = 'Antenna Gain'", "suRatioIsotropic",
         "antenna gains stored as ratios"},
        {"SELECT StoredUnits FROM PreferredUnits WHERE Label = 'Spectral Power Density'", "suWattsPerHz",
         "spectral power densities stored in W/Hz"},
        // The preferences dialog rewrites its rows with DisplayOrder = position from 1.
        {"SELECT count(*) = max(DisplayOrder) AND count(DISTINCT DisplayOrder) = count(*) FROM PreferredUnits "
         "WHERE DisplayOrder <> 0",
         "1", "listed units configurations numbered 1..n"},
        {"SELECT count(*) FROM TableOfAllocation WHERE CoordinationID = 'J/F 12' AND Approved = 'Approved' "
         "AND Timestamp IS NOT NULL",
         "1", "approved J/F 12 table of allocation"},
        {"SELECT count(*) FROM StationType WHERE StationType IN ('Land', 'Land Mobile', 'Target', '2ndary Radar', "
         "'Satellite', 'Fixed', 'Transport', 'METAIDS Ground', 'METAIDS Radiosonde')",
         "9", "station types the program names"},
        {"SELECT count(*) > 0 FROM StationType WHERE StationType LIKE 'Radar%'", "1", "radar station types"},
        {"SELECT count(*) FROM StationPalette WHERE PaletteType IN ('2ndary Radar', 'METAIDS Radiosonde')", "2",
         "palette entries with special drops"},
    };
    std::vector<std::string> problems;
    for (const auto& s : seeds) {
        auto rows = s_empty->Rows(s.sql);
        // A query without a result is shown as "(no row)", which keeps it apart from a Null value,
        // shown as an empty text. Only the first cell of the first row is compared.
        const std::string got = rows.empty() ? "(no row)" : Text(rows[0][0]);
        if (got != s.expected)
            problems.push_back(std::string(s.what) + ": expected " + s.expected + ", got " + got + " from: " + s.sql);
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Runs each rule on both databases. The rules lean on one another, so a table of allocation has to
// satisfy them together and not one at a time.
TEST_F(DatabaseConsistency, TablesOfAllocationKeepTheirInvariants)
{
    // Each query lists the rows that break one rule of a saved table of allocation.
    struct Rule {
        // Selects the rows that break the rule, with a text identifying the row in its first
        // column. No result means that the rule holds.
        const char* sql;
        const char* rule;
    };
    // A band must start at the highest HighFreq below its own, or at 0 if there is none. With
    // bands 0 to 100 and 100 to 250 both pass; 110 to 250 is reported, because 110 is not 100. Two
    // bands with the same HighFreq do not see each other in this comparison, which is why the
    // second rule demands unique values.
    const Rule rules[] = {
        {"SELECT 'ToaID=' || a.ToaID || ', AllocationSeq=' || a.AllocationSeq FROM AllocationFrequency a "
         "WHERE a.LowFreq <> coalesce((SELECT max(b.HighFreq) FROM AllocationFrequency b WHERE b.ToaID = a.ToaID "
         "AND b.HighFreq < a.HighFreq), 0)",
         "bands tile the spectrum from 0 Hz without gaps"},
        {"SELECT 'ToaID=' || ToaID || ', HighFreq=' || HighFreq FROM AllocationFrequency GROUP BY ToaID, HighFreq "
         "HAVING count(*) > 1",
         "HighFreq unique per table"},
        {"SELECT 'ToaID=' || r.ToaID || ', AllocationSeq=' || r.AllocationSeq || ', RadioService=' || r.RadioService "
         "FROM AllocationRadioService r WHERE r.PrimarySecondary NOT IN ('P', 'S') "
         "OR NOT EXISTS (SELECT 1 FROM AllocationFrequency f WHERE f.ToaID = r.ToaID AND f.AllocationSeq = r.AllocationSeq) "
         "OR NOT EXISTS (SELECT 1 FROM RadioService s WHERE s.ToaID = r.ToaID AND s.RadioService = r.RadioService)",
         "AllocationRadioService: P or S, an existing band and radio service"},
        {"SELECT 'ToaID=' || c.ToaID || ', AllocationSeq=' || c.AllocationSeq || ', StationClassCode=' || c.StationClassCode "
         "FROM AllocationStationClass c "
         "WHERE NOT EXISTS (SELECT 1 FROM AllocationFrequency f WHERE f.ToaID = c.ToaID AND f.AllocationSeq = c.AllocationSeq) "
         "OR NOT EXISTS (SELECT 1 FROM StationClass s WHERE s.ToaID = c.ToaID AND s.StationClassCode = c.StationClassCode)",
         "AllocationStationClass: an existing band and station class"},
        {"SELECT 'ToaID=' || t.ToaID || ', StationType=' || t.StationType FROM StationType t "
         "WHERE NOT EXISTS (SELECT 1 FROM StationPalette p WHERE p.ToaID = t.ToaID AND p.PaletteType = t.PaletteType) "
         "OR coalesce(t.StationIconFilename, '') = '' OR coalesce(t.GenericIconFilename, '') = ''",
         "station types: an existing palette entry and both icons"},
        {"SELECT 'ToaID=' || p.ToaID || ', PaletteType=' || p.PaletteType FROM StationPalette p "
         "WHERE coalesce(p.PaletteIconFilename, '') = '' OR p.DisplayOrder IS NULL "
         "OR NOT EXISTS (SELECT 1 FROM StationType t WHERE t.ToaID = p.ToaID AND t.PaletteType = p.PaletteType)",
         "palette entries: an icon, an order and at least one station type"},
        {"SELECT 'ToaID=' || l.ToaID || ', ' || l.TxStationType || ' -> ' || l.RxStationType FROM StationTypeLink l "
         "WHERE NOT EXISTS (SELECT 1 FROM StationType t WHERE t.ToaID = l.ToaID AND t.StationType = l.TxStationType) "
         "OR NOT EXISTS (SELECT 1 FROM StationType t WHERE t.ToaID = l.ToaID AND t.StationType = l.RxStationType)",
         "links join station types of the table"},
        {"SELECT 'RSStnClassID=' || r.RSStnClassID FROM RSStnClass r "
         "WHERE NOT EXISTS (SELECT 1 FROM StationClass c WHERE c.ToaID = r.ToaID AND c.StationClassCode = r.StationClassCode) "
         "OR NOT EXISTS (SELECT 1 FROM RadioService s WHERE s.ToaID = r.ToaID AND s.RadioService = r.RadioService) "
         "OR NOT EXISTS (SELECT 1 FROM StationTypeLink l WHERE l.ToaID = r.ToaID AND l.TxStationType = r.StnType1) "
         "OR NOT EXISTS (SELECT 1 FROM StationTypeLink l WHERE l.ToaID = r.ToaID AND l.RxStationType = r.StnType2)",
         "RSStnClass: an existing class and service, ends that are link ends"},
        {"SELECT 'ToaID=' || t.ToaID || ', StationType=' || t.StationType FROM StationType t WHERE NOT EXISTS "
         "(SELECT 1 FROM StationTypeLink l WHERE l.ToaID = t.ToaID AND t.StationType IN (l.TxStationType, l.RxStationType))",
         "every station type is an end of some link"},
        {"SELECT 'ToaID=' || c.ToaID || ', StationClassCode=' || c.StationClassCode FROM StationClass c "
         "WHERE NOT EXISTS (SELECT 1 FROM RSStnClass r WHERE r.ToaID = c.ToaID AND r.StationClassCode = c.StationClassCode) "
         "OR NOT EXISTS (SELECT 1 FROM AllocationStationClass a WHERE a.ToaID = c.ToaID AND a.StationClassCode = c.StationClassCode) "
         "OR coalesce(c.Name, '') = '' OR coalesce(c.Description, '') = ''",
         "every station class is used by a link, allocated in a band and named and described"},
        {"SELECT DISTINCT 'ToaID=' || a.ToaID || ', AllocationSeq=' || a.AllocationSeq || ', RadioService=' || "
         "r.RadioService FROM AllocationStationClass a JOIN RSStnClass r ON r.ToaID = a.ToaID "
         "AND r.StationClassCode = a.StationClassCode WHERE NOT EXISTS (SELECT 1 FROM AllocationRadioService s "
         "WHERE s.ToaID = a.ToaID AND s.AllocationSeq = a.AllocationSeq AND s.RadioService = r.RadioService)",
         "a band where a class of a radio service is allocated says whether the service is primary or secondary"},
        {"SELECT 'ToaID=' || s.ToaID || ', AllocationSeq=' || s.AllocationSeq || ', RadioService=' || s.RadioService "
         "FROM AllocationRadioService s WHERE NOT EXISTS (SELECT 1 FROM AllocationStationClass a JOIN RSStnClass r "
         "ON r.ToaID = a.ToaID AND r.StationClassCode = a.StationClassCode WHERE a.ToaID = s.ToaID "
         "AND a.AllocationSeq = s.AllocationSeq AND r.RadioService = s.RadioService)",
         "a radio service allocated in a band has a station class allocated there"},
        {"SELECT 'ToaID=' || s.ToaID || ', RadioService=' || s.RadioService FROM RadioService s "
         "WHERE coalesce(s.Description, '') = '' "
         "OR NOT EXISTS (SELECT 1 FROM RSStnClass r WHERE r.ToaID = s.ToaID AND r.RadioService = s.RadioService)",
         "every radio service is described and used by a link"},
    };
    // Several rules come in opposite pairs: a station type needs a palette entry and a palette
    // entry needs a station type, and likewise for station classes and their bands. Adding a row
    // to one of these tables alone therefore breaks a rule.
    std::vector<std::string> problems;
    for (const auto& [dbName, db] : {std::pair{"Kavlo_Empty.mdb", s_empty.get()}, std::pair{"KAVLO.demo.mdb", s_demo.get()}})
        for (const auto& rule : rules)
            for (const auto& r : db->Rows(rule.sql))
                problems.push_back(std::string(dbName) + ": " + Text(r[0]) + " breaks: " + rule.rule);
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Checks the demo stations, links and requested modes against what the tables of allocation
// permit. These are conditions across several tables, beyond the plain parent and child links that
// OrphanRows follows.
TEST_F(DatabaseConsistency, DemoStationsUseStationTypesOfTheirTableOfAllocation)
{
    std::vector<std::string> problems;
    // The path goes from the station to its certification, from there by CoordinationID to the
    // table of allocation, and then to that table's station types. A type that exists only in
    // another table of allocation does not count.
    for (const auto& r : s_demo->Rows(
             "SELECT s.StationID, s.SID FROM Stations s JOIN Certification c ON c.CertificationID = s.CertificationID "
             "WHERE NOT EXISTS (SELECT 1 FROM StationType t JOIN TableOfAllocation a ON a.ToaID = t.ToaID "
             "WHERE a.CoordinationID = c.CoordinationID AND t.StationType = s.SID)"))
        problems.push_back("Stations (StationID=" + Text(r[0]) + "): SID " + Show(r[1]) +
                           " is no station type of its certification's table of allocation");
    // The direction matters: the pair is looked up as transmitting type and receiving type, so an
    // entry for the opposite direction does not permit the link.
    for (const auto& r : s_demo->Rows(
             "SELECT l.LinkID, tx.SID, rx.SID FROM Links l JOIN Stations tx ON tx.StationID = l.TxStationID "
             "JOIN Stations rx ON rx.StationID = l.RxStationID WHERE NOT EXISTS (SELECT 1 FROM StationTypeLink k "
             "WHERE k.TxStationType = tx.SID AND k.RxStationType = rx.SID)"))
        problems.push_back("Links (LinkID=" + Text(r[0]) + "): no allowed link from " + Show(r[1]) + " to " +
                           Show(r[2]));
    // The whole range of the mode has to lie within a single band, ends included. With bands 0 to
    // 100 and 100 to 250, a mode from 90 to 110 is reported even if both bands carry its service.
    // Modes not marked in band are left alone.
    for (const auto& r : s_demo->Rows(
             "SELECT m.ReqModeID, m.RadioService, m.LowFreq FROM RequestedModes m WHERE m.InBand = 1 AND NOT EXISTS "
             "(SELECT 1 FROM AllocationFrequency f JOIN AllocationRadioService s ON s.ToaID = f.ToaID "
             "AND s.AllocationSeq = f.AllocationSeq WHERE s.RadioService = m.RadioService "
             "AND m.LowFreq >= f.LowFreq AND m.HighFreq <= f.HighFreq)"))
        problems.push_back("RequestedModes (ReqModeID=" + Text(r[0]) + "): marked in band but " + Show(r[1]) +
                           " is not allocated at " + Show(r[2]) + " Hz");
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Covers three groups of conventions: rules on single records given as a table of queries, the
// stored form of curves, and the version columns. The first two look at the demo database only,
// the last at both databases.
TEST_F(DatabaseConsistency, DemoRecordsFollowTheProgramsConventions)
{
    struct Rule {
        // Works like the rules for tables of allocation, except that the first column names the
        // table as well as the row.
        const char* sql;
        const char* rule;
    };
    // Many rules compare with IS NOT instead of <>, because <> gives Null when either side is Null
    // and the row would pass unnoticed. With a LEFT JOIN this also reports a reference that finds
    // no row, such as a ReceiverID other than 0 without a receiver. For Ord, the values 1 and 3 at
    // one Timestamp report 3, since 2 is missing.
    const Rule rules[] = {
        {"SELECT 'Certification (CertificationID=' || c.CertificationID || ')' FROM Certification c "
         "WHERE NOT EXISTS (SELECT 1 FROM CertificationStage s WHERE s.CertificationID = c.CertificationID "
         "AND s.Stage = c.Stage)",
         "the current stage has its CertificationStage row"},
        {"SELECT 'CertificationStatusLog (CertificationID=' || l.CertificationID || ', Timestamp=' || l.Timestamp || "
         "', Ord=' || l.Ord || ')' FROM CertificationStatusLog l WHERE l.Ord <> 1 AND NOT EXISTS (SELECT 1 FROM "
         "CertificationStatusLog p WHERE p.CertificationID = l.CertificationID AND p.Timestamp = l.Timestamp "
         "AND p.Ord = l.Ord - 1)",
         "Ord counts 1, 2, ... the rows written at one Timestamp"},
        {"SELECT 'Certification (CertificationID=' || c.CertificationID || ')' FROM Certification c "
         "WHERE c.Timestamp IS NOT (SELECT max(Timestamp) FROM CertificationStatusLog l "
         "WHERE l.CertificationID = c.CertificationID AND l.Status IN ('MODIFIED BY', 'APPROVED BY', 'UNAPPROVED BY'))",
         "the newest modification or approval in the status log carries the certification's Timestamp"},
        {"SELECT 'Couplings (CouplingID=' || c.CouplingID || ')' FROM Couplings c JOIN Links l ON l.LinkID = c.LinkID "
         "JOIN StationTransmitter t ON t.StationTransmitterID = c.TransmitterID "
         "JOIN StationAntenna a ON a.StationAntennaID = c.TxAntennaID "
         "WHERE t.StationID <> l.TxStationID OR a.StationID <> l.TxStationID",
         "a coupling's transmitter and antenna stand at the link's transmitting station"},
        {"SELECT 'LinkEquipments (LinkEqID=' || e.LinkEqID || ')' FROM LinkEquipments e "
         "JOIN Couplings c ON c.CouplingID = e.CouplingID JOIN Links l ON l.LinkID = c.LinkID "
         "JOIN Stations tx ON tx.StationID = l.TxStationID JOIN Stations rx ON rx.StationID = l.RxStationID "
         "LEFT JOIN StationReceiver r ON r.StationReceiverID = e.ReceiverID "
         "WHERE e.ReceiverID <> 0 AND r.StationID IS NOT (CASE WHEN substr(tx.SID, 1, 5) = 'Radar' "
         "AND rx.SID = 'Target' THEN l.TxStationID ELSE l.RxStationID END)",
         "a link equipment's receiver stands at the receiving station (a radar's at the radar)"},
        {"SELECT 'RequestedModes (ReqModeID=' || m.ReqModeID || ')' FROM RequestedModes m "
         "JOIN LinkEquipments e ON e.LinkEqID = m.LinkEqID JOIN Couplings c ON c.CouplingID = e.CouplingID "
         "JOIN Links l ON l.LinkID = c.LinkID JOIN StationTransmitter t ON t.StationTransmitterID = c.TransmitterID "
         "LEFT JOIN TxFreq f ON f.TxFreqID = m.TxFreqID LEFT JOIN TxEmDes d ON d.TxEmDesID = m.TxEmDesID "
         "LEFT JOIN TxPower p ON p.PowerID = m.PowerID "
         "WHERE m.LineID IS NOT l.LineID OR f.TxID IS NOT t.TxID OR p.TxID IS NOT t.TxID OR d.TxFreqID IS NOT m.TxFreqID",
         "a requested mode uses the line of its link and a frequency, emission and power of the coupled transmitter"},
        // The columns the link editor writes on Apply hold what it would write.
        {"SELECT 'RequestedModes (ReqModeID=' || m.ReqModeID || ')' FROM RequestedModes m WHERE m.Policy IS NOT "
         "(CASE WHEN substr(m.JustificationForOutOfBand, 1, 4) = '7.18' THEN '7.18' ELSE '' END)",
         "Policy is '7.18' when the out-of-band justification begins with 7.18, else the empty text (a policy "
         "text chosen for the mode belongs in its justification or the certification's recommendations)"},
        {"SELECT 'RequestedModes (ReqModeID=' || m.ReqModeID || ')' FROM RequestedModes m WHERE m.InBand NOT IN (0, 1) "
         "OR (m.InBand = 0 AND (m.PrimarySecondary IS NOT NULL OR ifnull(m.JustificationForOutOfBand, '') = '')) "
         "OR m.PrimarySecondary NOT IN ('P', 'S')",
         "an in-band mode is 'P', 'S' or Null; an out-of-band one has no primary or secondary code and has its "
         "justification"},
        {"SELECT 'Couplings (CouplingID=' || c.CouplingID || ')' FROM Couplings c JOIN Links l ON l.LinkID = c.LinkID "
         "JOIN Stations s ON s.StationID = l.TxStationID "
         "WHERE c.SpectralPowerDensity IS NOT NULL AND s.SID <> 'Satellite'",
         "only a satellite transmitter's coupling has a spectral power density"},
        {"SELECT 'SelStnClasses (LineID=' || s.LineID || ', LinkID=' || s.LinkID || ')' FROM SelStnClasses s "
         "LEFT JOIN Links l ON l.LinkID = s.LinkID WHERE l.LineID IS NOT s.LineID OR NOT EXISTS "
         "(SELECT 1 FROM SelRadioSrvc r WHERE r.LineID = s.LineID AND r.RadioService = s.RadioService)",
         "chosen station classes belong to the link's line and a radio service chosen for it"},
    };
    std::vector<std::string> problems;
    for (const auto& rule : rules)
        for (const auto& r : s_demo->Rows(rule.sql))
            problems.push_back("KAVLO.demo.mdb: " + Text(r[0]) + " breaks: " + rule.rule);
    // A stored curve without Factor and Constant is a single level, which the curve editor stores
    // as one point without an offset; the engine and the pictures read any other curve through
    // both. (A curve of points stored without them is tested as its first level alone.)
    for (const auto& c : s_dict->Rows("SELECT CurveTableName, PointTableName FROM DD_Dsp_SpectralCurve "
                                      "WHERE CurveTableName <> ''")) {
        const TableInfo* header = Table(Text(c[0]));
        // The query below needs a header table with exactly one key column, so a configuration
        // without one ends the test at this point instead of dereferencing null.
        ASSERT_TRUE(header && header->keys.size() == 1) << Text(c[0]);
        // The point table is expected to carry a column of the same name, which ties its points to
        // their curve.
        const std::string key = header->keys.front();
        // A curve is reported if Factor or Constant is Null, with one exception: both are Null, it
        // has at most one point, and no point has an Offset. So one missing value alone is
        // reported, and so are two points without either value, while a single point without an
        // offset passes.
        for (const auto& r : s_demo->Rows("SELECT h." + key + " FROM " + header->name + " h WHERE (h.Factor IS NULL OR "
                                          "h.Constant IS NULL) AND NOT (h.Factor IS NULL AND h.Constant IS NULL AND "
                                          "(SELECT count(*) FROM " + Text(c[1]) + " p WHERE p." + key + " = h." + key +
                                          ") <= 1 AND NOT EXISTS (SELECT 1 FROM " + Text(c[1]) + " p WHERE p." + key +
                                          " = h." + key + " AND p.Offset IS NOT NULL))"))
            problems.push_back("KAVLO.demo.mdb: " + header->name + " (" + key + "=" + Text(r[0]) +
                               ") breaks: a curve of points holds its Factor and Constant");
    }
    // Approved is tested for Null separately, because NOT IN gives Null for it and would let the
    // row pass. The GLOB pattern fixes the shape and not the calendar: a one-digit month or a T in
    // place of the blank is reported, but month 99 would fit.
    for (const auto& table : {"Certification", "Transmitter", "Receiver", "Antenna", "Location", "Recommendation",
                              "ComplianceCheck", "StdCurve", "TableOfAllocation", "TestCase"})
        for (const auto& [dbName, db] :
             {std::pair{"Kavlo_Empty.mdb", s_empty.get()}, std::pair{"KAVLO.demo.mdb", s_demo.get()}})
            for (const auto& r : db->Rows(std::string("SELECT rowid FROM ") + table +
                                          " WHERE Approved NOT IN ('Approved', 'Unapproved') OR Approved IS NULL "
                                          "OR Timestamp IS NULL OR Timestamp NOT GLOB "
                                          "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'"))
                problems.push_back(std::string(dbName) + ": " + table + " row " + Text(r[0]) +
                                   " lacks its version columns (Approved, Timestamp as 'YYYY-MM-DD HH:MM:SS')");
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

}  // namespace
}  // namespace datatest
