#pragma once
// The results of a query without their window: the display SELECT over the record type's top
// table with the columns of its list view, and the SqlKey of a result row from its key values.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/Variant.h"

class QueryBuilderCore;

namespace QueryResults {

// The display SELECT of the builder's query over the record type. Empty, with the reason in
// error, when the query cannot be written safely or needs a selection that is not available.
QString BuildDisplaySql(QueryBuilderCore& builder, const QString& logicalRecord, QString& error);

// The SqlKey of a row from its key values, the key fields' names and ADO types in the same order.
QString RowSqlKey(const QStringList& keyFields, const QStringList& keyTypes, const QList<Variant>& values);

} // namespace QueryResults
