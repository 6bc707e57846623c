// A program killed (SIGKILL, as by kill -9) at one step of the start-up compaction of a data
// folder's KAVLO.mdb. Arguments: the data folder, the step (1 to 5, see
// db::Connection::SetCompactStepHook; 1 also leaves half a copy, as a kill while it is written).
// Returns only when the compaction never reached the step.
#include "SecondProgram.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <QFile>

#include <csignal>

namespace {

int g_step = 0;

void KillAt(int step, const QString& path)
{
    if (step != g_step)
        return;
    if (step == 1) {
        QFile source(path);
        QFile copy(path + QStringLiteral(".compacting"));
        if (source.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly)) {
            copy.write(source.read(source.size() / 2));
            copy.flush();
        }
    }
    std::raise(SIGKILL);
}

}  // namespace

int main(int argc, char** argv)
{
    return RunSecondProgram(argc, argv, 2, [](const QStringList& args) {
        g_step = args[2].toInt();
        db::Connection::SetCompactStepHook(&KillAt);
        modAdoUtilities::CompactDatabase(args[1] + QStringLiteral("/KAVLO.mdb"));
        return 5;   // not killed: the step was never reached
    });
}
