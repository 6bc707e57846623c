#pragma once
// The compliance check report of one certification: the report frame under the compliance
// profile. It prints the Security page and then, from a page of its own, every finding that the
// record walk filed into CompChkTmp. The walk itself is installed from outside; without it the
// report cannot be built.
// Its opener leaves the flags DARE, TXPages, RXPages and AntPages False. Set, they reach the
// frame's regulator, application and overflow page writers as this form's profile has them:
// drawn onto the page in hand, long values reduced to their class marks.
#include "reports/frmPrinter.h"

#include <functional>

class frmCompChkRpt : public frmPrinter {
public:
    frmCompChkRpt();

    // Flags of the form that no caller sets on this road; they keep False.
    bool EntireApp = false;
    bool Summary = false;
    bool PrintTX = false;
    bool PrintKye = false;
    bool PrintRX = false;
    bool PrintAnt = false;
    bool PrintMap = false;
    QString AutoPdfFilename;

    // Walks the certification's records and files their findings into CompChkTmp, which it
    // creates (dropping a leftover first). It prints nothing; the form prints the findings after
    // it. The form's LegacyType tells a legacy skeleton certification ("VXQ-SK").
    using ComplianceWalk =
        std::function<void(frmCompChkRpt& form, qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex)>;
    static void SetComplianceWalk(ComplianceWalk walk);
    static bool HasComplianceWalk();

    // The walk of the form (either kind of certification): the installed walk, then the
    // Compliance Check Report when Compliance is set. Throws when no walk is installed.
    void PrintDetail(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex);
    void PrintLegacyFullRecord(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex);
    void FullRecordWalk(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex) override;

    // Entry points of the frame's writers under this form's names.
    void PrintGeographicAreas(qint32& certificationId, const QString& kind, RecordsetPtr& overflow, qint32 y)
    {
        PrintStageGeographicAreas(certificationId, kind, overflow, y);
    }
    void OverflowPageBreak(const QString& kind) { StartOverflowPage(kind); }
};
