// The key a row is stored under, judged in its dialog before the dialog closes: a key field still
// holding the stand-in a new row was given, or a key another stored row holds, is refused in the
// user's words and the dialog stays open with everything typed; so is what the host's own check
// of the row refuses.
#include "editors/ui/ctlGridEditor.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"

namespace {

QString LabelText(const ctlRecordEditor& editor, int row)
{
    QString label = editor.Grid()->TextMatrix(row, 0).trimmed();
    while (label.endsWith(QLatin1Char(':')))
        label.chop(1);
    return label;
}

}  // namespace

void ctlGridEditor::GuardRowKey(frmRecordEditor& form, const QString& storedKey, const QStringList& placeholders) const
{
    // The stand-ins as the new row was given them, before the user types anything.
    QHash<QString, QString> standIns;
    if (const RecordsetPtr record = form.DataRecord())
        for (const QString& field : placeholders)
            if (record->Fields().IndexOf(field) >= 0)
                standIns.insert(field, CStr(record->Fields(field).Value()).trimmed());
    frmRecordEditor* dialog = &form;
    form.SetRecordCheck([this, dialog, storedKey, standIns](QString& message) {
        if (RowKeyRefused(*dialog, storedKey, standIns, message))
            return false;
        QString field;
        if (!m_rowCheck || m_rowCheck(dialog->DataRecord(), storedKey, message, field))
            return true;
        // The user is taken to the item refused.
        if (!field.isEmpty())
            dialog->Editor()->ShowInvalidItem(field);
        return false;
    });
}

bool ctlGridEditor::RowKeyRefused(frmRecordEditor& form, const QString& storedKey,
                                  const QHash<QString, QString>& standIns, QString& message) const
{
    const ctlRecordEditor& editor = *form.Editor();
    const RecordsetPtr record = form.DataRecord();
    if (!record || m_memoryMode)
        return false;
    for (auto it = standIns.cbegin(); it != standIns.cend(); ++it) {
        const int row = editor.RowOfField(it.key());
        // A key the dialog does not show cannot be asked for: it stays as the row was given it.
        if (row <= 0)
            continue;
        const Variant value = record->Fields(it.key()).Value();
        if (IsNull(value) || IsEmpty(value) || CStr(value).trimmed().compare(it.value(), Qt::CaseInsensitive) != 0)
            continue;
        message = QStringLiteral("Please give the new row its ") + LabelText(editor, row) + QStringLiteral(": \"") +
                  it.value() + QStringLiteral("\" only holds its place until you do.");
        // The user is taken to the item asked for.
        form.Editor()->ShowInvalidItem(it.key());
        return true;
    }
    try {
        // A generated key is renewed at the store when another row took it; only keys the user
        // gives can be taken already.
        for (const QString& field : m_keyFields) {
            RecordsetPtr described = m_dd->GetDbFieldInfo(m_tableName, field);
            const bool known = !ddrs::NoRows(described);
            ddrs::Close(described);
            if (known && m_dd->IsGeneratedKey(m_tableName, field))
                return false;
        }
        const QString key = RecordSqlKey(record);
        // The same row written in other letters is still itself: keys compare without regard to case.
        if (key.isEmpty() || (!storedKey.isEmpty() && key.compare(storedKey, Qt::CaseInsensitive) == 0))
            return false;
        const ConnectionPtr connection = m_connection ? m_connection : m_dd->DataConnection();
        if (!ddrs::Exists(connection, QStringLiteral("select * from ") + m_tableName + QStringLiteral(" where ") +
                                          clsDD_Dsp::CheckedTableKey(connection, m_tableName, key)))
            return false;
    } catch (const std::exception&) {
        return false;   // the store itself says what is wrong with the key
    }
    QStringList given, labels;
    QString first;
    for (const QString& field : m_keyFields) {
        const int row = editor.RowOfField(field);
        if (row <= 0)
            continue;
        if (first.isEmpty())
            first = field;
        labels << LabelText(editor, row);
        given << labels.last() + QStringLiteral(" \"") + editor.Grid()->TextMatrix(row, 2).trimmed() +
                     QLatin1Char('"');
    }
    if (given.isEmpty()) {
        message = QStringLiteral("There is a row with these values already. Change them, or cancel.");
        return true;
    }
    form.Editor()->ShowInvalidItem(first);
    message = given.join(QStringLiteral(" and ")) +
              (given.size() == 1 ? QStringLiteral(" has a row already. Choose another ") + labels.first()
                                 : QStringLiteral(" have a row already. Choose other values")) +
              QStringLiteral(", or cancel and change that row.");
    return true;
}
