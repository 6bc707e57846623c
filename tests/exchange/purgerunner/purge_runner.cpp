// A second program for the stop tests of purge and replace: imports an exchange file into a data
// folder unattended, as a certifier. Arguments: the data folder, the file, and "commit" to stop
// dead right after the data database's first commit (as a kill at that moment would).
// Exit code 0 when the file was imported.
#include "SecondProgram.h"

#include "approval/clsStatusLogger.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ImportRun.h"
#include "platform/db/Connection.h"
#include "shared/modKavloUtilities.h"

#include <csignal>
#include <cstring>
#include <sqlite3.h>

namespace {
int StopAfterCommit(unsigned, void*, void* statement, void*)
{
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql && strncasecmp(sql, "COMMIT", 6) == 0)
        std::raise(SIGKILL);
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    return RunSecondProgram(argc, argv, 2, [](const QStringList& args) {
        modKavloUtilities::SetDataPath(args[1]);
        auto data = std::make_shared<db::Connection>();
        data->Open(QStringLiteral("Data Source=") + args[1] + QStringLiteral("/KAVLO.mdb;"));
        clsDD_Dsp dd;
        if (!dd.SetConnection(data))
            return 3;
        dd.SetAgencyCode(QStringLiteral("AF"));
        clsStatusLogger logger;
        logger.SetConnection(data);
        logger.SetAgencyCode(QStringLiteral("AF"));
        dd.SetStatusLogger(&logger);
        if (args.size() > 3 && args[3] == QLatin1String("commit"))
            sqlite3_trace_v2(data->Handle(), SQLITE_TRACE_PROFILE, &StopAfterCommit, nullptr);
        ImportRun run(dd, data);
        run.SetNoPrompt(true);
        run.SetCertifier(true);
        return run.Run(args[2]) ? 0 : 5;
    });
}
