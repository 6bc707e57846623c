// Long values: wrapped in a column counted in characters, carried across pages, cut after a
// number of lines (the rest goes to the overflow page), or only counted.
#include "reports/ReportKinds.h"
#include "reports/frmPrinter.h"

using namespace reportkind;

namespace {

// Prints long text word by word, breaking lines by a count of characters and moving down through
// AdvanceLine, which may turn the page. WrapText does the work and, while CountingLines is set,
// only counts lines. When a line limit stops it, it leaves the 1-based start of the unprinted rest
// in MemoToPrint, or 0 if nothing is left. PrintMemoField counts first, then chooses between this
// page, a new page or a split; PrintRemarks carries the rest to further pages or stores it in an
// overflow row. MemoToPrint is reset by each WrapText call, so it must be read before the next
// one.
struct Limits {
    int bottom;
    int lineHeight;
};

// Gives the lowest usable y and the line height for a kind, in page units. Kinds not named here,
// an empty one too, take the profile's bottom limit; LogMemo stops at 7000 only if the profile
// asks for it.
Limits WrapLimits(const QString& kind, const FrameProfile& profile)
{
    const int lh = Is(kind, "Cert") ? 200 : 225;
    if (IsAny(kind, {"Summary", "AntRemark", "TxRemark", "RxRemark", "TX", "TXOF", "RX", "RXOF", "ANT", "ANTOF"}))
        return {13600, lh};
    if (Is(kind, "Cert"))
        return {12000, lh};
    if (IsAny(kind, {"FCMemo", "FCRemark", "FCOF"}))
        return {11800, lh};
    if (IsAny(kind, {"KYEMemo", "KYERemark", "KYEOF"}))
        return {13000, lh};
    if (Is(kind, "LogMemo") && profile.wrapLogMemoLimit)
        return {7000, lh};
    return {profile.bottomLimit, lh};
}

// Used to decide whether a whole field fits. It is not interchangeable with WrapLimits: "FC" ends
// at 11800 here but takes the profile's limit there.
Limits MemoLimits(const QString& kind, const FrameProfile& profile)
{
    if (IsAny(kind, {"DARE", "DAREOF", "DARELoc", "KYE", "KYEOF", "KYELoc"}))
        return {13000, 225};
    if (IsAny(kind, {"Cert", "CertOF"}))
        return {12000, 200};
    if (IsAny(kind, {"FC", "FCOF"}))
        return {11800, 225};
    return {profile.bottomLimit, 225};
}

// Looks at three characters in either case, so "(u) abc" matches. Callers then cut four, the mark
// and the blank after it.
bool HasClassPrefix(const QString& text)
{
    const QString head = text.left(3).toUpper();
    return head == u"(U)" || head == u"(C)" || head == u"(S)" || head == u"(T)";
}

} // namespace

// Returns what WrapText returns: the new y after printing, or the number of lines while
// CountingLines is set.
double frmPrinter::PrintWrappedText(qint32 x, qint32& y, const QString& text, int width, const QString& kind,
                                    int classLevel, int maxLines)
{
    return WrapText(x, y, text, width, kind, classLevel, maxLines, 0);
}

double frmPrinter::PrintWrappedText(qint32 x, qint32& y, const QString& text, int width, const QString& kind,
                                    int classLevel, int maxLines, int formFlag)
{
    return WrapText(x, y, text, width, kind, classLevel, maxLines, formFlag);
}

// width counts characters, not page units. A maxLines of 0 means no limit; otherwise the print
// pass stops there and leaves the rest to the caller. Each return goes through finish, which
// writes y back and restores the font.
double frmPrinter::WrapText(qint32 x, qint32& y, const QString& text, int width, const QString& kindIn,
                            int classLevel, int maxLines, int formFlag)
{
    print::PrintDoc& d = m_doc;
    // Page headers and footers drawn on the way may change the font, so it is kept here for
    // finish. The size is rounded, so 8.25 comes back as 8.
    const bool italic = d.FontItalic(), bold = d.FontBold();
    const QString fontName = d.FontName();
    const double fontSize = RoundHalfEven(d.FontSize());
    const Limits lim = WrapLimits(kindIn, *m_profile);
    ContinuationMark = IsAny(kindIn, {"Receiver", "Transmitter", "Antenna"});
    QString kind = kindIn.isEmpty() ? QStringLiteral("CertAM") : kindIn;
    // Decides whether one more line follows the text. CertAM gets none. With the profile flag set,
    // Compliance gets one and Summary and Detail kinds do not; without it, Compliance gets none
    // and Summary and Detail kinds get one only while UnmarkedText is on.
    const bool closing = m_profile->wrapComplianceTrailingLine
                             ? !(Is(kind, "CertAM") || HasAny(kind, {"Summary", "Detail"}))
                             : !(Is(kind, "CertAM") || Is(kind, "Compliance") ||
                                 (HasAny(kind, {"Summary", "Detail"}) && !UnmarkedText));
    d.SetCurrentX(x);
    QString t = text.trimmed();
    QString prefix;
    // The mark is taken off before wrapping, so callers can print it themselves and still pass the
    // full text. Positions in MemoToPrint therefore count from the text after the mark.
    if (HasClassPrefix(t)) {
        prefix = t.left(4);
        t = t.mid(4);
    }
    MemoToPrint = 0;
    const bool printing = !CountingLines;
    if (formFlag != 0 && Is(kind, "CertAM")) {
        // In the support-certificate table the text follows the last column line with its mark.
        x = LineSL + 50;
        d.SetCurrentX(x);
        d.SetCurrentY(y);
        if (printing && !prefix.isEmpty()) {
            d.PrintText(prefix);
            // Moving x behind the mark makes the wrapped lines start under the text and not under
            // the mark.
            x = qint32(d.CurrentX());
        }
    }
    // Only read when maxLines is 0. With a bottom of 13000, y at 4000 and a line height of 225, 40
    // lines fit and two are held back, which gives 38.
    double fitLines = maxLines > 0 ? maxLines : RoundHalfEven(double(lim.bottom - y) / lim.lineHeight - 2);
    d.SetCurrentY(y);
    d.SetMarginLeft(x);
    const double lineStart = x;

    // lineLength includes the blank after each word, count is the result of a counting pass, and
    // pageLines starts again on each page.
    int lineLength = 0, count = 0, pageLines = 0;
    auto advance = [&] {
        qint32 cy = qint32(d.CurrentY());
        AdvanceLine(cy, kind, classLevel, false);
        d.SetCurrentY(cy);
        if (ANewPage) {
            // The advance turned the page: its own limits count from there, and the wrapper
            // makes no page break of its own on that page.
            pageLines = 1;
            // A page bottom used as a line count, such as 13600 lines, is far more than a page can
            // hold, so the test against fitLines no longer succeeds.
            fitLines = lim.bottom;
            ANewPage = false;
        } else {
            ++pageLines;
        }
    };
    // A counting pass counts lines as the print pass would advance them and notes where a line
    // limit would have ended the print pass, but goes on counting the whole text.
    bool limitNoted = false;
    // The return value tells the caller whether to stop: true in the print pass, false in the
    // counting pass. Only the first position is kept, since a counting pass may come past the
    // limit many times.
    auto limitReached = [&](qint32 position) {
        if (!limitNoted)
            MemoToPrint = position;
        limitNoted = true;
        return printing;
    };
    auto nextLine = [&] {
        if (printing)
            advance();
        else
            ++pageLines;
    };
    auto finish = [&]() -> double {
        y = qint32(d.CurrentY());
        d.SetFontItalic(italic);
        d.SetFontBold(bold);
        d.SetFontName(fontName);
        d.SetFontSize(fontSize);
        ContinuationMark = false;
        // count holds the moves to a next line, so text that stays on its first line would report
        // 0; it still takes up one line.
        if (count == 0)
            count = 1;
        return printing ? d.CurrentY() : RoundUp(count);
    };
    // Ends the page from inside the wrapper. The footer kind is taken before kind changes, so a
    // KYE page is closed as "KYE" while its continuation is headed as "KYEOF". The caller's string
    // is untouched, as kind is a local copy.
    auto breakPageByCount = [&] {
        QString footerKind = kind;
        if (Is(kind, "KYERemark"))
            footerKind = QStringLiteral("KYE");
        else if (Is(kind, "FCRemark"))
            footerKind = QStringLiteral("FC");
        if (Is(kind, "KYE"))
            kind = QStringLiteral("KYEOF");
        else if (Is(kind, "FC"))
            kind = QStringLiteral("FCOF");
        const int level = m_profile->wrapBreakUsesArgumentLevel ? classLevel : PageClassLevel;
        // AdvanceLine or a caller may already have closed this page; the check avoids a second
        // footer.
        if (FooterDrawnOnPage != d.CurrentPage())
            PrintFooter(footerKind, QString(), level, false);
        d.NewPage();
        if (m_profile->wrapBreakDrawsBorder)
            DrawPageBorder();
        else
            SkipPageBorder();
        PrintPageHeader(kind, level);
        y = BelowHeader(1600);
        d.SetCurrentY(y);
        if (HasAny(kind, {"DARE", "FC", "KYE"})) {
            d.SetCurrentX(500);
            d.PrintText(prefix);
        }
        pageLines = 0;
        // Nothing is held back on a continuation page: with a bottom of 13600 and y at 1600, 12000
        // / 225 gives 53 lines, where the first page would allow 51.
        fitLines = RoundHalfEven(double(lim.bottom - y) / lim.lineHeight);
    };

    const qsizetype n = t.size();
    qsizetype i = 0;
    bool endsWithBreak = false;
    while (i < n) {
        // The next word and the break after it.
        const qsizetype start = i;
        // Two blanks in a row give an empty word between them, which is printed as a single blank,
        // so runs of blanks inside a line are kept.
        while (i < n && t.at(i) != u' ' && t.at(i) != u'\r' && t.at(i) != u'\n')
            ++i;
        const QString word = t.mid(start, i - start);
        if (i >= n)
            break;   // the last word has no break after it
        const bool lineBreak = t.at(i) != u' ';
        const qsizetype breakAt = i;
        // Only two different characters join into one break: CR LF ends one line, while LF LF ends
        // two and leaves a blank line.
        if (lineBreak && i + 1 < n && (t.at(i + 1) == u'\r' || t.at(i + 1) == u'\n') && t.at(i + 1) != t.at(i))
            ++i;   // CR LF or LF CR is one break
        ++i;
        const bool lastChar = i >= n;
        const int wordLength = int(word.size());
        // The blank after the word counts too. With a width of 85 and 80 characters used, a
        // three-letter word stays (84) and a four-letter word wraps (85).
        if (!(lineLength + wordLength + 1 < width)) {
            // Wrap: the word starts the next line.
            nextLine();
            ++count;
            // With maxLines 3, the third wrap brings pageLines to 3 when three lines are written.
            // The word that would open the fourth is not printed; its position, start + 1, begins
            // the rest.
            if (maxLines > 0 && pageLines >= maxLines) {
                if (limitReached(qint32(start + 1)))
                    return finish();
            }
            d.SetCurrentX(lineStart);
            if (printing)
                d.PrintText(word + u' ');
            lineLength = wordLength + 1;
            if (lineBreak) {
                nextLine();
                d.SetCurrentX(lineStart);
                count += 2;
                lineLength = 0;
            }
            if (lastChar && lineBreak)
                endsWithBreak = true;
            continue;
        }
        if (lineBreak) {
            if (printing)
                d.PrintText(word);
            // The print pass stops before moving down, so y stays on the last allowed line. The
            // counting pass notes the same position after its step, in the check further below.
            if (printing && maxLines > 0 && pageLines + 1 >= maxLines) {
                if (limitReached(lastChar ? 0 : qint32(breakAt + 1)))
                    return finish();
            }
            // The wrapper breaks the page itself only here, at a line break in the text. Lines
            // wrapped by width depend on AdvanceLine to turn the page.
            if (printing && maxLines == 0 && pageLines >= fitLines)
                breakPageByCount();
            nextLine();
            ++count;
            if (maxLines > 0 && pageLines >= maxLines) {
                if (limitReached(lastChar ? 0 : qint32(breakAt + 1)))
                    return finish();
            }
            d.SetCurrentX(lineStart);
            lineLength = 0;
            endsWithBreak = lastChar;
            continue;
        }
        if (printing)
            d.PrintText(word + u' ');
        lineLength += wordLength + 1;
    }
    if (printing && endsWithBreak)
        return finish();
    // The last word.
    const qsizetype lastStart = [&] {
        qsizetype s = n;
        while (s > 0 && t.at(s - 1) != u' ' && t.at(s - 1) != u'\r' && t.at(s - 1) != u'\n')
            --s;
        return s;
    }();
    const QString last = t.mid(lastStart);
    // Empty text comes in here through n == 0 and prints nothing, but may still get the closing
    // line.
    if (!last.isEmpty() || n == 0) {
        // No blank follows the last word, so it may fill the line exactly: 80 characters used and
        // a five-letter word fit a width of 85.
        if (!(lineLength + last.size() <= width)) {
            // On the last allowed line the word is left for the rest, without moving down.
            if (maxLines > 0 && pageLines + 1 >= maxLines) {
                if (limitReached(qint32(lastStart + 1)))
                    return finish();
            }
            nextLine();
            ++count;
            d.SetCurrentX(lineStart);
        }
        if (printing && !last.isEmpty())
            d.PrintText(last);
    }
    if (closing) {
        nextLine();
        ++count;
    }
    return finish();
}

// Trims the caller's text in place and returns the y after the field. In the example of a DARE
// field with a count of 2 and a line after the caption, 4 lines are needed: at y 12200 only 3 are
// available and it moves to a new page, at 12000 there are 4 and it may be split, at 11500 there
// are 6 and it is written directly.
qint32 frmPrinter::PrintMemoField(qint32 y, qint32 valueX, QString& text, int width, int& classLevel, qint32 captionX,
                                  qint32 captionTabX, QString& caption, bool underline, bool lineAfterCaption,
                                  QString& kind, bool bold, int maxLines)
{
    print::PrintDoc& d = m_doc;
    text = text.trimmed();
    const Limits lim = MemoLimits(kind, *m_profile);
    CountingLines = true;
    qint32 countY = y;
    const int count = int(PrintWrappedText(valueX, countY, text.mid(4), width, kind, classLevel, maxLines));
    // Must be cleared before anything is written, because WrapText prints nothing while it is set.
    // The counting call worked on countY, so y is still the start of the field.
    CountingLines = false;
    const int needed = count + 1 + (lineAfterCaption ? 1 : 0);
    int available = int((lim.bottom - y) / lim.lineHeight);
    const QString prefix = HasClassPrefix(text) ? text.left(4) : QString();
    const QString body = prefix.isEmpty() ? text : text.mid(4).trimmed();

    // After a page break the mark is shown for all kinds but Compliance; on the same page DARE and
    // UnmarkedText leave it out too. A rest cut off by maxLines is not continued here but stays in
    // MemoToPrint for the caller.
    auto writeField = [&](bool prefixUnlessCompliance) {
        if (!caption.isEmpty())
            PrintLabel(captionX, y, captionTabX, caption, bold, underline, 10);
        if (lineAfterCaption)
            AdvanceLine(y, kind, classLevel, false);
        d.SetCurrentX(valueX);
        d.SetCurrentY(y);
        const bool showPrefix = prefixUnlessCompliance ? !Is(kind, "Compliance")
                                                       : !(Is(kind, "DARE") || Is(kind, "Compliance") || UnmarkedText);
        if (showPrefix && !prefix.isEmpty())
            d.PrintText(prefix);
        return qint32(PrintWrappedText(valueX + 300, y, text, width, kind, classLevel, maxLines));
    };

    if (needed > available || available < 2) {
        y = BreakPage(kind, kind,
                      HasAny(kind, {"Summary", "Detail", "KYE", "DARE"}) ||
                          IsAny(kind, {"Compliance", "Antenna", "Receiver", "Transmitter", "FC"}));
        return writeField(true);
    }
    if (available - needed >= 2)
        return writeField(false);

    // Fits with fewer than two lines to spare: print what fits, continue on a new page.
    if (!caption.isEmpty()) {
        PrintLabel(captionX, y, captionTabX, caption, bold, underline, 10);
        if (lineAfterCaption) {
            AdvanceLine(y, kind, classLevel, false);
            // The caption's own line is no longer free for text. available cannot drop to 0, which
            // WrapText would take as no limit: needed is at least 3 with this line, and this
            // branch requires available to be no less.
            --available;
        }
    }
    d.SetCurrentX(valueX);
    d.SetCurrentY(y);
    if (!Is(kind, "Compliance") && !prefix.isEmpty())
        d.PrintText(prefix);
    y = qint32(PrintWrappedText(valueX + 300, y, text, width, kind, classLevel, available));
    // Any rest counts, even one that starts at the text's last character.
    if (MemoToPrint > 0) {
        // body has the mark removed, as in WrapText, so the position applies to it and not to
        // text. A MemoToPrint of 5 skips four characters.
        const QString rest = body.mid(MemoToPrint - 1);
        BreakPage(kind, kind);
        y = BelowHeader(IsAny(kind, {"DARE", "DARELoc", "KYE", "KYELoc", "FC", "Detail", "Compliance"}) ? 1800 : 1500);
        if (HasAny(kind, {"Detail", "Summary"})) {
            d.SetCurrentX(500);
            d.SetCurrentY(y);
            d.PrintText(QStringLiteral("Cont. ") + prefix);
            AdvanceLine(y, kind, classLevel, false);
        } else if (Is(kind, "Compliance")) {
            AdvanceLine(y, kind, classLevel, false);
        }
        y = qint32(PrintWrappedText(valueX, y, rest, width, kind, classLevel, maxLines));
    }
    return y;
}

// text must begin with a four-character mark or four blanks, since these are cut off
// unconditionally. overflowed is only ever set to true here, so the caller has to start it as
// false.
qint32 frmPrinter::PrintRemarks(qint32 /*x*/, qint32 y, const QString& text, int classLevel, const QString& kind,
                                int maxLines, RecordsetPtr& overflowRows, bool& overflowed)
{
    print::PrintDoc& d = m_doc;
    d.SetCurrentY(y);
    const QString prefix = text.left(4);
    QString rest = text.mid(4).trimmed();
    CountingLines = false;
    d.SetFontName(QStringLiteral("Courier New"));
    const int bottom = IsAny(kind, {"AntRemark", "TxRemark", "RxRemark"}) ? 13600
                       : Is(kind, "FCRemark")                            ? 11800
                       : Is(kind, "KYERemark")                           ? 13000
                                                                         : m_profile->bottomLimit;
    const bool blankPrefix = prefix == QStringLiteral("    ");
    // Reads the document's current y at each call, so it has to be called again after a page
    // break. With a bottom of 13000, y at 11650 leaves 6 - 2 = 4 lines and the remark starts
    // there; at 11875 it leaves 3 and a new page comes first.
    auto linesLeft = [&] { return int(RoundHalfEven((bottom - d.CurrentY()) / 225.0 - 2)); };
    auto continueOnNewPage = [&] {
        BreakPage(kind, kind);
        // Set again after the break so that the remark goes on in the fixed-width font its
        // 95-character column is counted for.
        d.SetFontName(QStringLiteral("Courier New"));
        d.SetCurrentX(500);
        d.PrintText(QStringLiteral("Cont. "));
        qint32 cy = qint32(d.CurrentY());
        AdvanceLine(cy, kind, classLevel, false);
        d.SetCurrentY(cy);
    };

    if (!m_profile->remarksWrapText) {
        // The class mark alone, after the break a section's remark takes where the report form
        // takes it; the remark's text, and so any rest of it, is not written.
        const bool section = HasAny(kind, {"Transmitter", "Detail", "Receiver", "Antenna"});
        const bool broke = section && linesLeft() <= 3;
        if (broke)
            continueOnNewPage();
        if (section)
            d.SetFontSize(8);
        if (broke || !blankPrefix) {
            d.SetCurrentX(500);
            d.PrintText(prefix);
        }
    } else if (HasAny(kind, {"Transmitter", "Detail", "Receiver", "Antenna"})) {
        int left = linesLeft();
        if (left <= 3) {
            continueOnNewPage();
            d.SetCurrentX(500);
            left = linesLeft();
        }
        d.SetFontSize(8);
        if (!blankPrefix) {
            d.SetCurrentX(500);
            d.PrintText(prefix);
        }
        qint32 cy = qint32(d.CurrentY());
        // left serves as the line limit, so the text stops at the page's end and MemoToPrint tells
        // where to go on. The value left in cy is not needed, as linesLeft asks the document.
        PrintWrappedText(qint32(d.CurrentX()) + 50, cy, rest, 95, kind, classLevel, left);
        // Each turn cuts off what was printed, opens a page and repeats the mark. A call without a
        // limit leaves MemoToPrint at 0, which ends the loop.
        while (MemoToPrint > 0) {
            rest = rest.mid(MemoToPrint - 1);
            continueOnNewPage();
            d.SetCurrentX(600);
            d.PrintText(prefix);
            left = linesLeft();
            cy = qint32(d.CurrentY());
            // A word longer than a whole line cannot be cut by lines: the rest goes on unlimited.
            PrintWrappedText(qint32(d.CurrentX()), cy, rest, 95, kind, classLevel, left > 1 ? left : 0);
        }
    } else {
        // These kinds get no further page here: the text is cut after maxLines, and the rest
        // becomes one row in overflowRows.
        if (!blankPrefix) {
            d.SetCurrentX(500);
            d.PrintText(prefix);
        }
        qint32 cy = qint32(d.CurrentY());
        PrintWrappedText(qint32(d.CurrentX()), cy, rest, 95, kind, classLevel, maxLines);
        // Any rest counts, even one that starts at the text's last character.
        if (MemoToPrint > 0) {
            overflowRows->AddNew();
            const int item = Is(kind, "AntRemark") ? 10
                             : Is(kind, "RxRemark") ? 21
                             : Is(kind, "TxRemark") ? 24
                             : IsAny(kind, {"KYERemark", "FCRemark"}) ? 13 : 0;
            // For a kind without an item number the field is left unset and not written as 0.
            if (item > 0)
                overflowRows->Fields(QStringLiteral("ItemNum")).SetValue(item);
            overflowRows->Fields(QStringLiteral("ItemLetter")).SetValue(QString());
            overflowRows->Fields(QStringLiteral("ItemName")).SetValue(QStringLiteral("REMARKS"));
            // The mark is put back in front, so the stored rest has the same form as the text
            // passed in.
            overflowRows->Fields(QStringLiteral("ItemData")).SetValue(prefix + rest.mid(MemoToPrint - 1));
            overflowRows->Update();
            overflowed = true;
        }
    }
    // The font is set to Arial whatever it was on entry, so a caller that needs another one has to
    // set it again.
    d.SetFontName(QStringLiteral("Arial"));
    return qint32(d.CurrentY());
}
