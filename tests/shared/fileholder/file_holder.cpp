// A second program that has a data folder's KAVLO.mdb open and idle, as a user who only looks.
// Argument: the data folder. Writes "open" once the file is open, then waits for a line on its
// input and stores a change to every antenna's nomenclature. Exit code 0 when the store went in.
#include "SecondProgram.h"
#include "platform/db/Connection.h"

int main(int argc, char** argv)
{
    return RunSecondProgram(argc, argv, 1, [](const QStringList& args) {
        QTextStream in(stdin), out(stdout);
        db::Connection data;
        data.Open(QStringLiteral("Data Source=") + args[1] + QStringLiteral("/KAVLO.mdb;"));
        out << "open" << Qt::endl;
        if (in.readLine().isNull())
            return 5;
        data.Execute(QStringLiteral("update Antenna set AntNomenclature = AntNomenclature & '+'"));
        data.Close();
        return 0;
    });
}
