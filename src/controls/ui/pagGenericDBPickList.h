#pragma once
// Design-time page of the database pick list: edits its table settings on every selected
// pick list, by member name.
#include <QList>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

class pagGenericDBPickList : public QWidget
{
    Q_OBJECT
public:
    explicit pagGenericDBPickList(QWidget* parent = nullptr);

    // The designer's selection changed: shows the first selected pick list's settings.
    void SelectionChanged(const QList<QObject*>& selected);
    // Writes the page into every selected pick list; a member that is refused is skipped.
    void ApplyChanges();
    bool Changed() const { return m_changed; }
    void setChanged(bool v) { m_changed = v; }

    QLineEdit* txtTable = nullptr;
    QLineEdit* txtChooseString = nullptr;
    QCheckBox* chkDistinct = nullptr;
    QPlainTextEdit* txtDisplayFields = nullptr;
    QPlainTextEdit* txtDisplayHeaders = nullptr;
    QPlainTextEdit* txtDisplayWidths = nullptr;
    QLineEdit* txtReturnField = nullptr;
    QLineEdit* txtBoundField = nullptr;

private:
    QList<QPointer<QObject>> m_selected;
    bool m_changed = false;
};
