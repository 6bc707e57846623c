// The curve editor's controls, its set-up from the dictionary's curve configuration, Clear, the
// curve it hands out, the model button and the "CurveEditor" settings.
#include "curves/ui/CurveEditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "curves/OffsetLevelCurve.h"
#include "curves/ui/CurveAnnotations.h"
#include "dictionary/ModelWindowSeam.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/canvas/PlotSurface.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "platform/core/MissingService.h"

namespace {
// Creates the editor's controls once and fills them anew for each curve. SetCurve takes a copy of
// the host's curve, and Setup reads the entity's configuration into m_curveInfo, loads items and
// grid from m_curve and draws. BuildCurveFromEditor turns grid and items back into a curve, and
// CurveToStore adjusts it for storage. m_curve stays as the loaded state, which Reset returns to
// by running Setup again. m_loading is raised during Setup so that row signals and focus moves do
// not act on half-filled items.
constexpr int suDecibels = 29;

}  // namespace

// Controls and menus come first, since the colours and the focus watch below use them. The watch
// is kept in m_focusWatch for the destructor to cut.
ctlSpectralCurveEditor::ctlSpectralCurveEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlSpectralCurveEditor"));
    BuildControls();
    BuildMenus();
    fplClassification->setUnclassifiedColor(uint(modKavloUtilities::ClassLetterToColor(QStringLiteral("U"))));
    fplClassification->setConfidentialColor(uint(modKavloUtilities::ClassLetterToColor(QStringLiteral("C"))));
    fplClassification->setSecretColor(uint(modKavloUtilities::ClassLetterToColor(QStringLiteral("S"))));
    fplClassification->setTopSecretColor(uint(modKavloUtilities::ClassLetterToColor(QStringLiteral("T"))));
    m_showRuler = true;
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The focus may sit in an inner part of an item, so ancestors are tested too. Focus on a
        // button or on the plot matches nothing and leaves m_lastActiveControl, which RestoreFocus
        // needs, as it is.
        for (QWidget* item : {static_cast<QWidget*>(fplClassification), static_cast<QWidget*>(fplMsrCalc),
                              static_cast<QWidget*>(chkMaximum), static_cast<QWidget*>(sutScale),
                              static_cast<QWidget*>(fplHarmonicNum), static_cast<QWidget*>(sutFreqConstant),
                              static_cast<QWidget*>(sutFreqOffset), static_cast<QWidget*>(sutGain),
                              static_cast<QWidget*>(gtbFreqFactor)})
            if (now && (now == item || item->isAncestorOf(now))) {
                ItemGotFocus(item);
                return;
            }
    });
    resize(PlotSurface::ToPixels(9195), PlotSurface::ToPixels(8670));
}

ctlSpectralCurveEditor::~ctlSpectralCurveEditor()
{
    // Closing the widget moves the focus, and the editor's items are gone by then.
    disconnect(m_focusWatch);
}

// Runs once, from the constructor. The data items and the grid are children of the editor, while
// the scale controls, rulers and converters are children of picCurves. The signals are connected
// after the starting values are set, so those values reach no handler.
void ctlSpectralCurveEditor::BuildControls()
{
    lblCurveName = new QLabel(this);
    lblClassification = new QLabel(QStringLiteral("Classification:"), this);
    fplClassification = new qv7dcClassification(this);
    fplClassification->setLabelVisible(false);
    cmdModel = new QPushButton(QStringLiteral("f(x)"), this);
    cmdModel->setObjectName(QStringLiteral("cmdModel"));
    cmdModel->setStyleSheet(QStringLiteral("background: #008080; color: white;"));
    cmdModel->setToolTip(QStringLiteral("Calculate the curve with a model"));
    cmdModel->hide();
    fplMsrCalc = new qv7dcPickList(this);
    fplMsrCalc->setLabel(QStringLiteral("Measured or Calculated?:"));
    gtbFreqFactor = new qv7dcTextBox(this);
    gtbFreqFactor->setLabel(QStringLiteral("Freq Factor (Fx):"));
    fplHarmonicNum = new qv7dcPickList(this);
    fplHarmonicNum->setLabel(QStringLiteral("Harmonic Number:"));
    fplHarmonicNum->hide();
    // The curve's classification has its own chooser; the items show none of their own.
    for (DataItemControl* item : {static_cast<DataItemControl*>(fplMsrCalc), static_cast<DataItemControl*>(gtbFreqFactor),
                                  static_cast<DataItemControl*>(fplHarmonicNum)})
        item->setClassificationVisible(false);
    sutFreqConstant = new StdUnits2(this);
    sutFreqConstant->SetLabel(QStringLiteral("Freq Constant (Fk):"));
    sutFreqOffset = new StdUnits2(this);
    sutFreqOffset->SetLabel(QStringLiteral("Freq Offset (Fo):"));
    sutGain = new StdUnits2(this);
    sutGain->SetLabel(QStringLiteral("Gain:"));
    chkMaximum = new QCheckBox(QStringLiteral("Maximum Spurious Emission"), this);
    cmdAddPoint = new QPushButton(QStringLiteral("Add Point"), this);
    cmdAddPoint->setToolTip(QStringLiteral("Click to add additional points to this curve.  Note: Adding points to a "
                                           "Harmonic curve does NOT create additional harmonics."));
    cmdDeletePoint = new QPushButton(QStringLiteral("Delete Point"), this);
    grdPoints = new FlexGrid(this);
    grdPoints->setObjectName(QStringLiteral("grdPoints"));
    lblHalfBW = new QLabel(QStringLiteral("ENTER HALF BANDWIDTHS!"), this);
    chkBothXY = new QCheckBox(this);
    chkBothXY->setToolTip(QStringLiteral("The mouse enters the offset and the level together"));
    linBothXY = new QWidget(this);
    linBothXY->setAttribute(Qt::WA_TransparentForMouseEvents);
    linBothXY->setStyleSheet(QStringLiteral("border: 1px solid palette(window-text); border-left: none;"));
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setReadOnly(true);
    cmdCancel = new QPushButton(QStringLiteral("Reset"), this);
    cmdCancel->setToolTip(QStringLiteral("Change blue data items to original values"));
    cmdCancel->setEnabled(false);
    // Hands the Reset button to m_classPicks, so that its enabled state tells whether something
    // changed.
    m_classPicks.SetApplyButton(cmdCancel);

    picCurves = new PlotSurface(this);
    picCurves->setObjectName(QStringLiteral("picCurves"));
    picCurves->SetBackColor(palette().color(QPalette::Window));
    scrScale = new QScrollBar(Qt::Vertical, picCurves);
    // The bar rests at 10 within 1 to 15, the place ScrollScaleChanged returns it to after each
    // step.
    scrScale->setRange(1, 15);
    scrScale->setValue(10);
    chkLogScale = new QCheckBox(QStringLiteral("Log scale"), picCurves);
    cmdAutoScale = new QPushButton(QStringLiteral("Autoscale"), picCurves);
    cmdLeft = new QPushButton(QStringLiteral("<<"), picCurves);
    cmdRight = new QPushButton(QStringLiteral(">>"), picCurves);
    sutScale = new StdUnits2(picCurves);
    sutScale->SetLabelVisible(false);
    lblScale = new QLabel(QStringLiteral("Scale:"), picCurves);
    // Two hidden unit controls serve as formatters, sutFreqConverter for ShownSpan and
    // sutGainConverter for ValueText, so neither disturbs an item on show.
    sutFreqConverter = new StdUnits2(picCurves);
    sutFreqConverter->hide();
    sutGainConverter = new StdUnits2(picCurves);
    sutGainConverter->hide();
    linHorzRuler = CurvePlotting::MakeRulerLine(picCurves);
    linVertRuler = CurvePlotting::MakeRulerLine(picCurves);
    lblRulerX = CurvePlotting::MakeRulerLabel(picCurves);
    lblRulerY = CurvePlotting::MakeRulerLabel(picCurves);
    lblFc = new QLabel(QStringLiteral("(Fc = carrier frequency)"), picCurves);
    lblFc->setToolTip(lblFc->text());
    lblHorzAxis = new QLabel(QStringLiteral("Frequency = Fc * Fx + Fk + Fo"), picCurves);
    lblVertAxis = new QLabel(QStringLiteral("dB"), picCurves);
    lblVertAxis->hide();
    picDragPoint = new QWidget(picCurves);
    picDragPoint->setStyleSheet(QStringLiteral("border: 1px solid #0000FF; border-radius: 8px; background: transparent;"));
    picDragPoint->hide();
    m_annotations = new CurveAnnotations(picCurves);
    QFont bold = font();
    bold.setBold(true);
    for (QWidget* w : {static_cast<QWidget*>(lblCurveName), static_cast<QWidget*>(lblHalfBW),
                       static_cast<QWidget*>(lblHorzAxis), static_cast<QWidget*>(lblFc)})
        w->setFont(bold);

    connect(cmdAddPoint, &QPushButton::clicked, this, [this] { AddPointClick(); });
    connect(cmdDeletePoint, &QPushButton::clicked, this, [this] { DeletePointClick(); });
    // clicked comes from the user and not from setChecked, so Setup, Clear and HideRulers can set
    // check boxes without running these handlers.
    connect(chkMaximum, &QCheckBox::clicked, this, [this] { MaximumClick(); });
    // Setup loads m_curve again, which drops the edits, and the host hears of it once the loaded
    // values are back.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Setup();
        emit ResetClicked();
    });
    connect(cmdModel, &QPushButton::clicked, this, [this] { ModelClick(); });
    connect(chkLogScale, &QCheckBox::clicked, this, [this] { LogScaleClick(); });
    connect(cmdAutoScale, &QPushButton::clicked, this, [this] { AutoScaleClick(); });
    connect(cmdLeft, &QPushButton::clicked, this, [this] { PanClick(false); });
    connect(cmdRight, &QPushButton::clicked, this, [this] { PanClick(true); });
    connect(scrScale, &QScrollBar::valueChanged, this, [this](int v) { ScrollScaleChanged(v); });
    connect(chkBothXY, &QCheckBox::clicked, this, [this] { RestoreFocus(); });
    connect(sutGain, &StdUnits2::UserChangedValue, this, [this](double& v, double&) { GainChanged(v); });
    connect(sutFreqOffset, &StdUnits2::UserChangedValue, this, [this](double& v, double&) { OffsetChanged(v); });
    connect(sutFreqConstant, &StdUnits2::UserChangedValue, this, [this](double& v, double&) { ConstantChanged(v); });
    connect(sutScale, &StdUnits2::UserChangedValue, this, [this](double&, double&) { ScaleValueChanged(); });
    connect(sutScale, &StdUnits2::UserChangedUnits, this, [this](int& u) { ScaleUnitsChanged(u); });
    // A new unit in the offset item goes to the grid texts and to the scale. ScaleUnitsChanged
    // then does the rest, as it does when the unit is picked at the scale.
    connect(sutFreqOffset, &StdUnits2::UserChangedUnits, this, [this](int& u) {
        ShowOffsetsInUnits(u);
        sutScale->SetDefaultDisplayUnits(u);
        ScaleUnitsChanged(u);
    });
    connect(gtbFreqFactor, &DataItemControl::UserChangedValue, this, [this] { FactorChanged(); });
    connect(fplHarmonicNum, &DataItemControl::UserChangedValue, this, [this] { HarmonicChanged(); });
    connect(fplMsrCalc, &DataItemControl::UserChangedValue, this, [this] {
        FocusNextRequiredItem();
        MarkChanged();
    });
    connect(fplClassification, &qv7dcClassification::UserChangedValue, this,
            [this](QWidget*, const QString&, const QString& newText) {
                // Esc put back the class the curve was shown with: only other edits keep Reset.
                m_classPicks.Picked(fplClassification);
                emit ClassificationPicked(newText);
            });
    // Runs before the grid acts on the click. The handlers write to the current row, so an edit
    // that SimulateLostFocus completes still lands on the point it was made for.
    connect(grdPoints, &FlexGrid::BeforeMouseDown, this,
            [this](int, int, double, double, bool&) { SimulateLostFocus(); });
    connect(grdPoints, &FlexGrid::MouseDown, this, [this](int b, int, double x, double y) { GridMouseDown(b, x, y); });
    // Whatever makes another row current (a click, Tab, an arrow key, a sort), the items and the
    // plot's mark go with it: Delete Point and a typed value act on the point the items show.
    connect(grdPoints, &FlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        // The row number has to change, Setup must not be filling the grid, and no add, delete or
        // state update may have m_holdPointFollow raised. Those show the point themselves once
        // their rows are complete.
        if (newRow != oldRow && !m_loading && m_holdPointFollow == 0 && IsDataRow(newRow))
            ShowCurrentPoint();
    });
    // The current point is found again after a sort by a tag and not by its row number: "*" goes
    // on the row here, and AfterSort makes the row that carries it current, for instance row 5
    // instead of row 2. The tag is then cleared, so the next sort finds a single one.
    connect(grdPoints, &FlexGrid::BeforeSort, this, [this](int, int&) {
        if (IsDataRow(grdPoints->Row()))
            grdPoints->SetRowData(grdPoints->Row(), Variant(QStringLiteral("*")));
    });
    connect(grdPoints, &FlexGrid::AfterSort, this, [this](int, int) {
        for (int r = grdPoints->FixedRows(); r < grdPoints->Rows(); ++r)
            if (CStr(grdPoints->RowData(r)) == QLatin1String("*")) {
                grdPoints->SetRow(r);
                grdPoints->SetRowData(r, Variant(QString()));
            }
        grdPoints->AutoSize(0, grdPoints->Cols() - 1);
    });
    connect(picCurves, &PlotSurface::MousePressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPointF p) { PlotMouseDown(b, p); });
    connect(picCurves, &PlotSurface::MouseMoved, this,
            [this](Qt::MouseButtons b, QPointF p) { PlotMouseMove(b, p); });
    connect(picCurves, &PlotSurface::MouseReleased, this, [this](Qt::MouseButton, QPointF p) { PlotMouseUp(p); });
    connect(picCurves, &PlotSurface::KeyPressed, this, [this](int key, Qt::KeyboardModifiers mods) {
        // The mask drops other modifiers such as the keypad flag, so Ctrl+Insert on the keypad
        // counts, while Ctrl+Shift+C does not. Ctrl+X copies as well and removes nothing.
        if ((mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier &&
            (key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_Insert))
            CopyDrawingToClipboard();
    });
    setMouseTracking(true);
}

void ctlSpectralCurveEditor::BuildMenus()
{
    m_mnuCurve = new QMenu(QStringLiteral("Curve"), this);
    m_mnuCurve->addAction(QStringLiteral("Copy Drawing to Clipboard"), this, [this] {
        // Pending events, such as repaints after the menu closes, are handled before the drawing
        // is copied.
        QApplication::processEvents();
        CopyDrawingToClipboard();
    });
    m_mnuCurve->addAction(QStringLiteral("Add Annotation"), this, [this] { m_annotations->Add(); });
    m_actRulers = m_mnuCurve->addAction(QStringLiteral("Show Rulers"), this, [this] {
        m_showRuler = !m_showRuler;
        UpdateMenuCaptions();
        WriteIniFileSettings();
    });
    m_actUseMouse = m_mnuCurve->addAction(QStringLiteral("Use Mouse to Enter Points"), this, [this] {
        m_useMouse = !m_useMouse;
        // Written before it is read: ReadIniFileSettings sets m_useMouse from the settings and
        // would otherwise undo the toggle. The reading also renews the captions and the box that
        // joins offset and level entry.
        WriteIniFileSettings();
        ReadIniFileSettings();
    });
    m_mnuGrid = new QMenu(QStringLiteral("Grid"), this);
    m_mnuGrid->addAction(QStringLiteral("Copy Grid to Clipboard"), this,
                         [this] { modKavloUtilities::ShowGridCopyOptions(grdPoints); });
}

// --- curve information -------------------------------------------------------------------------

bool ctlSpectralCurveEditor::IsInfoOpen() const { return m_curveInfo && !ddrs::AtEnd(m_curveInfo); }

QString ctlSpectralCurveEditor::InfoText(const QString& field) const
{
    return IsInfoOpen() && ddrs::HasField(m_curveInfo, field) ? ddrs::Text(m_curveInfo, field) : QString();
}

// The fallback stands in for three cases alike: no open record, no such field, and a field without
// a value. A stored 0 comes back as 0.
double ctlSpectralCurveEditor::InfoNumber(const QString& field, double fallback) const
{
    if (!IsInfoOpen() || !ddrs::HasField(m_curveInfo, field))
        return fallback;
    const Variant v = ddrs::Value(m_curveInfo, field);
    return IsNull(v) || IsEmpty(v) ? fallback : CDbl(v);
}

bool ctlSpectralCurveEditor::InfoFlag(const QString& field) const
{
    return IsInfoOpen() && ddrs::HasField(m_curveInfo, field) && ddrs::Flag(m_curveInfo, field);
}

// A missing field counts as null, so Setup turns the level's bounds check off when the
// configuration has no MaximumValueDb.
bool ctlSpectralCurveEditor::InfoIsNull(const QString& field) const
{
    if (!IsInfoOpen() || !ddrs::HasField(m_curveInfo, field))
        return true;
    const Variant v = ddrs::Value(m_curveInfo, field);
    return IsNull(v) || IsEmpty(v);
}

// --- properties --------------------------------------------------------------------------------

void ctlSpectralCurveEditor::SetCurve(const clsSpectralCurve* curve)
{
    m_curve = curve ? std::make_unique<clsSpectralCurve>(curve->CopyCurve()) : nullptr;
}

std::shared_ptr<clsSpectralCurve> ctlSpectralCurveEditor::CplCurve() const
{
    return m_cplCurves.empty() ? nullptr : m_cplCurves.front();
}

// A null curve goes on as a null list and not as a list that holds null, so the log scale box is
// unticked.
void ctlSpectralCurveEditor::SetCplCurve(std::shared_ptr<clsSpectralCurve> curve)
{
    if (!curve) {
        SetCplCurves(nullptr);
        return;
    }
    const CurveList list{std::move(curve)};
    SetCplCurves(&list);
}

// A list, even an empty one, ticks the log scale, and no list unticks it. setChecked does not
// raise clicked, so LogScaleClick is called here to rescale and redraw; when the box already
// agrees, neither happens.
void ctlSpectralCurveEditor::SetCplCurves(const CurveList* curves)
{
    m_cplCurves = curves ? *curves : CurveList();
    const bool tick = curves != nullptr;
    if (chkLogScale->isChecked() != tick) {
        chkLogScale->setChecked(tick);
        LogScaleClick();
    }
}

bool ctlSpectralCurveEditor::AllowTopSecret() const { return fplClassification->AllowTopSecret(); }
void ctlSpectralCurveEditor::SetAllowTopSecret(bool allow) { fplClassification->setAllowTopSecret(allow); }

QString ctlSpectralCurveEditor::Classification() const
{
    return CStr(const_cast<qv7dcClassification*>(fplClassification)->Value());
}

// Applies to the running editor and is not written to the settings; the next Setup takes the saved
// choice again through ReadIniFileSettings.
void ctlSpectralCurveEditor::SetUseMouse(bool use)
{
    m_useMouse = use;
    UpdateItemStates();
}

void ctlSpectralCurveEditor::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setEnabled(enabled);
}

namespace {
// Writes a colour property to every constituent control that has it (those on the plot too); the
// others are passed over, and a control's own parts are its own business.
void SetOnConstituents(QWidget* container, const char* property, uint colour)
{
    for (QWidget* w : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The property is looked up first because setProperty on an undeclared name would quietly
        // add a dynamic property to the widget.
        if (w->metaObject()->indexOfProperty(property) >= 0)
            w->setProperty(property, colour);
        else
            SetOnConstituents(w, property, colour);
    }
}
}  // namespace

// sutFreqConstant answers for the others, as each setter gives them the same colour. Setup puts
// its own unmodified and modified colours on the data items, so a colour set through those two
// setters lasts there until the next Setup; the invalid colour is not touched.
uint ctlSpectralCurveEditor::UnmodifiedColor() const { return sutFreqConstant->UnmodifiedColor(); }
void ctlSpectralCurveEditor::SetUnmodifiedColor(uint c) { SetOnConstituents(this, "UnmodifiedColor", c); }
uint ctlSpectralCurveEditor::ModifiedValidColor() const { return sutFreqConstant->ModifiedValidColor(); }
void ctlSpectralCurveEditor::SetModifiedValidColor(uint c) { SetOnConstituents(this, "ModifiedValidColor", c); }
uint ctlSpectralCurveEditor::InvalidColor() const { return sutFreqConstant->InvalidColor(); }
void ctlSpectralCurveEditor::SetInvalidColor(uint c) { SetOnConstituents(this, "InvalidColor", c); }

// --- Setup -------------------------------------------------------------------------------------

void ctlSpectralCurveEditor::Setup()
{
    // These text colours double as flags: a cell in the second one counts as changed. The two have
    // to stay different, or IsChangedColour could no longer tell them apart.
    m_unmodifiedTextColor = qint32(0x80000008u);
    m_modifiedTextColor = 0xFF0000;
    lblHalfBW->setStyleSheet(QStringLiteral("color: #FF0000;"));
    m_hmap = {};
    m_vmap = {};
    m_leftOffset = 0;
    m_valueTopY = m_valueBottomY = 0;
    m_savedFreqConstant = 0;
    m_rulersShown = false;
    // While this is set, row changes do not reload the items and the focus methods return at once.
    // Each way out of Setup has to clear it, as the early return below does.
    m_loading = true;
    picDragPoint->hide();
    PlotSurface::Place(picDragPoint, 0, 0, 244, 244);

    RecordsetPtr entityInfo = m_dd->GetEntityInfo(m_entity);
    const bool haveEntity = entityInfo && !ddrs::AtEnd(entityInfo);
    // Two lookups in a row: the entity's EditorExtra text names the curve configuration, and that
    // name fetches the record the Info methods read.
    m_curveConfigName = haveEntity ? ddrs::Text(entityInfo, QStringLiteral("EditorExtra")) : QString();
    const QString entityLabel = haveEntity ? ddrs::Text(entityInfo, QStringLiteral("Label")) : QString();
    m_curveInfo = m_dd->GetCurveInfo(m_curveConfigName);
    if (!IsInfoOpen()) {
        // GetCurveInfo has said why; the editor stays empty.
        m_loading = false;
        return;
    }
    m_dataRecordTableName = InfoText(QStringLiteral("CurveTableName"));
    chkLogScale->setChecked(InfoFlag(QStringLiteral("InterpolateOnLog10XScale")));
    lblHalfBW->setVisible(m_curveConfigName != QLatin1String("SpuriousEmissionCurve") &&
                          m_curveConfigName != QLatin1String("HarmonicCurve"));
    lblCurveName->setText(entityLabel);
    // Unticked for now; the rows loaded further down help decide whether the curve is a maximum
    // level.
    chkMaximum->setChecked(false);
    chkMaximum->setText(QStringLiteral("Maximum ") + QString(entityLabel).remove(QStringLiteral(" Curve")));
    chkMaximum->setProperty("Tag", m_dd->GetLanguageString(QStringLiteral("CurveMaximumDescription")));
    cmdModel->setVisible(InfoFlag(QStringLiteral("HasModel")));

    const uint unmodified = uint(m_unmodifiedTextColor), modified = uint(m_modifiedTextColor);
    m_dd->SetupPickListControl(fplMsrCalc, QStringLiteral("MeasuredCalcedPickList"));
    fplMsrCalc->setControlEnabled(!m_readOnly);
    fplMsrCalc->setVisible(InfoFlag(QStringLiteral("MsrCalcEnabled")));
    fplMsrCalc->setUnmodifiedColor(unmodified);
    fplMsrCalc->setModifiedValidColor(modified);
    fplMsrCalc->setTag(m_dd->GetLanguageString(QStringLiteral("MeasuredCalculatedDescription")));
    fplMsrCalc->setText(QString());
    fplMsrCalc->setUserChanged(false);

    const QString peakLabel = InfoText(QStringLiteral("PeakLabel")) + QLatin1Char(':');
    gtbFreqFactor->setText(QString());
    gtbFreqFactor->setUnmodifiedColor(unmodified);
    gtbFreqFactor->setModifiedValidColor(modified);
    gtbFreqFactor->setUserChanged(false);
    gtbFreqFactor->setLabel(peakLabel);
    gtbFreqFactor->setTag(InfoText(QStringLiteral("PeakDescription")));
    gtbFreqFactor->setAllowBlank(true);

    RecordsetPtr bandwidth = m_dd->GetStdUnitsInfo(QStringLiteral("Bandwidth/Selectivity"));
    RecordsetPtr gain = m_dd->GetStdUnitsInfo(QStringLiteral("Gain/Loss"));
    for (StdUnits2* u : {sutScale, sutFreqConverter, sutFreqConstant, sutFreqOffset})
        if (bandwidth)
            m_dd->SetupStdUnitsControl(u, bandwidth);
    for (StdUnits2* u : {sutGain, sutGainConverter}) {
        if (gain)
            m_dd->SetupStdUnitsControl(u, gain);
        // Comes after SetupStdUnitsControl, so decibels are the programmer units whatever that
        // call chose, and also when there is no gain record. The bounds below are converted from
        // decibels to match.
        u->SetProgrammerUnits(suDecibels);
    }
    const struct {
        StdUnits2* item;
        QString label, tag;
    } items[] = {{sutFreqConstant, peakLabel, InfoText(QStringLiteral("PeakDescription"))},
                 {sutFreqOffset, InfoText(QStringLiteral("OffsetLabel")) + QLatin1Char(':'),
                  InfoText(QStringLiteral("OffsetDescription"))},
                 {sutGain, InfoText(QStringLiteral("ValueLabel")) + QLatin1Char(':'),
                  InfoText(QStringLiteral("ValueDescription"))}};
    // Each item starts blank and unmarked. CurveToStore later relies on the mark to tell a preset
    // from the user's own entry.
    for (const auto& it : items) {
        it.item->SetValue(it.item->BlankValue());
        it.item->SetUnmodifiedColor(unmodified);
        it.item->SetModifiedValidColor(modified);
        it.item->SetUserChanged(false);
        it.item->SetLabel(it.label);
        it.item->setTag(it.tag);
        it.item->SetAllowBlank(true);
    }
    fplHarmonicNum->setText(QString());
    fplHarmonicNum->setUnmodifiedColor(unmodified);
    fplHarmonicNum->setModifiedValidColor(modified);
    fplHarmonicNum->setUserChanged(false);
    fplHarmonicNum->setTag(InfoText(QStringLiteral("PeakDescription")));
    fplHarmonicNum->setAllowBlank(true);
    m_dd->SetupPickListControl(fplHarmonicNum, QStringLiteral("HarmonicNumPickList"));
    // A starting span, which AutoScale replaces further down because it is not marked as the
    // user's. Scale and converter get the same number of digits, so ShownSpan rounds to what the
    // scale itself would show.
    for (StdUnits2* u : {sutScale, sutFreqConverter}) {
        u->SetValue(30000);
        u->SetUnmodifiedColor(unmodified);
        u->SetModifiedValidColor(modified);
        u->SetUserChanged(false);
        u->SetSignificantDigits(3);
    }
    sutScale->setTag(m_dd->GetLanguageString(QStringLiteral("CurveScaleDescription")));

    // The level is checked against bounds just when a maximum is configured. Without a
    // MinimumValueDb the lower bound is 0 decibels, so a maximum of 60 alone admits 0 to 60.
    if (InfoIsNull(QStringLiteral("MaximumValueDb"))) {
        sutGain->SetBoundsCheck(false);
    } else {
        sutGain->SetBoundsMin(sutGain->ConvertValue(InfoNumber(QStringLiteral("MinimumValueDb"), 0), suDecibels,
                                                    sutGain->ProgrammerUnits(), 2));
        sutGain->SetBoundsMax(sutGain->ConvertValue(InfoNumber(QStringLiteral("MaximumValueDb"), 0), suDecibels,
                                                    sutGain->ProgrammerUnits(), 2));
        sutGain->SetBoundsCheck(true);
    }

    fplClassification->setUserChanged(false);
    fplClassification->setControlEnabled(!m_readOnly);
    fplClassification->setVisible(InfoFlag(QStringLiteral("ClassificationEnabled")));
    // The editor may not be on screen yet, when isVisible would be false for each child;
    // isVisibleTo gives the chooser's own state.
    lblClassification->setVisible(fplClassification->isVisibleTo(this));
    fplClassification->setTag(m_dd->GetLanguageString(QStringLiteral("CurveClassificationDescription")));
    txtDescription->clear();
    // The whole caption, which the layout shortens where the plot leaves it too little room.
    lblFc->setToolTip(InfoText(QStringLiteral("PeakRelativeTo")) == QLatin1String("Fc")
                          ? QStringLiteral("(Fc = carrier frequency)")
                          : QString());
    lblFc->setText(lblFc->toolTip());

    // Position in "UCST", counted from 1. "S" is found at 2 and gives 3, and at(3 - 1) below
    // brings back "S". An empty or unlisted class becomes 1, which is "U".
    int classIndex = 1;
    if (m_curve) {
        gtbFreqFactor->setText(IsNull(m_curve->Factor) || IsEmpty(m_curve->Factor) ? QString()
                                                                                    : CStr(m_curve->Factor));
        SyncHarmonicNumber();
        // A Null constant becomes blank, so that SetupPeak can tell it from a stored 0 and fill in
        // the default.
        sutFreqConstant->SetValue(ToNumber(m_curve->Constant));
        if (fplMsrCalc->isVisibleTo(this))
            fplMsrCalc->setValue(IsNull(m_curve->MsrCalc) ? QVariant(QString()) : QVariant(m_curve->MsrCalc));
        const int at = QStringLiteral("UCST").indexOf(m_curve->Classification.left(1));
        classIndex = m_curve->Classification.isEmpty() || at < 0 ? 1 : at + 1;
    }
    // Comes after the stored header values, because it fills gaps from the default but overrides
    // what the peak method fixes.
    SetupPeak(InfoText(QStringLiteral("PeakMethod")), InfoText(QStringLiteral("DefaultPeak")));

    grdPoints->SetRows(1);
    grdPoints->SetCols(4);
    grdPoints->SetFixedRows(1);
    grdPoints->SetFixedCols(0);
    grdPoints->SetTextMatrix(0, 2, InfoText(QStringLiteral("OffsetLabel")));
    grdPoints->SetTextMatrix(0, 3, InfoText(QStringLiteral("ValueLabel")));
    // Columns 0 and 1 hold the raw offset and level as doubles and stay hidden; 2 and 3 show the
    // same values as text in display units. SetRowOffset and SetRowValue write each pair together.
    for (int c = 0; c < 2; ++c) {
        grdPoints->SetColDataType(c, int(QMetaType::Double));
        grdPoints->SetColHidden(c, true);
    }
    grdPoints->SetSelectionMode(FlexGrid::SelectByRow);
    grdPoints->SetEditable(FlexGrid::EditNone);
    grdPoints->SetExplorerBar(FlexGrid::ExplorerSort);
    if (m_curve) {
        // The curve counts its points from 1. AppendRow sets no changed mark, so loaded points
        // show as unchanged.
        for (int j = 1; j <= m_curve->OffsetsCount(); ++j) {
            const double o = ToNumber(m_curve->Offsets(j));
            const double v = ToNumber(m_curve->Values(j));
            AppendRow(o, v);
        }
    }
    fplClassification->setValue(QString(QStringLiteral("UCST").at(classIndex - 1)));

    if (InfoFlag(QStringLiteral("MaximumEnabled"))) {
        const int dataRows = grdPoints->Rows() - grdPoints->FixedRows();
        // SetRowOffset leaves the text of column 2 empty for a blank offset, so a single row
        // without text there is a level with no offset. Row 1 is the first data row under the
        // header.
        const bool noOffset = dataRows == 1 && grdPoints->TextMatrix(1, 2).isEmpty();
        if (noOffset)
            chkMaximum->setChecked(true);
        // A point at an offset (0 among them) belongs to a point curve: a maximum level has none,
        // and ticking the box would hand back the curve without its factor, constant and offset.
        if (noOffset && InfoFlag(QStringLiteral("DefaultMaximum"))) {
            chkMaximum->setChecked(true);
            AppendRow(CurvePlot::Blank(), CurvePlot::Blank());
        }
    }
    // A maximum curve takes no default points, since UpdateItemStates cuts such a grid to one row.
    if (!chkMaximum->isChecked())
        SeedDefaultPoints(InfoText(QStringLiteral("DefaultPoints")));

    grdPoints->AutoSize(0, grdPoints->Cols() - 1);
    if (grdPoints->Rows() > grdPoints->FixedRows()) {
        grdPoints->SetRow(grdPoints->FixedRows());
        // m_loading holds the row signal's handler back, so the items are loaded directly.
        LoadPointIntoItems(grdPoints->FixedRows());
    }
    // m_useMouse has to be read before UpdateItemStates, which passes it to the rules. AutoScale
    // follows both, since UpdateItemStates may still fill the constant or remove rows that the
    // range is computed from.
    ReadIniFileSettings();
    UpdateItemStates();
    AutoScale();
    // The guard keeps ScrollScaleChanged from taking this move of the bar as a zoom step.
    m_scaleBusy = true;
    scrScale->setValue(10);
    m_scaleBusy = false;
    sutScale->SetUserChanged(false);
    LayoutControls();
    DrawCurve();
    m_offsetUnits = sutFreqOffset->Units();
    // Taken once the presets are in, so HideRulers puts back the constant the curve starts with.
    m_savedFreqConstant = sutFreqConstant->Value();
    // Comes after the items and rows are filled, so the loading itself does not count as a change.
    m_classPicks.Clear();
    UpdateMenuCaptions();
    m_loading = false;
}

// Sets factor and constant by the peak method, following Frequency = Fc * Fx + Fk + Fo. With Fc
// 100, Fk 5 and Fo 2, Constant uses Fx 1 and gives 107, while Absolute uses Fx 0 and gives 7.
// Carrier fixes Fx at 1 and Fk at 0; Factor and Harmonic fix Fk at 0 and require an Fx. A method
// not listed here leaves both values alone and allows blanks.
void ctlSpectralCurveEditor::SetupPeak(const QString& p, const QString& defaultPeak)
{
    // Allowed again on each run, as the method of an earlier curve may have forbidden a blank.
    gtbFreqFactor->setAllowBlank(true);
    sutFreqConstant->SetAllowBlank(true);
    fplHarmonicNum->setAllowBlank(true);
    if (p == QLatin1String("Carrier") || p == QLatin1String("Constant") || p == QLatin1String("Absolute")) {
        gtbFreqFactor->setText(p == QLatin1String("Absolute") ? QStringLiteral("0") : QStringLiteral("1"));
        if (p == QLatin1String("Carrier"))
            sutFreqConstant->SetValue(0);
        else {
            // A stored constant wins over the default. For these two methods the constant gives
            // the peak, so the item may not be left blank.
            if (CurvePlot::IsBlank(sutFreqConstant->Value()) && !defaultPeak.isEmpty())
                sutFreqConstant->SetValue(Val(defaultPeak));
            sutFreqConstant->SetAllowBlank(false);
        }
        SyncHarmonicNumber();
    } else if (p == QLatin1String("Factor") || p == QLatin1String("Harmonic")) {
        if (gtbFreqFactor->Text().isEmpty()) {
            gtbFreqFactor->setText(defaultPeak);
            SyncHarmonicNumber();
        }
        sutFreqConstant->SetValue(0);
        gtbFreqFactor->setAllowBlank(false);
        fplHarmonicNum->setAllowBlank(false);
    }
}

// Reads "offset,value" pairs separated by "|" and adds those that repeat neither an offset nor a
// level already in the grid. With a row at offset 0 and level -3, "0,0|10,-20" skips the first
// pair and adds the second. Rows added by an earlier pair count in the comparison as well; blanks
// do not.
void ctlSpectralCurveEditor::SeedDefaultPoints(const QString& defaultPoints)
{
    if (defaultPoints.isEmpty())
        return;
    for (const QString& point : defaultPoints.split(QLatin1Char('|'))) {
        const QStringList parts = point.split(QLatin1Char(','));
        const double o = ToNumber(Variant(parts.value(0).trimmed()));
        // value() gives an empty text for a part that is not there, so "5" alone becomes offset 5
        // with a blank level.
        const double v = ToNumber(Variant(parts.value(1).trimmed()));
        bool skip = false;
        for (int r = grdPoints->FixedRows(); r < grdPoints->Rows() && !skip; ++r) {
            if (!CurvePlot::IsBlank(o) && CurvePlot::NearlyEqual(o, RowOffset(r)))
                skip = true;
            if (!CurvePlot::IsBlank(v) && CurvePlot::NearlyEqual(v, RowValue(r)))
                skip = true;
        }
        if (!skip)
            AppendRow(o, v);
    }
}

// --- the curve handed out ----------------------------------------------------------------------

std::unique_ptr<clsSpectralCurve> ctlSpectralCurveEditor::CurveToStore() const
{
    std::unique_ptr<clsSpectralCurve> curve = BuildCurveFromEditor();
    // What the peak method only preset over an empty stored value stays empty: an edit of a point
    // changes no header value the user left alone.
    if (m_curve && !(chkMaximum->isChecked() && InfoFlag(QStringLiteral("MaximumEnabled")))) {
        if (IsNull(m_curve->Factor) && !gtbFreqFactor->UserChanged())
            curve->Factor = Null();
        if (IsNull(m_curve->Constant) && !sutFreqConstant->UserChanged())
            curve->Constant = Null();
    }
    return curve;
}

// Builds a new curve, owned by the caller, from the configuration, the header items and the
// complete rows. Without an open configuration the curve comes back unfilled. ModelClick takes the
// result as it stands, presets included, while CurveToStore may take the presets out.
std::unique_ptr<clsSpectralCurve> ctlSpectralCurveEditor::BuildCurveFromEditor() const
{
    auto curve = std::make_unique<clsSpectralCurve>();
    if (!IsInfoOpen())
        return curve;
    curve->SetEntity(m_entity);
    curve->CurveConfigName = m_curveConfigName;
    curve->SetDareCurveType(InfoText(QStringLiteral("DareCurveType")));
    curve->SetInterpolateOnLog10XScale(InfoFlag(QStringLiteral("InterpolateOnLog10XScale")));
    curve->Classification = InfoFlag(QStringLiteral("ClassificationEnabled")) ? fplClassification->Text() : QString();
    const bool msrCalc = InfoFlag(QStringLiteral("MsrCalcEnabled"));
    curve->MsrCalc = msrCalc ? Variant(const_cast<qv7dcPickList*>(fplMsrCalc)->Value()) : Null();
    const QString word = msrCalc ? fplMsrCalc->Text() : QString();
    // The tick counts just where the configuration allows a maximum, the same test as in
    // CurveToStore.
    const bool maximum = chkMaximum->isChecked() && InfoFlag(QStringLiteral("MaximumEnabled"));
    QString peakText;
    if (!maximum) {
        // An empty Fx text is no factor.
        const QString fx = gtbFreqFactor->Text().trimmed();
        curve->Factor = fx.isEmpty() ? Null() : BlankToNull(Val(fx));
        curve->Constant = BlankToNull(sutFreqConstant->Value());
        const QString p = InfoText(QStringLiteral("PeakMethod"));
        QString r = InfoText(QStringLiteral("PeakRelativeTo"));
        // A reference of "0" is dropped from the text, so the constant then stands alone without a
        // "+".
        if (r == QLatin1String("0"))
            r.clear();
        // With r "Fc", an item text of "5" and the abbreviation "MHz" this gives "Fc+ 5MHz"; in
        // the branch below a factor of "3" gives "3Fc". Other methods, Carrier among them, leave
        // the text empty.
        if (p == QLatin1String("Constant") || p == QLatin1String("Absolute"))
            peakText = (r.isEmpty() ? QString() : r + QStringLiteral("+ ")) + sutFreqConstant->Text() +
                       sutFreqConstant->UnitsToAbbr(sutFreqConstant->Units());
        else if (p == QLatin1String("Factor") || p == QLatin1String("Harmonic"))
            peakText = fx + r;
    } else {
        curve->Factor = Null();
        curve->Constant = Null();
    }
    QList<CurveEditorRules::DescriptionPoint> texts;
    // Counts the accepted points apart from the grid rows, so the curve has no gaps: with rows 1
    // and 3 complete and row 2 not, they become points 1 and 2.
    int n = 0;
    // The form is read once: each point's test needs only its own row and the header items.
    const CurveEditorRules::CurveForm form = Form();
    for (int r = grdPoints->FixedRows(); r < grdPoints->Rows(); ++r) {
        const int i = r - grdPoints->FixedRows();
        if (!CurveEditorRules::IsValidPoint(form, i))
            continue;
        ++n;
        // The grid keeps 0 as the offset of a maximum level, but the curve gets Null, since the
        // level belongs to no offset.
        curve->SetOffsets(n, maximum ? Null() : BlankToNull(form.rows.at(i).offset));
        curve->SetValues(n, BlankToNull(form.rows.at(i).value));
        texts.append({grdPoints->TextMatrix(r, 3), grdPoints->TextMatrix(r, 2)});
    }
    curve->CurveDescription = CurveEditorRules::CurveDescription(
        word, maximum, peakText, texts, sutFreqOffset->UnitsToAbbr(sutFreqOffset->Units()));
    // A maximum curve is one level without an offset: nothing to order.
    if (!maximum)
        curve->SortCurve();
    return curve;
}

// --- Clear -------------------------------------------------------------------------------------

void ctlSpectralCurveEditor::Clear()
{
    m_annotations->Clear();
    picCurves->unsetCursor();
    picDragPoint->hide();
    m_classPicks.Clear();
    m_sqlKey.clear();
    m_loading = true;
    chkMaximum->setChecked(false);
    m_loading = false;
    // Drops the points and keeps the header row.
    grdPoints->SetRows(grdPoints->FixedRows());
    fplHarmonicNum->setText(QString());
    gtbFreqFactor->setText(QString());
    sutFreqConstant->SetValue(sutFreqConstant->BlankValue());
    sutFreqOffset->SetValue(sutFreqOffset->BlankValue());
    fplClassification->setValue(QStringLiteral("U"));
    fplHarmonicNum->setUserChanged(false);
    gtbFreqFactor->setUserChanged(false);
    sutFreqConstant->SetUserChanged(false);
    sutFreqOffset->SetUserChanged(false);
    fplClassification->setUserChanged(false);
    cmdModel->hide();
    m_rulersShown = false;
    m_curveConfigName.clear();
    m_curveInfo.reset();
    m_entity.clear();
    m_dataRecordTableName.clear();
    m_parentSqlKey.clear();
    m_curve.reset();
    m_cplCurves.clear();
}

// --- the model button --------------------------------------------------------------------------

void ctlSpectralCurveEditor::ModelClick()
{
    const ModelWindowSeam::Opener& open = ModelWindowSeam::Installed();
    if (!open) {
        MissingService::Report(QStringLiteral("ModelWindowSeam::Installed"));
        return;
    }
    // Stays null without a key, a dictionary or a table name, and the window then gets no stored
    // header.
    RecordsetPtr header;
    if (!m_sqlKey.isEmpty() && m_dd && !m_dataRecordTableName.isEmpty())
        header = ddrs::OpenReadOnly(m_dd->DataConnection(), QStringLiteral("select * from ") + m_dataRecordTableName +
                                                                QStringLiteral(" where ") + m_sqlKey);
    // Owned here and passed on as a plain pointer, so it has to live until the window's call
    // returns.
    const std::unique_ptr<clsSpectralCurve> shown = BuildCurveFromEditor();
    const ModelWindowSeam::Result result = open({this, m_dd, m_dataRecordTableName, m_entity, header, shown.get()});
    if (!result.canceled && result.calculatedCurve) {
        std::unique_ptr<clsSpectralCurve> hosts = std::move(m_curve);
        m_curve = std::make_unique<clsSpectralCurve>(result.calculatedCurve->CopyCurve());
        // Factor and Constant stay those of the host's curve: the model replaces the points but
        // not the peak they are measured from.
        if (hosts) {
            m_curve->Factor = hosts->Factor;
            m_curve->Constant = hosts->Constant;
        }
        Setup();
        fplMsrCalc->setUserChanged(true);
        // Setup has loaded the points as unchanged, so the marks are added now, on the cells for
        // points shown later and on the two items for the point shown already. MarkChanged has to
        // follow Setup as well, because Setup clears m_classPicks.
        for (int r = grdPoints->FixedRows(); r < grdPoints->Rows(); ++r) {
            grdPoints->SetCell(FlexGrid::CellForeColor, r, 2, Variant(m_modifiedTextColor));
            grdPoints->SetCell(FlexGrid::CellForeColor, r, 3, Variant(m_modifiedTextColor));
        }
        sutFreqOffset->SetUserChanged(true);
        sutGain->SetUserChanged(true);
        MarkChanged();
        // With the host's curve back in place, Reset discards the model's points and CurveToStore
        // compares with the stored header.
        m_curve = std::move(hosts);
        if (result.calculatedClassIndex > 1)
            Dialogs().MsgBox(QStringLiteral("WARNING.  One or more of the inputs to the model are classified.  Set the "
                                            "classification of the curve according to your Security Guide."),
                             vbInformation);
    }
    // Reached after a cancelled window too, so the recordset is closed in both cases.
    ddrs::Close(header);
}

// --- INI settings ------------------------------------------------------------------------------

void ctlSpectralCurveEditor::ReadIniFileSettings()
{
    // Read as the preferences dialog reads them, so a box it shows ticked is on here too.
    m_showRuler = GeneralSettings::ReadBool(QLatin1String(GeneralSettings::kCurveEditor),
                                            QLatin1String(GeneralSettings::kShowRuler), false);
    m_useMouse = GeneralSettings::ReadBool(QLatin1String(GeneralSettings::kCurveEditor),
                                           QLatin1String(GeneralSettings::kUseMouse), false);
    UpdateMenuCaptions();
    // The box joins offset and level entry by mouse, so it needs both the offset item and the
    // mouse mode; its bracket line follows it.
    chkBothXY->setVisible(sutFreqOffset->isVisibleTo(this) && m_useMouse);
    linBothXY->setVisible(chkBothXY->isVisibleTo(this));
}

void ctlSpectralCurveEditor::WriteIniFileSettings()
{
    IniFile ini;
    // The section and key names have to match the GeneralSettings constants read in
    // ReadIniFileSettings, or a toggle would be lost at the next Setup.
    ini.SectionName(QStringLiteral("CurveEditor"));
    // A write that fails leaves the settings of this session only.
    ini.WriteString(QStringLiteral("ShowRuler"), m_showRuler ? QStringLiteral("True") : QStringLiteral("False"));
    ini.WriteString(QStringLiteral("UseMouse"), m_useMouse ? QStringLiteral("True") : QStringLiteral("False"));
}

// The captions name what the next click will do and not the present state: with rulers on, the
// entry reads "Hide Rulers".
void ctlSpectralCurveEditor::UpdateMenuCaptions()
{
    m_actUseMouse->setText(m_useMouse ? QStringLiteral("Do Not Use Mouse to Enter Points")
                                      : QStringLiteral("Use Mouse to Enter Points"));
    m_actRulers->setText(m_showRuler ? QStringLiteral("Hide Rulers") : QStringLiteral("Show Rulers"));
}
