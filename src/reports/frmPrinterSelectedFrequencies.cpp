// The selected frequencies: the certification's requested, accepted or legacy frequencies
// merged into a sorted list of classified entries, and the section that prints them in two
// columns.
#include "reports/CertificationPrintLogic.h"
#include "reports/LinkModesQuery.h"
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <algorithm>

using reportvalue::Blank;
using reportvalue::Text;

// Finds out which frequencies a certification has to show, merges them into entries and prints
// those in two columns. PrintSelectedFrequenciesSection leads: it asks ModesKind for the kind,
// creates the TmpFreq table and passes a recordset on it to PrintSelectedFrequencies, which fills
// it. The section then reads the entries back from that recordset, so the table must exist before
// the call and stay until the columns are printed. The kind is Legacy, Approved, Selected or an
// empty string when there are no modes, and an empty kind leads to an empty list.
QString frmPrinter::ModesKind()
{
    if (!reportkind::Is(LegacyType, "None"))
        return QStringLiteral("Legacy");
    const QString condition = clsDD_Dsp::AddAliasToSqlKey(CheckedKey(LogicalRecordSqlKey()), QStringLiteral("Cert"));
    RecordsetPtr all = reportvalue::OpenRows(linkmodes::AnyFilled(condition, false), m_connection, db::adLockReadOnly);
    const bool any = !all->IsEOF();
    modAdoUtilities::ReleaseRecordset(all);
    if (!any)
        return QString();
    // A single row from this second query is enough for Approved. PrintSelectedFrequencies then
    // reads accepted modes only, so the other modes are not listed.
    RecordsetPtr accepted = reportvalue::OpenRows(linkmodes::AnyFilled(condition, true), m_connection, db::adLockReadOnly);
    const bool approved = !accepted->IsEOF();
    modAdoUtilities::ReleaseRecordset(accepted);
    return approved ? QStringLiteral("Approved") : QStringLiteral("Selected");
}

// Fills the list with one record per merged entry and returns how many frequencies were counted,
// which can differ from the number of records. It returns 0 before printing a heading when the
// kind is unknown or no rows are found, and y is then unchanged.
qint32 frmPrinter::PrintSelectedFrequencies(const QString& modesKind, bool printHeading, qint32& y,
                                            const RecordsetPtr& list, qint32 legacyDataId)
{
    const bool approved = reportkind::Is(modesKind, "Approved");
    const bool selected = reportkind::Is(modesKind, "Selected");
    const bool legacy = reportkind::Is(modesKind, "Legacy");
    if (!approved && !selected && !legacy)
        return 0;
    const auto modesQuery = [&](bool acceptedOnly) {
        return QStringLiteral("select distinct RequestedModes.* from (((((( Certification "
                              "inner join Stations on Certification.CertificationID = Stations.CertificationID) "
                              "inner join Lines on Stations.StationID = Lines.Station1ID) "
                              "inner join Links on Lines.LineID = Links.LineID) "
                              "inner join Couplings on Links.LinkID = Couplings.LinkID) "
                              "inner join LinkEquipments on Couplings.CouplingID = LinkEquipments.CouplingID) "
                              "inner join RequestedModes on LinkEquipments.LinkEqID = RequestedModes.LinkEqID) "
                              "inner join TxFreq on TxFreq.TxFreqID = RequestedModes.TxFreqID "
                              "where Certification.CertificationID = ") +
               modAdoUtilities::SqlLiteral(CertificationId) +
               (acceptedOnly ? QStringLiteral(" and RequestedModes.Accepted = True") : QString());
    };
    bool fromLegacy = legacy;
    RecordsetPtr source;
    if (legacy) {
        source = reportvalue::OpenRows(QStringLiteral("Select * from LegacyFreq where [LegacyDataID] = ") +
                                           QString::number(legacyDataId) + QStringLiteral(" order by LegacyFreqID"),
                                       m_connection, db::adLockReadOnly);
        // A legacy record without LegacyFreq rows falls back to the requested modes. As approved
        // is false in that case, they are read without the Accepted filter and from LowFreq and
        // HighFreq.
        if (source->IsEOF()) {
            modAdoUtilities::ReleaseRecordset(source);
            fromLegacy = false;
        }
    }
    if (!fromLegacy) {
        source = reportvalue::OpenRows(modesQuery(approved), m_connection, db::adLockReadOnly);
        source->SetSort(approved ? QStringLiteral("AcceptedLowFreq,AcceptedHighFreq") : QStringLiteral("LowFreq,HighFreq"));
    }
    if (source->IsEOF()) {
        modAdoUtilities::ReleaseRecordset(source);
        return 0;
    }
    // The rows merge in memory; a work table left over by an older run is dropped.
    reportvalue::WorkTable sortTable(QStringLiteral("TmpSortFreq"), m_connection);
    const QString table = fromLegacy ? QStringLiteral("LegacyFreq") : QStringLiteral("RequestedModes");
    const QString lowField = fromLegacy ? QString() : (approved ? QStringLiteral("AcceptedLowFreq") : QStringLiteral("LowFreq"));
    const QString highField = fromLegacy ? QString() : (approved ? QStringLiteral("AcceptedHighFreq") : QStringLiteral("HighFreq"));
    QList<certprint::FrequencyRow> rows;
    qint32 count = 0;
    for (source->MoveFirst(); !source->IsEOF(); source->MoveNext()) {
        const QString key = m_dd->MakeSqlKey(table, source);
        const auto display = [&](const QString& column, QString& value, QString& unit) {
            // The entry carries one marker, its class letter: the value's own is left out.
            const QString text = UnmarkedValue(table, column, key, source);
            certprint::SplitValueUnit(text, value, unit);
        };
        const auto number = [&](const QString& column) {
            const Variant v = source->Fields(column).Value();
            // A blank field becomes 0, since CDbl has no number to convert. For the high limit, 0
            // is then taken as "no upper frequency".
            return Blank(v) ? 0.0 : CDbl(v);
        };
        // An entry is never marked below the fields it prints: the mode's (or legacy row's) own
        // class of the values shown counts beside that of the transmitter's frequency.
        qint32 level = 1;
        const auto printed = [&](const QString& column) {
            // This can raise the level but not lower it: a transmitter frequency at level 1 with a
            // LowFreq at level 3 makes the entry level 3.
            level = std::max(level, m_dd->GetCachedItemClassification(table, key, column));
        };
        certprint::FrequencyRow r;
        if (fromLegacy) {
            // The plain assignment has to come before the printed calls; placed after them, it
            // would wipe out a level they had raised.
            level = m_dd->GetCachedTxFreqClassification(key);
            const Variant fixed = source->Fields(QStringLiteral("FixedFreqInd")).Value();
            // A fixed frequency fills just the low side and counts as one, while a tuned range
            // fills both sides and counts as two.
            if (!Blank(fixed) && CBool(fixed)) {
                r.low = number(QStringLiteral("FixedFreq"));
                display(QStringLiteral("FixedFreq"), r.lowText, r.lowUnit);
                printed(QStringLiteral("FixedFreq"));
                ++count;
            } else {
                r.low = number(QStringLiteral("LowTuned"));
                r.high = number(QStringLiteral("HighTuned"));
                display(QStringLiteral("LowTuned"), r.lowText, r.lowUnit);
                display(QStringLiteral("HighTuned"), r.highText, r.highUnit);
                printed(QStringLiteral("LowTuned"));
                printed(QStringLiteral("HighTuned"));
                count += 2;
            }
        } else {
            level = m_dd->GetCachedTxFreqClassification(QStringLiteral("TxFreqID = ") +
                                                        Text(source->Fields(QStringLiteral("TxFreqID")).Value()));
            r.low = number(lowField);
            display(lowField, r.lowText, r.lowUnit);
            printed(lowField);
            r.high = number(highField);
            // Without an upper frequency its text stays empty, and its class is left out too,
            // because the field is not shown.
            if (r.high != 0) {
                display(highField, r.highText, r.highUnit);
                printed(highField);
            }
            const Variant inBand = source->Fields(QStringLiteral("InBand")).Value();
            // A single frequency is always in band, and so is each mode reached through the legacy
            // fallback. For a real range the InBand field decides, and a blank there means out of
            // band.
            r.inBand = legacy || r.high == 0 || (!Blank(inBand) && CBool(inBand));
            // A requested mode counts once even when it has both limits, unlike a legacy tuned
            // range.
            ++count;
        }
        r.classLetter = ClassLetter(level);
        rows << r;
    }
    modAdoUtilities::ReleaseRecordset(source);

    if (printHeading) {
        if (approved) {
            // The accepted heading leaves y on its own line, whereas the selected one advances
            // past itself. A legacy list gets no heading.
            PrintLabel(600, y, 0, QStringLiteral("Accepted Frequencies"), true, true, 10);
        } else if (selected) {
            m_doc.SetFontName(QStringLiteral("Arial"));
            m_doc.SetFontSize(12);
            m_doc.SetFontBold(true);
            m_doc.SetCurrentX(4300);
            m_doc.SetCurrentY(y);
            m_doc.PrintText(QStringLiteral("SELECTED FREQUENCIES"));
            AdvanceLine(y, QStringLiteral("Detail"), 1);
        }
    }
    for (const certprint::FrequencyEntry& e : certprint::MergeFrequencies(rows)) {
        list->AddNew();
        list->Fields(QStringLiteral("TmpString")).SetValue(Variant(e.text));
        list->Fields(QStringLiteral("TmpInBand")).SetValue(Variant(e.inBand ? QStringLiteral("Y") : QStringLiteral("N")));
        list->Update();
    }
    return count;
}

// Prints the whole section and returns the y to continue from. The y argument comes by value, so
// the caller has to use the result.
qint32 frmPrinter::PrintSelectedFrequenciesSection(const QString& pageKind, int classIndex, qint32 legacyDataId, qint32 y)
{
    print::PrintDoc& d = m_doc;
    const qint32 startY = qint32(d.CurrentY());
    // The match with "None" is exact. For any other type nothing is printed, and the result is the
    // document's own position, not the y argument.
    if (LegacyType != u"None")
        return startY;
    const QString modesKind = ModesKind();
    // A y of 0 means that no position was given, so the section starts at 1500.
    if (y == 0)
        y = 1500;
    d.SetCurrentX(600);
    reportvalue::WorkTable freqTable(QStringLiteral("TmpFreq"), m_connection);
    m_connection->Execute(QStringLiteral("create table TmpFreq(TmpString TEXT(50), TmpInBand TEXT(1))"));
    RecordsetPtr list = modAdoUtilities::NewRecordset();
    list->Open(QStringLiteral("TmpFreq"), m_connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
    const qint32 emptyY = y;
    const qint32 count = PrintSelectedFrequencies(modesKind, true, y, list, legacyDataId);
    const int n = int(list->RecordCount());
    if (n > 0) {
        list->MoveFirst();
        // The left column takes the odd entry: 5 entries split into 3 and 2, and a single entry
        // leaves the right column empty.
        const int firstColumn = (n + 1) / 2;
        const qint32 columnTopY = y;
        const auto column = [&](qint32 x, int entries) {
            // The loop goes on from the record where the last call stopped. The left column
            // therefore has to be printed first, and the sorted entries read down the left side
            // and then down the right.
            for (int i = 0; i < entries && !list->IsEOF(); ++i, list->MoveNext()) {
                AdvanceLine(y, pageKind, classIndex);
                PrintLabel(x, y, 0, Text(list->Fields(QStringLiteral("TmpString")).Value()), false, false, 10);
            }
        };
        column(600, firstColumn);
        const qint32 columnEndY = y;
        // Going back to the top sets the second column level with the first.
        y = columnTopY;
        column(5500, n - firstColumn);
        // The left column is at least as long as the right one, so its end marks the bottom of
        // both.
        qint32 r = columnEndY;
        AdvanceLine(r, pageKind, classIndex);
        y = r;
        SectionTopY = r;
        Rule(r);
        AdvanceLine(y, pageKind, classIndex);
    }
    // The recordset is still open on TmpFreq, so it is closed before the table is dropped.
    list->Close();
    freqTable.Drop();
    return count > 0 ? y : emptyY;
}
