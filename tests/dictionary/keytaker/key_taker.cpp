// A second program on the same data folder for the key tests: adds stations, each with a key
// taken from the dictionary inside its own write transaction, as the program's stores do.
// Arguments: the data folder, the number of stations. Exit code 0 when every one was stored.
#include "SecondProgram.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"

int main(int argc, char** argv)
{
    return RunSecondProgram(argc, argv, 2, [](const QStringList& args) {
        auto data = std::make_shared<db::Connection>();
        data->Open(QStringLiteral("Data Source=") + args[1] + QStringLiteral("/KAVLO.mdb;"));
        clsDD_Dsp dd;
        if (!dd.SetConnection(data))
            return 3;
        const int count = args[2].toInt();
        for (int i = 0; i < count; ++i) {
            data->BeginTrans();
            const qint32 key = dd.GetNextKey(QStringLiteral("Stations"));
            data->Execute(QStringLiteral("insert into Stations (StationID, CertificationID) values (%1, 1)").arg(key));
            data->CommitTrans();
        }
        return 0;
    });
}
