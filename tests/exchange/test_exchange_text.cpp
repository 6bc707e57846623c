// The text rules of the exchange document.
#include "exchange/ExchangeText.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ExchangeText, EscapesCleansAndNamesAsTheDocumentNeeds)
{
    using namespace ExchangeText;
    // Each row applies one rule to one input and expects the exact text back; `what` names the row
    // in a failure's trace.
    struct Case {
        const char* what;
        std::function<QString(const QString&)> rule;
        QString in;
        QString out;
    };
    const QString e = QString(QChar(0xE9));
    // A few rows show rules that are easy to break. A "]]>" inside memo text is split over two
    // CDATA sections, "]]" closing the first and ">" opening the second, so the end mark never
    // stands in the content. MakeXmlName keeps the colon but turns the digit after it into an
    // underscore, as it does for a leading digit; MakeXmlTypeName replaces the colon too, so
    // "Tx:1" gives "Tx:_" and "Tx__".
    const std::vector<Case> cases{
        {"element text", EscapeXmlText, "a & b <c> \"d\" 'e'", "a &amp; b &lt;c&gt; &quot;d&quot; 'e'"},
        {"forbidden characters", EscapeXmlText, QString("a") + QChar(0x01) + "b\tc" + QChar(0xFFFE), "ab\tc"},
        {"unpaired surrogate", EscapeXmlText, QString("x") + QChar(0xD800) + "y", "xy"},
        {"attribute", EscapeXmlAttribute, "1<2&3", "1&lt;2&amp;3"},
        {"memo quotes and ellipsis", CleanCdataText, QString(QChar(0x201C)) + "hi" + QChar(0x201D) + QChar(0x2026),
         "\"hi\"..."},
        {"memo accented letters everywhere", CleanCdataText, e + "caf" + e + e + "x" + e, "cafx"},
        {"memo ending CDATA", CdataSection, "a]]>b", "<![CDATA[a]]]]><![CDATA[>b]]>"},
        {"name with digit and blank", MakeXmlName, "2nd Tx-Power", "_nd_Tx-Power"},
        {"name keeps colon", MakeXmlName, "Tx:1", "Tx:_"},
        {"empty name", MakeXmlName, "", ""},
        {"type name", MakeXmlTypeName, "Tx:1", "Tx__"},
        {"comment dashes", EscapeXmlComment, "a--b", "a- -b"},
        {"comment three dashes", EscapeXmlComment, "a---b", "a- - -b"},
        {"comment trailing dash", EscapeXmlComment, "x-", "x- "},
        {"quotes", StripQuotes, "\"a\"b\"", "a\"b"},
        {"kind plural", KindPlural, "Certification", "Certifications"},
        {"kind plural of a y", KindPlural, "Policy", "Policys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.rule(c.in), c.out);
    }
    // Whatever the cover holds, the comment cannot end early.
    for (const QString& cover : {QString("--"), QString("---->"), QString("- -- -"), QString("-")}) {
        const QString escaped = EscapeXmlComment(cover);
        // XML forbids "--" within a comment and a dash right before its end mark, so both are
        // checked as properties rather than as exact texts.
        EXPECT_FALSE(escaped.contains("--")) << escaped.toStdString();
        EXPECT_FALSE(escaped.endsWith('-')) << escaped.toStdString();
    }
}
