// The window-less text box the printouts format values with keeps every value's text as the
// text box shows it, and as the memo box, a text box with a button, shows it.
#include "controls/ui/TextBoxFormatter.h"
#include "controls/ui/ctlGenericMemoBox.h"
#include "controls/ui/qv7dcTextBox.h"
#include "dictionary/ControlMembers.h"

#include <QDateTime>
#include <gtest/gtest.h>

// Puts a real control and a window-less TextBoxFormatter through the same property writes and asks
// for the same Text from both. The control's own answer is the expected value, so no result is
// spelled out here. Both controls belong to host, which deletes them, while the formatter is made
// anew for each.
TEST(TextBoxFormatter, KeepsEveryValueAsTheTextBoxShowsIt)
{
    QWidget host;
    for (QObject* shown : {static_cast<QObject*>(new qv7dcTextBox(&host)), static_cast<QObject*>(new ctlGenericMemoBox(&host))}) {
        SCOPED_TRACE(shown->metaObject()->className());
        TextBoxFormatter formatter;
        // Compared before any write, so the two must also start with the same limit.
        EXPECT_EQ(ddctl::GetRequired(shown, "MaxLength"), ddctl::GetRequired(&formatter, "MaxLength"));
        const QString longText(40000, QLatin1Char('x'));
        // A null string and an invalid QVariant are separate entries, since Value may tell them
        // apart.
        const QVariant values[] = {QVariant(QStringLiteral("Northern link")), QVariant(QString()), QVariant(),
                                   QVariant(12.5), QVariant(3), QVariant(true), QVariant(1e21), QVariant(longText),
                                   QVariant(QStringLiteral("two\nlines")), QVariant(QStringLiteral("  padded  ")),
                                   QVariant(QDateTime(QDate(2025, 3, 1), QTime(0, 0)))};
        for (int maxLength : {0, 5, 100}) {
            SCOPED_TRACE(maxLength);
            for (QObject* c : {static_cast<QObject*>(shown), static_cast<QObject*>(&formatter)}) {
                ddctl::SetRequired(c, "MaxLength", maxLength);
                ddctl::SetRequired(c, "Tag", QStringLiteral("Name"));
                ddctl::SetRequired(c, "AllowBlank", true);
            }
            EXPECT_EQ(ddctl::GetRequired(shown, "MaxLength"), ddctl::GetRequired(&formatter, "MaxLength"));
            for (const QVariant& v : values) {
                // Cut to 20 characters so that a failure doesn't print all 40000 of the long text.
                SCOPED_TRACE(v.toString().left(20).toStdString());
                for (QObject* c : {static_cast<QObject*>(shown), static_cast<QObject*>(&formatter)}) {
                    // Emptied first, so a value that leaves the text alone isn't judged by what
                    // the value before it left.
                    ddctl::SetRequired(c, "Text", QString());
                    ddctl::SetRequired(c, "Value", v);
                }
                EXPECT_EQ(ddctl::GetRequired(&formatter, "Text").toString(), ddctl::GetRequired(shown, "Text").toString());
            }
            // A length set after the text cuts it as the box does.
            for (QObject* c : {static_cast<QObject*>(shown), static_cast<QObject*>(&formatter)}) {
                // Written under the round's own limit: at 100 all ten characters fit before the
                // limit drops to 3. The next round sets MaxLength again, so the 3 doesn't carry
                // over.
                ddctl::SetRequired(c, "Text", QStringLiteral("abcdefghij"));
                ddctl::SetRequired(c, "MaxLength", 3);
            }
            EXPECT_EQ(ddctl::GetRequired(&formatter, "Text").toString(), ddctl::GetRequired(shown, "Text").toString());
        }
    }
}
