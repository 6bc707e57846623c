// The curve's items, header rules, copies and text form.
#include "CurveHelpers.h"

#include <gtest/gtest.h>

TEST(SpectralCurve, NewCurveTextFormReadsBackUnchanged)
{
    clsSpectralCurve c;
    // Each field is closed by a bar. The sixth is the sort order, and the last one here is the
    // number of points, after which the offset and level pairs would follow.
    EXPECT_EQ(c.Serialize(), QStringLiteral("|||||0|||True||0|"));
    // Unserialize takes its own part off the front of the string, so a caller can go on reading
    // its next items from what is left.
    QString s = c.Serialize() + QStringLiteral("rest|of|caller");
    clsSpectralCurve r;
    r.Unserialize(s);
    EXPECT_EQ(s, QStringLiteral("rest|of|caller"));
    EXPECT_EQ(r.Serialize(), c.Serialize());
    // An empty field comes back as an empty string inside the Variant, no longer as a Variant
    // without a value.
    EXPECT_EQ(r.MsrCalc.typeId(), QMetaType::QString);
    EXPECT_EQ(r.Constant.toString(), QString());
}

TEST(SpectralCurve, TextFormRoundTripKeepsEveryField)
{
    clsSpectralCurve c = MakeCurve({{-10, -40.5}, {0, 0}, {0.1, -3}, {1e-9, 1.0 / 3}});
    c.SetEntity(QStringLiteral("RFFundamentalCurve"));
    c.CurveConfigName = QStringLiteral("Fundamental");
    // Setting the peak method can overwrite Factor and Constant (see
    // PeakMethodSetsFactorAndConstant), so it comes before the two assignments below. The text
    // comparison then also shows that reading "Carrier" back does not replace 2.5 and -1e20.
    c.SetPeakMethod(QStringLiteral("Carrier"));
    c.Classification = QStringLiteral("U");
    c.MsrCalc = QStringLiteral("M");
    c.SetValueSortOrder(-1);
    c.Factor = 2.5;
    c.Constant = -1e20;
    c.SetInterpolateOnLog10XScale(false);
    const QString text = c.Serialize();
    QString s = text;
    clsSpectralCurve r;
    r.Unserialize(s);
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(r.Serialize(), text);
    EXPECT_EQ(r.Entity(), QStringLiteral("RFFundamentalCurve"));
    EXPECT_EQ(r.ValueSortOrder(), -1);
    EXPECT_FALSE(r.InterpolateOnLog10XScale());
    EXPECT_EQ(CDbl(r.Constant), -1e20);
    EXPECT_EQ(PointsOf(r), PointsOf(c));  // numbers come back exactly
    EXPECT_FALSE(r.Sorted());
}

TEST(SpectralCurve, DescriptionBarsSurviveTheTextForm)
{
    // The bar also separates the fields, so a description containing one must be written in a form
    // that the reader can tell from a field end. The tail carries a bar of its own to show that
    // reading stops at the right place.
    const QString descriptions[] = {QStringLiteral("a|b"), QStringLiteral("|"), QStringLiteral("end|"),
                                    QStringLiteral("||x||"), QStringLiteral("plain \\ text")};
    for (const QString& d : descriptions) {
        clsSpectralCurve c = MakeCurve({{1, -3}});
        c.CurveDescription = d;
        QString s = c.Serialize() + QStringLiteral("tail|");
        clsSpectralCurve r;
        r.Unserialize(s);
        EXPECT_EQ(r.CurveDescription, d);
        EXPECT_EQ(s, QStringLiteral("tail|"));
        EXPECT_EQ(PointsOf(r), PointsOf(c)) << d.toStdString();
    }
    clsSpectralCurve c;
    c.CurveDescription = QStringLiteral("no bar");
    EXPECT_EQ(c.Serialize(), QStringLiteral("|||||0|||True|no bar|0|"));
}

TEST(SpectralCurve, BadOrCutShortTextReportsTheFailure)
{
    struct Case { const char* text; long error; };
    // In order: no fields at all, a sort order that is no number, two points announced but only
    // three numbers present, an impossible point count, a sort order too large for a 32-bit
    // integer, and text that ends after the third field.
    const Case cases[] = {
        {"", VbError::InvalidCall},
        {"E|C|P|U|M|x|1|0|True|d|0|", VbError::TypeMismatch},
        {"E|C|P|U|M|0|1|0|True|d|2|1|2|3|", VbError::InvalidCall},
        {"E|C|P|U|M|0|1|0|True|d|1e300|1|", VbError::InvalidCall},
        {"E|C|P|U|M|99999999999|1|0|True|d|0|", VbError::Overflow},
        {"E|C|P", VbError::InvalidCall},
    };
    for (const Case& k : cases) {
        QString s = QString::fromLatin1(k.text);
        clsSpectralCurve r;
        try {
            r.Unserialize(s);
            // Without this line a call that does not throw would pass unnoticed.
            ADD_FAILURE() << "no failure for " << k.text;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), k.error) << k.text;
        }
    }
}

TEST(SpectralCurve, ItemAndCountRules)
{
    clsSpectralCurve c = MakeCurve({{1, -1}, {2, -2}, {3, -3}});
    c.SetSorted(true);
    // Reading past the end gives an empty item and does not lengthen the list.
    EXPECT_TRUE(IsEmpty(c.Offsets(5)));
    c.SetOffsets(2, 2.5);
    EXPECT_TRUE(c.Sorted());
    // Writing past the end lengthens the list from 3 to 5, leaves item 4 empty and clears the
    // sorted mark. Changing an existing item, as above, keeps the mark. The list of levels has its
    // own count and stays at 3.
    c.SetOffsets(5, 9.0);
    EXPECT_FALSE(c.Sorted());
    EXPECT_EQ(c.OffsetsCount(), 5);
    EXPECT_TRUE(IsEmpty(c.Offsets(4)));
    EXPECT_EQ(c.ValuesCount(), 3);
    c.SetValuesCount(1);
    EXPECT_EQ(c.ValuesCount(), 1);
    // Items are numbered from 1, so 0 and below are errors.
    for (int bad : {0, -1}) {
        EXPECT_THROW(c.Offsets(bad), VbError);
        EXPECT_THROW(c.SetValues(bad, 1.0), VbError);
        EXPECT_THROW(c.InterpolateOffsets(bad), VbError);
    }
}

TEST(SpectralCurve, PeakMethodSetsFactorAndConstant)
{
    struct Case { const char* entity; const char* method; double factor; double constant; };
    const Case cases[] = {
        {"Harmonic", "Carrier", 1, 0},     {"Harmonic", "Harmonic", 1, 0},
        {"IF Selectivity", "Absolute", 1, 0}, {"RF Selectivity", "Absolute", 0, 0},
        {"Harmonic", "Peak", 7, 8},        {"Harmonic", "", 7, 8},
    };
    for (const Case& k : cases) {
        clsSpectralCurve c;
        c.SetEntity(QString::fromLatin1(k.entity));
        // 7 and 8 are values that no method sets, so the last two cases show that "Peak" and an
        // empty method leave both members alone. "Absolute" depends on the entity, which is
        // therefore set first.
        c.Factor = 7.0;
        c.Constant = 8.0;
        c.SetPeakMethod(QString::fromLatin1(k.method));
        EXPECT_EQ(c.PeakMethod(), QString::fromLatin1(k.method));
        EXPECT_EQ(CDbl(c.Factor), k.factor) << k.entity << k.method;
        EXPECT_EQ(CDbl(c.Constant), k.constant) << k.entity << k.method;
    }
}

TEST(SpectralCurve, CopiesAreIndependent)
{
    clsSpectralCurve c = MakeCurve({{1, -1}, {2, -2}, {3, -3}});
    // This gives the curve a fourth level without an offset; in the copy both lists have four
    // items, the missing offset being empty.
    c.SetValues(4, -4.0);
    c.AssumedPeakAdded = true;
    c.SetPeakMethod(QStringLiteral("Carrier"));
    c.CurveDescription = QStringLiteral("d");
    clsSpectralCurve copy = c.CopyCurve();
    EXPECT_EQ(copy.ValuesCount(), 4);
    EXPECT_EQ(copy.OffsetsCount(), 4);
    EXPECT_TRUE(IsEmpty(copy.Offsets(4)));
    EXPECT_EQ(copy.Sorted(), c.Sorted());
    EXPECT_TRUE(copy.AssumedPeakAdded);
    copy.SetValues(1, 99.0);
    EXPECT_EQ(CDbl(c.Values(1)), -1);
    const clsSpectralCurve empty = c.CopyEmptyCurve();
    EXPECT_EQ(empty.ValuesCount(), 0);
    EXPECT_TRUE(empty.PeakMethod().isEmpty());
    EXPECT_TRUE(empty.CurveDescription.isEmpty());
    EXPECT_FALSE(empty.AssumedPeakAdded);
    EXPECT_TRUE(empty.Sorted());
}
