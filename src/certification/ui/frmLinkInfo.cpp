/*
 * Shows one link of a certification with its stations, equipment and modes, and keeps the controls
 * in step with a LinkEditorStore. Setup creates the store and calls LoadLink, which reads the link
 * into m_link and refills every box and grid from it. Choosing other equipment, reversing the link
 * and viewing it all pass through SavePendingChanges first, and stop if it refuses. Three flags
 * steer the rest: m_loading mutes the equipment boxes while they are refilled, m_ready tells
 * whether the link can be worked on, and m_readOnly with m_modesEditable decides which controls
 * are enabled.
 */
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
#include "platform/core/MissingService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

using namespace LinkModes;


frmLinkInfo::frmLinkInfo(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmLinkInfo"));
    setWindowTitle(QStringLiteral("Link Information"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    // The controls have to exist before the font and colour calls below, which work on the window
    // as it stands.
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
    // Comes after the default size, so that whatever it restores wins over 1100 by 720.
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

QString frmLinkInfo::FrequencyText(const ModeKey& key) const
{
    // Before Setup there is no store, so the text falls back to the plain low frequency of the
    // mode.
    return m_store ? m_store->FrequencyText(key) : HzText(key.lowFreq);
}

// The dictionary, connection, certification key and link id must be set before this call: m_dd is
// dereferenced for the store, and LoadLink reads m_linkId.
void frmLinkInfo::Setup()
{
    LinkEditor::DisplayText display;
    // The lambda keeps the converter held at this moment; another one set later reaches the store
    // only through a new Setup. Without a converter the store gets an empty function.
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
    // Only the grid of selected modes has a justification, so this caption stands outside the loop
    // that both grids share.
    m_grdSelectedModes->SetTextMatrix(0, 2, QStringLiteral("Justification"));
    for (StdUnits2* u : {m_sutCouplingLoss, m_sutSpectralPowerDensity}) {
        // Each box is set up from its data item: what is stored and shown, and whether it may be
        // edited at all.
        RecordsetPtr item = m_dd->GetItemInfo(QStringLiteral("Coupling"), QStringLiteral("Couplings"),
                                              u == m_sutCouplingLoss ? QStringLiteral("CouplingLoss")
                                                                     : QStringLiteral("SpectralPowerDensity"),
                                              true);
        // A data item that is not found leaves the box without its set-up, but it is still blanked
        // below.
        if (item && !item->IsEOF())
            m_dd->SetupControl(u, item, nullptr, true, false);
        u->SetLabelVisible(false);
        u->SetValue(u->BlankValue());
        // Cleared after the value is set, so that blanking the box does not count as an entry by
        // the user.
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
        // Queued, so the window finishes being shown before it is dismissed. The call is virtual
        // and lands in frmLinkInfo::reject, which goes straight to the base class while m_ready is
        // false.
        QMetaObject::invokeMethod(this, &DialogBase::reject, Qt::QueuedConnection);
        return;
    }
    UpdateModeControls();
}

bool frmLinkInfo::event(QEvent* event)
{
    // Each activation (after View Link or a message box over it, too) sets the mode controls
    // again from what the grids hold.
    if (event->type() == QEvent::WindowActivate && m_ready && isVisible())
        UpdateModeControls();
    return DialogBase::event(event);
}

bool frmLinkInfo::eventFilter(QObject* watched, QEvent* event)
{
    // The text typed into the justification belongs to its row as soon as the box is left (for
    // another control, or another window such as a message box); its own menu leaves nothing.
    if (watched == m_rtbJustification && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        StoreJustification();
    // A click on the stations or the arrow explains the link's status.
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched) && m_ready) {
        // Every label that this filter is installed on acts this way, and the release goes no
        // further. A focus change, by contrast, is passed on after the text is stored.
        ShowLinkStatus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmLinkInfo::reject()
{
    // Esc and the title-bar close leave as Close does: pending changes are asked about first.
    // (Split is a step inside the window, never a way out of it.)
    if (!m_ready) {
        DialogBase::reject();
        return;
    }
    // A click on a disabled button does nothing, so the Close button has to stay enabled for Esc
    // to work.
    m_cmdClose->click();
}

// Entries are added in list order and the box must stay unsorted: ColorEquipmentBox and
// CombinationOf use the box's index directly as an index into the same list, so entry 2 of the box
// is list[2].
void frmLinkInfo::FillEquipment(QComboBox* box, const std::vector<LinkEditor::Equipment>& list)
{
    box->clear();
    for (const auto& e : list)
        box->addItem(e.text);
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

// The system's window background (&H80000005), the colour of an editable box, not the face colour
// of the dialog around it.
QColor frmLinkInfo::WindowBackground()
{
    return grid::ToQColor(qint32(0x80000005u));
}

void frmLinkInfo::PaintEquipmentBox(QComboBox* box, const QColor& color)
{
    // The selector limits the rule to the combo box; a bare property would also be inherited by
    // its child widgets. White, for instance, gives "QComboBox { background-color: #ffffff; }".
    // Any style sheet set on the box before is replaced.
    box->setStyleSheet(QStringLiteral("QComboBox { background-color: %1; }").arg(color.name()));
}

// A box shows the classification colour of its entry's nomenclature; an empty box (a generic
// receiving station has no equipment to offer) shows the window background.
void frmLinkInfo::ColorEquipmentBox(QComboBox* box, const std::vector<LinkEditor::Equipment>& list)
{
    const int i = box->currentIndex();
    // Also covers an index of -1 and a box that holds more entries than its list, so the lookup
    // below stays in range.
    if (box->count() == 0 || i < 0 || i >= int(list.size())) {
        PaintEquipmentBox(box, WindowBackground());
        return;
    }
    PaintEquipmentBox(box, grid::ToQColor(modKavloUtilities::ClassificationBackgroundColor(list[std::size_t(i)].classLevel)));
}

void frmLinkInfo::ColorTxCombos()
{
    ColorEquipmentBox(m_cboTX, m_link.tx);
    ColorEquipmentBox(m_cboTXAnt, m_link.txAnt);
}

void frmLinkInfo::ColorRxCombos()
{
    ColorEquipmentBox(m_cboRX, m_link.rx);
    ColorEquipmentBox(m_cboRXAnt, m_link.rxAnt);
}

void frmLinkInfo::LoadLink(bool firstLoad)
{
    // Refilling the boxes changes their current index; with this flag set, EquipmentChosen does
    // not take that for a choice by the user and start a save.
    m_loading = true;
    m_shownCouplingId = 0;
    QString message;
    // The result is looked at only further down, so an incomplete link still shows its stations
    // and equipment before the message appears.
    const bool complete = m_store->LoadLink(m_linkId, &m_link, &message);
    m_cmdReverseLink->setEnabled(m_link.reverseLinkId != 0);
    // An unshown palette serves as the source of the station pictures and goes away with this
    // method. The key has to be set before the connection, since the connection triggers the load.
    frmIcon palette;
    palette.SetToaSqlKey(m_store->ToaSqlKey());
    palette.SetConnection(m_connection.get());
    palette.Setup();
    auto picture = [&](const LinkEditor::Station& s) {
        // A station without data gets the grey picture: its sid with "-Grey" appended is looked up
        // instead.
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
    // These remember the last accepted choice of each box and must match the first entry that
    // FillEquipment has just selected, or the next choice would be compared with the wrong one.
    m_txIndex = m_txAntIndex = m_rxIndex = m_rxAntIndex = 0;
    m_available.clear();
    m_selected.clear();
    ShowRows(m_grdAvailableModes, m_available, false);
    ShowRows(m_grdSelectedModes, m_selected, true);
    // The colours depend on the current entry of each box and on m_link, so they come after both
    // are filled.
    ColorTxCombos();
    ColorRxCombos();
    if (!complete) {
        Dialogs().MsgBox(message, vbInformation);
        // On first opening this makes showEvent dismiss the window; after a reversal the window is
        // already up, and ReverseLink disables its controls instead.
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
    // From here on EquipmentChosen acts on changes of the boxes again.
    m_loading = false;
}

void frmLinkInfo::UpdateLinkStatus()
{
    QString text;
    // A code of 0 means a valid link; anything else is shown as invalid.
    const int code = modKavloUtilities::ValidateLink(Variant(m_linkId), m_connection, text);
    const QString head = m_arrowReversed ? QStringLiteral("\u2190") : QStringLiteral("\u2192");
    // The dashes go on the tail side of the arrow: an invalid link reads "- - →", or "← - -" once
    // reversed, while a valid one shows the arrow head alone.
    m_linArrow->setText(code != 0 ? (m_arrowReversed ? head + QStringLiteral(" - -") : QStringLiteral("- - ") + head) : head);
    if (code != 0) {
        m_cmdLinkStatus->setText(QStringLiteral("Link is Invalid..."));
        m_cmdLinkStatus->setStyleSheet(QStringLiteral("background-color: #ff8080;"));
        m_cmdLinkStatus->setToolTip(QStringLiteral("Click for explanation."));
        // An invalid link can be explained in a display-only window too, whereas the reminders of
        // a valid link are offered only when it can be edited.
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
    // Two levels apply: changing modes or coupling values needs both flags, while the equipment
    // boxes and the in-band filter need only m_modesEditable, so a display-only window still lets
    // the user look through other combinations.
    const bool editable = !m_readOnly && m_modesEditable;
    // A box with a single entry offers no choice and stays disabled.
    for (QComboBox* box : {m_cboTX, m_cboTXAnt, m_cboRX, m_cboRXAnt})
        box->setEnabled(box->count() > 1 && m_modesEditable);
    for (QWidget* w : std::initializer_list<QWidget*>{m_sutCouplingLoss, m_sutSpectralPowerDensity, m_qv7dcCouplingLossClass,
                                                      m_qv7dcSpectralPowerDensityClass, m_cmdSelect, m_cmdSelectAll,
                                                      m_cmdUnselect, m_cmdUnselectAll, m_grdAvailableModes,
                                                      m_grdSelectedModes})
        w->setEnabled(editable);
    m_chkInBandOnly->setEnabled(m_modesEditable);
    // Modes that cannot be changed read grey, also where the grid stays open for looking through.
    const qint32 windowText = qint32(0x80000008u), grayText = qint32(0x80000011u);
    for (FlexGrid* g : {m_grdAvailableModes, m_grdSelectedModes}) {
        g->SetForeColor(editable ? windowText : grayText);
        g->SetForeColorFixed(editable ? windowText : grayText);
    }
    m_grdRadioService->setEnabled(m_grdRadioService->Rows() >= 2);
    // The captions of the radio services, the equipment and the coupling loss follow their controls.
    const std::initializer_list<QWidget*> captioned{m_grdRadioService, m_cboTX, m_cboTXAnt, m_cboRX, m_cboRXAnt,
                                                    m_sutCouplingLoss};
    // Runs after the controls are switched, because it copies their state. Labels whose buddy is
    // not in the list, or that have none, are left alone.
    for (QLabel* label : findChildren<QLabel*>())
        if (std::find(captioned.begin(), captioned.end(), label->buddy()) != captioned.end())
            label->setEnabled(label->buddy()->isEnabled());
}

// Turns four box positions into equipment ids. A position outside its list gives id 0, so a
// receiving station with no equipment yields the transmitter and its antenna followed by 0, 0.
LinkEditor::Combination frmLinkInfo::CombinationOf(int tx, int txAnt, int rx, int rxAnt) const
{
    auto at = [](const std::vector<LinkEditor::Equipment>& list, int i) {
        return i >= 0 && i < int(list.size()) ? list[std::size_t(i)].id : 0;
    };
    return {at(m_link.tx, tx), at(m_link.txAnt, txAnt), at(m_link.rx, rx), at(m_link.rxAnt, rxAnt)};
}

// The index parameter refers to the remembered position of this box, so assigning it below records
// the accepted choice.
void frmLinkInfo::EquipmentChosen(QComboBox* box, int& index, bool transmitterSide)
{
    if (m_loading)
        return;
    const int chosen = box->currentIndex();
    // Also ends the call that may come back when a refused change puts the old entry back into the
    // box, so no second save is tried.
    if (chosen == index)
        return;
    // Saving comes before the index moves, because the pending changes belong to the combination
    // that is being left.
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
    // Pending changes belong to the present direction, so they are settled before anything on the
    // screen turns round.
    if (!SavePendingChanges())
        return;
    // Each station keeps its place on the screen; the "From" and "To" roles and the arrow turn round.
    m_arrowReversed = !m_arrowReversed;
    // Only the pointers change places, not the widgets. LoadLink can then go on writing to the
    // "from" and "to" members, and the text lands on the proper side; a second reversal swaps them
    // back.
    std::swap(m_imgFromStn, m_imgToStn);
    std::swap(m_lblFromStn, m_lblToStn);
    m_lblFromStn->setStyleSheet(QStringLiteral("background-color: #00ff00; border: 1px solid black;"));
    for (QLabel* l : {m_imgFromStn, m_imgToStn}) {
        l->setFixedSize(40, 40);
        l->setAlignment(Qt::AlignCenter);
    }
    // The label that has just become "To" still wears the green of its former role.
    m_lblToStn->setStyleSheet(QString());
    // Has to be read before LoadLink overwrites m_link. It is not 0 here as long as the button is
    // the way in, since LoadLink enables it only for a link that has a reverse.
    m_linkId = m_link.reverseLinkId;
    LoadLink(false);
    SetNothingPending();
    // The window stays open on a link that cannot be worked on, so everything that could change it
    // is disabled and both grids are emptied.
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
    // The dialog is given the link's id and not the entries on the screen, so they have to be
    // stored for it to find them.
    if (!SavePendingChanges())
        return;
    LinkEditorDialogs* dialogs = InstalledLinkEditorDialogs();
    // The dialogs are supplied from elsewhere and may not be installed; that is reported, and the
    // changes saved above remain saved.
    if (!dialogs) {
        MissingService::Report(QStringLiteral("InstalledLinkEditorDialogs"));
        return;
    }
    LinkEditorDialogs::Context c;
    c.connection = m_connection;
    c.dd = m_dd;
    c.actionMgr = m_actionMgr;
    c.certificationSqlKey = m_certKey;
    c.allowTopSecret = m_allowTopSecret;
    dialogs->ViewModes(c, m_store->ToaSqlKey(), m_linkId);
}
