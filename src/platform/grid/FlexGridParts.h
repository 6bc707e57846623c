#pragma once
// Inner parts of FlexGrid: the cell painter/editor and the heading that draws the fixed rows.
#include <QHeaderView>
#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

class FlexGrid;

namespace grid {

class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Where a cell's check box is drawn: the style's place, moved across the cell as its
    // alignment says when the cell shows nothing else. Empty for a cell without one.
    QRect CheckRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // The outline's indentation of a cell and the place of its expand/collapse button.
    int Indent(const QModelIndex& index) const;
    QRect ButtonRect(const QRect& cellRect, const QModelIndex& index) const;
    // The text in an open editor.
    static QString EditorText(QWidget* editor);
    static void SetEditorText(QWidget* editor, const QString& text);

private:
    FlexGrid* grid_;
};

class FlexGridHeader : public QHeaderView {
public:
    explicit FlexGridHeader(FlexGrid* grid);
    QSize sizeHint() const override;
    int FixedRowTop(int row) const;      // pixels from the header's top
    int FixedRowHeight(int row) const;
    int FixedRowAt(int y) const;         // -1 when none

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    FlexGrid* grid_;
};

// The data of a drag the grid started. A format put there with no data is filled in by the
// host (the grid's OLESetData) the first time a drop reads it.
class FlexGridDragData : public QMimeData {
public:
    explicit FlexGridDragData(FlexGrid* grid);  // out of line: QPointer needs the whole class

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QPointer<FlexGrid> grid_;
    mutable QSet<QString> asked_;
};

} // namespace grid
