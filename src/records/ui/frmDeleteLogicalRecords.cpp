/*
 * Builds the confirmation for deleting records and, after a Yes, carries the deletion out. The
 * opener sets the properties, calls Setup to fill the grid and shows the dialog; both buttons only
 * close it with an answer. DeleteRecords is a separate call that reads the deep delete box and
 * uses up the recordset. Setup and DeleteRecords each make their own RecordDelete, so nothing but
 * the members carries over from one to the other. The layout is done by calling resizeEvent
 * directly, also before the dialog is visible.
 */
#include "records/ui/frmDeleteLogicalRecords.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "records/RecordDelete.h"
#include "shared/CWaitCursor.h"
#include "shared/clsWaitWindow.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

using Utilities::Px;

frmDeleteLogicalRecords::frmDeleteLogicalRecords(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmDeleteLogicalRecords"));
    // With CustomizeWindowHint only the title is asked for, without a close box or system menu, so
    // the ways out are the two buttons and Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Delete Equipment"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(Px(9885), Px(3960));
    m_lblParentInfo = new QLabel(
        QStringLiteral("Deleting this equipment or location will remove it from the following &Certifications"), this);
    m_lblParentInfo->setObjectName(QStringLiteral("lblParentInfo"));
    m_lblParentInfo->move(Px(120), Px(120));
    m_lblParentInfo->adjustSize();
    m_chkDeepDelete = new QCheckBox(
        QStringLiteral("&Delete unshared equipments and unshared unapproved locations used in these Certifications"), this);
    m_chkDeepDelete->setObjectName(QStringLiteral("chkDeepDelete"));
    m_grdAffectedRecords = new FlexGrid(this);
    m_grdAffectedRecords->setObjectName(QStringLiteral("grdAffectedRecords"));
    // The buddy makes the label's mnemonic work: Alt with the letter after "&" moves the focus to
    // the grid, which has no caption of its own.
    m_lblParentInfo->setBuddy(m_grdAffectedRecords);
    m_lblConfirm = new QLabel(QStringLiteral("Delete this equipment?"), this);
    m_lblConfirm->setObjectName(QStringLiteral("lblConfirm"));
    m_cmdYes = new QPushButton(QStringLiteral("&Yes"), this);
    m_cmdYes->setObjectName(QStringLiteral("cmdYes"));
    m_cmdYes->resize(Px(1100), Px(350));
    m_cmdNo = new QPushButton(QStringLiteral("&No"), this);
    m_cmdNo->setObjectName(QStringLiteral("cmdNo"));
    m_cmdNo->resize(Px(1100), Px(350));
    // Enter answers No unless the user moves to the other button, so a stray key press does not
    // confirm a deletion.
    m_cmdNo->setDefault(true);
    // Yes deletes nothing here. It ends the dialog as accepted, and the opener then calls
    // DeleteRecords.
    connect(m_cmdYes, &QPushButton::clicked, this, [this] { Close(false); });
    connect(m_cmdNo, &QPushButton::clicked, this, [this] { Close(true); });
    modKavloUtilities::ApplyScreenFont(this, true);
    // As wide as its captions need in the screen font.
    setMinimumWidth(std::max(m_chkDeepDelete->sizeHint().width(), m_lblParentInfo->sizeHint().width()) + Px(240));
    resize(size().expandedTo(minimumSize()));
    // A null event means "lay out only": resizeEvent skips the base class and places the controls
    // for the present size.
    resizeEvent(nullptr);
}

frmDeleteLogicalRecords::~frmDeleteLogicalRecords() = default;

bool frmDeleteLogicalRecords::DeepDelete() const
{
    return m_chkDeepDelete->isChecked();
}

void frmDeleteLogicalRecords::SetDeepDelete(bool deep)
{
    m_chkDeepDelete->setChecked(deep);
}

// Fills the grid and fits captions, columns and buttons to the kind and number of records. It
// needs the dictionary and a recordset with at least one row; otherwise it returns with both
// counts at 0 and the constructor's captions in place.
void frmDeleteLogicalRecords::Setup()
{
    m_deleteableCount = 0;
    m_deletedCount = 0;
    if (!m_dd || !m_records || m_records->RecordCount() <= 0)
        return;
    CWaitCursor wait;
    wait.SetCursor(11);
    Utilities::RestoreFormSize(this);
    // Yes stays disabled until the list is known, and is enabled again below only if at least one
    // record may be deleted.
    m_cmdYes->setEnabled(false);

    // The list is made without looking at the deep delete box, so ticking the box later does not
    // change the rows.
    RecordDelete run(*m_dd, m_connection, m_rights);
    int deletable = 0;
    const QList<RecordDelete::Line> lines = run.List(m_logicalRecordName, m_records, deletable);
    const QString superKind = clsDD_Dsp::GetSuperLogicalRecordName(m_logicalRecordName);
    FlexGrid* grid = m_grdAffectedRecords;
    // Cutting the grid to its header row drops the lines of an earlier Setup; the loop below
    // appends from there.
    grid->SetRows(1);
    grid->SetCols(3);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    // Equal neighbouring cells in the first two columns merge, so a record that affects several
    // super records is named once beside them.
    grid->SetMergeCells(FlexGrid::MergeFree);
    grid->SetMergeCol(0, true);
    grid->SetMergeCol(1, true);
    const int yesWidth = Utilities::Tw(fontMetrics().horizontalAdvance(QStringLiteral("Delete?XX")));
    grid->SetColWidth(1, yesWidth);
    grid->SetColWidth(0, std::max(0, (Utilities::Tw(grid->width()) - yesWidth) / 2));
    grid->SetTextMatrix(0, 0, m_logicalRecordName + QStringLiteral(" Record"));
    grid->SetTextMatrix(0, 1, QStringLiteral("Delete?"));
    // Without a super kind this header would read "s Affected", but showSupers is then false and
    // the column is hidden.
    grid->SetTextMatrix(0, 2, superKind + QStringLiteral("s Affected"));

    const int records = int(m_records->RecordCount());
    if (records == 1) {
        setWindowTitle(QStringLiteral("Delete [") + m_logicalRecordName + QStringLiteral("] - ") +
                       (lines.isEmpty() ? QString() : lines.first().record));
        m_lblConfirm->setText(QStringLiteral("Delete this ") + m_logicalRecordName + QStringLiteral("?"));
    } else {
        setWindowTitle(QStringLiteral("Delete [") + m_logicalRecordName + QStringLiteral("] - Multiple"));
        m_lblConfirm->setText(QStringLiteral("Delete the ") + m_logicalRecordName + QStringLiteral("s marked 'Yes'?"));
    }
    const bool super = clsDD_Dsp::IsSuperLogicalRecordName(m_logicalRecordName);
    m_chkDeepDelete->setVisible(super);
    if (m_logicalRecordName == QLatin1String("ComplianceCheck"))
        m_chkDeepDelete->setText(QStringLiteral("&Delete unshared Standard Curves used in these Compliance Checks"));
    else if (m_logicalRecordName == QLatin1String("TestCase"))
        m_chkDeepDelete->setText(
            QStringLiteral("&Delete unshared Certifications, equipments, and Unapproved Locations used in these Test Cases"));
    else if (super)
        m_chkDeepDelete->setText(
            QStringLiteral("&Delete unshared equipments and unshared unapproved locations used in these Certifications"));
    else
        m_chkDeepDelete->setText(QString());
    // Affected super records are shown only if the kind has a super kind and, where that is
    // TestCase, only if test cases are allowed.
    const bool showSupers = !superKind.isEmpty() &&
                            (superKind != QLatin1String("TestCase") || modKavloUtilities::AllowTestCases());
    if (showSupers) {
        m_lblParentInfo->setText(QStringLiteral("Deleting this ") + m_logicalRecordName +
                                 QStringLiteral(" will remove it from the following &") + superKind + QStringLiteral("s"));
        m_lblParentInfo->adjustSize();
    } else {
        m_lblParentInfo->setText(QString());
    }
    m_lblParentInfo->setVisible(showSupers);
    grid->SetColHidden(2, !showSupers);
    // One record is named in the title; without the affected column its own column names it.
    grid->SetColHidden(0, records == 1 && showSupers);
    // As wide as the captions now shown need in the screen font, and the title naming the record.
    const int titled = Utilities::FitTitleWidth(this);
    // Only captions that will show count towards the width. Px(240) is the left and right margin
    // of Px(120) each.
    setMinimumWidth(std::max(std::max(m_chkDeepDelete->isVisibleTo(this) ? m_chkDeepDelete->sizeHint().width() : 0,
                                      showSupers ? m_lblParentInfo->sizeHint().width() : 0) +
                                 Px(240),
                             titled));
    // This only enlarges: a restored size above the minimum is kept.
    resize(size().expandedTo(minimumSize()));

    for (const RecordDelete::Line& line : lines) {
        const int row = grid->Rows();
        grid->SetRows(row + 1);
        grid->SetTextMatrix(row, 0, line.record);
        grid->SetTextMatrix(row, 1, line.deletable ? QStringLiteral("Yes") : QStringLiteral("No"));
        grid->SetTextMatrix(row, 2, line.superRecord);
    }
    m_deleteableCount = deletable;
    m_cmdYes->setEnabled(deletable > 0);
    grid->AutoSize(0, 2);
    // With nothing to delete, the dialog becomes a notice: Yes goes away and No reads "Close". The
    // certifier rule is added only for users who are not certifiers, or when no rights were set.
    if (!m_cmdYes->isEnabled()) {
        QString why;
        if (!m_rights || !m_rights->IsCertifier())
            why = QStringLiteral("\nApproved records, and records that approved ones use, are deleted only by a "
                                 "certifier.");
        m_lblConfirm->setText(QStringLiteral("None of the records may be deleted.") + why);
        m_cmdNo->setText(QStringLiteral("&Close"));
        m_cmdYes->hide();
    }
    // Labels and visibility have changed without a change of size, so the layout must be run by
    // hand.
    resizeEvent(nullptr);
}

// Runs the deletion with the box as it stands now. The recordset is closed and released whether or
// not that succeeded, so another attempt needs SetLogicalRecords and Setup again.
bool frmDeleteLogicalRecords::DeleteRecords()
{
    if (!m_dd)
        return false;
    RecordDelete run(*m_dd, m_connection, m_rights);
    run.deepDelete = DeepDelete();
    clsWaitWindow wait;
    const bool ok = run.DeleteRecords(m_logicalRecordName, m_records, &wait);
    if (m_records)
        m_records->Close();
    m_records.reset();
    // Read from the run before it goes out of scope; DeletedCount then keeps answering for the
    // opener.
    m_deletedCount = run.DeletedCount();
    // Announced only once the work is stored.
    if (ok && run.ChangedClassification() && m_actionMgr)
        m_actionMgr->DoClick(QStringLiteral("HiClassification"));
    return ok;
}

// Places the controls from the bottom right corner upwards, then from the top down, and gives the
// grid what is left. The std::max calls keep positions and sizes from going negative in a very
// small window.
void frmDeleteLogicalRecords::resizeEvent(QResizeEvent* e)
{
    if (e)
        QDialog::resizeEvent(e);
    const int w = width();
    const int h = height();
    m_cmdNo->move(std::max(0, w - Px(120) - m_cmdNo->width()), std::max(0, h - Px(120) - m_cmdNo->height()));
    m_cmdYes->move(std::max(0, m_cmdNo->x() - Px(120) - m_cmdYes->width()), m_cmdNo->y());
    m_lblConfirm->adjustSize();
    // Laid out also before the dialog shows: what counts is whether a control will show.
    const int confirmRight = m_cmdYes->isVisibleTo(this) ? m_cmdYes->x() : m_cmdNo->x();
    // The room leaves one gap at the window's left edge and one before the button. A longer
    // question wraps to that width and grows in height.
    const int room = confirmRight - 2 * Px(120);
    if (room > 0 && m_lblConfirm->width() > room) {
        m_lblConfirm->setWordWrap(true);
        m_lblConfirm->resize(room, m_lblConfirm->heightForWidth(room));
    }
    // A label of two lines (the reason nothing may be deleted) rises to stay inside the dialog.
    m_lblConfirm->move(std::max(0, confirmRight - Px(120) - m_lblConfirm->width()),
                       std::max(0, std::min(m_cmdNo->y() + Px(60), h - Px(60) - m_lblConfirm->height())));
    int top = Px(120);
    if (m_lblParentInfo->isVisibleTo(this))
        top = m_lblParentInfo->y() + m_lblParentInfo->height() + Px(120);
    // The box gets its place even while hidden, but only a visible one pushes the grid down.
    m_chkDeepDelete->setGeometry(Px(120), top, std::max(0, w - 2 * Px(120)),
                                 std::max(Px(255), m_chkDeepDelete->sizeHint().height()));
    if (m_chkDeepDelete->isVisibleTo(this))
        top = m_chkDeepDelete->y() + m_chkDeepDelete->height() + Px(120);
    // The grid ends one gap above the higher of button and question. In Px units, at height 3960
    // the No button is at 3490. A question 255 high sits at 3550, so the grid ends at 3370; one
    // 500 high rises to 3400, and the grid ends at 3280.
    m_grdAffectedRecords->setGeometry(Px(120), top, std::max(0, w - Px(240)),
                                      std::max(0, std::min(m_cmdNo->y(), m_lblConfirm->y()) - Px(120) - top));
}

// Esc counts as No and takes the same path, so the size is saved and Canceled is set.
void frmDeleteLogicalRecords::reject()
{
    Close(true);
}

// The size and the answer are stored before done, because done ends the modal loop and the opener
// may read Canceled straight after it.
void frmDeleteLogicalRecords::Close(bool canceled)
{
    Utilities::SaveFormSize(this);
    SetCanceled(canceled);
    hide();
    done(canceled ? QDialog::Rejected : QDialog::Accepted);
}
