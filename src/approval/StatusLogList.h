#pragma once
// The status log of one certification as its window lists it: the columns of the dictionary's
// list view, one row per log row with its times in local time, each row keeping its stored GMT
// time, by which a comment is edited or deleted. The comment operations run in one transaction
// each, with the certification's timestamp left alone.
#include "dictionary/DictionarySeams.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class clsDD_Dsp;
class clsStatusLogger;

struct StatusLogList {
    QStringList fields;          // the list view's field names, in display order
    QStringList headers;         // their headings
    std::vector<QStringList> rows;
    std::vector<QDateTime> storedTimes;   // per row: the Timestamp as stored (GMT)
    int Column(const QString& field) const { return int(fields.indexOf(field)); }
};

// Reads the log of the logical record's key ("CertificationID = n"); the key and the list view's
// fields are checked before they reach SQL. Throws VbError on a failure.
StatusLogList ReadStatusLog(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& logicalRecord,
                            const QString& sqlKey);

// The comment operations of the window, each in its own transaction. Throw on a failure
// (nothing written then).
namespace StatusLogComments {
void Add(clsStatusLogger& logger, const QString& sqlKey, const QString& text);
void Edit(clsStatusLogger& logger, const QString& sqlKey, const QDateTime& storedTime, const QString& text);
void Remove(clsStatusLogger& logger, const QString& sqlKey, const QDateTime& storedTime);
}
