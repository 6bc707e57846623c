// The dispatcher, the packed outputs and the shared helpers of the numeric models.
#include "ModelTestSupport.h"
#include "models/modModels.h"

namespace {

using modModels::VariantArray;

// Checks the layer around the numeric models: the rounding step, the logarithm and RunModel, which
// picks a model by name and packs its results. ModelInputs builds the argument array with slot 0
// empty, so the first value given is input 1. The returned arrays are laid out the same way, with
// results from slot 1 on. A name or radar type that is not known gives an empty array.
VariantArray ModelInputs(std::initializer_list<Variant> values)
{
    VariantArray in{Variant()};
    for (const Variant& v : values)
        in << v;
    return in;
}

}  // namespace

TEST(ModelsRoundingStep, GivesTheStepOfTheSecondSignificantDigit)
{
    struct Case {
        const char* text;
        double step;
    };
    // The step is ten to the power of the integer digits less two: 9600 has four, so 100, and 7
    // has one, so 0.1. Below 1 it follows the first significant digit: 0.5 gives 0.01 and 0.05
    // gives 0.001. An empty text counts like a single digit.
    const Case cases[] = {{"7", 0.1},     {"96", 1},      {"9600", 100},  {"9600.5", 100},
                          {"2.5", 0.1},   {"0.5", 0.01},  {"0.05", 0.001}, {"", 0.1},
                          {" 1000 ", 100}, {"123456", 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A named variable is needed, because the function also trims the text it is given; the
        // second check reads it back.
        QString text = QString::fromLatin1(c.text);
        EXPECT_NEAR(CDbl(modModels::RoundingStep(text)), c.step, c.step * 1e-12);
        EXPECT_EQ(text, QString::fromLatin1(c.text).trimmed());
    }
}

TEST(ModelsLog10, IsTheCommonLogarithmAndRefusesNonPositiveNumbers)
{
    EXPECT_NEAR(modModels::Log10(1000), 3, 1e-15);
    EXPECT_THROW(modModels::Log10(0), VbError);
    EXPECT_THROW(modModels::Log10(-1), VbError);
}

TEST_F(ModelDialogsTest, RunModelDispatchesByExactNameAndPacksTheOutputs)
{
    const VariantArray mpsk = modModels::RunModel("MPSK", ModelInputs({1000.0, 4.0}));
    ASSERT_EQ(mpsk.size(), 7);
    EXPECT_EQ(mpsk, modModels::RunModel("QAM", ModelInputs({1000.0, 4.0})));
    EXPECT_FALSE(mpsk.at(0).isValid());
    EXPECT_FALSE(mpsk.at(6).isValid()) << "a bandwidth model leaves output 6 Empty";
    // 19.3·1000 / log2(4) = 9650.
    EXPECT_EQ(mpsk.at(5).toString(), "9650");

    // Names are case-sensitive, and an unknown one returns an empty array without a message, as
    // the last line of this test confirms.
    EXPECT_TRUE(modModels::RunModel("mpsk", ModelInputs({1000.0, 4.0})).isEmpty());
    EXPECT_TRUE(modModels::RunModel("NoSuchModel", ModelInputs({})).isEmpty());

    for (const char* kind : {"Double", "double", "Single"}) {
        SCOPED_TRACE(kind);
        const VariantArray am = modModels::RunModel("AM", ModelInputs({QString::fromLatin1(kind)}));
        // Only the exact spelling "Double" selects 6000; other texts, even "double", fall to 3000.
        EXPECT_EQ(am.at(5).toString(), QString::fromLatin1(kind) == "Double" ? "6000" : "3000");
    }

    const VariantArray image = modModels::RunModel("ImageRejection", ModelInputs({10.7, 20.0, 60.0, 100.0}));
    ASSERT_EQ(image.size(), 2);
    EXPECT_FALSE(image.at(0).isValid());
    EXPECT_EQ(image.at(1).toDouble(), 15);
    EXPECT_TRUE(dialogs_.Shown().isEmpty());
}

TEST_F(ModelDialogsTest, MasonTakesRadarTypesOneToFourAndRefusesOthers)
{
    const VariantArray nonFm = modModels::RunModel("Mason", ModelInputs({1.0, 0.1, 0.0, 0.0, 4.0}));
    // The array is one slot longer than that of the other bandwidth models, and slot 6 holds the
    // radar note.
    ASSERT_EQ(nonFm.size(), 8);
    EXPECT_EQ(nonFm.at(6).toString(), modModels::RadarNote());
    EXPECT_TRUE(modModels::RadarNote().contains("Annex J.  However"));
    EXPECT_FALSE(nonFm.at(7).isValid());
    ExpectRelative(ModelNumber(nonFm.at(5).toString()), 1.79 / std::sqrt(0.1) * 1e6, 1e-12);

    // Type 5 is the first value past the known ones; unlike an unknown model name it does show a
    // message.
    EXPECT_TRUE(modModels::RunModel("Mason", ModelInputs({1.0, 0.1, 0.0, 0.0, 5.0})).isEmpty());
    ASSERT_EQ(dialogs_.Shown().size(), 1);
    EXPECT_EQ(dialogs_.Last()->text, "Invalid radar type");
}
