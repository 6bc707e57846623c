/*
 * Drives the program's main window through its commands, tree views and dialogs, and reports what
 * a user would see go wrong: clipped or overlapping controls, missing values, wrong colours or
 * fonts, error messages, and data changed by a dialog left with Esc. A dialog handler is set
 * before the action that opens the dialog, because the dialog is answered while the action is
 * still running. The layout, font and colour checks hand their findings to Check, which drops a
 * text it has already reported. Said and NewErrorMessages read the same log of shown dialogs but
 * keep separate marks in it, so reading one does not use up the other.
 */
#include "ProgramWalk.h"

#include "app/ProgramWindows.h"
#include "controls/ui/DataItemControl.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/db/Recordset.h"
#include "platform/dialog/DialogBase.h"
#include "PressEscape.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/WindowFit.h"
#include "shell/clsAccessRights.h"
#include "tree/ui/frmTreeView.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>
#include <QDir>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>

// The fallback for DialogBase is installed last, once the window is loaded and exposed. If loading
// or exposing fails, the ASSERT returns from here and neither the mark nor the fallback is set.
// The certifier's right goes into the access rights of the loaded window, before any record is
// opened.
void ProgramWalk::SetUp()
{
    MainWindowTest::SetUp();
    loginAs("DARE");
    window = std::make_unique<MDIFrmMain>();
    ProgramWindows::Install(*window);
    ASSERT_TRUE(window->Load(QStringList{"/D", folder}, env)) << shownTexts().join(" | ").toStdString();
    // A certifier may change every record, so every item's editor can be reached.
    if (certifier)
        window->AccessRights()->AddAccessRight("Certifier");
    window->resize(1600, 1000);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Dialogs shown while the program loaded lie before this mark, so NewErrorMessages does not
    // report them.
    seenDialogs = int(dialogs.Shown().size());
    // Every dialog on the program's base that no test answers is left with Esc.
    dialogs.OnModal("DialogBase", [this](QObject* d) { return Escape(d, d->metaObject()->className()); });
}

// Builds on the demo ini and appends one [GeneralScreen] section when either option asks for it.
// Both options then write their keys below that one header, so the header has to come first and
// nothing may open another section in between. With screenFontSize 12 and ownColors off, the
// section holds just the ScreenFont entry with Size:12; with both off there is no section at all.
QByteArray ProgramWalk::iniText() const
{
    QByteArray ini = QByteArray(kDemoIni).replace("AllowTestCases=False", "AllowTestCases=True");
    // The screen font and colours as the preferences store them.
    if (screenFontSize > 0 || ownColors)
        ini += "[GeneralScreen]\n";
    if (screenFontSize > 0)
        ini += "ScreenFont=Name:<Arial>,CharSet:0,Size:" + QByteArray::number(screenFontSize) +
               ",Weight:400,Bold:False,Italic:False,StrikeThrough:False,Underline:False\n";
    // Near the defaults, so every text stays as readable, but each one its own.
    if (ownColors)
        ini += "UnmodifiedColor=2105376\nInvalidColor=192\nModifiedValidColor=8388608\n"
               "UnclassifiedBackgroundColor=16777215\nConfidentialBackgroundColor=13631487\n"
               "SecretBackgroundColor=13684991\nTopSecretBackgroundColor=16777184\n";
    return ini;
}

// ADD_FAILURE marks the test as failed but lets it run on, so one walk can collect many findings.
// The text itself is the key for repeats: callers must put into it whatever tells two findings
// apart, such as window, row and column, or the second one is swallowed.
void ProgramWalk::Check(bool ok, const QString& what)
{
    // A record shown in several places (a shared transmitter) is reported once.
    if (ok || reported.contains(what))
        return;
    reported.insert(what);
    ADD_FAILURE() << what.toStdString();
}

// Reports the errors shown since NewErrorMessages was last called. WalkTree reads them after the
// nodes it checks, so what it has already reported is not repeated here.
void ProgramWalk::Finish()
{
    const QStringList errors = NewErrorMessages();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// Returns the texts of the message boxes shown since the previous call. The mark moves to the end
// of the log, so entries of other kinds are passed over for good as well.
QStringList ProgramWalk::Said()
{
    QStringList texts;
    const auto& shown = dialogs.Shown();
    for (qsizetype i = saidMark; i < shown.size(); ++i)
        if (shown[i].kind == "MsgBox")
            texts << shown[i].text;
    saidMark = shown.size();
    return texts;
}

// Counts an entry as an error when its text or title contains "error" in any letter case, or when
// it carries the critical icon. Modal dialogs are left out whatever their title says. A message
// titled "Save" with the text "Disk error" comes back as "Save: Disk error". Calling this consumes
// the entries: the next call starts behind them.
QStringList ProgramWalk::NewErrorMessages()
{
    QStringList errors;
    const auto& shown = dialogs.Shown();
    for (int i = seenDialogs; i < shown.size(); ++i) {
        const DialogRecord& r = shown[i];
        if (r.kind != "Modal" && (r.text.contains("ERROR", Qt::CaseInsensitive) ||
                                  r.title.contains("ERROR", Qt::CaseInsensitive) || r.Icon() == vbCritical))
            errors << r.title + ": " + r.text;
    }
    seenDialogs = int(shown.size());
    return errors;
}

// Opens the picker's records one after another by running the action again for each, without
// knowing their number beforehand. With one fixed row and three records the grid has four rows:
// picks 0 to 2 choose rows 1 to 3, pick 3 asks for row 4, which does not exist, so the picker is
// cancelled and the result is 3. A record whose window does not open or does not close ends the
// loop early.
int ProgramWalk::OpenEach(const QString& action, const std::function<void(frmTreeView*)>& visit)
{
    int opened = 0;
    for (int pick = 0;; ++pick) {
        // Stays false when the handler cancels the picker, and also when the action brings up no
        // picker at all; either way the loop ends instead of running forever.
        bool listed = false;
        QString key;
        dialogs.OnModal("frmPickLogicalRecord", [&](QObject* d) {
            auto* picker = qobject_cast<frmPickLogicalRecord*>(d);
            picker->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(picker));
            QApplication::processEvents();
            CheckWindow(picker, action + " picker");
            FlexGrid* grid = picker->Grid();
            const int row = grid->FixedRows() + pick;
            if (row >= grid->Rows()) {
                QTest::mouseClick(picker->CancelButton(), Qt::LeftButton);
                return ModalRejected;
            }
            listed = true;
            grid->SetRow(row);
            // Read while the picker is still open; it names the record in the trace and in the
            // failure texts after the picker has closed.
            key = picker->LogicalRecordSqlKey();
            QTest::mouseClick(picker->OKButton(), Qt::LeftButton);
            return ModalAccepted;
        });
        window->ActionMgr()->DoClick(action);
        if (!listed)
            break;
        // The cast gives null both when no form is current and when the current form is not a tree
        // view, so both are reported as a record without a window.
        auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        if (!view) {
            ADD_FAILURE() << action.toStdString() << ": no window for " << key.toStdString() << ": "
                          << shownTexts().join(" | ").toStdString();
            break;
        }
        ++opened;
        SCOPED_TRACE((action + " " + key).toStdString());
        QApplication::processEvents();
        visit(view);
        // Counted after the visit, so windows the visitor itself opened or closed do not disturb
        // the comparison: FileClose has to lower the count by exactly one. The log position is
        // taken here too, so that a failure can quote the dialogs shown during the close, which
        // may tell why the window stayed.
        const int before = window->FormMgr()->Count();
        const qsizetype shownBefore = dialogs.Shown().size();
        window->ActionMgr()->DoClick("FileClose");
        QApplication::processEvents();
        if (window->FormMgr()->Count() != before - 1) {
            QStringList said;
            for (qsizetype i = shownBefore; i < dialogs.Shown().size(); ++i)
                said << dialogs.Shown()[i].title + ": " + dialogs.Shown()[i].text;
            ADD_FAILURE() << "the window of " << key.toStdString() << " stays open: " << said.join(" | ").toStdString();
            break;
        }
    }
    return opened;
}

// Picks the row whose key equals the given one; an empty key takes the first record, because the
// loop then stops at its first row. The row has to be set before the key is read, since the picker
// gives the key of its current row. The result is null when the action leaves no tree view as the
// current form.
frmTreeView* ProgramWalk::OpenRecord(const QString& action, const QString& key)
{
    dialogs.OnModal("frmPickLogicalRecord", [key](QObject* d) {
        auto* picker = qobject_cast<frmPickLogicalRecord*>(d);
        for (int r = picker->Grid()->FixedRows(); r < picker->Grid()->Rows(); ++r) {
            picker->Grid()->SetRow(r);
            if (key.isEmpty() || picker->LogicalRecordSqlKey() == key)
                break;
        }
        QTest::mouseClick(picker->OKButton(), Qt::LeftButton);
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick(action);
    return dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
}

// Runs the action the given number of times and leaves its dialog with Esc, comparing the whole
// database from before and after. The result is how often the dialog really came up, which a
// caller can hold against the times asked for.
int ProgramWalk::OpenDialog(const QString& action, const QString& dialog, int times)
{
    int opened = 0;
    std::map<QString, QString> before;
    dialogs.OnModal(dialog, [&](QObject* d) {
        auto* w = qobject_cast<QWidget*>(d);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
        ++opened;
        CheckWindow(w, action);
        // Taken inside the handler, with the dialog already on screen, so anything the command
        // stores while opening the dialog is not blamed on Esc.
        before = DatabaseText();
        return Escape(d, action);
    });
    for (int i = 0; i < times; ++i) {
        // Esc stores nothing: once the command is done, the data database holds what it held
        // while the dialog was shown.
        before.clear();
        window->ActionMgr()->DoClick(action);
        // Still empty when the dialog did not come up in this round, as the map was cleared before
        // the action; there is nothing to compare then.
        if (before.empty())
            continue;
        // Compared in both directions: the first loop finds new and altered tables, the second
        // finds dropped ones. With A and B before, and an altered A and a new C after, the list
        // becomes A, C, B.
        const std::map<QString, QString> after = DatabaseText();
        QStringList changed;
        for (const auto& [table, rows] : after)
            if (!before.count(table) || before.at(table) != rows)
                changed << table;
        for (const auto& [table, rows] : before)
            if (!after.count(table))
                changed << table;
        if (!changed.isEmpty())
            ADD_FAILURE() << action.toStdString() << ": Esc in " << dialog.toStdString() << " changed "
                          << changed.join(", ").toStdString();
    }
    // The handler above reads this call's locals: from here on the dialog is left with Esc.
    dialogs.OnModal(dialog, [this](QObject* d) { return Escape(d, d->metaObject()->className()); });
    return opened;
}

// Presses Esc and turns the outcome into the modal result that the handler returns. A dialog that
// Esc closes must also count as cancelled, or code asking Canceled() would go on as if the user
// had pressed OK. escapedDialogs counts just the dialogs that Esc itself closed, not those that
// had to be left by a button.
int ProgramWalk::Escape(QObject* dialog, const QString& where)
{
    bool leftOpen = false;
    const int result = testsupport::PressEscape(dialog, &leftOpen);
    auto* base = qobject_cast<DialogBase*>(dialog);
    if (leftOpen) {
        // A dialog whose Esc does nothing (its Cancel disabled, or no way out but OK) is left
        // as its user leaves it.
        auto* w = qobject_cast<QWidget*>(dialog);
        w->show();
        // Tries Cancel, Close or reject first. If the dialog is still visible after that, OK is
        // the way out that remains, and the loop stops at the first usable OK button so that no
        // second one is pressed.
        Leave(w);
        if (w->isVisible()) {
            for (QPushButton* button : w->findChildren<QPushButton*>())
                if (button->isVisible() && button->isEnabled() && button->text().remove('&') == "OK") {
                    button->click();
                    break;
                }
        }
        // Hidden whatever the buttons achieved, so the dialog does not stay on screen over the
        // windows checked next. A dialog that is not a DialogBase has no Canceled() to ask and
        // counts as rejected; for the others Canceled() decides.
        w->hide();
        return base && !base->Canceled() ? ModalAccepted : ModalRejected;
    }
    if (base && base->result() == QDialog::Rejected && !base->Canceled())
        ADD_FAILURE() << where.toStdString() << ": Esc closed " << dialog->metaObject()->className()
                      << " without counting it as cancelled";
    ++escapedDialogs;
    return result;
}

// Gives the content of the database as one text per table, with "|" after each field and a line
// break after each row: a row with 7 and A reads "7|A|". Two such maps can be compared to see
// whether anything was stored. Without a connection the map is empty, which OpenDialog treats like
// a dialog that was not shown.
std::map<QString, QString> ProgramWalk::DatabaseText() const
{
    std::map<QString, QString> tableRows;
    const ConnectionPtr c = window->Connection();
    if (!c)
        return tableRows;
    QStringList tables;
    RecordsetPtr names = std::make_shared<db::Recordset>();
    names->Open(QStringLiteral("select name from sqlite_master where type = 'table' order by name"), c,
                db::adOpenStatic, db::adLockReadOnly);
    for (; !names->IsEOF(); names->MoveNext())
        tables << CStr(names->Fields(0).Value());
    names->Close();
    for (const QString& t : std::as_const(tables)) {
        RecordsetPtr rows = std::make_shared<db::Recordset>();
        // The brackets let SQLite accept table names that contain blanks or are keywords.
        rows->Open(QStringLiteral("select * from [") + t + u']', c, db::adOpenStatic, db::adLockReadOnly);
        // Indexing the map creates the entry even if the table has no rows, so an empty table can
        // be told from one that does not exist.
        QString& text = tableRows[t];
        for (; !rows->IsEOF(); rows->MoveNext()) {
            for (int f = 0; f < rows->Fields().Count(); ++f)
                text += rows->Fields(f).Value().toString() + u'|';
            text += u'\n';
        }
        rows->Close();
    }
    return tableRows;
}

// Selects the visible nodes of a record's tree one by one and checks the editor, headings, colours
// and access keys that go with each. The number of rows is asked again in every round, because
// expanding a node adds rows below the current one, and these are then reached by the same loop.
void ProgramWalk::WalkTree(frmTreeView* view)
{
    const QString record = view->Caption();
    view->ExpandSubtree(0);
    for (int row = 0; row < view->Tree()->Rows(); ++row) {
        if (view->IsPlaceholder(row) || view->Tree()->RowHidden(row))
            continue;
        const QString where = record + " > " + view->GetNodeLabel(row) + " (" + view->GetNodeEntity(row) + ")";
        view->Tree()->SetRow(row);
        QApplication::processEvents();
        // The editor follows the current row. If the tree kept another row, the checks below would
        // examine that node's editor under this node's name, so the node is reported and skipped.
        if (view->CurrentRow() != row) {
            ADD_FAILURE() << "cannot select " << where.toStdString();
            continue;
        }
        // A node with any other kind of editor gets just the general checks that follow.
        if (view->CurrentEditorKind() == "RecordEditor")
            CheckRecordEditor(view->RecordEditor(), where);
        else if (view->CurrentEditorKind() == "SpectralCurve")
            CheckCurveEditor(view->SpectralCurveEditor(), where);
        CheckHeadings(view, where);
        CheckColors(view, where);
        CheckAccessKeys(where);
        // Read after each checked node, so an error shown while it was selected or checked is
        // reported with that node's path and not with a later one.
        for (const QString& e : NewErrorMessages())
            ADD_FAILURE() << where.toStdString() << ": " << e.toStdString();
        // A node that opened more nodes below itself is walked as well.
        if (!view->IsNodeExpanded(row) && view->GetFirstChildNode(row) >= 0)
            view->ExpandSubtree(row);
    }
    // Every label the walk opened shows whole in the tree's label column.
    FlexGrid* tree = view->Tree();
    // AutoSize changes the column to the width its labels need, so the old width is remembered,
    // compared with the new one and put back. The view is left as it was found.
    const int width = tree->columnWidth(frmTreeView::colLabel);
    tree->AutoSize(frmTreeView::colLabel);
    EXPECT_GE(width, tree->columnWidth(frmTreeView::colLabel)) << record.toStdString();
    tree->setColumnWidth(frmTreeView::colLabel, width);
}

namespace {

struct ItemInfo {
    QString controlType, pickList, unitsRef;
};

// Gives an empty string for null and for an unset value, so callers can compare and split
// dictionary fields without testing for null first.
QString Str(const RecordsetPtr& rs, const char* field)
{
    const Variant v = rs->Fields(QString::fromLatin1(field)).Value();
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

// Zero and False count as values; just null, an unset value and the empty string do not. A stored
// 0 must therefore show something in the editor.
bool HasValue(const Variant& v)
{
    return !IsNull(v) && !IsEmpty(v) && !(v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

}  // namespace

// The dictionary keeps a list's codes and its texts as two strings split at "|", matched by
// position: with codes "A|U" and texts "Approved|Unapproved", a stored U gives "Unapproved". An
// empty result means that the list is unknown or does not hold the code. If one string has fewer
// parts than the other, the surplus is ignored.
QString ProgramWalk::PickListText(const QString& pickList, const QVariant& stored) const
{
    RecordsetPtr list = window->DD_Dsp()->GetPickListInfo(pickList);
    if (!list || list->IsEOF())
        return QString();
    const QStringList texts = Str(list, "PlDisplayStrings").split('|');
    const QStringList codes = Str(list, "PlValues").split('|');
    QString code = CStr(stored);
    // A yes/no list has the codes True and False, while the field may hold a number or a boolean.
    // A stored -1 becomes "True" and 0 becomes "False" before the search; a value stored as text
    // is looked up as it stands.
    if (codes.contains("True", Qt::CaseInsensitive) && (stored.typeId() != QMetaType::QString))
        code = CDbl(stored) != 0 ? "True" : "False";
    // The list finds its code with case counting, as the pick list control does.
    for (int i = 0; i < codes.size() && i < texts.size(); ++i)
        if (codes[i] == code)
            return texts[i];
    return QString();
}

// Compares what the editor's grid shows with what the record stores, guided by the control type
// the dictionary gives each field. The grid is read by column number: 0 is the label, 2 the value,
// 3 the units and 4 the field name. Rows whose field is not in the record or the dictionary, and
// fields without a stored value, are passed over, as there is nothing to hold the shown text
// against.
void ProgramWalk::CheckRecordEditor(ctlRecordEditor* editor, const QString& where)
{
    std::map<QString, ItemInfo> items;
    const QString table = editor->DataRecordTableName();
    RecordsetPtr list = window->DD_Dsp()->GetItemInfoList(editor->Entity());
    ASSERT_TRUE(list) << where.toStdString();
    // Keyed by the lower-case field name, since grid and dictionary may differ in case. When the
    // editor names no table, the items of all the entity's tables are taken, and of two with the
    // same field name the later one counts.
    for (list->MoveFirst(); !list->IsEOF(); list->MoveNext())
        if (table.isEmpty() || Str(list, "TableName").compare(table, Qt::CaseInsensitive) == 0)
            items[Str(list, "FieldName").toLower()] = {Str(list, "ControlType").toUpper(), Str(list, "PickListRef"),
                                                   Str(list, "StdUnitsRef")};
    RecordsetPtr record = editor->DataRecord();
    FlexGrid* grid = editor->Grid();
    ASSERT_TRUE(record && !record->IsEOF()) << where.toStdString();
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        if (grid->RowHidden(row))
            continue;
        const QString field = grid->TextMatrix(row, 4);
        if (record->Fields().IndexOf(field) < 0 || !items.count(field.toLower()))
            continue;
        const ItemInfo& item = items[field.toLower()];
        const Variant stored = record->Fields(field).Value();
        if (!HasValue(stored))
            continue;
        const QString shown = grid->TextMatrix(row, 2);
        const QString units = grid->TextMatrix(row, 3);
        // The texts go in with a single arg call, which fills all the places at once. A stored or
        // shown value that itself contains "%1" is therefore not mistaken for a place to fill.
        const QString what = QString("%1, %2 (%3) stored %4 shows \"%5\"")
                                 .arg(where, grid->TextMatrix(row, 0), field, CStr(stored), shown);
        if (item.controlType == "STDUNITS2") {
            Check(!shown.trimmed().isEmpty(), what + ": no value");
            static const QStringList kNoUnits{"date", "datetime", "time"};
            if (!kNoUnits.contains(item.unitsRef.toLower()))
                Check(!units.trimmed().isEmpty(), what + ": no units");
        } else if (item.controlType == "PICKLIST") {
            const QString expected = PickListText(item.pickList, stored);
            // A code its list lacks shows as stored, but the user reads a code instead of a text.
            Check(!expected.isEmpty(), what + ": the stored code is not in " + item.pickList);
            // Compared just when the code was found; otherwise an unknown code would be reported
            // twice, once as unknown and once as a wrong text.
            Check(expected.isEmpty() || shown == expected, what + ", not \"" + expected + "\"");
        } else {
            Check(!shown.trimmed().isEmpty(), what + ": no value");
        }
    }
}

// Holds the width of each shown column against the width of its heading, measured in the font that
// draws it. For a FlexGrid the heading is the text of the cells in row 0; for other tables and
// trees it comes from the model's header data. A grid without fixed rows has no heading, so it is
// skipped.
void ProgramWalk::CheckHeadings(QWidget* root, const QString& where)
{
    for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible())
            continue;
        QHeaderView* header = nullptr;
        if (auto* table = qobject_cast<QTableView*>(view))
            header = table->horizontalHeader();
        else if (auto* tree = qobject_cast<QTreeView*>(view))
            header = tree->header();
        if (!header || header->isHidden() || !view->model())
            continue;
        auto* flex = qobject_cast<FlexGrid*>(view);
        if (flex && flex->FixedRows() == 0)
            continue;
        // A grid draws its fixed rows itself, in its own font, three pixels in from each side.
        const QFontMetrics metrics(flex ? flex->font() : header->font());
        const int margins = flex ? 6 : 0;
        for (int col = 0; col < header->count(); ++col) {
            const int width = header->sectionSize(col);
            if (header->isSectionHidden(col) || width <= 0 || (flex && flex->ColHidden(col)))
                continue;
            const QString heading =
                flex ? flex->TextMatrix(0, col) : view->model()->headerData(col, Qt::Horizontal).toString();
            // A heading may have several lines, and the widest one decides. If the lines of
            // "Low\nFrequency" measure 20 and 54 pixels, a FlexGrid column needs 60, with its
            // margins of 6, and a plain table column needs 54.
            int need = 0;
            for (const QString& line : heading.split('\n'))
                need = std::max(need, metrics.horizontalAdvance(line.trimmed()) + margins);
            Check(width >= need, QString("%1: column \"%2\" of %3 is %4 pixels wide, its heading needs %5")
                      .arg(where, heading, view->objectName().isEmpty() ? view->metaObject()->className()
                                                                        : view->objectName())
                      .arg(width)
                      .arg(need));
        }
    }
}

// Checks that a window is as large as its layout asks, that its direct children lie inside it, and
// that it has the same size each time it is opened. A window without a layout needs 0x0, so for it
// the position of the children is what counts.
void ProgramWalk::CheckDialogSize(QWidget* dialog)
{
    const QString name = dialog->objectName() + "/" + dialog->windowTitle();
    const QSize size = dialog->size();
    // As large as its layout needs, and every control it shows inside it.
    const QSize needed = dialog->layout() ? dialog->layout()->totalMinimumSize() : QSize(0, 0);
    Check(size.width() >= needed.width() && size.height() >= needed.height(),
          QString("%1 is %2x%3, its layout needs %4x%5")
              .arg(name)
              .arg(size.width())
              .arg(size.height())
              .arg(needed.width())
              .arg(needed.height()));
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || child->isWindow())
            continue;
        const QRect g = child->geometry();
        // One pixel over the edge is allowed on each side: in a window 400 pixels wide, a control
        // at 0 may be 401 wide, while 402 is reported. A visible control of no size is reported
        // too.
        Check(!g.isEmpty() && dialog->rect().adjusted(-1, -1, 1, 1).contains(g),
              QString("%1: %2 (%3) at %4,%5 %6x%7 is not shown whole in the %8x%9 window")
                  .arg(name, child->objectName(), child->metaObject()->className())
                  .arg(g.x())
                  .arg(g.y())
                  .arg(g.width())
                  .arg(g.height())
                  .arg(size.width())
                  .arg(size.height()));
    }
    // The first size seen under a name and title becomes the measure for later openings, across
    // all actions that show this window. A window whose title changes with its content is filed
    // anew under each title.
    auto it = dialogSizes.find(name);
    if (it == dialogSizes.end()) {
        dialogSizes[name] = size;
        return;
    }
    Check(size == it->second, QString("%1 opened again is %2x%3, first %4x%5")
              .arg(name)
              .arg(size.width())
              .arg(size.height())
              .arg(it->second.width())
              .arg(it->second.height()));
}

namespace {

// The width or height a text needs in a cell of the view: the delegate's own measure on one line,
// or the wrapped text's height in the column when the view wraps.
QSize CellNeed(const QAbstractItemView* view, const QModelIndex& index, int columnWidth, bool wraps)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return QSize(0, 0);
    // A height of 0 means that just the width is judged when the text stays on one line.
    if (!wraps)
        return QSize(view->sizeHintForIndex(index).width(), 0);
    // The text is wrapped within the column less 6 pixels, in a rectangle high enough not to limit
    // it. The width is reported back just when a word does not fit: in a column of 100 the text
    // has 94, so a word of 120 asks for 126 and fails, while text that wraps within 94 asks for a
    // width of 0 and is judged by its height.
    const QFontMetrics metrics(view->font());
    const QRect r = metrics.boundingRect(QRect(0, 0, std::max(1, columnWidth - 6), 100000),
                                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    // A single word longer than the column still needs the column's width.
    return QSize(r.width() > columnWidth - 6 ? r.width() + 6 : 0, r.height() + 2);
}

// The grid and the named parts that hold it, as "grdEditor in ctlRadioServices".
QString ViewName(const QWidget* view)
{
    // Climbs to the nearest parent with a name of its own and stops at the window. Names that
    // start with "qt_" belong to Qt's internal parts, such as a scroll area's viewport, and would
    // tell the reader nothing.
    QString name = view->objectName().isEmpty() ? QString::fromLatin1(view->metaObject()->className()) : view->objectName();
    for (const QWidget* w = view->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) {
            name += " in " + w->objectName();
            break;
        }
    return name;
}

}  // namespace

// Checks that the first kFirstRows visible rows of each table and tree stand whole in the view,
// that the columns fit side by side, and that each cell in those rows has room for its text.
// Hidden rows do not use up the count, and later rows are not measured, since a long list is
// expected to scroll.
void ProgramWalk::CheckFirstRows(QWidget* root, const QString& where)
{
    using WindowFit::kFirstRows;
    const QScreen* screen = root->screen() ? root->screen() : QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->availableGeometry().size() : QSize(1600, 1000);
    // A window as large as the screen lets its grids scroll.
    const QSize outer = root->window()->frameGeometry().size();
    // Within 8 pixels of the available screen counts as full: on an area 1920 wide, a window from
    // 1912 on may let its columns run past the edge. Width and height are excused separately, so a
    // window of full height must still show its columns side by side.
    const bool fullWidth = outer.width() >= area.width() - 8, fullHeight = outer.height() >= area.height() - 8;
    for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model() || view->width() <= 0)
            continue;
        auto* table = qobject_cast<QTableView*>(view);
        auto* tree = qobject_cast<QTreeView*>(view);
        if (!table && !tree)
            continue;
        QAbstractItemModel* model = view->model();
        const QString name = ViewName(view);
        const bool wraps = table ? table->wordWrap() : tree->wordWrap();
        // Tables and trees have no common interface for their columns, so these two hide the
        // difference from the loops below.
        const auto colWidth = [&](int c) { return table ? table->columnWidth(c) : tree->columnWidth(c); };
        const auto colHidden = [&](int c) { return table ? table->isColumnHidden(c) : tree->isColumnHidden(c); };
        int columnsWidth = 0;
        for (int c = 0; c < model->columnCount(); ++c)
            if (!colHidden(c))
                columnsWidth += colWidth(c);
        // Side by side, unless the window is as wide as the screen lets it be.
        Check(columnsWidth <= view->viewport()->width() + 1 || fullWidth,
              QString("%1: the columns of %2 need %3 pixels, the grid shows %4")
                  .arg(where, name)
                  .arg(columnsWidth)
                  .arg(view->viewport()->width()));
        int shown = 0;
        for (int r = 0; r < model->rowCount() && shown < kFirstRows; ++r) {
            if (table ? table->isRowHidden(r) : tree->isRowHidden(r, QModelIndex()))
                continue;
            ++shown;
            const QRect first = view->visualRect(model->index(r, 0));
            // For a table the position and height are asked of the row itself, which works even if
            // its first column is hidden. A tree has no such call, so the rectangle of the first
            // cell stands in.
            const int top = table ? table->rowViewportPosition(r) : first.top();
            const int height = table ? table->rowHeight(r) : first.height();
            // The upper edge is not excused by a full-height window: a negative top means that the
            // view opened scrolled down, hiding its first rows.
            Check(top >= 0 && (top + height <= view->viewport()->height() + 1 || fullHeight),
                  QString("%1: row %2 of %3 is not shown whole (%4 to %5 of %6 pixels)")
                      .arg(where)
                      .arg(r + 1)
                      .arg(name)
                      .arg(top)
                      .arg(top + height)
                      .arg(view->viewport()->height()));
            for (int c = 0; c < model->columnCount(); ++c) {
                if (colHidden(c) || colWidth(c) <= 0)
                    continue;
                const QModelIndex index = model->index(r, c);
                const QSize need = CellNeed(view, index, colWidth(c), wraps);
                Check(need.width() <= colWidth(c) + 1 && need.height() <= height + 1,
                      QString("%1: \"%2\" in row %3 of %4 needs %5x%6 pixels, its cell is %7x%8")
                          .arg(where, index.data(Qt::DisplayRole).toString().left(60))
                          .arg(r + 1)
                          .arg(name)
                          .arg(need.width())
                          .arg(need.height())
                          .arg(colWidth(c))
                          .arg(height));
            }
        }
    }
}

namespace {

// The controls a user reads or clicks; frames, panes and grids hold others and may lie under them.
bool IsLeafControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
}

// Where the control draws, in its parent: a label only where its text or picture stands.
QRect DrawnRect(const QWidget* w)
{
    // A label is often much wider than its text. With a label at 10 that is 200 wide and
    // right-aligned text of 50, the rectangle starts at 160, so a box lying over the label's empty
    // left part does not count as covering it.
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        const QSize need = label->sizeHint().boundedTo(label->size());
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), need, label->geometry());
    }
    return w->geometry();
}

// Controls whose height follows from one line of text. CheckControlsApart uses this to find those
// stretched far beyond what they need; labels are left out because they may run over several
// lines.
bool IsSingleLine(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QPushButton*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QRadioButton*>(w);
}

}  // namespace

// Compares the controls that share a parent, since their rectangles are given in that parent's
// coordinates and can be held against each other directly. Controls of different parents are not
// compared. With inside set, each control must also lie within its parent, unless the parent is
// the content of a scroll area and may be larger than what is seen.
void ProgramWalk::CheckControlsApart(QWidget* root, const QString& where, bool inside)
{
    // findChildren does not return the root itself, so it is added for its own direct children to
    // be compared as well.
    QList<QWidget*> parents{root};
    parents += root->findChildren<QWidget*>();
    for (QWidget* parent : parents) {
        if (!parent->isVisible() || (parent != root && parent->window() != root->window()))
            continue;
        QList<QWidget*> controls;
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && !child->isWindow() && IsLeafControl(child) && !DrawnRect(child).isEmpty() &&
                // Parts of a composed control (a combo's own button, a spin box's line) are its own.
                !qobject_cast<QComboBox*>(parent) && !qobject_cast<QAbstractSpinBox*>(parent))
                controls << child;
        for (int i = 0; i < controls.size(); ++i) {
            QWidget* a = controls[i];
            const auto describe = [](const QWidget* w) {
                QString text;
                if (const auto* l = qobject_cast<const QLabel*>(w))
                    text = l->text();
                else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
                    text = b->text();
                return QString("%1 \"%2\" (%3)").arg(w->objectName(), text.left(40), w->metaObject()->className());
            };
            // Within the pane that holds it, or its edge cuts it off (a scrolled pane shows a part).
            const bool scrolled = parent->parentWidget() && qobject_cast<QAbstractScrollArea*>(parent->parentWidget());
            if (inside)
                Check(scrolled || parent->rect().adjusted(-1, -1, 1, 1).contains(DrawnRect(a)),
                      QString("%1: %2 reaches out of %3 (%4,%5 %6x%7 in %8x%9)")
                          .arg(where, describe(a), parent->objectName())
                          .arg(DrawnRect(a).x()).arg(DrawnRect(a).y()).arg(DrawnRect(a).width()).arg(DrawnRect(a).height())
                          .arg(parent->width()).arg(parent->height()));
            // Up to twice the preferred height passes: with a hint of 24, a box of 48 is accepted
            // and one of 49 is reported.
            if (IsSingleLine(a) && a->sizeHint().height() > 0)
                Check(a->height() <= 2 * a->sizeHint().height(), QString("%1: %2 is %3 pixels high, it needs %4")
                          .arg(where, describe(a))
                          .arg(a->height())
                          .arg(a->sizeHint().height()));
            // Starting behind the first control takes each pair once and does not compare a
            // control with itself. The shared area must be at least two pixels in both directions
            // to count: a strip of 1x20 passes, a patch of 2x2 is reported.
            for (int j = i + 1; j < controls.size(); ++j) {
                QWidget* b = controls[j];
                const QRect overlap = DrawnRect(a).intersected(DrawnRect(b));
                // A pixel of shared border is no overlap.
                Check(overlap.width() <= 1 || overlap.height() <= 1, QString("%1: %2 and %3 cover each other")
                          .arg(where, describe(a), describe(b)));
            }
        }
    }
}

namespace {

// A caption as it reads: without the mnemonic's marker.
QString ShownCaption(QString text)
{
    // The doubled marker stands for a real "&" and has to be set aside before the single ones are
    // removed, or it would vanish with them. "Save && &Exit" becomes "Save & Exit".
    text.replace("&&", QString(QChar(0x1)));
    text.remove('&');
    return text.replace(QChar(0x1), "&");
}

}  // namespace

// Checks that labels, buttons, lists and tabs have room for the text they show now. Each kind
// needs its own measure, because the space left for the text depends on what else the control
// draws. Widgets that belong to another window below the root are left out, as their room has
// nothing to do with this window's layout.
void ProgramWalk::CheckCaptions(QWidget* root, const QString& where)
{
    const auto clipped = [&](const QWidget* w, const QString& caption, const QSize& need, const QSize& has) {
        Check(has.width() >= need.width() && has.height() >= need.height(),
              QString("%1: \"%2\" (%3 %4) needs %5x%6 pixels, it has %7x%8")
                  .arg(where, caption.left(60), w->metaObject()->className(), w->objectName())
                  .arg(need.width())
                  .arg(need.height())
                  .arg(has.width())
                  .arg(has.height()));
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != root->window())
            continue;
        const QFontMetrics metrics(w->font());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label that wraps or elides its text, or shows rich text, a picture or nothing, is left out.
            if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText ||
                Qt::mightBeRichText(label->text()) || label->text().contains('\n'))
                continue;
            // A QLabel treats "&" as a marker just when it has a buddy; without one the sign is
            // drawn. "R&D" on a plain label must therefore be measured with its "&".
            const QString text = label->buddy() ? ShownCaption(label->text()) : label->text();
            const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                                -label->margin());
            clipped(label, text, QSize(metrics.horizontalAdvance(text), metrics.height()), inside.size());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const QString text = ShownCaption(button->text());
            // A tool button that shows its picture shows no text.
            const auto* tool = qobject_cast<QToolButton*>(w);
            // Buttons placed directly in an item view, such as a table's corner button, are parts
            // of the view and not captions of the window.
            if (text.isEmpty() || text.contains('\n') || qobject_cast<QAbstractItemView*>(w->parentWidget()) ||
                (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()))
                continue;
            // A check box or a radio button gives its box and its text; a push button its text
            // within its frame.
            const bool box = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
            // The size hint of a check box or radio button already includes its indicator. For
            // other buttons the text gets 4 pixels of allowance: a caption of 60 pixels needs a
            // button of 64.
            const QSize need(box ? button->sizeHint().width() : metrics.horizontalAdvance(text) + 4, metrics.height());
            clipped(button, text, need, button->size());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A list shows its chosen entry whole; a typed one scrolls out of sight when its line
            // is too short (two pixels of margin each side and the cursor).
            const QString text = combo->currentText();
            if (text.isEmpty() || qobject_cast<QAbstractItemView*>(w->parentWidget()))
                continue;
            // For a list without a line edit, the style has to say where the text goes. The option
            // must carry whether the list is editable and has a frame, since both can change the
            // rectangle the style returns.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            option.frame = combo->hasFrame();
            const QRect field = combo->lineEdit() ? combo->lineEdit()->contentsRect()
                                                  : combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                                   QStyle::SC_ComboBoxEditField, combo);
            const int margins = combo->lineEdit() ? 5 : 0;
            clipped(combo, text, QSize(metrics.horizontalAdvance(text) + margins, metrics.height()), field.size());
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            // A window as wide as the screen lets its tabs scroll.
            const QScreen* screen = root->screen() ? root->screen() : QGuiApplication::primaryScreen();
            // Skips just this tab bar; the other widgets of the window are still checked.
            if (screen && root->window()->frameGeometry().width() >= screen->availableGeometry().width() - 8)
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                const QRect tab = tabs->tabRect(i);
                const QString text = ShownCaption(tabs->tabText(i));
                // Beginning before 0 means that the bar is scrolled, so the tab is partly out of
                // sight. At the right one pixel is forgiven: in a bar of 300 pixels a tab may end
                // at 300, while 301 is reported. The width is compared with the caption too,
                // because a tab can lie inside the bar and still cut its text.
                const bool whole = tab.left() >= 0 && tab.right() < tabs->width() + 1 &&
                                   tab.width() >= metrics.horizontalAdvance(text);
                Check(whole,
                      QString("%1: the tab \"%2\" is not shown whole (%3 to %4 of %5 pixels)")
                          .arg(where, text)
                          .arg(tab.left())
                          .arg(tab.right())
                          .arg(tabs->width()));
            }
        }
    }
}

// Runs all the checks that make sense for a whole window. Pending events are handled first, so
// that outstanding layout and paint work is done before anything is measured. The window should
// already be on screen, since several checks skip what is not visible.
void ProgramWalk::CheckWindow(QWidget* window, const QString& where)
{
    QApplication::processEvents();
    // Setting this variable to a folder saves a picture of each checked window there. The file
    // name comes from the place: "Edit > Options..." becomes "Edit_Options_.png". A later window
    // with the same name replaces the picture, and a picture that cannot be saved does not fail
    // the test.
    if (!qEnvironmentVariableIsEmpty("KAVLO_WALK_SHOTS"))
        window->grab().save(QDir(qEnvironmentVariable("KAVLO_WALK_SHOTS")).filePath(where.simplified().replace(QRegularExpression("[^A-Za-z0-9]+"), "_") + ".png"));
    CheckDialogSize(window);
    CheckHeadings(window, where);
    CheckFirstRows(window, where);
    CheckControlsApart(window, where);
    CheckCaptions(window, where);
    CheckDataItemParts(window, where);
    CheckColors(window, where);
    CheckScreenFont(window, where);
}

// Checks that the parts of a data item control lie within its width. A control narrower than its
// own minimum is skipped, since its parts cannot all fit there.
void ProgramWalk::CheckDataItemParts(QWidget* root, const QString& where)
{
    for (DataItemControl* control : root->findChildren<DataItemControl*>()) {
        if (!control->isVisible() || control->window() != root->window() ||
            control->width() < control->minimumSizeHint().width())
            continue;
        for (QWidget* part : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!part->isVisible() || part->isWindow() || part->width() <= 0)
                continue;
            // right() is the last pixel of the part, so it must stay below the width: in a control
            // of 200, a part at 150 may be 50 wide and end at 199; with 51 it is reported.
            Check(part->x() >= 0 && part->geometry().right() < control->width(),
                  QString("%1: %2 of %3 (%4) stands at %5 to %6 of its %7 pixels")
                      .arg(where, part->objectName(), control->objectName(), control->metaObject()->className())
                      .arg(part->x())
                      .arg(part->geometry().right())
                      .arg(control->width()));
        }
    }
}

// Does nothing unless the walk runs with a screen font of its own. It then expects Arial in that
// size on the widgets that show text; bold and italic are not compared.
void ProgramWalk::CheckScreenFont(QWidget* root, const QString& where)
{
    if (screenFontSize <= 0)
        return;
    // Controls whose window gives them its design font back after the screen font: window, caption.
    const std::pair<const char*, const char*> ownFont[] = {{"frmModesGrid", "Reverse &Link"}};
    const auto keepsOwnFont = [&](const QWidget* w) {
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        for (const auto& [window, caption] : ownFont)
            if (button && w->window()->objectName() == QLatin1String(window) && button->text() == QLatin1String(caption))
                return true;
        return false;
    };
    // The root is put in front because findChildren leaves it out. Visibility is asked relative to
    // the root, so the check also works on a window that is not on screen itself.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (w != root && !w->isVisibleTo(root))
            continue;
        // What shows text: captions, entries, lists, grids and tabs (bold or italic as they like).
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) &&
            !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QTabBar*>(w) &&
            !qobject_cast<QGroupBox*>(w) && !qobject_cast<QAbstractScrollArea*>(w))
            continue;
        if (keepsOwnFont(w))
            continue;
        const QFont font = w->font();
        // The size is rounded before it is compared, so 11.6 points pass as 12. A font set in
        // pixels has a point size of -1 and is reported.
        Check(font.family() == QLatin1String("Arial") && qRound(font.pointSizeF()) == screenFontSize,
              QString("%1: %2 %3 is in %4 %5 pt, the screen font is Arial %6 pt")
                  .arg(where, w->metaObject()->className(), w->objectName(), font.family())
                  .arg(font.pointSizeF())
                  .arg(screenFontSize));
    }
}

// Looks for the colours by property name instead of by class, so any control that declares one of
// these properties is held against the preferences. It does nothing unless the walk runs with
// colours of its own, as a control still on the defaults could not be told apart otherwise.
void ProgramWalk::CheckColors(QWidget* root, const QString& where)
{
    if (!ownColors)
        return;
    const std::pair<const char*, qint32> colors[] = {
        {"UnmodifiedColor", modKavloUtilities::UnmodifiedColor()},
        {"InvalidColor", modKavloUtilities::InvalidColor()},
        {"ModifiedValidColor", modKavloUtilities::ModifiedValidColor()},
        {"UnclassifiedColor", modKavloUtilities::ClassificationBackgroundColor(1)},
        {"ConfidentialColor", modKavloUtilities::ClassificationBackgroundColor(2)},
        {"SecretColor", modKavloUtilities::ClassificationBackgroundColor(3)},
        {"TopSecretColor", modKavloUtilities::ClassificationBackgroundColor(4)},
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    // Names the two colours that tell a changed value from an unchanged one. Controls with an
    // exception are excused from these two alone; their invalid and classification colours are
    // still compared.
    const auto stateColor = [](const char* name) {
        return QByteArray(name) == "UnmodifiedColor" || QByteArray(name) == "ModifiedValidColor";
    };
    for (QWidget* o : widgets) {
        // A hidden control (a formatter of cell texts, a kind of control not in use) shows nothing.
        if (o != root && !o->isVisibleTo(root))
            continue;
        // The curve editor and display give their items fixed text colours of their own.
        bool fixed = false;
        // Climbs through the parents, so everything inside the curve editor or display is left out
        // along with the control itself.
        for (const QWidget* w = o; w && !fixed; w = w->parentWidget())
            fixed = w->inherits("ctlSpectralCurveEditor") || w->inherits("ctlCurveDisplay");
        if (fixed)
            continue;
        // A window that shows a changed value as an unchanged one gives both the same colour.
        const bool noChangeColor = o->metaObject()->indexOfProperty("UnmodifiedColor") >= 0 &&
                                   o->property("UnmodifiedColor") == o->property("ModifiedValidColor");
        // The derivative source's date shows unchanged and changed dates in colours of its own.
        const bool ownStateColors =
            o->objectName() == QLatin1String("sutDCD") && o->window()->inherits("frmDerivativeClassSource");
        for (const auto& [name, color] : colors) {
            if (o->metaObject()->indexOfProperty(name) < 0 || ((noChangeColor || ownStateColors) && stateColor(name)))
                continue;
            // Both sides are brought to 32 bits without sign, since a property may hold its colour
            // signed or unsigned: -1 and 4294967295 count as the same colour.
            const quint32 has = quint32(o->property(name).toLongLong());
            const QWidget* in = o->parentWidget();
            Check(has == quint32(color), QString("%1: %2 %3 (in %4 %5) has the %6 %7, the preferences hold %8")
                                             .arg(where, o->metaObject()->className(), o->objectName(),
                                                  in ? in->metaObject()->className() : "", in ? in->objectName() : "",
                                                  QLatin1String(name))
                                             .arg(has)
                                             .arg(quint32(color)));
        }
    }
}

// Shows a window and waits until it is the active one, which it has to be before keys and focus
// changes reach its controls. A wait that runs out is reported, but the test goes on.
void ProgramWalk::ShowActive(QWidget* window)
{
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QApplication::processEvents();
}

// Leaves a window as its user would, by the first Cancel or Close button that can be pressed.
// Captions are compared without their marker, so "&Close" counts as well. Buttons of other windows
// below this one are ignored, or the wrong window would be closed.
void ProgramWalk::Leave(QWidget* window)
{
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        const QString caption = button->text().remove('&');
        if (button->isVisible() && button->isEnabled() && button->window() == window &&
            (caption == "Cancel" || caption == "Close")) {
            button->click();
            return;
        }
    }
    // Called by name because the window is known here just as a QWidget. If it has no such method,
    // nothing happens and it stays open, which is why Escape looks at it again afterwards.
    QMetaObject::invokeMethod(window, "reject");
}

// Selects a node by a real mouse click on its label instead of setting the row. Grid rows count
// the fixed rows and the model's do not: with one fixed row, row 5 is the model's row 4.
void ProgramWalk::ClickNode(frmTreeView* view, int row)
{
    FlexGrid* tree = view->Tree();
    const QModelIndex index = tree->model()->index(row - tree->FixedRows(), frmTreeView::colLabel);
    // Has to come before the rectangle is asked for: visualRect is relative to the visible part,
    // and for a row out of sight the click would land outside the viewport.
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    QApplication::processEvents();
}
