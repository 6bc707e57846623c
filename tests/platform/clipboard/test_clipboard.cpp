/*
 * Puts text on the clipboard under numbered formats and reads it back. A name is registered for a
 * number, the number leads to a MIME type, and texts are set, looked up and read by that number.
 * The tests that touch the clipboard share the application's single one, so they clear or replace
 * its content first, and they need a living QGuiApplication.
 */
#include "platform/clipboard/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

TEST(Clipboard, RegisteredFormatsAreStableAndChecked)
{
    const int node = Clipboard::RegisterFormat("KavloTreeView_Node");
    EXPECT_GE(node, Clipboard::FirstRegistered);
    EXPECT_EQ(Clipboard::RegisterFormat("KavloTreeView_Node"), node);
    EXPECT_NE(Clipboard::RegisterFormat("KavloGeometryGml"), node);
    EXPECT_EQ(Clipboard::FormatName(node), "KavloTreeView_Node");
    // A refused name gives 0 instead of a number: empty, with a blank, with a slash or with a line
    // break.
    for (const char* bad : {"", "with space", "a/b", "x\ny"})
        EXPECT_EQ(Clipboard::RegisterFormat(QString::fromLatin1(bad)), 0) << bad;
    EXPECT_EQ(Clipboard::MimeType(12345), "");
}

TEST(Clipboard, TextRoundTripsUnderEachFormatAndKeepsTheOthers)
{
    const int cond = Clipboard::RegisterFormat("KavloQueryBuilder_QueryCondition");
    const int gml = Clipboard::RegisterFormat("KavloGeometryGml");
    Clipboard::Clear();
    EXPECT_FALSE(Clipboard::HasFormat(cond));

    EXPECT_TRUE(Clipboard::SetText("Freq > 100", Clipboard::FormatText));
    // The second SetText adds its format beside the first; both are read back below.
    EXPECT_TRUE(Clipboard::SetText(QString::fromUtf8("a|b|Ωmega"), cond));
    EXPECT_TRUE(Clipboard::HasFormat(cond));
    EXPECT_FALSE(Clipboard::HasFormat(gml));
    EXPECT_EQ(Clipboard::GetText(cond), QString::fromUtf8("a|b|Ωmega"));
    EXPECT_EQ(Clipboard::GetText(Clipboard::FormatText), "Freq > 100");

    // An empty text puts the format with no data: present, reads "", reported as not taken.
    EXPECT_FALSE(Clipboard::SetText("", gml));
    EXPECT_TRUE(Clipboard::HasFormat(gml));
    EXPECT_EQ(Clipboard::GetText(gml), "");

    Clipboard::Clear();
    EXPECT_FALSE(Clipboard::HasFormat(cond));
    EXPECT_EQ(Clipboard::GetText(cond), "");
}

TEST(Clipboard, ForeignContentCannotHurtTheReader)
{
    const int node = Clipboard::RegisterFormat("KavloTreeView_Node");
    const QString mime = Clipboard::MimeType(node);
    struct Case { QByteArray bytes; QString expected; };
    const Case cases[] = {
        {QByteArray("abc\0def", 7), "abc"},                          // stops at the first NUL
        {QByteArray("\xff\xfe\x80", 3), QString(3, QChar(0xFFFD))},  // invalid UTF-8
        {QByteArray(Clipboard::MaxBytes + 1, 'x'), ""},              // too long
    };
    for (const Case& c : cases) {
        // The clipboard takes ownership of the object, so each case needs a new one and none is
        // deleted here.
        auto* data = new QMimeData;
        // The bytes go in through Qt and not through SetText, as another program's content would,
        // so GetText has to cope with them itself.
        data->setData(mime, c.bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        EXPECT_EQ(Clipboard::GetText(node), c.expected);
    }
}
