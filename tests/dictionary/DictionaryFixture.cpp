/*
 * Gives each dictionary test its own writable databases, so that changes never reach the build's
 * files or another test. SetUp copies the files, installs the scripted dialogs and then connects
 * the dictionary to the data database; TearDown undoes this in reverse. The helpers run SQL
 * through these two connections and turn recordsets and shown messages into comparable lists.
 */
#include "DictionaryFixture.h"

#include <QFile>

#include "TestPaths.h"

void DictionaryTest::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    const QString built = testsupport::BinaryDir() + QStringLiteral("/data/");
    ASSERT_TRUE(QFile::copy(built + QStringLiteral("DD_Dsp.mdb"), folder.filePath(QStringLiteral("DD_Dsp.mdb"))));
    ASSERT_TRUE(QFile::copy(built + QStringLiteral("Kavlo_Empty.mdb"), folder.filePath(QStringLiteral("KAVLO.mdb"))));
    // QFile::copy carries over the source's permissions, so write access is set explicitly.
    for (const char* name : {"DD_Dsp.mdb", "KAVLO.mdb"})
        QFile::setPermissions(folder.filePath(QString::fromLatin1(name)),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    previousDialogs = SetDialogs(&dialogs);
    data = std::make_shared<db::Connection>();
    data->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + folder.filePath("KAVLO.mdb") +
               QStringLiteral(";Persist Security Info=False"));
    dd = std::make_unique<clsDD_Dsp>();
    ASSERT_TRUE(dd->SetConnection(data));
}

void DictionaryTest::TearDown()
{
    // The dictionary goes before the connection it was given is closed. data is still null if
    // SetUp stopped at a failed copy.
    dd.reset();
    if (data)
        data->Close();
    SetDialogs(previousDialogs);
}

void DictionaryTest::Dict(const QString& sql)
{
    dd->Connection()->Execute(sql);
}

void DictionaryTest::Data(const QString& sql)
{
    data->Execute(sql);
}

RecordsetPtr DictionaryTest::DataRows(const QString& sql)
{
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(sql, data, db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
    return rs;
}

RecordsetPtr DictionaryTest::DictRows(const QString& sql)
{
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(sql, dd->Connection(), db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
    return rs;
}

QStringList DictionaryTest::TakeMessages()
{
    QStringList texts;
    // Other kinds of dialog are dropped unreported when the record is cleared.
    for (const DialogRecord& r : dialogs.Shown())
        if (r.kind == QLatin1String("MsgBox"))
            texts << r.text;
    dialogs.ClearShown();
    return texts;
}

QStringList Column(const RecordsetPtr& rs, const QString& field)
{
    QStringList values;
    if (!rs)
        return values;
    if (!(rs->IsBOF() && rs->IsEOF()))
        rs->MoveFirst();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // Null becomes an empty text, so it compares equal to a stored empty string.
        const Variant v = rs->Fields(field).Value();
        values << (IsNull(v) ? QString() : CStr(v));
    }
    return values;
}
