/*
 * Asks for the name, stage and optional trunking details of a new certification and creates it,
 * leaving the new key in m_key. Setup has to run before the user can act, because the trunking box
 * and Accept work with the connection, dictionary and agency it stores. Ticking the trunking box
 * loads the templates into a combo box and a parallel list of ids, and Accept uses the combo index
 * to pick the id. Accept checks the input, then either clones a template or creates a plain
 * certification, and closes the window only when a key comes back. The controls have no layout
 * object; resizeEvent places them in twips.
 */
#include "frmNewSystem.h"

#include "certification/NewCertification.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "shared/DialogService.h"
#include "shared/ui/AllowedCharacters.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "platform/core/MissingService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

using Utilities::Px;
using Utilities::Tw;

namespace {
// Places a control by its place and size in twips; what would be negative is 0.
void Place(QWidget* w, int left, int top, int width, int height)
{
    // Clamping matters when the window is narrower than its labels: a computed width of -300
    // becomes 0.
    w->setGeometry(Px(std::max(left, 0)), Px(std::max(top, 0)), Px(std::max(width, 0)), Px(std::max(height, 0)));
}
// Sizes of the controls as the window was drawn, in twips.
constexpr int kTextHeight = 315, kCheckHeight = 255, kRepeatersWidth = 615, kStageHeight = 1845;
constexpr int kButtonWidth = 1095, kButtonHeight = 375;
// One top for each stage button, 360 twips apart. The last button ends at 1440 + 255 = 1695,
// inside the 1845 of the stage frame.
constexpr int kStageTops[] = {360, 720, 1080, 1440};
} // namespace

frmNewSystem::frmNewSystem(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmNewSystem"));
    setWindowTitle(QStringLiteral("New Certification Application"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    m_lblSysName = new QLabel(QStringLiteral("System &name:"), this);
    m_txtSystem = new QLineEdit(this);
    m_txtSystem->setMaxLength(100);
    m_lblSysName->setBuddy(m_txtSystem);

    m_fraTrunking = new QGroupBox(this);
    m_chkTrunking = new QCheckBox(QStringLiteral("&Trunking?"), m_fraTrunking);
    m_lblRepeaters = new QLabel(QStringLiteral("Number of &Repeater Stations:"), m_fraTrunking);
    m_txtRepeaters = new QLineEdit(m_fraTrunking);
    // A count of stations: digits only, typed or pasted.
    Utilities::RefuseCharactersOutside(m_txtRepeaters, [] { return QStringLiteral("0123456789"); });
    m_lblRepeaters->setBuddy(m_txtRepeaters);
    m_lblTrunkList = new QLabel(QStringLiteral("Choose from Trunking Te&mplates"), m_fraTrunking);
    m_cboTrunkingSystem = new QComboBox(m_fraTrunking);
    m_lblTrunkList->setBuddy(m_cboTrunkingSystem);
    // Toggled fires on a change of state only, so the constructor calls the slot itself below to
    // set the unticked state.
    connect(m_chkTrunking, &QCheckBox::toggled, this, &frmNewSystem::TrunkingToggled);

    m_fraStage = new QGroupBox(QStringLiteral("S&tage"), this);
    // The position gives the stage: Accept stores index + 1, so the order of these captions must
    // not change.
    const char* captions[] = {"&1 - Conceptual", "&2 - Experimental", "&3 - Developmental", "&4 - Operational"};
    for (int i = 0; i < 4; ++i)
        m_stages[size_t(i)] = new QRadioButton(QString::fromLatin1(captions[i]), m_fraStage);

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("C&ancel"), this);
    connect(m_ok, &QPushButton::clicked, this, &frmNewSystem::Accept);
    connect(m_cancel, &QPushButton::clicked, this, &DialogBase::reject);
    // With false the slot returns before it touches the dictionary, which is still null here.
    TrunkingToggled(false);
    // The font is set before the size, because resizeEvent works from size hints that depend on
    // it.
    modKavloUtilities::ApplyScreenFont(this, true);
    setFixedSize(Px(6960), Px(4335));
}

// Works from top to bottom, each block starting from the measured height of the one before. A null
// event is accepted, so the placing can also be run without a real resize.
void frmNewSystem::resizeEvent(QResizeEvent* event)
{
    if (event)
        QDialog::resizeEvent(event);
    const int width = Tw(this->width()), height = Tw(this->height());
    const auto own = [](QWidget* w) { return QSize(Tw(w->sizeHint().width()), Tw(w->sizeHint().height())); };
    const QSize name = own(m_lblSysName);
    Place(m_lblSysName, 120, 180, name.width(), name.height());
    const int systemLeft = 120 + name.width() + 120;
    // The field takes what the label leaves: with a window of 6960 and a label of 1000 it starts
    // at 1240 and is 5600 wide.
    Place(m_txtSystem, systemLeft, 120, width - 120 - systemLeft, kTextHeight);

    // Inside the trunking frame.
    const int frameWidth = width - 240;
    Place(m_chkTrunking, 120, 300, Utilities::AutoSizeWidth(m_chkTrunking, this), kCheckHeight);
    const QSize list = own(m_lblTrunkList);
    // This is 300 + 255 + 120 = 675, just below the trunking box.
    const int listTop = 300 + kCheckHeight + 120;
    Place(m_lblTrunkList, 120, listTop, list.width(), list.height());
    const int comboTop = listTop + list.height();
    const int comboHeight = Tw(m_cboTrunkingSystem->sizeHint().height());
    Place(m_cboTrunkingSystem, 120, comboTop, frameWidth - 120 - 120, comboHeight);
    // Set from the right edge: a frame of 6720 puts the field at 5985, and its label ends 120
    // twips before it.
    const int repeatersLeft = frameWidth - 120 - kRepeatersWidth;
    Place(m_txtRepeaters, repeatersLeft, 240, kRepeatersWidth, kTextHeight);
    const QSize repeaters = own(m_lblRepeaters);
    Place(m_lblRepeaters, repeatersLeft - 120 - repeaters.width(), 300, repeaters.width(), repeaters.height());
    const int frameTop = 120 + kTextHeight + 120;
    // The frame grows with the fonts. With a label of 200 and a combo of 300 it is 675 + 200 + 300
    // + 120 = 1295 high, and the stage frame starts at 555 + 1295 + 120 = 1970.
    const int frameHeight = comboTop + comboHeight + 120;
    Place(m_fraTrunking, 120, frameTop, frameWidth, frameHeight);

    // The third caption is the longest, so its width is used for all four buttons.
    const int optionWidth = Utilities::AutoSizeWidth(m_stages[2], this);
    for (size_t i = 0; i < m_stages.size(); ++i)
        Place(m_stages[i], 120, kStageTops[i], optionWidth, kCheckHeight);
    Place(m_fraStage, 120, frameTop + frameHeight + 120, optionWidth + 240, kStageHeight);

    // The buttons hang from the lower right corner: at 6960 by 4335 Cancel stands at 5745, 3840
    // and OK at 4530.
    const int cancelLeft = width - 120 - kButtonWidth, buttonTop = height - 120 - kButtonHeight;
    Place(m_cancel, cancelLeft, buttonTop, kButtonWidth, kButtonHeight);
    Place(m_ok, cancelLeft - 120 - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
}

// The dictionary is kept as a bare pointer and must outlive the window. Stage 1 is preselected, so
// Accept normally finds a stage.
void frmNewSystem::Setup(const ConnectionPtr& connection, clsDD_Dsp* dd, const QString& agencyCode)
{
    m_connection = connection;
    m_dd = dd;
    m_agency = agencyCode;
    m_stages[0]->setChecked(true);
}

// Unticking clears the count and disables the fields but leaves the chosen stage. Ticking reloads
// the templates each time.
void frmNewSystem::TrunkingToggled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_lblRepeaters, m_txtRepeaters, m_lblTrunkList, m_cboTrunkingSystem})
        w->setEnabled(on);
    m_txtRepeaters->setText(on ? QStringLiteral("1") : QString());
    if (!on)
        return;
    // Trunking suggests stage 4; the user can still choose another.
    m_stages[3]->setChecked(true);
    m_cboTrunkingSystem->clear();
    // Cleared together with the combo box, since entry n of one must belong to entry n of the
    // other.
    m_templateSqlIds.clear();
    try {
        for (const NewCertification::TrunkingTemplate& t : NewCertification::TrunkingTemplates(*m_dd, *m_connection)) {
            m_templateSqlIds << t.sqlId;
            m_cboTrunkingSystem->addItem(t.display);
        }
    } catch (const VbError& e) {
        Dialogs().MsgBox(e.Description(), vbExclamation);
    }
    // Also reached after a failed load, as the ids are then still empty.
    if (m_templateSqlIds.isEmpty()) {
        // Unticking calls this slot again with false, which disables the fields and empties the
        // count before the box itself is disabled.
        m_chkTrunking->setChecked(false);
        m_chkTrunking->setEnabled(false);
        Dialogs().MsgBox(QStringLiteral("There are no Predefined Trunking Systems Available"), vbInformation);
        return;
    }
    m_cboTrunkingSystem->setCurrentIndex(0);
}

// Each failed check returns with the window open and the input kept, so the user can correct it.
void frmNewSystem::Accept()
{
    int icon = 0;
    const QString problem = NewCertification::NameProblem(m_txtSystem->text(), &icon);
    if (!problem.isEmpty()) {
        Dialogs().MsgBox(problem, icon);
        return;
    }
    // Zero stands for no choice; a checked button at index 2 gives stage 3.
    int stage = 0;
    for (int i = 0; i < 4; ++i)
        if (m_stages[size_t(i)]->isChecked())
            stage = i + 1;
    if (stage == 0) {
        Dialogs().MsgBox(QStringLiteral("Please select a Stage!"), vbInformation);
        return;
    }
    const QString system = NewCertification::CleanName(m_txtSystem->text());
    // The cleaned name goes back into the field, so the user sees the name that will be used.
    m_txtSystem->setText(system);
    if (m_chkTrunking->isChecked()) {
        int repeaters = 0;
        // The field takes digits only but can be left empty, so the count still has to be checked
        // here.
        if (!NewCertification::ParseRepeaterCount(m_txtRepeaters->text(), &repeaters)) {
            Dialogs().MsgBox(QStringLiteral("The number of repeater stations must be a whole number of 0 or more."),
                             vbExclamation);
            return;
        }
        NewCertification::Cloner* cloner = NewCertification::InstalledCloner();
        const int index = m_cboTrunkingSystem->currentIndex();
        // The cloner is installed elsewhere and may be absent; nothing has been created at this
        // point.
        if (!cloner) {
            MissingService::Report(QStringLiteral("NewCertification::InstalledCloner"));
            return;
        }
        // The index is -1 when the combo box has no selection, and it must not be used on the id
        // list then.
        if (index < 0 || index >= m_templateSqlIds.size())
            return;
        m_key = NewCertification::CreateFromTemplate(*m_dd, m_connection, *cloner, m_templateSqlIds[index], m_agency,
                                                     system, stage, repeaters);
        // An empty key means that nothing was created, so the window stays open.
        if (!m_key.isEmpty())
            accept();
        return;
    }
    try {
        // An existing certification with the same agency, name and stage is allowed, but only
        // after the user agrees to another version. The question shows the three joined, as in "AB
        // - Relay - 2".
        if (NewCertification::Exists(*m_connection, m_agency, system, stage)) {
            const QString shown = QStringList{m_agency, system, QString::number(stage)}.join(QStringLiteral(" - "));
            if (Dialogs().MsgBox(QStringLiteral("Certification ") + shown + QStringLiteral(" already exists!\r\n\r\n"
                                                                                   "Do you want to create another version "
                                                                                   "of this Certification?"),
                                 vbYesNo, QStringLiteral("KAVLO")) != vbYes)
                return;
        }
    } catch (const VbError& e) {
        Dialogs().MsgBox(e.Description(), vbExclamation);
        // If the search for an existing one fails, nothing is created, because the question could
        // not be asked.
        return;
    }
    m_key = NewCertification::CreatePlain(*m_dd, m_connection, m_agency, system, stage);
    if (!m_key.isEmpty())
        accept();
}
