#pragma once
// A persistent picture box measured in twips: what is drawn (solid and dashed lines, circles, text
// and rotated text) is kept and painted again whenever the widget needs it, until Clear. The
// finished picture can be had as an image of any size in twips, on the screen's resolution, and
// mouse and key events arrive in twips. Child widgets are placed in twips with Place.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/print/PrintDoc.h"

class PlotSurface : public QWidget
{
    Q_OBJECT
public:
    explicit PlotSurface(QWidget* parent = nullptr);

    static double TwipsPerPixel();
    static int ToPixels(double twips);
    static double ToTwips(int pixels);
    // Places a child widget in twips of this surface.
    static void Place(QWidget* w, double left, double top, double width, double height);
    static QRectF GeometryTwips(const QWidget* w);

    double WidthTwips() const { return ToTwips(width()); }
    double HeightTwips() const { return ToTwips(height()); }

    // Drawing, in twips.
    void Clear();
    void SetBackColor(const QColor& c);
    QColor BackColor() const { return m_back; }
    void Line(double x1, double y1, double x2, double y2, const QColor& color, bool dashed = false);
    void Circle(double cx, double cy, double radius, const QColor& color);
    // Text with its top left corner at (x, y).
    void Text(double x, double y, const QString& text, const QColor& color, const print::FontSpec& font);
    // Text turned counter-clockwise by angle degrees around (x, y), which is its start.
    void RotatedText(double x, double y, const QString& text, double angle, const QColor& color,
                     const print::FontSpec& font);
    static double TextWidth(const print::FontSpec& font, const QString& text);
    static double TextHeight(const print::FontSpec& font, const QString& text);
    int ItemCount() const { return int(m_ops.size()); }
    // The texts drawn so far, in drawing order, each with its top left corner in twips.
    struct PlacedText {
        QString text;
        double x = 0, y = 0, angle = 0;
        print::FontSpec font;
    };
    std::vector<PlacedText> Texts() const;

    // The picture as drawn, on a background, widthTwips by heightTwips; with a scale above 1 it
    // holds that many pixels for each of the screen's (a printout's sharp picture), its text and
    // lines drawn at that resolution.
    QImage Image(double widthTwips, double heightTwips, double scale = 1.0) const;
    // The widget as the screen shows it, children included.
    QImage ScreenImage();

signals:
    void MousePressed(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPointF twips);
    void MouseMoved(Qt::MouseButtons buttons, QPointF twips);
    void MouseReleased(Qt::MouseButton button, QPointF twips);
    void KeyPressed(int key, Qt::KeyboardModifiers mods);
    void FocusLost();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Plots draw thousands of lines and circles, so their items stay small; a text's words and
    // font are kept beside them.
    struct Op {
        enum Kind { Line, Circle, Text } kind = Line;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // circle: centre and radius in x2
        QColor color;
        bool dashed = false;
        double angle = 0;
        int text = -1;                          // index into m_texts
    };
    struct TextItem {
        QString text;
        print::FontSpec font;
    };
    // Draws the items; target is the picture the painter paints on, when it is one.
    void Replay(QPainter& painter, QImage* target = nullptr) const;

    std::vector<Op> m_ops;
    std::vector<TextItem> m_texts;
    QColor m_back = Qt::white;
};
