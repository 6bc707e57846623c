// frmComplianceCheckEditor: storing the check (with its standard-curve links and its approval),
// Test, View SQL, the printout and the batch conversion.
#include "compliance/ui/frmComplianceCheckEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include "compliance/ComplianceRun.h"
#include "compliance/CompliancePseudoCode.h"
#include "compliance/clsComplianceCheck.h"
#include "compliance/ui/ComplianceCheckWrites.h"
#include "compliance/ui/ComplianceUi.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/frmDisplayTableView.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/db/Connection.h"
#include "platform/print/HeaderText.h"
#include "reports/ui/frmPrintPreview.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

namespace {

// Text typed by the user is joined straight into the SQL strings below, so it goes through
// SqlLiteral first to become a literal.
QString Lit(const QString& text)
{
    return modAdoUtilities::SqlLiteral(Variant(text));
}

// Blank texts are stored as Null.
QString LitOrNull(const QString& text)
{
    // Only a truly empty string becomes NULL. The save passes values that are already trimmed, so
    // a box holding nothing but blanks ends up here as empty too.
    return text.isEmpty() ? QStringLiteral("NULL") : Lit(text);
}

}  // namespace

QString frmComplianceCheckEditor::MessageText() const
{
    // Line breaks and tabs are dropped, not turned into spaces, so a word ending one line joins
    // the word starting the next. The empty-message test, the evaluator and the stored row all
    // take the text from here and therefore agree on it.
    QString text = m_msg->toPlainText();
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
    return text.trimmed();
}

// Copies form values only: nothing is validated or written to the database, and the approval box
// is not passed on. TestCheck lays these values over the check returned by NewComplianceCheck, so
// edits not yet stored are what gets tested.
void frmComplianceCheckEditor::FillCheck(clsComplianceCheck& check) const
{
    check.SetName(m_name->text().trimmed());
    check.SetLogicalRecordName(m_logicalRecordName);
    check.SetLogicalRecordSqlKey(m_logicalRecordSqlKey);
    check.SetCategory(m_category->Text().trimmed());
    // The combo's data is the entity name that is stored; its visible text is the wording shown to
    // the user in messages and on the printout.
    check.SetEntityName(m_entity->currentData().toString());
    // The order goes through a double and is then cut to a whole number: "3" and "3.0" both give
    // 3, and text that is not a number gives 0.
    check.SetOrder(qint32(m_order->currentData().toString().toDouble()));
    check.SetPseudoCode(m_pseudoCode->toPlainText().trimmed());
    check.SetQualifyingConditions(m_qualify->toPlainText().trimmed());
    check.SetTest(m_test->toPlainText().trimmed());
    check.SetSeverity(m_severity->currentText().trimmed());
    check.SetMessage(MessageText());
    check.SetNotes(m_notes->toPlainText().trimmed());
}

// Works in three stages: validate the form, settle the standard curves, then write everything in
// one transaction. All questions about curves are asked before the transaction begins, so it is
// not held open while the user chooses. False means nothing was stored, and OK and TestCheck both
// stop on it.
bool frmComplianceCheckEditor::SaveComplianceCheck()
{
    const bool certifier = IsCertifier();
    // An approval can be stored only by a certifier. For anyone else a ticked box ends the save
    // here, without a message.
    if (m_approved->isChecked() && !certifier)
        return false;
    // A pseudo code that only restates the texts as loaded would contradict texts changed since.
    if (!m_builtPseudoCode.isEmpty() && m_pseudoCode->toPlainText().trimmed() == m_builtPseudoCode &&
        (m_qualify->toPlainText().trimmed() != m_loadedQualify || m_test->toPlainText().trimmed() != m_loadedTest))
        TestToPseudoCode();
    const QString name = m_name->text();
    // Shows the reason and yields false, so a failed check can be written as a single return
    // statement.
    const auto refuse = [](const QString& text, int icon = 0) {
        Dialogs().MsgBox(text, vbOKOnly | icon);
        return false;
    };
    if (name.isEmpty())
        return refuse(QStringLiteral("Please specify a name or number to identify this Compliance Check."));
    if (name.contains(QLatin1Char('|')))
        return refuse(QStringLiteral("The vertical bar character ('|') is not allowed in the Name."), vbExclamation);
    if (name.contains(QLatin1String(" and ")))
        return refuse(QStringLiteral("The string ' and ' is not permissible in the Name.  Use ' AND ' or ' & ' instead."),
                      vbExclamation);
    if (m_category->Text().isEmpty())
        return refuse(QStringLiteral("Category may not be blank."));
    if (m_order->currentText().isEmpty())
        return refuse(QStringLiteral("Execution Order may not be blank."));
    // An id of 0 stands for a check not stored yet. It selects the insert further down, and here
    // it means no stored check is left out of the uniqueness test; an existing check is kept from
    // clashing with its own name.
    const qint32 id = CheckID();
    if (modAdoUtilities::RecordExists(m_connection, QStringLiteral("ComplianceCheck"),
                                      QStringLiteral("Name = ") + Lit(name.trimmed()) +
                                          QStringLiteral(" and ComplianceCheckID <> ") + QString::number(id)))
        return refuse(QStringLiteral("The name of this Compliance Check is not unique.  Enter a different name or number."));
    const QString entity = m_entity->currentData().toString();
    if (entity.isEmpty())
        return refuse(QStringLiteral("Reporting node may not be blank."));
    if (m_qualify->toPlainText().trimmed().isEmpty() && m_test->toPlainText().isEmpty())
        return refuse(QStringLiteral("No test constraint specified."));
    if (MessageText().isEmpty())
        return refuse(QStringLiteral("No error message specified."));
    if (m_severity->currentText().isEmpty())
        return refuse(QStringLiteral("Severity may not be blank."));
    // The search is done on upper-cased text, so "{curve" is found in any mix of case. Both
    // warnings in this branch only inform: the save goes on after them.
    if (!m_test->toPlainText().toUpper().contains(QLatin1String("{CURVE"))) {
        RecordsetPtr info = m_dd->GetEntityInfo(entity, true);
        // The dictionary leaves the constraint of every shown entity empty: "False" keeps one out of the tree.
        if (info && !ddrs::AtEnd(info) &&
            ddrs::Text(info, QStringLiteral("DisplayedConstraint")).trimmed().compare(QLatin1String("False"),
                                                                                     Qt::CaseInsensitive) == 0)
            Dialogs().MsgBox(QStringLiteral("WARNING.  The 'Reported at node', ") + m_entity->currentText() +
                                 QStringLiteral(", does not appear in the Tree View, therefore there is no place to "
                                                "display the non-compliance message to the user."),
                             vbOKOnly);
    } else if (entity != QLatin1String("RequestedMode")) {
        // Reached only when the tests name a curve and the entity is something other than
        // RequestedMode. With RequestedMode neither warning is shown.
        Dialogs().MsgBox(QStringLiteral("WARNING: When a CurveTest or CurveCompare UDF appears in the 'Non-compliance "
                                        "tests' box, the 'Reported at node' must be 'Selected Mode'"),
                         vbOKOnly);
    }

    // The standard curves the texts name.
    QList<clsComplianceCheck::StdCurveLink> curves;
    // Handed to ResolveCurveTests to settle which stored version of a curve is meant. The picker
    // lists only the StdCurve records with that name; the result is the chosen record's id, or 0
    // when the user cancels.
    const auto chooseVersion = [this](const QString& curveName) -> qint32 {
        frmPickLogicalRecord picker(this);
        picker.SetConnection(m_connection);
        picker.SetDD_Dsp(m_dd);
        picker.SetLogicalRecordName(QStringLiteral("StdCurve"));
        picker.SetFilter(QStringLiteral("Name = ") + Lit(curveName));
        picker.setWindowTitle(QStringLiteral("Select Version of Standard Curve"));
        picker.Setup();
        Dialogs().RunModal(&picker);
        if (picker.Canceled())
            return 0;
        return CLng(clsDD_Dsp::ExtractValueFromSqlKey(picker.LogicalRecordSqlKey(), 1));
    };
    // Both texts are resolved into the same list, from which the link rows are written later. If
    // the first call fails the second is not made, and the save ends before anything has been
    // written.
    if (!CompliancePseudoCode::ResolveCurveTests(m_connection, curves, m_qualify->toPlainText().trimmed(), chooseVersion) ||
        !CompliancePseudoCode::ResolveCurveTests(m_connection, curves, m_test->toPlainText().trimmed(), chooseVersion))
        return false;

    // This list and the next are parallel: entry i of one belongs to entry i of the other, in the
    // update as in the insert. A new column must be added to both at the same position. Approved
    // and Timestamp are left out because they are written by separate steps.
    const QStringList fields{"Name", "LogicalRecordName", "Category", "EntityName", "Order", "PseudoCode",
                             "QualifyingConditions", "Test", "Severity", "Message", "Notes"};
    const QStringList values{name.trimmed(),
                             m_logicalRecordName,
                             m_category->Text().trimmed(),
                             entity,
                             m_order->currentData().toString(),
                             m_pseudoCode->toPlainText().trimmed(),
                             m_qualify->toPlainText().trimmed(),
                             m_test->toPlainText().trimmed(),
                             m_severity->currentText().trimmed(),
                             MessageText(),
                             m_notes->toPlainText().trimmed()};
    const QString wantApproval = m_approved->isChecked() ? QStringLiteral("Approved") : QStringLiteral("Unapproved");
    // The key and id are worked on as local copies. The member is set only after the commit, so a
    // failed first save leaves the dialog still treating the check as new.
    QString key = m_checkKey;
    qint32 checkId = id;
    bool changed = false;
    try {
        // Begun outside the inner try, so a failure to begin does not lead to a rollback of a
        // transaction that was never opened.
        m_connection->BeginTrans();
        try {
            // Matches the value the insert writes, so a new check with the approval box ticked is
            // seen as a change of approval further down.
            QString storedApproval = QStringLiteral("Unapproved");
            if (id != 0) {
                // The stored row decides: a check approved meanwhile is closed to a non-certifier.
                RecordsetPtr stored = ddrs::OpenReadOnly(
                    m_connection, QStringLiteral("select * from ComplianceCheck where ComplianceCheckID = ") + QString::number(id));
                // A plain return does not pass through the catch block, so this exit and the next
                // must roll back themselves. They do so before the message, which keeps the
                // transaction from staying open while the box waits for an answer.
                if (ddrs::AtEnd(stored)) {
                    m_connection->RollbackTrans();
                    return refuse(QStringLiteral("This Compliance Check no longer exists."));
                }
                storedApproval = ddrs::Text(stored, QStringLiteral("Approved"));
                if (storedApproval == QLatin1String("Approved") && !certifier) {
                    m_connection->RollbackTrans();
                    return refuse(QStringLiteral("This Compliance Check is approved.  Only a certifier may change it."),
                                  vbExclamation);
                }
                // Collects only the columns that differ from the stored row. An empty list means
                // no update, no rewriting of the curve links and no new timestamp.
                QStringList sets;
                for (int i = 0; i < fields.size(); ++i) {
                    const QString now = ddrs::Text(stored, fields[i]);
                    // The order is compared as a number, so a stored "2" and a form value "2.0"
                    // count as equal; the other columns must match exactly, including case.
                    const bool same = fields[i] == QLatin1String("Order") ? now.toDouble() == values[i].toDouble()
                                                                          : now == values[i];
                    if (!same)
                        sets << QLatin1Char('[') + fields[i] + QStringLiteral("] = ") +
                                    (fields[i] == QLatin1String("Order") ? values[i] : LitOrNull(values[i]));
                }
                changed = !sets.isEmpty();
                if (changed)
                    m_connection->Execute(QStringLiteral("update ComplianceCheck set ") + sets.join(QStringLiteral(", ")) +
                                          QStringLiteral(" where ComplianceCheckID = ") + QString::number(id));
            } else {
                checkId = m_dd->GetNextKey(QStringLiteral("ComplianceCheck"));
                QStringList lits;
                // The order is written bare because it is a number; the rest become quoted
                // literals or NULL. The sequence must follow the fields list, since the column
                // names in the insert are joined from it.
                for (int i = 0; i < fields.size(); ++i)
                    lits << (fields[i] == QLatin1String("Order") ? values[i] : LitOrNull(values[i]));
                // The brackets are needed because names such as Order are SQL keywords. The row is
                // always inserted as Unapproved; a wanted approval then goes through
                // ApproveOrUnapproveLogicalRecord like that of an existing check.
                m_connection->Execute(
                    QStringLiteral("insert into ComplianceCheck (ComplianceCheckID, [") + fields.join(QStringLiteral("], [")) +
                    QStringLiteral("], Approved, [Timestamp]) values (") + QString::number(checkId) + QStringLiteral(", ") +
                    lits.join(QStringLiteral(", ")) + QStringLiteral(", 'Unapproved', ") +
                    modAdoUtilities::SqlLiteral(Variant(Utilities::GmtNow())) + QStringLiteral(")"));
                key = QStringLiteral("ComplianceCheckID = ") + QString::number(checkId);
                changed = true;
            }
            // The links are replaced as a whole: the old ones are deleted, then one row is added
            // for each resolved curve. A save that changes only the approval leaves them alone.
            if (changed) {
                m_connection->Execute(QStringLiteral("delete * from ComplianceCheckStdCurve where ComplianceCheckID = ") +
                                      QString::number(checkId));
                m_dd->InitializeMaxKeys();
                for (const clsComplianceCheck::StdCurveLink& curve : curves)
                    m_connection->Execute(
                        QStringLiteral("insert into ComplianceCheckStdCurve (ComplianceCheckStdCurveID, ComplianceCheckID, "
                                       "StdCurveID)  values (") +
                        QString::number(m_dd->GetNextKey(QStringLiteral("ComplianceCheckStdCurve"))) + QLatin1Char(',') +
                        QString::number(checkId) + QLatin1Char(',') + QString::number(curve.id) + QLatin1Char(')'));
            }
            // Three outcomes: a differing approval is switched; an existing check with changed
            // fields but the same approval is stamped; a new unapproved check needs neither, as
            // its insert already wrote a timestamp. For example, a certifier who edits an approved
            // check and leaves the box ticked gets the stamp only.
            if (storedApproval != wantApproval) {
                // Failure is reported by a false result, so it is turned into an exception here.
                // That takes back the field and link changes made earlier in the same transaction.
                if (!m_dd->ApproveOrUnapproveLogicalRecord(m_approved->isChecked(), QStringLiteral("ComplianceCheck"), key,
                                                           m_connection, nullptr))
                    throw VbError(5, QStringLiteral("The approval of the Compliance Check could not be changed."));
            } else if (changed && id != 0) {
                if (!m_dd->UpdateTimestamp(QStringLiteral("ComplianceCheck"), key, Variant(), true))
                    throw VbError(5, QStringLiteral("The Compliance Check could not be stamped."));
            }
            m_connection->CommitTrans();
        } catch (...) {
            // Undoes the row, its links and the approval together, then passes the exception on so
            // that the outer handler can show its message once the transaction is closed.
            m_connection->RollbackTrans();
            throw;
        }
    } catch (const std::exception& e) {
        // Nothing of the save stays; the keys counted meanwhile are read again.
        m_dd->InitializeMaxKeys();
        return refuse(QStringLiteral("The Compliance Check could not be saved.\r\n\r\n") + QString::fromUtf8(e.what()),
                      vbExclamation);
    }
    // From here on the check counts as existing: a new check stored by Test is updated, not
    // inserted again, when OK is pressed afterwards.
    m_checkKey = key;
    return true;
}

void frmComplianceCheckEditor::OK()
{
    // A refused save leaves the dialog open with the texts as typed, so the user can correct them
    // and try again.
    if (!SaveComplianceCheck())
        return;
    SetCanceled(false);
    SaveEditorLayout();
    done(QDialog::Accepted);
}

void frmComplianceCheckEditor::Cancel()
{
    // Escape and the window's close button arrive here too, through the overridden reject. Ending
    // with done instead of reject matters: calling reject would lead straight back into this
    // method. A check already stored by Test stays stored.
    SetCanceled(true);
    SaveEditorLayout();
    done(QDialog::Rejected);
}

void frmComplianceCheckEditor::TestCheck()
{
    if (m_logicalRecordSqlKey.isEmpty())
        return;
    // Only a new check has to be stored before it can be tested. An existing one runs with the
    // texts now on the form, and its stored row is left as it is.
    if (m_checkKey.isEmpty() && !SaveComplianceCheck())
        return;
    std::unique_ptr<clsComplianceCheck> check = NewComplianceCheck();
    FillCheck(*check);
    // Passed to the evaluator to show a table of qualified rows, with the row count in the title.
    // It captures the form, which is fine because the evaluator is local to this method and ends
    // before the form does.
    check->SetQualifyingRowsViewer([this](const QString& table, qint32 rows) {
        frmDisplayTableView view(this);
        view.SetConnection(m_connection);
        view.SetDD_Dsp(m_dd);
        view.SetTableName(table);
        view.SetListView(QStringLiteral("ComplianceResult"));
        view.SetTitle(QString::number(rows) + QStringLiteral(" Rows Qualified"));
        // An exception from this view ends here without a message, so it does not travel up into
        // the code that called the viewer.
        try {
            view.Setup();
            Dialogs().RunModal(&view);
        } catch (const std::exception&) {
        }
    });
    compliance::RunRequest request;
    request.logicalRecordName = m_logicalRecordName;
    request.logicalRecordSqlKey = m_logicalRecordSqlKey;
    request.summary = compliance::RunRequest::Summary::None;
    compliance::ComplianceRunner runner(m_connection, m_dd);
    compliance::RunResult result;
    if (!runner.RunOne(*check, request, result)) {
        Dialogs().MsgBox(QStringLiteral("The Compliance Check could not be tested.\r\n\r\n") + result.error,
                         vbOKOnly | vbExclamation);
        return;
    }
    // One part is built for each severity level that has a count. With 2 at level 1 and 3 at level
    // 4, the summary reads "2 " and the first level's name with an s, a comma, then "3 " and the
    // fourth level's name with an s.
    QStringList parts;
    for (qint32 level = 1; level <= 5; ++level)
        if (check->ErrorCount(level) > 0)
            parts << QString::number(check->ErrorCount(level)) + QLatin1Char(' ') +
                         clsComplianceCheck::LevelToSeverity(level) + QLatin1Char('s');
    // With no counts at all, the summary is a zero followed by the severity chosen on the form.
    const QString summary = parts.isEmpty() ? QStringLiteral("0 ") + check->Severity() + QLatin1Char('s')
                                            : parts.join(QStringLiteral(", "));
    // The first outcome's result, not the counts above, decides whether the result table opens. An
    // empty outcome list is treated as no findings, and then only the summary box appears.
    const bool findings = !result.outcomes.isEmpty() && result.outcomes.first().result != 0;
    if (!findings) {
        Dialogs().MsgBox(summary, vbOKOnly);
        return;
    }
    frmDisplayTableView view(this);
    view.SetConnection(m_connection);
    view.SetDD_Dsp(m_dd);
    view.SetTableName(QStringLiteral("ComplianceResult"));
    view.SetListView(QStringLiteral("ComplianceResult"));
    view.SetTitle(summary);
    try {
        view.Setup();
        Dialogs().RunModal(&view);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QString::fromUtf8(e.what()), vbOKOnly | vbExclamation);
    }
}

void frmComplianceCheckEditor::ViewSql()
{
    // Starts from the check as NewComplianceCheck returns it and replaces only the two condition
    // texts and the entity with what is on the form. Nothing is validated or saved, so the SQL of
    // an unfinished edit can be viewed.
    std::unique_ptr<clsComplianceCheck> check = NewComplianceCheck();
    check->SetQualifyingConditions(m_qualify->toPlainText());
    check->SetTest(m_test->toPlainText());
    check->SetEntityName(m_entity->currentData().toString());
    ComplianceUi::DisplaySql(*check, this);
}

void frmComplianceCheckEditor::PrintCheckDefinition()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    frmPrintPreview preview(this);
    print::PrintDoc& doc = preview.VSPrinter();
    doc.SetOrientation(0);
    doc.StartDoc();
    // The footer needs three version numbers, so missing ones are filled in: "3.1" becomes 3, 1, 0
    // and prints as v3.1 rev 0, while an empty version becomes 1, 0, 0.
    QStringList version = QCoreApplication::applicationVersion().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    while (version.size() < 3)
        version << (version.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    const QString versionText = QStringLiteral("KAVLO v") + QString::number(version[0].toInt()) + QLatin1Char('.') +
                                QString::number(version[1].toInt()) + QStringLiteral(" rev ") +
                                QString::number(version[2].toInt());
    const QString date = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    // The header string carries RTF codes and uses the vertical bar as a separator, so the name
    // goes through HeaderLiteral before being placed in it. The form may be printed before the
    // save has checked the name.
    doc.SetHeader(QStringLiteral("|{\\fs30 UNCLASSIFIED\\line\\fs24\\qc KAVLO Compliance Check ") +
                  print::HeaderLiteral(m_name->text()) +
                  QStringLiteral("}"));
    doc.SetFooter(QStringLiteral("{\\fs12 ") + versionText + QStringLiteral("}||{\\fs24 ") + date +
                  QStringLiteral(" , page %d\\line\\fs30 }UNCLASSIFIED"));
    // Prints a bold label and then its value, and switches bold off at the end so that the next
    // text does not inherit it.
    const auto labelled = [&doc](const QString& label, const QString& value, bool boldValue = false) {
        doc.SetFontBold(true);
        doc.PrintText(label);
        doc.SetFontBold(boldValue);
        doc.PrintText(value);
        doc.SetFontBold(false);
    };
    // Category, order and approval flag share one line, each placed by setting its horizontal
    // position first. The paragraph printed after them moves on to the body.
    doc.SetCurrentX(doc.MarginLeft());
    labelled(QStringLiteral("Category: "), m_category->Text());
    doc.SetCurrentX(5500);
    labelled(QStringLiteral("Order: "), m_order->currentText(), true);
    doc.SetCurrentX(8000);
    labelled(QStringLiteral("Approval Flag: "),
             m_approved->isChecked() ? QStringLiteral("Approved") : QStringLiteral("Unapproved"));
    const auto paragraph = [&doc](const QString& heading, const QString& text) {
        doc.SetFontBold(true);
        doc.PrintText(heading + QLatin1Char(' '));
        doc.SetFontBold(false);
        doc.PrintParagraph(text);
    };
    doc.PrintParagraph(QStringLiteral("\r\n\r\n"));
    // The body prints what the form shows at this moment, including edits not yet stored.
    paragraph(QStringLiteral("Pseudo Code:"), m_pseudoCode->toPlainText());
    doc.PrintParagraph(QString());
    paragraph(QStringLiteral("Qualifying Conditions:"), m_qualify->toPlainText());
    doc.PrintParagraph(QString());
    paragraph(QStringLiteral("Non-compliance Tests:"), m_test->toPlainText());
    doc.PrintParagraph(QString());
    paragraph(QStringLiteral("Reported at Node:"), m_entity->currentText() + QStringLiteral(" (") + m_tableName->text() +
                                                       QStringLiteral(") "));
    paragraph(QStringLiteral("Severity:"), m_severity->currentText());
    doc.PrintParagraph(QString());
    paragraph(QStringLiteral("Non-compliance Message:"), m_msg->toPlainText());
    // Notes are optional, so their heading is left out when there are none; the sections above
    // print even when empty.
    if (!m_notes->toPlainText().isEmpty()) {
        doc.PrintParagraph(QString());
        paragraph(QStringLiteral("Notes:"), m_notes->toPlainText());
    }
    // The document must be finished before the preview opens, and the wait cursor is put back
    // first because RunModal does not return until the user closes the preview.
    doc.EndDoc();
    wait.Restore();
    Dialogs().RunModal(&preview);
}

qint32 frmComplianceCheckEditor::BatchPseudoCodeToCode()
{
    QString error;
    // The conversion works on the stored checks through the connection and dictionary, not on the
    // texts in this form. The certifier flag is passed along because it decides which checks the
    // user may change.
    const qint32 updated = CompliancePseudoCode::BatchPseudoCodeToCode(m_connection, m_dd, IsCertifier(), &error);
    if (updated < 0)
        Dialogs().MsgBox(QStringLiteral("The Compliance Checks could not be converted.\r\n\r\n") + error,
                         vbOKOnly | vbExclamation);
    // A negative number is returned to the caller as well, after the message, so it must be told
    // apart from 0, which means that no check was updated.
    return updated;
}
