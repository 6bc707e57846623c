// frmQuery: running the query into the results grid, and the highlighted rows, which are kept
// across a re-run by their keys and handed on through the results actions and Tmp_Query.
#include "query/ui/frmQuery.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableView>

#include <functional>

#include "dictionary/clsDD_Dsp.h"
#include "editors/KeyedRecords.h"
#include "query/QueryResults.h"
#include "query/ui/QueryMapSelection.h"
#include "query/ui/QueryResultsModel.h"
#include "query/ui/ctlQueryBuilder.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"

namespace {

// Hands the grid's key and mouse events to the window.
class GridEvents : public QObject
{
public:
    // The grid passed as parent owns the filter through Qt's object tree, so the filter and the
    // handler it holds last exactly as long as the grid.
    GridEvents(QObject* parent, std::function<bool(QEvent*)> handler) : QObject(parent), m_handler(std::move(handler))
    {
    }
    // The watched object is ignored, so one handler serves both the grid and its viewport. A true
    // result stops the event before the watched widget sees it, and false lets it go on.
    bool eventFilter(QObject*, QEvent* event) override { return m_handler(event); }

private:
    std::function<bool(QEvent*)> m_handler;
};

// The actions the window owns while its results show.
const QStringList& OwnedResultActions()
{
    // UpdateResultActions takes ownership of these names and ReleaseResultActions gives them back.
    // Both walk this one list, so a name added here is taken and released in step.
    static const QStringList names{QStringLiteral("QueryGridHighlightAll"),   QStringLiteral("QueryGridExport"),
                                   QStringLiteral("QueryGridPrint"),          QStringLiteral("QueryHighlightedExport"),
                                   QStringLiteral("QueryHighlightedCompare"), QStringLiteral("QueryHighlightedReplace")};
    return names;
}

// The highlighted rows as sorted, separate intervals (the selection's ranges may overlap).
QList<std::pair<int, int>> RowIntervals(const QItemSelection& selection)
{
    // Both ends of an interval are inclusive, so a single row 7 is held as 7 to 7.
    QList<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& r : selection)
        if (r.isValid())
            ranges.append({r.top(), r.bottom()});
    // The merge below looks only at the last interval it kept, which is enough only when the
    // ranges come in order of their top row.
    std::sort(ranges.begin(), ranges.end());
    QList<std::pair<int, int>> merged;
    for (const auto& r : ranges) {
        // Touching intervals are joined as well as overlapping ones. For example 2-4, 4-6, 7-7 and
        // 8-9 end as the single interval 2-9. The larger bottom is kept because a range may lie
        // wholly inside the one before it, as 3-4 does in 1-10.
        if (!merged.isEmpty() && r.first <= merged.last().second + 1)
            merged.last().second = std::max(merged.last().second, r.second);
        else
            merged.append(r);
    }
    return merged;
}

// The commands under the results' Highlighted and Grid menus: each acts on highlighted rows or on
// the grid's rows, so none can act without them.
const char* const kHighlightedCommands[] = {
    "QueryHighlightedEditTreeView", "QueryHighlightedEdit", "QueryHighlightedExport", "QueryHighlightedPrint",
    "QueryHighlightedClone", "QueryHighlightedDelete", "QueryHighlightedReplace", "QueryHighlightedShowUsingCerts",
    "QueryHighlightedShowSimilarVersions", "QueryHighlightedCompare", "QueryHighlightedCompliance",
    "QueryHighlightedExecute"};
// UpdateResultActions enables these whenever the model has rows, highlighted or not, and
// ReleaseResultActions disables them again.
const char* const kGridCommands[] = {"QueryGridExport", "QueryGridPrint", "QueryGridHighlightAll"};

bool IsOneOf(const QString& value, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (value == QLatin1String(n))
            return true;
    return false;
}

} // namespace

// Returns the grid without storing it. The event handler and the other methods work through
// m_grid, so the caller must put the result there before events arrive or a query runs.
QTableView* frmQuery::BuildResultsGrid(QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("grdQueryResults"));
    m_model = new QueryResultsModel(this);
    // The model has to be set before selectionModel() is used below: setModel gives the view a new
    // selection model, and a connection made to an earlier one would not follow.
    grid->setModel(m_model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    // Tab goes on to the next control, as from the program's other grids.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    // Every row gets one fixed height, so the view need not measure the contents of rows to lay
    // them out. A font 16 pixels high gives rows of 22.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { GridSelectionChanged(); });
    // A double click opens the highlighted records: certifications in their tree, the others in
    // the editor of their record type.
    connect(grid, &QTableView::doubleClicked, this, [this] {
        // A double click can arrive with no row highlighted, for instance after Ctrl has taken the
        // highlight off the row, and there is then nothing to open.
        if (!m_actions || HighlightedCount() == 0)
            return;
        m_actions->DoClick(LogicalRecordName() == QLatin1String("Certification")
                               ? QStringLiteral("QueryHighlightedEditTreeView")
                               : QStringLiteral("QueryHighlightedEdit"));
    });
    auto* events = new GridEvents(grid, [this](QEvent* event) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The modifiers must be Ctrl alone, so Ctrl+Shift+C falls through to the grid. The
            // keys taken here return true, which keeps the view's own copy handling from running
            // after the options.
            if (key->modifiers() == Qt::ControlModifier &&
                (key->key() == Qt::Key_C || key->key() == Qt::Key_X || key->key() == Qt::Key_Insert)) {
                modKavloUtilities::ShowGridCopyOptions(m_grid);
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            // Letting go of a movement key refreshes the count and the commands even when the
            // selection did not change. The event is still passed on, since the handler ends by
            // returning false.
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_End ||
                k == Qt::Key_Home || k == Qt::Key_Left || k == Qt::Key_Up || k == Qt::Key_Right || k == Qt::Key_Down)
                GridSelectionChanged();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The menu opens on release of the right button, when the press has already been
            // handled by the view and the highlighted rows are settled.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton && m_actions && HighlightedCount() > 0)
                m_actions->PopupMenu(m_grid->viewport(), QStringLiteral("QueryHighlighted"));
        }
        return false;
    });
    // Key events reach the view itself and mouse events its viewport, so the filter is needed on
    // both. With only the first, the right button menu would not open.
    grid->installEventFilter(events);
    grid->viewport()->installEventFilter(events);
    return grid;
}

bool frmQuery::IsCurrentWindow() const
{
    // Without a form manager the window's own active flag is the only evidence there is.
    if (!m_formMgr)
        return m_active;
    // The manager deals in ManagedForm pointers, so this window is converted to that base before
    // the two addresses are compared.
    return m_formMgr->CurrentForm() == static_cast<const ManagedForm*>(this);
}

// The count follows every change of selection. The shared commands are touched only while this
// window is current and tab 1, the results, is showing, because otherwise they belong to something
// else on screen.
void frmQuery::GridSelectionChanged()
{
    ShowHighlightedCount();
    if (IsCurrentWindow() && m_tabs->currentIndex() == 1)
        UpdateResultActions();
}

// Loads the query into the model and reports the outcome through the labels and the tab. A failed
// or empty run goes back to tab 0, and RefreshQuery relies on that to tell whether there are rows
// to work on.
void frmQuery::RunQuery()
{
    CWaitCursor wait;
    m_model->Clear();
    m_selectCount->setText(tr("Highlighted records: 0"));
    m_recordCount->setText(tr("Running query..."));
    // The load below keeps the event loop from running, so the label is painted at once. Otherwise
    // the text would not be seen until the query had finished.
    m_recordCount->repaint();
    if (!m_dd || !m_connection)
        return;
    // Shared ending for each failure after this point. The model is emptied so that no part of a
    // result stays behind, and the wait cursor is taken off before the message box waits for the
    // user.
    const auto fail = [this, &wait](const QString& description) {
        m_model->Clear();
        wait.Restore();
        // A query file refused on reading is named by its file, unless the window's opener named
        // the query: the name the window gave itself says nothing of the file.
        const QueryBuilderCore* core = m_builder->Core();
        // Backslashes are turned into slashes because QFileInfo splits on them only on Windows. A
        // path ending in data\list.txt is then shown as list.txt everywhere.
        const QString title = core->LoadRefusal().isEmpty() || m_nameGivenByUser
                                  ? windowTitle()
                                  : QFileInfo(QString(core->QueryFileName()).replace(u'\\', u'/')).fileName();
        Dialogs().MsgBox(QStringLiteral("Error exexuting query.\n\n") + description, vbExclamation, title);
        m_recordCount->setText(tr("Total records found: 0"));
        m_tabs->setCurrentIndex(0);
    };
    const QString record = LogicalRecordName();
    // An empty editor name means that the record type has none, and UpdateResultActions then
    // leaves the edit commands off for a single row. A dictionary error has the same effect and
    // does not stop the query.
    m_recordEditor.clear();
    try {
        RecordsetPtr entity = m_dd->GetEntityInfo(m_dd->LogicalRecordToEntityName(record), true);
        if (entity && !entity->IsEOF()) {
            const Variant editor = entity->Fields(QStringLiteral("Editor")).Value();
            m_recordEditor = IsNull(editor) || IsEmpty(editor) ? QString() : CStr(editor);
        }
    } catch (const std::exception&) {
        m_recordEditor.clear();
    }
    QueryResults::DisplayQuery query;
    QString error;
    // The preparation reports its failure by returning false with a text, while the load further
    // down throws. Both end in the same message.
    if (!QueryResults::PrepareDisplayQuery(*m_builder->Core(), record, query, error, &QueryMapSelection::PerformSelect)) {
        fail(error);
        return;
    }
    try {
        m_model->Load(m_connection, query);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
        return;
    }
    // Hidden state belongs to the view and would outlast the previous query, so it is set afresh
    // for each column, shown ones included.
    for (int i = 0; i < m_model->columnCount(); ++i)
        m_grid->setColumnHidden(i, m_model->ColumnHidden(i));
    if (m_model->rowCount() == 0) {
        m_model->Clear();   // no headings over an empty grid behind the message
        wait.Restore();
        // The message is left out only when an action manager is present and asks for no prompts.
        // The label and the tab change either way.
        if (!m_actions || !m_actions->NoPrompt())
            Dialogs().MsgBox(QStringLiteral("No records found."), vbExclamation, QStringLiteral("Running Query"));
        m_recordCount->setText(tr("Total records found: 0"));
        m_tabs->setCurrentIndex(0);
        return;
    }
    // The first page is read now, so that a column the database cannot compute is reported.
    m_model->Text(0, 0);
    // Row 0 surely exists here, because an empty result returned above. A failed read shows up as
    // text in FetchError, so it has to be asked for after the cell is read.
    if (!m_model->FetchError().isEmpty()) {
        fail(m_model->FetchError());
        return;
    }
    m_recordCount->setText(tr("Total records found: %1").arg(m_model->rowCount()));
    // Widths are taken after the columns are hidden and the first page is read, since the method
    // skips hidden columns and measures only rows of that page.
    SizeColumnsToContents();
    UpdateResultActions();
}

void frmQuery::SizeColumnsToContents()
{
    // From the rows read for the first page only: the view's own sizing would read every row.
    const QFontMetrics cells = m_grid->fontMetrics();
    const QFontMetrics headers = m_grid->horizontalHeader()->fontMetrics();
    const int rows = std::min(m_model->rowCount(), int(QueryResultsModel::PageRows));
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_grid->isColumnHidden(c))
            continue;
        // The heading sets the least width and the texts can only widen it. A heading of 60 pixels
        // gives 84, a text of 70 (82 with its margin) leaves that alone, and a text of 90 raises
        // it to 102.
        int width = headers.horizontalAdvance(m_model->Header(c)) + 24;
        for (int r = 0; r < rows; ++r)
            width = std::max(width, cells.horizontalAdvance(m_model->Text(r, c)) + 12);
        m_grid->setColumnWidth(c, width);
    }
}

// Rows come out in ascending order and each once, because the intervals are sorted and do not
// overlap. Methods that build keys from this list depend on both.
QList<int> frmQuery::HighlightedRows() const
{
    QList<int> rows;
    for (const auto& [top, bottom] : RowIntervals(m_grid->selectionModel()->selection()))
        for (int row = top; row <= bottom; ++row)
            rows << row;
    return rows;
}

void frmQuery::RememberHighlightedRows()
{
    m_rememberedKeys.clear();
    for (int row : HighlightedRows()) {
        // Row numbers mean nothing after a re-run, so the key is what is kept. A row without a key
        // identity cannot be found again and loses its highlight.
        const QString key = m_model->KeyIdentity(row);
        if (!key.isEmpty())
            m_rememberedKeys.insert(key);
    }
}

// Remembers the highlighted keys, runs the query and highlights the rows that still carry those
// keys. The keys must be taken first, because RunQuery clears the model at once.
void frmQuery::RefreshQuery()
{
    if (m_tabs->currentIndex() != 1)
        return;
    RememberHighlightedRows();
    RunQuery();
    // RunQuery has moved to tab 0 if it failed or found nothing, so there are no rows to
    // highlight.
    if (m_tabs->currentIndex() != 1)
        return;
    if (!m_rememberedKeys.isEmpty()) {
        // Runs of neighbouring rows become one range, so highlighting many rows stays quick.
        QItemSelection selection;
        // Each range spans from column 0 to the last column, so whole rows are highlighted, as the
        // grid's row selection does.
        const int last = m_model->columnCount() - 1;
        // Suppose rows 2, 3, 4 and 7 match: row 7 closes the run 2-4 and opens a new one, which
        // the last closeRun adds as 7-7. The start value of previous is -2 because with -1 a match
        // in row 0 would look like the continuation of a run that was never opened.
        int first = -1, runStart = -1, previous = -2;
        const auto closeRun = [&] {
            if (runStart >= 0)
                selection.append(QItemSelectionRange(m_model->index(runStart, 0), m_model->index(previous, last)));
        };
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (!m_rememberedKeys.contains(m_model->KeyIdentity(row)))
                continue;
            if (first < 0)
                first = row;
            if (row != previous + 1) {
                closeRun();
                runStart = row;
            }
            previous = row;
        }
        closeRun();
        if (first >= 0) {
            // All ranges go in with one call, so the selection is replaced in one step and not
            // once for each run.
            m_grid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
            // With no current cell the column is -1, which is raised to 0 to give a valid index.
            const int column = std::max(0, m_grid->currentIndex().column());
            // NoUpdate moves the current cell without touching the highlight just restored.
            m_grid->selectionModel()->setCurrentIndex(m_model->index(first, column), QItemSelectionModel::NoUpdate);
            // Scrolling aims up to five rows past the first match, so that some rows after it show
            // too. The target stops at the last row: with 10 rows and a first match at 8 it is row
            // 9, not 13.
            m_grid->scrollTo(m_model->index(std::min(first + 5, m_model->rowCount() - 1), column));
        }
    }
    // RunQuery set the commands before the highlight was back, so they are worked out again from
    // the restored rows.
    UpdateResultActions();
}

void frmQuery::HighlightAll()
{
    CWaitCursor wait;
    m_grid->selectAll();
    ShowHighlightedCount();
    UpdateResultActions();
}

// Counts from the interval ends without listing the rows, so highlighting 0-99999 costs one
// subtraction. It runs on each selection change, where a row by row count would be felt.
int frmQuery::HighlightedCount() const
{
    int n = 0;
    for (const auto& [top, bottom] : RowIntervals(m_grid->selectionModel()->selection()))
        n += bottom - top + 1;
    return n;
}

QStringList frmQuery::HighlightedSqlKeys() const
{
    QStringList keys;
    for (int row : HighlightedRows())
        keys << m_model->RowSqlKey(row);
    return keys;
}

// With several rows highlighted the topmost one counts, not the one clicked last. The result is
// empty when the results tab is not showing or nothing is highlighted.
QString frmQuery::LogicalRecordSqlKey() const
{
    if (m_tabs->currentIndex() != 1)
        return {};
    const QList<std::pair<int, int>> rows = RowIntervals(m_grid->selectionModel()->selection());
    return rows.isEmpty() ? QString() : m_model->RowSqlKey(rows.first().first);
}

QString frmQuery::LogicalRecordSqlId() const
{
    const QString key = LogicalRecordSqlKey();
    if (key.isEmpty() || !m_dd)
        return {};
    // A key that cannot be converted gives the same empty result as no highlighted row, so callers
    // need handle only one case.
    try {
        return m_dd->ConvertLogicalRecordSqlKeyToSqlId(key, LogicalRecordName(), m_connection);
    } catch (const std::exception&) {
        return {};
    }
}

// Opens the records behind the rows as a record set: all rows when getAll is set, otherwise the
// highlighted ones. A failure returns a null pointer and puts the reason in error, which may
// itself be null.
RecordsetPtr frmQuery::SelectedLogicalRecords(bool readWrite, bool getAll, QString* error)
{
    CWaitCursor wait;
    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return RecordsetPtr();
    };
    if (!m_dd || !m_connection)
        return failed(QStringLiteral("The query window has no database."));
    // The table named by the displayed query comes first, and the base table of the record type is
    // used only if the query names none.
    QString table = m_model->Query().table;
    if (table.isEmpty())
        table = m_dd->LogicalRecordToBaseTablename(LogicalRecordName());
    QList<int> rows;
    if (getAll) {
        rows.reserve(m_model->rowCount());
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows << row;
    } else {
        rows = HighlightedRows();
    }
    // The keys written are the rows' stored key values, never the texts the grid shows.
    QList<QList<Variant>> keys;
    keys.reserve(rows.size());
    for (int row : rows)
        keys << m_model->KeyValues(row);
    try {
        return KeyedRecords::Open(*m_dd, m_connection, table, keys, readWrite);
    } catch (const std::exception& e) {
        return failed(QString::fromUtf8(e.what()));
    }
}

void frmQuery::ShowHighlightedCount()
{
    m_selectCount->setText(tr("Highlighted records: %1").arg(HighlightedCount()));
}

// Asks the model to fetch everything before counting, so the first call can be slow on a large
// result. RunQuery reads the model's count directly and avoids that cost.
int frmQuery::ResultRowCount()
{
    m_model->FetchAll();
    return m_model->rowCount();
}

int frmQuery::ResultColumnCount() const
{
    return m_model->columnCount();
}

QString frmQuery::ResultText(int row, int column) const
{
    return m_model->Text(row, column);
}

QString frmQuery::ResultHeader(int column) const
{
    return m_model->Header(column);
}

// Asks the grid and not the model, so the answer is what the user sees on screen.
bool frmQuery::ResultColumnHidden(int column) const
{
    return m_grid->isColumnHidden(column);
}

QString frmQuery::ResultFieldName(int column) const
{
    return m_model->ColumnName(column);
}

QString frmQuery::ResultRowSqlKey(int row) const
{
    return m_model->RowSqlKey(row);
}

bool frmQuery::ResultRowHighlighted(int row) const
{
    // isRowSelected is true only for a row highlighted across its columns, which the grid's row
    // selection and the full width ranges in RefreshQuery provide.
    return m_grid->selectionModel() && m_grid->selectionModel()->isRowSelected(row, QModelIndex());
}

// Sets each shared command from three things: the number of highlighted rows, the record type and
// the user's roles. The count label is refreshed even when the window is not in front and the
// commands are left alone.
void frmQuery::UpdateResultActions()
{
    ShowHighlightedCount();
    // The commands are those of the window in front: a query window behind another (refreshed
    // after the tree window it opened came to the front) leaves them as that window set them.
    if (!m_actions || !m_active)
        return;
    clsActionMgr& a = *m_actions;
    // Actions the manager does not hold (a window used without the main window's menus) are
    // passed over rather than reported.
    const auto set = [&a](const char* name, bool on) {
        if (a.GetAction(QLatin1String(name)))
            a.SetEnabled(QLatin1String(name), on);
    };
    // Reads the state back from the manager, so an action it does not hold counts as disabled.
    const auto enabled = [&a](const char* name) {
        const clsAction* action = a.GetAction(QLatin1String(name));
        return action && action->Enabled;
    };
    const int n = HighlightedCount();
    const QString r = LogicalRecordName();
    // The user's roles: the window's, else those the main window gave the dictionary.
    const AccessRightsView* rights = m_accessRights ? static_cast<const AccessRightsView*>(m_accessRights)
                                                    : m_dd ? m_dd->AccessRights() : nullptr;
    // Handle() marks this window as the owner, and ReleaseResultActions passes the same handle
    // when it lets go.
    for (const QString& name : OwnedResultActions())
        if (a.GetAction(name))
            a.TakeOwnership(name, Handle());
    set("EditCut", false);
    set("EditPaste", false);
    set("QueryGrid", m_model->rowCount() > 0);
    for (const char* name : kGridCommands)
        set(name, m_model->rowCount() > 0);
    // Some commands need exactly one row, comparing needs two, and deleting or exporting takes any
    // number. Editing is the exception: several rows are allowed for Location only, and a single
    // row whose editor is the Tree View leaves Edit off and the tree command on.
    if (n != 0) {
        set("QueryHighlighted", true);
        set("EditCopy", true);
        set("QueryHighlightedDelete", true);
        set("QueryHighlightedExport", true);
        set("QueryHighlightedExecute", r == QLatin1String("TestCase"));
        const bool one = n == 1;
        const bool versioned = clsDD_Dsp::IsVersioned(r);
        set("QueryHighlightedEditTreeView", one && !m_recordEditor.isEmpty());
        set("QueryHighlightedEdit", one ? !m_recordEditor.isEmpty() && m_recordEditor != QLatin1String("Tree View")
                                        : r == QLatin1String("Location"));
        set("QueryHighlightedPrint", one && IsOneOf(r, {"Certification", "Transmitter", "Receiver", "Antenna"}));
        set("QueryHighlightedClone", one && versioned &&
                                         (r != QLatin1String("Recommendation") || (rights && rights->IsReviewEngineer())));
        set("QueryHighlightedReplace", one && IsOneOf(r, {"Antenna", "Receiver", "Transmitter"}));
        set("QueryHighlightedShowUsingCerts",
            one && m_dd && m_dd->IsChildLogicalRecord(QStringLiteral("Certification"), r));
        set("QueryHighlightedShowSimilarVersions", one && versioned);
        set("QueryHighlightedCompare", n == 2);
        set("QueryHighlightedCompliance", one);
        set("FileCompliance", one);
    } else {
        set("QueryHighlighted", false);
        set("EditCopy", false);
        for (const char* name : kHighlightedCommands)
            set(name, false);
        set("FileCompliance", false);
    }
    // The File menu's commands mirror their counterparts under Highlighted, so they must be set
    // after those.
    const bool highlighted = enabled("QueryHighlighted");
    set("FileClone", highlighted && enabled("QueryHighlightedClone"));
    set("FilePrint", highlighted && enabled("QueryHighlightedPrint"));
    if (!highlighted) {
        set("QueryHighlightedEditTreeView", false);
        set("QueryHighlightedEdit", false);
    }
    // The caption names the editor only while the command is enabled.
    if (clsAction* edit = a.GetAction(QStringLiteral("QueryHighlightedEdit")); edit && edit->Menu)
        edit->Menu->SetCaption(edit->Enabled ? QStringLiteral("Display/Edit in ") + m_recordEditor + QStringLiteral("...")
                                             : QStringLiteral("Display/Edit..."));
    // Visibility is separate from enabling: a certifier sees the command for every record type but
    // can use it only on a TestCase. Without known roles it is hidden.
    if (a.GetAction(QStringLiteral("QueryHighlightedExecute")))
        a.SetVisible(QStringLiteral("QueryHighlightedExecute"), rights && rights->IsCertifier());
}

// Counterpart of UpdateResultActions for when the results leave the front: it gives the owned
// actions back and then disables the commands that act on rows.
void frmQuery::ReleaseResultActions()
{
    if (!m_actions)
        return;
    for (const QString& name : OwnedResultActions())
        if (m_actions->GetAction(name))
            m_actions->ReleaseOwnership(name, Handle());
    QList<const char*> disabled{"QueryHighlighted", "QueryGrid", "FileCompliance", "FileClone"};
    // The results are not in front: nothing acts on their rows.
    for (const char* name : kHighlightedCommands)
        disabled << name;
    for (const char* name : kGridCommands)
        disabled << name;
    for (const char* name : std::as_const(disabled))
        if (m_actions->GetAction(QLatin1String(name)))
            m_actions->SetEnabled(QLatin1String(name), false);
}
