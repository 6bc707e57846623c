// The rows as the list read them: a row another user or program changed or deleted since is not
// stored over, deleted, opened or handed back; the user is told in words and the list read again.
#include "editors/ui/ctlGridEditor.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/DbError.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"

namespace {

// A row's key as the list names it: each key field with its value as a literal.
QString KeyText(const RecordsetPtr& rs, const QStringList& keyFields)
{
    QStringList parts;
    for (const QString& k : keyFields)
        parts << k + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(rs->Fields(k).Value());
    return parts.join(QStringLiteral(" and "));
}

}  // namespace

void ctlGridEditor::ReadRowsAsListed(const QString& select)
{
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(select, m_connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    for (; !rs->IsEOF(); rs->MoveNext())
        m_rowsAsListed.insert(KeyText(rs, m_keyFields), ListedRows::RowAsRead(m_tableName, rs, m_keyFields));
    modAdoUtilities::ReleaseRecordset(rs);
}

void ctlGridEditor::NoteListedKey(const QString& key, const ListedRows::Values& keyValues)
{
    // A row whose stored values were not read is still known by its key: found gone, or not.
    if (!m_rowsAsListed.contains(key))
        m_rowsAsListed.insert(key, ListedRows::Row{m_tableName, keyValues, {}});
}

ListedRows::State ctlGridEditor::StateOfListedRow(const QString& key) const
{
    const auto it = m_rowsAsListed.constFind(key);
    if (it != m_rowsAsListed.constEnd())
        return ListedRows::StateOf(m_connection, *it);
    // Not listed by this editor (a host's own rows): only whether the row is there at all.
    return modAdoUtilities::QueryRecordCount(m_connection, QStringLiteral("select * from ") + m_tableName +
                                                               QStringLiteral(" where ") + key) > 0
               ? ListedRows::State::AsRead
               : ListedRows::State::Gone;
}

QString ctlGridEditor::RowWord() const
{
    return !m_rowName.isEmpty() ? m_rowName : m_dd ? m_dd->EntityToDisplayName(m_entity) : QString();
}

QString ctlGridEditor::NeighbourKey(int row) const
{
    const int next = IsDataRow(row + 1) ? row + 1 : (IsDataRow(row - 1) ? row - 1 : -1);
    return next >= 0 ? RowSqlKey(next) : QString();
}

void ctlGridEditor::RefuseRow(ListedRows::State state, ListedRows::Use use, int row)
{
    // The list behind the message shows what is stored: the row itself, or its neighbour when
    // it is gone.
    Relist(state == ListedRows::State::Gone ? NeighbourKey(row) : RowSqlKey(row));
    UpdateButtons();
    Dialogs().MsgBox(ListedRows::Refusal(state, use, RowWord(), true), vbExclamation);
}

bool ctlGridEditor::PickedRowStored()
{
    const QString key = SelectedSqlKey();
    if (m_memoryMode || key.isEmpty() || m_tableName.isEmpty() || !m_connection)
        return true;
    try {
        if (modAdoUtilities::QueryRecordCount(m_connection, QStringLiteral("select * from ") + m_tableName +
                                                                QStringLiteral(" where ") + key) > 0)
            return true;
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("OK"), db::ReasonOf(e), false);
        return false;
    }
    RefuseRow(ListedRows::State::Gone, ListedRows::Use::Pick, m_grdEditor->Row());
    return false;
}

void ctlGridEditor::RelistIfChangedElsewhere(const ListedRows::Row& asRead, const QString& rowKey, int row)
{
    try {
        const ListedRows::State state = ListedRows::StateOf(m_connection, asRead);
        if (state == ListedRows::State::Gone)
            Relist(NeighbourKey(row));
        else if (state == ListedRows::State::Changed)
            Relist(rowKey);
    } catch (const std::exception&) {
        // The list stays as it was; the next command on the row says what is wrong.
    }
}
