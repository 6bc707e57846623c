#pragma once
// The text box data-entry control: a caption, the item's classification and a one-line value box.
// The memo box, the emission designator and the attachment controls build on it.
#include "controls/ui/DataItemControl.h"

class QLineEdit;

class qv7dcTextBox : public DataItemControl
{
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(short Alignment READ Alignment)
    Q_PROPERTY(bool MultiLine READ MultiLine)

public:
    explicit qv7dcTextBox(QWidget* parent = nullptr);
    ~qv7dcTextBox() override;

    QString Text() const override;
    void setText(const QString& text) override;

    int MaxLength() const;
    void setMaxLength(int v);
    bool Locked() const;
    void setLocked(bool v);
    short Alignment() const;
    bool MultiLine() const { return false; }

    int SelLength() const override;
    void setSelLength(int v) override;
    int SelStart() const override;
    void setSelStart(int v) override;
    QString SelText() const override;
    void setSelText(const QString& v) override;

    void SimulateLostFocus() override;
    void InitProperties() override;

    QLineEdit* TextBox() const { return m_txtText; }
    // A value that is only a new row's stand-in is selected whole, so that typing replaces it.
    void SelectStandIn();

    // The value box's length for a MaxLength (0: no limit of its own), the MaxLength a length
    // answers, and the part of a text the box keeps, as its line edit cuts it.
    static int BoxLength(int maxLength) { return maxLength <= 0 ? 32767 : maxLength; }
    static int MaxLengthOfBox(int boxLength) { return boxLength >= 32767 ? 0 : boxLength; }
    static QString BoxText(const QString& text, int boxLength) { return text.isEmpty() ? text : text.left(boxLength); }

protected:
    // Leaving the value box: a valid new text is cleaned and taken; an invalid one is put back.
    virtual void Commit();
    virtual QString CleanForCommit(const QString& text) const;
    virtual bool BeepOnRefusal() const { return true; }
    virtual void OnRefusedCommit(const QString& ErrMsg) {}
    // A typed character outside AllowedChars is dropped; then a pasted one is refused too.
    virtual bool RefusesTypedCharacters() const { return true; }
    // The value box's text changed (typed, pasted or set).
    virtual void OnBoxTextChanged();
    // Puts text into the value box; the change handling runs when it differs from what it showed.
    void SetBoxText(const QString& text);

    void HandleCharKey(int& keyAscii) override;
    void PaintBox(const QColor& color) override;
    void PlaceValuePart(int left, int width, int height) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* m_txtText = nullptr;
    QString m_lastBoxText;
    // The program put a text in the box and its cursor at the start, to show the start.
    bool m_startShown = false;
};
