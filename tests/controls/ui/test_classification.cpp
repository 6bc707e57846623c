#include <gtest/gtest.h>

#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ui/qv7dcClassification.h"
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

TEST_F(ClassificationTest, OnlyASingleAllowedLetterIsValid)
{
    chooser->ReadProperties(PropertyBag());
    const struct { QString text; bool valid; } cases[] = {
        {"U", true}, {"C", true}, {"S", true}, {"", true}, {"CS", false}, {"UCS", false},
        {"c", false}, {"X", false}, {"Secret", false},
    };
    for (const auto& c : cases) {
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
