/*
 * Shows one row in a record editor with OK and Cancel around it and decides whether the dialog may
 * close. Setup restores the size, places the window and shows the row; the first showing may then
 * widen it for long values. OK passes through validation, a duplicate check, an optional check by
 * the opener and a test for changes made elsewhere, and any refusal keeps the dialog open with the
 * edits in it. OK does not write the row here, while Cancel gives up its pending update.
 */
#include "editors/ui/frmRecordEditor.h"

#include <QGuiApplication>
#include <algorithm>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QScreen>

#include "dictionary/clsDD_Dsp.h"
#include "editors/RecordEditorRules.h"
#include "editors/RecordEditorStore.h"
#include "editors/ui/frmRecordEditorWindowSize.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

frmRecordEditor::frmRecordEditor(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmRecordEditor"));
    // Cancelled until OK accepts the row.
    SetCanceled(true);
    setWindowTitle(QStringLiteral("Display/Edit"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // The title bar has no close button, so with the mouse the dialog is left through OK or
    // Cancel, whose handlers settle the row's edits.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_editor = new ctlRecordEditor(this);
    m_editor->setObjectName(QStringLiteral("ctlRecordEditor"));
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(m_cmdOK, &QPushButton::clicked, this, &frmRecordEditor::OK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmRecordEditor::Cancel);
    // The editor's signals are passed on under the same names, so an opener can connect to the
    // dialog alone.
    connect(m_editor, &ctlRecordEditor::BeforeShowRecord, this, &frmRecordEditor::BeforeShowRecord);
    connect(m_editor, &ctlRecordEditor::BeforeControlShow, this, &frmRecordEditor::BeforeControlShow);
    connect(m_editor, &ctlRecordEditor::DataItemChanged, this, &frmRecordEditor::DataItemChanged);
    connect(m_editor, &ctlRecordEditor::EntityHighestClassificationChanged, this,
            &frmRecordEditor::EntityHighestClassificationChanged);
    connect(m_editor, &ctlRecordEditor::DbPickListModified, this, &frmRecordEditor::DbPickListModified);
    resize(Px(6990), Px(5160));
    m_editor->SetShowCancelButton(false);
    // The row's items read in the user's screen font, as its buttons and every other window do.
    modKavloUtilities::ApplyScreenFont(this);
    modKavloUtilities::ApplyClassificationColors(this);
    modKavloUtilities::ApplyStateColors(this);
}

// A twip is 1/1440 inch. At 96 dpi 120 twips are 8 pixels; 350 give 23, as the fraction is cut
// off.
int frmRecordEditor::Px(int twips) const
{
    return twips * logicalDpiY() / 1440;
}

// The way back from Px, but not an exact one: at 96 dpi 350 twips become 23 pixels, and those
// become 345 twips.
int frmRecordEditor::Tw(int px) const
{
    return px * 1440 / logicalDpiY();
}

QString frmRecordEditor::OKButtonCaption() const
{
    return m_cmdOK->text();
}

void frmRecordEditor::SetOKButtonCaption(const QString& caption)
{
    m_cmdOK->setText(caption);
}

void frmRecordEditor::Setup()
{
    // The size is filed under the window title, so the title must be set before Setup and stay the
    // same until closing, or the saved size is not found. It is restored first because the
    // placement below uses the current height.
    EditorWindowSize::Restore(*this, RecordEditorRules::WindowSizeSection(windowTitle()));
    if (RecordsetPtr items = m_editor->ItemList()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int screenH = screen ? Tw(screen->geometry().height()) : 100000;
        const int frame = Utilities::SizeFrame(this).height();
        const int outer = Tw(height() + frame);
        // The placement is worked out in twips from the number of items, with the frame counted in
        // the outer height; Px turns its result back into pixels.
        const RecordEditorRules::DialogPlacement p =
            RecordEditorRules::PlaceDialog(items->RecordCount(), screenH, outer, Tw(height()), Tw(m_cmdCancel->height()));
        // Across, the dialog stands centred on the window it was opened from (the screen when
        // none), as a dialog does: placing it by its top alone would leave it at the left edge.
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect area = owner && owner->isVisible() ? owner->frameGeometry()
                                                        : (screen ? screen->availableGeometry() : QRect());
        const int outerW = width() + Utilities::SizeFrame(this).width();
        int left = area.isValid() ? area.center().x() - outerW / 2 : x();
        // Keeps the dialog within the screen: 600 wide on a free area of 0 to 1919, left ends at
        // 1320 at most. The inner max matters when the dialog is wider than the screen, since
        // std::clamp needs a lower limit not above the upper one.
        if (screen)
            left = std::clamp(left, screen->availableGeometry().left(),
                              std::max(screen->availableGeometry().left(), screen->availableGeometry().right() + 1 - outerW));
        // setGeometry takes the size without the frame, so the frame's height comes off again.
        setGeometry(left, Px(p.top), width(), std::max(Px(p.height) - frame, 0));
    }
    m_editor->ShowRecord();
    // A read-only row has nothing to accept. The remaining button reads OK but still runs
    // Cancel(), so Canceled() stays true.
    if (m_editor->ReadOnly()) {
        m_cmdOK->hide();
        m_cmdCancel->setText(QStringLiteral("&OK"));
    }
    FocusWhenShown([this] { m_editor->FocusFirstItem(); });
}

void frmRecordEditor::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int m = Px(120);
    const int bw = Px(1100), bh = Px(350);
    // Placed from the bottom right corner inwards: Cancel first, then OK beside it, then the
    // editor in what is left above. The limits of 0 keep a very small window from giving negative
    // sizes.
    m_cmdCancel->setGeometry(std::max(width() - m - bw, 0), std::max(height() - m - bh, 0), bw, bh);
    m_cmdOK->setGeometry(std::max(m_cmdCancel->x() - m - bw, 0), m_cmdCancel->y(), bw, bh);
    m_editor->setGeometry(m, m, std::max(width() - 2 * m, 0), std::max(m_cmdCancel->y() - 2 * m, 0));
}

void frmRecordEditor::showEvent(QShowEvent* event)
{
    DialogBase::showEvent(event);
    // The editor says how many pixels its values lack; the dialog only ever grows here, and no
    // further than the free screen width less the frame.
    const int lack = m_editor->WidthLackingForValues();
    if (lack <= 0)
        return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int frameW = Utilities::SizeFrame(this).width();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const int widest = area.isValid() ? area.width() - frameW : width() + lack;
    const int wider = std::min(width() + lack, widest);
    if (wider <= width())
        return;
    // It grows about its centre and stays within the free area.
    int left = x() - (wider - width()) / 2;
    if (area.isValid())
        left = std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - (wider + frameW)));
    resize(wider, height());
    move(left, y());
}

// Needs the dictionary. Only a row of the record type's top table is looked up; a row of a table
// below it passes without a query, because the record's id is kept in the top table.
bool frmRecordEditor::IsUniqueRecord(QString& message)
{
    clsDD_Dsp* dd = m_editor->DD_Dsp();
    const QString table = dd->EntityToTableName(m_editor->Entity());
    const QString logicalRecord = dd->TablenameToLogicalRecordName(table);
    const QString top = dd->LogicalRecordToBaseTablename(logicalRecord);
    if (top.compare(table, Qt::CaseInsensitive) != 0)
        return true;
    // Both texts are built from the row's values through the literal helpers.
    const QString sqlId = dd->MakeLogicalRecordSqlId(logicalRecord, m_editor->DataRecord());
    const QString sqlKey = dd->MakeSqlKey(table, m_editor->DataRecord());
    if (modAdoUtilities::RecordExists(dd->DataConnection(), table,
                                      RecordEditorRules::DuplicateCondition(sqlId, sqlKey))) {
        message = QStringLiteral("Duplicate of existing record.");
        return false;
    }
    return true;
}

// True means that the edit was refused and the user has been told, so the dialog must stay open.
bool frmRecordEditor::ChangedElsewhere()
{
    // Asked before the dialog closes, so a refused edit stays in it; the store asks again.
    RecordStoreRequest r;
    r.dd = m_editor->DD_Dsp();
    r.logicalRecordName = m_editor->LogicalRecordName();
    r.logicalRecordSqlKey = m_editor->LogicalRecordSqlKey();
    r.tableName = m_editor->DataRecordTableName();
    r.sqlKey = m_editor->SqlKey();
    r.readTimestamp = m_editor->ReadTimestamp();
    // A read-only editor counts as unchanged, whatever its change flags say.
    r.recordChanged = !m_editor->ReadOnly() && m_editor->RecordChanged();
    // Tells the store that the row changed, but not by the user's hand.
    r.filledOnly = r.recordChanged && !m_editor->ChangedByUser();
    r.classificationChanged = !m_editor->ReadOnly() && m_editor->ClassificationChanged();
    // Only what the showing filled in: nothing of the user's to refuse (the store drops it).
    if (RecordEditorStore::RowOnly(r))
        return false;
    const bool changes = r.recordChanged || r.classificationChanged;
    QString message;
    try {
        if (RecordEditorStore::ChangedSinceRead(r)) {
            message = RecordEditorStore::ChangedSinceReadMessage(r);
        } else if (changes && r.dd && !r.logicalRecordSqlKey.isEmpty() &&
                   r.logicalRecordSqlKey.compare(m_editor->SqlKey(), Qt::CaseInsensitive) != 0 &&
                   !r.dd->IsLogicalRecordStored(r.logicalRecordName, r.logicalRecordSqlKey)) {
            // A row of a record another program deleted (a new row has no read stamp to tell).
            message = r.dd->DeletedElsewhereMessage(r.logicalRecordName);
        } else {
            return false;
        }
    } catch (const std::exception&) {
        return false;   // the store itself will say what is wrong with the record
    }
    Dialogs().MsgBox(message, vbExclamation);
    m_editor->setFocus();
    return true;
}

// Each check runs only if those before it passed, so the message is that of the first failure and
// a row that is already invalid costs no duplicate query.
bool frmRecordEditor::ValidateRecord()
{
    QString message;
    bool result = m_editor->Validate(message);
    if (result && !m_editor->Entity().isEmpty())
        result = IsUniqueRecord(message);
    if (result && m_recordCheck && !m_editor->ReadOnly())
        result = m_recordCheck(message);
    if (result)
        return true;
    Dialogs().MsgBox(message, vbOKOnly);
    // The user cannot correct a read-only row, so the message is shown but does not keep the
    // dialog open.
    if (m_editor->ReadOnly())
        return true;
    m_editor->setFocus();
    return false;
}

void frmRecordEditor::OK()
{
    // Done first, so that whatever leaving the focused item sets off has happened before the row
    // is checked. Pressing Enter runs OK without moving the focus.
    m_editor->SimulateLostFocus();
    if (!ValidateRecord())
        return;
    if (ChangedElsewhere())
        return;
    // Reached only when both checks let the row through; until then the dialog keeps the cancelled
    // state from its constructor.
    SetCanceled(false);
    EditorWindowSize::Save(*this, RecordEditorRules::WindowSizeSection(windowTitle()));
    done(QDialog::Accepted);
}

void frmRecordEditor::Cancel()
{
    m_editor->SimulateLostFocus();
    // Asked after the simulated loss of focus, so an edit taken in by it is given up as well. An
    // unchanged row has no update to cancel.
    if (m_editor->RecordChanged())
        m_editor->DataRecord()->CancelUpdate();
    // Runs whether or not the row changed, and after its update has been given up.
    m_editor->SettleAttachment();
    SetCanceled(true);
    EditorWindowSize::Save(*this, RecordEditorRules::WindowSizeSection(windowTitle()));
    done(QDialog::Rejected);
}
