// Fixed, database and grid-editor pick lists, and the units configurations of PreferredUnits.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"

using ddtext::Eq;

// Passes no criterion, so the result is not narrowed to one list; the getters by name pass an Eq
// on the name column instead.
RecordsetPtr clsDD_Dsp::GetAllPickListInfo()
{
    return CopyOf(cPickLists, QString());
}

// Returns a recordset with at least one row, or null after a message. An unknown name and a
// VbError share that message: the first leaves description empty, the second fills it. The caller
// closes what it gets.
RecordsetPtr clsDD_Dsp::GetPickListInfo(const QString& name)
{
    QString description;
    try {
        RecordsetPtr rs = CopyOf(cPickLists, Eq(QStringLiteral("PickListName"), name));
        if (!ddrs::NoRows(rs))
            return rs;
        ddrs::Close(rs);
    } catch (const VbError& e) {
        description = e.Description();
    }
    ShowError(QStringLiteral("Error getting PickList information for ") + name + QStringLiteral(".") + ddtext::kCrLf2 +
              description);
    return nullptr;
}

// Works as GetPickListInfo does, on the database pick lists.
RecordsetPtr clsDD_Dsp::GetDbPickListInfo(const QString& name)
{
    QString description;
    try {
        RecordsetPtr rs = CopyOf(cDbPickLists, Eq(QStringLiteral("DbPickListName"), name));
        if (!ddrs::NoRows(rs))
            return rs;
        ddrs::Close(rs);
    } catch (const VbError& e) {
        description = e.Description();
    }
    ShowError(QStringLiteral("Error getting DbPickList information for ") + name + QStringLiteral(".") + ddtext::kCrLf2 +
              description);
    return nullptr;
}

// With silent set, neither an unknown name nor a VbError is reported, and null is the only sign of
// failure. This suits a caller that merely asks whether such a list exists.
RecordsetPtr clsDD_Dsp::GetGridEditorPickListInfo(const QString& name, bool silent)
{
    QString description;
    try {
        RecordsetPtr rs = CopyOf(cGridEditorPickLists, Eq(QStringLiteral("GridEditorPickListName"), name));
        if (!ddrs::NoRows(rs))
            return rs;
        ddrs::Close(rs);
    } catch (const VbError& e) {
        description = e.Description();
    }
    if (!silent)
        ShowError(QStringLiteral("Error getting GridEditorPickList information for ") + name + QStringLiteral(".") +
                  ddtext::kCrLf2 + description);
    return nullptr;
}

// Unlike with the pick lists, finding no rows is no error here: the caller gets an empty
// recordset, and null only after a VbError.
RecordsetPtr clsDD_Dsp::GetDbLookupInfo(const QString& table)
{
    try {
        return CopyOf(cDbLookups, Eq(QStringLiteral("TableName"), table));
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Error getting DbLookup information for ") + table + QStringLiteral(".") + ddtext::kCrLf2 +
                  e.Description());
        return nullptr;
    }
}

RecordsetPtr clsDD_Dsp::GetAllStdUnitsInfo()
{
    // Must be read before the Cache call, which can fill this slot. It limits the message about an
    // empty table to the call that finds the slot unfilled; a later call just gets a copy without
    // rows. There is no catch, so a VbError reaches the caller.
    const bool first = !m_caches[cPreferredUnitsTable];
    RecordsetPtr cache = Cache(cPreferredUnitsTable);
    if (first && ddrs::NoRows(cache)) {
        ShowError(QStringLiteral("Error getting all StdUnits configuration information.") + ddtext::kCrLf2);
        return nullptr;
    }
    return CopyOf(cPreferredUnitsTable, QString());
}

// Null has two meanings: a failure, which has been reported, or a label without a configuration,
// which is passed over in silence.
RecordsetPtr clsDD_Dsp::GetStdUnitsInfo(const QString& label)
{
    try {
        const bool first = !m_caches[cPreferredUnitsTable];
        RecordsetPtr cache = Cache(cPreferredUnitsTable);
        if (first && ddrs::NoRows(cache)) {
            ShowError(QStringLiteral("Error getting StdUnits configuration information for ") + label +
                      QStringLiteral(".") + ddtext::kCrLf2);
            return nullptr;
        }
        RecordsetPtr rs = CopyOf(cPreferredUnitsTable, Eq(QStringLiteral("Label"), label));
        if (ddrs::AtEnd(rs)) {
            ddrs::Close(rs);
            return nullptr;
        }
        return rs;
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Error getting StdUnits configuration information for ") + label +
                  QStringLiteral(".") + ddtext::kCrLf2 + e.Description());
        return nullptr;
    }
}

// Keeps the units table open between calls and reopens it only when another table name is asked
// for. The connection matters only at that opening, with m_data used if none is given.
QString clsDD_Dsp::GetPreferredUnits(const QString& table, const QString& label, const ConnectionPtr& connection)
{
    try {
        // A reference, so that the recordset opened below lands in the cache slot itself.
        RecordsetPtr& cache = m_caches[cPreferredUnits];
        if (!cache || table != m_preferredUnitsTable) {
            ddrs::Close(cache);
            m_preferredUnitsTable = table;
            cache = ddrs::Open(connection ? connection : m_data, table, /*adOpenStatic*/ 3, /*adLockReadOnly*/ 1,
                               /*table*/ true);
        }
        // Each call sets its own filter on the shared recordset, so nothing depends on the label
        // asked for before.
        ddrs::SetFilter(cache, Eq(QStringLiteral("Label"), label));
        if (ddrs::AtEnd(cache))
            return QString();
        return ddrs::Text(cache, QStringLiteral("DisplayUnits"));
    } catch (const VbError&) {
        // A failure looks to the caller just like a label without preferred units: empty text and
        // no message.
        return QString();
    }
}
