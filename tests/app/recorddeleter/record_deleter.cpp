// A second program on the same data folder that deletes a whole record as the Delete command
// does, for a certifier. Arguments: the data folder, the logical record ("Antenna",
// "Certification") and the record's key ("AntID = 8"). Exit code 0 when the record was deleted.
#include "SecondProgram.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "records/RecordDelete.h"
#include "shell/clsAccessRights.h"

int main(int argc, char** argv)
{
    return RunSecondProgram(argc, argv, 3, [](const QStringList& args) {
        auto data = std::make_shared<db::Connection>();
        data->Open(QStringLiteral("Data Source=") + args[1] + QStringLiteral("/KAVLO.mdb;"));
        clsDD_Dsp dd;
        if (!dd.SetConnection(data))
            return 3;
        clsAccessRights rights;
        rights.AddAccessRight(QStringLiteral("Certifier"));
        const QString table = dd.LogicalRecordToBaseTablename(args[2]);
        auto records = std::make_shared<db::Recordset>();
        records->Open(QStringLiteral("select * from ") + table + QStringLiteral(" where ") + args[3], data,
                      db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
        RecordDelete run(dd, data, &rights);
        const bool deleted = run.DeleteRecords(args[2], records, nullptr) && run.DeletedCount() == 1;
        data->Close();
        return deleted ? 0 : 6;
    });
}
