/*
 * Keeps what the finder needs to open and what it returned in the same members, so a choice made
 * once is the preselection of the next PickList. The host sets the dictionary, root entity and
 * logical record before a pick, then reads SelectedEntity and SelectedField or listens to
 * UserChangedValue. Text and Value reach only the text box: setting them changes neither the
 * chosen entity and field nor the UserChanged flag.
 */
#pragma once
// A text box and a "..." button that opens the data item finder in query mode, keeps the chosen
// entity and field and shows the choice as text.
#include <QFont>
#include <QString>
#include <QVariant>
#include <QWidget>

class QLineEdit;
class QPushButton;
class clsDD_Dsp;

class ctlTreeItemSelector : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QVariant Value READ Value WRITE SetValue)
    Q_PROPERTY(bool UserChanged READ UserChanged WRITE SetUserChanged)
    Q_PROPERTY(qint32 ModifiedValidColor READ ModifiedValidColor WRITE SetModifiedValidColor)
    Q_PROPERTY(qint32 UnmodifiedColor READ UnmodifiedColor WRITE SetUnmodifiedColor)
    Q_PROPERTY(qint32 InvalidColor READ InvalidColor WRITE SetInvalidColor)

public:
    explicit ctlTreeItemSelector(QWidget* parent = nullptr);

    // Tells of the latest PickList only, and is false before the first.
    bool Canceled() const { return m_canceled; }
    QString RootEntity() const { return m_rootEntity; }
    void SetRootEntity(const QString& entity) { m_rootEntity = entity; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& name) { m_logicalRecordName = name; }
    QString SelectedEntity() const { return m_selectedEntity; }
    void SetSelectedEntity(const QString& entity) { m_selectedEntity = entity; }
    QString SelectedField() const { return m_selectedField; }
    void SetSelectedField(const QString& field) { m_selectedField = field; }
    QString Text() const;
    void SetText(const QString& text);
    QVariant Value() const { return Text(); }
    void SetValue(const QVariant& value);
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    // The dictionary is borrowed: the control never deletes it, so it must stay alive for as long
    // as picks can happen.
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    int SelLength() const;
    void SetSelLength(int length);
    int SelStart() const;
    void SetSelStart(int start);
    QString SelText() const;
    void SetSelText(const QString& text);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled);
    bool UserChanged() const { return m_userChanged; }
    void SetUserChanged(bool changed);
    qint32 ModifiedValidColor() const { return m_modifiedValidColor; }
    // Only stored; the text takes the new colour at the next SetUserChanged(true) or accepted
    // pick.
    void SetModifiedValidColor(qint32 color) { m_modifiedValidColor = color; }
    qint32 UnmodifiedColor() const { return m_unmodifiedColor; }
    void SetUnmodifiedColor(qint32 color) { m_unmodifiedColor = color; }
    qint32 InvalidColor() const { return m_invalidColor; }
    void SetInvalidColor(qint32 color) { m_invalidColor = color; }
    QFont Font() const { return font(); }
    void SetFont(const QFont& font);

    // Opens the finder; on a pick takes the choice and raises UserChangedValue.
    Q_INVOKABLE void PickList();

    QLineEdit* TextBox() const { return m_text; }
    QPushButton* Button() const { return m_button; }

signals:
    // Raised at the end of each layout pass, so also after a font change or disabling, not just
    // when the size changed.
    void Resized();
    void UserChangedValue(QObject* control, const QString& oldText, const QString& newText);
    void TextBoxClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Relayout();
    void PaintText(qint32 color);

    clsDD_Dsp* m_dd = nullptr;
    QString m_rootEntity;
    QString m_logicalRecordName;
    QString m_selectedEntity;
    QString m_selectedField;
    bool m_canceled = false;
    bool m_userChanged = false;
    // Colours keep red in the low byte and blue in the third, so 16711680, which is 0xFF0000, is
    // pure blue and 255 is pure red.
    qint32 m_modifiedValidColor = 16711680;             // blue
    qint32 m_unmodifiedColor = qint32(0x80000008u);     // the system's window text
    qint32 m_invalidColor = 255;                        // red
    QLineEdit* m_text = nullptr;
    QPushButton* m_button = nullptr;
};
