/*
 * Chooses the help page from the current node's entity; no node, a placeholder or a blank entity
 * gives an empty string.
 */
#include "platform/help/HelpPages.h"
#include "tree/ui/frmTreeView.h"

QString frmTreeView::HelpPage() const
{
    const int row = CurrentRow();
    if (!IsValidNode(row) || IsPlaceholder(row))
        return QString();
    const QString entity = GetNodeEntity(row);
    return entity.isEmpty() ? QString() : QString::fromStdString(HelpPages::EntityPage(entity.toStdString()));
}
