// Recordsets: moving, fields, edits written back, batches, filters, sorts, finds, clones and
// fabricated sets.
#include "DbFixture.h"

#include <functional>

using namespace db;

namespace {

// Walks the rows the current filter and sort leave, in that order, and joins their names with
// commas; no rows give an empty text. It moves the cursor and leaves it at EOF, so a caller that
// goes on reading fields must call MoveFirst again.
QString Names(Recordset& rs)
{
    // MoveFirst is called only when there are rows. An empty set is already at EOF, so the loop
    // below is skipped for it.
    QStringList out;
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    for (; !rs.IsEOF(); rs.MoveNext())
        out << CStr(rs.Fields("Name").Value());
    return out.join(u',');
}

}  // namespace

using Recordsets = DbFixture;

TEST_F(Recordsets, MoveThroughRowsAndOffTheEnds)
{
    auto rs = Open("SELECT * FROM Item ORDER BY ItemId");
    EXPECT_EQ(rs->State(), adStateOpen);
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_FALSE(rs->IsBOF());
    // Positions count from 1, and a set that has just been opened stands on its first row.
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields("Name").Value().toString(), QStringLiteral("O'Brien"));
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->AbsolutePosition(), adPosEOF);
    // The first step past the last row is allowed and lands on EOF. Only a further step, or
    // reading a field there, is an error; BOF behaves the same way below.
    EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), errNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Name").Value(); }), errNoCurrentRecord);
    rs->MoveFirst();
    rs->MovePrevious();
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_EQ(ErrorOf([&] { rs->MovePrevious(); }), errNoCurrentRecord);
    rs->MoveFirst();
    rs->Move(2);
    EXPECT_EQ(rs->Fields("Name").Value().toString(), QStringLiteral("Washer"));
    // The bookmark is taken on row 3 (row 1 moved by 2) and brings the cursor back there after
    // MoveFirst. Move(-1) then counts from row 3 and gives row 2, "nut".
    const Variant mark = rs->Bookmark();
    rs->MoveFirst();
    rs->SetBookmark(mark);
    EXPECT_EQ(rs->AbsolutePosition(), 3);
    rs->Move(-1);
    EXPECT_EQ(rs->Fields("Name").Value().toString(), QStringLiteral("nut"));
    rs->SetAbsolutePosition(4);
    // Field numbers count from 0, unlike row positions, so 1 is the second column.
    EXPECT_EQ(rs->Fields(1).Value().toString(), QStringLiteral("O'Brien"));

    auto empty = Open("SELECT * FROM Item WHERE False");
    // BOF and EOF are both true only when there is no row at all; that is how an empty set is told
    // from one whose cursor has run off an end.
    EXPECT_TRUE(empty->IsBOF());
    EXPECT_TRUE(empty->IsEOF());
    EXPECT_EQ(empty->RecordCount(), 0);
    empty->Close();
    EXPECT_EQ(empty->State(), adStateClosed);
    // The closed state is reported before the lack of rows: MoveFirst gives errObjectClosed here,
    // not errNoCurrentRecord.
    EXPECT_EQ(ErrorOf([&] { empty->MoveFirst(); }), errObjectClosed);
}

TEST_F(Recordsets, FieldsDescribeTheirColumns)
{
    // The query mixes a counter, a renamed column, a computed one and a key from the joined table,
    // so that each kind of column yields its own attributes.
    auto rs = Open("SELECT ItemId, Name AS Label, Qty * 2 AS Twice, Done, Made, Note, k.Kind FROM Item i INNER JOIN Kind k ON i.Kind = k.Kind ORDER BY ItemId");
    // The names are looked up in another case than the query's ("itemid", "LABEL"). A renamed
    // column keeps its base column, so Label can still be updated. The computed Twice has none and
    // is therefore read-only, though it may be Null. Kind is taken from table Kind, where it is a
    // key, and so is not nullable.
    const struct {
        const char* name;
        int type;
        long size;
        bool updatable;
        bool nullable;
        const char* baseColumn;
    } cases[] = {
        {"itemid", adInteger, 4, false, false, "ItemId"},
        {"LABEL", adVarWChar, 50, true, true, "Name"},
        {"Twice", adInteger, 4, false, true, ""},
        {"Done", adBoolean, 2, true, true, "Done"},
        {"Made", adDate, 8, true, true, "Made"},
        {"Note", adLongVarWChar, 536870910, true, true, "Note"},
        {"Kind", adVarWChar, 10, true, false, "Kind"},
    };
    for (const auto& c : cases) {
        Field& f = rs->Fields(QString::fromUtf8(c.name));
        EXPECT_EQ(f.Type(), c.type) << c.name;
        EXPECT_EQ(f.DefinedSize(), c.size) << c.name;
        // The attributes are a set of bits; each bit is masked out and turned into a bool to
        // compare with the table.
        EXPECT_EQ(bool(f.Attributes() & adFldUpdatable), c.updatable) << c.name;
        EXPECT_EQ(bool(f.Attributes() & adFldMayBeNull), c.nullable) << c.name;
        EXPECT_EQ(f.BaseColumnName(), QString::fromUtf8(c.baseColumn)) << c.name;
    }
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Nope"); }), errItemNotFound);
    // A number out of range raises the same error as an unknown name.
    EXPECT_EQ(ErrorOf([&] { rs->Fields(99); }), errItemNotFound);
    EXPECT_EQ(rs->Fields("Done").Value(), Variant(true));
    EXPECT_EQ(rs->Fields("Made").Value(), Variant(MakeDateTime(QDate(2005, 1, 15), QTime(0, 0))));
    EXPECT_TRUE(IsNull(rs->Fields("Note").Value()));
    EXPECT_EQ(rs->Fields("Kind").BaseTableName(), QStringLiteral("Kind"));

    // Columns of the same name from two tables are told apart by their table.
    auto both = Open("SELECT i.*, k.* FROM Item AS i INNER JOIN Kind AS k ON i.Kind = k.Kind WHERE i.ItemId = 3");
    // When two columns share a name, the field itself is named after the table, "Item.Kind", even
    // though the query calls that table i.
    EXPECT_EQ(both->Fields("Item.Kind").Name(), QStringLiteral("Item.Kind"));
    EXPECT_EQ(both->Fields("Kind.Kind").BaseTableName(), QStringLiteral("Kind"));
    EXPECT_EQ(both->Fields("Kind.Descr").Value().toString(), QStringLiteral("Beta"));

    // Null changed to a text: the change shows against the value read.
    auto note = Open("SELECT Note FROM Item WHERE ItemId = 1");
    note->Fields("Note").SetValue(QStringLiteral("new"));
    // SetValue changes only the pending value; OriginalValue still gives the Null that was read.
    EXPECT_TRUE(IsNull(note->Fields("Note").OriginalValue()));
    EXPECT_EQ(note->Fields("Note").Value().toString(), QStringLiteral("new"));
}

TEST_F(Recordsets, OptimisticEditsAreWrittenAtUpdate)
{
    // No lock type is passed, and the edits below rely on the default of Open allowing them.
    auto rs = Open("SELECT * FROM Item ORDER BY ItemId");
    EXPECT_EQ(rs->EditMode(), adEditNone);
    rs->Fields("Name").SetValue(QStringLiteral("Bolt M8"));
    // A text is converted to the type of the column when it is set, so the database later gives it
    // back as a date and time.
    rs->Fields("Made").SetValue(QStringLiteral("2/1/2006 3:04:05 PM"));
    EXPECT_EQ(rs->EditMode(), adEditInProgress);
    EXPECT_EQ(rs->Fields("Name").OriginalValue().toString(), QStringLiteral("Bolt"));
    // Rows runs its own query, so it shows what the database holds and not the pending edit: still
    // "Bolt" here. In its results fields are separated by "|", rows by ";", and Null is shown as
    // "~".
    EXPECT_EQ(Rows("SELECT Name FROM Item WHERE ItemId = 1"), QStringLiteral("Bolt"));
    rs->Update();
    EXPECT_EQ(rs->EditMode(), adEditNone);
    // After Update the written value becomes the new original, against which the next edit is
    // compared.
    EXPECT_EQ(rs->Fields("Name").OriginalValue().toString(), QStringLiteral("Bolt M8"));
    EXPECT_EQ(Rows("SELECT Name, Made FROM Item WHERE ItemId = 1"), QStringLiteral("Bolt M8|2/1/2006 3:04:05 PM"));

    // Moving away from an edited row writes it; CancelUpdate drops an edit.
    rs->Fields("Qty").SetValue(6);
    rs->MoveNext();
    EXPECT_EQ(Rows("SELECT Qty FROM Item WHERE ItemId = 1"), QStringLiteral("6"));
    rs->Fields("Name").SetValue(QStringLiteral("gone"));
    rs->CancelUpdate();
    // The move above left the cursor on row 2, so cancelling gives back "nut", the name read for
    // that row.
    EXPECT_EQ(rs->Fields("Name").Value().toString(), QStringLiteral("nut"));
    EXPECT_EQ(rs->EditMode(), adEditNone);

    // AddNew: the counter and the row come back from the database.
    rs->AddNew();
    EXPECT_EQ(rs->EditMode(), adEditAdd);
    rs->Fields("Name").SetValue(QStringLiteral("Pin"));
    rs->Fields("Done").SetValue(true);
    rs->Update();
    // ItemId was never set. The four rows use 1 to 4, so the database gives 5, and the recordset
    // must read it back to show it.
    EXPECT_EQ(rs->Fields("ItemId").Value().toInt(), 5);
    EXPECT_EQ(rs->RecordCount(), 5);
    // Qty was not set on the new row and stays Null.
    EXPECT_EQ(Rows("SELECT Name, Done, Qty FROM Item WHERE ItemId = 5"), QStringLiteral("Pin|True|~"));

    // Delete: gone at once; the recordset stays on the deleted row until it moves.
    rs->MoveFirst();
    rs->Delete();
    // The deleted row has no values to read, yet the cursor has not moved on.
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Name").Value(); }), errNoCurrentRecord);
    EXPECT_EQ(rs->RecordCount(), 4);
    // The step is counted from the deleted row, so it lands on its neighbour "nut" and skips
    // nothing.
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Name").Value().toString(), QStringLiteral("nut"));
    EXPECT_EQ(Rows("SELECT Count(*) FROM Item WHERE ItemId = 1"), QStringLiteral("0"));
}

TEST_F(Recordsets, RefusedEditsRaiseTheirNumbers)
{
    // The two sets differ in lock type: ro refuses every edit, while rw refuses only those that
    // the column or the value rules out.
    auto ro = Open("SELECT * FROM Item", adLockReadOnly);
    auto rw = Open("SELECT * FROM Item ORDER BY ItemId");
    // Each refusal comes from the call itself, before any Update. The text in the third case has
    // 11 letters for a column of 10. The lambdas hold references to ro and rw, which must stay
    // open until the loop has run.
    const struct {
        const char* what;
        std::function<void()> call;
        long number;
    } cases[] = {
        {"read-only set", [&] { ro->Fields("Name").SetValue(QStringLiteral("x")); }, errNotUpdatable},
        {"read-only AddNew", [&] { ro->AddNew(); }, errNotUpdatable},
        {"text too long", [&] { rw->Fields("Kind").SetValue(QStringLiteral("ABCDEFGHIJK")); }, errFieldTooSmall},
        {"not a number", [&] { rw->Fields("Qty").SetValue(QStringLiteral("many")); }, errTypeMismatch},
        {"not a date", [&] { rw->Fields("Made").SetValue(QStringLiteral("someday")); }, errTypeMismatch},
        {"counter", [&] { rw->Fields("ItemId").SetValue(9); }, errNotUpdatable},
        {"computed", [&] { Open("SELECT Qty + 1 AS Q FROM Item")->Fields("Q").SetValue(1); }, errNotUpdatable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.call), c.number) << c.what;

    // A row deleted by someone else cannot be updated; the edit stays for the caller to cancel.
    conn->Execute("DELETE FROM Item WHERE ItemId = 1");
    // The recordset still holds row 1 as it was read, so setting a value succeeds; only Update
    // finds out that the row is gone.
    rw->Fields("Name").SetValue(QStringLiteral("late"));
    EXPECT_EQ(ErrorOf([&] { rw->Update(); }), errRowNotFound);
    EXPECT_EQ(rw->EditMode(), adEditInProgress);
    rw->CancelUpdate();
    // A duplicate key is refused by the database.
    auto kinds = Open("SELECT * FROM Kind");
    kinds->AddNew();
    kinds->Fields("Kind").SetValue(QStringLiteral("a"));
    // The table already has "A", and its key ignores case, so "a" is a duplicate.
    EXPECT_EQ(ErrorOf([&] { kinds->Update(); }), errDuplicateValue);
    kinds->CancelUpdate();
    // Cancelling the refused AddNew also takes the new row out of the recordset; otherwise the
    // count would be 3.
    EXPECT_EQ(kinds->RecordCount(), 2);
}

// With no key to name a row, a write has to look for the old values. Two equal rows both match,
// and exactly one of them may be changed.
TEST_F(Recordsets, RowsWithoutKeyAreFoundByTheirValues)
{
    conn->Execute("CREATE TABLE NoKey (A TEXT(10), B LONG)");
    for (int i = 0; i < 2; ++i)
        conn->Execute("INSERT INTO NoKey (A, B) VALUES ('same', 1)");
    auto rs = Open("SELECT * FROM NoKey");
    rs->Fields("B").SetValue(2);
    rs->Update();
    // One row keeps 1 and one has 2: the update did not spread to the twin.
    EXPECT_EQ(Rows("SELECT B FROM NoKey ORDER BY B"), QStringLiteral("1;2"));
    // The search must now use the values after the update. The row with 2 is deleted and the
    // untouched row with 1 remains.
    rs->Delete();
    EXPECT_EQ(Rows("SELECT B FROM NoKey"), QStringLiteral("1"));
}

// Closing does not write the row as a move would, and raises nothing about the pending edit.
TEST_F(Recordsets, ClosingCancelsAPendingAddNew)
{
    auto rs = Open("SELECT * FROM Item");
    rs->AddNew();
    rs->Fields("Name").SetValue(QStringLiteral("never"));
    rs->Close();
    EXPECT_EQ(rs->State(), adStateClosed);
    EXPECT_EQ(Rows("SELECT Count(*) FROM Item"), QStringLiteral("4"));
    // Closing a set that is already closed is an error, not a no-op.
    EXPECT_EQ(ErrorOf([&] { rs->Close(); }), errObjectClosed);
}

// One change of each kind is collected: Bolt gets another Qty, nut is deleted and Pin is added.
// None of them may reach the database before UpdateBatch.
TEST_F(Recordsets, BatchChangesWaitForUpdateBatch)
{
    auto rs = Open("SELECT * FROM Item ORDER BY ItemId", adLockBatchOptimistic);
    rs->Fields("Qty").SetValue(100);
    // With this lock, moving off an edited row keeps the edit in the recordset instead of writing
    // it to the database.
    rs->MoveNext();
    rs->Delete();
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Name").Value().toString(), QStringLiteral("Washer"));
    rs->AddNew();
    rs->Fields("Name").SetValue(QStringLiteral("Pin"));
    rs->Update();
    // Update ends the edit of the new row but only marks it as waiting; the cursor stays on it.
    EXPECT_EQ(rs->Status(), adRecNew);
    EXPECT_EQ(Rows("SELECT Name, Qty FROM Item ORDER BY ItemId"), QStringLiteral("Bolt|10;nut|5;Washer|0;O'Brien|~"));

    // This filter leaves the rows with unwritten changes. The deleted "nut" is pending too but is
    // not listed.
    rs->SetFilter(adFilterPendingRecords);
    EXPECT_EQ(Names(*rs), QStringLiteral("Bolt,Pin"));
    rs->SetFilter(adFilterNone);

    // All three changes are written together: Qty becomes 100, nut goes and Pin arrives, so there
    // are four rows again.
    rs->UpdateBatch();
    EXPECT_EQ(Rows("SELECT Name, Qty FROM Item ORDER BY ItemId"), QStringLiteral("Bolt|100;Washer|0;O'Brien|~;Pin|~"));
    rs->MoveFirst();
    // Once written, a row counts as unmodified and its new values become the originals; a later
    // CancelBatch goes back to these, not to those of the first read.
    EXPECT_EQ(rs->Status(), adRecUnmodified);
    EXPECT_EQ(rs->Fields("Qty").OriginalValue().toInt(), 100);

    // CancelBatch brings back what was read.
    rs->Fields("Qty").SetValue(1);
    rs->Update();
    rs->MoveLast();
    rs->Delete();
    // Undoes both the finished edit of Bolt (Qty 1) and the deletion of Pin, since neither was
    // sent with UpdateBatch.
    rs->CancelBatch();
    EXPECT_EQ(Names(*rs), QStringLiteral("Bolt,Washer,O'Brien,Pin"));
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("Qty").Value().toInt(), 100);
}

TEST_F(Recordsets, AFailedBatchWritesNothing)
{
    auto rs = Open("SELECT * FROM Kind ORDER BY Kind", adLockBatchOptimistic);
    // This change is valid by itself and comes before the bad one, so it shows whether the batch
    // is undone as a whole.
    rs->Fields("Descr").SetValue(QStringLiteral("First"));
    rs->Update();
    rs->AddNew();
    // Update accepts the row, because in batch mode keys are checked only when the database sees
    // them.
    rs->Fields("Kind").SetValue(QStringLiteral("B"));  // duplicate key
    rs->Update();
    EXPECT_EQ(ErrorOf([&] { rs->UpdateBatch(); }), errDuplicateValue);
    // "Alpha" is still there: the valid change to "First" was rolled back along with the refused
    // row.
    EXPECT_EQ(Rows("SELECT Descr FROM Kind ORDER BY Kind"), QStringLiteral("Alpha;Beta"));
    // After the failure the changes are still pending in the recordset, and CancelBatch is what
    // clears them.
    rs->CancelBatch();
    EXPECT_EQ(Render(*rs), QStringLiteral("A|Alpha;B|Beta"));
}

TEST_F(Recordsets, FilterSortAndFind)
{
    auto rs = Open("SELECT * FROM Item ORDER BY ItemId");
    // Text is compared without regard to case, and both "*" and "%" work as wildcards. In the
    // second case Bolt fails the bracket and Washer, with Qty 0, fails the first condition, which
    // leaves nut. Washer's Note is an empty text and not Null, which is why "Note <> ''" drops it.
    const struct {
        const char* filter;
        const char* names;
    } filters[] = {
        {"Kind = 'a'", "Bolt,nut"},
        {"Qty > 0 And (Kind = 'B' Or Price < 1)", "nut"},
        {"Name Like 'b*'", "Bolt"},
        {"Name Like '%er'", "Washer"},
        {"Name Like 'W*'", "Washer"},
        {"Note Is Null", "Bolt"},
        // "= NULL" in a filter matches Null, "<> NULL" anything else.
        {"Note = NULL", "Bolt"},
        {"Null = Note And Kind = 'a'", "Bolt"},
        {"Note <> Null And Note <> ''", "nut,O'Brien"},
        {"Note Is Not Null And Note <> ''", "nut,O'Brien"},
        {"Made > #1/1/2005#", "Bolt,nut"},
        {"Done = True", "Bolt,Washer"},
        {"Qty >= 5 Or Qty Is Null", "Bolt,nut,O'Brien"},
        {"[Name] = 'O''Brien'", "O'Brien"},
        {"", "Bolt,nut,Washer,O'Brien"},
    };
    for (const auto& f : filters) {
        rs->SetFilter(QString::fromUtf8(f.filter));
        EXPECT_EQ(Names(*rs), QString::fromUtf8(f.names)) << f.filter;
        // RecordCount follows the filter. Splitting an empty text still gives one part, so a case
        // that finds no row would not fit in this table.
        EXPECT_EQ(rs->RecordCount(), QString::fromUtf8(f.names).split(u',').size()) << f.filter;
    }
    // An unknown column is refused when the filter is set, not when rows are read.
    EXPECT_EQ(ErrorOf([&] { rs->SetFilter(QStringLiteral("Nope = 1")); }), errSyntax);
    rs->SetFilter(QString());

    // Null sorts before every value, so O'Brien with no Qty comes first under "Qty". Names sort
    // without regard to case: "nut" stands between "Bolt" and "O'Brien". In the first case Bolt
    // and nut have equal Kinds, and the second key, ascending, decides.
    const struct {
        const char* sort;
        const char* names;
    } sorts[] = {
        {"Kind DESC, Name", "O'Brien,Washer,Bolt,nut"},
        {"Qty", "O'Brien,Washer,nut,Bolt"},
        {"Made DESC", "nut,Bolt,Washer,O'Brien"},
        {"Name", "Bolt,nut,O'Brien,Washer"},
        {"", "Bolt,nut,Washer,O'Brien"},
    };
    for (const auto& s : sorts) {
        rs->SetSort(QString::fromUtf8(s.sort));
        EXPECT_EQ(Names(*rs), QString::fromUtf8(s.names)) << s.sort;
    }

    rs->MoveFirst();
    // Find starts at the current row and goes forward by default, ignoring case.
    rs->Find(QStringLiteral("Name = 'washer'"));
    EXPECT_EQ(rs->AbsolutePosition(), 3);
    // With a skip of 0 the current row is examined too. Washer on row 3 does not match, so the
    // search goes back to row 2.
    rs->Find(QStringLiteral("Kind = 'A'"), 0, adSearchBackward);
    EXPECT_EQ(rs->Fields("Name").Value().toString(), QStringLiteral("nut"));
    // The cursor is already on a match, so a skip of 1 is needed to get past it; with 0 the search
    // would stay on "nut".
    rs->Find(QStringLiteral("Kind = 'A'"), 1, adSearchBackward);
    EXPECT_EQ(rs->Fields("Name").Value().toString(), QStringLiteral("Bolt"));
    rs->Find(QStringLiteral("Kind = 'A'"), 1);
    EXPECT_EQ(rs->Fields("Name").Value().toString(), QStringLiteral("nut"));
    rs->Find(QStringLiteral("Kind = 'A'"), 1);
    // A search that finds nothing ends at EOF going forward and at BOF going backward, so the
    // caller must test for these before reading a field.
    EXPECT_TRUE(rs->IsEOF());
    rs->MoveLast();
    rs->Find(QStringLiteral("Qty > 100"), 0, adSearchBackward);
    EXPECT_TRUE(rs->IsBOF());
    rs->MoveFirst();
    // The comma operator moves first and then takes the bookmark, that of row 3.
    const Variant third = (rs->Move(2), rs->Bookmark());
    rs->MoveFirst();
    // The search starts from the bookmark instead of the current row and, with a skip of 0,
    // examines that row first.
    rs->Find(QStringLiteral("Kind <> 'A'"), 0, adSearchForward, third);
    EXPECT_EQ(rs->Fields("Name").Value().toString(), QStringLiteral("Washer"));
}

// A filter asking for "column = 'text'" is answered from an index of the column: it must find
// exactly the rows that examining every row finds ("Not Not" keeps a filter off the index), also
// for texts in other alphabets, numbers and dates asked for as text, and after the rows changed.
TEST_F(Recordsets, EqualityFiltersFindWhatExaminingEveryRowFinds)
{
    // The added rows are near misses for an index: another case of "Bolt", a trailing space, a
    // Kind that looks like a number, a letter that folds to plain k, and a Null Kind.
    for (const char* sql : {"INSERT INTO Item (Name, Kind, Qty) VALUES ('BOLT', 'a', 7)",
                            "INSERT INTO Item (Name, Kind, Qty) VALUES ('Bolt ', '10', 10)",
                            "INSERT INTO Item (Name, Kind) VALUES ('Key', 'b')",  // Kelvin sign: folds to k
                            "INSERT INTO Item (Name, Kind) VALUES ('Ärger', Null)"})
        conn->Execute(QString::fromUtf8(sql));
    auto rs = Open("SELECT * FROM Item ORDER BY ItemId");
    // Runs a filter twice, plain and doubly negated, and expects the same names in the same order.
    // It leaves the negated filter set and the cursor at EOF, so the code further down sets its
    // own filter before it edits a found row.
    const auto check = [&](const char* filter, const char* names) {
        SCOPED_TRACE(filter);
        rs->SetFilter(QString::fromUtf8(filter));
        EXPECT_EQ(Names(*rs), QString::fromUtf8(names));
        // The brackets make the negation cover the whole filter; without them it could apply to
        // just the first condition of an And.
        rs->SetFilter(QStringLiteral("Not Not (%1)").arg(QString::fromUtf8(filter)));
        EXPECT_EQ(Names(*rs), QString::fromUtf8(names));
    };
    // The trailing space counts: "Name = 'bolt'" finds Bolt and BOLT but not "Bolt ". In the third
    // case the index gives both, and "Qty > 8" then keeps Bolt (10) and drops BOLT (7). "Qty =
    // '10'" compares as a number and so finds both rows with 10.
    const struct {
        const char* filter;
        const char* names;
    } filters[] = {
        {"Kind = 'A'", "Bolt,nut,BOLT"},
        {"Name = 'bolt'", "Bolt,BOLT"},
        {"Name = 'bolt' And Kind = 'a' And Qty > 8", "Bolt"},
        {"Kind = 'A' And Name = 'nut' And Note Is Not Null", "nut"},
        {"'b' = Kind", "Washer,Key"},
        {"Name = 'key'", "Key"},
        {"Name = 'ärger'", "Ärger"},
        {"Qty = '10'", "Bolt,Bolt "},
        {"Kind = '10'", "Bolt "},
        {"Made = '1/15/2005'", "Bolt"},
        {"Kind = 'none'", ""},
        {"Kind = ''", ""},
    };
    for (const auto& f : filters)
        check(f.filter, f.names);
    // No row has the Kind "none", yet the unknown column must still be reported; the check may not
    // depend on rows reaching the second condition.
    EXPECT_EQ(ErrorOf([&] { rs->SetFilter(QStringLiteral("Kind = 'none' And Nope = 1")); }), errSyntax);

    // Values changed, rows added and rows deleted are found as they now are.
    rs->SetFilter(QStringLiteral("Name = 'nut'"));
    // Setting the filter put the cursor on its first row, here "nut", so this edit goes to that
    // row.
    rs->Fields("Kind").SetValue(QStringLiteral("B"));
    rs->Update();
    // An index built for the earlier Kind filters would still list nut under A; it has to follow
    // the update.
    check("Kind = 'b'", "nut,Washer,Key");
    rs->AddNew();
    rs->Fields("Name").SetValue(QStringLiteral("Pin"));
    rs->Fields("Kind").SetValue(QStringLiteral("a"));
    rs->Update();
    check("Kind = 'A'", "Bolt,BOLT,Pin");
    rs->SetFilter(QStringLiteral("Name = 'washer'"));
    rs->Delete();
    // Washer must be gone from the entry for B, while nut, moved there above, stays.
    check("Kind = 'b'", "nut,Key");
}

TEST_F(Recordsets, ClonesHaveTheirOwnViewAndOutliveTheOriginal)
{
    auto rs = Open("SELECT * FROM Item ORDER BY ItemId");
    // The clone shares the rows with the original but has its own filter and cursor, as the counts
    // 2 and 4 below show.
    auto clone = rs->Clone();
    clone->SetFilter(QStringLiteral("Kind = 'A'"));
    clone->MoveLast();
    EXPECT_EQ(clone->RecordCount(), 2);
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->Fields("Name").SetValue(QStringLiteral("Bolt2"));
    rs->Update();
    clone->MoveFirst();
    // An update made through the original is seen in the clone without a Requery.
    EXPECT_EQ(clone->Fields("Name").Value().toString(), QStringLiteral("Bolt2"));
    rs->Delete();
    // The deleted Bolt2 was one of the two rows in the clone's filter, so its count drops to 1 as
    // well.
    EXPECT_EQ(clone->RecordCount(), 1);
    rs->Close();
    EXPECT_EQ(clone->State(), adStateOpen);
    EXPECT_EQ(Names(*clone), QStringLiteral("nut"));
    clone->MoveFirst();
    // The clone can still write to the database after the original was closed, so what an update
    // needs must not belong to the original alone.
    clone->Fields("Qty").SetValue(50);
    clone->Update();
    EXPECT_EQ(Rows("SELECT Qty FROM Item WHERE Name = 'nut'"), QStringLiteral("50"));
}

TEST_F(Recordsets, FabricatedSetsHoldWhatIsAdded)
{
    // This recordset has no connection: its columns are declared by hand and its rows live only in
    // memory.
    Recordset rs;
    rs.Fields().Append(QStringLiteral("Code"), adVarWChar, 10);
    rs.Fields().Append(QStringLiteral("Amount"), adNumeric, 19, adFldIsNullable);
    rs.Fields().Append(QStringLiteral("When"), adDate);
    rs.Fields("Amount").SetPrecision(12);
    rs.Fields("Amount").SetNumericScale(2);
    EXPECT_EQ(rs.State(), adStateClosed);
    // Opening without a source uses the appended fields. It has to come after them, because the
    // columns are fixed once the set is open.
    rs.Open();
    EXPECT_EQ(ErrorOf([&] { rs.Fields().Append(QStringLiteral("Late"), adInteger); }), errObjectOpen);
    EXPECT_TRUE(rs.IsEOF());
    // The values arrive in different forms: a date and an amount as text, which are converted, and
    // Empty, which is stored as Null and so rendered as "~" like a real Null.
    const struct {
        const char* code;
        Variant amount;
        Variant when;
    } rows[] = {
        {"b", Variant(2.5), Variant(QStringLiteral("3/4/2005"))},
        {"a", Null(), Empty()},
        {"c", Variant(QStringLiteral("1.25")), Variant(MakeDateTime(QDate(2001, 1, 1), QTime(0, 0)))},
    };
    for (const auto& r : rows) {
        rs.AddNew();
        rs.Fields("Code").SetValue(QString::fromUtf8(r.code));
        rs.Fields("Amount").SetValue(r.amount);
        rs.Fields("When").SetValue(r.when);
        rs.Update();
    }
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.Fields("Amount").Precision(), 12);
    EXPECT_EQ(rs.Fields("Amount").NumericScale(), 2);
    EXPECT_EQ(rs.Fields("Amount").Attributes(), adFldIsNullable);
    rs.SetSort(QStringLiteral("Code"));
    EXPECT_EQ(Render(rs), QStringLiteral("a|~|~;b|2.5|3/4/2005;c|1.25|1/1/2001"));
    rs.SetFilter(QStringLiteral("Amount > 2"));
    EXPECT_EQ(Render(rs), QStringLiteral("b|2.5|3/4/2005"));
    rs.MoveFirst();
    rs.Fields("Code").SetValue(QStringLiteral("z"));
    rs.Update();
    // With no database behind it, Update alone makes the new value the original one.
    EXPECT_EQ(rs.Fields("Code").OriginalValue().toString(), QStringLiteral("z"));
    // Deletes the row now called "z", the only one with an Amount above 2. Two of the three rows
    // remain once the filter is lifted.
    rs.Delete();
    rs.SetFilter(QString());
    EXPECT_EQ(rs.RecordCount(), 2);
}

TEST_F(Recordsets, OpenByTableNameRequeryAndActionQueries)
{
    // Without a command type the source may be a bare table name or a query; as a table, the name
    // may also stand in brackets.
    const struct {
        const char* source;
        CommandTypeEnum type;
    } sources[] = {{"Kind", adCmdTable}, {"[Kind]", adCmdTable}, {"Kind", adCmdUnspecified}, {"SELECT * FROM Kind", adCmdUnspecified}};
    for (const auto& s : sources) {
        Recordset rs;
        rs.Open(QString::fromUtf8(s.source), conn, adOpenForwardOnly, adLockReadOnly, s.type);
        EXPECT_EQ(rs.RecordCount(), 2) << s.source;
    }
    auto rs = Open("SELECT * FROM Kind ORDER BY Kind");
    conn->Execute("INSERT INTO Kind (Kind, Descr) VALUES ('C', 'Gamma')");
    // The set keeps the rows it read at Open. A row inserted past it appears only after Requery
    // runs the query again.
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(Render(*rs), QStringLiteral("A|Alpha;B|Beta;C|Gamma"));

    Recordset action;
    action.Open(QStringLiteral("DELETE FROM Kind WHERE Kind = 'C'"), conn, adOpenForwardOnly, adLockReadOnly, adCmdText);
    // A statement that returns no rows is carried out, but the recordset stays closed, so its
    // State must be checked before it is read.
    EXPECT_EQ(action.State(), adStateClosed);
    EXPECT_EQ(Rows("SELECT Count(*) FROM Kind"), QStringLiteral("2"));
    Recordset missing;
    EXPECT_EQ(ErrorOf([&] { missing.Open(QStringLiteral("NoSuchTable"), conn, adOpenForwardOnly, adLockReadOnly, adCmdTable); }), errTableNotFound);
    // A failed Open leaves the recordset closed, not half open.
    EXPECT_EQ(missing.State(), adStateClosed);
}

TEST_F(Recordsets, FieldsOfOneTableUnderTwoAliasesStayApart)
{
    // Two aliases of one table, as a query over a link's two stations reads them.
    auto rs = std::make_shared<db::Recordset>();
    // A and B are both Item, joined on an equal Kind, and the conditions pick Bolt from one and
    // nut from the other, so a mix-up of the aliases shows at once. The bare "Item.Name" below
    // fits both and gives the first, A.
    rs->Open("SELECT A.*, B.*, K.Descr FROM (Item A INNER JOIN Item B ON A.Kind = B.Kind) INNER JOIN Kind K ON "
             "K.Kind = A.Kind WHERE A.Name = 'Bolt' AND B.Name = 'nut'",
             conn, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
    // ASSERT ends the test here if there is no row, since each field read below would then fail.
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(CStr(rs->Fields("A.Name").Value()), "Bolt");
    EXPECT_EQ(CStr(rs->Fields("B.Name").Value()), "nut");
    EXPECT_EQ(CStr(rs->Fields("b.name").Value()), "nut");
    // The table's own name and an unshared column by its alias still find them.
    EXPECT_EQ(CStr(rs->Fields("Item.Name").Value()), "Bolt");
    EXPECT_EQ(CStr(rs->Fields("K.Descr").Value()), "Alpha");
    // Descr occurs once in the result, so it is found with or without its alias.
    EXPECT_EQ(CStr(rs->Fields("Descr").Value()), "Alpha");
}
