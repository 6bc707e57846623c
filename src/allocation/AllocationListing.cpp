#include "allocation/AllocationListing.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

namespace AllocationListing {

QString CheckedKey(const ConnectionPtr& c, const QString& toaSqlKey)
{
    try {
        const QString key = clsDD_Dsp::CheckedTableKey(c, QStringLiteral("TableOfAllocation"), toaSqlKey);
        const Variant id = clsDD_Dsp::ExtractValueFromSqlKeyByName(key, QStringLiteral("ToaID"));
        if (IsEmpty(id) || IsNull(id) || !IsNumeric(id))
            return QString();
        return QStringLiteral("ToaID = ") + QString::number(CLng(id));
    } catch (const std::exception&) {
        return QString();
    }
}

bool Prepare(const ConnectionPtr& c, const QString& key)
{
    const QString id = QString::number(CLng(clsDD_Dsp::ExtractValueFromSqlKeyByName(key, QStringLiteral("ToaID"))));
    const Variant stamp = modAdoUtilities::ScalarQuery(c, QStringLiteral("select Timestamp from TableOfAllocation where ") + key);
    try {
        RecordsetPtr rs = c->Execute(QStringLiteral("select * from HelpFreqAllocTable"));
        if (!rs->IsEOF() && rs->Fields().Count() > 0 &&
            rs->Fields(rs->Fields().Count() - 1).Name().compare(QLatin1String("StnType2"), Qt::CaseInsensitive) == 0 &&
            QStringLiteral("ToaID = ") + modAdoUtilities::SqlLiteral(rs->Fields(QStringLiteral("ToaID")).Value()) == key &&
            !IsNull(stamp) && CDate(rs->Fields(QStringLiteral("Timestamp")).Value()) == CDate(stamp))
            return false;
    } catch (const std::exception&) {
        // no listing yet, or one of an older layout: rebuilt below
    }
    modAdoUtilities::DropTable(QStringLiteral("TmpHelpFreqAllocTable"), c);
    modAdoUtilities::DropTable(QStringLiteral("TmpHelpFreqAllocRules"), c);
    modAdoUtilities::DropTable(QStringLiteral("HelpFreqAllocTable"), c);
    // The table's station-class rules first, indexed by class code: the stored rules are indexed
    // by ToaID alone, and the engine would read all of the table's rules for every band's class.
    c->Execute(QStringLiteral("select * into temp.TmpHelpFreqAllocRules from (select RadioService, StationClassCode, "
                              "StnType1, StnType2 from RSStnClass where ToaID = %1)")
                   .arg(id));
    c->ExecuteNative(QStringLiteral("CREATE INDEX temp.TmpHelpFreqAllocRules_Class ON TmpHelpFreqAllocRules "
                                    "(StationClassCode)"));
    // The four-way join once per table and version; the band rows of one table only.
    c->Execute(QStringLiteral(
                   "select * into temp.TmpHelpFreqAllocTable from (select distinct t5.ToaID, t5.Timestamp, t4.LowFreq, "
                   "t4.HighFreq, t4.AllocationSeq, t4.LowFreq/1000000 as LFreq, t4.HighFreq/1000000 as HFreq, "
                   "t1.RadioService, t1.StationClassCode, t2.Name, t1.StnType1, t1.StnType2 from TmpHelpFreqAllocRules t1, "
                   "StationClass t2, AllocationStationClass t3, AllocationFrequency t4, TableOfAllocation t5 where "
                   "t2.ToaID = %1 and t3.ToaID = %1 and t4.ToaID = %1 and t5.ToaID = %1 and "
                   "t2.StationClassCode = t1.StationClassCode and t3.StationClassCode = t1.StationClassCode and "
                   "t4.AllocationSeq = t3.AllocationSeq)")
                   .arg(id));
    modAdoUtilities::DropTable(QStringLiteral("TmpHelpFreqAllocRules"), c);
    c->Execute(QStringLiteral(
        "select * into HelpFreqAllocTable from (select t1.ToaID, t1.Timestamp, t1.LowFreq, t1.HighFreq, t1.LFreq, "
        "t1.HFreq, t1.RadioService, IIf(t2.PrimarySecondary = 'S', 'SEC', IIf(t2.PrimarySecondary = 'P', 'PRI', '')) "
        "as PrimarySecondary, t1.StationClassCode, t1.Name, t1.StnType1, t1.StnType2 from TmpHelpFreqAllocTable t1 left "
        "outer join AllocationRadioService t2 on t1.ToaID = t2.ToaID and t1.AllocationSeq = t2.AllocationSeq and "
        "t1.RadioService = t2.RadioService order by t1.LowFreq, t1.HighFreq, t1.RadioService, t1.StationClassCode, "
        "t1.StnType1, t1.StnType2)"));
    modAdoUtilities::DropTable(QStringLiteral("TmpHelpFreqAllocTable"), c);
    return true;
}

QStringList Fields(const Shown& shown)
{
    QStringList f;
    if (!shown.hideFreqs)
        f << QStringLiteral("LowFreq") << QStringLiteral("HighFreq") << QStringLiteral("LFreq") << QStringLiteral("HFreq");
    f << QStringLiteral("RadioService");
    if (!shown.hideFreqs)
        f << QStringLiteral("PrimarySecondary");
    if (!shown.hideStationClasses)
        f << QStringLiteral("StationClassCode") << QStringLiteral("Name");
    if (!shown.hideStationTypes)
        f << QStringLiteral("StnType1") << QStringLiteral("StnType2");
    return f;
}

QStringList Headings(const Shown& shown)
{
    QStringList h;
    if (!shown.hideFreqs)
        h << QStringLiteral("LowFreq") << QStringLiteral("HighFreq") << QStringLiteral("Low Freq (MHz)")
          << QStringLiteral("High Freq (MHz)");
    h << QStringLiteral("Radio Service");
    if (!shown.hideFreqs)
        h << QStringLiteral("PRI/SEC");
    if (!shown.hideStationClasses)
        h << QStringLiteral("Stn Class Code") << QStringLiteral("Station Class");
    if (!shown.hideStationTypes)
        h << QStringLiteral("FROM Station") << QStringLiteral("TO Station");
    return h;
}

RecordsetPtr Query(const ConnectionPtr& c, const Shown& shown)
{
    const QString list = Fields(shown).join(QStringLiteral(", "));
    return c->Execute(QStringLiteral("select distinct ") + list + QStringLiteral(" from HelpFreqAllocTable  order by ") + list);
}

}  // namespace AllocationListing
