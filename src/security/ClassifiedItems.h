#pragma once
// The classified fields of a certification and of the records it uses, one line per per-field
// classification row: the record's kind and id, the entity and label of the field's dictionary
// item, its level and its value. The value of a field with a dictionary item is formatted by
// the caller (as the editors show it); one without is shown as stored.
#include <QList>
#include <QString>
#include <functional>

#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;

namespace ClassifiedItems {

struct Line {
    QString logicalRecordName;
    QString logicalRecordId;
    QString entity;
    QString classLetter;
    int level = 0;
    QString itemName;
    QString value;   // at most 255 characters
};

// Formats the field of the item (a recordset positioned on its dictionary row) from the data row
// (positioned; at its end when the record is gone).
using Formatter = std::function<QString(const RecordsetPtr& item, const RecordsetPtr& dataRow)>;

// "Classified Data Items for [Certification] <id>".
QString Caption(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey);
// Throws the database layer's error when the classification rows cannot be read; the scratch
// table is gone afterwards whatever happens.
QList<Line> Read(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey,
                 const Formatter& format);

}  // namespace ClassifiedItems
