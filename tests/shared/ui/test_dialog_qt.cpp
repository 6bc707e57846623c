/*
 * Drives the Qt dialog service, the long-text box and the font chooser through real modal dialogs,
 * with a timer in the place of the user. A test first arms WhenShown with what is to be done in
 * the dialog and then calls the service, which blocks in the dialog's event loop until the timer
 * fires there. Armed after the call, the action would come too late and nobody would close the
 * dialog. The actions note what they see in captured locals, which are checked mostly after the
 * service has returned. Process-wide settings such as the application name, the data path and the
 * installed dialog service are reset by the test that changes them.
 */
#include "shared/clsFontChooser.h"
#include "shared/ui/ChooseFontDialog.h"
#include "shared/ui/DialogLongText.h"
#include "shared/ui/QtDialogService.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "ScreenColours.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Runs `act` on the next modal widget once it is shown; gives up (rejecting it) after a while, so
// a test never hangs on a dialog.
template <typename T>
void WhenShown(std::function<void(T*)> act)
{
    // The timer lives on the heap because this function returns before the dialog opens. It is
    // removed with deleteLater, since it must not be destroyed inside its own signal.
    auto* timer = new QTimer;
    int ticks = 0;
    // The counter is captured by copy, and mutable lets that copy keep its value from tick to
    // tick.
    QObject::connect(timer, &QTimer::timeout, [=]() mutable {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopping comes before the action, which may itself process events; a running timer
            // could then start the action a second time.
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (++ticks > 200) {
            // After 200 ticks of 10 ms, about two seconds, whatever dialog is open is rejected,
            // even one of another type than T. The service call then returns and the test's checks
            // can fail.
            timer->stop();
            timer->deleteLater();
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        }
    });
    timer->start(10);
}
} // namespace

TEST(QtDialogService, MessageBoxShowsButtonsAndAnswersTheOneClicked)
{
    QtDialogService service;
    QString shownTitle;
    QStringList shownButtons;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        shownTitle = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            shownButtons << b->text();
        // The second button of Yes, No and Cancel is No.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(service.MsgBox("Save changes?", vbYesNoCancel | vbQuestion | vbDefaultButton2, "Close"), vbCancel);
    EXPECT_EQ(shownTitle, "Close");
    // Only the number is checked, because the captions depend on platform and language.
    EXPECT_EQ(shownButtons.size(), 3);
}

TEST(QtDialogService, MessageBoxWithoutATitleOfItsOwnIsTitledWithTheProgramsName)
{
    // The user knows the program by its name, not by the file it runs from.
    const QString previous = QCoreApplication::applicationName();
    // The application name belongs to the whole process, so it is put back before the check, and
    // later tests see the old one.
    QCoreApplication::setApplicationName("KAVLO");
    QtDialogService service;
    QString shownTitle;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        shownTitle = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    service.MsgBox("Done.", vbOKOnly);
    QCoreApplication::setApplicationName(previous);
    EXPECT_EQ(shownTitle, "KAVLO");
}

// A short message keeps its box wide enough for its title beside the title bar's buttons.
TEST(QtDialogService, AShortMessageShowsItsTitleWhole)
{
    QtDialogService service;
    const QString title = QStringLiteral("Edit Location - Station Location of the Harbor Point Repeater");
    int width = 0;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        // Pending events have to run first, so that the width read is the one after layout.
        QApplication::processEvents();
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    service.MsgBox("May not be blank", vbOKOnly | vbExclamation, title);
    // The title bar's own font is not at hand, so the bold application font serves as the measure.
    // The message has just 16 characters and would not make the box that wide by itself.
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GT(width, QFontMetrics(bold).horizontalAdvance(title));
}

TEST(QtDialogService, AMessageBoxShowsALongTextCutWithItsQuestion)
{
    // A file's description of 2 MiB took the box many seconds to lay out.
    QtDialogService service;
    // 27 characters repeated 80000 times make 2160000.
    const QString description = QStringLiteral("Header text from the file. ").repeated(80000);
    QString shown;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(service.MsgBox(description + QStringLiteral("\r\n\r\nContinue?"), vbOKCancel | vbQuestion), vbOK);
    // The limit covers the kept beginning, the note on what was left out and the kept end. The end
    // has to survive, since it holds the question that the buttons answer.
    EXPECT_LT(shown.size(), 2100);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Header text from the file. "))) << shown.left(80).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("characters not shown"))) << shown.right(200).toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Continue?")));
}

TEST(QtDialogService, AMessageBoxOfAHugeOneLineTextFitsTheScreen)
{
    // Ten megabytes on one line, with and without blanks to break it at: the box, frame and all,
    // stays within the screen's free area.
    QtDialogService service;
    // Both texts have 10485760 characters; this one offers no place to break the line.
    const QString oneWord = QString(10 * 1024 * 1024, QLatin1Char('x'));
    const QString words = QStringLiteral("word ").repeated(2 * 1024 * 1024);
    for (const QString* text : {&oneWord, &words}) {
        SCOPED_TRACE(text == &oneWord ? "one word" : "words");
        QRect frame, available;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            QApplication::processEvents();
            frame = box->frameGeometry();
            available = box->screen()->availableGeometry();
            box->button(QMessageBox::Ok)->click();
        });
        service.MsgBox(*text, vbOKOnly);
        // An empty frame means the action never ran. Without this check the comparisons below
        // would hold for two empty rectangles.
        ASSERT_FALSE(frame.isEmpty());
        EXPECT_LE(frame.width(), available.width());
        EXPECT_LE(frame.height(), available.height());
    }
}

TEST(QtDialogService, ColoursTranslateBothWays)
{
    // Red sits in the lowest byte and blue in the highest of the three: 0xC0FFFF is red 255, green
    // 255 and blue 192.
    EXPECT_EQ(QtDialogService::ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(QtDialogService::ToQColor(0xC0FFFF), QColor(255, 255, 192));
    EXPECT_EQ(QtDialogService::FromQColor(QColor(0, 0, 255)), 0xFF0000);
    // A system colour is a code to be looked up in the palette, not a value to be split into
    // bytes.
    EXPECT_EQ(QtDialogService::ToQColor(SystemColorWindowBackground), QApplication::palette().color(QPalette::Base));
}

TEST(QtDialogService, LongTextReturnsCancelAndTheBox)
{
    QtDialogService service;
    // Each case sets just one of the two answers, so results that were swapped or always equal
    // would show.
    struct Case { bool cancel; bool tick; };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        WhenShown<DialogLongText>([&](DialogLongText* d) {
            EXPECT_TRUE(d->chkDoNotShow->isVisible());
            EXPECT_TRUE(d->cmdCancel->isVisible());
            if (c.tick)
                d->chkDoNotShow->click();
            (c.cancel ? d->cmdCancel : d->cmdOK)->click();
        });
        LongTextOptions o{"Show Attachment", "WARNING", true, true, true, false};
        const LongTextResult r = service.LongText(o);
        EXPECT_EQ(r.canceled, c.cancel);
        EXPECT_EQ(r.doNotShowAgain, c.tick);
    }
}

// The long-text message box (the security markings' confirmation, say) reads in the screen font.
TEST(DialogLongText, TakesTheScreenFont)
{
    QTemporaryDir dir;
    // The preferences are written to and read from a temporary folder, away from the user's own.
    modKavloUtilities::SetDataPath(dir.path());
    {
        // The block ends the life of the IniFile before the preferences are read.
        IniFile ini;
        ini.SectionName("GeneralScreen");
        ini.WriteString("ScreenFont", "Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,Italic:False,"
                                      "StrikeThrough:False,Underline:False");
    }
    modKavloUtilities::LoadPreferences();
    {
        // The dialog is created after LoadPreferences, so that the font of 12 points is already
        // known to it.
        DialogLongText d;
        d.SetMessage("The classification of the file");
        EXPECT_EQ(d.txtMessage->font().pointSize(), 12);
        EXPECT_EQ(d.cmdOK->font().pointSize(), 12);
        // A larger font needs a higher button, or its caption would be cut.
        EXPECT_GE(d.cmdCancel->height(), d.cmdCancel->fontMetrics().height());
    }
    // The loaded preferences and the data path outlast this test, and the folder vanishes with it,
    // so both are reset for the tests that follow.
    testsupport::LoadDefaultScreenColours();
    modKavloUtilities::SetDataPath(QString());
}

TEST(DialogLongText, LayoutKeepsButtonsBelowTextAndNeverNegative)
{
    DialogLongText d;
    d.SetMessage("line\nline\nline");
    d.show();
    QApplication::processEvents();
    // In Qt bottom() is the last row inside the rectangle, hence the extra 1: a box with its last
    // row at 99 and a button at 108 leave 8 free rows.
    const int gap = d.cmdOK->y() - d.txtMessage->geometry().bottom() - 1;
    // The distance is 120 twips, of which 1440 make an inch: 8 pixels at 96 dpi. One pixel is
    // allowed for rounding.
    EXPECT_NEAR(gap, qRound(120 * d.logicalDpiX() / 1440.0), 1);
    EXPECT_EQ(d.cmdOK->y(), d.cmdCancel->y());
    EXPECT_LT(d.cmdOK->x(), d.cmdCancel->x());

    // Without Cancel, OK takes its place at the right.
    const int cancelLeft = d.cmdCancel->x();
    d.SetShowCancel(false);
    EXPECT_EQ(d.cmdOK->x(), cancelLeft);

    // Narrower than the buttons: nothing goes left of 0, the text box keeps a width of at least 0.
    d.resize(20, 40);
    // The new size takes effect through events, so these run before the positions are read.
    QApplication::processEvents();
    for (QWidget* w : {static_cast<QWidget*>(d.txtMessage), static_cast<QWidget*>(d.cmdOK),
                       static_cast<QWidget*>(d.cmdCancel), static_cast<QWidget*>(d.chkDoNotShow)}) {
        EXPECT_GE(w->x(), 0) << w->objectName().toStdString();
        EXPECT_GE(w->y(), 0) << w->objectName().toStdString();
    }
    EXPECT_GE(d.txtMessage->width(), 0);

    // Escape cancels.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.Canceled());
    EXPECT_FALSE(d.isVisible());
}

TEST(QtDialogService, OpenFileStartsOnTheFilterAndReturnsTheChoice)
{
    QtDialogService service;
    QTemporaryDir dir;
    const QString path = dir.filePath("data.xml");
    // The file must exist, because a dialog for opening does not accept the name of a missing one.
    QFile(path).open(QIODevice::WriteOnly);
    QStringList filters;
    QString selected;
    QSize size, readable;
    WhenShown<QFileDialog>([&](QFileDialog* d) {
        filters = d->nameFilters();
        selected = d->selectedNameFilter();
        size = d->size();
        // Room for 100 average characters by 28 lines, but no more than nine tenths of the free
        // screen, so that the check can also hold on a small one.
        readable = QSize(d->fontMetrics().averageCharWidth() * 100, d->fontMetrics().height() * 28)
                       .boundedTo(d->screen()->availableGeometry().size() * 9 / 10);
        d->selectFile(path);
        // accept() is protected in QFileDialog and public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(d)->accept();
    });
    FileDialogOptions o;
    // Name and pattern alternate between the bars; the dialog gets them as "Text Files (*.txt)".
    // The index counts from 1, so 2 starts on All Files.
    o.filter = "Text Files|*.txt|All Files|*.*";
    o.filterIndex = 2;
    o.folder = dir.path();
    o.title = "Open";
    EXPECT_EQ(service.OpenFile(o), path);
    EXPECT_EQ(filters, QStringList({"Text Files (*.txt)", "All Files (*.*)"}));
    EXPECT_EQ(selected, "All Files (*.*)");
    // Wide and high enough for its names, sizes, types and dates in its font.
    EXPECT_GE(size.width(), readable.width());
    EXPECT_GE(size.height(), readable.height());
    // The options are also an output: the chosen path and filter are written back into them.
    EXPECT_EQ(o.fileName, path);
    EXPECT_EQ(o.filterIndex, 2);

    // Cancel leaves the caller's values.
    WhenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    FileDialogOptions keep;
    keep.fileName = "before.txt";
    keep.filterIndex = 1;
    keep.filter = o.filter;
    EXPECT_EQ(service.SaveFile(keep), "");
    EXPECT_EQ(keep.fileName, "before.txt");
    EXPECT_EQ(keep.filterIndex, 1);
}

TEST(QtDialogService, FontDialogOffersTheColourOnlyWithTheEffects)
{
    QtDialogService service;
    struct Case {
        qint32 flags;
        bool colourShown;
        qint32 colourAfter;
    } cases[] = {{259, true, 0x0000FF}, {3, false, SystemColorWindowText}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        bool shown = false;
        WhenShown<ChooseFontDialog>([&](ChooseFontDialog* d) {
            shown = !d->ColorBox()->isHidden() && d->ColorBox()->isVisibleTo(d);
            // Red is picked in both cases, even where the box is hidden. Without the effects the
            // font must still come back with its system colour, so the hidden choice is ignored.
            d->ColorBox()->setCurrentIndex(d->ColorBox()->findText("Red"));
            d->accept();
        });
        DialogFont font{"Arial", 10};
        font.flags = c.flags;
        EXPECT_TRUE(service.ChooseFont(font, "Select Font"));
        EXPECT_EQ(shown, c.colourShown);
        EXPECT_EQ(font.color, c.colourAfter);
    }
    // The font chooser hands its flags to the dialog: without the effects no colour is offered.
    DialogService* before = SetDialogs(&service);
    // Starting with true makes the last check fail if the action never runs.
    bool offered = true;
    WhenShown<ChooseFontDialog>([&](ChooseFontDialog* d) {
        offered = d->ColorBox()->isVisibleTo(d);
        d->accept();
    });
    clsFontChooser chooser;
    chooser.Flags(3);
    chooser.ShowFont();
    SetDialogs(before);
    EXPECT_FALSE(chooser.Canceled());
    EXPECT_FALSE(offered);

    // Left as it was, a system colour stays a system colour.
    WhenShown<ChooseFontDialog>([](ChooseFontDialog* d) { d->accept(); });
    DialogFont font{"Arial", 10};
    // Accepted without a choice, the colour must stay the system code and not turn into the fixed
    // colour it stands for at the moment.
    EXPECT_TRUE(service.ChooseFont(font));
    EXPECT_EQ(font.color, SystemColorWindowText);
}

TEST(QtDialogService, EscInTheFontDialogCancelsItWhole)
{
    // From its lists as from its buttons, Esc closes the dialog with nothing taken; the caller's
    // title is not the caption, which is the platform's own.
    QtDialogService service;
    QString caption;
    bool partShown = false, closed = false;
    WhenShown<ChooseFontDialog>([&](ChooseFontDialog* d) {
        caption = d->windowTitle();
        auto* list = d->FontPart()->findChild<QAbstractItemView*>();
        ASSERT_NE(list, nullptr);
        list->setFocus();
        // The key goes to the list itself, because the font part is a dialog of its own kind
        // inside this one and could take Esc for itself.
        QTest::keyClick(list, Qt::Key_Escape);
        // isHidden() tells whether the part itself was hidden; a part that merely vanished along
        // with its parent does not count.
        partShown = !d->FontPart()->isHidden();
        closed = !d->isVisible();
        // If Esc did not close the dialog, it is rejected here, so the test fails instead of
        // waiting on it.
        if (!closed)
            d->reject();
    });
    DialogFont font{"Arial", 10};
    EXPECT_FALSE(service.ChooseFont(font, "Select Font of the Caller"));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(partShown) << "the lists stay until the dialog closes";
    EXPECT_EQ(font.name, QStringLiteral("Arial"));
    EXPECT_EQ(font.size, 10);
    // Comparing with a fresh dialog keeps the test free of any fixed caption, which changes with
    // the language.
    EXPECT_EQ(caption, QFontDialog().windowTitle());
}

TEST(QtDialogService, TheColourDialogShowsThePlatformsCaption)
{
    QtDialogService service;
    QString caption;
    WhenShown<QColorDialog>([&](QColorDialog* d) {
        caption = d->windowTitle();
        d->reject();
    });
    qint32 color = 0x0000FF;
    EXPECT_FALSE(service.ChooseColor(color, "Select Unmodified Foreground Color"));
    // A cancelled choice leaves the caller's colour as it was.
    EXPECT_EQ(color, 0x0000FF);
    EXPECT_EQ(caption, QColorDialog().windowTitle());
}

// Once a dialog has gone, the window it came from takes the keys again where they were, and the
// dialogs shown from within a dialog give them back to that dialog.
TEST(QtDialogService, TheKeysGoBackToTheWindowAndTheControlTheDialogCameFrom)
{
    QWidget main;
    auto* first = new QLineEdit(&main);
    auto* second = new QLineEdit(&main);
    second->move(0, 40);
    main.show();
    main.activateWindow();
    // The focus checks mean nothing unless this window is active, so the test stops here if it
    // never becomes so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // The second field is used because a window that merely focused its first field again would
    // otherwise pass.
    second->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), second);
    QtDialogService service;
    const struct {
        const char* how;
        std::function<void(QtDialogService&)> run;
    } cases[] = {
        {"a form", [](QtDialogService& s) {
             QDialog dialog;
             WhenShown<QDialog>([](QDialog* d) {
                 // The dialog has to take the keys from the main window first, or there would be
                 // nothing to give back. The wait ends after a second at the latest.
                 d->activateWindow();
                 (void)QTest::qWaitForWindowActive(d, 1000);
                 d->accept();
             });
             s.RunModal(&dialog);
         }},
        {"a message", [](QtDialogService& s) {
             WhenShown<QMessageBox>([](QMessageBox* box) {
                 box->activateWindow();
                 (void)QTest::qWaitForWindowActive(box, 1000);
                 box->button(QMessageBox::Ok)->click();
             });
             s.MsgBox("Done.", vbOKOnly);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        c.run(service);
        // Activation and focus come back through events, so these are handled before looking.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &main);
        EXPECT_EQ(QApplication::focusWidget(), second);
    }
    (void)first;
}
