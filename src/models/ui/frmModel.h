#pragma once
// The model window: an engineering model of the dictionary computes the value of one data item or
// a whole spectral curve. The opener sets the properties, calls Setup, shows the window unless
// Setup found no model, and reads Canceled and the results.
#include "dictionary/DictionarySeams.h"
#include "models/ModelCurves.h"
#include "models/modModels.h"

#include "platform/dialog/DialogBase.h"
#include <QList>

class clsDD_Dsp;
class ctlCurveDisplay;
class ctlGenericDataItem;
class ctlGridEditor;
class ctlRecordEditor;
class FlexGrid;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class qv7dcPickList;

class frmModel : public DialogBase {
    Q_OBJECT
public:
    explicit frmModel(QWidget* parent = nullptr);
    ~frmModel() override;

    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetTableName(const QString& table) { m_tableName = table; }
    void SetDataRecord(const RecordsetPtr& record) { m_dataRecord = record; }
    void SetSuppFieldData(const RecordsetPtr& supp) { m_supp = supp; }
    void SetEntity(const QString& entity) { m_entity = entity; }
    void SetCurve(const clsSpectralCurve* curve) { m_curve = curve; }
    void SetDesiredModelName(const QString& name) { m_desiredModelName = name; }
    void SetCertify(bool certify) { m_certify = certify; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void SetSqlKey(const QString& key) { m_sqlKey = key; }
    QString SqlKey() const { return m_sqlKey; }

    Variant CalculatedValue() const { return m_calculatedValue; }
    qint32 CalculatedClassIndex() const { return m_calculatedClassIndex; }
    ModelCurvePtr CalculatedCurve() const { return m_calculatedCurve; }

    void Setup();

    // The controls, for the openers' tests.
    qv7dcPickList* ModelPickList() const { return m_gplModel; }
    ctlRecordEditor* InputsEditor() const { return m_inputsEditor; }
    QList<ctlGridEditor*> GridEditors() const { return m_gridEditors.mid(0, m_gridEditorCount); }
    FlexGrid* Outputs() const { return m_grdOutputs; }
    ctlCurveDisplay* CurveDisplay() const { return m_curveDisplay; }
    QPushButton* CalculateButton() const { return m_cmdCalculate; }
    QPushButton* OkButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }

    // The model choice and "Calculate".
    void ChooseModel();
    void Calculate();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LayoutControls();
    // The window keeps a size at which its frames and the curve below them (when shown) read:
    // it grows to it, within the screen, and the user cannot make it smaller.
    void KeepLeastSize();
    void ResetOutputsGrid();
    void ResetGridEditors();
    void FinishClose(bool canceled);
    bool ModelQualifies(const RecordsetPtr& model);
    void PrefillInput(const RecordsetPtr& input, const RecordsetPtr& inputsRecord);
    void CountClass(const QString& letter);
    void ConfigureGridEditors();
    void FillGridEditor(ctlGridEditor* editor);
    void BuildOutputsLayout();
    bool GatherInputs(modModels::VariantArray& inputs);
    bool ConvertInput(const RecordsetPtr& itemRow, Variant& value);
    // True (after the message) when the input's validation does not hold; a grid's cell passes
    // its column's item, the grid's rows positioned on it, their classifications and the label.
    bool InputRefused(const RecordsetPtr& input, const Variant& value, const RecordsetPtr& item = nullptr,
                      const RecordsetPtr& record = nullptr, const RecordsetPtr& supp = nullptr,
                      const QString& label = QString());
    modModels::VariantArray RunChosenModel(const modModels::VariantArray& inputs);
    void ShowOutputs(const modModels::VariantArray& outputs);
    // outputSeq: the output row to open (the one clicked), Null for the model's first one.
    void EditModelDictionary(const QString& table, const Variant& outputSeq = Null());
    // Alt with the right button on a row of the outputs: that output's dictionary row.
    void OutputsMouseDown(int button, int shift);
    // The output row the model's outputs stand on, kept with the grid row or column that shows
    // it for the dictionary editor.
    Variant CurrentOutputSeq() const;
    // The output row behind a row (layout "Rows") or column (layout "Cols") of the outputs grid,
    // Null when there is none.
    Variant OutputSeqAt(int row, int col) const;
    std::shared_ptr<clsSpectralCurve> LoadCurve(const QString& configName, const QString& sqlKey);

    clsDD_Dsp* m_dd = nullptr;
    QString m_tableName;
    RecordsetPtr m_dataRecord;
    RecordsetPtr m_supp;
    QString m_entity;
    const clsSpectralCurve* m_curve = nullptr;
    QString m_desiredModelName;
    bool m_certify = false;
    Variant m_calculatedValue = Null();
    qint32 m_calculatedClassIndex = 0;
    ModelCurvePtr m_calculatedCurve;
    bool m_readOnly = false;
    QString m_sqlKey;

    RecordsetPtr m_models;
    RecordsetPtr m_modelInputs;
    RecordsetPtr m_modelOutputs;
    RecordsetPtr m_inputsRecord;
    int m_gridEditorCount = 0;
    bool m_running = false;

    QLabel* m_lblModel = nullptr;
    qv7dcPickList* m_gplModel = nullptr;
    QPushButton* m_cmdCalculate = nullptr;
    QGroupBox* m_fraInputs = nullptr;
    ctlRecordEditor* m_inputsEditor = nullptr;
    QWidget* m_fraGridInputs = nullptr;
    QList<ctlGridEditor*> m_gridEditors;
    QGroupBox* m_fraOutputs = nullptr;
    FlexGrid* m_grdOutputs = nullptr;
    ctlGenericDataItem* m_hiddenItem = nullptr;
    ctlCurveDisplay* m_curveDisplay = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
