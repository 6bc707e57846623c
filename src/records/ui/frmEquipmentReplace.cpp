/*
 * Previews and then performs the replacement of one equipment record by another. Setup obtains the
 * replacement, has the engine analyse the effects and fills the grid from the resulting rows.
 * DoReplace later hands those same rows to the same engine, so engine and rows must live from
 * Setup until the dialog closes. The caption of the OK button holds the state: "&Apply" means not
 * yet written, "&OK" means done. Setup reports through Canceled that there is nothing to show.
 */
#include "records/ui/frmEquipmentReplace.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "controls/StdUnitsCatalog.h"
#include "controls/frmUnitsConverter.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

using Utilities::Px;

namespace {

// The order must match the header list in FillGrid. The five columns before kColChange hold keys
// and ids and stay hidden; kReplaceColumns comes last and so equals the number of columns, 18.
enum ReplaceColumn {
    kColCertKey, kColMode, kColPower, kColFreq, kColEmDesId, kColChange, kColCertification, kColTxStation, kColTx,
    kColPowerValue, kColFrequency, kColEmDes, kColInBand, kColJustification, kColTxAntenna, kColRxAntenna, kColRx,
    kColRxStation, kReplaceColumns
};

// Esc (or the close box) on the single-station question: the user takes the replace back.
struct ReplaceTakenBack {};
}  // namespace

frmEquipmentReplace::frmEquipmentReplace(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmEquipmentReplace"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Equipment Replace"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(Px(11000), Px(5000));
    m_lblReplacementInfo = new QLabel(this);
    m_lblReplacementInfo->setObjectName(QStringLiteral("lblReplacementInfo"));
    m_lblReplacementInfo->setWordWrap(true);
    m_grdResults = new FlexGrid(this);
    m_grdResults->setObjectName(QStringLiteral("grdResults"));
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->resize(Px(1100), Px(350));
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->resize(Px(1100), Px(350));
    // One button does two jobs, told apart by its caption. "&Apply" writes and leaves the dialog
    // open to show the outcome; a second click, now on "&OK", closes it. The text compared here
    // must stay the same as the one SetApply sets.
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        if (m_cmdOK->text() == QLatin1String("&Apply")) {
            DoReplace();
            return;
        }
        SetCanceled(false);
        Utilities::SaveFormSize(this);
        hide();
        done(QDialog::Accepted);
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        // The size is saved on both ways out, while the dialog is still visible.
        Utilities::SaveFormSize(this);
        SetCanceled(true);
        hide();
        done(QDialog::Rejected);
    });
    modKavloUtilities::ApplyScreenFont(this, true);
    resizeEvent(nullptr);
}

frmEquipmentReplace::~frmEquipmentReplace() = default;

// Makes sure m_replacementSqlKey is filled and returns whether it is. A key already set, by the
// opener or by an earlier pick, is used without asking. False means no candidates, a canceled
// picker or an empty choice. It uses m_dd unchecked, so Setup tests that first.
bool frmEquipmentReplace::PickReplacement()
{
    if (!m_replacementSqlKey.isEmpty())
        return true;
    RecordsetPtr entity = m_dd->GetEntityInfo(m_dd->LogicalRecordToEntityName(m_logicalRecordName), true);
    const QString pickList =
        entity && !ddrs::AtEnd(entity) ? ddrs::Text(entity, QStringLiteral("DbPickListRef")) : QString();
    // The pick list name has been copied out, so the recordset is closed before the picker opens
    // and waits for the user.
    ddrs::Close(entity);
    frmPickLogicalRecord picker(this);
    picker.SetConnection(m_connection);
    picker.SetDD_Dsp(m_dd);
    picker.SetLogicalRecordName(m_logicalRecordName);
    // The parent kind and the parent table are named only together with their keys; without a key
    // the picker gets an empty name as well.
    picker.SetParentLogicalRecordName(m_certificationSqlKey.isEmpty() ? QString() : QStringLiteral("Certification"));
    picker.SetParentLogicalRecordSqlKey(m_certificationSqlKey);
    picker.SetParentTableName(m_parentRecordSqlKey.isEmpty() ? QString() : m_parentTableName);
    picker.SetParentRecordSqlKey(m_parentRecordSqlKey);
    picker.SetReplacedSqlKey(m_logicalRecordSqlKey);
    picker.SetPickListName(pickList);
    picker.Setup();
    // An empty picker is not shown; the caller sees the same False as for a cancel.
    if (picker.PickCount() <= 0)
        return false;
    Dialogs().RunModal(&picker);
    if (picker.Canceled())
        return false;
    m_replacementSqlKey = picker.LogicalRecordSqlKey();
    return !m_replacementSqlKey.isEmpty();
}

// Turns a stored number into grid text. Null and empty give an empty string, and without a
// converter the stored value is shown as it is. The unit abbreviation that comes back is dropped,
// because the column header already names the unit.
QString frmEquipmentReplace::Shown(const Variant& value, const QString& configuration)
{
    if (IsNull(value) || IsEmpty(value))
        return QString();
    if (!m_converter)
        return CStr(value);
    QString abbreviation;
    return m_converter->DataToDisplayString(value, configuration, abbreviation);
}

// Prepares the dialog from the properties, which must all be set beforehand. A canceled pick, a
// question taken back, a failed analysis or an empty result each set Canceled, and the opener must
// then not show the dialog.
void frmEquipmentReplace::Setup()
{
    SetCanceled(false);
    if (!m_dd)
        return;
    Utilities::RestoreFormSize(this);
    if (!PickReplacement()) {
        SetCanceled(true);
        return;
    }
    // The wait cursor starts only after the picker has closed, so it does not cover the user's own
    // choosing.
    CWaitCursor wait;
    wait.SetCursor(11);
    // A new engine for each Setup, kept as a member because Apply must run on the one that did the
    // analysis.
    m_engine = std::make_unique<EquipmentReplace>(*m_dd, m_connection, m_rights);
    m_engine->logicalRecordName = m_logicalRecordName;
    m_engine->logicalRecordSqlKey = m_logicalRecordSqlKey;
    m_engine->replacementSqlKey = m_replacementSqlKey;
    m_engine->certificationSqlKey = m_certificationSqlKey;
    m_engine->parentRecordSqlKey = m_parentRecordSqlKey;
    try {
        // The engine calls back when it needs to know how far the replace reaches: true means this
        // station only, false the whole certification. A bool has no room for a third answer, so
        // Cancel leaves by an exception. ReplaceTakenBack does not derive from std::exception and
        // therefore has its own handler, which shows no error message.
        m_rows = m_engine->Analyse([] {
            // Esc must not count as No, the wider of the two answers: it cancels the replace.
            const int answer = Dialogs().MsgBox(QStringLiteral("Replace the equipment at this single Station?  Clicking "
                                                               "No will replace the equipment throughout the Certification."),
                                                vbYesNoCancel | vbQuestion);
            if (answer == vbCancel)
                throw ReplaceTakenBack{};
            return answer == vbYes;
        });
    } catch (const ReplaceTakenBack&) {
        // Nothing was written yet: the replace ends as if it had not been asked for.
        SetCanceled(true);
        return;
    } catch (const std::exception& e) {
        // The wait cursor ends before the message, which stays up until the user answers it.
        wait.Restore();
        Dialogs().MsgBox(QStringLiteral("Error finding what the replacement affects.\r\n\r\n") +
                             QString::fromUtf8(e.what()),
                         vbExclamation, QStringLiteral("ERROR in module frmEquipmentReplace.Setup"));
        SetCanceled(true);
        return;
    }
    // The engine's parent key is taken back after the analysis, so the property agrees with what
    // the analysis worked with.
    m_parentRecordSqlKey = m_engine->parentRecordSqlKey;
    const auto display = [&](const QString& key) {
        return m_dd->SqlIdToDisplayId(m_dd->ConvertLogicalRecordSqlKeyToSqlId(key, m_logicalRecordName, m_connection));
    };
    m_lblReplacementInfo->setText(QStringLiteral("Replacing [") + m_logicalRecordName + QStringLiteral("] ") +
                                  display(m_logicalRecordSqlKey) + QStringLiteral("\n with [") + m_logicalRecordName +
                                  QStringLiteral("] ") + display(m_replacementSqlKey) +
                                  QStringLiteral("\n will affect Certification Link and Selected Modes in the "
                                                 "following ways:"));
    // No certification key means the replace is not tied to one certification: the title says
    // "Multiple" and FillGrid shows the Certification column.
    if (m_certificationSqlKey.isEmpty())
        setWindowTitle(QStringLiteral("Equipment Replace - Multiple"));
    else
        setWindowTitle(QStringLiteral("Equipment Replace - [Certification] ") +
                       m_dd->SqlIdToDisplayId(m_dd->ConvertLogicalRecordSqlKeyToSqlId(
                           m_certificationSqlKey, QStringLiteral("Certification"), m_connection)));
    FillGrid();
    // Without rows there is nothing to apply, so this ends as canceled, with a message in place of
    // an empty dialog.
    if (m_rows.isEmpty()) {
        SetCanceled(true);
        wait.Restore();
        Dialogs().MsgBox(QStringLiteral("Equipment not part of any Certifications.  Nothing to replace."), vbOKOnly);
        return;
    }
    SetApply();
    // The information text now has several lines, so the grid and buttons are placed again beneath
    // it.
    resizeEvent(nullptr);
}

// Rebuilds the grid from m_rows, one grid row for each entry in the same order. Entry i lands in
// grid row i + 1, below the header; DoReplace counts on this when it writes the outcomes back.
void frmEquipmentReplace::FillGrid()
{
    // Gives the abbreviation of the user's preferred unit for a header. A unit name that is not
    // known gives an empty text, so the header then reads "Power ()".
    const auto abbreviation = [&](const QString& label) {
        const QString units = m_dd->GetPreferredUnits(QStringLiteral("PreferredUnits"), label, m_connection);
        bool known = false;
        const int u = StdUnits::NameToUnits(units, &known);
        return known ? StdUnits::UnitsToAbbr(u) : QString();
    };
    FlexGrid* grid = m_grdResults;
    grid->SetCols(kReplaceColumns);
    grid->SetRows(1);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    const QStringList headers{QString(), QString(), QString(), QString(), QString(), QStringLiteral("Change"),
                              QStringLiteral("Certification"), QStringLiteral("TX Station"), QStringLiteral("TX"),
                              QStringLiteral("Power (") + abbreviation(QStringLiteral("Power")) + QLatin1Char(')'),
                              QStringLiteral("Frequency (") + abbreviation(QStringLiteral("Frequency")) + QLatin1Char(')'),
                              QStringLiteral("Em. Des."), QStringLiteral("In-band?"),
                              QStringLiteral("Justification for Out-of-band"), QStringLiteral("TX Antenna"),
                              QStringLiteral("RX Antenna"), QStringLiteral("RX"), QStringLiteral("RX Station")};
    for (int c = 0; c < kReplaceColumns; ++c) {
        grid->SetTextMatrix(0, c, headers[c]);
        // The key columns are hidden throughout. The Certification column is hidden when a single
        // certification was given, since the title names it.
        grid->SetColHidden(c, c < kColChange || (c == kColCertification && !m_certificationSqlKey.isEmpty()));
    }
    for (const EquipmentReplace::Row& row : std::as_const(m_rows)) {
        const int r = grid->Rows();
        grid->SetRows(r + 1);
        grid->SetTextMatrix(r, kColCertKey, row.certificationSqlKey);
        grid->SetTextMatrix(r, kColMode, row.modeCondition);
        grid->SetTextMatrix(r, kColPower, QString::number(row.powerId));
        grid->SetTextMatrix(r, kColFreq, QString::number(row.txFreqId));
        grid->SetTextMatrix(r, kColEmDesId, QString::number(row.txEmDesId));
        grid->SetTextMatrix(r, kColChange, row.outcome);
        grid->SetTextMatrix(r, kColCertification, row.certification);
        // A row without a mode condition concerns the certification alone, so the mode's columns
        // stay blank.
        if (row.modeCondition.isEmpty())
            continue;
        grid->SetTextMatrix(r, kColTxStation, row.txStation);
        grid->SetTextMatrix(r, kColTx, row.tx);
        // A null power reads "Unknown"; left to Shown, it would be a blank cell.
        grid->SetTextMatrix(r, kColPowerValue,
                            IsNull(row.power) ? QStringLiteral("Unknown") : Shown(row.power, QStringLiteral("Power")));
        // A mode requested on a single frequency (no high end, or 0) shows that frequency alone,
        // whatever the transmitter tunes over.
        const bool single = row.fixedFrequency || IsNull(row.highFreq) || IsEmpty(row.highFreq) || CDbl(row.highFreq) == 0;
        // With a low end of 100 and a high end of 200 the cell reads "100 - 200"; with a high end
        // of 0 or null, or with fixedFrequency set, it reads "100". The null and empty tests come
        // before CDbl, so CDbl is not reached for such values.
        grid->SetTextMatrix(r, kColFrequency,
                            single ? Shown(row.lowFreq, QStringLiteral("Frequency"))
                                   : Shown(row.lowFreq, QStringLiteral("Frequency")) + QStringLiteral(" - ") +
                                         Shown(row.highFreq, QStringLiteral("Frequency")));
        grid->SetTextMatrix(r, kColEmDes, row.emDes);
        grid->SetTextMatrix(r, kColInBand, row.inBand ? QStringLiteral("Yes") : QStringLiteral("No"));
        grid->SetTextMatrix(r, kColJustification, row.justification);
        grid->SetTextMatrix(r, kColTxAntenna, row.txAntenna);
        grid->SetTextMatrix(r, kColRxAntenna, row.rxAntenna);
        grid->SetTextMatrix(r, kColRx, row.rx);
        grid->SetTextMatrix(r, kColRxStation, row.rxStation);
    }
    // Only the columns from kColChange on are fitted; those before it are hidden.
    grid->AutoSize(kColChange, kReplaceColumns - 1);
}

// Writes the analysed rows, then tells the other windows. It does nothing before Setup has made an
// engine. After a failure it returns early, so the button still says "&Apply" and the user can try
// again or cancel.
void frmEquipmentReplace::DoReplace()
{
    if (!m_engine)
        return;
    QStringList renamed;
    bool changedClassification = false;
    try {
        // The wait cursor lives inside the try block, so it is already destroyed when the handler
        // shows its message.
        CWaitCursor wait;
        wait.SetCursor(11);
        m_engine->Apply(m_rows, renamed, changedClassification);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("Error replacing ") + m_logicalRecordName + QStringLiteral(". Nothing was "
                                                                                                  "changed.\r\n\r\n") +
                             QString::fromUtf8(e.what()),
                         vbExclamation, QStringLiteral("ERROR in module frmEquipmentReplace.DoReplace"));
        return;
    }
    // Apply receives the rows themselves, so their outcomes are read again and put in the Change
    // column. Grid row 1 belongs to entry 0; the second bound keeps the index within the list.
    for (int r = 1; r < m_grdResults->Rows() && r - 1 < m_rows.size(); ++r)
        m_grdResults->SetTextMatrix(r, kColChange, m_rows[r - 1].outcome);
    // The other windows hear of it once it is stored.
    if (m_actionMgr) {
        // Renamed certifications are announced first, then the replacement record, and a changed
        // classification last.
        for (const QString& key : std::as_const(renamed))
            m_actionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(QStringLiteral("Certification")),
                                 Variant(key));
        m_actionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(m_logicalRecordName),
                             Variant(m_replacementSqlKey));
        if (changedClassification)
            m_actionMgr->DoClick(QStringLiteral("HiClassification"));
    }
    SetOK();
}

// The replace is stored and can no longer be canceled here, so Cancel is disabled and Enter closes
// the dialog.
void frmEquipmentReplace::SetOK()
{
    m_cmdOK->setText(QStringLiteral("&OK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel->setEnabled(false);
}

// Before anything is written Cancel is the default button, so Enter does not start the replace by
// accident.
void frmEquipmentReplace::SetApply()
{
    m_cmdOK->setText(QStringLiteral("&Apply"));
    m_cmdOK->setDefault(false);
    m_cmdCancel->setEnabled(true);
    m_cmdCancel->setDefault(true);
}

void frmEquipmentReplace::resizeEvent(QResizeEvent* e)
{
    if (e)
        QDialog::resizeEvent(e);
    const int margin = Px(120);
    const int w = width(), h = height();
    // The label wraps, so its height depends on the width. The width asked about is at least 1,
    // even in a window narrower than its margins.
    m_lblReplacementInfo->setGeometry(margin, margin, std::max(0, w - 2 * margin), m_lblReplacementInfo->heightForWidth(std::max(1, w - 2 * margin)));
    const int top = m_lblReplacementInfo->y() + m_lblReplacementInfo->height() + margin;
    // In Px units, a window 5000 high with a label of 600 puts the grid at 840. It gets 5000 - 840
    // - 240 - 350 = 3570, the buttons start at 4530 and end at 4880, one margin of 120 above the
    // bottom.
    m_grdResults->setGeometry(margin, top, std::max(0, w - 2 * margin),
                              std::max(0, h - top - 2 * margin - m_cmdOK->height()));
    const int buttons = m_grdResults->y() + m_grdResults->height() + margin;
    m_cmdCancel->move(std::max(0, w - margin - m_cmdCancel->width()), buttons);
    m_cmdOK->move(std::max(0, m_cmdCancel->x() - margin - m_cmdOK->width()), buttons);
}

// The base class is not called. After a stored replace Cancel is disabled, so Esc does nothing and
// the dialog cannot report that replace as canceled.
void frmEquipmentReplace::reject()
{
    // No way out but the buttons: Esc presses Cancel while it is enabled.
    if (m_cmdCancel->isEnabled())
        m_cmdCancel->click();
}
