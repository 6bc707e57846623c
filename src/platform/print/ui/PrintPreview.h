#pragma once
// The preview of a print document: its pages one below the other on a grey desk, at a zoom in
// percent or fitted to the page width or the whole page.
#include <QAbstractScrollArea>

namespace print {

class PrintDoc;

class PrintPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum ZoomModeValue { ZoomPercentage = 0, ZoomPageWidth = 1, ZoomWholePage = 2 };

    explicit PrintPreview(QWidget* parent = nullptr);
    void SetDocument(const PrintDoc* doc);
    const PrintDoc* Document() const { return m_doc; }

    double Zoom() const { return m_zoom; }   // percent
    void SetZoom(double percent);
    int ZoomMode() const { return m_mode; }
    void SetZoomMode(int mode);
    // The scale in use, device pixels per twip.
    double Scale() const;
    // The width the preview needs to show its widest page whole at the zoom in percent, with its
    // margins, frame and vertical scroll bar; 0 under a fitted zoom, which fits any width.
    int PageFitWidth() const;
    // The page at the top of the view; scrolls to a page.
    int PreviewPage() const;
    void SetPreviewPage(int page);
    // Lays the pages out again after the document changed.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double PageTop(int page) const;   // pixels from the top of the desk
    void UpdateScrollBars();
    void UpdateHorizontalRange();

    const PrintDoc* m_doc = nullptr;
    double m_zoom = 100;
    int m_mode = ZoomPercentage;
};

} // namespace print
