// The SAX reader: names, attributes and text as a loader needs them, a stop that ends the parse
// normally, fatal errors with their place, and the refusal of what an outside document must
// not do.
#include "platform/xml/SaxReader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Turns the callbacks into a flat list of strings that a test can compare whole. A start tag is
// written "<local|qualified" followed by its attributes, an end tag "</local|qualified" and text
// "t:" plus its characters.
struct Recorder : xml::SaxHandler {
    QStringList events;
    xml::SaxReader* reader = nullptr;
    QString stopAt;
    void StartElement(const QString& local, const QString& qualified, const QList<xml::Attribute>& attributes) override
    {
        QString e = "<" + local + "|" + qualified;
        for (const xml::Attribute& a : attributes)
            e += " " + a.localName + "|" + a.qualifiedName + "=" + a.value;
        events << e;
        // The element that triggers the stop is recorded first, so it still appears in the list.
        // Without a reader set, the recorder runs to the end of the document.
        if (reader && local == stopAt)
            reader->Stop();
    }
    void EndElement(const QString& local, const QString& qualified) override { events << "</" + local + "|" + qualified; }
    void Characters(const QString& text) override
    {
        // A parser may hand over one run of text in several pieces, for instance around an entity
        // such as &amp;. Joining neighbouring pieces makes the expected list independent of where
        // the cuts fall.
        if (!events.isEmpty() && events.last().startsWith("t:"))
            events.last() += text;
        else
            events << "t:" + text;
    }
};

}  // namespace

TEST(SaxReader, DeliversNamesAttributesAndTextAsWritten)
{
    const QByteArray doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
        "<!-- cover -->\r\n"
        "<KAVLO xmlns:xi=\"http://www.w3.org/2001/XInclude\"><a Class=\"C\" id=\"T_&amp;&lt;\">x &amp; y</a>"
        "<m><![CDATA[1 < 2 ]]></m><Geometry><xi:include href=\"g.xml\" parse=\"text\"/></Geometry>"
        "<u>\xC3\xA9</u></KAVLO>";
    Recorder r;
    xml::SaxReader reader;
    xml::ParseError error;
    ASSERT_TRUE(reader.ParseText(doc, r, error)) << error.message.toStdString();
    // The comment, the line breaks outside the root and the xmlns declaration produce no events.
    // CDATA arrives as ordinary text with its trailing blank, and xi:include is delivered as a
    // plain element: g.xml is not pulled in. The bytes C3 A9 arrive as the one character U+00E9.
    const QStringList expected{"<KAVLO|KAVLO",
                               "<a|a Class|Class=C id|id=T_&<",
                               "t:x & y",
                               "</a|a",
                               "<m|m",
                               "t:1 < 2 ",
                               "</m|m",
                               "<Geometry|Geometry",
                               "<include|xi:include href|href=g.xml parse|parse=text",
                               "</include|xi:include",
                               "</Geometry|Geometry",
                               "<u|u",
                               QString("t:") + QChar(0xE9),
                               "</u|u",
                               "</KAVLO|KAVLO"};
    EXPECT_EQ(r.events, expected);
}

TEST(SaxReader, AStopEndsTheParseNormallyAndAFatalErrorSaysWhere)
{
    Recorder r;
    xml::SaxReader reader;
    r.reader = &reader;
    r.stopAt = "b";
    xml::ParseError error;
    // A requested stop counts as success, so a loader that has found what it wanted need not tell
    // it apart from a full parse.
    EXPECT_TRUE(reader.ParseText("<r><a/><b/><c/></r>", r, error));
    EXPECT_FALSE(r.events.join(",").contains("<c"));

    Recorder broken;
    xml::SaxReader second;
    EXPECT_FALSE(second.ParseText("<r>\n  <a></b>\n</r>", broken, error));
    EXPECT_EQ(error.line, 2);
    EXPECT_GT(error.column, 0);
    EXPECT_FALSE(error.message.isEmpty());

    QTemporaryDir dir;
    // The same reader is used again after a failed parse, and a file that cannot be opened is
    // reported through the same error object.
    EXPECT_FALSE(second.ParseFile(dir.filePath("missing.xml"), broken, error));
    EXPECT_FALSE(error.message.isEmpty());
}

TEST(SaxReader, RefusesHostileDocuments)
{
    QTemporaryDir dir;
    const QByteArray secret = "TOPSECRETCONTENT";
    {
        QFile f(dir.filePath("secret.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(secret);
    }
    xml::SaxLimits limits;
    // Both limits lie well below what the documents exceed them with: 200 nested elements against
    // 50, and 5000 characters of text against 1000.
    limits.maxDepth = 50;
    limits.maxTextLength = 1000;
    // If the entity were resolved, the file's content would turn up in the recorded text, which is
    // what the check for the secret looks for.
    const QByteArray external = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file://" +
                                dir.filePath("secret.txt").toUtf8() + "\">]><r>&x;</r>";
    // Each level multiplies by ten: a is 10 characters, b is 100 and c is 1000, so the four
    // references would expand to 4000 characters from a very short document.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r>&c;&c;&c;&c;</r>";
    const QByteArray deep = QByteArray("<a>").repeated(200) + QByteArray("</a>").repeated(200);
    const QByteArray longText = "<r>" + QByteArray(5000, 'x') + "</r>";
    const QByteArray undeclared = "<r>&x;</r>";
    // The body is well formed and uses no entity; the DOCTYPE naming an outside DTD is enough for
    // the refusal.
    const QByteArray doctypeOnly = "<!DOCTYPE r SYSTEM \"http://example.invalid/r.dtd\"><r/>";
    for (const auto& [what, doc] : std::vector<std::pair<const char*, QByteArray>>{{"external entity", external},
                                                                                  {"entity expansion", laughs},
                                                                                  {"deep nesting", deep},
                                                                                  {"oversized text", longText},
                                                                                  {"undeclared entity", undeclared},
                                                                                  {"external DTD", doctypeOnly}}) {
        SCOPED_TRACE(what);
        Recorder r;
        xml::SaxReader reader(limits);
        xml::ParseError error;
        EXPECT_FALSE(reader.ParseText(doc, r, error));
        EXPECT_FALSE(error.message.isEmpty());
        EXPECT_FALSE(r.events.join("").contains(secret));
        // Some events may be delivered before the refusal, so the list need not be empty, just
        // bounded. Fifty levels of "<a|a" come to 200 characters, and text is held to 1000.
        EXPECT_LT(r.events.join("").size(), 2000);
    }
}
