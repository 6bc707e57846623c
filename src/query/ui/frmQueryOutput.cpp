// frmQuery: what the window does with its results when one of its results actions is invoked.
#include "query/ui/frmQuery.h"

void frmQuery::ExportGridToFile(const QString& fileName)
{
    Q_UNUSED(fileName);
}

void frmQuery::PrintGrid()
{
}

void frmQuery::ExportHighlighted(const QString& fileName)
{
    Q_UNUSED(fileName);
}

void frmQuery::CompareHighlighted()
{
}

void frmQuery::ReplaceHighlighted()
{
}
