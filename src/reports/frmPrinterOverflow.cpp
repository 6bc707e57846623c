// The data overflow page: the values that did not fit their boxes on a general information or
// application form page, each item under its number and name, values in columns, lettered
// sub-items in rows and long texts wrapped over as many pages as they need.
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "shared/DialogService.h"

#include <cmath>
#include <vector>

using namespace reportkind;

using reportvalue::Text;

namespace {

// Prints overflow rows of a form under item headings, in columns whose shape Layout picks by form
// and item. PrintDataOverflowPage walks the rows once and compares each with the one before, so
// the rows of an item must come together. Short values are printed directly; items with a longKind
// go to PrintLongOverflowText, which wraps them and carries the remainder onto further pages. Both
// start pages through StartOverflowPage and then set their own tops to 1500, the position it
// leaves. LineHeight is the step shared by the room calculations and the positions.
constexpr qint32 LineHeight = 225;

// Shape of one item's output: lines is the number of lines in a block, lettered puts a value on
// the line of its letter, noRepeats drops a row equal to the one before, and subLabels holds the
// captions printed at the left of each block.
struct ItemLayout {
    int firstX = 700;
    int distance = 3500;
    int columns = 3;
    int lines = 1;
    bool lettered = false;
    bool noRepeats = false;
    QString longKind;   // empty: not a long text
    std::vector<const char*> subLabels;
};

ItemLayout Plain(int columns, int firstX = 700, int distance = 3500)
{
    ItemLayout l;
    l.columns = columns;
    l.firstX = firstX;
    l.distance = distance;
    return l;
}

// firstLetter matters only for item 4 of DARE, KYE and FC: if the item's first row has letter a,
// it gets wide columns, otherwise columns that begin at 1000 and stand 2000 apart.
ItemLayout Layout(const QString& kind, int item, const QString& firstLetter)
{
    auto make = [](int firstX, int distance, int columns, int lines, bool lettered, bool noRepeats,
                   const char* longKind = nullptr) {
        ItemLayout l;
        l.firstX = firstX;
        l.distance = distance;
        l.columns = columns;
        l.lines = lines;
        l.lettered = lettered;
        l.noRepeats = noRepeats;
        if (longKind)
            l.longKind = QLatin1String(longKind);
        return l;
    };
    const bool letterA = firstLetter.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0;
    if (Is(kind, "TX")) {
        switch (item) {
        case 11: return make(700, 0, 1, 1, false, true);
        case 12: return make(700, 3500, 3, 6, true, false);
        case 18: {
            ItemLayout l = make(3500, 3500, 2, 5, true, false);
            l.subLabels = {"a. RATE", "b. WIDTH", "c. RISE TIME", "d. FALL TIME", "e. COMP RATIO"};
            return l;
        }
        case 19: return make(700, 3500, 3, 1, true, false);
        case 21: return make(1000, 0, 1, 1, false, false);
        case 24: return make(700, 0, 1, 1, true, false, "TxRemark");
        default: return Plain(3);
        }
    }
    if (Is(kind, "RX")) {
        switch (item) {
        case 10:
        case 11: return make(700, 3500, 3, 4, true, false);
        case 12: return make(700, 3500, 3, 1, true, false);
        case 17: {
            ItemLayout l = make(3500, 0, 1, 4, true, false);
            l.subLabels = {"a. SENSITIVITY", "b. CRITERIA", "c. NOISE FIGURE", "d. NOISE TEMPERATURE"};
            return l;
        }
        case 21: return make(700, 0, 1, 1, true, false, "RxRemark");
        default: return Plain(3);
        }
    }
    if (Is(kind, "ANT")) {
        switch (item) {
        case 2:
        case 3: return make(700, 0, 1, 1, false, false);
        case 10: return make(700, 0, 1, 1, true, false, "AntRemark");
        default: return Plain(3);
        }
    }
    if (Is(kind, "DARE")) {
        switch (item) {
        case 4: return letterA ? make(700, 3500, 3, 1, false, true) : make(1000, 2000, 3, 1, false, true);
        case 5:
        case 6:
        case 10: return make(700, 3500, 3, 1, true, false, "DAREMemo");
        case 9: return make(700, 0, 1, 1, true, false, "DAREMemo");
        case 13: return make(700, 0, 1, 1, false, false);
        case 17: return make(700, 1500, 5, 1, false, false);
        default: return Plain(3);
        }
    }
    if (IsAny(kind, {"KYE", "FC"})) {
        const bool kye = Is(kind, "KYE");
        if (item == 4)
            return letterA ? make(700, 4000, 3, 1, false, true) : make(1000, 2000, 3, 1, false, true);
        if (kye) {
            switch (item) {
            case 6: return make(700, 3500, 3, 1, true, false, "KYEMemo");
            case 12: return make(700, 0, 1, 1, true, false, "KYEMemo");
            case 10: return make(3000, 3000, 3, 2, false, true);
            case 13: return make(700, 0, 1, 1, true, false, "KYERemark");
            default: return make(700, 0, 1, 1, false, false);
            }
        }
        switch (item) {
        case 6:
        case 7:
        case 9: return make(700, 0, 1, 1, true, false, "FCMemo");
        case 13: return make(700, 0, 1, 1, true, false, "FCRemark");
        default: return make(700, 0, 1, 1, false, false);
        }
    }
    return Plain(3);
}

qint32 BottomOf(const QString& kind, qint32 defaultBottom)
{
    if (IsAny(kind, {"KYE", "DARE"}))
        return 13000;
    if (Is(kind, "FC"))
        return 11800;
    if (IsAny(kind, {"TX", "RX", "ANT"}))
        return 13600;
    return defaultBottom;
}


// Keeps two lines in reserve: with bottom 13600 and y 12925, 675 / 225 - 2 gives 1, which
// PrintLongOverflowText treats as no room, as it asks for more than one.
int LinesLeft(qint32 bottom, qint32 y)
{
    return int(std::lround(double(bottom - y) / LineHeight - 2));
}

} // namespace

// Leaves the document at 1500 below the page header, and callers set their own y and block top to
// the same number. For Summary it returns before the border and header, so the position is not
// set.
void frmPrinter::StartOverflowPage(const QString& kind)
{
    print::PrintDoc& d = m_doc;
    const bool newPage = m_profile->formBreaksStartPage;
    // The compliance form draws its overflow pages onto the page in hand, each with its footer.
    if (!newPage || FooterDrawnOnPage != d.CurrentPage())
        PrintFooter(kind, QString(), PageClassLevel, false);
    if (newPage)
        d.NewPage();
    if (Is(kind, "Summary")) {
        // A summary's overflow is only named, on the hidden document.
        print::PrintDoc& hidden = m_hidden;
        hidden.SetFontBold(false);
        hidden.SetCurrentX(800);
        hidden.PrintText(kind);
        hidden.PrintText(QStringLiteral(" Data Overflow Page"));
        return;
    }
    if (newPage)
        DrawPageBorder();
    else
        SkipPageBorder();
    PrintPageHeader(kind, PageClassLevel);
    d.SetCurrentY(1500);
}

void frmPrinter::PrintDataOverflowPage(const RecordsetPtr& rows, const QString& kind, int classIndex)
{
    print::PrintDoc& d = m_doc;
    const qint32 bottom = BottomOf(kind, m_profile->bottomLimit);
    const QString fontName = d.FontName();
    const QString pageKindOF = kind + QStringLiteral("OF");
    bool firstLongText = true;
    int prevNumber = 0;
    QString prevName, prevLetter, prevData;
    // Lowest position reached so far, from which the next block starts; it goes back up only with
    // a new page.
    qint32 blockTop = 0;
    qint32 rowTop = 0;   // the top of the current block's first line; kept from row to row
    int column = 0;
    int prevLetterIndex = 0;
    ItemLayout layout;
    std::vector<int> columnX;
    auto setY = [&](qint32 y) { d.SetCurrentY(y); };
    auto y = [&]() { return qint32(d.CurrentY()); };

    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
        const int number = int(CLng(rows->Fields(QStringLiteral("ItemNum")).Value()));
        const QString letter = Text(rows->Fields(QStringLiteral("ItemLetter")).Value());
        const QString name = Text(rows->Fields(QStringLiteral("ItemName")).Value());
        const QString data = Text(rows->Fields(QStringLiteral("ItemData")).Value());
        bool pageBreak = prevNumber == 0;
        bool newBlock = false;
        // Item 4 of KYE, DARE and FC can hold several names under one number, so there a change of
        // name also starts a new heading and layout.
        bool newItem = number != prevNumber ||
                       (IsAny(kind, {"KYE", "DARE", "FC"}) && number == 4 && name != prevName);
        const bool sameItem = !newItem;
        if (newItem) {
            layout = Layout(kind, number, letter);
            columnX.clear();
            for (int c = 0; c < layout.columns; ++c)
                columnX.push_back(layout.firstX + c * layout.distance);
            newBlock = true;
        }
        // Only neighbours are compared, so an equal value further on is printed again. Case is
        // ignored in the data but not in the letter.
        if (layout.noRepeats && sameItem && letter == prevLetter && data.compare(prevData, Qt::CaseInsensitive) == 0) {
            prevNumber = number;
            prevName = name;
            prevLetter = letter;
            prevData = data;
            continue;
        }
        if (!layout.lettered && sameItem && letter != prevLetter) {
            newBlock = true;
            Dialogs().Beep();
        }
        int letterIndex = 1;
        if (layout.lettered && !letter.isEmpty())
            letterIndex = letter.at(0).toLower().unicode() - u'a' + 1;
        // In a lettered layout, a letter that does not come after the previous one opens the next
        // column: a, b, c, a puts the second a at the top of column 2. Other layouts move one
        // column with each value. Past the last column a new block starts underneath.
        if (!newBlock) {
            if (!layout.lettered || letterIndex <= prevLetterIndex)
                ++column;
            if (column > layout.columns)
                newBlock = true;
        }
        if (newBlock) {
            column = 1;
            const bool furtherBlock = !newItem && layout.lettered && layout.lines > 1;
            // A block's lines must fit before it is begun. TX item 12 as a new item needs 6 * 225
            // + 225 = 1575, so from a blockTop of 12100 it would reach 13675, past 13600, and goes
            // to a new page. Setting newItem then makes the heading print there too.
            qint32 need = LineHeight * layout.lines;
            if (newItem)
                need += LineHeight;
            if (furtherBlock)
                need += LineHeight;
            if (!layout.longKind.isEmpty())
                need += 450;
            if (blockTop + need > bottom) {
                pageBreak = true;
                newItem = true;
            }
            rowTop = furtherBlock ? blockTop + LineHeight : blockTop;
        }
        if (pageBreak) {
            StartOverflowPage(pageKindOF);
            rowTop = blockTop = 1500;
        }
        if (newItem) {
            setY(rowTop);
            if (y() != 1500)
                d.DrawLine(415, y(), 11825, y());
            setY(y() + 100);
            d.SetCurrentX(500);
            d.SetFontBold(true);
            d.SetFontSize(8);
            const bool nameOnly = Is(kind, "RX") && (number == 22 || number == 23);
            d.PrintText(nameOnly ? name : QString::number(number) + QStringLiteral(". ") + name);
            d.SetFontBold(false);
            // The number decides: a page break between two rows of the same number is marked as a
            // continuation.
            if (pageBreak && number == prevNumber)
                d.PrintText(QStringLiteral(" (continued)"));
            setY(y() + 200);
            rowTop = blockTop = y();
        }
        if (newBlock && !layout.subLabels.empty()) {
            setY(rowTop);
            d.SetFontBold(true);
            for (const char* label : layout.subLabels) {
                d.SetCurrentX(700);
                d.PrintText(QLatin1String(label));
                setY(y() + LineHeight);
            }
            d.SetFontBold(false);
            // The captions keep their lines even when few values follow, so the next block cannot
            // print over them.
            blockTop = qMax(blockTop, y());
        }
        setY(rowTop + (letterIndex - 1) * LineHeight);
        // The clamp keeps the index inside columnX, which is never empty because every layout has
        // at least one column.
        d.SetCurrentX(columnX.at(size_t(qBound(1, column, int(columnX.size())) - 1)));
        if (!layout.longKind.isEmpty()) {
            qint32 top = blockTop;
            qint32 cur = y();
            PrintLongOverflowText(data, layout.longKind, pageKindOF, bottom, number, letter, name, firstLongText, cur,
                                  top, classIndex);
            setY(cur);
            blockTop = top;
        } else {
            d.PrintText(data);
            setY(y() + LineHeight);
        }
        blockTop = qMax(blockTop, y());
        prevLetterIndex = letterIndex;
        prevNumber = number;
        prevName = name;
        prevLetter = letter;
        prevData = data;
    }
    d.SetFontName(fontName);
}

void frmPrinter::PrintLongOverflowText(const QString& value, const QString& longKind, const QString& pageKindOF,
                                       qint32 bottom, int number, const QString& letter, const QString& name,
                                       bool& firstLongText, qint32& y, qint32& blockTop, int classIndex)
{
    print::PrintDoc& d = m_doc;
    const QString fontName = d.FontName();
    QString prefix, text;
    // A value that starts with Cont keeps ten characters as its prefix, others four: "Cont. (x)
    // rest" splits into "Cont. (x) " and "rest", and "(x) rest" into "(x) " and "rest".
    if (value.left(4).compare(QLatin1String("Cont"), Qt::CaseInsensitive) == 0) {
        prefix = value.left(10);
        text = value.mid(10);
    } else {
        prefix = value.left(4);
        text = value.mid(4).trimmed();
    }
    text = text.trimmed();
    int lines = LinesLeft(bottom, y);
    // The first long text starts right where the caller placed it; later ones step down a line
    // first. The flag lives in the caller, so it holds across rows.
    if (lines > 1) {
        if (firstLongText)
            firstLongText = false;
        else
            AdvanceLine(y, longKind, classIndex);
    } else {
        StartOverflowPage(longKind);
        y = blockTop = 1500;
        lines = LinesLeft(bottom, y);
    }
    d.SetCurrentY(y);
    d.SetCurrentX(800);
    // PrintLocation sets this shared flag to have PrintWrappedText count lines, so it is cleared
    // here before text is to be printed.
    CountingLines = false;
    d.SetFontName(QStringLiteral("Courier New"));
    d.PrintText(prefix);
    if (!m_profile->overflowLongTexts) {
        // The lead alone, on a line of its own.
        d.SetFontName(fontName);
        y += LineHeight;
        d.SetCurrentY(y);
        return;
    }
    PrintWrappedText(qint32(d.CurrentX()), y, text, 95, pageKindOF, classIndex, lines);
    d.SetFontName(fontName);
    // MemoToPrint holds the 1-based position at which the unprinted text begins: 96 makes rest
    // start at index 95. Zero, or a value equal to the text's length, counts as finished.
    if (MemoToPrint > 0 && MemoToPrint != text.size()) {
        QString rest = text.mid(MemoToPrint - 1).trimmed();
        while (MemoToPrint > 0) {
            lines = LinesLeft(bottom, y);
            // With no room left, the new page repeats number, letter and name, and y and blockTop
            // go back to 1500, so the caller also continues from this page.
            if (lines <= 1) {
                StartOverflowPage(pageKindOF);
                y = blockTop = 1500;
                d.SetCurrentY(y);
                d.SetFontBold(true);
                d.SetCurrentX(500);
                d.PrintText(QString::number(number) + QStringLiteral(". ") + letter + u' ' + name);
                d.SetFontBold(false);
                d.PrintText(QStringLiteral(" (continued)"));
                AdvanceLine(y, longKind, classIndex);
                d.SetCurrentY(y);
                d.SetCurrentX(500);
                if (!prefix.startsWith(QLatin1String("Cont"))) {
                    d.SetFontName(QStringLiteral("Courier New"));
                    d.PrintText(QStringLiteral("Cont."));
                    d.SetFontName(fontName);
                    AdvanceLine(y, longKind, classIndex);
                }
            }
            d.SetCurrentY(y);
            d.SetCurrentX(800);
            d.SetFontName(QStringLiteral("Courier New"));
            d.PrintText(prefix);
            // The rest wraps in the same column as the text before it, just right of the prefix.
            const qint32 column = qint32(d.CurrentX());
            lines = LinesLeft(bottom, y);
            AdvanceLine(y, longKind, classIndex);
            PrintWrappedText(column, y, rest, 95, pageKindOF, classIndex, lines);
            d.SetFontName(fontName);
            // The position now counts within rest, not within the whole text, so the cut is taken
            // from rest. At 0 nothing remains and the loop ends.
            if (MemoToPrint >= 1) {
                const QString left = rest.mid(MemoToPrint - 1);
                // A text that no longer shortens would never end.
                if (left.size() >= rest.size())
                    break;
                rest = left;
            }
        }
    }
    d.SetFontName(fontName);
    d.SetCurrentY(y);
}
