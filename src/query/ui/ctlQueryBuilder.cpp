// ctlQueryBuilder: the frame with its children, the operator vocabulary and the query commands.
#include "query/ui/ctlQueryBuilder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/ui/ctlGenericDataItem.h"
#include "controls/ui/frmGenericMemoBox.h"
#include "controls/ui/qv7dcPickList.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "dictionary/ui/ctlTreeItemSelector.h"
#include "shared/DialogService.h"
#include "shell/clsAction.h"
#include "shell/clsActionMgr.h"

namespace {

// The operators offered only for text-like fields.
bool TextOnly(const QString& code)
{
    // OperatorSet drops these three codes for a field that is not text-like, unless the condition
    // already holds one of them.
    return code == QLatin1String("=") || code == QLatin1String("$") || code == QLatin1String("$$");
}

// The operators a field offers; `kept` stays in the set where the field's rules would leave it out,
// so that a condition holding it (as saved queries do: "=" on a pick list) shows it.
QString OperatorSet(bool textLike, bool mainTableField, bool codes, const QString& kept = {})
{
    // Codes and texts are parallel lists, so index i names the same operator in both. The filter
    // looks at the code even when texts are asked for; two calls with the same arguments apart
    // from codes therefore give lists that match entry by entry, as the pick list needs.
    QStringList out;
    const QStringList& all = clsQueryCondition::OperatorCodes();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString& code = all.at(i);
        const bool own = kept == code;
        if (TextOnly(code) && !textLike && !own)
            continue;
        if (mainTableField && code == QLatin1String("Not Exists") && !own)
            continue;
        out << (codes ? code : clsQueryCondition::OperatorTexts().at(i));
    }
    return out.join(u'|');
}

// Taken over in this order while the query tab is active.
const char* const kOwnedActions[] = {
    "Query", "QueryCondition", "QueryConditionInsert", "QueryConditionDelete", "QueryConditionClearAll",
    "QueryConditionAnd", "QueryConditionOr", "QueryConditionStartGroup", "QueryConditionEndGroup",
    "QueryConditionGeoSelect", "QueryConditionGeoSelectInsert", "QueryConditionGeoSelectEdit",
    "QueryConditionFreqSelect", "QueryConditionFreqSelectInsert", "QueryConditionFreqSelectEdit",
    "QueryConditionLastImported", "QueryViewSql", "QueryLoad", "QuerySave", "QueryPrint", "EditCopy", "EditCut",
    "EditPaste"};

// The commands that add a condition, with the menu headings above them.
const char* const kInsertActions[] = {
    "QueryConditionInsert", "QueryConditionAnd", "QueryConditionOr", "QueryConditionStartGroup",
    "QueryConditionEndGroup", "QueryConditionGeoSelect", "QueryConditionGeoSelectInsert", "QueryConditionFreqSelect",
    "QueryConditionFreqSelectInsert", "QueryConditionLastImported"};

constexpr uint kChangedColour = 0xFF0000u;        // blue, as BGR
constexpr uint kUnchangedColour = 0x80000008u;    // the system's window text

void SetUpPickList(qv7dcPickList* list, const QString& texts, const QString& codes)
{
    // texts and codes are "|" lists that must have the same number of entries in the same order,
    // since the list shows the one and holds the other as its value.
    list->setLabelVisible(false);
    list->setClassificationVisible(false);
    list->setList(texts);
    list->setListXlat(codes);
    list->setModifiedValidColor(kChangedColour);
    list->setUnmodifiedColor(kUnchangedColour);
}

} // namespace

QString ctlQueryBuilder::OperatorCodes(bool textLike, bool mainTableField)
{
    return OperatorSet(textLike, mainTableField, true);
}

QString ctlQueryBuilder::OperatorTexts(bool textLike, bool mainTableField)
{
    return OperatorSet(textLike, mainTableField, false);
}

ctlQueryBuilder::ctlQueryBuilder(QWidget* parent) : QWidget(parent), m_core(new QueryBuilderCore(this))
{
    // The children come first because the hooks set below use them, and the hooks are in place
    // before the first UpdateInputControls at the end.
    BuildChildren();
    InstallClipboardKeys();
    m_core->SetPendingInputCommit([this] { CommitInputs(); });
    m_core->SetInputControlsRefresh([this] { RefillInputs(); });
    m_core->SetConditionsInsert([this] { ConditionsInsert(); });
    // Whatever makes the core report an updated query, the list is brought into line before
    // QueryChange goes out, so a listener finds the two in agreement.
    connect(m_core, &QueryBuilderCore::QueryUpdated, this, [this] {
        SyncList();
        emit QueryChange();
    });
    m_core->UpdateInputControls();
}

uint ctlQueryBuilder::UnmodifiedColor() const
{
    // The colours are read from the expression input, which stands for the other inputs;
    // SetInnerColor writes to every child that declares the property.
    return m_expression->UnmodifiedColor();
}

uint ctlQueryBuilder::ModifiedValidColor() const
{
    return m_expression->ModifiedValidColor();
}

uint ctlQueryBuilder::InvalidColor() const
{
    return m_expression->InvalidColor();
}

void ctlQueryBuilder::SetInnerColor(const char* name, uint color)
{
    // A control without the colour is passed over.
    for (QObject* child : findChildren<QObject*>()) {
        // Only declared properties count. Without this test setProperty would add a dynamic
        // property of that name to each label and button. The search is recursive, so it also
        // reaches controls inside the composite children.
        if (child->metaObject()->indexOfProperty(name) >= 0)
            child->setProperty(name, QVariant::fromValue(color));
    }
}

ctlQueryBuilder::~ctlQueryBuilder()
{
    // The core's hooks call into the children, which go before the core does.
    m_core->SetPendingInputCommit({});
    m_core->SetInputControlsRefresh({});
    m_core->SetConditionsInsert({});
    // Passing null disconnects this builder from the manager's ActionInvoked and clears the
    // manager in the core too.
    SetActionMgr(nullptr);
}

// Creates the inputs, the list and the buttons as children of the group box, then connects them.
// The connections are made last, so the starting values set here, such as "Both", do not run the
// handlers.
void ctlQueryBuilder::BuildChildren()
{
    // The children are placed by ArrangeChildren on every resize, in twips as the frame gives them.
    auto* frame = new QGroupBox(tr("Query Conditions"), this);
    frame->setObjectName(QStringLiteral("fraQueryConditions"));
    m_frame = frame;

    m_fieldLabel = new QLabel(tr("F&ield:"), frame);
    m_field = new ctlTreeItemSelector(frame);
    m_field->setObjectName(QStringLiteral("ctlTreeItemSelector"));
    m_field->SetRootEntity(QStringLiteral("Certification"));
    m_field->SetLogicalRecordName(QStringLiteral("Certification"));
    m_fieldLabel->setBuddy(m_field);
    m_operatorLabel = new QLabel(tr("&Operator:"), frame);
    m_operator = new qv7dcPickList(frame);
    m_operator->setObjectName(QStringLiteral("fxpckOperator"));
    SetUpPickList(m_operator, OperatorTexts(true, false), OperatorCodes(true, false));
    m_operatorLabel->setBuddy(m_operator);
    m_not = new QCheckBox(tr("&Not"), frame);
    m_not->setObjectName(QStringLiteral("chkNot"));
    m_expressionLabel = new QLabel(tr("E&xpression:"), frame);
    m_expression = new ctlGenericDataItem(frame);
    m_expression->setObjectName(QStringLiteral("ctlExpression"));
    m_expression->setClassificationVisible(false);
    m_expression->setLabelVisible(false);
    m_expression->setModifiedValidColor(kChangedColour);
    m_expression->setUnmodifiedColor(kUnchangedColour);
    m_expression->setAlignment(0);
    m_expressionLabel->setBuddy(m_expression);
    m_sample = new QPushButton(tr("S&ample..."), frame);
    m_sample->setObjectName(QStringLiteral("cmdSample"));
    m_sampleItem = new ctlGenericDataItem(frame);
    m_sampleItem->setObjectName(QStringLiteral("ctlSample"));
    m_sampleItem->hide();
    m_sampleItem->setEnabled(false);
    m_specialText = new QLineEdit(frame);
    m_specialText->setObjectName(QStringLiteral("txtSpecial"));
    m_specialText->setReadOnly(true);
    m_specialText->installEventFilter(this);
    m_special = new QPushButton(QStringLiteral("..."), frame);
    m_special->setObjectName(QStringLiteral("cmdSpecial"));
    // The width is fixed here because ArrangeChildren reads it back from the button when it
    // divides the row between the summary text and the button.
    m_special->setFixedWidth(m_special->fontMetrics().horizontalAdvance(m_special->text()) + 24);
    // The screen font comes later: the button follows its font's width.
    m_special->installEventFilter(this);
    // The summary text and its button share the place of the expression input, so they start
    // hidden and disabled.
    for (QWidget* w : {static_cast<QWidget*>(m_specialText), static_cast<QWidget*>(m_special)}) {
        w->hide();
        w->setEnabled(false);
    }
    m_ignoreCase = new QCheckBox(tr("I&gnore case"), frame);
    m_ignoreCase->setObjectName(QStringLiteral("chkIgnoreCase"));
    m_acceptedLabel = new QLabel(tr("Accepted:"), frame);
    m_accepted = new qv7dcPickList(frame);
    m_accepted->setObjectName(QStringLiteral("fplAccepted"));
    m_addedLabel = new QLabel(tr("Added by Certifier:"), frame);
    m_addedByCertifier = new qv7dcPickList(frame);
    m_addedByCertifier->setObjectName(QStringLiteral("fplAddedByCertifier"));
    for (qv7dcPickList* l : {m_accepted, m_addedByCertifier}) {
        SetUpPickList(l, QStringLiteral("Yes|No|Both"), QStringLiteral("True|False|Both"));
        // The value is a code of the second list, not a shown text: "True" would show as "Yes",
        // while "Both" is the same in each.
        l->setValue(QStringLiteral("Both"));
    }
    m_conditionsLabel = new QLabel(tr("Conditions &list:"), frame);
    m_list = new QListWidget(frame);
    m_list->setObjectName(QStringLiteral("grdConditions"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Drags are started and drops taken by the builder (ctlQueryBuilderDrag.cpp).
    m_list->setDragDropMode(QAbstractItemView::DropOnly);
    m_list->viewport()->setAcceptDrops(true);
    // The mouse and drag events of a list go to its viewport, while its key events go to the list
    // itself; hence the filter on both.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);   // Delete and Insert
    m_conditionsLabel->setBuddy(m_list);
    m_up = new QPushButton(QStringLiteral("\u25B2"), frame);
    m_up->setFixedSize(TwipsToPixels(375), TwipsToPixels(375));
    m_up->setObjectName(QStringLiteral("cmdQueryUp"));
    m_up->setToolTip(tr("Move Selected Item Up"));
    m_down = new QPushButton(QStringLiteral("\u25BC"), frame);
    m_down->setFixedSize(TwipsToPixels(375), TwipsToPixels(375));
    m_down->setObjectName(QStringLiteral("cmdQueryDown"));
    m_down->setToolTip(tr("Move Selected Item Down"));
    m_description = new QPlainTextEdit(frame);
    m_description->setObjectName(QStringLiteral("txtDescription"));
    m_description->setReadOnly(true);
    m_description->setBackgroundRole(QPalette::Window);   // the control's own back colour


    connect(m_field, &ctlTreeItemSelector::UserChangedValue, this, [this] { FieldChosen(); });
    // A click on the chooser's text opens its finder; the pick comes back as a field choice.
    connect(m_field, &ctlTreeItemSelector::TextBoxClick, this, [this] {
        // The chooser's text can still be clicked while the builder takes no input, so both states
        // are tested before the finder opens.
        if (m_core->Enabled() && m_field->isEnabled())
            m_field->PickList();
    });
    connect(m_operator, &qv7dcPickList::UserChangedValue, this, [this] { OperatorChanged(); });
    connect(m_expression, &ctlGenericDataItem::UserChangedValue, this, [this] { StoreValueInput(); });
    connect(m_expression, &ctlGenericDataItem::UserChangedUnits, this, [this](int&) { StoreValueInput(); });
    // clicked comes only from the user and not from setChecked, so filling the boxes from a
    // condition does not write back into it.
    connect(m_not, &QCheckBox::clicked, this, [this] { CheckBoxChanged(m_not); });
    connect(m_ignoreCase, &QCheckBox::clicked, this, [this] { CheckBoxChanged(m_ignoreCase); });
    connect(m_accepted, &qv7dcPickList::UserChangedValue, this, [this] { FilterChanged(m_accepted); });
    connect(m_addedByCertifier, &qv7dcPickList::UserChangedValue, this,
            [this] { FilterChanged(m_addedByCertifier); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // SimulateLostFocus goes before the selection moves, while the former condition is still
        // the current one. List rows count from 0 and conditions from 1, so the click on row 0
        // selects condition 1.
        m_core->SimulateLostFocus();
        SelectCondition(m_list->row(item) + 1);
    });
    // Unlike itemClicked, this also fires when the row changes by keyboard or by code, so the move
    // buttons follow each of these.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { UpdateMoveButtons(); });
    connect(m_sample, &QPushButton::clicked, this, [this] { ChooseSample(); });
    connect(m_special, &QPushButton::clicked, this, [this] { EditSpecialCondition(); });
    connect(m_up, &QPushButton::clicked, this, [this] { MoveUp(); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveDown(); });
}

// At the 15 twips to a pixel that ArrangeChildren reckons with, this is 640 by 480 pixels.
QSize ctlQueryBuilder::sizeHint() const
{
    // Room for the three rows of inputs with the right-hand column, a list of a few rows and the
    // description below it.
    return {TwipsToPixels(9600), TwipsToPixels(7200)};
}

void ctlQueryBuilder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeChildren();
}

void ctlQueryBuilder::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The layout depends on the font and on size hints, which can change without a resize, so it
    // is worked out again on showing.
    ArrangeChildren();
}

// Works from top to bottom in twips: the inputs on the left, a column of check boxes and filters
// on the right, then the list with its move buttons and the description. Each position is built on
// the one before, so a changed height or gap moves everything below it. The children belong to the
// frame, which fills the builder from 0,0, so the builder's measures hold for them unchanged.
void ctlQueryBuilder::ArrangeChildren()
{
    // Measures in twips, as the frame's design gives them; nothing is placed left of or above 0.
    const auto px = [](int twips) { return TwipsToPixels(std::max(twips, 0)); };
    // Pixels from Qt's measures become twips here, and place turns the sums back into pixels.
    const auto tw = [](int pixels) { return pixels * 15; };
    const QFontMetrics fm(font());
    const auto textWidth = [&](const QString& caption) { return tw(fm.horizontalAdvance(caption)); };
    const auto place = [&](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(px(left), px(top), px(width), px(height));
    };
    const int W = tw(width());
    const int H = tw(height());
    const int h = tw(m_operator->sizeHint().height());

    // The check box needs its text's height at least as tall as its box.
    const int ignoreWidth = textWidth(m_ignoreCase->text()) + 400;
    const int ignoreHeight = std::max(tw(fm.height()), tw(m_ignoreCase->minimumSizeHint().height()));
    const int labelWidth = textWidth(m_addedLabel->text() + u' ');
    const int listWidth = textWidth(QStringLiteral("False")) + 400;
    // The right-hand column is as wide as its widest row, and the inputs get what is left. With W
    // = 9600 and r = 2000, x is 7480; with a caption of 900 the inputs start at 1140 and are 7480
    // - 1140 - 120 = 6220 wide.
    const int r = std::max(ignoreWidth, listWidth + labelWidth);
    const int x = std::max(W - r - 120, 0);

    // The caption of the expression sets the width for all three labels on the left, which keeps
    // the inputs in one column. A longer caption on one of the other two would be cut off.
    const int captionWidth = textWidth(m_expressionLabel->text());
    const int inputLeft = 120 + captionWidth + 120;
    const int inputWidth = std::max(x - inputLeft - 120, 0);
    const int labelHeight = tw(m_expressionLabel->sizeHint().height());
    place(m_field, inputLeft, 360, inputWidth, h);
    const int operatorTop = 360 + h + 120;
    place(m_operator, inputLeft, operatorTop, inputWidth, h);
    const int valueTop = operatorTop + h + 120;
    const int valueHeight = 3 * h + 100;
    place(m_expression, inputLeft, valueTop, inputWidth, valueHeight);
    place(m_fieldLabel, 120, 360 + 60, captionWidth, labelHeight);
    place(m_operatorLabel, 120, operatorTop + 60, captionWidth, labelHeight);
    place(m_expressionLabel, 120, valueTop + 60, captionWidth, labelHeight);
    const int specialWidth = tw(m_special->width());
    // These two lie over the first row of the expression and end at its right edge. With inputs
    // from 1140, 6220 wide, and a button of 600, the text is 5570 wide and the button runs from
    // 6760 to 7360.
    const int summaryWidth = std::max(inputWidth - specialWidth - 50, 0);
    place(m_specialText, inputLeft, valueTop, summaryWidth, h);
    place(m_special, inputLeft + summaryWidth + 50, valueTop, specialWidth, h);

    place(m_not, x, operatorTop, ignoreWidth, h);
    place(m_sample, x, valueTop, textWidth(m_sample->text()) + 200, h);
    const int ignoreTop = valueTop + h + 120;
    place(m_ignoreCase, x, ignoreTop, ignoreWidth, ignoreHeight);
    const int ignoreBottom = ignoreTop + ignoreHeight;
    place(m_acceptedLabel, x, ignoreBottom + 180, labelWidth, h);
    place(m_accepted, x + labelWidth, ignoreBottom + 120, listWidth, h);
    const int acceptedBottom = ignoreBottom + 120 + h;
    place(m_addedLabel, x, acceptedBottom + 180, labelWidth, h);
    place(m_addedByCertifier, x + labelWidth, acceptedBottom + 120, listWidth, h);
    const int addedBottom = acceptedBottom + 120 + h;

    // The list starts below the longer of the two columns. With h = 300 the expression ends at
    // 2200, but with a check box 240 high the right-hand column ends at 2700, so the list's label
    // goes to 2820.
    const int conditionsTop = std::max(valueTop + valueHeight + 120, addedBottom + 120);
    const int conditionsHeight = tw(m_conditionsLabel->sizeHint().height());
    place(m_conditionsLabel, 120, conditionsTop, textWidth(m_conditionsLabel->text()), conditionsHeight);
    const int buttonWidth = tw(m_up->width());
    const int buttonHeight = tw(m_up->height());
    const int descriptionHeight = 735;
    const int listTop = conditionsTop + conditionsHeight;
    // The list takes the height that is left, and the description keeps its 735. With H = 7200 and
    // a list top of 3020 the list is 3205 high, and the description ends at 7080, 120 above the
    // bottom. In a window too low for this the list shrinks to 0 and the description runs past the
    // edge.
    const int listHeight = std::max(H - listTop - 120 - descriptionHeight - 120, 0);
    place(m_list, 120, listTop, W - 120 - buttonWidth - 240, listHeight);
    place(m_description, 120, listTop + listHeight + 120, W - 240, descriptionHeight);
    const int buttonLeft = W - buttonWidth - 120;
    // The two buttons stand 60 above and 60 below the middle of the list, so they move with its
    // height.
    place(m_up, buttonLeft, listTop + listHeight / 2 - buttonHeight - 60, buttonWidth, buttonHeight);
    place(m_down, buttonLeft, listTop + listHeight / 2 + 60, buttonWidth, buttonHeight);
    m_frame->setGeometry(0, 0, width(), height());
}

void ctlQueryBuilder::SetDD_Dsp(clsDD_Dsp* dd)
{
    m_core->SetDD_Dsp(dd);
    m_field->SetDD_Dsp(dd);
}

void ctlQueryBuilder::SetActionMgr(clsActionMgr* mgr)
{
    // The old manager is disconnected before the new one is connected, so setting the same manager
    // twice still leaves one connection and each action is handled once. A null manager is
    // allowed: Activate and Deactivate then leave the actions alone.
    if (m_actions)
        disconnect(m_actions, nullptr, this, nullptr);
    m_actions = mgr;
    m_core->SetActionMgr(mgr);
    if (mgr)
        connect(mgr, &clsActionMgr::ActionInvoked, this, &ctlQueryBuilder::OnActionInvoked);
}

void ctlQueryBuilder::Activate()
{
    // The inputs carry the help context the host gave the builder, as the builder's own parts.
    for (QWidget* input : std::initializer_list<QWidget*>{m_field, m_operator, m_not, m_ignoreCase, m_accepted,
                                                          m_addedByCertifier, m_expression, m_sample, m_list, m_up,
                                                          m_down})
        input->setProperty("HelpContextID", m_helpContextID);
    if (!m_actions)
        return;
    for (const char* name : {"QueryCondition", "QueryViewSql", "QueryLoad", "QueryPrint", "EditCopy", "EditCut",
                             "EditPaste"})
        m_actions->EnableAction(QLatin1String(name));
    // The insertions always have a place to go; their states are not refreshed from the list.
    for (const char* name : kInsertActions)
        m_actions->EnableAction(QLatin1String(name));
    m_actions->DisableAction(QStringLiteral("FilePrint"));
    // Ownership is what sends an action here: OnActionInvoked passes over every action whose owner
    // is not this builder's handle. An action handled there therefore has to be in kOwnedActions
    // too.
    for (const char* name : kOwnedActions)
        m_actions->TakeOwnership(QLatin1String(name), Handle());
    // Last, so that the core can correct the states set above. Saving, deleting, clearing and the
    // two edit commands for selections are not enabled by this method itself.
    m_core->RefreshActionStates();
}

void ctlQueryBuilder::Deactivate()
{
    if (!m_actions)
        return;
    // Releases by handle whatever Activate took, so the list of owned names is not needed a second
    // time.
    m_actions->ReleaseAllOwnership(Handle());
    for (const char* name : {"QueryCondition", "QuerySave", "QueryLoad", "QueryPrint", "QueryViewSql"})
        m_actions->DisableAction(QLatin1String(name));
    // The condition commands act only on the builder in front; the edit commands keep their
    // state, and the query menu stays for the results.
    for (const char* name : kInsertActions)
        m_actions->DisableAction(QLatin1String(name));
    for (const char* name : {"QueryConditionDelete", "QueryConditionClearAll", "QueryConditionGeoSelectEdit",
                             "QueryConditionFreqSelectEdit"})
        m_actions->DisableAction(QLatin1String(name));
}

void ctlQueryBuilder::OnActionInvoked(const clsAction& action)
{
    // The manager's signal reaches every listener, so the owner decides whose action this is.
    if (action.Owner() != Handle())
        return;
    const QString name = action.Name;
    if (name == QLatin1String("QueryLoad"))
        m_core->QueryLoad();
    else if (name == QLatin1String("QuerySave"))
        m_core->QuerySave();
    else if (name == QLatin1String("QueryConditionInsert"))
        ConditionsInsert();
    else if (name == QLatin1String("QueryConditionDelete"))
        ConditionsDelete();
    else if (name == QLatin1String("QueryConditionClearAll"))
        m_core->ConditionsClearAll();
    else if (name == QLatin1String("QueryConditionAnd"))
        m_core->ConditionsAnd();
    else if (name == QLatin1String("QueryConditionOr"))
        m_core->ConditionsOr();
    else if (name == QLatin1String("QueryConditionStartGroup"))
        m_core->ConditionsLeftParen();
    else if (name == QLatin1String("QueryConditionEndGroup"))
        m_core->ConditionsRightParen();
    else if (name == QLatin1String("QueryConditionLastImported"))
        ConditionsLastImportedInsert();
    else if (name == QLatin1String("QueryConditionFreqSelectInsert"))
        ConditionsFrequencySelectInsert();
    else if (name == QLatin1String("QueryConditionFreqSelectEdit"))
        ConditionsFrequencySelectEdit();
    else if (name == QLatin1String("QueryConditionGeoSelectInsert"))
        ConditionsGeoselectInsert();
    else if (name == QLatin1String("QueryConditionGeoSelectEdit"))
        ConditionsGeoselectEdit();
    else if (name == QLatin1String("QueryViewSql"))
        QueryViewSql();
    else if (name == QLatin1String("QueryPrint"))
        QueryPrint();
    else if (name == QLatin1String("EditCopy"))
        Copy();
    else if (name == QLatin1String("EditCut"))
        Cut();
    else if (name == QLatin1String("EditPaste"))
        Paste();
    // Done after every owned action, also one without a branch above, such as a menu heading.
    // Branches that call the core directly rely on this to bring the list up to date.
    SyncList();
    m_core->RefreshActionStates();
}

void ctlQueryBuilder::QueryViewSql()
{
    // SqlError is asked only after SqlToView has run, so it speaks of this attempt.
    const QString sql = m_core->SqlToView();
    // A query that cannot be written safely shows why, never a part of its statement.
    if (!m_core->SqlError().isEmpty()) {
        Dialogs().MsgBox(QStringLiteral("The SQL of this query cannot be shown.\n\n") + m_core->SqlError(),
                         vbExclamation, QStringLiteral("View SQL"));
        return;
    }
    frmGenericMemoBox box(window());
    box.setTitle(QStringLiteral("View SQL"));
    box.setText(sql);
    box.setReadOnly(true);
    Dialogs().RunModal(&box);
}

// Adds the condition first and asks for its field afterwards, so the inputs and the list already
// show the new row while the chooser is open. If no field is chosen, the row is taken out again
// and the saved flags are put back.
void ctlQueryBuilder::ConditionsInsert()
{
    // Runs before the flags are saved, so a change it stores counts as made before the insertion
    // and survives a cancel.
    m_core->SimulateLostFocus();
    const bool wasDirty = m_core->QueryDirty();
    const bool wasChanged = m_core->QueryChanged();
    QueryConditionPtr c = m_core->InsertCondition();
    // The new row is a field test with one blank value while the chooser is open.
    c->ConditionType = clsQueryCondition::ctField;
    c->Operator = QStringLiteral("==");
    QueryBuilderCore::SizeValueLists(*c);
    c->ProgrammerUnits = 0;
    m_core->SetCaseFlags(*c);
    m_core->RefreshConditionRow();
    SyncList();
    m_core->UpdateInputControls();
    // The pick arrives through UserChangedValue and FieldChosen while this call runs; the lines
    // below then read the outcome from the condition.
    m_field->PickList();
    // A cancelled chooser leaves the query as it was, its dirty and changed state included; so
    // does a selection cancelled in its dialog, which took the new condition away again.
    const bool gone = !m_core->Conditions().contains(c);
    // An empty entity means that no field was picked. The position is looked up again for the
    // removal, with 1 added because conditions count from 1.
    const bool canceled = gone || c->Entity.isEmpty();
    if (canceled) {
        if (!gone)
            m_core->RemoveCondition(int(m_core->Conditions().indexOf(c)) + 1);
        if (wasDirty)
            m_core->MarkChanged();
        else
            m_core->ClearChanged();
        // Comes after MarkChanged or ClearChanged, so the saved value stands whatever those calls
        // do to it.
        m_core->SetQueryChanged(wasChanged);
    }
    m_core->RefreshConditionList();
    SyncList();
    m_core->RefreshActionStates();
    // A cancelled insertion is not announced, since the query is as it was.
    if (!canceled)
        emit QueryChange();
}

void ctlQueryBuilder::ConditionsDelete()
{
    // Goes before the current position is read, so that the position is still right when the
    // condition is removed. A position below 1 means that no condition is selected.
    m_core->SimulateLostFocus();
    const int current = m_core->CurrentCondition();
    if (current < 1)
        return;
    m_core->RemoveCondition(current);
    m_core->RefreshConditionList();
    SyncList();
    m_core->UpdateInputControls();
    m_core->RefreshActionStates();
    emit QueryChange();
}

// Fits the operator box to the current condition's field. A field that is not text-like loses "=",
// "$" and "$$", and one of the main table loses "Not Exists", except where the condition itself
// holds that operator.
void ctlQueryBuilder::UpdateOperatorList()
{
    const QueryConditionPtr c = m_core->Condition(m_core->CurrentCondition());
    if (!c)
        return;
    // The box shows every condition's own operator as an entry of its list: a text outside the
    // list would show as an error and, on leaving, give way to the previous condition's operator.
    // Without a data item (selections, connectives) the box is disabled and holds the whole set.
    bool text = true;
    bool main = false;
    if (c->ItemInfo && !ddrs::AtEnd(c->ItemInfo)) {
        static const QStringList textLike = {QStringLiteral("MEMOBOX"),    QStringLiteral("EDITBOX"),
                                             QStringLiteral("EMDES"),      QStringLiteral("DBPICKLIST"),
                                             QStringLiteral("GRIDEDITORPICKLIST"), QStringLiteral("ATTACHMENT")};
        // The control type is put in upper case because the list above is, and contains compares
        // case too.
        text = textLike.contains(ddrs::Text(c->ItemInfo, QStringLiteral("ControlType")).toUpper());
        main = c->TableName == m_core->MainTable();
    }
    const QString own = m_core->ConditionOperatorToDisplayString(*c, false);
    const QString codes = OperatorSet(text, main, true, own);
    // Comparing the codes is enough, since the texts pass the same filter. An unchanged set is
    // left alone, so the box is not filled again on each change of condition.
    if (m_operator->ListXlat() != codes) {
        m_operator->setList(OperatorSet(text, main, false, own));
        m_operator->setListXlat(codes);
    }
}
