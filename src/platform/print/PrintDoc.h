#pragma once
// The program's print document: a retained, multi-page layout in twips (1440 to the inch) from
// the paper's top-left corner. Callers set a font and a position, print text, paragraphs,
// lines, boxes and pictures, and break pages; every page is kept as a display list that can be
// replayed on the preview, a printer or a PDF file, so all three place every line alike.
//
// Text is measured once, at a fixed resolution of one unit per twip, whatever the target.
// Printed text starts with its top at the current y; it moves the current x by its width and
// never wraps or breaks the page. A paragraph wraps between the margins, moves to the line below
// and starts a new page when it reaches the bottom margin.
#include <QColor>
#include <functional>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QFont;
class QPagedPaintDevice;
class QPainter;

namespace print {

struct FontSpec {
    QString name = QStringLiteral("Arial");
    double size = 10;   // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

// The face a layout's font name is drawn with (metric-compatible faces for the names the
// layouts use), at one unit per twip.
QFont MeasureFont(const FontSpec& spec);
// True for text the print fonts draw one glyph per character, the same with or without shaping.
bool PlainText(const QString& text);
// The font text is drawn in: MeasureFont, without shaping for plain text (PlainText).
const QFont& DrawFont(const FontSpec& spec, bool plain);
double TextWidth(const FontSpec& spec, const QString& text);
double LineHeight(const FontSpec& spec);
double Ascent(const FontSpec& spec);

// A margin given as text: a number with an optional unit ("2.5in", "2cm", "36pt", "720tw";
// no unit = twips). Returns -1 for text that is no measure.
double ParseMeasure(const QString& text);

struct PrintOp {
    enum Kind { Text, Line, Rect, Picture };
    Kind kind = Text;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // Text: top-left at (x1, y1); Picture: box
    QString text;
    FontSpec font;
    QColor color = Qt::black;                 // Text and Line: pen; Rect: fill
    bool filled = false;                      // Rect: fill style 0
    double penWidth = 0;
    QImage picture;
};

struct PrintPage {
    int orientation = 0;       // 0 portrait, 1 landscape
    double width = 0, height = 0;   // paper, twips, after orientation
    QString header, footer;    // as set when the page was finished ("%d" still in place)
    FontSpec headerFont;
    bool headerStamped = false;   // header and footer fixed by StampHeaderFooter
    double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    std::vector<PrintOp> ops;
};

class PrintDoc {
public:
    PrintDoc();
    ~PrintDoc();
    PrintDoc(const PrintDoc&) = delete;
    PrintDoc& operator=(const PrintDoc&) = delete;

    // Font of what is printed next.
    FontSpec& Font() { return m_font; }
    const FontSpec& Font() const { return m_font; }
    void SetFontName(const QString& name) { m_font.name = name; }
    void SetFontSize(double points) { m_font.size = points; }
    void SetFontBold(bool on) { m_font.bold = on; }
    void SetFontItalic(bool on) { m_font.italic = on; }
    void SetFontUnderline(bool on) { m_font.underline = on; }
    QString FontName() const { return m_font.name; }
    double FontSize() const { return m_font.size; }
    bool FontBold() const { return m_font.bold; }
    bool FontItalic() const { return m_font.italic; }
    bool FontUnderline() const { return m_font.underline; }
    void SetTextColor(const QColor& c) { m_textColor = c; }

    double CurrentX() const { return m_x; }
    double CurrentY() const { return m_y; }
    void SetCurrentX(double x) { m_x = x; }
    void SetCurrentY(double y) { m_y = y; }

    // Text at the current position; x moves to its end, y stays.
    void PrintText(const QString& text);
    // Text from the current x, wrapped between the margins; afterwards x is the left margin and
    // y the line below the last line. Breaks the page at the bottom margin.
    void PrintParagraph(const QString& text);
    double TextWidth(const QString& text) const;
    double TextHeight() const;   // the line height of the current font

    void DrawLine(double x1, double y1, double x2, double y2);
    // Two opposite corners; filled with FillColor when FillStyle is 0, outline only when 1.
    void DrawRectangle(double x1, double y1, double x2, double y2);
    void SetFillColor(const QColor& c) { m_fillColor = c; }
    QColor FillColor() const { return m_fillColor; }
    void SetFillStyle(int style) { m_fillStyle = style; }
    int FillStyle() const { return m_fillStyle; }
    void SetPenWidth(double twips) { m_penWidth = twips; }
    double PenWidth() const { return m_penWidth; }
    // A picture at its own size (width and height < 0) or scaled into the box.
    void DrawPicture(const QImage& picture, double x, double y, double width = -1, double height = -1);

    // Page set-up. Orientation applies to the page started next (and to the current page while
    // nothing has been drawn on it).
    int Orientation() const { return m_orientation; }
    void SetOrientation(int orientation);
    double MarginLeft() const { return m_marginLeft; }
    double MarginTop() const { return m_marginTop; }
    double MarginRight() const { return m_marginRight; }
    double MarginBottom() const { return m_marginBottom; }
    void SetMarginLeft(double twips) { m_marginLeft = twips; }
    void SetMarginTop(double twips) { m_marginTop = twips; }
    void SetMarginRight(double twips) { m_marginRight = twips; }
    void SetMarginBottom(double twips) { m_marginBottom = twips; }
    // Text margins ("2.5in"); False (margin unchanged) for text that is no measure.
    bool SetMarginLeft(const QString& m);
    bool SetMarginTop(const QString& m);
    bool SetMarginRight(const QString& m);
    bool SetMarginBottom(const QString& m);
    double PageWidth() const;    // of the current orientation
    double PageHeight() const;

    // Header and footer: "left|centre|right", "%d" is the page number; groups "{...}" with
    // "\fsN" (half points), "\b", "\line" and "\qc" set size, bold, line breaks and centring.
    QString Header() const { return m_header; }
    QString Footer() const { return m_footer; }
    void SetHeader(const QString& text) { m_header = text; }
    void SetFooter(const QString& text) { m_footer = text; }
    FontSpec& HeaderFont() { return m_headerFont; }
    // Gives the pages first..last (1-based, laid out already) the header, footer and header font
    // set now, so a caller can change them afterwards without touching those pages.
    void StampHeaderFooter(int first, int last);
    bool HeaderIsRtf() const { return true; }

    void StartDoc();
    void NewPage();
    void EndDoc();
    // Takes back the last page (never the only one, nor while drawing over a page); false when
    // there is none to take back.
    bool DropLastPage();
    // Called with the number of pages each time a page is begun (a progress window's step).
    void SetPageHook(std::function<void(int pages)> hook) { m_pageHook = std::move(hook); }
    bool Started() const { return m_started; }
    int CurrentPage() const;     // 1-based; 0 before the document starts
    int PageCount() const { return int(m_pages.size()); }
    const PrintPage& Page(int page) const { return m_pages.at(size_t(page - 1)); }

    // Draw over a page already laid out; EndOverlay goes back to the last page.
    bool StartOverlay(int page);
    void EndOverlay();

    // A discarding document keeps positions and pages but no drawing.
    void SetDiscard(bool on) { m_discard = on; }

    // Replays one page (1-based) in twips on a painter whose coordinates are twips.
    void RenderPage(QPainter& painter, int page) const;
    // Replays the pages first..last on a paged device (a PDF writer or a printer). False with a
    // message when the device cannot be painted on.
    bool RenderPages(QPagedPaintDevice& device, int first, int last, QString* error = nullptr) const;
    // Writes the whole document as PDF; the file is replaced only when it was written whole.
    bool WritePdf(const QString& path, QString* error = nullptr) const;

private:
    PrintPage NewPageRecord() const;
    void FinishPage(PrintPage& page) const;
    void Add(PrintOp op);
    PrintPage* Target();

    FontSpec m_font;
    FontSpec m_headerFont;
    QColor m_textColor = Qt::black;
    QColor m_fillColor = Qt::white;
    int m_fillStyle = 0;
    double m_penWidth = 10;
    double m_x = 0, m_y = 0;
    int m_orientation = 0;
    double m_marginLeft = 1440, m_marginTop = 1440, m_marginRight = 1440, m_marginBottom = 1440;
    QString m_header, m_footer;
    bool m_started = false;
    bool m_discard = false;
    int m_overlay = 0;
    std::vector<PrintPage> m_pages;
    std::function<void(int)> m_pageHook;
};

// Paper of the documents: US Letter, twips.
inline constexpr double PaperWidth = 12240;
inline constexpr double PaperHeight = 15840;

} // namespace print
