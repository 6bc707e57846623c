#pragma once
// The query windows the record commands open: the certifications that use a record, and all the
// versions of a record.
#include <QList>
#include <QString>

#include "tree/ReferencedCert.h"

class MDIFrmMain;

namespace RecordQueries {

// The sections of a query file on `mainTable` with one equality test on the record's entity and
// table for each " and " part of `sqlId`.
QList<ReferencedCert::Section> BuildQuery(const QString& queryName, const QString& mainTable,
                                          const QString& primaryFields, const QString& entity,
                                          const QString& table, const QString& sqlId);

// "...ShowUsingCerts" and "...ShowSimilarVersions" (the action's name), on the record the command
// acts on (MDIFrmMain::SelectedRecord): activates the query window of that name when one is
// open, else opens a new one on a private temporary query file and runs it.
void Show(MDIFrmMain& main, const QString& action);

}  // namespace RecordQueries
