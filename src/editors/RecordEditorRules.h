#pragma once
// Rules of the record editor that need no window: which data control edits an item, the label's
// hierarchy prefix, when a field counts as changed, the value column's width, the dialog's size
// and the duplicate test's condition.
#include <QHash>
#include <QList>
#include <QString>

#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"

namespace db {
class Field;
}

namespace RecordEditorRules {

// Name of the hosted data control for an item's ControlType (trimmed, any case);
// "qv7dcTextBox1" for a type the editor does not know.
QString DataControlNameFor(const QString& controlType);

// "", six blanks, "+ " or "+    " by the item's place in the visibility constraints.
QString HierarchyPrefix(bool constrained, bool constraining);

// True when the two values differ: both Null (or Empty) is the same, one Null is a change.
bool ValuesDiffer(const Variant& value, const Variant& original);
// The field's value against its original value.
bool FieldChanged(const db::Field& field);

// Values by field name. A record being shown takes values nobody typed (the dictionary's defaults,
// what follows from where it stands); the editor keeps them apart from the user's edits, so that
// a record the user only looked at is not stored as changed by the user.
using FieldValues = QHash<QString, Variant>;
// Every field's current value of the row the recordset stands on (none at its end).
FieldValues ValuesOf(const RecordsetPtr& record);
// The fields whose value differs from `before`, with their new values, added to `fills`.
void NoteFills(const FieldValues& before, const RecordsetPtr& record, FieldValues& fills);
// Whether some field differs from its original value other than by holding the value a show
// filled in; a row being added is the user's own.
bool ChangedBeyondFills(const RecordsetPtr& record, const FieldValues& fills);

// What columns 0, 1 and 3, the grid lines and a vertical scroll bar leave of the grid for the
// value column (below 0 when they take more than the grid).
int ValueColumnRoom(int gridWidth, int col0, int col1, int col3, int gridLineWidth, int scrollBarWidth);
// Width of the value column: that room, at least 300 twips.
int ValueColumnWidth(int room);
int ValueColumnWidth(int gridWidth, int col0, int col1, int col3, int gridLineWidth, int scrollBarWidth);

// INI section of the record editor dialog's remembered size.
QString WindowSizeSection(const QString& caption);

// Outer height and top of the record editor dialog for an item count (twips).
struct DialogPlacement
{
    int height = 0;
    int top = 0;
};
DialogPlacement PlaceDialog(long itemCount, int screenHeight, int outerHeight, int clientHeight, int buttonHeight);

// Condition of the duplicate test: the row's identity, excluding the row itself by its key.
QString DuplicateCondition(const QString& sqlId, const QString& sqlKey);

// The field names and values of a SqlKey ("A = 1 and B = 'x'"), in order; values are turned back
// from their literals (text unquoted, numbers as numbers, NULL as Null, #date# as its text).
struct SqlKeyPart
{
    QString field;
    Variant value;
};
QList<SqlKeyPart> SplitSqlKey(const QString& sqlKey);

// Position of a classification letter in "UCST" (1..4), 0 for any other text.
int ClassLevel(const QString& letter);
QString ClassLetter(int level);

}  // namespace RecordEditorRules
