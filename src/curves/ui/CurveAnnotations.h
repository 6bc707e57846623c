#pragma once
// The free-text annotations of a curve plot: labels laid over the plot surface that the user adds,
// drags, edits, restyles and deletes through the "Annotation" menu. They live on the screen only;
// nothing of them is stored.
#include <QObject>
#include <QList>
#include <QPoint>

class QLabel;
class QMenu;
class QWidget;

class CurveAnnotations : public QObject
{
    Q_OBJECT
public:
    explicit CurveAnnotations(QWidget* surface);

    // "Add Annotation": asks for the text; an empty answer adds nothing.
    void Add();
    void Clear();
    QList<QLabel*> Labels() const { return m_labels; }
    QMenu* Menu() const { return m_menu; }
    // The label the menu acts on (as a right click on it chooses).
    void SetCurrent(int index) { m_current = index; }
    void Edit();
    void Delete();
    void ChooseFont();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* Current() const;

    QWidget* m_surface;
    QList<QLabel*> m_labels;
    int m_current = -1;
    QLabel* m_dragged = nullptr;
    QPoint m_dragStart;
    QMenu* m_menu = nullptr;
};
