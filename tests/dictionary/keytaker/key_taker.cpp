// A second program on the same data folder for the key tests: adds stations, each with a key
// taken from the dictionary inside its own write transaction, as the program's stores do.
// Arguments: the data folder, the number of stations. Exit code 0 when every one was stored.
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/DialogScripted.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    ScriptedDialogs dialogs;
    SetDialogs(&dialogs);
    QTextStream err(stderr);
    try {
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
    } catch (const std::exception& e) {
        err << e.what() << Qt::endl;
        SetDialogs(nullptr);
        return 1;
    }
    SetDialogs(nullptr);
    for (const auto& shown : dialogs.Shown())
        err << shown.text << Qt::endl;
    return dialogs.Shown().isEmpty() ? 0 : 4;
}
