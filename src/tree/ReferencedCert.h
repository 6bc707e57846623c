#pragma once
// Finding the certification a reference points to: a query (in the query builder's file format)
// for the certification whose docket number is the reference's identifier, or whose identifying
// items are the parts of the reference's title. The query is built in memory; it is written only
// to a private temporary file that the query window reads and that is removed afterwards.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "platform/core/Variant.h"

namespace ReferencedCert {

struct Section
{
    QString name;
    QList<QPair<QString, QString>> keys;  // in the order written
};

// The sections of the query file, "KAVLO Query" first (its ConditionCount last), then the
// conditions. False with a reason when the title is Null or has fewer than three parts.
bool BuildQuery(const Variant& referenceTitle, const Variant& referenceIdentifier, QList<Section>& sections,
                QString& queryName, QString& error);

// Writes the sections into the settings file `path` (one WriteString per key, values quoted as
// the settings file quotes them). False when a key could not be written.
bool WriteQueryFile(const QString& path, const QList<Section>& sections);

// The query window of the program: loads the query file, sets the query's name, runs it and
// shows the results. Installed by the program when it starts.
using QueryWindowOpener = std::function<bool(const QString& queryFile, const QString& queryName)>;
void SetQueryWindowOpener(QueryWindowOpener opener);
const QueryWindowOpener& QueryWindow();

// The whole command on a Reference row: nothing when it does not point to a certification;
// otherwise the query, a private temporary file, the query window; every failure said in a
// message box.
void ShowReferencedCert(const Variant& referenceToCert, const Variant& referenceTitle,
                        const Variant& referenceIdentifier);

}  // namespace ReferencedCert
