/*
 * Holds one row in memory as a list of converted values and inserts it through a prepared
 * statement. For each row the caller runs Clear, then Assign or SetFieldValue, then Store. An
 * empty recordset on the same table supplies the field definitions, and one column index serves
 * the recordset, the values and the cached nullability alike.
 */
#include "tree/TreeCopyRows.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/FieldValueRules.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "platform/db/DbError.h"

TreeCopyRows::TreeCopyRows(clsDD_Dsp& dd, const ConnectionPtr& target, const QString& table)
    : m_dd(dd), m_table(table)
{
    // The condition is never true, so only the field definitions come back, however large the
    // table is.
    m_shape = ddrs::OpenReadOnly(target, QStringLiteral("select * from ") + table + QStringLiteral(" where 1 = 0"));
    QStringList columns;
    for (int i = 0; i < ddrs::FieldCount(m_shape); ++i)
        columns << ddrs::NameOf(ddrs::FieldAt(m_shape, i));
    m_inserter = std::make_unique<db::TableInserter>(*target, table, columns);
    m_nullable.assign(size_t(columns.size()), -1);
    Clear();
}

TreeCopyRows::~TreeCopyRows()
{
    ddrs::Close(m_shape);
}

// Also gives the list its size, so the constructor has to call it before a column can be set.
void TreeCopyRows::Clear()
{
    m_values.fill(Null(), m_inserter->Columns().size());
}

Variant TreeCopyRows::Value(const QString& column) const
{
    const int i = IndexOf(column);
    return i < 0 ? Null() : m_values[i];
}

void TreeCopyRows::Assign(int column, const Variant& value)
{
    // The conversion runs first, so when it throws the column still has its former value.
    m_values[column] = m_inserter->Convert(column, value);
}

bool TreeCopyRows::nullable(int column)
{
    // Asked at most once per column: -1 is unknown, 0 no, 1 yes. The type is signed char because
    // plain char may be unsigned, and the test below would then never be true.
    signed char& known = m_nullable[size_t(column)];
    if (known < 0)
        known = m_dd.AdoFieldIsNullable(ddrs::FieldAt(m_shape, column)) ? 1 : 0;
    return known == 1;
}

void TreeCopyRows::SetFieldValue(int column, const Variant& value)
{
    // A blank into an unset column that takes Null leaves it unset: the common case, answered first.
    if ((IsNull(value) || IsEmpty(value)) && IsNull(m_values[column]) && nullable(column))
        return;
    try {
        // Into an unset column, a value that is not blank (a text that is not empty, a whole number,
        // a yes/no, a date, a number other than the blank and undefined ones) is assigned at once.
        if (IsNull(m_values[column])) {
            // The type is tested before the raw data is read as text or double, so the order
            // within the condition matters. An empty text or a blank number falls through to the
            // slower path.
            const int type = value.typeId();
            const auto number = [&value] { return *static_cast<const double*>(value.constData()); };
            if ((type == QMetaType::QString && !static_cast<const QString*>(value.constData())->isEmpty()) ||
                type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Bool ||
                type == QMetaType::QDateTime ||
                (type == QMetaType::Double && number() != m_dd.BlankValue() && number() != m_dd.Undefined())) {
                Assign(column, value);
                return;
            }
        }
        // Works on a copy, so that the message below can still show the value as the caller gave
        // it.
        Variant v = value;
        if (ddvalues::IsBlankToStore(m_dd, v))
            v = ddvalues::ValueToStore(m_dd, v, m_inserter->TypeOf(column), nullable(column));
        if (!clsDD_Dsp::IsSameValues(v, m_values[column]))
            Assign(column, v);
    } catch (const VbError& e) {
        Dialogs().MsgBox(QStringLiteral("Error setting Field ") + Columns()[column] + QStringLiteral(" to value [") +
                             ddtext::TextForm(value) + QStringLiteral("].") + ddtext::kCrLf2 + db::ReasonOf(e),
                         vbExclamation, clsDD_Dsp::MessageTitle());
    }
}

// Leaves the row as it is; without a Clear, the next row would start with this one's values.
qint64 TreeCopyRows::Store()
{
    return Store(m_values);
}

// The values go in without conversion, so they must come from Values() of a row with the same
// columns in the same order.
qint64 TreeCopyRows::Store(const QList<Variant>& values)
{
    return m_inserter->InsertConverted(values);
}
