/*
 * Checks how a grid or a list becomes clipboard text, and how the options dialog in front of that
 * copy behaves. MakeGrid builds small grids in memory. The text tests hand them straight to the
 * static CopyText, whose two flags ask for the whole table and for its headings, while the dialog
 * tests call SetGrid or SetTable, then Setup, and only then read or change the options. The font
 * test also changes the data path and the loaded preferences, and resets both before it ends.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "editors/ui/frmGridCopyOptions.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "platform/grid/FlexGrid.h"

namespace {

// A grid with one fixed row and one fixed column, headed Name and Freq.
std::unique_ptr<FlexGrid> MakeGrid(const QStringList& names, const QStringList& freqs)
{
    auto g = std::make_unique<FlexGrid>();
    g->SetCols(3);
    g->SetFixedCols(1);
    // The row count includes the heading: two names give three rows, with data in rows 1 and 2.
    // freqs is read at the positions of names, so it must be at least as long.
    g->SetRows(1 + int(names.size()));
    g->SetFixedRows(1);
    g->SetTextMatrix(0, 1, QStringLiteral("Name"));
    g->SetTextMatrix(0, 2, QStringLiteral("Freq"));
    for (int i = 0; i < names.size(); ++i) {
        g->SetTextMatrix(i + 1, 0, QString::number(i + 1));
        g->SetTextMatrix(i + 1, 1, names[i]);
        g->SetTextMatrix(i + 1, 2, freqs[i]);
    }
    return g;
}

TEST(GridCopy, TheOptionsWindowIsWideEnoughForItsTitle)
{
    // The title bar draws its title in bold beside the window's icon and buttons.
    frmGridCopyOptions form;
    QFont bold = QApplication::font();
    bold.setBold(true);
    // Four line heights are allowed for the icon and buttons, so the room asked for grows with the
    // font.
    EXPECT_GE(form.width(), QFontMetrics(bold).horizontalAdvance(form.windowTitle()) + 4 * QFontMetrics(bold).height());
    // Its controls stay within it.
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(form.rect().contains(child->geometry())) << child->metaObject()->className();
}

// At a 12-point screen font the options window reads in it, and every caption has its room.
TEST(GridCopy, TheOptionsWindowTakesTheScreenFont)
{
    QTemporaryDir dir;
    modKavloUtilities::SetDataPath(dir.path());
    {
        IniFile ini;
        ini.SectionName("GeneralScreen");
        ini.WriteString("ScreenFont", "Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,Italic:False,"
                                      "StrikeThrough:False,Underline:False");
    }
    // The dialog is built only after this call, because it is the loaded preferences that carry
    // the font to it.
    modKavloUtilities::LoadPreferences();
    {
        frmGridCopyOptions form;
        EXPECT_EQ(form.font().pointSize(), 12);
        for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The form is never shown here, so isVisible would be false for every child; isHidden
            // is true just for those hidden on purpose.
            if (child->isHidden())
                continue;
            SCOPED_TRACE(child->metaObject()->className());
            EXPECT_TRUE(form.rect().contains(child->geometry()));
            if (qobject_cast<QAbstractButton*>(child)) {
                EXPECT_GE(child->width(), child->sizeHint().width());
                EXPECT_GE(child->height(), child->fontMetrics().height());
            }
            if (auto* label = qobject_cast<QLabel*>(child)) {
                // The height is asked for at the width the label really has, so a caption that
                // wraps onto more lines needs a taller label.
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            }
        }
    }
    {
        // The entry is emptied and reloaded while the data path still points to the temporary
        // folder. Resetting the path first would send this write elsewhere and leave the 12-point
        // font loaded for later tests.
        IniFile ini;
        ini.SectionName("GeneralScreen");
        ini.WriteString("ScreenFont", "");
    }
    modKavloUtilities::LoadPreferences();
    modKavloUtilities::SetDataPath(QString());
}

TEST(GridCopy, EntireGridText)
{
    struct Case { QStringList names, freqs; bool headers; QString text; };
    // Tabs part the columns and a carriage return parts the rows, with none after the last row;
    // headings are quoted, cells are not, and the fixed column's row numbers are left out. In the
    // third case "1\r2;" turns into "1;2;" and loses its last ";", while "3;" keeps it because it
    // ends the whole text.
    const Case cases[] = {
        {{"a", "b"}, {"1", "2"}, true, "\"Name\"\t\"Freq\"\ra\t1\rb\t2"},
        {{"a", "b"}, {"1", "2"}, false, "a\t1\rb\t2"},
        // Line breaks inside cells become ";", and a trailing one is dropped but at the very end.
        {{"x\r\ny", "z\r\n"}, {"1\r2;", "3;"}, false, "x;y\t1;2\rz\t3;"},
        {{"a"}, {"end\r\n"}, false, "a\tend;"},
    };
    for (const Case& c : cases) {
        auto g = MakeGrid(c.names, c.freqs);
        EXPECT_EQ(frmGridCopyOptions::CopyText(*g, true, c.headers), c.text) << c.text.toStdString();
    }
}

TEST(GridCopy, HighlightedCellsKeepTheirRowsApart)
{
    auto g = MakeGrid({"a\r\nb", "x\ry"}, {"1", "2"});
    g->SetAllowSelection(true);
    g->Select(1, 1, 2, 2);
    // Here a CR LF inside a cell becomes ";" but a lone CR becomes ",", whereas the entire-grid
    // text turns both into ";". The only carriage return left is the one between the two rows.
    EXPECT_EQ(frmGridCopyOptions::CopyText(*g, false, false), QStringLiteral("a;b\t1\rx,y\t2"));
}

// A list (the query builder's conditions) is copied as a table of one column without headings.
TEST(GridCopy, AListCopiesItsLines)
{
    QListWidget list;
    list.addItems({QStringLiteral("Name = 'a'"), QStringLiteral("AND"), QStringLiteral("Freq > 1")});
    // In the default single selection, selecting the third item would clear the first.
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.item(0)->setSelected(true);
    list.item(2)->setSelected(true);
    EXPECT_EQ(frmGridCopyOptions::CopyText(list, true, false), QStringLiteral("Name = 'a'\rAND\rFreq > 1"));
    // The selected lines are not neighbours: the one between them is skipped without leaving an
    // empty line.
    EXPECT_EQ(frmGridCopyOptions::CopyText(list, false, false), QStringLiteral("Name = 'a'\rFreq > 1"));
    // The dialog takes the list: it has no heading row to copy.
    frmGridCopyOptions form;
    form.SetTable(&list);
    form.Setup();
    EXPECT_FALSE(form.IncludeHeaders() && form.findChild<QCheckBox*>()->isEnabled());
}

TEST(GridCopy, OptionsFollowTheGrid)
{
    struct Case { int dataRows; bool rangeSelection; bool entire; bool entireEnabled; };
    // With data but no range selection the entire grid is preselected; with range selection the
    // highlighted cells are, and the entire grid can still be chosen. Without data rows that
    // choice is off and disabled.
    const Case cases[] = {{2, false, true, true}, {2, true, false, true}, {0, false, false, false}};
    for (const Case& c : cases) {
        QStringList names, freqs;
        for (int i = 0; i < c.dataRows; ++i)
            names << "n", freqs << "f";
        auto g = MakeGrid(names, freqs);
        g->SetAllowSelection(c.rangeSelection);
        frmGridCopyOptions form;
        form.SetGrid(g.get());
        form.Setup();
        EXPECT_EQ(form.EntireGrid(), c.entire) << c.dataRows << c.rangeSelection;
        EXPECT_EQ(form.EntireOption()->isEnabled(), c.entireEnabled);
    }
}

TEST(GridCopy, OkPutsTheTextOnTheClipboardAndCancelLeavesIt)
{
    auto g = MakeGrid({"a"}, {"1"});
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    {
        frmGridCopyOptions form;
        form.SetGrid(g.get());
        form.Setup();
        // Set after Setup, which makes its own choice from the grid and would override an earlier
        // one.
        form.SetEntireGrid(true);
        form.CancelButton()->click();
        EXPECT_TRUE(form.Canceled());
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    frmGridCopyOptions form;
    form.SetGrid(g.get());
    form.Setup();
    form.SetEntireGrid(true);
    form.SetIncludeHeaders(true);
    form.OKButton()->click();
    EXPECT_FALSE(form.Canceled());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\"Name\"\t\"Freq\"\ra\t1"));
    // Copying leaves the grid's own cells as they were.
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("a"));
}

}  // namespace
