#pragma once
// The rows behind a grid-editor pick list: every column of one table (optionally distinct,
// narrowed by "|"-separated conditions of the dictionary), read only; the lookups and the list
// test are those of every pick list.
#include "controls/GenericDBPickListQuery.h"

class GridEditorPickListTable : public PickListRows
{
public:
    GridEditorPickListTable() : PickListRows(false) {}

    // The statement of the rows; the distinct form when asked for.
    QString Statement(bool distinct) const;

protected:
    QStringList Statements() const override;
};
