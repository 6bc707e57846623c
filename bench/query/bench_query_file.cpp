// Loading a saved query of n conditions (field tests on the demo dictionary), as Load in the
// query window does: the file read, every condition looked up and the list repaired. It should
// grow in step with n; 1,000 conditions should load in well under 0.2 s. A file too large to be
// built (tens of thousands of conditions) is refused in one pass over its sections, in time that
// grows in step with the file: 64,000 conditions well under 2 s.
#include "query/QueryBuilderCore.h"
#include "shared/DialogScripted.h"
#include "../support/DemoDataBench.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

QString QueryFileText(int conditions)
{
    QString text = QStringLiteral("[KAVLO Query]\nQueryName=Bench\nMainTable=Certification\n"
                                  "PrimaryFields=CertificationID\nConditionCount=%1\n")
                       .arg(conditions);
    for (int i = 1; i <= conditions; ++i)
        text += QStringLiteral("\n[Condition%1]\nType=1\nEntity=General Information\nDisplayEntity=General Information\n"
                               "TableName=Certification\nFieldName=System\nOperator==\nNot=False\nIgnoreCase=True\n"
                               "Accepted=Both\nAddedByCertifier=Both\nValueCount=1\nValue1=System %1\nValueTwo1=\n"
                               "Texts1=System %1\nTextsTwo1=\nUnits1=0\n")
                    .arg(i);
    return text;
}

// The demo dictionary, and a query file of the benchmark's n conditions in its folder ("" after
// the error).
QString BenchQueryFile(benchmark::State& state, DemoDataBench& data)
{
    if (!data.dd)
        data.MakeDictionary();
    const int n = int(state.range(0));
    const QString path = data.dir.filePath(QStringLiteral("bench%1.txt").arg(n));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(QueryFileText(n).toUtf8()) < 0) {
        state.SkipWithError("the query file cannot be written");
        return QString();
    }
    return path;
}

void BM_LoadQueryFile(benchmark::State& state)
{
    static DemoDataBench data;
    const QString path = BenchQueryFile(state, data);
    if (path.isEmpty())
        return;
    const int n = int(state.range(0));
    QueryBuilderCore builder;
    builder.SetDD_Dsp(data.dd.get());
    builder.SetMainTable(QStringLiteral("Certification"));
    builder.SetPrimaryFields(QStringLiteral("CertificationID"));
    for (auto _ : state) {
        if (!builder.QueryLoadFromFile(path) || builder.ConditionCount() != n)
            state.SkipWithError("the query did not load whole");
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_LoadQueryFile)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_RefuseTooLargeQueryFile(benchmark::State& state)
{
    static DemoDataBench data;
    ScopedScriptedDialogs dialogs;
    const QString path = BenchQueryFile(state, data);
    if (path.isEmpty())
        return;
    const int n = int(state.range(0));
    QueryBuilderCore builder;
    builder.SetDD_Dsp(data.dd.get());
    for (auto _ : state) {
        if (builder.QueryLoadFromFile(path))
            state.SkipWithError("the query was not refused");
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_RefuseTooLargeQueryFile)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
