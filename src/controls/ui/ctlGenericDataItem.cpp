#include "controls/ui/ctlGenericDataItem.h"

#include <QScrollBar>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlAttachment.h"
#include "controls/ui/ctlEmissionDesignator.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/Variant.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/propbag/LateBinding.h"
#include "shared/ui/UtilitiesUi.h"

#include <cstring>

namespace
{
bool Has(const QObject* o, const char* name)
{
    return o && o->metaObject()->indexOfProperty(name) >= 0;
}

// Units kinds read as dates and times rather than plain numbers.
constexpr int ukDate = 13, ukTime = 14, ukDateTime = 15;
// Width of the value grid's units column before the first layout.
constexpr int kUnitsColumnTwips = 700;

ctlGenericDataItem::ChildFactory& GridPickFactory()
{
    static ctlGenericDataItem::ChildFactory make;
    return make;
}

int TwipsFromPixels(int px)
{
    return px * 15;
}

bool IsBlankText(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QString && v.toString().isEmpty();
}
}

void ctlGenericDataItem::SetGridEditorPickListFactory(ChildFactory make)
{
    GridPickFactory() = std::move(make);
}

ctlGenericDataItem::ctlGenericDataItem(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_text = new qv7dcTextBox(this);
    m_text->setObjectName(QStringLiteral("txtTextBox"));
    m_pickList = new qv7dcPickList(this);
    m_pickList->setObjectName(QStringLiteral("pklPickList"));
    m_dbPickList = new qv7dcGenericDBPickList(this);
    m_dbPickList->setObjectName(QStringLiteral("dbpPickList"));
    if (GridPickFactory()) {
        m_gridPick = GridPickFactory()(this);
        if (m_gridPick) {
            m_gridPick->setParent(this);
            m_gridPick->setObjectName(QStringLiteral("gepPickList"));
        }
    }
    m_units = new StdUnits2(this);
    m_units->setObjectName(QStringLiteral("stdUnits"));
    m_units->InitProperties(); // a new units control shows its value only once initialised
    m_emDes = new ctlEmissionDesignator(this);
    m_emDes->setObjectName(QStringLiteral("ctlEmDes"));
    m_attachment = new ctlAttachment(this);
    m_attachment->setObjectName(QStringLiteral("ctlAttachment"));

    // Child events pass on under the item's own name, or go into the grid's row.
    for (DataItemControl* c :
         std::initializer_list<DataItemControl*>{m_text, m_pickList, m_dbPickList, m_emDes, m_attachment}) {
        connect(c, &DataItemControl::UserChangedValue, this,
                [this](QWidget* child, const QString& oldText, const QString& newText) {
                    ChildChanged(child, oldText, newText);
                });
        connect(c, &DataItemControl::KeyDown, this, [this](int& keyCode, int& shift) { ChildKeyDown(keyCode, shift); });
    }
    connect(m_dbPickList, &qv7dcGenericDBPickList::TextBoxClick, this, &ctlGenericDataItem::TextBoxClick);
    if (m_gridPick && m_gridPick->metaObject()->indexOfSignal("UserChangedValue(QWidget*,QString,QString)") >= 0)
        connect(m_gridPick, SIGNAL(UserChangedValue(QWidget*,QString,QString)), this,
                SLOT(OnGridPickChanged(QWidget*,QString,QString)));
    connect(m_units, &StdUnits2::UserChangedValue, this, [this](double& newValue, double&) {
        if (GridOn())
            StoreEditorIntoRow();
        else
            emit UserChangedValue(this, ReadControlValue(m_units->Value()), newValue);
    });
    connect(m_units, &StdUnits2::UserChangedUnits, this, [this](int& units) {
        if (GridOn())
            StoreEditorIntoRow();
        else
            emit UserChangedUnits(units);
    });
    connect(m_units, &StdUnits2::KeyDown, this, [this](int& keyCode, int& shift) { ChildKeyDown(keyCode, shift); });

    // The value grid: one column of values (and the units beside them), edited only through the
    // child laid over the current row.
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("grdValues"));
    m_grid->SetCols(2);
    m_grid->SetFixedRows(0);
    m_grid->SetFixedCols(0);
    m_grid->SetRows(1);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->SetWordWrap(false);
    m_grid->SetColWidth(1, kUnitsColumnTwips);
    m_grid->SetColWidth(0, qMax(0, m_grid->PixelsToTwipsX(m_grid->width()) - kUnitsColumnTwips));
    m_grid->SetColAlignment(0, int(Qt::AlignRight | Qt::AlignVCenter));
    m_grid->SetBackColorBkg(qint32(DataItemColor::WindowBackground));
    m_grid->SetEditable(FlexGrid::EditNone);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->hide();
    connect(m_grid, &FlexGrid::BeforeRowColChange, this, [this](int oldRow, int, int newRow, int, bool&) {
        if (GridOn() && oldRow != newRow && !m_loading)
            SimulateLostFocus(); // the editor's change goes into the row being left
    });
    connect(m_grid, &FlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (GridOn() && oldRow != newRow && !m_loading)
            LoadEditorFromRow();
    });
    connect(m_grid, &FlexGrid::AfterScroll, this, [this](int, int, int, int) {
        if (GridOn())
            PositionEditor();
    });
    connect(m_grid, &FlexGrid::GotFocus, this, [this] { Utilities::TrySetFocus(CurrentControl()); });

    setControlType(QStringLiteral("EDITBOX"));
    SetOn(All(), "LabelVisible", false);
    SetOn(AllBut(m_units), "ClassificationVisible", false);
    m_blank = m_units->BlankValue();
    m_undefined = m_units->Undefined();
    for (QWidget* w : std::initializer_list<QWidget*>{m_pickList, m_dbPickList, m_emDes, m_units})
        w->setEnabled(false);
    m_attachment->setControlEnabled(false);
    m_attachment->setStorageFolder(QString());
    m_maxRows = 1;
    Layout();
}

ctlGenericDataItem::~ctlGenericDataItem() = default;

QList<QWidget*> ctlGenericDataItem::All() const
{
    QList<QWidget*> out{m_text, m_pickList, m_dbPickList};
    if (m_gridPick)
        out.append(m_gridPick);
    out << m_units << m_emDes << m_attachment;
    return out;
}

QList<QWidget*> ctlGenericDataItem::AllBut(QWidget* left) const
{
    QList<QWidget*> out = All();
    out.removeAll(left);
    return out;
}

QList<QWidget*> ctlGenericDataItem::AllButUnits() const
{
    return AllBut(m_units);
}

QWidget* ctlGenericDataItem::AttachmentChild() const
{
    return m_attachment;
}

QWidget* ctlGenericDataItem::CurrentControl() const
{
    for (QWidget* w : All())
        if (w->objectName() == m_current)
            return w;
    return nullptr;
}

void ctlGenericDataItem::setControlType(const QString& NewType)
{
    m_controlType = NewType.toUpper();
    QWidget* previous = CurrentControl();
    QWidget* chosen = nullptr;
    const QString& t = m_controlType;
    if (t == QLatin1String("EDITBOX") || t == QLatin1String("MEMOBOX"))
        chosen = m_text;
    else if (t == QLatin1String("PICKLIST"))
        chosen = m_pickList;
    else if (t == QLatin1String("FIXEDDBPICKLIST") || t == QLatin1String("DBPICKLIST"))
        chosen = m_dbPickList;
    else if (t == QLatin1String("GRIDEDITORPICKLIST"))
        chosen = m_gridPick ? m_gridPick : static_cast<QWidget*>(m_text);
    else if (t == QLatin1String("STDUNITS2"))
        chosen = m_units;
    else if (t == QLatin1String("EMDES"))
        chosen = m_emDes;
    else if (t == QLatin1String("ATTACHMENT"))
        chosen = m_attachment;
    else {
        chosen = m_text;
        m_controlType = QStringLiteral("EDITBOX");
    }
    if (chosen == m_gridPick)
        LateBinding::Set(m_gridPick, "ConfigName", m_configName);
    auto enable = [this](QWidget* w, bool on) {
        if (w == m_attachment)
            m_attachment->setControlEnabled(on);
        else
            w->setEnabled(on);
    };
    chosen->setVisible(true);
    enable(chosen, true);
    for (QWidget* w : All())
        if (w != chosen)
            enable(w, false);
    m_current = chosen->objectName();
    chosen->setVisible(true);
    enable(chosen, isEnabled());
    chosen->setFocusPolicy(isEnabled() ? Qt::StrongFocus : Qt::NoFocus);
    if (previous && previous != chosen) {
        previous->setVisible(false);
        enable(previous, false);
        previous->setFocusPolicy(Qt::NoFocus);
    }
    for (QWidget* w : All())
        if (w != chosen)
            w->setVisible(false);
    Layout();
}

// ---- layout -----------------------------------------------------------------------------------

void ctlGenericDataItem::Layout()
{
    QWidget* current = CurrentControl();
    if (!current)
        return;
    const QFont f = parentWidget() ? parentWidget()->font() : font();
    setFont(f);
    for (QWidget* w : All()) {
        if (auto* c = qobject_cast<DataItemControl*>(w))
            c->setControlFont(f);
        else
            w->setFont(f);
    }
    m_grid->setFont(f);
    if (m_maxRows == 1) {
        // A single value stands one line high, whatever its kind; left alone a child keeps the size of
        // a blank form control and a host's short item would clip it and hide its text.
        int h = current->height();
        if (auto* item = qobject_cast<DataItemControl*>(current))
            h = item->RecommendedHeight();
        else if (current == m_units)
            h = m_units->RecommendedHeight();
        current->setGeometry(0, 0, width(), h);
        m_grid->hide();
        m_grid->setEnabled(false);
        m_grid->SetRows(1);
    } else {
        LayoutGrid();
    }
    m_grid->setFocusPolicy(Qt::NoFocus);
}

void ctlGenericDataItem::LayoutGrid()
{
    m_grid->show();
    m_grid->setEnabled(isEnabled());
    m_loading = true; // dropping rows may move the current row: that is no user's row change
    m_grid->SetRows(qMax(0, m_maxRows));
    m_loading = false;
    m_grid->setGeometry(0, 0, width(), height());
    const int line = m_grid->PixelsToTwipsY(m_grid->GridLineWidth());
    const int h = qRound(double(m_grid->PixelsToTwipsY(m_pickList->height())) - 2.0 * line);
    m_grid->SetRowHeightMin(h);
    m_grid->SetRowHeightMax(h);
    for (int r = 0; r < m_grid->Rows(); ++r)
        m_grid->SetRowHeight(r, h);
    const bool inner = m_grid->Rows() >= 3;
    const int outerW = m_grid->PixelsToTwipsX(m_grid->width());
    const int innerW = m_grid->PixelsToTwipsX(m_grid->viewport()->width() > 0 && inner
                                                  ? m_grid->width() - 2 * m_grid->frameWidth() -
                                                        m_grid->verticalScrollBar()->sizeHint().width()
                                                  : m_grid->width());
    const int W = inner ? innerW : outerW;
    if (IsUnits()) {
        m_grid->SetCols(2);
        const int unitsW = m_grid->PixelsToTwipsX(m_units->UnitsWidth()); // the control measures in pixels
        m_grid->SetColWidth(1, unitsW);
        m_grid->SetColWidth(0, qMax(0, W - unitsW));
    } else {
        m_grid->SetCols(1);
        m_grid->SetColWidth(0, W);
    }
    if (QWidget* editor = CurrentControl()) {
        const int editorW = inner ? TwipsToPixels(innerW + 20) : m_grid->width();
        editor->setGeometry(0, editor->y(), editorW, editor->height());
        editor->raise();
    }
    ColourRows();
    LoadEditorFromRow();
}

void ctlGenericDataItem::ColourRows()
{
    const uint c = UserChanged() ? ModifiedValidColor() : UnmodifiedColor();
    for (int r = 0; r < m_grid->Rows(); ++r)
        m_grid->SetCell(FlexGrid::CellForeColor, r, 0, qint32(c));
}

void ctlGenericDataItem::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Layout();
}

void ctlGenericDataItem::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    Utilities::TrySetFocus(CurrentControl());
}

// ---- child events -------------------------------------------------------------------------------

void ctlGenericDataItem::ChildChanged(QWidget*, const QVariant& oldValue, const QVariant& newValue)
{
    if (GridOn())
        StoreEditorIntoRow();
    else
        emit UserChangedValue(this, oldValue, newValue);
}

void ctlGenericDataItem::OnGridPickChanged(QWidget* Control, const QString& OldText, const QString& NewText)
{
    ChildChanged(Control, OldText, NewText);
}

void ctlGenericDataItem::ChildKeyDown(int& keyCode, int& shift)
{
    if (m_grid->isHidden()) {
        emit KeyDown(keyCode, shift);
        return;
    }
    if (m_grid->Rows() <= 1 || (shift & ~1) != 0)
        return;
    int target = 0;
    if (keyCode == 40) {
        keyCode = 0;
        target = m_grid->Row() + 1;
        if (target >= m_grid->Rows())
            return;
    } else if (keyCode == 38) {
        keyCode = 0;
        target = m_grid->Row() - 1;
        if (target < 0)
            return;
    } else {
        return;
    }
    m_grid->SetRow(target);
    m_grid->ShowCell(target, 0);
    Layout();
}

// ---- the value grid ---------------------------------------------------------------------------------

int ctlGenericDataItem::GridRow(int row) const
{
    if (row < 1 || row > m_grid->Rows())
        throw VbError(381, QStringLiteral("Subscript out of range"));
    return row - 1;
}

void ctlGenericDataItem::PositionEditor()
{
    QWidget* editor = CurrentControl();
    if (!editor)
        return;
    const int row = m_grid->Row();
    if (row < m_grid->TopRow()) {
        editor->move(editor->x(), -TwipsToPixels(10000));
        return;
    }
    const int top = m_grid->Cell(FlexGrid::CellTop, row, 0).toInt() +
                    m_grid->PixelsToTwipsY(m_grid->GridLineWidth());
    editor->move(editor->x(), m_grid->y() + m_grid->TwipsToPixelsY(top));
}

void ctlGenericDataItem::LoadEditorFromRow()
{
    const int row = m_grid->Row();
    if (row < 0 || row >= m_grid->Rows())
        return;
    const bool changed = UserChanged();
    PositionEditor();
    if (IsUnits()) {
        if (m_units->IsTwoValuedKind(m_units->Kind()))
            setValue2(m_grid->RowData(row));
        const Variant units = m_grid->Cols() > 1 ? m_grid->Cell(FlexGrid::CellData, row, 1) : Variant();
        setDefaultDisplayUnits(IsEmpty(units) || IsNull(units) || IsBlankText(units) ? 0 : CLng(units));
    }
    setText(m_grid->TextMatrix(row, 0));
    setValue(m_grid->Cell(FlexGrid::CellData, row, 0));
    SetOn(All(), "UserChanged", changed);
}

void ctlGenericDataItem::StoreEditorIntoRow()
{
    const int row = m_grid->Row();
    if (row < 0 || row >= m_grid->Rows())
        return;
    const QString newText = Text();
    const QString oldText = m_grid->TextMatrix(row, 0);
    m_grid->SetCell(FlexGrid::CellData, row, 0, Variant(Value()));
    m_grid->SetTextMatrix(row, 0, newText);
    if (IsUnits()) {
        if (m_units->IsTwoValuedKind(m_units->Kind()))
            m_grid->SetRowData(row, Variant(Value2()));
        const Variant stored = m_grid->Cols() > 1 ? m_grid->Cell(FlexGrid::CellData, row, 1) : Variant();
        const int oldUnits = IsEmpty(stored) || IsNull(stored) || IsBlankText(stored) ? 0 : CLng(stored);
        int newUnits = m_units->Units();
        if (m_grid->Cols() > 1) {
            m_grid->SetCell(FlexGrid::CellData, row, 1, newUnits);
            m_grid->SetTextMatrix(row, 1, m_units->UnitsToAbbr(newUnits));
        }
        if (oldUnits != newUnits)
            emit UserChangedUnits(newUnits);
    }
    m_grid->SetCell(FlexGrid::CellForeColor, row, 0, qint32(UserChanged() ? ModifiedValidColor() : UnmodifiedColor()));
    if (newText != oldText)
        emit UserChangedValue(CurrentControl(), oldText, newText);
}

void ctlGenericDataItem::setMaxRows(int MaxItems)
{
    m_maxRows = MaxItems;
    Layout();
}

int ctlGenericDataItem::RowHeight() const
{
    return qRound(double(TwipsFromPixels(m_pickList->height())));
}

QVariant ctlGenericDataItem::Cell(int CellProperties, int Row, int Col) const
{
    return m_grid->Cell(CellProperties, Row, Col);
}

void ctlGenericDataItem::SetCell(int CellProperties, int Row, int Col, const QVariant& Value)
{
    m_grid->SetCell(CellProperties, Row, Col, Value);
}

int ctlGenericDataItem::Rows() const
{
    return m_grid->Rows();
}

int ctlGenericDataItem::Row() const
{
    return m_grid->Row() + 1;
}

void ctlGenericDataItem::setRow(int NewRow)
{
    m_grid->SetRow(qMin(NewRow, m_grid->Rows()) - 1);
}

int ctlGenericDataItem::Cols() const
{
    return m_grid->Cols();
}

QVariant ctlGenericDataItem::GridValue(int Row) const
{
    if (!GridOn())
        return Value();
    return m_grid->Cell(FlexGrid::CellData, GridRow(Row), 0);
}

void ctlGenericDataItem::SetGridValue(int Row, const QVariant& NewValue)
{
    if (!GridOn()) {
        setValue(NewValue);
        return;
    }
    const int r = GridRow(Row);
    m_grid->SetCell(FlexGrid::CellData, r, 0, NewValue);
    if (r == m_grid->Row())
        LoadEditorFromRow();
}

QVariant ctlGenericDataItem::GridValue2(int Row) const
{
    if (!GridOn())
        return Value2();
    return m_grid->RowData(GridRow(Row));
}

void ctlGenericDataItem::SetGridValue2(int Row, const QVariant& NewValue)
{
    if (!GridOn()) {
        setValue2(NewValue);
        return;
    }
    const int r = GridRow(Row);
    m_grid->SetRowData(r, NewValue);
    if (r == m_grid->Row())
        LoadEditorFromRow();
}

QString ctlGenericDataItem::GridText(int Row) const
{
    if (!GridOn())
        return Text();
    return m_grid->TextMatrix(GridRow(Row), 0);
}

void ctlGenericDataItem::SetGridText(int Row, const QString& NewText)
{
    if (!GridOn()) {
        setText(NewText);
        return;
    }
    const int r = GridRow(Row);
    m_grid->SetTextMatrix(r, 0, NewText);
    if (r == m_grid->Row())
        LoadEditorFromRow();
}

QString ctlGenericDataItem::GridText2(int Row) const
{
    if (!GridOn())
        return Text2();
    return m_grid->TextMatrix(GridRow(Row), 0);
}

void ctlGenericDataItem::SetGridText2(int Row, const QString& NewText)
{
    if (!GridOn()) {
        setText2(NewText);
        return;
    }
    SetGridText(Row, NewText);
}

int ctlGenericDataItem::GridUnits(int Row) const
{
    if (!GridOn() || m_grid->Cols() < 2)
        return Units();
    const Variant v = m_grid->Cell(FlexGrid::CellData, GridRow(Row), 1);
    return IsEmpty(v) || IsNull(v) || IsBlankText(v) ? 0 : CLng(v);
}

void ctlGenericDataItem::SetGridUnits(int Row, int NewUnits)
{
    if (!GridOn()) {
        setDefaultDisplayUnits(NewUnits);
        return;
    }
    if (m_grid->Cols() <= 1)
        return;
    const int r = GridRow(Row);
    m_grid->SetCell(FlexGrid::CellData, r, 1, NewUnits);
    m_grid->SetTextMatrix(r, 1, m_units->UnitsToAbbr(NewUnits));
    if (r == m_grid->Row())
        LoadEditorFromRow();
}

// ---- members reaching the children ----------------------------------------------------------------

void ctlGenericDataItem::SetOn(const QList<QWidget*>& controls, const char* name, const QVariant& value)
{
    for (QWidget* w : controls)
        if (Has(w, name))
            w->setProperty(name, value);
}

void ctlGenericDataItem::SetColour(const char* name, uint c)
{
    SetOn(All(), name, c);
    ColourRows();
}

clsDD_Dsp* ctlGenericDataItem::DD_Dsp() const { return m_dbPickList->DD_Dsp(); }

void ctlGenericDataItem::setDD_Dsp(clsDD_Dsp* NewDD)
{
    m_dbPickList->setDD_Dsp(NewDD);
    if (m_gridPick)
        LateBinding::Set(m_gridPick, "DD_Dsp", QVariant::fromValue(static_cast<QObject*>(NewDD)));
}

QObject* ctlGenericDataItem::DD_DspObject() const { return DD_Dsp(); }

void ctlGenericDataItem::setDD_DspObject(QObject* NewDD)
{
    auto* dd = qobject_cast<clsDD_Dsp*>(NewDD);
    m_dbPickList->setDD_Dsp(dd);
    if (NewDD && !dd)
        throw VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch"));
    if (m_gridPick)
        LateBinding::Set(m_gridPick, "DD_Dsp", QVariant::fromValue(NewDD));
}

ConnectionPtr ctlGenericDataItem::DbConnection() const { return m_dbPickList->DbConnection(); }

void ctlGenericDataItem::setDbConnection(const ConnectionPtr& c)
{
    m_dbPickList->setDbConnection(c);
    if (m_gridPick)
        LateBinding::Set(m_gridPick, "DbConnection", QVariant::fromValue(c));
}

QString ctlGenericDataItem::Label() const { return m_text->Label(); }
bool ctlGenericDataItem::LabelVisible() const { return m_text->LabelVisible(); }
bool ctlGenericDataItem::DottedLabel() const { return m_text->DottedLabel(); }
bool ctlGenericDataItem::AllowBlank() const { return m_text->AllowBlank(); }
bool ctlGenericDataItem::AllowZero() const { return m_text->AllowZero(); }
QString ctlGenericDataItem::AllowedChars() const { return m_text->AllowedChars(); }
bool ctlGenericDataItem::BoundsCheck() const { return m_text->BoundsCheck(); }
double ctlGenericDataItem::BoundsMin() const { return m_text->BoundsMin(); }
double ctlGenericDataItem::BoundsMax() const { return m_text->BoundsMax(); }
uint ctlGenericDataItem::UnmodifiedColor() const { return m_text->UnmodifiedColor(); }
uint ctlGenericDataItem::ModifiedValidColor() const { return m_text->ModifiedValidColor(); }
uint ctlGenericDataItem::InvalidColor() const { return m_text->InvalidColor(); }
bool ctlGenericDataItem::Locked() const { return m_text->Locked(); }
bool ctlGenericDataItem::AllowTopSecret() const { return m_text->AllowTopSecret(); }
QFont ctlGenericDataItem::ItemFont() const { return m_text->Font(); }
void ctlGenericDataItem::setItemFont(const QFont& f) { m_text->setControlFont(f); }

bool ctlGenericDataItem::ItemVisible() const
{
    return !m_text->isHidden() || (CurrentControl() && !CurrentControl()->isHidden());
}

void ctlGenericDataItem::setItemVisible(bool v)
{
    // Only the current child is ever shown: the others stay hidden under it.
    if (QWidget* c = CurrentControl())
        c->setVisible(v);
}

void ctlGenericDataItem::setLocked(bool v)
{
    m_text->setLocked(v);
    m_dbPickList->setLocked(v);
    if (m_gridPick)
        LateBinding::Set(m_gridPick, "Locked", v);
}

void ctlGenericDataItem::setMinLen(short v)
{
    QList<QWidget*> reached = AllBut(m_units);
    reached.removeAll(m_attachment);
    SetOn(reached, "MinLen", QVariant::fromValue(v));
}

bool ctlGenericDataItem::ClassificationVisible() const
{
    QWidget* c = IsUnits() ? m_text : CurrentControl();
    return c ? c->property("ClassificationVisible").toBool() : false;
}

QString ctlGenericDataItem::Classification() const
{
    if (IsUnits() || !CurrentControl())
        return QString();
    return CurrentControl()->property("Classification").toString();
}

void ctlGenericDataItem::setClassification(const QString& v)
{
    if (!IsUnits() && CurrentControl())
        CurrentControl()->setProperty("Classification", v);
}

QString ctlGenericDataItem::Text() const
{
    QWidget* c = CurrentControl();
    return c ? c->property("Text").toString() : QString();
}

void ctlGenericDataItem::setText(const QString& v)
{
    if (QWidget* c = CurrentControl())
        c->setProperty("Text", v);
}

QString ctlGenericDataItem::Text2() const
{
    return IsUnits() ? m_units->Text2() : QString();
}

void ctlGenericDataItem::setText2(const QString& v)
{
    if (IsUnits())
        m_units->SetText2(v);
}

QVariant ctlGenericDataItem::ReadControlValue(const QVariant& v) const
{
    return Normalised(v);
}

QVariant ctlGenericDataItem::Normalised(const QVariant& v) const
{
    if (IsEmpty(v) || IsNull(v))
        return QString();
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::memcmp(&d, &m_blank, sizeof d) == 0 || d == m_undefined)
            return QString();
    }
    return v;
}

QVariant ctlGenericDataItem::Value() const
{
    if (IsUnits())
        return ReadControlValue(m_units->Value());
    QWidget* c = CurrentControl();
    if (auto* d = qobject_cast<DataItemControl*>(c))
        return ReadControlValue(d->Value());
    return c ? ReadControlValue(LateBinding::Get(c, "Value")) : QVariant(QString());
}

void ctlGenericDataItem::setValue(const QVariant& value)
{
    QVariant v = Normalised(value);
    if (IsUnits()) {
        if (IsBlankText(v)) {
            m_units->SetValue(m_blank);
            return;
        }
        const int kind = m_units->Kind();
        if (kind == ukDate || kind == ukDateTime || kind == ukTime)
            m_units->SetValue(CDbl(v));
        else
            m_units->SetValue(Val(CStr(v)));
        return;
    }
    QWidget* c = CurrentControl();
    if (auto* d = qobject_cast<DataItemControl*>(c))
        d->setValue(v);
    else if (c)
        LateBinding::Set(c, "Value", v);
}

QVariant ctlGenericDataItem::Value2() const
{
    return IsUnits() ? ReadControlValue(m_units->Value2()) : QVariant(QString());
}

void ctlGenericDataItem::setValue2(const QVariant& value)
{
    if (!IsUnits())
        return;
    const QVariant v = Normalised(value);
    m_units->SetValue2(IsBlankText(v) ? m_blank : CDbl(v));
}

bool ctlGenericDataItem::SetControlValue(QObject* control, const QVariant& value)
{
    QVariant v = Normalised(value);
    if (auto* u = qobject_cast<StdUnits2*>(control)) {
        u->SetValue(IsBlankText(v) ? m_blank : Val(CStr(v)));
        return true;
    }
    if (auto* c = qobject_cast<DataItemControl*>(control))
        c->setValue(v);
    else if (control)
        LateBinding::Set(control, "Value", v);
    return true;
}

bool ctlGenericDataItem::Enabled() const
{
    QWidget* c = CurrentControl();
    if (c == m_attachment)
        return m_attachment->Enabled();
    return (c ? c : m_text)->isEnabled();
}

void ctlGenericDataItem::setItemEnabled(bool v)
{
    setEnabled(v);
    for (QWidget* w : All()) {
        if (w == m_attachment)
            m_attachment->setControlEnabled(v);
        else
            w->setEnabled(v);
    }
    m_grid->setEnabled(v && GridOn());
}

bool ctlGenericDataItem::UserChanged() const
{
    QWidget* c = CurrentControl();
    return c ? c->property("UserChanged").toBool() : false;
}

void ctlGenericDataItem::setUserChanged(bool v)
{
    SetOn(All(), "UserChanged", v);
    ColourRows();
}

short ctlGenericDataItem::MaxLen() const
{
    return IsUnits() || !CurrentControl() ? 0 : short(CurrentControl()->property("MaxLen").toInt());
}

short ctlGenericDataItem::MinLen() const
{
    return IsUnits() || !CurrentControl() ? 0 : short(CurrentControl()->property("MinLen").toInt());
}

short ctlGenericDataItem::MaxLength() const
{
    if (m_controlType != QLatin1String("EDITBOX") && m_controlType != QLatin1String("EMDES"))
        return 0;
    QWidget* c = CurrentControl();
    return c ? short(c->property("MaxLength").toInt()) : 0;
}

void ctlGenericDataItem::setMaxLength(short v)
{
    SetOn({m_text, m_emDes, m_attachment}, "MaxLength", int(v));
}

void ctlGenericDataItem::setItemToolTipText(const QString& v)
{
    // A child without the member of its own takes the tip as any widget does.
    for (QWidget* w : AllBut(m_attachment)) {
        if (Has(w, "ToolTipText"))
            w->setProperty("ToolTipText", v);
        else
            w->setToolTip(v);
    }
}

QString ctlGenericDataItem::ItemToolTipText() const
{
    QWidget* c = CurrentControl();
    return c ? c->toolTip() : QString();
}

short ctlGenericDataItem::ValueWidth() const
{
    QWidget* c = CurrentControl();
    return c ? short(c->property("ValueWidth").toInt()) : 0;
}

QString ctlGenericDataItem::SelText() const
{
    if (IsUnits())
        return m_units->Text();
    QWidget* c = CurrentControl();
    return c ? c->property("SelText").toString() : QString();
}

void ctlGenericDataItem::setSelText(const QString& v)
{
    if (IsUnits())
        m_units->SetText(v);
    else if (QWidget* c = CurrentControl())
        c->setProperty("SelText", v);
}

int ctlGenericDataItem::SelStart() const
{
    QWidget* c = CurrentControl();
    return IsUnits() || !c ? 0 : c->property("SelStart").toInt();
}

void ctlGenericDataItem::setSelStart(int v)
{
    if (QWidget* c = CurrentControl(); c && !IsUnits())
        c->setProperty("SelStart", v);
}

int ctlGenericDataItem::SelLength() const
{
    QWidget* c = CurrentControl();
    return IsUnits() || !c ? 0 : c->property("SelLength").toInt();
}

void ctlGenericDataItem::setSelLength(int v)
{
    if (QWidget* c = CurrentControl(); c && !IsUnits())
        c->setProperty("SelLength", v);
}

short ctlGenericDataItem::Alignment() const
{
    if (m_controlType == QLatin1String("PICKLIST"))
        return 0;
    QWidget* c = CurrentControl();
    return c ? short(c->property("Alignment").toInt()) : 0;
}

void ctlGenericDataItem::setAlignment(short v)
{
    if (IsUnits())
        m_units->SetAlignment(v);
}

QString ctlGenericDataItem::Version() const
{
    QWidget* c = CurrentControl();
    return c ? c->property("Version").toString() : QString();
}

bool ctlGenericDataItem::IsValid() const
{
    QString ignored;
    QWidget* c = CurrentControl();
    if (auto* d = qobject_cast<DataItemControl*>(c))
        return d->IsValid(ignored);
    if (c == m_units)
        return m_units->IsValid(ignored);
    return true;
}

void ctlGenericDataItem::SimulateLostFocus()
{
    QWidget* c = CurrentControl();
    if (c == m_units)
        m_units->SimulateLostFocus();
    else if (auto* d = qobject_cast<DataItemControl*>(c))
        d->SimulateLostFocus();
    else if (c)
        LateBinding::Call(c, "SimulateLostFocus");
    if (m_maxRows != 1)
        StoreEditorIntoRow();
}

// ---- units ------------------------------------------------------------------------------------------

int ctlGenericDataItem::Kind() const { return m_units->Kind(); }
void ctlGenericDataItem::setKind(int v) { m_units->SetKind(v); }
int ctlGenericDataItem::ProgrammerUnits() const { return m_units->ProgrammerUnits(); }
void ctlGenericDataItem::setProgrammerUnits(int v) { m_units->SetProgrammerUnits(v); }
int ctlGenericDataItem::DefaultDisplayUnits() const { return m_units->DefaultDisplayUnits(); }
void ctlGenericDataItem::setDefaultDisplayUnits(int v) { m_units->SetDefaultDisplayUnits(v); }
int ctlGenericDataItem::Units() const { return IsUnits() ? m_units->Units() : 0; }
QString ctlGenericDataItem::UnitsCaption() const { return m_units->UnitsCaption(); }
void ctlGenericDataItem::setUnitsCaption(const QString& v) { m_units->SetUnitsCaption(v); }
int ctlGenericDataItem::UnitsWidth() const { return m_units->UnitsWidth(); }
int ctlGenericDataItem::SpheroidCode() const { return m_units->SpheroidCode(); }
void ctlGenericDataItem::setSpheroidCode(int v) { m_units->SetSpheroidCode(v); }
short ctlGenericDataItem::SignificantDigits() const { return short(m_units->SignificantDigits()); }
void ctlGenericDataItem::setSignificantDigits(short v) { m_units->SetSignificantDigits(v); }
short ctlGenericDataItem::DecimalPlaces() const { return short(m_units->DecimalPlaces()); }
void ctlGenericDataItem::setDecimalPlaces(short v) { m_units->SetDecimalPlaces(v); }
int ctlGenericDataItem::NameToKind(const QString& name) const { return m_units->NameToKind(name); }
QString ctlGenericDataItem::KindToName(int kind) const { return m_units->KindToName(kind); }
QString ctlGenericDataItem::KindToLabel(int kind) const { return m_units->KindToLabel(kind); }
int ctlGenericDataItem::NameToUnits(const QString& name) const { return m_units->NameToUnits(name); }
int ctlGenericDataItem::AbbrToUnits(const QString& abbreviation) const { return m_units->AbbrToUnits(abbreviation); }
QString ctlGenericDataItem::UnitsToAbbr(int units) const { return m_units->UnitsToAbbr(units); }
QString ctlGenericDataItem::UnitsToName(int units) const { return m_units->UnitsToName(units); }
QString ctlGenericDataItem::UnitsToDropdownName(int units) const { return m_units->UnitsToDropdownName(units); }
bool ctlGenericDataItem::IsTwoValuedDisplay(int units) const { return IsUnits() && m_units->IsTwoValuedDisplay(units); }
bool ctlGenericDataItem::IsTwoValuedKind(int kind) const { return IsUnits() && m_units->IsTwoValuedKind(kind); }
double ctlGenericDataItem::ConvertValue(double value, int fromUnits, int toUnits, int flag) const
{
    return m_units->ConvertValue(value, fromUnits, toUnits, flag);
}

// ---- table children ----------------------------------------------------------------------------------

namespace
{
void SetOnGridPick(QWidget* g, const char* name, const QVariant& v)
{
    if (g)
        LateBinding::Set(g, name, v);
}
}

void ctlGenericDataItem::setConfigName(const QString& v)
{
    m_configName = v;
    if (m_controlType == QLatin1String("GRIDEDITORPICKLIST"))
        SetOnGridPick(m_gridPick, "ConfigName", v);
}

QString ctlGenericDataItem::Table() const { return m_dbPickList->Table(); }
void ctlGenericDataItem::setTable(const QString& v) { m_dbPickList->setTable(v); SetOnGridPick(m_gridPick, "Table", v); }
QString ctlGenericDataItem::DisplayFields() const { return m_dbPickList->DisplayFields(); }
void ctlGenericDataItem::setDisplayFields(const QString& v) { m_dbPickList->setDisplayFields(v); }
QString ctlGenericDataItem::DisplayHeaders() const { return m_dbPickList->DisplayHeaders(); }
void ctlGenericDataItem::setDisplayHeaders(const QString& v) { m_dbPickList->setDisplayHeaders(v); }
QString ctlGenericDataItem::DisplayWidths() const { return m_dbPickList->DisplayWidths(); }
void ctlGenericDataItem::setDisplayWidths(const QString& v) { m_dbPickList->setDisplayWidths(v); }
QString ctlGenericDataItem::Filters() const { return m_dbPickList->Filters(); }
void ctlGenericDataItem::setFilters(const QString& v) { m_dbPickList->setFilters(v); }
QString ctlGenericDataItem::ReturnField() const { return m_dbPickList->ReturnField(); }
void ctlGenericDataItem::setReturnField(const QString& v) { m_dbPickList->setReturnField(v); SetOnGridPick(m_gridPick, "ReturnField", v); }
QString ctlGenericDataItem::BoundField() const { return m_dbPickList->BoundField(); }
void ctlGenericDataItem::setBoundField(const QString& v) { m_dbPickList->setBoundField(v); SetOnGridPick(m_gridPick, "BoundField", v); }
bool ctlGenericDataItem::Distinct() const { return m_dbPickList->Distinct(); }
void ctlGenericDataItem::setDistinct(bool v) { m_dbPickList->setDistinct(v); SetOnGridPick(m_gridPick, "Distinct", v); }
bool ctlGenericDataItem::PickOnly() const { return m_dbPickList->PickOnly(); }
void ctlGenericDataItem::setPickOnly(bool v) { m_dbPickList->setPickOnly(v); SetOnGridPick(m_gridPick, "PickOnly", v); }
QString ctlGenericDataItem::ChooseString() const { return m_dbPickList->ChooseString(); }
void ctlGenericDataItem::setChooseString(const QString& v) { m_dbPickList->setChooseString(v); SetOnGridPick(m_gridPick, "ChooseString", v); }
bool ctlGenericDataItem::AllowAdd() const { return m_dbPickList->AllowAdd(); }
void ctlGenericDataItem::setAllowAdd(bool v) { m_dbPickList->setAllowAdd(v); SetOnGridPick(m_gridPick, "AllowAdd", v); }
bool ctlGenericDataItem::AllowDelete() const { return m_dbPickList->AllowDelete(); }
void ctlGenericDataItem::setAllowDelete(bool v) { m_dbPickList->setAllowDelete(v); SetOnGridPick(m_gridPick, "AllowDelete", v); }
bool ctlGenericDataItem::AllowModify() const { return m_dbPickList->AllowModify(); }
void ctlGenericDataItem::setAllowModify(bool v) { m_dbPickList->setAllowModify(v); SetOnGridPick(m_gridPick, "AllowModify", v); }

bool ctlGenericDataItem::PickList()
{
    if (m_controlType == QLatin1String("DBPICKLIST"))
        return m_dbPickList->PickList();
    if (m_controlType == QLatin1String("GRIDEDITORPICKLIST") && m_gridPick) {
        Variant result;
        return LateBinding::Call(m_gridPick, "PickList", &result) && result.toBool();
    }
    return false;
}

QString ctlGenericDataItem::GetValueByFieldName(const QString& fieldName)
{
    if (m_controlType == QLatin1String("DBPICKLIST"))
        return m_dbPickList->GetValueByFieldName(fieldName);
    if (m_controlType == QLatin1String("GRIDEDITORPICKLIST") && m_gridPick) {
        QVariantList args{fieldName};
        Variant result;
        if (LateBinding::Call(m_gridPick, "GetValueByFieldName", args, &result))
            return result.toString();
    }
    return QString();
}

// ---- fixed pick list and emission designator ----------------------------------------------------------

QString ctlGenericDataItem::List() const { return m_pickList->List(); }
void ctlGenericDataItem::setList(const QString& v) { m_pickList->setList(v); }
QString ctlGenericDataItem::ListXlat() const { return m_pickList->ListXlat(); }
void ctlGenericDataItem::setListXlat(const QString& v) { m_pickList->setListXlat(v); }

QString ctlGenericDataItem::DisplayXlat() const
{
    return m_pickList->DisplayXlat() ? QStringLiteral("True") : QStringLiteral("False");
}

void ctlGenericDataItem::setDisplayXlat(const QString& v)
{
    const QString t = v.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        m_pickList->setDisplayXlat(true);
        return;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        m_pickList->setDisplayXlat(false);
        return;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        throw VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch"));
    m_pickList->setDisplayXlat(d != 0);
}

int ctlGenericDataItem::RecommendedHeight() const
{
    return TwipsFromPixels(m_pickList->RecommendedHeight());
}

bool ctlGenericDataItem::TxRadar() const { return m_emDes->TxRadar(); }
void ctlGenericDataItem::setTxRadar(bool v) { m_emDes->setTxRadar(v); }
QString ctlGenericDataItem::DisallowedEmissionDesignators() const { return m_emDes->DisallowedEmissionDesignators(); }
void ctlGenericDataItem::setDisallowedEmissionDesignators(const QString& v) { m_emDes->setDisallowedEmissionDesignators(v); }
