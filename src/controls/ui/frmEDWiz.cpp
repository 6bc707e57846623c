/*
 * Builds an emission designator from choices of bandwidth, modulation, signal nature and
 * information type, or reads a typed one back into those choices. ComposeEmissionDesignator goes
 * from the controls to the text; ApplyEmissionDesignatorToControls goes from the text to the
 * controls and, when all parts are known, composes the text anew. Each sets the controls or text
 * that the other depends on, so both share m_busy, and a nested call returns true without doing
 * anything. The modulation type also decides which detail box is shown and which controls are
 * enabled. OK returns the composed text only after the check against the disallowed designators.
 */
#include "controls/ui/frmEDWiz.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "controls/modEmissionDesignator.h"
#include "controls/ui/DataItemControl.h"
#include "controls/ui/StdUnits2.h"
#include "shared/DialogService.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"

using namespace modEmissionDesignator;

namespace
{
// Makes a box with a fixed text, hidden until ShowDetail picks it. It is read-only as well as
// disabled because ModTypeHandling and setReadOnly may enable such a box again, and its text must
// still not be editable.
QLineEdit* LockedBox(QWidget* parent, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setReadOnly(true);
    box->setEnabled(false);
    box->hide();
    return box;
}
}

frmEDWiz::frmEDWiz(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmEDWiz"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Emission Designator"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(TwipsToPixels(9900), TwipsToPixels(6075));
    // Margin and gap unit: at 15 twips to the pixel, 120 twips are 8 pixels. Layout takes it back
    // from the x position of the bandwidth field.
    const int m = TwipsToPixels(120);

    m_lblFreq = new QLabel(QStringLiteral("Necessary &bandwidth:"), this);
    m_lblFreq->move(m, m);
    m_lblFreq->adjustSize();
    m_sutNecessaryBW = new StdUnits2(this);
    m_sutNecessaryBW->setObjectName(QStringLiteral("sutNecessaryBW"));
    m_sutNecessaryBW->setGeometry(m, TwipsToPixels(360), TwipsToPixels(1815), TwipsToPixels(375));
    m_lblFreq->setBuddy(m_sutNecessaryBW);
    m_lblModulation = new QLabel(QStringLiteral("&Type of modulation of the main carrier:"), this);
    m_lblModulation->adjustSize();
    m_cboModType = new QComboBox(this);
    m_cboModType->addItems(ModulationTypes());
    m_cboModType->setCurrentIndex(-1);
    m_cboModType->resize(TwipsToPixels(5175), m_cboModType->sizeHint().height());
    m_lblModulation->setBuddy(m_cboModType);
    m_txtUnMod = LockedBox(this, QStringLiteral("N - Emission of unmodulated carrier"));
    m_cboAmpMod = new QComboBox(this);
    m_cboAmpMod->addItems(AmplitudeEntries());
    // A QComboBox makes its first entry current when entries are added to an empty list. Setting
    // -1 returns it to no choice, so a later Select with index 0 counts as a change; while it is
    // -1, ComposeEmissionDesignator adds no letter for this list.
    m_cboAmpMod->setCurrentIndex(-1);
    m_cboAmpMod->hide();
    m_txtAmpAngMod = new QLineEdit(this);
    m_txtAmpAngMod->setReadOnly(true);
    m_txtAmpAngMod->setEnabled(false);
    m_txtAmpAngMod->hide();
    m_cboPulse = new QComboBox(this);
    m_cboPulse->addItems(PulseEntries());
    m_cboPulse->setCurrentIndex(-1);
    m_cboPulse->hide();
    m_txtCombo = LockedBox(this, QStringLiteral("W - Cases not covered"));
    m_txtOther = LockedBox(this, QStringLiteral("X - Cases not otherwise covered"));
    m_lblSignal = new QLabel(QStringLiteral("&Nature of signal(s) modulating the main carrier:"), this);
    m_lblSignal->adjustSize();
    m_grdNature = new QTableWidget(this);
    m_grdNature->setObjectName(QStringLiteral("grdNature"));
    m_grdNature->horizontalHeader()->hide();
    m_grdNature->verticalHeader()->hide();
    // Each row as high as its text wraps in the column's width of the moment, not at its first.
    m_grdNature->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grdNature->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdNature->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdNature->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdNature->setWordWrap(true);
    // Tab goes on to the next control, as from the program's other lists.
    m_grdNature->setTabKeyNavigation(false);
    m_lblSignal->setBuddy(m_grdNature);
    m_lblInfoType = new QLabel(QStringLiteral("Type of &information to be transmitted:"), this);
    m_lblInfoType->adjustSize();
    m_cboTypeInfo = new QComboBox(this);
    m_cboTypeInfo->addItems(InformationEntries());
    m_cboTypeInfo->setCurrentIndex(-1);
    m_cboTypeInfo->resize(TwipsToPixels(7860), m_cboTypeInfo->sizeHint().height());
    m_cboTypeInfo->hide();
    m_lblInfoType->setBuddy(m_cboTypeInfo);
    m_lblEmissionDesignator = new QLabel(QStringLiteral("&Emission Designator:"), this);
    m_lblEmissionDesignator->adjustSize();
    m_txtEmissionDesignator = new QLineEdit(this);
    m_txtEmissionDesignator->setObjectName(QStringLiteral("txtEmissionDesignator"));
    m_lblEmissionDesignator->setBuddy(m_txtEmissionDesignator);
    // The filter raises typed letters to upper case and reads the designator into the controls
    // when the box loses the focus.
    m_txtEmissionDesignator->installEventFilter(this);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->resize(TwipsToPixels(1092), TwipsToPixels(372));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->resize(TwipsToPixels(1092), TwipsToPixels(372));

    // QComboBox sends activated for the user's choice only, even when the same entry is picked
    // again, and not for setCurrentIndex. Code that changes a list must therefore call the
    // handling itself, as Select and SelectModType do.
    connect(m_cboModType, &QComboBox::activated, this, [this](int) { ModTypeHandling(); });
    for (QComboBox* list : {m_cboAmpMod, m_cboPulse, m_cboTypeInfo})
        connect(list, &QComboBox::activated, this, [this](int) { ComposeEmissionDesignator(); });
    // This signal also comes when the code moves the current cell. A move within a row leaves the
    // nature code as it was, so only a new row composes.
    connect(m_grdNature, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous)
            ComposeEmissionDesignator();
    });
    // The composed text is read back at once, so the field ends up with the value and unit that
    // its bandwidth code stands for. A blank bandwidth composes nothing and is not read back.
    connect(m_sutNecessaryBW, &StdUnits2::UserChangedValue, this, [this](double&, double&) {
        if (ComposeEmissionDesignator())
            ApplyEmissionDesignatorToControls(false);
    });
    connect(m_cmdOK, &QPushButton::clicked, this, &frmEDWiz::OnOk);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        SetCanceled(true);
        Utilities::SaveFormSize(this);
        reject();
    });
    // Esc is Cancel, from every box: the size is saved as Cancel saves it.
    SetCancelButton(m_cmdCancel);

    // Load.
    modKavloUtilities::ApplyScreenFont(this, true);
    modKavloUtilities::ApplyStateColors(this);
    modKavloUtilities::ApplyClassificationColors(this);
    Utilities::RestoreFormSize(this);
    m_sutNecessaryBW->SetUnitsCaption(QStringLiteral("MHz"));
    m_sutNecessaryBW->SetKind(1);
    m_sutNecessaryBW->SetProgrammerUnits(1);
    m_sutNecessaryBW->SetDefaultDisplayUnits(1);
    m_sutNecessaryBW->SetSignificantDigits(3);
    m_sutNecessaryBW->SetLabelVisible(false);
    m_sutNecessaryBW->SetUnmodifiedColor(m_sutNecessaryBW->ModifiedValidColor());
    {
        // Filling the table and setting its first current cell would otherwise send
        // currentCellChanged and compose before the other lists have their first choices.
        const QSignalBlocker block(m_grdNature);
        m_grdNature->setColumnCount(2);
        m_grdNature->setRowCount(NatureRows().size());
        for (int r = 0; r < NatureRows().size(); ++r) {
            m_grdNature->setItem(r, 0, new QTableWidgetItem(NatureRows()[r].Code));
            m_grdNature->setItem(r, 1, new QTableWidgetItem(NatureRows()[r].Description));
        }
        // The code column is fitted first and the last column takes the remaining width; only then
        // can row heights be worked out from the wrapped descriptions.
        m_grdNature->resizeColumnToContents(0);
        m_grdNature->horizontalHeader()->setStretchLastSection(true);
        m_grdNature->resizeRowsToContents();
        m_grdNature->setCurrentCell(0, 0);
    }
    // Must be clear before the selections below, since composing and applying both return early
    // while it is set.
    m_busy = false;
    m_cboModType->show();
    m_grdNature->show();
    m_cboTypeInfo->show();
    SelectModType(0);
    Select(m_cboTypeInfo, 0);
    ShowDetail(m_txtUnMod);
    m_sutNecessaryBW->SetEnabled(!m_readOnly);
    // Qt holds back resize events for a hidden widget until it is shown, so the controls are
    // placed here explicitly.
    Layout();
}

// The box is a child and is deleted later, by the QWidget base destructor. With the filter
// removed, a focus loss during that teardown is not sent to a dialog already partly destroyed.
frmEDWiz::~frmEDWiz()
{
    m_txtEmissionDesignator->removeEventFilter(this);
}

QString frmEDWiz::EmissionDesignator() const
{
    return m_txtEmissionDesignator->text();
}

// Changes the text alone. The controls follow when ApplyEmissionDesignatorToControls next runs,
// and any composition before that replaces this text.
void frmEDWiz::setEmissionDesignator(const QString& text)
{
    m_txtEmissionDesignator->setText(text);
}

// Switches every direct child, then turns Cancel back on so that a read-only dialog can still be
// closed. The flag is kept because ModTypeHandling sets the enabled state of several controls
// again and must not unlock them.
void frmEDWiz::setReadOnly(bool v)
{
    m_readOnly = v;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setEnabled(!v);
    m_sutNecessaryBW->SetEnabled(!v);
    m_cmdCancel->setEnabled(true);
}

// Takes the designators as one string parted by "|", so "A|B" gives two entries. OnOk makes no
// check until this has been called.
void frmEDWiz::setDisallowedEmissionDesignators(const QString& text)
{
    m_disallowed = text.split(QLatin1Char('|'));
    m_disallowedSet = true;
}

// Call once, after m_txRadar has its value: with that flag on, each call takes another row off the
// end of the nature table. Selecting type 1 also composes, so a designator text set earlier is
// replaced unless the bandwidth is blank.
void frmEDWiz::Setup()
{
    if (m_txRadar && m_grdNature->rowCount() > 0) {
        m_grdNature->removeRow(m_grdNature->rowCount() - 1);
        m_grdNature->setCurrentCell(0, 0);
    }
    SelectModType(1);
}

// ---- selections ---------------------------------------------------------------------------------------

void frmEDWiz::Select(QComboBox* list, int index)
{
    // A selection made here runs the same handling as the user's choice, when it changes.
    if (list->currentIndex() == index)
        return;
    list->setCurrentIndex(index);
    if (list == m_cboModType)
        ModTypeHandling();
    else
        ComposeEmissionDesignator();
}

// Unlike Select, runs the handling even when the index stays the same, so the detail box and the
// enabled states are always brought up to date.
void frmEDWiz::SelectModType(int index)
{
    m_cboModType->setCurrentIndex(index);
    ModTypeHandling();
}

// Shows one of the six detail boxes and hides the other five. They share one place, that of
// m_txtUnMod, which Layout positions.
void frmEDWiz::ShowDetail(QWidget* detail)
{
    for (QWidget* w : {static_cast<QWidget*>(m_txtUnMod), static_cast<QWidget*>(m_cboAmpMod),
                       static_cast<QWidget*>(m_txtAmpAngMod), static_cast<QWidget*>(m_cboPulse),
                       static_cast<QWidget*>(m_txtCombo), static_cast<QWidget*>(m_txtOther)})
        w->setVisible(w == detail);
    detail->move(m_txtUnMod->pos());
}

QWidget* frmEDWiz::VisibleDetail() const
{
    // Asks isHidden rather than isVisible, because a child of a dialog not yet on screen is never
    // visible, even when it is the one chosen.
    for (QWidget* w : {static_cast<QWidget*>(m_txtUnMod), static_cast<QWidget*>(m_cboAmpMod),
                       static_cast<QWidget*>(m_txtAmpAngMod), static_cast<QWidget*>(m_cboPulse),
                       static_cast<QWidget*>(m_txtCombo), static_cast<QWidget*>(m_txtOther)})
        if (!w->isHidden())
            return w;
    return nullptr;
}

void frmEDWiz::ModTypeHandling()
{
    // The index is the position in ModulationTypes: 0 is N, 1 the amplitude list, 2 to 4 are F, G
    // and D, 5 the pulse list, 6 is W and 7 is X. ComposeEmissionDesignator and
    // ApplyEmissionDesignatorToControls use the same numbers, so a change of order must be made in
    // all three.
    const int index = m_cboModType->currentIndex();
    switch (index) {
    case 0:
        m_txtEmissionDesignator->setText(QString::fromLatin1(Unmodulated));
        // Reading an N designator selects type 0 again and so comes back here. The inner call
        // finds m_busy set and returns, which ends the recursion.
        ApplyEmissionDesignatorToControls(false);
        ShowDetail(m_txtUnMod);
        break;
    case 1:
        ShowDetail(m_cboAmpMod);
        // Choosing the type starts its list at the first entry. A caller that wants another entry
        // must select it after the type, not before.
        Select(m_cboAmpMod, 0);
        break;
    case 2:
    case 3:
    case 4:
        m_txtAmpAngMod->setText(ModulationDescription(QLatin1Char("FGD"[index - 2])));
        if (index != 4)
            m_txtAmpAngMod->setEnabled(false);
        ShowDetail(m_txtAmpAngMod);
        break;
    case 5:
        ShowDetail(m_cboPulse);
        Select(m_cboPulse, 0);
        break;
    case 6:
        m_txtCombo->setEnabled(false);
        ShowDetail(m_txtCombo);
        break;
    case 7:
        m_txtOther->setEnabled(false);
        ShowDetail(m_txtOther);
        break;
    default:
        break;
    }
    // An unmodulated carrier has one fixed designator, so there is nothing to choose for type 0;
    // in a read-only dialog the controls stay off for every type.
    const bool on = index != 0 && !m_readOnly;
    m_sutNecessaryBW->SetEnabled(on);
    m_txtUnMod->setEnabled(on);
    m_grdNature->setEnabled(on);
    m_cboTypeInfo->setEnabled(on);
    ComposeEmissionDesignator();
}

// ---- composing and reading ------------------------------------------------------------------------------

bool frmEDWiz::ComposeEmissionDesignator()
{
    // True here means only that another pass is under way; that pass settles the text.
    if (m_busy)
        return true;
    m_busy = true;
    const double value = m_sutNecessaryBW->Value();
    // Without a bandwidth there is no designator: the text stays as it is and the caller gets
    // false. The flag has to be cleared on this way out too, or all later calls would do nothing.
    if (value == m_sutNecessaryBW->BlankValue()) {
        m_busy = false;
        return false;
    }
    // The parts are joined in fixed order: bandwidth, modulation, nature, information. If the
    // bandwidth code is 10M0, type 2 with nature 3 and information E gives 10M0F3E.
    QString d = BandwidthToCode(value);
    switch (m_cboModType->currentIndex()) {
    case 0: d += QLatin1Char('N'); break;
    case 1:
        // The list index is used directly as the index into AmplitudeChars, so AmplitudeEntries
        // must keep the same order. The same holds for the pulse and information lists and their
        // character arrays.
        if (m_cboAmpMod->currentIndex() >= 0)
            d += QLatin1Char(AmplitudeChars[m_cboAmpMod->currentIndex()]);
        break;
    case 2: d += QLatin1Char('F'); break;
    case 3: d += QLatin1Char('G'); break;
    case 4: d += QLatin1Char('D'); break;
    case 5:
        if (m_cboPulse->currentIndex() >= 0)
            d += QLatin1Char(PulseChars[m_cboPulse->currentIndex()]);
        break;
    case 6: d += QLatin1Char('W'); break;
    case 7: d += QLatin1Char('X'); break;
    default: break;
    }
    const int row = m_grdNature->currentRow();
    if (row >= 0 && m_grdNature->item(row, 0))
        d += m_grdNature->item(row, 0)->text();
    if (m_cboTypeInfo->currentIndex() >= 0)
        d += QLatin1Char(InformationChars[m_cboTypeInfo->currentIndex()]);
    m_txtEmissionDesignator->setText(d);
    m_busy = false;
    return true;
}

bool frmEDWiz::ApplyEmissionDesignatorToControls(bool Quiet)
{
    // Needed because the selections made below call ModTypeHandling and ComposeEmissionDesignator,
    // which would overwrite the text while it is still being read.
    if (m_busy)
        return true;
    m_busy = true;
    bool result = true;
    const QString upper = m_txtEmissionDesignator->text().toUpper();
    // An empty box gives false without a message, even when Quiet is false, and leaves the
    // controls alone.
    if (upper.isEmpty()) {
        m_busy = false;
        return false;
    }
    // With 10M0F3E and a bandwidth part of four characters, e is 4: the modulation F is at 4, the
    // nature 3 at 5 and the information E at 6.
    const int e = ScanBandwidth(upper) - 1; // 0-based position after the bandwidth part
    int unit = 1;
    m_sutNecessaryBW->SetValue(CodeToBandwidth(upper, unit));
    m_sutNecessaryBW->SetDefaultDisplayUnits(unit);
    // Records the failure without ending the pass, so the remaining letters are still read and one
    // designator can bring several messages. Quiet holds back the message, not the false result.
    auto report = [&](const char* msg) {
        if (!Quiet)
            Dialogs().MsgBox(QString::fromLatin1(msg), vbInformation);
        result = false;
    };
    // Reads the box afresh each time, since the steps below may change its text. A position past
    // the end gives a null character, which marks a missing part.
    auto charAt = [this](int i) {
        const QString t = m_txtEmissionDesignator->text();
        return i < t.size() ? t.at(i) : QChar();
    };

    const QChar mod = charAt(e);
    const QString amplitude = QString::fromLatin1(AmplitudeChars);
    const QString pulse = QString::fromLatin1(PulseChars);
    if (mod.isNull()) {
        m_txtEmissionDesignator->setText(m_txtEmissionDesignator->text() + QLatin1Char('A'));
    } else if (mod == QLatin1Char('N')) {
        SelectModType(0);
        m_txtEmissionDesignator->setText(QString::fromLatin1(Unmodulated));
        m_sutNecessaryBW->SetValue(CodeToBandwidth(QString::fromLatin1(Unmodulated), unit));
        m_sutNecessaryBW->SetDefaultDisplayUnits(unit);
    } else if (amplitude.contains(mod)) {
        // The type comes first, because selecting it sets the amplitude list to its first entry;
        // the entry for the letter read is chosen after that.
        SelectModType(1);
        Select(m_cboAmpMod, amplitude.indexOf(mod));
    } else if (mod == QLatin1Char('F') || mod == QLatin1Char('G') || mod == QLatin1Char('D')) {
        // Turns the letter into its list index: G is at 1 in "FGD", so it selects type 3.
        SelectModType(2 + QStringLiteral("FGD").indexOf(mod));
    } else if (pulse.contains(mod)) {
        SelectModType(5);
        Select(m_cboPulse, pulse.indexOf(mod));
    } else if (mod == QLatin1Char('W')) {
        SelectModType(6);
    } else if (mod == QLatin1Char('X')) {
        SelectModType(7);
    } else {
        report("Invalid Type of Modulation.");
    }

    const QChar nature = charAt(e + 1);
    if (nature.isNull()) {
        m_txtEmissionDesignator->setText(m_txtEmissionDesignator->text() + QLatin1Char('0'));
    } else {
        bool found = false;
        for (int r = 0; r < m_grdNature->rowCount(); ++r) {
            if (m_grdNature->item(r, 0) && m_grdNature->item(r, 0)->text() == QString(nature)) {
                m_grdNature->setCurrentCell(r, 0);
                m_grdNature->scrollToItem(m_grdNature->item(r, 0));
                found = true;
            }
        }
        if (!found)
            report("Invalid Nature of signals");
    }

    const QChar info = charAt(e + 2);
    if (info.isNull()) {
        m_txtEmissionDesignator->setText(m_txtEmissionDesignator->text() + QLatin1Char('N'));
    } else {
        bool found = false;
        for (int i = 0; i < m_cboTypeInfo->count(); ++i) {
            // Matched by the first character of the entry's text, so each information entry must
            // be non-empty and begin with its code.
            if (m_cboTypeInfo->itemText(i).at(0) == info) {
                Select(m_cboTypeInfo, i);
                found = true;
            }
        }
        if (!found)
            report("Invalid Type of Information.");
    }

    // The flag is cleared first, or the composition would return without doing anything. After a
    // failed reading the text is left as typed, for the user to correct, though the parts that
    // were recognised have already been set in the controls.
    if (result) {
        m_busy = false;
        result = ComposeEmissionDesignator();
    }
    m_busy = false;
    return result;
}

// ---- OK, keys, layout ------------------------------------------------------------------------------------

void frmEDWiz::OnOk()
{
    // Enter while typing in the designator box: the typed designator is read first, so it is
    // the one returned rather than the composition of the choices it replaced.
    if (focusWidget() == m_txtEmissionDesignator && !ApplyEmissionDesignatorToControls(false))
        return;
    // Fails when the bandwidth is blank, and the dialog then stays open. The text is composed
    // before the check below so that the designator compared is the one returned.
    if (!ComposeEmissionDesignator())
        return;
    if (m_disallowedSet && IsDisallowed(m_txtEmissionDesignator->text(), m_disallowed)) {
        Dialogs().MsgBox(DuplicateMessage, vbInformation);
        return;
    }
    SetCanceled(false);
    Utilities::SaveFormSize(this);
    accept();
}

bool frmEDWiz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtEmissionDesignator) {
        if (event->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            const QString t = ke->text();
            // Typed letters are raised because the designator's letters are compared with
            // upper-case codes. insert replaces any selected text just as typing does, and
            // returning true keeps the original key from being entered as well. Ctrl and Alt
            // combinations pass through, so shortcuts still work.
            if (t.size() == 1 && t.at(0).isLower() && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                m_txtEmissionDesignator->insert(t.toUpper());
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Switching to another window or opening a popup, such as the box's context menu, does
            // not end the entry, so a half-typed designator is not read or reported then.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                ApplyEmissionDesignatorToControls(false);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Works from both ends: upwards from the bottom for the buttons, designator and information list,
// then downwards from the top for the bandwidth, modulation and detail box. The table gets the
// height left between them. Each position uses one set before it, so the order of the steps
// matters.
void frmEDWiz::Layout()
{
    const int m = m_sutNecessaryBW->x();
    const int W = width();
    const int H = height();
    m_cmdCancel->move(qMax(W - m - m_cmdCancel->width(), 0), qMax(H - m - m_cmdCancel->height(), 0));
    m_cmdOK->move(qMax(m_cmdCancel->x() - m - m_cmdOK->width(), 0), m_cmdCancel->y());
    const int boxW = fontMetrics().horizontalAdvance(QStringLiteral("XXXXXXXXXX"));
    const int boxH = m_txtEmissionDesignator->sizeHint().height();
    m_txtEmissionDesignator->setGeometry(qMax(W - m - boxW, 0), qMax(m_cmdCancel->y() - m - boxH, 0), boxW, boxH);
    m_lblEmissionDesignator->move(qMax(m_txtEmissionDesignator->x() - m / 2 - m_lblEmissionDesignator->width(), 0),
                                  m_txtEmissionDesignator->y() + TwipsToPixels(50));
    m_cboTypeInfo->move(m, qMax(m_txtEmissionDesignator->y() - m - m_cboTypeInfo->height(), 0));
    m_lblInfoType->move(m, qMax(m_cboTypeInfo->y() - m_lblInfoType->height(), 0));
    m_sutNecessaryBW->setGeometry(m, m_lblFreq->y() + m_lblFreq->height(), m_sutNecessaryBW->width(),
                                  m_cboModType->height());
    m_lblModulation->move(m, m + m_sutNecessaryBW->y() + m_sutNecessaryBW->height());
    m_cboModType->move(m, m_lblModulation->y() + m_lblModulation->height());
    m_txtUnMod->setGeometry(TwipsToPixels(360), m + m_cboModType->y() + m_cboModType->height(), TwipsToPixels(4500),
                            m_txtUnMod->sizeHint().height());
    m_lblSignal->move(m, m + m_txtUnMod->y() + m_txtUnMod->height());
    const int gridTop = m_lblSignal->y() + m_lblSignal->height();
    // With a width of 660 and a margin of 8 the table is 644 wide. The lower bound of 0 keeps
    // sizes from going negative when there is too little room.
    m_grdNature->setGeometry(m, gridTop, qMax(W - m - m, 0), qMax(m_lblInfoType->y() - m - gridTop, 0));
    const int detailW = qMax(W - m_txtUnMod->x() - m, 0);
    for (QWidget* w : {static_cast<QWidget*>(m_cboPulse), static_cast<QWidget*>(m_cboAmpMod),
                       static_cast<QWidget*>(m_txtAmpAngMod)})
        w->resize(detailW, w->sizeHint().height());
    for (QWidget* w : {static_cast<QWidget*>(m_cboAmpMod), static_cast<QWidget*>(m_txtAmpAngMod),
                       static_cast<QWidget*>(m_cboPulse), static_cast<QWidget*>(m_txtCombo),
                       static_cast<QWidget*>(m_txtOther)})
        w->move(m_txtUnMod->pos());
}

// Keeps the dialog from going below its opening size. A smaller size is raised and left without a
// layout, because the resize brings a further event that does it. At 15 twips to the pixel the
// minimum is 660 by 405, so 600 by 500 becomes 660 by 500; that second event passes the test, so
// the calls end there.
void frmEDWiz::resizeEvent(QResizeEvent* e)
{
    const QSize minimum(TwipsToPixels(9900), TwipsToPixels(6075));
    if (width() < minimum.width() || height() < minimum.height()) {
        resize(qMax(width(), minimum.width()), qMax(height(), minimum.height()));
        return;
    }
    QDialog::resizeEvent(e);
    Layout();
}
