/*
 * Lets the user choose one of four stages with radio buttons and gives the choice back as text.
 * Button index and stage number differ by one, which Stage and SetStage convert. Both buttons and
 * reject end in Close, so the canceled mark and the window size are recorded however the dialog is
 * left. The layout is computed in resizeEvent, which SetMessage also calls because a new text can
 * need another height.
 */
#include "tree/ui/frmSelectStage.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

using Utilities::Px;

frmSelectStage::frmSelectStage(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmSelectStage"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Select Stage"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(Px(4680), Px(3195));
    m_lblStage = new QLabel(QStringLiteral("At which Stage will the Location be used?"), this);
    m_lblStage->setWordWrap(true);
    auto* group = new QButtonGroup(this);
    const char* captions[] = {"&1 - Conceptual", "&2 - Experimental", "&3 - Developmental", "&4 - Operational"};
    for (int i = 0; i < 4; ++i) {
        m_optStage[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        m_optStage[i]->setObjectName(QStringLiteral("optStage%1").arg(i));
        m_optStage[i]->resize(Px(2595), Px(300));
        group->addButton(m_optStage[i], i);
    }
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->resize(Px(1100), Px(350));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->resize(Px(1100), Px(350));
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { Close(false); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { Close(true); });
    modKavloUtilities::ApplyScreenFont(this, true);
    Utilities::RestoreFormSize(this);
}

QString frmSelectStage::Stage() const
{
    for (int i = 0; i < 4; ++i)
        if (m_optStage[i]->isChecked())
            return QString::number(i + 1);
    return QStringLiteral("0");
}

void frmSelectStage::SetStage(const QString& stage)
{
    // The number the text starts with, blanks skipped; none counts as 0.
    const QString t = stage.trimmed();
    int end = 0;
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.') || (end == 0 && t[end] == QLatin1Char('-'))))
        ++end;
    bool ok = false;
    // "3 - Developmental" yields "3" and so index 2. Text such as "1.2.3" is collected whole,
    // fails to convert and counts as 0, which gives index -1 and leaves the choice alone. "2.5"
    // gives 1.5, which rounds to index 2, but "1.5" gives 0.5, which rounds to 0.
    const double n = t.left(end).toDouble(&ok);
    // Halves go to the even index.
    const long index = std::lrint((ok ? n : 0.0) - 1.0);
    if (index >= 0 && index <= 3)
        m_optStage[index]->setChecked(true);
}

QString frmSelectStage::Message() const
{
    return m_lblStage->text();
}

void frmSelectStage::SetMessage(const QString& text)
{
    m_lblStage->setText(text);
    // There is no real resize event here; the null pointer makes resizeEvent skip the base class
    // and just lay out again.
    resizeEvent(nullptr);
}

void frmSelectStage::reject()
{
    Close(true);
}

// Calls the base class's reject, because this class's own reject leads back here and would recurse
// without end.
void frmSelectStage::Close(bool canceled)
{
    SetCanceled(canceled);
    Utilities::SaveFormSize(this);
    if (canceled)
        DialogBase::reject();
    else
        accept();
}

void frmSelectStage::resizeEvent(QResizeEvent* e)
{
    if (e)
        QDialog::resizeEvent(e);
    const int w = width();
    const int h = height();
    const int gap = Px(120);
    m_lblStage->setGeometry(gap, gap, qMax(w - 2 * gap, 0), 0);
    // A wrapped label's height depends on its width, so the width is set first. When
    // heightForWidth gives no positive height, the size hint is used.
    m_lblStage->setFixedHeight(m_lblStage->heightForWidth(m_lblStage->width()) > 0
                                   ? m_lblStage->heightForWidth(m_lblStage->width())
                                   : m_lblStage->sizeHint().height());
    const int left = Px(240);
    int top = m_lblStage->y() + m_lblStage->height() + gap;
    for (QRadioButton* o : m_optStage) {
        o->setGeometry(left, top, qMax(w - left - gap, 0), o->height());
        top += o->height() + gap;
    }
    m_cmdCancel->move(qMax(w - gap - m_cmdCancel->width(), 0), qMax(h - gap - m_cmdCancel->height(), 0));
    m_cmdOK->move(qMax(m_cmdCancel->x() - gap - m_cmdOK->width(), 0), m_cmdCancel->y());
}
