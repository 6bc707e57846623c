/*
 * Asks for one line of text and accepts it only when it is not empty and holds no vertical bar.
 * OnOk makes both checks and leaves the dialog open after a refusal, so the user can correct the
 * entry. The text lives in the line edit alone, where the caller presets it before showing the
 * dialog and reads it afterwards.
 */
#include "controls/ui/frmNomenclature.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/ui/DataItemControl.h"
#include "shared/DialogService.h"
#include "shared/ui/modKavloUtilitiesUi.h"

frmNomenclature::frmNomenclature(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmNomenclature"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Add Nomenclature"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(TwipsToPixels(5475), TwipsToPixels(1305));
    m_lblNomen = new QLabel(QStringLiteral("&Nomenclature:"), this);
    m_lblNomen->move(TwipsToPixels(120), TwipsToPixels(240));
    m_txtNomen = new QLineEdit(this);
    m_txtNomen->setObjectName(QStringLiteral("txtNomen"));
    // The line edit enforces this for typed and pasted text and also for setNomenclature, which
    // cuts a longer text to its first 35 characters.
    m_txtNomen->setMaxLength(35);
    m_txtNomen->setGeometry(TwipsToPixels(1440), TwipsToPixels(180), TwipsToPixels(3855), TwipsToPixels(345));
    // Makes the label's Alt+N shortcut move the focus to the box.
    m_lblNomen->setBuddy(m_txtNomen);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setGeometry(TwipsToPixels(2880), TwipsToPixels(720), TwipsToPixels(1092), TwipsToPixels(372));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setGeometry(TwipsToPixels(4200), TwipsToPixels(720), TwipsToPixels(1092), TwipsToPixels(372));
    connect(m_cmdOK, &QPushButton::clicked, this, &frmNomenclature::OnOk);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        SetCanceled(true);
        reject();
    });
    m_txtNomen->clear();
    modKavloUtilities::ApplyScreenFont(this, true);
    // Must follow the font change above, as the label's width depends on the font.
    m_lblNomen->adjustSize();
}

frmNomenclature::~frmNomenclature()
{
    m_txtNomen->clear();
}

QString frmNomenclature::Nomenclature() const
{
    return m_txtNomen->text();
}

void frmNomenclature::setNomenclature(const QString& text)
{
    m_txtNomen->setText(text);
}

void frmNomenclature::OnOk()
{
    const QString t = m_txtNomen->text();
    if (t.isEmpty()) {
        Dialogs().MsgBox(QStringLiteral("Nomenclature must be entered, or click Cancel."), vbExclamation);
        return;
    }
    if (t.contains(QLatin1Char('|'))) {
        Dialogs().MsgBox(QStringLiteral("The vertical bar character ('|') is not allowed in a nomenclature."),
                         vbExclamation);
        return;
    }
    SetCanceled(false);
    accept();
}

void frmNomenclature::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    m_lblNomen->adjustSize();
    // The box begins one gap after the label, wherever the label ends in the current font. With
    // the label at 8, 90 wide, and a gap of 8, left is 106, and a window 365 wide gives a box of
    // 251.
    const int left = m_lblNomen->x() + m_lblNomen->width() + TwipsToPixels(120);
    m_txtNomen->setGeometry(left, m_txtNomen->y(), qMax(width() - TwipsToPixels(120) - left, 0), m_txtNomen->height());
}
