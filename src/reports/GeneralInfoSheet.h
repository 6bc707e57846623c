#pragma once
// The drawing idioms the three general information sheets share: ruled boxes, captions,
// values with their class marker, check boxes, wrapped values cut to their box, the slot lists
// of frequencies and emission designators, and the remarks, all writing what does not fit to
// the overflow table the frame prints after the sheet.
#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"
#include "reports/ReportValues.h"

#include <QString>

class frmPrinter;
namespace print {
class PrintDoc;
}

class GeneralInfoSheet {
public:
    // Empties the overflow table and opens it for adding; works out the mode source.
    GeneralInfoSheet(frmPrinter& form, int classIndex);
    ~GeneralInfoSheet();
    GeneralInfoSheet(const GeneralInfoSheet&) = delete;
    GeneralInfoSheet& operator=(const GeneralInfoSheet&) = delete;

    frmPrinter& Form() { return m_form; }
    print::PrintDoc& Doc();
    RecordsetPtr& Overflow() { return m_overflow; }
    const QString& ModeSource() const { return m_modeSource; }
    int ClassIndex() const { return m_classIndex; }
    const QString& CertKey() const { return m_certKey; }
    const RecordsetPtr& Cert() const;
    // A field of the certification row.
    Variant Field(const char* name) const;
    // The certification field formatted with its class marker ("" for Null).
    QString Formatted(const char* field);
    QString Formatted(const QString& table, const QString& field, const RecordsetPtr& row);

    void Rule(qint32 y, qint32 x1 = 415, qint32 x2 = 11825);
    // Arial 8 bold at (x, y); the print position stays at the caption's end.
    void Caption(qint32 x, qint32 y, const QString& text);
    // Arial 8 not bold at (x, y), bold again after it; set smaller where it would run past the
    // frame, and with a bottom (the row's next rule) wrapped within the row where even the
    // smallest size would.
    void Value(qint32 x, qint32 y, const QString& text, qint32 bottom = 0);
    // The caption's end plus a gap.
    qint32 AfterCaption(qint32 gap);
    // "(See Data Overflow Page)" or another note in 6 point, then 8 point; the position kept.
    void Note(qint32 x, qint32 y, const QString& text = QStringLiteral("(See Data Overflow Page)"));
    // An empty square drawn as an outline, and its cross.
    void Box(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    void Cross(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    // A row of the overflow table; an invalid letter or tag is left unset.
    void AddOverflow(int itemNum, const Variant& letter, const Variant& tag, const QString& name, const QString& data);

    // A wrapped value: its marker at markerX, the rest from just after it, at most maxLines lines
    // of width characters. When it does not fit, the note goes to (noteX, noteY) and the rest to
    // an overflow row. Returns the y the writer stopped at.
    qint32 WrappedValue(const QString& formatted, qint32 markerX, qint32 y, int width, const QString& memoKind,
                        int maxLines, qint32 noteX, qint32 noteY, int itemNum, const Variant& letter,
                        const Variant& tag, const QString& itemName, int markerLength = 4, qint32 markerGap = 0);

    // Frequencies: three slots on line y, the legend and the note 200 above.
    void FrequencySlots(qint32 y, qint32 legendX, qint32 noteX, qint32 legacyDataId, const QString& remarksNote = {});
    // Emission designators: five slots on line y. A repeated designator among the overflow rows
    // is written again unless distinctOverflow. Returns true when any row overflowed.
    bool DesignatorSlots(qint32 y, qint32 noteX, qint32 noteY, qint32 legacyDataId, bool distinctOverflow);
    // The certification's remarks from y down to the bottom, under their class marker on the
    // caption line y, the first `lead` below it; what does not fit goes to the overflow table in
    // order. Returns the y below the last remark.
    qint32 Remarks(qint32 captionEndX, qint32 y, qint32 remarkX, qint32 bottom, const QString& remarkKind, int itemNum,
                   qint32 lead = 0);

private:
    frmPrinter& m_form;
    int m_classIndex;
    QString m_modeSource;
    QString m_certKey;
    RecordsetPtr m_overflow;
    // A sheet can write thousands of overflow rows: they are stored at once.
    reportvalue::WritesTogether m_writes;
};
