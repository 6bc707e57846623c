// How fast printouts are laid out and shown: a 100-page document built with the frame operations
// (border, header, footer, wrapped text filling each page) and written to PDF must take under
// 2 s, layout included; one preview page must be drawn in under 0.1 s.
#include "platform/print/ui/PrintPreview.h"
#include "reports/frmPrinter.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString Paragraph()
{
    return QStringLiteral("(C) ") + QStringLiteral("The relay on Eagle Ridge carries base telephone, data and video "
                                                   "traffic between the three sites of the range. ")
                                        .repeated(40);
}

// Pages of full record print: each page framed, headed and filled with wrapped text, footed.
void LayOut(frmPrinter& form, int pages)
{
    form.BorderLeft = 415;
    form.BorderRight = 11825;
    form.PageNumber = 1;
    print::PrintDoc& d = form.vsPrinter();
    d.StartDoc();
    const QString text = Paragraph();
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            d.NewPage();
        form.DrawPageBorder();
        qint32 y = form.PrintPageHeader(QStringLiteral("DetailRemark"), 2);
        // Stops after the lines that fit on the page, as a box of the form does.
        form.PrintWrappedText(700, y, text, 95, QStringLiteral("DetailRemark"), 2, 54);
        form.PrintFooter(QStringLiteral("Detail"), QString(), 2, false);
    }
    d.EndDoc();
}

void BM_HundredPagesToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.pdf"));
    for (auto _ : state) {
        frmPrinter form;
        LayOut(form, 100);
        if (form.vsPrinter().PageCount() != 100)
            state.SkipWithError("wrong page count");
        if (!form.vsPrinter().WritePdf(path))
            state.SkipWithError("PDF not written");
    }
}
BENCHMARK(BM_HundredPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The layout alone, to tell it from the writing of the file.
void BM_HundredPagesLayout(benchmark::State& state)
{
    for (auto _ : state) {
        frmPrinter form;
        LayOut(form, 100);
        benchmark::DoNotOptimize(form.vsPrinter().PageCount());
    }
}
BENCHMARK(BM_HundredPagesLayout)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PreviewPage(benchmark::State& state)
{
    frmPrinter form;
    LayOut(form, 3);
    print::PrintPreview preview;
    preview.resize(900, 1000);
    preview.SetDocument(&form.vsPrinter());
    preview.SetZoomMode(print::PrintPreview::ZoomPageWidth);
    preview.show();
    QApplication::processEvents();
    for (auto _ : state) {
        preview.SetPreviewPage(2);
        const QPixmap shot = preview.viewport()->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
}
BENCHMARK(BM_PreviewPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        // The font database loads once per process, before anything is measured.
        frmPrinter warm;
        LayOut(warm, 1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
