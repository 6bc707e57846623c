// The geographic areas of stages 2 to 4 on the general information sheets: the first location of
// each stage in its row, the others on the Data Overflow Page.
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

using reportvalue::OpenRows;
using reportvalue::Text;

namespace {

// The location kind as the stage row prints it, and as the overflow row writes it.
QString StageLocationKindText(const Variant& type, bool overflow)
{
    // The code is compared without surrounding blanks and in upper case. P is the one code whose
    // wording differs: "Polygon" in the stage row, "Multiple Point" on the overflow page.
    const QString t = Text(type).trimmed().toUpper();
    const char* text = t == u"C"   ? "Single Point - Lat/Lon"
                       : t == u"R" ? "Center Point and Radius"
                       : t == u"P" ? (overflow ? "Multiple Point" : "Polygon")
                       : t == u"L" ? "Line"
                       : t == u"G" ? "Geosynchronous Satellite"
                       : t == u"S" ? "Non-geostationary Satellite"
                                   : nullptr;
    // An unknown or empty code gives an empty text, without the blanks that otherwise surround the
    // kind.
    if (!text)
        return {};
    return u' ' + QLatin1String(text) + (overflow ? QStringLiteral("  ") : QStringLiteral(" "));
}

RecordsetPtr StageLocationRow(const ConnectionPtr& c, qint32 locationId)
{
    return OpenRows(QStringLiteral("select * from Location where [LocationID] = ") + QString::number(locationId), c,
                    db::adLockReadOnly);
}

// A value made only of blanks counts as absent, so no comma is printed with nothing after it.
bool StageTextPresent(const Variant& v) { return !IsNull(v) && !Text(v).trimmed().isEmpty(); }

} // namespace

// Here y is the line of stage 4; the lines of stages 2 and 3 are reckoned upwards from it. The
// overflow recordset must already be open for adding, since rows are appended to it directly.
void frmPrinter::PrintStageGeographicAreas(qint32& certificationId, const QString& kind, RecordsetPtr& overflow,
                                           qint32 y)
{
    print::PrintDoc& d = m_doc;
    // Sorting by stage keeps the records of one stage together, so its note is printed while the
    // cursor still stands behind its own row.
    RecordsetPtr stages = OpenRows(QStringLiteral("select * from CertificationStage where CertificationID = ") +
                                       QString::number(certificationId) +
                                       QStringLiteral(" order by Stage, CertificationStageID"),
                                   m_connection, db::adLockReadOnly);
    // Per stage value 2, 3, 4: its first location handled, its note printed.
    bool first[3] = {false, false, false}, noted[3] = {false, false, false};
    for (; !stages->IsEOF(); stages->MoveNext()) {
        const QString stage = Text(stages->Fields(QStringLiteral("Stage")).Value()).trimmed();
        const int i = stage == u"2" ? 0 : stage == u"3" ? 1 : stage == u"4" ? 2 : -1;
        if (i < 0)
            continue;
        RecordsetPtr locations =
            OpenRows(QStringLiteral("Select * from StageLocation where [CertificationStageID] =") +
                         QString::number(CLng(stages->Fields(QStringLiteral("CertificationStageID")).Value())) +
                         QStringLiteral(" order by StageLocationID"),
                     m_connection, db::adLockReadOnly);
        for (; !locations->IsEOF(); locations->MoveNext()) {
            qint32 locationId = qint32(CLng(locations->Fields(QStringLiteral("LocationID")).Value()));
            // The flags belong to the stage value, not to the record. If two records of stage 3
            // have one location each, the first is printed in the row and the second goes to the
            // overflow page.
            if (!first[i]) {
                PrintStageLocationLine(locationId, stage, kind, y);
                first[i] = true;
                continue;
            }
            if (!noted[i]) {
                // The note is placed 200 units after the point where PrintStageLocationLine
                // stopped printing, so nothing else may move the cursor in between.
                d.SetCurrentX(d.CurrentX() + 200);
                d.SetFontBold(false);
                d.SetFontSize(6);
                // The compliance form makes the same moves but writes no note.
                if (m_profile->stageAreaOverflowNote)
                    d.PrintText(QStringLiteral("(See Data Overflow Page)"));
                // The size must be put back, because PrintStageLocationLine sets only the weight;
                // the next stage would otherwise be printed at 6 points.
                d.SetFontBold(true);
                d.SetFontSize(8);
                noted[i] = true;
            }
            AddStageLocationOverflowRow(locationId, stage, overflow, kind);
        }
        modAdoUtilities::ReleaseRecordset(locations);
    }
    modAdoUtilities::ReleaseRecordset(stages);
}

// Prints the place and kind of one location at the height of its stage. A location id without a
// record prints nothing, but the caller still counts it as the stage's first.
void frmPrinter::PrintStageLocationLine(qint32& locationId, const QString& stage, const QString& /*kind*/, qint32 y)
{
    print::PrintDoc& d = m_doc;
    RecordsetPtr row = StageLocationRow(m_connection, locationId);
    if (row->IsEOF()) {
        modAdoUtilities::ReleaseRecordset(row);
        return;
    }
    // With y at 5000, stage 2 is printed at 4350, stage 3 at 4650 and stage 4 at 5000.
    d.SetCurrentY(stage == u"2" ? y - 650 : stage == u"3" ? y - 350 : y);
    const QString key = m_dd->MakeSqlKey(QStringLiteral("Location"), row);
    const Variant city = row->Fields(QStringLiteral("City")).Value();
    const Variant state = row->Fields(QStringLiteral("StateCountry")).Value();
    QString place;
    // City and state are joined by a comma when both are there; otherwise the one present stands
    // alone.
    if (!IsNull(city) && !Text(city).isEmpty()) {
        place = CStr(FormatField2(QStringLiteral("Location"), QStringLiteral("City"), key, row));
        if (StageTextPresent(state))
            place = place.trimmed() + QStringLiteral(", ") +
                    CStr(FormatField2(QStringLiteral("Location"), QStringLiteral("StateCountry"), key, row)).trimmed();
    } else if (StageTextPresent(state)) {
        place = CStr(FormatField2(QStringLiteral("Location"), QStringLiteral("StateCountry"), key, row));
    }
    d.SetFontBold(false);
    d.SetCurrentX(2000);
    d.PrintText(place + QStringLiteral(" - "));
    // No position is set for the kind, so it continues where the place and its dash ended.
    d.PrintText(StageLocationKindText(row->Fields(QStringLiteral("LocationType")).Value(), false));
    modAdoUtilities::ReleaseRecordset(row);
}

// Builds the place in the same way as PrintStageLocationLine, but as the data of a new overflow
// row. An id without a record adds no row.
void frmPrinter::AddStageLocationOverflowRow(qint32 locationId, const QString& stage, RecordsetPtr& overflow,
                                             const QString& kind)
{
    RecordsetPtr row = StageLocationRow(m_connection, locationId);
    if (row->IsEOF()) {
        modAdoUtilities::ReleaseRecordset(row);
        return;
    }
    const QString key = m_dd->MakeSqlKey(QStringLiteral("Location"), row);
    const Variant city = row->Fields(QStringLiteral("City")).Value();
    const Variant state = row->Fields(QStringLiteral("StateCountry")).Value();
    // The text names its stage, because the rows of all three stages go to the same recordset. A
    // complete one reads "Stage 3 ", then city and state, then for example " Center Point and
    // Radius  ".
    QString data = QStringLiteral("Stage ") + stage + u' ';
    if (!IsNull(city) && !Text(city).isEmpty()) {
        data += CStr(FormatField2(QStringLiteral("Location"), QStringLiteral("City"), key, row));
        if (StageTextPresent(state))
            data = data.trimmed() + QStringLiteral(", ") +
                   CStr(FormatField2(QStringLiteral("Location"), QStringLiteral("StateCountry"), key, row)).trimmed();
    } else if (StageTextPresent(state)) {
        data += CStr(FormatField2(QStringLiteral("Location"), QStringLiteral("StateCountry"), key, row)).trimmed();
    }
    data += StageLocationKindText(row->Fields(QStringLiteral("LocationType")).Value(), true);
    overflow->AddNew();
    overflow->Fields(QStringLiteral("ItemNum")).SetValue(reportkind::Is(kind, "DARELoc") ? 13 : 7);
    // The name ends in a blank and the data begins with "Stage", so the two read on as one phrase:
    // "GEOGRAPHICAL AREA FOR Stage 3".
    overflow->Fields(QStringLiteral("ItemName")).SetValue(QStringLiteral("GEOGRAPHICAL AREA FOR "));
    overflow->Fields(QStringLiteral("ItemData")).SetValue(data);
    overflow->Update();
    modAdoUtilities::ReleaseRecordset(row);
}
