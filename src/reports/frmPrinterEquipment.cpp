// The equipment roads of the page driver: the application form pages of every transmitter,
// receiver and antenna of a certification, each with its overflow page, and the printout of one
// piece of equipment on its own.
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

using namespace reportkind;

using reportvalue::Text;

namespace {

// One row of the table that lets a single loop in EquipmentSections serve all three sorts of
// equipment. The strings go into the SQL as they stand, linkField naming the column on the link
// table and keyField the column on the equipment's own table.
struct EquipmentKind {
    const char* logicalRecord;
    const char* table;
    const char* link;
    const char* linkField;
    const char* keyField;
    const char* pageKind;
    const char* pageType;
    const char* nomenclature;
};

// The order is fixed: EquipmentSections pairs these rows by position with its flags and tests the
// same index to pick the page routine, the overflow order and the security value. Moving a row
// here means changing all of those places.
const EquipmentKind Kinds[] = {
    {"Transmitter", "Transmitter", "StationTransmitter", "TXID", "TxID", "TX", "1494 Transmitter Pages", "TxNomenclature"},
    {"Receiver", "Receiver", "StationReceiver", "RXID", "RxID", "RX", "1494 Receiver Pages", "RxNomenclature"},
    {"Antenna", "Antenna", "StationAntenna", "AntID", "AntID", "ANT", "1494 Antenna Pages", "AntNomenclature"},
};


} // namespace

// Prints one page set for each piece of equipment of the certification, one kind after another.
// When the driver stands on a single equipment record, that record alone is printed and stopped
// comes back true, so that the caller can end the run.
void frmPrinter::EquipmentSections(const RecordsetPtr& tmpIndex, const QString& printoutKind, bool& stopped)
{
    stopped = false;
    // Same order as Kinds. Transmitter pages have a second way in: where the profile allows it, a
    // printoutKind of Transmitter selects them even if TXPages is off.
    const bool flags[] = {TXPages || (m_profile->transmitterKindSelectsPages && Is(printoutKind, "Transmitter")),
                          RXPages, AntPages};
    // Read once before the loop, so every page is measured against the same floor.
    const int classIndex = ClassIndexOfRecord;
    for (int k = 0; k < 3; ++k) {
        if (!flags[k])
            continue;
        const EquipmentKind& kind = Kinds[k];
        const QString logicalRecord = QLatin1String(kind.logicalRecord);
        if (Is(LogicalRecordName(), kind.logicalRecord)) {
            PrintSingleEquipment(LegacyDataId, tmpIndex);
            stopped = true;
            return;
        }
        // Emptied once for each kind and not for each row, so the dictionary calls for the rows
        // below can still share what they load.
        m_dd->ClearAllCaches();
        const QString table = QLatin1String(kind.table);
        // The joins run from the certification through its stations to the link table and on to
        // the equipment. One transmitter used at three stations comes back three times, and
        // distinct folds that into one row and so one page set.
        const QString sql = QStringLiteral("select distinct ") + table + QStringLiteral(".* from ") +
                            QStringLiteral("(( Certification ") +
                            QStringLiteral("inner join Stations on Certification.CertificationID = Stations.CertificationID) ") +
                            QStringLiteral("inner join ") + QLatin1String(kind.link) + QStringLiteral(" on Stations.StationID = ") +
                            QLatin1String(kind.link) + QStringLiteral(".StationID) ") + QStringLiteral("inner join ") + table +
                            QStringLiteral(" on ") + QLatin1String(kind.link) + u'.' + QLatin1String(kind.linkField) +
                            QStringLiteral(" = ") + table + u'.' + QLatin1String(kind.keyField) +
                            QStringLiteral(" where Certification.CertificationID = ") +
                            modAdoUtilities::SqlLiteral(CertificationId);
        RecordsetPtr rows = modAdoUtilities::NewRecordset();
        rows->Open(sql, m_connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
        const QString pageKind = QLatin1String(kind.pageKind);
        // Transmitter index rows carry HighLevelLetter; receivers and antennas carry the
        // certification's own AppSecurity, or an empty text when there is no certification row.
        const QString overallSecurity =
            k == 0 ? HighLevelLetter
                   : (CertificationRow && !CertificationRow->IsEOF()
                          ? Text(CertificationRow->Fields(QStringLiteral("AppSecurity")).Value())
                          : QString());
        const QString appNumber = CertificationRow && !CertificationRow->IsEOF()
                                      ? Text(CertificationRow->Fields(QStringLiteral("CoordinationNum")).Value())
                                      : QString();
        while (!rows->IsEOF()) {
            // The page, its overflow rows, their clearing and its index row: the disk is waited
            // for once a page.
            reportvalue::WritesTogether stored(m_connection);
            const QString key = m_dd->MakeSqlKey(logicalRecord, rows);
            // From here the current record name is the short page kind, such as TX. The dictionary
            // calls below still need the table's name and therefore use logicalRecord.
            SetLogicalRecordName(pageKind);
            // The page is marked no lower than the equipment's own data, whatever the
            // certification's marking says.
            const int equipmentClass = m_dd->GetHiClassificationOfLogicalRecord(logicalRecord, key);
            // With a certification index of 2, equipment of class 1 gives a page of class 2, and
            // equipment of class 3 gives a page of class 3.
            const int pageClass = qMax(classIndex, equipmentClass);
            // The compliance form draws every page onto the page in hand, unframed.
            if (m_profile->newPagePerGroup) {
                m_doc.NewPage();
                DrawPageBorder();
            } else {
                SkipPageBorder();
            }
            PrintPageHeader(pageKind, pageClass);
            const QString nomen = CStr(FormatField2(logicalRecord, QLatin1String(kind.nomenclature), key, rows));
            // Written before the body and the overflow page are printed, so the number stored is
            // the one in force when this equipment's first page began. The class name is looked up
            // only for profiles that index it; otherwise the column gets an empty Variant.
            AddIndexRow(QLatin1String(kind.pageType), QString(), QString(), overallSecurity, PageNumber, nomen,
                        m_profile->indexEqClass
                            ? QVariant(ClassificationName(m_dd->GetClassificationOfLogicalRecord(logicalRecord, key)))
                            : QVariant());
            if (k == 0)
                PrintTransmitterPages(rows);
            else if (k == 1)
                PrintReceiverPages(rows);
            else
                PrintAntennaPages(rows);
            // The equipment page must get its foot now, because the overflow printed next has a
            // page and a footer of its own.
            PrintFooter(pageKind, appNumber, pageClass, false);
            RecordsetPtr overflow = modAdoUtilities::NewRecordset();
            overflow->Open(k == 1 ? QStringLiteral("SELECT * FROM PrintOverflow ORDER BY ItemNum, ItemLetter")
                                  : QStringLiteral("SELECT * FROM PrintOverflow ORDER BY ItemNum, ItemKey, ItemLetter"),
                           m_connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
            if (k == 1)
                overflow->SetSort(QStringLiteral("ItemNum, ItemKey"));
            // Without overflow rows there is no extra page, no second footer and nothing to
            // delete.
            if (overflow->RecordCount() > 0) {
                PrintDataOverflowPage(overflow, pageKind, pageClass);
                PrintFooter(pageKind, QString(), pageClass, false);
                // PrintOverflow is read without any filter by equipment, so rows left in it would
                // be printed again behind the next transmitter, receiver or antenna.
                m_connection->Execute(QStringLiteral("DELETE * FROM [PrintOverflow]"));
            }
            modAdoUtilities::ReleaseRecordset(overflow);
            // The page routines were handed this same recordset and may have moved it, so the end
            // is tested again before stepping on.
            if (!rows->IsEOF())
                rows->MoveNext();
        }
        modAdoUtilities::ReleaseRecordset(rows);
    }
}

// Prints the record that LogicalRecordName and LogicalRecordSqlKey point at, starting on the page
// in hand.
void frmPrinter::PrintSingleEquipment(qint32 legacyDataId, const RecordsetPtr& tmpIndex)
{
    const QString name = LogicalRecordName();
    // The key is a finished condition that goes behind "where" unchanged, and it also serves the
    // dictionary lookup below.
    const QString key = CheckedKey(LogicalRecordSqlKey());
    // Only the three equipment tables are printed here; any other name names no table to read.
    if (!IsAny(name, {"Transmitter", "Receiver", "Antenna"}))
        return;
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(QStringLiteral("select * from ") + name + QStringLiteral(" where ") + key, m_connection, db::adOpenKeyset,
             db::adLockOptimistic, db::adCmdText);
    if (rs->IsEOF()) {
        Dialogs().MsgBox(QStringLiteral("Invalid ") + name + QStringLiteral(" ID"), vbOKOnly | vbInformation,
                         modKavloUtilities::ProgramName());
    } else {
        // The class comes from the equipment alone; unlike EquipmentSections, no certification
        // marking raises it.
        const int level = m_dd->GetHiClassificationOfLogicalRecord(name, key);
        HighLevel = level;
        // Page state and item information are set before the border and header are drawn, so
        // nothing from an earlier printout carries into them.
        PageNumber = 0;
        LoadItemInfoForTable(name);
        DrawPageBorder();
        PrintPageHeader(name, level);
        if (Is(name, "Transmitter")) {
            // Nothing is printed below the record here, so the end position is taken and dropped.
            qint32 finalY = 0;
            PrintTransmitterRecord(rs, name, 2000, level, legacyDataId, tmpIndex, finalY);
        } else if (Is(name, "Receiver")) {
            qint32 finalY = 0;
            PrintReceiverRecord(rs, name, 2000, level, legacyDataId, tmpIndex, finalY);
        } else {
            PrintAntennaRecord(rs, name, 2000, level, Variant(legacyDataId), tmpIndex);
        }
    }
    modAdoUtilities::ReleaseRecordset(rs);
}
