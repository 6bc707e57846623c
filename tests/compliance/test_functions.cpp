// The pass-2 functions on small fixtures of the demo certifications.
#include "ComplianceFixture.h"

#include "shared/modKavloUtilities.h"

namespace {

// For a fixed frequency low holds the value and high is not used. Otherwise both ends describe a
// tuning range.
struct Range {
    double low, high;
    bool fixed;
};

}  // namespace

class ComplianceFunctions : public ComplianceTest
{
protected:
    // Mode 6 of certification 3 (link 6) gets the band and its receiver the given ranges.
    void ReceiverRanges(const std::vector<Range>& ranges, double low, double high)
    {
        // Count serves here to read one number, the RxID of the receiver behind the link
        // equipment, and not to count rows.
        const qint32 rx = Count(QStringLiteral("select StationReceiver.RxID from LinkEquipments inner join StationReceiver "
                                               "on LinkEquipments.ReceiverID = StationReceiver.StationReceiverID where "
                                               "LinkEquipments.LinkEqID = 6"));
        // The receiver's own frequencies are removed first, so the given ranges are all it has. An
        // empty list leaves it with none, which is a case of its own below. Other modes heard by
        // the same receiver are changed as well.
        data->Execute(QStringLiteral("delete from RxFreq where RxID = %1").arg(rx));
        // The new rows are numbered from 9001 upwards, and these IDs must not be in use by another
        // receiver.
        int id = 9000;
        for (const Range& r : ranges)
            data->Execute(QStringLiteral("insert into RxFreq (RxFreqID, RxID, FixedFreq, FixedFreqInd, LowTuned, HighTuned) "
                                         "values (%1, %2, %3, %4, %5, %6)")
                              .arg(++id)
                              .arg(rx)
                              .arg(r.fixed ? r.low : 0)
                              .arg(r.fixed ? 1 : 0)
                              .arg(r.fixed ? 0 : r.low)
                              .arg(r.fixed ? 0 : r.high));
        // A mode on a single frequency is stored with a HighFreq of 0, as the callers below pass
        // it.
        data->Execute(QStringLiteral("update RequestedModes set LowFreq = %1, HighFreq = %2 where ReqModeID = 6").arg(low).arg(high));
    }
    // Runs the test on one mode of a certification (3 unless given).
    QStringList RunOnMode(qint32 mode, const QString& test, qint32 certification = 3)
    {
        // Findings reads the result table, so rows of an earlier call in the same test would be
        // taken for those of this one.
        data->Execute(QStringLiteral("delete * from ComplianceResult"));
        auto check = Evaluator(QStringLiteral("CertificationID = %1").arg(certification));
        // The qualifying condition narrows the run to one mode. WARNING is the severity of the
        // check itself, so a finding with another severity shows that the function chose its own.
        Define(*check, QStringLiteral("RequestedMode"), QStringLiteral("[RequestedModes.ReqModeID] = %1").arg(mode), test,
               QStringLiteral("WARNING"));
        check->ExecuteComplianceCheck();
        EXPECT_EQ(LeftoverTables(), 0);
        return Findings();
    }
    // The curve has a single segment, from 0 up to but not including 1000000000, in which dB must
    // not exceed y. As y is stored as formula text, callers can also pass one that cannot be
    // loaded or that fails when evaluated. The texts are put between quotes unchanged, so they
    // must not contain an apostrophe.
    void AddStdCurve(qint32 id, const QString& name, const QString& y, const QString& severity)
    {
        data->Execute(QStringLiteral("insert into StdCurve (StdCurveID, Name, Entities) values (%1, '%2', 'RFFundamentalCurve')")
                          .arg(id)
                          .arg(name));
        // The segment takes the curve's ID as its own, which is enough as long as a curve has one
        // segment.
        data->Execute(QStringLiteral("insert into StdCurveSegment (StdCurveSegmentID, StdCurveID, XLow, XLowOp, XVariable, "
                                     "XHighOp, XHigh, YVariable, YOp, Y, Severity) values (%1, %1, '0', '<=', 'Fd', '<', "
                                     "'1000000000', 'dB', '<=', '%2', '%3')")
                          .arg(id)
                          .arg(y, severity));
    }
};

// The function joins a receiver's ranges before it compares them with the mode. Ranges one unit
// apart count as touching: 100 to 200 and 201 to 300 cover a mode from 150 to 250. With 202 as the
// second start, 201 is not covered and the mode is reported.
TEST_F(ComplianceFunctions, ReceiversMustCoverTheirMode)
{
    // The finding is placed at the link and is a NOTE, although the check itself asks for WARNING
    // at the requested mode.
    const QString link = QStringLiteral("Link|LinkID = 6|NOTE");
    struct Case {
        const char* what;
        std::vector<Range> ranges;
        // A high of 0 stands for a single frequency and not for a range that ends at 0. The fixed
        // frequency 100 therefore meets both 100 with 0 and 100 to 100, but not 100 to 101.
        double low, high;
        bool reported;
    } cases[] = {
        {"touching ranges", {{100, 200, false}, {201, 300, false}}, 150, 250, false},
        {"overlapping ranges", {{100, 200, false}, {150, 300, false}}, 120, 250, false},
        {"a gap", {{100, 200, false}, {202, 300, false}}, 150, 250, true},
        {"a fixed frequency, single-frequency mode", {{100, 100, true}}, 100, 0, false},
        {"a fixed frequency, mode up to it", {{100, 100, true}}, 100, 100, false},
        {"a fixed frequency, wider mode", {{100, 100, true}}, 100, 101, true},
        {"no receiver frequency", {}, 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiverRanges(c.ranges, c.low, c.high);
        // The database keeps the ranges of the case before, which is why they are set again ahead
        // of every run.
        EXPECT_EQ(RunOnMode(6, QStringLiteral("{RXFREQTEST}")), c.reported ? QStringList{link} : QStringList{});
    }
}

TEST_F(ComplianceFunctions, EachModeIsMeasuredAgainstTheReceiversOfItsOwnLinkEquipment)
{
    // Modes 7, 9 and 10 are received by receiver 5 (9 and 10 on one link equipment), mode 8 by
    // receiver 3. Receiver 5 hears mode 7's and mode 9's frequency only; receiver 3 hears mode 8's.
    data->Execute(QStringLiteral("delete from RxFreq where RxID in (3, 5)"));
    // The fixed frequency is that of modes 7 and 9, so of the modes at receiver 5 only mode 10 is
    // left unheard.
    data->Execute(QStringLiteral("insert into RxFreq (RxFreqID, RxID, FixedFreq, FixedFreqInd, LowTuned, HighTuned) "
                                 "values (9101, 5, 155475000, True, 0, 0)"));
    data->Execute(QStringLiteral("insert into RxFreq (RxFreqID, RxID, FixedFreq, FixedFreqInd, LowTuned, HighTuned) "
                                 "values (9102, 3, 0, False, 150000000, 151000000)"));
    data->Execute(QStringLiteral("delete * from ComplianceResult"));
    auto check = Evaluator(QStringLiteral("CertificationID = 3"));
    // All four modes are tested in one run. If the receivers were pooled, or if mode 9 could
    // answer for mode 10 on their shared link equipment, the expected finding at link 9 would be
    // lost or others would join it.
    Define(*check, QStringLiteral("RequestedMode"), QStringLiteral("[RequestedModes.ReqModeID] in (7, 8, 9, 10)"),
           QStringLiteral("{RXFREQTEST}"), QStringLiteral("WARNING"));
    check->ExecuteComplianceCheck();
    EXPECT_EQ(Findings(), QStringList{QStringLiteral("Link|LinkID = 9|NOTE")});
}

TEST_F(ComplianceFunctions, CurveTestCombinesStandardCurvesBySetOperator)
{
    // The limits are chosen so that the levels on the measured curve do not matter: -300 dB is
    // always exceeded and 100 dB never. The two curves that fail differ in severity, which shows
    // whose severity a combined test takes over.
    AddStdCurve(901, QStringLiteral("Never met"), QStringLiteral("-300"), QStringLiteral("WARNING"));
    AddStdCurve(902, QStringLiteral("Never met either"), QStringLiteral("-300"), QStringLiteral("FAILURE"));
    AddStdCurve(903, QStringLiteral("Always met"), QStringLiteral("100"), QStringLiteral("FAILURE"));
    AddStdCurve(904, QStringLiteral("Cannot be loaded"), QStringLiteral("(("), QStringLiteral("FAILURE"));
    auto run = [&](const QString& test) {
        data->Execute(QStringLiteral("delete * from ComplianceResult"));
        auto check = Evaluator();
        // The check is given FAILURE, so a WARNING among the findings must come from the standard
        // curve's segment.
        Define(*check, QStringLiteral("RequestedMode"), QStringLiteral("[RequestedModes.ReqModeID] = 7"), test,
               QStringLiteral("FAILURE"));
        // The links are set after the check is defined and before it runs. A curve that is named
        // in the test but has no link would end in a SYNTAX ERROR and not in a comparison.
        check->SetStdCurveIDs({{QStringLiteral("Never met"), 901}, {QStringLiteral("Never met either"), 902},
                               {QStringLiteral("Always met"), 903}, {QStringLiteral("Cannot be loaded"), 904}});
        check->ExecuteComplianceCheck();
        EXPECT_EQ(LeftoverTables(), 0);
        // Rows with the error flag set say that compliance could not be determined. They are left
        // out here.
        return Findings(QStringLiteral("ErrorFlag = False"));
    };
    // The curve is found although its name is written in other letter case than in the link.
    const QStringList single = run(QStringLiteral("{CURVETEST never MET}"));
    ASSERT_FALSE(single.isEmpty());
    EXPECT_TRUE(single.first().endsWith(QStringLiteral("|WARNING")));
    EXPECT_TRUE(run(QStringLiteral("{CURVETEST Always met}")).isEmpty());

    const QStringList both = run(QStringLiteral("{CURVETEST UNION;Never met;Never met either}"));
    // A union does not double a finding that both curves give. The number stays that of one curve,
    // and the higher severity, FAILURE, wins over WARNING.
    ASSERT_EQ(both.size(), single.size());
    EXPECT_TRUE(both.first().endsWith(QStringLiteral("|FAILURE")));
    EXPECT_EQ(run(QStringLiteral("{CURVETEST OR;Always met;Never met}")).size(), single.size());
    // The operators combine violations, not passes. An intersection needs the same fault under
    // both curves, and since Always met has none, nothing is left. With OR the fault under Never
    // met is enough.
    EXPECT_TRUE(run(QStringLiteral("{CURVETEST INTERSECT;Never met;Always met}")).isEmpty());
    // An operator with a single curve gives the same findings as the curve alone.
    EXPECT_EQ(run(QStringLiteral("{CURVETEST AND;Never met}")), single);
    // When the first curve of IFTHEN has no fault, a fault under the second is not reported.
    EXPECT_TRUE(run(QStringLiteral("{CURVETEST IFTHEN;Always met;Never met}")).isEmpty());

    // A curve that cannot be loaded is the check's own error, not a finding compliance cannot be
    // determined for: its row says so with the flag False, as every reader of the flag expects.
    const QStringList broken = run(QStringLiteral("{CURVETEST Cannot be loaded}"));
    ASSERT_EQ(broken.size(), 1);
    EXPECT_TRUE(broken.first().endsWith(QStringLiteral("|SYNTAX ERROR"))) << broken.first().toStdString();

    // Earlier messages are dropped, so the last one shown belongs to this run.
    dialogs.ClearShown();
    // An unknown operator does not end the test. The user is told, and the findings are those that
    // Never met gives on its own.
    EXPECT_EQ(run(QStringLiteral("{CURVETEST XOR;Never met;Always met}")), single);
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->text, QStringLiteral("Invalid logical operator XOR in clsComplianceCheck.MultiCurveTestUDF."));
}

// A curve name the check has no link for: the finding says whether the curve is gone (deleted
// since the check was saved, its link with it) or exists without being linked.
TEST_F(ComplianceFunctions, ACurveTestNamesACurveThatIsGoneAsGone)
{
    // This curve is stored but never linked to the check, unlike the name in the first case, which
    // has no row at all.
    AddStdCurve(906, QStringLiteral("Exists unlinked"), QStringLiteral("-300"), QStringLiteral("FAILURE"));
    struct Case {
        const char* curve;
        const char* says;
    } cases[] = {
        {"Deleted since", "The standard curve \"Deleted since\" that this compliance check uses no longer exists"},
        {"Exists unlinked", "The standard curve \"Exists unlinked\" is not linked to this compliance check."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        data->Execute(QStringLiteral("delete * from ComplianceResult"));
        auto check = Evaluator();
        Define(*check, QStringLiteral("RequestedMode"), QStringLiteral("[RequestedModes.ReqModeID] = 7"),
               QStringLiteral("{CURVETEST ") + QLatin1String(c.curve) + u'}', QStringLiteral("FAILURE"));
        check->ExecuteComplianceCheck();
        // Both cases give the same finding, so the message is what tells a user whether to restore
        // the curve or to link it.
        EXPECT_EQ(Findings(), QStringList{QStringLiteral("Certification|CertificationID = 3|SYNTAX ERROR")});
        const QString message = CStr(Scalar(QStringLiteral("select Message from ComplianceResult")));
        EXPECT_TRUE(message.contains(QLatin1String(c.says))) << message.toStdString();
    }
}

// A standard curve whose formula fails at run time stays unusable for the rest of the run: the
// checks after the failing one report its error instead of testing with it.
TEST_F(ComplianceFunctions, ACurveThatFailsAtRunTimeIsTheLaterChecksErrorToo)
{
    // The formula has correct syntax and loads, but its divisor is 0 for every Fd, so the failure
    // comes when a value is computed.
    AddStdCurve(905, QStringLiteral("Fails at run time"), QStringLiteral("1/(Fd-Fd)"), QStringLiteral("FAILURE"));
    data->Execute(QStringLiteral("delete * from ComplianceResult"));
    auto check = Evaluator();
    // Both checks run on one evaluator, since the memory of the failed curve is what is tested.
    // The results are not cleared in between and are told apart by the check's ID.
    for (const qint32 id : {911, 912}) {
        Define(*check, QStringLiteral("RequestedMode"), QStringLiteral("[RequestedModes.ReqModeID] = 7"),
               QStringLiteral("{CURVETEST Fails at run time}"), QStringLiteral("FAILURE"), id,
               QStringLiteral("Check %1").arg(id));
        check->SetStdCurveIDs({{QStringLiteral("Fails at run time"), 905}});
        check->ExecuteComplianceCheck();
    }
    // The first check meets the error while it is measuring. How many rows it writes, and for
    // which entity, is left open; they must all be errors.
    const QStringList first = Findings(QStringLiteral("ComplianceCheckID = 911"));
    ASSERT_FALSE(first.isEmpty());
    for (const QString& f : first)
        EXPECT_TRUE(f.endsWith(QStringLiteral("|SYNTAX ERROR"))) << f.toStdString();
    // The second check is stopped before it measures and gives one finding at the certification,
    // with the message of the original failure.
    EXPECT_EQ(Findings(QStringLiteral("ComplianceCheckID = 912")),
              QStringList{QStringLiteral("Certification|CertificationID = 3|SYNTAX ERROR")});
    const QString message = CStr(Scalar(QStringLiteral("select Message from ComplianceResult where ComplianceCheckID = 912")));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error in clsStdSpectralCurve.Test"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Evaluation error <1 / 0>"))) << message.toStdString();
    EXPECT_EQ(LeftoverTables(), 0);
}

TEST_F(ComplianceFunctions, CurveCompareReportsMissingCurveKinds)
{
    // Certification 1's fixed links: transmitter curves of the harmonic kind, no spurious emissions.
    data->Execute(QStringLiteral("delete from TxSpuriousEmCurve"));
    // With the second kind missing, every harmonic curve lacks its counterpart. There is one
    // finding per curve, placed at the curve itself.
    const QStringList missingSecond = RunOnMode(1, QStringLiteral("{CURVECOMPARE Harmonic;SpuriousEmission}"), 1);
    ASSERT_FALSE(missingSecond.isEmpty());
    for (const QString& f : missingSecond)
        EXPECT_TRUE(f.startsWith(QStringLiteral("Harmonic|TxHarmonicCurveID = "))) << f.toStdString();
    // The count by flag and message must equal the number of findings, so none of them is an
    // ordinary violation. The asterisk at the end of the pattern is the wildcard.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ComplianceResult where ErrorFlag = True and Message like "
                                   "'Compliance with this standard cannot be determined because a required curve, "
                                   "SpuriousEmission, is missing.*'")),
              missingSecond.size());

    // With the first kind missing there is no curve to report at, so the finding moves up to the
    // link and is a single one.
    EXPECT_EQ(RunOnMode(1, QStringLiteral("{CURVECOMPARE SpuriousEmission;Harmonic}"), 1),
              QStringList{QStringLiteral("Link|LinkID = 1|WARNING")});
    // The order of the kinds matters: the first is checked against the second as its limit. The
    // harmonics stay within the fundamental and give nothing, while the reverse order is reported.
    EXPECT_EQ(RunOnMode(1, QStringLiteral("{CURVECOMPARE Harmonic;RFFundamentalCurve}"), 1), QStringList{});
    // The fundamental rises above both harmonic curves of its transmitter: reported once.
    EXPECT_EQ(RunOnMode(1, QStringLiteral("{CURVECOMPARE RFFundamentalCurve;Harmonic}"), 1),
              QStringList{QStringLiteral("RFFundamentalCurve|TxFundamentalCurveID = 1|WARNING")});
    // A kind the function cannot read is reported as the check's error, at the certification.
    EXPECT_EQ(RunOnMode(1, QStringLiteral("{CURVECOMPARE Harmonic;Station}"), 1),
              QStringList{QStringLiteral("Certification|CertificationID = 1|SYNTAX ERROR")});
}

TEST_F(ComplianceFunctions, InBandIndicatorMustAgreeWithTheAllocation)
{
    // The present status of mode 6 as the allocation gives it.
    const QString classes = u'\'' + modKavloUtilities::GetStationClassesGivenLinkIDAndRadioService(6, QStringLiteral("Land Mobile"), data)
                                        .replace(u',', QStringLiteral("','")) + u'\'';
    const QString toa = dd->LatestToaSqlKey(QStringLiteral("J/F 12"));
    // Both ends of the range are the same frequency, as the mode has only one. The expected status
    // is computed from the data, so it follows the allocation table if that changes.
    const QString status = modKavloUtilities::AllocationStatus(toa, classes, QStringLiteral("Land Mobile"), 150775000, 150775000,
                                                               CDbl(Scalar(QStringLiteral("select NecessaryBW from TxEmDes where TxEmDesID = 6"))),
                                                               data);
    // The update below writes S for whatever is not PRI. Without this stop, a mode without
    // allocation would be marked as secondary and the cases would fail for a misleading reason.
    ASSERT_TRUE(status == QLatin1String("PRI") || status == QLatin1String("SEC")) << status.toStdString();
    const QString coupling = QStringLiteral("Coupling|CouplingID = 6|WARNING");

    // The mode is brought into agreement with its allocation first, which shows that the function
    // can stay silent.
    data->Execute(QStringLiteral("update RequestedModes set InBand = True, PrimarySecondary = '%1' where ReqModeID = 6")
                      .arg(status == QLatin1String("PRI") ? QStringLiteral("P") : QStringLiteral("S")));
    EXPECT_TRUE(RunOnMode(6, QStringLiteral("{CHECKMODEINBANDINDICATORS}")).isEmpty());

    // The mode now denies being in band while the allocation says that it is. This state stays for
    // all the cases, because RunOnMode clears nothing but results.
    data->Execute(QStringLiteral("update RequestedModes set InBand = False where ReqModeID = 6"));
    struct Case {
        const char* call;
        bool reported;
    } cases[] = {{"{CHECKMODEINBANDINDICATORS}", true},
                 {"{CHECKMODEINBANDINDICATORS IN-BAND}", true},
                 {"{CHECKMODEINBANDINDICATORS OUT-OF-BAND}", false},
                 {"{CHECKMODEINBANDINDICATORS NOT OUT-OF-BAND}", true},
                 {"{CHECKMODEINBANDINDICATORS NOT IN-BAND}", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(RunOnMode(6, QString::fromUtf8(c.call)), c.reported ? QStringList{coupling} : QStringList{});
    }
}

TEST_F(ComplianceFunctions, StationClassesMustShareTheAllocation)
{
    const QString test = QStringLiteral("{DETECTASSIGNMENTSOUTOFBAND}");
    EXPECT_TRUE(RunOnMode(6, test).isEmpty());   // one station class only
    // A second class on the same link and radio service gives the function something to compare.
    // The disagreement is reported at the coupling, not at the mode.
    data->Execute(QStringLiteral("insert into SelStnClasses (LineID, LinkID, RadioService, StationClassCode) values "
                                 "(4, 6, 'Land Mobile', 'ZZ')"));
    EXPECT_EQ(RunOnMode(6, test), QStringList{QStringLiteral("Coupling|CouplingID = 6|WARNING")});
}
