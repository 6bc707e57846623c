#pragma once
// A client-side recordset: all rows of a query, a table or a fabricated set are held in memory,
// so RecordCount is exact, and edits are written back to the base table by its key.
//
//     auto rs = std::make_shared<db::Recordset>();
//     rs->Open("SELECT * FROM Item WHERE Kind = 'A'", conn, db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
//     for (; !rs->IsEOF(); rs->MoveNext()) { QString n = CStr(rs->Fields("Name").Value()); }
//
// Lock types: read-only refuses edits; optimistic writes each Update at once; batch-optimistic
// keeps the changes until UpdateBatch (CancelBatch drops them). Every failure throws DbError.
#include "platform/db/Field.h"

#include <QString>
#include <memory>
#include <vector>

namespace db {

class Connection;
struct RecordsetData;
struct CriteriaNode;

class Recordset;
}  // namespace db

using ConnectionPtr = std::shared_ptr<db::Connection>;
using RecordsetPtr = std::shared_ptr<db::Recordset>;

namespace db {

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // --- opening --------------------------------------------------------------------------
    // source: a Jet SQL text, or a table name with adCmdTable (adCmdUnspecified takes a lone name
    // as a table). A statement that returns no rows is executed and leaves the recordset closed.
    void Open(const QString& source, const ConnectionPtr& connection, CursorTypeEnum cursorType = adOpenUnspecified,
              LockTypeEnum lockType = adLockUnspecified, CommandTypeEnum commandType = adCmdUnspecified);
    // Opens a fabricated recordset (fields appended, no connection), empty.
    void Open();
    void Close();  // a pending AddNew or edit is cancelled first
    int State() const;

    CursorTypeEnum CursorType() const;
    void SetCursorType(CursorTypeEnum type);
    LockTypeEnum LockType() const;
    void SetLockType(LockTypeEnum type);
    int CursorLocation() const { return m_cursorLocation; }
    void SetCursorLocation(int location) { m_cursorLocation = location; }  // always client-side here
    ConnectionPtr ActiveConnection() const;
    QString Source() const;

    // --- position -------------------------------------------------------------------------
    bool IsBOF() const;
    bool IsEOF() const;
    long RecordCount() const;  // -1 when closed
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long count, const Variant& start = Empty());
    long AbsolutePosition() const;  // 1-based, or adPosBOF / adPosEOF / adPosUnknown
    void SetAbsolutePosition(long position);
    Variant Bookmark() const;
    void SetBookmark(const Variant& bookmark);

    // --- fields ---------------------------------------------------------------------------
    FieldList& Fields() { return m_fields; }
    Field& Fields(int index) { return m_fields.Item(index); }
    Field& Fields(const QString& name) { return m_fields.Item(name); }

    // --- edits ----------------------------------------------------------------------------
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    int EditMode() const;
    int Status() const;  // RecordStatusEnum of the current row
    void UpdateBatch();
    void CancelBatch();

    // --- views ----------------------------------------------------------------------------
    // A criteria text ("Kind = 'A' And Size > 2"), adFilterNone / "" to clear, or
    // adFilterPendingRecords. Moves to the first row that passes.
    void SetFilter(const Variant& filter);
    Variant Filter() const { return m_filter; }
    void SetSort(const QString& sort);  // "A, B DESC"; "" restores the original order
    QString Sort() const { return m_sort; }
    // Searches from the current row (or start, a bookmark) after skipping skipRecords rows;
    // leaves the recordset on the row found, or at EOF (forward) / BOF (backward).
    void Find(const QString& criteria, long skipRecords = 0, SearchDirectionEnum direction = adSearchForward,
              const Variant& start = Empty());
    void Requery();
    // A second recordset over the same rows with its own position, filter and sort; it stays
    // usable after this one is closed.
    RecordsetPtr Clone(LockTypeEnum lockType = adLockUnspecified);

private:
    friend class Field;
    friend class FieldList;
    struct View;

    void requireOpen() const;
    void requireClosed() const;
    void requireUpdatable() const;
    void fetch(const QString& sql);
    void sync() const;
    void rebuildView(int keepRow) const;
    bool passesFilter(int row) const;
    int currentRow() const;  // the row index, or throws errNoCurrentRecord
    int currentRowOrMinus() const;
    void leaveRow();          // implicit Update before moving
    void setPos(long pos);
    void writeRow(int row);   // one row's pending change to the database
    Variant value(int field) const;
    Variant originalValue(int field) const;
    void setValue(int field, const Variant& v);
    const FieldDef& def(int field) const;

    std::shared_ptr<RecordsetData> m_data;
    mutable std::shared_ptr<View> m_view;
    FieldList m_fields;
    int m_cursorLocation = adUseClient;
    CursorTypeEnum m_cursorType = adOpenForwardOnly;
    LockTypeEnum m_lockType = adLockReadOnly;
    bool m_open = false;
    Variant m_filter;
    QString m_sort;
    // The edit in progress: the row and its values before the edit.
    int m_editMode = adEditNone;
    int m_editRow = -1;
    std::vector<Variant> m_editBackup;
    int m_rowBeforeAdd = -1;
};

}  // namespace db
