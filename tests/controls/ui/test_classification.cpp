#include <gtest/gtest.h>

#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ui/qv7dcClassification.h"
#include "platform/dialog/DialogBase.h"
#include "test_data_item_recorders.h"

namespace
{
class ClassificationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = new QWidget;
        auto* lay = new QVBoxLayout(window);
        chooser = new qv7dcClassification(window);
        other = new QPushButton("other", window);
        lay->addWidget(chooser);
        lay->addWidget(other);
        window->resize(300, 100);
        RecordEvents(chooser, &log);
    }
    void TearDown() override { delete window; }

    QWidget* window = nullptr;
    qv7dcClassification* chooser = nullptr;
    QPushButton* other = nullptr;
    QStringList log;
};

TEST_F(ClassificationTest, LoadingAnEmptyStoreShowsUnclassified)
{
    chooser->ReadProperties(PropertyBag());
    EXPECT_EQ(chooser->Text(), "U");
    EXPECT_EQ(chooser->BackColor(), DataItemColor::WindowBackground);
    EXPECT_EQ(log, QStringList{"UserNoError"});
}

TEST_F(ClassificationTest, SettingTheValue)
{
    chooser->ReadProperties(PropertyBag());
    chooser->setSecretColor(0x0000FF);
    const struct { bool topSecret; QString set; QString shown; uint back; QStringList events; } steps[] = {
        {false, "confidential", "C", 0xC0FFFF, {"UserNoError"}},
        {false, "C", "C", 0xC0FFFF, {}},
        {false, "T", "C", 0xC0FFFF, {"UserError:"}},
        {false, "x", "C", 0xC0FFFF, {"UserError:"}},
        {false, "s", "S", 0x0000FF, {"UserNoError"}},
        {false, "", "U", DataItemColor::WindowBackground, {"UserNoError"}},
        {true, "T", "T", 0xFFFFC0, {"UserNoError"}},
    };
    for (const auto& s : steps) {
        if (s.topSecret != chooser->AllowTopSecret())
            chooser->setAllowTopSecret(s.topSecret);
        log.clear();
        chooser->setText(s.set);
        EXPECT_EQ(chooser->Text(), s.shown) << s.set.toStdString();
        EXPECT_EQ(chooser->BackColor(), s.back) << s.set.toStdString();
        EXPECT_EQ(log, s.events) << s.set.toStdString();
        EXPECT_FALSE(chooser->UserChanged());
    }
    // An empty text is Unclassified throughout: committing it changes nothing.
    log.clear();
    chooser->SimulateLostFocus();
    EXPECT_TRUE(log.isEmpty()) << log.join(";").toStdString();
}

TEST_F(ClassificationTest, TextsThatOccurWholeInTheLettersAreValid)
{
    chooser->ReadProperties(PropertyBag());
    const struct { QString text; bool topSecret; bool valid; } cases[] = {
        {"U", false, true}, {"C", false, true}, {"S", false, true}, {"", false, true}, {"CS", false, true},
        {"UCS", false, true}, {"SC", false, false}, {"US", false, false}, {"T", false, false},
        {"ST", false, false}, {"c", false, false}, {"X", false, false}, {"Secret", false, false},
        {"T", true, true}, {"ST", true, true}, {"UCST", true, true}, {"TS", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topSecret ? "with top secret" : "without top secret");
        chooser->setAllowTopSecret(c.topSecret);
        chooser->Combo()->setEditable(true);
        chooser->Combo()->setEditText(c.text);
        QString msg;
        EXPECT_EQ(chooser->IsValid(msg), c.valid) << c.text.toStdString();
        chooser->Combo()->setEditable(false);
    }
}

TEST_F(ClassificationTest, ChoosingFromTheListCommitsWhenItCloses)
{
    ShowActive(window);
    chooser->ReadProperties(PropertyBag());
    log.clear();
    chooser->Combo()->showPopup();
    EXPECT_EQ(chooser->Combo()->itemText(2), "Secret");
    chooser->Combo()->setCurrentIndex(2);
    chooser->Combo()->hidePopup();
    EXPECT_EQ(chooser->CommittedText(), "U");
    QTRY_COMPARE(chooser->CommittedText(), QString("S"));
    EXPECT_EQ(log, QStringList{"UserChangedValue:U>S"});
    EXPECT_TRUE(chooser->UserChanged());
    EXPECT_EQ(chooser->BackColor(), 0xC0C0FFu);
    log.clear();
    chooser->Combo()->showPopup();
    chooser->Combo()->hidePopup();
    QTest::qWait(20);
    EXPECT_TRUE(log.isEmpty());

    chooser->Combo()->showPopup();
    chooser->Combo()->setCurrentIndex(1);
    EXPECT_EQ(chooser->Value().toString(), "C");
    EXPECT_EQ(log, QStringList{"UserChangedValue:S>C"});
}

TEST_F(ClassificationTest, TypedLetters)
{
    ShowActive(window);
    chooser->ReadProperties(PropertyBag());
    QStringList downs;
    QObject::connect(chooser, &qv7dcClassification::KeyDown, chooser, [&](int& k, int&) { downs << QString::number(k); });
    chooser->Combo()->setFocus();
    log.clear();
    QTest::keyClicks(chooser->Combo(), "x");
    QTest::keyClick(chooser->Combo(), Qt::Key_Delete);
    EXPECT_EQ(chooser->Text(), "U");
    EXPECT_TRUE(downs.contains("46"));
    QTest::keyClicks(chooser->Combo(), "s");
    EXPECT_EQ(chooser->Text(), "S");
    EXPECT_EQ(log, QStringList{"UserChangedValue:U>S"});
}

TEST_F(ClassificationTest, KeysWithTheListClosed)
{
    ShowActive(window);
    chooser->ReadProperties(PropertyBag());
    chooser->setAllowTopSecret(true);
    chooser->setText("C");
    chooser->Combo()->setFocus();
    log.clear();
    // The moving keys step the letter; Delete and typed characters that are no letter change nothing.
    const struct { Qt::Key key; QString shown; } steps[] = {
        {Qt::Key_Down, "S"}, {Qt::Key_End, "T"}, {Qt::Key_Delete, "T"}, {Qt::Key_Backspace, "T"},
        {Qt::Key_Up, "S"}, {Qt::Key_Home, "U"}, {Qt::Key_Space, "U"}, {Qt::Key_Right, "U"},
    };
    for (const auto& s : steps) {
        QTest::keyClick(chooser->Combo(), s.key);
        EXPECT_EQ(chooser->Text(), s.shown) << int(s.key);
    }
    // A stepped letter is committed as any other, when the box is left.
    EXPECT_TRUE(log.isEmpty()) << log.join(";").toStdString();
    other->setFocus();
    EXPECT_EQ(log, QStringList{"UserChangedValue:C>U"});
}

// A dialog whose Cancel is its Esc, as the program's dialogs name it.
class CancelDialog : public DialogBase
{
public:
    CancelDialog()
    {
        auto* lay = new QVBoxLayout(this);
        chooser = new qv7dcClassification(this);
        auto* cancel = new QPushButton("Cancel", this);
        lay->addWidget(chooser);
        lay->addWidget(cancel);
        connect(cancel, &QPushButton::clicked, this, [this] {
            ++cancels;
            reject();
        });
        SetCancelButton(cancel);
    }
    qv7dcClassification* chooser = nullptr;
    int cancels = 0;
};

TEST(ClassificationEscape, PutsBackTheHostsLetterThenLeavesEscToTheWindow)
{
    CancelDialog dialog;
    QStringList log;
    RecordEvents(dialog.chooser, &log);
    QStringList restoring;
    QObject::connect(dialog.chooser, &qv7dcClassification::UserChangedValue, &dialog,
                     [&](QWidget*, const QString&, const QString& n) {
                         restoring << n + (dialog.chooser->Restoring() ? " restoring" : "");
                     });
    ShowActive(&dialog);
    dialog.chooser->setText("u");
    dialog.chooser->Combo()->setFocus();

    // A pick committed at once, then Esc: the host's letter is back, raised as the user's change.
    QTest::keyClicks(dialog.chooser->Combo(), "c");
    EXPECT_EQ(dialog.chooser->Text(), "C");
    log.clear();
    QTest::keyClick(dialog.chooser->Combo(), Qt::Key_Escape);
    EXPECT_EQ(dialog.chooser->Text(), "U");
    EXPECT_EQ(dialog.chooser->CommittedText(), "U");
    EXPECT_FALSE(dialog.chooser->UserChanged());
    EXPECT_EQ(dialog.chooser->BackColor(), DataItemColor::WindowBackground);
    EXPECT_EQ(log, QStringList{"UserChangedValue:C>U"});
    EXPECT_EQ(restoring, (QStringList{"C", "U restoring"}));
    EXPECT_FALSE(dialog.chooser->Restoring());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.cancels, 0);

    // A letter stepped but not yet committed goes back without an event.
    QTest::keyClick(dialog.chooser->Combo(), Qt::Key_Down);
    EXPECT_EQ(dialog.chooser->Text(), "C");
    log.clear();
    QTest::keyClick(dialog.chooser->Combo(), Qt::Key_Escape);
    EXPECT_EQ(dialog.chooser->Text(), "U");
    EXPECT_TRUE(log.isEmpty()) << log.join(";").toStdString();
    EXPECT_TRUE(dialog.isVisible());

    // With nothing to put back, Esc is the dialog's Cancel.
    QTest::keyClick(dialog.chooser->Combo(), Qt::Key_Escape);
    EXPECT_EQ(dialog.cancels, 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ClassificationEscape, TheLetterTheHostSetLastIsTheOneEscPutsBack)
{
    // A host that sets a new value (the next row, the next curve) moves what Esc goes back to.
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* chooser = new qv7dcClassification(&window);
    lay->addWidget(chooser);
    ShowActive(&window);
    chooser->setText("S");
    chooser->Combo()->setFocus();
    QTest::keyClicks(chooser->Combo(), "c");
    chooser->setText("C");
    QTest::keyClicks(chooser->Combo(), "u");
    QTest::keyClick(chooser->Combo(), Qt::Key_Escape);
    EXPECT_EQ(chooser->Text(), "C");
    // A disabled box has nothing of the user's to put back.
    QTest::keyClicks(chooser->Combo(), "s");
    chooser->setControlEnabled(false);
    QTest::keyClick(chooser->Combo(), Qt::Key_Escape);
    EXPECT_EQ(chooser->Text(), "S");
}

TEST_F(ClassificationTest, WithoutCaptionTheComboFillsTheControl)
{
    ShowActive(window);
    chooser->setLabelVisible(false);
    EXPECT_EQ(chooser->height(), chooser->RecommendedHeight());
    EXPECT_EQ(chooser->Combo()->width(), chooser->width());
    EXPECT_GT(chooser->RecommendedWidth(), QFontMetrics(chooser->font()).horizontalAdvance("Ux"));
    EXPECT_EQ(chooser->Version(), "1.0_Qvn");
}

TEST_F(ClassificationTest, StoredColours)
{
    qv7dcClassification c;
    c.InitProperties();
    c.setSecretColor(0x123456);
    PropertyBag bag;
    c.WriteProperties(bag);
    EXPECT_EQ(bag.Names(), (QStringList{"SecretColor", "Font", "Text"}));
    qv7dcClassification back;
    back.ReadProperties(bag);
    EXPECT_EQ(back.SecretColor(), 0x123456u);
}
}
