#include "exchange/clsXmlSaxContentHandler.h"

#include "exchange/ImportList.h"
#include "exchange/ImportLoad.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Enums.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableInserter.h"
#include "shared/DialogService.h"
#include "shared/clsWaitWindow.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

const QString kLoaderProgress = QStringLiteral("Loading data into temporary database...");

// Line ends as the program stores them: each line feed as CR LF (a CR LF stays one; a line end
// may also fall between two pieces of text). The reader makes the document's own line ends line
// feeds, so a carriage return alone is one the file spells as a character: it stays as it is.
QString LoaderLineEnds(QString text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n'; }))
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// Only the blanks and line ends a file's layout puts around a value: a character such as a
// no-break space is part of the value, and named where the value is refused.
bool LoaderLayoutBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QString LoaderLayoutTrimmed(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && LoaderLayoutBlank(text.at(from)))
        ++from;
    while (to > from && LoaderLayoutBlank(text.at(to - 1)))
        --to;
    return from == 0 && to == text.size() ? text : text.mid(from, to - from);
}

// A value as a string where the loader kept its UTF-8 bytes, else as it stands.
Variant LoaderPlainValue(const Variant& value)
{
    if (value.metaType().id() == qMetaTypeId<db::Utf8Text>())
        return QString::fromUtf8(static_cast<const db::Utf8Text*>(value.constData())->bytes);
    return value;
}

// Characters as the user counts them: one beyond the common ones (an emoji) is one, though it
// takes two units of a text, as the fields count their length.
qsizetype LoaderCharacters(const QString& text)
{
    qsizetype pairs = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
            ++pairs;
            ++i;
        }
    return text.size() - pairs;
}

bool LoaderHeaderElement(const QString& name)
{
    static const QSet<QString> names{QStringLiteral("FileType"),       QStringLiteral("Version"),
                                     QStringLiteral("TopLogicalRecordName"), QStringLiteral("TopRecordCount"),
                                     QStringLiteral("ExportDate"),     QStringLiteral("Description"),
                                     QStringLiteral("HighestClassification"), QStringLiteral("PurgeReplace")};
    return names.contains(name);
}

}  // namespace

// A table of the file: its fields as a recordset names them (the element names a file may use),
// and the inserter its rows go through.
struct clsXmlSaxContentHandler::Table {
    RecordsetPtr fields;  // opened once on the table; also gives the rare key read back
    std::unique_ptr<db::TableInserter> inserter;
    std::vector<bool> settable;  // a recordset refuses values for a counter column
    bool keysMade = false;
    bool generatedMade = false;
    QList<std::pair<int, QString>> generated;  // the generated key columns, for the key check
    sqlkeyfields::Fields keyFields;
    QList<int> keyColumns;  // of keyFields; -1 when the table lacks one
    bool codesMade = false;
    QHash<int, QStringList> codes;  // the one-letter codes of a column's pick list
    enum class WholeSet : char { None, YesNo, Approval };
    std::vector<WholeSet> sets;  // per column, made with the first value
    bool relationsMade = false;
    QSet<QString> relations;  // case-folded join names of the table's child relations
    // The column of each element name met, found by where the name's characters lie: the
    // reader hands each name on as one shared string, so a look-up needs no hashing of the text.
    QHash<const QChar*, std::pair<QString, int>> columnOf;

    int column(const QString& name)
    {
        const auto it = columnOf.constFind(name.constData());
        if (it != columnOf.constEnd() && it->first == name)
            return it->second;
        const int found = fields->Fields().IndexOf(name);
        if (columnOf.size() < 1024 || it != columnOf.constEnd())
            columnOf.insert(name.constData(), {name, found});
        return found;
    }
};

clsXmlSaxContentHandler::clsXmlSaxContentHandler(QObject* parent) : QObject(parent) {}

clsXmlSaxContentHandler::~clsXmlSaxContentHandler() = default;

void clsXmlSaxContentHandler::SetConnection(const ConnectionPtr& importDatabase)
{
    m_levels.clear();
    m_tables.clear();
    m_recordTables.clear();
    m_fieldSupp.reset();
    m_connection = importDatabase;
}

void clsXmlSaxContentHandler::Abort()
{
    m_stopped = true;
    if (m_reader)
        m_reader->Stop();
    CloseProgress();
}

void clsXmlSaxContentHandler::CloseProgress()
{
    if (m_wait)
        m_wait->CloseWaitWindow();
}

bool clsXmlSaxContentHandler::isKeyField(const QString& table, const QString& field)
{
    const QString upper = table.toUpper();
    auto it = m_keyFields.find(upper);
    if (it == m_keyFields.end()) {
        QSet<QString> fields;
        if (m_dd) {
            RecordsetPtr keys = m_dd->TableNameToKeyFields(table);
            for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
                fields.insert(ddrs::Text(keys, QStringLiteral("FieldName")).toUpper());
            ddrs::Close(keys);
        }
        it = m_keyFields.insert(upper, fields);
    }
    return it->contains(field.toUpper());
}

bool clsXmlSaxContentHandler::isGeneratedKeyName(const QString& field)
{
    if (!m_generatedKeys) {
        m_generatedKeys.emplace();
        if (m_dd)
            for (const QString& table : ImportList::TablesOfKindAndChildren(*m_dd, m_logicalRecordName)) {
                RecordsetPtr keys = m_dd->TableNameToKeyFields(table);
                for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
                    if (ddrs::Flag(keys, QStringLiteral("Generated")))
                        m_generatedKeys->insert(ddrs::Text(keys, QStringLiteral("FieldName")).toUpper());
                ddrs::Close(keys);
            }
    }
    return m_generatedKeys->contains(field.toUpper());
}

bool clsXmlSaxContentHandler::isStampField(const Level& level, int column, const QString& field)
{
    const QString key = level.table.toUpper() + QLatin1Char('|') + field.toUpper();
    auto it = m_stampFields.constFind(key);
    if (it == m_stampFields.constEnd()) {
        const bool date = ImportLoad::IsDateType(level.rows->inserter->TypeOf(column));
        it = m_stampFields.insert(key, date && m_dd && m_dd->IsLogicalRecordIdField(level.table, field));
    }
    return *it;
}

void clsXmlSaxContentHandler::fail(const QString& sentence, const QString& detail)
{
    m_canceled = true;
    Abort();
    QString message = sentence;
    if (!detail.isEmpty())
        message += QStringLiteral("\r\n\r\nDetail: ") + detail;
    Dialogs().MsgBox(message, vbCritical, ImportLoad::ErrorTitle());
}

QString clsXmlSaxContentHandler::unstorable(const QString& table)
{
    return QStringLiteral("A ") + table + QStringLiteral(" row of the file cannot be stored in the import database ") +
           recordInFile() + QStringLiteral(". Nothing was imported.");
}

void clsXmlSaxContentHandler::strayText(const QString& text)
{
    const Level& level = m_levels.back();
    if (!level.wrapper.isEmpty())
        fail(QStringLiteral("The wrapper %1 of a %2 row %3 holds the text \"%4\", where only rows of the relation "
                            "belong. Nothing was imported.")
                 .arg(level.wrapper.left(100), level.table, recordInFile(), QuotedText(LoaderLayoutTrimmed(text))));
    else
        fail(QStringLiteral("A %1 row %2 holds the text \"%3\" outside its fields. Nothing was imported.")
                 .arg(level.table, recordInFile(), QuotedText(LoaderLayoutTrimmed(text))));
}

void clsXmlSaxContentHandler::Characters(const QString& text)
{
    if (m_stopped || text.isEmpty())
        return;
    if (!m_collecting) {
        // Between a row's elements only the blanks and line ends of the layout belong.
        if (!m_levels.empty() && !m_inGeometry &&
            std::any_of(text.cbegin(), text.cend(), [](QChar c) { return !LoaderLayoutBlank(c); }))
            strayText(text);
        return;
    }
    // Header text is joined piece by piece too: a reader may split any text.
    if (m_levels.empty() && !LoaderHeaderElement(m_element))
        return;
    m_buffer += text;
    valueFits();
}

bool clsXmlSaxContentHandler::valueFits()
{
    if (m_buffer.size() <= m_limits.maxValueLength)
        return true;
    const QString element = m_inGeometry ? QStringLiteral("Geometry") : m_element;
    m_buffer.clear();
    m_utf8.truncate(0);
    fail(QStringLiteral("The value of %1 is longer than %2 characters, more than the import reads. Nothing was "
                        "imported.")
             .arg(element)
             .arg(m_limits.maxValueLength));
    return false;
}

void clsXmlSaxContentHandler::CharactersUtf8(const char* utf8, int length)
{
    // The spaces between elements are never kept: no string for them.
    if (m_stopped || length <= 0)
        return;
    if (!m_collecting) {
        if (!m_levels.empty() && !m_inGeometry &&
            std::any_of(utf8, utf8 + length, [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }))
            Characters(QString::fromUtf8(utf8, length));
        return;
    }
    if (m_levels.empty() || m_inGeometry || !m_buffer.isEmpty()) {
        Characters(QString::fromUtf8(utf8, length));
        return;
    }
    // A field's value goes to the database as the text it is: no string is made of it here. Its
    // bytes are at least as many as its characters; past the cap it goes on as a string, whose
    // length counts as the cap does.
    m_utf8.append(utf8, length);
    if (m_utf8.size() > m_limits.maxValueLength) {
        m_buffer = QString::fromUtf8(m_utf8);
        m_utf8.truncate(0);
        valueFits();
    }
}

void clsXmlSaxContentHandler::headerValue(const QString& element, const QString& text)
{
    if (!LoaderHeaderElement(element))
        return;
    // Of a header field given twice one value would be passed over.
    if (m_headerGiven.contains(element)) {
        fail(QStringLiteral("The file's header gives the field %1 twice. Nothing was imported.").arg(element));
        return;
    }
    m_headerGiven.insert(element);
    // The texts shown to the user take the program's line ends; the others stay as the file gives
    // them, so that a refusal names what the file holds.
    if (element == QLatin1String("FileType")) {
        m_fileType = text;
    } else if (element == QLatin1String("Version")) {
        // The blanks and line ends around it are the layout's, not the version's.
        m_version = LoaderLayoutTrimmed(text);
    } else if (element == QLatin1String("TopLogicalRecordName")) {
        m_logicalRecordName = text;
    } else if (element == QLatin1String("Description")) {
        m_description = LoaderLineEnds(text);
    } else if (element == QLatin1String("HighestClassification")) {
        m_highestClassification = LoaderLineEnds(text);
    } else if (element == QLatin1String("PurgeReplace")) {
        const QString word = LoaderLayoutTrimmed(text);
        if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0 &&
            word.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0) {
            fail(QStringLiteral("The file's header field PurgeReplace holds \"") + QuotedText(text) +
                 QStringLiteral("\", which is neither True nor False. Nothing was imported."));
            return;
        }
        m_purgeReplace = word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    } else if (element == QLatin1String("TopRecordCount")) {
        try {
            m_topRecordCount = CLng(Val(text));
        } catch (const VbError&) {
            fail(QStringLiteral("The file's header field TopRecordCount holds \"") + QuotedText(text) +
                 QStringLiteral("\", which is no count of records (a whole number up to 2147483647). Nothing was "
                                "imported."));
            return;
        }
        if (m_showProgress) {
            if (!m_wait)
                m_wait = std::make_unique<clsWaitWindow>();
            m_wait->CancelButtonVisible(true);
            m_wait->CreateWaitWindow(1, m_topRecordCount, kLoaderProgress, QString(), QStringLiteral("Import"));
        }
    } else if (element == QLatin1String("ExportDate")) {
        // Read as a field's date is.
        if (!ImportLoad::ReadDate(text.toUtf8(), &m_exportDate))
            fail(QStringLiteral("The file's header field ExportDate holds \"") + QuotedText(text) +
                 QStringLiteral("\", which is no date (written ") + ImportLoad::DateForms() +
                 QStringLiteral("). Nothing was imported."));
    }
}

bool clsXmlSaxContentHandler::admitted(const QString& table)
{
    if (!m_admittedMade) {
        m_admittedMade = true;
        if (m_dd && !m_logicalRecordName.isEmpty()) {
            QStringList kinds{m_logicalRecordName};
            for (qsizetype i = 0; i < kinds.size(); ++i) {
                RecordsetPtr children = m_dd->GetChildLogicalRecordNames(kinds.at(i));
                for (; children && !ddrs::AtEnd(children); ddrs::MoveNext(children)) {
                    const QString child = ddrs::Text(children, QStringLiteral("NextLogicalRecordName"));
                    if (!kinds.contains(child, Qt::CaseInsensitive))
                        kinds << child;
                }
                ddrs::Close(children);
            }
            RecordsetPtr tables = m_dd->GetAllLogicalRecordTableNames();
            for (; tables && !ddrs::AtEnd(tables); ddrs::MoveNext(tables))
                if (kinds.contains(ddrs::Text(tables, QStringLiteral("LogicalRecordName")), Qt::CaseInsensitive))
                    m_admitted.insert(ddrs::Text(tables, QStringLiteral("TableName")).toCaseFolded());
            ddrs::Close(tables);
            m_admitted.remove(QStringLiteral("field_supp"));
            m_admitted.remove(QString());
        }
    }
    return m_admitted.contains(table.toCaseFolded());
}

std::shared_ptr<clsXmlSaxContentHandler::Table> clsXmlSaxContentHandler::tableOf(const QString& table)
{
    const QString key = table.toCaseFolded();
    auto it = m_tables.find(key);
    if (it != m_tables.end())
        return *it;
    auto t = std::make_shared<Table>();
    t->fields = std::make_shared<db::Recordset>();
    t->fields->Open(table, m_connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
    for (int i = 0; i < t->fields->Fields().Count(); ++i)
        t->settable.push_back((t->fields->Fields(i).Attributes() & db::adFldUpdatable) != 0);
    t->inserter = std::make_unique<db::TableInserter>(*m_connection, table, *t->fields);
    m_tables.insert(key, t);
    return t;
}

// The key of the level's row, made from its values. With the row stored (rowid >= 0), a key
// value the file left out is the database's own (a default, the row's number), read back as a
// recordset of the row shows it; a table without key rows is named by the whole row, read back
// too. Before the row is stored, the fields not yet given are Null, as in a recordset's new row.
QString clsXmlSaxContentHandler::rowKey(const Level& level, qint64 rowid)
{
    Table& t = *level.rows;
    if (!t.keysMade) {
        t.keyFields = m_dd->SqlKeyFields(level.table);
        for (const auto& field : std::as_const(t.keyFields))
            t.keyColumns << t.fields->Fields().IndexOf(field.first);
        t.keysMade = true;
    }
    bool fromValues = !t.keyFields.isEmpty() && !t.keyColumns.contains(-1);
    QList<Variant>& values = m_keyValues;
    values.clear();
    for (qsizetype i = 0; fromValues && i < t.keyColumns.size(); ++i) {
        values << LoaderPlainValue(level.values.at(t.keyColumns.at(i)));
        fromValues = rowid < 0 || !IsNull(values.back());
    }
    if (fromValues)
        return clsDD_Dsp::SqlKeyFromValues(t.keyFields, values);
    if (rowid >= 0) {
        RecordsetPtr row = ddrs::OpenReadOnly(m_connection, QStringLiteral("select * from [") + level.table +
                                                                QStringLiteral("] where rowid = ") + QString::number(rowid));
        const QString key = m_dd->MakeSqlKey(level.table, row);
        ddrs::Close(row);
        return key;
    }
    RecordsetPtr row = t.fields;
    row->AddNew();
    try {
        for (qsizetype i = 0; i < level.values.size(); ++i)
            if (!IsNull(level.values.at(i)))
                row->Fields(int(i)).SetValue(LoaderPlainValue(level.values.at(i)));
        const QString key = m_dd->MakeSqlKey(level.table, row);
        row->CancelUpdate();
        return key;
    } catch (...) {
        row->CancelUpdate();
        throw;
    }
}

void clsXmlSaxContentHandler::recordStart(const QString& localName)
{
    if (m_levels.empty() && !m_headerRaised) {
        m_headerRaised = true;
        emit HeaderImported(m_logicalRecordName, m_version);
        if (m_stopped)
            return;
    }
    const QString table = localName.mid(4);
    if (!m_levels.empty() && (m_collecting || m_inGeometry)) {
        if (!m_inGeometry && !namesField())
            return;
        fail(QStringLiteral("The field %1 of a %2 row %3 holds the record %4, where only its value belongs. Nothing "
                            "was imported.")
                 .arg(m_inGeometry ? QStringLiteral("Geometry") : m_element, m_levels.back().table, recordInFile(),
                      localName.left(100)));
        return;
    }
    // The tables of the records met so far, by the element's own spelling: the same few names
    // come for every record.
    auto known = m_recordTables.constFind(localName);
    if (known == m_recordTables.constEnd() && (!admitted(table) || !m_connection)) {
        fail(m_logicalRecordName.isEmpty()
                 ? QStringLiteral("The file's record %1 comes before its header names the kind of its records. Nothing "
                                  "was imported.")
                       .arg(localName.left(100))
                 : QStringLiteral("The table %1 is not part of a record of kind %2. Nothing was imported.")
                       .arg(table.left(100), QuotedText(m_logicalRecordName, 100)));
        return;
    }
    if (++m_rows > m_limits.maxRows || (m_levels.empty() && m_loaded + 1 > m_limits.maxTopRecords)) {
        fail(QStringLiteral("The file holds more records than can be imported at once."));
        return;
    }
    try {
        if (known == m_recordTables.constEnd())
            known = m_recordTables.insert(localName, tableOf(table));
        std::shared_ptr<Table> rows = *known;
        const qsizetype width = rows->settable.size();
        if (!m_levels.empty())
            m_levels.back().fieldsDone = true;
        m_levels.push_back({table, std::move(rows), QList<Variant>(width, Null()), {}, std::vector<bool>(size_t(width)),
                            QString(), false});
        m_element.clear();
        m_buffer.clear();
        m_utf8.truncate(0);
        m_collecting = false;
        if (m_levels.size() == 1)
            m_logicalRecordKey.clear();
        else if (m_levels.size() == 2 && m_logicalRecordKey.isEmpty() && m_dd)
            m_logicalRecordKey = rowKey(m_levels.front(), -1);
    } catch (const std::exception& e) {
        fail(unstorable(table), QString::fromUtf8(e.what()));
    }
}

void clsXmlSaxContentHandler::StartElement(const QString& localName, const QString& qualifiedName,
                                           const QList<xml::Attribute>& attributes)
{
    if (m_stopped)
        return;
    if (localName.startsWith(QLatin1String("Rec_"))) {
        recordStart(localName);
        return;
    }
    QString classValue;
    for (const xml::Attribute& a : attributes)
        if (a.localName == QLatin1String("Class"))
            classValue = a.value;
    if (m_inGeometry) {
        m_buffer += QLatin1Char('<') + qualifiedName;
        for (const xml::Attribute& a : attributes)
            m_buffer += QLatin1Char(' ') + a.localName + QStringLiteral("=\"") + a.value + QLatin1Char('"');
        m_buffer += QLatin1Char('>');
        valueFits();
        return;
    }
    if (!m_levels.empty()) {
        // A row holds its fields and the wrappers of its child rows; a field holds its value, a
        // wrapper rows. Anything else would be read as the row's own field, or passed over.
        Level& level = m_levels.back();
        if (!level.wrapper.isEmpty()) {
            fail(QStringLiteral("The wrapper %1 of a %2 row %3 holds the element %4, where only rows of the relation "
                                "belong. Nothing was imported.")
                     .arg(level.wrapper.left(100), level.table, recordInFile(), localName.left(100)));
            return;
        }
        if (m_collecting) {
            if (namesField())
                fail(QStringLiteral("The field %1 of a %2 row %3 holds the element %4, where only its value belongs. "
                                    "Nothing was imported.")
                         .arg(m_element, level.table, recordInFile(), localName.left(100)));
            return;
        }
        if (localName.startsWith(QLatin1String("Rel_")) && level.rows->column(localName) < 0) {
            if (!isRelationOf(level, localName.mid(4))) {
                fail(QStringLiteral("The element %1 of a %2 row %3 names no field of the table %2. Nothing was imported.")
                         .arg(localName.left(100), level.table, recordInFile()));
                return;
            }
            level.wrapper = localName;
            return;
        }
    }
    m_element = localName;
    m_buffer.clear();
    m_utf8.truncate(0);
    m_collecting = true;
    if (!m_levels.empty() && !classValue.isEmpty()) {
        static const QStringList letters{QStringLiteral("U"), QStringLiteral("C"), QStringLiteral("S"),
                                         QStringLiteral("T")};
        if (!letters.contains(classValue)) {
            fail(QStringLiteral("\"%1\" is not a classification letter (U, C, S or T): the field %2 of a %3 row ")
                     .arg(QuotedText(classValue), localName, m_levels.back().table) +
                 recordInFile() + QStringLiteral(". Nothing was imported."));
            return;
        }
        const int cls = int(QStringLiteral("UCST").indexOf(classValue)) + 1;
        if (cls > 1 && m_levels.back().rows->column(localName) >= 0)
            m_levels.back().classified.append({localName, cls});
    }
    if (!m_levels.empty() && localName == QLatin1String("Geometry"))
        m_inGeometry = true;
}

bool clsXmlSaxContentHandler::codeFits(Level& level, int column, const QString& field)
{
    Table& t = *level.rows;
    if (!t.codesMade) {
        t.codesMade = true;
        if (m_dd) {
            // Only codes of one letter: a field of such codes holds nothing else, where a list of
            // words (a tuning method, an approval) may meet older wordings the program mends. A
            // list with an empty code is one the program swaps by the record (a downgrade level
            // by the classification): the item's list is not the field's whole set of codes.
            RecordsetPtr items = m_dd->GetItemInfoListByTableName(level.table);
            for (; items && !ddrs::AtEnd(items); ddrs::MoveNext(items)) {
                if (ddrs::Text(items, QStringLiteral("ControlType")) != QLatin1String("PICKLIST"))
                    continue;
                const int at = t.fields->Fields().IndexOf(ddrs::Text(items, QStringLiteral("FieldName")));
                const QString listName = ddrs::Text(items, QStringLiteral("PickListRef"));
                if (at < 0 || listName.isEmpty() || t.codes.contains(at) || t.inserter->TextLimit(at) <= 0)
                    continue;
                RecordsetPtr list = m_dd->GetPickListInfo(listName);
                if (!list || ddrs::AtEnd(list))
                    continue;
                const QStringList codes = ddrs::Text(list, QStringLiteral("PlValues")).split(QLatin1Char('|'));
                ddrs::Close(list);
                if (std::all_of(codes.cbegin(), codes.cend(), [](const QString& c) { return c.size() == 1; }))
                    t.codes.insert(at, codes);
            }
            ddrs::Close(items);
        }
    }
    const auto codes = t.codes.constFind(column);
    if (codes == t.codes.cend())
        return true;
    const Variant value = LoaderPlainValue(level.values.at(column));
    const QString text = IsNull(value) || IsEmpty(value) ? QString() : value.toString();
    if (text.isEmpty() || codes->contains(text))
        return true;
    fail(QStringLiteral("The ") + level.table + QLatin1Char('.') + field + QStringLiteral(" \"") + QuotedText(text) +
         QStringLiteral("\" ") + recordInFile() + QStringLiteral(" is none of the field's codes (") +
         codes->join(QStringLiteral(", ")) + QStringLiteral("). Nothing was imported."));
    return false;
}

bool clsXmlSaxContentHandler::setFits(const Level& level, int column, const QString& field, const QString& text)
{
    const bool yesNo = level.rows->sets[size_t(column)] == Table::WholeSet::YesNo;
    // Letter case and the layout's blanks around the words are the platform's to read in a
    // Yes/No, not in an approval, which the program compares as it is written.
    const QString word = yesNo ? LoaderLayoutTrimmed(text) : text;
    const QStringList words = yesNo ? QStringList{QStringLiteral("True"), QStringLiteral("False")}
                                    : QStringList{QStringLiteral("Approved"), QStringLiteral("Unapproved")};
    if (words.contains(word, yesNo ? Qt::CaseInsensitive : Qt::CaseSensitive))
        return true;
    fail(QStringLiteral("The ") + level.table + QLatin1Char('.') + field + QStringLiteral(" \"") + QuotedText(text) +
         QStringLiteral("\" ") + recordInFile() +
         (yesNo ? QStringLiteral(" is neither True nor False, the values of a Yes/No field.")
                : QStringLiteral(" is neither Approved nor Unapproved.")) +
         QStringLiteral(" Nothing was imported."));
    return false;
}

bool clsXmlSaxContentHandler::isRelationOf(const Level& level, const QString& joinName)
{
    Table& t = *level.rows;
    if (!t.relationsMade && m_dd) {
        t.relationsMade = true;
        RecordsetPtr relations = m_dd->GetChildRelations(level.table);
        for (; relations && !ddrs::AtEnd(relations); ddrs::MoveNext(relations))
            t.relations.insert(ddrs::Text(relations, QStringLiteral("JoinName")).trimmed().toCaseFolded());
        ddrs::Close(relations);
    }
    return t.relations.contains(joinName.toCaseFolded());
}

bool clsXmlSaxContentHandler::namesField()
{
    const Level& level = m_levels.back();
    if (level.rows->column(m_element) >= 0)
        return true;
    // A value under a name the table does not have would be lost without a word (an older
    // file whose element no style sheet renamed, a relation's wrapper in other letters).
    fail(QStringLiteral("The element %1 of a %2 row %3 names no field of the table %2. Nothing was imported.")
             .arg(m_element.left(100), level.table, recordInFile()));
    return false;
}

void clsXmlSaxContentHandler::fieldEnd(const QString& localName)
{
    Level& level = m_levels.back();
    const int field = level.rows->column(localName);
    if (field < 0) {
        namesField();
        return;
    }
    // Of a field given twice one value would be lost.
    if (level.given[size_t(field)]) {
        fail(QStringLiteral("The field %1 is given twice in a %2 row %3. Nothing was imported.")
                 .arg(localName, level.table, recordInFile()));
        return;
    }
    level.given[size_t(field)] = true;
    // A Geometry element with nothing in it (blanks aside) is no geometry, as one left out is.
    if (localName == QLatin1String("Geometry") && m_utf8.isEmpty() && m_buffer.isEmpty())
        return;
    Table& t = *level.rows;
    if (t.sets.empty()) {
        // A Yes/No field holds True or False; an approval is Approved or Unapproved, which
        // tells the record's versions apart.
        t.sets.resize(t.settable.size(), Table::WholeSet::None);
        for (size_t i = 0; i < t.sets.size(); ++i)
            if (t.inserter->TypeOf(int(i)) == db::adBoolean)
                t.sets[i] = Table::WholeSet::YesNo;
            else if (t.inserter->TextLimit(int(i)) > 0 &&
                     t.fields->Fields(int(i)).Name().compare(QLatin1String("Approved"), Qt::CaseInsensitive) == 0)
                t.sets[i] = Table::WholeSet::Approval;
    }
    if (t.sets[size_t(field)] != Table::WholeSet::None) {
        const QString given = m_utf8.isEmpty() ? m_buffer : QString::fromUtf8(m_utf8);
        if (!setFits(level, field, localName, given))
            return;
        // A Yes/No is the word it is, whatever the blanks around it or its letter case.
        if (t.sets[size_t(field)] == Table::WholeSet::YesNo && level.rows->settable[size_t(field)]) {
            level.values[field] =
                Variant(LoaderLayoutTrimmed(given).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
            return;
        }
    }
    const int type = t.inserter->TypeOf(field);
    if (ImportLoad::IsDateType(type) && (!m_utf8.isEmpty() || !m_buffer.isEmpty())) {
        // A date is read as the program writes dates, or in ISO form, or the file is refused: a
        // date left out would be lost without a word.
        if (m_utf8.isEmpty()) {
            m_utf8 = m_buffer.toUtf8();
            m_buffer.clear();
        }
        QDateTime date;
        if (!ImportLoad::ReadDate(m_utf8, &date)) {
            dateRefusal(level, field, localName, QString::fromUtf8(m_utf8));
            return;
        }
        if (level.rows->settable[size_t(field)]) {
            level.values[field] = Variant(date);
            return;
        }
    }
    if (ImportLoad::IsNumberType(type) && (!m_utf8.isEmpty() || !m_buffer.isEmpty())) {
        // A number is read as the program writes it, or the file is refused: a text read by its
        // leading digits, rounded into a whole number or left out would store another value.
        if (m_utf8.isEmpty()) {
            m_utf8 = m_buffer.toUtf8();
            m_buffer.clear();
        }
        if (!ImportLoad::NumberFits(type, m_utf8)) {
            numberRefusal(level, field, localName, QString::fromUtf8(m_utf8));
            return;
        }
        // It goes in as the number it spells, without the layout around it.
        if (std::isspace(uchar(m_utf8.front())) || std::isspace(uchar(m_utf8.back())))
            m_utf8 = m_utf8.trimmed();
    }
    if (!m_utf8.isEmpty()) {
        // A text without line ends is stored as the reader gave it; one with them has its line
        // ends made CR LF first, as a string.
        const char* bytes = m_utf8.constData();
        const size_t size = size_t(m_utf8.size());
        if (level.rows->settable[size_t(field)] && !std::memchr(bytes, '\n', size) && !std::memchr(bytes, '\r', size)) {
            try {
                level.values[field] = level.rows->inserter->ConvertUtf8(field, m_utf8);
                codeFits(level, field, localName);
                return;
            } catch (const std::exception&) {
                // as below, with the text as a string
            }
        }
        m_buffer = QString::fromUtf8(m_utf8);
        m_utf8.truncate(0);
    }
    const QString text = LoaderLineEnds(m_buffer);
    try {
        if (level.rows->settable[size_t(field)]) {
            level.values[field] = level.rows->inserter->Convert(field, text);
            codeFits(level, field, localName);
            return;
        }
    } catch (const std::exception&) {
    }
    // A text longer than its column would be lost, and the record would no longer be told apart
    // from others by it: the file is refused.
    if (const long limit = level.rows->inserter->TextLimit(field); limit > 0 && text.size() > limit) {
        // The field counts its length in units of the text, which the user does not see: where
        // the two differ, both figures are told.
        const qsizetype characters = LoaderCharacters(text);
        const QString length =
            characters == text.size()
                ? QStringLiteral(" is %1 characters long; the field holds at most %2.").arg(text.size()).arg(limit)
                : QStringLiteral(" is %1 characters long, which the field counts as %2 (a character beyond the common "
                                 "ones, such as an emoji, counts as two there); the field holds at most %3.")
                      .arg(characters)
                      .arg(text.size())
                      .arg(limit);
        fail(QStringLiteral("The ") + level.table + QLatin1Char('.') + localName + QStringLiteral(" \"") +
             QuotedText(text) + QStringLiteral("\" ") + recordInFile() + length +
             QStringLiteral(" Nothing was imported."));
        return;
    }
    // A text the column's type does not take refuses the file: in a key column the database
    // would give the row a key of its own choosing, elsewhere the value would be lost. A
    // generated key's value that the column cannot hold (as a key or a reference to one) is
    // refused as the key check does.
    if (isGeneratedKeyName(localName)) {
        refuseKey(level, localName);
        return;
    }
    // A record's stamp left empty is no stamp to compare either.
    if (ImportLoad::IsDateType(type) && (!m_buffer.isEmpty() || isStampField(level, field, localName))) {
        dateRefusal(level, field, localName, m_buffer);
        return;
    }
    if (isKeyField(level.table, localName)) {
        fail(QStringLiteral("The key value \"") + QuotedText(m_buffer) + QStringLiteral("\" of ") + level.table +
                 QLatin1Char('.') + localName + QStringLiteral(" is not one the table can hold ") + recordInFile() +
                 QStringLiteral(". Nothing was imported."));
        return;
    }
    // A number that passed its check converts; should it not, it is not passed over either (an
    // empty element is no value, as the program writes it).
    if (!m_buffer.isEmpty() && level.rows->settable[size_t(field)] && ImportLoad::IsNumberType(type))
        numberRefusal(level, field, localName, m_buffer);
}

void clsXmlSaxContentHandler::refuseKey(const Level& level, const QString& field)
{
    m_canceled = true;
    Abort();
    Dialogs().MsgBox(QStringLiteral("The import file is refused.\r\n\r\n") +
                         ImportLoad::KeyRefusal(level.table, field, recordInFile(false)),
                     vbOKOnly | vbExclamation, ImportLoad::ErrorTitle());
}

void clsXmlSaxContentHandler::numberRefusal(const Level& level, int column, const QString& field, const QString& text)
{
    // A generated key is refused as the key check refuses it.
    if (isGeneratedKeyName(field)) {
        refuseKey(level, field);
        return;
    }
    fail(QStringLiteral("The ") + level.table + QLatin1Char('.') + field + QStringLiteral(" \"") + QuotedText(text) +
         QStringLiteral("\" ") + recordInFile() + QStringLiteral(" is no number the field can hold: it holds ") +
         ImportLoad::NumberKind(level.rows->inserter->TypeOf(column)) + QStringLiteral(". Nothing was imported."));
}

void clsXmlSaxContentHandler::dateRefusal(const Level& level, int column, const QString& field, const QString& text)
{
    const QString named = QStringLiteral("The ") + level.table + QLatin1Char('.') + field + QStringLiteral(" \"") +
                          QuotedText(text) + QStringLiteral("\" ") + recordInFile();
    if (isStampField(level, column, field)) {
        fail(named + QStringLiteral(" is no date and time the import can read (as the program writes them, for "
                                    "example 1/2/2020 3:04:05 AM), and it is what tells the record's versions apart. "
                                    "Nothing was imported."));
        return;
    }
    fail(named + QStringLiteral(" is no date the field can hold: it holds a date written ") + ImportLoad::DateForms() +
         QStringLiteral(". Nothing was imported."));
}

QString clsXmlSaxContentHandler::kindOf(const QString& table)
{
    const QString upper = table.toUpper();
    auto it = m_kindOfTable.constFind(upper);
    if (it == m_kindOfTable.constEnd()) {
        QString kind = m_dd ? m_dd->TablenameToLogicalRecordName(table) : QString();
        it = m_kindOfTable.insert(upper, kind.isEmpty() ? m_logicalRecordName : kind);
    }
    return *it;
}

QString clsXmlSaxContentHandler::recordName()
{
    if (m_levels.empty() || !m_dd)
        return QString();
    // The items that tell one version from another name no record.
    static const QStringList version{QStringLiteral("Approved"), QStringLiteral("Timestamp"),
                                     QStringLiteral("CoordinationID")};
    const Level& top = m_levels.front();
    QStringList parts;
    for (const QString& field : m_dd->LogicalRecordIdFieldNames(kindOf(top.table))) {
        if (version.contains(field, Qt::CaseInsensitive))
            continue;
        const int column = top.rows->fields->Fields().IndexOf(field);
        if (column < 0 || column >= top.values.size())
            continue;
        // A part of the name alone would name another record: the record goes by its number
        // until its name is read.
        if (!top.fieldsDone && !top.given[size_t(column)])
            return QString();
        const Variant value = LoaderPlainValue(top.values.at(column));
        const QString text = IsNull(value) || IsEmpty(value) ? QString() : value.toString().simplified();
        if (!text.isEmpty())
            parts << QuotedText(text);
    }
    return parts.join(QStringLiteral(" - "));
}

QString clsXmlSaxContentHandler::recordInFile(bool parenthesised)
{
    const QString kind = m_levels.empty() ? m_logicalRecordName : kindOf(m_levels.front().table);
    QString text = kind + QStringLiteral(" record ") + QString::number(m_loadedOfKind.value(kind) + 1) +
                   QStringLiteral(" of the file");
    if (const QString name = recordName(); !name.isEmpty())
        text += QStringLiteral(", named \"") + name + QLatin1Char('"');
    if (m_levels.size() > 1 && !m_logicalRecordKey.isEmpty())
        text += QStringLiteral(", ") + QuotedText(m_logicalRecordKey, 200);
    return parenthesised ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

QString clsXmlSaxContentHandler::rowRefusal(const Level& level, const VbError& e)
{
    // The engine's words name its constraint; the user reads which row and field of the file.
    const QString description = e.Description();
    const auto named = [&](const QString& constraint) {
        const qsizetype at = description.indexOf(constraint);
        if (at < 0)
            return QString();
        QString fields = description.mid(at + constraint.size());
        fields = fields.left(fields.indexOf(QLatin1String(" ("))).trimmed();
        return fields.replace(level.table + QLatin1Char('.'), QString(), Qt::CaseInsensitive).left(200);
    };
    if (e.Number() == db::errDuplicateValue)
        return QStringLiteral("The file holds two ") + level.table + QStringLiteral(" rows with the same ") +
               named(QStringLiteral("UNIQUE constraint failed:")) + QLatin1Char(' ') + recordInFile() +
               QStringLiteral(". Nothing was imported.");
    if (e.Number() == db::errNullNotAllowed)
        return QStringLiteral("A ") + level.table + QStringLiteral(" row of the file leaves ") +
               named(QStringLiteral("NOT NULL constraint failed:")) +
               QStringLiteral(" empty or gives it a value its column cannot hold ") + recordInFile() +
               QStringLiteral(". Nothing was imported.");
    return unstorable(level.table);
}

void clsXmlSaxContentHandler::recordEnd(const QString& localName)
{
    Level& level = m_levels.back();
    level.fieldsDone = true;
    // The key check, here where the record of the file is known; a key the file leaves out is
    // the database's to give, and is checked once the rows are in.
    Table& t = *level.rows;
    if (!t.generatedMade && m_dd) {
        t.generatedMade = true;
        RecordsetPtr keys = m_dd->TableNameToKeyFields(level.table);
        for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
            if (ddrs::Flag(keys, QStringLiteral("Generated"))) {
                const QString field = ddrs::Text(keys, QStringLiteral("FieldName"));
                const int column = t.fields->Fields().IndexOf(field);
                if (column >= 0)
                    t.generated.append({column, field});
            }
        ddrs::Close(keys);
    }
    QStringList leftOut;
    for (const auto& [column, field] : std::as_const(t.generated)) {
        const Variant value = LoaderPlainValue(level.values.at(column));
        if (IsNull(value)) {
            leftOut << field;
        } else if (!ImportLoad::IsKeyInRange(value)) {
            refuseKey(level, field);
            return;
        }
    }
    try {
        const qint64 rowid = level.rows->inserter->InsertConverted(level.values);
        // A key the file leaves out is the one the database gave the row (the next row number):
        // checked here, while the record of the file that holds the row is known.
        for (const QString& field : std::as_const(leftOut)) {
            const Variant given = ddrs::Scalar(m_connection, QStringLiteral("select [") + field +
                                                                 QStringLiteral("] from [") + level.table +
                                                                 QStringLiteral("] where rowid = ") +
                                                                 QString::number(rowid));
            if (!ImportLoad::IsKeyInRange(given)) {
                refuseKey(level, field);
                return;
            }
        }
        // The row's key names it in its classification rows; a row without any needs none.
        const QString key = m_dd && !level.classified.isEmpty() ? rowKey(level, rowid) : QString();
        if (m_logicalRecordKey.isEmpty())
            m_logicalRecordKey = key;
        if (!key.isEmpty()) {
            if (!m_fieldSupp)
                m_fieldSupp = std::make_unique<db::TableInserter>(
                    *m_connection, QStringLiteral("Field_Supp"),
                    QStringList{QStringLiteral("TableName"), QStringLiteral("SqlKey"),
                                QStringLiteral("LogicalRecordSqlKey"), QStringLiteral("FieldName"),
                                QStringLiteral("Class")});
            // The texts go in as they are, as literals would put them.
            for (const auto& [field, cls] : std::as_const(level.classified))
                m_fieldSupp->InsertConverted({level.table, key, m_logicalRecordKey, field, cls});
        }
    } catch (const VbError& e) {
        if (e.Number() == db::errDuplicateValue || e.Number() == db::errNullNotAllowed)
            fail(rowRefusal(level, e));
        else
            fail(unstorable(level.table), e.Description());
        return;
    } catch (const std::exception& e) {
        fail(unstorable(level.table), QString::fromUtf8(e.what()));
        return;
    }
    if (m_levels.size() == 1)
        ++m_loadedOfKind[kindOf(level.table)];
    m_levels.pop_back();
    if (m_levels.empty()) {
        ++m_loaded;
        if (m_wait && m_wait->UpdateWaitWindow(int(m_loaded), kLoaderProgress, QString())) {
            m_canceled = true;
            Abort();
        }
    }
}

void clsXmlSaxContentHandler::EndElement(const QString& localName, const QString& qualifiedName)
{
    if (m_stopped)
        return;
    if (!m_levels.empty()) {
        if (m_inGeometry) {
            if (localName != QLatin1String("Geometry")) {
                m_buffer += QStringLiteral("</") + qualifiedName + QLatin1Char('>');
                valueFits();
                return;
            }
            m_inGeometry = false;
            m_buffer = m_buffer.trimmed();
        }
        if (m_collecting && localName == m_element) {
            fieldEnd(localName);
            if (m_stopped)
                return;
        } else if (localName.startsWith(QLatin1String("Rec_")) && localName.mid(4) == m_levels.back().table) {
            recordEnd(localName);
            if (m_stopped)
                return;
        } else if (localName == m_levels.back().wrapper) {
            m_levels.back().wrapper.clear();
        }
    } else if (localName == m_element && m_collecting) {
        headerValue(localName, m_buffer);
        if (m_stopped)
            return;
    }
    if (localName == QLatin1String("KAVLO") && m_wait)
        m_wait->CloseWaitWindow();
    m_element.clear();
    m_buffer.clear();
    m_utf8.truncate(0);
    m_collecting = false;
}

namespace clsXmlSaxErrorHandler {

void fatalError(const xml::ParseError& error)
{
    // The reader's own words come after the user's, as a detail.
    Dialogs().MsgBox(QStringLiteral("The file is damaged or is not an exchange file: its text cannot be read at line %1, "
                                    "column %2.\r\n\r\nDetail: ")
                             .arg(error.line)
                             .arg(error.column) +
                         error.message.trimmed().left(500),
                     vbCritical, ImportLoad::ErrorTitle());
}

}  // namespace clsXmlSaxErrorHandler
