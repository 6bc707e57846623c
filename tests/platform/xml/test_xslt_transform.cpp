// The style-sheet transform on outside documents: a document with a DOCTYPE is refused with the
// place of the refusal, a malformed one reports its line and text, and a style sheet cannot write
// a file of its own.
#include "platform/xml/XsltTransform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Serves for documents as well as style sheets. The file is closed when f goes out of scope, so
// its content is complete on disk before the path is handed to a transform.
QString WriteXsltFile(const QTemporaryDir& dir, const char* name, const QByteArray& text)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

// Copies each node and attribute and descends into its children, so a document that got through
// would come out with the same content.
const QByteArray kIdentitySheet =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates select=\"@*|node()\"/></xsl:copy>"
    "</xsl:template></xsl:stylesheet>";

}  // namespace

TEST(XsltTransform, RefusesWhatAnOutsideDocumentMustNotDo)
{
    QTemporaryDir dir;
    const QString sheet = WriteXsltFile(dir, "id.xsl", kIdentitySheet);
    const struct {
        const char* name;
        QByteArray text;
        // A line of 1 switches off the checks of line, source text and position below; the DOCTYPE
        // case uses that and is held just to a code and a reason.
        int line;
        const char* source;
    } cases[] = {
        {"a DOCTYPE", "<?xml version=\"1.0\"?>\n<!DOCTYPE KAVLO [<!ENTITY x \"y\">]>\n<KAVLO>&x;</KAVLO>\n", 1, ""},
        {"a malformed line", "<KAVLO>\n<Version>1</Version>\n<Open></Close>\n</KAVLO>\n", 3, "<Open></Close>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString doc = WriteXsltFile(dir, "doc.xml", c.text);
        xml::DomError error;
        int failed = 0;
        // Source and target are the same file, so writing the result before the parse had
        // succeeded would destroy the document.
        EXPECT_FALSE(xml::TransformFile(doc, sheet, doc, error, failed));
        EXPECT_EQ(failed, 1);
        EXPECT_NE(error.code, 0);
        EXPECT_FALSE(error.reason.isEmpty());
        if (c.line > 1) {
            EXPECT_EQ(error.line, c.line);
            EXPECT_EQ(error.sourceText, QLatin1String(c.source));
            EXPECT_GT(error.filePosition, 0);
        }
        QFile same(doc);
        same.open(QIODevice::ReadOnly);
        EXPECT_EQ(same.readAll(), c.text) << "a refused document is left as it was";
    }
}

TEST(XsltTransform, ConvertsInPlaceButWritesNoOtherFile)
{
    QTemporaryDir dir;
    const QString doc = WriteXsltFile(dir, "doc.xml", "<KAVLO><Version>1</Version></KAVLO>");
    // A template matching an element name has a higher default priority than one matching node(),
    // so Version is replaced while the rest is copied by the second template.
    const QString sheet = WriteXsltFile(
        dir, "up.xsl",
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:template match=\"Version\"><Version>2</Version></xsl:template>"
        "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates select=\"@*|node()\"/></xsl:copy>"
        "</xsl:template></xsl:stylesheet>");
    xml::DomError error;
    int failed = 0;
    ASSERT_TRUE(xml::TransformFile(doc, sheet, doc, error, failed)) << error.description.toStdString();
    QFile out(doc);
    out.open(QIODevice::ReadOnly);
    // Looks for a part and not the whole text, since the serializer may add an XML declaration.
    EXPECT_TRUE(out.readAll().contains("<Version>2</Version>"));

    // The prefix is declared as an extension, which makes exsl:document an instruction to write a
    // second output and not an element to copy into the result.
    const QString writer = WriteXsltFile(
        dir, "write.xsl",
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
        "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
        "<xsl:template match=\"/\"><exsl:document href=\"planted.txt\" method=\"text\">x</exsl:document>"
        "<KAVLO/></xsl:template></xsl:stylesheet>");
    EXPECT_FALSE(xml::TransformFile(doc, writer, doc, error, failed));
    // A relative href could be resolved against the document's folder or the working directory, so
    // both places are checked.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("planted.txt"))));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("planted.txt"))));
}
