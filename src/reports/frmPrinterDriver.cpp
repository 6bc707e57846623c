// The page driver: opens the printed certification and lays out the whole printout in its fixed
// order of sections, keeping one contents row per section in TmpIndex, and closes it with the
// table of contents.
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/WorkTables.h"
#include "shared/modAdoUtilities.h"
#include "platform/core/MissingService.h"

using namespace reportkind;

using reportvalue::Text;

using reportvalue::OpenRows;

namespace {

// Holds the one frequency list printer that every frmPrinter in the process shares. It is returned
// by reference so that SetFrequencyListPrinter can assign through it, and it starts out empty. As
// a static inside the function it is built on first use, so code that registers a printer during
// static initialization finds it ready.
frmPrinter::FrequencyListPrinter& FrequencyList()
{
    static frmPrinter::FrequencyListPrinter printer;
    return printer;
}


// The equipment pages' overflow rows live in the connection's temporary schema, where they shadow
// the stored PrintOverflow: each page writes and empties them without waiting for the disk, no
// other program on the file sees them, and a printout that fails part-way leaves none behind.
class DriverOverflowRows {
public:
    // Registers the name first and creates the table second; the destructor undoes both in the
    // opposite order. The object therefore has to live as long as any page that writes or reads
    // these rows. With a null connection both ends do nothing.
    explicit DriverOverflowRows(const ConnectionPtr& connection) : m_connection(connection)
    {
        if (!m_connection)
            return;
        db::AddWorkTable(*m_connection, Name());
        try {
            m_connection->Execute(QStringLiteral("create table PrintOverflow (ItemKey COUNTER PRIMARY KEY, ItemNum LONG, "
                                                 "ItemLetter TEXT(1), ItemTag TEXT(50), ItemName TEXT(100), "
                                                 "ItemData LONGTEXT)"));
        } catch (...) {
            // The destructor never runs for an object whose constructor threw, so the name has to
            // be taken back here before the error goes on to the caller.
            db::RemoveWorkTable(*m_connection, Name());
            throw;
        }
    }
    ~DriverOverflowRows()
    {
        if (!m_connection)
            return;
        // Only the printout's own table is dropped: the name reaches the temporary schema first.
        try {
            // A failed drop must not leave the destructor as an exception, because that would end
            // the program. The error stops here and the name is still removed below.
            m_connection->Execute(QStringLiteral("drop table PrintOverflow"));
        } catch (const std::exception&) {
        }
        db::RemoveWorkTable(*m_connection, Name());
    }
    // A copy would drop the table and remove the name a second time, and the first copy to go
    // would take the table from the other.
    DriverOverflowRows(const DriverOverflowRows&) = delete;
    DriverOverflowRows& operator=(const DriverOverflowRows&) = delete;

private:
    // Serves only the registration calls. The create, drop and select statements spell the table
    // name out themselves, so a renamed table has to be changed there too.
    static QString Name() { return QStringLiteral("PrintOverflow"); }
    ConnectionPtr m_connection;
};

// Accepts a null, closed or empty recordset and answers false for each. When it answers true it
// has also moved the cursor to the first row, so a caller can read fields at once but loses any
// position it held before.
bool HasRow(const RecordsetPtr& rs)
{
    if (!rs || rs->State() == 0 || rs->RecordCount() == 0)
        return false;
    rs->MoveFirst();
    return !rs->IsEOF();
}

} // namespace

// False until a printer has been set, and false again after an empty function is set.
bool frmPrinter::HasFrequencyListPrinter() { return bool(FrequencyList()); }

void frmPrinter::SetFrequencyListPrinter(FrequencyListPrinter printer)
{
    FrequencyList() = std::move(printer);
}

// Callers append the result straight to a where clause. Only the text rebuilt by clsDD_Dsp is
// handed back, never the caller's own, and an empty result is refused like an unreadable one
// because it would leave the clause without a condition.
QString frmPrinter::CheckedKey(const QString& keyText)
{
    QString message;
    const std::optional<QString> key = clsDD_Dsp::RebuildKeyText(keyText, &message);
    if (!key || key->isEmpty())
        throw VbError(VbError::InvalidCall,
                      QStringLiteral("The record to print is not named by a valid key. ") + message);
    return *key;
}

// Opens the certification and its stations with the same key text, so the key's columns have to
// exist in both tables. It either ends with a certification row in hand or throws.
void frmPrinter::Setup()
{
    // The approval defaults fill the empty approval texts for the pages only: the row's changes
    // are held in memory (a batch that is never sent), so a printout stores nothing.
    CertificationRow = OpenRows(QStringLiteral("select * from Certification where ") + CheckedKey(LogicalRecordSqlKey()),
                                m_connection, db::adLockBatchOptimistic);
    // Has to come before the approval defaults and the CoordinationID read below, which both need
    // a current row.
    if (CertificationRow->IsEOF())
        throw VbError(VbError::InvalidUseOfNull, QStringLiteral("The certification to print no longer exists."));
    m_dd->ApplyCertificationApprovalDefaults(CertificationRow);
    StationRows = OpenRows(QStringLiteral("select * from Stations where ") + CheckedKey(LogicalRecordSqlKey()),
                           m_connection, db::adLockReadOnly);
    ToaSqlKey = m_dd->LatestToaSqlKey(Variant(Text(CertificationRow->Fields(QStringLiteral("CoordinationID")).Value())));
}

// Adds one contents row to the open TmpIndex, so it can be called only between the opening and the
// release of that recordset in CreatePages. Texts are cut to the widths of the create table
// statement there: 50, 105, 105, 1, 100 and 12 characters. A width changed in one place must be
// changed in the other.
void frmPrinter::AddIndexRow(const QString& pageType, const QString& systemName, const QString& appTitle,
                             const QString& overallSecurity, int pageNo, const QString& eqNomen, const QVariant& eqClass)
{
    TmpIndex->AddNew();
    TmpIndex->Fields(QStringLiteral("PageType")).SetValue(Variant(pageType.left(50)));
    TmpIndex->Fields(QStringLiteral("SystemName")).SetValue(Variant(systemName.left(105)));
    TmpIndex->Fields(QStringLiteral("AppTitle")).SetValue(Variant(appTitle.left(105)));
    TmpIndex->Fields(QStringLiteral("OverallSecurity")).SetValue(Variant(overallSecurity.left(1)));
    TmpIndex->Fields(QStringLiteral("EqNomen")).SetValue(Variant(eqNomen.left(100)));
    TmpIndex->Fields(QStringLiteral("PageNo")).SetValue(Variant(pageNo));
    // The EqClass column exists only when the profile sets indexEqClass, so a valid value may be
    // passed only then. An invalid one leaves the column untouched.
    if (eqClass.isValid())
        TmpIndex->Fields(QStringLiteral("EqClass")).SetValue(Variant(eqClass.toString().left(12)));
    TmpIndex->Update();
}

// Prints the rows that did not fit on the page just printed, with a footer of their own; with no
// rows it prints neither. The table name resolves to the temporary table while a
// DriverOverflowRows is alive and to the stored one otherwise.
void frmPrinter::OverflowSection(const QString& kind, int classIndex, bool flag)
{
    RecordsetPtr rows = OpenRows(QStringLiteral("SELECT * FROM PrintOverflow ORDER BY ItemNum, ItemKey, ItemLetter, ItemTag"),
                                 m_connection);
    if (HasRow(rows)) {
        PrintDataOverflowPage(rows, kind, classIndex);
        PrintFooter(kind, QString(), classIndex, flag);
    }
    modAdoUtilities::ReleaseRecordset(rows);
}

void frmPrinter::FullRecordWalk(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex)
{
    // LegacyType is set in CreatePages from the legacy row's source, so that has to happen first.
    // Only the skeleton type takes the legacy print; "None", "ZMW" and "VXQ" all go through
    // PrintDetail.
    if (Is(LegacyType, "VXQ-SK"))
        PrintLegacyFullRecord(legacyDataId, classIndex, tmpIndex);
    else
        PrintDetail(legacyDataId, classIndex, tmpIndex);
}

// Runs the sections in a fixed order on one document. Most of them clear the caches, add their
// contents row, set the logical record name, print and close with a footer. The sections share
// TmpIndex, PageNumber, the high level and FooterDrawnOnPage, so moving one affects those after
// it.
void frmPrinter::CreatePages(const QString& kind)
{
    print::PrintDoc& d = m_doc;
    // What the last printout read from the data is read again.
    m_printCache.clear();
    // The printout's page index and its compliance and security lists are made in the
    // connection's temporary schema.
    const reportvalue::WorkTableNames workTables(m_connection, {"TmpIndex", "CompChkTmp", "rptSecPge"});
    KyeLogin = m_dd->IsKyeLogin();
    // Creating a table that already exists would fail, so one left under this name is dropped
    // first.
    if (modAdoUtilities::QueryIsValid(QStringLiteral("TmpIndex"), m_connection))
        m_connection->Execute(QStringLiteral("drop table TmpIndex"));
    // The statement stays open after PageNo, and the profile's branch closes it with or without
    // EqClass. Both branches must supply the final bracket.
    m_connection->Execute(QStringLiteral("create table TmpIndex (PageType TEXT(50), SystemName TEXT(105), "
                                         "AppTitle TEXT(105), OverallSecurity TEXT(1), EqNomen TEXT(100), "
                                         "PageNo INTEGER") +
                          (m_profile->indexEqClass ? QStringLiteral(", EqClass TEXT(12))") : QStringLiteral(")")));
    TmpIndex = modAdoUtilities::NewRecordset();
    TmpIndex->Open(QStringLiteral("TmpIndex"), m_connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);

    const bool certification = Is(LogicalRecordName(), "Certification");
    // False for a single piece of equipment and also for a certification without a row. The
    // sections that read CertificationRow directly depend on this test.
    const bool haveCert = certification && HasRow(CertificationRow);
    QString certKey;
    if (certification) {
        if (haveCert)
            certKey = m_dd->MakeSqlKey(QStringLiteral("Certification"), CertificationRow);
        m_dd->ClearAllCaches();
    }

    // Legacy type and the id the legacy pages read.
    LegacyDataId = 0;
    if (certification) {
        CertificationId = clsDD_Dsp::ExtractValueFromSqlKey(CheckedKey(LogicalRecordSqlKey()), 1);
        RecordsetPtr legacy = OpenRows(QStringLiteral("select * from LegacyData where [CertificationID] = ") +
                                           modAdoUtilities::SqlLiteral(CertificationId),
                                       m_connection, db::adLockReadOnly);
        // Without a legacy row the type is "None" and LegacyDataId keeps the 0 set above.
        if (legacy->IsEOF()) {
            LegacyType = QStringLiteral("None");
        } else {
            const QString source = Text(legacy->Fields(QStringLiteral("Source")).Value());
            // The two named sources give "ZMW" and "VXQ-SK"; any other text, an empty one
            // included, falls through to "VXQ".
            LegacyType = Is(source, "ZMWtoKAVLO")                ? QStringLiteral("ZMW")
                         : Is(source, "VXQ-to-KAVLO (Skeleton)") ? QStringLiteral("VXQ-SK")
                                                                 : QStringLiteral("VXQ");
            LegacyDataId = qint32(CLng(legacy->Fields(QStringLiteral("LegacyDataID")).Value()));
        }
        modAdoUtilities::ReleaseRecordset(legacy);
    }

    BorderLeft = 415;
    BorderRight = 11825;
    d.SetOrientation(0);
    d.SetMarginBottom(500);
    d.SetMarginLeft(500);
    d.SetMarginRight(500);
    d.StartDoc();
    // A value kept from an earlier printout could equal a page number of this one, and that page
    // would then go without its footer.
    FooterDrawnOnPage = 0;
    // Stays in force for the Kye, foreign coordination and equipment pages as well, until the DARE
    // step sets it back to 0.
    d.SetFillStyle(DARE ? 1 : 0);

    // Must be known before the full record print, which marks equipment pages with the higher of
    // this level and the certification's own. With an own index of 1 and a high level of 3, those
    // pages get 3.
    HighLevel = m_dd->GetHiClassificationOfLogicalRecord(LogicalRecordName(), CheckedKey(LogicalRecordSqlKey()));
    HighLevelName = ClassificationName(HighLevel);
    HighLevelLetter = ClassLetter(HighLevel);
    PageNumber = 1;

    const Variant appSecurity = haveCert ? CertificationRow->Fields(QStringLiteral("AppSecurity")).Value() : Variant();
    const QString appLetter = Text(appSecurity);
    const Variant title = haveCert ? CertificationRow->Fields(QStringLiteral("Title")).Value() : Variant();
    const QString titleText = Text(title);
    const Variant system = haveCert ? CertificationRow->Fields(QStringLiteral("System")).Value() : Variant();
    const QString systemText = QStringLiteral("(") + appLetter + QStringLiteral(") ") + Text(system);
    // With the letter U and the title "Radar" this gives "(U) Radar". An empty title gives an
    // empty text instead of a bare "(U) ", while systemText above keeps its prefix even when the
    // system is empty.
    const QString appTitle = titleText.isEmpty() ? QString() : QStringLiteral("(") + appLetter + QStringLiteral(") ") + titleText;
    auto formattedSystem = [&]() {
        return haveCert ? CStr(FormatField2(QStringLiteral("Certification"), QStringLiteral("System"), certKey,
                                            CertificationRow))
                        : QString();
    };

    // Security page.
    if (IsAny(LogicalRecordName(), {"Antenna", "Receiver", "Transmitter", "Certification"})) {
        m_dd->ClearAllCaches();
        if (certification) {
            const QString highPrefix = QStringLiteral("(") + HighLevelLetter + QStringLiteral(") ");
            // With securityRowPrefix set and the letter S, the first column reads "(S) Security
            // Page". The title column carries the prefix under either profile.
            AddIndexRow((m_profile->securityRowPrefix ? highPrefix : QString()) + QStringLiteral("Security Page"),
                        m_profile->securityRowPrefix ? highPrefix + Text(system) : formattedSystem(),
                        highPrefix + titleText, HighLevelLetter, PageNumber);
        }
        DrawPageBorder();
        PrintSecuritySummary(d, HighLevelName);
        // A single piece of equipment needs its page break here. For a certification the sections
        // that follow decide on their own breaks.
        if (!certification) {
            PrintFooter(LogicalRecordName(), QString(), PageClassLevel, false);
            d.NewPage();
        } else {
            PrintSpecialHandling(HighLevelLetter);
            PrintFooter(QStringLiteral("Security"),
                        haveCert ? Text(CertificationRow->Fields(QStringLiteral("CoordinationNum")).Value()) : QString(),
                        PageClassLevel, !Is(kind, "FRP"));
        }
    }
    if (certification)
        ClassIndexOfRecord = ClassIndex(appLetter);
    // For a certification this comes from its own AppSecurity, not from the high level; other
    // records use the value already in the member. The copy keeps the level steady for all later
    // sections, even if the member changes.
    const int classIndex = ClassIndexOfRecord;
    // The compliance form draws every group onto the page in hand, unframed.
    auto opening = [&](const QString& pageKind) {
        if (m_profile->newPagePerGroup) {
            d.NewPage();
            DrawPageBorder();
        } else {
            SkipPageBorder();
        }
        PrintPageHeader(pageKind, classIndex);
    };
    const QString letterPrefix = m_profile->securityRowPrefix ? u'(' + appLetter + QStringLiteral(") ") : QString();

    // 1 Kye general information.
    if (KyePage && haveCert) {
        m_dd->ClearAllCaches();
        opening(QStringLiteral("KYE"));
        AddIndexRow(QStringLiteral("Kye Page"), systemText, appTitle, appLetter, PageNumber);
        SetLogicalRecordName(QStringLiteral("Certification"));
        // Without generalPageBodies the page gets only its header, contents row and footer. The
        // overflow step below is skipped on the same condition, since no body was printed.
        if (m_profile->generalPageBodies)
            PrintGeneralInfoPage(HighLevelName, classIndex, LegacyDataId);
        PrintFooter(QStringLiteral("KYE"), QString(), classIndex, false);
        if (m_profile->generalPageBodies)
            OverflowSection(QStringLiteral("KYE"), classIndex, false);
    }
    // 2 Foreign coordination.
    if (FCPage && haveCert) {
        SetLogicalRecordName(QStringLiteral("Certification"));
        opening(QStringLiteral("FC"));
        m_dd->ClearAllCaches();
        AddIndexRow(QStringLiteral("Foreign Coordination Page"), systemText, appTitle, appLetter, PageNumber);
        if (m_profile->generalPageBodies)
            PrintForeignCoordinationPage(LegacyDataId);
        PrintFooter(QStringLiteral("FC"), QString(), classIndex, false);
        if (m_profile->generalPageBodies)
            OverflowSection(QStringLiteral("FC"), classIndex, false);
    }
    // 3 Application form pages of the equipment, or the single-equipment printout.
    bool stopped = false;
    {
        // The braces limit the temporary overflow table to the equipment sections. It is gone
        // before the DARE step looks for overflow rows.
        const DriverOverflowRows overflowRows(m_connection);
        EquipmentSections(TmpIndex, kind, stopped);
    }
    // EquipmentSections reports through this flag that the printout ends here, so no later section
    // and no table of contents is printed.
    if (stopped)
        return;
    // 4 DARE general information.
    if (DARE) {
        if (haveCert) {
            m_dd->ClearAllCaches();
            SetLogicalRecordName(QStringLiteral("Certification"));
            opening(QStringLiteral("DARE"));
            AddIndexRow(letterPrefix + QStringLiteral("DARE Page"), systemText, appTitle, appLetter, PageNumber);
            PrintDarePage(LegacyDataId);
            const Variant num = CertificationRow->Fields(QStringLiteral("CoordinationNum")).Value();
            // A null number gives a footer without one and with the last argument true; otherwise
            // the formatted number is printed and the argument is false.
            if (IsNull(num))
                PrintFooter(QStringLiteral("DARE"), QString(), classIndex, true);
            else
                PrintFooter(QStringLiteral("DARE"),
                            CStr(FormatField2(QStringLiteral("Certification"), QStringLiteral("CoordinationNum"), certKey,
                                              CertificationRow)),
                            classIndex, false);
            OverflowSection(QStringLiteral("DARE"), classIndex, true);
        }
        // Stands outside the haveCert test, so the fill style is put back even when no DARE page
        // was printed.
        d.SetFillStyle(0);
    }
    // 5 Full record print.
    if (FullPrint) {
        m_dd->ClearAllCaches();
        // Starts again at 0 here and for the summary, so neither print carries on the other's
        // count.
        FigureCount = 0;
        // This name stays set after the print, which is why the later certification sections set
        // theirs again.
        SetLogicalRecordName(QStringLiteral("Transmitter"));
        if (m_profile->newPagePerGroup)
            d.NewPage();
        FullRecordWalk(LegacyDataId, classIndex, TmpIndex);
        // One footer a page: the print may have closed its last page already.
        if (FooterDrawnOnPage != d.CurrentPage())
            PrintFooter(QStringLiteral("Detail"), QString(), classIndex, false);
    }
    // 6 Summary print.
    if (SummAll) {
        m_dd->ClearAllCaches();
        FigureCount = 0;
        SetLogicalRecordName(QStringLiteral("Certification"));
        // Unlike the full record print, the summary starts a new page under every profile.
        d.NewPage();
        PrintSummary(LegacyDataId, classIndex, TmpIndex);
        // If the summary closed page 7 and is still on it, no second footer is drawn; if it has
        // moved on to page 8 without closing it, the footer is drawn here.
        if (FooterDrawnOnPage != d.CurrentPage())
            PrintFooter(QStringLiteral("Summary"), QString(), classIndex, false);
    }
    // 7 Certification of spectrum support.
    if (CertofSS && haveCert) {
        m_dd->ClearAllCaches();
        // This row and those of the status log, line diagram and frequency list are stored with
        // page number 0, not PageNumber, so code that reads the contents rows has to expect it.
        AddIndexRow(QStringLiteral("Certification of Spectrum Support Page"), systemText, appTitle, appLetter, 0);
        SetLogicalRecordName(QStringLiteral("Certification"));
        d.NewPage();
        PrintCertificationOfSpectrumSupport(classIndex);
    }
    // 8 Status log.
    if (PrintStatusLog) {
        m_dd->ClearAllCaches();
        RecordsetPtr log = OpenRows(QStringLiteral("select * from CertificationStatusLog where "
                                                   "CertificationStatusLog.CertificationID = ") +
                                        modAdoUtilities::SqlLiteral(CertificationId) +
                                        QStringLiteral(" ORDER BY Timestamp, Ord"),
                                    m_connection, db::adLockReadOnly);
        // An empty log gets neither a page nor a contents row.
        if (HasRow(log)) {
            AddIndexRow(QStringLiteral("Status Log"), formattedSystem(), appTitle, appLetter, 0);
            SetLogicalRecordName(QStringLiteral("Certification"));
            PrintStatusLogPage(log, formattedSystem(), ClassificationName(ClassIndex(appLetter)));
            // Puts back the orientation set at the start, so a change made for the status log does
            // not carry over to the pages after it.
            d.SetOrientation(0);
        }
        modAdoUtilities::ReleaseRecordset(log);
    }
    // 9
    d.SetCurrentY(15000);
    // 10 Line diagram drawing, placed on its page by the report window.
    if (PrintDiagram) {
        d.SetOrientation(0);
        AddIndexRow(QStringLiteral("Line Diagram"), systemText, appTitle, appLetter, 0);
        PrintLineDiagram(appLetter);
        m_dd->ClearAllCaches();
        // 11 Frequency list.
        if (PrintFreqList) {
            // Reached only inside the line diagram step, so PrintFreqList has no effect unless
            // PrintDiagram is set too.
            AddIndexRow(QStringLiteral("Frequency List"), systemText, QString(), appLetter, 0);
            // The registered printer receives the document itself and may change its bottom
            // margin, so the value is kept here and put back after the call.
            const double bottom = d.MarginBottom();
            if (FrequencyList())
                FrequencyList()(*this, LogicalRecordSqlKey(), d);
            else
                MissingService::Report(QStringLiteral("frmPrinter::SetFrequencyListPrinter"));
            d.SetMarginBottom(bottom);
        }
    }
    // The rows of the table of contents, then the table itself.
    Print1494IndexPage();
    // Comes after the last use of the contents rows and before the drop, because an open recordset
    // can keep its table locked.
    modAdoUtilities::ReleaseRecordset(TmpIndex);
    if (modAdoUtilities::QueryIsValid(QStringLiteral("TmpIndex"), m_connection))
        m_connection->Execute(QStringLiteral("drop table TmpIndex"));
}
