// A second program on the same data folder for the grid editor's store: adds power rows to
// transmitter 6 as the grid does, each given its key when it is added and stored later.
// Arguments: the data folder, the number of rows. For each row it writes "added <key>" and
// stores the row once a line comes on its input. Exit code 0 when every row was stored.
#include "SecondProgram.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/GridEditorStore.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shell/clsAccessRights.h"

int main(int argc, char** argv)
{
    return RunSecondProgram(argc, argv, 2, [](const QStringList& args) {
        QTextStream in(stdin), out(stdout), err(stderr);
        auto data = std::make_shared<db::Connection>();
        data->Open(QStringLiteral("Data Source=") + args[1] + QStringLiteral("/KAVLO.mdb;"));
        clsDD_Dsp dd;
        if (!dd.SetConnection(data))
            return 3;
        clsAccessRights rights;
        const GridEditorStore::Target target{&dd, data, &rights, QStringLiteral("TxPower"),
                                             QStringLiteral("Transmitter"), QStringLiteral("Transmitter")};
        int failed = 0;
        const int count = args[2].toInt();
        for (int i = 0; i < count; ++i) {
            auto record = std::make_shared<db::Recordset>();
            record->Open(QStringLiteral("select * from TxPower where 1 = 0"), data, db::adOpenKeyset,
                         db::adLockOptimistic, db::adCmdText);
            record->AddNew();
            record->Fields(QStringLiteral("PowerID")).SetValue(dd.GetNextKey(QStringLiteral("TxPower")));
            record->Fields(QStringLiteral("TxID")).SetValue(6);
            record->Fields(QStringLiteral("Power")).SetValue(i + 1);
            out << "added " << dd.MakeSqlKey(QStringLiteral("TxPower"), record) << Qt::endl;
            if (in.readLine().isNull())
                return 5;
            QString key, message;
            if (!GridEditorStore::StoreNewRow(target, record, nullptr, false, key, message)) {
                err << message << Qt::endl;
                failed = 1;
            }
            record->Close();
        }
        return failed;
    });
}
