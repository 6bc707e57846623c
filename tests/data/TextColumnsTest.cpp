// Every column the database layer reads as text keeps text as text in the built databases: a
// remark "007" must not come back as 7.
#include <gtest/gtest.h>

#include "SqliteReader.h"
#include "TestPaths.h"
#include "platform/db/Enums.h"
#include "platform/db/Field.h"

using namespace datatest;

TEST(BuiltDatabases, TextColumnsHaveTextAffinity)
{
    const std::string dir = testsupport::BinaryDir().toStdString() + "/data/";
    for (const char* file : {"Kavlo_Empty.mdb", "DD_Dsp.mdb", "KAVLO.demo.mdb"}) {
        SCOPED_TRACE(file);
        SqliteReader db(dir + file);
        int memos = 0;
        for (const Row& t : db.Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
            const std::string table = *t[0];
            // A table made from a query declares each column by the affinity of its source.
            db.Rows("DROP TABLE IF EXISTS temp.probe");
            db.Rows("CREATE TEMP TABLE probe AS SELECT * FROM main." + Ident(table) + " WHERE 0");
            const auto declared = db.Rows("SELECT name, type FROM pragma_table_info(?, 'main') ORDER BY cid", {table});
            const auto affinity = db.Rows("SELECT type FROM pragma_table_info('probe', 'temp') ORDER BY cid");
            ASSERT_EQ(declared.size(), affinity.size()) << table;
            for (size_t i = 0; i < declared.size(); ++i) {
                db::FieldDef def;
                db::TypeFromDeclared(QString::fromStdString(declared[i][1].value_or("")), def);
                if (def.type == db::adLongVarWChar)
                    ++memos;
                if (def.type == db::adVarWChar || def.type == db::adLongVarWChar) {
                    EXPECT_EQ(affinity[i][0].value_or(""), "TEXT") << table << "." << *declared[i][0] << " declared "
                                                                    << declared[i][1].value_or("");
                }
            }
        }
        EXPECT_GT(memos, 0) << "long text columns are still read as memos";
    }
}
