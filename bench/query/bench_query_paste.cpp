// Pasting n field tests into the conditions list of the query builder, as Ctrl+V does with a text
// another program put on the clipboard: read, looked up, checked and shown. It should grow in
// step with n.
#include <QListWidget>
#include <QTest>

#include "platform/clipboard/Clipboard.h"
#include "query/clsQueryCondition.h"
#include "query/ui/ctlQueryBuilder.h"
#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"

namespace {

// One field test on the certification's system name, written n times.
QString FieldTests(int n)
{
    clsQueryCondition c;
    c.ConditionType = clsQueryCondition::ctField;
    c.Entity = c.DisplayEntity = QStringLiteral("General Information");
    c.TableName = QStringLiteral("Certification");
    c.FieldName = QStringLiteral("System");
    c.Operator = QStringLiteral("=");
    c.Accepted = c.AddedByCertifier = QStringLiteral("Both");
    c.SetValuesCount(1), c.SetValues2Count(1), c.SetTextsCount(1), c.SetTexts2Count(1), c.SetUnitsCount(1);
    c.SetValues(1, QStringLiteral("Harbor"));
    c.SetTexts(1, QStringLiteral("Harbor"));
    const QString one = c.Serialize();
    QString text;
    text.reserve(one.size() * n);
    for (int i = 0; i < n; ++i)
        text += one;
    return text;
}

void BM_PasteFieldTests(benchmark::State& state)
{
    static DemoDataBench data;
    if (!data.dd)
        data.MakeDictionary();
    const int n = int(state.range(0));
    const QString text = FieldTests(n);
    for (auto _ : state) {
        state.PauseTiming();
        ctlQueryBuilder builder;
        builder.SetDD_Dsp(data.dd.get());
        builder.SetDbConnection(data.connection);
        builder.resize(700, 500);
        builder.show();
        // Ctrl+V pastes into the list only while it has the focus of the active window.
        builder.activateWindow();
        if (!QTest::qWaitForWindowActive(&builder)) {
            state.SkipWithError("the query builder did not become the active window");
            break;
        }
        Clipboard::SetText(text, ctlQueryBuilder::ConditionFormat());
        builder.ConditionsList()->setFocus();
        state.ResumeTiming();
        builder.Paste();
        if (builder.ConditionsList()->count() < n)
            state.SkipWithError("the field tests were not all pasted");
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_PasteFieldTests)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
