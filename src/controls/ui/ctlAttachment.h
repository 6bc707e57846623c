#pragma once
// The attachment control: its value is the name of a file in its storage folder. "..." chooses a
// file and copies it into the store; the View button, showing the type's icon, opens a copy.
#include "controls/ui/qv7dcTextBox.h"

class QMenu;
class QPushButton;

class ctlAttachment : public qv7dcTextBox
{
    Q_OBJECT
    Q_PROPERTY(QString StorageFolder READ StorageFolder WRITE setStorageFolder)

public:
    explicit ctlAttachment(QWidget* parent = nullptr);
    ~ctlAttachment() override;

    QString Text() const override { return m_storedText; }
    void setText(const QString& text) override;
    QVariant Value() override;
    QString StorageFolder() const { return m_storageFolder; }
    void setStorageFolder(const QString& folder);
    QString BrowseFolder() const { return m_browseFolder; }
    bool Enabled() const override;
    void setControlEnabled(bool v) override;
    void setControlFont(const QFont& f) override;
    void InitProperties() override;

    // Opens a copy of the attached file, as a click on the View button does.
    void View();
    // What View says when no file is attached.
    static QString NoFileMessage()
    {
        return QStringLiteral("No file is attached here, so there is nothing to view.");
    }
    // Chooses a file and attaches it, as a click on "..." does.
    void Browse();

    // The box's right-button menu: it only copies, as the box takes no edits.
    QMenu* EditMenu();

    QPushButton* ViewButton() const { return m_cmdView; }
    QPushButton* BrowseButton() const { return m_cmdBrowse; }

protected:
    void Commit() override;
    void OnBoxTextChanged() override {}
    void HandleCharKey(int& keyAscii) override { keyAscii = 0; }
    // Nothing is typed into the box: Esc always goes on to the window.
    bool HasEditToUndo() const override { return false; }
    bool PreKeyDown(int& keyCode, int& shift) override;
    bool DropAfterKeyDown(int keyCode) override { return keyCode == 46 || keyCode == 8 || keyCode == 45; }
    void AfterValueBoxDblClick() override { View(); }
    bool BeepOnRefusal() const override { return false; }
    QString CleanForCommit(const QString& text) const override { return text; }
    quint32 DefaultUnmodifiedColor() const override { return DataItemColor::Blue; }
    quint32 DefaultModifiedValidColor() const override { return DataItemColor::WindowText; }
    QStringList ReadOrder() const override;
    QStringList WriteOrder() const override;
    bool CaptionAlwaysDotted() const override { return true; }
    int CaptionExtra() const override;
    int ValueLeftWhenAlone() const override;
    int ButtonsWidth() const override;
    void PlaceValuePart(int left, int width, int height) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    QString LookupPath(const QString& name) const;
    void ShowIcon(const QString& path);
    void SendToSpaceCap(const QString& path);
    bool OpenInViewer(const QString& path, const QString& name, QString& error);

    QPushButton* m_cmdView = nullptr;
    QPushButton* m_cmdBrowse = nullptr;
    QString m_storageFolder;
    QString m_storedText;
    QString m_browseFolder;
};
