#pragma once
// The key fields of each table (name and type) as MakeSqlKey reads them, kept per dictionary
// object: a key is made for every row of a copy or an import, and the dictionary's recordset of
// key fields is costly to copy each time. Dropped with the dictionary's caches.
#include <QList>
#include <QPair>
#include <QString>

class clsDD_Dsp;

namespace sqlkeyfields {

using Fields = QList<QPair<QString, QString>>;  // FieldName, FieldType
// The cached fields of the table, or nullptr.
const Fields* Find(const clsDD_Dsp* dd, const QString& table);
void Store(const clsDD_Dsp* dd, const QString& table, const Fields& fields);
void Forget(const clsDD_Dsp* dd);

}  // namespace sqlkeyfields
