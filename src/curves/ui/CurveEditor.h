#pragma once
// The editor of one record curve, as the record tree shows it for a curve node: the header items
// (classification, measured or calculated, Fx, Fk, harmonic number, maximum mode), a point grid
// with the offset and level items of the current point, and a plot of the curve over the limit
// curves of a chosen compliance check, with rulers, mouse entry, annotations and clipboard copy.
// The host loads and stores the curve rows; the editor reads only the dictionary, the INI file
// and, for the model button, the curve's header row.
#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "controls/ui/PendingClassPicks.h"
#include "curves/CurveEditorRules.h"
#include "curves/OffsetLevelCurve.h"
#include "curves/CurvePlotRules.h"
#include "curves/ui/CurvePlotting.h"
#include "dictionary/DictionarySeams.h"
#include "platform/print/PrintDoc.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class FlexGrid;
class PlotSurface;
class StdUnits2;
class clsDD_Dsp;
class CurveAnnotations;
class clsSpectralCurve;
class qv7dcClassification;
class qv7dcPickList;
class qv7dcTextBox;

class ctlSpectralCurveEditor : public QWidget
{
    Q_OBJECT
public:
    explicit ctlSpectralCurveEditor(QWidget* parent = nullptr);
    ~ctlSpectralCurveEditor() override;

    // --- host interface ----------------------------------------------------------------------
    qint32 ComplianceCheckID() const { return m_complianceCheckID; }
    void SetComplianceCheckID(qint32 id) { m_complianceCheckID = id; }
    // A new curve built from what the editor shows; the host's own curve stays untouched.
    std::unique_ptr<clsSpectralCurve> Curve() const { return BuildCurveFromEditor(); }
    // The same for the host to store: a Factor or Constant the stored curve left empty and the
    // user did not change stays empty, though the peak method presets the item.
    std::unique_ptr<clsSpectralCurve> CurveToStore() const;
    // The curve the next Setup shows (copied); nullptr for a new curve record.
    void SetCurve(const clsSpectralCurve* curve);
    std::shared_ptr<clsSpectralCurve> CplCurve() const;
    void SetCplCurve(std::shared_ptr<clsSpectralCurve> curve);
    const CurveList& CplCurves() const { return m_cplCurves; }
    // nullptr for none: an empty list, and "Log scale" unticked.
    void SetCplCurves(const CurveList* curves);
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    QString CurveConfigName() const { return m_curveConfigName; }
    QString Entity() const { return m_entity; }
    void SetEntity(const QString& e) { m_entity = e; }
    QString SqlKey() const { return m_sqlKey; }
    void SetSqlKey(const QString& k) { m_sqlKey = k; }
    QString DataRecordTableName() const { return m_dataRecordTableName; }
    QString ParentSqlKey() const { return m_parentSqlKey; }
    void SetParentSqlKey(const QString& k) { m_parentSqlKey = k; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& n) { m_logicalRecordName = n; }
    QString LogicalRecordSqlKey() const { return m_logicalRecordSqlKey; }
    void SetLogicalRecordSqlKey(const QString& k) { m_logicalRecordSqlKey = k; }
    bool AllowTopSecret() const;
    void SetAllowTopSecret(bool allow);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool r) { m_readOnly = r; }
    QString Classification() const;
    bool UseMouse() const { return m_useMouse; }
    void SetUseMouse(bool use);
    bool ShowRuler() const { return m_showRuler; }
    void SetShowRuler(bool show) { m_showRuler = show; }
    void SetEnabled(bool enabled);
    // The items' text colours: read from the Fk item, written to every constituent control that
    // has the colour.
    uint UnmodifiedColor() const;
    void SetUnmodifiedColor(uint colour);
    uint ModifiedValidColor() const;
    void SetModifiedValidColor(uint colour);
    uint InvalidColor() const;
    void SetInvalidColor(uint colour);

    void Setup();
    bool CurveChanged() const;
    bool Validate(QString& message);
    bool SimulateLostFocus();
    bool HasAValidPoint() const;
    bool IsValidCurve(QString& message) const;
    void Clear();
    void DrawCurve();
    // Where an error while drawing is told (with none, the editor's own message box).
    void SetDrawErrorHandler(CurvePlotting::DrawErrorHandler handler) { m_drawErrorHandler = std::move(handler); }
    void DrawSecondAnalogCurve(double power, const ConnectionPtr& connection, const QString& parentSqlKey);
    void DrawSecondCurve(double power);
    void ReadIniFileSettings();

    // --- read by the tests and the benchmark -------------------------------------------------
    struct PlottedPoint {
        double x = 0, y = 0;
        Variant offset, value;
    };
    const QList<PlottedPoint>& PlottedPoints() const { return m_plottedPoints; }
    int FindPlottedPointAt(double x, double y) const;
    CurvePlot::HorizontalMap HorizontalMapping() const { return m_hmap; }
    CurvePlot::VerticalMap VerticalMapping() const { return m_vmap; }
    double LeftOffset() const { return m_leftOffset; }
    QString RulerXText() const;
    QString RulerYText() const;
    QMenu* CurveMenu() const { return m_mnuCurve; }
    QMenu* GridMenu() const { return m_mnuGrid; }
    CurveAnnotations* Annotations() const { return m_annotations; }
    void CopyDrawingToClipboard();
    // The pointer over the plot, in twips: what a mouse move, press and release there do.
    void PlotMouseMove(Qt::MouseButtons buttons, QPointF twips);
    void PlotMouseDown(Qt::MouseButton button, QPointF twips);
    void PlotMouseUp(QPointF twips);

    // --- constituent controls (their design names) -------------------------------------------
    QLabel* lblCurveName = nullptr;
    QLabel* lblClassification = nullptr;
    qv7dcClassification* fplClassification = nullptr;
    QPushButton* cmdModel = nullptr;
    qv7dcPickList* fplMsrCalc = nullptr;
    qv7dcTextBox* gtbFreqFactor = nullptr;
    qv7dcPickList* fplHarmonicNum = nullptr;
    StdUnits2* sutFreqConstant = nullptr;
    StdUnits2* sutFreqOffset = nullptr;
    StdUnits2* sutGain = nullptr;
    QCheckBox* chkMaximum = nullptr;
    QPushButton* cmdAddPoint = nullptr;
    QPushButton* cmdDeletePoint = nullptr;
    FlexGrid* grdPoints = nullptr;
    QLabel* lblHalfBW = nullptr;
    QCheckBox* chkBothXY = nullptr;
    QWidget* linBothXY = nullptr;  // the bracket joining the Fo and gain items
    PlotSurface* picCurves = nullptr;
    QScrollBar* scrScale = nullptr;
    QCheckBox* chkLogScale = nullptr;
    QPushButton* cmdAutoScale = nullptr;
    QPushButton* cmdLeft = nullptr;
    QPushButton* cmdRight = nullptr;
    StdUnits2* sutScale = nullptr;
    QLabel* lblScale = nullptr;
    StdUnits2* sutFreqConverter = nullptr;
    StdUnits2* sutGainConverter = nullptr;
    QWidget* linHorzRuler = nullptr;
    QWidget* linVertRuler = nullptr;
    QLabel* lblRulerX = nullptr;
    QLabel* lblRulerY = nullptr;
    QLabel* lblFc = nullptr;
    QLabel* lblHorzAxis = nullptr;
    QLabel* lblVertAxis = nullptr;
    QWidget* picDragPoint = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The least size at which every caption, value and list of the shown controls reads whole.
    QSize minimumSizeHint() const override;

signals:
    void ClassificationPicked(const QString& newText);
    // Reset put the curve it was given back; a host that stores the curve may show it as it
    // is stored now.
    void ResetClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QMetaObject::Connection m_focusWatch;   // the application's focus changes, for the items' help

    // Set-up (CurveEditorSetup.cpp)
    void BuildControls();
    void BuildMenus();
    std::unique_ptr<clsSpectralCurve> BuildCurveFromEditor() const;
    void WriteIniFileSettings();
    void UpdateMenuCaptions();
    void ModelClick();
    void SetupPeak(const QString& peakMethod, const QString& defaultPeak);
    void SeedDefaultPoints(const QString& defaultPoints);
    QString InfoText(const QString& field) const;
    double InfoNumber(const QString& field, double fallback) const;
    bool InfoFlag(const QString& field) const;
    bool InfoIsNull(const QString& field) const;
    bool IsInfoOpen() const;

    // Points and items (CurveEditorPoints.cpp)
    bool IsDataRow(int row) const;
    bool IsValidPoint(int row) const;
    double ToNumber(const Variant& v) const;
    Variant BlankToNull(double x) const;
    QString ValueText(const Variant& v) const;
    void LoadPointIntoItems(int row);
    // The grid's current row is the current point: its offset and value in the items, the item
    // states, the plot's mark. MakeCurrentPoint makes a row current and shows it.
    void ShowCurrentPoint();
    void MakeCurrentPoint(int row);
    void UpdateItemStates();
    void FocusFirstEmptyItem();
    void FocusNextRequiredItem();
    void SelectFirstIncompleteRow();
    qint32 ChangeColour(bool changed) const;
    bool IsChangedColour(qint32 colour) const;
    void ScaleUnitsChanged(int units);
    void HideRulers();
    CurveEditorRules::CurveForm Form() const;
    double RowOffset(int row) const;
    double RowValue(int row) const;
    void SetRowOffset(int row, double offset, bool changed);
    void SetRowValue(int row, double value, bool changed);
    int AppendRow(double offset, double value);
    void AddPointClick();
    void DeletePointClick();
    void MaximumClick();
    void GainChanged(double newValue);
    void OffsetChanged(double newValue);
    void FactorChanged();
    void ConstantChanged(double newValue);
    void HarmonicChanged();
    void ItemGotFocus(QWidget* item);
    void GridMouseDown(int button, double x, double y);
    void ScaleValueChanged();
    void ScrollScaleChanged(int value);
    void PanClick(bool right);
    void LogScaleClick();
    void AutoScaleClick();
    void RestoreFocus();
    void SyncHarmonicNumber();
    void MarkChanged();

    // Range and mapping (CurveEditorRange.cpp)
    CurvePlot::RangeInput RangeInputNow() const;
    double ComputeAutoSpan() const;
    void AutoScale();
    double ComputeLeftOffset() const;
    bool AnyPointOutsideView() const;
    bool AnyPointInView() const;
    double ShownSpan(double raw) const;
    bool FkHasFocus() const;
    CurvePlot::Axes AxesNow() const;

    // Drawing (CurveEditorDraw.cpp)
    void DrawLayout(clsSpectralCurve& curve, int selected, bool oneSided, bool log);
    void DrawLimitCurves(double shift);
    void PlotCurve(const clsSpectralCurve& curve, int selected, bool oneSided, const QColor& line,
                   const QColor& selectedColour, const QColor& clampColour, double shift);
    bool IsPowerAdjustedCheck() const;
    bool IsAnalogCheck() const;
    void ReadTransmitterPower();
    print::FontSpec PlotFont(bool bold = false) const;

    // Mouse, rulers, annotations (CurveEditorMouse.cpp)
    double PointerGain(double y) const;
    double PointerOffset(double x, bool constant) const;
    void ShowVerticalRuler(double x);
    void ShowHorizontalRuler(double y);
    void Click(double x, double y);
    int GridRowOfPlottedPoint(int index) const;
    void ShowOffsetsInUnits(int units);
    void OpenDictionaryRow();

    // Layout (CurveEditorLayout.cpp)
    void LayoutControls();
    // What the shown controls need, in twips: the two columns' widths, the room right of the
    // right column (its margin, or the warning beside the offset box), and the control's size.
    struct LayoutNeed {
        double left = 0, right = 0, beyond = 50, width = 0, height = 0;
    };
    LayoutNeed MeasureLayoutNeed() const;
    // The points grid's height: as designed, or taller where the right column's items would
    // otherwise reach over each other beside it.
    double GridHeightTwips(double gridTop) const;
    QSize m_leastSize;  // the last minimumSizeHint handed out, so a change is announced once

    clsDD_Dsp* m_dd = nullptr;
    std::unique_ptr<clsSpectralCurve> m_curve;
    CurveList m_cplCurves;
    qint32 m_complianceCheckID = 0;
    QString m_curveConfigName, m_entity, m_sqlKey, m_parentSqlKey, m_dataRecordTableName;
    QString m_logicalRecordName, m_logicalRecordSqlKey;
    bool m_readOnly = false;
    bool m_useMouse = false;
    bool m_showRuler = true;
    RecordsetPtr m_curveInfo;
    bool m_loading = false;
    // Set while the editor's own rules move the grid's current row and show what follows.
    int m_holdPointFollow = 0;
    // Reset as the edits, the class pick and an Esc that takes the pick back leave it.
    PendingClassPicks m_classPicks;
    CurvePlotting::DrawErrorHandler m_drawErrorHandler;
    qint32 m_unmodifiedTextColor = qint32(0x80000008u);
    qint32 m_modifiedTextColor = 0xFF0000;
    QPointer<QWidget> m_lastActiveControl;
    int m_offsetUnits = 0;
    double m_savedFreqConstant = 0;
    bool m_rulersShown = false;
    QList<PlottedPoint> m_plottedPoints;
    double m_transmitterPower = 0;
    double m_leftOffset = 0;
    CurvePlot::Axes m_axes;
    CurvePlot::HorizontalMap m_hmap;
    CurvePlot::VerticalMap m_vmap;
    double m_valueTopY = 0, m_valueBottomY = 0;
    bool m_scaleBusy = false;
    int m_dragBothXY = 0;
    CurveAnnotations* m_annotations = nullptr;
    QMenu* m_mnuCurve = nullptr;
    QMenu* m_mnuGrid = nullptr;
    QAction* m_actRulers = nullptr;
    QAction* m_actUseMouse = nullptr;
};
