// The builder's state: properties, the condition list, connectives and brackets, action states
// and the text form of the whole list.
#include "query/QueryBuilderCore.h"

#include <algorithm>

#include "controls/StdUnitsCatalog.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsActionMgr.h"

// The blank number starts as the units catalog's value and can be replaced later through
// SetBlankValue; ClearConditionValues writes it into frequency conditions.
QueryBuilderCore::QueryBuilderCore(QObject* parent) : QObject(parent), m_blankValue(StdUnits::BlankValue()) {}

QueryBuilderCore::~QueryBuilderCore() = default;

QueryConditionPtr QueryBuilderCore::Condition(int i) const
{
    // Positions count from 1, so with three conditions 3 reads index 2, while 0 and 4 give
    // nullptr. A current position of 0 can therefore be passed in unchecked, but the result must
    // be tested.
    return i >= 1 && i <= m_conditions.size() ? m_conditions.at(i - 1) : nullptr;
}

void QueryBuilderCore::SetEnabled(bool value)
{
    if (value == m_enabled)
        return;
    m_enabled = value;
    UpdateInputControls();
}

void QueryBuilderCore::SetMainTable(const QString& table)
{
    m_mainTable = table;
    // Without a dictionary only the table name changes: the picker keeps its earlier record and
    // root, and the list is still repaired.
    if (m_dd) {
        const QString record = m_dd->TablenameToLogicalRecordName(table);
        m_pickerLogicalRecord = record;
        // The record's own entity is the root unless a parent replaces it below.
        m_pickerRootEntity = record.isEmpty() ? QString() : m_dd->LogicalRecordToEntityName(record);
        if (!record.isEmpty()) {
            RecordsetPtr parents = m_dd->GetParentLogicalRecordNames(record);
            if (!ddrs::NoRows(parents)) {
                ddrs::MoveFirst(parents);
                const QString parent = ddrs::Text(parents, QStringLiteral("LogicalRecordName"));
                // Only the first parent row is looked at. A TestCase parent counts only when test
                // cases are allowed; otherwise the root stays the record's own entity.
                if (parent != QLatin1String("TestCase") || modKavloUtilities::AllowTestCases())
                    m_pickerRootEntity = m_dd->LogicalRecordToEntityName(parent);
            }
            ddrs::Close(parents);
        }
    }
    ValidateQuery();
}

void QueryBuilderCore::SetPrimaryFields(const QString& fields)
{
    m_primaryFields = fields;
    ValidateQuery();
}

void QueryBuilderCore::SelectRow(int row)
{
    m_listRow = row;
    // Selecting the header row 0 moves the list row but leaves the current condition, so the two
    // positions can differ.
    if (IsConditionRow(row))
        m_current = row;
    UpdateInputControls();
}

void QueryBuilderCore::SimulateLostFocus()
{
    // The commit raises change events that may come back here.
    if (m_committing)
        return;
    m_committing = true;
    if (m_commitInput)
        m_commitInput();
    m_committing = false;
}

void QueryBuilderCore::UpdateInputControls()
{
    // The hook fills input controls, whose change events may call back here; such a nested call is
    // dropped, not queued.
    if (m_refreshingInputs)
        return;
    m_refreshingInputs = true;
    // The current position has to follow the list row before the hook runs, because the hook shows
    // the current condition.
    if (IsConditionRow(m_listRow))
        m_current = m_listRow;
    if (m_refreshInputs)
        m_refreshInputs();
    m_refreshingInputs = false;
}

void QueryBuilderCore::InsertSeparator(qint32 type)
{
    // Pending input is committed before the insert, which makes the new row current; afterwards
    // the typed text would go to the connective instead of the condition it was typed for.
    SimulateLostFocus();
    QueryConditionPtr c = InsertCondition();
    c->ConditionType = type;
    // InsertCondition drew the row before the type was set, so it is drawn again. AND and OR touch
    // only their own row, but a bracket shifts the depth of the rows after it, so the whole list
    // is redone.
    if (type == clsQueryCondition::ctAnd || type == clsQueryCondition::ctOr)
        RefreshConditionRow();
    else
        RefreshConditionList();
    UpdateInputControls();
    emit QueryUpdated();
}

void QueryBuilderCore::ConditionsAnd() { InsertSeparator(clsQueryCondition::ctAnd); }
void QueryBuilderCore::ConditionsOr() { InsertSeparator(clsQueryCondition::ctOr); }
void QueryBuilderCore::ConditionsLeftParen() { InsertSeparator(clsQueryCondition::ctGroupStart); }
void QueryBuilderCore::ConditionsRightParen() { InsertSeparator(clsQueryCondition::ctGroupEnd); }

void QueryBuilderCore::ConditionsClearAll()
{
    ClearConditionList();
    emit QueryUpdated();
}

void QueryBuilderCore::QueryNew()
{
    ClearConditionList();
    // Clearing the list marks the query dirty, so the flag can be reset only after it. The insert
    // hook runs last, and a condition it adds makes the new query dirty again.
    m_dirty = false;
    m_queryChanged = true;
    m_savedConditions.clear();
    if (m_conditionsInsert)
        m_conditionsInsert();
    emit QueryUpdated();
}

void QueryBuilderCore::ClearConditionList()
{
    MarkChanged();
    m_loadRefusal.clear();
    // Positions and list are emptied before RefreshActionStates, which commits pending input: by
    // then there is no current condition to receive it. No signal is sent from here; the callers
    // emit QueryUpdated.
    m_current = 0;
    m_listRow = 0;
    m_conditions.clear();
    m_rows.clear();
    RefreshActionStates();
    UpdateInputControls();
}

QueryConditionPtr QueryBuilderCore::InsertCondition()
{
    QueryConditionPtr c = AddCondition();
    RefreshConditionRow();
    return c;
}

QueryConditionPtr QueryBuilderCore::AddCondition()
{
    auto c = std::make_shared<clsQueryCondition>();
    c->UserChanged = true;
    // With three conditions and row 2 selected the new one gets position 3, index 2; with the
    // header selected it gets position 4, at the end.
    const int position = IsConditionRow(m_listRow) ? m_listRow + 1 : int(m_conditions.size()) + 1;
    m_conditions.insert(position - 1, c);
    // The display rows may be fewer than the conditions, so the index is capped at their count.
    // The text stays empty until a refresh fills it.
    m_rows.insert(std::min<qsizetype>(position - 1, m_rows.size()), QString());
    MarkChanged();
    m_current = position;
    // Selecting the new row makes repeated calls insert one after another, which keeps the order
    // of a text read by Unserialize.
    m_listRow = position;
    return c;
}

void QueryBuilderCore::RemoveCondition(int position)
{
    if (position < 1 || position > m_conditions.size())
        return;
    MarkChanged();
    m_conditions.removeAt(position - 1);
    if (position - 1 < m_rows.size())
        m_rows.removeAt(position - 1);
    const int n = int(m_conditions.size());
    // Removing the last of three moves position 3 to 2, and removing the only condition gives 0.
    // Otherwise the number stays, and may then mean the condition that followed.
    if (m_current > n)
        m_current = n;
    if (m_listRow > n)
        m_listRow = n;
    UpdateInputControls();
}

bool QueryBuilderCore::MoveCondition(int position, int delta)
{
    const int target = position + delta;
    // All checks come before MarkChanged, so a refused move, such as position 1 with delta -1,
    // leaves the query unmarked.
    if ((delta != -1 && delta != 1) || position < 1 || position > m_conditions.size() || target < 1 ||
        target > m_conditions.size())
        return false;
    MarkChanged();
    m_conditions.swapItemsAt(position - 1, target - 1);
    m_current = target;
    m_listRow = target;
    RefreshConditionList();
    return true;
}

void QueryBuilderCore::SetCaseFlags(clsQueryCondition& condition) const
{
    // These defaults stand at every early return below: case is ignored and the user gets no
    // choice. Only an edit or memo box field with a suitable operator reaches the last line, so
    // "==" there usually offers the choice while "=" does not.
    condition.IgnoreCase = true;
    condition.IgnorableCase = false;
    if (condition.ConditionType != clsQueryCondition::ctField || !condition.ItemInfo ||
        ddrs::AtEnd(condition.ItemInfo))
        return;
    const QString control = ddrs::Text(condition.ItemInfo, QStringLiteral("ControlType"));
    if (control != QLatin1String("EDITBOX") && control != QLatin1String("MEMOBOX"))
        return;
    const QString& op = condition.Operator;
    static const QStringList never = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("Missing (blank)"),
                                      QStringLiteral("Not Exists"), QStringLiteral("In"), QStringLiteral("$"),
                                      QStringLiteral("$$")};
    if (never.contains(op))
        return;
    if (op == QLatin1String("..") && !CaseSensitiveDbEngine)
        return;
    if (op == QLatin1String("==") && condition.FieldName == QLatin1String("EmDes"))
        return;
    condition.IgnorableCase = true;
}

void QueryBuilderCore::SizeValueLists(clsQueryCondition& condition)
{
    // All five lists get the same length so that one row number fits each of them: ten rows for
    // "In", two for a range, one for anything else.
    const int n = condition.Operator == QLatin1String("In") ? 10 : condition.Operator == QLatin1String("..") ? 2 : 1;
    condition.SetValuesCount(n);
    condition.SetValues2Count(n);
    condition.SetTextsCount(n);
    condition.SetTexts2Count(n);
    condition.SetUnitsCount(n);
}

void QueryBuilderCore::ClearConditionValues(clsQueryCondition& condition) const
{
    const int type = condition.ConditionType;
    if (type != clsQueryCondition::ctField && type != clsQueryCondition::ctGeoSelect &&
        type != clsQueryCondition::ctFrequency)
        return;
    // A frequency is blank when it equals the blank number, the other kinds when the text is
    // empty. List lengths, texts and units are left alone.
    const Variant blank = type == clsQueryCondition::ctFrequency ? Variant(m_blankValue) : Variant(QString());
    for (int i = 1; i <= condition.ValuesCount(); ++i)
        condition.SetValues(i, blank);
    for (int i = 1; i <= condition.Values2Count(); ++i)
        condition.SetValues2(i, blank);
}

void QueryBuilderCore::SetActionEnabled(const QString& action, bool enabled)
{
    if (!m_actionMgr)
        return;
    if (enabled)
        m_actionMgr->EnableAction(action);
    else
        m_actionMgr->DisableAction(action);
}

void QueryBuilderCore::RefreshActionStates()
{
    // The commit may change the current condition, so it comes before the list and the condition's
    // type are read.
    SimulateLostFocus();
    const bool e = m_enabled;
    const bool any = !m_conditions.isEmpty();
    if (!any) {
        for (const char* a : {"QueryConditionDelete", "QueryConditionClearAll", "QueryConditionGeoSelectEdit",
                              "QueryConditionFreqSelectEdit"})
            SetActionEnabled(QString::fromLatin1(a), false);
    } else {
        // With the header selected this is null, which disables delete and both edit actions,
        // while clearing all depends only on the enabled flag.
        const QueryConditionPtr c = IsConditionRow(m_listRow) ? Condition(m_current) : nullptr;
        SetActionEnabled(QStringLiteral("QueryConditionDelete"), c && e);
        SetActionEnabled(QStringLiteral("QueryConditionGeoSelectEdit"),
                         c && e && c->ConditionType == clsQueryCondition::ctGeoSelect);
        SetActionEnabled(QStringLiteral("QueryConditionFreqSelectEdit"),
                         c && e && c->ConditionType == clsQueryCondition::ctFrequency);
        SetActionEnabled(QStringLiteral("QueryConditionClearAll"), e);
    }
    SetActionEnabled(QStringLiteral("QueryPrint"), any && e);
    SetActionEnabled(QStringLiteral("QuerySave"), any && e);
}

QString QueryBuilderCore::Serialize() const
{
    QString text;
    // Nothing separates the texts, so each condition has to find its own end when read back.
    // HoldsUnsavedChanges compares this same text with the saved one.
    for (const QueryConditionPtr& c : m_conditions)
        text += c->Serialize();
    return text;
}

void QueryBuilderCore::Unserialize(const QString& text, bool repair)
{
    // Read through a view and shown once at the end, so that a long text costs its length.
    QStringView rest(text);
    while (!rest.isEmpty()) {
        QueryConditionPtr c = AddCondition();
        // A text that no condition can read would never get shorter: stop there.
        const qsizetype before = rest.size();
        QString why;
        // On failure the condition just added is the current one and is taken out again; those
        // read before it stay in the list. A message appears only when a reason was given.
        if (!c->Unserialize(rest, &why) || rest.size() >= before) {
            RemoveCondition(m_current);
            if (!why.isEmpty())
                Dialogs().MsgBox(why, vbExclamation, m_builderName);
            break;
        }
        // SetCaseFlags reads the control type from this dictionary row, and without a row it keeps
        // its defaults.
        if (c->ConditionType == clsQueryCondition::ctField && m_dd)
            c->ItemInfo = m_dd->GetItemInfo(c->Entity, c->TableName, c->FieldName, false);
    }
    if (repair)
        ValidateQuery();
    UpdateInputControls();
}
