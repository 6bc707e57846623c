#include "certification/ui/frmLinkInfo.h"

#include "certification/LinkEditorDialogs.h"
#include "certification/ui/frmIcon.h"
#include "controls/frmUnitsConverter.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "platform/grid/ColorValue.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QCheckBox>
#include <algorithm>
#include <QEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QVBoxLayout>

using namespace LinkModes;

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* Caption(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

template <typename W>
W* Named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

frmLinkInfo::frmLinkInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLinkInfo"));
    setWindowTitle(QStringLiteral("Link Information"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    BuildControls();
    modKavloUtilities::ApplyScreenFont(this, true);
    modKavloUtilities::ApplyClassificationColors(this, true);
    modKavloUtilities::ApplyStateColors(this, true);
    // The move buttons keep their bold arrows in the user's screen font.
    QFont bold = m_cmdSelect->font();
    bold.setBold(true);
    for (QPushButton* b : {m_cmdSelect, m_cmdUnselect, m_cmdSelectAll, m_cmdUnselectAll})
        b->setFont(bold);
    setMinimumSize(768, 514);
    resize(1100, 720);
    Utilities::RestoreFormSize(this);
}

frmLinkInfo::~frmLinkInfo() = default;

void frmLinkInfo::SetDD_Dsp(clsDD_Dsp* dd)
{
    m_dd = dd;
    // The window reads classifications fresh.
    if (m_dd)
        m_dd->GetCachedItemClassification(QString(), QString(), QString());
}

void frmLinkInfo::BuildControls()
{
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
    stations->setRowStretch(3, 1);
    top->addLayout(stations, 1);

    auto* rsBox = new QGridLayout;
    m_grdRadioService = Named(new FlexGrid(this), "grdRadioService");
    m_grdRadioService->SetCols(1);
    m_grdRadioService->SetFixedCols(0);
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
    auto combo = [&](const char* name) {
        auto* c = Named(new QComboBox(this), name);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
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
    m_qv7dcCouplingLossClass = Named(new qv7dcClassification(this), "qv7dcCouplingLossClass");
    m_qv7dcCouplingLossClass->setToolTip(QStringLiteral("Classification of Coupling Loss (U, C, S, or T)"));
    auto* loss = new QHBoxLayout;
    loss->addWidget(Caption(this, QStringLiteral("Coupling L&oss:"), m_sutCouplingLoss));
    loss->addWidget(m_qv7dcCouplingLossClass);
    loss->addWidget(m_sutCouplingLoss, 1);
    equipment->addLayout(loss, 1, 0, 1, 2);
    m_sutSpectralPowerDensity = Named(new StdUnits2(this), "sutSpectralPowerDensity");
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

    auto modeGrid = [&](const char* name) {
        auto* g = Named(new FlexGrid(this), name);
        g->SetCols(8);
        g->SetFixedRows(1);
        g->SetFixedCols(0);
        g->SetRows(1);
        g->SetSelectionMode(FlexGrid::SelectListBox);
        for (int c = 0; c <= 2; ++c)
            g->SetColHidden(c, true);
        return g;
    };
    m_grdAvailableModes = modeGrid("grdAvailableModes");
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
    m_rtbJustification->setMaximumHeight(90);
    m_cmdPolicies = Button(this, "cmdPolicies", QStringLiteral("&Policies"));
    m_qv7dcJustificationClass = Named(new qv7dcClassification(this), "qv7dcJustificationClass");
    m_qv7dcJustificationClass->setToolTip(QStringLiteral("Classification of Justification"));
    justification->addWidget(m_rtbJustification, 1, 0, 2, 1);
    justification->addWidget(m_cmdPolicies, 1, 1);
    justification->addWidget(m_qv7dcJustificationClass, 2, 1);
    modes->addLayout(justification, 2, 2);
    modes->setColumnStretch(0, 1);
    modes->setColumnStretch(2, 1);
    modes->setRowStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    m_cmdAllocationTable = Button(this, "cmdAllocationTable", QStringLiteral("&Frequency Allocation Table..."));
    m_cmdPFD = Button(this, "cmdPFD", QStringLiteral("Power Flu&x Density..."));
    m_cmdLinkStatus = Button(this, "cmdLinkStatus", QStringLiteral("Link is Invalid..."));
    m_cmdViewGrid = Button(this, "cmdViewGrid", QStringLiteral("View Lin&k..."));
    m_cmdApply = Button(this, "cmdApply", QStringLiteral("&Apply"));
    m_cmdApply->setDefault(true);
    m_cmdApply->setEnabled(false);
    m_cmdClose = Button(this, "cmdClose", QStringLiteral("&Close"));
    buttons->addWidget(m_cmdAllocationTable);
    buttons->addWidget(m_cmdPFD);
    buttons->addStretch();
    for (QPushButton* b : {m_cmdLinkStatus, m_cmdViewGrid, m_cmdApply, m_cmdClose})
        buttons->addWidget(b);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(equipment);
    main->addLayout(modes, 1);
    main->addLayout(buttons);

    connect(m_cmdReverseLink, &QPushButton::clicked, this, &frmLinkInfo::ReverseLink);
    connect(m_cmdViewGrid, &QPushButton::clicked, this, &frmLinkInfo::ViewLink);
    connect(m_cmdRsStnClass, &QPushButton::clicked, this, &frmLinkInfo::ChooseRadioServiceAndStationClass);
    connect(m_grdRadioService, &FlexGrid::Click, this, &frmLinkInfo::RadioServiceClicked);
    connect(m_cmdLinkStatus, &QPushButton::clicked, this, &frmLinkInfo::ShowLinkStatus);
    connect(m_cmdApply, &QPushButton::clicked, this, [this] { ApplyChanges(); });
    connect(m_cmdClose, &QPushButton::clicked, this, [this] {
        if (m_readOnly || SavePendingChanges()) {
            Utilities::SaveFormSize(this);
            accept();
        }
    });
    connect(m_cboTX, qOverload<int>(&QComboBox::activated), this, [this] { EquipmentChosen(m_cboTX, m_txIndex, true); });
    connect(m_cboTXAnt, qOverload<int>(&QComboBox::activated), this, [this] { EquipmentChosen(m_cboTXAnt, m_txAntIndex, true); });
    connect(m_cboRX, qOverload<int>(&QComboBox::activated), this, [this] { EquipmentChosen(m_cboRX, m_rxIndex, false); });
    connect(m_cboRXAnt, qOverload<int>(&QComboBox::activated), this, [this] { EquipmentChosen(m_cboRXAnt, m_rxAntIndex, false); });
    connect(m_cmdSelect, &QPushButton::clicked, this, [this] { MoveSelected(true, false); });
    connect(m_cmdSelectAll, &QPushButton::clicked, this, [this] { MoveSelected(true, true); });
    connect(m_cmdUnselect, &QPushButton::clicked, this, [this] { MoveSelected(false, false); });
    connect(m_cmdUnselectAll, &QPushButton::clicked, this, [this] { MoveSelected(false, true); });
    connect(m_cmdSplitMode, &QPushButton::clicked, this, &frmLinkInfo::SplitMode);
    connect(m_cmdPolicies, &QPushButton::clicked, this, &frmLinkInfo::ChoosePolicy);
    connect(m_cmdAllocationTable, &QPushButton::clicked, this, &frmLinkInfo::ShowAllocationTable);
    connect(m_cmdPFD, &QPushButton::clicked, this, &frmLinkInfo::ShowPowerFluxDensity);
    connect(m_chkInBandOnly, &QCheckBox::clicked, this, &frmLinkInfo::UpdateModeControls);
    for (FlexGrid* g : {m_grdAvailableModes, m_grdSelectedModes}) {
        connect(g, &FlexGrid::BeforeSelChange, this, [g](int, int, int newRowSel, int, bool& cancel) {
            if (newRowSel >= 0 && newRowSel < g->FixedRows())
                cancel = true;
        });
        connect(g, &FlexGrid::KeyDown, this, [g](int& key, int shift) {
            if (shift == 2 && (key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_Insert))
                modKavloUtilities::ShowGridCopyOptions(g);
        });
    }
    for (FlexGrid* g : {m_grdAvailableModes, m_grdSelectedModes})
        connect(g, &FlexGrid::MouseMove, this, [this, g](int, int, double, double) {
            // The in-band cell explains its code.
            const int r = g->MouseRow();
            const ModeRows& rows = g == m_grdAvailableModes ? m_available : m_selected;
            if (r < 1 || r > int(rows.size()) || g->MouseCol() != 6)
                g->setToolTip(QString());
            else if (const QString tip = InBandToolTip(rows[std::size_t(r - 1)].code); !tip.isEmpty())
                g->setToolTip(tip);
        });
    for (QLabel* l : {m_imgFromStn, m_imgToStn, m_lblFromStn, m_lblToStn, m_linArrow})
        l->installEventFilter(this);
    connect(m_grdAvailableModes->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        StoreJustification();
        if (!m_movingAll && !m_rendering)
            UpdateModeControls();
    });
    connect(m_grdAvailableModes, &FlexGrid::AfterRowColChange, this, [this] {
        if (!m_movingAll && !m_rendering)
            UpdateModeControls();
    });
    connect(m_grdSelectedModes, &FlexGrid::AfterRowColChange, this, [this] {
        if (!m_movingAll && !m_rendering)
            UpdateModeControls();
    });
    connect(m_grdSelectedModes, &FlexGrid::BeforeRowColChange, this,
            [this](int, int, int, int, bool&) { StoreJustification(); });
    connect(m_grdSelectedModes->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_movingAll && !m_rendering)
            UpdateModeControls();
    });
    connect(m_rtbJustification, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_rtbJustification->isReadOnly() && m_rtbJustification->hasFocus())
            MarkChanged();
    });
    connect(m_qv7dcJustificationClass, &qv7dcClassification::UserChangedValue, this, [this] {
        const int r = CurrentSelectedIndex();
        if (r >= 0)
            m_selected[std::size_t(r)].justificationClass = m_qv7dcJustificationClass->Text();
        ShowRows(m_grdSelectedModes, m_selected, true);
        MarkChanged();
    });
    for (qv7dcClassification* c : {m_qv7dcCouplingLossClass, m_qv7dcSpectralPowerDensityClass})
        connect(c, &qv7dcClassification::UserChangedValue, this, &frmLinkInfo::MarkChanged);
    for (StdUnits2* u : {m_sutCouplingLoss, m_sutSpectralPowerDensity}) {
        connect(u, &StdUnits2::UserChangedValue, this, &frmLinkInfo::MarkChanged);
        connect(u, &StdUnits2::KeyDown, this, &frmLinkInfo::MarkChanged);
    }
}

QString frmLinkInfo::FrequencyText(const ModeKey& key) const
{
    return m_store ? m_store->FrequencyText(key) : HzText(key.lowFreq);
}

void frmLinkInfo::Setup()
{
    LinkEditor::DisplayText display;
    if (m_converter)
        display = [c = m_converter](const Variant& v, const QString& config, QString& units) {
            return c->DataToDisplayString(v, config, units);
        };
    m_store = std::make_unique<LinkEditor::LinkEditorStore>(*m_dd, m_connection, m_certKey, display);
    m_readOnly = m_store->ReadOnly();
    const QString power = m_store->Abbreviation(QStringLiteral("Power"));
    const QString frequency = m_store->Abbreviation(QStringLiteral("Frequency"));
    for (FlexGrid* g : {m_grdAvailableModes, m_grdSelectedModes}) {
        g->SetTextMatrix(0, 3, QStringLiteral("Power (") + power + QStringLiteral(")"));
        g->SetTextMatrix(0, 4, QStringLiteral("Frequency (") + frequency + QStringLiteral(")"));
        g->SetTextMatrix(0, 5, QStringLiteral("Emission"));
        g->SetTextMatrix(0, 6, QStringLiteral("In-band?"));
        g->AutoSize(3, 7);
    }
    m_grdSelectedModes->SetTextMatrix(0, 2, QStringLiteral("Justification"));
    for (StdUnits2* u : {m_sutCouplingLoss, m_sutSpectralPowerDensity}) {
        const QString config = u == m_sutCouplingLoss ? QStringLiteral("Gain/Loss") : QStringLiteral("Spectral Power Density");
        RecordsetPtr units = m_dd->GetStdUnitsInfo(config);
        if (units && !units->IsEOF())
            m_dd->SetupStdUnitsControl(u, units);
        u->SetLabelVisible(false);
        u->SetValue(u->BlankValue());
        u->SetUserChanged(false);
    }
    for (qv7dcClassification* c : {m_qv7dcCouplingLossClass, m_qv7dcSpectralPowerDensityClass, m_qv7dcJustificationClass}) {
        c->setLabelVisible(false);
        c->setMinimumWidth(std::max(c->RecommendedWidth(), 48));
        c->setAllowTopSecret(m_allowTopSecret);
        c->setText(QStringLiteral("U"));
        c->setUserChanged(false);
    }
    if (m_store->ToaSqlKey().isEmpty()) {
        // Without a table of allocation (the dictionary has said so) no mode can be checked: the
        // window is not shown.
        m_ready = false;
        return;
    }
    LoadLink(true);
}

void frmLinkInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_ready) {
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    UpdateModeControls();
}

bool frmLinkInfo::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the stations or the arrow explains the link's status.
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched) && m_ready) {
        ShowLinkStatus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmLinkInfo::reject()
{
    // Esc presses Split while it is enabled; the window itself closes only through Close.
    if (!m_ready) {
        QDialog::reject();
        return;
    }
    if (m_cmdSplitMode->isEnabled())
        SplitMode();
}

void frmLinkInfo::FillEquipment(QComboBox* box, const std::vector<LinkEditor::Equipment>& list)
{
    box->clear();
    for (const auto& e : list)
        box->addItem(e.text);
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

void frmLinkInfo::ColorCombos()
{
    auto paint = [this](QComboBox* box, const std::vector<LinkEditor::Equipment>& list) {
        const int i = box->currentIndex();
        if (i < 0 || i >= int(list.size())) {
            box->setStyleSheet(QString());
            return;
        }
        const QColor c = grid::ToQColor(modKavloUtilities::ClassificationBackgroundColor(list[std::size_t(i)].classLevel));
        box->setStyleSheet(QStringLiteral("QComboBox { background-color: %1; }").arg(c.name()));
    };
    paint(m_cboTX, m_link.tx);
    paint(m_cboTXAnt, m_link.txAnt);
    paint(m_cboRX, m_link.rx);
    paint(m_cboRXAnt, m_link.rxAnt);
}

void frmLinkInfo::LoadLink(bool firstLoad)
{
    m_loading = true;
    m_shownCouplingId = 0;
    QString message;
    const bool complete = m_store->LoadLink(m_linkId, &m_link, &message);
    m_cmdReverseLink->setEnabled(m_link.reverseLinkId != 0);
    frmIcon palette;
    palette.SetToaSqlKey(m_store->ToaSqlKey());
    palette.SetConnection(m_connection.get());
    palette.Setup();
    auto picture = [&](const LinkEditor::Station& s) {
        return palette.SidToPicture(s.data ? s.sid : s.sid + QStringLiteral("-Grey"));
    };
    m_lblFromStn->setText(QStringLiteral("From Station: ") + m_link.from.name);
    m_imgFromStn->setPixmap(picture(m_link.from));
    m_imgFromStn->setToolTip(m_link.from.sid + QStringLiteral(" Station"));
    if (m_link.to.exists) {
        m_lblToStn->setText(QStringLiteral("To Station: ") + m_link.to.name);
        m_imgToStn->setPixmap(picture(m_link.to));
        m_imgToStn->setToolTip(m_link.to.sid + QStringLiteral(" Station"));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_sutSpectralPowerDensity, m_qv7dcSpectralPowerDensityClass,
                                                      m_lblSpectralPowerDensity, m_cmdPFD})
        w->setVisible(m_link.satelliteTx);
    m_grdRadioService->SetRows(0);
    m_viewed.clear();
    FillEquipment(m_cboTX, m_link.tx);
    FillEquipment(m_cboTXAnt, m_link.txAnt);
    FillEquipment(m_cboRX, m_link.rx);
    FillEquipment(m_cboRXAnt, m_link.rxAnt);
    m_txIndex = m_txAntIndex = m_rxIndex = m_rxAntIndex = 0;
    m_available.clear();
    m_selected.clear();
    ShowRows(m_grdAvailableModes, m_available, false);
    ShowRows(m_grdSelectedModes, m_selected, true);
    ColorCombos();
    if (!complete) {
        Dialogs().MsgBox(message, vbInformation);
        m_ready = false;
        return;
    }
    m_ready = true;
    if (!RecheckAgainstAllocationTable()) {
        m_ready = false;
        return;
    }
    LoadRadioServices(firstLoad);
    if (m_readOnly) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_cmdApply, m_cmdRsStnClass, m_cmdSelect, m_cmdUnselect,
                                                          m_cmdSelectAll, m_cmdUnselectAll, m_sutCouplingLoss,
                                                          m_sutSpectralPowerDensity})
            w->setEnabled(false);
        setWindowTitle(QStringLiteral("Link Information - Display Only"));
    }
    UpdateLinkStatus();
    m_loading = false;
}

void frmLinkInfo::UpdateLinkStatus()
{
    QString text;
    const int code = modKavloUtilities::ValidateLink(Variant(m_linkId), m_connection, text);
    const QString head = m_arrowReversed ? QStringLiteral("\u2190") : QStringLiteral("\u2192");
    m_linArrow->setText(code != 0 ? (m_arrowReversed ? head + QStringLiteral(" - -") : QStringLiteral("- - ") + head) : head);
    if (code != 0) {
        m_cmdLinkStatus->setText(QStringLiteral("Link is Invalid..."));
        m_cmdLinkStatus->setStyleSheet(QStringLiteral("background-color: #ff8080;"));
        m_cmdLinkStatus->setToolTip(QStringLiteral("Click for explanation."));
        m_cmdLinkStatus->setEnabled(true);
        return;
    }
    m_cmdLinkStatus->setStyleSheet(QString());
    m_cmdLinkStatus->setText(m_readOnly ? QStringLiteral("Link is Valid") : QStringLiteral("Link is Valid..."));
    m_cmdLinkStatus->setToolTip(m_readOnly ? QString() : QStringLiteral("Click for reminders."));
    m_cmdLinkStatus->setEnabled(!m_readOnly);
}

void frmLinkInfo::SetEditingEnabled()
{
    const bool editable = !m_readOnly && m_modesEditable;
    for (QComboBox* box : {m_cboTX, m_cboTXAnt, m_cboRX, m_cboRXAnt})
        box->setEnabled(box->count() > 1 && m_modesEditable);
    for (QWidget* w : std::initializer_list<QWidget*>{m_sutCouplingLoss, m_sutSpectralPowerDensity, m_qv7dcCouplingLossClass,
                                                      m_qv7dcSpectralPowerDensityClass, m_cmdSelect, m_cmdSelectAll,
                                                      m_cmdUnselect, m_cmdUnselectAll, m_grdAvailableModes,
                                                      m_grdSelectedModes})
        w->setEnabled(editable);
    m_chkInBandOnly->setEnabled(m_modesEditable);
    m_grdRadioService->setEnabled(m_grdRadioService->Rows() >= 2);
}

LinkEditor::Combination frmLinkInfo::CombinationOf(int tx, int txAnt, int rx, int rxAnt) const
{
    auto at = [](const std::vector<LinkEditor::Equipment>& list, int i) {
        return i >= 0 && i < int(list.size()) ? list[std::size_t(i)].id : 0;
    };
    return {at(m_link.tx, tx), at(m_link.txAnt, txAnt), at(m_link.rx, rx), at(m_link.rxAnt, rxAnt)};
}

void frmLinkInfo::EquipmentChosen(QComboBox* box, int& index, bool transmitterSide)
{
    if (m_loading)
        return;
    const int chosen = box->currentIndex();
    if (chosen == index)
        return;
    if (!SavePendingChanges()) {
        // The store was refused: the window stays on the combination it shows.
        box->setCurrentIndex(index);
        return;
    }
    index = chosen;
    if (transmitterSide)
        LoadCoupling();
    else
        LoadModes();
}

void frmLinkInfo::ReverseLink()
{
    if (!SavePendingChanges())
        return;
    // Each station keeps its place on the screen; the "From" and "To" roles and the arrow turn round.
    m_arrowReversed = !m_arrowReversed;
    std::swap(m_imgFromStn, m_imgToStn);
    std::swap(m_lblFromStn, m_lblToStn);
    m_lblFromStn->setStyleSheet(QStringLiteral("background-color: #00ff00; border: 1px solid black;"));
    for (QLabel* l : {m_imgFromStn, m_imgToStn}) {
        l->setFixedSize(40, 40);
        l->setAlignment(Qt::AlignCenter);
    }
    m_lblToStn->setStyleSheet(QString());
    m_linkId = m_link.reverseLinkId;
    LoadLink(false);
    m_cmdApply->setEnabled(false);
    if (!m_ready) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_cmdApply, m_cmdRsStnClass, m_cmdSelect, m_cmdUnselect,
                                                          m_cmdSelectAll, m_cmdUnselectAll, m_sutCouplingLoss,
                                                          m_sutSpectralPowerDensity, m_qv7dcCouplingLossClass,
                                                          m_qv7dcSpectralPowerDensityClass, m_chkInBandOnly,
                                                          m_grdAvailableModes, m_grdSelectedModes})
            w->setEnabled(false);
        m_available.clear();
        m_selected.clear();
        ShowRows(m_grdAvailableModes, m_available, false);
        ShowRows(m_grdSelectedModes, m_selected, true);
    }
}

void frmLinkInfo::ViewLink()
{
    if (!SavePendingChanges())
        return;
    LinkEditorDialogs* dialogs = InstalledLinkEditorDialogs();
    if (!dialogs)
        return;
    LinkEditorDialogs::Context c;
    c.connection = m_connection;
    c.dd = m_dd;
    c.actionMgr = m_actionMgr;
    c.certificationSqlKey = m_certKey;
    c.allowTopSecret = m_allowTopSecret;
    dialogs->ViewModes(c, m_store->ToaSqlKey(), m_linkId);
}
