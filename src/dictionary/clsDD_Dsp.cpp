// The dictionary object itself: opening the dictionary beside the data database, the shared
// properties, and the caches every lookup copies from.
#include "dictionary/clsDD_Dsp.h"
#include "dictionary/SqlKeyFieldCache.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/core/ClassificationLetters.h"
#include "platform/core/NumberMarks.h"

// Turns a CacheId into a recordset: CacheSource writes the SQL, Cache runs it on first use and
// keeps the result, and CopyOf gives out a filtered clone, so the kept recordset keeps its own
// filter. SetConnection has to succeed before a cache on the dictionary can fill; it drops all
// caches first, because they belong to the previous connections. SetLanguageCode drops the caches
// that IsLanguageCache names, and they refill from the tables of the new code. DropCache also
// discards answers worked out from cached rows. The spread spectrum state stands apart: one static
// object, shared by the whole process and not held per dictionary.
SpreadSpectrumState& TreeViewSpreadSpectrumState()
{
    static SpreadSpectrumState state;
    return state;
}

// Blank and undefined are the units controls' marks from the start, not only once the program
// joins the dictionary to its units converter: a stored 0 is never taken for blank.
clsDD_Dsp::clsDD_Dsp(QObject* parent)
    : QObject(parent), m_blankValue(NumberMarks::Blank()), m_undefined(NumberMarks::Undefined())
{
}

// The caches go before the connection they were read through is closed. A VbError from Close is
// swallowed because an exception leaving a destructor would end the program; the pointer is
// released either way.
clsDD_Dsp::~clsDD_Dsp()
{
    ClearAllCaches();
    if (m_dictionary) {
        try {
            m_dictionary->Close();
        } catch (const VbError&) {
        }
        m_dictionary.reset();
    }
    m_preferredUnitsTable.clear();
}

void clsDD_Dsp::ShowError(const QString& text) const
{
    Dialogs().MsgBox(text, vbExclamation, MessageTitle());
}

// `routine` is put into the text as given, while ShowInvalidItemError puts "DD_Dsp." before it, so
// callers pass the bare routine name there.
void clsDD_Dsp::ShowEntityQueryError(const QString& name, const QString& routine, const QString& description) const
{
    ShowError(QStringLiteral("Error querying for info on Entity ") + name + QStringLiteral(" in routine ") + routine +
              QStringLiteral("\r\n\r\n") + description);
}

void clsDD_Dsp::ShowInvalidItemError(const RecordsetPtr& item, const QString& routine, const QString& column,
                                     const QString& description) const
{
    // The three names are read before anything is appended. Reading them can throw as well, since
    // the item is already known to be faulty; the handler then builds a shorter message without
    // them, so the user still sees `description`.
    QStringList lines;
    try {
        const QString parent = ddrs::Text(item, QStringLiteral("ParentEntity"));
        const QString table = ddrs::Text(item, QStringLiteral("TableName"));
        const QString field = ddrs::Text(item, QStringLiteral("FieldName"));
        lines << QStringLiteral("Invalid data item dictionary field encountered in routine DD_Dsp.") + routine
              << QStringLiteral("Field ") + column + QStringLiteral(" for data item:")
              << QStringLiteral("  ParentEntity = ") + parent << QStringLiteral("  TableName    = ") + table
              << QStringLiteral("  FieldName    = ") + field << QString() << description;
    } catch (const VbError&) {
        lines.clear();
        lines << QStringLiteral("Invalid data item dictionary encountered in routine DD_Dsp.") + routine
              << QStringLiteral("Field ") + column << QString() << description;
    }
    ShowError(lines.join(QStringLiteral("\r\n")));
}

qint32 clsDD_Dsp::ClassLetterToColor(const QString& letter) const
{
    // The background of the level of the letter, as the preferences hold it.
    return modKavloUtilities::ClassificationBackgroundColor(ClassificationLetters::LevelOfFirstLetter(letter));
}

// The default is worked out at each call and not stored, so setting an empty folder brings the
// program folder's XSLT back.
QString clsDD_Dsp::XsltFolder() const
{
    if (!m_xsltFolder.isEmpty())
        return m_xsltFolder;
    return modKavloUtilities::ProgramFolder() + QStringLiteral("/XSLT");
}

// ---- Connection ---------------------------------------------------------------------------

bool clsDD_Dsp::SetConnection(const ConnectionPtr& dataConnection)
{
    // The data connection is kept even when the dictionary then fails to open, so after a False
    // result DataConnection() still answers while Connection() is null.
    m_data = dataConnection;
    ClearAllCaches();
    m_dictionary.reset();
    try {
        if (!dataConnection)
            throw VbError(VbError::InvalidCall, QStringLiteral("No data connection."));
        const QString cs = ddrs::ConnectionString(dataConnection);
        // The search is case-sensitive and takes the first match. The value runs to the next ";"
        // or, without one, to the end of the string.
        static const QString key = QStringLiteral("Data Source=");
        const int source = cs.indexOf(key);
        if (source < 0)
            throw VbError(VbError::InvalidCall, QStringLiteral("The connection string names no Data Source."));
        int end = cs.indexOf(QLatin1Char(';'), source + key.size());
        if (end < 0)
            end = cs.size();
        const QString path = cs.mid(source + key.size(), end - source - key.size());
        // Both separators count, and the later one wins. For "Data
        // Source=C:\Data\Main.mdb;Mode=Read" the path is "C:\Data\Main.mdb", the last separator is
        // at 7, and left(8) gives "C:\Data\". A path without a separator gives -1, so left(0) is
        // empty and the dictionary is named without a folder.
        const int slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
        const QString dictionaryPath = path.left(slash + 1) + QStringLiteral("DD_Dsp.mdb");
        // Only the file path is exchanged. What stands before it and what follows from the ";" on
        // is carried over, so the dictionary opens with the provider and options of the data
        // connection.
        const QString dictionaryCs = cs.left(source + key.size()) + dictionaryPath + cs.mid(end);
        m_dictionary = ddrs::OpenConnection(dictionaryCs);
        return true;
    } catch (const VbError& e) {
        m_dictionary.reset();
        ShowError(QStringLiteral("Unable to connect to Display/Edit dictionary.\r\n\r\n") + e.Description());
        return false;
    }
}

// The comparison is exact, so "en" after "EN" counts as a change. An unchanged code returns early
// and keeps the filled caches.
void clsDD_Dsp::SetLanguageCode(const QString& code)
{
    if (code == m_languageCode)
        return;
    for (int i = 0; i < cCacheCount; ++i)
        if (IsLanguageCache(static_cast<CacheId>(i)))
            DropCache(static_cast<CacheId>(i));
    m_languageCode = code;
}

// ---- Caches -------------------------------------------------------------------------------

bool clsDD_Dsp::IsLanguageCache(CacheId id)
{
    // An id not listed here keeps its rows when the language changes. The preferred units table is
    // listed although its statement names no language; it is simply read again.
    switch (id) {
    case cPreferredUnitsTable: case cStrings: case cItems: case cPickLists: case cDbPickLists:
    case cGridEditorPickLists: case cDbLookups: case cEntities: case cEntitiesByLogicalRecord: case cCurves:
    case cModels: case cModelInputs: case cModelOutputs:
        return true;
    default:
        return false;
    }
}

QString clsDD_Dsp::CacheSource(CacheId id) const
{
    const QString s = QStringLiteral("DD_Dsp_String_") + m_languageCode;
    const QString d = QStringLiteral("DD_Dsp_DareDescription_") + m_languageCode;
    // Builds one join to the language's string table. With code "EN", str("s1", "e.LabelRef")
    // gives " left outer join DD_Dsp_String_EN s1 on e.LabelRef = s1.ResourceName". The join is an
    // outer one so that a row whose reference has no string stays, with Null as its text.
    auto str = [&](const QString& alias, const QString& column) {
        return QStringLiteral(" left outer join %1 %2 on %3 = %2.ResourceName").arg(s, alias, column);
    };
    switch (id) {
    case cPreferredUnitsTable:
        return QStringLiteral("select * from PreferredUnits");
    case cStrings:
        return QStringLiteral("select * from ") + s;
    case cItems:
        // Access SQL wants chained joins nested in parentheses, so each join except the last
        // closes one that was opened before DD_Dsp_Item: four opened, four closed after s0 to s3.
        // Another join needs another opening parenthesis. The same counting holds for the other
        // long statements below.
        return QStringLiteral("select e.*, s0.ResourceString as DefaultValue, s1.ResourceString as Label, "
                              "s2.ResourceString as Tooltip, s3.ResourceString as Description, "
                              "s4.DareFieldName as DareFieldName, s4.DareDescription as DareDescription from "
                              "((((DD_Dsp_Item e") +
               str("s0", "e.DefaultValueRef") + ")" + str("s1", "e.LabelRef") + ")" + str("s2", "e.TooltipRef") +
               ")" + str("s3", "e.DescriptionRef") + ")" + " left outer join " + d +
               " s4 on e.DareTag = s4.DareTag order by DisplayOrder";
    case cPickLists:
        return QStringLiteral("select * from DD_Dsp_PickList_") + m_languageCode;
    case cDbPickLists:
        return QStringLiteral("select * from DD_Dsp_DbPickList_") + m_languageCode;
    case cGridEditorPickLists:
        return QStringLiteral("select * from DD_Dsp_GridEditorPickList_") + m_languageCode;
    case cDbLookups:
        return QStringLiteral("select t1.TableName, t1.FieldName, t2.* from DD_Dsp_Item t1, DD_Dsp_DbPicklist_") +
               m_languageCode + QStringLiteral(" t2 where t1.DbPicklistRef = t2.DbPickListName");
    case cEntities:
        return QStringLiteral("select e.*, s1.ResourceString as Label, s2.ResourceString as Tooltip, "
                              "s3.ResourceString as Description from ((DD_Dsp_Entity e") +
               str("s1", "e.LabelRef") + ")" + str("s2", "e.TooltipRef") + ")" + str("s3", "e.DescriptionRef") +
               "  order by DisplayOrder";
    case cEntitiesByLogicalRecord:
        // The condition on s4 removes entities whose table belongs to no logical record, because a
        // comparison with Null is not true; the outer join thus works as an inner one. A table
        // that is its own next record in several logical records gives its entity one row for
        // each.
        return QStringLiteral("select e.*, s1.ResourceString as Label, s2.ResourceString as Tooltip, "
                              "s3.ResourceString as Description, s4.LogicalRecordName as LogicalRecordName from "
                              "(((DD_Dsp_Entity e") +
               str("s1", "e.LabelRef") + ")" + str("s2", "e.TooltipRef") + ")" + str("s3", "e.DescriptionRef") +
               ") left outer join DD_Dsp_LogicalRecord_Tables s4 on e.TableName = s4.TableName "
               "where s4.LogicalRecordName = s4.NextLogicalRecordName  order by DisplayOrder";
    case cFields:
        // Generated is true when the outer join found a row for the same table and field in
        // DD_Dsp_Generated_KeyField; fields without one stay in the result as not generated.
        return QStringLiteral("select t1.*, (Not IsNull(t2.FieldName)) as Generated from DD_Dsp_Field t1 "
                              "left outer join DD_Dsp_Generated_KeyField t2 on t1.TableName = t2.TableName "
                              "and t1.FieldName = t2.FieldName");
    case cKeyFields:
        // The order by FieldName agrees with the ascending field order in which a SqlKey names its
        // fields.
        return QStringLiteral("select t1.*, (Not IsNull(t2.FieldName)) as Generated from DD_Dsp_Field t1 "
                              "left outer join DD_Dsp_Generated_KeyField t2 on t1.TableName = t2.TableName "
                              "and t1.FieldName = t2.FieldName where t1.FieldKey = 'P' "
                              "order by t1.TableName, t1.FieldName");
    case cKeyAndRelationNames:
        // A plain union drops duplicates, so a field that is both a key and part of relations
        // appears once. The column names come from the first select, which is why only that one
        // has aliases.
        return QStringLiteral(
            "select r.Table1 as TableName, f.Field1 as FieldName from DD_Dsp_Relation r inner join "
            "DD_Dsp_Relation_Fields f on r.JoinName = f.JoinName union select r.Table2, f.Field2 from "
            "DD_Dsp_Relation r inner join DD_Dsp_Relation_Fields f on r.JoinName = f.JoinName union "
            "select TableName, FieldName from DD_Dsp_Field where FieldKey = 'P'");
    case cRelations:
        return QStringLiteral("select * from DD_Dsp_Relation");
    case cRelationFields:
        return QStringLiteral("select * from DD_Dsp_Relation_Fields");
    case cPreferredUnits:
        return QStringLiteral("select * from ") + m_preferredUnitsTable;
    case cSuppRelations:
        return QStringLiteral("select * from DD_Dsp_LogicalRecord_Supp_Relation");
    case cCurves: {
        // Eight string joins, hence seven opening parentheses. The alias numbers skip s3, which
        // has no effect.
        QString sql = QStringLiteral(
            "select e.*, s1.ResourceString as ValueLabel, s2.ResourceString as PeakLabel, "
            "s4.ResourceString as OffsetLabel, s5.ResourceString as YLabel, s6.ResourceString as XLabel, "
            "s7.ResourceString as PeakDescription, s8.ResourceString as OffsetDescription, "
            "s9.ResourceString as ValueDescription from (((((((DD_Dsp_SpectralCurve e");
        sql += str("s1", "e.ValueLabelRef") + ")" + str("s2", "e.PeakLabelRef") + ")" + str("s4", "e.OffsetLabelRef") +
               ")" + str("s5", "e.YLabelRef") + ")" + str("s6", "e.XLabelRef") + ")" +
               str("s7", "e.PeakDescriptionRef") + ")" + str("s8", "e.OffsetDescriptionRef") + ")" +
               str("s9", "e.ValueDescriptionREf");
        return sql;
    }
    case cLogicalRecordRelations:
        // The inner join leaves out tables whose ParentRelation names no relation, such as the top
        // table of a record, where it is empty.
        return QStringLiteral("select * from DD_Dsp_Relation r inner join DD_Dsp_LogicalRecord_Tables t "
                              "on r.JoinName = t.ParentRelation");
    case cChildNames:
    case cParentNames:
        // Both ids read the same pairs of a record and the next record it leads to, each into a
        // recordset of its own. Several tables can carry the same pair, hence the distinct. Rows
        // where the two names are equal are the record's own tables and go to cOwnTables.
        return QStringLiteral("select distinct LogicalRecordName, NextLogicalRecordName from "
                              "DD_Dsp_LogicalRecord_Tables where LogicalRecordName <> NextLogicalRecordName");
    case cOwnTables:
        return QStringLiteral("select * from DD_Dsp_LogicalRecord_Tables where LogicalRecordName = "
                              "NextLogicalRecordName");
    case cIdFields:
        // An empty ParentRelation marks the top table; empty text and Null are different values in
        // Access, so both are tested. The rows come back unsorted, with Ord as the column to sort
        // by.
        return QStringLiteral(
            "select t.LogicalRecordName as LogicalRecordName, i.Ord as Ord, f.* from "
            "(DD_Dsp_LogicalRecord_Tables t inner join DD_Dsp_LogicalRecord_Id_Fields i on "
            "t.LogicalRecordName = i.LogicalRecordName) inner join DD_Dsp_Field f on f.TableName = t.TableName "
            "and f.FieldName = i.LogicalRecordIdField where (t.ParentRelation = '' or t.ParentRelation is null) "
            "and t.LogicalRecordName = t.NextLogicalRecordName");
    case cLabelledTables:
        return QStringLiteral("select t.*, s.ResourceString as ResourceString from DD_Dsp_LogicalRecord_Tables t "
                              "inner join ") +
               s + QStringLiteral(" s on t.LabelRef = s.ResourceName");
    case cListViews:
        return QStringLiteral("select * from DD_Dsp_ListView");
    case cModels:
        return QStringLiteral("select e.*, s1.ResourceString as Label from DD_Dsp_Model e") +
               str("s1", "e.ModelLabelRef") + " order by DisplayOrder";
    case cModelInputs:
        // An item is matched by entity and field together, and an input without an item keeps its
        // row with Null item columns. Sorting by model and then sequence leaves the inputs of one
        // model in sequence when a filter picks them out.
        return QStringLiteral("select e2.*, e.*, s0.ResourceString as DefaultValue, s1.ResourceString as Label, "
                              "s2.ResourceString as Tooltip, s3.ResourceString as Description, "
                              "s4.DareFieldName as DareFieldName, s4.DareDescription as DareDescription, "
                              "s5.ResourceString as ValidationMsg from ((((((DD_Dsp_ModelInput e2 left outer join "
                              "DD_Dsp_Item e on e2.ModelInputEntity = e.ParentEntity and "
                              "e2.ModelInputField = e.FieldName)") +
               str("s0", "e.DefaultValueRef") + ")" + str("s1", "e.LabelRef") + ")" + str("s2", "e.TooltipRef") +
               ")" + str("s3", "e.DescriptionRef") + ") left outer join " + d + " s4 on e.DareTag = s4.DareTag)" +
               str("s5", "e2.ModelInputInvalidMsgRef") + " order by ModelName, ModelInputSeq";
    case cModelOutputs:
        return QStringLiteral("select e2.*, e.*, s0.ResourceString as DefaultValue, s1.ResourceString as Label, "
                              "s2.ResourceString as Tooltip, s3.ResourceString as Description, "
                              "s4.DareFieldName as DareFieldName, s4.DareDescription as DareDescription from "
                              "(((((DD_Dsp_ModelOutput e2 left outer join DD_Dsp_Item e on "
                              "e2.ModelOutputEntity = e.ParentEntity and e2.ModelOutputField = e.FieldName)") +
               str("s0", "e.DefaultValueRef") + ")" + str("s1", "e.LabelRef") + ")" + str("s2", "e.TooltipRef") +
               ")" + str("s3", "e.DescriptionRef") + ") left outer join " + d +
               " s4 on e.DareTag = s4.DareTag order by ModelName, ModelOutputSeq";
    // Named instead of covered by a default, so that a compiler can warn when a new CacheId has no
    // statement.
    case cCacheCount:
        break;
    }
    return QString();
}

RecordsetPtr clsDD_Dsp::Cache(CacheId id)
{
    // A reference into the array, so the assignment below fills the slot itself. `id` must be
    // below cCacheCount, which is also the size of the array.
    RecordsetPtr& cache = m_caches[id];
    if (cache)
        return cache;
    // These two are read from the user's data database; all other ids come from the dictionary.
    // For cPreferredUnits, m_preferredUnitsTable must be set before the first call, and a later
    // change of it shows only once this cache has been dropped.
    const bool onData = id == cPreferredUnitsTable || id == cPreferredUnits;
    const ConnectionPtr connection = onData ? m_data : m_dictionary;
    if (!connection)
        throw VbError(VbError::InvalidCall, onData ? QStringLiteral("No data connection.")
                                                   : QStringLiteral("The dictionary is not open."));
    // Nothing half-open is kept: a cache that fails to fill is not stored, so the next call
    // tries again and reports its own failure.
    RecordsetPtr rs = ddrs::Open(connection, CacheSource(id), /*adOpenStatic*/ 3, /*adLockReadOnly*/ 1);
    cache = rs;
    return cache;
}

// Filtering the shared recordset directly would change the rows seen by everyone else who uses it,
// so the filter goes on the clone. Errors from filling the cache pass through to the caller.
RecordsetPtr clsDD_Dsp::CopyOf(CacheId id, const QString& filter)
{
    RecordsetPtr copy = ddrs::CloneOf(Cache(id));
    ddrs::SetFilter(copy, filter);
    return copy;
}

void clsDD_Dsp::DropCache(CacheId id)
{
    // These answers are derived from cached rows and do not record which cache they came from, so
    // dropping any one cache discards them all; they are worked out again when next asked for.
    m_nullableFields.clear();
    m_idFieldNames.clear();
    sqlkeyfields::Forget(this);
    ddrs::Close(m_caches[id]);
}

void clsDD_Dsp::ClearAllCaches()
{
    for (int i = 0; i < cCacheCount; ++i)
        DropCache(static_cast<CacheId>(i));
    XmlVersionDropAndClose();
    // Called for its effect on the classification cache; the result is not used.
    GetCachedItemClassification(QString(), QString(), QString());
}
