#pragma once
// The report form: the shared state of one certification printout and the frame operations
// (field formatting, footer, line advance, header, wrapped text) that every page procedure
// draws with. It lays its pages out in a print document; the report window shows that
// document. One instance per printout: an opener creates it, sets its properties, lets it
// build the pages, shows it and drops it, so every flag starts False and every number 0.
#include "platform/core/Variant.h"
#include "reports/ComplianceGathering.h"
#include "platform/db/Recordset.h"
#include "platform/print/PrintDoc.h"
#include "reports/FrameProfile.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <functional>
#include <memory>

class clsDD_Dsp;
class frmUnitsConverter;
class QObject;

// The hidden data-entry controls the field formatter configures through the dictionary and
// reads back, one per control type; the window side supplies them.
class ItemControlSet {
public:
    virtual ~ItemControlSet() = default;
    // The control for a dictionary control type word (upper-cased, trimmed); never null.
    virtual QObject* Control(const QString& controlType) = 0;
    // A control of that type kept for one field (by its key), so that it is set up once and then
    // only takes values; null when the set keeps none (each value then sets up Control's).
    virtual QObject* FieldControl(const QString& fieldKey, const QString& controlType)
    {
        Q_UNUSED(fieldKey);
        Q_UNUSED(controlType);
        return nullptr;
    }
};

class frmPrinter {
public:
    frmPrinter();
    virtual ~frmPrinter();
    frmPrinter(const frmPrinter&) = delete;
    frmPrinter& operator=(const frmPrinter&) = delete;

    // ---- Profile ---------------------------------------------------------------------------
    // The page rules of the printout being drawn; the report form's unless a form sets another.
    const FrameProfile& Profile() const { return *m_profile; }
    void SetProfile(const FrameProfile& profile) { m_profile = &profile; }
    // Where the report form draws the page border on a page its profile leaves unframed; draws
    // nothing.
    void SkipPageBorder() {}

    // ---- Identity and connection -----------------------------------------------------------
    ConnectionPtr Connection() const { return m_connection; }
    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    // A dictionary that is set also forgets its cached per-row field classifications.
    void SetDD_Dsp(clsDD_Dsp* dd);
    QString LogicalRecordSqlKey() const { return m_logicalRecordSqlKey; }
    void SetLogicalRecordSqlKey(const QString& k) { m_logicalRecordSqlKey = k; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& n) { m_logicalRecordName = n; }

    // ---- Page flags ------------------------------------------------------------------------
    bool KyePage = false;
    bool FCPage = false;
    bool DARE = false;
    bool TXPages = false;
    bool RXPages = false;
    bool AntPages = false;
    bool FullPrint = false;
    bool SummAll = false;
    bool CertofSS = false;
    bool PrintStatusLog = false;
    bool PrintDiagram = false;
    bool PrintFreqList = false;
    bool Compliance = false;
    bool HideStations = false;

    // ---- Layout state ----------------------------------------------------------------------
    qint32 MemoToPrint = 0;
    bool CountingLines = false;
    bool NewPage = false;
    bool ANewPage = false;
    bool Failed = false;
    bool PrintCertSecHeader = false;
    qint32 FigureCount = 0;
    QString LegacyType;
    QString UnitsHeader;
    qint32 LineTXNomen = 0, LineFreq = 0, LineED = 0, LinePower = 0, LineSC = 0, LineSL = 0;
    qint32 SaveMaxY = 0, SaveMaxFreqY = 0, SaveMaxEDY = 0, SaveMaxPowerY = 0;

    // ---- Page state ------------------------------------------------------------------------
    RecordsetPtr CertificationRow;     // the printed certification, approval defaults applied
    RecordsetPtr StationRows;
    QString ToaSqlKey;
    bool KyeLogin = false;
    qint32 LegacyDataId = 0;
    int ClassIndexOfRecord = 0;        // from the certification's AppSecurity letter; 0 for equipment
    int BorderLeft = 0;
    int BorderRight = 0;
    int PageNumber = 0;
    QString PageClassName;
    int PageClassLevel = 0;
    // The page that already carries its footer (0: none), so that a page break does not draw a
    // second one over it.
    int FooterDrawnOnPage = 0;
    int SectionTopY = 0;
    int HeaderGrowth = 0;              // the last page header's title lines below its first
    bool ContinuationMark = false;
    bool UnmarkedText = false;
    RecordsetPtr TmpIndex;
    QColor BackColor = QColor(0xC0, 0xC0, 0xC0);   // the window's background: the header band

    // The print document the pages are laid out in, and the hidden second one that only
    // measures (it keeps no drawing).
    print::PrintDoc& vsPrinter() { return m_doc; }
    print::PrintDoc& vsPrinterHidden() { return m_hidden; }

    // ---- Field formatting and class helpers --------------------------------------------------
    void SetItemControls(ItemControlSet* controls)
    {
        m_controls = controls;
        m_fieldFormats.clear();
        m_fieldFormatsAsNamed.clear();
    }
    Variant FormatField2(const QString& aTableName, const QString& aFieldName, const QString& sqlKey,
                         const RecordsetPtr& rec);
    // The same, with the text handed back in `result` (empty when it cannot be formatted).
    void FormatField2(const QString& aTableName, const QString& aFieldName, const QString& sqlKey,
                      const RecordsetPtr& rec, QString& result);
    // A coordinate pair as its "Lat/Lon" caption reads: the second value (the latitude) first.
    // A field of one value prints as FormatField2 prints it.
    Variant FormatLatitudeFirst(const QString& aTableName, const QString& aFieldName, const QString& sqlKey,
                                const RecordsetPtr& rec);
    void LoadItemInfoForTable(const QString& tableName);
    bool FindItemInfoRow(const QString& fieldName);
    QObject* ItemControl();
    const RecordsetPtr& ItemInfoList() const { return m_itemInfo; }
    QString ItemInfoTable() const { return m_itemInfoTable; }
    static QString ClassificationName(int index);
    static QString ClassLetter(int index);
    static int ClassIndex(const QString& letter);
    QString GetHighestClassOfRows(const RecordsetPtr& rec, const QString& fieldName, const QString& tableName);

    // ---- Services of the page subsystems used by the frame ---------------------------------
    static QString JoinWithSlash(const QString& first, const QString& second);
    static double RoundUp(double value);
    // The heading block of a support-certificate page: sets the page class and returns the y
    // where the page's table begins.
    int PrintCossHeader(int classLevel, int a = 0, int b = 0, int c = 0);
    // The distribution block of a certificate page.
    void PrintDistributionBlock();
    // The accepted-mode table of a support certificate: its rows built into TmpAM, printed from
    // y with continuation pages, closed with its column lines; TmpAM is dropped again.
    void BuildAcceptedModeTable(qint32 x, qint32 y, const QString& kind, int& classIndex, RecordsetPtr& modes,
                                qint32 certificationId);
    void ContinueAcceptedModeTable(const RecordsetPtr& row, qint32 y, const QString& nomenclature,
                                   const QString& station, int& classIndex);
    // The rows of TmpAM from its first, from startY, closed with the table's column lines.
    void PrintAcceptedModeRows(const RecordsetPtr& rows, qint32 startY, const QString& kind, int& classIndex,
                               qint32 certificationId);
    // Appends the elements of additions (comma lists, codes compared whole, case ignored) that
    // list lacks; false and list unchanged when there are none.
    static bool MergeCommaLists(const QString& list, const QString& additions, QString& result);
    // The station classes of the accepted modes of the links leaving a station, lists joined by ", ".
    QString GetAcceptedStationClasses(qint32 certificationId, qint32 txStationId);
    // The same lists for every station (txStationId 0) or for one, by station id, read in one query.
    QHash<qint32, QString> AcceptedStationClassLists(qint32 certificationId, qint32 txStationId);
    static qint32 MaxOfThree(qint32 a, qint32 b, qint32 c) { return std::max({a, b, c}); }
    // The source documents section of a support certificate; returns the y after it.
    qint32 PrintSourceDocuments(qint32 x, qint32 y, int width, const QString& kind, int classLevel);
    struct SourceText {
        QString description;
        QString date;
    };
    SourceText GetReferenceSourceText(const RecordsetPtr& reference);
    SourceText GetAttachmentSourceText(const RecordsetPtr& attachment);
    SourceText GetApplicationSourceText(const RecordsetPtr& certification);
    qint32 SaveMaxStnY = 0, SaveMaxSCY = 0;
    int CertificatePageNumber = 0;

    // ---- Page footer and declassification block ----------------------------------------------
    void PrintFooter(const QString& kind, const QString& applicationNumber, int classIndex, bool isApplicationForm);
    // The lines stay left of `right`, the line of the block's box, and above `bottom`, the foot
    // of the box (0: no limit). What does not fit waits for the footer, which prints it on pages
    // of its own after the page.
    void PrintDeclassificationBlock(double right, double bottom = 0);
    void PrintCertDowngradingBlock();
    // The application number of the certification row ("" when it has none).
    QString ApplicationNumber();
    // The designation of the equipment application form with its edition date, and its stock number.
    static QString FormDesignation();
    static QString FormStockNumber();
    // The version printed at the foot of every page ("KAVLO ver. 1.0 rev 0").
    static QString VersionText();

    // ---- Line layout and text writers --------------------------------------------------------
    qint32 AdvanceLine(qint32& y, const QString& kind, int classLevel = 0, bool forceBreak = false);
    void DrawPageBorder();
    void PrintLabel(qint32 x, qint32 y, qint32 tabX, const QString& caption, bool bold, bool underline, int fontSize);
    void PrintContinuedNote(qint32 y);

    // ---- Page header -----------------------------------------------------------------------
    qint32 PrintPageHeader(const QString& kind, int classLevel);
    // A fixed y on a page under a one-line header, moved down by as much as the current page's
    // header grew with a title of more lines: where a column line carried over onto the page
    // starts, where a text continued onto it goes on.
    qint32 BelowHeader(qint32 y) const { return y + HeaderGrowth; }

    // ---- Wrapped text, memo fields and remarks ------------------------------------------------
    double PrintWrappedText(qint32 x, qint32& y, const QString& text, int width, const QString& kind,
                            int classLevel, int maxLines = 0);
    // The form the application pages call, with the form flag: set with the support-certificate
    // table kind, the text starts right of the table's last column line and prints its own mark.
    double PrintWrappedText(qint32 x, qint32& y, const QString& text, int width, const QString& kind,
                            int classLevel, int maxLines, int formFlag);
    qint32 PrintMemoField(qint32 y, qint32 valueX, QString& text, int width, int& classLevel, qint32 captionX,
                          qint32 captionTabX, QString& caption, bool underline, bool lineAfterCaption,
                          QString& kind, bool bold, int maxLines = 0);
    qint32 PrintRemarks(qint32 x, qint32 y, const QString& text, int classLevel, const QString& kind,
                        int maxLines, RecordsetPtr& overflowRows, bool& overflowed);
    // At most `width` characters a line, as few fewer as the value (its marker left out) needs
    // so that a memo field at x stays inside the right border in the current font.
    int MemoWidthToBorder(const QString& text, qint32 x, int width);
    // At most `width` characters a line, as few fewer as the text (its marker left out) needs so
    // that wrapped from x in the current font it stays left of `right`: a column's line or the
    // border.
    int WrapWidthToEdge(const QString& text, double x, int width, double right);
    // The size, `points` or as little smaller in half points as needed (6 at least), at which the
    // text fits into `room` twips in the current font name and weight: a short value or title
    // that the form's box leaves too little room for is set smaller rather than run over its line.
    double SizeToFit(const QString& text, double points, double room) const;
    // The text at (x, y) in the current font, set smaller where it would reach `right` (a
    // column's line or the border); the size comes back.
    void PrintFitted(double x, double y, const QString& text, double right);
    // The text at (x, y) inside the box that reaches to `right` and down to `bottom`: on one line
    // set smaller as PrintFitted does while that keeps it left of `right`; otherwise wrapped at
    // blanks (a word too long for a line at its letters) at the largest size whose lines fit both
    // across and down. The size comes back.
    void PrintFittedInBox(double x, double y, const QString& text, double right, double bottom);
    // How much of `rest` goes on one line of `room` twips in the document's current font: the
    // longest run of words up to a blank that fits, found from the front so that a long text
    // costs its length, not its square; all of it when it fits; a first word wider than the room
    // stands alone.
    static qsizetype FittingLength(const print::PrintDoc& d, QStringView rest, double room);
    // The text broken at blanks into lines of at most `room` twips in the current font.
    QStringList LinesInRoom(const QString& text, double room) const;

    // ---- Security summary page ---------------------------------------------------------------
    void PrintSecuritySummary(print::PrintDoc& canvas, const QString& className);
    void PrintSpecialHandling(const QString& classLetter);
    void PrintCoverText(const QString& classLetter);
    // Where the cover texts are read from; the program folder when empty.
    QString CoverFolder;

    // ---- Data overflow page ------------------------------------------------------------------
    void PrintDataOverflowPage(const RecordsetPtr& rows, const QString& kind, int classIndex);
    void StartOverflowPage(const QString& kind);

    // ---- Table of contents -------------------------------------------------------------------
    void Print1494IndexPage();
    void PrintFooterTableofContent();

    // ---- Page driver ---------------------------------------------------------------------------
    // Opens the certification named by LogicalRecordSqlKey (a key that names none throws).
    void Setup();
    // Lays out the whole printout; a failure throws and ends it where it happened.
    void CreatePages(const QString& kind);
    void PrintSingleEquipment(qint32 legacyDataId, const RecordsetPtr& tmpIndex);
    // The full record walk of a certification (the legacy one for a "VXQ-SK" certification).
    virtual void FullRecordWalk(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex);
    // The highest classification of the printed record, as the driver took it.
    int HighLevel = 0;
    QString HighLevelName;
    QString HighLevelLetter;
    Variant CertificationId;
    // A key text from outside checked and rebuilt before it goes into a query; throws when it is
    // no key text.
    static QString CheckedKey(const QString& keyText);

    // ---- Page procedures of the page subsystems -------------------------------------------------
    // Application form pages.
    void PrintTransmitterPages(const RecordsetPtr& equipment);
    void PrintReceiverPages(const RecordsetPtr& equipment);
    void PrintAntennaPages(const RecordsetPtr& equipment);
    // The offset of the first other point of a curve ("IFSelect", "RFSelect", "TxFundamental")
    // at the given level, 0 when there is none; leaves the points on the match or at their end.
    double GetCurvePointOffset(const RecordsetPtr& points, double level, double excludedId, const QString& curveKind);
    // With n of 0 or more sets the letter counter and gives ""; with n below 0 the next letter.
    QString NextItemLetter(qint32 n);
    // "(UNCLASSIFIED)", "(CONFIDENTIAL)" or "(SECRET)" for the letter (any case); "" for any other.
    static QString ClassMarker(const QString& letter);
    // The height of a curve block of that many points; breaks the page first when the block does
    // not fit below y (y and the print position then move to the new page).
    qint32 ReserveCurveBlock(double pointCount, qint32& y, const QString& kind);
    // The picture of one curve, 4000 by 3000 twips, its top left corner at (x, y + 100); with
    // `compliance` the limit curves of the first check that filed findings on it are drawn too.
    void PrintCurvePicture(const QString& curveKey, const QString& configuration, qint32 x, qint32 y, bool compliance);
    // Draws the curve pictures; installed by the program with the curve display. Without it a
    // curve picture is white. An empty compliance key asks for the curve alone.
    using CurvePictureMaker = std::function<QImage(frmPrinter& form, const QString& configuration,
                                                   const QString& curveKey, const QString& recordName,
                                                   const QString& recordKey, const QString& complianceKey,
                                                   int width, int height)>;
    static void SetCurvePictureMaker(CurvePictureMaker maker);
    // The modulation sections of a transmitter's full record page, each from y on; the y after it.
    qint32 PrintSpreadSpectrumSection(const RecordsetPtr& row, qint32 y);
    qint32 PrintDigitalModSection(const RecordsetPtr& row, qint32 y);
    qint32 PrintAngleModSection(const RecordsetPtr& row, qint32 y);
    qint32 PrintPulseModSection(const RecordsetPtr& row, qint32 y);
    qint32 PrintFreqHoppingSection(const RecordsetPtr& row, qint32 y);
    // Full record print, certification sections, and the compliance check report.
    void PrintSummary(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex);
    void PrintLegacyFullRecord(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex);
    // The report of every finding filed during the printout, on pages of its own; returns the y
    // below its last block. The table of contents may be none.
    qint32 PrintComplianceCheckReport(qint32 startY, const QString& kind, qint32 legacyDataId, const QString& modeType,
                                      const RecordsetPtr& tmpIndex);
    // General information pages.
    void PrintGeneralInfoPage(const QString& levelName, int classIndex, qint32 legacyDataId);
    void PrintForeignCoordinationPage(qint32 legacyDataId);
    void PrintDarePage(qint32 legacyDataId);
    // The first location of each of stages 2, 3 and 4 in its row of a general information sheet
    // ("KYELoc", "DARELoc"), y being that of the "c. STAGE 4" row; later ones go to the overflow rows.
    void PrintStageGeographicAreas(qint32& certificationId, const QString& kind, RecordsetPtr& overflow, qint32 y);
    void PrintStageLocationLine(qint32& locationId, const QString& stage, const QString& kind, qint32 y);
    void AddStageLocationOverflowRow(qint32 locationId, const QString& stage, RecordsetPtr& overflow,
                                     const QString& kind);
    // Full record print, equipment sections.
    void PrintDetail(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex);
    void PrintTransmitterRecord(const RecordsetPtr& row, const QString& logicalRecord, qint32 startY, int level,
                                qint32 legacyDataId, const RecordsetPtr& tmpIndex, qint32& finalY);
    void PrintReceiverRecord(const RecordsetPtr& row, const QString& logicalRecord, qint32 startY, int level,
                             qint32 legacyDataId, const RecordsetPtr& tmpIndex, qint32& finalY);
    qint32 PrintAntennaRecord(const RecordsetPtr& row, const QString& logicalRecord, qint32 startY, int level,
                              const Variant& legacyDataId, const RecordsetPtr& tmpIndex);
    // The equipment list TmpEquip, made afresh (dropped first when it exists), and one entry of it.
    void MakeEquipmentList();
    static void AddToEquipmentList(const RecordsetPtr& list, const QString& entry);
    // One record page for each distinct piece the equipment list names, transmitters first; every
    // page at equipmentClass, or at its record's own highest class when that is 0.
    void PrintEquipmentPages(qint32& y, qint32 legacyDataId, const RecordsetPtr& tmpIndex, int equipmentClass);
    // One piece's record page at level: kind 'T', 'R' or 'A', word its logical record, row on it.
    void PrintEquipmentPage(QChar kind, const QString& word, const RecordsetPtr& row, int level, qint32& y,
                            qint32 legacyDataId, const RecordsetPtr& tmpIndex);
    // Station sections: the station part of a Full Record Print (the stations with their sites,
    // locations and equipment, the legacy frequencies or requested modes, then a page for each
    // distinct piece of equipment; the y after it), and the nomenclature lines of the equipment
    // of the station the stations rows stand on.
    qint32 PrintStationDetail(qint32 y, qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex);
    void PrintTransmitters(qint32& y, const QString& kind);
    void PrintReceivers(qint32& lineY, const QString& printType);
    // Leaves TmpEquip holding the station's antennas.
    void PrintAntennas(qint32& y, qint32 startY, const QString& kind);
    // The station's formatted name, " - Generic" added for a generic station.
    QString StationDisplayName(const RecordsetPtr& stations);
    // The certification's legacy frequencies and emission designators, or, without legacy
    // frequencies, its requested modes; the y after them.
    qint32 PrintLegacyFrequencies(qint32 legacyDataId, qint32 y, const QString& kind, int classIndex);
    // The certification's link modes, link by link: "Accepted" only the accepted ones, any other
    // choice all requested modes; the y after them.
    qint32 PrintLinkModes(qint32 y, const QString& kind, int classIndex, const QString& modesChoice);
    // The lines of the legacy frequencies from the rows' first (captions at x, values 2500 right
    // of it; findings filed when asked) and of the legacy emission designators (heading at x).
    void PrintLegacyFrequencyLines(qint32& y, const RecordsetPtr& freqs, const QString& kind, int classIndex, qint32 x,
                                   bool fileFindings);
    void PrintLegacyEmissionLines(qint32& y, qint32 legacyDataId, const QString& kind, int classIndex, qint32 x);
    // Support certificate, status log and line diagram.
    void PrintCertificationOfSpectrumSupport(int classIndex);
    void PrintStatusLogPage(const RecordsetPtr& statusLog, const QString& systemText, const QString& levelName);
    void PrintLineDiagram(const QString& appSecurity);

    // Sees every call of a page procedure with its arguments (as texts); for tests and benchmarks.
    using PageProcedureRecorder = std::function<void(frmPrinter& form, const QString& procedure, const QStringList& args)>;
    static void SetPageProcedureRecorder(PageProcedureRecorder recorder);

    // The frequency list printed into the document after the line diagram; installed by the
    // program with the frequency list control (one missing is a programming error).
    using FrequencyListPrinter = std::function<void(frmPrinter& form, const QString& sqlKey, print::PrintDoc& doc)>;
    static void SetFrequencyListPrinter(FrequencyListPrinter printer);
    static bool HasFrequencyListPrinter();
    // The line diagram's drawing that the report window places on its page; made by the line
    // diagram procedure, empty until then.
    QImage DiagramPicture;

    // ---- Certification sections of the Full Record Print and the Summary Print ---------------
    // Prints the certification part from the page the caller started; returns the y below it.
    qint32 PrintCertificationSections(const QString& pageKind, qint32 legacyDataId, const RecordsetPtr& tmpIndex);
    // Opens a new page when lineCount lines from y would not fit; ANewPage tells whether it did.
    qint32 CheckPageBreak(qint32 y, int classIndex, int lineCount, const QString& kind);
    void PrintCenteredTitle(qint32 width, qint32 y, int fontSize, const QString& text);
    // File the printed record's findings with that key into CompChkTmp (which must exist),
    // under ComplianceTitle, as GatherProfile says (the report form's: with the page, unfolded).
    void PrintComplianceResults(const QString& cplSqlKey);
    void PrintSubRecordComplianceResults(const QString& cplSqlKey);
    // The same, ComplianceTitle set from title only when the record has a finding (left as it
    // is otherwise).
    void PrintComplianceResults(const QString& cplSqlKey, const std::function<QString()>& title);
    void PrintSubRecordComplianceResults(const QString& cplSqlKey, const std::function<QString()>& title);
    // Whether a finding is stored about that record (or sub-record) for the printed record.
    bool HasComplianceFindings(const QString& cplSqlKey, bool subRecord = false);
    ComplianceGathering::Profile GatherProfile = ComplianceGathering::ReportProfile();
    // Drops CompChkTmp and, while Compliance is set, creates it empty for this printout.
    void ResetComplianceTable();
    void PrintStationsDetail(int classIndex, qint32& y);
    void PrintStationsSummary(int classIndex, qint32& y);
    // One location of the rows' current LocationID, laid out for the page kind.
    void PrintLocation(const RecordsetPtr& rows, qint32& y, int classIndex, const QString& kind);
    qint32 PrintStageGeographicAreas(const QString& sqlKey, qint32 y, const QString& kind, int classIndex);
    // Appends the merged frequency entries of the modes kind to the open TmpFreq rows; returns
    // the number of source frequencies read.
    qint32 PrintSelectedFrequencies(const QString& modesKind, bool printHeading, qint32& y, const RecordsetPtr& list,
                                    qint32 legacyDataId);
    qint32 PrintSelectedFrequenciesSection(const QString& pageKind, int classIndex, qint32 legacyDataId, qint32 y);
    // Releases the trunking rows it is handed.
    qint32 PrintTrunkingSystem(qint32 y, const QString& kind, RecordsetPtr& trunking, int classIndex);
    void PrintReferences(qint32 y, const QString& kind, int classIndex);
    void PrintAttachments(qint32 y, const QString& kind, int classIndex);
    qint32 PrintLinkInformation(qint32 y, const QString& kind, int classIndex,
                                const QString& modeSelection = QStringLiteral("Requested"),
                                const QString& blockSelection = QStringLiteral("ALL"));
    // "Legacy", "Approved", "Selected" or empty: which modes the printed certification shows.
    QString ModesKind();
    // The title findings are filed under, and a saved y of the ruled grid.
    QString ComplianceTitle;
    qint32 LastRowY = 0;
    // Location geometries are read through the main window's converter; none prints as empty.
    void SetUnitsConverter(frmUnitsConverter* converter) { m_unitsConverter = converter; }
    frmUnitsConverter* UnitsConverter() const { return m_unitsConverter; }

    // ---- Support certificate services the certification sections share ------------------------
    void PrintControlNumbers(qint32 x, qint32 y, const QString& kind, int classLevel, const QString& callerKind);
    QString GetLinkStationClasses(const RecordsetPtr& rows);
    QString GetLinkRadioServices(const RecordsetPtr& rows);

private:
    // Header pieces shared by the two forms' headers; the compliance form's own header.
    void PrintHeaderGeneralBlock(const QString& kind);
    void PrintHeaderKyeBlock(bool withDate);
    void PrintHeaderRecordTitle(const QString& text, bool complianceTitle);
    qint32 CompliancePageHeader(const QString& kind);
    qint32 PrintCertificationSecurity(qint32 y, const QString& kind, int classIndex, const QString& sqlKey);
    qint32 PrintCertificationGrid(qint32 y, const QString& kind, int classIndex, const QString& sqlKey);
    qint32 PrintCertificationUnits(qint32 y, const QString& kind, int classIndex, const QString& sqlKey);
    void PrintStations(int classIndex, qint32& y, bool detail);
    // The selected modes table of one equipment group of the link information.
    void SelectedModesTableStart(qint32& y, const QString& kind, int classIndex);
    void SelectedModesLine(qint32& y, const QString& kind, int classIndex, const RecordsetPtr& rows,
                           const QString& modeKey);
    void SelectedModesTableEnd(qint32& y, const QString& kind, int classIndex);
    // The class letter of a transmitter frequency, asked once a printout.
    QString TxFreqClassLetter(const Variant& txFreqId);
    void SelectedModesTableDrop();
    // Footer, new page, border and header of the kind at that level; y where the header ended.
    void PageBreakAt(qint32& y, const QString& kind, int level);
    // PrintMemoField with its values taken by value.
    qint32 Memo(qint32 y, qint32 x, const QString& text, int width, int classIndex, qint32 captionX,
                const QString& caption, bool captionLine, const QString& kind, bool bold, bool underline = false,
                int maxLines = 0);
    void Rule(qint32 y);
    // The page level of the certification part: never below the record's highest class.
    int CertificationLevel(int classIndex) const { return classIndex > HighLevel ? classIndex : (HighLevel > 0 ? HighLevel : 1); }
    // A formatted value without its class marker depends only on its column and value: the
    // long sections format each one once a printout.
    QString UnmarkedValue(const QString& table, const QString& column, const QString& sqlKey, const RecordsetPtr& row);
    QHash<QString, QString> m_printCache;
    RecordsetPtr m_compChkTmp;
    ComplianceGathering m_gathering;
    // The logical record whose stored findings a record's (or sub-record's) filing reads.
    QString ComplianceRecordKey(bool subRecord) const;
    void FileComplianceResults(const QString& cplSqlKey, bool subRecord, const std::function<QString()>& title);
    struct Footnote {
        QString classLetter;
        QString text;
    };
    QList<Footnote> m_footnotes;  // of the selected modes table being printed, numbered from 1
    // The declassification lines a footer's box could not hold: from `line`, at `from` in it.
    // A line that follows a line break inside its text is `continued`: it prints as a wrapped part.
    struct DeclassificationRest {
        QStringList lines;
        QList<bool> continued;
        qsizetype line = 0;
        qsizetype from = 0;
        bool Pending() const { return line < lines.size(); }
    };
    DeclassificationRest m_declassificationRest;
    // Pages after the current one that carry those lines, each with its classification.
    void ContinueDeclassificationBlock();
    void PrintClassificationFooter(const QString& kind);
    void PrintVersionLine();
    frmUnitsConverter* m_unitsConverter = nullptr;

private:
    // Every page break keeps one order: footer of the old page, new page, frame, header of the
    // new page. Returns the y where the header ended.
    qint32 BreakPage(const QString& footerKind, const QString& headerKind, bool withFooter = true);
    // Takes back a page that a page break began and that has held nothing since its heading,
    // with its page number; true when it did.
    bool DropPageHoldingOnlyItsFrame();
    void PrintLongOverflowText(const QString& value, const QString& longKind, const QString& pageKindOF,
                               qint32 bottom, int number, const QString& letter, const QString& name,
                               bool& firstLongText, qint32& y, qint32& blockTop, int classIndex);
    void RecordPageProcedure(const QString& procedure, const QStringList& args);
    void OverflowSection(const QString& kind, int classIndex, bool flag);
    // The application form pages the flags (and the printout kind) ask for.
    void EquipmentSections(const RecordsetPtr& tmpIndex, const QString& printoutKind, bool& stopped);
    void AddIndexRow(const QString& pageType, const QString& systemName, const QString& appTitle,
                     const QString& overallSecurity, int pageNo, const QString& eqNomen = QString(),
                     const QVariant& eqClass = QVariant());
    double WrapText(qint32 x, qint32& y, const QString& text, int width, const QString& kind, int classLevel,
                    int maxLines, int formFlag);

    const FrameProfile* m_profile = &FrameProfile::Report();
    // The page the last page break began: its number in the document, what was drawn on it once
    // its heading stood, and the page counter before that heading.
    struct BrokenPage {
        int page = 0;
        size_t ops = 0;
        int pageNumber = 0;
    } m_brokenPage;
    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    QString m_logicalRecordSqlKey;
    QString m_logicalRecordName;
    ItemControlSet* m_controls = nullptr;
    qint32 m_itemLetter = 0;
    RecordsetPtr m_itemInfo;
    QString m_itemInfoTable;
    // Item lists by table (lower case), read from the dictionary once per printout.
    QHash<QString, RecordsetPtr> m_itemInfoByTable;
    // What formatting a field needs of its data item, with the control set up for it.
    struct FieldFormat;
    QHash<QString, std::shared_ptr<FieldFormat>> m_fieldFormats;
    // The same by table and field as the caller spells them: most calls name them alike, and
    // need no case folding.
    QHash<QString, QHash<QString, std::shared_ptr<FieldFormat>>> m_fieldFormatsAsNamed;
    std::shared_ptr<FieldFormat> FieldFormatOf(const QString& aTableName, const QString& aFieldName);
    Variant FormatFieldAs(const QString& aTableName, const QString& aFieldName, const QString& sqlKey,
                          const RecordsetPtr& rec, bool secondValueFirst);
    // The control's text with its second value in front, for a control showing two.
    QString SecondValueFirst(QObject* control) const;
    // The printed form of a control's text and units: the class marker of the item, the units.
    Variant FinishFormattedValue(const FieldFormat& format, const QString& aTableName, const QString& aFieldName,
                                 const QString& sqlKey, const QString& text, const QString& units);
    // The keys (lower case) of the table's rows that have any field classification, read once per
    // printout: the class of a row without any needs no look-up.
    QHash<QString, QSet<QString>> m_classifiedKeys;
    bool MayBeClassified(const QString& tableName, const QString& sqlKey);
    print::PrintDoc m_doc;
    print::PrintDoc m_hidden;
};
