#pragma once
// The "Preferred Settings" dialog: general settings, the officials' texts, screen font and
// colours, and the preferred units of every units configuration.
#include "platform/db/Connection.h"

#include "platform/dialog/DialogBase.h"
#include <QMap>

class FlexGrid;
class PreferredUnitsCatalog;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmPreferences : public DialogBase
{
    Q_OBJECT
public:
    explicit frmPreferences(QWidget* parent = nullptr);
    ~frmPreferences() override;

    // Set by the opener before Setup: the data connection (PreferredUnits), the dictionary's
    // connection and language (the used-in list), the user's role and the units catalogue.
    void Connection(const ConnectionPtr& connection) { m_connection = connection; }
    ConnectionPtr Connection() const { return m_connection; }
    void DictionaryConnection(const ConnectionPtr& connection) { m_dictionary = connection; }
    void LanguageCode(const QString& code) { m_languageCode = code; }
    void IsReviewEngineer(bool value) { m_reviewEngineer = value; }
    void UnitsCatalog(PreferredUnitsCatalog* catalog) { m_catalog = catalog; }

    // Fills the dialog from the settings file, the preferences in memory and PreferredUnits.
    void Setup();
    bool LargeIcons() const;
    bool CompactDbOnStartup() const;

    // The widgets, for the opener's and the tests' use.
    QTabWidget* Tabs() const { return m_tabs; }
    FlexGrid* UnitsGrid() const { return m_grid; }
    FlexGrid* UsedInList() const { return m_usedIn; }
    QCheckBox* CheckBox(const QString& section, const QString& key) const;
    QPushButton* ColorButton(const QString& key) const;
    QPushButton* Button(const QString& objectName) const;
    QLineEdit* ITUPathEdit() const { return m_ituPath; }
    QLineEdit* OfficialEdit(const QString& key) const;
    QPlainTextEdit* OfficialMemo(const QString& key) const;

public slots:
    // Cancel and Escape: the size is kept, nothing else is written.
    void reject() override;

private:
    struct ColorButtonInfo
    {
        QPushButton* button;
        bool foreground;
        qint32 color;
    };
    struct UsedIn
    {
        QString entity, item, unitsRef;
    };

    void buildGeneralTab();
    void buildOfficialsTab();
    void buildScreenTab();
    void buildUnitsTab();
    void ShowScreenPreferences();
    void showColor(const QString& key, qint32 color);
    void ChooseColor(const QString& key);
    void ChooseFont();
    void browseITUPath();
    void loadUnits();
    void loadUsedIn();
    void showUsedIn(int row);
    // What a move of the units grid's current cell to (row, col) does.
    void afterUnitsMove(int row, int col);
    void ShowUnitsSample(int row);
    bool IsDataRow(int row) const;
    bool storeUnits();
    void onOk();
    void onFactoryDefaults();
    void onRestoreGridDefaults();
    void onRestoreMapDefaults();

    ConnectionPtr m_connection;
    ConnectionPtr m_dictionary;
    QString m_languageCode;
    bool m_reviewEngineer = false;
    PreferredUnitsCatalog* m_catalog = nullptr;

    QTabWidget* m_tabs = nullptr;
    QWidget* m_officialsTab = nullptr;
    QMap<QString, QCheckBox*> m_checks;  // "Section/Key"
    QLineEdit* m_ituPath = nullptr;
    QMap<QString, QLineEdit*> m_officialEdits;
    QMap<QString, QPlainTextEdit*> m_officialMemos;
    QPushButton* m_fontButton = nullptr;
    qint32 m_fontColor = 0;
    QMap<QString, ColorButtonInfo> m_colors;
    FlexGrid* m_grid = nullptr;
    FlexGrid* m_usedIn = nullptr;
    QList<UsedIn> m_usedInRows;
};
