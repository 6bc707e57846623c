#pragma once
// A report form over a fresh copy of the demo data and the built dictionary joined to the units
// converter as the program joins them at start-up, with the hidden item controls, the page frame
// set as the page driver sets it, and dialogs answered by script.
#include "TestFiles.h"
#include "TestPaths.h"
#include "controls/frmUnitsConverter.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "reports/frmPrinter.h"
#include "reports/ui/ReportItemControls.h"
#include "shared/DialogScripted.h"
#include "shared/modAdoUtilities.h"
#include "shell/DictionaryUnitsLink.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::CopyDemoDatabases(dir.path()));
        conn = std::make_shared<db::Connection>();
        conn->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dir.filePath("KAVLO.mdb") + ";");
        dd = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd->SetConnection(conn));
        unitsLink = std::make_unique<DictionaryUnitsLink>(*dd, converter);
        controls = std::make_unique<ReportItemControls>();
        form = std::make_unique<frmPrinter>();
        form->SetConnection(conn);
        form->SetDD_Dsp(dd.get());
        form->SetUnitsConverter(&converter);
        form->SetItemControls(controls.get());
        form->SetLogicalRecordName("Certification");
        form->BorderLeft = 415;
        form->BorderRight = 11825;
        form->PageNumber = 1;
        form->vsPrinter().StartDoc();
    }
    void TearDown() override
    {
        frmPrinter::SetPageProcedureRecorder(nullptr);
        form.reset();
        controls.reset();
        unitsLink.reset();
        dd.reset();
        conn->Close();
    }
    RecordsetPtr Query(const QString& sql)
    {
        auto rs = std::make_shared<db::Recordset>();
        rs->SetCursorLocation(db::adUseClient);
        rs->Open(sql, conn, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        return rs;
    }
    // Notes every page procedure the form runs, with its first argument.
    void RecordPageProcedures()
    {
        frmPrinter::SetPageProcedureRecorder([this](frmPrinter&, const QString& p, const QStringList& a) {
            procedureCalls.push_back(p + u' ' + a.value(0));
        });
    }
    // The record pages among them ("PrintTransmitterRecord Transmitter").
    QStringList RecordCalls() const
    {
        QStringList out;
        for (const QString& c : procedureCalls)
            if (c.contains("Record "))
                out << c;
        return out;
    }
    void Exec(const QString& sql) { conn->Execute(sql); }
    bool TableExists(const QString& name) { return modAdoUtilities::QueryIsValid(name, conn); }
    // The findings table of a printout, empty, as the certification sections make it.
    void MakeCompChkTmp()
    {
        if (TableExists("CompChkTmp"))
            Exec("drop table CompChkTmp");
        Exec("create table CompChkTmp (compchk_title TEXT, page_no NUMBER, compchk_category TEXT, compchk_name TEXT, "
             "compchk_severity TEXT, compchk_msg MEMO)");
    }
    // The table of contents of a printout, made afresh and open.
    RecordsetPtr OpenTmpIndex()
    {
        if (TableExists("TmpIndex"))
            Exec("drop table TmpIndex");
        Exec("create table TmpIndex (PageType TEXT(50), SystemName TEXT(105), AppTitle TEXT(105), "
             "OverallSecurity TEXT(1), EqNomen TEXT(100), PageNo INTEGER, EqClass TEXT(12))");
        return Query("select * from TmpIndex");
    }
    // The certification of the demo data with that system name, as the form's certification row.
    RecordsetPtr UseCertification(const QString& system)
    {
        form->CertificationRow = Query("select * from Certification where System = " + modAdoUtilities::SqlLiteral(Variant(system)));
        return form->CertificationRow;
    }

    QTemporaryDir dir;
    ScopedScriptedDialogs dialogs;
    ConnectionPtr conn;
    frmUnitsConverter converter;  // the program's hidden units converter
    std::unique_ptr<clsDD_Dsp> dd;
    std::unique_ptr<DictionaryUnitsLink> unitsLink;
    std::unique_ptr<ReportItemControls> controls;
    std::unique_ptr<frmPrinter> form;
    QStringList procedureCalls;
};

// What the page shows: the texts drawn on a page with their positions.
struct DrawnText {
    QString text;
    double x = 0, y = 0;
    double size = 0;
    bool bold = false;
};

inline std::vector<DrawnText> TextsOn(const print::PrintDoc& doc, int page)
{
    std::vector<DrawnText> out;
    for (const print::PrintOp& op : doc.Page(page).ops)
        if (op.kind == print::PrintOp::Text)
            out.push_back({op.text, op.x1, op.y1, op.font.size, op.font.bold});
    return out;
}

// Points into texts: a pointer kept beyond the statement needs the vector kept, not a temporary.
inline const DrawnText* FindText(const std::vector<DrawnText>& texts, const QString& text)
{
    for (const DrawnText& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// Drawn texts in which a class marker stands inside a value: right behind another marker
// ("(U) (C) 2800.000 MHz") or behind a value's number, as its unit's ("(U) 100 (U) Parts per million").
inline QStringList MarkersInsideValues(const print::PrintDoc& doc)
{
    static const QRegularExpression inside(QStringLiteral(R"(\([UCST]\) \([UCST]\) |^\([UCST]\) [-+.\d]+ ?\([UCST]\) )"));
    QStringList found;
    for (int p = 1; p <= doc.PageCount(); ++p)
        for (const print::PrintOp& op : doc.Page(p).ops)
            if (op.kind == print::PrintOp::Text && op.text.contains(inside))
                found << QStringLiteral("page %1: %2").arg(p).arg(op.text);
    return found;
}

// Texts of a page that leave their boxes, as the user sees them: one that runs past the page's
// border, crosses or touches a column's vertical line, or runs into a text beside it on its line.
inline QStringList TextsOutsideTheirBoxes(const print::PrintDoc& doc, int page)
{
    struct Box {
        double left, right, top, bottom;
        QString text;
    };
    const print::PrintPage& pg = doc.Page(page);
    const double border = pg.width > print::PaperWidth ? pg.width - 415 : 11825;
    std::vector<Box> texts;
    std::vector<const print::PrintOp*> columns;
    for (const print::PrintOp& op : pg.ops) {
        if (op.kind == print::PrintOp::Text && !op.text.trimmed().isEmpty()) {
            // Blanks before and after a text do not show.
            const QString shown = op.text.trimmed();
            const double lead = print::TextWidth(op.font, op.text.left(op.text.indexOf(shown)));
            const double height = print::LineHeight(op.font);
            texts.push_back({op.x1 + lead, op.x1 + lead + print::TextWidth(op.font, shown), op.y1 + height * 0.2,
                             op.y1 + height * 0.8, op.text});
        } else if (op.kind == print::PrintOp::Line && op.x1 == op.x2 && op.x1 > 415 && op.x1 < border) {
            columns.push_back(&op);
        }
    }
    QStringList faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Box& a = texts[i];
        if (a.right > border || a.left < 415)
            faults << QStringLiteral("past the border: ") + a.text;
        for (const print::PrintOp* line : columns)
            if (line->x1 > a.left + 15 && line->x1 < a.right + 30 && std::min(line->y1, line->y2) < a.bottom &&
                std::max(line->y1, line->y2) > a.top)
                faults << QStringLiteral("across the line at %1: ").arg(line->x1) + a.text;
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Box& b = texts[j];
            if (a.top < b.bottom && b.top < a.bottom && a.left < b.right - 15 && b.left < a.right - 15)
                faults << QStringLiteral("into each other: ") + a.text + QStringLiteral(" / ") + b.text;
        }
    }
    return faults;
}

inline bool HasLine(const print::PrintDoc& doc, int page, double x1, double y1, double x2, double y2)
{
    for (const print::PrintOp& op : doc.Page(page).ops)
        if (op.kind == print::PrintOp::Line && op.x1 == x1 && op.y1 == y1 && op.x2 == x2 && op.y2 == y2)
            return true;
    return false;
}
