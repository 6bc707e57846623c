#pragma once
// The report form: the shared state of one certification printout and the frame operations
// (field formatting, footer, line advance, header, wrapped text) that every page procedure
// draws with. It lays its pages out in a print document; the report window shows that
// document. One instance per printout: an opener creates it, sets its properties, lets it
// build the pages, shows it and drops it, so every flag starts False and every number 0.
#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"
#include "platform/print/PrintDoc.h"

#include <QString>

class clsDD_Dsp;
class QObject;

// The hidden data-entry controls the field formatter configures through the dictionary and
// reads back, one per control type; the window side supplies them.
class ItemControlSet {
public:
    virtual ~ItemControlSet() = default;
    // The control for a dictionary control type word (upper-cased, trimmed); never null.
    virtual QObject* Control(const QString& controlType) = 0;
};

class frmPrinter {
public:
    frmPrinter();
    ~frmPrinter();
    frmPrinter(const frmPrinter&) = delete;
    frmPrinter& operator=(const frmPrinter&) = delete;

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
    int SectionTopY = 0;
    bool ContinuationMark = false;
    bool UnmarkedText = false;
    RecordsetPtr TmpIndex;
    QColor BackColor = QColor(0xC0, 0xC0, 0xC0);   // the window's background: the header band

    // The print document the pages are laid out in, and the hidden second one that only
    // measures (it keeps no drawing).
    print::PrintDoc& vsPrinter() { return m_doc; }
    print::PrintDoc& vsPrinterHidden() { return m_hidden; }

    // ---- Field formatting and class helpers --------------------------------------------------
    void SetItemControls(ItemControlSet* controls) { m_controls = controls; }
    Variant FormatField2(const QString& aTableName, const QString& aFieldName, const QString& sqlKey,
                         const RecordsetPtr& rec);
    // The same, with the text handed back in `result` (empty when it cannot be formatted).
    void FormatField2(const QString& aTableName, const QString& aFieldName, const QString& sqlKey,
                      const RecordsetPtr& rec, QString& result);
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
    int CertificatePageNumber = 0;

    // ---- Page footer and declassification block ----------------------------------------------
    void PrintFooter(const QString& kind, const QString& applicationNumber, int classIndex, bool isApplicationForm);
    void PrintDeclassificationBlock();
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

private:
    // Every page break keeps one order: footer of the old page, new page, frame, header of the
    // new page. Returns the y where the header ended.
    qint32 BreakPage(const QString& footerKind, const QString& headerKind, bool withFooter = true);
    double WrapText(qint32 x, qint32& y, const QString& text, int width, const QString& kind, int classLevel,
                    int maxLines, int formFlag);

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    QString m_logicalRecordSqlKey;
    QString m_logicalRecordName;
    ItemControlSet* m_controls = nullptr;
    RecordsetPtr m_itemInfo;
    QString m_itemInfoTable;
    print::PrintDoc m_doc;
    print::PrintDoc m_hidden;
};
