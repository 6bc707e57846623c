// The REFERENCES and ATTACHMENTS sections of the certification part.
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::Text;

// Prints two lists that belong to the current CertificationId: a block of captioned lines for each
// reference and a three-column table of attachments. Both methods open a read-only recordset, sort
// it, print a centred title and walk the rows, with y moving down through the AdvanceLine and text
// calls. Each row gets its own SQL key, which FormatField2 needs to format that row's fields. An
// empty list prints nothing and just leaves the document at the y passed in. After a filled list,
// LoadItemInfoForTable is called for Certification, since the rows formatted here came from
// another table.
void frmPrinter::PrintReferences(qint32 y, const QString& kind, int classIndex)
{
    print::PrintDoc& d = m_doc;
    const int X = classIndex;
    RecordsetPtr rows = reportvalue::OpenRows(QStringLiteral("select * from CertificationReference where [CertificationID] = ") +
                                                  modAdoUtilities::SqlLiteral(CertificationId),
                                              m_connection, db::adLockReadOnly);
    if (!rows->IsEOF()) {
        Rule(y);
        rows->SetSort(QStringLiteral("TypeOfReference, ReferenceID"));
        // Room for two lines is asked for, so the title is not left alone at the foot of a page.
        // The rule above is already drawn and stays on the old page if this breaks.
        y = CheckPageBreak(y, X, 2, kind);
        PrintCenteredTitle(10000, y, 12, QStringLiteral("REFERENCES"));
        AdvanceLine(y, kind, X);
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
            // The lambdas read whatever row the recordset stands on, so they hold good only inside
            // this pass of the loop.
            const auto cell = [&](const char* name) { return rows->Fields(QLatin1String(name)).Value(); };
            ComplianceTitle = QStringLiteral("References");
            if (Compliance)
                PrintComplianceResults(QStringLiteral("ReferenceID = ") + Text(cell("ReferenceID")));
            const QString key = m_dd->MakeSqlKey(QStringLiteral("CertificationReference"), rows);
            const auto formatted = [&](const char* name) {
                return CStr(FormatField2(QStringLiteral("CertificationReference"), QLatin1String(name), key, rows));
            };
            const auto caption = [&](const char* text) {
                // The line is advanced before the caption is printed, so each field starts on a
                // fresh line and the value that follows can use the same y, even after a page
                // change.
                AdvanceLine(y, kind, X);
                PrintLabel(600, y, 2000, QLatin1String(text), true, false, 10);
            };
            const auto whole = [&](const char* text, const QString& value) {
                caption(text);
                PrintLabel(2600, y, 0, value, false, false, 10);
            };
            const auto trueFalse = [&](const char* name) {
                const Variant v = cell(name);
                // A blank flag prints as False, so these lines appear for every reference while
                // the other fields are skipped when blank.
                return !Blank(v) && CBool(v) ? QStringLiteral("True") : QStringLiteral("False");
            };
            // Author, organisation and title print their own marker, then the wrapped text after it.
            const auto marked = [&](const char* text, const char* name) {
                caption(text);
                const QString value = formatted(name);
                d.SetFontBold(false);
                d.SetCurrentX(2600);
                d.SetCurrentY(y);
                // For "(U) Radar study" the first four characters, "(U) ", go at 2600 and "Radar
                // study" wraps from the x where they ended. A value of four characters or fewer
                // leaves nothing to wrap.
                d.PrintText(value.left(4));
                const qint32 x = qint32(d.CurrentX());
                PrintWrappedText(x, y, value.mid(4), 80, kind, X);
            };
            const QString type = Text(cell("TypeofReference"));
            if (!Blank(cell("TypeOfReference")))
                whole("Type", formatted("TypeOfReference"));
            whole("Ref. To Cert. ", trueFalse("ReferenceToCert"));
            if (!Blank(cell("ReferenceIdentifier")))
                whole("Ref. ID ", formatted("ReferenceIdentifier"));
            // The stage is printed just for a previous certification, as the J12 number below is
            // for the two J12 types; letter case in the type does not matter.
            if (!IsNull(cell("ReferenceStage")) && type.compare(QStringLiteral("Previous Certification"), Qt::CaseInsensitive) == 0)
                whole("Ref. Stage", formatted("ReferenceStage"));
            if (!Blank(cell("ReferenceSinNum")))
                whole("Ref. SIN", formatted("ReferenceSinNum"));
            if (!Blank(cell("ReferenceTitle")))
                marked("Ref. Title", "ReferenceTitle");
            if (!Blank(cell("ReferenceAuthor")))
                marked("Ref. Author", "ReferenceAuthor");
            if (!Blank(cell("ReferenceOrganization")))
                marked("Ref. Org.", "ReferenceOrganization");
            if (!Blank(cell("ReferenceDate")))
                whole("Ref. Date", formatted("ReferenceDate"));
            whole("Ref. Is Class.", trueFalse("RefIsClassified"));
            if (!Blank(cell("ReferenceJ12Num")) &&
                (type.compare(QStringLiteral("Related J12"), Qt::CaseInsensitive) == 0 ||
                 type.compare(QStringLiteral("Superseded J12"), Qt::CaseInsensitive) == 0))
                whole("Ref. J12 #", formatted("ReferenceJ12Num"));
            AdvanceLine(y, kind, X);
        }
        LoadItemInfoForTable(QStringLiteral("Certification"));
    }
    modAdoUtilities::ReleaseRecordset(rows);
    d.SetCurrentY(y);
}

void frmPrinter::PrintAttachments(qint32 y, const QString& kind, int classIndex)
{
    print::PrintDoc& d = m_doc;
    const int X = classIndex;
    RecordsetPtr rows = reportvalue::OpenRows(QStringLiteral("select * from CertificationAttachment where [CertificationID] = ") +
                                                  modAdoUtilities::SqlLiteral(CertificationId),
                                              m_connection, db::adLockReadOnly);
    if (!rows->IsEOF()) {
        rows->SetSort(QStringLiteral("Filename, CertificationAttachmentID"));
        // Tested before anything is drawn, so that the title and column heads have room below
        // them. At 12475 the sum is exactly 13825 and the title stays where it is; from 12476 on,
        // AdvanceLine is called first with its last argument true.
        if (y + 1350 > 13825)
            AdvanceLine(y, kind, X, true);
        PrintCenteredTitle(10000, y, 12, QStringLiteral("ATTACHMENTS"));
        AdvanceLine(y, kind, X);
        AdvanceLine(y, kind, X);
        // The check comes before the three heads, so they share one y and cannot be split by a
        // page change.
        y = CheckPageBreak(y, X, 1, kind);
        PrintLabel(600, y, 0, QStringLiteral("File Name"), true, false, 10);
        PrintLabel(6600, y, 0, QStringLiteral("SPS Number"), true, false, 10);
        PrintLabel(9500, y, 0, QStringLiteral("Date of Attachment"), true, false, 10);
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
            const QString key = m_dd->MakeSqlKey(QStringLiteral("CertificationAttachment"), rows);
            const auto formatted = [&](const char* name) {
                return CStr(FormatField2(QStringLiteral("CertificationAttachment"), QLatin1String(name), key, rows));
            };
            AdvanceLine(y, kind, X);
            // Each cell stays in its column: the file name wraps before the SPS number's column,
            // a number or date too long for its column is set smaller.
            const auto cell = [&](qint32 x, const QString& text, double right) {
                d.SetFontBold(false);
                d.SetFontUnderline(false);
                // Font settings are made anew for each cell, so a smaller size used to fit one
                // value does not carry over to the next.
                d.SetFontSize(10);
                PrintFitted(x, y, text, right);
            };
            if (!Blank(rows->Fields(QStringLiteral("FileName")).Value())) {
                const QString name = formatted("Filename");
                // Size and weight are set before WrapWidthToEdge because the width it returns
                // depends on how wide the name's letters come out. The 60 keeps a gap before the
                // next column.
                d.SetFontSize(10);
                d.SetFontBold(false);
                // Memo returns the y it ended on. The number and date are printed at that height,
                // and the next row starts below all the lines the name took.
                y = Memo(y, 600, name, WrapWidthToEdge(name, 900, 80, 6600 - 60), X, 0, QString(), false,
                         QStringLiteral("DetailMemo"), false);
            }
            if (!Blank(rows->Fields(QStringLiteral("SPSDocketNum")).Value()))
                cell(6600, formatted("SPSDocketNum"), 9500);
            if (!Blank(rows->Fields(QStringLiteral("DateofAttachment")).Value()))
                cell(9500, formatted("DateofAttachment"), BorderRight);
        }
        AdvanceLine(y, kind, X);
        AdvanceLine(y, kind, X);
        Rule(y);
        LoadItemInfoForTable(QStringLiteral("Certification"));
    }
    modAdoUtilities::ReleaseRecordset(rows);
    d.SetCurrentY(y);
}
