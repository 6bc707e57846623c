#pragma once
// A fixed drawing surface measured in twips (y growing downwards) that scrolls but never zooms.
// Its items are Qt graphics items placed in twips: pictures, text labels with a background colour,
// solid and dashed lines, each with a z-order. It accepts drops of one MIME type dragged from
// another window, and gives an image of its own drawing.
#include <QGraphicsView>
#include <QString>

class QGraphicsLineItem;
class QGraphicsPixmapItem;
class QGraphicsSimpleTextItem;
class QGraphicsRectItem;

class Canvas : public QGraphicsView
{
    Q_OBJECT
public:
    Canvas(int widthTwips, int heightTwips, QWidget* parent = nullptr);

    int WidthTwips() const { return m_width; }
    int HeightTwips() const { return m_height; }
    // Twips per pixel of the screen.
    static double TwipsPerPixel();

    // The MIME type that drops must carry to be accepted.
    void SetDropMimeType(const QString& mime) { m_dropMime = mime; }

    // Scrolling in twips: small steps of 500, large steps of the visible size.
    static constexpr int kSmallChange = 500;
    void ScrollBy(int dxTwips, int dyTwips);
    QPointF ScrollTwips() const;
    QSizeF VisibleTwips() const;

    // The view's own drawing of its visible part.
    QImage Image();

    // Items, placed in twips.
    QGraphicsPixmapItem* AddPicture(const QPixmap& picture, double z);
    QGraphicsSimpleTextItem* AddText(const QString& text, double z);
    QGraphicsRectItem* AddBox(double z);
    QGraphicsLineItem* AddLine(double z);
    // A line from (x1, y1) to (x2, y2) in twips, solid or dashed, of the given stroke width (1 or 2).
    static void SetLine(QGraphicsLineItem* line, double x1, double y1, double x2, double y2);
    static void SetLineStyle(QGraphicsLineItem* line, bool dashed, int width, const QColor& color);
    // The size of a picture item in twips (its pixels at the screen's resolution).
    static QSizeF PictureSize(const QGraphicsPixmapItem* picture);

    // A press, move or release on the canvas, in twips, with the item under the pointer.
    QPointF ToTwips(const QPoint& viewPoint) const;

signals:
    void Dropped(const QByteArray& payload, double xTwips, double yTwips);
    void MousePressed(QGraphicsItem* item, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPointF twips);
    void MouseMoved(QGraphicsItem* item, Qt::MouseButtons buttons, QPointF twips);
    void MouseReleased(QGraphicsItem* item, Qt::MouseButton button, QPointF twips);
    void KeyPressed(int key, Qt::KeyboardModifiers mods);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QGraphicsItem* ItemAt(const QPoint& viewPoint) const;

    int m_width, m_height;
    QString m_dropMime;
};
