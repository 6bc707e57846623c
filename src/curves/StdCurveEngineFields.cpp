// Field references of standard-curve formulas: any field of the records around a requested mode.
#include "curves/OffsetLevelCurve.h"
#include "curves/StdCurveValues.h"
#include "curves/StdCurveEngine.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

#include <exception>

using stdcurve::Blank;

namespace {

// The conditions that tie the tables on the relation path to the requested mode.
QString JoinCondition(const QString& table)
{
    // A fixed-frequency receiver uses its one frequency as both ends of its range, so low and high
    // are equal for it and the overlap test below needs no case of its own.
    static const QString low = QStringLiteral("IIF(RXFreq.FixedFreqInd,RXFreq.FixedFreq,RXFreq.LowTuned)");
    static const QString high = QStringLiteral("IIF(RXFreq.FixedFreqInd,RXFreq.FixedFreq,RXFreq.HighTuned)");
    // A HighFreq of 0 means the mode has a single carrier, so LowFreq also serves as the top of
    // its range.
    static const QString top =
        QStringLiteral("IIF(RequestedModes.HighFreq = 0,RequestedModes.LowFreq,RequestedModes.HighFreq)");
    if (table == u"Transmitter")
        return QStringLiteral("Couplings.TransmitterID = StationTransmitter.StationTransmitterID");
    if (table == u"TxFreq")
        return QStringLiteral("RequestedModes.TxFreqID = TxFreq.TxFreqID");
    if (table == u"TxEmDes")
        return QStringLiteral("RequestedModes.TxEmDesID = TxEmDes.TxEmDesID");
    if (table == u"TxPower")
        return QStringLiteral("RequestedModes.PowerID = TxPower.PowerID");
    if (table == u"Receiver")
        return QStringLiteral("LinkEquipments.ReceiverID = Receiver.RxID");
    // The receive range must overlap the mode's range: one of its ends lies inside, or it encloses
    // the mode on both sides. For a mode of 100 to 200, a receiver of 150 to 250 passes by its low
    // end, and one of 50 to 250 only by the last clause.
    if (table == u"RxFreq")
        return QStringLiteral("((") + low + QStringLiteral(" between RequestedModes.LowFreq and ") + top
               + QStringLiteral(") or (") + high + QStringLiteral(" between RequestedModes.LowFreq and ") + top
               + QStringLiteral(") or (") + low + QStringLiteral(" < RequestedModes.LowFreq and ") + high
               + QStringLiteral(" > ") + top + QStringLiteral("))");
    // Sensitivities are matched by the text of the emission designator, not by the ID of the
    // mode's TxEmDes row.
    if (table == u"Sensitivity")
        return QStringLiteral("Sensitivity.EmDes in (select TxEmDes.EmDes from TxEmDes where TxEmDes.TxEmDesID = "
                              "RequestedModes.TxEmDesID)");
    if (table == u"Antenna")
        return QStringLiteral("Couplings.TxAntennaID = StationAntenna.StationAntennaID");
    // Other tables add no condition of their own; the caller skips the empty text.
    return {};
}

}  // namespace

// Turns the reference into a one-value query and remembers the outcome by mode and reference.
// Apart from a Null mode ID, failures in the lookup or the query end as a missing item, so one bad
// reference does not stop the evaluation with an error.
double clsStdSpectralCurve::GetFieldReferenceValue(const RecordsetPtr& reqMode, const clsSpectralCurve& curve,
                                                   const QString& curveKey, const QString& rest)
{
    QString reference = rest;
    reference.replace(u'_', u'.');
    const Variant modeID = reqMode->Fields(QStringLiteral("ReqModeID")).Value();
    // This check stands before the try block, so the error reaches the caller instead of becoming
    // a missing item.
    if (Blank(modeID))
        throw VbError(VbError::InvalidUseOfNull, QStringLiteral("Invalid use of Null: ReqModeID"));
    const QString memoKey = CStr(modeID) + u'|' + reference;
    double value;
    if (Recall(QStringLiteral("Field"), memoKey, value))
        return value;
    // A missing outcome is remembered as well, so a repeated reference is answered by Recall
    // without another query. The report names the record curve's kind and key, and the reference
    // as the item.
    const auto missing = [&] {
        return Remember(QStringLiteral("Field"), memoKey, Missing(curveKey, curve.Entity(), reference));
    };
    const int dot = int(reference.indexOf(u'.'));
    if (dot < 0 || !dictionary_)
        return missing();
    const QString tablePart = reference.left(dot);
    try {
        // Only a table and field the dictionary describes reach SQL, spelt as the dictionary spells them.
        RecordsetPtr info = dictionary_->GetDbFieldInfo(tablePart, reference.mid(dot + 1));
        if (!info || info->IsEOF())
            return missing();
        const QString table = CStr(info->Fields(QStringLiteral("TableName")).Value());
        const QString field = CStr(info->Fields(QStringLiteral("FieldName")).Value());
        // Both names are copied out before the recordset is released.
        modAdoUtilities::ReleaseRecordset(info);
        QString condition = QStringLiteral("RequestedModes.ReqModeID = ") + modAdoUtilities::SqlLiteral(modeID);
        QString from;
        if (tablePart == u"RequestedModes") {
            from = QStringLiteral("RequestedModes");
        } else {
            // For other tables the join starts at the base table of the certification record and
            // takes in both RequestedModes and the wanted table.
            const QString main = dictionary_->LogicalRecordToBaseTablename(QStringLiteral("Certification"));
            from = dictionary_->ComplexJoinSql(main, {QStringLiteral("RequestedModes"), table}, QString());
            // The mode ID alone does not settle which transmitter, power or antenna row is meant
            // when the record holds several, so each table on the path adds its tie to the mode.
            for (const QString& onPath : dictionary_->JoinTables(main, table)) {
                const QString c = JoinCondition(onPath);
                if (!c.isEmpty())
                    condition += QStringLiteral(" and ") + c;
            }
        }
        if (from.isEmpty())
            return missing();
        const Variant v = modAdoUtilities::ScalarQuery(
            connection_, QStringLiteral("select ") + table + u'.' + field + QStringLiteral(" from ") + from
                             + QStringLiteral(" where ") + condition);
        if (Blank(v))
            return missing();
        // The conversion stays inside the try block, so a field whose value CDbl rejects with an
        // error is reported as missing.
        return Remember(QStringLiteral("Field"), memoKey, CDbl(v));
    } catch (const VbError&) {
        return missing();
    } catch (const std::exception&) {
        return missing();
    }
}
