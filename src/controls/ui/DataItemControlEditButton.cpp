#include "controls/ui/DataItemControlEditButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DataItemEditButtonBox::DataItemEditButtonBox(QWidget* parent) : qv7dcTextBox(parent)
{
    m_cmdEdit = new QPushButton(QStringLiteral("..."), this);
    m_cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    m_cmdEdit->resize(TwipsToPixels(375), TwipsToPixels(375));
    // Taking the focus commits what was typed before the dialog opens.
    m_cmdEdit->setFocusPolicy(Qt::StrongFocus);
    connect(m_cmdEdit, &QPushButton::clicked, this, [this] { View(); });
}

bool DataItemEditButtonBox::Enabled() const
{
    return m_txtText->isEnabled();
}

void DataItemEditButtonBox::setControlEnabled(bool v)
{
    m_txtText->setEnabled(v);
    m_cboClassification->setEnabled(v && m_classificationVisible);
    for (QWidget* w : {static_cast<QWidget*>(m_txtText), static_cast<QWidget*>(m_cmdEdit)}) {
        QFont f = w->font();
        f.setBold(!v);
        w->setFont(f);
    }
    SetOwnFontBold(!v);
    FinishEnabling(v);
}

void DataItemEditButtonBox::setControlFont(const QFont& f)
{
    qv7dcTextBox::setControlFont(f);
    m_cmdEdit->setFont(QFont(f));
}

int DataItemEditButtonBox::ButtonsWidth() const
{
    return m_cmdEdit->width();
}

void DataItemEditButtonBox::PlaceValuePart(int left, int width, int height)
{
    const int boxW = width - m_cmdEdit->width();
    m_txtText->setGeometry(left, m_txtText->y(), boxW, height);
    m_cmdEdit->setGeometry(left + boxW, 0, m_cmdEdit->width(), height);
}

void DataItemEditButtonBox::showEvent(QShowEvent* e)
{
    qv7dcTextBox::showEvent(e);
    m_cmdEdit->setToolTip(toolTip());
}
