/*
 * Shows a MarkingDialogModel in controls and carries the user's edits back to it. Setup turns the
 * gathered state into the model; after that a changed level, declassification choice or tick runs
 * Collect, changes the model and runs Refresh, which rewrites the controls. Typed texts and dates
 * have no handler of their own and reach the model only through Collect. m_filling is set while
 * either direction runs, so that change events raised by the program are not taken for the user's.
 */
#include "security/ui/frmClassificationMarkings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcPickList.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"
#include "platform/core/ClassificationLetters.h"
#include "platform/core/VbError.h"
#include "security/SecurityInfoRecord.h"
#include "security/ui/SecurityCheckGrid.h"
#include "security/ui/SecurityDateField.h"
#include "shared/DialogService.h"
#include "shared/clsWaitWindow.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

namespace sdf = SecurityDateField;

frmClassificationMarkings::frmClassificationMarkings(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmClassificationMarkings"));
    setWindowTitle(QStringLiteral("Cover Sheet Classification Markings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* overall = new QGroupBox(QStringLiteral("Overall Classification"), this);
    auto* overallLayout = new QHBoxLayout(overall);
    const char* captions[] = {"&Unclassified", "&Confidential", "&Secret", "&Top Secret"};
    for (int i = 0; i < 4; ++i) {
        m_options[i] = new QRadioButton(QString::fromLatin1(captions[i]), overall);
        m_options[i]->setAutoFillBackground(true);
        // Levels count from 1 and the array from 0: index 2, Secret, is level 3. A colour of 0
        // leaves the option in its normal palette. The fill behind the button shows only because
        // autoFillBackground is on.
        if (const qint32 color = modKavloUtilities::ClassLevelToColor(i + 1)) {
            QPalette p = m_options[i]->palette();
            p.setColor(QPalette::Window, Utilities::ColorToQColor(color));
            m_options[i]->setPalette(p);
        }
        overallLayout->addWidget(m_options[i]);
        connect(m_options[i], &QRadioButton::clicked, this, [this, i] {
            if (m_filling)
                return;
            // Collect has to come before the model changes: Refresh writes the model over all the
            // fields, and text typed since the last Collect would be lost.
            Collect();
            m_model.SetLevel(i + 1);
            Refresh();
        });
    }
    overallLayout->addStretch();

    auto* source = new QGroupBox(QStringLiteral("Classification Sou&rce"), this);
    m_txtClassSource = new QLineEdit(source);
    (new QVBoxLayout(source))->addWidget(m_txtClassSource);

    auto* declass = new QGroupBox(QStringLiteral("D&eclassification Instructions"), this);
    m_cboDeclass = new QComboBox(declass);
    m_cboDeclass->setObjectName(QStringLiteral("cboDeclass"));
    // Unlike a button's clicked signal, currentIndexChanged also fires when the program fills the
    // box or sets its index, so without the m_filling test Setup and Refresh would come back in
    // here and change the choice.
    connect(m_cboDeclass, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling)
            return;
        Collect();
        m_model.SetChoice(index);
        Refresh();
    });
    m_lblDeclassDate = new QLabel(declass);
    m_sutDeclassDate = sdf::Make(declass);
    m_lblDeclassDate->setBuddy(m_sutDeclassDate);
    // No m_filling test is needed in this callback or in the special handling one below, because
    // the list reports only changes made by the user. The row it passes counts from 0 over the
    // data rows, without the header.
    m_exemptions = new SecurityCheckGrid(declass, QStringLiteral("grdDeclass"),
                                         {QStringLiteral("Code"), QStringLiteral("Reason for Exemption")},
                                         [this](int row, bool on) {
                                             Collect();
                                             m_model.SetExemptionTick(row, on);
                                             Refresh();
                                         });
    auto* eventLabel = new QLabel(QStringLiteral("or on Declass E&vent(s):"), declass);
    m_gmbDeclassEvent = new QPlainTextEdit(declass);
    m_gmbDeclassEvent->setObjectName(QStringLiteral("gmbDeclassEvent"));
    eventLabel->setBuddy(m_gmbDeclassEvent);
    auto* declassLayout = new QGridLayout(declass);
    declassLayout->addWidget(m_cboDeclass, 0, 0, 1, 2);
    declassLayout->addWidget(m_lblDeclassDate, 1, 0);
    declassLayout->addWidget(m_sutDeclassDate, 1, 1);
    declassLayout->addWidget(m_exemptions->Grid(), 2, 0, 1, 2);
    declassLayout->addWidget(eventLabel, 3, 0);
    declassLayout->addWidget(m_gmbDeclassEvent, 3, 1);
    declassLayout->setColumnStretch(1, 1);

    auto* downgrade = new QGroupBox(QStringLiteral("Downgrading Instructions"), this);
    m_gplDowngradeLevel = new qv7dcPickList(downgrade);
    m_gplDowngradeLevel->setLabelVisible(false);
    m_gplDowngradeLevel->setClassificationVisible(false);
    m_sutDowngradeDate = sdf::Make(downgrade);
    auto* levelLabel = new QLabel(QStringLiteral("Downgrade &Level:"), downgrade);
    levelLabel->setBuddy(m_gplDowngradeLevel);
    auto* dateLabel = new QLabel(QStringLiteral("Down&grade Date:"), downgrade);
    dateLabel->setBuddy(m_sutDowngradeDate);
    auto* downgradeLayout = new QHBoxLayout(downgrade);
    downgradeLayout->addWidget(levelLabel);
    downgradeLayout->addWidget(m_gplDowngradeLevel, 1);
    downgradeLayout->addWidget(dateLabel);
    downgradeLayout->addWidget(m_sutDowngradeDate, 1);

    auto* special = new QGroupBox(QStringLiteral("Special &Handling Instructions"), this);
    m_spHand = new SecurityCheckGrid(special, QStringLiteral("grdSpecialHandling"),
                                     {QStringLiteral("Code"), QStringLiteral("Description")}, [this](int row, bool on) {
                                         Collect();
                                         m_model.SetSpecialHandlingTick(row, on);
                                         Refresh();
                                     });
    (new QVBoxLayout(special))->addWidget(m_spHand->Grid());

    m_chkSkipCover = new QCheckBox(QStringLiteral("S&kip cover sheet"), this);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("C&ancel"), this);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmClassificationMarkings::OnOK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmClassificationMarkings::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_chkSkipCover);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(overall);
    layout->addWidget(source);
    layout->addWidget(declass, 2);
    layout->addWidget(downgrade);
    layout->addWidget(special, 2);
    layout->addLayout(buttons);
    // The user's font, then the group titles in its bold face over plain contents.
    modKavloUtilities::ApplyScreenFont(this);
    for (QGroupBox* box : {overall, source, declass, downgrade, special}) {
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        // A child without a font of its own takes the box's bold one, so each widget inside, at
        // any depth, is given a plain font explicitly. This has to follow ApplyScreenFont, whose
        // font is the one copied here.
        for (QWidget* child : box->findChildren<QWidget*>()) {
            QFont plain = child->font();
            plain.setBold(false);
            child->setFont(plain);
        }
    }
    // At 96 dots per inch a pixel is 15 twips: 11040 / 15 = 736 and 7710 / 15 = 514.
    setMinimumSize(736, 514);   // 11040 by 7710 twips
    resize(860, 720);           // room for the exemption reasons and the special-handling codes
    // Runs after resize, so that a remembered size can replace the 860 by 720 given above.
    Utilities::RestoreFormSize(this);
    // The user's colours for value states and classification levels, in every control inside;
    // but a value here never shows as changed: changed and unchanged both in the window text colour.
    modKavloUtilities::ApplyStateColors(this);
    modKavloUtilities::ApplyClassificationColors(this);
    // Must stay after ApplyStateColors, which would otherwise put the colours for changed values
    // back on these three controls.
    sdf::DrawChangesAsUnchanged({m_gplDowngradeLevel, m_sutDowngradeDate, m_sutDeclassDate});

    // The grid walks show their progress in the program's wait window, with its Cancel.
    auto wait = std::make_shared<clsWaitWindow>();
    m_gather.progress.begin = [wait](int total) {
        wait->CreateWaitWindow(1, total, QStringLiteral("Calculating classification markings..."), QString(),
                               QString());
    };
    m_gather.progress.step = [wait](int row) {
        return wait->UpdateWaitWindow(row, QStringLiteral("Calculating classification markings..."));
    };
    m_gather.progress.end = [wait] { wait->CloseWaitWindow(); };
}

frmClassificationMarkings::~frmClassificationMarkings()
{
    // SecurityCheckGrid is not a QObject, so no Qt parent deletes the two lists. They go here,
    // before the base class destructor deletes the child widgets.
    delete m_exemptions;
    delete m_spHand;
}

// Hiding the box does not clear it: a tick set through SetSkipCoverSheet still counts in
// SkipCoverSheet.
void frmClassificationMarkings::SetShowSkipCoverSheet(bool show)
{
    m_chkSkipCover->setVisible(show);
}

bool frmClassificationMarkings::SkipCoverSheet() const
{
    return m_chkSkipCover->isChecked();
}

void frmClassificationMarkings::SetSkipCoverSheet(bool skip)
{
    m_chkSkipCover->setChecked(skip);
}

// Call it after the gatherings: PostProcess finishes the gathered state, and only then does the
// model read it together with the lookups from the connection. The connection and the record name
// must therefore be set before.
void frmClassificationMarkings::Setup()
{
    m_gather.state.PostProcess();
    m_model.Setup(m_gather.state, m_gather.logicalRecordName, SecurityInfoRecord::ReadLookups(m_gather.connection));
    // Adding items to an empty combo box selects the first one; the guard keeps that from reaching
    // the model as the user's choice. Refresh then selects the model's own.
    m_filling = true;
    m_cboDeclass->clear();
    m_cboDeclass->addItems(m_model.choices);
    m_filling = false;
    Refresh();
}

void frmClassificationMarkings::RefreshOptions()
{
    // The old value is restored at the end instead of false, because Refresh calls this in the
    // middle of its own filling and must stay guarded afterwards.
    const bool filling = m_filling;
    m_filling = true;
    for (int i = 0; i < 4; ++i) {
        m_options[i]->setVisible(m_model.optionVisible[i]);
        m_options[i]->setEnabled(m_model.optionEnabled[i]);
        // An exclusive option unchecks only while it is not exclusive: no option may be selected.
        if (m_model.level != i + 1 && m_options[i]->isChecked()) {
            m_options[i]->setAutoExclusive(false);
            m_options[i]->setChecked(false);
            m_options[i]->setAutoExclusive(true);
        }
        // Level 3 checks m_options[2]. A level outside 1 to 4 leaves all four options unchecked.
        m_options[i]->setChecked(m_model.level == i + 1);
    }
    m_filling = filling;
}

// Writes the whole model into the controls, so edits not yet collected are overwritten. It clears
// m_filling at the end whatever it was before, so code that needs the guard for longer must set it
// again.
void frmClassificationMarkings::Refresh()
{
    m_filling = true;
    const MarkingDialogModel& m = m_model;
    RefreshOptions();
    m_txtClassSource->setText(m.classSource);
    m_txtClassSource->setEnabled(m.sourceEnabled);
    m_cboDeclass->setCurrentIndex(m.choice);
    m_cboDeclass->setEnabled(m.choiceEnabled);
    m_exemptions->Show(m.exemptions, m.exemptionsEnabled);
    m_exemptions->Grid()->setEnabled(m.exemptionsEnabled);
    m_lblDeclassDate->setText(m.dateLabel);
    sdf::SetDate(m_sutDeclassDate, m.declassDate);
    m_sutDeclassDate->setEnabled(m.dateEnabled);
    // setPlainText moves the cursor to the start and drops the undo history, so it is called only
    // when the text really differs.
    if (m_gmbDeclassEvent->toPlainText() != m.declassEvents)
        m_gmbDeclassEvent->setPlainText(m.declassEvents);
    m_gmbDeclassEvent->setEnabled(m.eventEnabled);
    // The pick list is set up again only when the model names another one. m_pickList changes only
    // when a dictionary is present, so a refresh without one leaves the set-up for a later
    // refresh. It comes before setText, so that the level is written to a control that already has
    // its list.
    if (!m.downgradePickList.isEmpty() && m.downgradePickList != m_pickList && m_gather.dd) {
        m_pickList = m.downgradePickList;
        m_gather.dd->SetupPickListControl(m_gplDowngradeLevel, m_pickList);
    }
    m_gplDowngradeLevel->setText(m.downgradeLevel);
    m_gplDowngradeLevel->setControlEnabled(m.downgradeEnabled);
    sdf::SetDate(m_sutDowngradeDate, m.downgradeDate);
    m_sutDowngradeDate->setEnabled(m.downgradeEnabled);
    m_spHand->Show(m.specialHandling, true);
    // A one-time request from the model: the row is scrolled to once and reset to -1, so that
    // later refreshes leave the user's scroll position alone.
    if (m_model.scrollToSpecialHandlingRow >= 0) {
        m_spHand->ScrollToTop(m_model.scrollToSpecialHandlingRow);
        m_model.scrollToSpecialHandlingRow = -1;
    }
    m_filling = false;
}

void frmClassificationMarkings::Collect()
{
    // Reading a control may commit it and raise its change event: the reading goes on as it is.
    if (m_filling)
        return;
    m_filling = true;
    m_model.classSource = m_txtClassSource->text();
    // A field the model has disabled is not read back, so what it displays cannot replace the
    // value the model holds. The classification source is read in either case.
    if (m_model.dateEnabled)
        m_model.declassDate = sdf::Date(m_sutDeclassDate);
    if (m_model.eventEnabled)
        m_model.declassEvents = m_gmbDeclassEvent->toPlainText();
    if (m_model.downgradeEnabled) {
        m_model.downgradeLevel = m_gplDowngradeLevel->Text();
        m_model.downgradeDate = sdf::Date(m_sutDowngradeDate);
    }
    m_filling = false;
}

// Besides building the text, this stores the ticked special handling codes in the gathered state.
QString frmClassificationMarkings::Marking()
{
    Collect();
    m_gather.state.specialHandling = m_model.SpecialHandlingCodes();
    return m_model.Marking();
}

// Only the options are redrawn, so there is no need to collect first: the other fields keep what
// the user has typed.
void frmClassificationMarkings::SetMaximumMarking(const QString& text)
{
    if (!m_model.SetMaximumMarking(text))
        throw VbError(1101, QStringLiteral("Program error on Let frmClassificationMarkings.MaximumMarking"));
    RefreshOptions();
}

void frmClassificationMarkings::SetMarking(const QString& text)
{
    Collect();
    // Only a program names a marking here: another letter is its mistake, not the user's.
    if (!m_model.SetMarking(text))
        throw VbError(1101, QStringLiteral("Program error on Let frmClassificationMarkings.Marking"));
    Refresh();
}

// Works without Collect because ticks reach the model at once through the list's callback.
QString frmClassificationMarkings::SpecialHandlingCodes()
{
    m_gather.state.specialHandling = m_model.SpecialHandlingCodes();
    return m_gather.state.specialHandling;
}

QString frmClassificationMarkings::Cover()
{
    Collect();
    return m_model.Cover(modKavloUtilities::ProgramFolder());
}

// The size is saved before the check, so it is kept even when the check fails. A failure shows its
// message and leaves the dialog open; only a passed check clears canceled, which the opener reads
// once the dialog has closed.
void frmClassificationMarkings::OnOK()
{
    Utilities::SaveFormSize(this);
    Collect();
    if (const auto failure = m_model.Check()) {
        Dialogs().MsgBox(failure->message, failure->plain ? vbOKOnly : vbOKOnly | vbInformation);
        return;
    }
    m_gather.state.canceled = false;
    done(QDialog::Accepted);
}

// The Cancel button and Esc both end here. The flag is set before the base class closes the
// dialog, so the opener finds Canceled true.
void frmClassificationMarkings::reject()
{
    m_gather.state.canceled = true;
    Utilities::SaveFormSize(this);
    DialogBase::reject();
}

void frmClassificationMarkings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Activated();
    // Once per showing: the activation that follows the warning's own box would show it again.
    if (m_model.missingSecurityInfo && !m_warned) {
        // Set before the box opens, because closing the box activates the dialog again. It is not
        // cleared anywhere, so one dialog object warns at most once.
        m_warned = true;
        Dialogs().MsgBox(MarkingDialogModel::MissingInformationWarning(), vbOKOnly | vbExclamation);
    }
}

void frmClassificationMarkings::changeEvent(QEvent* event)
{
    DialogBase::changeEvent(event);
    // Qt sends ActivationChange when the window loses activation as well as when it gains it;
    // isActiveWindow keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Activated();
}

void frmClassificationMarkings::Activated()
{
    // Each time the dialog becomes active (also after the grid copy options), the special
    // handling list shows its last ticked code as the current row.
    m_spHand->SetCurrent(m_spHand->LastTicked());
}
