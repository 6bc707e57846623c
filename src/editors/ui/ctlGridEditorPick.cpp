// The row a pick hands back to its opener: still stored, or refused in the user's words.
#include "editors/ui/ctlGridEditor.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/DbError.h"
#include "shared/DialogService.h"
#include "shared/ListedRows.h"
#include "shared/modAdoUtilities.h"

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
    const QString what = !m_rowName.isEmpty() ? m_rowName : m_dd ? m_dd->EntityToDisplayName(m_entity) : QString();
    // The list behind the message already shows what is stored.
    Relist(QString());
    UpdateButtons();
    Dialogs().MsgBox(ListedRows::Refusal(ListedRows::State::Gone, ListedRows::Use::Pick, what, true), vbExclamation);
    return false;
}
