#pragma once
// One full-record page of a transmitter, receiver or antenna while it is drawn: the record row,
// its key, the page kind and class, the running y, and the idioms the three pages share (caption
// and value rows, presence tests, closing a row of boxes, section bands, the contents row, the
// other nomenclatures, status rows, remarks and curve blocks).
#include "reports/frmPrinter.h"

#include <QHash>
#include <QString>

#include <functional>

namespace recordpage {

// Presence tests of a field of the row on which `rs` stands.
bool IsText(const RecordsetPtr& rs, const QString& field, bool trimmed = false);
bool IsNumber(const RecordsetPtr& rs, const QString& field, bool trimmed = false);
bool NotNull(const RecordsetPtr& rs, const QString& field);
bool IsTrue(const RecordsetPtr& rs, const QString& field);
// Texts compared with a word without regard to case.
bool SameText(const QString& text, const char* word);

// The marker of a record's or curve's class letter; a top secret one keeps its marking.
QString RecordMarker(const QString& letter);

// The letter inside a formatted value's class marker (its second character).
QString MarkerLetter(const QString& formatted);

class RecordPage {
public:
    RecordPage(frmPrinter& form, const RecordsetPtr& row, const QString& table, const QString& idField,
               const QString& word, const QString& kind, int level);

    frmPrinter& form;
    print::PrintDoc& doc;
    RecordsetPtr row;
    QString table;
    QString word;      // "Transmitter", "Receiver" or "Antenna"
    QString kind;      // the page kind
    int level;         // the record class handed on
    QString key;       // the record row's SqlKey
    QString id;        // the record's id as a number, for the child queries
    qint32 y = 1600;
    RecordsetPtr index;   // the table of contents rows
    QHash<QString, RecordsetPtr> children;   // ChildRows' reads, by their query

    // ---- data ----
    RecordsetPtr Rows(const QString& sql) const;
    // The rows of a child table that belong to one parent (`parentField` = parentId), out of
    // all the record's rows of that table: `allSql` (the record's id in place of %1) is read once per
    // page, and each parent's rows are a filter on them, in the order the table gives them. The
    // rows stay with the page: callers do not release them.
    RecordsetPtr ChildRows(const QString& allSql, const QString& parentField, const QString& parentId);
    // The number of a row's id field, for a query; a row without one throws.
    static QString IdOf(const RecordsetPtr& rs, const QString& field);
    QString Fmt(const QString& tbl, const QString& field, const QString& rowKey, const RecordsetPtr& rs);
    QString Own(const QString& field) { return Fmt(table, field, key, row); }
    QString KeyOf(const QString& tbl, const RecordsetPtr& rs) const;

    // ---- drawing ----
    void Caption(qint32 x, const QString& text, qint32 at = -1, bool underline = false);
    void Value(qint32 x, const QString& text, qint32 at = -1);
    void Advance(const QString& k = QString(), bool force = false);
    void Across(qint32 at);
    void Divider(qint32 top, qint32 bottom);
    qint32& RowTop() { return form.SectionTopY; }
    // Line advance, rule across the box at the new y, divider from the row top.
    void Close(const QString& k = QString());
    // The same, but at the top of a page only the divider, from 100 above the row top.
    void CloseTopAware();
    // When n twips no longer fit: a forced break, a rule at the new y and the row top there.
    void RoomTest(qint32 n);
    // The filled band with its centred title (no line advance).
    void FilledBand(qint32 width, const QString& title);
    // The section band: optional six-line test, the filled band, two line advances, row top.
    void Band(qint32 width, const QString& title, bool sixLineTest);
    // A value through the memo writer; the running y takes its result.
    void Memo(qint32 x, const QString& text, int width, const QString& k = QString(), qint32 captionX = 0,
              const QString& caption = QString(), bool lineAfterCaption = false, bool bold = false,
              qint32 captionTabX = 0);
    // Footer, new page, border and header of the page kind; y where the header ended.
    void BreakHere();
    // Before a frequency section that starts below y 13425: footer, new page, border and header,
    // and y 1600.
    void BreakBeforeFrequencies();

    // ---- shared blocks ----
    // The contents row of the page and the record's findings.
    void IndexRowAndFindings(const QString& pageType, const QString& appTitle, const QString& nomenclature,
                             const QString& idField);
    // Other nomenclatures two to a box row (organisation login only).
    void OtherNomenclatures(const QString& sql, const QString& childTable, bool advanceBeforeCaption);
    // "DARE Approval Status:" / "Coordination ID:" and the two dates.
    QString StoredDate(const QString& field) const;
    // The remarks block; `reduceByTwo` for the receiver and transmitter pages.
    void Remarks(const QString& sql, const QString& remarkTable, bool reduceByTwo, bool ruleFirst);
    // The footer of a record printed on its own.
    void Exit();

    // ---- curve blocks ----
    struct CurveSpec {
        QString pointsSql;        // the id is appended
        QString pointTable;
        QString sort;
        QString bandTitle;
        qint32 bandWidth = 9000;
        QString complianceTitle;
        QString complianceKey;    // the key text of the findings, id appended
        QString pictureKey;       // the key text of the picture, id appended
        QString configuration;
        qint32 tail = 675;        // the block ends at table top + h - tail
        // The points, findings and picture keys of a curve table ("TxHarmonicCurve") whose id
        // field is the table's name followed by "ID"; the band and the rest are the caller's.
        static CurveSpec For(const QString& curveTable, const QString& configuration, const QString& sort);
    };
    // One curve block of the curve row on which `curve` stands; false (nothing drawn) for a curve
    // without points. `body` draws the table from the table top on and returns nothing.
    bool CurveBlock(const RecordsetPtr& curve, const QString& curveTable, const QString& idField,
                    const CurveSpec& spec,
                    const std::function<void(const RecordsetPtr& points, const QString& letter)>& body);

private:
    // The last caption: its line, its x and where it ended, so that a value behind it on its line
    // starts clear of it.
    qint32 m_captionLine = -1;
    qint32 m_captionX = 0;
    double m_captionEnd = 0;
};

// The three pages, drawn from y 1600 on; each leaves the running y after its last line.
void AntennaRecord(RecordPage& page);
void ReceiverRecord(RecordPage& page);
void ReceiverFrequencies(RecordPage& page);
void TransmitterRecord(RecordPage& page);
void TransmitterFrequencies(RecordPage& page);
void TransmitterEmissions(RecordPage& page, const RecordsetPtr& frequency);
void TransmitterFundamentalAndPulse(RecordPage& page, const RecordsetPtr& modulation);

} // namespace recordpage
