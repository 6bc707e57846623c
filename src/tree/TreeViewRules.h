#pragma once
// Rules of the record tree window that need no window: the entity its tree is loaded from, its
// settings, the editor kind of a node, the status texts, the warnings a stored modulation leaves
// and the completeness of a certification's security information.
#include <QString>

#include "dictionary/DictionarySeams.h"

namespace TreeViewRules {

// "Antenna" is loaded as "Aperture" and "Location" as "Stage Location"; others as they are.
QString MapRootEntity(const QString& rootEntity);
// An antenna entity refined by the record's AntType ("01", "40", "74"); others unchanged.
QString RefineAntennaEntity(const QString& entity, const QString& antType);

// INI section TreeView. A value that is not a whole percentage from 1 to 99, or not a Boolean
// text, gives the default (33 and False).
int SplitterPercent(const QString& iniValue);
bool AllowDragAndDrop(const QString& iniValue);
// The per cent of the width given to the tree pane: the pane's width over the whole, rounded.
int PanePercent(int paneWidth, int totalWidth, int fallback);

// The editor kind a node shows: "Map", "StdCurve" and "ComplianceCheck" are shown as
// "RecordEditor".
QString EditorKind(const QString& treeViewEditor);
// Kinds whose editor is a modal dialog opened on selection.
bool IsDialogKind(const QString& kind);
// The status text of a read-only record: every "Ready" becomes "(READONLY)".
QString ReadOnlyStatus(const QString& text);

// The warnings that storing a Modulation record leaves for the next selection; empty when none.
struct ModulationWarnings {
    QString pulse;
    QString hopping;
};
ModulationWarnings EvaluateModulation(const RecordsetPtr& record);

// A certification carries a special handling code and, when classified, declassification
// instructions and a classification source (an original classification authority or DCS rows).
bool SecurityInformationComplete(const RecordsetPtr& certification, bool hasDcsRows);
QString SecurityInformationQuestion();

}  // namespace TreeViewRules
