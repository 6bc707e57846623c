// The dialog's controls, their events and the layout on every resize.
#include "curves/ui/StdCurveForm.h"

#include <QCheckBox>
#include <QEvent>
#include <algorithm>
#include <functional>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "curves/ui/CurveDisplayHost.h"
#include "curves/ui/frmStdCurve.h"
#include "shared/DialogService.h"
#include "platform/grid/FlexGrid.h"
#include "shared/ui/UtilitiesUi.h"

using Utilities::Px;
using Utilities::Tw;

namespace {


// Takes twips within the parent and sets pixels. Each value is cut at 0 on its own, so a negative
// left moves the control to the edge without making it narrower.
void Place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(Px(std::max(0, left)), Px(std::max(0, top)), Px(std::max(0, width)), Px(std::max(0, height)));
}
// These readers turn the current pixel geometry back into twips. A value can differ slightly from
// the one given to Place, because whole pixels lie in between.
int Left(const QWidget* w) { return Tw(w->x()); }
int Top(const QWidget* w) { return Tw(w->y()); }
int Width(const QWidget* w) { return Tw(w->width()); }
int Height(const QWidget* w) { return Tw(w->height()); }
int Bottom(const QWidget* w) { return Top(w) + Height(w); }

// T needs a constructor that takes the parent widget. The parent owns the result and deletes it,
// so the raw pointers kept in StdCurveForm are never deleted by hand.
template <class T>
T* Make(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    Place(w, left, top, width, height);
    return w;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height,
                    const QString& tip = QString())
{
    auto* b = Make<QPushButton>(parent, name, left, top, width, height);
    b->setText(caption);
    b->setToolTip(tip);
    return b;
}

QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height)
{
    auto* f = Make<QGroupBox>(parent, name, left, top, width, height);
    f->setTitle(caption);
    return f;
}

// Moving the mouse over the choice strip stops the curve display's ruler, which follows the
// mouse only while it is over the display.
class RulerStopper : public QObject {
public:
    // The parent owns the filter. The function given must not be empty, since it is called without
    // a test at each mouse move.
    RulerStopper(QObject* parent, std::function<void()> stop) : QObject(parent), m_stop(std::move(stop)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_stop();
        // The move is only watched, not consumed: the base class returns false, so the widget
        // still gets its event.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_stop;
};

}  // namespace

// Connect uses the control pointers that Build fills, so the order is fixed. The connections are
// bound to the dialog as context and capture this, so this object has to live as long as the
// controls can still send signals.
StdCurveForm::StdCurveForm(frmStdCurve& dialog) : m_dialog(dialog)
{
    Build();
    Connect();
}

// Defined here because the header only forward-declares CurveDisplayView, and the unique_ptr needs
// the full type to delete it.
StdCurveForm::~StdCurveForm() = default;

// The numbers are designed places in twips within each parent. Arrange later replaces many of
// them, but it keeps most tops and heights and takes its margin from the left of fraEntities, so a
// change here also shifts the layout after a resize.
void StdCurveForm::Build()
{
    QWidget* form = &m_dialog;
    m_dialog.setWindowTitle(QStringLiteral("[Standard Curve]"));
    // With CustomizeWindowHint only the hints named apply: a title is asked for, a system menu or
    // close button is not.
    m_dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_dialog.resize(Px(8640), Px(8160) - Px(400));
    m_dialog.setFont(QFont(QStringLiteral("Lucida Sans Unicode"), 9));

    gdbplCurveName = Make<qv7dcGenericDBPickList>(form, "gdbplCurveName", 120, 120, 6375, 375);
    cmdClearAll = Button(form, "cmdClearAll", QStringLiteral("Clear All"), 6600, 120, 1935, 375);
    cmdDeleteCurve = Button(form, "cmdDeleteCurve", QStringLiteral("Delete Entire Curve"), 6600, 600, 1935, 375);
    cmdCriteria = Button(form, "cmdCriteria", QStringLiteral("Criteria..."), 6600, 1560, 1935, 375);

    fraEntities = Frame(form, "fraEntities", QStringLiteral("Entities (curves) checked:"), 120, 600, 6375, 1335);
    grdEntities = Make<FlexGrid>(fraEntities, "grdEntities", 120, 360, 2655, 855);
    cmdDeleteEntity = Button(fraEntities, "cmdDeleteEntity", QStringLiteral("-"), 2880, 360, 375, 375,
                             QStringLiteral("Remove the selected entity"));
    cmdAddEntity = Button(fraEntities, "cmdAddEntity", QStringLiteral("+"), 2880, 840, 375, 375,
                          QStringLiteral("Add an entity"));
    gplEntity = Make<qv7dcPickList>(fraEntities, "gplEntity", 3360, 600, 2895, 345);

    fraSegments = Frame(form, "fraSegments", QStringLiteral("Curve segments:"), 120, 2040, 8415, 5535);
    grdSegments = Make<FlexGrid>(fraSegments, "grdSegments", 120, 360, 7695, 2175);
    cmdDeleteSegment = Button(fraSegments, "cmdDeleteSegment", QStringLiteral("-"), 7920, 600, 375, 375,
                              QStringLiteral("Remove the selected segment"));
    cmdAddSegment = Button(fraSegments, "cmdAddSegment", QStringLiteral("+"), 7920, 1080, 375, 375,
                           QStringLiteral("Add a segment"));
    cmdUpSegment = Button(fraSegments, "cmdUpSegment", QString(QChar(0x25B2)), 7920, 1680, 375, 375,
                          QStringLiteral("Move the segment up"));
    cmdDownSegment = Button(fraSegments, "cmdDownSegment", QString(QChar(0x25BC)), 7920, 2160, 375, 375,
                            QStringLiteral("Move the segment down"));

    // Holds the choice strip and, below it, the two panels fraExpressionHelper and fraShowCurve,
    // which Arrange puts at the same place.
    fraHelper = Make<QWidget>(fraSegments, "fraHelper", 120, 2640, 8175, 2895);
    fraHelperChoice = Make<QWidget>(fraHelper, "fraHelperChoice", 0, 0, 8175, 255);
    // Without tracking Qt reports moves only while a button is held, and the filter below would
    // miss a pointer that just passes over.
    fraHelperChoice->setMouseTracking(true);
    // The display is created further down. The lambda looks it up when it is called, not now, so
    // this order works as long as no mouse event is handled before Build ends.
    fraHelperChoice->installEventFilter(
        new RulerStopper(fraHelperChoice, [this] { ctlCurveDisplay->StopRulerTracking(); }));
    optExpressionHelper = Make<QRadioButton>(fraHelperChoice, "optExpressionHelper", 120, 0, 1935, 255);
    optExpressionHelper->setText(QStringLiteral("Expression helper"));
    // Must agree with the panel visible at the start: fraShowCurve is hidden below. The two radio
    // buttons share a parent, so Qt lets only one of them be checked.
    optExpressionHelper->setChecked(true);
    optShowCurve = Make<QRadioButton>(fraHelperChoice, "optShowCurve", 2160, 0, 1935, 255);
    optShowCurve->setText(QStringLiteral("Show curve"));

    fraExpressionHelper = Frame(fraHelper, "fraExpressionHelper", QString(), 0, 240, 8175, 2175);
    fraExpressionHelper->setFocusPolicy(Qt::StrongFocus);
    gplPickList = Make<qv7dcPickList>(fraExpressionHelper, "gplPickList", 120, 240, 5295, 375);
    gplPickList->setLabel(QStringLiteral("Pick list:"));
    // Forty characters of the design's narrow font; the fonts found here are wider, so fewer
    // characters leave the label readable.
    gplPickList->setValueWidth(34);
    gplPickList->setClassificationVisible(false);
    cmdAddPickListToFormula = Button(fraExpressionHelper, "cmdAddPickListToFormula", QString(QChar(0x2193)), 5400, 240,
                                     375, 350, QStringLiteral("Insert into the formula"));
    gdbplConstantKind = Make<qv7dcGenericDBPickList>(fraExpressionHelper, "gdbplConstantKind", 120, 720, 3615, 375);
    // Arrange starts from the same 19 characters when it fits this list; keep the two numbers
    // equal.
    gdbplConstantKind->setValueWidth(19);
    gdbplConstantKind->setClassificationVisible(false);
    sutConstant = Make<StdUnits2>(fraExpressionHelper, "sutConstant", 3720, 720, 3015, 375);
    sutConstant->SetLabelVisible(false);
    sutConstant->SetUnitsCaption(QStringLiteral("MHz"));
    cmdAddConstantToFormula = Button(fraExpressionHelper, "cmdAddConstantToFormula", QString(QChar(0x2193)), 6720, 720,
                                     375, 350, QStringLiteral("Insert the constant into the formula"));
    gtbFormula = Make<qv7dcTextBox>(fraExpressionHelper, "gtbFormula", 120, 1200, 6975, 375);
    cmdApply = Button(fraExpressionHelper, "cmdApply", QStringLiteral("Apply"), 5760, 1680, 1335, 375);

    fraShowCurve = Frame(fraHelper, "fraShowCurve", QString(), 2400, 600, 8175, 2415);
    fraShowCurve->hide();
    grdVariables = Make<FlexGrid>(fraShowCurve, "grdVariables", 120, 240, 1815, 2055);
    grdVariables->setMouseTracking(true);
    // Owned by the unique_ptr, unlike the other controls, and reached on screen through Widget().
    // Arrange and the preview sizes use it without a null test, so it must exist before they run.
    ctlCurveDisplay = CurveDisplayHost::Create(fraShowCurve);
    // A curve that cannot be drawn is told as every error of this window is.
    ctlCurveDisplay->SetDrawErrorHandler([](const QString& message) { Dialogs().MsgBox(message, vbCritical | vbOKOnly); });
    Place(ctlCurveDisplay->Widget(), 2040, 240, 6015, 2055);

    chkApproved = Make<QCheckBox>(form, "chkApproved", 240, 7680, 1095, 255);
    chkApproved->setText(QStringLiteral("Approved"));
    // The bottom row's designed top of 7680 plus its height of 350 lies below the 7760 given to
    // the dialog above; Arrange brings the row up to the real bottom edge.
    cmdOK = Button(form, "cmdOK", QStringLiteral("&OK"), 6240, 7680, 1100, 350);
    cmdOK->setDefault(true);
    cmdCancel = Button(form, "cmdCancel", QStringLiteral("&Cancel"), 7440, 7680, 1100, 350);
}

void StdCurveForm::Connect()
{
    QObject* ctx = &m_dialog;
    QObject::connect(cmdOK, &QPushButton::clicked, ctx, [this] { OK(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, ctx, [this] { Cancel(); });
    QObject::connect(cmdClearAll, &QPushButton::clicked, ctx, [this] { ClearAll(); });
    QObject::connect(cmdDeleteCurve, &QPushButton::clicked, ctx, [this] { DeleteEntireCurve(); });
    QObject::connect(cmdCriteria, &QPushButton::clicked, ctx, [this] { EditCriteria(); });
    QObject::connect(cmdAddEntity, &QPushButton::clicked, ctx, [this] { AddEntity(); });
    QObject::connect(cmdDeleteEntity, &QPushButton::clicked, ctx, [this] { DeleteEntity(); });
    QObject::connect(cmdAddSegment, &QPushButton::clicked, ctx, [this] { AddSegment(); });
    QObject::connect(cmdDeleteSegment, &QPushButton::clicked, ctx, [this] { DeleteSegment(); });
    QObject::connect(cmdUpSegment, &QPushButton::clicked, ctx, [this] { MoveSegment(-1); });
    QObject::connect(cmdDownSegment, &QPushButton::clicked, ctx, [this] { MoveSegment(1); });
    QObject::connect(cmdApply, &QPushButton::clicked, ctx, [this] { Apply(); });
    QObject::connect(cmdAddPickListToFormula, &QPushButton::clicked, ctx, [this] { InsertPickListEntry(); });
    QObject::connect(cmdAddConstantToFormula, &QPushButton::clicked, ctx, [this] { InsertConstant(); });
    // clicked comes from the user's action, not from setChecked, so code that sets the box or the
    // radio buttons has to call EnableOK or ShowHelperChoice itself.
    QObject::connect(chkApproved, &QCheckBox::clicked, ctx, [this] { EnableOK(); });
    QObject::connect(optExpressionHelper, &QRadioButton::clicked, ctx, [this] { ShowHelperChoice(); });
    QObject::connect(optShowCurve, &QRadioButton::clicked, ctx, [this] { ShowHelperChoice(); });
    QObject::connect(gdbplConstantKind, &DataItemControl::UserChangedValue, ctx, [this] { SetupConstantUnits(); });
    // A typed name and a pick from the list arrive as separate signals and take separate paths,
    // CurveNameTyped and CurveSwitch.
    QObject::connect(gdbplCurveName, &DataItemControl::UserChangedValue, ctx, [this] { CurveNameTyped(); });
    QObject::connect(gdbplCurveName, &qv7dcGenericDBPickList::PickListClick, ctx, [this] { CurveSwitch(); });
    QObject::connect(gplEntity, &DataItemControl::UserChangedValue, ctx, [this] { EntityChanged(); });
    // The grid reports the press before its current cell moves there: the cell pressed is the one
    // to show (a press outside the data cells leaves the current one).
    const auto pressedCell = [](FlexGrid* g) {
        const int row = g->MouseRow(), col = g->MouseCol();
        // Fixed rows and columns and places past the last cell fail this test. In a grid with one
        // fixed row, a press on row 0 therefore yields the current cell.
        if (row >= g->FixedRows() && row < g->Rows() && col >= g->FixedCols() && col < g->Cols())
            return std::pair{row, col};
        return std::pair{g->Row(), g->Col()};
    };
    // pressedCell is captured by copy, because the local one is gone by the time a press arrives.
    QObject::connect(grdEntities, &FlexGrid::MouseDown, ctx, [this, pressedCell] {
        const auto [row, col] = pressedCell(grdEntities);
        ShowEntityCell(row, col);
    });
    QObject::connect(grdSegments, &FlexGrid::MouseDown, ctx, [this, pressedCell] {
        const auto [row, col] = pressedCell(grdSegments);
        SetupExpressionHelper(row, col);
    });
    // Only column 1 can be edited; for every other column the edit is cancelled before it begins.
    QObject::connect(grdVariables, &FlexGrid::BeforeEdit, ctx,
                     [](int, int col, bool& cancel) { cancel = col != 1; });
    // A changed value takes effect at once, as the preview is redrawn after each edit.
    QObject::connect(grdVariables, &FlexGrid::AfterEdit, ctx, [this] { ShowCurve(); });
    QObject::connect(grdVariables, &FlexGrid::MouseMove, ctx, [this] { VariablesMouseMove(); });
}

// Works from the dialog's edges inwards: right column and bottom row first, then the frames, then
// what they hold. Most steps read the geometry set by an earlier one, so moving a line can make it
// use the places of the previous size.
void StdCurveForm::Arrange()
{
    // The margin for the whole layout, 120 by design. fraEntities is put back at this same left
    // below, which keeps the value steady from call to call.
    const int m = Left(fraEntities);
    const int w = Tw(m_dialog.width());
    const int h = Tw(m_dialog.height());
    Place(cmdClearAll, w - m - Width(cmdClearAll), Top(cmdClearAll), Width(cmdClearAll), Height(cmdClearAll));
    Place(cmdDeleteCurve, w - m - Width(cmdDeleteCurve), Top(cmdDeleteCurve), Width(cmdDeleteCurve),
          Height(cmdDeleteCurve));
    // Leaves one margin on each side. With w = 8640 and m = 120, cmdClearAll starts at 6585, so
    // the list is 6345 wide and ends at 6465.
    Place(gdbplCurveName, m, Top(gdbplCurveName), Left(cmdClearAll) - 2 * m, Height(gdbplCurveName));
    // Pinned to the bottom right corner. OK, the approval box and the bottom of fraSegments are
    // all measured from this button.
    Place(cmdCancel, w - m - Width(cmdCancel), h - m - Height(cmdCancel), Width(cmdCancel), Height(cmdCancel));
    Place(cmdOK, Left(cmdCancel) - m - Width(cmdOK), Top(cmdCancel), Width(cmdOK), Height(cmdOK));
    Place(chkApproved, m, Top(cmdOK), std::max(1095, Tw(chkApproved->sizeHint().width())), Height(chkApproved));
    Place(fraEntities, m, Top(fraEntities), Width(gdbplCurveName), Height(fraEntities));
    // Counted inside fraEntities: one margin right of the delete button, by design 120 + 2880 +
    // 375 = 3375.
    const int entityLeft = m + Left(cmdDeleteEntity) + Width(cmdDeleteEntity);
    Place(gplEntity, entityLeft, Top(gplEntity), Width(fraEntities) - entityLeft - m, Height(gplEntity));
    // Its bottom edge is aligned with that of the entities frame, so the frame has to be placed
    // first.
    Place(cmdCriteria, Left(cmdDeleteCurve), Bottom(fraEntities) - Height(cmdCriteria), Width(cmdCriteria),
          Height(cmdCriteria));
    // This frame takes the height left above the bottom row, so extra dialog height goes to the
    // grid or the preview inside it.
    Place(fraSegments, m, Top(fraSegments), w - 2 * m, Top(cmdCancel) - m - Top(fraSegments));
    for (QPushButton* b : {cmdDeleteSegment, cmdAddSegment, cmdUpSegment, cmdDownSegment})
        Place(b, Width(fraSegments) - m - Width(b), Top(b), Width(b), Height(b));
    // The two helper choices as wide and high as their captions need in the font shown, the second
    // after the first: their designed places let "Show curve" cover "Expression helper" in a
    // larger font.
    const int choiceH = std::max({255, Tw(optExpressionHelper->sizeHint().height()),
                                  Tw(optShowCurve->sizeHint().height())});
    const int helperChoiceW = std::max(1935, Tw(optExpressionHelper->sizeHint().width()));
    Place(optExpressionHelper, 120, 0, helperChoiceW, choiceH);
    // A first choice of 1935 gives 120 + 1935 + 105 = 2160, the designed place; one of 2400 moves
    // the second to 2625.
    Place(optShowCurve, std::max(2160, 120 + helperChoiceW + 105), 0,
          std::max(1935, Tw(optShowCurve->sizeHint().width())), choiceH);
    // The height is needed at once for the grid's bottom; the width follows below, when fraHelper
    // has its own.
    Place(fraHelperChoice, 0, 0, Width(fraHelperChoice), choiceH);
    const bool showCurve = optShowCurve->isChecked();
    // With the curve shown, the grid ends level with the down button and the preview gets the
    // rest. Otherwise the expression helper keeps its height and the grid gets the rest: a frame
    // 5535 high with a strip of 255 and a helper of 2175 puts the grid's bottom at 5535 - 120 -
    // 2175 - 255 - 120 = 2865.
    const int gridBottom = showCurve ? Bottom(cmdDownSegment)
                                     : Height(fraSegments) - m - Height(fraExpressionHelper) -
                                           Height(fraHelperChoice) - m;
    Place(grdSegments, m, Top(grdSegments), Left(cmdDeleteSegment) - 2 * m, gridBottom - Top(grdSegments));
    const int helperTop = Bottom(grdSegments) + m;
    Place(fraHelper, m, helperTop, Width(fraSegments) - 2 * m, Height(fraSegments) - m - helperTop);
    Place(fraHelperChoice, 0, 0, Width(fraHelper), Height(fraHelperChoice));
    Place(fraExpressionHelper, m, Bottom(fraHelperChoice), Width(fraHelper) - 2 * m, Height(fraExpressionHelper));
    // The constant row keeps its designed places, but the kind list is at least as wide as its
    // label and its value need in its font, so that the label never runs under the list; where
    // even that leaves no room, the list shows fewer characters of its value (not fewer than it
    // needs to be read) rather than hide its label. The number box and its button move along.
    const int frameW = Width(fraExpressionHelper);
    // Starts from the designed count each time, so a list narrowed earlier gets its characters
    // back when the dialog widens. It drops one character at a time until the list fits or 8 are
    // left; the width returned can then still exceed the room.
    const auto fit = [](DataItemControl* list, int designChars, int room) {
        int chars = designChars;
        list->setValueWidth(short(chars));
        while (chars > 8 && Tw(list->minimumSizeHint().width()) > room)
            list->setValueWidth(short(--chars));
        return Tw(list->minimumSizeHint().width());
    };
    const int unitsMin = Tw(sutConstant->minimumSizeHint().width());
    // The kind list's room once the units box has its least width. With frameW = 7920, m = 120 and
    // unitsMin = 2500 it is 4820; the units box then starts at 120 + 4820 - 15 = 4925, and exactly
    // 2500 remain before the button and the margin.
    const int kindRoom = frameW - m - 375 - 120 - unitsMin + 15;
    const int kindW = std::max(3615, fit(gdbplConstantKind, 19, kindRoom));
    // Never narrower than the designed 3615, and wider only as far as the room allows.
    Place(gdbplConstantKind, 120, Top(gdbplConstantKind), std::min(kindW, std::max(kindRoom, 3615)),
          Height(gdbplConstantKind));
    const int unitsLeft = Left(gdbplConstantKind) + Width(gdbplConstantKind) - 15;
    const int unitsW = std::max(3015, unitsMin);
    // Wants its designed width or its least width, whichever is larger, but stops where the button
    // and the right margin begin. The 15 twips taken off along this row make neighbours overlap
    // slightly.
    Place(sutConstant, unitsLeft, Top(sutConstant), std::min(unitsW, frameW - m - 375 - unitsLeft), Height(sutConstant));
    Place(cmdAddConstantToFormula, Left(sutConstant) + Width(sutConstant) - 15, Top(cmdAddConstantToFormula), 375,
          Height(cmdAddConstantToFormula));
    Place(gtbFormula, Left(gtbFormula), Top(gtbFormula), Width(fraExpressionHelper) - m - Left(gtbFormula),
          Height(gtbFormula));
    Place(cmdApply, Width(fraExpressionHelper) - m - Width(cmdApply), Top(cmdApply), Width(cmdApply),
          Height(cmdApply));
    const int showTop = Top(fraExpressionHelper);
    // Same corner as the expression helper, but reaching down to the bottom of fraHelper, so the
    // preview grows with the dialog while the helper keeps its height.
    Place(fraShowCurve, Left(fraExpressionHelper), showTop, Width(fraHelper) - 2 * m, Height(fraHelper) - showTop);
    const int displayLeft = Width(fraShowCurve) / 3;
    Place(ctlCurveDisplay->Widget(), displayLeft, m, Width(fraShowCurve) - displayLeft - m, Height(fraShowCurve) - 2 * m);
    // Starts one margin lower than the display and is one margin shorter, so both end one margin
    // above the frame's bottom.
    Place(grdVariables, m, 2 * m, displayLeft - 2 * m, Height(fraShowCurve) - 3 * m);
    // The display has a new size now, so the preview is drawn again as the last step.
    ShowCurve();
}

int StdCurveForm::PreviewHeightNeeded() const
{
    // With "Show curve" chosen the display is what the dialog's height leaves below the segment
    // buttons, less the frames' margins (the resize rules above, solved for the height).
    const int m = Left(fraEntities);
    const int display = Tw(ctlCurveDisplay->Widget()->minimumSizeHint().height());
    // The six margins are those below and above cmdCancel, below and above fraHelper, and the two
    // around the display. A display of 2055 with a strip of 255 and the designed places needs 2055
    // + 720 + 350 + 2040 + 2535 + 255 = 7955 twips. The top of fraExpressionHelper is set by
    // Arrange, so the result follows the latest arrangement.
    return Px(display + 6 * m + Height(cmdCancel) + Top(fraSegments) + Bottom(cmdDownSegment) + Top(fraExpressionHelper));
}

int StdCurveForm::PreviewWidthNeeded() const
{
    // The display takes two thirds of the frames' inner width, less a margin (the resize rules
    // above, solved for the width); a few twips more make up for the rounding of the thirds.
    const int m = Left(fraEntities);
    const int display = Tw(ctlCurveDisplay->Widget()->minimumSizeHint().width());
    // Three nested frames take two margins each, hence 6 * m. A display of 6000 gives 6120 * 3 / 2
    // + 720 + 30 = 9930; at that width the frame is 9210, a third of it 3070, and the display gets
    // 6020.
    return Px((display + m) * 3 / 2 + 6 * m + 30);
}

void StdCurveForm::GrowForPreview()
{
    // The designed or a stored size can leave the plot a strip, or too narrow a row for its
    // scale, Autoscale and Log scale in a larger font.
    const int neededH = PreviewHeightNeeded();
    const int neededW = PreviewWidthNeeded();
    // One dimension that falls short is enough to go on; the other then keeps its size through the
    // std::max below.
    if (m_dialog.height() >= neededH && m_dialog.width() >= neededW)
        return;
    // Both lookups can give null when there is no screen; the needed size is then used without a
    // limit.
    const QScreen* shown = m_dialog.screen() ? m_dialog.screen() : QGuiApplication::primaryScreen();
    // resize sets the size without the window frame, while the screen must hold the frame too, so
    // its share is taken off. Before the window is first shown the two geometries can be equal,
    // which gives 0.
    const int frameH = std::max(0, m_dialog.frameGeometry().height() - m_dialog.geometry().height());
    const int frameW = std::max(0, m_dialog.frameGeometry().width() - m_dialog.geometry().width());
    const int mostH = shown ? shown->availableGeometry().height() - frameH : neededH;
    const int mostW = shown ? shown->availableGeometry().width() - frameW : neededW;
    // The screen limits the growth, not the present size: with 900 needed and 850 available, a
    // height of 760 becomes 850, while one of 880 stays as it is.
    const int height = std::max(m_dialog.height(), std::min(neededH, mostH));
    const int width = std::max(m_dialog.width(), std::min(neededW, mostW));
    // When the screen leaves no room to grow, the size is unchanged and no resize is asked for.
    if (height != m_dialog.height() || width != m_dialog.width())
        m_dialog.resize(width, height);
}
