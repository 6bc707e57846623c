/*
 * Corrects copied import rows one at a time and adds the manufacturers and antenna types they name
 * to the target database. AdjustRow drives it: it asks columnsOf for the positions of the columns
 * of interest, then rewrites some values in place and hands others to manufacturer or antennaType.
 * Those two check a set of names already dealt with, then the database, and add a row only when
 * both lack the name. The sets, the column positions and the lists of added names live as long as
 * the object, so one object should serve a whole import.
 */
#include "exchange/ImportFixups.h"

#include "controls/modEmissionDesignator.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Enums.h"
#include "platform/db/NoCase.h"
#include "platform/db/Recordset.h"
#include "tree/TreeCopyRows.h"
#include "shared/modAdoUtilities.h"

namespace {

// The code of a manufacturer or antenna type not coded yet, as one added through its pick list
// gets it; the apply's message tells the review engineer so.
const Variant kNewEntryCode = Variant(QStringLiteral("XXX"));

// Null and Empty both become an empty text, so the blank tests of the callers cover a missing
// value as well.
QString FixupText(const Variant& v)
{
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

void AddLookupRow(const ConnectionPtr& target, const QString& table, const QList<std::pair<QString, Variant>>& values)
{
    // The condition matches no row: the recordset opens with the table's columns but without
    // reading its contents, which is enough for AddNew.
    RecordsetPtr rs = ddrs::Open(target, QStringLiteral("select * from ") + table + QStringLiteral(" where 1 = 0"),
                                 db::adOpenKeyset, db::adLockOptimistic);
    rs->AddNew();
    for (const auto& [field, value] : values)
        ddrs::Assign(ddrs::FieldOf(rs, field), value);
    rs->Update();
    ddrs::Close(rs);
}

}  // namespace

ImportFixups::ImportFixups(clsDD_Dsp& dd, ConnectionPtr target, const QDateTime& importTime)
    : m_dd(dd), m_target(std::move(target)), m_importTime(importTime)
{
}

// Without an access rights object the answer is false, and the added names are then not collected.
bool ImportFixups::reviewEngineer() const
{
    return m_dd.AccessRights() && m_dd.AccessRights()->IsReviewEngineer();
}

// Works on the first four characters, in upper case. "16K0F3E" gives the head "16K0": two digits,
// the unit K and one more digit, so all of "16K0" is converted. "16KF" stops before the F and
// converts "16K", and "K123" is accepted with its unit in front.
Variant ImportFixups::EmDesBandwidthHz(const Variant& designator)
{
    if (IsNull(designator) || IsEmpty(designator))
        return Null();
    const QString text = CStr(designator).toUpper();
    if (text.isEmpty())
        return Null();
    const QString head = text.left(4);
    // The number read: leading digits, then one of the unit letters and the digits after it.
    int i = 0;
    int digits = 0;
    while (i < head.size() && head[i].isDigit()) {
        ++i;
        ++digits;
    }
    if (i < head.size() && QStringLiteral("HKMGT").contains(head[i])) {
        ++i;
        while (i < head.size() && head[i].isDigit()) {
            ++i;
            ++digits;
        }
    }
    // A unit letter alone does not count as a number. "F3E" ends here too, because F is neither a
    // digit nor a unit and the scan stops at once.
    if (digits == 0)
        throw VbError(VbError::TypeMismatch, QStringLiteral("No bandwidth can be read from the emission designator \"") +
                                                 CStr(designator) + QStringLiteral("\"."));
    int unit = 0;
    return modEmissionDesignator::CodeToBandwidth(head.left(i), unit);
}

void ImportFixups::manufacturer(const Variant& value)
{
    const QString name = FixupText(value);
    // A blank name adds nothing. The trim serves this test only: the lookup and the new row use
    // the name with its spaces as given.
    if (name.trimmed().isEmpty() || m_knownManufacturers.contains(db::NoCaseKey(name)))
        return;
    if (!modAdoUtilities::RecordExists(m_target, QStringLiteral("Manufacturer"),
                                       QStringLiteral("Manufacturer = ") + clsDD_Dsp::SqlLiteral(name))) {
        AddLookupRow(m_target, QStringLiteral("Manufacturer"),
                     {{QStringLiteral("ManufacturerID"), m_dd.GetNextKey(QStringLiteral("Manufacturer"))},
                      {QStringLiteral("Manufacturer"), name},
                      {QStringLiteral("Code"), kNewEntryCode}});
        if (reviewEngineer() && !m_newManufacturers.contains(name))
            m_newManufacturers << name;
    }
    // Marked as known only after the row was found or added. If adding throws, the name stays
    // unknown and a later row tries again.
    m_knownManufacturers.insert(db::NoCaseKey(name));
}

void ImportFixups::antennaType(const Variant& code, const Variant& antType)
{
    const QString text = FixupText(code);
    if (text.trimmed().isEmpty())
        return;
    // The data database keeps one antenna type per code, and an antenna names its type by the
    // code alone: a code it knows under another entity type is that type, taken as it stands
    // (a second row of the code could neither be stored nor told apart by the antennas).
    // Known as the database tells codes apart, so that the code of every antenna has its row.
    const QString known = db::NoCaseKey(text);
    if (m_knownAntennaTypes.contains(known))
        return;
    if (!modAdoUtilities::RecordExists(m_target, QStringLiteral("AntennaType"),
                                       QStringLiteral("AntennaTypeCode = ") + clsDD_Dsp::SqlLiteral(text))) {
        // The kind is compared as text, so "01" gives Aperture while "1" matches nothing. An
        // unlisted kind, or a source row without AntType, still adds the type, with an empty
        // entity type.
        const QString kind = FixupText(antType);
        const QString entity = kind == QLatin1String("01")   ? QStringLiteral("Aperture")
                               : kind == QLatin1String("40") ? QStringLiteral("Linear")
                               : kind == QLatin1String("74") ? QStringLiteral("Phased Array")
                                                             : QString();
        AddLookupRow(m_target, QStringLiteral("AntennaType"),
                     {{QStringLiteral("AntennaTypeID"), m_dd.GetNextKey(QStringLiteral("AntennaType"))},
                      {QStringLiteral("AntennaTypeCode"), text},
                      {QStringLiteral("EntityType"), entity},
                      {QStringLiteral("Code"), kNewEntryCode}});
        if (reviewEngineer() && !m_newAntennaTypes.contains(text))
            m_newAntennaTypes << text;
    }
    m_knownAntennaTypes.insert(known);
}

const ImportFixups::Columns& ImportFixups::columnsOf(const TreeCopyRows& to)
{
    // Positions are kept by table name, so rows of the same table must keep the same column order
    // while this object lives. The returned reference points into the hash and is good only until
    // another table is inserted; AdjustRow inserts none while it uses it.
    auto known = m_columns.find(to.Table());
    if (known != m_columns.end())
        return *known;
    Columns columns;
    for (int i = 0; i < int(to.Columns().size()); ++i) {
        const QString& name = to.Columns()[i];
        if (name == QLatin1String("DateOfImport"))
            columns.importDates << i;
        else if (name == QLatin1String("TxManufacturer") || name == QLatin1String("RxManufacturer") ||
                 name == QLatin1String("AntManufacturer"))
            columns.manufacturers << i;
        else if (name == QLatin1String("SID"))
            columns.sids << i;
        else if (name == QLatin1String("AntennaTypeCode"))
            columns.antennaTypes << i;
    }
    return *m_columns.insert(to.Table(), columns);
}

void ImportFixups::AdjustRow(const QString& table, const RecordsetPtr& from, TreeCopyRows& to)
{
    const Columns& columns = columnsOf(to);
    // Every row of this object gets the same time, the one passed to the constructor, whatever the
    // source held.
    for (const int i : columns.importDates)
        to.Assign(i, Variant(m_importTime));
    for (const int i : columns.manufacturers)
        manufacturer(to.Value(i));
    for (const int i : columns.sids)
        if (FixupText(to.Value(i)).trimmed() == QLatin1String("Transprt"))
            to.Assign(i, Variant(QStringLiteral("Transport")));
    // An antenna type's own row is the type itself, not a use of one.
    for (const int i : table == QLatin1String("AntennaType") ? QList<int>() : columns.antennaTypes)
        antennaType(to.Value(i), ddrs::HasField(from, QStringLiteral("AntType")) ? ddrs::Value(from, QStringLiteral("AntType"))
                                                                                 : Variant());
    if (table == QLatin1String("TxModulations")) {
        const Variant spread = to.Value(QStringLiteral("TxSpreadSpectrum"));
        const Variant type = to.Value(QStringLiteral("SpreadSpecType"));
        const Variant radar = to.Value(QStringLiteral("RadarType"));
        // All three values must be present before any is converted. CBool comes last in the test,
        // so it never meets a Null.
        if (!IsNull(spread) && !IsNull(type) && !IsNull(radar) && !IsEmpty(spread) && !IsEmpty(type) && !IsEmpty(radar) &&
            CBool(spread)) {
            const double t = CDbl(type), r = CDbl(radar);
            // Only spread spectrum types 2 and 4 have their radar type recoded: 2 becomes 3 and 1
            // becomes 4. The test uses the value read beforehand, so a row is changed once at
            // most; other radar types stay.
            if (t == 2 || t == 4) {
                if (r == 2)
                    to.SetFieldValue(to.IndexOf(QStringLiteral("RadarType")), Variant(3));
                else if (r == 1)
                    to.SetFieldValue(to.IndexOf(QStringLiteral("RadarType")), Variant(4));
            }
        }
    } else if ((table == QLatin1String("TxEmDes") || table == QLatin1String("Sensitivity")) &&
               ddrs::HasField(from, QStringLiteral("EmDes")) && to.Has(QStringLiteral("NecessaryBW"))) {
        // Derived from the source row's EmDes and written over whatever NecessaryBW was copied. A
        // Null or empty designator therefore clears it to Null, and an unreadable one throws out
        // of AdjustRow.
        to.SetFieldValue(to.IndexOf(QStringLiteral("NecessaryBW")),
                         EmDesBandwidthHz(ddrs::Value(from, QStringLiteral("EmDes"))));
    }
}
