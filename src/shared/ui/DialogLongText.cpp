#include "shared/ui/DialogLongText.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kMargin = 120; // twips
}

DialogLongText::DialogLongText(QWidget* parent)
    : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmMessageBox"));
    // No close button: the dialog ends through OK or Cancel only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setSizeGripEnabled(true);

    txtMessage = new QPlainTextEdit(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = txtMessage->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    txtMessage->setPalette(pal);

    chkDoNotShow = new QCheckBox(tr("&Do not show this again"), this);
    chkDoNotShow->setObjectName(QStringLiteral("chkDoNotShow"));
    chkDoNotShow->hide();

    cmdOK = new QPushButton(tr("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdCancel = new QPushButton(tr("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        canceled_ = false;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        canceled_ = true;
        reject();
    });

    txtMessage->setGeometry(Px(120), Px(120), Px(8415), Px(2655));
    chkDoNotShow->setGeometry(Px(120), Px(2880), Px(2295), Px(255));
    cmdOK->setGeometry(Px(6360), Px(2880), Px(975), Px(375));
    cmdCancel->setGeometry(Px(7560), Px(2880), Px(975), Px(375));
    resize(Px(8625), Px(4110) - Px(450)); // the design height includes the caption bar
    // The user's screen font, as every window of the program takes it.
    modKavloUtilities::ApplyScreenFont(this);
}

int DialogLongText::Px(int twips) const
{
    return qRound(twips * logicalDpiX() / 1440.0);
}

void DialogLongText::SetShowCancel(bool show)
{
    cmdCancel->setVisible(show);
    if (isVisible())
        LayOutOnActivate();
    else
        LayOutOnResize();
}

void DialogLongText::SetShowOk(bool show) { cmdOK->setVisible(show); }
QString DialogLongText::Message() const { return txtMessage->toPlainText(); }

void DialogLongText::SetMessage(const QString& text)
{
    txtMessage->setPlainText(text);
    if (isVisible())
        LayOutOnActivate();
}

void DialogLongText::SetTitle(const QString& title)
{
    setWindowTitle(title);
    if (isVisible())
        LayOutOnActivate();
}

bool DialogLongText::DoNotShowVisible() const { return !chkDoNotShow->isHidden(); }
void DialogLongText::SetDoNotShowVisible(bool visible) { chkDoNotShow->setVisible(visible); }
bool DialogLongText::DoNotShowAgain() const { return chkDoNotShow->isChecked(); }
void DialogLongText::SetDoNotShowAgain(bool ticked) { chkDoNotShow->setChecked(ticked); }

void DialogLongText::LayOutOnResize()
{
    const int m = Px(kMargin);
    const int w = width();
    const int h = height();
    const int textW = std::max(0, w - 2 * m);
    const int textH = std::max(0, h - 3 * m - cmdOK->height());
    txtMessage->setGeometry(m, m, textW, textH);
    const int buttonTop = std::max(0, txtMessage->geometry().bottom() + 1 + m);
    const int cancelLeft = std::max(0, w - m - cmdCancel->width());
    cmdCancel->move(cancelLeft, buttonTop);
    const int okLeft = cmdCancel->isHidden() ? cancelLeft : std::max(0, cancelLeft - m - cmdOK->width());
    cmdOK->move(okLeft, buttonTop);
    chkDoNotShow->move(m, std::max(0, buttonTop + cmdCancel->height() - chkDoNotShow->height()));
}

void DialogLongText::LayOutOnActivate()
{
    const int m = Px(kMargin);
    const int buttonTop = txtMessage->geometry().bottom() + 1 + m;
    const int cancelLeft = std::max(0, width() - m - cmdCancel->width());
    cmdCancel->move(cancelLeft, buttonTop);
    cmdOK->move(cmdCancel->isHidden() ? cancelLeft : std::max(0, cancelLeft - m - cmdOK->width()), buttonTop);
    const int newHeight = buttonTop + cmdOK->height() + m;
    const int frame = frameGeometry().height() - geometry().height();
    QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenH = scr ? scr->availableGeometry().height() : newHeight;
    resize(width(), newHeight);
    move(x(), std::max(0, (screenH - newHeight - frame) / 2));
    update();
}

void DialogLongText::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOutOnResize();
}

void DialogLongText::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LayOutOnActivate();
}

void DialogLongText::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        canceled_ = true;
        reject();
        return;
    }
    DialogBase::keyPressEvent(event);
}

void DialogLongText::closeEvent(QCloseEvent* event)
{
    // The window manager's close is refused; the buttons end the dialog.
    if (event->spontaneous())
        event->ignore();
    else
        DialogBase::closeEvent(event);
}
