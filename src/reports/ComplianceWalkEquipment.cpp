// The compliance walk of one transmitter, receiver or antenna: the record's findings, then those
// of its powers, curves, frequencies, emission designators, modulations and sensitivities, each
// under its title (made only for a record with a finding). A curve without points files nothing.
#include "reports/ComplianceWalk.h"

#include "dictionary/clsDD_Dsp.h"
#include "reports/ReportValues.h"
#include "reports/ReportWalk.h"
#include "reports/frmPrinter.h"
#include "shared/modAdoUtilities.h"

#include <functional>

using reportwalk::IdText;

namespace {

// Each row of the query in turn, the recordset released also when a visit fails.
void ForEachEquipmentRow(frmPrinter& frame, const QString& sql, const std::function<void(const RecordsetPtr&)>& visit)
{
    // The SQL text runs as it is given, so each caller builds the whole statement, its order
    // included. A query without rows ends in no visit at all.
    RecordsetPtr rows = reportvalue::OpenRows(sql, frame.Connection(), db::adLockReadOnly);
    // The release hangs on a destructor, so it runs both when the loop ends and when a visit
    // throws. The struct refers to the recordset and is declared after it, which means it is
    // destroyed first, while the recordset variable still exists. Visits nest: at a fundamental
    // curve the frequency, designator, modulation and curve recordsets are open together, each
    // with its own release.
    struct Release {
        RecordsetPtr& rows;
        ~Release() { modAdoUtilities::ReleaseRecordset(rows); }
    } release{rows};
    // The loop alone moves the cursor. A visit gets the live recordset and not a copy of the row,
    // so it must leave the position as it is and read what it needs before it returns.
    for (; !rows->IsEOF(); rows->MoveNext())
        visit(rows);
}

// Tells whether the query gives at least one row, without reading any column. The curve filing
// passes a "select top 1" statement, so a curve of many points costs one row.
bool EquipmentCurveHasPoints(frmPrinter& frame, const QString& sql)
{
    RecordsetPtr rows = reportvalue::OpenRows(sql, frame.Connection(), db::adLockReadOnly);
    // The answer is taken before the release, since the recordset cannot be asked afterwards.
    const bool any = !rows->IsEOF();
    modAdoUtilities::ReleaseRecordset(rows);
    return any;
}

// Formats one column by way of the dictionary. The record's key is made from the row itself, so
// the row must stand on the record and carry the key columns of the table named.
QString EquipmentFormatted(frmPrinter& frame, const QString& table, const char* column, const RecordsetPtr& row)
{
    return CStr(frame.FormatField2(table, QLatin1String(column), frame.DD_Dsp()->MakeSqlKey(table, row), row));
}

// The text goes unquoted into two places, the SQL conditions of the child queries and the keys
// under which findings are looked up, so both name a record by the same value.
QString EquipmentId(const RecordsetPtr& row, const char* column)
{
    return IdText(row->Fields(QLatin1String(column)).Value());
}

// A curve of the table (its key column), filed as a sub-record under the title when its points
// table has a row.
void FileEquipmentCurve(frmPrinter& frame, const RecordsetPtr& curve, const char* keyColumn, const QString& pointsTable,
                        const QString& keyPrefix, const QString& title)
{
    // For a harmonic curve with id 12 the prefix "TxHarmonicCurveID = " and this id make the key
    // "TxHarmonicCurveID = 12", used for the test of findings and again for the filing.
    const QString id = EquipmentId(curve, keyColumn);
    // A curve without findings files nothing: its points are not looked at.
    if (!frame.HasComplianceFindings(keyPrefix + id, true))
        return;
    // For the same curve the query reads "select top 1 * from TxHarmonicCurvePt where
    // TxHarmonicCurvePt.TxHarmonicCurveID = 12". The points table must therefore name its column
    // as the curve table does.
    if (!EquipmentCurveHasPoints(frame, QStringLiteral("select top 1 * from ") + pointsTable + QStringLiteral(" where ") +
                                            pointsTable + u'.' + QLatin1String(keyColumn) + QStringLiteral(" = ") + id))
        return;
    // The title is state of the frame and is set only once both tests have passed. A curve that is
    // skipped leaves the title that was there before.
    frame.ComplianceTitle = title;
    ComplianceWalk::PrintSubRecordComplianceResults(frame, keyPrefix + id);
}

// The transmitter's curves of one kind, each once, while the transmitter is on a station.
QString ComplianceTransmitterCurves(const QString& table, const QString& txId)
{
    // The joins repeat a curve for each station that carries the transmitter: on three stations
    // one curve would come three times, hence the "distinct". They are inner joins, so a
    // transmitter on no station yields no curve here. The sort column is the table's name with
    // "ID" behind it, such as TxHarmonicCurve.TxHarmonicCurveID, so a table passed in must follow
    // that naming.
    return QStringLiteral("select distinct ") + table + QStringLiteral(".* from ((( Certification "
                          "inner join Stations on Certification.CertificationID = Stations.CertificationID) "
                          "inner join StationTransmitter on Stations.StationID = StationTransmitter.StationID) "
                          "inner join Transmitter on StationTransmitter.TxID = Transmitter.TxID) "
                          "inner join ") +
           table + QStringLiteral(" on Transmitter.TxID = ") + table + QStringLiteral(".TxID where ") + table +
           QStringLiteral(".TXID = ") + txId + QStringLiteral(" order by ") + table + u'.' + table + QStringLiteral("ID");
}

} // namespace

// Goes from the transmitter down through its child tables, with each level's id selecting the rows
// of the next. It hands y back unchanged, since findings are gathered and not placed on a page.
qint32 ComplianceWalk::PrintTransmitterRecord(frmPrinter& frame, const RecordsetPtr& transmitter, const QString& /*kind*/,
                                              qint32 y, int /*classIndex*/)
{
    if (!frame.Compliance)
        return y;
    // This id selects the powers, both kinds of station-bound curves and the frequencies below.
    const QString txId = EquipmentId(transmitter, "TxID");
    // The transmitter's own title is its nomenclature alone.
    PrintComplianceResults(frame, QStringLiteral("TxID = ") + txId, [&] {
        return EquipmentFormatted(frame, QStringLiteral("Transmitter"), "TxNomenclature", transmitter);
    });
    // The powers are read from their table by the transmitter's id alone, without the station
    // joins that the harmonic and spurious curves go through.
    ForEachEquipmentRow(frame, QStringLiteral("SELECT * FROM TXPower WHERE [TXID] = ") + txId + QStringLiteral(" order by PowerID"),
                        [&](const RecordsetPtr& power) {
                            PrintComplianceResults(frame, QStringLiteral("PowerID = ") + EquipmentId(power, "PowerID"), [&] {
                                return QStringLiteral("Power: ") +
                                       EquipmentFormatted(frame, QStringLiteral("TxPower"), "Power", power);
                            });
                        });
    ForEachEquipmentRow(frame, ComplianceTransmitterCurves(QStringLiteral("TxHarmonicCurve"), txId), [&](const RecordsetPtr& curve) {
        FileEquipmentCurve(frame, curve, "TxHarmonicCurveID", QStringLiteral("TxHarmonicCurvePt"),
                           QStringLiteral("TxHarmonicCurveID = "), QStringLiteral("Harmonic Curve"));
    });
    ForEachEquipmentRow(frame, ComplianceTransmitterCurves(QStringLiteral("TxSpuriousEmCurve"), txId), [&](const RecordsetPtr& curve) {
        FileEquipmentCurve(frame, curve, "TxSpuriousEmCurveID", QStringLiteral("TxSpuriousEmCurvePt"),
                           QStringLiteral("TxSpuriousEmCurveID = "), QStringLiteral("Spurious Curve"));
    });
    ForEachEquipmentRow(frame, QStringLiteral("SELECT * FROM TXFreq WHERE [TXID] = ") + txId + QStringLiteral(" order by TxFreqID"),
                        [&](const RecordsetPtr& freq) {
        // An empty FixedFreq and a zero both count as not fixed; any other number counts as fixed.
        // The blank test stands first so that the conversion to a number is never tried on an
        // empty value.
        const Variant fixed = freq->Fields(QStringLiteral("FixedFreq")).Value();
        // This title is set directly for each frequency, with or without a finding, where the
        // powers pass a function instead.
        frame.ComplianceTitle = reportwalk::FrequencyTitle(true, !reportvalue::Blank(fixed) && CDbl(fixed) != 0);
        const QString freqId = EquipmentId(freq, "TxFreqID");
        PrintComplianceResults(frame, QStringLiteral("TxFreqID = ") + freqId);
        // The designators are walked whether or not the frequency itself has a finding, so that
        // one stored further down, at a modulation for instance, is still reached.
        ForEachEquipmentRow(frame, QStringLiteral("SELECT * FROM TXEmDes WHERE [TxFreqID] = ") + freqId +
                                       QStringLiteral(" order by TxEmDesID"),
                            [&](const RecordsetPtr& emDes) {
            // The designator's title, made once when it or one of its modulations has a finding.
            QString emDesTitle;
            // The function reads the designator's row when it is called, which works because the
            // cursor stays on that row during the whole visit. The fixed words in front keep the
            // title from ever being empty once made, so the empty test is a reliable sign that it
            // is still to be made.
            const auto title = [&] {
                if (emDesTitle.isEmpty())
                    emDesTitle = QStringLiteral("Emission Designator ") +
                                 EquipmentFormatted(frame, QStringLiteral("TxEmDes"), "EmDes", emDes);
                return emDesTitle;
            };
            const QString emDesId = EquipmentId(emDes, "TxEmDesID");
            PrintComplianceResults(frame, QStringLiteral("TxEmDesID = ") + emDesId, title);
            ForEachEquipmentRow(frame, QStringLiteral("SELECT * FROM TXModulations WHERE [TxEmDesID] = ") + emDesId +
                                           QStringLiteral(" order by ModID"),
                                [&](const RecordsetPtr& mod) {
                const QString modId = EquipmentId(mod, "ModID");
                // A modulation has no title of its own: its finding stands under that of its
                // designator, and two modulations of one designator share the same text.
                PrintComplianceResults(frame, QStringLiteral("ModID = ") + modId, title);
                ForEachEquipmentRow(frame, QStringLiteral("SELECT * FROM TxFundamentalCurve WHERE [ModID] = ") + modId +
                                               QStringLiteral(" order by TxFundamentalCurveID"),
                                    [&](const RecordsetPtr& curve) {
                    // Fundamental curves hang on the modulation and are found by its id, without
                    // the station joins.
                    FileEquipmentCurve(frame, curve, "TxFundamentalCurveID", QStringLiteral("TxFundamentalCurvePt"),
                                       QStringLiteral("TxFundamentalCurveID = "), QStringLiteral("Fundamental Curve"));
                });
            });
        });
    });
    return y;
}

// Works like the transmitter's walk, with sensitivities in place of emission designators. Two
// kinds of curves hang at different depths here: the IF curves on a sensitivity, the RF curves on
// the frequency.
qint32 ComplianceWalk::PrintReceiverRecord(frmPrinter& frame, const RecordsetPtr& receiver, const QString& /*kind*/,
                                           qint32 y, int /*classIndex*/)
{
    if (!frame.Compliance)
        return y;
    const QString rxId = EquipmentId(receiver, "RxID");
    PrintComplianceResults(frame, QStringLiteral("RxID = ") + rxId, [&] {
        return QStringLiteral("Receiver: ") + EquipmentFormatted(frame, QStringLiteral("Receiver"), "RxNomenclature", receiver);
    });
    ForEachEquipmentRow(frame, QStringLiteral("SELECT * FROM RXFreq WHERE [RXID] = ") + rxId + QStringLiteral(" order by RxFreqID"),
                        [&](const RecordsetPtr& freq) {
        const Variant fixed = freq->Fields(QStringLiteral("FixedFreq")).Value();
        // The first argument is false for a receiver's frequency and true for a transmitter's; the
        // fixed test follows the same rule in both.
        frame.ComplianceTitle = reportwalk::FrequencyTitle(false, !reportvalue::Blank(fixed) && CDbl(fixed) != 0);
        const QString freqId = EquipmentId(freq, "RxFreqID");
        PrintComplianceResults(frame, QStringLiteral("RxFreqID = ") + freqId);
        ForEachEquipmentRow(frame, QStringLiteral("SELECT * FROM Sensitivity WHERE [RxFreqID] = ") + freqId +
                                       QStringLiteral(" order by SensID"),
                            [&](const RecordsetPtr& sens) {
            // The id serves twice, as the sensitivity's own finding key and as the condition that
            // selects its IF curves.
            const QString sensId = EquipmentId(sens, "SensID");
            PrintComplianceResults(frame, QStringLiteral("SensID = ") + sensId, [&] {
                return QStringLiteral("Sensitivity: ") + EquipmentFormatted(frame, QStringLiteral("Sensitivity"), "EmDes", sens);
            });
            ForEachEquipmentRow(frame, QStringLiteral("SELECT * FROM IFSelectCurve WHERE [SensID] = ") + sensId +
                                           QStringLiteral(" order by IFSelectCurveID"),
                                [&](const RecordsetPtr& curve) {
                FileEquipmentCurve(frame, curve, "IFSelectCurveID", QStringLiteral("IFSelectCurvePt"),
                                   QStringLiteral("IFSelectCurveID = "), QStringLiteral("IF Curve"));
            });
        });
        // The RF curves follow after all sensitivities of the frequency, so their findings are
        // gathered behind those of the IF curves.
        ForEachEquipmentRow(frame, QStringLiteral("SELECT * FROM RfSelectCurve WHERE RfSelectCurve.RxFreqID = ") + freqId +
                                       QStringLiteral(" order by RFSelectCurveID"),
                            [&](const RecordsetPtr& curve) {
            FileEquipmentCurve(frame, curve, "RFSelectCurveID", QStringLiteral("RFSelectCurvePt"),
                               QStringLiteral("RfSelectCurveID = "), QStringLiteral("RF Curve"));
        });
    });
    return y;
}

// An antenna is filed by its own record alone; no child table is read.
qint32 ComplianceWalk::PrintAntennaRecord(frmPrinter& frame, const RecordsetPtr& antenna, const QString& /*kind*/,
                                          qint32 y, int /*classIndex*/)
{
    if (frame.Compliance)
        PrintComplianceResults(frame, QStringLiteral("AntID = ") + EquipmentId(antenna, "AntID"), [&] {
            // The function is called, if at all, while the antenna's row is still current, so it
            // can format from that row.
            return QStringLiteral("Antenna: ") + EquipmentFormatted(frame, QStringLiteral("Antenna"), "AntNomenclature", antenna);
        });
    return y;
}
