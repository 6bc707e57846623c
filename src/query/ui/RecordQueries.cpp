/*
 * Turns the record selected in the main window into a query on its certifications or its similar
 * versions. Show catches what ShowQuery throws; ShowQuery finds the record, derives its SqlId, and
 * either activates the window already open under the query's name or writes a query file for a new
 * one. BuildQuery makes the content of that file and touches no window or database, so it can be
 * called by itself.
 */
#include "query/ui/RecordQueries.h"

#include <QTemporaryDir>

#include "dictionary/clsDD_Dsp.h"
#include "query/ui/QueryWindowOpener.h"
#include "query/ui/frmQuery.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shell/clsFormMgr.h"
#include "shell/ui/MDIFrmMain.h"

namespace RecordQueries {

namespace {

QString TextOf(const Variant& value)
{
    return IsNull(value) || IsEmpty(value) ? QString() : CStr(value);
}

// Joins the table's key field names with "|", in the order the recordset gives them. A null
// recordset gives an empty string.
QString KeyFields(clsDD_Dsp& dd, const QString& table)
{
    QStringList keys;
    RecordsetPtr rs = dd.TableNameToKeyFields(table);
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        keys << rs->Fields(QStringLiteral("FieldName")).Value().toString();
    if (rs)
        rs->Close();
    return keys.join(u'|');
}

}  // namespace

QList<ReferencedCert::Section> BuildQuery(const QString& queryName, const QString& mainTable,
                                          const QString& primaryFields, const QString& entity,
                                          const QString& table, const QString& sqlId)
{
    // Each part becomes one condition: two parts give a ConditionCount of 2 and the sections
    // Condition1 and Condition2. An empty sqlId would still split into one empty part, which is
    // why ShowQuery returns before it gets here with one.
    const QStringList parts = sqlId.split(QStringLiteral(" and "));
    QList<ReferencedCert::Section> sections;
    sections << ReferencedCert::Section{QStringLiteral("KAVLO Query"),
                                        {{QStringLiteral("QueryName"), queryName},
                                         {QStringLiteral("MainTable"), mainTable},
                                         {QStringLiteral("PrimaryFields"), primaryFields},
                                         {QStringLiteral("ConditionCount"), QString::number(parts.size())}}};
    for (int i = 0; i < parts.size(); ++i) {
        const QString value = TextOf(clsDD_Dsp::ExtractValueFromSqlId(parts[i], 1));
        sections << ReferencedCert::Section{QStringLiteral("Condition") + QString::number(i + 1),
                                            {{QStringLiteral("Type"), QStringLiteral("1")},
                                             {QStringLiteral("Entity"), entity},
                                             {QStringLiteral("DisplayEntity"), entity},
                                             {QStringLiteral("TableName"), table},
                                             {QStringLiteral("FieldName"),
                                              clsDD_Dsp::ExtractFieldNameFromSqlId(parts[i], 1)},
                                             {QStringLiteral("Operator"), QStringLiteral("==")},
                                             {QStringLiteral("Not"), QStringLiteral("False")},
                                             {QStringLiteral("IgnoreCase"), QStringLiteral("False")},
                                             {QStringLiteral("ValueCount"), QStringLiteral("1")},
                                             {QStringLiteral("Value1"), value},
                                             {QStringLiteral("ValueTwo1"), QString()},
                                             {QStringLiteral("Texts1"), value},
                                             {QStringLiteral("TextsTwo1"), QString()},
                                             {QStringLiteral("Units1"), QStringLiteral("0")}}};
    }
    return sections;
}

namespace {

void ShowQuery(MDIFrmMain& main, const QString& action)
{
    // The one choice between the two commands: an action with any other ending is treated as the
    // similar versions command.
    const bool usingCerts = action.endsWith(QLatin1String("ShowUsingCerts"));
    if (!main.ValidateCurrentForm())
        return;
    clsDD_Dsp* dd = main.DD_Dsp();
    if (!dd || !main.FormMgr())
        return;
    // A tree window with no node selected answers with its own record.
    const MDIFrmMain::SelectedRecordRef record = main.SelectedRecord(action);
    const QString logicalRecord = record.logicalRecordName;
    const QString key = record.sqlKey;
    if (key.isEmpty() || logicalRecord.isEmpty())
        return;
    const QString table = dd->LogicalRecordToBaseTablename(logicalRecord);
    const QString entity = dd->LogicalRecordToEntityName(logicalRecord);
    QString sqlId;
    // Using certifications are found by the SqlId converted from the record's own key. Similar
    // versions need the record itself, since their SqlId is made from its row; without a row sqlId
    // stays empty and the command ends below.
    if (usingCerts) {
        sqlId = dd->ConvertLogicalRecordSqlKeyToSqlId(key, logicalRecord, main.Connection());
    } else {
        RecordsetPtr row = dd->GetLogicalRecordBySqlKey(key, logicalRecord, main.Connection(), false);
        if (row && !row->IsEOF())
            sqlId = dd->MakeSimilarLogicalRecordSqlId(logicalRecord, row);
    }
    if (sqlId.isEmpty())
        return;   // the record is gone; the dictionary has said so
    // Named as the window keeps it, so that a second run finds the window of the first.
    const QString queryName = ((usingCerts ? QStringLiteral("Certifications using [")
                                          : QStringLiteral("Similar versions of [")) +
                              logicalRecord + QStringLiteral("] ") + dd->SqlIdToDisplayId(sqlId))
                                  .left(frmQuery::MaxQueryNameLength)
                                  .trimmed();
    // The search uses the cut and trimmed name, the same string that is later given to the new
    // window. A longer name here would miss a window that holds the shortened one, and a second
    // window would open.
    if (ManagedForm* open =
            main.FormMgr()->FindFormByNameAndLogicalRecordSqlKey(QStringLiteral("frmQuery"), logicalRecord, queryName)) {
        main.FormMgr()->ActivateForm(open);
        return;
    }
    // Both queries test the same entity and table; they differ in the main table, which is
    // Certification for the first and the record's own table for the second. The primary fields
    // follow the main table.
    const QList<ReferencedCert::Section> sections =
        usingCerts ? BuildQuery(queryName, QStringLiteral("Certification"), QStringLiteral("CertificationID"), entity,
                                table, sqlId)
                   : BuildQuery(queryName, table, KeyFields(*dd, table), entity, table, sqlId);
    // A private folder of our own: nobody else can put or swap the file, and it goes with the
    // folder when the command ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tmp.txt"));
    // The folder is tested first, so nothing is written when it could not be created.
    if (!folder.isValid() || !ReferencedCert::WriteQueryFile(path, sections)) {
        Dialogs().MsgBox(QStringLiteral("The query file could not be written in a temporary folder."), vbExclamation,
                         QString());
        return;
    }
    // The folder lives until this function returns, so the new window has to read the file within
    // this call. OpenQueryFile loads it before returning.
    QueryWindowOpener::OpenQueryFile(main, path, queryName,
                                     usingCerts ? QStringLiteral("Certification") : logicalRecord);
}

}  // namespace

void Show(MDIFrmMain& main, const QString& action)
{
    try {
        ShowQuery(main, action);
    } catch (const std::exception& e) {
        // A record removed between its highlighting and its reading ends the command here.
        Dialogs().MsgBox(QStringLiteral("The query window could not be opened.\r\n\r\n") + QString::fromUtf8(e.what()),
                         vbExclamation, QString());
    }
}

}  // namespace RecordQueries
