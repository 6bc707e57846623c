#pragma once
#include <optional>
// The loader of an exchange document: reads the header values, raises HeaderImported before the
// first record, and adds one row to the import database per Rec_ element, its columns from the
// field elements, with a Field_Supp row per classified field. The document comes from outside:
// only tables of the header's kind and of its child kinds are admitted (never Field_Supp),
// fields are matched against the table's real columns, values go in by the column's type, and a
// text the column does not take (a number or a date as the program does not write them, a number
// beyond the column's range), a class letter other than U, C, S or T, a value outside its field's
// one-letter codes or outside a Yes/No's or an approval's words, a field given twice (in a row or
// in the header), a PurgeReplace other than True or False, and anything a row does not hold (text
// between its fields, an element inside a field, a wrapper of a relation its table does not have,
// or one holding anything but rows) refuse the file, and the number of records is capped.
// Anything refused ends the load with a message that names the record of the file and why.
#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"
#include "platform/xml/SaxReader.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class clsDD_Dsp;
class VbError;
class clsWaitWindow;
namespace db {
class TableInserter;
}

class clsXmlSaxContentHandler : public QObject, public xml::SaxHandler
{
    Q_OBJECT

public:
    // Generous for real files.
    struct Limits {
        qint64 maxTopRecords = 1000000;
        qint64 maxRows = 50000000;
        // Characters of one value; the reader caps each element's text, and the loader holds a
        // value it joins from several elements (a Geometry) to the same cap.
        qint64 maxValueLength = qint64(64) << 20;
    };

    explicit clsXmlSaxContentHandler(QObject* parent = nullptr);
    ~clsXmlSaxContentHandler() override;

    ConnectionPtr Connection() const { return m_connection; }
    void SetConnection(const ConnectionPtr& importDatabase);
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    xml::SaxReader* SaxReaderControl() const { return m_reader; }
    void SetSaxReaderControl(xml::SaxReader* reader) { m_reader = reader; }
    void SetLimits(const Limits& limits) { m_limits = limits; }
    const Limits& GetLimits() const { return m_limits; }
    // Show the progress window with its Cancel (the program does; tests may leave it off).
    void SetShowProgress(bool show) { m_showProgress = show; }

    QString LogicalRecordName() const { return m_logicalRecordName; }
    bool Canceled() const { return m_canceled; }
    QString FileType() const { return m_fileType; }
    QString Version() const { return m_version; }
    qint32 TopRecordCount() const { return m_topRecordCount; }
    QDateTime ExportDate() const { return m_exportDate; }
    QString Description() const { return m_description; }
    QString HighestClassification() const { return m_highestClassification; }
    bool PurgeReplace() const { return m_purgeReplace; }
    qint64 LoadedCount() const { return m_loaded; }

    // Stops the reader and closes the progress window; Canceled stays as it is.
    void Abort();
    // Closes the progress window, when one is open (before a message about the document).
    void CloseProgress();

    // The reader's events.
    void StartElement(const QString& localName, const QString& qualifiedName,
                      const QList<xml::Attribute>& attributes) override;
    void EndElement(const QString& localName, const QString& qualifiedName) override;
    void Characters(const QString& text) override;
    void CharactersUtf8(const char* utf8, int length) override;

signals:
    void HeaderImported(const QString& logicalRecordName, const QString& version);

private:
    struct Table;  // one per table of the file: its fields and its inserter
    // A record being read: its values are collected as its field elements end and the row is
    // inserted at the record's end.
    struct Level {
        QString table;
        std::shared_ptr<Table> rows;
        QList<Variant> values;  // one per column, Null where the file gave none
        QList<QPair<QString, int>> classified;  // field as the file names it, class 2 to 4
        std::vector<bool> given;  // per column: the file gave its field
        QString wrapper;  // the relation wrapper open in the row ("" when none)
        bool fieldsDone = false;  // a child record or the row's end has come: its fields are read
    };
    // Ends the load with the sentence (in the user's words), and the words of the layer below
    // that stopped it, when any, as a detail.
    void fail(const QString& sentence, const QString& detail = QString());
    // The sentence for a row of the table that the import database would not store.
    QString unstorable(const QString& table);
    void headerValue(const QString& element, const QString& text);
    bool admitted(const QString& table);
    bool isKeyField(const QString& table, const QString& field);
    // A field that some table of the kind generates its keys in (a key there, a reference here).
    bool isGeneratedKeyName(const QString& field);
    // A date by which the import tells a record's versions apart (its stamp): one the column
    // cannot take is no value to compare.
    bool isStampField(const Level& level, int column, const QString& field);
    std::shared_ptr<Table> tableOf(const QString& table);
    QString rowKey(const Level& level, qint64 rowid);
    void recordStart(const QString& localName);
    // Refuses (after the failure, False) the element being read when it names no field of the
    // row's table.
    bool namesField();
    void fieldEnd(const QString& localName);
    // False (after the failure) when the value being joined passed the cap.
    bool valueFits();
    void recordEnd(const QString& localName);
    // Refuses (after the failure, False) a value of a field whose pick list holds one-letter
    // codes when the value is none of them: the program would take it for another code.
    bool codeFits(Level& level, int column, const QString& field);
    // Refuses (after the failure, False) a value, as the file gives it, of a field whose whole
    // set of values the program knows (a Yes/No field, an approval) when it is none of them.
    bool setFits(const Level& level, int column, const QString& field, const QString& text);
    // Refuses the file for a key of the field that is none, as the key check does.
    void refuseKey(const Level& level, const QString& field);
    // Refuses the text of a number field that is no number the field can hold (a generated key's
    // as the key check does).
    void numberRefusal(const Level& level, int column, const QString& field, const QString& text);
    // Refuses the text of a date field that is no date the import reads (a record's stamp in
    // words of its own).
    void dateRefusal(const Level& level, int column, const QString& field, const QString& text);
    // True when the row's table has the relation (its rows' wrapper in the file).
    bool isRelationOf(const Level& level, const QString& joinName);
    // Refuses (after the failure) text the file gives between the elements of a row: a row's
    // values stand in its fields, a wrapper holds rows.
    void strayText(const QString& text);
    // The record of the file being read, for a refusal, by its own kind and its number among the
    // records of that kind, with its name once its name is read: "(Transmitter record 1 of the
    // file, named "SKT-6")"; inside a child row also the key of the record's top row.
    QString recordInFile(bool parenthesised = true);
    // The kind of record a top row of this table is.
    QString kindOf(const QString& table);
    // The identifying values of the record being read (without its version items), once every
    // one the file gives is read; "" before.
    QString recordName();
    // A row the database refused, in the user's words: which row and which of its fields.
    QString rowRefusal(const Level& level, const VbError& e);

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    xml::SaxReader* m_reader = nullptr;
    Limits m_limits;
    bool m_showProgress = false;
    std::unique_ptr<clsWaitWindow> m_wait;

    QString m_logicalRecordName, m_fileType, m_version, m_description, m_highestClassification;
    qint32 m_topRecordCount = 0;
    QDateTime m_exportDate;
    bool m_purgeReplace = false;
    QSet<QString> m_headerGiven;  // the header fields read so far
    bool m_canceled = false;
    bool m_stopped = false;

    std::vector<Level> m_levels;
    QHash<QString, std::shared_ptr<Table>> m_tables;  // case-folded table name -> its rows
    QHash<QString, std::shared_ptr<Table>> m_recordTables;  // admitted "Rec_" element name -> its rows
    std::unique_ptr<db::TableInserter> m_fieldSupp;
    QList<Variant> m_keyValues;  // kept between rows: a key's values
    QHash<QString, QSet<QString>> m_keyFields;  // upper-cased table -> its key fields
    std::optional<QSet<QString>> m_generatedKeys;  // upper-cased generated key fields of the kind
    QHash<QString, bool> m_stampFields;  // upper-cased "table|field" -> a stamp
    QSet<QString> m_admitted;  // case-folded table names, made at the first record
    bool m_admittedMade = false;
    QString m_element, m_buffer;
    // A field's text as the reader gives it, while it need not be a string (not a header value,
    // not inside a Geometry): kept as UTF-8, in room kept from value to value.
    QByteArray m_utf8;
    bool m_collecting = false;
    bool m_inGeometry = false;
    bool m_headerRaised = false;
    QString m_logicalRecordKey;
    qint64 m_loaded = 0;
    QHash<QString, qint64> m_loadedOfKind;  // top records stored, by their kind
    QHash<QString, QString> m_kindOfTable;  // upper-cased table -> the kind of record it heads
    qint64 m_rows = 0;
};

// Reports a fatal parse error of the reader, as the loader's error handler does.
namespace clsXmlSaxErrorHandler {
void fatalError(const xml::ParseError& error);
}
