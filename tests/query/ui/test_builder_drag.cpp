// Conditions dragged with the mouse: within the conditions list to another place, and into the
// list of another query window. The platform's drag loop is stood in for by delivering the drag's
// data to the target list as the drop events the platform sends; everything else is the real list.
#include "../QueryFixture.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "platform/clipboard/Clipboard.h"
#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"

namespace {

using C = clsQueryCondition;

class DragConditions : public QueryTest {
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        for (auto* w : {&first, &second}) {
            *w = std::make_unique<frmQuery>();
            (*w)->SetConnection(data);
            (*w)->SetDD_Dsp(dd.get());
            (*w)->SetQueryName(w == &first ? QStringLiteral("Unnamed1") : QStringLiteral("Unnamed2"));
            (*w)->Setup();
            (*w)->resize(800, 600);
            (*w)->show();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(second.get()));
        // The drop lands where the test points, with the keys it holds.
        ctlQueryBuilder::SetDragRunner([this](QDrag& drag) {
            return Deliver(target, targetRow, drag.mimeData(), keys);
        });
    }
    void TearDown() override
    {
        ctlQueryBuilder::SetDragRunner({});
        first.reset();
        second.reset();
        QueryTest::TearDown();
    }

    static QueryBuilderCore* Core(const std::unique_ptr<frmQuery>& w) { return w->Builder()->Core(); }
    static QListWidget* List(const std::unique_ptr<frmQuery>& w) { return w->Builder()->ConditionsList(); }

    // A station-name test at the end of the window's list, selected there.
    void StationName(frmQuery& w, const QString& op, const QString& value)
    {
        AddFieldTo(*w.Builder()->Core(), QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"),
                   op, {value});
        w.Builder()->Core()->RefreshConditionList();
        w.Builder()->SelectCondition(w.Builder()->Core()->ConditionCount());
    }
    static QStringList Values(const std::unique_ptr<frmQuery>& w)
    {
        QStringList v;
        for (const QueryConditionPtr& c : Core(w)->Conditions())
            v << c->Texts(1);
        return v;
    }
    static QPoint RowCentre(QListWidget* list, int row)
    {
        return list->visualItemRect(list->item(row - 1)).center();
    }
    // The drop events of a drag over row `row` of the window's list; the action the list took.
    static Qt::DropAction Deliver(frmQuery* w, int row, const QMimeData* data, Qt::KeyboardModifiers keys)
    {
        QWidget* viewport = w->Builder()->ConditionsList()->viewport();
        const QPoint pos = RowCentre(w->Builder()->ConditionsList(), row);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(pos, offered, data, Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(pos, offered, data, Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &move);
        if (!move.isAccepted() || move.dropAction() == Qt::IgnoreAction)
            return Qt::IgnoreAction;
        QDropEvent drop(QPointF(pos), offered, data, Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    // The user presses the left button on a row of the window's list and drags away from it.
    void Drag(const std::unique_ptr<frmQuery>& from, int row, const std::unique_ptr<frmQuery>& to, int toRow,
              Qt::KeyboardModifiers held = Qt::NoModifier)
    {
        target = to.get();
        targetRow = toRow;
        keys = held;
        QWidget* viewport = List(from)->viewport();
        const QPoint start = RowCentre(List(from), row);
        const QPoint away = start + QPoint(QApplication::startDragDistance() + 2, 0);
        QMouseEvent press(QEvent::MouseButtonPress, start, viewport->mapToGlobal(start), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent moved(QEvent::MouseMove, away, viewport->mapToGlobal(away), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &moved);   // the drag takes the button's release
    }
    QStringList ShownKeys(const std::unique_ptr<frmQuery>& w) const
    {
        QStringList keys;
        for (int r = 0; r < w->ResultRowCount(); ++r)
            keys << w->ResultText(r, 0);
        std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return keys;
    }
    QString CertificationsWithStation(const QString& like)
    {
        return Keys(QStringLiteral("select distinct CertificationID from Stations where Name like '") + like +
                    QStringLiteral("' order by 1"));
    }

    std::unique_ptr<frmQuery> first, second;
    frmQuery* target = nullptr;
    int targetRow = 0;
    Qt::KeyboardModifiers keys = Qt::NoModifier;
};

} // namespace

TEST_F(DragConditions, ADraggedConditionMovesWithinTheList)
{
    for (const char* v : {"a", "b", "c"})
        StationName(*first, QStringLiteral("$$"), QString::fromLatin1(v));
    ASSERT_EQ(Values(first), (QStringList{"a", "b", "c"}));
    Core(first)->SetQueryChanged(false);

    struct Case {
        int from, onto;
        Qt::KeyboardModifiers held;
        QStringList after;
    } const cases[] = {
        {3, 2, Qt::NoModifier, {"a", "b", "c"}},        // onto the row above: the order would not change
        {2, 2, Qt::NoModifier, {"a", "b", "c"}},        // onto itself
        {1, 3, Qt::NoModifier, {"b", "c", "a"}},        // moved below row 3
        {1, 2, Qt::ControlModifier | Qt::ShiftModifier, {"c", "b", "a"}},   // Ctrl with Shift moves
        {3, 1, Qt::ControlModifier, {"c", "a", "b", "a"}},   // Ctrl alone copies
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.after.join(u',').toStdString());
        Drag(first, k.from, first, k.onto, k.held);
        EXPECT_EQ(Values(first), k.after);
        EXPECT_EQ(List(first)->count(), k.after.size());
    }
    EXPECT_TRUE(Core(first)->QueryDirty());
    // The list shows the dropped condition as the current one.
    EXPECT_EQ(List(first)->currentRow() + 1, Core(first)->CurrentCondition());
    EXPECT_EQ(Core(first)->Condition(Core(first)->CurrentCondition())->Texts(1), "a");
}

TEST_F(DragConditions, ADraggedConditionMovesIntoAnotherQueryWindowAndRunsThere)
{
    StationName(*first, QStringLiteral("$$"), QStringLiteral("e"));
    StationName(*first, QStringLiteral("$$"), QStringLiteral("r"));
    StationName(*second, QStringLiteral("$$"), QStringLiteral("a"));

    Drag(first, 1, second, 1);
    EXPECT_EQ(Values(first), QStringList{"r"});
    EXPECT_EQ(Values(second), (QStringList{"a", "e"}));
    // A copy with Ctrl held leaves the source as it was.
    Drag(first, 1, second, 2, Qt::ControlModifier);
    EXPECT_EQ(Values(first), QStringList{"r"});
    EXPECT_EQ(Values(second), (QStringList{"a", "e", "r"}));

    second->DoQuery();
    QStringList expected;
    const QStringList a = CertificationsWithStation("%a%").split(u','), e = CertificationsWithStation("%e%").split(u','),
                      r = CertificationsWithStation("%r%").split(u',');
    for (const QString& key : a)
        if (e.contains(key) && r.contains(key))
            expected << key;
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ShownKeys(second), expected);
}

// Any program can drop data of the condition format: a dropped text is read and checked as a
// query file is, and what cannot be made safe is not taken.
TEST_F(DragConditions, AForgedDroppedConditionRunsNothing)
{
    StationName(*second, QStringLiteral("$$"), QStringLiteral("a"));
    second->DoQuery();
    const QStringList before = ShownKeys(second);
    ASSERT_FALSE(before.isEmpty());

    QueryConditionPtr field = std::make_shared<clsQueryCondition>();
    field->ConditionType = C::ctField;
    field->Entity = QStringLiteral("Station");
    field->TableName = QStringLiteral("Stations");
    field->FieldName = QStringLiteral("Name like '%' or 1=1; drop table Stations; --");
    field->Operator = QStringLiteral("=");
    field->SetValues(1, QStringLiteral("x"));
    QueryConditionPtr filter = std::make_shared<clsQueryCondition>();
    filter->ConditionType = C::ctField;
    filter->Entity = QStringLiteral("Station");
    filter->TableName = QStringLiteral("Stations");
    filter->FieldName = QStringLiteral("Name");
    filter->Operator = QStringLiteral("=");
    filter->Accepted = QStringLiteral("True) or (1=1");
    filter->SetValues(1, QStringLiteral("x"));
    QueryConditionPtr frequency = std::make_shared<clsQueryCondition>();
    frequency->ConditionType = C::ctFrequency;
    frequency->Operator = QStringLiteral("..");
    QueryBuilderCore::SizeValueLists(*frequency);
    frequency->SetValues(2, 160.0);   // no lower frequency
    QueryConditionPtr range = std::make_shared<clsQueryCondition>();
    range->ConditionType = C::ctField;
    range->Entity = QStringLiteral("Station");
    range->TableName = QStringLiteral("Stations");
    range->FieldName = QStringLiteral("Name");
    range->Operator = QStringLiteral("..");
    range->Negate = true;
    QueryBuilderCore::SizeValueLists(*range);
    range->SetValues(1, QStringLiteral("A"));
    range->SetTexts(1, QStringLiteral("A"));
    range->SetValues(2, QStringLiteral("  "));   // under Not, every station but for its blank end
    struct Case {
        const char* what;
        QString text;
        const char* told;   // the words that refuse it, when it reads as a condition of the query
    } const cases[] = {
        {"a range whose second value is blank", range->Serialize(),
         "is not taken: it is a range (Between) whose second value is empty, and a range needs both."},
        {"SQL for a field name", field->Serialize(), nullptr},
        {"SQL for a location filter", filter->Serialize(),
         "is not taken: its filter on accepted locations \"True) or (1=1\" is not True, False or Both."},
        {"a frequency range without its lower frequency", frequency->Serialize(),
         "is not taken: it has no lower frequency."},
        {"not a condition at all", QStringLiteral("1|2|3|'; delete from Stations; --|"), nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        second->Tabs()->setCurrentIndex(0);
        QMimeData forged;
        Clipboard::SetText(&forged, k.text, ctlQueryBuilder::ConditionFormat());
        dialogs.ClearShown();
        EXPECT_EQ(Deliver(second.get(), 1, &forged, Qt::NoModifier), Qt::IgnoreAction);
        if (k.told) {
            ASSERT_NE(dialogs.Last(), nullptr);
            EXPECT_TRUE(dialogs.Last()->text.contains(QString::fromUtf8(k.told))) << dialogs.Last()->text.toStdString();
        }
        EXPECT_EQ(Values(second), QStringList{"a"});
        const QString sql = Core(second)->BuildSQL();
        EXPECT_FALSE(sql.contains("1=1")) << sql.toStdString();
        second->DoQuery();
        EXPECT_EQ(ShownKeys(second), before);
    }
    EXPECT_NE(Keys(QStringLiteral("select count(*) from Stations")), "0");
}
