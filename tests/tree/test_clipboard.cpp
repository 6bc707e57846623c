/*
 * Checks the text form in which a tree node is copied, and how such a text is read back. Writing
 * joins a cut flag, names, a key and the node's cells with bars. Reading takes only the flag,
 * entity, table and key from the text, checks them against the dictionary and the database, and
 * works out the logical record from the row found. The key parser is also tested alone, because a
 * key is accepted only as plain field and value pairs.
 */
#include "../editors/EditorFixture.h"

#include "tree/TreeClipboard.h"

namespace {

using TreeClipboard::NodeSource;

TEST(TreeClipboardText, CopyTextCarriesWindowAndSixteenCells)
{
    QStringList cells;
    for (int i = 0; i < TreeClipboard::NodeCellCount; ++i)
        cells << QStringLiteral("c%1").arg(i);
    const QString text = TreeClipboard::NodeText(true, "Certification", "Certification", "CertificationID = 2", cells);
    const QStringList f = text.split('|');
    // Four leading fields and sixteen cells make 20, so the cells take places 4 to 19.
    ASSERT_EQ(f.size(), 20);
    EXPECT_EQ(f[0], "True");
    EXPECT_EQ(f[3], "CertificationID = 2");
    EXPECT_EQ(f[4], "c0");
    EXPECT_EQ(f[19], "c15");
    EXPECT_EQ(TreeClipboard::NodeText(false, "", "", "", cells).section('|', 0, 0), "False");
}

// Accepted keys are equalities joined by "and", each field named once and compared with a literal.
// The value is unquoted on the way: 'O''Brien' becomes O'Brien. Anything left over, such as a
// trailing "and" or a comment, refuses the whole key.
TEST(TreeClipboardText, KeyTextsParseOnlyAsKeyValuePairs)
{
    struct Case
    {
        const char* key;
        bool ok;
        const char* rebuilt;  // field=value pairs joined by ';'
    };
    const Case cases[] = {
        {"StationID = 201", true, "StationID=201"},
        {"toaid = 3 and AllocationSeq = 12", true, "toaid=3;AllocationSeq=12"},
        {"Agency = 'O''Brien'", true, "Agency=O'Brien"},
        {"Level = -2.5", true, "Level=-2.5"},
        {"", false, ""},
        {"StationID = 201 or 1 = 1", false, ""},
        {"StationID = 201; delete from Stations", false, ""},
        {"StationID = 201 and", false, ""},
        {"StationID in (201, 202)", false, ""},
        {"StationID = StationID", false, ""},
        {"StationID = 201 and StationID = 202", false, ""},
        {"StationID = '201", false, ""},
        {"StationID = 201 -- x", false, ""},
    };
    for (const Case& c : cases) {
        QList<QPair<QString, Variant>> parts;
        // The key is printed on failure, since the cases share this one line.
        EXPECT_EQ(TreeClipboard::ParseSqlKey(QString::fromLatin1(c.key), parts), c.ok) << c.key;
        if (!c.ok)
            continue;
        QStringList got;
        for (const auto& p : parts)
            got << p.first + '=' + CStr(p.second);
        EXPECT_EQ(got.join(';'), QString::fromLatin1(c.rebuilt)) << c.key;
    }
}

class TreeClipboardRead : public EditorTest
{
protected:
    bool Read(const QString& text, NodeSource& s, QString* reason = nullptr)
    {
        return TreeClipboard::Read(text, *dd, data, s, reason);
    }
};

TEST_F(TreeClipboardRead, SourceIsWorkedOutFromTheRowNotFromTheText)
{
    // Fields 7 and 8 lie about the logical record: the row decides.
    NodeSource s;
    ASSERT_TRUE(Read("True|X|Y|Z|Station|Stations|stationid = 201|Transmitter|TxID = 1", s));
    EXPECT_TRUE(s.cut);
    EXPECT_EQ(s.entity, "Station");
    EXPECT_EQ(s.tableName, "Stations");
    // The key comes back rebuilt: the text said stationid, the result carries the field's own
    // spelling.
    EXPECT_EQ(s.sqlKey, "StationID = 201");
    EXPECT_EQ(s.logicalRecordName, "Certification");
    EXPECT_EQ(s.logicalRecordSqlKey, "CertificationID = 2");

    // A row deep inside a certification: the chain of parent relations leads to its top row.
    ASSERT_TRUE(Read("False||||Frequency|TxFreq|TxFreqID = 3||", s));
    // The same object is filled again, so the cut flag must be reset from the first text. Fields 7
    // and 8 are empty this time, which does not matter because they are not relied on.
    EXPECT_FALSE(s.cut);
    EXPECT_EQ(s.logicalRecordName, "Transmitter");
    EXPECT_EQ(s.logicalRecordSqlKey, "TxID = 3");
}

TEST_F(TreeClipboardRead, ForgedTextsAreRefused)
{
    // Each text differs from a readable one in the point named beside it, so each refusal tests
    // one check.
    const char* texts[] = {
        "",
        "True|a|b|c|Station|Stations|StationID = 201",                         // too few fields
        "Yes|a|b|c|Station|Stations|StationID = 201|d|e",                      // cut flag
        "True|a|b|c|Nothing|Stations|StationID = 201|d|e",                     // entity unknown
        "True|a|b|c|Station|Transmitter|TxID = 1|d|e",                         // table not the entity's
        "True|a|b|c|Station|Stations|StationID = 9999|d|e",                    // row gone
        "True|a|b|c|Station|Stations|StationID = 201 or 1 = 1|d|e",            // condition, not key
        "True|a|b|c|Station|Stations|CertificationID = 2|d|e",                 // not the key field
        "True|a|b|c|Station|Stations|StationID = 201 and Name = 'x'|d|e",      // extra field
        "True|a|b|c|Station|Stations|StationID = 201); drop table Stations; --|d|e",
        "True|a|b|c|Station|Stations; drop table Stations|StationID = 201|d|e",
    };
    for (const char* t : texts) {
        NodeSource s;
        QString reason;
        EXPECT_FALSE(Read(QString::fromLatin1(t), s, &reason)) << t;
    }
    // Some of the texts above carry a drop statement; the row being there shows that none of it
    // was run.
    EXPECT_EQ(Stored("select count(*) from Stations where StationID = 201"), "1");
    // Nine fields with a valid entity, table and key, so only the length can be the reason for
    // refusing it.
    QString huge = "True|a|b|c|Station|Stations|StationID = 201|d|" + QString(TreeClipboard::MaxTextLength, 'x');
    NodeSource s;
    EXPECT_FALSE(Read(huge, s));

    // A NUL in a text value or a name is refused with the reason, never sent to the database.
    const QString nul(QChar(0));
    // The NUL stands in turn in a quoted value, in the entity name and in a field name of the key.
    for (const QString& t : {"True|a|b|c|TxOtherNomenclature|TxOtherNomenclature|Nomenclature = 'x" + nul + "' and TxID = 1|d|e",
                             "True|a|b|c|Station" + nul + "|Stations|StationID = 201|d|e",
                             "True|a|b|c|Station|Stations|Station" + nul + "ID = 201|d|e"}) {
        QString reason;
        EXPECT_FALSE(Read(t, s, &reason));
        EXPECT_FALSE(reason.isEmpty());
        // These words are SQLite's own complaint about a statement it cannot read; finding them
        // would mean that the text had reached the database.
        EXPECT_FALSE(reason.contains("unrecognized token")) << reason.toStdString();
    }
}

}  // namespace
