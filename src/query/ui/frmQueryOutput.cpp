// frmQuery: what the window does with its results when one of its results actions is invoked:
// the grid as a text file and as a printout, both under the markings of what they show, and the
// highlighted records handed to the export, the comparison and the equipment replacement.
#include "query/ui/frmQuery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <numeric>
#include <vector>

#include "dictionary/clsDD_Dsp.h"
#include "platform/print/PrintTable.h"
#include "query/ui/QueryOutputOpeners.h"
#include "reports/ui/frmPrintPreview.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/modOpenOrSaveFile.h"
#include "shell/clsActionMgr.h"
#include "platform/core/MissingService.h"

namespace {

namespace out = QueryOutputOpeners;

// The columns the grid shows, left to right: what the markings cover and what leaves the window.
QList<int> ShownColumns(const frmQuery& window)
{
    QList<int> columns;
    for (int c = 0; c < window.ResultColumnCount(); ++c)
        if (!window.ResultColumnHidden(c))
            columns << c;
    return columns;
}

// A field of the text file: a tab or line break inside a cell would shift the columns or rows
// of every reader, so it is written as a blank.
QString Field(QString text)
{
    for (QChar& ch : text)
        if (ch == u'\t' || ch == u'\r' || ch == u'\n')
            ch = u' ';
    return text;
}

// "KAVLO v1.0 rev 0" from the program's version.
QString VersionText()
{
    QStringList v = QCoreApplication::applicationVersion().split(u'.', Qt::SkipEmptyParts);
    while (v.size() < 3)
        v << (v.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    return QStringLiteral("KAVLO v") + QString::number(v[0].toInt()) + u'.' + QString::number(v[1].toInt()) +
           QStringLiteral(" rev ") + QString::number(v[2].toInt());
}

// An unattended run never waits on a message box: what it would say goes to the log.
void Tell(const frmQuery& window, bool noPrompt, const QString& text, int icon)
{
    if (noPrompt)
        qWarning("%s", qPrintable(text));
    else
        Dialogs().MsgBox(text, vbOKOnly | icon, window.windowTitle());
}

} // namespace

void frmQuery::ExportGridToFile(const QString& fileName)
{
    const bool noPrompt = m_actions && m_actions->NoPrompt();
    out::MarkingDialog* marking = out::Marking();
    // Results leave the window only under their markings; the unattended export shows none.
    if (!marking && !noPrompt) {
        MissingService::Report(QStringLiteral("QueryOutputOpeners::SetMarkingDialog"));
        return;
    }
    QString name = fileName;
    if (name.isEmpty()) {
        name = modKavloUtilities::DataPath() + QStringLiteral("/User/QueryResults.txt");
        int filterIndex = 1;
        QVariant flags = 2050;
        if (!modOpenOrSaveFile::ShowSaveFileDialog(name, QStringLiteral("Text Files|*.txt|All Files|*.*"), filterIndex,
                                                   QStringLiteral("txt"), flags))
            return;
    }
    const auto fail = [&](const QString& description) {
        Tell(*this, noPrompt,
             QStringLiteral("Error exporting grid to file ") + name + QStringLiteral("\r\n\r\n") + description,
             vbExclamation);
    };
    out::Markings markings;
    if (marking) {
        const out::Handoff to{this, m_connection, m_dd, LogicalRecordName()};
        markings = marking->Mark({to, this, !noPrompt});
        if (markings.canceled)
            return;
    }
    if (marking && !markings.skipCoverSheet && !noPrompt) {
        QString error;
        if (!marking->ConfirmMarkingsFile(name, markings.marking, markings.cover, error)) {
            if (!error.isEmpty())
                fail(error);
            return;
        }
    }

    CWaitCursor wait;
    wait.SetCursor(11);
    const QList<int> columns = ShownColumns(*this);
    const int rows = ResultRowCount();
    QString text;
    QStringList fields;
    for (int c : columns)
        fields << Field(ResultHeader(c));
    text += fields.join(u'\t') + QStringLiteral("\r\n");
    for (int r = 0; r < rows; ++r) {
        fields.clear();
        for (int c : columns)
            fields << Field(ResultText(r, c));
        text += fields.join(u'\t') + QStringLiteral("\r\n");
    }
    // Written whole or not at all: the old file stays until the new one is complete (a file
    // not committed is discarded).
    QSaveFile file(name);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(Utilities::TextToByteArray(text)) >= 0 &&
                         file.commit();
    wait.Restore();
    if (!written)
        fail(file.errorString());
}

void frmQuery::PrintGrid()
{
    out::MarkingDialog* marking = out::Marking();
    if (!marking) {
        MissingService::Report(QStringLiteral("QueryOutputOpeners::SetMarkingDialog"));
        return;
    }
    const out::Handoff to{this, m_connection, m_dd, LogicalRecordName()};
    const out::Markings markings = marking->Mark({to, this, true});
    if (markings.canceled)
        return;

    CWaitCursor wait;
    wait.SetCursor(11);
    const QString now = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    const QString title = QStringLiteral("KAVLO Query Results (") + now + u')';
    frmPrintPreview preview(this);
    print::PrintDoc& doc = preview.VSPrinter();
    // The print document always takes rich-text headers and footers.
    doc.SetFooter(QStringLiteral("{\\fs12 ") + VersionText() + QStringLiteral("}||{\\fs24 ") + now +
                  QStringLiteral(" , page %d\\line\\fs30 }") + markings.marking);
    doc.SetHeader(QStringLiteral("|{\\fs30 ") + markings.marking + QStringLiteral("\\line\\fs24\\qc ") + title +
                  u'}');

    // The grid as shown: its shown columns, each as wide as its widest text.
    print::PrintTable table;
    table.headingRows = 1;
    table.boldRows = {true};
    const QList<int> columns = ShownColumns(*this);
    const int rows = ResultRowCount();
    QStringList heading;
    for (int c : columns)
        heading << ResultHeader(c);
    table.rows.push_back(heading);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c : columns)
            cells << ResultText(r, c);
        table.rows.push_back(cells);
    }
    print::SizeColumnsToTexts(doc, table);
    const double total = std::accumulate(table.columnWidths.begin(), table.columnWidths.end(), 0.0);
    // A grid wider than a portrait page is printed across; one wider than that too keeps every
    // column on the page, narrowed in proportion, its texts wrapped.
    const double margins = doc.MarginLeft() + doc.MarginRight();
    if (total > print::PaperWidth - margins)
        doc.SetOrientation(1);
    const double across = print::PaperHeight - margins;
    if (total > across) {
        print::FitColumns(table.columnWidths, across);
        table.wordWrap = true;
    }

    doc.StartDoc();
    if (!markings.cover.isEmpty() && !markings.skipCoverSheet) {
        doc.PrintParagraph(markings.cover);
        doc.NewPage();
    }
    print::RenderTable(doc, table);
    doc.EndDoc();
    wait.Restore();
    Dialogs().RunModal(&preview);
}

void frmQuery::ExportHighlighted(const QString& fileName)
{
    // Nothing highlighted, nothing to export: an unattended run whose query found nothing
    // writes no file.
    if (HighlightedCount() == 0)
        return;
    const out::RecordExporter& exporter = out::Exporter();
    if (!exporter) {
        MissingService::Report(QStringLiteral("QueryOutputOpeners::SetRecordExporter"));
        return;
    }
    const out::Handoff to{this, m_connection, m_dd, LogicalRecordName()};
    exporter({to, this, HighlightedSqlKeys(), fileName});
}

void frmQuery::CompareHighlighted()
{
    const QStringList keys = HighlightedSqlKeys();
    if (keys.size() != 2 || !m_dd)
        return;
    const bool noPrompt = m_actions && m_actions->NoPrompt();
    const out::RecordComparer& comparer = out::Comparer();
    if (!comparer) {
        MissingService::Report(QStringLiteral("QueryOutputOpeners::SetRecordComparer"));
        return;
    }
    const QString record = LogicalRecordName();
    const QString source = m_dd->ConvertLogicalRecordSqlKeyToSqlId(keys.at(0), record, m_connection);
    const QString target = m_dd->ConvertLogicalRecordSqlKeyToSqlId(keys.at(1), record, m_connection);
    if (source.isEmpty() || target.isEmpty()) {
        Tell(*this, noPrompt,
             QStringLiteral("A highlighted record is no longer in the database. Run the query again."),
             vbExclamation);
        return;
    }
    const out::Handoff to{this, m_connection, m_dd, LogicalRecordName()};
    comparer({to, source, target});
}

void frmQuery::ReplaceHighlighted()
{
    const QString record = LogicalRecordName();
    const QStringList keys = HighlightedSqlKeys();
    if (keys.size() != 1 || keys.at(0).isEmpty() ||
        !QStringList{QStringLiteral("Transmitter"), QStringLiteral("Receiver"), QStringLiteral("Antenna")}.contains(
            record))
        return;
    const out::EquipmentReplacer& replacer = out::Replacer();
    if (!replacer) {
        MissingService::Report(QStringLiteral("QueryOutputOpeners::SetEquipmentReplacer"));
        return;
    }
    const out::Handoff to{this, m_connection, m_dd, LogicalRecordName()};
    if (!replacer({to, keys.at(0)}))
        RefreshQuery();
}
