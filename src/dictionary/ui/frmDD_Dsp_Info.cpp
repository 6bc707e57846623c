/*
 * Edits rows of a dictionary table in an embedded record editor shown modally. DisplayInfo turns
 * an item recordset into a query and opens the matching rows; DisplayDictionary takes rows as
 * given, adds the supplementary set and runs the dialog. OK, New and Delete first pass through
 * SaveChanges, so an entry that fails validation stops them and stays on screen. The dialog closes
 * the rows it holds when they are replaced or when it is destroyed, cancelling a pending edit.
 */
#include "dictionary/ui/frmDD_Dsp_Info.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "dictionary/DictionaryText.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

frmDD_Dsp_Info::frmDD_Dsp_Info(EmbeddedRecordEditor* editor, QWidget* parent) : DialogBase(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("frmDD_Dsp_Info"));
    setWindowTitle(QStringLiteral("Display/Edit Dictionary Info"));
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdNew = new QPushButton(QStringLiteral("New"), this);
    m_cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    m_cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdNew);
    buttons->addWidget(m_cmdDelete);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    // A null editor is allowed: the dialog then shows just its buttons, and SaveChanges has
    // nothing to check.
    if (m_editor) {
        m_editor->SetShowCancelButton(false);
        if (QWidget* w = m_editor->Widget())
            layout->addWidget(w, 1);
    }
    layout->addLayout(buttons);
    Utilities::RestoreFormSize(this);
    modKavloUtilities::ApplyStateColors(this);

    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        SetCanceled(false);
        Utilities::SaveFormSize(this);
        if (SaveChanges())
            accept();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_cmdNew, &QPushButton::clicked, this, &frmDD_Dsp_Info::OnNew);
    connect(m_cmdDelete, &QPushButton::clicked, this, &frmDD_Dsp_Info::OnDelete);
}

frmDD_Dsp_Info::~frmDD_Dsp_Info()
{
    ReleaseRecordset();
}

// The language lives in the editor; the table suffix in DisplayInfo comes from the dictionary's
// own language instead.
QString frmDD_Dsp_Info::LanguageCode() const
{
    return m_editor ? m_editor->LanguageCode() : QString();
}

void frmDD_Dsp_Info::SetLanguageCode(const QString& code)
{
    if (m_editor)
        m_editor->SetLanguageCode(code);
}

void frmDD_Dsp_Info::DisplayInfo(const RecordsetPtr& itemRecord)
{
    if (!m_dd || !itemRecord)
        return;
    QString table = m_what;
    // Pick lists have a table per language: code EN reads DD_Dsp_DbPickList_EN, while the row
    // condition below is still asked for by the plain name.
    if (m_what == QLatin1String("DD_Dsp_DbPickList"))
        table += QLatin1Char('_') + m_dd->LanguageCode();
    QString sql = QStringLiteral("select * from ") + ddtext::QuoteIdentifier(table);
    // Both ends at once mean no rows: no condition is added and the query returns the whole table.
    const bool empty = itemRecord->IsBOF() && itemRecord->IsEOF();
    if (!empty) {
        const QString condition = m_dd->DictionaryRowCondition(m_what, itemRecord);
        if (!condition.isEmpty())
            sql += QStringLiteral(" where ") + condition;
    }
    try {
        ReleaseRecordset();
        m_rows = std::make_shared<db::Recordset>();
        m_rows->Open(sql, itemRecord->ActiveConnection(), db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
    } catch (const VbError& e) {
        m_rows.reset();
        Dialogs().MsgBox(e.Description(), vbExclamation, windowTitle());
        return;
    }
    DisplayDictionary(m_rows);
}

void frmDD_Dsp_Info::DisplayDictionary(const RecordsetPtr& rows)
{
    // DisplayInfo passes m_rows itself, which must not be closed here. Other rows become the
    // dialog's to close through ReleaseRecordset, so a caller should not count on them staying
    // open.
    if (rows != m_rows) {
        ReleaseRecordset();
        m_rows = rows;
    }
    // The dictionary keeps no classifications; an empty set stands in when it has no such table.
    try {
        m_supp = std::make_shared<db::Recordset>();
        m_supp->Open(QStringLiteral("select * from Field_Supp where TableName = 'nothing'"),
                     m_dd ? m_dd->Connection() : nullptr, db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
    } catch (const VbError&) {
        m_supp.reset();
    }
    if (m_editor)
        m_editor->ShowRecord(m_dd, m_accessRights, m_what, m_rows, m_supp);
    Dialogs().RunModal(this);
    if (m_supp && m_supp->State() == db::adStateOpen)
        m_supp->Close();
    m_supp.reset();
}

bool frmDD_Dsp_Info::SaveChanges()
{
    if (!m_editor)
        return true;
    // Comes before validation, so that a field the user is still in counts as left.
    m_editor->SimulateLostFocus();
    QString message;
    if (!m_editor->Validate(message)) {
        Dialogs().MsgBox(message, vbExclamation, windowTitle());
        return false;
    }
    try {
        // A new row for which the editor reports no change is not written; it stays pending, and
        // ReleaseRecordset cancels a pending row before closing.
        if (m_editor->RecordChanged() && m_rows &&
            (m_rows->EditMode() == db::adEditInProgress || m_rows->EditMode() == db::adEditAdd))
            m_rows->Update();
    } catch (const VbError& e) {
        Dialogs().MsgBox(e.Description(), vbExclamation, windowTitle());
        return false;
    }
    return true;
}

void frmDD_Dsp_Info::OnNew()
{
    if (!SaveChanges() || !m_rows)
        return;
    m_rows->AddNew();
    if (m_editor)
        m_editor->ShowRecord(m_dd, m_accessRights, m_what, m_rows, m_supp);
}

void frmDD_Dsp_Info::OnDelete()
{
    if (!SaveChanges() || !m_rows)
        return;
    try {
        if (!m_rows->IsEOF() && !m_rows->IsBOF())
            m_rows->Delete();
    } catch (const VbError& e) {
        Dialogs().MsgBox(e.Description(), vbExclamation, windowTitle());
        return;
    }
    // The deleted row can no longer be shown, so the editor moves on to a new one. This also
    // happens when there was no current row to delete.
    OnNew();
}

void frmDD_Dsp_Info::ReleaseRecordset()
{
    if (!m_rows)
        return;
    try {
        if (m_rows->State() == db::adStateOpen) {
            // A recordset in the middle of an edit refuses to close, so the edit is cancelled
            // first.
            if (m_rows->EditMode() == db::adEditInProgress || m_rows->EditMode() == db::adEditAdd)
                m_rows->CancelUpdate();
            m_rows->Close();
        }
    } catch (const VbError&) {
    }
    m_rows.reset();
}

void frmDD_Dsp_Info::reject()
{
    // OK saves the size in its own handler, since accept does not come through here.
    Utilities::SaveFormSize(this);
    DialogBase::reject();
}
