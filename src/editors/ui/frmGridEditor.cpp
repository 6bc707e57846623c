/*
 * Wraps a ctlGridEditor and two buttons in a dialog and turns clicks, picks and Esc into its
 * result. m_showCancelButton steers most of it: the button captions and places, what a
 * double-click does and whether OK checks the row. Setters that affect the layout end in Arrange,
 * which recomputes everything from the current size. The caption names the kept window size, so it
 * must be final before Setup and unchanged until Close.
 */
#include "editors/ui/frmGridEditor.h"
#include "shared/ui/UtilitiesUi.h"

#include <algorithm>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/modKavloUtilities.h"
#include "editors/ui/frmRecordEditorWindowSize.h"
#include "shared/ui/modKavloUtilitiesUi.h"

using Utilities::Px;
using Utilities::Tw;

frmGridEditor::frmGridEditor(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmGridEditor"));
    setWindowTitle(QStringLiteral("Display/Edit"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // CustomizeWindowHint with only the title hint leaves out the close box, so the user leaves by
    // a button, a pick or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_editor = new ctlGridEditor(this);
    m_editor->setObjectName(QStringLiteral("ctlGridEditor"));
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {m_cmdOK, m_cmdCancel})
        b->resize(Px(1100), Px(350));
    connect(m_cmdOK, &QPushButton::clicked, this, &frmGridEditor::OK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmGridEditor::Cancel);
    connect(m_editor, &ctlGridEditor::RowModified, this, &frmGridEditor::RowModified);
    connect(m_editor, &ctlGridEditor::RowAdded, this, &frmGridEditor::RowAdded);
    connect(m_editor, &ctlGridEditor::RowDeleted, this, &frmGridEditor::RowDeleted);
    connect(m_editor, &ctlGridEditor::RowDblClick, this, [this](bool& cancel) {
        // In pick mode a double-click chooses the row instead of opening it.
        if (!m_showCancelButton)
            return;
        // Stays true even if OK turns the row down, so a refused pick does not open the row
        // instead.
        cancel = true;
        OK();
    });
    m_editor->SetSmallButtons(true);
    m_editor->SetShowFinder(true);
    m_editor->SetShowTitle(false);
    m_editor->SetShowRecordCount(true);
    resize(Px(8955), Px(5535));
    modKavloUtilities::ApplyScreenFont(this, true);
    modKavloUtilities::ApplyStateColors(this);
    modKavloUtilities::ApplyClassificationColors(this);
    // Qt holds back the resize event of a hidden window until it is shown, so the children are
    // placed here once by hand.
    Arrange();
}

// "Pick [Units]" gives "GridEditor_Pick Units"; captions that differ only in brackets therefore
// share one kept size.
QString frmGridEditor::WindowSizeSection(const QString& caption)
{
    QString c = caption;
    c.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return QStringLiteral("GridEditor_") + c;
}

void frmGridEditor::SetShowCancelButton(bool v)
{
    m_showCancelButton = v;
    Arrange();
}

void frmGridEditor::SetReadOnly(bool v)
{
    m_editor->SetReadOnly(v);
    Arrange();
}

void frmGridEditor::SetSmallButtons(bool v)
{
    m_editor->SetSmallButtons(v);
    Arrange();
}

// The dictionary must be set first: without it, or without a row for the name, the pick mode and
// caption stay as they were. With a row, both are overwritten; a null flag means no pick mode and
// a null title an empty caption.
void frmGridEditor::SetConfigName(const QString& name)
{
    m_editor->SetConfigName(name);
    clsDD_Dsp* dd = m_editor->DD_Dsp();
    if (!dd)
        return;
    RecordsetPtr row = dd->GetGridEditorPickListInfo(name);
    if (!row || row->IsEOF())
        return;
    const Variant pick = row->Fields(QStringLiteral("GePlIsPickList")).Value();
    SetShowCancelButton(!IsNull(pick) && !IsEmpty(pick) && CBool(pick));
    const Variant title = row->Fields(QStringLiteral("GePlTitle")).Value();
    SetTitle(IsNull(title) || IsEmpty(title) ? QString() : CStr(title));
    row->Close();
}

void frmGridEditor::Setup()
{
    const bool restored = EditorWindowSize::Restore(*this, WindowSizeSection(windowTitle()));
    // Listed before the height is worked out, because RecordCount goes into it.
    m_editor->ShowRecord();
    if (restored)
        return;
    // Fit the height to the rows, at most the screen's height less 500 twips.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int limit = (screen ? Tw(screen->geometry().height()) : 100000) - 500;
    // In twips: 10 records give 12 * 375 + 240 + about 350 for the button + 120, about 5210,
    // before the frame is added.
    const int inner = (m_editor->RecordCount() + 2) * 375 + 240 + Tw(m_cmdCancel->height()) + 120;
    const int frame = Utilities::SizeFrame(this).height();
    int outer = Tw(frame) + inner;
    if (outer > limit)
        outer = limit;
    const int top = std::max((limit - outer) / 2, 0);
    // Across, the window stands centred on its owner, as a dialog first placed does.
    int left = x();
    if (const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        left = owner->geometry().center().x() - width() / 2;
        // std::clamp needs its lower bound not above its upper one; the inner max keeps that true
        // for a window wider than the screen, which then starts at the left edge.
        if (screen)
            left = std::clamp(left, screen->availableGeometry().left(),
                              std::max(screen->availableGeometry().right() - width(), screen->availableGeometry().left()));
    }
    // setGeometry sizes the area inside the frame, so the frame height counted into outer is taken
    // off again.
    setGeometry(left, Px(top), width(), std::max(Px(outer) - frame, 0));
}

void frmGridEditor::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Arrange();
}

void frmGridEditor::Arrange()
{
    const int m = Px(120);
    const int W = width(), H = height();
    // Read-only, the control stops above the buttons; otherwise it runs down behind them. For a
    // height of 5535 twips that is 4825 against 5295.
    const int editorHeight = m_editor->ReadOnly() ? H - m - m_cmdOK->height() - 2 * m : H - m - m;
    m_editor->setGeometry(m, m, std::max(W - 2 * m, 0), std::max(editorHeight, 0));
    // Placed even while hidden, since OK takes its vertical position from it.
    m_cmdCancel->move(std::max(W - m - m_cmdCancel->width(), 0), std::max(H - m - m_cmdCancel->height(), 0));
    m_cmdCancel->setVisible(m_showCancelButton);
    m_cmdOK->setText(m_showCancelButton ? QStringLiteral("&OK") : QStringLiteral("&Close"));
    m_cmdOK->move(std::max(m_showCancelButton ? m_cmdCancel->x() - m - m_cmdOK->width() : W - m - m_cmdOK->width(), 0),
                  m_cmdCancel->y());
    // The control may reach under the buttons, so they must be on top to be seen and clicked.
    m_cmdOK->raise();
    m_cmdCancel->raise();
}

void frmGridEditor::Close(bool canceled)
{
    // In memory mode the opener finds its rows on the row the user left current.
    m_editor->SimulateLostFocus();
    SetCanceled(canceled);
    EditorWindowSize::Save(*this, WindowSizeSection(windowTitle()));
    // Calls done() and not reject(), which is overridden to come back here through Cancel. The
    // canceled flag and the size are set before it, on both ways out.
    done(canceled ? QDialog::Rejected : QDialog::Accepted);
}

void frmGridEditor::OK()
{
    // A pick hands back a row that is still stored; a row gone meanwhile leaves the list open.
    if (m_showCancelButton && !m_editor->PickedRowStored())
        return;
    Close(false);
}

void frmGridEditor::Cancel()
{
    Close(true);
}
