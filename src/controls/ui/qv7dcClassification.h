#pragma once
// The classification chooser: a letter U, C, S or (with AllowTopSecret) T on the background
// colour of its level; its open list shows the full level names.
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "controls/ui/DataItemControl.h"
#include "platform/propbag/PropertyBag.h"

class QLabel;

class qv7dcClassification : public QWidget, public StoredProperties, public DataItemContainerMembers
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(uint UnclassifiedColor READ UnclassifiedColor WRITE setUnclassifiedColor)
    Q_PROPERTY(uint ConfidentialColor READ ConfidentialColor WRITE setConfidentialColor)
    Q_PROPERTY(uint SecretColor READ SecretColor WRITE setSecretColor)
    Q_PROPERTY(uint TopSecretColor READ TopSecretColor WRITE setTopSecretColor)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString Classification READ Text WRITE setText)
    Q_PROPERTY(bool AllowTopSecret READ AllowTopSecret WRITE setAllowTopSecret)
    Q_PROPERTY(bool UserChanged READ UserChanged WRITE setUserChanged)
    Q_PROPERTY(bool LabelVisible READ LabelVisible WRITE setLabelVisible)
    Q_PROPERTY(bool DottedLabel READ DottedLabel WRITE setDottedLabel)
    Q_PROPERTY(QString Label READ Label WRITE setLabel)
    Q_PROPERTY(short ValueWidth READ ValueWidth WRITE setValueWidth)
    Q_PROPERTY(QFont Font READ Font WRITE setControlFont)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(short MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(QPixmap MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setControlEnabled)

public:
    explicit qv7dcClassification(QWidget* parent = nullptr);
    ~qv7dcClassification() override;

    QString Version() const { return QStringLiteral("1.0_Qvn"); }
    uint UnclassifiedColor() const { return m_colors[0]; }
    void setUnclassifiedColor(uint c) { SetLevelColor(0, c); }
    uint ConfidentialColor() const { return m_colors[1]; }
    void setConfidentialColor(uint c) { SetLevelColor(1, c); }
    uint SecretColor() const { return m_colors[2]; }
    void setSecretColor(uint c) { SetLevelColor(2, c); }
    uint TopSecretColor() const { return m_colors[3]; }
    void setTopSecretColor(uint c) { SetLevelColor(3, c); }

    QString Text() const;
    void setText(const QString& text);
    QString Classification() const { return Text(); }
    void setClassification(const QString& text) { setText(text); }
    QVariant Value();
    void setValue(const QVariant& value);
    bool AllowTopSecret() const { return m_allowTopSecret; }
    void setAllowTopSecret(bool v);
    bool UserChanged() const { return m_userChanged; }
    void setUserChanged(bool v) { m_userChanged = v; }
    bool LabelVisible() const { return m_labelVisible; }
    void setLabelVisible(bool v);
    bool DottedLabel() const { return m_dottedLabel; }
    void setDottedLabel(bool v);
    QString Label() const { return m_label; }
    void setLabel(const QString& label);
    QString Caption() const;
    short ValueWidth() const { return m_valueWidth; }
    void setValueWidth(short v);
    bool IsDroppedDown() const { return m_combo->IsDroppedDown(); }
    // Valid: the shown text occurs whole in the letter string ("S", "CS"); the empty text counts.
    bool IsValid(QString& ErrMsg) const;
    void SimulateLostFocus();
    void SaveStateToIni(const QString&, const QString&, const QString&) {}
    void LoadStateFromIni(const QString&, const QString&, const QString&) {}
    QFont Font() const;
    void setControlFont(const QFont& f);
    uint BackColor() const { return m_backColor; }
    void setBackColor(uint c);
    short MousePointer() const { return m_mousePointer; }
    void setMousePointer(short v);
    QPixmap MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap& p);
    void Refresh() { m_combo->update(); }
    bool Enabled() const { return isEnabled(); }
    void setControlEnabled(bool v);
    int RecommendedWidth() const;
    int RecommendedHeight() const;

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

    DataItemCombo* Combo() const { return m_combo; }
    QString CommittedText() const { return m_committed; }
    // The letter the host last set: Esc with the list closed puts it back.
    QString OpenedText() const { return m_opened; }
    // True while the UserChangedValue of such an Esc is raised, so a host can take back what it
    // marked for the pick.
    bool Restoring() const { return m_restoring; }
    // Counts the host's sets of the value: a pick made before the last set is no longer the one
    // Esc takes back.
    int HostSets() const { return m_hostSets; }
    uint TextColor() const { return m_textColor; }

signals:
    void UserChangedValue(QWidget* Control, const QString& OldText, const QString& NewText);
    void UserError(QWidget* Control, const QString& ErrMsg);
    void UserNoError(QWidget* Control);
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void MouseDown(int& Button, int& Shift, float& X, float& Y);
    void MouseMove(int& Button, int& Shift, float& X, float& Y);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    void Resize();
    void PropertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    int Level(const QString& text) const;
    void SetLevelColor(int level, uint c);
    void PaintLevel();
    void PaintText(uint c);
    void FillLetters();
    void OpenList();
    void CloseList();
    void Commit();
    // Esc: something the user picked since the host's last set can be put back.
    bool CanRestore() const;
    void RestoreOpened();
    void Layout();
    void NotifyChanged(const char* name);

    QLabel* m_lblLabel = nullptr;
    DataItemCombo* m_combo = nullptr;
    QTimer* m_timer1 = nullptr;
    uint m_colors[4] = {DataItemColor::WindowBackground, 0xC0FFFFu, 0xC0C0FFu, 0xFFFFC0u};
    QString m_letters = QStringLiteral("UCS");
    QString m_committed = QStringLiteral("U");
    QString m_opened;
    bool m_restoring = false;
    int m_hostSets = 0;
    bool m_userChanged = false;
    bool m_allowTopSecret = false;
    uint m_unchangedTextColor = DataItemColor::WindowText;
    uint m_changedTextColor = DataItemColor::WindowText;
    uint m_textColor = DataItemColor::WindowText;
    uint m_backColor = DataItemColor::WindowBackground;
    bool m_labelVisible = true;
    bool m_dottedLabel = false;
    QString m_label;
    short m_valueWidth = -1;
    short m_mousePointer = 0;
    QPixmap m_mouseIcon;
    bool m_opening = false;
    bool m_inLayout = false;
};
