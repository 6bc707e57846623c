#pragma once
// The controls the export and the import dialogs share: the favourite folders, the file name with
// its browse button, and the two buttons at the foot. A dialog adds its own rows between them.
#include <QString>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct ExchangeFileControls {
    QComboBox* favoriteFolders = nullptr;
    QLineEdit* fileName = nullptr;
    QPushButton* browse = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QVBoxLayout* layout = nullptr;

    // The folders, the file name under `fileCaption` and the buttons `okCaption` (its object name
    // `okName`, the default button) and Cancel; the rows go into the dialog's layout.
    ExchangeFileControls(QDialog* dialog, const QString& fileCaption, const QString& okCaption, const QString& okName);
    // A caption whose shortcut moves to `buddy`.
    static QLabel* Caption(QWidget* parent, const QString& text, QWidget* buddy);
    // Closes the layout: the room left over, then the buttons at the right.
    void Finish();
};
