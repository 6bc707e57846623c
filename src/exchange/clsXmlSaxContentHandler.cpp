#include "exchange/clsXmlSaxContentHandler.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/clsWaitWindow.h"

namespace {

const QString kLoaderProgress = QStringLiteral("Loading data into temporary database...");

// Line ends as the program stores them: CR LF, whatever the document holds (a CDATA section
// keeps its own; a line end may also fall between two pieces of text).
QString LoaderLineEnds(QString text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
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

clsXmlSaxContentHandler::clsXmlSaxContentHandler(QObject* parent) : QObject(parent) {}

clsXmlSaxContentHandler::~clsXmlSaxContentHandler()
{
    // A row begun and not stored is discarded.
    for (Level& level : m_levels) {
        try {
            if (level.rs && level.rs->EditMode() != 0)
                level.rs->CancelUpdate();
        } catch (const std::exception&) {
            // The recordset goes with the handler either way.
        }
    }
}

void clsXmlSaxContentHandler::SetConnection(const ConnectionPtr& importDatabase)
{
    m_connection = importDatabase;
    m_tables.clear();
}

void clsXmlSaxContentHandler::Abort()
{
    m_stopped = true;
    if (m_reader)
        m_reader->Stop();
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

void clsXmlSaxContentHandler::fail(const QString& where, const QString& text, const QString& detail)
{
    m_canceled = true;
    Abort();
    QString message = QStringLiteral("Error processing ") + text;
    if (!detail.isEmpty())
        message += QStringLiteral("\r\n\r\n") + detail;
    Dialogs().MsgBox(message, vbCritical, QStringLiteral("Error in module clsXmlSaxContentHandler_") + where);
}

void clsXmlSaxContentHandler::Characters(const QString& text)
{
    if (m_stopped || !m_collecting || text.isEmpty())
        return;
    // Header text is joined piece by piece too: a reader may split any text.
    if (m_levels.empty() && !LoaderHeaderElement(m_element))
        return;
    m_buffer += text;
}

void clsXmlSaxContentHandler::headerValue(const QString& element, const QString& text)
{
    if (element == QLatin1String("FileType")) {
        m_fileType = text;
    } else if (element == QLatin1String("Version")) {
        m_version = text;
    } else if (element == QLatin1String("TopLogicalRecordName")) {
        m_logicalRecordName = text;
    } else if (element == QLatin1String("Description")) {
        m_description = text;
    } else if (element == QLatin1String("HighestClassification")) {
        m_highestClassification = text;
    } else if (element == QLatin1String("PurgeReplace")) {
        m_purgeReplace = text.trimmed().toUpper() == QLatin1String("TRUE");
    } else if (element == QLatin1String("TopRecordCount")) {
        try {
            m_topRecordCount = CLng(Val(text));
        } catch (const VbError&) {
            fail(QStringLiteral("characters"), text);
            return;
        }
        if (m_showProgress) {
            if (!m_wait)
                m_wait = std::make_unique<clsWaitWindow>();
            m_wait->CancelButtonVisible(true);
            m_wait->CreateWaitWindow(1, m_topRecordCount, kLoaderProgress, QString(), QStringLiteral("Import"));
        }
    } else if (element == QLatin1String("ExportDate")) {
        try {
            m_exportDate = CDate(text.trimmed());
        } catch (const VbError&) {
            fail(QStringLiteral("characters"), text);
        }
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

RecordsetPtr clsXmlSaxContentHandler::recordsetOf(const QString& table)
{
    const QString key = table.toCaseFolded();
    auto it = m_tables.find(key);
    if (it != m_tables.end())
        return *it;
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(table, m_connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
    m_tables.insert(key, rs);
    return rs;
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
    if (!admitted(table) || !m_connection) {
        fail(QStringLiteral("startElement"), localName,
             QStringLiteral("The table %1 is not part of a record of kind %2.").arg(table, m_logicalRecordName));
        return;
    }
    if (++m_rows > m_limits.maxRows || (m_levels.empty() && m_loaded + 1 > m_limits.maxTopRecords)) {
        fail(QStringLiteral("startElement"), localName,
             QStringLiteral("The file holds more records than can be imported at once."));
        return;
    }
    try {
        RecordsetPtr rs = recordsetOf(table);
        rs->AddNew();
        m_levels.push_back({table, rs, {}});
        m_element.clear();
        m_buffer.clear();
        m_collecting = false;
        if (m_levels.size() == 1)
            m_logicalRecordKey.clear();
        else if (m_levels.size() == 2 && m_logicalRecordKey.isEmpty() && m_dd)
            m_logicalRecordKey = m_dd->MakeSqlKey(m_levels.front().table, m_levels.front().rs);
    } catch (const std::exception& e) {
        fail(QStringLiteral("startElement"), localName, QString::fromUtf8(e.what()));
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
        return;
    }
    m_element = localName;
    m_buffer.clear();
    m_collecting = true;
    if (!m_levels.empty() && !classValue.isEmpty()) {
        static const QStringList letters{QStringLiteral("U"), QStringLiteral("C"), QStringLiteral("S"),
                                         QStringLiteral("T")};
        if (!letters.contains(classValue)) {
            fail(QStringLiteral("startElement"), localName,
                 QStringLiteral("\"%1\" is not a classification letter (U, C, S or T).").arg(classValue));
            return;
        }
        if (m_levels.back().rs->Fields().IndexOf(localName) >= 0)
            m_levels.back().classified << localName + QLatin1Char('|') + classValue;
    }
    if (!m_levels.empty() && localName == QLatin1String("Geometry"))
        m_inGeometry = true;
}

void clsXmlSaxContentHandler::recordEnd(const QString& localName)
{
    Level& level = m_levels.back();
    QString key;
    try {
        level.rs->Update();
        key = m_dd ? m_dd->MakeSqlKey(level.table, level.rs) : QString();
        if (m_logicalRecordKey.isEmpty())
            m_logicalRecordKey = key;
        if (!key.isEmpty()) {
            for (const QString& entry : std::as_const(level.classified)) {
                const QString field = entry.section(QLatin1Char('|'), 0, 0);
                const QString letter = entry.section(QLatin1Char('|'), 1);
                const int cls = int(QStringLiteral("UCST").indexOf(letter)) + 1;
                if (cls <= 1)
                    continue;
                m_connection->Execute(
                    QStringLiteral("insert into Field_Supp (TableName, SqlKey, LogicalRecordSqlKey, FieldName, Class) "
                                   "values (") +
                    clsDD_Dsp::SqlLiteral(level.table) + QStringLiteral(", ") + clsDD_Dsp::SqlLiteral(key) +
                    QStringLiteral(", ") + clsDD_Dsp::SqlLiteral(m_logicalRecordKey) + QStringLiteral(", ") +
                    clsDD_Dsp::SqlLiteral(field) + QStringLiteral(", ") + QString::number(cls) + QLatin1Char(')'));
            }
        }
    } catch (const VbError& e) {
        fail(QStringLiteral("endElement"), localName, e.Description());
        return;
    } catch (const std::exception& e) {
        fail(QStringLiteral("endElement"), localName, QString::fromUtf8(e.what()));
        return;
    }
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
                return;
            }
            m_inGeometry = false;
            m_buffer = m_buffer.trimmed();
        }
        if (localName == m_element) {
            const int field = m_levels.back().rs->Fields().IndexOf(localName);
            if (field >= 0) {
                try {
                    m_levels.back().rs->Fields(field).SetValue(LoaderLineEnds(m_buffer));
                } catch (const std::exception&) {
                    // A text the column's type does not take leaves the column unset, except in a
                    // key column: the database would give the row a key of its own choosing.
                    if (isKeyField(m_levels.back().table, localName)) {
                        fail(QStringLiteral("endElement"), localName,
                             QStringLiteral("The key value \"") + m_buffer.left(40) +
                                 QStringLiteral("\" is not one the table can hold."));
                        return;
                    }
                }
            }
        } else if (localName.startsWith(QLatin1String("Rec_")) && localName.mid(4) == m_levels.back().table) {
            recordEnd(localName);
            if (m_stopped)
                return;
        }
    } else if (localName == m_element && m_collecting) {
        headerValue(localName, LoaderLineEnds(m_buffer));
        if (m_stopped)
            return;
    }
    if (localName == QLatin1String("KAVLO") && m_wait)
        m_wait->CloseWaitWindow();
    m_element.clear();
    m_buffer.clear();
    m_collecting = false;
}

namespace clsXmlSaxErrorHandler {

void fatalError(const xml::ParseError& error)
{
    Dialogs().MsgBox(QStringLiteral("Error reading file at line %1 column %2\r\n\r\n").arg(error.line).arg(error.column) +
                         error.message,
                     vbCritical, QStringLiteral("Error in module clsXmlSaxContentHandler"));
}

}  // namespace clsXmlSaxErrorHandler
