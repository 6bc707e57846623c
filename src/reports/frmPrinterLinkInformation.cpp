// The link information section: per link its STATION INFORMATION block, per equipment
// combination its LINK INFORMATION block and SELECTED MODES table.
#include "reports/CertificationPrintLogic.h"
#include "reports/LinkModesQuery.h"
#include "reports/ReportValues.h"
#include "reports/ReportWalk.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <QHash>

#include <algorithm>
#include <utility>

using reportvalue::Blank;
using reportvalue::Text;

namespace {

// Compared as the section compares names and nomenclatures: a Null one never differs.
bool DiffersFrom(const Variant& value, const QString& remembered, bool trim)
{
    if (IsNull(value) || IsEmpty(value))
        return false;
    // Case is ignored either way; trimming decides whether "Alpha " and "Alpha" count as the same
    // name.
    const QString a = trim ? Text(value).trimmed() : Text(value);
    const QString b = trim ? remembered.trimmed() : remembered;
    return a.compare(b, Qt::CaseInsensitive) != 0;
}

} // namespace

// Walks the mode rows once and prints them as nested groups. A row whose stations or station
// classes differ from the remembered ones opens a station block, and a change of equipment opens a
// link block with a new modes table. After each row the next one is compared with the same
// remembered names to decide whether the table closes. y is a copy that the helpers below change
// by reference; the caller gets the final position as the result.
qint32 frmPrinter::PrintLinkInformation(qint32 y, const QString& kind, int classIndex, const QString& modeSelection,
                                        const QString& /*blockSelection*/)
{
    print::PrintDoc& d = m_doc;
    const QString K = kind;
    const int X = classIndex;
    // 1 The link-modes query in the section's own order.
    // "Accepted" keeps the accepted modes only; the certification sections ask for all requested ones.
    RecordsetPtr rows = reportvalue::OpenRows(
        reportwalk::LinkSectionQuery(CheckedKey(LogicalRecordSqlKey()),
                                     modeSelection.trimmed().compare(QStringLiteral("Accepted"), Qt::CaseInsensitive) == 0),
        m_connection, db::adLockReadOnly);
    // Without modes nothing is printed and the caller's position comes back unchanged.
    if (rows->IsEOF()) {
        modAdoUtilities::ReleaseRecordset(rows);
        return y;
    }
    // A work table of footnotes an older version left behind goes.
    reportvalue::WorkTable footnotes(QStringLiteral("TmpSource"), m_connection);
    // Reads from wherever rows stands at the moment of the call, so after MoveNext the same
    // expression gives the next row's value.
    const auto cell = [&rows](const char* name) { return rows->Fields(QLatin1String(name)).Value(); };
    // Changes y by reference and may break the page, after which y is smaller than before. Code
    // that remembers an earlier y has to allow for that.
    const auto advance = [&]() { AdvanceLine(y, K, X); };
    // The tab position is 0, so PrintLabel adds no colon; captions that need one carry it in their
    // text.
    const auto label = [&](qint32 x, qint32 at, const QString& text) { PrintLabel(x, at, 0, text, false, false, 10); };
    // The height of 450 is two lines of 225, which is why two advances follow each title.
    const auto band = [&]() {
        d.SetFillColor(BackColor);
        d.DrawRectangle(BorderLeft, y, BorderRight, y + 450);
    };
    // Separates the left column at 600 from the right one at 6600, from the given top down to the
    // current y. Both ends must therefore lie on the same page.
    const auto divider = [&](qint32 top) { d.DrawLine(6500, top, 6500, y); };
    const auto pageLevel = [&]() { return PageClassLevel > 0 ? PageClassLevel : X; };
    // The formatted value of one column of the row a query opens, or empty when there is none;
    // each row is read once in the section (hundreds of groups share a few stations and pieces).
    QHash<QString, std::pair<QString, Variant>> looked;
    // The cache key names table, key column, column, extra column and id, so a lookup made without
    // the extra column cannot answer one that asks for it. The separator keeps neighbouring parts
    // from running together: "ab" + "c" and "a" + "bc" stay different keys. An id with no row is
    // remembered too, as an empty text.
    const auto lookup = [&](const QString& table, const QString& keyColumn, const Variant& id, const QString& column,
                            Variant* extra = nullptr, const char* extraColumn = nullptr) {
        // No query runs for a missing id, and extra keeps the value the caller gave it.
        if (IsNull(id) || IsEmpty(id))
            return QString();
        const QString lookKey = table + u'\x1f' + keyColumn + u'\x1f' + column + u'\x1f' +
                                QLatin1String(extraColumn ? extraColumn : "") + u'\x1f' + modAdoUtilities::SqlLiteral(id);
        auto known = looked.constFind(lookKey);
        if (known == looked.constEnd()) {
            QString text;
            Variant more;
            RecordsetPtr row = reportvalue::OpenRows(QStringLiteral("select * from ") + table + QStringLiteral(" where [") +
                                                         keyColumn + QStringLiteral("] = ") + modAdoUtilities::SqlLiteral(id),
                                                     m_connection, db::adLockReadOnly);
            if (!row->IsEOF()) {
                text = CStr(FormatField2(table, column, m_dd->MakeSqlKey(table, row), row));
                if (extraColumn)
                    more = row->Fields(QLatin1String(extraColumn)).Value();
            }
            modAdoUtilities::ReleaseRecordset(row);
            known = looked.insert(lookKey, {text, more});
        }
        if (extra)
            *extra = known->second;
        return known->first;
    };

    // The couplings of the section's modes, read at once and found by their key.
    const bool acceptedOnly = modeSelection.trimmed().compare(QStringLiteral("Accepted"), Qt::CaseInsensitive) == 0;
    RecordsetPtr couplings = reportvalue::OpenRows(
        QStringLiteral("select * from Couplings where CouplingID in (") +
            linkmodes::FilledText(QStringLiteral("select Coupling.CouplingID") + linkmodes::FromText(),
                                  clsDD_Dsp::AddAliasToSqlKey(CheckedKey(LogicalRecordSqlKey()), QStringLiteral("Cert")),
                                  acceptedOnly) +
            QStringLiteral(")"),
        m_connection, db::adLockReadOnly);
    QHash<QString, long> couplingRow;
    {
        // Positions count from 1, as SetAbsolutePosition expects: the third coupling is stored as
        // 3.
        long position = 1;
        for (; !couplings->IsEOF(); couplings->MoveNext(), ++position)
            couplingRow.insert(reportwalk::IdText(couplings->Fields(QStringLiteral("CouplingID")).Value()), position);
    }

    // 2 Start.
    if (d.CurrentY() > 13500)
        PageBreakAt(y, K, pageLevel());
    LoadItemInfoForTable(QStringLiteral("RequestedModes"));
    m_dd->ClearAllCaches();
    // A link's lists read once: every mode row of the link asks for them.
    QHash<QString, std::pair<QString, QString>> linkLists;
    // The result refers to an entry of the hash, which a later insert may move, so callers copy or
    // compare it at once. On a link's first use rows must stand on that link, because both lists
    // are built from the current row.
    const auto listsOf = [&]() -> const std::pair<QString, QString>& {
        const QString link = Text(cell("LinkID"));
        auto it = linkLists.find(link);
        if (it == linkLists.end())
            it = linkLists.insert(link, {GetLinkStationClasses(rows), GetLinkRadioServices(rows)});
        return it.value();
    };
    // Each link's, coupling's and mode's findings are filed once, on the page of the row that first
    // brings them.
    reportwalk::LinkFilings filings;
    const auto fileLink = [&]() {
        // Compliance is tested first, so a link is not marked as filed while compliance printing
        // is off. The coupling and mode versions below keep the same order.
        if (Compliance && filings.TakeLink(cell("LinkID"))) {
            ComplianceTitle = QStringLiteral("Link/Selected Modes");
            PrintComplianceResults(QStringLiteral("LinkID = ") + reportwalk::IdText(cell("LinkID")));
        }
    };
    const auto fileCoupling = [&](const Variant& couplingId) {
        if (Compliance && filings.TakeCoupling(couplingId)) {
            ComplianceTitle = QStringLiteral("Link/Selected Modes");
            PrintComplianceResults(QStringLiteral("CouplingID = ") + reportwalk::IdText(couplingId));
        }
    };
    // A check reported at a selected mode stores its finding at the mode.
    const auto fileMode = [&]() {
        if (Compliance && filings.TakeMode(cell("ReqModeID"))) {
            ComplianceTitle = QStringLiteral("Link/Selected Modes");
            PrintComplianceResults(QStringLiteral("ReqModeID = ") + reportwalk::IdText(cell("ReqModeID")));
        }
    };
    QString txName, rxName, classes;
    QString txNomen, txAntNomen, rxNomen, rxAntNomen;
    // The first row needs its own flag: its names could all be Null, which DiffersFrom does not
    // count as a change, and the first block would not open.
    bool firstRow = true, tableStarted = false;
    while (!rows->IsEOF()) {
        // 3 (The dictionary's caches are cleared once, before the rows: nothing changes the data
        // while the printout runs, and clearing them for every row reads them all again.)
        const QString stationClasses = listsOf().first;
        const QString radioServices = listsOf().second;
        const QString modeKey = m_dd->MakeSqlKey(QStringLiteral("RequestedModes"), rows);
        // The class list counts as well as the names. Two links between the same stations, one
        // with classes "A" and the other with "A, B", get separate station blocks.
        const bool newLink = firstRow || DiffersFrom(cell("TxStn.Name"), txName, false) ||
                             DiffersFrom(cell("RxStn.Name"), rxName, false) ||
                             stationClasses.compare(classes, Qt::CaseInsensitive) != 0;
        // The first room test below uses whole lines: at y 12925 exactly four lines of 225 remain
        // above 13825 and the page is kept, while at 12926 only three remain and it breaks.
        if (newLink) {
            // 4 Station information.
            if ((13825 - y) / 225 < 4)
                PageBreakAt(y, K, pageLevel());
            // Filed after the possible page break above, so the findings go with the page on which
            // the block begins.
            fileLink();
            txName = Text(cell("TxStn.Name"));
            rxName = Text(cell("RxStn.Name"));
            classes = stationClasses;
            txNomen.clear();
            txAntNomen.clear();
            rxNomen.clear();
            rxAntNomen.clear();
            // Title, captions and names need 1725 units together: y 12100 still fits, 12101 forces
            // a new page before the band is drawn.
            if (y + 1725 > 13825)
                AdvanceLine(y, K, X, true);
            band();
            PrintCenteredTitle(9000, y, 12, QStringLiteral("STATION INFORMATION"));
            advance();
            advance();
            // The top of the divider is kept in the member, not in a local, because AdvanceLine
            // resets it when one of the section kinds breaks the page.
            SectionTopY = y;
            Rule(y);
            advance();
            label(600, y, QStringLiteral("Transmitting Station:"));
            label(6600, y, QStringLiteral("Receiving Station:"));
            advance();
            const QString txStation = lookup(QStringLiteral("Stations"), QStringLiteral("StationID"), cell("TxStn.StationID"),
                                             QStringLiteral("Name"));
            // The end of the left name is held in t while y stays put, so the right name starts at
            // the same height. The larger of the two ends then becomes y, and the rule clears a
            // name that wraps onto more lines.
            const qint32 t = Memo(y, 600, txStation, 50, X, 0, QString(), true, K, false, false, 2);
            // A link without a receiving station prints that side empty.
            Variant rxData;
            QString rxStation = lookup(QStringLiteral("Stations"), QStringLiteral("StationID"), cell("RxStn.StationID"),
                                       QStringLiteral("Name"), &rxData, "Data");
            // The suffix needs a found station whose Data value is present and false: "Alpha" then
            // prints as "Alpha - Generic". A blank or true value leaves the name as it is, and the
            // blank test must come before CBool.
            if (!rxStation.isEmpty() && !Blank(rxData) && !CBool(rxData))
                rxStation += QStringLiteral(" - Generic");
            y = std::max(Memo(y, 6600, rxStation, 50, X, 0, QString(), true, K, false, false, 2), t);
            advance();
            Rule(y);
            divider(SectionTopY);
            // 1350 units are six lines of 225, so y 12475 stays and 12476 breaks. The new page
            // gets its own top rule, and the divider starts again there.
            if (y + 1350 > 13825) {
                AdvanceLine(y, K, X, true);
                Rule(y);
                SectionTopY = y;
            }
            advance();
            // The two lists run down side by side, station classes with y and radio services with
            // s.
            qint32 s = y;
            label(600, y, QStringLiteral("Station Class:"));
            // Splitting an empty text yields one empty part, which would print a lone "(U)" and
            // take up a line.
            if (!stationClasses.isEmpty())
                for (const QString& part : stationClasses.split(QStringLiteral(", "))) {
                    label(2000, y, QStringLiteral("(U) ") + part);
                    advance();
                }
            label(6600, s, QStringLiteral("Radio Service:"));
            if (!radioServices.isEmpty())
                for (const QString& part : radioServices.split(QStringLiteral(", "))) {
                    label(8000, s, QStringLiteral("(U) ") + part);
                    // The advance helper would move y, so the right column steps its own position.
                    AdvanceLine(s, K, X);
                }
            // The longer list sets the height: from 3000, three classes end at 3675 and one
            // service at 3225, so the rule is drawn at 3675.
            y = std::max(y, s);
            Rule(y);
            divider(SectionTopY);
            if (y + 1350 > 13825)
                AdvanceLine(y, K, X, true);
            SectionTopY = y;
        }
        // A new link brings a new equipment block even when the equipment stays the same. The
        // names are trimmed here.
        const bool newEquipment = newLink || DiffersFrom(cell("TxNomenclature"), txNomen, true) ||
                                  DiffersFrom(cell("TxAnt.AntNomenclature"), txAntNomen, true) ||
                                  DiffersFrom(cell("RxNomenclature"), rxNomen, true) ||
                                  DiffersFrom(cell("RxAnt.AntNomenclature"), rxAntNomen, true);
        if (newEquipment) {
            // 5 Link information.
            if (y + 1350 > 13825)
                AdvanceLine(y, K, X, true);
            band();
            PrintCenteredTitle(9500, y, 12, QStringLiteral("LINK INFORMATION"));
            advance();
            advance();
            Rule(y);
            // Remembers the top of this block for its divider; the tests of y against a further
            // down notice when a page break has made it stale.
            qint32 a = y;
            label(600, y, QStringLiteral("Transmitter:"));
            // Keeps the caption line, since y moves on to the name line before the right caption
            // prints. Captions share r and names share y.
            qint32 r = y;
            advance();
            const QString tx = lookup(QStringLiteral("Transmitter"), QStringLiteral("TxID"), cell("TxID"),
                                      QStringLiteral("TxNomenclature"));
            label(600, y, tx);
            // The lookup returns the formatted text, while later rows are compared by their plain
            // column value. With the marker left in, the same transmitter would look like a change
            // on every row.
            txNomen = certprint::WithoutClassMarker(tx);
            label(6600, r, QStringLiteral("Transmitter Antenna:"));
            const QString txAnt = lookup(QStringLiteral("Antenna"), QStringLiteral("AntID"), cell("TxAnt.AntID"),
                                         QStringLiteral("AntNomenclature"));
            label(6600, y, txAnt);
            advance();
            advance();
            Rule(y);
            txAntNomen = certprint::WithoutClassMarker(txAnt);
            // The old page is finished first: its rule and divider are drawn while y and a still
            // belong to it, and then the break is forced.
            if (y + 1350 > 13825) {
                Rule(y);
                divider(a);
                AdvanceLine(y, K, X, true);
            }
            label(600, y, QStringLiteral("Receiver:"));
            r = y;
            advance();
            // A row without a receiver prints as generic. Following rows with a Null nomenclature
            // do not differ from the remembered "Generic", so they stay in the same table, while a
            // named receiver opens a new one.
            if (IsNull(cell("RxID")) || IsEmpty(cell("RxID"))) {
                label(600, y, QStringLiteral("(U) Generic"));
                rxNomen = QStringLiteral("Generic");
            } else {
                const QString rx = lookup(QStringLiteral("Receiver"), QStringLiteral("RxID"), cell("RxID"),
                                          QStringLiteral("RxNomenclature"));
                label(600, y, rx);
                rxNomen = certprint::WithoutClassMarker(rx);
            }
            label(6600, r, QStringLiteral("Receiver Antenna:"));
            if (!Blank(cell("RxAnt.AntNomenclature"))) {
                const QString rxAnt = lookup(QStringLiteral("Antenna"), QStringLiteral("AntID"), cell("RxAnt.AntID"),
                                             QStringLiteral("AntNomenclature"));
                label(6600, y, rxAnt);
                advance();
                advance();
                Rule(y);
                rxAntNomen = certprint::WithoutClassMarker(rxAnt);
            } else {
                label(6600, y, QStringLiteral("(U) Generic"));
                advance();
                advance();
                // Empty is what a later row with a named antenna differs from, so that row starts
                // a new equipment block.
                rxAntNomen.clear();
            }
            // Within a page y grows, so a y above the remembered top shows that a page break came
            // in between. With a at 9000 and y at 1800 the old top is useless, and the divider
            // starts below the new page's header instead.
            if (y < a)
                a = BelowHeader(1390);
            divider(a);
            // Coupling of the group's first mode.
            const Variant modeId = cell("ReqModeID");
            // A blank or zero mode id skips the coupling part; the blank test keeps CDbl from
            // being given a missing value.
            if (!Blank(modeId) && CDbl(modeId) != 0) {
                // The coupling of the mode's link equipment, which the row names.
                const auto at = couplingRow.constFind(reportwalk::IdText(cell("CouplingID")));
                if (at != couplingRow.constEnd()) {
                    const RecordsetPtr& coupling = couplings;
                    // This moves the one shared recordset, so the id, the key and both values
                    // below have to be read after it.
                    coupling->SetAbsolutePosition(*at);
                    fileCoupling(coupling->Fields(QStringLiteral("CouplingID")).Value());
                    if (y + 1350 > 13825) {
                        Rule(y);
                        divider(a);
                        AdvanceLine(y, K, X, true);
                    }
                    const QString couplingKey = m_dd->MakeSqlKey(QStringLiteral("Couplings"), coupling);
                    QString loss, density;
                    const Variant lossValue = coupling->Fields(QStringLiteral("CouplingLoss")).Value();
                    const Variant densityValue = coupling->Fields(QStringLiteral("SpectralPowerDensity")).Value();
                    // A blank or zero value leaves the text empty, and that drops both the caption
                    // here and the value on the next line. A loss of 3 prints both, a loss of 0
                    // neither.
                    if (!Blank(lossValue) && CDbl(lossValue) != 0) {
                        loss = CStr(FormatField2(QStringLiteral("Couplings"), QStringLiteral("CouplingLoss"), couplingKey, coupling));
                        label(600, y, QStringLiteral("Coupling Loss:"));
                    }
                    if (!Blank(densityValue) && CDbl(densityValue) != 0) {
                        density = CStr(FormatField2(QStringLiteral("Couplings"), QStringLiteral("SpectralPowerDensity"),
                                                    couplingKey, coupling));
                        label(6600, y, QStringLiteral("SP. Power Density:"));
                    }
                    advance();
                    if (!loss.isEmpty())
                        label(600, y, loss);
                    if (!density.isEmpty())
                        label(6600, y, density);
                }
                // The mode lines that follow belong to RequestedModes, so its item info is loaded
                // again after the work on the couplings.
                LoadItemInfoForTable(QStringLiteral("RequestedModes"));
            }
            // Two lines are set aside for the advances below, and more than three must remain for
            // the table. At 12475 there are 6 - 2 = 4 and the page is kept; at 12700 there are 5 -
            // 2 = 3 and it breaks. The measure is the document's own position, not y.
            if ((13825 - d.CurrentY()) / 225 - 2 <= 3)
                PageBreakAt(y, K, X);
            advance();
            advance();
            // The coupling lines or the break just above may have changed the page, so the top is
            // checked once more before the divider is drawn.
            if (y < a)
                a = BelowHeader(1390);
            divider(a);
            SelectedModesTableStart(y, K, X);
            tableStarted = true;
        }
        // Runs for every row, whether or not it opened a group; the key was made while rows stood
        // on this mode.
        SelectedModesLine(y, K, X, rows, modeKey);
        // A row that opens no group may still bring a link or coupling not filed yet.
        fileLink();
        fileCoupling(cell("CouplingID"));
        fileMode();
        firstRow = false;
        // 6 The group ends at the last row or where the next row's names differ.
        rows->MoveNext();
        // The cells now belong to the next row while the remembered names are still those of the
        // row just printed. The end of the rows is tested first, so nothing is read past the last
        // one. With equipment A, A, B the table closes after the second row and again after the
        // third.
        const bool groupEnds = rows->IsEOF() || DiffersFrom(cell("TxStn.Name"), txName, true) ||
                               DiffersFrom(cell("RxStn.Name"), rxName, true) ||
                               DiffersFrom(cell("TxNomenclature"), txNomen, true) ||
                               DiffersFrom(cell("TxAnt.AntNomenclature"), txAntNomen, true) ||
                               DiffersFrom(cell("RxNomenclature"), rxNomen, true) ||
                               DiffersFrom(cell("RxAnt.AntNomenclature"), rxAntNomen, true) ||
                               listsOf().first.compare(classes, Qt::CaseInsensitive) != 0;
        if (groupEnds)
            SelectedModesTableEnd(y, K, X);
    }
    // 7
    if (tableStarted)
        SelectedModesTableDrop();
    // Both recordsets stay open through the whole loop, because the couplings are positioned anew
    // for the equipment groups.
    modAdoUtilities::ReleaseRecordset(rows);
    modAdoUtilities::ReleaseRecordset(couplings);
    return y;
}
