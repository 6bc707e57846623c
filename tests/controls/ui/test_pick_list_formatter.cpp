// The window-less pick list the printouts format values with shows every value as the pick list
// does, whichever list, code list and display choice the dictionary sets up.
#include "controls/ui/PickListFormatter.h"
#include "controls/ui/qv7dcPickList.h"
#include "dictionary/ControlMembers.h"

#include <gtest/gtest.h>

// The real pick list serves as the expected result: both objects get the same properties by name,
// and the formatter's Text is compared with the widget's. No expected text is written out here, so
// a change in how the pick list shows values must be followed by the formatter.
TEST(PickListFormatter, ShowsEveryValueAsThePickListShowsIt)
{
    struct Lists {
        const char* display;
        const char* codes;
    };
    const Lists lists[] = {{"Analog|Digital|Pulse", "A|D|P"},
                           {"Measured|Calculated", "M|C"},
                           {"One|Two|Three", "1|2"},            // fewer codes than entries
                           {"Same|Other", "Other|Same"},        // a code that is another entry's name
                           {"", ""}};
    // Beside codes and names, these try a code in the wrong case, a name that has no code in the
    // third list, an empty string next to a null variant, values that are not strings, and a very
    // long text.
    const QVariant values[] = {QVariant(QStringLiteral("D")), QVariant(QStringLiteral("Digital")),
                               QVariant(QStringLiteral("d")), QVariant(QStringLiteral("Three")),
                               QVariant(QStringLiteral("Other")), QVariant(QStringLiteral("Same")),
                               QVariant(QStringLiteral("none of them")), QVariant(QString()), QVariant(),
                               QVariant(2), QVariant(1.5), QVariant(true), QVariant(QString(40000, QLatin1Char('x')))};
    QWidget host;
    auto* shown = new qv7dcPickList(&host);
    PickListFormatter formatter;
    for (const Lists& l : lists)
        for (bool displayXlat : {false, true}) {
            SCOPED_TRACE(std::string(l.display) + (displayXlat ? " codes shown" : " names shown"));
            for (QObject* c : {static_cast<QObject*>(shown), static_cast<QObject*>(&formatter)}) {
                ddctl::SetRequired(c, "List", QString::fromLatin1(l.display));
                ddctl::SetRequired(c, "ListXlat", QString::fromLatin1(l.codes));
                ddctl::SetRequired(c, "DisplayXlat", displayXlat);
                ddctl::SetRequired(c, "Tag", QStringLiteral("ModulationType"));
                ddctl::SetRequired(c, "AllowBlank", true);
            }
            EXPECT_EQ(ddctl::GetRequired(&formatter, "List"), ddctl::GetRequired(shown, "List"));
            EXPECT_EQ(ddctl::GetRequired(&formatter, "ListXlat"), ddctl::GetRequired(shown, "ListXlat"));
            for (const QVariant& v : values) {
                // Cut to 20 characters, so that the 40000-character value does not flood a failure
                // message.
                SCOPED_TRACE(v.toString().left(20).toStdString());
                for (QObject* c : {static_cast<QObject*>(shown), static_cast<QObject*>(&formatter)}) {
                    // Text is emptied before Value is set; otherwise a value that changed nothing
                    // would leave the previous value's text in place and the comparison would test
                    // that instead.
                    ddctl::SetRequired(c, "Text", QString());
                    ddctl::SetRequired(c, "Value", v);
                }
                EXPECT_EQ(ddctl::GetRequired(&formatter, "Text").toString(), ddctl::GetRequired(shown, "Text").toString());
            }
        }
}
