// The report form's state and the class helpers every page uses.
#include "reports/frmPrinter.h"

#include <gtest/gtest.h>

// Pins the state of a newly built report form and the results of its static helpers, without a
// database or a drawn page. The first test reads the members of a default-constructed form; the
// other two run the class, number-joining and rounding helpers through tables of inputs and
// expected results. The tests share no state, so they can run in any order.
TEST(ReportFormState, FreshFormHasEveryFlagOffAndEveryNumberZero)
{
    frmPrinter f;
    for (bool flag : {f.KyePage, f.FCPage, f.DARE, f.TXPages, f.RXPages, f.AntPages, f.FullPrint, f.SummAll,
                      f.CertofSS, f.PrintStatusLog, f.PrintDiagram, f.PrintFreqList, f.Compliance, f.HideStations,
                      f.CountingLines, f.NewPage, f.ANewPage, f.Failed, f.PrintCertSecHeader, f.ContinuationMark,
                      f.UnmarkedText, f.KyeLogin})
        EXPECT_FALSE(flag);
    // The casts give the braced list one element type; if the members' types differed, the loop's
    // type could not be deduced.
    for (qint32 n : {f.MemoToPrint, f.FigureCount, f.LineTXNomen, f.LineFreq, f.LineED, f.LinePower, f.LineSC,
                     f.LineSL, f.SaveMaxY, f.SaveMaxFreqY, f.SaveMaxEDY, f.SaveMaxPowerY, f.LegacyDataId,
                     qint32(f.ClassIndexOfRecord), qint32(f.BorderLeft), qint32(f.BorderRight),
                     qint32(f.PageNumber), qint32(f.PageClassLevel), qint32(f.SectionTopY)})
        EXPECT_EQ(n, 0);
    EXPECT_TRUE(f.LegacyType.isEmpty() && f.UnitsHeader.isEmpty() && f.PageClassName.isEmpty());
    EXPECT_TRUE(f.LogicalRecordName().isEmpty() && f.LogicalRecordSqlKey().isEmpty());
    EXPECT_FALSE(f.Connection());
    EXPECT_EQ(f.DD_Dsp(), nullptr);
    EXPECT_EQ(f.vsPrinter().PageCount(), 0);
}

TEST(ReportFormState, ClassIndexLetterAndName)
{
    struct Case { int index; const char* letter; const char* name; };
    // Indexes 2 to 4 have their own names; 0, 5 and -1 lie outside the range and fall back to U,
    // the same result as 1.
    const Case cases[] = {{0, "U", "UNCLASSIFIED"}, {1, "U", "UNCLASSIFIED"}, {2, "C", "CONFIDENTIAL"},
                          {3, "S", "SECRET"},       {4, "T", "TOP SECRET"},   {5, "U", "UNCLASSIFIED"},
                          {-1, "U", "UNCLASSIFIED"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(frmPrinter::ClassLetter(c.index), QString::fromLatin1(c.letter));
        EXPECT_EQ(frmPrinter::ClassificationName(c.index), QString::fromLatin1(c.name));
    }
    struct Letter { const char* letter; int index; };
    // Not a full inverse of ClassLetter: index 0 gives "U", which comes back as 1. Case is
    // ignored, and a longer text such as "SS" counts as unknown instead of being read by its first
    // letter.
    const Letter letters[] = {{"T", 4}, {"t", 4}, {"s", 3}, {"C", 2}, {"U", 1}, {"", 1}, {"SS", 1}, {"X", 1}};
    for (const Letter& l : letters) {
        SCOPED_TRACE(l.letter);
        EXPECT_EQ(frmPrinter::ClassIndex(QString::fromLatin1(l.letter)), l.index);
    }
}

TEST(ReportFormState, ApplicationNumberAndRoundUp)
{
    struct Case { const char* first; const char* second; const char* joined; };
    // The first part is trimmed and padded to six characters, so " AB " becomes "AB" plus four
    // blanks before the slash. Seven characters or a blank first part give an empty result, while
    // an empty second part still keeps the slash.
    const Case cases[] = {
        {"J/F", "123", "J/F   /123"},     {" AB ", "  77", "AB    /77"}, {"ABCDEF", "9", "ABCDEF/9"},
        {"ABCDEFG", "9", ""},             {"   ", "9", ""},              {"X", "", "X     /"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(frmPrinter::JoinWithSlash(QString::fromLatin1(c.first), QString::fromLatin1(c.second)),
                  QString::fromLatin1(c.joined));
    }
    struct Round { double in, out; };
    // Rounding goes towards positive infinity, not away from zero: 2.1 gives 3 but -1.5 gives -1.
    for (const Round& r : {Round{2.0, 2}, Round{2.1, 3}, Round{0.0, 0}, Round{-1.5, -1}, Round{7.999, 8}})
        EXPECT_EQ(frmPrinter::RoundUp(r.in), r.out) << r.in;
}
