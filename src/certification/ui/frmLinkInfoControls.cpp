// The link information window's controls and what each of them does when used.
#include "certification/ui/frmLinkInfo.h"

#include "controls/ui/DataItemControl.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "platform/grid/FlexGrid.h"
#include "shared/ui/BoxUndo.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace LinkModes;

namespace {

// In a dialog, Qt makes push buttons auto-default, so Enter would press whichever one has the
// focus. With that off, Enter goes to the one default button, Apply.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The buddy is what makes the "&" letter in the text work: Alt with that letter moves the focus to
// the buddy control.
QLabel* Caption(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// Returns the same pointer with its own type, so that a control can be created, named and assigned
// in one expression.
template <typename W>
W* Named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// Creates the controls, lays them out and connects most signals at the end, so that setting up a
// control here does not run its handler. Qt's default tab order follows the order of creation, so
// moving a line that creates a control can change how Tab walks through the window.
void frmLinkInfo::BuildControls()
{
    // The layouts are made without a parent; each gets its owner when it is added to another
    // layout, and the outermost one belongs to the window.
    auto* top = new QHBoxLayout;
    auto* stations = new QGridLayout;
    m_imgFromStn = Named(new QLabel(this), "imgFromStn");
    m_imgToStn = Named(new QLabel(this), "imgToStn");
    m_lblFromStn = Named(new QLabel(this), "lblFromStn");
    m_lblToStn = Named(new QLabel(this), "lblToStn");
    m_linArrow = Named(new QLabel(QStringLiteral("\u2192"), this), "linArrow");
    for (QLabel* l : {m_lblFromStn, m_lblToStn}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setToolTip(QStringLiteral("Click for link status."));
    }
    m_lblFromStn->setStyleSheet(QStringLiteral("background-color: #00ff00; border: 1px solid black;"));
    for (QLabel* l : {m_imgFromStn, m_imgToStn}) {
        l->setFixedSize(40, 40);
        l->setAlignment(Qt::AlignCenter);
    }
    m_linArrow->setAlignment(Qt::AlignCenter);
    stations->addWidget(m_imgFromStn, 0, 0, Qt::AlignCenter);
    stations->addWidget(m_linArrow, 0, 1);
    stations->addWidget(m_imgToStn, 0, 2, Qt::AlignCenter);
    stations->addWidget(m_lblFromStn, 1, 0);
    stations->addWidget(m_lblToStn, 1, 2);
    m_cmdReverseLink = Button(this, "cmdReverseLink", QStringLiteral("Reverse &Link"));
    stations->addWidget(m_cmdReverseLink, 2, 1);
    // The empty row 3 takes the spare height, which keeps the pictures, names and button together
    // at the top.
    stations->setRowStretch(3, 1);
    top->addLayout(stations, 1);

    auto* rsBox = new QGridLayout;
    m_grdRadioService = Named(new FlexGrid(this), "grdRadioService");
    m_grdRadioService->SetCols(1);
    m_grdRadioService->SetFixedCols(0);
    // Without a header row, a grid row number is directly the index into m_viewed, as ApplyChanges
    // uses it. A fixed row here would shift every mark by one.
    m_grdRadioService->SetFixedRows(0);
    m_grdRadioService->SetRows(0);
    m_grdRadioService->SetSelectionMode(FlexGrid::SelectByRow);
    m_grdRadioService->setToolTip(QStringLiteral("Unchecked = invalid; Checked = valid; Green = viewed"));
    m_rtbStationClass = Named(new QPlainTextEdit(this), "rtbStationClass");
    m_rtbStationClass->setReadOnly(true);
    rsBox->addWidget(Caption(this, QStringLiteral("Radio Ser&vice:"), m_grdRadioService), 0, 0);
    rsBox->addWidget(new QLabel(QStringLiteral("Station Class(es):"), this), 0, 1);
    rsBox->addWidget(m_grdRadioService, 1, 0);
    rsBox->addWidget(m_rtbStationClass, 1, 1);
    m_cmdRsStnClass = Button(this, "cmdRsStnClass", QStringLiteral("Select Ra&dio Service / Station Class ..."));
    rsBox->addWidget(m_cmdRsStnClass, 2, 0, 1, 2);
    top->addLayout(rsBox, 2);

    auto* equipment = new QGridLayout;
    // Shared by the four equipment boxes. The slot inside captures the box by value because it
    // runs long after this lambda has returned.
    auto combo = [&](const char* name) {
        auto* c = Named(new DataItemCombo(this), name);
        // The width then does not depend on the entries, so a long equipment name cannot widen the
        // window.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // While its list is open a box shows the window background; the next load of the
        // combination gives it its classification colour again.
        connect(c, &DataItemCombo::AboutToDropDown, this,
                [this, c] { PaintEquipmentBox(c, WindowBackground()); });
        return c;
    };
    m_cboTX = combo("cboTX");
    m_cboTXAnt = combo("cboTXAnt");
    m_cboRX = combo("cboRX");
    m_cboRXAnt = combo("cboRXAnt");
    equipment->addWidget(Caption(this, QStringLiteral("&Transmitter:"), m_cboTX), 0, 0);
    equipment->addWidget(m_cboTX, 0, 1);
    equipment->addWidget(Caption(this, QStringLiteral("Transmitter a&ntenna:"), m_cboTXAnt), 0, 2);
    equipment->addWidget(m_cboTXAnt, 0, 3);
    m_sutCouplingLoss = Named(new StdUnits2(this), "sutCouplingLoss");
    // Created after the value box but placed to its left, so by default Tab reaches the value
    // first and its class second.
    m_qv7dcCouplingLossClass = Named(new qv7dcClassification(this), "qv7dcCouplingLossClass");
    m_qv7dcCouplingLossClass->setToolTip(QStringLiteral("Classification of Coupling Loss (U, C, S, or T)"));
    auto* loss = new QHBoxLayout;
    loss->addWidget(Caption(this, QStringLiteral("Coupling L&oss:"), m_sutCouplingLoss));
    loss->addWidget(m_qv7dcCouplingLossClass);
    loss->addWidget(m_sutCouplingLoss, 1);
    equipment->addLayout(loss, 1, 0, 1, 2);
    m_sutSpectralPowerDensity = Named(new StdUnits2(this), "sutSpectralPowerDensity");
    // This caption is kept in a member, unlike the one for coupling loss, so that other methods
    // can reach it together with its box.
    m_lblSpectralPowerDensity = Named(Caption(this, QStringLiteral("Spectral Po&wer Density:"), m_sutSpectralPowerDensity),
                                      "lblSpectralPowerDensity");
    m_qv7dcSpectralPowerDensityClass = Named(new qv7dcClassification(this), "qv7dcSpectralPowerDensityClass");
    m_qv7dcSpectralPowerDensityClass->setToolTip(QStringLiteral("Classification of Spectral Power Density (U, C, S, or T)"));
    auto* spd = new QHBoxLayout;
    spd->addWidget(m_lblSpectralPowerDensity);
    spd->addWidget(m_qv7dcSpectralPowerDensityClass);
    spd->addWidget(m_sutSpectralPowerDensity, 1);
    equipment->addLayout(spd, 1, 2, 1, 2);
    equipment->addWidget(Caption(this, QStringLiteral("&Receiver:"), m_cboRX), 2, 0);
    equipment->addWidget(m_cboRX, 2, 1);
    equipment->addWidget(new QLabel(QStringLiteral("Receiver antenna:"), this), 2, 2);
    equipment->addWidget(m_cboRXAnt, 2, 3);

    // Both mode grids have the same eight columns and one header row. Row 0 is the header, so the
    // mode at index i of the row list stands in grid row i + 1; the tooltip code below relies on
    // this.
    auto modeGrid = [&](const char* name) {
        auto* g = Named(new FlexGrid(this), name);
        g->SetCols(8);
        g->SetFixedRows(1);
        g->SetFixedCols(0);
        // Only the header at first; the modes come with a later load.
        g->SetRows(1);
        g->SetSelectionMode(FlexGrid::SelectListBox);
        for (int c = 0; c <= 2; ++c)
            g->SetColHidden(c, true);
        return g;
    };
    m_grdAvailableModes = modeGrid("grdAvailableModes");
    // Columns 0 to 2 are hidden in both grids, so Available Modes shows columns 3 to 6 and
    // Selected Modes shows 3 to 7.
    m_grdAvailableModes->SetColHidden(7, true);
    m_grdSelectedModes = modeGrid("grdSelectedModes");
    m_chkInBandOnly = Named(new QCheckBox(QStringLiteral("In-band only"), this), "chkInBandOnly");
    m_cmdSelect = Button(this, "cmdSelect", QStringLiteral(">"));
    m_cmdUnselect = Button(this, "cmdUnselect", QStringLiteral("<"));
    m_cmdSelectAll = Button(this, "cmdSelectAll", QStringLiteral(">>"));
    m_cmdUnselectAll = Button(this, "cmdUnselectAll", QStringLiteral("<<"));
    m_cmdSplitMode = Button(this, "cmdSplitMode", QStringLiteral("&Split..."));
    m_cmdSplitMode->setToolTip(QStringLiteral("Click to split a Selected Mode band into two portions.  Then move one "
                                              "portion to the left into Available Modes."));
    // No mode is listed yet, so there is nothing to split.
    m_cmdSplitMode->setEnabled(false);

    auto* modes = new QGridLayout;
    auto* availableHead = new QHBoxLayout;
    availableHead->addWidget(new QLabel(QStringLiteral("Available Modes:"), this));
    availableHead->addStretch();
    availableHead->addWidget(m_chkInBandOnly);
    modes->addLayout(availableHead, 0, 0);
    auto* selectedHead = new QHBoxLayout;
    selectedHead->addWidget(new QLabel(QStringLiteral("Selected Modes:"), this));
    selectedHead->addStretch();
    selectedHead->addWidget(m_cmdSplitMode);
    modes->addLayout(selectedHead, 0, 2);
    // Spans two rows, so that it is as tall as the Selected Modes grid and the justification under
    // it taken together.
    modes->addWidget(m_grdAvailableModes, 1, 0, 2, 1);
    auto* moves = new QVBoxLayout;
    for (QPushButton* b : {m_cmdSelect, m_cmdUnselect, m_cmdSelectAll, m_cmdUnselectAll})
        moves->addWidget(b);
    moves->addStretch();
    modes->addLayout(moves, 1, 1, 2, 1);
    modes->addWidget(m_grdSelectedModes, 1, 2);
    auto* justification = new QGridLayout;
    m_rtbJustification = Named(new QPlainTextEdit(this), "rtbJustification");
    justification->addWidget(Caption(this, QStringLiteral("&Justification for out-of-band Modes"), m_rtbJustification), 0, 0);
    // The limit leaves the spare height to the grid above the box.
    m_rtbJustification->setMaximumHeight(90);
    // The textChanged handler below asks this helper whether a change comes from an undo.
    m_justificationUndo = new Utilities::BoxUndo(m_rtbJustification);
    m_cmdPolicies = Button(this, "cmdPolicies", QStringLiteral("&Policies"));
    m_qv7dcJustificationClass = Named(new qv7dcClassification(this), "qv7dcJustificationClass");
    m_qv7dcJustificationClass->setToolTip(QStringLiteral("Classification of Justification"));
    justification->addWidget(m_rtbJustification, 1, 0, 2, 1);
    justification->addWidget(m_cmdPolicies, 1, 1);
    justification->addWidget(m_qv7dcJustificationClass, 2, 1);
    modes->addLayout(justification, 2, 2);
    // The two grid columns share the spare width equally, while the move buttons between them keep
    // their own. Row 1 takes the spare height.
    modes->setColumnStretch(0, 1);
    modes->setColumnStretch(2, 1);
    modes->setRowStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    m_cmdAllocationTable = Button(this, "cmdAllocationTable", QStringLiteral("&Frequency Allocation Table..."));
    m_cmdPFD = Button(this, "cmdPFD", QStringLiteral("Power Flu&x Density..."));
    m_cmdLinkStatus = Button(this, "cmdLinkStatus", QStringLiteral("Link is Invalid..."));
    m_cmdViewGrid = Button(this, "cmdViewGrid", QStringLiteral("View Lin&k..."));
    m_cmdApply = Button(this, "cmdApply", QStringLiteral("&Apply"));
    // Enter runs Apply from the controls that do not use the key themselves. While Apply is off,
    // Enter does not fall through to another button.
    m_cmdApply->setDefault(true);
    // Off means that nothing is pending, which is also how SavePendingChanges reads it.
    m_cmdApply->setEnabled(false);
    // Given before the signals below are connected, so that the first pick or typing already finds
    // its button.
    m_classPicks.SetApplyButton(m_cmdApply);
    m_cmdClose = Button(this, "cmdClose", QStringLiteral("&Close"));
    buttons->addWidget(m_cmdAllocationTable);
    buttons->addWidget(m_cmdPFD);
    buttons->addStretch();
    for (QPushButton* b : {m_cmdLinkStatus, m_cmdViewGrid, m_cmdApply, m_cmdClose})
        buttons->addWidget(b);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(equipment);
    // The stretch gives the mode grids all the height the window gains when it is enlarged.
    main->addLayout(modes, 1);
    main->addLayout(buttons);

    connect(m_cmdReverseLink, &QPushButton::clicked, this, &frmLinkInfo::ReverseLink);
    connect(m_cmdViewGrid, &QPushButton::clicked, this, &frmLinkInfo::ViewLink);
    connect(m_cmdRsStnClass, &QPushButton::clicked, this, &frmLinkInfo::ChooseRadioServiceAndStationClass);
    connect(m_grdRadioService, &FlexGrid::Click, this, &frmLinkInfo::RadioServiceClicked);
    connect(m_cmdLinkStatus, &QPushButton::clicked, this, &frmLinkInfo::ShowLinkStatus);
    // The result is not needed: when Apply fails, the window simply stays open with its edits.
    connect(m_cmdApply, &QPushButton::clicked, this, [this] { ApplyChanges(); });
    // The size is stored and the window closed only once the pending changes are settled. accept()
    // ends the dialog directly, without passing through the overridden reject().
    connect(m_cmdClose, &QPushButton::clicked, this, [this] {
        if (m_readOnly || SavePendingChanges()) {
            Utilities::SaveFormSize(this);
            accept();
        }
    });
    SetCancelButton(m_cmdClose);
    // activated is sent only for a choice by the user, so filling the boxes from code starts
    // nothing. It is also sent when the same entry is chosen again, and the handler can tell by
    // the index member, which it gets by reference. The last argument tells the transmitter side
    // from the receiver side.
    connect(m_cboTX, qOverload<int>(&QComboBox::activated), this, [this] { EquipmentChosen(m_cboTX, m_txIndex, true); });
    connect(m_cboTXAnt, qOverload<int>(&QComboBox::activated), this, [this] { EquipmentChosen(m_cboTXAnt, m_txAntIndex, true); });
    connect(m_cboRX, qOverload<int>(&QComboBox::activated), this, [this] { EquipmentChosen(m_cboRX, m_rxIndex, false); });
    connect(m_cboRXAnt, qOverload<int>(&QComboBox::activated), this, [this] { EquipmentChosen(m_cboRXAnt, m_rxAntIndex, false); });
    // The first argument is the direction, true towards Selected Modes; the second takes all rows
    // instead of the highlighted ones. So (false, true) empties Selected Modes back into Available
    // Modes.
    connect(m_cmdSelect, &QPushButton::clicked, this, [this] { MoveSelected(true, false); });
    connect(m_cmdSelectAll, &QPushButton::clicked, this, [this] { MoveSelected(true, true); });
    connect(m_cmdUnselect, &QPushButton::clicked, this, [this] { MoveSelected(false, false); });
    connect(m_cmdUnselectAll, &QPushButton::clicked, this, [this] { MoveSelected(false, true); });
    connect(m_cmdSplitMode, &QPushButton::clicked, this, &frmLinkInfo::SplitMode);
    connect(m_cmdPolicies, &QPushButton::clicked, this, &frmLinkInfo::ChoosePolicy);
    connect(m_cmdAllocationTable, &QPushButton::clicked, this, &frmLinkInfo::ShowAllocationTable);
    connect(m_cmdPFD, &QPushButton::clicked, this, &frmLinkInfo::ShowPowerFluxDensity);
    // clicked, unlike toggled, is not sent when code sets the check mark, so only the user's click
    // starts an update from here.
    connect(m_chkInBandOnly, &QCheckBox::clicked, this, &frmLinkInfo::UpdateModeControls);
    for (FlexGrid* g : {m_grdAvailableModes, m_grdSelectedModes}) {
        // Keeps a selection from ending in the header. With one fixed row, a new end row of 0 is
        // refused, while 1 and above pass, and so does -1, which is no row at all.
        connect(g, &FlexGrid::BeforeSelChange, this, [g](int, int, int newRowSel, int, bool& cancel) {
            if (newRowSel >= 0 && newRowSel < g->FixedRows())
                cancel = true;
        });
    }
    for (FlexGrid* g : {m_grdAvailableModes, m_grdSelectedModes})
        connect(g, &FlexGrid::MouseMove, this, [this, g](int, int, double, double) {
            // The in-band cell explains its code.
            const int r = g->MouseRow();
            const ModeRows& rows = g == m_grdAvailableModes ? m_available : m_selected;
            // Outside the in-band column, on the header or below the last mode there is no tip.
            // With five modes, rows 1 to 5 map to indexes 0 to 4, and row 6 is already out of
            // range.
            if (r < 1 || r > int(rows.size()) || g->MouseCol() != 6)
                g->setToolTip(QString());
            else if (const QString tip = InBandToolTip(rows[std::size_t(r - 1)].code); !tip.isEmpty())
                g->setToolTip(tip);
        });
    // A QLabel has no clicked signal, so clicks on the stations and the arrow have to be picked up
    // in eventFilter.
    for (QLabel* l : {m_imgFromStn, m_imgToStn, m_lblFromStn, m_lblToStn, m_linArrow})
        l->installEventFilter(this);
    m_rtbJustification->installEventFilter(this);
    // The text is stored even while rows are being moved or drawn; only the update of the controls
    // waits. During that work the selection can change many times, and the grids may not match the
    // row lists until it is done.
    connect(m_grdAvailableModes->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        StoreJustification();
        if (!m_movingAll && !m_rendering)
            UpdateModeControls();
    });
    // The current cell and the selection can change independently of each other, so the controls
    // are updated on both signals.
    connect(m_grdAvailableModes, &FlexGrid::AfterRowColChange, this, [this] {
        if (!m_movingAll && !m_rendering)
            UpdateModeControls();
    });
    connect(m_grdSelectedModes, &FlexGrid::AfterRowColChange, this, [this] {
        if (!m_movingAll && !m_rendering)
            UpdateModeControls();
    });
    // Runs while the old row is still current, so that its text is stored before the box is given
    // that of another row. It does not look at the moving and drawing flags, since the text must
    // not be lost then either.
    connect(m_grdSelectedModes, &FlexGrid::BeforeRowColChange, this,
            [this](int, int, int, int, bool&) { StoreJustification(); });
    connect(m_grdSelectedModes->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_movingAll && !m_rendering)
            UpdateModeControls();
    });
    // Typing in the justification is an edit; an undo back to the text its row showed takes it back.
    connect(m_rtbJustification, &QPlainTextEdit::textChanged, this, [this] {
        // What the box shows is its row's at every moment (an undo through the box's menu, too),
        // so that the window shown again shows it back.
        StoreJustification();
        const bool undone = m_justificationUndo->Undoing();
        // Text set by code raises this signal too. Only a box with the focus, or an undo, which
        // can also come from a menu, counts as the user's doing.
        if (m_rtbJustification->isReadOnly() || !(m_rtbJustification->hasFocus() || undone) || m_readOnly || m_loading)
            return;
        // If the row showed "A" and the user types "AB", that is an edit, and an undo to "A" takes
        // it back. An undo from "ABC" to "AB" is still an edit, and so is deleting the "B" by
        // hand. The count of showings ties the edit to the text the box was last given.
        if (undone && m_rtbJustification->toPlainText() == m_justificationShown)
            m_classPicks.TypingTakenBack(m_rtbJustification, m_justificationShowings);
        else
            m_classPicks.Typed(m_rtbJustification, m_justificationShowings);
    });
    connect(m_qv7dcJustificationClass, &qv7dcClassification::UserChangedValue, this, [this] {
        // The class goes to the current row with the text typed for it; the row stays selected
        // and the box takes the class's colour.
        StoreJustification();
        PaintJustificationBox();
        ClassPicked(m_qv7dcJustificationClass);
    });
    // Each slot captures its own chooser by value, so that ClassPicked knows which one the pick or
    // the Esc belongs to.
    for (qv7dcClassification* c : {m_qv7dcCouplingLossClass, m_qv7dcSpectralPowerDensityClass})
        connect(c, &qv7dcClassification::UserChangedValue, this, [this, c] { ClassPicked(c); });
    for (StdUnits2* u : {m_sutCouplingLoss, m_sutSpectralPowerDensity}) {
        // A changed value goes straight to MarkChanged, while the two text signals below go
        // through Typed, which needs to know the box and whether its typing was taken back.
        connect(u, &StdUnits2::UserChangedValue, this, &frmLinkInfo::MarkChanged);
        // Typing in the box is an edit, until Esc takes it back; a key that edits nothing is none.
        connect(u, &StdUnits2::UserEditedText, this, [this, u] { Typed(u, false); });
        connect(u, &StdUnits2::UserRestoredText, this, [this, u] { Typed(u, true); });
    }
}
