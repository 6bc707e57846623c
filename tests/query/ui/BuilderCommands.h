#pragma once
// The commands a query builder takes over while it is active, as the main window's dictionary
// defines them, for tests that give the builder a bare action manager.
#include "shell/clsAction.h"
#include "shell/clsActionMgr.h"

inline void AddBuilderCommands(clsActionMgr& actions)
{
    for (const char* name :
         {"Query", "QueryCondition", "QueryConditionInsert", "QueryConditionDelete", "QueryConditionClearAll",
          "QueryConditionAnd", "QueryConditionOr", "QueryConditionStartGroup", "QueryConditionEndGroup",
          "QueryConditionGeoSelect", "QueryConditionGeoSelectInsert", "QueryConditionGeoSelectEdit",
          "QueryConditionFreqSelect", "QueryConditionFreqSelectInsert", "QueryConditionFreqSelectEdit",
          "QueryConditionLastImported", "QueryViewSql", "QueryLoad", "QuerySave", "QueryPrint", "EditCopy",
          "EditCut", "EditPaste", "FilePrint"}) {
        clsAction a;
        a.Name = QString::fromLatin1(name);
        actions.AddAction(a);
    }
}
