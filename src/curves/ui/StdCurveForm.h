#pragma once
// The controls, state and procedures of the standard-curve dialog (frmStdCurve): loading and
// storing the curve, the editing commands, the expression helper, the curve switch and the
// preview. The dialog forwards its public members here; the work that needs no window is in the
// core (StdCurveStore, StdCurveChecks, StdCurvePreview).
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "curves/StdCurveChecks.h"
#include "curves/StdCurvePreview.h"
#include "curves/StdCurveStore.h"

namespace db { class Connection; class Recordset; }
using ConnectionPtr = std::shared_ptr<db::Connection>;
using RecordsetPtr = std::shared_ptr<db::Recordset>;
class clsDD_Dsp;
class clsAccessRights;
class frmStdCurve;
class FlexGrid;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;
class StdUnits2;
class qv7dcGenericDBPickList;
class qv7dcPickList;
class qv7dcTextBox;
class CurveDisplayView;

class StdCurveForm {
public:
    explicit StdCurveForm(frmStdCurve& dialog);
    ~StdCurveForm();

    // ---- contract (frmStdCurve) ----
    clsDD_Dsp* m_dd = nullptr;
    ConnectionPtr m_conn;
    const clsAccessRights* m_rights = nullptr;
    qint32 m_curveID = 0;
    bool m_canceled = false;
    bool m_readOnly = false;
    void Setup();

    // ---- controls ----
    qv7dcGenericDBPickList* gdbplCurveName = nullptr;
    QPushButton *cmdClearAll = nullptr, *cmdDeleteCurve = nullptr, *cmdCriteria = nullptr;
    QGroupBox* fraEntities = nullptr;
    FlexGrid* grdEntities = nullptr;
    QPushButton *cmdDeleteEntity = nullptr, *cmdAddEntity = nullptr;
    qv7dcPickList* gplEntity = nullptr;
    QGroupBox* fraSegments = nullptr;
    FlexGrid* grdSegments = nullptr;
    QPushButton *cmdDeleteSegment = nullptr, *cmdAddSegment = nullptr, *cmdUpSegment = nullptr,
                *cmdDownSegment = nullptr;
    QWidget *fraHelper = nullptr, *fraHelperChoice = nullptr;
    QRadioButton *optExpressionHelper = nullptr, *optShowCurve = nullptr;
    QGroupBox* fraExpressionHelper = nullptr;
    qv7dcPickList* gplPickList = nullptr;
    QPushButton* cmdAddPickListToFormula = nullptr;
    qv7dcGenericDBPickList* gdbplConstantKind = nullptr;
    StdUnits2* sutConstant = nullptr;
    QPushButton* cmdAddConstantToFormula = nullptr;
    qv7dcTextBox* gtbFormula = nullptr;
    QPushButton* cmdApply = nullptr;
    QGroupBox* fraShowCurve = nullptr;
    FlexGrid* grdVariables = nullptr;
    std::unique_ptr<CurveDisplayView> ctlCurveDisplay;
    QCheckBox* chkApproved = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

    // ---- state ----
    QString m_curveName;
    // The name of the curve being edited as loaded or typed: a curve switch stores it under this.
    QString m_loadedName;
    quint32 m_unmodifiedColor = 0;
    static constexpr quint32 kModifiedColor = 16711680;  // blue
    StdCurveFormulas m_formulas;
    QMap<QString, QString> m_symbolDescriptions;
    RecordsetPtr m_criteria;

    // ---- commands (buttons) ----
    void OK();
    void Cancel();
    void ClearAll();
    void DeleteEntireCurve();
    void AddEntity();
    void DeleteEntity();
    void AddSegment();
    void DeleteSegment();
    void MoveSegment(int step);  // -1 up, +1 down
    void Apply();
    void InsertPickListEntry();
    void InsertConstant();
    void EditCriteria();
    void SetupConstantUnits();

    // ---- expression helper, events and checks ----
    void SetupExpressionHelper(int row, int col);
    void ShowEntityCell(int row, int col);
    void CurveNameTyped();
    void CurveSwitch();
    void EntityChanged();
    void ShowHelperChoice();
    bool ValidateCurve();
    static void SwapGridRows(FlexGrid& grid, int row1, int row2);
    static bool IsDataRow(const FlexGrid& grid, int row);

    // ---- preview ----
    void ShowCurve();
    std::vector<PreviewVariable> Variables() const;
    void SetVariables(const std::vector<PreviewVariable>& rows);
    void VariablesMouseMove();

    // ---- layout ----
    void Arrange();
    // The dialog's least height (pixels) at which "Show curve" gives the curve display the room
    // it needs for its plot and its controls.
    int PreviewHeightNeeded() const;
    // ... and its least width (pixels) at which the display's scale row reads whole.
    int PreviewWidthNeeded() const;
    // Makes the dialog that tall and that wide where the screen holds it; it never shrinks it.
    void GrowForPreview();

    // What the controls hold, as the store and the checks take it.
    QStringList EntityTexts() const;
    std::vector<QStringList> Segments() const;
    StdCurveStore Store() const;
    StdCurveContents Contents();
    void EnableOK() const;
    QString EntityCode(const QString& text) const;

private:
    void Build();
    void Connect();
    void LoadCurve();
    // Who may change the curve shown, and the controls that follow from it.
    void ApplyReadOnlyRule();
    void SetCellText(FlexGrid& grid, int row, int col, const QString& text, quint32 color);

    frmStdCurve& m_dialog;
    bool m_inSwitch = false;
};
