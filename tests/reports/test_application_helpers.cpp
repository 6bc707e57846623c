// The small rules the application form pages compute with: the short number form, class markers
// and letters, item letters, and the curve-point lookup behind every bandwidth.
#include "ReportFixture.h"

#include "reports/ApplicationItems.h"

#include <cmath>

TEST(ApplicationHelpers, ShortNumberForm)
{
    const std::pair<double, const char*> cases[] = {
        {25, " 25"}, {0.5, " .5"}, {-0.5, "-.5"}, {-3, "-3"}, {0, " 0"}, {12.25, " 12.25"}, {1.0 / 3, " .333333333333333"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(apppage::ShortNumber(value), text);
    }
}

TEST(ApplicationHelpers, MarkersSplitOnlyWhenPresent)
{
    struct Case { const char* text; const char* marker; const char* number; const char* unit; const char* letter; };
    const Case cases[] = {
        {"(U) 30 MHz", "(U) ", "30", "MHz", "U"},
        {"(s) 12.5 kHz", "(s) ", "12.5", "kHz", "S"},
        {"30 MHz", "", "30", "MHz", ""},        // no marker: the value prints whole
        {"(X) 1 dB", "", "(X)", "1 dB", ""},     // not a class marker
        {"(T) 7", "(T) ", "7", "", "T"},         // no unit
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(apppage::SplitMarker(text).marker, c.marker);
        EXPECT_EQ(apppage::ValueParts(text).number, c.number);
        EXPECT_EQ(apppage::ValueParts(text).unit, c.unit);
        EXPECT_EQ(apppage::ClassLetterOf(text), c.letter);
    }
    double v = 1;
    EXPECT_TRUE(apppage::ReadNumber("(C) -3.5", v));
    EXPECT_EQ(v, -3.5);
    EXPECT_FALSE(apppage::ReadNumber("abc", v));
    EXPECT_FALSE(apppage::ReadNumber("", v));
}

TEST(ApplicationHelpers, ClassLettersRankUpToTopSecret)
{
    const char* cases[][3] = {{"U", "U", "U"}, {"U", "C", "C"}, {"S", "C", "S"}, {"T", "S", "T"},
                              {"c", "t", "T"}, {"", "C", "C"}, {"X", "", "U"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c[0]) + c[1]);
        EXPECT_EQ(apppage::HigherClassLetter(c[0], c[1]), c[2]);
        EXPECT_EQ(apppage::HigherClassLetter(c[1], c[0]), c[2]);
    }
}

TEST_F(ReportFixture, ItemLettersRestartAndCount)
{
    EXPECT_EQ(form->NextItemLetter(0), "");
    EXPECT_EQ(form->NextItemLetter(-1), "a");
    EXPECT_EQ(form->NextItemLetter(-1), "b");
    EXPECT_EQ(form->NextItemLetter(2), "");
    EXPECT_EQ(form->NextItemLetter(-1), "c");
    form->NextItemLetter(26);
    EXPECT_EQ(form->NextItemLetter(-1), "{");
}

// Points of one IF selectivity curve with levels given in dB (stored as power ratios).
class CurvePointTest : public ReportFixture {
protected:
    RecordsetPtr Points(const std::vector<std::pair<double, double>>& levelsAndOffsets)
    {
        const QString curve = CStr(Query("select min(IFSelectCurveID) as C from IFSelectCurve")->Fields("C").Value());
        conn->Execute("delete from IFSelectCurvePt where IFSelectCurveID = " + curve);
        for (const auto& [db, offset] : levelsAndOffsets)
            conn->Execute(QString("insert into IFSelectCurvePt (IFSelectCurveID, Value, Offset) values (%1, %2, %3)")
                              .arg(curve)
                              .arg(std::pow(10.0, db / 10), 0, 'g', 17)
                              .arg(offset, 0, 'g', 17));
        RecordsetPtr rs = Query("select * from IFSelectCurvePt where IFSelectCurveID = " + curve);
        rs->SetSort("Value ASC, IFSelectCurvePtID");
        return rs;
    }
    double Id(const RecordsetPtr& rs, int row)
    {
        rs->MoveFirst();
        rs->Move(row);
        return CDbl(rs->Fields("IFSelectCurvePtID").Value());
    }
};

TEST_F(CurvePointTest, OffsetOfTheOtherSideAtALevel)
{
    // Offsets are stored in Hz and read back as the formatted number in kHz.
    RecordsetPtr pts = Points({{-3, -5000}, {3, 5000}, {20, 12000}});
    // Level 3 finds the -3 dB point (value compared by magnitude) when the 3 dB point is excluded.
    const double threeId = Id(pts, 1);
    EXPECT_DOUBLE_EQ(form->GetCurvePointOffset(pts, 3, threeId, "IFSelect"), -5);
    // Excluding the only other match leaves none; an unknown kind answers 0 and ends the rows.
    const double minusThreeId = Id(pts, 0);
    RecordsetPtr single = Points({{3, 5000}});
    EXPECT_EQ(form->GetCurvePointOffset(single, 3, Id(single, 0), "IFSelect"), 0);
    EXPECT_EQ(form->GetCurvePointOffset(pts, 20, minusThreeId, "Other"), 0);
    EXPECT_TRUE(pts->IsEOF());
    // A selectivity curve takes the level as it is, a fundamental curve by its magnitude.
    EXPECT_EQ(form->GetCurvePointOffset(pts, -3, minusThreeId, "IFSelect"), 0);
    EXPECT_DOUBLE_EQ(form->GetCurvePointOffset(pts, 20, -1, "IFSelect"), 12);
}

TEST_F(CurvePointTest, WidthFromPartnerOrTwiceItsOwnOffset)
{
    apppage::Page page(*form, Query("select * from Receiver where RxNomenclature = 'MRL-7000'"), "Receiver", "RxID",
                       "ItemNum");
    struct Case { const char* name; std::vector<std::pair<double, double>> points; int row; double level; bool fundamental; double width; };
    const Case cases[] = {
        {"partner on the other side", {{3, -5000}, {3.0, 5000}}, 0, 3, false, 10},
        {"no partner: twice its own", {{3, 5000}}, 0, 3, false, 10},
        {"no partner, sign kept", {{3, -5000}}, 0, 3, false, -10},
        {"partner at offset 0 counts as none", {{3, 0}, {3, 6000}}, 1, 3, false, 12},
        {"a -3 dB point is the partner of a 3 dB level", {{-3, -5000}, {3, 5000}}, 1, 3, false, 10},
        {"but is one on a fundamental curve", {{-3, -5000}, {-3, 7000}}, 1, -3, true, 12},
        {"a fundamental curve's one point below the carrier: a magnitude", {{-3, -5000}}, 0, -3, true, 10},
        {"2.96 dB rounds to 3 but is no exact partner", {{2.96, -4000}, {2.96, 4000}}, 0, 3, false, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordsetPtr pts = Points(c.points);
        pts->MoveFirst();
        const std::vector<apppage::CurvePoint> curve = apppage::ReadCurvePoints(page, "IFSelect", pts);
        ASSERT_EQ(curve.size(), c.points.size());
        EXPECT_EQ(curve[size_t(c.row)].offsetUnit, "kHz");
        double width = 0;
        ASSERT_TRUE(apppage::CurveWidth(curve, size_t(c.row), c.level, c.fundamental, width));
        EXPECT_DOUBLE_EQ(width, c.width);
    }
}
