#pragma once
// The two printouts drawn by the report frame differ only in a handful of page rules: the
// certification printout (the report form) and the compliance check report. A profile holds
// those rules as values, so that every frame operation is written once and asks its profile.
#include "reports/ReportKinds.h"

#include <QString>

struct FrameProfile {
    enum class Header { Report, Compliance };

    // The bottom limit of the section, memo and remark kinds that have no limit of their own.
    int bottomLimit = 13825;
    // False: only a break of the kind "Compliance" (or "Security") starts a new page and draws
    // the border; every other break draws footer and header on the page in hand.
    bool everyBreakStartsPage = true;
    // The remark writer wraps the remark's text. Else it writes the remark's class mark alone
    // (and "Cont. " on its breaks).
    bool remarksWrapText = true;
    // The support-certificate (Cert) breaks start a new page with its border.
    bool certBreakStartsPage = true;
    Header header = Header::Report;

    // Footer: the line at x 8000 above the footer of Cert pages.
    bool footerCertLine = true;
    // Footer: the form designation on every page of the regulator's kinds, flag or not.
    bool footerDareDesignation = true;
    // Footer: the classification lines and name under every kind but the security and general
    // ones (else under the Compliance pages only).
    bool footerClassificationEveryKind = true;
    // Footer: the application number on the application form pages.
    bool footerFormApplicationNumber = true;
    // Footer: the form designation and stock number above the version line of those pages.
    bool footerFormDesignation = true;

    // The field formatter leaves the dictionary's warning box unshown.
    bool quietFormat = false;

    // Wrapper: "Compliance" texts get a trailing empty line; Detail and Summary never do.
    bool wrapComplianceTrailingLine = false;
    // Wrapper: its own page break passes the caller's class level (else the page's).
    bool wrapBreakUsesArgumentLevel = false;
    // Wrapper: its own page break draws the page border.
    bool wrapBreakDrawsBorder = true;
    // Wrapper: "LogMemo" has its own limit of 7000.
    bool wrapLogMemoLimit = true;

    // Page index: the seventh column EqClass.
    bool indexEqClass = true;
    // Page index: the Security and DARE rows' page types carry the class letter, "(U) Security Page",
    // and the Security row's system takes the highest letter in place of its own field's marker.
    bool securityRowPrefix = false;
    // The Kye and foreign coordination steps of the driver print their page bodies (else only
    // their header, index row and footers).
    bool generalPageBodies = true;
    // The printout kind "Transmitter" asks for the transmitter pages as TXPages does.
    bool transmitterKindSelectsPages = false;

    // The breaks inside the regulator's page remarks and those of the data overflow page start
    // a new page and draw the border; else footer and next header are drawn on the page in hand.
    bool formBreaksStartPage = true;
    // The regulator's page marks its radio services and station classes "(U) ".
    bool markedStageFourCodes = true;
    // "(See Data Overflow Page)" beside a stage's first location when more follow.
    bool stageAreaOverflowNote = true;
    // The data overflow page prints its memo and remark items whole (else their lead alone).
    bool overflowLongTexts = true;
    // The application form pages write their long values whole, every caption, rule and cross,
    // and name every radar type. Else long values show their first four characters (the class
    // mark), items 8 and 17 of the transmitter and 6 and 8 of the receiver go without caption,
    // the receiver has no rule above item 8, the antenna page draws no line at all, and radar
    // types 3 and 4 go unnamed.
    bool applicationPagesWhole = true;
    // The support certificate heading draws its frame lines and the system name.
    bool certificateHeadingFramed = true;
    // A table of contents closes the printout.
    bool tableOfContents = true;
    // Every page group of the driver starts on a new page.
    bool newPagePerGroup = true;

    // Report section of the findings: x of the lines under the title.
    int findingX = 1500;
    // ", Page: n" behind the category and name.
    bool findingPageSuffix = true;
    // Its pages are numbered from 1 and it closes its last page with its own footer.
    bool findingPagesFromOne = false;

    // Report window: x of the PDF button (twips) and the line-diagram page added when shown.
    int pdfButtonX = 6120;
    bool diagramPage = true;
    // The window's name.
    const char* formName = "frmPrinter";

    // Whether a break of that kind starts a new page and draws the border.
    bool StartsPage(const QString& kind) const
    {
        // A Security text long enough to pass the foot goes on over a new page rather than over
        // the summary it belongs to.
        return everyBreakStartsPage || reportkind::IsAny(kind, {"Compliance", "Security"});
    }
    static const FrameProfile& Report()
    {
        static const FrameProfile profile;
        return profile;
    }
    static const FrameProfile& Compliance()
    {
        static const FrameProfile profile = [] {
            FrameProfile p;
            p.bottomLimit = 14050;
            p.everyBreakStartsPage = false;
            p.remarksWrapText = false;
            p.certBreakStartsPage = false;
            p.header = Header::Compliance;
            p.footerCertLine = false;
            p.footerDareDesignation = false;
            p.footerClassificationEveryKind = false;
            p.footerFormApplicationNumber = false;
            p.footerFormDesignation = false;
            p.quietFormat = true;
            p.wrapComplianceTrailingLine = true;
            p.wrapBreakUsesArgumentLevel = true;
            p.wrapBreakDrawsBorder = false;
            p.wrapLogMemoLimit = false;
            p.indexEqClass = false;
            p.securityRowPrefix = true;
            p.generalPageBodies = false;
            p.transmitterKindSelectsPages = true;
            p.formBreaksStartPage = false;
            p.markedStageFourCodes = false;
            p.stageAreaOverflowNote = false;
            p.overflowLongTexts = false;
            p.applicationPagesWhole = false;
            p.certificateHeadingFramed = false;
            p.tableOfContents = false;
            p.newPagePerGroup = false;
            p.findingX = 600;
            p.findingPageSuffix = false;
            p.findingPagesFromOne = true;
            p.pdfButtonX = 5880;
            p.diagramPage = false;
            p.formName = "frmCompChkRpt";
            return p;
        }();
        return profile;
    }
};
