// What the query window does with its results: the grid written to a text file and printed under
// the markings of a stand-in marking dialog, and the highlighted records handed to the export,
// the comparison and the equipment replacement (a form not installed is a programming error).
#include "../QueryFixture.h"

#include <QDir>
#include <QTabWidget>
#include <QTableView>

#include <optional>
#include <vector>

#include "platform/print/PrintDoc.h"
#include "query/ui/QueryOutputOpeners.h"
#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"
#include "reports/ui/frmPrintPreview.h"
#include "shell/clsActionMgr.h"
#include "ProgrammingErrors.h"

namespace {

namespace out = QueryOutputOpeners;

// Answers as the user of the marking dialog would, and notes what it was asked.
class StandInMarking : public out::MarkingDialog {
public:
    out::Markings answer{false, false, QStringLiteral("Cover of the results"), QStringLiteral("SECRET//TEST")};
    bool confirm = true;
    QString confirmError;
    QList<bool> shown;         // the show flag of every Mark call
    QStringList confirmed;     // "file|marking|cover" of every confirmation asked
    int rowsSeen = -1;

    out::Markings Mark(const out::MarkingRequest& request) override
    {
        shown << request.show;
        rowsSeen = request.results ? request.results->ResultRowCount() : -1;
        return answer;
    }
    bool ConfirmMarkingsFile(const QString& fileName, const QString& marking, const QString& cover,
                             QString& error) override
    {
        confirmed << fileName + u'|' + marking + u'|' + cover;
        error = confirmError;
        return confirm && confirmError.isEmpty();
    }
};

class QueryOutput : public QueryTest {
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        ASSERT_TRUE(out.isValid());
        actions.SetNoPrompt(false);
        window = std::make_unique<frmQuery>();
        window->SetConnection(data);
        window->SetDD_Dsp(dd.get());
        window->SetActionMgr(&actions);
        window->SetQueryName(QStringLiteral("Unnamed1"));
        window->Setup();
    }
    void TearDown() override
    {
        out::SetMarkingDialog(nullptr);
        out::SetRecordExporter({});
        out::SetRecordComparer({});
        out::SetEquipmentReplacer({});
        window.reset();
        QueryTest::TearDown();
    }
    void Run(const QString& record)
    {
        window->SetLogicalRecordName(record);
        window->Setup();
        window->DoQuery();
        ASSERT_EQ(window->Tabs()->currentIndex(), 1);
        ASSERT_GT(window->ResultRowCount(), 1);
        dialogs.ClearShown();
    }
    // The grid's shown cells as the user sees them, row 0 the headings.
    QList<QStringList> Shown()
    {
        QList<QStringList> rows{{}};
        for (int c = 0; c < window->ResultColumnCount(); ++c)
            if (!window->ResultColumnHidden(c))
                rows[0] << window->ResultHeader(c);
        for (int r = 0; r < window->ResultRowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < window->ResultColumnCount(); ++c)
                if (!window->ResultColumnHidden(c))
                    cells << window->ResultText(r, c);
            rows << cells;
        }
        return rows;
    }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    }
    QStringList Texts(const char* kind) const
    {
        QStringList t;
        for (const DialogRecord& r : dialogs.Shown())
            if (r.kind == QLatin1String(kind))
                t << r.text;
        return t;
    }

    QTemporaryDir out;
    clsActionMgr actions;
    StandInMarking marking;
    std::unique_ptr<frmQuery> window;
};

} // namespace

// The file holds the shown columns only, header and data aligned for every record type, in the
// system's 8-bit code page with CR LF line ends; the markings were shown and confirmed first.
TEST_F(QueryOutput, TheResultsFileHoldsTheShownColumnsUnderTheirMarkings)
{
    out::SetMarkingDialog(&marking);
    for (const char* record : {"Certification", "Transmitter", "Antenna"}) {
        SCOPED_TRACE(record);
        Run(QString::fromLatin1(record));
        marking.shown.clear();
        marking.confirmed.clear();
        const QString path = out.filePath(QString::fromLatin1(record) + QStringLiteral(".txt"));
        dialogs.AnswerFile(path);
        window->ExportGridToFile(QString());

        ASSERT_EQ(Texts("SaveFile"), QStringList{modKavloUtilities::DataPath() + "/User/QueryResults.txt"});
        EXPECT_EQ(marking.shown, QList<bool>{true});
        EXPECT_EQ(marking.rowsSeen, window->ResultRowCount());
        EXPECT_EQ(marking.confirmed, QStringList{path + "|SECRET//TEST|Cover of the results"});
        EXPECT_TRUE(Texts("MsgBox").isEmpty()) << Texts("MsgBox").join(" | ").toStdString();

        const QByteArray bytes = Read(path);
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        const QList<QByteArray> lines = bytes.chopped(2).split('\n');
        const QList<QStringList> shown = Shown();
        ASSERT_EQ(lines.size(), shown.size());
        for (int i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(i == lines.size() - 1 || lines[i].endsWith('\r'));
            const QByteArray line = i == lines.size() - 1 ? lines[i] : lines[i].chopped(1);
            EXPECT_EQ(QString::fromLatin1(line).split(u'\t'), shown[i]);
        }
        dialogs.ClearShown();
    }
}

// Every way out before the file is complete leaves the file that was there as it was.
TEST_F(QueryOutput, AnExportThatStopsWritesNothing)
{
    Run(QStringLiteral("Certification"));
    const QString path = out.filePath(QStringLiteral("kept.txt"));
    struct Case {
        const char* name;
        bool installed;
        const char* chosen;        // the save dialog's answer; "" cancels
        bool canceled, confirm;
        const char* confirmError;
        const char* message;       // the start of the box shown, "" for none
    } const cases[] = {
        {"no marking dialog (a programming error)", false, "kept.txt", false, true, "", ""},
        {"save dialog cancelled", true, "", false, true, "", ""},
        {"markings cancelled", true, "kept.txt", true, true, "", ""},
        {"markings file not confirmed", true, "kept.txt", false, false, "", ""},
        {"markings file not written", true, "kept.txt", false, true, "The disk is full.",
         "Error exporting grid to file "},
        {"folder gone", true, "no such folder/x.txt", false, true, "", "Error exporting grid to file "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old results\r\n");
        }
        out::SetMarkingDialog(c.installed ? &marking : nullptr);
        marking.answer.canceled = c.canceled;
        marking.confirm = c.confirm;
        marking.confirmError = QString::fromLatin1(c.confirmError);
        const QString chosen = *c.chosen ? out.filePath(QString::fromLatin1(c.chosen)) : QString();
        if (c.installed)
            dialogs.AnswerFile(chosen);
        testsupport::ExpectProgrammingErrors errors;
        window->ExportGridToFile(QString());
        EXPECT_EQ(errors.Reported().size(), c.installed ? 0 : 1);

        EXPECT_EQ(Read(path), "old results\r\n");
        EXPECT_FALSE(QFile::exists(out.filePath("no such folder/x.txt")));
        const QStringList boxes = Texts("MsgBox");
        if (*c.message) {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].startsWith(QLatin1String(c.message))) << boxes[0].toStdString();
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
        }
        if (!c.installed) {
            EXPECT_TRUE(Texts("SaveFile").isEmpty()) << "refused before a file is asked for";
        }
        if (*c.confirmError) {
            EXPECT_EQ(boxes.value(0), "Error exporting grid to file " + chosen + "\r\n\r\nThe disk is full.");
        }
        dialogs.ClearShown();
    }
}

// Skipping the cover sheet writes no markings file; the unattended export (no prompts, a file
// name given) shows nothing, with or without a marking dialog installed.
TEST_F(QueryOutput, SkippedCoverAndUnattendedExportsWriteNoMarkingsFile)
{
    Run(QStringLiteral("Transmitter"));
    struct Case {
        const char* name;
        bool installed, skip, noPrompt;
        QList<bool> shown;
    } const cases[] = {
        {"cover sheet skipped", true, true, false, {true}},
        {"unattended", true, false, true, {false}},
        {"unattended, no marking dialog", false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        out::SetMarkingDialog(c.installed ? &marking : nullptr);
        marking.shown.clear();
        marking.confirmed.clear();
        marking.answer.skipCoverSheet = c.skip;
        actions.SetNoPrompt(c.noPrompt);
        const QString path = out.filePath(QString::fromLatin1(c.name) + ".txt");
        window->ExportGridToFile(path);
        // Compared element by element: two empty lists of flags compare through a null pointer in Qt.
        EXPECT_EQ(std::vector<bool>(marking.shown.begin(), marking.shown.end()),
                  std::vector<bool>(c.shown.begin(), c.shown.end()));
        EXPECT_TRUE(marking.confirmed.isEmpty());
        EXPECT_TRUE(dialogs.Shown().isEmpty()) << dialogs.Shown().value(0).text.toStdString();
        EXPECT_EQ(Read(path).count("\r\n"), window->ResultRowCount() + 1);
    }
}

// Cell texts are written in the 8-bit code page; a tab or line break inside a cell does not
// split its field or its line.
TEST_F(QueryOutput, CellTextsKeepTheirFieldAndLine)
{
    Run(QStringLiteral("Transmitter"));
    int column = -1;
    for (int c = 0; c < window->ResultColumnCount() && column < 0; ++c)
        if (!window->ResultColumnHidden(c) && window->ResultHeader(c) == QLatin1String("Nomenclature"))
            column = c;
    ASSERT_GE(column, 0) << "the list view shows the nomenclature";
    data->Execute(QStringLiteral("update Transmitter set TxNomenclature = 'Caf' & Chr(233) & Chr(9) & 'r' & "
                                 "Chr(13) & Chr(10) & 'x'"));
    window->RefreshQuery();
    out::SetMarkingDialog(&marking);
    marking.answer.skipCoverSheet = true;
    const QString path = out.filePath(QStringLiteral("texts.txt"));
    window->ExportGridToFile(path);
    const QByteArray bytes = Read(path);
    EXPECT_EQ(bytes.count("\r\n"), window->ResultRowCount() + 1);
    EXPECT_EQ(bytes.count('\n'), window->ResultRowCount() + 1);
    EXPECT_TRUE(bytes.contains(QByteArray("Caf\xe9 r  x"))) << bytes.left(400).toStdString();
}

// The grid prints through the preview under the marking, with the cover page unless skipped;
// without the marking dialog nothing is printed.
TEST_F(QueryOutput, TheGridPrintsUnderItsMarkings)
{
    Run(QStringLiteral("Certification"));
    const QList<QStringList> shown = Shown();
    struct Printed {
        int pages = 0;
        QStringList firstPage, secondPage;
        QString header, footer;
    };
    std::optional<Printed> printed;
    dialogs.OnModal("frmPrintPreview", [&printed](QObject* d) {
        print::PrintDoc& doc = static_cast<frmPrintPreview*>(d)->VSPrinter();
        Printed p;
        p.pages = doc.PageCount();
        const auto text = [&doc](int page) {
            QStringList t;
            for (const print::PrintOp& op : doc.Page(page).ops)
                if (op.kind == print::PrintOp::Text)
                    t << op.text;
            return t;
        };
        p.firstPage = text(1);
        p.secondPage = p.pages > 1 ? text(2) : QStringList();
        p.header = doc.Page(1).header;
        p.footer = doc.Page(1).footer;
        printed = p;
        return int(ModalRejected);
    });

    struct Case {
        const char* name;
        bool installed, canceled, skip;
    } const cases[] = {
        {"with cover", true, false, false},
        {"cover skipped", true, false, true},
        {"markings cancelled", true, true, false},
        {"no marking dialog (a programming error)", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printed.reset();
        dialogs.ClearShown();
        out::SetMarkingDialog(c.installed ? &marking : nullptr);
        marking.shown.clear();
        marking.answer.canceled = c.canceled;
        marking.answer.skipCoverSheet = c.skip;
        testsupport::ExpectProgrammingErrors errors;
        window->PrintGrid();
        EXPECT_EQ(errors.Reported().size(), c.installed ? 0 : 1);
        if (!c.installed || c.canceled) {
            EXPECT_FALSE(printed.has_value());
            EXPECT_TRUE(Texts("MsgBox").isEmpty());
            continue;
        }
        ASSERT_TRUE(printed.has_value());
        EXPECT_EQ(marking.shown, QList<bool>{true});
        const QStringList grid = c.skip ? printed->firstPage : printed->secondPage;
        EXPECT_EQ(printed->firstPage.join(u' ').contains("Cover of the results"), !c.skip);
        // The shown columns' headings (a long one wrapped onto a second line) open the grid,
        // followed by the first row's first cell.
        const QString expected = shown[0].join(u' ') + u' ' + shown[1].value(0) + u' ';
        EXPECT_TRUE(grid.join(u' ').startsWith(expected))
            << grid.join(u' ').left(300).toStdString() << "\n" << expected.toStdString();
        EXPECT_TRUE(printed->header.startsWith("|{\\fs30 SECRET//TEST\\line\\fs24\\qc KAVLO Query Results ("))
            << printed->header.toStdString();
        EXPECT_TRUE(printed->footer.startsWith("{\\fs12 KAVLO v")) << printed->footer.toStdString();
        EXPECT_TRUE(printed->footer.endsWith(" , page %d\\line\\fs30 }SECRET//TEST")) << printed->footer.toStdString();
    }
}

// The highlighted records go to the export, the comparison and the replacement the program
// installs; one not installed is a programming error, nothing is shown and nothing done.
TEST_F(QueryOutput, HighlightedRecordsGoToTheInstalledForms)
{
    Run(QStringLiteral("Transmitter"));
    window->HighlightAll();
    QStringList keys = window->HighlightedSqlKeys();
    ASSERT_GE(keys.size(), 2);

    // Nothing installed: a programming error each, nothing shown.
    for (bool noPrompt : {false, true}) {
        SCOPED_TRACE(noPrompt);
        actions.SetNoPrompt(noPrompt);
        dialogs.ClearShown();
        testsupport::ExpectProgrammingErrors errors;
        window->ExportHighlighted(out.filePath("x.kvl"));
        window->ResultsGrid()->clearSelection();
        window->ResultsGrid()->selectRow(0);
        window->ReplaceHighlighted();
        window->ResultsGrid()->selectRow(1);
        window->ResultsGrid()->selectionModel()->select(window->ResultsGrid()->model()->index(0, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(window->HighlightedCount(), 2);
        window->CompareHighlighted();
        EXPECT_TRUE(Texts("MsgBox").isEmpty());
        EXPECT_EQ(errors.Reported().size(), 3);
        window->HighlightAll();
    }
    actions.SetNoPrompt(false);
    dialogs.ClearShown();

    std::vector<out::RecordExport> exports;
    out::SetRecordExporter([&exports](const out::RecordExport& r) { exports.push_back(r); });
    window->ExportHighlighted(QString());
    window->ExportHighlighted(out.filePath("x.kvl"));
    ASSERT_EQ(exports.size(), 2u);
    EXPECT_EQ(exports[0].exportFileName, "");
    EXPECT_EQ(exports[1].exportFileName, out.filePath("x.kvl"));
    EXPECT_EQ(exports[1].sqlKeys, keys);
    EXPECT_EQ(exports[1].logicalRecordName, "Transmitter");
    EXPECT_EQ(exports[1].results, window.get());

    // Two highlighted rows compare by their SqlIds, first against second.
    std::vector<out::RecordComparison> compared;
    out::SetRecordComparer([&compared](const out::RecordComparison& r) { compared.push_back(r); });
    window->CompareHighlighted();
    EXPECT_TRUE(compared.empty()) << "more than two rows are highlighted";
    window->ResultsGrid()->clearSelection();
    window->ResultsGrid()->selectRow(1);
    window->ResultsGrid()->selectionModel()->select(window->ResultsGrid()->model()->index(0, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    keys = window->HighlightedSqlKeys();
    window->CompareHighlighted();
    ASSERT_EQ(compared.size(), 1u);
    EXPECT_EQ(compared[0].sourceSqlId, dd->ConvertLogicalRecordSqlKeyToSqlId(keys[0], "Transmitter", data));
    EXPECT_EQ(compared[0].targetSqlId, dd->ConvertLogicalRecordSqlKeyToSqlId(keys[1], "Transmitter", data));
    EXPECT_FALSE(compared[0].sourceSqlId.isEmpty());

    // One highlighted transmitter is replaced; the results are run again unless cancelled.
    QStringList replaced;
    bool cancel = true;
    out::SetEquipmentReplacer([&](const out::EquipmentReplacement& r) {
        replaced << r.logicalRecordName + u':' + r.logicalRecordSqlKey;
        if (!cancel)
            data->Execute(QStringLiteral("delete from Transmitter where ") + r.logicalRecordSqlKey);
        return cancel;
    });
    window->ReplaceHighlighted();
    EXPECT_TRUE(replaced.isEmpty()) << "two rows are highlighted";
    window->ResultsGrid()->clearSelection();
    window->ResultsGrid()->selectRow(0);
    const QString key = window->HighlightedSqlKeys().value(0);
    const int rows = window->ResultRowCount();
    window->ReplaceHighlighted();
    EXPECT_EQ(window->ResultRowCount(), rows);
    cancel = false;
    window->ReplaceHighlighted();
    EXPECT_EQ(replaced, QStringList({"Transmitter:" + key, "Transmitter:" + key}));
    EXPECT_EQ(window->ResultRowCount(), rows - 1) << "the results were run again";
    EXPECT_TRUE(dialogs.Shown().isEmpty()) << dialogs.Shown().value(0).text.toStdString();
}
