#pragma once
// The font dialog of the dialog service: the platform's font list with, when the flags ask for the
// effects, underline, strikeout and a text colour chosen from the sixteen standard colours.
#include "shared/DialogService.h"

#include <QDialog>

class QComboBox;
class QFontDialog;

class ChooseFontDialog : public QDialog
{
    Q_OBJECT
public:
    // The title is the caller's; the dialog shows the platform's own caption.
    ChooseFontDialog(const DialogFont& start, const QString& title, QWidget* parent = nullptr);

    // The font and colour as the dialog shows them now.
    DialogFont Chosen() const;
    QFontDialog* FontPart() const { return m_fonts; }
    // Hidden unless the flags ask for the effects.
    QComboBox* ColorBox() const { return m_color; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogFont m_start;
    QFontDialog* m_fonts = nullptr;
    QComboBox* m_color = nullptr;
};
