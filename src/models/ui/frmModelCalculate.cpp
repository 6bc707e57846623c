// "Calculate": the inputs checked and converted into the model's units, the model run, and its
// outputs written back in the units of the items.
#include "models/ui/frmModel.h"

#include "controls/StdUnitsCatalog.h"
#include "controls/ui/ctlGenericDataItem.h"
#include "controls/ui/qv7dcPickList.h"
#include "curves/ui/ctlCurveDisplay.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "models/ModelMessages.h"
#include "models/RadiationHazard.h"
#include "shared/ui/WindowFit.h"
#include "models/SatPowerFluxDensity.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"

#include <QPushButton>
#include <algorithm>
#include <optional>
#include <QStyle>

namespace {

// A Null field reads as empty text, so the callers test for isEmpty and need no Null check of
// their own.
QString CalcText(const RecordsetPtr& rs, const char* field) { return NzStr(rs->Fields(QString::fromLatin1(field)).Value()); }

// Zero is not blank, and neither is a text of spaces: the test is on length. GatherInputs relies
// on this to accept an entered 0, and CalcRefused to keep a run whose figures are all 0.
bool CalcBlank(const Variant& v)
{
    return IsEmpty(v) || IsNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Blank becomes empty text, which Val later reads as 0, so ShowOutputs can pass a figure the model
// left out through the same path as a real one.
QString CalcValueText(const Variant& v)
{
    if (CalcBlank(v))
        return QString();
    if (v.typeId() == QMetaType::Double)
        return NumberToText(v.toDouble());
    return CStr(v);
}

// A run the model refused hands back no figure at all: no array (a radar type it does not know)
// or only empty texts (a bandwidth model that refused its inputs, with its own message or none).
bool CalcRefused(const modModels::VariantArray& outputs)
{
    // all_of is true for an empty array, which covers the run that hands back no array. Slot 0
    // does not matter as long as it is blank, since ShowOutputs reads the figures from 1. One
    // non-blank slot, even a 0, makes the run count as answered.
    return std::all_of(outputs.cbegin(), outputs.cend(), CalcBlank);
}

// The inputs a numeric model needs above 0 (positions), and the number of states that must be
// above 1: a model run on them would divide by zero, take the logarithm of 0 or never end.
struct CalcRange {
    // Positions count from 1 over the inputs that are not grids, in the order GatherInputs meets
    // them.
    QList<int> positive;
    // The position of that input, not a number of states. 0 means there is none, because positions
    // start at 1.
    int states = 0;
};

// For "MPSK" the entry {{1}, 2} means that input 1 must be above 0 and input 2 above 1. An entry
// depends on the order of the model's input rows, so reordering those rows in the dictionary calls
// for a change here too.
CalcRange CalcRangeOf(const QString& model)
{
    static const QHash<QString, CalcRange> ranges{
        {"Binary FSK", {{1}, 0}},     {"ASK", {{1}, 0}},         {"BPSK", {{1}, 0}},       {"MSK", {{1}, 0}},
        {"CPFSK", {{1}, 2}},          {"MPSK", {{1}, 2}},        {"QAM", {{1}, 2}},        {"PCM", {{1}, 0}},
        {"GMSK", {{1, 2}, 0}},        {"Mason", {{1, 2}, 0}},    {"ImageRejection", {{1}, 0}},
        {"RxSensitivityTerrestrial", {{1, 3}, 0}},               {"RxSensitivitySpace", {{1, 3}, 0}},
        {"RadiationHazard", {{1, 2, 3}, 0}},                     {"SatPowerFluxDensity", {{1, 5}, 0}},
    };
    // A model without an entry gets a default CalcRange, an empty list and states 0, so
    // GatherInputs applies no range check to it.
    return ranges.value(model);
}

// Keeps "Calculate" and the model pick list disabled while a model runs: some models yield to the
// message loop and share module state, so only one calculation may run at a time.
class CalcRunning {
public:
    // wasB_ is read in the initializer list, before the body disables b; read any later it would
    // be false and the pick list would stay disabled after the run.
    CalcRunning(bool& running, QWidget* a, QWidget* b) : running_(running), a_(a), b_(b), wasB_(b->isEnabled())
    {
        running_ = true;
        a_->setEnabled(false);
        b_->setEnabled(false);
    }
    // Runs when an exception leaves the scope as well, so a failing model cannot leave the window
    // locked. The first widget is enabled outright, the second gets back the state it had.
    ~CalcRunning()
    {
        running_ = false;
        a_->setEnabled(true);
        b_->setEnabled(wasB_);
    }

private:
    bool& running_;
    QWidget* a_;
    QWidget* b_;
    bool wasB_;
};

// The units a model row names; none for a name the catalogue does not know, so that such a row
// leaves the item's own units in place.
std::optional<int> KnownUnits(const QString& name)
{
    // The ok flag decides, not the number returned, so an unknown name cannot pass for a unit.
    bool ok = false;
    const int units = StdUnits::NameToUnits(name, &ok);
    return ok ? std::optional<int>(units) : std::nullopt;
}

}  // namespace

// Uses the hidden item as a converter: set up as the dictionary item, switched to the model's
// units, given the value, then read back as text. The result therefore has the precision of the
// displayed text. The units come from the current row of m_modelInputs, not from itemRow, so for a
// grid's cell that recordset must already stand on the grid's input row. It returns true on both
// paths.
bool frmModel::ConvertInput(const RecordsetPtr& itemRow, Variant& value)
{
    const QString units = CalcText(m_modelInputs, "ModelInputUnits");
    // Without units the value passes through untouched: texts stay texts and a blank stays blank.
    if (units.isEmpty())
        return true;
    m_hiddenItem->setControlType(CalcText(itemRow, "ControlType"));
    m_dd->SetupControl(m_hiddenItem, itemRow, nullptr, false, true);
    // Has to follow SetupControl, which configures the control from the item; the model's units
    // then replace the item's display units.
    if (const std::optional<int> shown = KnownUnits(units))
        m_hiddenItem->setDefaultDisplayUnits(*shown);
    // A blank counts as 0 here. Ordinary inputs never arrive blank, but a grid's cells outside its
    // first column may.
    m_hiddenItem->setValue(CalcBlank(value) ? Variant(0.0) : Variant(CDbl(value)));
    m_hiddenItem->SimulateLostFocus();
    value = Val(m_hiddenItem->Text());
    return true;
}

// The constraint is evaluated over the records and not over the value passed in, so it judges what
// the user entered, in the item's units, and belongs before ConvertInput. The item alone decides
// whether this is a grid's cell: a caller that passes one must pass its record and classifications
// as well.
bool frmModel::InputRefused(const RecordsetPtr& input, const Variant& value, const RecordsetPtr& item,
                            const RecordsetPtr& record, const RecordsetPtr& supp, const QString& label)
{
    Q_UNUSED(value);
    // A grid's cell is judged by its column's item over the grid's own row, and named by its
    // column; an ordinary input by its own row over the inputs.
    const bool cell = item != nullptr;
    const QString validation = CalcText(input, "ModelInputValidation");
    if (validation.isEmpty())
        return false;
    bool holds = false;
    try {
        holds = m_dd->EvaluateConstraint(validation, cell ? item : input, cell ? record : m_inputsEditor->DataRecord(),
                                         cell ? supp : m_inputsEditor->SuppFieldData());
    } catch (const VbError&) {
        // An expression that cannot be evaluated counts as not holding: the user gets the
        // validation message and the model does not run.
        holds = false;
    }
    if (holds)
        return false;
    Dialogs().MsgBox((cell ? label : CalcText(input, "Label")) + QStringLiteral(" is invalid.\r\n\r\n") +
                         CalcText(input, "ValidationMsg"),
                     vbExclamation);
    return true;
}

// Fills the array the model reads, counting from 1 with slot 0 unused. Ordinary inputs come first
// and grids after them, whatever their order in the dictionary: rows A, Grid, B give A in 1, B in
// 2 and the grid in 3. The first bad input ends the work with one message and false, and the array
// may then be partly filled, so the caller must drop it.
bool frmModel::GatherInputs(modModels::VariantArray& inputs)
{
    inputs = modModels::VariantArray(m_modelInputs->RecordCount() + 1);
    const CalcRange range = CalcRangeOf(CStr(m_gplModel->Value()));
    int k = 0;
    RecordsetPtr record = m_inputsEditor->DataRecord();
    for (m_modelInputs->MoveFirst(); !m_modelInputs->IsEOF(); m_modelInputs->MoveNext()) {
        if (CalcText(m_modelInputs, "ModelInputType") == QLatin1String("Grid"))
            continue;
        const QString field = CalcText(m_modelInputs, "ModelInputField");
        // A text its box refused never reached the inputs, which still hold the value before it:
        // that value must not be calculated on.
        if (const QString refused = m_inputsEditor->RefusedText(field); !refused.isEmpty()) {
            Dialogs().MsgBox(CalcText(m_modelInputs, "Label") + QStringLiteral(" is invalid.\r\n\r\n") + refused,
                             vbExclamation);
            m_inputsEditor->ShowInvalidItem(field);
            return false;
        }
        // No record, a record at its end and a field the record lacks all give an empty value,
        // which is then reported as a required input.
        Variant v = record && !record->IsEOF() && record->Fields().IndexOf(field) >= 0 ? record->Fields(field).Value()
                                                                                      : Variant();
        if (CalcBlank(v)) {
            Dialogs().MsgBox(CalcText(m_modelInputs, "Label") + QStringLiteral(" is required."), vbExclamation);
            return false;
        }
        if (InputRefused(m_modelInputs, v))
            return false;
        // Grids were skipped above without counting, so k is the position CalcRangeOf speaks of as
        // well as the slot in the array.
        ++k;
        const bool mustBePositive = range.positive.contains(k);
        const bool states = range.states == k;
        // Tested before the conversion because CDbl, in ConvertInput and in the range check, needs
        // a number.
        if ((mustBePositive || states) && !IsNumeric(v)) {
            Dialogs().MsgBox(CalcText(m_modelInputs, "Label") + QStringLiteral(" is invalid.\r\n\r\nThe value must be a number."),
                             vbExclamation);
            return false;
        }
        ConvertInput(m_modelInputs, v);
        // Checked after the conversion, since the model receives the converted figure: a small
        // entry whose text in the model's units reads 0 is refused here. The negated comparisons
        // also refuse a NaN, which "<= 0" would let through. For states, 1 is refused and 2
        // accepted.
        if ((mustBePositive && !(CDbl(v) > 0)) || (states && !(CDbl(v) > 1))) {
            Dialogs().MsgBox(CalcText(m_modelInputs, "Label") + QStringLiteral(" is invalid.\r\n\r\n")
                                 + (states ? QStringLiteral("The number of states must be greater than 1.")
                                           : QStringLiteral("The value must be greater than zero.")),
                             vbExclamation);
            return false;
        }
        inputs[k] = v;
    }
    // The grid pass narrows m_modelInputs to one input row at a time. Each return below puts this
    // filter back first; otherwise the next "Calculate" would walk the narrowed rows and miss
    // inputs.
    const Variant filter = m_modelInputs->Filter();
    for (int g = 0; g < m_gridEditorCount; ++g) {
        ctlGridEditor* editor = m_gridEditors[g];
        m_modelInputs->SetFilter(QStringLiteral("ModelName = ") + modAdoUtilities::SqlLiteral(CStr(m_gplModel->Value()))
                                 + QStringLiteral(" and ModelInputEntity = ") + modAdoUtilities::SqlLiteral(editor->Entity()));
        // The order of this list fixes the column positions in the grid the model receives.
        // Display fields "A|B" give A at 0 and B at 1; without display fields, the item list's own
        // order applies.
        QStringList columns;
        if (!editor->DisplayFields().isEmpty())
            columns = editor->DisplayFields().split(u'|');
        else if (RecordsetPtr items = editor->ItemList())
            for (items->MoveFirst(); !items->IsEOF(); items->MoveNext())
                columns << CalcText(items, "FieldName");
        RecordsetPtr rows = editor->DataRecord();
        RecordsetPtr items = editor->ItemList();
        // A column's messages name it by its item's label.
        const auto columnItem = [&items](const QString& field) {
            RecordsetPtr item;
            if (items) {
                // The filter goes on a clone, so the editor's item list keeps its own filter and
                // position.
                item = items->Clone(db::adLockReadOnly);
                item->SetFilter(QStringLiteral("FieldName = ") + modAdoUtilities::SqlLiteral(field));
            }
            return item;
        };
        const auto columnLabel = [](const RecordsetPtr& item, const QString& field) {
            const QString label = item && !item->IsEOF() ? CalcText(item, "Label") : QString();
            return label.isEmpty() ? field : label;
        };
        // The message names the grid by the field name of its first column, as no item has been
        // looked up yet.
        if (!rows || rows->RecordCount() <= 0) {
            m_modelInputs->SetFilter(filter);
            Dialogs().MsgBox(columns.value(0) + QStringLiteral(" is required."), vbExclamation);
            return false;
        }
        // Column by column, each from its first row: the message of a bad cell is that of the
        // leftmost column holding one.
        int rowCount = 0;
        // Counted by walking the rows, so that the grid has exactly the rows the loops below
        // visit; their test on r keeps the index inside it.
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
            ++rowCount;
        SatPowerFluxDensity::GridRows grid(rowCount, QList<Variant>(columns.size()));
        for (int c = 0; c < columns.size(); ++c) {
            RecordsetPtr item = columnItem(columns[c]);
            const QString label = columnLabel(item, columns[c]);
            int r = 0;
            for (rows->MoveFirst(); !rows->IsEOF() && r < rowCount; rows->MoveNext(), ++r) {
                Variant v = rows->Fields().IndexOf(columns[c]) >= 0 ? rows->Fields(columns[c]).Value() : Variant();
                // A blank is refused in the first column alone. Elsewhere it skips the validation
                // and becomes 0 if the input row names units, or stays blank if it does not.
                if (CalcBlank(v) && c == 0) {
                    m_modelInputs->SetFilter(filter);
                    Dialogs().MsgBox(label + QStringLiteral(" is required."), vbExclamation);
                    return false;
                }
                if (!CalcBlank(v) && item && !item->IsEOF() &&
                    InputRefused(m_modelInputs, v, item, rows, editor->SuppFieldData(), label)) {
                    m_modelInputs->SetFilter(filter);
                    return false;
                }
                // A number is demanded just where units are named, because that is when
                // ConvertInput calls CDbl; a grid without units may hold texts.
                if (!CalcBlank(v) && !CalcText(m_modelInputs, "ModelInputUnits").isEmpty() && !IsNumeric(v)) {
                    m_modelInputs->SetFilter(filter);
                    Dialogs().MsgBox(label + QStringLiteral(" is invalid.\r\n\r\nThe value must be a number."), vbExclamation);
                    return false;
                }
                // A column with no dictionary item has nothing to set the hidden item up with, so
                // its value goes to the model as entered.
                if (item && !item->IsEOF())
                    ConvertInput(item, v);
                grid[r][c] = v;
            }
        }
        ++k;
        // The array was sized from the count of input rows, so a grid editor beyond that count is
        // left out rather than written past the end.
        if (k < inputs.size())
            inputs[k] = QVariant::fromValue(grid);
    }
    m_modelInputs->SetFilter(filter);
    return true;
}

// Two models have their own entry points: one needs the dictionary and its connection besides the
// inputs, the other takes three plain numbers. The rest go by name through RunModel. A VbError
// passes through to Calculate, which reports it.
modModels::VariantArray frmModel::RunChosenModel(const modModels::VariantArray& in)
{
    const QString model = CStr(m_gplModel->Value());
    if (model == QLatin1String("SatPowerFluxDensity"))
        return SatPowerFluxDensity::CalcSatPowerFluxDensity(m_dd, m_dd->DataConnection(), in);
    if (model == QLatin1String("RadiationHazard"))
        return RadiationHazard::CalcRadiationHazard(CDbl(in.value(1)), CDbl(in.value(2)), CDbl(in.value(3)));
    return modModels::RunModel(model, in);
}

// Order matters: pending edits are committed, inputs gathered, the model run under the lock, and
// the outputs written once the lock is gone. A bad input returns before the run and leaves the
// outputs grid as it was.
void frmModel::Calculate()
{
    // The running flag stops a second call that arrives while a model yields to the message loop;
    // disabling the button does not cover direct calls of this public method.
    if (m_running || !m_modelInputs)
        return;
    // Ends the edit in progress, so that a text still being typed is accepted or refused before
    // GatherInputs reads the record.
    m_inputsEditor->SimulateLostFocus();
    // Cleared ahead of the checks, so an input that is refused leaves no curve from an earlier run
    // to hand back.
    m_calculatedCurve.reset();
    modModels::VariantArray inputs;
    if (!GatherInputs(inputs))
        return;
    modModels::VariantArray outputs;
    bool failed = false;
    {
        // The block bounds the lock and the wait cursor: both last through the run and its error
        // message, and end before the outputs are written.
        CalcRunning running(m_running, m_cmdCalculate, m_gplModel);
        CWaitCursor wait;
        try {
            outputs = RunChosenModel(inputs);
        } catch (const VbError& e) {
            // A failure the model does not handle itself: reported, and nothing handed back.
            ModelMessages::ShowModelError(e);
            failed = true;
        }
    }
    // Neither a failed nor a refused run shows figures or a curve: the outputs read blank, as
    // before any run, and OK hands back nothing from it.
    if (failed || CalcRefused(outputs)) {
        BuildOutputsLayout();
        m_calculatedValue = Null();
        m_calculatedCurve.reset();
        return;
    }
    ShowOutputs(outputs);
    // Follows ShowOutputs because that may just have made the curve display visible, which raises
    // the least size.
    KeepLeastSize();
    // The window grows to show the first results whole, unless its user gave it its size.
    if (isVisible())
        WindowFit::Fit(this);
}

// Walks the model's output rows and pairs row k with figure k of the array. "Field" and "Display"
// rows add a grid row each, "Column" rows turn the grid into a table of curves, and the two curve
// types draw in the curve display. The hidden item does the unit conversions, so each branch sets
// it up again before use.
void frmModel::ShowOutputs(const modModels::VariantArray& outputs)
{
    ResetOutputsGrid();
    // A model may hand back fewer figures than it has output rows; the surplus rows read blank.
    auto output = [&](int k) { return k < outputs.size() ? outputs.at(k) : Variant(); };
    int k = 0;
    for (m_modelOutputs->MoveFirst(); !m_modelOutputs->IsEOF(); m_modelOutputs->MoveNext()) {
        // Counted before the entity test, so a skipped row still uses up its figure: if row 2
        // belongs to another entity, row 3 still reads figure 3.
        ++k;
        const QString entity = CalcText(m_modelOutputs, "ModelOutputEntity");
        const bool forItem = entity == m_entity || (entity == QLatin1String("Modulation") && m_entity == QLatin1String("Emission Designator"));
        // A row without an entity is shown for any item, and an opener without an entity sees all
        // the rows.
        if (!entity.isEmpty() && !m_entity.isEmpty() && !forItem)
            continue;
        const QString type = CalcText(m_modelOutputs, "ModelOutputType");
        const QString outputUnits = CalcText(m_modelOutputs, "ModelOutputUnits");
        if (type == QLatin1String("Field") || type == QLatin1String("Display")) {
            Variant v = output(k);
            QString text = CalcValueText(v), unitsText;
            const QString config = CalcText(m_modelOutputs, "ModelOutputStdUnitsConfig");
            // A zero or a text that is no number skips the conversion and is shown as the model
            // gave it, with no units beside it.
            if (type == QLatin1String("Field") && Val(text) != 0) {
                m_hiddenItem->setControlType(CalcText(m_modelOutputs, "ControlType"));
                m_dd->SetupControl(m_hiddenItem, m_modelOutputs, nullptr, false, true);
                // Read before the next lines replace the programmer units, since the value handed
                // back must be in the item's own. If a model gives 2.5 in MHz for an item shown in
                // kHz and stored in Hz, the grid shows 2500 and the value handed back is 2500000,
                // computed from the displayed text and so rounded like it.
                const int stored = m_hiddenItem->ProgrammerUnits();
                if (const std::optional<int> units = KnownUnits(outputUnits))
                    m_hiddenItem->setProgrammerUnits(*units);
                m_hiddenItem->setValue(Val(text));
                m_hiddenItem->SimulateLostFocus();
                text = m_hiddenItem->Text();
                unitsText = m_hiddenItem->UnitsToAbbr(m_hiddenItem->Units());
                if (forItem)
                    m_calculatedValue = m_hiddenItem->ConvertValue(Val(text), m_hiddenItem->Units(), stored, 0);
            } else if (type == QLatin1String("Display") && !config.isEmpty() && IsNumeric(v)) {
                // A "Display" figure has no dictionary item behind it, so a standard units
                // configuration sets up the control instead. It is for reading only and never
                // becomes the calculated value.
                RecordsetPtr info = m_dd->GetStdUnitsInfo(config);
                m_hiddenItem->setControlType(QStringLiteral("StdUnits2"));
                m_dd->SetupStdUnitsControl(m_hiddenItem, info);
                if (const std::optional<int> units = KnownUnits(outputUnits))
                    m_hiddenItem->setProgrammerUnits(*units);
                m_hiddenItem->setValue(CDbl(v));
                m_hiddenItem->SimulateLostFocus();
                text = m_hiddenItem->Text();
                unitsText = m_hiddenItem->UnitsToAbbr(m_hiddenItem->Units());
                modAdoUtilities::ReleaseRecordset(info);
            }
            const int row = m_grdOutputs->Rows();
            m_grdOutputs->SetRows(row + 1);
            m_grdOutputs->SetTextMatrix(row, 0, type == QLatin1String("Field") ? CalcText(m_modelOutputs, "Label")
                                                                               : CalcText(m_modelOutputs, "ModelOutputField"));
            m_grdOutputs->SetTextMatrix(row, 1, text);
            m_grdOutputs->SetTextMatrix(row, 2, unitsText);
            m_grdOutputs->SetRowData(row, CurrentOutputSeq());
        } else if (type == QLatin1String("Column")) {
            // The first column replaces the row layout with an empty table holding just a heading
            // row. Changing the tag keeps the later columns from wiping it again.
            if (m_grdOutputs->property("Tag").toString() == QLatin1String("Rows")) {
                m_grdOutputs->SetCols(0);
                m_grdOutputs->SetRows(1);
                m_grdOutputs->setProperty("Tag", QStringLiteral("Cols"));
            }
            const int col = m_grdOutputs->Cols();
            m_grdOutputs->SetCols(col + 1);
            m_grdOutputs->SetTextMatrix(0, col, CalcText(m_modelOutputs, "ModelOutputField"));
            m_grdOutputs->SetColData(col, CurrentOutputSeq());
            // Integer division lets the first two columns share a curve: columns 0 and 1 read
            // figure 1, its offsets and its values, and column 2 reads figure 2. Each column
            // reassigns the calculated curve, so the last one's remains.
            const int i = (col + 2) / 2;
            m_calculatedCurve = ModelCurves::ToCurve(output(i));
            if (m_calculatedCurve && m_calculatedCurve->ValuesCount() >= 1) {
                // Two decimals without a leading zero: 0.5 shows as ".50", -0.25 as "-.25".
                auto twoPlaces = [](double x) {
                    QString text = QString::number(x, 'f', 2);
                    if (text.startsWith(QLatin1String("0.")))
                        text.remove(0, 1);
                    else if (text.startsWith(QLatin1String("-0.")))
                        text.remove(1, 1);
                    // A small negative such as -0.004 rounds to "-0.00" and would otherwise show
                    // as a negative zero.
                    return text == QLatin1String("-.00") ? QStringLiteral(".00") : text;
                };
                if (col == 0) {
                    // Row 0 is the heading and the curve's offsets count from 1, so offset j
                    // stands in row j.
                    m_grdOutputs->SetRows(1 + m_calculatedCurve->OffsetsCount());
                    for (int j = 1; j <= m_calculatedCurve->OffsetsCount(); ++j)
                        m_grdOutputs->SetTextMatrix(j, 0, twoPlaces(CDbl(m_calculatedCurve->Offsets(j))));
                } else {
                    // The values are looked up at the offsets as displayed: 0.126 shows as ".13"
                    // and is looked up at 0.13. Column 0 must therefore be filled first. Where the
                    // curve raises an error for an offset, the cell stays blank and the rest go
                    // on.
                    for (int j = 1; j < m_grdOutputs->Rows(); ++j) {
                        try {
                            m_grdOutputs->SetTextMatrix(
                                j, col, twoPlaces(m_calculatedCurve->GetYValueFromCurve(Val(m_grdOutputs->TextMatrix(j, 0)))));
                        } catch (const VbError&) {
                        }
                    }
                }
            }
        } else if (type == QLatin1String("Curve")) {
            // Figures 1 to 4 are full bandwidths, halved into offsets for the levels -3, -20, -40
            // and -60: bandwidths 20, 40, 60 and 80 give offsets 10, 20, 30 and 40. A blank figure
            // gives offset 0.
            auto curve = std::make_shared<clsSpectralCurve>();
            curve->MsrCalc = QStringLiteral("C");
            m_hiddenItem->setControlType(QStringLiteral("StdUnits2"));
            m_hiddenItem->setKind(1);
            m_hiddenItem->setProgrammerUnits(1);
            m_hiddenItem->setDefaultDisplayUnits(1);
            for (int j = 1; j <= 4; ++j) {
                const double half = Val(CalcValueText(output(j))) / 2;
                m_hiddenItem->setValue(half);
                m_hiddenItem->SimulateLostFocus();
                curve->SetOffsets(j, Val(m_hiddenItem->Text()));
                curve->SetValues(j, QList<double>{-3, -20, -40, -60}.at(j - 1));
            }
            curve->SetEntity(entity);
            // Type, peak method and interpolation come from the curve configuration the entity
            // names; if either lookup finds nothing, the curve keeps its defaults.
            if (RecordsetPtr info = m_dd->GetEntityInfo(entity, true); info && !info->IsEOF())
                if (RecordsetPtr config = m_dd->GetCurveInfo(CalcText(info, "EditorExtra")); config && !config->IsEOF()) {
                    curve->SetDareCurveType(CalcText(config, "DareCurveType"));
                    curve->SetPeakMethod(CalcText(config, "PeakMethod"));
                    curve->SetInterpolateOnLog10XScale(CBool(config->Fields(QStringLiteral("InterpolateOnLog10XScale")).Value()));
                }
            m_calculatedCurve = curve;
            // Drawn whatever its bandwidths, zero ones too: the display shows the curve OK hands
            // back, never the one before it.
            m_curveDisplay->SetDD_Dsp(m_dd);
            m_curveDisplay->SetAssumeSymmetric(true);
            // The assumed peak is added to a copy, so the curve handed back holds just the four
            // calculated points. If the peak cannot be added, the copy is drawn without it.
            clsSpectralCurve shown = curve->CopyCurve();
            try {
                shown.AddAssumedPeak();
            } catch (const VbError&) {
            }
            m_curveDisplay->SetCurve(&shown);
            m_curveDisplay->setVisible(true);
            m_curveDisplay->DrawCurve();
        } else if (type == QLatin1String("DisplayCurve")) {
            m_curveDisplay->SetDD_Dsp(m_dd);
            m_curveDisplay->SetAssumeSymmetric(false);
            const ModelCurvePtr first = ModelCurves::ToCurve(output(1));
            m_curveDisplay->SetCurve(first.get());
            // The size includes slot 0, so more than 2 means that a second figure exists. These
            // curves are drawn but not stored as the calculated curve.
            m_curveDisplay->SetCplCurve(outputs.size() > 2 ? ModelCurves::ToCurve(output(2)) : nullptr);
            m_curveDisplay->setVisible(true);
            m_curveDisplay->DrawCurve();
        }
    }
    // In either layout the other columns fit their contents and the second column takes the
    // rest; its long texts (the hazard assessment) wrap into taller rows.
    const int cols = m_grdOutputs->Cols();
    if (cols < 3) {
        if (cols > 0)
            m_grdOutputs->AutoSize(0, cols - 1);
        return;
    }
    m_grdOutputs->AutoSize(0, cols - 1);
    // Column widths are in twips, 1440 to the inch, so pixels are scaled by the screen's
    // resolution: 17 pixels at 96 dpi make 255. The scroll bar's width is set aside whether or not
    // one shows.
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 1440 / std::max(logicalDpiX(), 1);
    int rest = (m_grdOutputs->width() - 2 * m_grdOutputs->frameWidth()) * 1440 / std::max(logicalDpiX(), 1) -
               (cols + 1) * m_grdOutputs->GridLineWidth() - scroll;
    for (int c = 0; c < cols; ++c)
        if (c != 1)
            rest -= m_grdOutputs->ColWidth(c);
    // In a narrow window the other columns may already exceed the width; the floor of 0 keeps the
    // result from going negative.
    m_grdOutputs->SetColWidth(1, std::max(0, rest));
    m_grdOutputs->SetWordWrap(true);
    m_grdOutputs->SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    // Row heights depend on the wrapped width, so this follows SetColWidth. The mode then returns
    // to column widths, which the AutoSize calls above count on at the next run.
    m_grdOutputs->AutoSize(1, 1);
    m_grdOutputs->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
}
