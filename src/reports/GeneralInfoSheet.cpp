// The shared idioms of the general information sheets.
#include "reports/GeneralInfoSheet.h"

#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::OpenRows;
using reportvalue::Text;

// Prepares what the drawing helpers share: an empty overflow table with an open recordset on it,
// the source of the modes, the certification's key and the starting font.
GeneralInfoSheet::GeneralInfoSheet(frmPrinter& form, int classIndex)
    : m_form(form), m_classIndex(classIndex), m_writes(form.Connection())
{
    const ConnectionPtr c = form.Connection();
    // The rows of an earlier sheet go before the recordset is opened, so AddOverflow starts from
    // nothing. The table is shared by name, so a second sheet made while this one lives would
    // empty it.
    c->Execute(QStringLiteral("DELETE * FROM [PrintOverflow]"));
    m_overflow = OpenRows(QStringLiteral("select * from PrintOverflow"), c);
    // Read once, so that the frequencies and the emission designators of a sheet come from the
    // same source.
    m_modeSource = form.ModesKind();
    // Without a current certification the key stays empty. When there is one it is made here once,
    // since nearly every field of a sheet is formatted with it.
    if (form.CertificationRow && !form.CertificationRow->IsEOF())
        m_certKey = form.DD_Dsp()->MakeSqlKey(QStringLiteral("Certification"), form.CertificationRow);
    Doc().SetFontName(QStringLiteral("Arial"));
    Doc().SetFontSize(8);
}

// A destructor that lets an exception out ends the program, so a failure to set the item
// information back is swallowed here.
GeneralInfoSheet::~GeneralInfoSheet()
{
    // A sheet that ends part-way must not hide the error that ended it.
    try {
        m_form.LoadItemInfoForTable(QStringLiteral("Certification"));
    } catch (const std::exception&) {
    }
    // This stands outside the try block, so the overflow recordset is released even when the step
    // above fails.
    modAdoUtilities::ReleaseRecordset(m_overflow);
}

print::PrintDoc& GeneralInfoSheet::Doc() { return m_form.vsPrinter(); }

const RecordsetPtr& GeneralInfoSheet::Cert() const { return m_form.CertificationRow; }

// Reads the current row without testing it. The constructor accepts a form without a
// certification, but this call needs one.
Variant GeneralInfoSheet::Field(const char* name) const
{
    return m_form.CertificationRow->Fields(QLatin1String(name)).Value();
}

QString GeneralInfoSheet::Formatted(const char* field)
{
    return Formatted(QStringLiteral("Certification"), QLatin1String(field), m_form.CertificationRow);
}

QString GeneralInfoSheet::Formatted(const QString& table, const QString& field, const RecordsetPtr& row)
{
    // The stored key is used only when both the table and the recordset are the certification's
    // own; another recordset on the same table gets a key made from its own row. The stored key is
    // not renewed, so the form must stay on one certification while the sheet lives.
    const QString key = reportkind::Is(table, "Certification") && row == m_form.CertificationRow
                            ? m_certKey
                            : m_form.DD_Dsp()->MakeSqlKey(table, row);
    return CStr(m_form.FormatField2(table, field, key, row));
}

void GeneralInfoSheet::Rule(qint32 y, qint32 x1, qint32 x2) { Doc().DrawLine(x1, y, x2, y); }

// Leaves the font at bold Arial 8 and the print position at the end of the text, where
// AfterCaption picks it up.
void GeneralInfoSheet::Caption(qint32 x, qint32 y, const QString& text)
{
    print::PrintDoc& d = Doc();
    d.SetFontName(QStringLiteral("Arial"));
    d.SetFontSize(8);
    d.SetFontBold(true);
    d.SetCurrentX(x);
    d.SetCurrentY(y);
    d.PrintText(text);
}

// Sets size and weight but not the font name, which it takes over from the constructor or the last
// Caption.
void GeneralInfoSheet::Value(qint32 x, qint32 y, const QString& text, qint32 bottom)
{
    print::PrintDoc& d = Doc();
    d.SetFontSize(8);
    d.SetFontBold(false);
    // A value too long for the rest of its row (a system name of the editor's full length) is
    // set smaller rather than run past the frame; one of wide letters, wrapped within its row.
    m_form.PrintFittedInBox(x, y, text, m_form.BorderRight, bottom);
    // Bold is switched on whatever it was before. Code that goes on with plain text must switch it
    // off again, as Remarks does after its class letter.
    d.SetFontBold(true);
}

// Must follow its caption before anything else moves the print position. With the caption's end at
// 2300 and a gap of 100 the result is 2400.
qint32 GeneralInfoSheet::AfterCaption(qint32 gap) { return qint32(Doc().CurrentX()) + gap; }

// Writes small text aside and puts print position and weight back, so it can be called in the
// middle of a row without shifting what follows.
void GeneralInfoSheet::Note(qint32 x, qint32 y, const QString& text)
{
    print::PrintDoc& d = Doc();
    const double cx = d.CurrentX(), cy = d.CurrentY();
    const bool bold = d.FontBold();
    d.SetFontBold(false);
    d.SetFontSize(6);
    d.SetCurrentX(x);
    d.SetCurrentY(y);
    d.PrintText(text);
    // The size is not restored but set to 8, the size the other helpers work with. A caller using
    // another size must set it again.
    d.SetFontSize(8);
    d.SetFontBold(bold);
    d.SetCurrentX(cx);
    d.SetCurrentY(cy);
}

void GeneralInfoSheet::Box(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    print::PrintDoc& d = Doc();
    d.SetFillStyle(1);
    d.DrawRectangle(x1, y1, x2, y2);
}

void GeneralInfoSheet::Cross(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    Doc().DrawLine(x1, y1, x2, y2);
    Doc().DrawLine(x2, y1, x1, y2);
}

// Queues one entry in the table the constructor emptied. An invalid letter or tag, such as the tag
// that Remarks passes, leaves its column unset.
void GeneralInfoSheet::AddOverflow(int itemNum, const Variant& letter, const Variant& tag, const QString& name,
                                   const QString& data)
{
    m_overflow->AddNew();
    m_overflow->Fields(QStringLiteral("ItemNum")).SetValue(itemNum);
    if (letter.isValid())
        m_overflow->Fields(QStringLiteral("ItemLetter")).SetValue(letter);
    if (tag.isValid())
        m_overflow->Fields(QStringLiteral("ItemTag")).SetValue(tag);
    m_overflow->Fields(QStringLiteral("ItemName")).SetValue(name);
    m_overflow->Fields(QStringLiteral("ItemData")).SetValue(data);
    m_overflow->Update();
}

// Prints a value as its class mark followed by the wrapped text, and sends what does not fit to
// the overflow. The result is the y at which the wrapping ended.
qint32 GeneralInfoSheet::WrappedValue(const QString& formatted, qint32 markerX, qint32 y, int width,
                                      const QString& memoKind, int maxLines, qint32 noteX, qint32 noteY, int itemNum,
                                      const Variant& letter, const Variant& tag, const QString& itemName,
                                      int markerLength, qint32 markerGap)
{
    print::PrintDoc& d = Doc();
    // The text starts at the fifth character whatever the length of the marker. "(U) Main site"
    // gives the marker "(U)" for a length of 3 and "(U) " for 4, and "Main site" as the rest in
    // both cases.
    const QString marker = formatted.left(markerLength);
    const QString rest = formatted.mid(4).trimmed();
    d.SetFontBold(false);
    d.SetFontSize(8);
    d.SetCurrentX(markerX);
    d.SetCurrentY(y);
    d.PrintText(marker);
    m_form.CountingLines = false;
    // The wrapper reports through this member of the form, so it is cleared first; otherwise a
    // position left by an earlier text could be taken for this one's.
    m_form.MemoToPrint = 0;
    qint32 wy = y;
    // The text begins where the marker ended, so its x depends on the width of the printed marker.
    // The variable wy is passed along and carries the new height back.
    m_form.PrintWrappedText(qint32(d.CurrentX()) + markerGap, wy, rest, width, memoKind, m_classIndex, maxLines);
    // Zero means that all of the text was printed. Otherwise the number counts from 1 and names
    // the first character left over: with 120 characters and a value of 81, mid(80) sends the last
    // 40 to the overflow.
    const qint32 at = m_form.MemoToPrint;
    if (at > 0 && at != rest.size()) {
        Note(noteX, noteY);
        // The continuation repeats the class mark. A marker of three characters gets its blank
        // back, so the entry reads "Cont. (U) " and then the rest.
        AddOverflow(itemNum, letter, tag, itemName,
                    QStringLiteral("Cont. ") + marker + (markerLength < 4 ? QStringLiteral(" ") : QString()) +
                        rest.mid(at - 1));
    }
    return wy;
}

// Has the form write the chosen frequencies to a work table, then reads them back: the first three
// go into the slots of the row, the others to the overflow.
void GeneralInfoSheet::FrequencySlots(qint32 y, qint32 legendX, qint32 noteX, qint32 legacyDataId,
                                      const QString& remarksNote)
{
    const ConnectionPtr c = m_form.Connection();
    // Declared before the recordset and so destroyed after it. Both ways out also release the
    // recordset by hand, so it is no longer open on the table when this object goes.
    reportvalue::WorkTable table(QStringLiteral("TmpFreq"), c);
    c->Execute(QStringLiteral("create table TmpFreq (TmpString TEXT(50), TmpInBand TEXT(1))"));
    RecordsetPtr freq = modAdoUtilities::NewRecordset();
    // The recordset is opened for writing, since PrintSelectedFrequencies fills the table through
    // it.
    freq->Open(QStringLiteral("TmpFreq"), c, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
    qint32 unused = 0;
    m_form.PrintSelectedFrequencies(m_modeSource, false, unused, freq, legacyDataId);
    // Read back in the order written: the rows the recordset added, from its first.
    if (freq->RecordCount() > 0)
        freq->MoveFirst();
    // Without frequencies neither the remarks note nor the legend is drawn.
    if (freq->IsEOF()) {
        modAdoUtilities::ReleaseRecordset(freq);
        return;
    }
    Doc().SetFontBold(false);
    if (!remarksNote.isEmpty())
        Value(4000, y - 200, remarksNote);
    const qint32 slotX[] = {2500, 5500, 8500};
    // Counts rows and not slots. Of five frequencies the first three stand at 2500, 5500 and 8500,
    // and the fourth and fifth become overflow entries under item 4a.
    int n = 0;
    bool outOfBand = false, noted = false;
    for (; !freq->IsEOF(); freq->MoveNext(), ++n) {
        QString text = Text(freq->Fields(QStringLiteral("TmpString")).Value());
        const bool out = Text(freq->Fields(QStringLiteral("TmpInBand")).Value()) == u"N";
        // The star is added before the slot is chosen, so an entry in the overflow carries it too.
        if (out)
            text += QStringLiteral("  *");
        if (n < 3) {
            m_form.PrintLabel(slotX[n], y, 0, text, false, false, 8);
            // The legend is drawn once, at the first starred frequency that stands in a slot.
            if (out && !outOfBand) {
                outOfBand = true;
                Note(legendX, y - 200, QStringLiteral("* denotes Out-of-band"));
            }
            continue;
        }
        // One note covers all entries that go to the overflow.
        if (!noted) {
            noted = true;
            Note(noteX, y - 200);
        }
        AddOverflow(4, QStringLiteral("a"), QString(), QStringLiteral("FREQUENCIES"), text);
    }
    modAdoUtilities::ReleaseRecordset(freq);
    m_form.LoadItemInfoForTable(QStringLiteral("Certification"));
}

// Fills up to five slots with emission designators and sends further ones to the overflow. The
// result tells the caller whether that happened.
bool GeneralInfoSheet::DesignatorSlots(qint32 y, qint32 noteX, qint32 noteY, qint32 legacyDataId,
                                       bool distinctOverflow)
{
    const bool legacy = reportkind::Is(m_modeSource, "Legacy");
    QString sql, table;
    if (legacy) {
        sql = QStringLiteral("Select distinct LegacyEmDes.* from LegacyEmDes where [LegacyDataID] = ") +
              QString::number(legacyDataId);
        table = QStringLiteral("LegacyEmDes");
    } else if (reportkind::IsAny(m_modeSource, {"Selected", "Approved"})) {
        // The "distinct" works on whole records, so two records with the same code both come
        // through. The loop below has to compare the codes itself.
        sql = QStringLiteral(
                  "select distinct TxEmDes.* from (((((( Certification "
                  "inner join Stations on Certification.CertificationID = Stations.CertificationID) "
                  "inner join Lines on Stations.StationID = Lines.Station1ID) "
                  "inner join Links on Lines.LineID = Links.LineID) "
                  "inner join Couplings on Links.LinkID = Couplings.LinkID) "
                  "inner join LinkEquipments on Couplings.CouplingID = LinkEquipments.CouplingID) "
                  "inner join RequestedModes on LinkEquipments.LinkEqID = RequestedModes.LinkEqID) "
                  "inner join TXEmDes on RequestedModes.TxEmDesID = TXEmDes.TxEmDesID "
                  "where Certification.CertificationId = ") +
              modAdoUtilities::SqlLiteral(m_form.CertificationId);
        // Approved narrows the Selected query to the accepted modes; the rest of the statement is
        // shared.
        if (reportkind::Is(m_modeSource, "Approved"))
            sql += QStringLiteral(" and RequestedModes.Accepted = True");
        table = QStringLiteral("TxEmDes");
    } else {
        // With any other source nothing is read or printed, and no overflow is reported.
        return false;
    }
    // Sorting by the code brings equal codes next to each other, so comparing with the last one
    // taken is enough to find repeats.
    RecordsetPtr rows = OpenRows(sql + QStringLiteral(" order by EmDes"), m_form.Connection(), db::adLockReadOnly);
    const qint32 slotX[] = {3100, 4350, 5600, 6850, 8100};
    int printed = 0;
    bool overflowed = false;
    QString last;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const Variant emDes = rows->Fields(QStringLiteral("EmDes")).Value();
        if (IsNull(emDes))
            continue;
        const QString code = Text(emDes);
        // Case is ignored. The count keeps the very first row from being taken for a repeat while
        // no code has been stored yet.
        const bool repeat = code.compare(last, Qt::CaseInsensitive) == 0 && printed > 0;
        // Repeats never take a slot, but in the overflow they are dropped only on request. The
        // codes A, A, B, C, D, E, E, F fill the slots with A to E; the second E is then an
        // overflow entry unless distinctOverflow is set, and F is one in either case.
        if (printed < 5) {
            if (repeat)
                continue;
            Value(slotX[printed++], y, Formatted(table, QStringLiteral("EmDes"), rows));
            last = code;
            continue;
        }
        if (distinctOverflow && repeat)
            continue;
        if (!overflowed) {
            overflowed = true;
            Note(noteX, noteY);
        }
        AddOverflow(4, QStringLiteral("b"), QString(), QStringLiteral("EMISSION DESIGNATORS"),
                    Formatted(table, QStringLiteral("EmDes"), rows));
        last = code;
    }
    modAdoUtilities::ReleaseRecordset(rows);
    m_form.LoadItemInfoForTable(QStringLiteral("Certification"));
    return overflowed;
}

// Prints the remarks one below another as long as there is room above the bottom, then sends the
// others whole to the overflow. It returns the y reached, which is the given one when there are no
// remarks.
qint32 GeneralInfoSheet::Remarks(qint32 captionEndX, qint32 y, qint32 remarkX, qint32 bottom,
                                 const QString& remarkKind, int itemNum, qint32 lead)
{
    RecordsetPtr rows = OpenRows(QStringLiteral("Select * from CertificationRemark where [CertificationID] = ") +
                                     modAdoUtilities::SqlLiteral(m_form.CertificationId) +
                                     QStringLiteral(" order by Ord"),
                                 m_form.Connection(), db::adLockReadOnly);
    if (rows->IsEOF()) {
        modAdoUtilities::ReleaseRecordset(rows);
        return y;
    }
    // The letter covers all remarks, including those that end up in the overflow. The same
    // recordset is handed over here, so the loop below starts again from the first row.
    const QString letter =
        m_form.GetHighestClassOfRows(rows, QStringLiteral("Remark"), QStringLiteral("CertificationRemark"));
    Value(captionEndX + 100, y, QStringLiteral("(") + letter + QStringLiteral(") "));
    Doc().SetFontBold(false);
    // The lead is added once, before the first remark; each printed remark then adds its own 200.
    y += lead;
    bool full = false;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
        // A blank remark takes neither space on the page nor an entry in the overflow.
        if (Blank(rows->Fields(QStringLiteral("Remark")).Value()))
            continue;
        const QString remark =
            Formatted(QStringLiteral("CertificationRemark"), QStringLiteral("Remark"), rows).trimmed();
        if (!full) {
            y += 200;
            // Lines are counted at 225 units with two held back. With 3000 units left, 13.33 less
            // 2 rounds to 11 lines; with 700 left, 1.11 rounds to 1, which is too few, and the
            // remark goes to the overflow.
            const int free = int(RoundHalfEven((bottom - y) / 225.0 - 2));
            if (free > 1) {
                Doc().SetCurrentX(remarkX);
                m_form.MemoToPrint = 0;
                y = m_form.PrintRemarks(remarkX, y, remark, m_classIndex, remarkKind, free, m_overflow, full);
                continue;
            }
            // Once set this stays set, so a short remark further on is not fitted in ahead of a
            // longer one that had to go, and the order is kept.
            full = true;
        }
        AddOverflow(itemNum, QString(), Variant(), QStringLiteral("REMARKS"), remark);
    }
    modAdoUtilities::ReleaseRecordset(rows);
    return y;
}
