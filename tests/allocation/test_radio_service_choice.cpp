// The chooser of a link's radio services and station classes: what it offers and what OK stores.
#include "ToaFixture.h"

#include "allocation/RadioServiceChoice.h"

// Takes stored links of the demo data through the chooser. Load builds a matrix of station classes
// by radio services for one link: box tells what the table's rules allow, stored what
// SelStnClasses holds. StoreChoice writes the ticks back as the link's classes and the chosen
// services as the line's, and removes the couplings of a link that changed. Ticks are indexed by
// class, then service, and sized from the loaded matrix. StoreChoice may ask questions, so a test
// queues its answers before the call.
class ChoiceTest : public ToaTest {
protected:
    // Classes are stored by link but services by line, so StoreChoice needs both ids.
    qint64 LineOf(qint64 link) { return Scalar(QStringLiteral("select LineID from Links where LinkID = %1").arg(link)).toLongLong(); }
    QString Toa() { return QStringLiteral("ToaID = %1").arg(demoToaId); }
    // A name that isn't in the matrix gives -1, which must not be used as an index.
    static int Col(const RadioServiceChoice::Matrix& m, const QString& s) { return int(m.services.indexOf(s)); }
    static int Row(const RadioServiceChoice::Matrix& m, const QString& c) { return int(m.classes.indexOf(c)); }
    // The first demo link that stores the class under the service, with its stations' names.
    qint64 StoredLink(const QString& service, const QString& cls)
    {
        // min() over no rows still returns one row, holding null, which becomes 0; a result above
        // 0 therefore means that a link was found.
        return Scalar("select min(LinkID) from SelStnClasses where RadioService = '" + service +
                      "' and StationClassCode = '" + cls + "'").toLongLong();
    }
};

TEST_F(ChoiceTest, OffersWhatTheTableAllowsWithTheStoredChoiceTicked)
{
    const qint64 link = StoredLink("Land Mobile", "FB");
    ASSERT_GT(link, 0);
    const auto m = RadioServiceChoice::Load(data, link, Toa());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->internalErrors, 0);
    const int s = Col(*m, "Land Mobile");
    const int r = Row(*m, "FB");
    ASSERT_GE(s, 0);
    ASSERT_GE(r, 0);
    EXPECT_TRUE(m->box[r][s]);
    EXPECT_TRUE(m->stored[r][s]);
    EXPECT_TRUE(m->storedService[s]);
    // Every box is a rule of the table for the link's pair of station types.
    for (int i = 0; i < m->classes.size(); ++i)
        for (int j = 0; j < m->services.size(); ++j)
            EXPECT_EQ(m->box[i][j], Count("RSStnClass where ToaID = " + QString::number(demoToaId) + " and StnType1 = '" +
                                          m->fromType + "' and StnType2 = '" + m->toType + "' and RadioService = '" +
                                          m->services[j] + "' and StationClassCode = '" + m->classes[i] + "'") > 0);
    // No key of a table of allocation: nothing is queried.
    TakeMessages();
    EXPECT_FALSE(RadioServiceChoice::Load(data, link, QString()));
    // A key with more than the plain ToaID condition is refused like an empty one.
    EXPECT_FALSE(RadioServiceChoice::Load(data, link, "ToaID = 1 or 1=1"));
}

TEST_F(ChoiceTest, StoredRowsOutsideTheMatrixAreReported)
{
    const qint64 link = StoredLink("Land Mobile", "FB");
    const qint64 line = LineOf(link);
    // Neither the service nor the class is in the matrix, so this row has no cell to show as
    // ticked.
    data->Execute(QStringLiteral("insert into SelStnClasses (LineID, LinkID, RadioService, StationClassCode) values (%1, %2, 'Gone', 'ZZ')")
                      .arg(line).arg(link));
    // Clears the earlier messages, so that the list compared below holds only what Load shows.
    TakeMessages();
    const auto m = RadioServiceChoice::Load(data, link, Toa());
    ASSERT_TRUE(m);
    // The stray row is counted and reported, but Load still returns the matrix.
    EXPECT_EQ(m->internalErrors, 1);
    EXPECT_EQ(TakeMessages(), QStringList{"Internal error in frmSelectRadioServiceAndStationClass.Setup"});
}

TEST_F(ChoiceTest, LonerRuleRefusesAndWritesNothing)
{
    const qint64 link = StoredLink("Fixed", "FX");
    ASSERT_GT(link, 0);
    // Give FX company in its column so that it stays a loner.
    auto m0 = RadioServiceChoice::Load(data, link, Toa());
    ASSERT_TRUE(m0);
    data->Execute(QStringLiteral("insert into RSStnClass (RSStnClassID, ToaID, StnType1, StnType2, RadioService, StationClassCode) "
                                 "values (99001, %1, '%2', '%3', 'Fixed', 'FB')")
                      .arg(demoToaId).arg(m0->fromType, m0->toType));
    // m0 served to learn the link's two station types for the new rule. It was read before the
    // insert, so the matrix is loaded again to include that rule.
    const auto m = RadioServiceChoice::Load(data, link, Toa());
    ASSERT_TRUE(m);
    const int s = Col(*m, "Fixed");
    ASSERT_TRUE(m->loner[Row(*m, "FX")]);
    // The link was picked because it stores FX under Fixed, so its stored ticks already hold the
    // loner; adding FB to the same column breaks the rule.
    RadioServiceChoice::Ticks ticks = m->stored;
    ticks[Row(*m, "FB")][s] = true;
    const QString expected = "If Station Class FX is checked, then no other Station Classes in the Fixed Radio Service column may be checked.";
    EXPECT_EQ(RadioServiceChoice::LonerViolation(*m, ticks, s), expected);
    const long before = Count("SelStnClasses");
    TakeMessages();
    QList<bool> chosen(m->services.size(), false);
    chosen[s] = true;
    // StoreChoice makes the same check itself: it shows the text LonerViolation gives and returns
    // false.
    EXPECT_FALSE(RadioServiceChoice::StoreChoice(data, dd.get(), LineOf(link), link, *m, chosen, ticks));
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    EXPECT_EQ(dialogs.Shown().last().title, "Loner Station Class");
    EXPECT_EQ(dialogs.Shown().last().text, expected);
    // The refusal has to come before any row is deleted or inserted.
    EXPECT_EQ(Count("SelStnClasses"), before);
}

TEST_F(ChoiceTest, OkStoresTicksAndRemovesCouplingsOfChangedLinks)
{
    const qint64 link = StoredLink("Land Mobile", "FB");
    const qint64 line = LineOf(link);
    const auto m = RadioServiceChoice::Load(data, link, Toa());
    ASSERT_TRUE(m);
    // Without couplings on the link there would be nothing for the first question to ask about.
    ASSERT_GT(Count(QStringLiteral("Couplings where LinkID = %1").arg(link)), 0);
    // An unapproved certification, whose timestamp any user may write.
    data->Execute(QStringLiteral("update Certification set Approved = 'Unapproved' where CertificationID in (select "
                                 "s.CertificationID from Stations s, Links l where l.LinkID = %1 and s.StationID = l.TxStationID)").arg(link));
    // The stamp is reached from the link through its transmitting station to that station's
    // certification.
    const QVariant stampBefore = Scalar(QStringLiteral("select Timestamp from Certification c, Stations s, Links l where "
                                                       "l.LinkID = %1 and s.StationID = l.TxStationID and c.CertificationID = s.CertificationID").arg(link));
    // Untick everything: the couplings question (Yes) and the reverse link's warning (OK) come first.
    RadioServiceChoice::Ticks none(m->classes.size(), QList<bool>(m->services.size(), false));
    QList<bool> chosen(m->services.size(), false);
    // The answers are used in the order they are queued, so Yes must come before OK.
    dialogs.Answer(vbYes);
    dialogs.Answer(vbOK);
    // Should the store fail, the lambda lists each dialog with its answer, which shows where the
    // queued answers went astray.
    ASSERT_TRUE(RadioServiceChoice::StoreChoice(data, dd.get(), line, link, *m, chosen, none))
        << [&] { QString t; for (const auto& r : dialogs.Shown()) t += r.kind + ": " + r.text + " -> " + r.answer.toString() + "\n"; return t.toStdString(); }();
    EXPECT_EQ(Count(QStringLiteral("SelStnClasses where LinkID = %1").arg(link)), 0);
    EXPECT_EQ(Count(QStringLiteral("SelRadioSrvc where LineID = %1 and RadioService = 'Land Mobile'").arg(line)), 0);
    EXPECT_EQ(Count(QStringLiteral("Couplings where LinkID = %1").arg(link)), 0);
    // Changing a link's classes must also stamp the certification it belongs to, though no field
    // of the certification itself was edited.
    EXPECT_NE(Scalar(QStringLiteral("select Timestamp from Certification c, Stations s, Links l where l.LinkID = %1 and "
                                    "s.StationID = l.TxStationID and c.CertificationID = s.CertificationID").arg(link)),
              stampBefore);
    // Tick the stored class again: the line's service and the link's class come back as rows.
    RadioServiceChoice::Ticks ticks = none;
    ticks[Row(*m, "FB")][Col(*m, "Land Mobile")] = true;
    // The two inputs are separate: chosen brings back the line's row in SelRadioSrvc, the tick the
    // link's row in SelStnClasses.
    chosen[Col(*m, "Land Mobile")] = true;
    // m still describes the rows as they were before the first store, yet the deleted ones must
    // come back. The couplings went with that store, so no answer is queued for them.
    ASSERT_TRUE(RadioServiceChoice::StoreChoice(data, dd.get(), line, link, *m, chosen, ticks));
    EXPECT_EQ(Count(QStringLiteral("SelStnClasses where LinkID = %1 and StationClassCode = 'FB'").arg(link)), 1);
    EXPECT_EQ(Count(QStringLiteral("SelRadioSrvc where LineID = %1 and RadioService = 'Land Mobile'").arg(line)), 1);
}

TEST_F(ChoiceTest, AnsweringNoWritesNothing)
{
    const qint64 link = StoredLink("Land Mobile", "FB");
    const auto m = RadioServiceChoice::Load(data, link, Toa());
    ASSERT_TRUE(m);
    // One sum over the three tables StoreChoice writes to, taken before the call and compared
    // after it.
    const long before = Count("SelStnClasses") + Count("Couplings") + Count("SelRadioSrvc");
    RadioServiceChoice::Ticks none(m->classes.size(), QList<bool>(m->services.size(), false));
    // Unticking everything on a link with couplings raises the question; No must end the store
    // with false, before the first write.
    dialogs.Answer(vbNo);
    EXPECT_FALSE(RadioServiceChoice::StoreChoice(data, dd.get(), LineOf(link), link, *m,
                                                 QList<bool>(m->services.size(), false), none));
    EXPECT_EQ(Count("SelStnClasses") + Count("Couplings") + Count("SelRadioSrvc"), before);
}
