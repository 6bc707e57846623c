/*
 * Checks the rules of the tree window that turn plain values into decisions: which entity to load,
 * how settings are read, and which kind an editor is. Two further tests read a row from the
 * database, change its fields in the open recordset and pass that recordset to the rule, one for
 * modulation warnings and one for security information. The cases stand in small tables, and a
 * failing one prints its input.
 */
#include <gtest/gtest.h>

#include "TreeFixture.h"
#include "tree/TreeViewRules.h"

using namespace TreeViewRules;

TEST(TreeViewRules, RootEntityAndAntennaRefinement)
{
    // The antenna type refines only an antenna: 74 gives PhasedArray and 40 Linear, while a blank
    // or unknown type falls back to Aperture. A certification passed with type 74 keeps its name.
    const struct { const char* root; const char* antType; const char* loaded; } cases[] = {
        {"Antenna", "", "Aperture"},         {"Antenna", "74", "PhasedArray"}, {"Antenna", "40", "Linear"},
        {"Antenna", "99", "Aperture"},       {"Location", "", "Stage Location"}, {"Certification", "74", "Certification"},
        {"Transmitter", "01", "Transmitter"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefineAntennaEntity(MapRootEntity(c.root), c.antType), QString::fromLatin1(c.loaded))
            << c.root << " " << c.antType;
}

TEST(TreeViewRules, BadSettingsFallBackToTheDefaults)
{
    // Blanks around the number are accepted, but text, fractions and values outside the range,
    // such as 0 or 150, give the default of 33.
    const struct { const char* text; int percent; } splitter[] = {
        {"50", 50}, {" 20 ", 20}, {"", 33}, {"abc", 33}, {"12.5", 33}, {"0", 33}, {"150", 33}, {"-5", 33}};
    for (const auto& c : splitter)
        EXPECT_EQ(SplitterPercent(c.text), c.percent) << c.text;
    // Only true, in either spelling, and 1 allow it; an empty or unknown text does not.
    const struct { const char* text; bool allow; } dnd[] = {
        {"True", true}, {"true", true}, {"False", false}, {"", false}, {"maybe", false}, {"1", true}, {"0", false}};
    for (const auto& c : dnd)
        EXPECT_EQ(AllowDragAndDrop(c.text), c.allow) << c.text;
    EXPECT_EQ(PanePercent(200, 1000, 33), 20);
    // A total width of 0 gives the default instead of a division by zero.
    EXPECT_EQ(PanePercent(0, 0, 33), 33);
}

TEST(TreeViewRules, EditorKindsAndStatus)
{
    EXPECT_EQ(EditorKind("Map"), "RecordEditor");
    EXPECT_EQ(EditorKind("StdCurve"), "RecordEditor");
    EXPECT_EQ(EditorKind("ComplianceCheck"), "RecordEditor");
    EXPECT_EQ(EditorKind("GridEditor"), "GridEditor");
    EXPECT_TRUE(IsDialogKind("Certification Status Log"));
    EXPECT_FALSE(IsDialogKind("GridEditorModal"));
    // Only the leading word changes; the rest of the text stays, with its double blanks.
    EXPECT_EQ(ReadOnlyStatus("Ready.  Click on nodes of tree to view data.  "),
              "(READONLY).  Click on nodes of tree to view data.  ");
}

class ModulationWarningTest : public TreeDataTest
{
protected:
    // Takes assignments such as "RadarType=7;SubPulseWidth=NULL", sets them on the first row of
    // the recordset and evaluates that. NULL becomes a Null value, the rest are read as numbers.
    ModulationWarnings With(const QString& assignments)
    {
        RecordsetPtr rs = Rows("SELECT * FROM TxModulations");
        // An empty table gives no warnings, so the cases that expect one would fail instead of
        // reading a row that is not there.
        if (rs->IsEOF())
            return {};
        for (const QString& a : assignments.split(';', Qt::SkipEmptyParts)) {
            const QString field = a.section('=', 0, 0);
            const QString value = a.section('=', 1);
            rs->Fields(field).SetValue(value == "NULL" ? Variant(Null()) : Variant(value.toDouble()));
        }
        return EvaluateModulation(rs);
    }
};

TEST_F(ModulationWarningTest, PulseAndHoppingWarnings)
{
    const QString tail = "should not be blank or '0' for the selected Phase Coded Pulse Radar Type. "
                         "It will not pass Radar Spectrum Engineering Criteria compliance checks. ";
    // For radar type 7, a sub pulse field that is Null or 0 is named in the warning: with rise
    // time and width Null, both names appear, joined by ", and ". The hopping warning needs spread
    // type 4 and a range of 0 here, and a Null radar type suppresses it.
    const struct { const char* set; QString pulse; bool hopping; } cases[] = {
        {"RadarType=7;SubPulseRiseTime=1;SubPulseFallTime=1;SubPulseWidth=0", "Sub Pulse Width " + tail, false},
        {"RadarType=7;SubPulseRiseTime=NULL;SubPulseFallTime=1;SubPulseWidth=NULL",
         "Sub Pulse Rise Time, and Sub Pulse Width " + tail, false},
        {"RadarType=7;SubPulseRiseTime=1;SubPulseFallTime=1;SubPulseWidth=2", "", false},
        {"RadarType=1;SpreadSpecType=4;MaxRangeFreqHop=0", "", true},
        {"RadarType=NULL;SpreadSpecType=4;MaxRangeFreqHop=0", "", false},
        {"RadarType=5;SpreadSpecType=2;MaxRangeFreqHop=NULL", "", false},
        {"RadarType=1;SpreadSpecType=2;MaxRangeFreqHop=3", "", false},
    };
    for (const auto& c : cases) {
        const ModulationWarnings w = With(c.set);
        EXPECT_EQ(w.pulse, c.pulse) << c.set;
        EXPECT_EQ(!w.hopping.isEmpty(), c.hopping) << c.set;
    }
}

TEST_F(ModulationWarningTest, SecurityInformationCompleteness)
{
    // A missing handling code is incomplete even when unclassified. Class U then needs nothing
    // more, while C also needs declassification instructions. With those given but no classifying
    // authority, the record is complete only if dcs is true; naming the authority, as in the last
    // case, makes it complete without dcs.
    const struct { const char* set; bool dcs; bool complete; } cases[] = {
        {"SpHandCode=;AppSecurity=U", false, false},
        {"SpHandCode=A;AppSecurity=U", false, true},
        {"SpHandCode=A;AppSecurity=C;DeclassInstructions=", true, false},
        {"SpHandCode=A;AppSecurity=C;DeclassInstructions=X;OrigClassAuthor=NULL", false, false},
        {"SpHandCode=A;AppSecurity=C;DeclassInstructions=X;OrigClassAuthor=NULL", true, true},
        {"SpHandCode=A;AppSecurity=S;DeclassInstructions=X;OrigClassAuthor=Someone", false, true},
    };
    for (const auto& c : cases) {
        RecordsetPtr cert = Rows("SELECT * FROM Certification WHERE CertificationID = 1");
        for (const QString& a : QString(c.set).split(';')) {
            const QString value = a.section('=', 1);
            // Values stay text here, so "SpHandCode=" sets an empty string, which is a different
            // case from NULL.
            cert->Fields(a.section('=', 0, 0)).SetValue(value == "NULL" ? Variant(Null()) : Variant(value));
        }
        EXPECT_EQ(SecurityInformationComplete(cert, c.dcs), c.complete) << c.set << " dcs " << c.dcs;
    }
}
