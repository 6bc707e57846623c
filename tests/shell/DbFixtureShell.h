/*
 * Gives every test its own database in its own temporary folder, created, filled and already open,
 * so rows added by one test cannot reach another.
 */
#pragma once
// A data folder with a small data database (agencies, certifications, Field_Supp).
#include "ShellFixtures.h"
#include "platform/db/Connection.h"
#include "shared/IniFile.h"
#include "shared/modAdoUtilities.h"

class ShellDbTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        // The base step goes first: it makes dir the program's data folder before the database is
        // created there.
        DataFolderTest::SetUp();
        const QString path = dir.filePath("KAVLO.mdb");
        db::Connection::CreateDatabase(path);
        conn = std::make_shared<db::Connection>();
        conn->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";");
        conn->ExecuteNative(
            "CREATE TABLE Agency (Agency TEXT PRIMARY KEY COLLATE NOCASE, AgencyName TEXT COLLATE NOCASE, "
            "PrintName TEXT);"
            "INSERT INTO Agency VALUES ('AF','Air Force',NULL),('DARE','Demo Agency',NULL),('MAN','Makers',NULL);"
            "CREATE TABLE Certification (CertificationID INTEGER PRIMARY KEY, Timestamp TEXT);"
            "CREATE TABLE Field_Supp (TableName TEXT, FieldName TEXT, LogicalRecordSqlKey TEXT, SqlKey TEXT, "
            "Class INTEGER);");
    }
    void writeIni(const QByteArray& text) { writeFile(modKavloUtilities::ProgramName() + ".ini", text); }
    // An unreadable file gives an empty string, so a check that some text is absent needs a second
    // check that other text is present.
    QString iniText() const
    {
        QFile f(IniFile().FileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    ConnectionPtr conn;
};
