#pragma once
// The commands a record tree window carries out for the actions of the command bus: which
// action names are the tree's, what each one does, and the checks the handler runs before any
// record is added, deleted or pasted. The window dispatches; the rules live here.
#include <QList>
#include <QString>
#include <QStringList>

#include "dictionary/DictionarySeams.h"

class clsAccessRights;
class clsDD_Dsp;

namespace TreeCommands {

enum class Kind {
    AddChild,          // add `entity` under the current node (with field names and values)
    AddOnce,           // add `entity` under the Certification node unless `table` has a row there
    Delete,            // delete the current node from its join row (or its own row)
    StationDelete,     // ask, then delete the station's own row
    StationRename,     // focus the record editor
    ShowReferenced,    // the query for the referenced certification
    AddExistingReference,
    LinksSummary,      // check the links, then the summary
    AttachmentView,    // the attachment item's viewer in the record editor
    Procedure,         // a certification command of the tree (stations, links, equipment, ...)
};

struct Command
{
    QString action;
    Kind kind;
    QString entity;       // AddChild, AddOnce: the entity added
    QString fieldNames;   // AddChild: fields given values
    Variant fieldValues;
    QString table;        // AddOnce: the table that may hold the one row
    QString message;      // AddOnce: the warning when it does
    bool adds = false;    // the command writes records (guarded before it runs)
};

// The tree's command for an action name (compared exactly), or nullptr.
const Command* Find(const QString& actionName);
// Every action name that is a tree command.
QStringList ActionNames();

// Links of the certification whose Links node has `linksSqlKey`: the number found and how many
// are complete.
struct LinkCheck
{
    int links = 0;
    int complete = 0;
};
LinkCheck CheckLinks(const ConnectionPtr& data, const QString& linksSqlKey);
QString NoLinksMessage();
// A name not yet used by a station of the certification (the base, else the base with 1, 2, ...
// appended) and the first free cell of the certification diagram's 1710-twip grid, rows from a
// third of the way down. The station `ownSqlKey` (the one being placed) takes neither.
struct StationPlace
{
    QString name;
    qint32 left = 0;
    qint32 top = 0;
};
StationPlace FindFreeStationPosition(const ConnectionPtr& data, const Variant& certificationId, const QString& baseName,
                                     const QString& ownSqlKey = QString());

// One line ("Transmitter: " and its display id) for each transmitter, receiver, antenna and
// location of the station that is another version of one the certification already uses; ""
// when there is none. The keys are the program's own (node cells, a checked clipboard text).
QString CheckStationVersionConflicts(clsDD_Dsp& dd, const ConnectionPtr& data, const QString& certificationSqlKey,
                                     const QString& stationSqlKey);
QString IncompleteLinksWarning();

}  // namespace TreeCommands
