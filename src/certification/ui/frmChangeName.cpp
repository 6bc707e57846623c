#include "frmChangeName.h"

#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shared/ui/UtilitiesUi.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

frmChangeName::frmChangeName(QWidget* parent) : DialogBase(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmChangeName"));
    setWindowTitle(QStringLiteral("Change Station Name"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_txtName = new QLineEdit(this);
    m_txtName->setMaxLength(64);
    auto* label = new QLabel(QStringLiteral("St&ation:"), this);
    label->setBuddy(m_txtName);
    form->addRow(label, m_txtName);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &frmChangeName::Accept);
    // A station is always named: the Cancel button is kept disabled, and hidden unless a host
    // shows it.
    m_cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setEnabled(false);
    m_cancel->hide();
    layout->addWidget(buttons);
    // The window's design font, then the user's preferences: the screen font, the classification
    // colours and the state colours.
    setFont(QFont(QStringLiteral("Arial"), 9));
    modKavloUtilities::ApplyScreenFont(this, true);
    modKavloUtilities::ApplyClassificationColors(this, true);
    modKavloUtilities::ApplyStateColors(this, true);
    // Each time the name box takes the focus its whole text is selected.
    m_txtName->installEventFilter(this);
    Utilities::FitTitleWidth(this);
    FixSize();
}

void frmChangeName::FixSize()
{
    // A fixed border: the window is as large as its controls (and its title) need, and the user
    // does not resize it.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int titled = Utilities::FitTitleWidth(this);
    adjustSize();
    // adjustSize keeps a window within two thirds of the screen: a long name takes the room it
    // needs, up to the whole screen.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const int widest = shown ? shown->availableGeometry().width() : sizeHint().width();
    setFixedSize(std::max({width(), std::min(sizeHint().width(), widest), titled}), height());
}

bool frmChangeName::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtName && event->type() == QEvent::FocusIn) {
        // After the press that gave the focus has placed the cursor.
        QTimer::singleShot(0, m_txtName, [this] {
            if (m_txtName->hasFocus())
                m_txtName->selectAll();
        });
    }
    return DialogBase::eventFilter(watched, event);
}

void frmChangeName::SetShowCancel(bool show)
{
    m_cancel->setVisible(show);
    FixSize();
}

bool frmChangeName::ShowCancel() const
{
    return !m_cancel->isHidden();
}

void frmChangeName::Setup(qint64 stationId, const QString& name, const QString& sid,
                          const std::vector<StationRules::NamedStation>& stations,
                          const std::vector<StationNaming::StationType>& types, TypeRefusal typeRefusal)
{
    m_typeRefusal = std::move(typeRefusal);
    m_stationId = stationId;
    m_name = m_openedName = name;
    m_sid = m_openedSid = sid;
    m_stations = stations;
    m_txtName->setText(name);
    m_txtName->selectAll();
    // The box shows the whole name it opens with, in whatever font the user reads.
    const QMargins text = m_txtName->textMargins() + m_txtName->contentsMargins();
    m_txtName->setMinimumWidth(m_txtName->fontMetrics().horizontalAdvance(name + QStringLiteral("  ")) + text.left() +
                               text.right() + 8);
    int preselected = -1;
    m_types = StationNaming::TypeOptions(types, sid, &preselected);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    for (size_t i = 0; i < m_types.size(); ++i) {
        auto* option = new QRadioButton(m_types[i].caption, this);
        option->setChecked(int(i) == preselected);
        layout->insertWidget(int(i) + 1, option);
        m_options.push_back(option);
    }
    FixSize();
}

void frmChangeName::reject()
{
    m_name = m_openedName;
    m_sid = m_openedSid;
    SetCanceled(false);
    accept();
}

void frmChangeName::Accept()
{
    const QString name = m_txtName->text().trimmed();
    m_txtName->setText(name);
    if (name.isEmpty()) {
        Dialogs().MsgBox(QStringLiteral("Please enter a station name."), vbOKOnly);
        m_txtName->setFocus();
        return;
    }
    int chosen = -1;
    for (size_t i = 0; i < m_options.size(); ++i)
        if (m_options[i]->isChecked())
            chosen = int(i);
    if (!m_options.empty() && chosen < 0) {
        Dialogs().MsgBox(QStringLiteral("Please Select a Type"), vbOKOnly | vbInformation);
        return;
    }
    const QString problem = StationRules::NameRefusal(name, m_stationId, m_stations);
    if (!problem.isEmpty()) {
        Dialogs().MsgBox(problem, vbOKOnly);
        m_txtName->setFocus();
        return;
    }
    const QString sid = chosen >= 0 ? m_types[size_t(chosen)].type : m_sid;
    if (sid != m_openedSid && m_typeRefusal) {
        const QString refusal = m_typeRefusal(name, sid);
        if (!refusal.isEmpty()) {
            Dialogs().MsgBox(refusal, vbOKOnly | vbExclamation);
            m_options[size_t(chosen)]->setFocus();
            return;
        }
    }
    m_name = name;
    m_sid = sid;
    accept();
}
