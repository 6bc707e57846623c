// The query builder control driven as a user would: fields picked in the finder, operators chosen,
// values typed, connectives and brackets inserted, conditions moved; the query it builds selects
// what the database holds.
#include "../QueryFixture.h"
#include "BuilderCommands.h"
#include "FinderAnswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "controls/ui/DataItemControl.h"
#include "controls/ui/ctlGenericDataItem.h"
#include "controls/ui/frmGenericMemoBox.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "controls/ui/StdUnits2.h"
#include "dictionary/ui/ctlTreeItemSelector.h"
#include "dictionary/ui/frmDataItemFinder.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/grid/FlexGrid.h"
#include "query/ui/ctlQueryBuilder.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shell/clsAction.h"
#include "shell/clsActionMgr.h"
#include "shared/ui/UtilitiesUi.h"
#include "TestPaths.h"

namespace {

class BuilderControl : public QueryTest {
protected:
    // The builder shown and active, with the one condition Name = 'Harbor' on stations.
    void ShowWithOneCondition()
    {
        control->show();
        control->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(control.get()));
        Insert("Station", "Name");
        Operator("=");
        Type("Harbor");
    }
    void SetUp() override
    {
        QueryTest::SetUp();
        control = std::make_unique<ctlQueryBuilder>();
        control->SetDD_Dsp(dd.get());
        control->SetDbConnection(data);
        control->resize(700, 500);
        AnswerFinder(dialogs, &pickEntity, &pickField);
    }
    void TearDown() override
    {
        control.reset();
        QueryTest::TearDown();
    }

    void Insert(const QString& entity, const QString& field)
    {
        pickEntity = entity;
        pickField = field;
        control->ConditionsInsert();
    }
    void Operator(const QString& code)
    {
        qv7dcPickList* op = control->OperatorList();
        const QString before = op->Text();
        op->setValue(code);
        emit op->UserChangedValue(op, before, op->Text());
    }
    // Types into the value input's box and leaves it, as a click elsewhere does.
    void Type(const QString& text)
    {
        auto* textBox = control->ValueInput()->findChild<qv7dcTextBox*>(QStringLiteral("txtTextBox"));
        ASSERT_NE(textBox, nullptr);
        auto* box = textBox->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        control->Core()->SimulateLostFocus();
    }
    QStringList ListTexts() const
    {
        QStringList t;
        for (int i = 0; i < control->ConditionsList()->count(); ++i)
            t << control->ConditionsList()->item(i)->text();
        return t;
    }
    QStringList Types() const
    {
        QStringList t;
        for (const QueryConditionPtr& c : control->Core()->Conditions())
            t << QString::number(c->ConditionType);
        return t;
    }
    QString Run() { return Found(control->Core()->BuildSQL()); }
    // Clicks a row of the conditions list (from 1), as the user selects a condition.
    void Click(int row)
    {
        QListWidget* list = control->ConditionsList();
        QListWidgetItem* item = list->item(row - 1);
        ASSERT_NE(item, nullptr);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // What the operator box must show for a condition: its own operator, as the list words it.
    static QString OperatorText(const QString& code)
    {
        const QStringList codes = ctlQueryBuilder::OperatorCodes(true, false).split(u'|');
        const qsizetype i = codes.indexOf(code);
        return i < 0 ? code : ctlQueryBuilder::OperatorTexts(true, false).split(u'|').at(i);
    }
    // The inputs show the current condition's field, its operator in a colour that is no error's, and
// its values.
    void ExpectOperatorOf(const clsQueryCondition& c)
    {
        qv7dcPickList* op = control->OperatorList();
        const QString code = control->Core()->ConditionOperatorToDisplayString(c, false);
        EXPECT_EQ(op->Text().toStdString(), OperatorText(code).toStdString());
        EXPECT_EQ(op->Value().toString().toStdString(), code.toStdString());
        EXPECT_NE(op->PaintedColor(), op->InvalidColor()) << code.toStdString();
        EXPECT_EQ(control->FieldChooser()->Text().toStdString(),
                  control->Core()->ConditionEntityAndFieldToDisplayString(c).toStdString());
        if (c.ConditionType == clsQueryCondition::ctField && control->ValueInput()->Enabled()) {
            for (int i = 1; i <= c.ValuesCount(); ++i) {
                EXPECT_EQ(control->ValueInput()->GridText(i).toStdString(), c.Texts(i).toStdString()) << i;
            }
        }
    }
    static QString Texts(const QueryBuilderCore& core)
    {
        QStringList t;
        for (const QueryConditionPtr& c : core.Conditions())
            t << c->Serialize();
        return t.join(u'\n');
    }
    QString Expected(const QString& where) { return Keys(QStringLiteral(
        "select distinct CertificationID from Stations where ") + where + QStringLiteral(" order by 1")); }

    std::unique_ptr<ctlQueryBuilder> control;
    QString pickEntity, pickField;
};

} // namespace

TEST_F(BuilderControl, NewControlShowsNothingToEdit)
{
    EXPECT_EQ(control->ConditionsList()->count(), 0);
    EXPECT_TRUE(control->FieldChooser()->isEnabled());
    EXPECT_FALSE(control->OperatorList()->isEnabled());
    EXPECT_FALSE(control->NotBox()->isEnabled());
    EXPECT_FALSE(control->IgnoreCaseBox()->isEnabled());
    EXPECT_EQ(control->AcceptedList()->Value().toString(), "Both");
    EXPECT_EQ(control->AddedByCertifierList()->Value().toString(), "Both");
    EXPECT_FALSE(control->UpButton()->isEnabled());
}

// The field chooser's and the special condition's "..." buttons read whole in the screen font
// the window is given after it is built.
TEST_F(BuilderControl, TheBrowseButtonsShowTheirCaptionInEachScreenFont)
{
    control->show();
    for (const int points : {8, 10, 12}) {
        SCOPED_TRACE(points);
        Utilities::SetFontRecursive(control.get(), QFont("Arial", points), true);
        QApplication::processEvents();
        for (QPushButton* button : control->findChildren<QPushButton*>()) {
            if (button->text() != "...")
                continue;
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance("...") + 12) << button->objectName().toStdString();
        }
    }
}

// A typed value stands inside the value input where the user can see it, whatever the height the
// builder gives the input.
TEST_F(BuilderControl, TheTypedValueIsShownWithinTheValueInput)
{
    control->show();
    // A text field, a pick list of the data, a pick list of records and a value with units.
    const std::pair<const char*, const char*> fields[] = {
        {"Station", "Name"}, {"General Information", "Agency"}, {"Station", "Station Type"}, {"Station", "Antenna Height"}};
    for (const auto& [entity, field] : fields) {
        SCOPED_TRACE(field);
        Insert(QString::fromLatin1(entity), QString::fromLatin1(field));
        ASSERT_EQ(control->Core()->Condition(control->Core()->ConditionCount())->FieldName.isEmpty(), false);
        QCoreApplication::processEvents();
        QWidget* input = nullptr;
        for (auto* child : control->ValueInput()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                input = child;
        ASSERT_NE(input, nullptr);
        EXPECT_LE(input->geometry().bottom(), control->ValueInput()->rect().bottom()) << input->metaObject()->className();
        EXPECT_GT(input->height(), 0);
    }
}

// A coordinate typed into its two boxes reads latitude first in the conditions list, as the boxes
// stand, and goes to the query file and back as it was.
TEST_F(BuilderControl, ACoordinateConditionShowsBothValuesLatitudeFirst)
{
    control->show();
    Insert("Station Location", "Longitude");
    ASSERT_EQ(control->Core()->ConditionCount(), 1);
    Operator("==");
    auto* units = control->ValueInput()->findChild<StdUnits2*>();
    ASSERT_NE(units, nullptr);
    ASSERT_TRUE(units->ValueBox2()->isVisible());
    ASSERT_LT(units->ValueBox2()->x(), units->ValueBox()->x());
    for (QLineEdit* box : {units->ValueBox2(), units->ValueBox()}) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, box == units->ValueBox2() ? "39 4'48\"N" : "105 3'36\"W");
    }
    control->Core()->SimulateLostFocus();
    EXPECT_EQ(ListTexts().value(0).toStdString(), "[Location\\Latitude / Longitude] == 39 4'48\"N 105 3'36\"W lat/lon");

    const QString path = folder.filePath("coordinate.txt");
    ASSERT_TRUE(control->Core()->QuerySaveToFile(path));
    QueryBuilderCore loaded;
    loaded.SetDD_Dsp(dd.get());
    ASSERT_TRUE(loaded.QueryLoadFromFile(path));
    EXPECT_EQ(loaded.Rows().value(0).toStdString(), ListTexts().value(0).toStdString());
}

TEST_F(BuilderControl, OperatorsOfferedFollowTheField)
{
    struct Case {
        const char* entity;
        const char* field;
        bool equals, notExists;
    } const cases[] = {
        {"Station", "Name", true, true},                                // text field of a child table
        {"General Information", "Stage", false, false},                 // pick list of the main table
        {"General Information", "RecommendingAuthorityName", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Insert(c.entity, c.field);
        const QStringList codes = control->OperatorList()->ListXlat().split(u'|');
        EXPECT_EQ(codes.contains("="), c.equals);
        EXPECT_EQ(codes.contains("$$"), c.equals);
        EXPECT_EQ(codes.contains("Not Exists"), c.notExists);
        EXPECT_TRUE(codes.contains("=="));
    }
}

TEST_F(BuilderControl, TypedConditionsSelectWhatTheDatabaseHolds)
{
    Insert("Station", "Name");
    ASSERT_EQ(control->Core()->ConditionCount(), 1);
    Operator("=");
    Type("Harbor");
    const QueryConditionPtr first = control->Core()->Condition(1);
    EXPECT_EQ(first->Operator, "=");
    EXPECT_EQ(first->Texts(1), "Harbor");
    EXPECT_TRUE(control->IgnoreCaseBox()->isChecked());
    EXPECT_EQ(Run(), Expected("Name like 'Harbor%'"));
    ASSERT_FALSE(Run().isEmpty());

    control->Core()->ConditionsOr();
    Insert("Station", "Name");
    Operator("$$");
    Type("Ridge");
    ASSERT_EQ(control->Core()->ConditionCount(), 3);
    EXPECT_EQ(Run(), Expected("Name like 'Harbor%' or Name like '%Ridge%'"));
    EXPECT_EQ(ListTexts().size(), 3);
    EXPECT_TRUE(ListTexts().at(1).contains("OR")) << ListTexts().join(" / ").toStdString();

    // "Not" on the current condition; the list row says so.
    control->NotBox()->click();
    EXPECT_TRUE(control->Core()->Condition(3)->Negate);
    EXPECT_EQ(Run(), Expected("Name like 'Harbor%' or Name not like '%Ridge%'"));

    // A cancelled finder leaves no condition behind.
    Insert(QString(), QString());
    EXPECT_EQ(control->Core()->ConditionCount(), 3);
    EXPECT_EQ(control->ConditionsList()->count(), 3);
}

TEST_F(BuilderControl, ValueSlotsFollowTheOperator)
{
    Insert("Station", "Name");
    Operator("In");
    QueryConditionPtr c = control->Core()->Condition(1);
    EXPECT_EQ(c->ValuesCount(), 10);
    EXPECT_EQ(control->ValueInput()->MaxRows(), 10);
    Operator("..");
    EXPECT_EQ(c->ValuesCount(), 2);
    Operator("==");
    EXPECT_EQ(c->ValuesCount(), 1);
    EXPECT_TRUE(c->Texts(1).isEmpty());
    Operator("Missing (blank)");
    EXPECT_FALSE(control->ValueInput()->Enabled());

    // The same field chosen again starts the test afresh, in the condition and on the screen.
    Operator("==");
    Type("Harbor");
    ASSERT_EQ(c->Texts(1), "Harbor");
    QSignalSpy chosen(control->FieldChooser(), &ctlTreeItemSelector::UserChangedValue);
    control->FieldChooser()->PickList();
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(c->Operator, "==");
    EXPECT_TRUE(c->Texts(1).isEmpty());
    EXPECT_TRUE(control->ValueInput()->GridText(1).isEmpty()) << control->ValueInput()->GridText(1).toStdString();
}

// The children stand where the frame's measures (twips) put them, for any size of the control;
// a narrow control shrinks the chooser, the list and the description to nothing.
TEST_F(BuilderControl, TheChildrenFollowTheControlsSize)
{
    const auto px = [](int twips) { return TwipsToPixels(twips); };
    control->resize(px(12000), px(9000));
    control->ArrangeChildren();
    const QRect field = control->FieldChooser()->geometry();
    const QRect op = control->OperatorList()->geometry();
    const QRect value = control->ValueInput()->geometry();
    const int h = op.height();
    EXPECT_EQ(field.top(), px(360));
    EXPECT_EQ(op.left(), field.left());
    EXPECT_EQ(op.width(), field.width());
    EXPECT_NEAR(value.height(), px(3 * h * 15 + 100), 1);
    // The right-hand column: "Not" beside the operator, "Sample..." beside the value input.
    EXPECT_EQ(control->NotBox()->geometry().top(), op.top());
    EXPECT_EQ(control->SampleButton()->geometry().top(), value.top());
    EXPECT_EQ(control->NotBox()->geometry().left(), control->SampleButton()->geometry().left());
    EXPECT_GT(control->NotBox()->geometry().left(), field.right());
    // The list fills the width left of the move buttons, the description lies below it.
    const QRect list = control->ConditionsList()->geometry();
    const QRect up = control->UpButton()->geometry();
    const QRect down = control->DownButton()->geometry();
    EXPECT_EQ(up.size(), QSize(px(375), px(375)));
    EXPECT_GT(up.left(), list.right());
    EXPECT_LT(up.bottom(), down.top());
    EXPECT_NEAR(list.center().y(), (up.bottom() + down.top()) / 2.0, 3);
    const QRect description = control->Description()->geometry();
    EXPECT_NEAR(description.top(), list.bottom() + px(120), 2);
    EXPECT_NEAR(description.height(), px(735), 1);
    EXPECT_NEAR(description.bottom(), control->height() - px(120), 2);

    control->resize(px(200), px(2000));
    control->ArrangeChildren();
    EXPECT_EQ(control->FieldChooser()->width(), 0);
    EXPECT_EQ(control->ConditionsList()->width(), 0);
    EXPECT_EQ(control->Description()->width(), 0);
    EXPECT_EQ(control->NotBox()->geometry().left(), 0);
    EXPECT_EQ(control->ConditionsList()->height(), 0);
}

// A click on the field chooser's text opens the finder: with an empty list the pick starts the
// first condition, later picks change the current condition's field.
TEST_F(BuilderControl, AClickOnTheFieldChoosersTextOpensTheFinder)
{
    control->show();
    QLineEdit* text = control->FieldChooser()->TextBox();
    pickEntity = QStringLiteral("Station");
    pickField = QStringLiteral("Name");
    QTest::mouseClick(text, Qt::LeftButton);
    ASSERT_EQ(control->Core()->ConditionCount(), 1);
    QueryConditionPtr c = control->Core()->Condition(1);
    EXPECT_EQ(c->ConditionType, clsQueryCondition::ctField);
    EXPECT_EQ(c->FieldName, "Name");
    EXPECT_EQ(c->Operator, "==");

    pickEntity = QStringLiteral("General Information");
    pickField = QStringLiteral("System");
    QTest::mouseClick(text, Qt::LeftButton);
    ASSERT_EQ(control->Core()->ConditionCount(), 1);
    EXPECT_EQ(c->FieldName, "System");
    EXPECT_EQ(c->TableName, "Certification");

    // Cancel in the finder changes nothing.
    pickEntity.clear();
    QTest::mouseClick(text, Qt::LeftButton);
    EXPECT_EQ(control->Core()->ConditionCount(), 1);
    EXPECT_EQ(c->FieldName, "System");
}

TEST_F(BuilderControl, ConditionsMoveWithinTheList)
{
    Insert("Station", "Name");
    control->Core()->ConditionsAnd();
    control->Core()->ConditionsLeftParen();
    ASSERT_EQ(Types(), (QStringList{"1", "2", "6"}));
    // The first row cannot go up, the last not down.
    control->SelectCondition(1);
    EXPECT_FALSE(control->UpButton()->isEnabled());
    control->UpButton()->click();
    EXPECT_EQ(Types(), (QStringList{"1", "2", "6"}));
    control->SelectCondition(3);
    EXPECT_FALSE(control->DownButton()->isEnabled());
    control->UpButton()->click();
    EXPECT_EQ(Types(), (QStringList{"1", "6", "2"}));
    EXPECT_EQ(control->Core()->CurrentCondition(), 2);
    EXPECT_EQ(control->ConditionsList()->currentRow(), 1);
    control->DownButton()->click();
    EXPECT_EQ(Types(), (QStringList{"1", "2", "6"}));
    EXPECT_TRUE(control->Core()->QueryDirty());
}

TEST_F(BuilderControl, CommandsActOnlyWhileTheControlOwnsThem)
{
    clsActionMgr actions;
    for (const char* name : {"QueryConditionAnd", "QueryConditionDelete", "QueryConditionClearAll", "QuerySave"}) {
        clsAction a;
        a.Name = QString::fromLatin1(name);
        actions.AddAction(a);
    }
    control->SetActionMgr(&actions);
    Insert("Station", "Name");
    actions.DoClick("QueryConditionAnd");
    EXPECT_EQ(control->Core()->ConditionCount(), 1);
    control->Activate();
    actions.DoClick("QueryConditionAnd");
    EXPECT_EQ(control->Core()->ConditionCount(), 2);
    actions.DoClick("QueryConditionDelete");
    EXPECT_EQ(control->Core()->ConditionCount(), 1);
    // The Delete key over the list goes through the same command.
    actions.DoClick("QueryConditionAnd");
    QTest::keyClick(control->ConditionsList(), Qt::Key_Delete);
    EXPECT_EQ(control->Core()->ConditionCount(), 1);
    EXPECT_TRUE(actions.Enabled("QuerySave"));
    EXPECT_TRUE(actions.Enabled("QueryConditionAnd"));
    control->Deactivate();
    // Given back, the commands are not enabled either: a script finds that they cannot act.
    for (const char* name : {"QuerySave", "QueryConditionAnd", "QueryConditionDelete", "QueryConditionClearAll"})
        EXPECT_FALSE(actions.Enabled(name)) << name;
    actions.DoClick("QueryConditionClearAll");
    QTest::keyClick(control->ConditionsList(), Qt::Key_Delete);
    EXPECT_EQ(control->Core()->ConditionCount(), 1);
}

// Activated, the builder hands the help context its host gave it to the inputs the user works in.
TEST_F(BuilderControl, ActivationGivesTheInputsTheBuildersHelpContext)
{
    control->setHelpContextID(4711);
    control->Activate();
    for (QWidget* input : std::initializer_list<QWidget*>{
             control->FieldChooser(), control->OperatorList(), control->NotBox(), control->IgnoreCaseBox(),
             control->AcceptedList(), control->AddedByCertifierList(), control->ValueInput(), control->SampleButton(),
             control->ConditionsList(), control->UpButton(), control->DownButton()})
        EXPECT_EQ(input->property("HelpContextID").toInt(), 4711) << input->objectName().toStdString();
    EXPECT_EQ(control->OperatorList()->HelpContextID(), 4711);
}

// Conditions travel through the clipboard while the list has the focus: a copy pastes as a second
// condition, a cut takes it away; a pasted text is outside input and runs no SQL of its own.
TEST_F(BuilderControl, ConditionsAreCopiedCutAndPastedThroughTheClipboard)
{
    ShowWithOneCondition();
    // In the value box the clipboard carries plain text.
    auto* textBox = control->ValueInput()->findChild<qv7dcTextBox*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(textBox, nullptr);
    auto* box = textBox->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    control->Copy();
    EXPECT_EQ(Clipboard::GetText(), "Harbor");
    EXPECT_FALSE(Clipboard::HasFormat(ctlQueryBuilder::ConditionFormat()));
    const QString text = control->Core()->Condition(1)->Serialize();
    control->SelectCondition(1);
    control->ConditionsList()->setFocus();
    ASSERT_TRUE(control->IsCopyable());
    Clipboard::Clear();
    EXPECT_FALSE(control->IsPasteable());
    control->Copy();
    EXPECT_EQ(Clipboard::GetText(ctlQueryBuilder::ConditionFormat()), text);
    EXPECT_FALSE(Clipboard::HasFormat(Clipboard::FormatText));
    ASSERT_TRUE(control->IsPasteable());

    control->Paste();
    EXPECT_EQ(Types().count("1"), 2) << Types().join(",").toStdString();
    EXPECT_EQ(control->Core()->Condition(control->Core()->CurrentCondition())->Serialize(), text);
    EXPECT_EQ(Run(), Expected("Name like 'Harbor%'"));

    // Cut: the current condition goes, its text stays on the clipboard.
    Clipboard::Clear();
    const int before = control->Core()->ConditionCount();
    control->Cut();
    EXPECT_EQ(control->Core()->ConditionCount(), before - 1);
    EXPECT_EQ(Clipboard::GetText(ctlQueryBuilder::ConditionFormat()), text);
    // Ctrl+V in the list puts it back.
    QTest::keyClick(control->ConditionsList(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(control->Core()->ConditionCount(), before);

    // Forged texts from another program: SQL in a field name is dropped, in a value it is a value.
    const QString table = control->Core()->Condition(1)->TableName;
    struct Case {
        const char* field;
        const char* value;
    } const forged[] = {
        {"Name like '%' or 1=1; drop table Stations; --", "x"},
        {"Name", "x' or '1'='1"},
    };
    for (const Case& f : forged) {
        SCOPED_TRACE(f.field);
        control->Core()->ClearConditionList();
        control->ConditionsList()->setFocus();
        clsQueryCondition c;
        c.ConditionType = clsQueryCondition::ctField;
        c.Entity = QStringLiteral("Station");
        c.TableName = table;
        c.FieldName = QString::fromLatin1(f.field);
        c.Operator = QStringLiteral("=");
        c.SetValues(1, QString::fromLatin1(f.value));
        c.SetTexts(1, QString::fromLatin1(f.value));
        Clipboard::SetText(c.Serialize(), ctlQueryBuilder::ConditionFormat());
        control->Paste();
        const QString sql = control->Core()->BuildSQL();
        EXPECT_FALSE(sql.contains("1=1")) << sql.toStdString();
        EXPECT_FALSE(sql.contains("'1'='1'")) << sql.toStdString();
        EXPECT_TRUE(Found(sql).isEmpty() || control->Core()->ConditionCount() == 0) << sql.toStdString();
        EXPECT_NE(Keys(QStringLiteral("select count(*) from Stations")), "0");
    }
}

// A pasted AND or "(" stays where it was pasted, at the start or the end of the list, with no
// ")" added: the list is repaired only when the query's SQL is built.
TEST_F(BuilderControl, APastedConnectiveOrParenthesisStaysUntilTheNextRepair)
{
    control->show();
    control->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(control.get()));
    struct Case {
        clsQueryCondition::Type type;
        bool afterACondition;   // else into the empty list, where it is first and last
    } const cases[] = {{clsQueryCondition::ctAnd, true}, {clsQueryCondition::ctOr, false},
                       {clsQueryCondition::ctGroupStart, true}, {clsQueryCondition::ctGroupStart, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        SCOPED_TRACE(c.afterACondition);
        control->Core()->ClearConditionList();
        if (c.afterACondition) {
            Insert("Station", "Name");
            Operator("=");
            Type("Harbor");
            control->SelectCondition(1);
        }
        clsQueryCondition pasted;
        pasted.ConditionType = c.type;
        Clipboard::SetText(pasted.Serialize(), ctlQueryBuilder::ConditionFormat());
        control->ConditionsList()->setFocus();
        control->Paste();
        const QStringList types = Types();
        EXPECT_EQ(types.size(), c.afterACondition ? 2 : 1) << types.join(",").toStdString();
        EXPECT_EQ(types.value(types.size() - 1), QString::number(c.type)) << types.join(",").toStdString();
    }
}

// Ctrl+C, Ctrl+X and Ctrl+Insert in the conditions list offer the list's copy options; the list
// keeps its row, and Ctrl+C still copies the condition.
TEST_F(BuilderControl, CopyKeysInTheConditionsListOfferTheCopyOptions)
{
    ShowWithOneCondition();
    QStringList opened;
    modKavloUtilities::SetGridCopyOptionsHandler([&](QWidget* w) {
        opened << w->objectName();
        qobject_cast<QListWidget*>(w)->setCurrentRow(-1);   // the dialog takes the focus and the row
    });
    control->SelectCondition(1);
    control->ConditionsList()->setFocus();
    Clipboard::Clear();
    QTest::keyClick(control->ConditionsList(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(opened, QStringList{"grdConditions"});
    EXPECT_EQ(control->ConditionsList()->currentRow(), 0);
    EXPECT_TRUE(Clipboard::HasFormat(ctlQueryBuilder::ConditionFormat()));
    QTest::keyClick(control->ConditionsList(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(opened.size(), 2);
    QTest::keyClick(control->ConditionsList(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(opened.size(), 3);
    modKavloUtilities::SetGridCopyOptionsHandler(nullptr);
}

// A cancelled finder takes back everything the insert did: the condition, the changed state and
// the change event.
TEST_F(BuilderControl, ACancelledInsertLeavesTheQueryAsItWas)
{
    Insert("Station", "Name");
    Type("Harbor");
    control->Core()->SetQueryChanged(false);   // as after a save
    ASSERT_TRUE(control->Core()->QueryDirty());
    QSignalSpy changes(control.get(), &ctlQueryBuilder::QueryChange);
    Insert(QString(), QString());
    EXPECT_EQ(control->Core()->ConditionCount(), 1);
    EXPECT_FALSE(control->Core()->QueryChanged());
    EXPECT_TRUE(control->Core()->QueryDirty());
    EXPECT_EQ(changes.count(), 0);

    // A right click over the list tells the host, also where there is no condition.
    control->Core()->ClearConditionList();
    QSignalSpy rightClicks(control->Core(), &QueryBuilderCore::QueryRightClick);
    QTest::mouseClick(control->ConditionsList()->viewport(), Qt::RightButton, Qt::ShiftModifier, QPoint(5, 5));
    ASSERT_EQ(rightClicks.count(), 1);
    EXPECT_EQ(rightClicks.at(0).at(0).toInt(), 2);
    EXPECT_EQ(rightClicks.at(0).at(1).toInt(), 1);
}

// Each condition of a saved query shows its own field, operator and values when the user selects
// it, also an operator its field's list does not offer ("=" on a pick list in the wizard's files, a
// map selection after a pick list) and values of its own where another test of the same field
// came before; selecting and leaving the conditions changes none of them, and the query runs as
// loaded.
TEST_F(BuilderControl, LoadedConditionsShowTheirOwnOperators)
{
    control->show();
    const QDir wizard(testsupport::SourceDir() + QStringLiteral("/data/tamblin"));
    QStringList files;
    for (const QString& name : wizard.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        files << wizard.filePath(name);
    ASSERT_FALSE(files.isEmpty());
    files << folder.filePath(QStringLiteral("Stage and area.txt"));
    QFile small(files.last());
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(QByteArrayLiteral(
        "[KAVLO Query]\nQueryName=Stage and area\nMainTable=Certification\nPrimaryFields=CertificationID\n"
        "ConditionCount=5\n"
        "[Condition1]\nType=1\nEntity=General Information\nDisplayEntity=General Information\n"
        "TableName=Certification\nFieldName=Stage\nOperator=<>\nValueCount=1\nValue1=1\nTexts1=1 - Conceptual\n"
        "[Condition2]\nType=2\n"
        "[Condition3]\nType=1\nEntity=General Information\nDisplayEntity=General Information\n"
        "TableName=Certification\nFieldName=Stage\nOperator=<>\nValueCount=1\nValue1=2\nTexts1=2 - Experimental\n"
        "[Condition4]\nType=2\n"
        "[Condition5]\nType=4\nDisplayEntity=Geographic Select\nOperator=$$\nLayers=Demo Areas\n"
        "GeometryDescription=Circle\nValueCount=0\n"));
    small.close();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(builder->QueryLoadFromFile(file));
        const QString texts = Texts(*builder);
        const QString sql = builder->BuildSQL();
        ASSERT_TRUE(control->Core()->QueryLoadFromFile(file));
        const int n = control->Core()->ConditionCount();
        ASSERT_EQ(n, builder->ConditionCount());
        // Every condition right after every other.
        QList<int> rows;
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b)
                rows << a << b;
        for (int row : rows) {
            SCOPED_TRACE(row);
            Click(row);
            ASSERT_EQ(control->Core()->CurrentCondition(), row);
            ExpectOperatorOf(*control->Core()->Condition(row));
        }
        control->Core()->SimulateLostFocus();
        EXPECT_EQ(Texts(*control->Core()).toStdString(), texts.toStdString());
        EXPECT_EQ(control->Core()->BuildSQL().toStdString(), sql.toStdString());
    }
}

// An operator chosen for one condition lands in that condition, also the one another condition
// holds, and the others keep theirs.
TEST_F(BuilderControl, AnOperatorChosenForOneConditionLeavesTheOthers)
{
    control->show();
    ASSERT_TRUE(control->Core()->QueryLoadFromFile(testsupport::SourceDir() +
                                                   QStringLiteral("/data/tamblin/All Unapproved Standalone Transmitters.txt")));
    ASSERT_EQ(control->Core()->ConditionCount(), 2);
    QueryBuilderCore* core = control->Core();
    struct Case {
        int row;
        const char* choice;     // chosen in the operator list and left
        const char* first;      // the two operators afterwards
        const char* second;
    } const cases[] = {
        {2, "Missing (blank)", "=", "Missing (blank)"},
        {1, "Missing (blank)", "Missing (blank)", "Missing (blank)"},
        {2, "Not Exists", "Missing (blank)", "Not Exists"},
        {1, "<> (Not Equals)", "<>", "Not Exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        Click(c.row);
        qv7dcPickList* op = control->OperatorList();
        op->Combo()->setEditText(QString::fromLatin1(c.choice));
        op->SimulateLostFocus();   // as closing the list does
        Click(3 - c.row);
        EXPECT_EQ(core->Condition(1)->Operator, QString::fromLatin1(c.first));
        EXPECT_EQ(core->Condition(2)->Operator, QString::fromLatin1(c.second));
        ExpectOperatorOf(*core->Condition(3 - c.row));
        Click(c.row);
        ExpectOperatorOf(*core->Condition(c.row));
    }
}

TEST_F(BuilderControl, StateColoursAreTheValueInputsAndGoToEveryInnerControl)
{
    ShowWithOneCondition();
    EXPECT_EQ(control->UnmodifiedColor(), control->ValueInput()->UnmodifiedColor());
    const struct {
        const char* name;
        uint color;
    } colours[] = {{"UnmodifiedColor", 0x00112233u}, {"ModifiedValidColor", 0x00445566u}, {"InvalidColor", 0x00778899u}};
    for (const auto& c : colours) {
        SCOPED_TRACE(c.name);
        // As the windows' load sets them, by name.
        ASSERT_TRUE(control->setProperty(c.name, QVariant::fromValue(c.color)));
        EXPECT_EQ(control->property(c.name).toUInt(), c.color);
        EXPECT_EQ(control->ValueInput()->property(c.name).toUInt(), c.color);
        EXPECT_EQ(control->OperatorList()->property(c.name).toUInt(), c.color);
        EXPECT_EQ(control->AcceptedList()->property(c.name).toUInt(), c.color);
        EXPECT_EQ(control->AddedByCertifierList()->property(c.name).toUInt(), c.color);
        EXPECT_EQ(quint32(control->FieldChooser()->property(c.name).toInt()), c.color);
    }
    EXPECT_EQ(control->ModifiedValidColor(), 0x00445566u);
}

// Cut and Paste in the conditions list touch only the row they cut or paste: no other row is
// rewritten (a cut "(" leaves the indented rows as they were) and no change of the query is
// announced.
TEST_F(BuilderControl, CutAndPasteTouchOnlyTheirOwnRowAndAnnounceNothing)
{
    control->show();
    control->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(control.get()));
    control->Core()->ConditionsLeftParen();
    Insert("Station", "Name");
    Operator("=");
    Type("Harbor");
    ASSERT_EQ(Types().join(u','), "6,1");
    const QString indented = control->ConditionsList()->item(1)->text();
    ASSERT_TRUE(indented.startsWith("    ")) << indented.toStdString();
    QSignalSpy changed(control.get(), &ctlQueryBuilder::QueryChange);
    QSignalSpy updated(control->Core(), &QueryBuilderCore::QueryUpdated);

    control->SelectCondition(1);
    control->ConditionsList()->setFocus();
    control->Cut();
    EXPECT_EQ(Types().join(u','), "1");
    ASSERT_EQ(control->ConditionsList()->count(), 1);
    EXPECT_EQ(control->ConditionsList()->item(0)->text(), indented) << "the row is not rewritten";
    EXPECT_TRUE(control->Core()->QueryChanged());
    EXPECT_TRUE(control->Core()->QueryDirty());

    // The "(" pasted after the field test: its own row is written, the field's stays.
    control->SelectCondition(1);
    control->ConditionsList()->setFocus();
    control->Paste();
    EXPECT_EQ(Types().join(u','), "1,6");
    ASSERT_EQ(control->ConditionsList()->count(), 2);
    EXPECT_EQ(control->ConditionsList()->item(0)->text(), indented);
    EXPECT_TRUE(control->ConditionsList()->item(1)->text().contains("START GROUP"))
        << control->ConditionsList()->item(1)->text().toStdString();
    EXPECT_EQ(control->Core()->CurrentCondition(), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(updated.count(), 0);
}

// View SQL shows the built SQL in the long-text dialog, read-only and without Beautify, and
// leaves the query's changed state alone; a query that cannot be built says why instead.
TEST_F(BuilderControl, ViewSqlShowsTheSqlReadOnlyInTheLongTextDialog)
{
    clsActionMgr actions;
    AddBuilderCommands(actions);
    control->SetActionMgr(&actions);
    control->Activate();
    AddStationName(*control->Core(), *dd, QStringLiteral("$$"), QStringLiteral("Harbor"));
    control->Core()->SetQueryChanged(true);
    QString shown, title;
    bool readOnly = false, beautify = true, opened = false;
    dialogs.OnModal(QStringLiteral("frmGenericMemoBox"), [&](QObject* d) {
        auto* box = qobject_cast<frmGenericMemoBox*>(d);
        opened = box != nullptr;
        if (box) {
            shown = box->EditBox()->toPlainText();
            title = box->Title();
            readOnly = box->ReadOnly();
            beautify = box->ShowBeautify();
        }
        return int(ModalAccepted);
    });
    dialogs.ClearShown();
    actions.DoClick("QueryViewSql");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(control->Core()->QueryChanged());
    EXPECT_EQ(title, "View SQL");
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(beautify);
    EXPECT_TRUE(shown.contains(QLatin1String("Harbor"))) << shown.toStdString();
    EXPECT_EQ(shown, control->Core()->BuildQuerySql());
    for (const auto& r : dialogs.Shown())
        EXPECT_NE(r.kind, QStringLiteral("MsgBox")) << r.text.toStdString();

    // A query file refused: nothing of its SQL shows, the reason does.
    const QString path = folder.filePath(QStringLiteral("damaged.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[KAVLO Query]\nMainTable=Certification\nPrimaryFields=CertificationID\nConditionCount=2\n");
    f.close();
    control->Core()->QueryLoadFromFile(path, true);
    opened = false;
    dialogs.ClearShown();
    actions.DoClick("QueryViewSql");
    EXPECT_FALSE(opened);
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->title, "View SQL");
    EXPECT_TRUE(dialogs.Last()->text.startsWith("The SQL of this query cannot be shown."))
        << dialogs.Last()->text.toStdString();
    EXPECT_TRUE(dialogs.Last()->text.contains("not read whole")) << dialogs.Last()->text.toStdString();
}

// A letter typed as the value of a number field: the condition stays in the list as typed, and
// View SQL says which condition cannot be run and why instead of showing a query without it.
TEST_F(BuilderControl, AValueItsFieldCannotTakeStaysInTheListAndViewSqlNamesIt)
{
    clsActionMgr actions;
    AddBuilderCommands(actions);
    control->SetActionMgr(&actions);
    control->Activate();
    control->show();
    Insert("General Information", "NumberOfUnits");
    ASSERT_EQ(control->Core()->ConditionCount(), 1);
    Operator("==");
    Type("a");
    const QStringList rows = ListTexts();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().contains(QLatin1String("Number of Units"))) << rows.first().toStdString();
    bool opened = false;
    dialogs.OnModal(QStringLiteral("frmGenericMemoBox"), [&](QObject*) {
        opened = true;
        return int(ModalAccepted);
    });
    dialogs.ClearShown();
    actions.DoClick("QueryViewSql");
    EXPECT_FALSE(opened) << "no statement of a query without the condition";
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->title, "View SQL");
    const QString told = dialogs.Last()->text;
    EXPECT_TRUE(told.contains(QStringLiteral("Condition 1 (") + rows.first().simplified() + QStringLiteral(") cannot be run: "
                                                                                                       "\"a\" is not a number.")))
        << told.toStdString();
    EXPECT_EQ(ListTexts(), rows) << "the condition stays as the user sees it";
    EXPECT_EQ(control->Core()->ConditionCount(), 1);
    EXPECT_TRUE(control->Core()->BuildSQL().isEmpty());
}

// A range (Between) with one of its two boxes typed is neither run nor saved: both say in words
// that the range needs both values, and no file is written. With both typed it runs and saves.
TEST_F(BuilderControl, ARangeWithOneBoxTypedIsNeitherRunNorSaved)
{
    clsActionMgr actions;
    AddBuilderCommands(actions);
    control->SetActionMgr(&actions);
    control->Activate();
    control->show();
    Insert("Station", "Name");
    Operator("..");
    Type("A");
    ASSERT_EQ(control->Core()->Condition(1)->ValuesCount(), 2);
    const QString why = QStringLiteral("it is a range (Between) whose second value is empty, and a range needs both.");
    EXPECT_TRUE(control->Core()->BuildSQL().isEmpty());
    EXPECT_TRUE(control->Core()->SqlError().contains(why)) << control->Core()->SqlError().toStdString();

    const QString path = folder.filePath(QStringLiteral("range.txt"));
    dialogs.ClearShown();
    EXPECT_FALSE(control->Core()->QuerySaveToFile(path));
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_TRUE(dialogs.Last()->text.startsWith(QStringLiteral("The query is not saved: Condition 1 (")))
        << dialogs.Last()->text.toStdString();
    EXPECT_TRUE(dialogs.Last()->text.endsWith(why)) << dialogs.Last()->text.toStdString();
    // The Save command asks for no file name first.
    dialogs.ClearShown();
    dialogs.AnswerFile(path);
    actions.DoClick("QuerySave");
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_TRUE(dialogs.Shown().first().text.endsWith(why)) << dialogs.Shown().first().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));

    // The second box typed: the range runs and is saved.
    auto* textBox = control->ValueInput()->findChild<qv7dcTextBox*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(textBox, nullptr);
    QTest::keyClick(textBox->findChild<QLineEdit*>(), Qt::Key_Down);
    Type("M");
    ASSERT_EQ(control->Core()->Condition(1)->Texts(2), QStringLiteral("M"));
    EXPECT_EQ(Run(), Expected("Name between 'A' and 'M'"));
    dialogs.ClearShown();
    EXPECT_TRUE(control->Core()->QuerySaveToFile(path)) << (dialogs.Last() ? dialogs.Last()->text.toStdString() : "");
    EXPECT_TRUE(QFileInfo::exists(path));
}
