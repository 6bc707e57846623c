// The query window's results: the grid against the database (columns, classifications,
// coordinates), rows read a page at a time, highlights by key, the states of the results actions
// and the records handed on through Tmp_Query.
#include "QueryWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "editors/ui/frmGridCopyOptions.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include "query/ui/QueryResultsModel.h"
#include "shell/clsActionMgr.h"

namespace {

// Runs queries in the window of the base fixture and holds the grid against SQL sent straight to
// data. A test picks a logical record, calls Setup and DoQuery, then reads the rows through the
// window or its model. Highlight stands in for the user's row selection, and AddCertifications
// makes results too long for one page.
class QueryResultsWindow : public QueryWindow {
protected:
    // The highest class of each record's classified fields, "0" for none, by record key.
    QMap<QString, QString> Classes(const QString& keyField)
    {
        auto rs = std::make_shared<db::Recordset>();
        // The map's keys are whole key texts such as "CertificationID = 12", the form in which
        // Field_Supp files them. A record with several classified fields gets its highest level.
        // One with none is missing from the map, so the caller has to supply "0" itself.
        rs->Open(QStringLiteral("select LogicalRecordSqlKey, max(Class) from Field_Supp group by LogicalRecordSqlKey"),
                 data, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        QMap<QString, QString> classes;
        for (; !rs->IsEOF(); rs->MoveNext())
            classes.insert(CStr(rs->Fields(0).Value()), CStr(rs->Fields(1).Value()));
        return classes;
    }
    void Highlight(std::initializer_list<int> rows)
    {
        QItemSelection selection;
        // The ranges run from the first column to the last so that whole rows are selected. An
        // empty list of rows clears the highlight, because ClearAndSelect drops the earlier
        // selection first.
        const int last = window->ResultColumnCount() - 1;
        for (int row : rows)
            selection.select(window->ResultsModel()->index(row, 0), window->ResultsModel()->index(row, last));
        window->ResultsGrid()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    // Adds n certifications numbered from first, so that a result fills several pages.
    void AddCertifications(int first, int n)
    {
        // The recursive select counts from 0 to n - 1, so n = 1 yields the single number first.
        // Agency 'ZZ' puts the new rows at the end of a list sorted by agency, which the paging
        // test relies on.
        data->ExecuteNative(QStringLiteral("with recursive k(i) as (select 0 union all select i + 1 from k where i < %1) "
                                           "insert into Certification (CertificationID, Agency, System, Stage, Approved, "
                                           "Timestamp) select %2 + i, 'ZZ', 'Many ' || i, 1, 'Unapproved', "
                                           "'2026-01-01 00:00:00' from k")
                                .arg(n - 1)
                                .arg(first));
    }
};

} // namespace

TEST_F(QueryResultsWindow, EveryRowShowsItsRecordsClassification)
{
    for (const char* record : {"Certification", "Transmitter", "Location"}) {
        SCOPED_TRACE(record);
        window->SetLogicalRecordName(QString::fromLatin1(record));
        window->Setup();
        window->DoQuery();
        // A run that succeeds brings the results tab, index 1, to the front; a failed one stays on
        // tab 0.
        ASSERT_EQ(window->Tabs()->currentIndex(), 1);
        int classColumn = -1;
        for (int c = 0; c < window->ResultColumnCount(); ++c)
            if (window->ResultHeader(c) == QLatin1String("Classification"))
                classColumn = c;
        // Fails both when the column is missing (-1) and when it stands first, where the record's
        // key belongs.
        ASSERT_GT(classColumn, 0);
        EXPECT_FALSE(window->ResultColumnHidden(classColumn));
        const QString keyField = window->ResultsModel()->ColumnName(0);
        const QMap<QString, QString> classes = Classes(keyField);
        int classified = 0;
        for (int r = 0; r < window->ResultRowCount(); ++r) {
            // Rebuilds the key text as Field_Supp stores it, so that the grid's row can be looked
            // up in the map.
            const QString key = keyField + QStringLiteral(" = ") + window->ResultText(r, 0);
            // The stored level (none: unclassified) shows as its name.
            static const QStringList names{"Unclassified", "Unclassified", "Confidential", "Secret", "Top Secret"};
            // The level is the index into names: 0 and 1 both read "Unclassified", 3 reads
            // "Secret". A level outside the list gives an empty string, which fails the
            // comparison.
            EXPECT_EQ(window->ResultText(r, classColumn), names.value(classes.value(key, QStringLiteral("0")).toInt()))
                << key.toStdString();
            // Counts the rows found in the map, since a grid that showed "Unclassified" everywhere
            // would otherwise pass on data without classified fields.
            classified += classes.contains(key) ? 1 : 0;
        }
        if (QLatin1String(record) != QLatin1String("Location")) {
            EXPECT_GT(classified, 0);   // the demo data classifies some of these
        }
        window->Tabs()->setCurrentIndex(0);
    }
}

TEST_F(QueryResultsWindow, CoordinatesShowAsDegreesMinutesAndSeconds)
{
    // The sign becomes the letter, and longitude has three digits of degrees. 38.7534 is 38
    // degrees and 45.204 minutes, the .204 being 12.24 seconds: 384512N. 10.9999999 has 3599.99964
    // seconds after its whole degrees, which round to 3600 and make 11 00'00. -0.0166666667 is one
    // minute west: the letter must come from the value itself, since its whole degrees are zero
    // and carry no sign.
    struct Case {
        const char* units;
        double latitude, longitude;
        const char* lat;
        const char* lon;
    } const cases[] = {
        {"suLatLon", -12.5, 77.25, "12 30'00\"S", "077 15'00\"E"},
        {"suSignedDecimalDegrees", 38.7534, -104.5, "384512N", "1043000W"},
        // Seconds that round to 60 carry into the minutes and on into the degrees.
        {"suLatLon", 10.9999999, -0.0166666667, "11 00'00\"N", "000 01'00\"W"},
    };
    window->SetLogicalRecordName(QStringLiteral("Location"));
    window->Setup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lat);
        // Setup ran once before the loop, so the query run itself has to pick up the changed
        // display units.
        data->Execute(QStringLiteral("update PreferredUnits set DisplayUnits = '%1' where Label = 'Geographic Coordinates'")
                          .arg(QLatin1String(c.units)));
        // Twelve significant digits carry 10.9999999 into the statement unrounded; as 11 it would
        // no longer test the carry.
        data->Execute(QStringLiteral("update Location set Latitude = %1, Longitude = %2 where LocationID = 1")
                          .arg(c.latitude, 0, 'g', 12)
                          .arg(c.longitude, 0, 'g', 12));
        // A location without coordinates must show blank cells, not zero degrees.
        data->Execute(QStringLiteral("update Location set Latitude = Null, Longitude = Null where LocationID = 2"));
        window->DoQuery();
        int lat = -1, lon = -1, one = -1, two = -1;
        for (int col = 0; col < window->ResultColumnCount(); ++col) {
            // Columns are found by field name and rows by key, so the test does not depend on the
            // list view's column order or sort.
            lat = window->ResultsModel()->ColumnName(col) == QLatin1String("Latitude") ? col : lat;
            lon = window->ResultsModel()->ColumnName(col) == QLatin1String("Longitude") ? col : lon;
        }
        for (int r = 0; r < window->ResultRowCount(); ++r) {
            one = window->ResultText(r, 0) == QLatin1String("1") ? r : one;
            two = window->ResultText(r, 0) == QLatin1String("2") ? r : two;
        }
        ASSERT_TRUE(lat >= 0 && lon >= 0 && one >= 0 && two >= 0);
        EXPECT_EQ(window->ResultText(one, lat), QLatin1String(c.lat));
        EXPECT_EQ(window->ResultText(one, lon), QLatin1String(c.lon));
        EXPECT_EQ(window->ResultText(two, lat), QString());
        EXPECT_EQ(window->ResultText(two, lon), QString());
    }
}

TEST_F(QueryResultsWindow, ManyRowsAreReadAPageAtATimeAndKeptByKey)
{
    // Enough rows that reading them all takes one pass over the result rather than runs of keys.
    const int added = 20 * QueryResultsModel::PageRows + 17;
    AddCertifications(500000, added);
    // Classified fields of two of them, one filed under its key in other letter case.
    data->ExecuteNative(QStringLiteral(
        "insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
        "('Certification', 'CertificationID = 500005', 'Title', 'CertificationID = 500005', 3), "
        "('Certification', 'CertificationID = 500007', 'Title', 'certificationid = 500007', 2)"));
    StationName(QStringLiteral("=="), QStringLiteral("no station has this name"));
    // With the condition cleared again the query finds every certification, although the condition
    // just removed matched none.
    window->Builder()->Core()->ClearConditionList();
    window->DoQuery();
    QueryResultsModel* model = window->ResultsModel();
    const int total = int(Keys(QStringLiteral("select count(*) from Certification")).toInt());
    EXPECT_EQ(window->RecordCountLabel()->text(), QStringLiteral("Total records found: %1").arg(total));
    // The model reports the full number of rows at once, while the next check shows that at most
    // one page of them has been read.
    EXPECT_EQ(model->rowCount(), total);
    EXPECT_LE(model->RowsRead(), QueryResultsModel::PageRows);   // only what is in view

    // Every row is read on demand, in the order of the list view's sort, each with its own values;
    // a record deleted and one added since the run neither shift the rows nor show.
    const int gone = total / 2;
    // The key has to be known without reading the row. If asking for it read the row, the row
    // would keep its values after the delete, and the count of rows read below would be total
    // instead of total - 1.
    const QString goneKey = model->RowSqlKey(gone);
    data->Execute(QStringLiteral("delete from Certification where ") + goneKey);
    AddCertifications(900000, 1);
    EXPECT_EQ(window->ResultRowCount(), total);
    // ResultRowCount, unlike the model's rowCount, has the remaining pages read. The deleted
    // record cannot be read any more, hence one less.
    EXPECT_EQ(model->RowsRead(), total - 1);
    // The deleted record keeps its place as a blank row, so the rows after it stay where they
    // were.
    EXPECT_EQ(window->ResultText(gone, 0), QString());
    int agency = -1, system = -1;
    for (int c = 0; c < window->ResultColumnCount(); ++c) {
        agency = model->ColumnName(c) == QLatin1String("Agency") ? c : agency;
        system = model->ColumnName(c) == QLatin1String("System") ? c : system;
    }
    ASSERT_TRUE(agency > 0 && system > 0);
    for (int r = 0; r < total; ++r) {
        if (r == gone)
            continue;
        const QString id = window->ResultText(r, 0);
        // The key the model holds for a row and the values it read for that row must belong to the
        // same record. ASSERT stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(model->RowSqlKey(r), QStringLiteral("CertificationID = ") + id);
        const QString expected =
            Keys(QStringLiteral("select System from Certification where CertificationID = ") + id);
        ASSERT_EQ(window->ResultText(r, system), expected) << r;
    }
    EXPECT_EQ(window->ResultText(total - 1, agency), "ZZ");   // sorted by agency: the added ones last
    int classColumn = -1;
    for (int c = 0; c < window->ResultColumnCount(); ++c)
        classColumn = window->ResultHeader(c) == QLatin1String("Classification") ? c : classColumn;
    ASSERT_GT(classColumn, 0);
    // The added rows fill the end of the list. The blank row in the middle may fall among them, so
    // it is passed over here too.
    for (int r = total - added; r < total; ++r) {
        if (r == gone)
            continue;
        const QString id = window->ResultText(r, 0);
        // Levels 3 and 2 from the insert above. 500007 was filed as "certificationid = 500007", so
        // the lookup has to ignore letter case to find it.
        const QString expected = id == "500005" ? "Secret" : id == "500007" ? "Confidential" : "Unclassified";
        ASSERT_EQ(window->ResultText(r, classColumn), expected) << id.toStdString();
    }

    // Rows on different pages stay highlighted across a re-run that moves them.
    const int a = 5, b = total - 3;
    const QString keyA = model->RowSqlKey(a), keyB = model->RowSqlKey(b);
    Highlight({a, b});
    // Agency '0' sorts ahead of 'ZZ', so this record leaves the end of the list on the next run. A
    // highlight kept by row number would then land on another record.
    data->Execute(QStringLiteral("update Certification set Agency = '0' where ") + keyB);
    data->Execute(QStringLiteral("delete from Certification where ") + model->RowSqlKey(b - 1));
    window->RefreshQuery();
    // Since the first run two records were deleted and one was added, which leaves total - 1.
    EXPECT_EQ(model->rowCount(), total - 1);
    QStringList expected{keyA, keyB};
    QStringList highlighted = window->HighlightedSqlKeys();
    // Both lists are sorted because the re-run may have swapped the order of the two records.
    expected.sort();
    highlighted.sort();
    EXPECT_EQ(highlighted, expected);
    EXPECT_EQ(window->SelectCountLabel()->text(), "Highlighted records: 2");

    // Highlight all, re-run: every row stays highlighted.
    window->HighlightAll();
    window->RefreshQuery();
    EXPECT_EQ(window->HighlightedCount(), total - 1);
}

TEST_F(QueryResultsWindow, AColumnTheDatabaseCannotComputeIsReported)
{
    // The grid's columns come from this data dictionary table, so a row naming a field that
    // Certification lacks makes the database refuse the whole query.
    dd->Connection()->Execute(QStringLiteral(
        "insert into DD_Dsp_ListView (ListViewName, DisplayOrder, FieldName, HeaderName, ColHidden, Sort) "
        "values ('Certification', 999, 'NoSuchColumn', 'Nothing', 0, '')"));
    window->DoQuery();
    EXPECT_EQ(window->Tabs()->currentIndex(), 0);
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    // The comparison covers the heading alone; the text after the blank line is left open.
    EXPECT_TRUE(dialogs.Shown().last().text.startsWith("Error exexuting query.\n\n"))
        << dialogs.Shown().last().text.toStdString();
    EXPECT_EQ(window->RecordCountLabel()->text(), "Total records found: 0");
    EXPECT_EQ(window->ResultRowCount(), 0);
}

TEST_F(QueryResultsWindow, ResultActionsFollowTheHighlightedRows)
{
    clsActionMgr actions;
    const QStringList names{"QueryHighlighted", "QueryGrid", "EditCopy", "EditCut", "EditPaste",
                            "QueryHighlightedEditTreeView", "QueryHighlightedEdit", "QueryHighlightedPrint",
                            "QueryHighlightedClone", "QueryHighlightedReplace", "QueryHighlightedShowUsingCerts",
                            "QueryHighlightedShowSimilarVersions", "QueryHighlightedCompare",
                            "QueryHighlightedCompliance", "QueryHighlightedExecute", "QueryHighlightedDelete",
                            "QueryHighlightedExport", "FileCompliance", "FileClone", "FilePrint",
                            "QueryGridHighlightAll", "QueryGridExport", "QueryGridPrint", "QueryRun", "FileClose"};
    // The actions are registered before the window gets the manager, so that they exist when it
    // starts setting their states.
    for (const QString& n : names) {
        clsAction a;
        a.Name = n;
        actions.AddAction(a);
    }
    window->SetActionMgr(&actions);
    window->ActivateForm();

    // Which actions are on: '1' enabled, '0' disabled, in the order of the columns.
    const QStringList columns{"QueryHighlighted", "QueryHighlightedEditTreeView", "QueryHighlightedEdit",
                              "QueryHighlightedPrint", "QueryHighlightedReplace", "QueryHighlightedCompare",
                              "QueryHighlightedCompliance", "FileCompliance", "FilePrint", "EditCopy"};
    // Each digit belongs to the name at the same place in columns. "1000010001" for two
    // certifications means QueryHighlighted, QueryHighlightedCompare and EditCopy are on. With
    // three rows Compare goes off as well, since it takes exactly two records.
    struct Case {
        const char* record;
        std::initializer_list<int> rows;
        const char* states;
    } const cases[] = {
        {"Certification", {}, "0000000000"},
        {"Certification", {0}, "1111001111"},   // its editor is the map: Edit shows it there
        {"Certification", {0, 1}, "1000010001"},
        {"Certification", {0, 1, 2}, "1000000001"},
        {"Transmitter", {0}, "1101101111"},
        {"Transmitter", {0, 1}, "1000010001"},
        {"Location", {0, 1}, "1010010001"},   // several locations still open in their editor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " " + std::to_string(c.rows.size()));
        // Cases for the same record reuse the grid and change just the highlight. The test on the
        // tab forces the first run even if the window already starts with that record.
        if (window->LogicalRecordName() != QLatin1String(c.record) || window->Tabs()->currentIndex() != 1) {
            window->Tabs()->setCurrentIndex(0);
            window->SetLogicalRecordName(QString::fromLatin1(c.record));
            window->Setup();
            window->DoQuery();
        }
        ASSERT_GE(window->ResultRowCount(), 3);
        Highlight(c.rows);
        QString states;
        for (const QString& n : columns)
            states += actions.Enabled(n) ? u'1' : u'0';
        EXPECT_EQ(states, QLatin1String(c.states));
        EXPECT_TRUE(actions.Enabled("QueryGrid"));
        EXPECT_FALSE(actions.Enabled("EditCut"));
        // While the window is active it owns the grid's commands; the check after the release
        // expects another owner.
        EXPECT_EQ(actions.GetAction("QueryGridExport")->Owner(), window->Handle());
    }

    // Test cases are run by certifiers only: the command shows for them alone.
    struct Roles : AccessRightsView {
        // Changed through the local object below, so UpdateResultActions has to ask for the role
        // again at each call.
        bool certifier = false;
        bool IsCertifier() const override { return certifier; }
        bool IsReviewEngineer() const override { return false; }
    } roles;
    dd->SetAccessRights(&roles);
    for (bool certifier : {false, true}) {
        roles.certifier = certifier;
        window->UpdateResultActions();
        EXPECT_EQ(actions.Visible("QueryHighlightedExecute"), certifier);
    }
    // roles is a local object, so the data dictionary must let go of it before the test ends.
    dd->SetAccessRights(nullptr);

    window->ReleaseResultActions();
    EXPECT_FALSE(actions.Enabled("QueryHighlighted"));
    EXPECT_FALSE(actions.Enabled("QueryGrid"));
    EXPECT_NE(actions.GetAction("QueryGridExport")->Owner(), window->Handle());
    // The manager is local too and is gone before the fixture's window, so the window's pointer to
    // it is taken away here.
    window->SetActionMgr(nullptr);
}

TEST_F(QueryResultsWindow, SelectedRecordsAreTheHighlightedOrAllRows)
{
    window->DoQuery();
    const int total = window->ResultRowCount();
    ASSERT_GE(total, 3);
    // Walks the recordset to its end, so it can be used once per recordset. A null recordset gives
    // an empty list, the same as one without rows.
    const auto ids = [](const RecordsetPtr& rs) {
        QStringList found;
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            found << CStr(rs->Fields(QStringLiteral("CertificationID")).Value());
        found.sort();
        return found;
    };
    QString error;
    // Nothing highlighted: none; all: every row found, as whole top-table rows.
    EXPECT_EQ(ids(window->SelectedLogicalRecords(false, false, &error)), QStringList());
    // The empty list above would also result from a failed call, so the error text is checked
    // separately.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    RecordsetPtr all = window->SelectedLogicalRecords(false, true, &error);
    ASSERT_TRUE(all) << error.toStdString();
    // Shows that whole rows come back and not just the keys; checked before ids moves the cursor
    // to the end.
    EXPECT_GT(all->Fields().Count(), 5);
    QStringList shown;
    for (int r = 0; r < total; ++r)
        shown << window->ResultText(r, 0);
    shown.sort();
    EXPECT_EQ(ids(all), shown);

    // Without a highlighted row there is no current record, so its id is empty.
    EXPECT_EQ(window->LogicalRecordSqlId(), QString());
    Highlight({0, 2});
    // The current record is the first highlighted one, named by its key and by its SqlId.
    EXPECT_EQ(window->LogicalRecordSqlKey(), QStringLiteral("CertificationID = ") + window->ResultText(0, 0));
    EXPECT_FALSE(window->LogicalRecordSqlId().isEmpty());
    // The two names of the record are different texts and cannot stand in for each other.
    EXPECT_NE(window->LogicalRecordSqlId(), window->LogicalRecordSqlKey());
    QStringList two{window->ResultText(0, 0), window->ResultText(2, 0)};
    two.sort();
    EXPECT_EQ(ids(window->SelectedLogicalRecords(false, false, &error)), two);
    // Read-write: a change to a record handed on is stored in its row.
    RecordsetPtr editable = window->SelectedLogicalRecords(true, false, &error);
    ASSERT_TRUE(editable) << error.toStdString();
    ASSERT_FALSE(editable->IsEOF());
    // The id is taken first so that the changed row can be looked up in the database,
    // independently of the recordset.
    const QString id = CStr(editable->Fields(QStringLiteral("CertificationID")).Value());
    editable->Fields(QStringLiteral("Title")).SetValue(QStringLiteral("Changed through the query"));
    editable->Update();
    EXPECT_EQ(Keys(QStringLiteral("select Title from Certification where CertificationID = ") + id),
              "Changed through the query");
    // The temporary table lives only inside the call.
    EXPECT_THROW(data->Execute(QStringLiteral("select * from Tmp_Query")), std::exception);
}

TEST_F(QueryResultsWindow, CtrlCCopiesTheHighlightedRowsThroughTheCopyOptions)
{
    // Ctrl+C reaches the options form through a handler kept outside this window, so the handler
    // is removed again at the end of the test.
    frmGridCopyOptions::Install();
    window->DoQuery();
    ASSERT_GE(window->ResultRowCount(), 3);
    Highlight({0, 2});
    struct Case {
        bool entire, headers;
        int lines;
    } const cases[] = {{false, false, 2}, {true, true, 0}};
    // The line count applies to the highlighted rows. For the entire grid it is left at 0, and the
    // expected number is worked out from the result's row count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entire);
        // A known text shows whether the copy really replaced the clipboard; otherwise the second
        // case could read what the first one left.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        bool opened = false;
        // Fills in the form and presses its OK button as a user would, before the dialog is
        // reported as accepted.
        dialogs.OnModal(QStringLiteral("frmGridCopyOptions"), [&](QObject* dialog) {
            auto* form = qobject_cast<frmGridCopyOptions*>(dialog);
            opened = form != nullptr;
            form->SetEntireGrid(c.entire);
            form->SetIncludeHeaders(c.headers);
            form->OKButton()->click();
            return int(ModalAccepted);
        });
        QTest::keyClick(window->ResultsGrid(), Qt::Key_C, Qt::ControlModifier);
        ASSERT_TRUE(opened);
        // Rows are parted by a carriage return alone and cells by tabs. The exact counts below
        // also rule out a separator after the last row.
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\r');
        if (c.entire) {
            // One line more than the rows, for the headers.
            ASSERT_EQ(lines.size(), window->ResultRowCount() + 1);
            EXPECT_TRUE(lines.first().startsWith(QStringLiteral("\"CertificationID\"\t\"Classification\"")));
            EXPECT_EQ(lines.last().section(u'\t', 0, 0), window->ResultText(window->ResultRowCount() - 1, 0));
        } else {
            ASSERT_EQ(lines.size(), c.lines);
            // Line i holds row 2 * i, as rows 0 and 2 are highlighted. Three cells are enough to
            // show that columns keep the grid's order.
            for (int i : {0, 1})
                EXPECT_EQ(lines.at(i).section(u'\t', 0, 2),
                          QStringList({window->ResultText(2 * i, 0), window->ResultText(2 * i, 1),
                                       window->ResultText(2 * i, 2)})
                              .join(u'\t'));
        }
    }
    // Another key leaves the clipboard alone; the highlight stays.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(window->ResultsGrid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_EQ(window->HighlightedCount(), 2);
    modKavloUtilities::SetGridCopyOptionsHandler({});
}

// Tab and Shift+Tab leave the results for the window's next and previous control, as from the
// program's other grids, with the highlighted rows kept.
TEST_F(QueryResultsWindow, TabLeavesTheResults)
{
    window->DoQuery();
    ASSERT_GE(window->ResultRowCount(), 3);
    window->show();
    window->activateWindow();
    // Keyboard focus is granted only in an active window, so the focus checks would mean nothing
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTableView* grid = window->ResultsGrid();
    Highlight({1});
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        // The pass before moved the focus away, so the grid needs it back before the next key.
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        // A table view by default uses Tab to step from cell to cell, which would keep the focus
        // here and could move the highlight.
        EXPECT_FALSE(grid->hasFocus());
        EXPECT_EQ(window->HighlightedCount(), 1);
    }
    // The application keeps the last key's modifiers as the keyboard's state: the tests after
    // this one start with Shift let go.
    QTest::keyRelease(window.get(), Qt::Key_Shift);
}
