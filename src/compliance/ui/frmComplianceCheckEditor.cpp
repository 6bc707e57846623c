// frmComplianceCheckEditor: the form, loading a check into it (Setup), the expression helper and
// the editor's layout kept between runs. Save, Test, View SQL, printing: frmComplianceCheckEditorRun.cpp.
#include "compliance/ui/frmComplianceCheckEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "compliance/CompliancePseudoCode.h"
#include "compliance/clsComplianceCheck.h"
#include "compliance/ui/ComplianceUi.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "dictionary/ui/ctlTreeItemSelector.h"
#include "editors/ui/ctlGridEditorPickList.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "platform/core/MissingService.h"

namespace {

// SaveEditorLayout writes under this section and RestoreEditorLayout reads from it, so both must
// use the same name or a stored layout is no longer found.
const QString kLayoutSection = QStringLiteral("ComplianceCheckEditor");
// In the order of the splitter's first four panes: SaveEditorLayout pairs a key with a pane height
// by index. The notes pane comes fifth and has no key, since showEvent works its height out from
// what the others leave.
const QStringList kPaneKeys{"PseudoCodeFrameHeight", "QualifyFrameHeight", "TestFrameHeight", "MsgFrameHeight"};

// Paired by position with the list below: FillCombo gives the tenth caption, "Not Equal (<>)", the
// tenth value, "<>". An entry added to one list needs its partner at the same place in the other.
const QString kOperatorsShown = QStringLiteral(
    "Plus (+)|Minus (-)|Divide (/)|Multiply (*)|Concatenation (&)|Greater Than (>)|Greater Than or Equal To (>=)|"
    "Less Than (<)|Less Than or Equal To (<=)|Not Equal (<>)|Like|And|Or|Negate");
const QString kOperatorsInserted = QStringLiteral("+|-|/|*|&|>|>=|<|<=|<>|Like|And|Or|Not");
const QString kFunctionsShown = QStringLiteral(
    "Is Missing (IsNull())|Natural Logarithm|Logarithm Base 10|In List (In)|Substring|Conver to String (Str)|"
    "Convert to Number (Val)|Maximum (Max)|Minumum (Min)|Count|Exists|Not");
// AddHelperText splits an entry at its opening parentheses and leaves the caret after the first
// one. An entry needs at least one, because the code inserts a "(" after the first piece in any
// case.
const QString kFunctionsInserted =
    QStringLiteral("IsNull()|Log()|Log()/Log(10)|In (,)|Mid(,,)|Str()|Val()|Max()|Min()|Count()|Exists ()|Not()");

// Text colours of the editor's own controls: unchanged and changed as the preferences hold them
// (by default the window text and blue), so that a user's own colours show here too.
quint32 UnmodifiedColor() { return quint32(modKavloUtilities::UnmodifiedColor()); }
quint32 ModifiedColor() { return quint32(modKavloUtilities::ModifiedValidColor()); }

// A helper list of rows of the data: no label, no classification; it keeps the state colours.
ctlGridEditorPickList* RowsList(const char* name)
{
    // Created without a parent; the page lambda in BuildHelper hands it to its tab page, which
    // then owns it.
    auto* list = new ctlGridEditorPickList;
    list->setObjectName(QLatin1String(name));
    list->setLabelVisible(false);
    list->setClassificationVisible(false);
    return list;
}

// One curve editor shared by all instances of the dialog. The static is created on the first call,
// so it exists whichever of the functions below runs first, and it stays empty until
// SetStdCurveEditor fills it.
frmComplianceCheckEditor::StdCurveEditor& CurveEditor()
{
    static frmComplianceCheckEditor::StdCurveEditor editor;
    return editor;
}

// Fills a box from two "|" lists, the caption shown and the value kept as item data. A caption
// without a partner gets an empty value: "A|B" with "1" gives A=1 and B=empty.
void FillCombo(QComboBox* box, const QString& shown, const QString& values)
{
    box->clear();
    const QStringList s = shown.split(QLatin1Char('|'));
    const QStringList v = values.split(QLatin1Char('|'));
    for (int i = 0; i < s.size(); ++i)
        box->addItem(s[i], i < v.size() ? v[i] : QString());
    // Adding the first item to an empty box selects it, so the selection is taken off again. The
    // caller then chooses by findData or findText, and a failed search leaves nothing chosen.
    box->setCurrentIndex(-1);
}

QPlainTextEdit* TextBox(QWidget* parent, const char* name)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    // Tab moves on to the next control instead of putting a tab character into the expression.
    box->setTabChangesFocus(true);
    return box;
}

// Inserts at the caret, replacing the selection.
void InsertAtCaret(QPlainTextEdit* box, const QString& text)
{
    // textCursor() returns a copy, but the edit goes to the document and the box's own caret moves
    // along behind the new text. AddHelperText counts on that when it reads the caret after an
    // insertion.
    box->textCursor().insertText(text);
}

// Looks for the right mark only after the left one, and gives an empty string when either is
// absent. "x {CURVETEST Alpha} y" with "{CURVETEST " and "}" gives "Alpha". The search is
// case-sensitive.
QString Between(const QString& text, const QString& left, const QString& right)
{
    const int a = text.indexOf(left);
    if (a < 0)
        return QString();
    const int start = a + left.size();
    const int b = text.indexOf(right, start);
    return b < 0 ? QString() : text.mid(start, b - start);
}

}  // namespace

bool frmComplianceCheckEditor::HasStdCurveEditor() { return bool(CurveEditor()); }

// Takes effect for dialogs already open as well, since EditStdCurve looks the editor up at each
// click. Passing an empty function takes the editor away again.
void frmComplianceCheckEditor::SetStdCurveEditor(StdCurveEditor editor)
{
    CurveEditor() = std::move(editor);
}

// Builds an empty form; the check's data comes in with Setup, after the caller has set the
// connection, dictionary and record. Fonts and colours are applied after BuildForm because they
// need the controls to exist, and the stored layout comes last so that it overrides the default
// size.
frmComplianceCheckEditor::frmComplianceCheckEditor(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmComplianceCheckEditor"));
    setWindowTitle(QStringLiteral("Compliance Check Editor"));
    // Clears two bits and leaves the other window flags as they were: the title bar shows neither
    // a help nor a close button, so the user leaves through the dialog's own buttons.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Lucida Sans Unicode"));
    f.setPointSize(9);
    setFont(f);
    BuildForm();
    modKavloUtilities::ApplyScreenFont(this);
    modKavloUtilities::ApplyStateColors(this, true);
    // A pixel counts as 15 twips: 10365 / 15 = 691 and 8175 / 15 = 545. SaveEditorLayout and
    // RestoreEditorLayout convert with the same factor.
    resize(691, 545);  // 10365 by 8175 twips
    setMinimumWidth(650);  // 9760 twips
    RestoreEditorLayout();
}

frmComplianceCheckEditor::~frmComplianceCheckEditor() = default;

// Creates the controls and wires them without touching the dictionary, so it can run in the
// constructor. FillLists and FillEntities fill the data-driven lists later.
void frmComplianceCheckEditor::BuildForm()
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("gtbName"));
    m_order = new QComboBox(this);
    m_order->setObjectName(QStringLiteral("gplOrder"));
    m_category = new qv7dcGenericDBPickList(this);
    m_category->setObjectName(QStringLiteral("gdbplCategory"));
    m_category->setClassificationVisible(false);
    m_category->setLabel(QStringLiteral("&Category"));
    m_category->setLabelVisible(true);
    m_category->setMinimumWidth(220);
    auto* top = new QHBoxLayout;
    // The buddy makes the letter marked by "&" in the caption move the focus to the field beside
    // it.
    const auto labelled = [this, top](const QString& caption, QWidget* w, int stretch) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(w);
        top->addWidget(l);
        top->addWidget(w, stretch);
    };
    labelled(QStringLiteral("&Name:"), m_name, 1);
    labelled(QStringLiteral("Or&der:"), m_order, 0);
    top->addWidget(m_category, 0);

    auto* helper = new QGroupBox(QStringLiteral("Expression &helper"), this);
    helper->setObjectName(QStringLiteral("fraHelper"));
    auto* helperLayout = new QHBoxLayout(helper);
    helperLayout->addWidget(BuildHelper(), 1);
    m_addToAll = new QPushButton(QStringLiteral("A&dd"), helper);
    m_addToAll->setObjectName(QStringLiteral("cmdAddToAll"));
    helperLayout->addWidget(m_addToAll, 0, Qt::AlignTop);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    m_pseudoCode = TextBox(this, "rtbPseudoCode");
    m_qualify = TextBox(this, "rtbQualify");
    m_test = TextBox(this, "rtbTest");
    m_msg = TextBox(this, "rtbMsg");
    m_notes = TextBox(this, "rtbNotes");
    // The four lists run in parallel, and the position also fixes the bit AddHelperText tests:
    // pane 0 is 1, pane 1 is 2, pane 2 is 4. Changing the order here means changing those bits and
    // kPaneKeys too.
    const QList<QPlainTextEdit*> rows{m_pseudoCode, m_qualify, m_test, m_msg};
    const QStringList captions{"&Pseudo code:", "&Qualifying conditions:", "Non-compliance &tests:",
                               "Non-compliance &message:"};
    const QStringList frames{"fraPseudoCode", "fraQualify", "fraTests", "fraMsg"};
    for (int i = 0; i < rows.size(); ++i) {
        // A child widget joins the splitter as its next pane, so creation order is pane order,
        // both on screen and in sizes().
        auto* frame = new QWidget(m_splitter);
        frame->setObjectName(frames[i]);
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(0, 2, 0, 2);
        auto* label = new QLabel(captions[i], frame);
        label->setBuddy(rows[i]);
        auto* add = new QPushButton(QStringLiteral("Add here"), frame);
        add->setObjectName(QStringLiteral("cmdAddHere%1").arg(i));
        auto* clear = new QPushButton(QStringLiteral("Clear"), frame);
        clear->setObjectName(QStringLiteral("cmdClearHere%1").arg(i));
        m_addHere << add;
        m_clearHere << clear;
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(label);
        buttons->addStretch();
        // The two conversion buttons sit on the pseudo code pane because they carry text between
        // it and the next two panes.
        if (i == 0) {
            m_toTest = new QPushButton(QStringLiteral("Pseudo code -> tests"), frame);
            m_toTest->setObjectName(QStringLiteral("cmdPseudoCodeToTest"));
            m_toPseudo = new QPushButton(QStringLiteral("Tests -> pseudo code"), frame);
            m_toPseudo->setObjectName(QStringLiteral("cmdTestToPseudoCode"));
            buttons->addWidget(m_toTest);
            buttons->addWidget(m_toPseudo);
        }
        // The message pane has an extra line on top for the node, its table and the severity,
        // which moves its buttons and text box one grid row down.
        if (i == 3) {
            m_entity = new QComboBox(frame);
            m_entity->setObjectName(QStringLiteral("gplEntityName"));
            m_entity->setMinimumContentsLength(34);
            auto* lblEntity = new QLabel(QStringLiteral("&Reported at node:"), frame);
            lblEntity->setBuddy(m_entity);
            m_tableName = new QLabel(QStringLiteral("Table: "), frame);
            m_tableName->setObjectName(QStringLiteral("lblTableName"));
            m_severity = new QComboBox(frame);
            m_severity->setObjectName(QStringLiteral("gplSeverity"));
            auto* lblSeverity = new QLabel(QStringLiteral("&Severity:"), frame);
            lblSeverity->setBuddy(m_severity);
            auto* line = new QHBoxLayout;
            line->addWidget(lblEntity);
            line->addWidget(m_entity, 1);
            line->addWidget(m_tableName);
            line->addWidget(lblSeverity);
            line->addWidget(m_severity);
            grid->addLayout(line, 0, 0);
            grid->addLayout(buttons, 1, 0);
            grid->addWidget(rows[i], 2, 0);
        } else {
            grid->addLayout(buttons, 0, 0);
            grid->addWidget(rows[i], 1, 0);
        }
        // Added after the branches above so that the conversion buttons of the first pane stand to
        // the left of these two.
        buttons->addWidget(add);
        buttons->addWidget(clear);
        // The index is captured by value because the loop variable is gone when the click comes,
        // while the tab is read at the click. "Add here" on the tests pane, i = 2, passes 1 << 2 =
        // 4.
        connect(add, &QPushButton::clicked, this, [this, i] { AddHelperText(m_tabs->currentIndex(), 1 << i); });
        // The lambda holds its own copy of the pointer list, which outlives this function.
        // QPlainTextEdit::clear also empties the undo history, so the user can't bring the text
        // back with Undo.
        connect(clear, &QPushButton::clicked, this, [rows, i] { rows[i]->clear(); });
    }
    // Created after the loop so that it is the splitter's last pane; showEvent finds it as
    // widget(count() - 1).
    auto* notesFrame = new QWidget(m_splitter);
    notesFrame->setObjectName(QStringLiteral("fraNotes"));
    auto* notesLayout = new QVBoxLayout(notesFrame);
    notesLayout->setContentsMargins(0, 2, 0, 2);
    auto* lblNotes = new QLabel(QStringLiteral("Notes:"), notesFrame);
    lblNotes->setBuddy(m_notes);
    notesLayout->addWidget(lblNotes);
    notesLayout->addWidget(m_notes);

    m_viewSql = new QPushButton(QStringLiteral("&View SQL..."), this);
    m_viewSql->setObjectName(QStringLiteral("cmdViewSql"));
    m_testButton = new QPushButton(QStringLiteral("Test..."), this);
    m_testButton->setObjectName(QStringLiteral("cmdTest"));
    m_print = new QPushButton(QStringLiteral("&Print..."), this);
    m_print->setObjectName(QStringLiteral("cmdPrint"));
    m_approved = new QCheckBox(QStringLiteral("Approved"), this);
    m_approved->setObjectName(QStringLiteral("chkApproved"));
    m_lastModified = new StdUnits2(this);
    m_lastModified->setObjectName(QStringLiteral("sutTimestamp"));
    // Stays hidden: Setup uses this control to turn the timestamp into text in the user's units
    // and puts that text into the window title.
    m_lastModified->setVisible(false);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("C&ancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    // In a dialog a push button with autoDefault on becomes the default while it has the focus,
    // and Enter would press it. With it off, Enter still means OK from these buttons.
    for (QPushButton* b : {m_viewSql, m_testButton, m_print, m_cancel, m_addToAll, m_toTest, m_toPseudo})
        b->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_viewSql);
    bottom->addWidget(m_testButton);
    bottom->addWidget(m_print);
    bottom->addWidget(m_approved);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(helper);
    // The stretch of 1 gives extra window height to the splitter, while the rows above and below
    // keep their own.
    layout->addWidget(m_splitter, 1);
    layout->addLayout(bottom);

    connect(m_ok, &QPushButton::clicked, this, &frmComplianceCheckEditor::OK);
    connect(m_cancel, &QPushButton::clicked, this, &frmComplianceCheckEditor::Cancel);
    connect(m_testButton, &QPushButton::clicked, this, &frmComplianceCheckEditor::TestCheck);
    connect(m_viewSql, &QPushButton::clicked, this, &frmComplianceCheckEditor::ViewSql);
    connect(m_print, &QPushButton::clicked, this, &frmComplianceCheckEditor::PrintCheckDefinition);
    connect(m_toTest, &QPushButton::clicked, this, &frmComplianceCheckEditor::PseudoCodeToTest);
    connect(m_toPseudo, &QPushButton::clicked, this, &frmComplianceCheckEditor::TestToPseudoCode);
    // 15 is 1 + 2 + 4 + 8, the bits of all four panes.
    connect(m_addToAll, &QPushButton::clicked, this, [this] { AddHelperText(m_tabs->currentIndex(), 15); });
    // This signal also comes when code changes the choice, so the table label follows when another
    // check's node is taken over in AddHelperText.
    connect(m_entity, &QComboBox::currentIndexChanged, this, [this](int) { ShowTableOfEntity(); });
}

// The order of the page calls is a contract: AddHelperText switches on the tab index, from 0 for
// Fields to 7 for Other CCs. A page put in between shifts the later ones and needs new case
// numbers there.
QWidget* frmComplianceCheckEditor::BuildHelper()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabHelper"));
    // The widgets arrive without a parent; setParent gives each one to its page, so it is
    // destroyed with the form.
    const auto page = [this](const QString& caption, std::initializer_list<QWidget*> widgets) {
        auto* p = new QWidget(m_tabs);
        auto* l = new QHBoxLayout(p);
        // The lists share the tab's width; a button and the field's facts take what they need.
        for (QWidget* w : widgets) {
            w->setParent(p);
            l->addWidget(w, qobject_cast<QPushButton*>(w) || qobject_cast<QLabel*>(w) ? 0 : 1);
        }
        m_tabs->addTab(p, caption);
    };
    const auto combo = [](const char* name) {
        auto* c = new QComboBox;
        c->setObjectName(QLatin1String(name));
        return c;
    };
    m_fieldSelector = new ctlTreeItemSelector;
    m_fieldSelector->setObjectName(QStringLiteral("ctlTreeItemSelector"));
    m_fieldInfo = new QLabel;
    m_fieldInfo->setObjectName(QStringLiteral("lblFieldInfo"));
    page(QStringLiteral("Fields"), {m_fieldSelector, m_fieldInfo});
    m_operators = combo("gplOperators");
    page(QStringLiteral("Operators"), {m_operators});
    m_functions = combo("gplFunctions");
    page(QStringLiteral("Functions"), {m_functions});
    m_numericKind = combo("gplNumericKind");
    m_numeric = new StdUnits2;
    m_numeric->setObjectName(QStringLiteral("sutNumeric"));
    m_numeric->SetLabelVisible(false);
    page(QStringLiteral("Numerics"), {m_numericKind, m_numeric});
    m_pickListKind = combo("gplPickListKind");
    // A dictionary pick list, shown as the dictionary says: its codes where it shows the codes.
    m_pickList = new qv7dcPickList;
    m_pickList->setObjectName(QStringLiteral("gplPickList"));
    m_pickList->setClassificationVisible(false);
    m_pickList->setLabelVisible(false);
    page(QStringLiteral("Pick Lists"), {m_pickListKind, m_pickList});
    m_snippets = RowsList("geplSnippet");
    page(QStringLiteral("Snippets"), {m_snippets});
    m_stdCurves = RowsList("geplStdCurves");
    m_editStdCurve = new QPushButton(QStringLiteral("Edit/New..."));
    m_editStdCurve->setObjectName(QStringLiteral("cmdEditStdCurve"));
    m_editStdCurve->setAutoDefault(false);
    page(QStringLiteral("Std Curves"), {m_stdCurves, m_editStdCurve});
    m_otherChecks = RowsList("geplOtherComplianceChecks");
    page(QStringLiteral("Other CCs"), {m_otherChecks});
    // Operators and functions are fixed lists and need no dictionary, so they are filled here once
    // instead of at each Setup.
    FillCombo(m_operators, kOperatorsShown, kOperatorsInserted);
    FillCombo(m_functions, kFunctionsShown, kFunctionsInserted);
    connect(m_editStdCurve, &QPushButton::clicked, this, &frmComplianceCheckEditor::EditStdCurve);
    connect(m_fieldSelector, &ctlTreeItemSelector::UserChangedValue, this, [this] { ShowFieldInfo(); });
    // activated is sent for the user's choices and not for setCurrentIndex, which is why FillLists
    // calls SetupNumericUnits itself.
    connect(m_numericKind, &QComboBox::activated, this, [this](int) { SetupNumericUnits(); });
    // Unlike the handler above, this one also runs when code changes the index, so choosing
    // "StagePickList" in FillLists loads that list with no further call. It runs on clear() too,
    // where the empty text makes it return.
    connect(m_pickListKind, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_dd || m_pickListKind->currentText().isEmpty())
            return;
        RecordsetPtr info = m_dd->GetPickListInfo(m_pickListKind->currentText());
        if (!info || ddrs::AtEnd(info))
            return;
        const QString shown = ddrs::Text(info, QStringLiteral("PlDisplayStrings"));
        // Captions and values are two "|" lists matched by position. The first caption is chosen
        // at the end, "A" from "A|B|C", so the box never keeps an entry of the previous list.
        m_pickList->setList(shown);
        m_pickList->setListXlat(ddrs::Text(info, QStringLiteral("PlValues")));
        m_pickList->setDisplayXlat(ddrs::Flag(info, QStringLiteral("PlDisplayValue")));
        m_pickList->setText(shown.section(QLatin1Char('|'), 0, 0));
    });
    return m_tabs;
}

bool frmComplianceCheckEditor::IsCertifier() const
{
    return ComplianceUi::IsCertifier(m_rights, m_dd);
}

// Without a key the result is 0, the same number the list dialog's AddCheck passes for a new
// check.
qint32 frmComplianceCheckEditor::CheckID() const
{
    return m_checkKey.isEmpty() ? 0 : CLng(clsDD_Dsp::ExtractValueFromSqlKey(m_checkKey, 1));
}

// Makes a fresh check object from the dialog's current state, and the caller owns it. With an
// empty m_checkKey it holds the defaults set here; otherwise it also stands for the check under
// that key.
std::unique_ptr<clsComplianceCheck> frmComplianceCheckEditor::NewComplianceCheck()
{
    auto check = std::make_unique<clsComplianceCheck>();
    check->SetEditorMode(true);
    check->SetConnection(m_connection);
    check->SetDD_Dsp(m_dd);
    check->SetApproved(QStringLiteral("Unapproved"));
    check->SetTimestamp(QDateTime::currentDateTime().addMSecs(-QDateTime::currentDateTime().time().msec()));
    // The key goes in after the connection, the dictionary and the default values, so the defaults
    // can't overwrite anything the key brings in.
    if (!m_checkKey.isEmpty())
        check->SetComplianceSqlKey(m_checkKey);
    check->ClearErrorCounts();
    check->SetEditorMode(true);
    check->SetLogicalRecordName(m_logicalRecordName);
    check->SetLogicalRecordSqlKey(m_logicalRecordSqlKey);
    return check;
}

// Goes from the picked entity to its table, then to the dictionary's row for the field. The label
// is cleared first, so that an early return shows nothing instead of the facts of the field picked
// before.
void frmComplianceCheckEditor::ShowFieldInfo()
{
    m_fieldInfo->clear();
    if (!m_dd)
        return;
    try {
        const QString table = m_dd->EntityToTableName(m_fieldSelector->SelectedEntity());
        RecordsetPtr info = m_dd->GetDbFieldInfo(table, m_fieldSelector->SelectedField());
        if (!info || ddrs::AtEnd(info))
            return;
        m_fieldInfo->setText(QStringLiteral("Table: ") + ddrs::Text(info, QStringLiteral("TableName")) +
                             QStringLiteral(" Field: ") + ddrs::Text(info, QStringLiteral("FieldName")) +
                             QStringLiteral(" Nullable: ") + ddrs::Text(info, QStringLiteral("Nullable")) +
                             QStringLiteral(" Fixed Len: ") + ddrs::Text(info, QStringLiteral("FixedLen")) +
                             QStringLiteral(" Size: ") + ddrs::Text(info, QStringLiteral("FieldSize")));
    } catch (const std::exception&) {
        m_fieldInfo->clear();  // the label stays empty when the dictionary has no answer
    }
}

// Needs the dictionary, and has to run before Setup puts the check's values in, because refilling
// a box drops its choice.
void frmComplianceCheckEditor::FillLists()
{
    // Order, severity and the helper's lists from the dictionary and the data.
    m_order->clear();
    RecordsetPtr order = m_dd->GetPickListInfo(QStringLiteral("ComplianceCheckOrderPickList"));
    if (order && !ddrs::AtEnd(order))
        FillCombo(m_order, ddrs::Text(order, QStringLiteral("PlDisplayStrings")), ddrs::Text(order, QStringLiteral("PlValues")));
    m_severity->clear();
    RecordsetPtr severity = m_dd->GetPickListInfo(QStringLiteral("SeverityPickList"));
    if (severity && !ddrs::AtEnd(severity))
        FillCombo(m_severity, ddrs::Text(severity, QStringLiteral("PlDisplayStrings")),
                  ddrs::Text(severity, QStringLiteral("PlValues")));
    // Fallback for a dictionary without a severity list. Caption and value are the same words, so
    // Setup's findData finds its default "FAILURE" here too.
    if (m_severity->count() == 0) {
        const QString words = QStringLiteral("NOTE|WARNING|FAILURE|REQUIRED VALUE MISSING");
        FillCombo(m_severity, words, words);
    }
    // The rows of the data come through the dictionary's pick lists, with their choosers.
    m_dd->SetupDbPickListControl(m_category, QStringLiteral("CategoryPickList"), m_connection);
    // The caption and the hidden classification are set again although BuildForm did so, because
    // the dictionary has just set the control up and these settings are to hold afterwards.
    m_category->setDistinct(true);
    m_category->setChooseString(QStringLiteral("Category"));
    m_category->setClassificationVisible(false);
    m_category->setLabel(QStringLiteral("&Category"));
    m_dd->SetupGridEditorPickListControl(m_snippets, QStringLiteral("ComplianceSnippetPickList"), m_connection);
    m_dd->SetupGridEditorPickListControl(m_stdCurves, QStringLiteral("StdCurvePickList"), m_connection);
    m_dd->SetupGridEditorPickListControl(m_otherChecks, QStringLiteral("ComplianceCheckPickList"), m_connection);
    m_numericKind->clear();
    // The condition covers both a null recordset and an empty one: either way the loop body
    // doesn't run and the box stays empty.
    for (RecordsetPtr rs = m_dd->GetAllStdUnitsInfo(); rs && !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        m_numericKind->addItem(ddrs::Text(rs, QStringLiteral("Label")));
    // findText gives -1 when the dictionary has no "Frequency". Nothing is chosen then, and
    // SetupNumericUnits returns at its first test.
    m_numericKind->setCurrentIndex(m_numericKind->findText(QStringLiteral("Frequency")));
    SetupNumericUnits();
    m_pickListKind->clear();
    for (RecordsetPtr rs = m_dd->GetAllPickListInfo(); rs && !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        m_pickListKind->addItem(ddrs::Text(rs, QStringLiteral("PickListName")));
    m_pickListKind->setCurrentIndex(m_pickListKind->findText(QStringLiteral("StagePickList")));
}

// Lists the nodes a failure can be reported at: the entities of the record type and, for a super
// record, those of its child records. The caption reads label, then entity in brackets, and the
// entity alone is the item's value, which Setup searches by.
void frmComplianceCheckEditor::FillEntities()
{
    struct Pair
    {
        QString entity, shown;
    };
    QList<Pair> pairs;
    const auto addOf = [this, &pairs](const QString& logicalRecord) {
        for (RecordsetPtr rs = m_dd->GetAllEntityInfoByLogicalRecordName(logicalRecord); rs && !ddrs::AtEnd(rs);
             ddrs::MoveNext(rs)) {
            const QString entity = ddrs::Text(rs, QStringLiteral("Entity"));
            // A recordset without a Label column shows the entity name twice, such as "Tower
            // (Tower)".
            const QString label = ddrs::HasField(rs, QStringLiteral("Label")) ? ddrs::Text(rs, QStringLiteral("Label"))
                                                                              : entity;
            pairs.append({entity, label + QStringLiteral(" (") + entity + QStringLiteral(")")});
        }
    };
    addOf(m_logicalRecordName);
    if (clsDD_Dsp::IsSuperLogicalRecordName(m_logicalRecordName))
        for (RecordsetPtr rs = m_dd->GetChildLogicalRecordNames(m_logicalRecordName); rs && !ddrs::AtEnd(rs);
             ddrs::MoveNext(rs)) {
            const QString child = ddrs::Text(rs, QStringLiteral("NextLogicalRecordName"));
            // The record's own entities are already in the list, so a child row naming the record
            // itself is passed over.
            if (child != m_logicalRecordName)
                addOf(child);
        }
    // Has to come before the loop below, which compares an entry only with its neighbour: an
    // entity shared by two records has the same caption in both and so ends up side by side.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.shown < b.shown; });
    m_entity->clear();
    QString previous;
    for (const Pair& p : pairs) {
        // The count test lets the first entry in whatever its name; an empty one would otherwise
        // equal the still empty previous.
        if (!m_entity->count() || p.entity != previous)
            m_entity->addItem(p.shown, p.entity);
        previous = p.entity;
    }
}

void frmComplianceCheckEditor::SetupNumericUnits()
{
    if (!m_dd || m_numericKind->currentText().isEmpty())
        return;
    // A number of another kind means nothing in the new one.
    m_numeric->SetValue(m_numeric->BlankValue());
    RecordsetPtr units = m_dd->GetStdUnitsInfo(m_numericKind->currentText());
    if (units && !ddrs::AtEnd(units))
        m_dd->SetupStdUnitsControl(m_numeric, units);
    // Hidden again because the dictionary's setup of the control comes after BuildHelper hid the
    // label.
    m_numeric->SetLabelVisible(false);
}

void frmComplianceCheckEditor::ShowTableOfEntity()
{
    // With no node chosen, currentData() is an invalid variant and turns into an empty string,
    // which leaves just "Table: ".
    const QString entity = m_entity->currentData().toString();
    m_tableName->setText(QStringLiteral("Table: ") + (entity.isEmpty() || !m_dd ? QString() : m_dd->EntityToTableName(entity)));
}

// Loads the check of m_checkKey, or a new one, into the form. The connection, dictionary, record
// name and rights must be set before. The order matters: the lock is decided first, the lists are
// filled, then the values are chosen from them, and the steps that read the boxes back (pseudo
// code, the loaded texts, the curve) come after the boxes have their text.
void frmComplianceCheckEditor::Setup()
{
    std::unique_ptr<clsComplianceCheck> check = NewComplianceCheck();
    m_approved->setChecked(check->Approved() == QLatin1String("Approved"));
    m_approved->setEnabled(IsCertifier());
    // An approved check is read-only for anyone but a certifier. Someone else can still edit an
    // unapproved check, but not tick Approved, since that box is disabled for him.
    m_locked = m_approved->isChecked() && !IsCertifier();
    const bool editable = !m_locked;
    FillLists();
    FillEntities();

    m_name->setText(check->Name());
    // A check without a name is offered agency and number: agency "XX" with check 12 gives
    // "XX-12", and a null ID gives "XX-0".
    if (m_name->text().isEmpty())
        m_name->setText(m_agencyCode + QStringLiteral("-") +
                        (IsNull(check->ComplianceCheckID()) ? QStringLiteral("0") : CStr(check->ComplianceCheckID())));
    m_category->setUnmodifiedColor(UnmodifiedColor());
    m_category->setModifiedValidColor(ModifiedColor());
    m_pickList->setUnmodifiedColor(UnmodifiedColor());
    m_pickList->setModifiedValidColor(ModifiedColor());
    m_category->setText(check->Category());
    m_category->setValue(check->Category());
    // FillCombo keeps the values as strings, so the number is searched as text. An order that
    // isn't in the list falls back to "Normal".
    m_order->setCurrentIndex(m_order->findData(QString::number(check->Order())));
    if (m_order->currentIndex() < 0)
        m_order->setCurrentIndex(m_order->findText(QStringLiteral("Normal")));
    m_tabs->setCurrentIndex(0);
    m_fieldSelector->SetFont(font());
    m_fieldSelector->SetDD_Dsp(m_dd);
    m_fieldSelector->SetRootEntity(m_dd->LogicalRecordToEntityName(m_logicalRecordName));
    m_fieldSelector->SetLogicalRecordName(m_logicalRecordName);
    m_fieldSelector->SetUnmodifiedColor(qint32(UnmodifiedColor()));
    m_fieldSelector->SetModifiedValidColor(qint32(ModifiedColor()));
    m_entity->setCurrentIndex(m_entity->findData(check->EntityName()));
    // Called directly because setCurrentIndex sends no signal when the index stays the same.
    ShowTableOfEntity();
    m_pseudoCode->setPlainText(check->PseudoCode());
    m_qualify->setPlainText(check->QualifyingConditions());
    m_test->setPlainText(check->Test());
    // A check stored without a severity opens as "FAILURE".
    const QString severity = check->Severity().isEmpty() ? QStringLiteral("FAILURE") : check->Severity();
    m_severity->setCurrentIndex(m_severity->findData(severity));
    m_msg->setPlainText(check->Message());
    m_notes->setPlainText(check->Notes());
    for (QWidget* w : std::initializer_list<QWidget*>{m_name, m_order, m_entity, m_severity, m_addToAll,
                                                      m_toTest, m_toPseudo})
        w->setEnabled(editable);
    m_category->setControlEnabled(editable);
    for (QPushButton* b : m_addHere + m_clearHere)
        b->setEnabled(editable);
    // The text boxes become read-only instead of disabled, so a locked check can still be
    // scrolled, selected and copied. The window's background colour shows that typing has no
    // effect, and the other branch puts the normal colour back if Setup runs again for an editable
    // check.
    for (QPlainTextEdit* box : {m_pseudoCode, m_qualify, m_test, m_msg, m_notes}) {
        box->setReadOnly(!editable);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, editable ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
        box->setPalette(p);
    }
    const QDateTime stamp = check->Timestamp();
    // The time is shown as the user reads every date and time: in his DateTime display units.
    m_dd->SetupStdUnitsControl(m_lastModified, m_dd->GetStdUnitsInfo(QStringLiteral("DateTime")));
    m_lastModified->SetLabel(QStringLiteral("Last Modified"));
    m_lastModified->SetEnabled(false);
    // An invalid timestamp, which has no serial number, is shown as blank.
    m_lastModified->SetValue(stamp.isValid() ? DateToSerial(stamp) : m_lastModified->BlankValue());
    // Text() gives the value in the user's date format, so the title has to be built after the
    // control got its units and value.
    setWindowTitle(QStringLiteral("Compliance Check on ") + m_logicalRecordName + QStringLiteral(" - Last Modified: ") +
                   m_lastModified->Text());
    // A check stored without pseudo code gets it from its conditions and tests. This has to happen
    // before the curve is looked for below, since that search reads the pseudo code box.
    if (m_pseudoCode->toPlainText().isEmpty())
        TestToPseudoCode();
    // The starting point of the editing session: conditions and test as loaded, and the pseudo
    // code that follows from them. They are read from the boxes, so line ends have the form
    // toPlainText gives, and trimmed, so blanks around the text make no difference.
    m_loadedQualify = m_qualify->toPlainText().trimmed();
    m_loadedTest = m_test->toPlainText().trimmed();
    try {
        m_builtPseudoCode = CompliancePseudoCode::TestToPseudoCode(m_connection, m_loadedQualify, m_loadedTest).trimmed();
    } catch (const std::exception&) {
        // No message here, unlike in TestToPseudoCode: a check whose text can't be converted still
        // opens, with an empty built text.
        m_builtPseudoCode.clear();
    }
    // The curve the pseudo code tests is the Std Curves tab's choice.
    QString curve = Between(m_pseudoCode->toPlainText(), QStringLiteral("{Curve Test("), QStringLiteral(")}"));
    // The form "{Curve Test(...)}" is tried first, then "{CURVETEST ...}", which is what the Std
    // Curves tab inserts.
    if (curve.isEmpty())
        curve = Between(m_pseudoCode->toPlainText(), QStringLiteral("{CURVETEST "), QStringLiteral("}"));
    // With semicolons the curve is the second part: "{Curve Test(A;Mask 1;B)}" gives "A;Mask 1;B"
    // and from that "Mask 1". Without one the whole text is the name.
    if (curve.contains(QLatin1Char(';')))
        curve = curve.section(QLatin1Char(';'), 1, 1);
    curve = curve.trimmed();
    if (!curve.isEmpty()) {
        // A curve the check is not linked to chooses none.
        const qint32 id = check->GetStdCurveID(curve);
        if (id != 0)
            m_stdCurves->setValue(id);
    }
    // A locked check leaves one way out, so OK goes and Cancel reads "Close".
    m_ok->setVisible(editable);
    m_cancel->setText(editable ? QStringLiteral("C&ancel") : QStringLiteral("Close"));
    // A test runs on one record, so it needs that record's key.
    m_testButton->setEnabled(!m_logicalRecordSqlKey.isEmpty());
}

// Replaces conditions and test with what the pseudo code converts to. Both boxes are overwritten
// after the conversion has succeeded; when it throws, the user sees the reason and they keep their
// text.
void frmComplianceCheckEditor::PseudoCodeToTest()
{
    CompliancePseudoCode::Conversion c;
    try {
        c = CompliancePseudoCode::PseudoCodeToCode(m_connection, m_pseudoCode->toPlainText().trimmed());
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QString::fromUtf8(e.what()), vbOKOnly | vbExclamation);
        return;
    }
    // A warning doesn't stop the conversion. Nor does this method branch on the outcome of the
    // balance and snippet checks below: the boxes get the converted text in any case.
    if (!c.warning.isEmpty())
        Dialogs().MsgBox(QStringLiteral("WARNING: ") + c.warning, vbOKOnly | vbInformation);
    CompliancePseudoCode::CheckBalance(c.qualifying);
    CompliancePseudoCode::CheckBalance(c.test);
    CompliancePseudoCode::WarnUndefinedSnippets(c.qualifying);
    CompliancePseudoCode::WarnUndefinedSnippets(c.test);
    m_qualify->setPlainText(c.qualifying);
    m_test->setPlainText(c.test);
}

// The reverse of PseudoCodeToTest, also used by Setup. An empty result leaves the pseudo code
// alone, so text the user typed isn't lost when there are no tests to convert.
void frmComplianceCheckEditor::TestToPseudoCode()
{
    try {
        const QString text = CompliancePseudoCode::TestToPseudoCode(m_connection, m_qualify->toPlainText().trimmed(),
                                                                    m_test->toPlainText().trimmed());
        if (!text.isEmpty())
            m_pseudoCode->setPlainText(text);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QString::fromUtf8(e.what()), vbOKOnly | vbExclamation);
    }
}

// Puts the current choice of a helper tab into the boxes named by the mask: 1 pseudo code, 2
// qualifying conditions, 4 tests. A tab without a choice inserts nothing. The same choice can
// become different text in different boxes, for example a snippet's name in the pseudo code and
// its converted text elsewhere.
void frmComplianceCheckEditor::AddHelperText(int tab, int mask)
{
    // Needed although Setup disables the add buttons, because setReadOnly stops the user's typing
    // but not insertions made through a cursor.
    if (m_locked)
        return;
    const auto into = [mask](int bit, QPlainTextEdit* box, const QString& text) {
        // Empty text is held back because inserting it would still delete whatever is selected in
        // the box.
        if ((mask & bit) && !text.isEmpty())
            InsertAtCaret(box, text);
    };
    switch (tab) {
    case 0: {
        // A picked item of an entity without a table (a geographic or frequency selection) has
        // no field to refer to.
        if (m_fieldSelector->Text().isEmpty() || !m_dd)
            return;
        const QString table = m_dd->EntityToTableName(m_fieldSelector->SelectedEntity());
        if (table.isEmpty())
            return;
        // For table "Antenna" and field "Gain" the text is " [Antenna.Gain] ", with blanks so that
        // it doesn't run into its neighbours.
        const QString text =
            QStringLiteral(" [") + table + QLatin1Char('.') + m_fieldSelector->SelectedField() + QStringLiteral("] ");
        into(1, m_pseudoCode, text);
        into(2, m_qualify, text);
        return;
    }
    case 1:
    case 3:
    case 4: {
        QString value;
        if (tab == 1) {
            value = m_operators->currentData().toString();
        } else if (tab == 3) {
            // The number goes in as the check computes with it, in the units it is stored in:
            // "12 MHz" in a frequency is 12000000. A value still being typed counts.
            m_numeric->Core().SimulateLostFocus();
            // Blank and undefined are special values of the control and not numbers to compute
            // with, so the text stays empty and the test below ends the call.
            if (m_numeric->Value() != m_numeric->BlankValue() && m_numeric->Value() != m_numeric->Undefined())
                value = NumberToText(m_numeric->Value()).trimmed();
        } else {
            value = m_pickList->Value().toString().trimmed();
        }
        if (value.isEmpty())
            return;
        // An operator gets a blank on both sides, a number or pick list value one in front: ">="
        // followed by 5 gives " >=  5".
        const QString text = tab == 1 ? QStringLiteral(" ") + value + QStringLiteral(" ") : QStringLiteral(" ") + value;
        into(1, m_pseudoCode, text);
        into(2, m_qualify, text);
        into(4, m_test, text);
        return;
    }
    case 2: {
        const QString pattern = m_functions->currentData().toString();
        if (pattern.isEmpty())
            return;
        // The text after the caret ends up inside the function's parentheses.
        const QStringList pieces = pattern.split(QLatin1Char('('));
        // The pair's number is the box's bit in the mask, so the steps below run separately for
        // each chosen box, each with its own caret.
        for (auto [bit, box] : {std::pair{1, m_pseudoCode}, std::pair{2, m_qualify}, std::pair{4, m_test}}) {
            if (!(mask & bit))
                continue;
            InsertAtCaret(box, QStringLiteral(" ") + pieces.first() + QStringLiteral("("));
            QString tail;
            // Puts back the parentheses that the split removed, except the first, which is already
            // in. "Log()/Log(10)" splits into "Log", ")/Log" and "10)", so the tail becomes
            // ")/Log(10)". In a box holding "5" with the caret in front, the result is "
            // Log(5)/Log(10)".
            for (int i = 1; i < pieces.size(); ++i)
                tail += (i > 1 ? QStringLiteral("(") : QString()) + pieces[i];
            QTextCursor end = box->textCursor();
            const int caret = end.position();
            end.movePosition(QTextCursor::End);
            end.insertText(tail);
            // If the caret was at the end of the text, inserting the tail has pushed it behind the
            // closing parenthesis. Setting the remembered position brings it back inside, where
            // the user goes on typing.
            QTextCursor back = box->textCursor();
            back.setPosition(caret);
            box->setTextCursor(back);
        }
        return;
    }
    case 5: {
        const QString snippet = m_snippets->Value().toString();
        if (snippet.isEmpty())
            return;
        // The pseudo code gets the snippet's name in braces; the other boxes get the text it
        // converts to.
        into(1, m_pseudoCode, QStringLiteral(" {") + m_snippets->Text() + QStringLiteral("}"));
        // The snippet is converted, and its warning shown, whichever boxes take it.
        CompliancePseudoCode::Conversion c = CompliancePseudoCode::PseudoCodeToCode(m_connection, snippet);
        if (!c.warning.isEmpty())
            Dialogs().MsgBox(QStringLiteral("WARNING: ") + c.warning, vbOKOnly | vbInformation);
        CompliancePseudoCode::CheckBalance(c.qualifying);
        CompliancePseudoCode::CheckBalance(c.test);
        // The two parts of the conversion are joined, each with a blank in front: "A" and "B" give
        // " A B".
        QString text;
        if (!c.qualifying.isEmpty())
            text += QStringLiteral(" ") + c.qualifying;
        if (!c.test.isEmpty())
            text += QStringLiteral(" ") + c.test;
        into(2, m_qualify, text);
        into(4, m_test, text);
        return;
    }
    case 6: {
        if (m_stdCurves->Value().toString().isEmpty())
            return;
        // Setup searches for exactly this "{CURVETEST " prefix when it picks the curve again, so
        // the two have to change together.
        const QString text = QStringLiteral("{CURVETEST ") + m_stdCurves->Text() + QStringLiteral("}");
        into(1, m_pseudoCode, text);
        into(4, m_test, text);
        return;
    }
    case 7: {
        const QString test = m_otherChecks->Value().toString().trimmed();
        if (test.isEmpty())
            return;
        // The further columns of the chosen row; the list's own value is the other check's test.
        const auto field = [this](const char* name) { return m_otherChecks->GetValueByFieldName(QLatin1String(name)); };
        into(4, m_test, test);
        if (mask & 2) {
            into(2, m_qualify, field("QualifyingConditions"));
            QString pseudo = field("PseudoCode");
            // A check stored without pseudo code offers a text made from its test instead.
            if (pseudo.isEmpty())
                pseudo = CompliancePseudoCode::ReplaceSnippetTexts(m_connection, test);
            into(2, m_pseudoCode, pseudo);
        }
        // Node, severity and message are taken over whatever boxes the mask names. The first two
        // replace the current choice, and a value not in the list leaves none chosen, while the
        // message is added at the caret.
        m_entity->setCurrentIndex(m_entity->findData(field("EntityName")));
        m_severity->setCurrentIndex(m_severity->findData(field("Severity")));
        InsertAtCaret(m_msg, field("Message"));
        ShowTableOfEntity();
        return;
    }
    default:
        return;
    }
}

// Opens the registered curve editor on the chosen curve, or on 0 when none is chosen, then reloads
// the list so that a curve made or changed there can be selected.
void frmComplianceCheckEditor::EditStdCurve()
{
    if (!CurveEditor()) {
        MissingService::Report(QStringLiteral("frmComplianceCheckEditor::SetStdCurveEditor"));
        return;
    }
    const qint32 id = m_stdCurves->Value().toString().isEmpty() ? 0 : CLng(m_stdCurves->Value());
    const qint32 chosen = CurveEditor()(this, m_connection, m_dd, m_rights, id);
    // A negative result keeps the old choice: with curve 7 chosen, -1 keeps 7 and 12 switches to
    // 12.
    const qint32 keep = chosen < 0 ? id : chosen;
    // Only the curves list reloads: the other lists hold what the user has chosen so far.
    m_stdCurves->InitTable();
    m_stdCurves->setValue(keep);
    // A row without a name means the ID isn't in the reloaded list, for instance after the curve
    // was deleted. The choice is then cleared, so that no dangling ID stays behind.
    if (m_stdCurves->GetValueByFieldName(QStringLiteral("Name")).isEmpty())
        m_stdCurves->setValue(QVariant());
}

// Stores pixels as twips, so a width of 691 is written as 10365. Of the five panes the first four
// are written, as many as there are keys.
void frmComplianceCheckEditor::SaveEditorLayout()
{
    IniFile ini;
    ini.SectionName(kLayoutSection);
    ini.WriteString(QStringLiteral("Height"), QString::number(height() * 15));
    ini.WriteString(QStringLiteral("Width"), QString::number(width() * 15));
    const QList<int> sizes = m_splitter->sizes();
    for (int i = 0; i < kPaneKeys.size() && i < sizes.size(); ++i)
        ini.WriteString(kPaneKeys[i], QString::number(sizes[i] * 15));
}

// Takes over a stored size if it is usable, and otherwise leaves the constructor's. The pane
// heights are just remembered here, because the splitter has no real height before the dialog is
// shown.
void frmComplianceCheckEditor::RestoreEditorLayout()
{
    IniFile ini;
    ini.SectionName(kLayoutSection);
    const QString h = ini.ReadString(QStringLiteral("Height"), QString());
    if (h.isEmpty())
        return;
    const int height = h.toInt() / 15;
    const int width = ini.ReadString(QStringLiteral("Width"), QString::number(this->width() * 15)).toInt() / 15;
    // Text that isn't a number reads as 0, and anything under 15 twips divides to 0, so both end
    // here.
    if (height <= 0 || width <= 0)
        return;
    // A size stored on a larger screen would put the buttons out of reach here.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    // A stored size equal to the screen's is refused as well, since the window frame still needs
    // room around it.
    if (shown && (shown->geometry().height() <= height || shown->geometry().width() <= width))
        return;
    resize(width, height);
    m_storedPanes.clear();
    for (const QString& key : kPaneKeys) {
        const int pane = ini.ReadString(key, QString()).toInt() / 15;
        // The pane heights count only as a set: one missing or unusable value drops them all, and
        // the splitter shares out the space itself. The window size set above stays.
        if (pane <= 0) {
            m_storedPanes.clear();
            return;
        }
        m_storedPanes << pane;
    }
}

QList<int> frmComplianceCheckEditor::PaneHeights() const
{
    return m_splitter->sizes();
}

// Applies the heights kept by RestoreEditorLayout on the first showing, and then empties the list,
// so that showing the dialog again doesn't undo the user's own dragging.
void frmComplianceCheckEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_storedPanes.isEmpty())
        return;
    // The notes pane takes what the four stored panes leave, and never less than it needs to
    // show its caption and a line or two; the splitter shares out any shortfall.
    layout()->activate();
    // The layout was activated just before, so the splitter's height read below is the one it has
    // in the restored window.
    QList<int> sizes = m_storedPanes;
    int used = 0;
    for (int pane : sizes)
        used += pane;
    // Five panes have four handles between them; at 5 pixels each they take 20.
    used += m_splitter->handleWidth() * (m_splitter->count() - 1);
    QWidget* notes = m_splitter->widget(m_splitter->count() - 1);
    // With a splitter 400 high, panes adding up to 320 and handles of 20, the rest is 60. If the
    // notes pane's minimum is 45, it asks for 45 + 40 = 85 instead, and setSizes fits the sum to
    // the space there is.
    sizes << std::max(m_splitter->height() - used, notes->minimumSizeHint().height() + 40);
    m_splitter->setSizes(sizes);
    m_storedPanes.clear();
}
