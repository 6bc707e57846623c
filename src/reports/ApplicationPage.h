#pragma once
// One equipment application form page while it is drawn: the equipment row, its key and class,
// the overflow rows of the page, and the drawing idioms every item of the form uses (labels,
// rules, check boxes, the overflow note, value texts split into class marker, number and unit).
#include "reports/frmPrinter.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace db {
class TableInserter;
}

namespace apppage {

// A formatted value split into its class marker ("(U) ", "(C) ", "(S) ", "(T) ", any case) and the
// rest. A text that does not begin with a marker has none: the whole text is the rest.
struct Marked {
    QString marker;
    QString rest;
};
Marked SplitMarker(const QString& formatted);

// The text before and after the first blank: a number and its unit. A text without a blank is all
// number.
struct NumberUnit {
    QString number;
    QString unit;
};
NumberUnit SplitNumber(const QString& text);

// The text the wrap routine measures and counts positions in: trimmed, its class marker dropped.
QString WrappedPart(const QString& text);

// The number and unit of a formatted value, its class marker left out.
NumberUnit ValueParts(const QString& formatted);

// A number part read as a number (a leading class marker is dropped first); false when it is no
// number, so that the caller leaves its cell empty.
bool ReadNumber(const QString& text, double& value);

// A computed number as the form writes it: a blank for a sign when not negative, "." as the
// point, no zero before the point below 1, no trailing zeros (" .5", " 25", "-3").
QString ShortNumber(double value);

// A number as a plain decimal text (15 significant digits, no trailing zeros, no blank for a sign).
QString PlainNumber(double value);

// The class letter of a formatted text (the letter inside its marker), "" when it has none.
QString ClassLetterOf(const QString& formatted);

// The higher of two class letters, U < C < S < T; anything else counts as U.
QString HigherClassLetter(const QString& a, const QString& b);

// A text compared with a word without regard to case.
bool Same(const QString& a, const char* word);

class Page {
public:
    // Empties the overflow table, opens the page's overflow rows and works out the equipment's key
    // text and highest class.
    Page(frmPrinter& form, const RecordsetPtr& equipment, const QString& table, const QString& idField,
         const QString& overflowOrder);
    // A page that did not finish takes back the overflow rows it wrote.
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    // Stores the page's overflow rows and closes them, for the frame's overflow page.
    void Finish();

    frmPrinter& form;
    print::PrintDoc& doc;
    RecordsetPtr equipment;
    QString table;
    QString key;          // the equipment row's SqlKey
    QString id;           // the equipment ID as an SQL literal, for the queries
    int classIndex = 1;   // the equipment's highest class
    RecordsetPtr overflow;
    // The form writes long values whole, every caption and rule (its profile's
    // applicationPagesWhole); else their first four characters only.
    const bool whole;
    // Rules, dividers and crosses are drawn; the compliance form's antenna page draws none.
    bool drawsLines = true;

    // ---- drawing ----
    double X() const { return doc.CurrentX(); }
    qint32 Y() const { return qint32(doc.CurrentY()); }
    void SetX(double x) { doc.SetCurrentX(x); }
    void SetY(double y) { doc.SetCurrentY(y); }
    void MoveY(double dy) { doc.SetCurrentY(doc.CurrentY() + dy); }
    void Bold(bool on) { doc.SetFontBold(on); }
    void Print(const QString& text) { doc.PrintText(text); }
    void PrintAt(double x, double y, const QString& text);
    // A bold label at (x, y); bold stays on.
    void Label(double x, double y, const QString& text);
    // A value in regular type at (x, y); bold comes back as it was.
    void Value(double x, double y, const QString& text);
    void Line(double x1, double y1, double x2, double y2)
    {
        if (drawsLines)
            doc.DrawLine(x1, y1, x2, y2);
    }
    void HalfRule(double y) { Line(form.BorderLeft, y, 5925, y); }
    void RightRule(double y) { Line(5925, y, form.BorderRight, y); }
    void FullRule(double y) { Line(form.BorderLeft, y, form.BorderRight, y); }
    // Ends an item: bold on, its rule at `ruleY`, and the next label's place 100 below at `nextX`.
    enum RuleKind { Half, Right, Full };
    void CloseItem(double ruleY, RuleKind kind, double nextX);
    // "(See Data Overflow Page)" in 6 pt regular at (x, y); size and bold come back; y stays.
    void OverflowNote(double x, double y);
    // A hollow 300 by 300 check box, and its X.
    void Box(double x, double top);
    void Cross(double x, double top);

    // ---- data ----
    RecordsetPtr Rows(const QString& sql) const;
    // The formatted field of the row on which `rows` stands (its key made for `table`).
    QString Format(const QString& table, const QString& field, const RecordsetPtr& rows);
    // A formatted field whose text depends on its value alone (a curve point's level or offset),
    // with its number and unit read: equal values are formatted and read once per page. A text
    // that carries a class marker is not kept, since the marker belongs to its row. The answer
    // holds until the next call.
    struct FormattedNumber {
        QString text;
        NumberUnit parts;        // ValueParts of the text
        bool isNumber = false;   // ReadNumber of its number part
        double number = 0;
    };
    const FormattedNumber& NumberByValue(const QString& table, const QString& field, const RecordsetPtr& rows);
    // The formatted field of the equipment row.
    QString Own(const QString& field) { return Format(table, field, equipment); }
    void AddOverflow(int item, const QString& letter, const QString& name, const QString& data, bool withTag = true);

    // The remarks item that ends every page: label at (500, y), the remarks below it, what does
    // not fit to the overflow page.
    void Remarks(double y, const QString& label, const QString& remarkTable, const QString& kind, int item,
                 int minLines, bool skipBlank);

private:
    bool m_writing = false;   // the overflow rows are written in one transaction
    std::unique_ptr<db::TableInserter> m_overflowRows;   // AddOverflow's rows, one prepared INSERT
    struct ValueTexts {
        QHash<quint64, FormattedNumber> numbers;   // by the bits of a floating-point value
        QHash<QString, FormattedNumber> others;    // by the value's text
    };
    QHash<std::pair<QString, QString>, ValueTexts> m_byValue;   // by table and field as named
    FormattedNumber m_marked;
};

// The child rows of many parent rows read in one query instead of one query per parent: each
// parent's rows in the query's order, visited by moving `rows` to them.
class ChildRows {
public:
    // `sql` gives every child row of the page's equipment; `parentField` holds the parent's key.
    ChildRows(const Page& page, const QString& sql, const QString& parentField);
    ~ChildRows();
    ChildRows(const ChildRows&) = delete;
    ChildRows& operator=(const ChildRows&) = delete;
    // The 1-based positions in `rows` of the children of a parent key, in the query's order.
    const QList<long>& Of(const Variant& parentKey) const;
    RecordsetPtr rows;

private:
    QHash<qint64, QList<long>> m_byParent;
};

// Field tests: not Null; not Null and not the empty text (trimmed when asked); a number not Null
// and not 0.
bool HasValue(const RecordsetPtr& rows, const QString& field);
bool Given(const RecordsetPtr& rows, const QString& field, bool trimmed = false);
bool NonZero(const RecordsetPtr& rows, const QString& field);
// A field's value as an SQL literal, for the keys the queries add.
QString Literal(const RecordsetPtr& rows, const QString& field);

} // namespace apppage
