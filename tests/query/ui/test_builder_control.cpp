// The query builder control driven as a user would: fields picked in the finder, operators chosen,
// values typed, connectives and brackets inserted, conditions moved; the query it builds selects
// what the database holds.
#include "../QueryFixture.h"
#include "FinderAnswers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "controls/ui/ctlGenericDataItem.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "dictionary/ui/ctlTreeItemSelector.h"
#include "dictionary/ui/frmDataItemFinder.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/grid/FlexGrid.h"
#include "query/ui/ctlQueryBuilder.h"
#include "shell/clsAction.h"
#include "shell/clsActionMgr.h"

namespace {

class BuilderControl : public QueryTest {
protected:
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
    control->Deactivate();
    EXPECT_FALSE(actions.Enabled("QuerySave"));
    actions.DoClick("QueryConditionClearAll");
    QTest::keyClick(control->ConditionsList(), Qt::Key_Delete);
    EXPECT_EQ(control->Core()->ConditionCount(), 1);
}

// Conditions travel through the clipboard while the list has the focus: a copy pastes as a second
// condition, a cut takes it away; a pasted text is outside input and runs no SQL of its own.
TEST_F(BuilderControl, ConditionsAreCopiedCutAndPastedThroughTheClipboard)
{
    control->show();
    control->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(control.get()));
    Insert("Station", "Name");
    Operator("=");
    Type("Harbor");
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
