/*
 * Reacts to an edit of a single field in the tree's item view, by refusing it, asking about it,
 * warning, or updating fields that depend on it. DataItemChanged picks one branch by field name
 * and asks the host about the record's surroundings. A refusal works by putting another value into
 * newValue, so the caller must go on with newValue as it stands afterwards. Bandwidth and
 * designator are kept in step through the host's record, with a refresh for each field assigned.
 */
#include "tree/TreeItemChecks.h"

#include "dictionary/RecordsetAccess.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "tree/TreeFieldDefaults.h"

namespace {

// Null and Empty both become blank text, so a change from one to the other does not count as a
// change in the comparisons below.
QString TextOf(const Variant& v)
{
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

// Compares as numbers, so "2" and " 2.0 " both match 2, while blank text matches nothing, not even
// 0.
bool NumberIs(const QString& text, double n)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && v == n;
}

bool Is(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The bandwidth the designator expresses goes into NecessaryBW; a designator without one (blank
// or unreadable) leaves NecessaryBW as it is.
void BandwidthFromDesignator(TreeItemCheckHost& host, const QString& designator)
{
    // The result is either a number of hertz or Null or Empty when the designator gives none.
    const Variant hz = modKavloUtilities::EmissionBandwidthHz(designator);
    const RecordsetPtr rec = host.Record();
    if (IsNull(hz) || IsEmpty(hz) || !ddrs::HasField(rec, QStringLiteral("NecessaryBW")))
        return;
    ddrs::Assign(ddrs::FieldOf(rec, QStringLiteral("NecessaryBW")), hz);
    host.RefreshDataItem(QStringLiteral("NecessaryBW"));
}

}  // namespace

namespace TreeItemChecks {

QString UnapproveRefusal()
{
    return QStringLiteral("May not unapprove an equipment or location if it is used in an approved Certification.");
}
QString StationHasEquipmentMessage() { return QStringLiteral("This Station has equipment."); }
QString HoppingWarning()
{
    return QStringLiteral("Maximum Range of Frequency (Bs) should not be blank or '0' for the selected Frequency "
                          "Hopped/Hybrid Spread Spectrum Type.  ") +
           QStringLiteral("It will not pass Radar Spectrum Engineering Criteria compliance checks.");
}
QString SpreadSpectrumQuestion()
{
    return QStringLiteral("Changing the Spread Spectrum between Yes and No may reset the Radar Type.");
}
QString PhaseCodedWarning()
{
    return QStringLiteral("Sub Pulse Rise Time, Sub Pulse Fall Time, and Sub Pulse Width should not be blank or '0' "
                          "for the selected Phase Coded Pulse Radar Type.  ") +
           QStringLiteral("It will not pass Radar Spectrum Engineering Criteria compliance checks.");
}
QString VerticalBarWarning() { return QStringLiteral("The vertical bar character ('|') is not allowed in this item."); }

void DataItemChanged(TreeItemCheckHost& host, const QString& fieldName, const QString& parentEntity,
                     const QString& tableName, const Variant& oldValue, Variant& newValue)
{
    const QString field = fieldName.trimmed();
    if (Is(field, "Approved")) {
        // The host is asked only when the new value is "Unapproved". The refusal returns at once,
        // since the restored "Approved" needs no further check.
        if (TextOf(newValue) == QLatin1String("Unapproved") && host.UsedInApprovedRecord()) {
            newValue = QStringLiteral("Approved");
            Dialogs().MsgBox(UnapproveRefusal(), vbExclamation);
            return;
        }
    } else if (Is(field, "NecessaryBW")) {
        if (parentEntity == QLatin1String("Emission Designator")) {
            const RecordsetPtr rec = host.Record();
            QString designator = ddrs::HasField(rec, QStringLiteral("EmDes")) ? ddrs::Text(rec, QStringLiteral("EmDes"))
                                                                              : QString();
            bool numeric = false;
            const double hz = TextOf(newValue).trimmed().toDouble(&numeric);
            // Only the four bandwidth characters are replaced: 16K0F3E keeps F3E behind its new
            // bandwidth. Input that is not a number leaves the designator as it was.
            if (numeric)
                designator = TreeFieldDefaults::EmissionBandwidthCode(hz) + designator.mid(4);
            if (ddrs::HasField(rec, QStringLiteral("EmDes"))) {
                ddrs::Assign(ddrs::FieldOf(rec, QStringLiteral("EmDes")), designator);
                host.RefreshDataItem(QStringLiteral("EmDes"));
            }
            // The bandwidth is read back from the designator, so NecessaryBW holds what four
            // characters can express. After input that is not a number, it returns to the
            // designator's bandwidth, if there is one.
            BandwidthFromDesignator(host, designator);
        }
    } else if (Is(field, "EmDes")) {
        // A single character cannot hold a bandwidth, so it only leads to a refresh of the node
        // colours.
        if (TextOf(newValue).size() == 1)
            host.RefreshModulationNodeColors(QStringLiteral("EmDes"));
        else if (parentEntity == QLatin1String("Sensitivity") || parentEntity == QLatin1String("Emission Designator"))
            BandwidthFromDesignator(host, TextOf(newValue));
    } else if (Is(field, "Data")) {
        // Only an explicit false counts; a blank value passes without the equipment check.
        const bool becomesGeneric = !IsNull(newValue) && !IsEmpty(newValue) && !newValue.toBool();
        if (parentEntity == QLatin1String("Station") && becomesGeneric && host.StationHasEquipment()) {
            Dialogs().MsgBox(StationHasEquipmentMessage(), vbExclamation);
            newValue = oldValue;
        }
    } else if (Is(field, "TxRadarComm")) {
        host.RefreshModulationNodeColors(QStringLiteral("TxRadarComm"));
    } else if (Is(field, "SpreadSpecType")) {
        const QString n = TextOf(newValue);
        // Shown only when the value really changes to 2 or 4 on a radar transmitter. It merely
        // informs, and the new value stands.
        if ((NumberIs(n, 2) || NumberIs(n, 4)) && n != TextOf(oldValue) && host.IsRadarTransmitter())
            Dialogs().MsgBox(HoppingWarning(), vbInformation);
    } else if (Is(field, "TxSpreadSpectrum")) {
        // The order of the tests matters: the question appears only for a real change on a radar
        // transmitter, and Cancel brings the old value back.
        if (TextOf(newValue) != TextOf(oldValue) && host.IsRadarTransmitter() &&
            Dialogs().MsgBox(SpreadSpectrumQuestion(), vbExclamation | vbOKCancel) == vbCancel)
            newValue = oldValue;
    } else if (Is(field, "RadarType")) {
        const QString n = TextOf(newValue);
        // Unlike the spread-spectrum branches, this one does not ask the host whether the
        // transmitter is a radar.
        if (NumberIs(n, 7) && n != TextOf(oldValue))
            Dialogs().MsgBox(PhaseCodedWarning(), vbInformation);
    }
    // Runs after the branches, so it sees a value they may have restored. Only text can contain
    // the bar, hence the type test, and the value is kept after the warning.
    if (host.IsLogicalRecordIdField(tableName, field) && newValue.typeId() == QMetaType::QString &&
        newValue.toString().contains(QLatin1Char('|')))
        Dialogs().MsgBox(VerticalBarWarning(), vbExclamation);
}

}  // namespace TreeItemChecks
