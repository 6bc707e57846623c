/*
 * Builds the wizard's window and passes its values to and from the TamblinWizard it owns, which
 * does the actual work. Load puts the command line into the wizard and either runs it quietly or
 * leaves the window ready to show. From then on the controls hold the user's choices: ToWizard
 * must copy them over before a check or a run, and FromWizard copies the other way. OK checks the
 * folders, asks for confirmation and then runs the transfer with the window disabled.
 */
#include "upgrade/ui/frmMain.h"

#include "platform/help/HelpViewer.h"
#include "shared/DialogService.h"
#include "upgrade/ProgramVersion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {
// The window's places are given in twips; 15 twips make a pixel on a 96-dpi screen.
QRect FromTwips(int left, int top, int width, int height)
{
    // The window of 8505 by 3615 twips becomes 567 by 241 pixels. The division drops any
    // remainder.
    constexpr int kTwipsPerPixel = 15;
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

// Returns the widget in its own type, so the result can go straight into a member. The parent
// takes ownership, and the place is counted from the parent's corner: a control in a group box is
// placed relative to that box.
template <typename W>
W* PlaceMainControl(QWidget* parent, const char* name, int l, int t, int w, int h, W* widget)
{
    widget->setParent(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(FromTwips(l, t, w, h));
    return widget;
}

// The row's height is the one thing that differs; 8040 twips put the button at pixel 536, right of
// the folder box.
QPushButton* BrowseButton(QWidget* parent, const char* name, int top)
{
    auto* b = PlaceMainControl(parent, name, 8040, top, 315, 315, new QPushButton(QStringLiteral("...")));
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}
}  // namespace

// Creates and places every control, then wires them up and shows the wizard's defaults. The
// command line is not read until Load.
frmMain::frmMain(const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_wizard(programFolder)
{
    setObjectName(QStringLiteral("frmMain"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(FromTwips(0, 0, 8505, 3615).size());
    auto* description = PlaceMainControl(this, "lblDescription", 120, 120, 8295, 255,
                                         new QLabel(QStringLiteral("This program will transfer data from an older version "
                                                                   "of an KAVLO database to a newer version.")));
    description->setWordWrap(true);
    auto* lblOld = PlaceMainControl(this, "lblOldPath", 120, 480, 2415, 315, new QLabel(QStringLiteral("&Old KAVLO program folder:")));
    cmdOldPathBrowse = BrowseButton(this, "cmdOldPathBrowse", 480);
    txtOldPath = PlaceMainControl(this, "txtOldPath", 2520, 480, 5535, 315, new QLineEdit);
    auto* lblNew = PlaceMainControl(this, "lblNewPath", 120, 840, 2415, 315, new QLabel(QStringLiteral("&New KAVLO program folder:")));
    cmdNewPathBrowse = BrowseButton(this, "cmdNewPathBrowse", 840);
    txtNewPath = PlaceMainControl(this, "txtNewPath", 2520, 840, 5535, 315, new QLineEdit);
    // The access keys of the folder labels lead to the row's browse button.
    lblOld->setBuddy(cmdOldPathBrowse);
    lblNew->setBuddy(cmdNewPathBrowse);

    auto* transfer = PlaceMainControl(this, "fraTransfer", 120, 1200, 4695, 2295, new QGroupBox(QStringLiteral("Records to transfer")));
    chkCertification = PlaceMainControl(transfer, "chkCertification", 120, 240, 4455, 615,
                                        new QCheckBox(QStringLiteral("&Certifications (includes Transmitters, Receivers, "
                                                                     "Antennas, and Locations used in Certifications)")));
    // A check box's text does not wrap by itself: the caption goes into a label beside it.
    chkCertification->setText(QString());
    // Narrows the box from 297 pixels to the mark itself, so that it does not lie under the label,
    // which starts at pixel 28.
    chkCertification->setFixedWidth(20);
    auto* certText = PlaceMainControl(transfer, "lblCertification", 420, 240, 4155, 615,
                                      new QLabel(QStringLiteral("&Certifications (includes Transmitters, Receivers, Antennas, "
                                                                "and Locations used in Certifications)")));
    certText->setWordWrap(true);
    // The access key went with the check box's text; the label carries the "&C" now and passes it
    // on to its buddy.
    certText->setBuddy(chkCertification);
    PlaceMainControl(transfer, "lblOtherRecords", 120, 840, 2415, 255, new QLabel(QStringLiteral("Other (standalone) records:")));
    chkTransmitter = PlaceMainControl(transfer, "chkTransmitter", 600, 1200, 1575, 255, new QCheckBox(QStringLiteral("&Transmitters")));
    chkLocation = PlaceMainControl(transfer, "chkLocation", 2400, 1200, 2055, 255, new QCheckBox(QStringLiteral("&Locations")));
    chkReceiver = PlaceMainControl(transfer, "chkReceiver", 600, 1560, 1575, 255, new QCheckBox(QStringLiteral("&Receivers")));
    chkComplianceCheck = PlaceMainControl(transfer, "chkComplianceCheck", 2400, 1560, 2055, 255,
                                          new QCheckBox(QStringLiteral("Co&mpliance Checks")));
    chkAntenna = PlaceMainControl(transfer, "chkAntenna", 600, 1920, 1575, 255, new QCheckBox(QStringLiteral("&Antennas")));

    // Radio buttons with the same parent exclude each other, so the two choices need this box, or
    // another parent of their own, to work as a pair.
    auto* approval = PlaceMainControl(this, "fraApprovalStatus", 4920, 1200, 3495, 1215, new QGroupBox(QStringLiteral("Approval Status")));
    optUnapprovedOnly = PlaceMainControl(approval, "optUnapprovedOnly", 120, 360, 3135, 255,
                                         new QRadioButton(QStringLiteral("&Unapproved records only")));
    optApprovedAndUnapproved = PlaceMainControl(approval, "optApprovedAndUnapproved", 120, 720, 3255, 255,
                                                new QRadioButton(QStringLiteral("A&pproved and Unapproved records")));

    cmdHelp = PlaceMainControl(this, "cmdHelp", 4920, 3120, 1095, 375, new QPushButton(QStringLiteral("&Help")));
    cmdOK = PlaceMainControl(this, "cmdOK", 6120, 3120, 1095, 375, new QPushButton(QStringLiteral("OK")));
    cmdCancel = PlaceMainControl(this, "cmdCancel", 7320, 3120, 1095, 375, new QPushButton(QStringLiteral("Cancel")));
    // This window is a plain QWidget, where the default mark does not make Enter press the button;
    // keyPressEvent sees to that.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);

    // The order of the Tab key, which goes through the check boxes row by row and differs from the
    // order of the kinds in ToWizard.
    const QList<QWidget*> order{cmdOldPathBrowse, txtOldPath, cmdNewPathBrowse, txtNewPath, chkCertification,
                                chkTransmitter, chkLocation, chkReceiver, chkComplianceCheck, chkAntenna,
                                optUnapprovedOnly, optApprovedAndUnapproved, cmdHelp, cmdOK, cmdCancel};
    // Links each control to the one before it, hence the start at 1.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdOK, &QPushButton::clicked, this, &frmMain::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMain::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmMain::cmdHelp_Click);
    connect(cmdOldPathBrowse, &QPushButton::clicked, this, &frmMain::cmdOldPathBrowse_Click);
    connect(cmdNewPathBrowse, &QPushButton::clicked, this, &frmMain::cmdNewPathBrowse_Click);

    // The wizard calls this before each kind and once more at the end. repaint() draws at once
    // instead of waiting for the event loop. Holding this is sound because the wizard is a member
    // and goes with the window.
    m_wizard.onCaption = [this](const QString& text) {
        setWindowTitle(text);
        repaint();
    };
    // Fills the controls with the wizard's initial values, so a ToWizard call before Load would
    // not wipe them out.
    FromWizard();
}

// Returns true when the window is to be shown. False means that the quiet run is already over and
// its exit code is kept for the caller.
bool frmMain::Load(const QString& commandLineText)
{
    // Set before the quiet run starts, since TransferRecords saves this caption and puts it back
    // at the end.
    m_wizard.caption = TamblinWizard::BaseCaption() + ProgramVersion::CaptionSuffix(QCoreApplication::applicationVersion());
    setWindowTitle(m_wizard.caption);
    m_wizard.Load(commandLineText);
    // The command line may have changed folders and choices, so the controls are filled a second
    // time.
    FromWizard();
    if (m_wizard.quiet) {
        m_quietExitCode = m_wizard.RunQuiet();
        return false;
    }
    // Puts the middle of the window on the middle of the free screen area: with 1920 by 1040
    // pixels free from the corner, 959,519 less 283,120 gives 676,399. Without a screen the place
    // is left as it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    return true;
}

void frmMain::ToWizard()
{
    m_wizard.oldPath = txtOldPath->text();
    m_wizard.newPath = txtNewPath->text();
    // The boxes must stand in the order of TransferKinds::Kind, because the index is the kind.
    // FromWizard has the same list, and a new kind needs its box in both.
    const QCheckBox* boxes[] = {chkCertification, chkTransmitter, chkReceiver, chkAntenna, chkLocation, chkComplianceCheck};
    for (int k = 0; k < TransferKinds::KindCount; ++k)
        m_wizard.chosen[k] = boxes[k]->checkState() == Qt::Checked;
    m_wizard.unapprovedOnly = optUnapprovedOnly->isChecked();
}

void frmMain::FromWizard()
{
    txtOldPath->setText(m_wizard.oldPath);
    txtNewPath->setText(m_wizard.newPath);
    QCheckBox* boxes[] = {chkCertification, chkTransmitter, chkReceiver, chkAntenna, chkLocation, chkComplianceCheck};
    for (int k = 0; k < TransferKinds::KindCount; ++k)
        boxes[k]->setChecked(m_wizard.chosen[k]);
    // Both buttons are set because an exclusive button that is on cannot be switched off by
    // itself. When approved records are wanted too, the first call may have no effect, and the
    // second switches the pair over.
    optUnapprovedOnly->setChecked(m_wizard.unapprovedOnly);
    optApprovedAndUnapproved->setChecked(!m_wizard.unapprovedOnly);
}

// Any return before the run leaves the window as it was, with the user's entries in place.
void frmMain::cmdOK_Click()
{
    ToWizard();
    QString data;
    // The data folders found here are not used; TransferRecords looks them up again. Checking now
    // spares the user the questions below when a folder is wrong.
    if (!m_wizard.CheckOldFolder(data) || !m_wizard.CheckNewFolder(data))
        return;
    // Asked just for Locations with approved records included; the question is skipped for every
    // other choice.
    if (chkLocation->isChecked() && optApprovedAndUnapproved->isChecked() &&
        Dialogs().MsgBox(QStringLiteral("Transfering approved Location records will take a VERY LONG TIME.  Approved ") +
                             QStringLiteral("records are normally already part of the newer KAVLO database and need not be ") +
                             QStringLiteral("transferred.  Proceed with transfer anyway?"),
                         vbYesNo | vbInformation | vbDefaultButton1, TamblinWizard::Title()) != vbYes)
        return;
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    if (Dialogs().MsgBox(QStringLiteral("Data will be transferred by automatically executing the old KAVLO program, ") +
                             QStringLiteral("exporting the indicated records, then executing the new KAVLO program, ") +
                             QStringLiteral("and importing the records.  This will be repeated for each kind of ") +
                             QStringLiteral("record to be transferred.") + crlf2 +
                             QStringLiteral("A message will appear when all transfers have been completed.") + crlf2 +
                             QStringLiteral("Unless you see an error.  Do not attempt to stop or cancel the executions."),
                         vbOKCancel | vbInformation | vbDefaultButton1, TamblinWizard::Title()) != vbOK)
        return;
    // The run restores the caption it finds in the wizard, so it has to be the title now on show.
    m_wizard.caption = windowTitle();
    // The window takes no input while the programs run; its caption names the kind.
    setEnabled(false);
    const bool ran = m_wizard.TransferRecords();
    // Enabled again before the result is looked at, so a refused run also gives the window back.
    setEnabled(true);
    // TransferRecords returns false when a check refused the run, so there is no outcome to show.
    if (!ran)
        return;
    m_wizard.ShowCompletion();
    // With nothing left to repeat, OK goes and Cancel becomes the way out. After a failed kind OK
    // stays, so the user can start again.
    if (m_wizard.AllTransferred()) {
        cmdOK->hide();
        cmdOK->setDefault(false);
        cmdCancel->setText(QStringLiteral("Close"));
    }
}

// Receives the keys the focused control did not use, and gives Escape and Enter the meaning they
// would have in a dialog.
void frmMain::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    // Enter presses the focused button, else OK while it is there.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With the focus on Cancel or a browse button, Enter presses that one and not OK. Once OK
        // is hidden after a full transfer, Enter elsewhere does nothing.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()))
            focused->click();
        else if (cmdOK->isVisible() && cmdOK->isEnabled())
            cmdOK->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmMain::cmdHelp_Click()
{
    // The help pages of the KAVLO installation whose subfolder holds the wizard.
    const QString kavloFolder = QFileInfo(m_wizard.ProgramFolder()).path();
    // path() drops the last part of the wizard's folder: "/opt/kavlo/wizard" leads to
    // "/opt/kavlo/Help". If the page cannot be shown, the message names the file that was looked
    // for.
    if (!KavloHelp::ShowPage(this, kavloFolder + QStringLiteral("/Help"), QStringLiteral("Database_Upgrade_Wizard.htm")))
        Dialogs().MsgBox(QStringLiteral("The help page ") +
                             QDir::toNativeSeparators(kavloFolder + QStringLiteral("/Help/Database_Upgrade_Wizard.htm")) +
                             QStringLiteral(" does not exist."),
                         vbOKOnly | vbExclamation, TamblinWizard::Title());
}

// Serves both rows; oldFolder picks the check that goes with the box.
void frmMain::Browse(QLineEdit* box, const QString& title, bool oldFolder)
{
    const QString chosen = Dialogs().ChooseFolder(title, box->text().trimmed());
    // An empty result means that no folder was chosen, and the text in the box stays.
    if (chosen.isEmpty())
        return;
    box->setText(QDir::toNativeSeparators(chosen));
    // The checks read the wizard's paths, not the boxes, so the new text has to be copied first.
    // The result of the check is not used: the chosen folder stays in the box either way, and OK
    // checks it again.
    ToWizard();
    QString data;
    if (oldFolder)
        m_wizard.CheckOldFolder(data);
    else
        m_wizard.CheckNewFolder(data);
}

void frmMain::cmdOldPathBrowse_Click() { Browse(txtOldPath, QStringLiteral("Folder containing old KAVLO"), true); }
void frmMain::cmdNewPathBrowse_Click() { Browse(txtNewPath, QStringLiteral("Folder containing new KAVLO"), false); }
