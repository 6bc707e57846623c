/*
 * Tests build a query condition by condition, turn it into SQL, and run it against a temporary
 * copy of the demo database. The fixture's setup opens one connection, hands it to a dictionary
 * object, and gives both to a query builder; teardown takes them apart in the opposite order. The
 * Add helpers append conditions to that builder, Found and Keys turn a condition text into a
 * comparable list of keys, and the remaining helpers save, reload or refuse query files. The table
 * of damaged files supplies bytes together with the wording a refusal must contain.
 */
#pragma once
// A fresh copy of the demo data folder per test, with a dictionary object and a query builder
// over it, and helpers that add conditions the way the builder's inputs fill them.
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "query/QueryBuilderCore.h"
#include "shared/DialogScripted.h"
#include "shared/modKavloUtilities.h"
#include "TestFiles.h"
#include "TestPaths.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A station-name test at the end of a builder's list, as the builder's inputs fill one.
inline QueryConditionPtr AddStationName(QueryBuilderCore& builder, clsDD_Dsp& dd, const QString& op,
                                        const QString& value)
{
    // Insertion goes by the selected row, so the selection is first moved to the row past the last
    // condition. In an empty list that is row 0.
    builder.SelectRow(builder.ConditionCount());
    QueryConditionPtr c = builder.InsertCondition();
    c->ConditionType = clsQueryCondition::ctField;
    c->Entity = c->DisplayEntity = QStringLiteral("Station");
    c->TableName = QStringLiteral("Stations");
    c->FieldName = QStringLiteral("Name");
    c->Operator = op;
    // The lookup takes the entity, table and field just stored, so those three have to be set
    // first.
    c->ItemInfo = dd.GetItemInfo(c->Entity, c->TableName, c->FieldName, true);
    // Sizing has only the condition itself to go by, so it follows the operator and item info, and
    // it comes before slot 1 is written.
    QueryBuilderCore::SizeValueLists(*c);
    // Value slots count from 1. The same string goes in as the value and as its display text.
    c->SetValues(1, value);
    c->SetTexts(1, value);
    return c;
}

// The saved query "All Unapproved Transmitters" (2 of the demo's 7 transmitters) damaged as files
// are when cut short or edited by hand: each is refused whole with the reason given; the forms
// without a reason hold the same query in other line ends and find the same 2.
struct DamagedQuery {
    // A label for the kind of damage, to tell one row from another when a check fails.
    const char* what;
    // Raw bytes rather than a QString, because some rows hold sequences that are not valid UTF-8
    // and would not survive a conversion.
    QByteArray text;
    // Often just a fragment of the full message, such as "names 2 conditions but holds 1", so it
    // has to be looked for inside the message and not compared for equality.
    const char* reason;   // nullptr when the file reads
};
// Builds the rows by editing one good file in memory, so a row differs from a readable query only
// by its own damage. Nothing is written to disk here; a caller that loads a row has to save its
// bytes first.
inline QList<DamagedQuery> DamagedSavedQueries()
{
    QFile f(testsupport::SourceDir() + QStringLiteral("/data/tamblin/All Unapproved Transmitters.txt"));
    // A failed open is reported but does not end the function: the fatal ASSERT macros cannot be
    // used in a function that returns a value.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // The patterns below end in a bare "\n", so CR LF is folded to LF first; otherwise they would
    // miss in a copy of the data that has CR LF line ends.
    const QByteArray saved = QByteArray(f.readAll()).replace("\r\n", "\n");
    // Many rows rest on these two lines being present. "Operator==" is the key Operator, the
    // separating equals sign and the value "=", which is why replacing it with "Operator=~="
    // yields the operator "~=".
    EXPECT_TRUE(saved.contains("ConditionCount=1\n") && saved.contains("Operator==\n")) << saved.constData();
    // Works on a copy because QByteArray::replace edits in place, and changes every occurrence. A
    // pattern that does not occur leaves the text undamaged without any report, so each pattern
    // must match the saved file exactly, line ends included where given.
    const auto with = [&](const QByteArray& from, const QByteArray& to) { return QByteArray(saved).replace(from, to); };
    // Keeps the text up to a pattern, with the pattern itself when "after" is true. Cutting at
    // "[Condition1]\n" with true leaves the header as the last line; cutting at "ConditionCount"
    // with false ends just before that key.
    const auto cut = [](const QByteArray& text, const QByteArray& at, bool after) {
        const qsizetype i = text.indexOf(at);
        EXPECT_GE(i, 0) << at.constData();
        return text.left(after ? i + at.size() : i);
    };
    // Some rows need more than one edit to reach the refusal they are about. In the AND row with
    // only values left, the entity, table, field and operator lines go too, since with Entity
    // still there the message would name Entity instead, as in the row of the plain type change.
    // The frequency row chains replacements to turn the field test into a frequency range before
    // spoiling its units. Removing "Units1=0" leaves a blank line behind, and that file still has
    // to read.
    return {
        {"as saved", saved, nullptr},
        {"CR LF line ends", QByteArray(saved).replace("\n", "\r\n"), nullptr},
        {"lone CR line ends", QByteArray(saved).replace('\n', '\r'), nullptr},
        {"cut right after the condition's header", cut(saved, "[Condition1]\n", true),
         "Condition 1 does not say what it is"},
        {"cut before the condition count", cut(saved, "ConditionCount", false), "does not say how many conditions it holds"},
        {"a negative count", with("ConditionCount=1", "ConditionCount=-1"), "which is no whole number of 0 or more"},
        {"a count of a fraction", with("ConditionCount=1", "ConditionCount=1.5"), "which is no whole number of 0 or more"},
        {"a count beyond the sections", with("ConditionCount=1", "ConditionCount=2"), "names 2 conditions but holds 1"},
        {"a count short of the sections", with("ConditionCount=1", "ConditionCount=0"), "names 0 conditions but holds 1"},
        {"an unknown type", with("Type=1", "Type=99"), "of the type 99, which the query builder does not know"},
        {"an unknown operator", with("Operator==", "Operator=~="), "its operator \"~=\" is none the query builder knows"},
        {"no field name", with("FieldName=Approved\n", ""), "is a field test without its FieldName"},
        {"cut after the value count", cut(with("Operator==", "Operator=$$"), "ValueCount=1\n", true),
         "names 1 values but holds no Value1"},
        {"a value count that is no number", with("ValueCount=1", "ValueCount=one"), "which is no whole number of 0 or more"},
        {"saved with a byte-order mark", "\xEF\xBB\xBF" + saved, nullptr},
        {"a byte-order mark and CR LF line ends", "\xEF\xBB\xBF" + QByteArray(saved).replace("\n", "\r\n"), nullptr},
        {"its section numbered with a leading zero", with("[Condition1]", "[Condition01]"),
         "Condition 1 is missing: the file has no section [Condition1] (it has [Condition01] instead)"},
        {"the test's type made an AND", with("Type=1", "Type=2"),
         "Condition 1 is of the type 2 (AND) but gives a field test's Entity as well"},
        {"the test's type made an OR", with("Type=1", "Type=3"),
         "Condition 1 is of the type 3 (OR) but gives a field test's Entity as well"},
        {"the test's type made a group's start", with("Type=1", "Type=6"),
         "Condition 1 is of the type 6 (start of a group) but gives a field test's Entity as well"},
        {"the test's type made a group's end", with("Type=1", "Type=7"),
         "Condition 1 is of the type 7 (end of a group) but gives a field test's Entity as well"},
        {"an AND with only the test's values left",
         with("Type=1\nEntity=Transmitter\nDisplayEntity=Transmitter\nTableName=Transmitter\nFieldName=Approved\n"
              "Operator==\n",
              "Type=2\n"),
         "Condition 1 is of the type 2 (AND) but gives a field test's values as well"},
        {"Not neither True nor False", with("Not=False", "Not=Tru"), "Condition 1 gives Not as \"Tru\", which is neither True nor False"},
        {"Not empty", with("Not=False", "Not="), "Condition 1 gives Not as \"\", which is neither True nor False"},
        {"Not in other letters", with("Not=False", "Not=fALSE"), nullptr},
        {"IgnoreCase as a number", with("IgnoreCase=True", "IgnoreCase=1"),
         "Condition 1 gives IgnoreCase as \"1\", which is neither True nor False"},
        {"a key given twice", with("Not=False\n", "Not=False\nNot=True\n"), "Condition 1 gives its key Not more than once"},
        {"a key given twice in other letters", with("Value1=Unapproved\n", "Value1=Unapproved\nVALUE1=Approved\n"),
         "Condition 1 gives its key VALUE1 more than once"},
        {"the condition's section given twice", saved + "[Condition1]\nNot=True\n",
         "The file gives the section [Condition1] more than once"},
        {"a key of the query given twice", with("ConditionCount=1\n", "ConditionCount=1\nMainTable=Certification\n"),
         "The query gives its key MainTable more than once"},
        {"units the units table does not know", with("Units1=0", "Units1=999"),
         "Condition 1 (the field Approved of the table Transmitter (Transmitter)) gives Units1 as \"999\", which are no "
         "units the units table knows"},
        {"a frequency in units the units table does not know",
         with("Type=1\nEntity=Transmitter\nDisplayEntity=Transmitter\nTableName=Transmitter\nFieldName=Approved\n"
              "Operator==\n",
              "Type=5\nEntity=FrequencySelect\nDisplayEntity=Frequency Select\nOperator==\n")
             .replace("Value1=Unapproved", "Value1=150")
             .replace("Units1=0", "Units1=99"),
         "Condition 1 (a frequency range) gives Units1 as \"99\", which are no units of a frequency"},
        // Under Not, a value or a key the reader passed over would find every other transmitter.
        {"a value ending in a byte that is no UTF-8", with("Not=False", "Not=True").replace("Value1=Unapproved", "Value1=Approved\xFF"),
         "Condition 1 gives Value1 in bytes that are not UTF-8 text"},
        {"a value with an overlong encoding", with("Not=False", "Not=True").replace("Value1=Unapproved", "Value1=Approved\xC0\xAF"),
         "Condition 1 gives Value1 in bytes that are not UTF-8 text"},
        {"a value with an encoded surrogate", with("Not=False", "Not=True").replace("Value1=Unapproved", "Value1=Approved\xED\xA0\x80"),
         "Condition 1 gives Value1 in bytes that are not UTF-8 text"},
        {"Not misspelt", with("Not=False", "Nto=True"), "Condition 1 holds the key Nto, which is no key of a query condition"},
        {"Not with a letter more", with("Not=False", "NotX=True"), "Condition 1 holds the key NotX, which is no key of a query condition"},
        {"Not without its equals sign", with("Not=False", "Not True"), "Condition 1 holds the line \"Not True\", which is no key and value"},
        {"a key the query's section does not have", with("ConditionCount=1\n", "ConditionCount=1\nNegate=True\n"),
         "The query holds the key Negate, which is no key of a query's [KAVLO Query] section"},
        {"a value beyond the value count", with("Units1=0", "Units1=0\nValue2=Approved"),
         "Condition 1 holds the key Value2, beyond the 1 values its ValueCount names"},
        {"a frequency range's key in a field test", with("Units1=0", "Units1=0\nFreqConsiderBands=False"),
         "Condition 1 holds the key FreqConsiderBands, which only a frequency range has"},
        {"units with letters after the number", with("Units1=0", "Units1=1x"),
         "gives Units1 as \"1x\", which is no units code (a whole number)"},
        {"units with their abbreviation", with("Units1=0", "Units1=2 MHz"),
         "gives Units1 as \"2 MHz\", which is no units code (a whole number)"},
        {"units with an exponent", with("Units1=0", "Units1=1e1"), "gives Units1 as \"1e1\", which is no units code"},
        {"units with a sign", with("Units1=0", "Units1=+3"), "gives Units1 as \"+3\", which is no units code"},
        {"units of minus nought", with("Units1=0", "Units1=-0"), "gives Units1 as \"-0\", which is no units code"},
        {"units in hexadecimal", with("Units1=0", "Units1=0x3"), "gives Units1 as \"0x3\", which is no units code"},
        {"units as a fraction", with("Units1=0", "Units1=3.5"), "gives Units1 as \"3.5\", which is no units code"},
        {"units in a fullwidth digit", with("Units1=0", "Units1=\xEF\xBC\x93"), "gives Units1 as \"\xEF\xBC\x93\", which is no units code"},
        {"units empty", with("Units1=0", "Units1="), "gives Units1 as \"\", which is no units code"},
        {"units left out", with("Units1=0", ""), nullptr},
        {"a second condition under a misspelt header", saved + "\n[Conditon2]\nType=2\n",
         "The file holds the section [Conditon2], which is no section of a query"},
        {"a key above the query's section", "Not=True\n" + saved,
         "The file holds the line \"Not=True\" before its first section, which no query reads"},
    };
}

// Owns everything a query test needs and shares it through protected members, so a test body can
// use the builder, the connection and the recorded dialogs directly as well as through the
// helpers.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends the setup, and GoogleTest then skips the test body.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(testsupport::CopyDemoDatabases(folder.path()));
        // The data path is set for the whole process, so the old one is kept before it is replaced
        // and TearDown can put it back for the tests that follow.
        previousDataPath = modKavloUtilities::DataPath();
        modKavloUtilities::SetDataPath(folder.path());
        data = std::make_shared<db::Connection>();
        // Gives "Data Source=<folder>/KAVLO.mdb;", so what a test writes through this connection
        // stays in its own copy.
        data->Open(QStringLiteral("Data Source=") + folder.filePath(QStringLiteral("KAVLO.mdb")) + u';');
        dd = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd->SetConnection(data));
        builder = std::make_unique<QueryBuilderCore>();
        // The builder gets a plain pointer while the fixture keeps ownership, so the dictionary
        // object has to outlive the builder.
        builder->SetDD_Dsp(dd.get());
        builder->SetDbConnection(data);
    }
    void TearDown() override
    {
        // Users go before what they use: the builder points to the dictionary object, and both
        // were given the connection that is closed after them. The temporary folder is still there
        // at this point and is removed only when the fixture is destroyed.
        builder.reset();
        dd.reset();
        data->Close();
        modKavloUtilities::SetDataPath(previousDataPath);
    }

    // Sets the record type the way the query window does.
    void Query(const QString& mainTable, const QString& keys)
    {
        builder->SetMainTable(mainTable);
        builder->SetPrimaryFields(keys);
    }

    // A field test at the end of the list; values fill slots 1, 2, ... as text.
    QueryConditionPtr AddField(const QString& entity, const QString& table, const QString& field, const QString& op,
                               const QStringList& values = {}, bool negate = false)
    {
        return AddFieldTo(*builder, entity, table, field, op, values, negate);
    }
    // The same on another builder (a query window's).
    QueryConditionPtr AddFieldTo(QueryBuilderCore& core, const QString& entity, const QString& table,
                                 const QString& field, const QString& op, const QStringList& values = {},
                                 bool negate = false)
    {
        // As in AddStationName, the selection decides where the new condition lands, here on
        // whichever builder was passed.
        core.SelectRow(core.ConditionCount());
        QueryConditionPtr c = core.InsertCondition();
        c->ConditionType = clsQueryCondition::ctField;
        c->Entity = entity;
        c->DisplayEntity = entity;
        c->TableName = table;
        c->FieldName = field;
        c->Operator = op;
        c->Negate = negate;
        // The item info comes from the fixture's own dictionary object even when the condition
        // belongs to another builder.
        c->ItemInfo = dd->GetItemInfo(entity, table, field, true);
        QueryBuilderCore::SizeValueLists(*c);
        // Takes the finished condition, so it runs after the operator and item info are in place.
        // AddStationName leaves this step out.
        core.SetCaseFlags(*c);
        // The list counts from 0 and the slots from 1: {"A", "B"} puts A in slot 1 and B in slot
        // 2. With no values the slots stay as sizing left them.
        for (int i = 0; i < values.size(); ++i) {
            c->SetValues(i + 1, values.at(i));
            c->SetTexts(i + 1, values.at(i));
        }
        return c;
    }
    // Adds a condition that is nothing but its type, for joins and group ends. It sets no entity,
    // field or value, which agrees with the file reader: the table above expects a refusal when an
    // AND, an OR or either end of a group carries a field test's keys.
    QueryConditionPtr AddMarker(qint32 type)
    {
        builder->SelectRow(builder->ConditionCount());
        QueryConditionPtr c = builder->InsertCondition();
        c->ConditionType = type;
        return c;
    }
    // A frequency range in MHz; an empty upper text gives a single frequency.
    QueryConditionPtr AddFrequency(double lowMHz, const QString& highMHz = QString())
    {
        builder->SelectRow(builder->ConditionCount());
        QueryConditionPtr c = builder->InsertCondition();
        c->ConditionType = clsQueryCondition::ctFrequency;
        c->Entity = QStringLiteral("FrequencySelect");
        c->DisplayEntity = QStringLiteral("Frequency Select");
        // The upper text decides the form: AddFrequency(150) gives "==" with slot 1 alone, while
        // AddFrequency(150, "160") gives ".." with 150 in slot 1 and 160 in slot 2.
        c->Operator = highMHz.isEmpty() ? QStringLiteral("==") : QStringLiteral("..");
        c->SetValues(1, lowMHz);
        c->SetUnits(1, 3);
        // QString::number keeps six significant digits by default, so 1234.5678 is shown as
        // "1234.57" while the value in the slot keeps its full precision.
        c->SetTexts(1, QString::number(lowMHz));
        if (!highMHz.isEmpty()) {
            c->SetValues(2, highMHz.toDouble());
            c->SetUnits(2, 3);
            c->SetTexts(2, highMHz);
        }
        return c;
    }

    // The keys of the main table's rows that a condition text selects, through the layer,
    // joined by ",".
    QString Found(const QString& where, const QString& key = QStringLiteral("CertificationID"))
    {
        // The condition text must call the main table v1, the alias given here. It is appended
        // after arg() has filled the placeholders, so a percent sign in it, as in a like pattern,
        // is left alone. An empty text selects every row, and a main table without a
        // CertificationID needs its own key passed in. Sorting by the key makes the result
        // independent of the order in which rows are stored.
        const QString sql = QStringLiteral("select v1.%1 from %2 v1").arg(key, builder->MainTable()) +
                            (where.isEmpty() ? QString() : QStringLiteral(" where ") + where) +
                            QStringLiteral(" order by v1.") + key;
        return Keys(sql);
    }
    QString Keys(const QString& sql)
    {
        // Reads only the first column, in the order the SQL gives. Rows with the keys 3 and 7 come
        // back as "3,7", and a query that finds nothing gives an empty string.
        auto rs = std::make_shared<db::Recordset>();
        rs->Open(sql, data, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        QStringList keys;
        for (; !rs->IsEOF(); rs->MoveNext())
            keys << CStr(rs->Fields(0).Value());
        return keys.join(u',');
    }
    // The builder's query saved to a file and read into a fresh builder, as a user saves and
    // opens it again; nullptr, with the reason reported, when the save or the reading failed or
    // the reading said anything.
    std::unique_ptr<QueryBuilderCore> SavedAndReadBack(const QString& fileName)
    {
        // The file goes into the test's temporary folder and disappears with it.
        const QString path = folder.filePath(fileName);
        if (!builder->QuerySaveToFile(path)) {
            // ADD_FAILURE records the failure without stopping the test, so a caller has to check
            // for nullptr before using the result.
            ADD_FAILURE() << "not saved";
            return nullptr;
        }
        auto loaded = std::make_unique<QueryBuilderCore>();
        // The new builder borrows the fixture's dictionary object and must not outlive it. It gets
        // no database connection here.
        loaded->SetDD_Dsp(dd.get());
        // Clears earlier dialogs so that the check below sees just those from this load; even a
        // load that succeeds counts as failed if it showed one.
        dialogs.ClearShown();
        if (!loaded->QueryLoadFromFile(path) || !dialogs.Shown().isEmpty()) {
            ADD_FAILURE() << "not read back: " << loaded->LoadRefusal().toStdString();
            return nullptr;
        }
        return loaded;
    }
    // What a refused file must leave of the builder's query as it was.
    std::string QueryState() const
    {
        // Joins names, record type, conditions, displayed rows and the selected row into one
        // string, so a single comparison covers them all and a failure prints both states. The
        // selection is included, so a refused load that merely moved it is noticed.
        return QStringList{builder->QueryName(), builder->QueryFileName(), builder->MainTable(), builder->PrimaryFields(),
                           builder->PickerLogicalRecordName(), builder->Serialize(), builder->Rows().join(u'/'),
                           QString::number(builder->CurrentCondition())}
            .join(u'|')
            .toStdString();
    }
    // Loads a file that must be refused, as the user loads one: the load error says why, and the
    // query, its name and record type, and what it finds stay as they were. Read for a run that
    // follows (into a builder of its own), it shows no box of its own and the run is refused with
    // the reason. The texts of the dialogs the user's load showed, its load error last.
    QStringList ExpectRefused(const QString& path)
    {
        const std::string before = QueryState();
        // The two are read left to right, so the error text belongs to the BuildSQL call just
        // before it. The checks after the load keep the same order.
        const QString sql = builder->BuildSQL(), error = builder->SqlError();
        dialogs.ClearShown();
        // The spy counts only signals sent after it is created, so it has to exist before the
        // load.
        QSignalSpy updated(builder.get(), &QueryBuilderCore::QueryUpdated);
        EXPECT_FALSE(builder->QueryLoadFromFile(path));
        EXPECT_EQ(updated.count(), 0) << "nothing changed to announce";
        QStringList told;
        for (const DialogRecord& r : dialogs.Shown())
            told << r.text;
        // With no dialog shown, Last() is null; the empty title then fails the comparison instead
        // of the test crashing on the pointer.
        EXPECT_EQ(dialogs.Last() ? dialogs.Last()->title : QString(), QStringLiteral("Query - Load Error"));
        EXPECT_EQ(QueryState(), before);
        EXPECT_EQ(builder->BuildSQL(), sql);
        EXPECT_EQ(builder->SqlError(), error);

        // The second half loads the same file into a new builder with the run flag set, so nothing
        // from the fixture's query can hide what a refused load leaves behind.
        QueryBuilderCore run;
        run.SetDD_Dsp(dd.get());
        run.SetDbConnection(data);
        dialogs.ClearShown();
        EXPECT_FALSE(run.QueryLoadFromFile(path, true));
        // Other dialogs are let through here; only the load error box must not appear.
        for (const DialogRecord& r : dialogs.Shown())
            EXPECT_NE(r.title, QStringLiteral("Query - Load Error"));
        EXPECT_EQ(run.ConditionCount(), 0);
        // No main table was set on this builder, so this is the one it starts with, and the
        // refused file must not have replaced it.
        EXPECT_EQ(run.MainTable(), QStringLiteral("Certification"));
        // Building comes before SqlError is read, since the refusal has to be reported for this
        // attempt to run.
        EXPECT_TRUE(run.BuildSQL().isEmpty());
        EXPECT_TRUE(run.SqlError().contains(QStringLiteral("not read whole"))) << run.SqlError().toStdString();
        // The dialog text separates its lines with CR. Section 1 onward drops the first line, and
        // the other breaks become spaces: "A\rB\rC" gives "B C", the form looked for in the run's
        // error. If no dialog was shown the reason is empty and the next check passes by itself,
        // but the title check above has then already failed.
        const QString reason = told.isEmpty() ? QString() : told.last().section(u'\r', 1).replace(u'\r', u' ');
        EXPECT_TRUE(run.SqlError().contains(reason)) << run.SqlError().toStdString();
        // Leaves no dialogs from this helper behind for the caller's own checks; their texts are
        // already in the returned list.
        dialogs.ClearShown();
        return told;
    }
    QStringList Types() const
    {
        // Gives the types in list order as text, so a whole query's structure can be compared with
        // a list of strings; a condition added with AddMarker(2) appears as "2".
        QStringList t;
        for (const QueryConditionPtr& c : builder->Conditions())
            t << QString::number(c->ConditionType);
        return t;
    }

    // Declared first and so destroyed last: QTemporaryDir deletes the folder in its destructor,
    // after the members that work on its contents are gone.
    QTemporaryDir folder;
    QString previousDataPath;
    // Records the dialogs shown during the test. The load helpers clear the record before they
    // act, so a test that wants earlier dialogs must read them first.
    ScopedScriptedDialogs dialogs;
    // One open connection shared by the dictionary object, the builder and the recordsets that
    // Keys opens.
    ConnectionPtr data;
    std::unique_ptr<clsDD_Dsp> dd;
    std::unique_ptr<QueryBuilderCore> builder;
};
