// The unattended query export of the real program ("/Q" with "/X"): it runs the query file, shows
// no box whatever the query finds, writes the exchange file of the records found (none when
// nothing was found), and exits.
#include "../../shell/ui/ShellUiFixture.h"
#include "../QueryFixture.h"

#include <QProcess>

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "query/QueryBuilderCore.h"

namespace {

class UnattendedQuery : public RealProgramTest {
protected:
    // A certification query file on the station name.
    QString QueryFile(const QString& name, const QString& op, const QString& value)
    {
        modKavloUtilities::SetDataPath(folder);
        auto data = std::make_shared<db::Connection>();
        data->Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
        clsDD_Dsp dd;
        EXPECT_TRUE(dd.SetConnection(data));
        QueryBuilderCore builder;
        builder.SetDD_Dsp(&dd);
        builder.SetDbConnection(data);
        builder.SetQueryName(name);
        AddStationName(builder, dd, op, value);
        const QString file = folder + QStringLiteral("/User/Query/") + name + QStringLiteral(".txt");
        EXPECT_TRUE(builder.QuerySaveToFile(file));
        data->Close();
        modKavloUtilities::SetDataPath(QString());
        return file;
    }
};

} // namespace

TEST_F(UnattendedQuery, ExportRunShowsNoBoxWritesTheFoundRecordsAndExits)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    struct Case {
        const char* name;
        const char* op;
        const char* value;
        bool exports;   // records are found and written
    } const cases[] = {
        {"Finds nothing", "==", "no station has this name", false},
        {"Finds stations", "$$", "a", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString query = QueryFile(QString::fromLatin1(c.name), QString::fromLatin1(c.op),
                                        QString::fromLatin1(c.value));
        const QString exported = tmp.filePath(QString::fromLatin1(c.name) + QStringLiteral(".kvl"));
        QProcess p;
        const bool finished = runProgram(p, {"/D", folder, "/L", "DARE", "/Q", query, "/X", exported});
        ASSERT_TRUE(finished) << "the run waited";
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << errors.toStdString();
        EXPECT_FALSE(errors.contains("Unattended dialog")) << errors.toStdString();
        EXPECT_EQ(QFile::exists(exported), c.exports);
        if (c.exports) {
            QFile file(exported);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.read(2), QByteArray("PK")) << "a zip archive";
        }
        EXPECT_FALSE(errors.contains("not available")) << errors.toStdString();
    }
}
