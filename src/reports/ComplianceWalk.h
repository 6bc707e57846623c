#pragma once
// The compliance walk: the visit of one certification, its sections, stations and locations and
// every transmitter, receiver and antenna of its stations, in the order of the Full Record Print,
// that files each visited record's stored findings into CompChkTmp under the record's title and
// lays out nothing. The compliance report form runs it on its report frame and prints the table
// afterwards; the frame supplies the connection, the dictionary, the certification row and its
// stations (frmPrinter::Setup), the Compliance flag and the title (ComplianceTitle) findings are
// filed under.
//
// The walk's sections keep the frame's running-y convention in their signatures, but nothing the
// walk files depends on a position: they hand the y they are given back unchanged.
#include "platform/db/Recordset.h"

#include <QString>

#include <functional>

class frmPrinter;

class ComplianceWalk {
public:
    // The one entry point: fills CompChkTmp (created afresh while frame.Compliance is set) with
    // the findings of the certification the frame was set up for (frmPrinter::Setup done).
    //   legacyDataId       the certification's LegacyDataID, 0 when it has none; a certification
    //                      with legacy data gets no link section.
    //   certificationClass the class index of its AppSecurity letter (1 to 4); nothing filed
    //                      depends on it.
    //   tableOfContents    the printout's open TmpIndex, handed on; may be none.
    // A certification whose frame.LegacyType is "VXQ-SK" takes the legacy walk, which files only
    // the certification's own findings. The report section that prints the table is the
    // caller's. Returns false when the frame holds no certification row (nothing is walked); a
    // failing query throws, leaving what was filed, and the work table TmpEquip is dropped.
    static bool PrintDetail(frmPrinter& frame, qint32 legacyDataId, int certificationClass,
                            const RecordsetPtr& tableOfContents);

    // ---- Gathering (the frame's, with the walk's profile: no page, repeated checks folded) ---
    static void PrintComplianceResults(frmPrinter& frame, const QString& cplSqlKey);
    static void PrintSubRecordComplianceResults(frmPrinter& frame, const QString& cplSqlKey);
    // The same under a title made only when the record has a finding: most records have none.
    static void PrintComplianceResults(frmPrinter& frame, const QString& cplSqlKey, const std::function<QString()>& title);
    static void PrintSubRecordComplianceResults(frmPrinter& frame, const QString& cplSqlKey,
                                                const std::function<QString()>& title);

    // ---- Certification sections ----------------------------------------------------------------
    static void PrintLegacyFullRecord(frmPrinter& frame, qint32 legacyDataId, int classIndex,
                                      const RecordsetPtr& tableOfContents);
    // Resets CompChkTmp, then files the certification's own findings ("System Name: " and its
    // formatted System) and those of its stage locations, trunking, references and, when
    // legacyDataId is 0, links, in that order. Only a kind of "Detail" files the certification's
    // own findings.
    static qint32 PrintCertificationSections(frmPrinter& frame, qint32 y, const QString& kind, qint32 legacyDataId);
    // The frequencies are not listed in the compliance report: nothing is filed.
    static qint32 PrintFrequencySection(frmPrinter& frame, const QString& kind, int classIndex, qint32 legacyDataId,
                                        qint32 y);
    // The location of the rows' current LocationID, titled by its formatted LocationType.
    static void PrintLocation(frmPrinter& frame, const RecordsetPtr& rows, qint32& y, int classIndex,
                              const QString& kind);
    // The locations of stages "1" to "4" in turn, each stage's by StateCountry.
    static qint32 PrintStageAreas(frmPrinter& frame, const QString& certificationKey, qint32 y, const QString& kind,
                                  int classIndex);
    // The trunking system on the rows' current row and each of its assignments; releases rows.
    static qint32 PrintTrunkingSections(frmPrinter& frame, qint32 y, const QString& kind, RecordsetPtr& trunking,
                                        int classIndex);
    static void PrintReferences(frmPrinter& frame, qint32 y, const QString& kind, int classIndex);
    // Attachments file nothing.
    static void PrintAttachments(frmPrinter& frame, qint32 y, const QString& kind, int classIndex);
    // Every requested mode of the certification, with its link and coupling, each filed once.
    static qint32 PrintLinkInformation(frmPrinter& frame, qint32 y, const QString& kind, int& classIndex);

    // ---- Equipment -------------------------------------------------------------------------------
    // Each files the record's findings and those of its sub-records; the row is left where it is.
    static qint32 PrintTransmitterRecord(frmPrinter& frame, const RecordsetPtr& transmitter, const QString& kind,
                                         qint32 y, int classIndex);
    static qint32 PrintReceiverRecord(frmPrinter& frame, const RecordsetPtr& receiver, const QString& kind, qint32 y,
                                      int classIndex);
    static qint32 PrintAntennaRecord(frmPrinter& frame, const RecordsetPtr& antenna, const QString& kind, qint32 y,
                                     int classIndex);
};
