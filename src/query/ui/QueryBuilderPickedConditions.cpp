// ctlQueryBuilder: the conditions that are not typed into the inputs: frequency ranges chosen in
// the "Frequency Select" dialog, geographic selections drawn on the map window, the test on the
// last import, and values picked from the data with "Sample...".
#include "query/ui/ctlQueryBuilder.h"

#include <QPushButton>

#include <algorithm>

#include "controls/StdUnitsCatalog.h"
#include "controls/ui/ctlGenericDataItem.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "query/ui/QueryMapSelection.h"
#include "query/ui/frmFrequencySelect.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/Utilities.h"
#include "platform/core/MissingService.h"

using C = clsQueryCondition;

namespace {

// The dialog shows a condition's range, bands, examined frequencies and "Not".
void PresetFrequencyDialog(frmFrequencySelect& dialog, const clsQueryCondition& c)
{
    // Slot 1 is the lower bound and slot 2 the upper. Units of 0, which an unset slot also gives,
    // and values that are not numeric leave the dialog's own settings in place.
    if (c.Units(1) != 0)
        dialog.SetLowerFreqUnits(c.Units(1));
    if (IsNumeric(c.Values(1)))
        dialog.SetLowerFreqValue(CDbl(c.Values(1)));
    if (c.Operator == QLatin1String("..")) {
        if (c.Units(2) != 0)
            dialog.SetUpperFreqUnits(c.Units(2));
        if (IsNumeric(c.Values(2)))
            dialog.SetUpperFreqValue(CDbl(c.Values(2)));
    } else {
        // An empty upper text is how a single frequency is told from a range;
        // WriteFrequencyCondition tests the same text on the way back.
        dialog.SetUpperFreqText(QString());
    }
    const clsFrequencySelectData& f = c.FrequencySelectData;
    dialog.SetConsiderBands(f.ConsiderBands);
    dialog.SetBandsComplete(f.BandsComplete);
    // The index is the dialog's number for each option and must match the Examine(0) to Examine(5)
    // calls in WriteFrequencyCondition.
    const bool examine[6] = {f.ExamineTransmitters,  f.ExamineReceivers,     f.ExamineAntennas,
                             f.ExamineSelectedModes, f.ExamineAcceptedModes, f.ExamineLegacyFreqs};
    for (int i = 0; i < 6; ++i)
        dialog.SetExamine(i, examine[i]);
    dialog.SetNotted(c.Negate);
}

}  // namespace

// Carries the dialog's answers into c for both insert and edit. Operator starts as "==" and turns
// into ".." when an upper frequency was entered, so an edit can change a range to a single
// frequency and back.
void ctlQueryBuilder::WriteFrequencyCondition(const frmFrequencySelect& dialog, clsQueryCondition& c)
{
    c.ConditionType = C::ctFrequency;
    c.Entity = QStringLiteral("FrequencySelect");
    c.DisplayEntity = QStringLiteral("Frequency Select");
    c.Operator = QStringLiteral("==");
    QueryBuilderCore::SizeValueLists(c);
    m_core->SetCaseFlags(c);
    c.SetValues(1, dialog.LowerFreqValue());
    c.SetTexts(1, dialog.LowerFreqText());
    c.SetUnits(1, dialog.LowerFreqUnits());
    if (!dialog.UpperFreqText().isEmpty()) {
        c.Operator = QStringLiteral("..");
        // The lists are sized anew for the changed operator before slot 2 is filled.
        QueryBuilderCore::SizeValueLists(c);
        c.SetValues(2, dialog.UpperFreqValue());
        c.SetTexts(2, dialog.UpperFreqText());
        c.SetUnits(2, dialog.UpperFreqUnits());
    }
    clsFrequencySelectData& f = c.FrequencySelectData;
    f.ConsiderBands = dialog.ConsiderBands();
    f.BandsComplete = dialog.BandsComplete();
    f.ExamineTransmitters = dialog.Examine(0);
    f.ExamineReceivers = dialog.Examine(1);
    f.ExamineAntennas = dialog.Examine(2);
    f.ExamineSelectedModes = dialog.Examine(3);
    f.ExamineAcceptedModes = dialog.Examine(4);
    f.ExamineLegacyFreqs = dialog.Examine(5);
    c.Negate = dialog.Notted();
    // Runs last, since the dialog's flags would otherwise overwrite what it sets.
    QueryBuilderCore::ApplyFrequencyExamineDefaults(c, m_core->MainTable());
}

// Closing step shared by inserts and edits: the row, input controls and list are brought up to
// date before QueryChange goes out, so its listeners meet a refreshed window.
void ctlQueryBuilder::ConditionFinished()
{
    m_core->RefreshConditionRow();
    m_core->UpdateInputControls();
    SyncList();
    m_core->RefreshActionStates();
    emit QueryChange();
}

void ctlQueryBuilder::ConditionsFrequencySelectInsert()
{
    m_core->SimulateLostFocus();
    frmFrequencySelect dialog(this);
    dialog.SetMainTableName(m_core->MainTable());
    // Only OK, after the dialog's own checks, gives a usable range.
    if (Dialogs().RunModal(&dialog) != ModalAccepted || dialog.Canceled())
        return;
    // Inserted only now, so a cancelled dialog leaves no blank condition behind.
    QueryConditionPtr c = m_core->InsertCondition();
    WriteFrequencyCondition(dialog, *c);
    ConditionFinished();
}

// Returns True only when the dialog was accepted and the condition rewritten. The current
// condition is changed in place, keeping its position in the list.
bool ctlQueryBuilder::ConditionsFrequencySelectEdit()
{
    QueryConditionPtr c = m_core->Condition(m_core->CurrentCondition());
    if (!c)
        return false;
    frmFrequencySelect dialog(this);
    dialog.SetMainTableName(m_core->MainTable());
    PresetFrequencyDialog(dialog, *c);
    if (Dialogs().RunModal(&dialog) != ModalAccepted || dialog.Canceled())
        return false;
    m_core->MarkChanged();
    WriteFrequencyCondition(dialog, *c);
    c->UserChanged = true;
    ConditionFinished();
    return true;
}

void ctlQueryBuilder::ConditionsGeoselectInsert()
{
    m_core->SimulateLostFocus();
    QueryMapSelector* map = QueryMapSelection::Installed();
    if (!map) {
        MissingService::Report(QStringLiteral("QueryMapSelection::Install"));
        return;
    }
    clsGeoselectData selection;
    // A cancelled map window ends here, before the query is marked changed or a condition
    // inserted.
    if (!map->EditSelection(this, m_core->DbConnection(), m_core->DD_Dsp(), selection))
        return;
    m_core->MarkChanged();
    QueryConditionPtr c = m_core->InsertCondition();
    c->ConditionType = C::ctGeoSelect;
    c->Entity = QStringLiteral("GeoSelect");
    c->DisplayEntity = QStringLiteral("Geographic Select");
    c->Operator = QStringLiteral("$$");
    m_core->ClearConditionValues(*c);
    m_core->SetCaseFlags(*c);
    c->GeoselectData = selection;
    c->UserChanged = true;
    ConditionFinished();
}

bool ctlQueryBuilder::ConditionsGeoselectEdit()
{
    m_core->SimulateLostFocus();
    QueryConditionPtr c = m_core->Condition(m_core->CurrentCondition());
    if (!c)
        return false;
    QueryMapSelector* map = QueryMapSelection::Installed();
    if (!map) {
        MissingService::Report(QStringLiteral("QueryMapSelection::Install"));
        return false;
    }
    // The map window works on a copy; the condition takes it over only after OK.
    clsGeoselectData selection = c->GeoselectData;
    if (!map->EditSelection(this, m_core->DbConnection(), m_core->DD_Dsp(), selection))
        return false;
    m_core->MarkChanged();
    c->GeoselectData = selection;
    c->UserChanged = true;
    ConditionFinished();
    return true;
}

// Sends the current condition to the editor for its type; for types other than these two nothing
// happens.
void ctlQueryBuilder::EditSpecialCondition()
{
    const QueryConditionPtr c = m_core->Condition(m_core->CurrentCondition());
    if (!c)
        return;
    if (c->ConditionType == C::ctFrequency)
        ConditionsFrequencySelectEdit();
    else if (c->ConditionType == C::ctGeoSelect)
        ConditionsGeoselectEdit();
}

void ctlQueryBuilder::ConditionsLastImportedInsert()
{
    m_core->SimulateLostFocus();
    clsDD_Dsp* dd = m_core->DD_Dsp();
    if (!dd)
        return;
    // The import writes its time here, and stamps the same time on every record it stores.
    IniFile ini;
    ini.SectionName(QStringLiteral("Import"));
    // With no stored entry the present UTC time is the default, turned into text so that both
    // cases pass through the same parsing.
    const QString stored =
        ini.ReadString(QStringLiteral("DateOfLastImport"), DateToText(Utilities::GmtNow())).trimmed();
    const QDateTime imported = TextToDate(stored);
    if (!imported.isValid()) {
        Dialogs().MsgBox(QStringLiteral("The date of the last import (\"") + stored +
                             QStringLiteral("\") cannot be read as a date.  No condition was added."),
                         vbOKOnly | vbInformation);
        return;
    }
    // Clears out earlier faults, so that the check below reports on the new condition alone.
    m_core->ValidateQuery();
    QueryConditionPtr c = m_core->InsertCondition();
    c->ConditionType = C::ctField;
    c->Operator = QStringLiteral("==");
    QueryBuilderCore::SizeValueLists(*c);
    c->ProgrammerUnits = StdUnits::suUtcDateTime;
    c->Negate = false;
    // Table name to logical record name to entity name: the label and item lookups below both need
    // the last of these.
    c->Entity = dd->LogicalRecordToEntityName(dd->TablenameToLogicalRecordName(m_core->MainTable()));
    RecordsetPtr entity = dd->GetEntityInfo(c->Entity, true);
    c->DisplayEntity = ddrs::AtEnd(entity) ? QString() : ddrs::Text(entity, QStringLiteral("Label"));
    ddrs::Close(entity);
    c->TableName = m_core->MainTable();
    c->FieldName = QStringLiteral("DateOfImport");
    c->ItemInfo = dd->GetItemInfo(c->Entity, c->TableName, c->FieldName, true);
    c->SetValues(1, imported);
    c->SetTexts(1, DateToText(imported));
    c->SetUnits(1, StdUnits::suUtcDateTime);
    // True means a fault was found, here a record type without this field. The condition stays in
    // the list after the message, and SetCaseFlags is left to one that passes.
    if (m_core->ValidateQuery())
        Dialogs().MsgBox(QStringLiteral("The type of records in the Select Record box do not support a Date of Last "
                                        "Import.\n\nChoose another type of record."),
                         vbOKOnly | vbInformation);
    else
        m_core->SetCaseFlags(*c);
    ConditionFinished();
}

// Lets the user pick a value from the data of the condition's field and stores it in the slot of
// the current input row. Works only on a field condition whose ItemInfo stands on a dictionary
// row; otherwise it does nothing.
void ctlQueryBuilder::ChooseSample()
{
    const QueryConditionPtr c = m_core->Condition(m_core->CurrentCondition());
    clsDD_Dsp* dd = m_core->DD_Dsp();
    if (!c || c->ConditionType != C::ctField || !dd || !c->ItemInfo || ddrs::AtEnd(c->ItemInfo))
        return;
    // Table and field as the dictionary names them: the chooser reads them into its query.
    const QString table = ddrs::Text(c->ItemInfo, QStringLiteral("TableName"));
    const QString field = ddrs::Text(c->ItemInfo, QStringLiteral("FieldName"));
    QString prompt = ddrs::Text(c->ItemInfo, QStringLiteral("Label"));
    // -1 marks a field without known stored units; the slot then keeps the units it has.
    int storedUnits = -1;
    const QString unitsRef = ddrs::Text(c->ItemInfo, QStringLiteral("StdUnitsRef"));
    if (!unitsRef.isEmpty()) {
        RecordsetPtr units = dd->GetStdUnitsInfo(unitsRef);
        if (!ddrs::AtEnd(units)) {
            storedUnits = StdUnits::NameToUnits(ddrs::Text(units, QStringLiteral("StoredUnits")));
            // A label "Power" with the abbreviation "W" becomes "Power (W)".
            prompt += QStringLiteral(" (") + StdUnits::UnitsToAbbr(storedUnits) + u')';
        }
        ddrs::Close(units);
    }
    m_sampleItem->setControlType(QStringLiteral("DBPICKLIST"));
    m_sampleItem->setText(m_expression->Text());
    m_sampleItem->setDbConnection(m_core->DbConnection());
    m_sampleItem->setTable(table);
    // The same field is shown, returned and bound, so the text picked and the value stored come
    // from one column.
    m_sampleItem->setDisplayFields(field);
    m_sampleItem->setReturnField(field);
    m_sampleItem->setBoundField(field);
    m_sampleItem->setChooseString(prompt);
    m_sampleItem->setDisplayHeaders(prompt);
    m_sampleItem->setDistinct(true);
    m_sampleItem->setAllowAdd(false);
    m_sampleItem->setAllowDelete(false);
    m_sampleItem->setAllowModify(false);
    m_sampleItem->setPickOnly(true);
    if (!m_sampleItem->PickList())
        return;
    // Slots start at 1 and a write to slot 0 is ignored, so a row of 0 or less becomes 1.
    const int row = std::max(1, m_expression->Row());
    // The picked value comes straight from the table, so the stored units replace whatever units
    // the slot held.
    if (storedUnits >= 0)
        c->SetUnits(row, storedUnits);
    c->SetValues(row, m_sampleItem->Value());
    c->SetTexts(row, m_sampleItem->Text());
    c->UserChanged = true;
    m_valueKey.clear();   // the next refill shows the picked value
    m_core->UpdateInputControls();
    m_core->RefreshConditionRow();
    SyncList();
}
