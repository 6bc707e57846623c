/*
 * Builds the upper rows of an exchange dialog in its constructor, lets the caller add rows through
 * `layout`, and closes the layout in Finish. The widgets and the layout are children of the
 * dialog, so this struct only carries pointers and may be dropped once the caller has copied them.
 */
#include "exchange/ui/ExchangeFileControls.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ExchangeFileControls::ExchangeFileControls(QDialog* dialog, const QString& fileCaption, const QString& okCaption,
                                           const QString& okName)
{
    favoriteFolders = new QComboBox(dialog);
    favoriteFolders->setObjectName(QStringLiteral("cboFavoriteFolders"));
    favoriteFolders->setEditable(false);
    fileName = new QLineEdit(dialog);
    fileName->setObjectName(QStringLiteral("txtFileName"));
    browse = new QPushButton(QStringLiteral("..."), dialog);
    browse->setObjectName(QStringLiteral("cmdFileBrowse"));
    // Push buttons in a QDialog are auto-default, so a focused one would take Enter; turning that
    // off here and on Cancel leaves Enter to `ok`.
    browse->setAutoDefault(false);
    ok = new QPushButton(okCaption, dialog);
    ok->setObjectName(okName);
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    layout = new QVBoxLayout(dialog);
    layout->addWidget(Caption(dialog, QStringLiteral("F&avorite folders"), favoriteFolders));
    layout->addWidget(favoriteFolders);
    layout->addWidget(Caption(dialog, fileCaption, fileName));
    auto* fileRow = new QHBoxLayout;
    // Stretch 1 gives the spare width to the name; the browse button keeps its own.
    fileRow->addWidget(fileName, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);
}

QLabel* ExchangeFileControls::Caption(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    // With the "&" in "F&avorite folders", Alt+A puts the focus into the combo box.
    label->setBuddy(buddy);
    return label;
}

// Call it after the last row is added: anything added later lands below the buttons.
void ExchangeFileControls::Finish()
{
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}
