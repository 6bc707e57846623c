#pragma once
// A tree window on the benchmarks' copy of the demo data, loaded but not yet shown.
#include <QString>
#include <memory>

#include "DemoDataBench.h"
#include "tree/ui/frmTreeView.h"

inline std::unique_ptr<frmTreeView> NewBenchTreeView(DemoDataBench& d, const QString& rootEntity,
                                                     const QString& logicalRecordSqlKey)
{
    auto view = std::make_unique<frmTreeView>();
    view->resize(1000, 700);
    view->SetConnection(d.connection);
    view->SetDD_Dsp(d.dd.get());
    view->SetAccessRights(&d.rights);
    view->LoadForm();
    view->SetRootEntity(rootEntity);
    view->SetLogicalRecordSqlKey(logicalRecordSqlKey);
    return view;
}
