// The status log window on the demo data: local times, a comment added, edited and deleted by
// its agency, sealed and other agencies' rows only viewed, and the read-only window.
#include "../ApprovalFixture.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "approval/ui/frmStatusLog.h"
#include "controls/ui/frmGenericMemoBox.h"
#include "platform/grid/FlexGrid.h"
#include "PressEscape.h"

// Opens the log of one certification on the fixture's connection, finds grid rows by their
// description and sets the answer to the comment box. Tests check the grid and the stored log
// separately, so a change that reaches only one of them fails.
class StatusLogWindowTest : public ApprovalTest
{
protected:
    // The connection, the record and the read-only flag are all set before Setup is called. A
    // failing Setup is recorded but does not stop the test, and the caller owns the window that
    // comes back.
    std::unique_ptr<frmStatusLog> Open(const QString& key, bool readOnly = false)
    {
        auto w = std::make_unique<frmStatusLog>();
        w->SetConnection(data);
        w->SetDD_Dsp(dd.get());
        w->SetLogicalRecordName("Certification");
        w->SetLogicalRecordSqlKey(key);
        w->SetReadOnly(readOnly);
        EXPECT_TRUE(w->Setup());
        return w;
    }
    // Row 0 is the heading, so the search starts at 1. The first match wins, and -1 means no such
    // row; callers assert at least 1 before they select it.
    int RowWith(frmStatusLog& w, const QString& description)
    {
        const int c = w.Grid()->ColIndex("Description");
        for (int r = 1; r < w.Grid()->Rows(); ++r)
            if (w.Grid()->TextMatrix(r, c) == description)
                return r;
        return -1;
    }
    // Call this before the click that opens the box. The handler runs later, so it copies title
    // and text, but it writes through locked, which must still exist at that click. The text goes
    // in only when the box can be edited.
    void Answer(const QString& title, const QString& text, bool* locked = nullptr)
    {
        dialogs.OnModal("frmGenericMemoBox", [title, text, locked](QObject* o) {
            auto* box = static_cast<frmGenericMemoBox*>(o);
            EXPECT_EQ(box->Title(), title);
            // Locked takes both: a read-only text and a disabled Cancel.
            if (locked)
                *locked = box->ReadOnly() && !box->CancelButton()->isEnabled();
            if (!box->ReadOnly())
                box->EditBox()->setPlainText(text);
            box->OkButton()->click();
            return ModalAccepted;
        });
    }
};

TEST_F(StatusLogWindowTest, CommentAddedEditedAndDeleted)
{
    const QString key = HarborRadar();
    auto w = Open(key);
    FlexGrid* g = w->Grid();
    EXPECT_TRUE(g->ColHidden(g->ColIndex("Ord")));
    EXPECT_TRUE(g->ColHidden(g->ColIndex("CertificationID")));
    // The stored 2025-06-15 08:30:00 GMT shows five hours earlier.
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("Timestamp")), "6/15/2025 3:30:00 AM");
    g->SetRow(1);
    EXPECT_EQ(w->EditButton()->text(), "&View Comment");
    EXPECT_FALSE(w->DeleteButton()->isEnabled());

    Answer("Add Comment", "Antenna height checked.");
    w->AddButton()->click();
    int row = RowWith(*w, "Antenna height checked.");
    ASSERT_GE(row, 1);
    EXPECT_EQ(g->Row(), row);
    EXPECT_EQ(w->EditButton()->text(), "&Edit Comment...");
    EXPECT_TRUE(w->DeleteButton()->isEnabled());
    // The stored entry is joined as status, agency and description, and the newest one comes last.
    EXPECT_EQ(LogOf(key).last(), "COMMENT BY|DARE|Antenna height checked.");

    Answer("Edit Comment", "Antenna height checked on site.");
    w->EditButton()->click();
    // The row is looked up again by its new text, not assumed to have stayed where it was.
    row = RowWith(*w, "Antenna height checked on site.");
    ASSERT_GE(row, 1);
    EXPECT_EQ(LogOf(key).last(), "COMMENT BY|DARE|Antenna height checked on site.");

    g->SetRow(row);
    w->DeleteButton()->click();
    EXPECT_EQ(RowWith(*w, "Antenna height checked on site."), -1);
    // The ten characters are the length of "COMMENT BY". The last entry must again be one that is
    // no comment, as it was before the test added its own.
    EXPECT_NE(LogOf(key).last().left(10), "COMMENT BY");
}

// Esc in the comment box, after typing, leaves the log as it was: no new comment, none changed.
TEST_F(StatusLogWindowTest, EscInTheCommentBoxStoresNothing)
{
    const QString key = HarborRadar();
    auto w = Open(key);
    // A comment of the user's own is stored first, so that there is one to edit further down; the
    // log to compare with is read only after that.
    Answer("Add Comment", "Antenna height checked.");
    w->AddButton()->click();
    const QStringList before = LogOf(key);
    dialogs.OnModal("frmGenericMemoBox", [](QObject* o) {
        static_cast<frmGenericMemoBox*>(o)->EditBox()->setPlainText("Typed, then Esc.");
        return testsupport::PressEscape(o);
    });
    w->AddButton()->click();
    EXPECT_EQ(LogOf(key), before);
    const int row = RowWith(*w, "Antenna height checked.");
    ASSERT_GE(row, 1);
    w->Grid()->SetRow(row);
    w->EditButton()->click();
    EXPECT_EQ(LogOf(key), before);
    EXPECT_EQ(RowWith(*w, "Typed, then Esc."), -1);
}

TEST_F(StatusLogWindowTest, SealedAndOtherAgenciesCommentsAreOnlyViewed)
{
    const QString key = CertKey("Ridgeline Microwave Backbone");
    // Inserted before the window opens, so that the list it reads holds the row. The
    // CertificationID 1 must be the record that the key above names, or the row is not found
    // below.
    data->Execute("insert into CertificationStatusLog (CertificationID, Timestamp, Ord, Status, Agency, Description) "
                  "values (1, '2025-10-01 10:00:00', 1, 'COMMENT BY', 'AF', 'Their remark')");
    auto w = Open(key);
    for (const char* description : {"Path profiles reviewed; no obstruction found on either hop.", "Their remark"}) {
        SCOPED_TRACE(description);
        const int row = RowWith(*w, description);
        ASSERT_GE(row, 1);
        w->Grid()->SetRow(row);
        EXPECT_EQ(w->EditButton()->text(), "&View Comment");
        EXPECT_FALSE(w->DeleteButton()->isEnabled());
        // Starts as false, so a box that never opens fails the check as well.
        bool locked = false;
        Answer("View Comment", "changed", &locked);
        w->EditButton()->click();
        EXPECT_TRUE(locked);
    }
    // Answer types "changed" into a box that is not read-only, so a single stored copy would show
    // that one of the two rows could be edited.
    EXPECT_EQ(Stored("select count(*) from CertificationStatusLog where Description = 'changed'"), "0");
}

TEST_F(StatusLogWindowTest, ReadOnlyWindowHidesTheCommentButtons)
{
    auto w = Open(CoastalRadio(), true);
    // The window is never shown here, so isVisible would be false for every button; isHidden is
    // true only for those hidden on purpose.
    EXPECT_TRUE(w->AddButton()->isHidden());
    EXPECT_TRUE(w->EditButton()->isHidden());
    EXPECT_TRUE(w->DeleteButton()->isHidden());
    w->OkButton()->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

// Add and Delete are as wide as their own captions, Edit as the wider of its two; one margin
// apart, left to right under the grid.
TEST_F(StatusLogWindowTest, CommentButtonsAreAsWideAsTheirCaptions)
{
    auto w = Open(HarborRadar());
    // Widths and positions are measured only once the window is on screen and laid out.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // The "&" marks the shortcut key and is not drawn as a character, so it must not count towards
    // the width.
    const auto need = [](const QPushButton* b, QString caption) {
        caption.remove(QLatin1Char('&'));
        return QFontMetrics(b->font()).horizontalAdvance(caption);
    };
    struct Case { QPushButton* button; QStringList captions; };
    const Case cases[] = {{w->AddButton(), {"&Add Comment..."}},
                          {w->EditButton(), {"&Edit Comment...", "&View Comment"}},
                          {w->DeleteButton(), {"&Delete Comment"}}};
    // The same room beside every caption: no button is widened to another's.
    int room = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captions.first().toStdString());
        int widest = 0;
        for (const QString& caption : c.captions)
            widest = std::max(widest, need(c.button, caption));
        EXPECT_GE(c.button->width() - widest, 8);
        if (room < 0)
            room = c.button->width() - widest;
        EXPECT_EQ(c.button->width() - widest, room);
    }
    // QRect's right is left + width - 1, so buttons that touch already give 1: one at 10, 100
    // wide, has its right at 109 and the next starts at 110. A real gap is therefore more than 1.
    const int gap = w->EditButton()->x() - w->AddButton()->geometry().right();
    EXPECT_GT(gap, 1);
    EXPECT_EQ(w->DeleteButton()->x() - w->EditButton()->geometry().right(), gap);
}

// The window keeps the size its user left on every way out: OK, Esc and the title-bar close.
TEST_F(StatusLogWindowTest, KeepsItsSizeHoweverItIsLeft)
{
    const std::pair<const char*, std::function<void(frmStatusLog&)>> ways[] = {
        {"OK", [](frmStatusLog& w) { w.OkButton()->click(); }},
        {"Esc", [](frmStatusLog& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close box", [](frmStatusLog& w) { w.close(); }},
    };
    // Each way out gets a width of its own, 660, 680 and 700, so a size kept from the way before
    // cannot pass for this one.
    int width = 640;
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        width += 20;
        {
            auto w = Open(CoastalRadio());
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
            w->resize(width, 420);
            leave(*w);
            EXPECT_FALSE(w->isVisible());
        }
        EXPECT_EQ(Open(CoastalRadio())->width(), width);
    }
}
