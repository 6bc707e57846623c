/*
 * Pins down how loosely typed values turn into text, numbers, truth values and dates, and how the
 * text functions count positions. Tables of inputs run through the conversions; an impossible one
 * raises VbError with a number, while TextToDate answers with an invalid date and ReadPlainDate
 * with false. Dates move between a shown text, a stored text and a serial day number, and the
 * tests check that they come back unchanged. ZeroDate stands in as the day of a value that is a
 * time alone.
 */
#include "platform/core/Variant.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>

TEST(Variant, EmptyAndNullAreDistinct)
{
    EXPECT_TRUE(IsEmpty(Empty()));
    EXPECT_FALSE(IsNull(Empty()));
    EXPECT_TRUE(IsNull(Null()));
    EXPECT_FALSE(IsEmpty(Null()));
    EXPECT_FALSE(IsNull(Variant(0)));
}

TEST(Variant, CStrWritesTheFixedForms)
{
    // The sum 0.1 + 0.2 is the double 0.30000000000000004 but is written "0.3", so the text can
    // hold less than the value. A date at midnight drops its time, and a time on ZeroDate drops
    // its date.
    const struct {
        Variant in;
        const char* out;
    } cases[] = {
        {Empty(), ""},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(42), "42"},
        {Variant(2.5), "2.5"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1e20), "1E+20"},
        {Variant(-1234567.25), "-1234567.25"},
        {Variant(MakeDateTime(QDate(2005, 3, 4), QTime(0, 0))), "3/4/2005"},
        {Variant(MakeDateTime(QDate(2005, 3, 4), QTime(13, 2, 3))), "3/4/2005 1:02:03 PM"},
        {Variant(MakeDateTime(QDate(2005, 12, 24), QTime(0, 0, 5))), "12/24/2005 12:00:05 AM"},
        {Variant(MakeDateTime(ZeroDate(), QTime(9, 30, 0))), "9:30:00 AM"},
        {Variant(QStringLiteral("text")), "text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStr(c.in), QString::fromUtf8(c.out)) << c.in.toString().toStdString();
}

// Decimal texts read to the very double the general conversion gives, and what it refuses is
// refused.
TEST(Variant, DecimalTextsReadAsTheGeneralConversionReadsThem)
{
    // The list covers signs, a missing digit on either side of the point, more digits than a
    // double holds, both ends of the double range, and texts that are no number.
    for (const char* text : {"0.1", "12.5", "-1.25", "+2.5", ".5", "12.", "1e3", "1E-5", "-0.0", " 7.25 ",
                             "3.141592653589793238462643383279", "1234567890123456789", "1.7976931348623157e308",
                             "2.2250738585072011e-308", "4.9e-324", "1e400", "-1e400", "1e-400", "0.30000000000000004",
                             "1.5x", "\u0661.\u0665", "1..5"}) {
        const QString value = QString::fromUtf8(text);  // one holds Arabic-Indic digits
        bool ok = false;
        // Qt's own conversion is the reference, both for the value and, through ok, for whether
        // the text counts as a number.
        const double expected = value.trimmed().toDouble(&ok);
        // Stays 0 unless CDbl raises, so one variable tells success from the kind of failure.
        long error = 0;
        double read = 0;
        try {
            read = CDbl(value);
        } catch (const VbError& e) {
            error = e.Number();
        }
        if (ok) {
            EXPECT_EQ(error, 0) << text;
            // Compares bits because == takes -0.0 and 0.0 for equal and would miss a lost sign; it
            // also rules out an error in the last digit.
            EXPECT_EQ(std::bit_cast<quint64>(read), std::bit_cast<quint64>(expected)) << text;
        } else {
            // A refused text must raise TypeMismatch, also when the reference refuses it for its
            // size.
            EXPECT_EQ(error, VbError::TypeMismatch) << text;
        }
    }
}

TEST(Variant, WholeNumbersRoundHalvesToEven)
{
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, while
    // 2.4999 is simply nearer to 2. True counts as -1, and texts are read as numbers first, so "
    // 7.5 " gives 8.
    const struct {
        Variant in;
        int lng;
    } cases[] = {
        {Variant(2.5), 2},          {Variant(3.5), 4},   {Variant(-2.5), -2}, {Variant(0.5), 0},
        {Variant(1.5), 2},          {Variant(2.4999), 2}, {Variant(QStringLiteral(" 7.5 ")), 8},
        {Variant(true), -1},        {Empty(), 0},        {Variant(QStringLiteral("1e3")), 1000},
    };
    for (const auto& c : cases) {
        // These values fit both CLng and CInt, so both must agree; the limits where they part are
        // tested with the errors.
        EXPECT_EQ(CLng(c.in), c.lng) << c.in.toString().toStdString();
        EXPECT_EQ(CInt(c.in), c.lng) << c.in.toString().toStdString();
    }
}

TEST(Variant, ImpossibleConversionsRaiseNumberedErrors)
{
    // CInt refuses 40000 although CLng's range would hold it, and CLng refuses 3e9, which lies
    // above 2147483647. Mid refuses 0 because positions start at 1. Null has an error of its own,
    // apart from texts that can't be read.
    const struct {
        std::function<void()> call;
        long number;
    } cases[] = {
        {[] { CLng(QStringLiteral("abc")); }, VbError::TypeMismatch},
        {[] { CDbl(QStringLiteral("12abc")); }, VbError::TypeMismatch},
        {[] { CLng(Null()); }, VbError::InvalidUseOfNull},
        {[] { CStr(Null()); }, VbError::InvalidUseOfNull},
        {[] { CInt(40000); }, VbError::Overflow},
        {[] { CLng(3e9); }, VbError::Overflow},
        {[] { CBool(QStringLiteral("maybe")); }, VbError::TypeMismatch},
        {[] { CDate(QStringLiteral("not a date")); }, VbError::TypeMismatch},
        {[] { Mid(QStringLiteral("abc"), 0); }, VbError::InvalidCall},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Reached when the call returns normally, which is a failure for this table.
            ADD_FAILURE() << "no error for number " << c.number;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), c.number);
        }
    }
}

TEST(Variant, ValReadsTheLeadingNumber)
{
    // Reading stops at the first character that can't continue the number and doesn't raise: "abc"
    // and "" give 0. Blanks are skipped even between digits, so "1 2 3" is 123. An exponent
    // without digits is dropped, so "1e" is 1. &H1F is 16 + 15 = 31 and &O17 is 8 + 7 = 15.
    const struct {
        const char* in;
        double out;
    } cases[] = {
        {"12.5abc", 12.5}, {"  42", 42}, {"1 2 3", 123}, {"-3.25", -3.25}, {"abc", 0},
        {"", 0},           {"1e3x", 1000}, {"&H1F", 31}, {"&O17", 15},   {"3,5", 3},
        {".5", 0.5},       {"1.2.3", 1.2}, {"+7", 7},   {"1e", 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.in)), c.out) << c.in;
}

TEST(Variant, IsNumericAndCBool)
{
    // Here the whole text must be a number, so "12a" is refused where Val would read 12. Empty
    // counts as numeric, but Null, an empty text and a date don't.
    const struct {
        Variant in;
        bool numeric;
    } cases[] = {
        {Variant(QStringLiteral("12.5")), true}, {Variant(QStringLiteral(" -3 ")), true},
        {Variant(QStringLiteral("1e5")), true},  {Variant(QStringLiteral("12a")), false},
        {Variant(QStringLiteral("")), false},    {Variant(QStringLiteral("3,5")), false},
        {Null(), false},                         {Empty(), true},
        {Variant(7), true},                      {Variant(true), true},
        {Variant(QDateTime::currentDateTime()), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNumeric(c.in), c.numeric) << c.in.toString().toStdString();
    // Texts are taken either as a word or as a number: "true" is true, "0" is false.
    EXPECT_TRUE(CBool(QStringLiteral("true")));
    EXPECT_FALSE(CBool(QStringLiteral("0")));
    EXPECT_TRUE(CBool(-1));
    EXPECT_FALSE(CBool(Empty()));
}

TEST(Variant, TextFunctionsUseOneBasedPositions)
{
    const QString s = QStringLiteral("Hello World");
    EXPECT_EQ(Left(s, 3), QStringLiteral("Hel"));
    // Asking for more than there is gives the whole text, not an error.
    EXPECT_EQ(Left(s, 50), s);
    EXPECT_EQ(Right(s, 5), QStringLiteral("World"));
    EXPECT_EQ(Mid(s, 7), QStringLiteral("World"));
    EXPECT_EQ(Mid(s, 7, 3), QStringLiteral("Wor"));
    // A start past the end gives an empty text; a start of 0 is what raises.
    EXPECT_EQ(Mid(s, 20), QString());
    EXPECT_EQ(Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(Trim(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));  // only blanks
    EXPECT_EQ(UCase(QStringLiteral("äb")), QStringLiteral("ÄB"));
    // The result counts from the beginning of the text, not from start: from 6 on, the next "o" in
    // "Hello World" is at 8. Searching for an empty text gives start itself, and a start past the
    // end gives 0.
    const struct {
        int start;
        const char* s1;
        const char* s2;
        VbCompareMethod mode;
        int at;
    } finds[] = {
        {1, "Hello World", "o", vbBinaryCompare, 5},
        {6, "Hello World", "o", vbBinaryCompare, 8},
        {1, "Hello World", "WORLD", vbBinaryCompare, 0},
        {1, "Hello World", "WORLD", vbTextCompare, 7},
        {1, "abc", "", vbBinaryCompare, 1},
        {3, "abc", "", vbBinaryCompare, 3},
        {5, "abc", "a", vbBinaryCompare, 0},
        {1, "", "a", vbBinaryCompare, 0},
    };
    for (const auto& f : finds)
        EXPECT_EQ(InStr(f.start, QString::fromUtf8(f.s1), QString::fromUtf8(f.s2), f.mode), f.at) << f.s1 << " / " << f.s2;
}

TEST(Variant, DatesReadBothTextForms)
{
    // With AM or PM the hour must be 1 to 12: 12 AM is hour 0, 12 PM stays 12, and "13:00:00 PM"
    // and "0:00:00 AM" are no dates. Days are checked against the calendar, so 2/29/2021 is
    // refused. An invalid QDateTime marks a text that must not be read, since Qt holds two invalid
    // ones equal.
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"3/4/2005", MakeDateTime(QDate(2005, 3, 4), QTime(0, 0))},
        {"3/4/2005 1:02:03 PM", MakeDateTime(QDate(2005, 3, 4), QTime(13, 2, 3))},
        {"12/31/1999 12:00:00 AM", MakeDateTime(QDate(1999, 12, 31), QTime(0, 0))},
        {"2005-03-04 13:02:03", MakeDateTime(QDate(2005, 3, 4), QTime(13, 2, 3))},
        {"2005-03-04", MakeDateTime(QDate(2005, 3, 4), QTime(0, 0))},
        {"2005-03-04T08:00:00", MakeDateTime(QDate(2005, 3, 4), QTime(8, 0))},
        {"1:02:03 PM", MakeDateTime(ZeroDate(), QTime(13, 2, 3))},
        {"2/30/2005", QDateTime()},
        {"01/02/2020 12:00:00 AM", MakeDateTime(QDate(2020, 1, 2), QTime(0, 0))},
        {"1/2/2020 12:59:59 PM", MakeDateTime(QDate(2020, 1, 2), QTime(12, 59, 59))},
        {"1/2/2020 1:2:03 am", MakeDateTime(QDate(2020, 1, 2), QTime(1, 2, 3))},
        {" 1/2/2020 1:02 PM ", MakeDateTime(QDate(2020, 1, 2), QTime(13, 2))},
        {"1/2/2020 13:00:00 PM", QDateTime()},
        {"1/2/2020 0:00:00 AM", QDateTime()},
        {"1/2/2020 1:02:60 PM", QDateTime()},
        {"1/2/20201", QDateTime()},
        {"2/29/2021", QDateTime()},
        {"0/2/2020", QDateTime()},
        {"13:02 PM", QDateTime()},
        {"hello", QDateTime()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToDate(QString::fromUtf8(c.text)), c.expected) << c.text;
        // From the bytes, the plain forms read as the text does; the rest is left to TextToDate.
        QDateTime plain;
        // A false here is no failure: the byte reader may decline any form. What it does accept
        // must match TextToDate's answer.
        if (ReadPlainDate(c.text, qsizetype(std::strlen(c.text)), &plain)) {
            EXPECT_EQ(plain, c.expected) << c.text;
        }
    }
    // A leap day at the last second of the day, so an error in either part would carry into the
    // next month.
    const QDateTime dt = MakeDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
    EXPECT_EQ(TextToDate(DateToText(dt)), dt);
    // Wall-clock values: no zone rule moves them, not even a daylight-saving gap.
    EXPECT_EQ(DateToText(TextToDate(QStringLiteral("3/10/2024 2:30:00 AM"))), QStringLiteral("3/10/2024 2:30:00 AM"));
    // Hour 0 is written as 12 AM and hour 12 as 12 PM. ZeroDate at midnight would lose both its
    // date and its time, so there the date is written. An invalid date gives an empty text.
    const struct { QDateTime date; const char* text; } shown[] = {
        {MakeDateTime(QDate(2024, 12, 5)), "12/5/2024"},
        {MakeDateTime(QDate(2024, 1, 2), QTime(0, 5, 9)), "1/2/2024 12:05:09 AM"},
        {MakeDateTime(QDate(2024, 1, 2), QTime(12, 0, 0)), "1/2/2024 12:00:00 PM"},
        {MakeDateTime(QDate(2024, 1, 2), QTime(23, 59, 59)), "1/2/2024 11:59:59 PM"},
        {MakeDateTime(ZeroDate(), QTime(13, 1, 0)), "1:01:00 PM"},
        {MakeDateTime(ZeroDate()), "12/30/1899"},
        {MakeDateTime(QDate(-44, 3, 15), QTime(9, 0, 0)), "3/15/-44 9:00:00 AM"},
        {QDateTime(), ""},
    };
    for (const auto& c : shown) {
        EXPECT_EQ(DateToText(c.date), QString::fromLatin1(c.text));
        // Every date written with its day and a four-digit year, and its stored form, is read
        // from its bytes.
        QDateTime plain;
        const QByteArray iso = DateToIso(c.date).toLatin1();
        // Leaves out invalid dates, times without a day, which have no slash, and years below
        // 1000, which here means the year -44.
        if (c.date.isValid() && c.date.date().year() >= 1000 && std::strchr(c.text, '/')) {
            EXPECT_TRUE(ReadPlainDate(c.text, qsizetype(std::strlen(c.text)), &plain) && plain == c.date) << c.text;
            EXPECT_TRUE(ReadPlainDate(iso.constData(), iso.size(), &plain) && plain == c.date) << iso.constData();
        }
    }
    // The argument is a QDateTime in local time; its date and clock reading must come through
    // unshifted.
    EXPECT_EQ(CDate(QDateTime(QDate(2005, 3, 4), QTime(13, 0))), MakeDateTime(QDate(2005, 3, 4), QTime(13, 0)));
    EXPECT_EQ(DateToIso(dt), QStringLiteral("2024-02-29 23:59:59"));
    // Stored form: fixed widths, zero-padded, also for early years and the zero date.
    for (const QDateTime& d : {MakeDateTime(QDate(7, 1, 2), QTime(3, 4, 5)), MakeDateTime(ZeroDate()),
                               MakeDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)), MakeDateTime(QDate(-44, 3, 15))})
        EXPECT_EQ(DateToIso(d), d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(DateToIso(QDateTime()), QString());
    // The stored form reads back to the same date; impossible ones are no date.
    for (const QDateTime& d : {dt, MakeDateTime(QDate(7, 1, 2), QTime(3, 4, 5)), MakeDateTime(ZeroDate())})
        EXPECT_EQ(TextToDate(DateToIso(d)), d);
    // A day outside the month, hour 24, year 0, and a separator that is neither a blank nor a T.
    for (const char* bad : {"2024-02-30 00:00:00", "2024-01-01 24:00:00", "0000-01-01 00:00:00", "2024-01-01x00:00:00"})
        EXPECT_FALSE(TextToDate(QString::fromLatin1(bad)).isValid()) << bad;
    // The serial counts days from ZeroDate, 12/30/1899, with the time as a fraction: 1/1/1900 is
    // day 2 and noon adds 0.5.
    EXPECT_DOUBLE_EQ(DateToSerial(MakeDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    EXPECT_EQ(SerialToDate(2.5), MakeDateTime(QDate(1900, 1, 1), QTime(12, 0)));
    EXPECT_EQ(CDate(QStringLiteral("2005-03-04 13:02:03")), MakeDateTime(QDate(2005, 3, 4), QTime(13, 2, 3)));
}

TEST(Variant, EveryYearFromOneToTenThousandReadsBackAsWritten)
{
    // The year is written with four digits: a shorter one would be read back windowed to
    // 1930-2029 (or not at all), and a key made from the text would no longer find its row.
    const struct { QDateTime date; const char* text; } cases[] = {
        {MakeDateTime(QDate(1, 1, 1)), "1/1/0001"},
        {MakeDateTime(QDate(9, 12, 31), QTime(23, 59, 59)), "12/31/0009 11:59:59 PM"},
        {MakeDateTime(QDate(10, 6, 15), QTime(0, 0, 1)), "6/15/0010 12:00:01 AM"},
        {MakeDateTime(QDate(50, 2, 3), QTime(12, 0, 0)), "2/3/0050 12:00:00 PM"},
        {MakeDateTime(QDate(99, 7, 4)), "7/4/0099"},
        {MakeDateTime(QDate(100, 3, 1), QTime(1, 2, 3)), "3/1/0100 1:02:03 AM"},
        {MakeDateTime(QDate(999, 12, 31)), "12/31/0999"},
        {MakeDateTime(QDate(1000, 1, 1), QTime(13, 0, 0)), "1/1/1000 1:00:00 PM"},
        {MakeDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)), "12/31/9999 11:59:59 PM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateToText(c.date), QString::fromLatin1(c.text));
        // The same text must lead all three readers, TextToDate, CDate and ReadPlainDate, to the
        // same date.
        EXPECT_EQ(TextToDate(DateToText(c.date)), c.date);
        EXPECT_EQ(CDate(Variant(DateToText(c.date))), c.date);
        QDateTime plain;
        // Unlike in the table of text forms, declining is a failure here: the byte reader has to
        // take these years itself.
        EXPECT_TRUE(ReadPlainDate(c.text, qsizetype(std::strlen(c.text)), &plain));
        EXPECT_EQ(plain, c.date);
    }
    // Typed two-digit years keep their window.
    EXPECT_EQ(TextToDate(QStringLiteral("1/1/50")), MakeDateTime(QDate(1950, 1, 1)));
    // 29 falls at the upper end of the window and gives 2029. The number of digits decides: "50"
    // means 1950, while "0050" in the table above stays the year 50.
    EXPECT_EQ(TextToDate(QStringLiteral("1/1/29")), MakeDateTime(QDate(2029, 1, 1)));
}
