#pragma once
// export.xsd: an XML Schema of the exchange document, generated from the dictionary for the kind
// of the export and every kind below it. It is written for the reader's information only: the
// program never reads it back (the loader checks a document against the dictionary instead), so
// it stays as it always was, names of types that XML Schema does not know included.
#include "dictionary/DictionarySeams.h"

#include <QString>

#include <functional>

class clsDD_Dsp;
class ExchangeStream;
class ExchangeTableCache;

class ExportSchema {
public:
    ExportSchema(clsDD_Dsp& dd, ExchangeTableCache& cache) : m_dd(dd), m_cache(cache) {}

    // Once per kind of each walk; True cancels.
    std::function<bool(const QString& logicalRecord)> progress;

    // Writes the file (replaced). True when cancelled. Errors are thrown (std::exception).
    bool WriteSchema(const QString& path, const QString& logicalRecordName);

    static QString AdoTypeToSchemaType(const QString& adoTypeName);

private:
    bool writeLogicalRecordElements(const QString& kind, ExchangeStream& out);
    bool writeLogicalRecordKeys(const QString& kind, ExchangeStream& out);
    void writeElements(const QString& kind, const QString& table, int level, const QString& joinName,
                       const QString& joinType, ExchangeStream& out);
    void writeField(const QString& table, const RecordsetPtr& field, const RecordsetPtr& items, int n,
                    ExchangeStream& out);
    void writeKeys(const QString& kind, const QString& table, ExchangeStream& out);
    void writeFixedParts(const QString& logicalRecordName, ExchangeStream& out);

    clsDD_Dsp& m_dd;
    ExchangeTableCache& m_cache;
};
