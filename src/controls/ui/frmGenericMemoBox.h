#pragma once
// The long-text dialog: reads or edits one long text, with OK, Cancel, an edit menu and, on
// request, a Beautify button that lays out SQL and constraint texts by their parentheses.
#include "platform/dialog/DialogBase.h"

class QPlainTextEdit;
class QPushButton;
class QMenu;

class frmGenericMemoBox : public DialogBase
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(bool ShowBeautify READ ShowBeautify WRITE setShowBeautify)

public:
    explicit frmGenericMemoBox(QWidget* parent = nullptr);

    // The edit box's text, cleaned to 7-bit characters; line breaks as CR LF.
    QString Text() const;
    void setText(const QString& text);
    QString Title() const { return windowTitle(); }
    void setTitle(const QString& title) { setWindowTitle(title); }
    bool ReadOnly() const;
    void setReadOnly(bool v);
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int v);
    bool ShowBeautify() const;
    void setShowBeautify(bool v);
    // Every parenthesis outside quotes starts a new line indented two blanks per level.
    static QString Beautify(const QString& text);

    // The right-button edit menu with its items enabled for the current state (not shown).
    QMenu* EditMenu();
    QPlainTextEdit* EditBox() const { return m_richTextBox1; }
    QPushButton* OkButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }
    QPushButton* BeautifyButton() const { return m_cmdBeautify; }

    // Cancel, and Esc with it: cancelled, the size saved, hidden.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Layout();
    void OnOk();
    void OnCancel();
    void OnBeautify();

    QPlainTextEdit* m_richTextBox1 = nullptr;
    QPushButton* m_cmdBeautify = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QMenu* m_mnuPopup = nullptr;
    int m_maxLength = 0;
    int m_lastAddedAt = 0; // where the last change of the text put characters in, and how many
    int m_lastAdded = 0;
};
