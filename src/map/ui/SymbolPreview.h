#pragma once
// The symbol preview of the map window: a small picture of a symbol as a point marker, a line
// zigzag, a filled box or the letter "A" of a label, drawn by one rule for the symbol dialog, the
// legend and the geometry editor; and the clickable picture box that shows it.
#include <QImage>
#include <QLabel>

#include "platform/mapkit/Symbol.h"

namespace SymbolPreview {

// The preview's own line and fill styles of a kit style: kit pen styles up to 6 and fill styles up
// to 7 pass through, every other one gives the default.
int AltaPenStyleToDrawStyle(int penStyle, int defaultStyle);
int AltaFillStyleToFillStyle(int fillStyle, int defaultStyle);

// The editor's samples differ: no image or label case, point markers with a hollow inside.
enum class Flavour { Dialog, Editor };

// Draws the preview of the symbol for a geometry kind (atGeometryType; 0 the label kind) and a layer
// type (1 an image layer: the earth picture) into an image of that size.
QImage Draw(const QSize& size, int layerType, const mapkit::Symbol& symbol, int kind,
            Flavour flavour = Flavour::Dialog);

}  // namespace SymbolPreview

// A picture box that keeps its drawing and tells when it is clicked. Given a Tab stop (its focus
// policy), it shows the map's focus frame while it has the focus and Space clicks it.
class SymbolPicture : public QLabel
{
    Q_OBJECT
public:
    explicit SymbolPicture(QWidget* parent = nullptr);
    void Show(const QImage& image);
    QImage Image() const { return m_image; }

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
