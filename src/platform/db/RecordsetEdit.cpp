// Recordsets: edits, and writing them back to the base tables.
#include "Recordset.h"

#include "Connection.h"
#include "JetParser.h"
#include "RecordsetData.h"

#include <sqlite3.h>

namespace db {

namespace {

// Tells whether writing b over a would change anything. Update uses it to decide whether a row
// needs a batch mark, and writeRow to pick the columns an UPDATE sets.
bool sameValue(const Variant& a, const Variant& b)
{
    // Null and Empty count as the same value here, so Null against Empty is no change, while Null
    // against 0 or "" is one.
    const bool an = IsNull(a) || IsEmpty(a), bn = IsNull(b) || IsEmpty(b);
    if (an || bn)
        return an == bn;
    if (a.metaType() == b.metaType() && a.metaType().id() == QMetaType::QDateTime)
        return CDate(a) == CDate(b);  // wall-clock values, whatever their spec
    // Two texts take this path and are compared exactly, so changing "abc" to "ABC" is a change
    // and gets written, although CompareValues ignores case.
    if (a.metaType() == b.metaType())
        return a == b;
    // The types differ, for example an integer 2 and a double 2.0: they compare equal and both
    // give the text "2", so they count as the same. The text comparison also catches differences
    // that CompareValues passes over.
    bool unknown = false;
    return CompareValues(a, b, &unknown) == 0 && !unknown && a.toString() == b.toString();
}

}  // namespace

// Converts by the field's type, and setValue stores the result, so a cell holds what its field
// declares. A value that does not fit throws before anything is stored.
Variant CoerceToField(const Variant& v, const FieldDef& d)
{
    // Empty becomes Null, so clearing a field and never giving it a value end up alike, whatever
    // the type.
    if (IsEmpty(v) || IsNull(v))
        return Null();
    try {
        switch (d.type) {
        case adInteger: case adSmallInt: case adUnsignedTinyInt: case adTinyInt: {
            const qint32 n = CLng(v);
            // CLng has already limited the value to 32 bits; narrower fields need their own
            // bounds. 40000 passes CLng but overflows an adSmallInt field.
            if (d.type == adSmallInt && (n < -32768 || n > 32767))
                RaiseVbError(VbError::Overflow);
            if (d.type == adUnsignedTinyInt && (n < 0 || n > 255))
                RaiseVbError(VbError::Overflow);
            return Variant(int(n));
        }
        case adBigInt: return Variant(qlonglong(CDbl(v)));
        case adDouble: case adSingle: case adCurrency: case adNumeric: case adDecimal: return Variant(CDbl(v));
        case adBoolean: return Variant(CBool(v));
        case adDate: case adDBDate: case adDBTimeStamp: {
            // Only a date the stored form holds goes in (years 1 to 9999): anything else would be
            // written as a text no reader takes for a date.
            const QDateTime date = CDate(v);
            if (!date.isValid() || date.date().year() < 1 || date.date().year() > 9999)
                RaiseVbError(VbError::Overflow);
            return Variant(date);
        }
        case adChar: case adWChar: case adVarChar: case adVarWChar: case adLongVarChar: case adLongVarWChar: case adBSTR: {
            const QString s = CStr(v);
            // The length limit holds only for these four types and a positive definedSize. Long
            // texts and adBSTR are taken at any length. A text that is too long is refused, not
            // cut.
            if ((d.type == adVarWChar || d.type == adVarChar || d.type == adChar || d.type == adWChar) &&
                d.definedSize > 0 && s.size() > d.definedSize)
                throw DbError(errFieldTooSmall, QStringLiteral("The field '%1' is too small to accept the amount of data you attempted to add.").arg(d.name));
            return Variant(s);
        }
        default: return v;
        }
    } catch (const DbError&) {
        // Passed on unchanged: the error for a text that is too long already names its field.
        throw;
    } catch (const VbError& e) {
        // Keeps the conversion error's number, so callers can still test for it, and adds the
        // field name to its text.
        throw DbError(e.Number(), QStringLiteral("%1 (field '%2')").arg(e.Description(), d.name));
    }
}

void Recordset::requireUpdatable() const
{
    // Comes first, so a closed recordset is reported as closed and not as read-only.
    requireOpen();
    if (m_lockType == adLockReadOnly)
        throw DbError(errNotUpdatable, QStringLiteral("Current Recordset does not support updating. This may be a limitation of the provider, or of the selected locktype."));
}

void Recordset::setValue(int field, const Variant& v)
{
    requireUpdatable();
    const int row = currentRow();
    const FieldDef& d = def(field);
    // A fabricated set has no base table, so its fields can be set without the updatable flag.
    if (!(d.attributes & adFldUpdatable) && !m_data->fabricated)
        throw DbError(errNotUpdatable, QStringLiteral("Field '%1' is not updatable.").arg(d.name));
    // Converted before the edit begins: a refused value leaves the edit mode and the row as they
    // were.
    const Variant value = CoerceToField(v, d);
    // Two copies serve two kinds of undo. The backup holds the values before this edit, the
    // originals those last read or written. Say a field is read as 1, set to 2 and updated in
    // batch mode, then set to 3: CancelUpdate brings back 2, CancelBatch brings back 1. After
    // AddNew the mode is already adEditAdd, so no backup is made; cancelling drops the whole row.
    if (m_editMode == adEditNone) {
        m_editMode = adEditInProgress;
        m_editRow = row;
        m_editBackup = m_data->copyValues(row);
    }
    m_data->keepOriginal(row);
    m_data->setValue(row, size_t(field), value);
}

void Recordset::AddNew()
{
    requireUpdatable();
    // Finishes an edit in progress first. If that throws, no row has been appended yet.
    leaveRow();
    sync();
    const int row = m_data->appendRow();
    m_data->originals[row] = m_data->copyValues(row);
    m_data->rows.back().status = adRecNew;
    // Taken before the view moves to the new row; CancelUpdate goes back to it.
    m_rowBeforeAdd = currentRowOrMinus();
    ++m_data->version;
    // This view adds the row itself, so it counts as up to date. Clones share the data but have
    // their own seen number, which now differs from the version. The row joins the end of the view
    // without being tested against the filter or placed by the sort.
    m_view->seen = m_data->version;
    m_view->rows.push_back(row);
    setPos(long(m_view->rows.size()) - 1);
    m_editMode = adEditAdd;
    m_editRow = row;
    m_editBackup.clear();
}

void Recordset::CancelUpdate()
{
    requireOpen();
    if (m_editMode == adEditInProgress) {
        // Only the cells go back. The row's status and originals stay, because an earlier Update
        // may have left a batch change pending on it.
        m_data->setValues(m_editRow, m_editBackup);
    } else if (m_editMode == adEditAdd) {
        // The row is flagged and not taken out of the list: views, originals and clones refer to
        // rows by index, and removing one would shift those after it.
        m_data->rows[size_t(m_editRow)].deleted = true;
        ++m_data->version;
        m_view->seen = m_data->version;
        auto& rows = m_view->rows;
        rows.erase(std::remove(rows.begin(), rows.end(), m_editRow), rows.end());
        // Back to the row that was current before AddNew.
        long pos = long(rows.size());
        // If the earlier row is not in the view, or there was none (-1), pos keeps the row count,
        // which is EOF.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == m_rowBeforeAdd)
                pos = long(i);
        setPos(pos);
    }
    m_editMode = adEditNone;
    m_editRow = -1;
    m_editBackup.clear();
}

void Recordset::Update()
{
    requireUpdatable();
    if (m_editMode == adEditNone)
        return;
    Row& r = m_data->rows[size_t(m_editRow)];
    // Without a connection there is nothing to write to at once, so the batch path is taken
    // whatever the lock type.
    const bool batch = m_lockType == adLockBatchOptimistic || !m_data->conn;
    if (batch) {
        if (m_editMode == adEditAdd) {
            r.status = adRecNew;
            r.pending = true;
        } else {
            // Compared with the originals, not the edit's backup: an edit that puts the values
            // back as read does not mark the row.
            bool changed = false;
            for (size_t i = 0; i < m_data->width(); ++i)
                changed = changed || !sameValue(m_data->value(m_editRow, i), m_data->orig(m_editRow, i));
            // A new row that is edited again before UpdateBatch stays adRecNew, since it still
            // needs an INSERT and not an UPDATE.
            if (changed && r.status != adRecNew) {
                r.status = adRecModified;
                r.pending = true;
            }
        }
        if (!m_data->conn && m_data->fabricated) {
            // A fabricated set has nothing to write to: its rows are final at Update.
            m_data->acceptValues(m_editRow);
            r.status = adRecUnmodified;
            r.pending = false;
        }
    } else {
        // writeRow chooses its statement by this status, so it must be set before the call.
        if (m_editMode == adEditAdd)
            r.status = adRecNew;
        else
            r.status = adRecModified;
        try {
            writeRow(m_editRow);
        } catch (...) {
            if (m_editMode == adEditAdd)
                r.status = adRecNew;
            throw;  // the edit stays in progress: the caller may correct it or cancel
        }
        Row& w = m_data->rows[size_t(m_editRow)];
        // The cells now match the table. Dropping the originals makes these values the ones the
        // next edit compares with and looks the row up by.
        m_data->acceptValues(m_editRow);
        w.status = adRecUnmodified;
    }
    m_editMode = adEditNone;
    m_editRow = -1;
    m_editBackup.clear();
}

void Recordset::Delete()
{
    requireUpdatable();
    // A row still being added has not been written, so deleting it is the same as cancelling the
    // AddNew.
    if (m_editMode == adEditAdd) {
        CancelUpdate();
        return;
    }
    if (m_editMode == adEditInProgress)
        CancelUpdate();
    const int row = currentRow();
    Row& r = m_data->rows[size_t(row)];
    const bool batch = m_lockType == adLockBatchOptimistic || !m_data->conn;
    if (batch) {
        if (r.status == adRecNew && r.pending) {
            r.pending = false;  // never written: nothing to undo in the database
            r.status = adRecDeleted;
        } else if (!m_data->conn) {
            r.status = adRecDeleted;
        } else {
            r.status = adRecDeleted;
            r.pending = true;
        }
    } else {
        const int was = r.status;
        // Set before writeRow, which deletes only when it finds this status.
        r.status = adRecDeleted;
        try {
            writeRow(row);
        } catch (...) {
            m_data->rows[size_t(row)].status = was;  // still there, in the database and here
            throw;
        }
    }
    // Reached only when the delete was written or left for the batch; a failed write has thrown
    // before this.
    r.deleted = true;
    ++m_data->version;
    m_view->seen = m_data->version;
    auto& rows = m_view->rows;
    const long pos = m_view->pos;
    // The position stays, so the next row slides under it. With view rows 4, 7, 9 and position 1,
    // deleting 7 leaves 4, 9 and position 1 now points at 9. onDeleted records 7 so that the view
    // can tell this state from standing on 9.
    rows.erase(rows.begin() + pos);
    m_view->pos = pos;
    m_view->onDeleted = row;
}

void Recordset::UpdateBatch()
{
    requireUpdatable();
    // An edit in progress is completed first, so it is part of this batch.
    leaveRow();
    if (!m_data->conn) {
        m_data->originals.clear();
        for (Row& r : m_data->rows) {
            r.pending = false;
            if (!r.deleted)
                r.status = adRecUnmodified;
        }
        return;
    }
    std::vector<int> pending;
    for (size_t i = 0; i < m_data->rows.size(); ++i)
        if (m_data->rows[i].pending)
            pending.push_back(int(i));
    if (pending.empty())
        return;
    {
        // All or nothing: a failure leaves the database as it was and the changes pending.
        SavepointGuard guard(*m_data->conn);
        // In row order: rows that were read come before rows that were added, and those go in the
        // order of adding.
        for (int i : pending)
            writeRow(i);
        guard.Commit();
    }
    // Marks and originals are dropped only after the commit. Had they gone row by row, a later
    // failure would roll back the database but lose the record of what is still to be written.
    for (int i : pending) {
        Row& r = m_data->rows[size_t(i)];
        r.pending = false;
        m_data->acceptValues(i);
        if (!r.deleted)
            r.status = adRecUnmodified;
    }
}

void Recordset::CancelBatch()
{
    requireOpen();
    if (m_editMode != adEditNone)
        CancelUpdate();
    for (size_t i = 0; i < m_data->rows.size(); ++i) {
        Row& r = m_data->rows[i];
        // A new row deleted before it was written is no longer pending, so it is passed over and
        // stays deleted.
        if (!r.pending)
            continue;
        if (r.status == adRecNew) {
            r.deleted = true;
        } else {
            // Brings back rows whose delete was pending. A row without originals was not edited,
            // so its cells still hold the values as read.
            r.deleted = false;
            const auto original = m_data->originals.find(int(i));
            if (original != m_data->originals.end())
                m_data->setValues(int(i), original->second);
            m_data->acceptValues(int(i));
        }
        r.status = adRecUnmodified;
        r.pending = false;
    }
    // Unlike in AddNew, the view's seen number is not moved along: rows may have returned as well
    // as gone, and working that out is left to sync.
    ++m_data->version;
    sync();
}

// ---------------------------------------------------------------------------------------------
// Writing back

void Recordset::writeRow(int rowIndex)
{
    // Writes one row by its status: adRecDeleted gives a DELETE, adRecNew an INSERT, anything else
    // an UPDATE. Callers set the status first and afterwards clear the marks and originals
    // themselves; a failure throws and leaves those to the caller.
    if (!m_data->conn)
        return;
    Connection& conn = *m_data->conn;
    Row& r = m_data->rows[size_t(rowIndex)];
    // The plan is the same for every row of the recordset: it is made once for its fields.
    if (m_data->writePlanFor != m_data->defs.size()) {
        // The INSERT texts go with the plan, since their keys are made of target numbers and field
        // positions.
        m_data->writeTargets.clear();
        m_data->insertTexts.clear();
        m_data->quotedColumns.assign(m_data->defs.size(), QString());
        // Group the columns by their base table.
        for (size_t i = 0; i < m_data->defs.size(); ++i) {
            const FieldDef& d = m_data->defs[i];
            // A column without a base table, such as a computed one, belongs to no target and is
            // not written.
            if (d.baseTable.isEmpty())
                continue;
            m_data->quotedColumns[i] = jet::QuoteName(d.baseColumn);
            auto it = std::find_if(m_data->writeTargets.begin(), m_data->writeTargets.end(),
                                   [&](const RecordsetData::WriteTarget& t) {
                                       return t.table == d.baseTable && t.db == d.baseDatabase;
                                   });
            if (it == m_data->writeTargets.end()) {
                m_data->writeTargets.push_back({d.baseDatabase, d.baseTable, jet::QuoteName(d.baseDatabase) + u'.' + jet::QuoteName(d.baseTable),
                                                {}, {}, QString(), QString()});
                // push_back may move the list's storage, so the iterator is taken anew.
                it = m_data->writeTargets.end() - 1;
            }
            it->fields.push_back(int(i));
        }
        for (RecordsetData::WriteTarget& t : m_data->writeTargets) {
            // The key: the table's primary key when the recordset holds all of it, else every
            // column of the row as it was read.
            const QString keyName = t.db + u'.' + t.table;
            if (!m_data->keyColumns.contains(keyName)) {
                QStringList pk;
                Connection::Trusted trust(conn);
                // The pk column is 0 for columns outside the key and otherwise the column's place
                // in it, counted from 1.
                sqlite3_stmt* s = conn.Prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE pk > 0 ORDER BY pk"));
                Connection::Bind(s, 1, t.table);
                Connection::Bind(s, 2, t.db);
                while (sqlite3_step(s) == SQLITE_ROW)
                    pk << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
                conn.Release(s);
                m_data->keyColumns.insert(keyName, pk);
            }
            const QStringList pk = m_data->keyColumns.value(keyName);
            for (const QString& k : pk)
                for (int f : t.fields)
                    if (m_data->defs[size_t(f)].baseColumn.compare(k, Qt::CaseInsensitive) == 0)
                        t.keyFields.push_back(f);
            // With a key of A and B but only A among the fields, one key field is found for two
            // key columns. A alone could match several rows, so all the fields are used instead.
            const bool byKey = !pk.isEmpty() && t.keyFields.size() == size_t(pk.size());
            if (!byKey)
                t.keyFields = t.fields;
            QStringList conds, all;
            // IS also matches when the bound value is Null, where = would find no row.
            for (int f : t.keyFields)
                conds << m_data->quotedColumns[size_t(f)] + QStringLiteral(" IS ?");
            for (int f : t.fields)
                all << m_data->quotedColumns[size_t(f)];
            // Without the whole key, several rows may hold the same values; the inner SELECT with
            // LIMIT 1 keeps the statement to one of them.
            t.where = byKey ? conds.join(QStringLiteral(" AND "))
                            : QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)")
                                  .arg(t.quotedTable, conds.join(QStringLiteral(" AND ")));
            // The columns come in the order of t.fields, which the read-back after an INSERT
            // relies on.
            t.readBack = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(all.join(QStringLiteral(", ")), t.quotedTable);
        }
        m_data->writePlanFor = m_data->defs.size();
    }
    if (m_data->writeTargets.empty())
        throw DbError(errNotUpdatable, QStringLiteral("The recordset has no base table to write to."));
    const size_t targetCount = r.status == adRecDeleted ? 1 : m_data->writeTargets.size();  // a row is deleted from the table of its first column

    for (size_t ti = 0; ti < targetCount; ++ti) {
        const RecordsetData::WriteTarget& t = m_data->writeTargets[ti];
        const QString& table = t.quotedTable;
        const std::vector<int>& keyFields = t.keyFields;
        const QString& where = t.where;

        // Runs a statement that returns no rows and gives the number of rows it changed. The
        // statement is released before an error is raised, so a failure does not leave it in use.
        auto run = [&](const QString& sql, const std::vector<Variant>& binds) {
            sqlite3_stmt* s = conn.Prepare(sql);
            for (size_t i = 0; i < binds.size(); ++i)
                Connection::Bind(s, int(i) + 1, binds[i]);
            const int rc = sqlite3_step(s);
            conn.Release(s);
            if (rc != SQLITE_DONE)
                conn.Raise(rc, sql);
            return sqlite3_changes(conn.Handle());
        };

        if (r.status == adRecDeleted) {
            std::vector<Variant> binds;
            // The row is looked up by its values as last read or written, not by the edited ones,
            // and in the order of the conditions in where.
            for (int f : keyFields)
                binds.push_back(m_data->orig(rowIndex, size_t(f)));
            // No row matched: it is gone, or the values it is looked up by have changed.
            if (run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where), binds) == 0)
                conn.Raise(errRowNotFound, QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
        } else if (r.status == adRecNew) {
            // The columns with a value (the others take their default): the text is made once
            // per such set.
            QString mask = QString::number(ti) + u':';
            // The mask is the target's number and a digit per field: for target 0 with values in
            // the first and third of three fields it is "0:101".
            std::vector<Variant> binds;
            for (int f : t.fields) {
                const Variant v = m_data->value(rowIndex, size_t(f));
                const bool given = !(IsNull(v) || IsEmpty(v));
                mask += given ? u'1' : u'0';
                if (given)
                    binds.push_back(v);
            }
            auto text = m_data->insertTexts.constFind(mask);
            if (text == m_data->insertTexts.constEnd()) {
                QStringList cols, marks;
                // Digits are counted from the end of the mask, so the length of the target number
                // does not matter: in "12:101" field 0 is at 6 - 3 + 0 = 3.
                for (size_t k = 0; k < t.fields.size(); ++k)
                    if (mask.at(mask.size() - qsizetype(t.fields.size()) + qsizetype(k)) == u'1') {
                        cols << m_data->quotedColumns[size_t(t.fields[k])];
                        marks << QStringLiteral("?");
                    }
                text = m_data->insertTexts.insert(
                    mask, cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                         : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                               .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
            }
            // The values were gathered in field order, the same order as the text's columns and
            // marks.
            run(*text, binds);
            // Read the row back: defaults and the counter are the database's.
            const sqlite3_int64 rowid = sqlite3_last_insert_rowid(conn.Handle());
            sqlite3_stmt* s = conn.Prepare(t.readBack);
            sqlite3_bind_int64(s, 1, rowid);
            if (sqlite3_step(s) == SQLITE_ROW)
                for (size_t k = 0; k < t.fields.size(); ++k) {
                    const int f = t.fields[k];
                    // Replaces what the caller set with what the table holds, so a key the
                    // database assigned is there for a later UPDATE or DELETE.
                    m_data->setValue(rowIndex, size_t(f), ColumnValue(s, int(k), m_data->defs[size_t(f)].type));
                }
            conn.Release(s);
        } else {
            QStringList sets;
            std::vector<Variant> binds;
            for (int f : t.fields) {
                // Only changed columns are set, so columns this recordset did not touch are not
                // overwritten.
                if (sameValue(m_data->value(rowIndex, size_t(f)), m_data->orig(rowIndex, size_t(f))))
                    continue;
                sets << m_data->quotedColumns[size_t(f)] + QStringLiteral(" = ?");
                binds.push_back(m_data->value(rowIndex, size_t(f)));
            }
            // With several base tables, one whose columns are unchanged gets no statement.
            if (sets.isEmpty())
                continue;
            // The key values follow the new ones, as WHERE follows SET. If key Id was changed from
            // 5 to 8, the statement sets Id = 8 where Id IS 5; looking for 8 would miss the row.
            for (int f : keyFields)
                binds.push_back(m_data->orig(rowIndex, size_t(f)));
            if (run(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where), binds) == 0)
                conn.Raise(errRowNotFound, QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
        }
    }
}

}  // namespace db
