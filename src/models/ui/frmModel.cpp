#include "models/ui/frmModel.h"

#include "controls/ui/ctlGenericDataItem.h"
#include "controls/ui/qv7dcPickList.h"
#include "curves/ui/ctlCurveDisplay.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

frmModel::frmModel(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmModel"));
    setWindowTitle(QStringLiteral("Model"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_lblModel = new QLabel(QStringLiteral("Model:"), this);
    m_gplModel = new qv7dcPickList(this);
    m_gplModel->setObjectName(QStringLiteral("gplModel"));
    m_gplModel->setToolTip(QStringLiteral("Click to select a model."));
    m_gplModel->setAllowBlank(false);
    m_gplModel->setClassificationVisible(false);
    m_cmdCalculate = new QPushButton(QStringLiteral("Calculate"), this);
    m_cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    m_cmdCalculate->setToolTip(QStringLiteral("Click to run the model and compute Outputs."));
    m_cmdCalculate->setAutoDefault(false);
    m_fraInputs = new QGroupBox(QStringLiteral("Inputs:"), this);
    m_inputsEditor = new ctlRecordEditor(m_fraInputs);
    m_inputsEditor->setObjectName(QStringLiteral("ctlInputsEditor"));
    m_fraGridInputs = new QWidget(m_fraInputs);
    m_fraOutputs = new QGroupBox(QStringLiteral("Outputs:"), this);
    m_grdOutputs = new FlexGrid(m_fraOutputs);
    m_grdOutputs->setObjectName(QStringLiteral("grdOutputs"));
    m_grdOutputs->setToolTip(QStringLiteral("These are the outputs of the model."));
    m_hiddenItem = new ctlGenericDataItem(this);
    m_hiddenItem->setObjectName(QStringLiteral("ctlHiddenGenericDataItem"));
    m_hiddenItem->hide();
    m_curveDisplay = new ctlCurveDisplay(this);
    m_curveDisplay->setObjectName(QStringLiteral("ctlCurveDisplay"));
    m_curveDisplay->hide();
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setToolTip(QStringLiteral("Click to leave this screen and apply Outputs to record."));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setToolTip(QStringLiteral("Click to leave this screen and discard outputs."));
    m_cmdCancel->setAutoDefault(false);

    connect(m_gplModel, &DataItemControl::UserChangedValue, this, [this] { ChooseModel(); });
    // A key that steps the closed list to another model chooses it at once, not only when the
    // focus leaves: the inputs shown are always those of the model the box names.
    connect(m_gplModel, &DataItemControl::KeyUp, this, [this](int&, int&) {
        if (!m_gplModel->IsDroppedDown())
            m_gplModel->SimulateLostFocus();
    });
    connect(m_grdOutputs, &FlexGrid::MouseDown, this,
            [this](int button, int shift, double, double) { OutputsMouseDown(button, shift); });
    connect(m_cmdCalculate, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { FinishClose(false); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { FinishClose(true); });
    // Esc is Cancel (or Close, in view mode) wherever the focus is: the outputs are dropped.
    // While a list of the window is dropped down, Esc closes the list only.
    SetCancelButton(m_cmdCancel);

    modKavloUtilities::ApplyScreenFont(this);
    resize(11505 * logicalDpiX() / 1440, 8370 * logicalDpiY() / 1440);
    Utilities::RestoreFormSize(this);
    KeepLeastSize();
    modKavloUtilities::ApplyClassificationColors(this);
    modKavloUtilities::ApplyStateColors(this);
}

frmModel::~frmModel() = default;

void frmModel::FinishClose(bool canceled)
{
    SetCanceled(canceled);
    Utilities::SaveFormSize(this);
    hide();
    done(canceled ? QDialog::Rejected : QDialog::Accepted);
}

void frmModel::ResetOutputsGrid()
{
    m_grdOutputs->setProperty("Tag", QStringLiteral("Rows"));
    m_grdOutputs->SetFixedRows(1);
    m_grdOutputs->SetFixedCols(0);
    m_grdOutputs->SetRows(1);
    m_grdOutputs->SetCols(3);
    m_grdOutputs->SetTextMatrix(0, 0, QStringLiteral("Item"));
    m_grdOutputs->SetTextMatrix(0, 1, QStringLiteral("Value"));
    m_grdOutputs->SetTextMatrix(0, 2, QStringLiteral("Units"));
}

void frmModel::ResetGridEditors()
{
    for (int i = m_gridEditors.size() - 1; i >= 1; --i)
        delete m_gridEditors.takeAt(i);
    m_gridEditorCount = 0;
    if (m_gridEditors.isEmpty()) {
        auto* editor = new ctlGridEditor(m_fraGridInputs);
        editor->setObjectName(QStringLiteral("ctlGridEditor"));
        m_gridEditors << editor;
    }
    ctlGridEditor* first = m_gridEditors.first();
    first->SetMemoryMode(true);
    first->Clear();
    first->setProperty("Tag", QString());
    first->SetEntity(QString());
    first->Grid()->SetRowHeightMin(m_gplModel->RecommendedHeight() * 1440 / std::max(logicalDpiY(), 1));
}

bool frmModel::ModelQualifies(const RecordsetPtr& model)
{
    if (m_entity.isEmpty())
        return true;
    const QString name = CStr(model->Fields(QStringLiteral("ModelName")).Value());
    RecordsetPtr outputs = m_dd->GetModelOutputInfo(name);
    if (!outputs)
        return false;
    // The rows of the model are a filter over all output rows: the filter is narrowed, not replaced.
    const QString modelFilter = NzStr(outputs->Filter());
    auto filterTo = [&](const QString& entity) {
        outputs->SetFilter((modelFilter.isEmpty() ? QString() : u'(' + modelFilter + QStringLiteral(") and "))
                           + QStringLiteral("ModelOutputEntity = ") + modAdoUtilities::SqlLiteral(entity)
                           + QStringLiteral(" and ModelOutputType <> 'Display'"));
        return !outputs->IsEOF();
    };
    bool has = filterTo(m_entity);
    if (!has && m_entity == QLatin1String("Emission Designator"))
        has = filterTo(QStringLiteral("Modulation"));
    modAdoUtilities::ReleaseRecordset(outputs);
    if (!has)
        return false;
    const QString conditions = NzStr(model->Fields(QStringLiteral("ModelQualifyingConditions")).Value());
    if (conditions.isEmpty() || !m_dataRecord)
        return true;
    RecordsetPtr items = m_dd->GetItemInfoList(m_entity);
    if (!items || m_dataRecord->IsEOF())
        return true;
    const bool holds = m_dd->EvaluateConstraint(conditions, items, m_dataRecord, m_supp);
    modAdoUtilities::ReleaseRecordset(items);
    return holds;
}

void frmModel::Setup()
{
    {
        CWaitCursor wait;
        SetCanceled(false);
        m_inputsEditor->SetSupportClassification(false);
        m_inputsEditor->SetSupportHiding(false);
        m_inputsEditor->SetSupportDisabling(false);
        m_inputsEditor->SetSupportBolding(false);
        m_inputsEditor->SetSupportModels(false);
        // A value the user typed and its box refused must stop the calculation, not leave the
        // value before it to be calculated on.
        m_inputsEditor->SetNoteRefusedUnits(true);
        m_inputsEditor->SetDD_Dsp(m_dd);
        m_inputsEditor->Clear();
        ResetGridEditors();
        ResetOutputsGrid();
        if (m_sqlKey.isEmpty() && m_dataRecord && m_dataRecord->RecordCount() > 0 && !m_dataRecord->IsEOF())
            m_sqlKey = m_dd->MakeSqlKey(m_tableName, m_dataRecord);
        m_models = m_dd->GetAllModelInfo();
    }
    QStringList labels, names;
    bool addedByLoop = false;
    if (m_models) {
        if (!m_desiredModelName.isEmpty()) {
            m_models->SetFilter(QStringLiteral("ModelName = ") + modAdoUtilities::SqlLiteral(m_desiredModelName));
            if (!m_models->IsEOF()) {
                labels << NzStr(m_models->Fields(QStringLiteral("Label")).Value());
                names << m_desiredModelName;
            }
            m_models->SetFilter(QString());
        } else {
            for (m_models->MoveFirst(); !m_models->IsEOF(); m_models->MoveNext())
                if (ModelQualifies(m_models)) {
                    labels << NzStr(m_models->Fields(QStringLiteral("Label")).Value());
                    names << NzStr(m_models->Fields(QStringLiteral("ModelName")).Value());
                    addedByLoop = true;
                }
        }
    }
    m_gplModel->setList(labels.join(u'|'));
    m_gplModel->setListXlat(names.join(u'|'));
    if (!names.isEmpty()) {
        m_gplModel->setValue(names.first());
        m_gplModel->setEnabled(names.size() > 1);
    } else {
        Dialogs().MsgBox(QStringLiteral("There are no models that qualify to calculate this item under these circumstances."),
                         vbExclamation);
        SetCanceled(true);
        hide();
    }
    ChooseModel();
    if (m_readOnly || !addedByLoop) {
        m_cmdOK->setVisible(false);
        m_cmdCancel->setText(QStringLiteral("Close"));
    }
}

void frmModel::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutControls();
}

void frmModel::LayoutControls()
{
    // Placements in twips, as the window was designed; M is the margin.
    auto px = [this](int twips) { return twips * logicalDpiX() / 1440; };
    auto tw = [this](int pixels) { return pixels * 1440 / std::max(logicalDpiX(), 1); };
    const int M = 120;
    const int W = tw(width()), H = tw(height());
    const int buttonW = 1215, buttonH = 375;
    const int cancelTop = std::max(H - M - buttonH, 0), cancelLeft = std::max(W - M - buttonW, 0);
    m_cmdCancel->setGeometry(px(cancelLeft), px(cancelTop), px(buttonW), px(buttonH));
    m_cmdOK->setGeometry(px(std::max(cancelLeft - M - buttonW, 0)), px(cancelTop), px(buttonW), px(buttonH));
    const int labelW = tw(m_lblModel->sizeHint().width()) + 60;
    m_lblModel->setGeometry(px(120), px(170), px(labelW), px(300));
    const int pickH = tw(std::max(m_gplModel->RecommendedHeight(), 20));
    const int calcW = 1215;
    const int pickLeft = 120 + labelW;
    m_gplModel->setGeometry(px(pickLeft), px(120), px(std::max(W - pickLeft - calcW - 480, 0)), px(pickH));
    m_cmdCalculate->setGeometry(px(std::max(W - M - calcW, 0)), px(120), px(calcW), px(buttonH));
    const int halfW = W / 2;
    const int framesTop = 120 + pickH + 60;
    // The frames share the height with the curve below them; without a curve they take it all, so
    // that long outputs (the hazard assessment) read whole without the window growing to the
    // screen, where the size kept for the next opening could not follow it.
    const int framesH = std::max(cancelTop - M - framesTop, 0);
    const int halfH = m_curveDisplay->isVisibleTo(this) ? framesH / 2 : framesH;
    const bool grids = m_gridEditorCount > 0;
    const int inputsW = std::max(halfW - M, 0);
    const int inputsH = grids ? std::max(H - M - framesTop, 0) : std::max(halfH, 0);
    m_fraInputs->setGeometry(px(120), px(framesTop), px(inputsW), px(inputsH));
    const int outputsLeft = halfW + M;
    const int outputsW = std::max(W - outputsLeft - M, 0);
    m_fraOutputs->setGeometry(px(outputsLeft), px(framesTop), px(outputsW), px(std::max(halfH, 0)));
    const int captionH = tw(fontMetrics().height()) + 60;
    const int editorH = grids ? std::max(inputsH / 2 - captionH - 60 - 400, 0) : std::max(inputsH - M - captionH, 0);
    m_inputsEditor->setGeometry(px(120), px(captionH), px(std::max(inputsW - 240, 0)), px(editorH));
    m_fraGridInputs->setVisible(grids);
    const int gridsTop = captionH + editorH + M;
    const int gridsH = std::max(inputsH - gridsTop - M, 0);
    m_fraGridInputs->setGeometry(px(120), px(gridsTop), px(std::max(inputsW - 240, 0)), px(gridsH));
    if (grids) {
        const int h = (gridsH - (m_gridEditorCount * M - M)) / m_gridEditorCount;
        for (int i = 0; i < m_gridEditorCount; ++i) {
            m_gridEditors[i]->setGeometry(0, px(i * h + i * M), m_fraGridInputs->width(), px(std::max(h, 0)));
            m_gridEditors[i]->setVisible(true);
        }
    }
    for (int i = m_gridEditorCount; i < m_gridEditors.size(); ++i)
        m_gridEditors[i]->setVisible(false);
    m_grdOutputs->setGeometry(px(120), px(captionH), px(std::max(outputsW - 240, 0)),
                              px(std::max(halfH - M - captionH, 0)));
    const int displayLeft = grids ? outputsLeft : 120;
    const int displayTop = framesTop + std::max(halfH, 0) + M;
    m_curveDisplay->setGeometry(px(displayLeft), px(displayTop), px(std::max(W - M - displayLeft, 0)),
                                px(std::max(cancelTop - M - displayTop, 0)));
    if (m_curveDisplay->isVisible())
        m_curveDisplay->DrawCurve();
}

void frmModel::KeepLeastSize()
{
    // In twips as LayoutControls places them: the model row, the two frames (a caption and a
    // grid's heading and first rows each) sharing their height with the curve, the buttons.
    auto px = [this](int twips) { return twips * logicalDpiX() / 1440; };
    auto tw = [this](int pixels) { return pixels * 1440 / std::max(logicalDpiX(), 1); };
    const int M = 120, buttonH = 375;
    const int pickH = tw(std::max(m_gplModel->RecommendedHeight(), 20));
    const int framesTop = 120 + pickH + 60;
    const int captionH = tw(fontMetrics().height()) + 60;
    const int frameH = captionH + tw(4 * m_grdOutputs->verticalHeader()->defaultSectionSize()) + 2 * M;
    int framesH = frameH;
    int width = 0;
    if (m_curveDisplay->isVisibleTo(this)) {
        const QSize display = m_curveDisplay->minimumSizeHint();
        framesH = 2 * std::max(frameH, tw(display.height()) + M);
        width = tw(display.width()) + 2 * M;
    }
    QSize least(px(width), px(framesTop + framesH + M + buttonH + M));
    if (const QScreen* s = screen())
        least = least.boundedTo(s->availableGeometry().size() - Utilities::FrameExtent(this));
    setMinimumSize(least);
    if (size().expandedTo(least) != size())
        resize(size().expandedTo(least));
    else
        LayoutControls();
}

void frmModel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || !modKavloUtilities::AllowEditDictionary()) {
        QDialog::mousePressEvent(event);
        return;
    }
    // The outputs open on the output last clicked in their grid (its current row or column).
    const Variant clicked = OutputSeqAt(m_grdOutputs->Row(), m_grdOutputs->Col());
    QMenu menu(this);
    menu.addAction(QStringLiteral("Edit Model Dictionary"), this, [this] { EditModelDictionary("DD_Dsp_Model"); });
    menu.addAction(QStringLiteral("Edit Model Inputs"), this, [this] { EditModelDictionary("DD_Dsp_ModelInput"); });
    menu.addAction(QStringLiteral("Edit Model Outputs"), this,
                   [this, clicked] { EditModelDictionary("DD_Dsp_ModelOutput", clicked); });
    menu.exec(event->globalPosition().toPoint());
}

Variant frmModel::CurrentOutputSeq() const
{
    return m_modelOutputs->Fields(QStringLiteral("ModelOutputSeq")).Value();
}

Variant frmModel::OutputSeqAt(int row, int col) const
{
    const bool rows = m_grdOutputs->property("Tag").toString() == QLatin1String("Rows");
    const Variant seq = rows ? (row >= m_grdOutputs->FixedRows() && row < m_grdOutputs->Rows() ? m_grdOutputs->RowData(row)
                                                                                               : Variant())
                             : (col >= 0 && col < m_grdOutputs->Cols() ? m_grdOutputs->ColData(col) : Variant());
    return IsEmpty(seq) ? Null() : seq;
}

void frmModel::OutputsMouseDown(int button, int shift)
{
    if (button != 2 || !(shift & 4) || !modKavloUtilities::AllowEditDictionary() || !m_dd || !m_modelOutputs)
        return;
    const Variant seq = OutputSeqAt(m_grdOutputs->MouseRow(), m_grdOutputs->MouseCol());
    if (IsNull(seq))
        return;
    RecordsetPtr rows = ddrs::CloneOf(m_modelOutputs);
    for (ddrs::MoveFirst(rows); !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
        if (CStr(ddrs::Value(rows, QStringLiteral("ModelOutputSeq"))) == CStr(seq))
            break;
    if (ddrs::AtEnd(rows))
        return;
    m_dd->DisplayDictionary(rows, QStringLiteral("DD_Dsp_ModelOutput"));
    modAdoUtilities::ReleaseRecordset(rows);
    ChooseModel();
}

void frmModel::EditModelDictionary(const QString& table, const Variant& outputSeq)
{
    const QVariant chosen = m_gplModel->Value();
    RecordsetPtr rows = table == QLatin1String("DD_Dsp_Model")        ? m_dd->GetAllModelInfo()
                        : table == QLatin1String("DD_Dsp_ModelInput") ? m_dd->GetAllModelInputInfo()
                                                                       : m_dd->GetAllModelOutputInfo();
    if (!rows)
        return;
    // The rows of the model shown come first: its own row, input or output (the one clicked),
    // else the table's first row.
    const QString model = CStr(chosen);
    for (ddrs::MoveFirst(rows); !model.isEmpty() && !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
        if (ddrs::Text(rows, QStringLiteral("ModelName")).compare(model, Qt::CaseInsensitive) == 0 &&
            (IsNull(outputSeq) || CStr(ddrs::Value(rows, QStringLiteral("ModelOutputSeq"))) == CStr(outputSeq)))
            break;
    if (ddrs::AtEnd(rows))
        ddrs::MoveFirst(rows);
    m_dd->DisplayDictionary(rows, table);
    modAdoUtilities::ReleaseRecordset(rows);
    Setup();
    m_gplModel->setValue(chosen);
    ChooseModel();
}
