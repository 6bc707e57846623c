#pragma once
// Inside of recordsets: the rows shared by a recordset and its clones, and each one's view.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include "JetParser.h"

#include <QHash>
#include <vector>

struct sqlite3_stmt;

namespace db {

struct Row {
    std::vector<Variant> values;
    std::vector<Variant> original;  // empty while the row is as read: then it equals values
    int status = adRecUnmodified;  // adRecNew / adRecModified / adRecDeleted while a batch change is pending
    bool deleted = false;          // gone from every view
    bool pending = false;          // a batch change not yet written

    const Variant& orig(size_t field) const { return original.empty() ? values[field] : original[field]; }
    void keepOriginal()
    {
        if (original.empty())
            original = values;
    }
    void acceptValues() { original.clear(); }
};

struct RecordsetData {
    std::vector<FieldDef> defs;
    std::vector<Row> rows;
    ConnectionPtr conn;
    QString source;       // as the caller gave it
    QString sql;          // the SQLite text fetched
    bool fabricated = false;
    int version = 0;      // bumped when rows appear or disappear
    QHash<QString, QStringList> keyColumns;  // "db.table" -> its primary key columns
};

struct Recordset::View {
    std::vector<int> rows;  // row indices in view order
    long pos = 0;           // -1 BOF, rows.size() EOF
    int seen = 0;           // data version the view was built from
    jet::NodePtr filter;    // criteria filter
    int filterGroup = adFilterNone;
    std::vector<std::pair<int, bool>> sortKeys;  // field, descending
    int onDeleted = -1;     // the row deleted while current, until the next move
};

// Comparison of two values as criteria and sorts compare them: numbers numerically, dates as
// dates, texts without regard to case. *unknown is set when either is Null.
int CompareValues(const Variant& a, const Variant& b, bool* unknown);
// A value converted to what a field of this type holds (text -> date for a date field, ...).
Variant CoerceToField(const Variant& v, const FieldDef& def);
// The value of column col of the statement's current row, as a field of def's type holds it.
Variant ColumnValue(sqlite3_stmt* stmt, int col, int adoType);

}  // namespace db
