#pragma once
// The field finder answered as a user would: the row of the entity and field a test names next,
// or Cancel when it names no entity.
#include <QPushButton>
#include <QString>

#include "dictionary/ui/frmDataItemFinder.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogScripted.h"

// *entity and *field are read when the finder opens; an empty field picks a special row such as
// "FrequencySelect".
inline void AnswerFinder(ScriptedDialogs& dialogs, const QString* entity, const QString* field)
{
    dialogs.OnModal("frmDataItemFinder", [entity, field](QObject* dialog) {
        auto* finder = static_cast<frmDataItemFinder*>(dialog);
        FlexGrid* grid = finder->Grid();
        for (int r = grid->FixedRows(); r < grid->Rows() && !entity->isEmpty(); ++r)
            if (grid->TextMatrix(r, 0) == *entity && grid->TextMatrix(r, 1) == *field) {
                grid->SetRow(r);
                finder->OkButton()->click();
                return int(ModalAccepted);
            }
        finder->CancelButton()->click();
        return int(ModalRejected);
    });
}
