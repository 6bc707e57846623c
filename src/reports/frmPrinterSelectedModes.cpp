// The SELECTED MODES table of one equipment group of the link information: one line per
// requested mode, out-of-band modes numbered with footnotes that give their justification.
#include "reports/CertificationPrintLogic.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <algorithm>
#include <functional>

using reportvalue::Blank;
using reportvalue::Text;

void frmPrinter::SelectedModesTableStart(qint32& y, const QString& kind, int classIndex)
{
    print::PrintDoc& d = m_doc;
    if (y + 1350 > 13825) {
        Rule(y);
        AdvanceLine(y, kind, classIndex, true);
    }
    d.SetFillColor(BackColor);
    d.DrawRectangle(BorderLeft, y, BorderRight, y + 450);
    PrintCenteredTitle(9800, y, 12, QStringLiteral("SELECTED MODES"));
    AdvanceLine(y, kind, classIndex);
    AdvanceLine(y, kind, classIndex);
    SectionTopY = y;
    AdvanceLine(y, kind, classIndex);
    PrintLabel(600, y, 0, QStringLiteral("Frequency"), false, false, 10);
    PrintLabel(4000, y, 0, QStringLiteral("Emission Designator"), false, false, 10);
    PrintLabel(7000, y, 0, QStringLiteral("Power"), false, false, 10);
    PrintLabel(10000, y, 0, QStringLiteral("Notes"), false, false, 10);
    SelectedModesTableDrop();
    m_connection->Execute(QStringLiteral("create table TmpSource(TmpNumber INTEGER, TmpClass TEXT(1),TmpStr MEMO)"));
    m_footnotes = modAdoUtilities::NewRecordset();
    m_footnotes->Open(QStringLiteral("TmpSource"), m_connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
}

void frmPrinter::SelectedModesLine(qint32& y, const QString& kind, int classIndex, const RecordsetPtr& rows,
                                   const QString& modeKey)
{
    print::PrintDoc& d = m_doc;
    const auto cell = [&](const char* name) { return rows->Fields(QLatin1String(name)).Value(); };
    const auto label = [&](qint32 x, const QString& text) { PrintLabel(x, y, 0, text, false, false, 10); };
    const auto set = [&](const Variant& v) { return !Blank(v) && CDbl(v) != 0; };
    if (y + 450 > 13825) {
        for (const qint32 x : {3800, 6500, 9500})
            d.DrawLine(x, SectionTopY, x, 14400);
        AdvanceLine(y, kind, classIndex, true);
        Rule(y);
        SectionTopY = y;
    }
    AdvanceLine(y, kind, classIndex);
    // Frequency, marked with the class of the transmitter frequency it was taken from.
    const Variant low = cell("LowFreq"), high = cell("HighFreq");
    if (set(low) || set(high)) {
        const QString letter =
            ClassLetter(m_dd->GetCachedTxFreqClassification(QStringLiteral("TxFreqID = ") + Text(cell("Mode.TxFreqID"))));
        // One marker, the transmitter frequency's: the values' own are left out.
        const auto frequency = [&](const char* column) {
            return certprint::WithoutClassMarker(
                CStr(FormatField2(QStringLiteral("RequestedModes"), QLatin1String(column), modeKey, rows)));
        };
        QString text = frequency("LowFreq");
        if (set(high))
            text += QStringLiteral(" - ") + frequency("HighFreq");
        label(600, u'(' + letter + QStringLiteral(") ") + text);
    }
    // Emission designator and power.
    const auto lookup = [&](const QString& table, const QString& keyColumn, const Variant& id,
                            const std::function<void(const RecordsetPtr&, const QString&)>& print) {
        RecordsetPtr row = reportvalue::OpenRows(QStringLiteral("select * from ") + table + QStringLiteral(" where [") +
                                                     keyColumn + QStringLiteral("] = ") + modAdoUtilities::SqlLiteral(id),
                                                 m_connection, db::adLockReadOnly);
        if (!row->IsEOF())
            print(row, m_dd->MakeSqlKey(table, row));
        modAdoUtilities::ReleaseRecordset(row);
    };
    const Variant emDes = cell("Mode.TxEmDesID");
    if (set(emDes))
        lookup(QStringLiteral("TxEmDes"), QStringLiteral("TxEmDesID"), emDes, [&](const RecordsetPtr& row, const QString& key) {
            if (!Text(row->Fields(QStringLiteral("EmDes")).Value()).isEmpty())
                label(4000, CStr(FormatField2(QStringLiteral("TxEmDes"), QStringLiteral("EmDes"), key, row)));
        });
    else
        label(4000, QStringLiteral("Unknown"));
    const Variant power = cell("Mode.PowerID");
    if (set(power))
        lookup(QStringLiteral("TxPower"), QStringLiteral("PowerID"), power, [&](const RecordsetPtr& row, const QString& key) {
            // The type follows the power's value, which carries the marker.
            QString type = certprint::WithoutClassMarker(
                CStr(FormatField2(QStringLiteral("TxPower"), QStringLiteral("PowerType"), key, row)));
            if (type.trimmed().compare(QStringLiteral("Peak Envelope"), Qt::CaseInsensitive) == 0)
                type = QStringLiteral("Peak");
            label(7000, CStr(FormatField2(QStringLiteral("TxPower"), QStringLiteral("Power"), key, row)) + u' ' + type);
        });
    else
        label(7000, QStringLiteral("Unknown"));
    LoadItemInfoForTable(QStringLiteral("RequestedModes"));
    // Notes: a footnote number for an out-of-band mode, else the mode's priority.
    const Variant inBand = cell("InBand");
    if (!Blank(inBand) && !CBool(inBand)) {
        const QString j = CStr(FormatField2(QStringLiteral("RequestedModes"), QStringLiteral("JustificationForOutOfBand"), modeKey, rows));
        const QString text = certprint::WithoutClassMarker(j);
        const QString letter = certprint::HasClassMarker(j) ? j.mid(1, 1).toUpper() : QStringLiteral("U");
        int number = 0, highest = 0;
        if (m_footnotes->RecordCount() > 0)
            m_footnotes->MoveFirst();
        for (; m_footnotes->RecordCount() > 0 && !m_footnotes->IsEOF(); m_footnotes->MoveNext()) {
            const int n = CLng(m_footnotes->Fields(QStringLiteral("TmpNumber")).Value());
            highest = std::max(highest, n);
            if (number == 0 && Text(m_footnotes->Fields(QStringLiteral("TmpStr")).Value()).compare(text, Qt::CaseInsensitive) == 0) {
                number = n;
                // The footnote is marked as its most classified mode.
                const QString kept = Text(m_footnotes->Fields(QStringLiteral("TmpClass")).Value());
                if (certprint::ClassRank(letter) > certprint::ClassRank(kept)) {
                    m_footnotes->Fields(QStringLiteral("TmpClass")).SetValue(Variant(letter));
                    m_footnotes->Update();
                }
            }
        }
        if (number == 0) {
            number = highest + 1;
            m_footnotes->AddNew();
            m_footnotes->Fields(QStringLiteral("TmpNumber")).SetValue(Variant(number));
            m_footnotes->Fields(QStringLiteral("TmpClass")).SetValue(Variant(letter));
            m_footnotes->Fields(QStringLiteral("TmpStr")).SetValue(Variant(text));
            m_footnotes->Update();
        }
        label(10000, u'[' + QString::number(number) + u']');
    } else {
        const QString p = Text(cell("PrimarySecondary")).trimmed().toUpper();
        label(10000, p == u"P" ? QStringLiteral("PRI") : p == u"S" ? QStringLiteral("SEC") : QStringLiteral("Yes"));
    }
}

void frmPrinter::SelectedModesTableEnd(qint32& y, const QString& kind, int classIndex)
{
    print::PrintDoc& d = m_doc;
    AdvanceLine(y, kind, classIndex);
    for (const qint32 x : {3800, 6500, 9500})
        d.DrawLine(x, SectionTopY, x, y);
    Rule(y);
    if (!m_footnotes || m_footnotes->RecordCount() <= 0)
        return;
    m_footnotes->SetSort(QStringLiteral("TmpNumber"));
    for (m_footnotes->MoveFirst(); !m_footnotes->IsEOF(); m_footnotes->MoveNext()) {
        const QString text = u'[' + Text(m_footnotes->Fields(QStringLiteral("TmpNumber")).Value()) + QStringLiteral("]  (") +
                             Text(m_footnotes->Fields(QStringLiteral("TmpClass")).Value()) + QStringLiteral(") ") +
                             Text(m_footnotes->Fields(QStringLiteral("TmpStr")).Value());
        AdvanceLine(y, kind, classIndex);
        PrintWrappedText(600, y, text, 115, kind, classIndex, 0);
        AdvanceLine(y, kind, classIndex);
    }
    Rule(y);
}

void frmPrinter::SelectedModesTableDrop()
{
    if (m_footnotes) {
        m_footnotes->Close();
        m_footnotes.reset();
    }
    if (modAdoUtilities::QueryIsValid(QStringLiteral("TmpSource"), m_connection))
        m_connection->Execute(QStringLiteral("drop table TmpSource"));
}
