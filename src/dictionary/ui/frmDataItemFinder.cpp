/*
 * Shows the dictionary's entities and their items as an outline grid, to search or, in query mode,
 * to pick one item. Setup reads the properties set before it and builds the tree depth first
 * through AddEntityRow and AddEntityChildren, which call each other; the tree exists only as row
 * order plus outline level. Hidden columns carry the entity, field and table of a row, and the
 * search, the preselection and OnOk read them. A search ends in AfterFind, which opens the nodes
 * around the hit, and OnOk copies the keys of the current row into the selection.
 */
#include "dictionary/ui/frmDataItemFinder.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

namespace {

// The order is relied on: the header list in Setup follows it, and AutoSize there takes the range
// from colNode to colBlock. The first three columns are hidden keys. A new column goes before
// colCount, with a header of its own.
enum Column { colEntity, colField, colTable, colNode, colItem, colDescription, colPage, colBlock, colCount };

constexpr qint32 kGreyText = qint32(0x80000011u);   // the system's grey-text colour
// Bits of the shift argument, tested with &, so another modifier held at the same time does not
// matter.
constexpr int kShiftMask = 1, kAltMask = 4;
constexpr int kLeftButton = 1, kRightButton = 2;
constexpr int kKeyLeft = 37, kKeyRight = 39;

// Null and empty fields both become an empty string, because CStr is meant for real values and the
// grid cells need text.
QString Text(const RecordsetPtr& rs, const char* field)
{
    const Variant v = rs->Fields(QString::fromLatin1(field)).Value();
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

}  // namespace

frmDataItemFinder::frmDataItemFinder(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmDataItemFinder"));
    setWindowTitle(QStringLiteral("Data Item Finder"));
    // Without a close button the dialog is left through OK, or through Cancel or Esc, which both
    // end in reject.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"), 9);
    setFont(font);

    m_lblSearch = new QLabel(QStringLiteral("&Search:"), this);
    m_txtFind = new QLineEdit(this);
    m_txtFind->setObjectName(QStringLiteral("txtFind"));
    m_lblSearch->setBuddy(m_txtFind);
    m_cmdFindFirst = new QPushButton(QStringLiteral("Find &First"), this);
    m_cmdFindNext = new QPushButton(QStringLiteral("Find Ne&xt"), this);
    m_chkDescriptions = new QCheckBox(QStringLiteral("Show &Descriptions"), this);
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("grdDataItems"));
    m_txtDescription = new QPlainTextEdit(this);
    m_txtDescription->setObjectName(QStringLiteral("txtDescription"));
    m_txtDescription->setReadOnly(true);
    m_txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box reads as part of the form: its page takes the form's background colour.
    QPalette description = m_txtDescription->palette();
    description.setColor(QPalette::Base, palette().color(QPalette::Window));
    m_txtDescription->setPalette(description);
    m_txtDescription->setMaximumHeight(80);
    m_cmdExpandCollapse = new QPushButton(QStringLiteral("&Expand All"), this);
    m_cmdExpandCollapse->setObjectName(QStringLiteral("cmdExpandCollapse"));
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // An auto-default button would take over Enter as soon as it gets the focus; with this off,
    // Enter stays with the default button, which eventFilter switches between Find First and OK.
    for (QPushButton* b : {m_cmdFindFirst, m_cmdFindNext, m_cmdExpandCollapse, m_cmdCancel})
        b->setAutoDefault(false);
    m_cmdOK->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_lblSearch);
    top->addWidget(m_txtFind, 1);
    top->addWidget(m_cmdFindFirst);
    top->addWidget(m_cmdFindNext);
    top->addWidget(m_chkDescriptions);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_cmdExpandCollapse);
    bottom->addStretch(1);
    bottom->addWidget(m_cmdOK);
    bottom->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_txtDescription);
    layout->addLayout(bottom);
    resize(760, 560);

    modKavloUtilities::ApplyScreenFont(this);

    // The search text is upper-cased as it is typed.
    connect(m_txtFind, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int cursor = m_txtFind->cursorPosition();
        // setText does not raise textEdited, so this does not call itself again, but it moves the
        // cursor to the end; the saved position keeps typing in the middle of the text possible.
        m_txtFind->setText(text.toUpper());
        m_txtFind->setCursorPosition(cursor);
    });
    m_txtFind->installEventFilter(this);
    connect(m_cmdFindFirst, &QPushButton::clicked, this, [this] { AfterFind(FindText(m_grid->FixedRows())); });
    connect(m_cmdFindNext, &QPushButton::clicked, this, [this] {
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        // The search goes on below the merged block of the current cell, not just one row down:
        // with rows 5 to 8 merged it starts at row 9.
        m_grid->GetMergedRange(m_grid->Row(), m_grid->Col(), r1, c1, r2, c2);
        AfterFind(FindText(r2 + 1));
    });
    connect(m_chkDescriptions, &QCheckBox::toggled, this,
            [this](bool on) { m_grid->SetColHidden(colDescription, !on); });
    connect(m_cmdExpandCollapse, &QPushButton::clicked, this, &frmDataItemFinder::OnExpandCollapse);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmDataItemFinder::OnOk);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmDataItemFinder::OnCancel);
    connect(m_grid, &FlexGrid::DblClick, this, &frmDataItemFinder::OnDoubleClick);
    connect(m_grid, &FlexGrid::MouseDown, this,
            [this](int button, int shift, double, double) { OnMouseDown(button, shift); });
    connect(m_grid, &FlexGrid::KeyDown, this, &frmDataItemFinder::OnKeyDown);
    // A move within the same row leaves the description alone, since it depends on the row only.
    connect(m_grid, &FlexGrid::AfterRowColChange, this,
            [this](int oldRow, int, int newRow, int) {
                if (oldRow != newRow)
                    ShowDescription(newRow);
            });
}

bool frmDataItemFinder::eventFilter(QObject* watched, QEvent* event)
{
    // While the search box has the focus, Enter finds instead of closing.
    if (watched == m_txtFind && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool searching = event->type() == QEvent::FocusIn;
        m_cmdFindFirst->setDefault(searching);
        m_cmdOK->setDefault(!searching);
    }
    return QDialog::eventFilter(watched, event);
}

// With one fixed row and ten rows in all, rows 1 to 9 qualify. It guards the uses of the current
// row, which can be the heading or lie outside the grid.
bool frmDataItemFinder::IsDataRow(int row) const
{
    return row >= m_grid->FixedRows() && row < m_grid->Rows();
}

// Call it after the dictionary, root entity, query mode and preselection are set, because it reads
// them all while building. It can be called again to rebuild the grid, as OnMouseDown does after a
// dictionary edit.
void frmDataItemFinder::Setup()
{
    CWaitCursor wait;
    Utilities::RestoreFormSize(this);
    setWindowTitle(m_queryMode ? QStringLiteral("Select Data Item") : QStringLiteral("Data Item Finder"));
    m_cmdCancel->setVisible(m_queryMode);
    SetCanceled(false);

    m_grid->SetRedraw(false);
    // Shrinking to the heading row throws away the tree of an earlier call; the rows are then
    // appended one by one.
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetCols(colCount);
    m_grid->SetFixedCols(0);
    const QStringList headers = {QString(), QStringLiteral("FieldName"), QStringLiteral("tableName"),
                                 QStringLiteral("Tree Node"), QStringLiteral("Data Item (Field)"),
                                 QStringLiteral("Description"), QStringLiteral("1494 Page"), QStringLiteral("1494 Block")};
    for (int c = 0; c < colCount; ++c)
        m_grid->SetTextMatrix(0, c, headers.at(c));
    m_grid->SetOutlineCol(colNode);
    for (int c : {colEntity, colField, colTable})
        m_grid->SetColHidden(c, true);
    m_grid->SetColHidden(colDescription, !m_chkDescriptions->isChecked());

    AddEntityTree();

    // Widths are fitted once the rows are in, since they depend on the cell contents; the
    // preselection below needs the finished rows too.
    m_grid->AutoSize(colNode, colBlock);
    m_grid->SetRedraw(true);
    m_grid->SetCol(colItem);
    ApplyPreselection();
}

// Adds only the root; the rest follows by recursion. Without a dictionary or a known root entity
// the grid keeps just its headings.
void frmDataItemFinder::AddEntityTree()
{
    if (!m_dd)
        return;
    RecordsetPtr root = m_dd->GetEntityInfo(m_rootEntity);
    if (!root)
        return;
    // Parent row 0 is the heading row and stands for no parent, which puts the root at level 1.
    AddEntityRow(Text(root, "Entity"), Text(root, "TableName"), root->Fields(QStringLiteral("Label")).Value(), 0);
    root->Close();
}

// True when the table's logical record is the one asked for or is related to it as child or
// parent. A table the dictionary cannot resolve counts as out of scope, so one bad entry does not
// stop the build.
bool frmDataItemFinder::InScope(const QString& table)
{
    try {
        const QString record = m_dd->TablenameToLogicalRecordName(table);
        return record == m_logicalRecordName || m_dd->IsChildLogicalRecord(m_logicalRecordName, record) ||
               m_dd->IsParentLogicalRecord(record, m_logicalRecordName);
    } catch (const VbError&) {
        return false;
    }
}

// Appends the entity and then its whole subtree, so descendants follow their entity directly. That
// order must hold, because ExpandToRow and ExpandSubtree find relatives by walking rows and
// comparing levels. A parent at level 2 gives level 3.
int frmDataItemFinder::AddEntityRow(const QString& entity, const QString& table, const QVariant& label, int parentRow)
{
    const int row = m_grid->Rows();
    const int level = (parentRow == 0 ? 0 : m_grid->RowOutlineLevel(parentRow)) + 1;
    m_grid->SetRows(row + 1);
    m_grid->SetRowOutlineLevel(row, level);
    m_grid->SetTextMatrix(row, colEntity, entity);
    m_grid->SetTextMatrix(row, colTable, table);
    const QString shown = IsNull(label) || IsEmpty(label) ? entity : CStr(label);
    m_grid->SetTextMatrix(row, colNode, QLatin1Char('[') + shown + QLatin1Char(']'));
    const bool inScope = InScope(table);
    if (inScope)
        m_grid->SetCell(FlexGrid::CellFontBold, row, colNode, true);
    else
        m_grid->SetCell(FlexGrid::CellForeColor, row, colNode, kGreyText);

    // Special picks are offered under Certification only, and the root decides which: TestCase and
    // Certification get both, Location gets the geographic one, other roots none.
    if (m_queryMode && entity == QLatin1String("Certification")) {
        if (m_rootEntity == QLatin1String("TestCase") || m_rootEntity == QLatin1String("Certification"))
            AddSpecialRow(QStringLiteral("FrequencySelect"), QStringLiteral("Frequency Select"), level + 1);
        if (m_rootEntity == QLatin1String("Location") || m_rootEntity == QLatin1String("Certification") ||
            m_rootEntity == QLatin1String("TestCase"))
            AddSpecialRow(QStringLiteral("GeoSelect"), QStringLiteral("Geographic Select"), level + 1);
    }
    // The depth limit also ends the recursion when entities contain each other. With a limit of 3,
    // entities at levels 1 and 2 get items and children, while one at level 3 stays a bare node.
    if (level < m_buildDepthLimit)
        AddEntityChildren(row, !inScope);
    // Set once the children are in place, so that the state covers them. With an expand depth of 2
    // only the root starts open.
    m_grid->SetIsCollapsed(row, level < m_expandDepth ? FlexGrid::OutlineExpanded : FlexGrid::OutlineCollapsed);
    return row;
}

// The kind goes into the entity column and the field stays empty, so OnOk returns the kind as the
// selected entity. The caption in the item column is what makes the row pickable.
void frmDataItemFinder::AddSpecialRow(const QString& kind, const QString& caption, int level)
{
    const int row = m_grid->Rows();
    m_grid->SetRows(row + 1);
    m_grid->SetRowOutlineLevel(row, level);
    m_grid->SetTextMatrix(row, colEntity, kind);
    m_grid->SetTextMatrix(row, colNode, QStringLiteral("Special"));
    m_grid->SetTextMatrix(row, colItem, caption);
}

void frmDataItemFinder::AddEntityChildren(int entityRow, bool grey)
{
    const QString entity = m_grid->TextMatrix(entityRow, colEntity);
    const int level = m_grid->RowOutlineLevel(entityRow) + 1;
    // An entity out of scope shows no items of its own, but its child entities are still walked
    // below, since one of them may be in scope.
    if (!grey) {
        RecordsetPtr items = m_dd->GetItemInfoList(entity);
        for (; items && !items->IsEOF(); items->MoveNext()) {
            const int row = m_grid->Rows();
            m_grid->SetRows(row + 1);
            m_grid->SetRowOutlineLevel(row, level);
            m_grid->SetTextMatrix(row, colEntity, entity);
            m_grid->SetTextMatrix(row, colField, Text(items, "FieldName"));
            // Item rows repeat the table and node text of their entity, so each row can be read,
            // searched and looked up without going back to its parent.
            m_grid->SetTextMatrix(row, colTable, m_grid->TextMatrix(entityRow, colTable));
            m_grid->SetTextMatrix(row, colNode, m_grid->TextMatrix(entityRow, colNode));
            m_grid->SetTextMatrix(row, colItem, Text(items, "Label"));
            QString description = Text(items, "Description");
            // The second description field is only a fallback for items without the first.
            if (description.isEmpty())
                description = Text(items, "DareDescription");
            m_grid->SetTextMatrix(row, colDescription, description);
            m_grid->SetTextMatrix(row, colPage, Text(items, "Page1494"));
            m_grid->SetTextMatrix(row, colBlock, Text(items, "Block1494"));
        }
        if (items)
            items->Close();
    }
    RecordsetPtr children = m_dd->GetAllChildEntities(entity);
    for (; children && !children->IsEOF(); children->MoveNext()) {
        const QString child = Text(children, "Entity");
        // Skipped together with everything below it.
        if (child == QLatin1String("Links"))
            continue;
        // The recursion runs while this recordset is still open, so there is one open child list
        // for each level being built.
        AddEntityRow(child, Text(children, "TableName"), children->Fields(QStringLiteral("Label")).Value(), entityRow);
    }
    if (children)
        children->Close();
}

// An entity's own row and the special rows have an empty field, so a selection without a field can
// land on them. Without a match the current row stays as it is.
void frmDataItemFinder::ApplyPreselection()
{
    if (m_selectedEntity.isEmpty())
        return;
    int row = m_grid->FixedRows();
    while (row < m_grid->Rows() && m_grid->TextMatrix(row, colEntity) != m_selectedEntity)
        ++row;
    for (; row < m_grid->Rows() && m_grid->TextMatrix(row, colEntity) == m_selectedEntity; ++row) {
        if (m_grid->TextMatrix(row, colField) == m_selectedField) {
            m_grid->SetRow(row);
            ExpandToRow(row);
            m_grid->ShowCell(row, colNode);
            ShowDescription(row);
            return;
        }
    }
}

// Looks row by row and left to right, ignoring case and including the hidden columns. It does not
// wrap: from row 12 of 40 it checks rows 12 to 39. Without a hit it beeps and returns the current
// row, so AfterFind can go on as usual.
int frmDataItemFinder::FindText(int startRow)
{
    const QString search = m_txtFind->text().toUpper();
    for (int row = startRow; row < m_grid->Rows(); ++row) {
        for (int col = 0; col < colCount; ++col) {
            const QString cell = m_grid->TextMatrix(row, col).toUpper();
            // An empty search text matches the first cell that holds anything.
            if (search.isEmpty() ? !cell.isEmpty() : cell.contains(search)) {
                m_grid->SetRow(row);
                m_grid->SetCol(col);
                m_grid->ShowCell(row, col);
                return row;
            }
        }
    }
    QApplication::beep();
    return m_grid->Row();
}

void frmDataItemFinder::AfterFind(int row)
{
    m_grid->SetRow(row);
    // A hit in a hidden column (an entity, field or table name) is highlighted where its row reads.
    if (m_grid->ColHidden(m_grid->Col()))
        m_grid->SetCol(m_grid->TextMatrix(row, colItem).isEmpty() ? colNode : colItem);
    if (IsDataRow(row)) {
        // The nodes are opened before the second ShowCell, because a row inside a collapsed node
        // cannot be scrolled into view; the call in FindText came too early for that.
        ExpandToRow(row);
        m_grid->ShowCell(row, colItem);
    }
    ShowDescription(row);
}

void frmDataItemFinder::ExpandToRow(int row)
{
    // The row and every node above it: an earlier sibling's deeper rows lie between a row and its
    // parent, and stopping there would leave the row inside a collapsed node.
    int level = m_grid->RowOutlineLevel(row);
    m_grid->SetIsCollapsed(row, FlexGrid::OutlineExpanded);
    // With levels 1, 2, 3, 2, 3 and the last row as target, the 2 just above opens, the 3 and the
    // earlier 2 are passed over, and the 1 opens and ends the walk.
    for (int r = row - 1; r >= m_grid->FixedRows() && level > 1; --r) {
        if (m_grid->RowOutlineLevel(r) >= level)
            continue;
        level = m_grid->RowOutlineLevel(r);
        m_grid->SetIsCollapsed(r, FlexGrid::OutlineExpanded);
    }
}

void frmDataItemFinder::ExpandSubtree(int row)
{
    const int level = m_grid->RowOutlineLevel(row);
    m_grid->SetIsCollapsed(row, FlexGrid::OutlineExpanded);
    // Stops at the first row that is not deeper than the start: levels 2, 3, 4, 3, 2 open the
    // first four rows.
    for (int r = row + 1; r < m_grid->Rows() && m_grid->RowOutlineLevel(r) > level; ++r)
        m_grid->SetIsCollapsed(r, FlexGrid::OutlineExpanded);
}

// Reads the description column even while it is hidden; the heading row clears the box.
void frmDataItemFinder::ShowDescription(int row)
{
    m_txtDescription->setPlainText(IsDataRow(row) ? m_grid->TextMatrix(row, colDescription) : QString());
}

void frmDataItemFinder::OnOk()
{
    if (m_queryMode) {
        const int row = m_grid->Row();
        // Entity rows have no item text and so cannot be picked in query mode: the beep leaves the
        // dialog open. Outside query mode OK just closes and the selection members keep their
        // values.
        if (!IsDataRow(row) || m_grid->TextMatrix(row, colItem).isEmpty()) {
            QApplication::beep();
            return;
        }
        SetCanceled(false);
        m_selectedEntity = m_grid->TextMatrix(row, colEntity);
        m_selectedField = m_grid->TextMatrix(row, colField);
    }
    Utilities::SaveFormSize(this);
    accept();
}

void frmDataItemFinder::OnCancel()
{
    reject();
}

void frmDataItemFinder::reject()
{
    // Only this way out and OnOk store the size, as accept does not pass through here.
    Utilities::SaveFormSize(this);
    DialogBase::reject();
}

void frmDataItemFinder::OnExpandCollapse()
{
    // The tag names what the next click will do, so it and the caption must change together.
    if (m_expandTag == QLatin1String("Expand")) {
        m_grid->Outline(99);
        m_expandTag = QStringLiteral("Collapse");
        m_cmdExpandCollapse->setText(QStringLiteral("Collapse &All"));
    } else {
        m_grid->Outline(m_collapseAllLevel);
        m_expandTag = QStringLiteral("Expand");
        m_cmdExpandCollapse->setText(QStringLiteral("Expand &All"));
    }
}

void frmDataItemFinder::OnDoubleClick()
{
    const int row = m_grid->Row();
    // A double click on the headings (a divider fitting a column, say) picks nothing.
    if (!IsDataRow(row) || !IsDataRow(m_grid->MouseRow()))
        return;
    // On the tree column a double click opens or closes the node; on other columns it acts as OK,
    // which also closes the dialog outside query mode.
    if (m_grid->Col() == colNode) {
        m_grid->SetIsCollapsed(row, m_grid->IsCollapsed(row) == FlexGrid::OutlineCollapsed ? FlexGrid::OutlineExpanded
                                                                                           : FlexGrid::OutlineCollapsed);
        return;
    }
    OnOk();
}

// Shift with the left button opens everything below the row. Alt with the right button edits the
// row's dictionary entry, if editing is allowed and a dictionary is set.
void frmDataItemFinder::OnMouseDown(int button, int shift)
{
    const int row = m_grid->Row();
    if (button == kLeftButton && (shift & kShiftMask) && IsDataRow(row)) {
        ExpandSubtree(row);
        return;
    }
    if (button == kRightButton && (shift & kAltMask) && modKavloUtilities::AllowEditDictionary() && IsDataRow(row) &&
        m_dd) {
        RecordsetPtr item = m_dd->GetItemInfo(m_grid->TextMatrix(row, colEntity), m_grid->TextMatrix(row, colTable),
                                              m_grid->TextMatrix(row, colField));
        m_dd->DisplayDictionary(item, QStringLiteral("DD_Dsp_Item"));
        // Rebuilds the tree so that edited labels and descriptions show; nodes the user had opened
        // return to their starting state.
        Setup();
    }
}

// keyCode is a reference: setting it to 0 leaves the grid no key to act on. Only the tree column
// is handled, so arrow keys elsewhere move as usual.
void frmDataItemFinder::OnKeyDown(int& keyCode, int shift)
{
    const int row = m_grid->Row();
    if (m_grid->Col() != colNode || !IsDataRow(row))
        return;
    // Tested before the plain right arrow, which would otherwise catch this case too. Shift with
    // right toggles the node, left closes it, and right alone is swallowed.
    if (keyCode == kKeyRight && (shift & kShiftMask)) {
        m_grid->SetIsCollapsed(row, m_grid->IsCollapsed(row) == FlexGrid::OutlineCollapsed ? FlexGrid::OutlineExpanded
                                                                                           : FlexGrid::OutlineCollapsed);
        keyCode = 0;
    } else if (keyCode == kKeyLeft) {
        m_grid->SetIsCollapsed(row, FlexGrid::OutlineCollapsed);
        keyCode = 0;
    } else if (keyCode == kKeyRight) {
        keyCode = 0;
    }
}
