#pragma once
// The dialog service of normal runs: real Qt dialogs, owned by the active window.
#include "shared/DialogService.h"

#include <QColor>

class QWidget;

class QtDialogService : public DialogService {
public:
    int MsgBox(const QString& text, int flags = vbOKOnly, const QString& title = {}) override;
    LongTextResult LongText(const LongTextOptions& options) override;
    QString OpenFile(FileDialogOptions& options) override;
    QString SaveFile(FileDialogOptions& options) override;
    QString ChooseFolder(const QString& title, const QString& startFolder = {}) override;
    bool ChooseColor(qint32& color, const QString& title = {}) override;
    bool ChooseFont(DialogFont& font, const QString& title = {}) override;
    QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
                     bool* ok = nullptr) override;
    int RunModal(QObject* dialog) override;
    void Beep() override;
    using DialogService::OpenFile;
    using DialogService::SaveFile;

    // A 32-bit colour (&H00BBGGRR or system colour &H800000nn) as the colour it has now.
    static QColor ToQColor(qint32 color);
    static qint32 FromQColor(const QColor& color);
    // The window dialogs are owned by: the active window, when there is one.
    static QWidget* Owner();
    // The caption of a box shown without a title: the program's name.
    static QString DefaultTitle();
};
