// Transmitter page: maximum bit rate, modulation techniques, pre-emphasis (left column) and maximum
// modulation frequency, deviation ratio and pulse characteristics (right column).
#include "reports/ApplicationItems.h"

#include "reports/ReportValues.h"
#include "shared/modAdoUtilities.h"

namespace apppage {

namespace {

// The compliance form's page names the frequency-hopping types 3 and 4 not at all.
QString RadarTypeName(const Variant& code, bool everyType)
{
    if (IsNull(code) || IsEmpty(code))
        return QString();
    // Codes outside the list, 8 among them, give an empty name, and item 14 then leaves its value
    // line blank.
    switch (CLng(code)) {
    case 1: return QStringLiteral("Non-FM Pulse Radar");
    case 2: return QStringLiteral("FM Pulse Radar");
    case 3: return everyType ? QStringLiteral("FM Pulse Radar with Frequency Hopping") : QString();
    case 4: return everyType ? QStringLiteral("Non-FM Pulse Radar with Frequency Hopping") : QString();
    case 5: return QStringLiteral("CW Radar");
    case 6: return QStringLiteral("FM CW Radar");
    case 7: return QStringLiteral("Coded Pulse Radar");
    case 9: return QStringLiteral("Other");
    default: return QString();
    }
}

// Returns the value as stored instead of through Format, so that one-letter codes can be compared
// without a class marker in front of them.
QString StoredText(const RecordsetPtr& rows, const char* field)
{
    return reportvalue::Text(rows->Fields(QLatin1String(field)).Value()).trimmed();
}

// Two value slots of a right-column item at x 8000 and 10000; values beyond them go to the
// overflow page.
struct TwoSlots {
    RadioPage& page;
    double y;
    int item;
    QString name;
    int used = 0;
    // Left for the caller to read after its loop, so that one note is printed however many values
    // spilled over.
    bool overflowed = false;
    // Places values in the order they arrive: the first at x 8000, the second at 10000, the third
    // and later ones on the overflow page. The count goes on rising after the second, so a filled
    // slot is not printed over.
    void Add(const QString& text)
    {
        if (used < 2)
            page.Value(used == 0 ? 8000 : 10000, y, text);
        else {
            overflowed = true;
            page.AddOverflow(item, QString(), name, text);
        }
        ++used;
    }
};

} // namespace

// Builds the modulation rows on first use and keeps them, grouped by designator and in ModID order
// within one. Callers share a single cursor through rows, so each has to set the position before
// reading and cannot rely on where another left it.
ChildRows& RadioPage::Modulations()
{
    if (!m_modulations)
        m_modulations = std::make_unique<ChildRows>(
            *this,
            QStringLiteral("Select MD.* from ((Transmitter Tx inner join TxFreq Freq on Tx.TXID = Freq.TXID) "
                           "inner join TXEmDes ED on Freq.TxFreqID = ED.TxFreqID) "
                           "inner join TXModulations MD on ED.TxEmDesID = MD.TxEmDesID where Tx.TXID = ") +
                id + QStringLiteral(" ORDER BY MD.ModID"),
            QStringLiteral("TxEmDesID"));
    return *m_modulations;
}

// One pass over the modulations gathers what items 13 and 14 need: the highest bit rate, the kinds
// that occur and a class letter for each kind. The headings are placed downward from the current
// Y, so the calls have to stay in page order.
void ModulationItems(RadioPage& page)
{
    // A transmitter linked to several stations brings the same modulation back once per station.
    // The repeats do no harm, as the loop below keeps a maximum and a set of kinds rather than a
    // count.
    RecordsetPtr mods = page.Rows(
        QStringLiteral("select TxModulations.* from ((((( Certification "
                       "inner join Stations on Certification.CertificationID = Stations.CertificationID) "
                       "inner join StationTransmitter on Stations.StationID = StationTransmitter.StationID) "
                       "inner join Transmitter on StationTransmitter.TxID = Transmitter.TxID) "
                       "inner join TxFreq on Transmitter.TxID = TxFreq.TxID) "
                       "inner join TxEmDes on TxFreq.TxFreqID = TxEmDes.TxFreqID) "
                       "inner join TxModulations on TxEmDes.TxEmDesID = TxModulations.TxEmDesID "
                       "where Transmitter.TXID = ") +
        page.id + QStringLiteral(" ORDER BY TxModulations.ModID"));
    const QString radarComm = StoredText(page.equipment, "TXRadarComm");
    const QString table = QStringLiteral("TxModulations");

    // Item 13.
    page.Bold(true);
    page.MoveY(100);
    const double y13 = page.Y();
    page.Label(500, y13, QStringLiteral("13.  MAXIMUM BIT RATE"));
    double best = 0;
    QString bestText;
    QString kindsSeen;
    // Indexed like kind: 0 for A, 1 for D, 2 for P. The letters start at "U" and are replaced by
    // what HigherClassLetter returns as records of that kind come by.
    QString kindLetter[3] = {QStringLiteral("U"), QStringLiteral("U"), QStringLiteral("U")};
    for (; !mods->IsEOF(); mods->MoveNext()) {
        const QString typeText = page.Format(table, QStringLiteral("ModulationType"), mods);
        const QString kind = StoredText(mods, "ModulationType").toUpper();
        // Bit rates count just when the equipment is marked C and the modulation is digital or
        // pulse. Its own rate and its chip rate compete: a DigBitRate of 9600 beside a
        // SpreadSpecChipRate of 1000000 prints the chip rate.
        if (Same(radarComm, "C") && (kind == u"D" || kind == u"P")) {
            for (const char* field : {kind == u"D" ? "DigBitRate" : "PulseBitRate", "SpreadSpecChipRate"}) {
                const QString f = QLatin1String(field);
                // The stored numbers are compared, not the formatted texts. The test is strict, so
                // among equal rates the first in ModID order supplies the printed text, and zero
                // or negative rates print nothing.
                if (NonZero(mods, f) && CDbl(mods->Fields(f).Value()) > best) {
                    best = CDbl(mods->Fields(f).Value());
                    bestText = page.Format(table, f, mods);
                }
            }
        }
        const int k = kind == u"A" ? 0 : kind == u"D" ? 1 : kind == u"P" ? 2 : -1;
        // Another kind has no class letter slot and no word in item 14, so it is passed over.
        if (k < 0)
            continue;
        kindLetter[k] = HigherClassLetter(kindLetter[k], ClassLetterOf(typeText));
        if (!kindsSeen.contains(kind))
            kindsSeen += kind;
    }
    if (best > 0)
        page.Value(500, y13 + 200, bestText);
    page.SetY(y13 + 450);
    page.Bold(true);
    page.HalfRule(page.Y());

    // Item 14.
    const double y14 = page.Y() + 100;
    page.Label(500, y14, QStringLiteral("14.  MODULATION TECHNIQUES AND CODING"));
    if (Same(radarComm, "R")) {
        // The first loop left the recordset at its end, so it has to be rewound to be read again.
        // The count is checked before that, and an empty set prints "None".
        if (mods->RecordCount() <= 0) {
            page.Value(500, y14 + 200, QStringLiteral("None"));
        } else {
            mods->MoveFirst();
            // Just the first modulation's radar type is shown. The page.whole flag decides whether
            // the frequency-hopping types 3 and 4 have a name.
            const QString name = RadarTypeName(mods->Fields(QStringLiteral("RadarType")).Value(), page.whole);
            if (!name.isEmpty())
                page.Value(500, y14 + 200, name);
        }
    } else {
        const char* words[] = {") Analog", ") Digital", ") Pulse"};
        const QString kinds = QStringLiteral("ADP");
        QStringList parts;
        // Running over "ADP" fixes the printed order whatever order the kinds were met in:
        // kindsSeen "DA" with both letters at "U" prints "(U) Analog, (U) Digital".
        for (int k = 0; k < 3; ++k)
            if (kindsSeen.contains(kinds.at(k)))
                parts << u'(' + kindLetter[k] + QLatin1String(words[k]);
        if (!parts.isEmpty())
            page.Value(500, y14 + 200, parts.join(QStringLiteral(", ")));
    }
    page.SetY(y14 + 450);
    page.Bold(true);
    page.HalfRule(page.Y());

    // Item 16: two boxes no field fills.
    const double y16 = page.Y() + 100;
    page.Label(500, y16, QStringLiteral("16.  PRE-EMPHASIS"));
    page.Box(1400, y16 + 300);
    page.Box(2600, y16 + 300);
    page.Label(1800, y16 + 400, QStringLiteral("a.  YES"));
    page.Label(3100, y16 + 400, QStringLiteral("b.  NO"));
    page.SetY(y16 + 650);
    page.HalfRule(page.Y());
    modAdoUtilities::ReleaseRecordset(mods);
}

// Fills items 15, 17 and 18 from the transmitter's modulations. Item 15 follows the designators
// through the shared rows, while items 17 and 18 read one separate recordset in plain ModID order.
// Without designators the headings and rules are still drawn and the values stay blank.
void ModulationFrequencyItems(RadioPage& page)
{
    const QString table = QStringLiteral("TxModulations");
    RecordsetPtr designators = page.designators;
    const bool hasDesignators = designators && designators->RecordCount() > 0;

    // Item 15.
    const double y15 = 6200;
    page.Label(6100, y15, QStringLiteral("15. MAXIMUM MODULATION FREQUENCY"));
    TwoSlots frequencies{page, y15 + 200, 15, QStringLiteral("MAXIMUM MODULATION FREQUENCY")};
    if (hasDesignators) {
        ChildRows& modulations = page.Modulations();
        const RecordsetPtr& mods = modulations.rows;
        for (designators->MoveFirst(); !designators->IsEOF(); designators->MoveNext()) {
            for (long position : modulations.Of(designators->Fields(QStringLiteral("TxEmDesID")).Value())) {
                mods->SetAbsolutePosition(position);
                const QString kind = StoredText(mods, "ModulationType");
                // An analog modulation, or one with no type stored, keeps its frequency in
                // AngleMaxMod; the other types keep it in MaxModFreq.
                const QString field = kind.isEmpty() || Same(kind, "A") ? QStringLiteral("AngleMaxMod") : QStringLiteral("MaxModFreq");
                if (NonZero(mods, field))
                    frequencies.Add(page.Format(table, field, mods));
            }
        }
    }
    if (frequencies.overflowed)
        page.OverflowNote(9500, y15);
    page.SetY(y15 + 450);
    page.Bold(true);
    page.RightRule(page.Y());

    // Item 17.
    const double y17 = page.Y() + 100;
    if (page.whole)
        page.Label(6100, y17, QStringLiteral("17.  DEVIATION RATIO"));
    else
        page.Bold(true);
    page.SetY(y17);
    // Declared outside the block because item 18 reads the same rows again. It stays null when
    // there are no designators, which is why the later uses test it.
    RecordsetPtr mods;
    if (hasDesignators) {
        mods = page.Rows(QStringLiteral("Select MD.* from ((Transmitter Tx inner join TxFreq Freq on Tx.TXID = Freq.TXID) "
                                        "inner join TXEmDes ED on Freq.TxFreqID = ED.TxFreqID) "
                                        "inner join TXModulations MD on ED.TxEmDesID = MD.TxEmDesID where Tx.TXID = ") +
                         page.id + QStringLiteral(" ORDER BY MD.ModID"));
        page.SetY(y17 + 200);
        TwoSlots ratios{page, y17 + 200, 17, QStringLiteral("DEVIATION RATIO")};
        for (; !mods->IsEOF(); mods->MoveNext())
            for (const char* field : {"DeviationRatio", "AngleDevRatio"})
                if (NonZero(mods, QLatin1String(field)))
                    ratios.Add(page.Format(table, QLatin1String(field), mods));
        if (ratios.overflowed)
            page.OverflowNote(9500, y17);
    }
    page.SetY(page.Y() + 250);
    page.Bold(true);
    page.RightRule(page.Y());

    // Item 18.
    const double y18 = page.Y() + 100;
    page.Label(6100, y18, QStringLiteral("18.  PULSE CHARACTERISTICS"));
    const char* rows[] = {"a.  RATE", "b.  WIDTH", "c.  RISE TIME", "d.  FALL TIME", "e.  COMP RATIO"};
    // Runs parallel to the captions above, and the index also gives the overflow letter: 1 is "b.
    // WIDTH", PulseWidth and "b". The compression ratio has to stay last, because the test below
    // looks at the first four entries.
    const char* fields[] = {"PulseRepRate", "PulseWidth", "PulseRiseTime", "PulseFallTime", "PulseCompRatio"};
    for (int i = 0; i < 5; ++i) {
        page.RightRule(y18 + 250 + 350 * i);
        page.Label(6100, y18 + 350 + 350 * i, QLatin1String(rows[i]));
    }
    page.RightRule(y18 + 2000);
    if (hasDesignators && mods && mods->RecordCount() > 0) {
        int counter = 1;
        bool overflowed = false;
        // Item 17 has read these rows to the end, hence the rewind.
        for (mods->MoveFirst(); !mods->IsEOF(); mods->MoveNext()) {
            bool counts = false;
            // A modulation takes a column just when it has a rate, width, rise time or fall time.
            // One that has nothing but a compression ratio is skipped and uses up no column.
            for (int i = 0; i < 4; ++i)
                counts = counts || HasValue(mods, QLatin1String(fields[i]));
            if (!counts)
                continue;
            if (counter <= 2) {
                for (int i = 0; i < 5; ++i)
                    if (HasValue(mods, QLatin1String(fields[i])))
                        page.Value(counter == 1 ? 8000 : 10000, y18 + 350 + 350 * i,
                                   page.Format(table, QLatin1String(fields[i]), mods));
            } else {
                overflowed = true;
                // The five letters are written for a spilled modulation even where a field is
                // missing, with a blank as its text, so that its lines a to e stay together as one
                // complete group.
                for (int i = 0; i < 5; ++i)
                    page.AddOverflow(18, QString(QChar(u'a' + i)), QStringLiteral("PULSE CHARACTERISTICS"),
                                     HasValue(mods, QLatin1String(fields[i])) ? page.Format(table, QLatin1String(fields[i]), mods)
                                                                            : QStringLiteral(" "));
            }
            ++counter;
        }
        if (overflowed)
            page.OverflowNote(9500, y18);
    }
    if (mods)
        modAdoUtilities::ReleaseRecordset(mods);
    // The page's designators are given up here, so items that walk them, such as
    // EmissionBandwidth, have to run before this function.
    modAdoUtilities::ReleaseRecordset(page.designators);
    page.SetY(y18 + 2000);
    page.Bold(true);
}

} // namespace apppage
