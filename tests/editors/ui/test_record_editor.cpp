#include "RecordEditorDialogFixture.h"

#include <QApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "controls/ui/DataItemControl.h"
#include "controls/ui/qv7dcClassification.h"
#include "editors/RecordEditorRules.h"
#include "editors/RecordEditorStore.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/db/Field.h"
#include "platform/grid/FlexGrid.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shared/IniFile.h"
#include "ScreenColours.h"
#include "ShownEditorControls.h"

TEST_F(RecordEditorDialogTest, ShowsEveryItemWithItsValueAndViewingWritesNothing)
{
    Open(6);
    EXPECT_EQ(Cell("TxModel"), QStringLiteral("SKT-6-400"));
    EXPECT_EQ(Cell("TxNomenclature"), QStringLiteral("SKT-6"));
    EXPECT_FALSE(Cell("TxModel", 0).isEmpty());
    EXPECT_EQ(record->EditMode(), db::adEditNone);
    EXPECT_FALSE(Editor()->RecordChanged());
    EXPECT_FALSE(Editor()->ResetButton()->isEnabled());
    EXPECT_EQ(TakeMessages(), QStringList());
    // Moving through the rows (each one's control set up over it) still writes nothing.
    for (int row = 1; row < Editor()->Grid()->Rows(); ++row)
        Editor()->SetGridRow(row);
    Editor()->SimulateLostFocus();
    EXPECT_EQ(record->EditMode(), db::adEditNone);
    EXPECT_FALSE(Editor()->RecordChanged());
    EXPECT_EQ(TakeMessages(), QStringList());
}

TEST_F(RecordEditorDialogTest, EveryEditorFitsItsRowAndTheClassColumnShowsHeadingAndLetter)
{
    Open(6);
    FlexGrid* grid = Editor()->Grid();
    qv7dcClassification* chooser = Editor()->ClassificationChooser();
    const QFontMetrics fm = grid->fontMetrics();
    EXPECT_GE(grid->columnWidth(1), fm.horizontalAdvance(grid->TextMatrix(0, 1)));
    QStringList kinds;
    for (int r = 1; r < grid->Rows(); ++r) {
        const QString field = grid->TextMatrix(r, 4);
        SCOPED_TRACE(field.toStdString());
        grid->Select(r, 2);
        Editor()->SetGridRow(r);
        QWidget* control = Editor()->CurrentDataControl();
        if (!control || !control->isVisible())
            continue;
        kinds << QString::fromLatin1(control->metaObject()->className());
        // The editor lies within its row: it covers neither the row below nor the one above.
        const int rowHeight = grid->rowHeight(r - grid->FixedRows());
        EXPECT_LE(control->height(), rowHeight);
        if (chooser->isVisible()) {
            EXPECT_LE(chooser->height(), rowHeight);
            EXPECT_LE(chooser->width(), grid->columnWidth(1));
            // The chooser's own box spans it, so its letter shows whole.
            EXPECT_EQ(chooser->Combo()->width(), chooser->width());
        }
    }
    kinds.removeDuplicates();
    EXPECT_GE(kinds.size(), 2) << kinds.join(", ").toStdString();
}

TEST_F(RecordEditorDialogTest, TypingChangesTheRecordAndPaintsTheValueAsChanged)
{
    Open(6);
    Type("TxModel", QStringLiteral("SKT-6-500"));
    Editor()->SimulateLostFocus();
    EXPECT_EQ(CStr(record->Fields("TxModel").Value()), QStringLiteral("SKT-6-500"));
    EXPECT_EQ(Cell("TxModel"), QStringLiteral("SKT-6-500"));
    EXPECT_EQ(ValueColor("TxModel"), qint32(Editor()->ModifiedValidColor()));
    EXPECT_EQ(ValueColor("TxType"), qint32(Editor()->UnmodifiedColor()));
    EXPECT_TRUE(Editor()->RecordChanged());
    EXPECT_TRUE(Editor()->ResetButton()->isEnabled());
    EXPECT_EQ(Model(), QStringLiteral("SKT-6-400"));   // the editor never stores
}

// A character typed with Shift whose key number is that of an arrow key on an X keyboard ("("
// is Down's, "&" Up's, "%" Left's) is typed into the value: the editor moves to no other item.
// The events carry the character's keysym as their native key, as an X server sends them.
TEST_F(RecordEditorDialogTest, PunctuationTypedWithShiftStaysInTheValue)
{
    Open(6);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const QString filter = CStr(record->Fields("TxFilterType").Value());
    const QString output = CStr(record->Fields("TxOutputDevice").Value());
    DataItemControl* control = Activate("TxFilterType");
    ASSERT_TRUE(control);
    auto* box = qobject_cast<QLineEdit*>(control->ValueBox());
    ASSERT_TRUE(box);
    box->setFocus();
    box->end(false);
    const struct {
        Qt::Key key;
        const char* text;
    } keys[] = {{Qt::Key_Z, "Z"}, {Qt::Key_ParenLeft, "("}, {Qt::Key_Q, "Q"}, {Qt::Key_Ampersand, "&"},
                {Qt::Key_Percent, "%"}, {Qt::Key_Dollar, "$"}, {Qt::Key_Exclam, "!"}};
    for (const auto& k : keys) {
        // A Latin-1 character's keysym is its own code.
        const quint32 keysym = static_cast<unsigned char>(k.text[0]);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, k.key, Qt::ShiftModifier, 0, keysym, 0, QString::fromLatin1(k.text));
            QApplication::sendEvent(box, &event);
        }
    }
    EXPECT_EQ(Editor()->GridRow(), Row("TxFilterType"));
    EXPECT_EQ(box->text(), filter + QStringLiteral("Z(Q&%$!"));
    Editor()->SimulateLostFocus();
    EXPECT_EQ(CStr(record->Fields("TxFilterType").Value()), filter + QStringLiteral("Z(Q&%$!"));
    EXPECT_EQ(CStr(record->Fields("TxOutputDevice").Value()), output);
}

TEST_F(RecordEditorDialogTest, HostVetoTurnsTheValueBack)
{
    Open(6);
    QObject::connect(Editor(), &ctlRecordEditor::DataItemChanged,
                     [](const RecordsetPtr&, const Variant& oldValue, Variant& newValue, const Variant&, Variant&) {
                         newValue = oldValue;
                     });
    Type("TxModel", QStringLiteral("Refused"));
    Editor()->SimulateLostFocus();
    EXPECT_EQ(CStr(record->Fields("TxModel").Value()), QStringLiteral("SKT-6-400"));
    EXPECT_EQ(Cell("TxModel"), QStringLiteral("SKT-6-400"));
}

TEST_F(RecordEditorDialogTest, InvalidRowKeepsTheDialogOpenWithTheMessage)
{
    Open(6);
    Type("TxNomenclature", QString());
    TakeMessages();
    QTest::mouseClick(form->OKButton(), Qt::LeftButton);
    const QStringList messages = TakeMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
    EXPECT_EQ(Editor()->GridRow(), Row("TxNomenclature"));
    EXPECT_EQ(Stored("SELECT TxNomenclature FROM Transmitter WHERE TxID = 6"), QStringLiteral("SKT-6"));
}

TEST_F(RecordEditorDialogTest, OkThenStoreWritesRowClassAndTimestamp)
{
    const QString before = Stored("SELECT Timestamp FROM Transmitter WHERE TxID = 6");
    Open(6);
    Type("TxModel", QStringLiteral("SKT-6-500"));
    ASSERT_TRUE(Editor()->ClassificationChooser()->isVisible());
    emit Editor()->ClassificationChooser()->UserChangedValue(Editor()->ClassificationChooser(), "U", "C");
    EXPECT_EQ(Cell("TxModel", 1), QStringLiteral("C"));
    QTest::mouseClick(form->OKButton(), Qt::LeftButton);
    ASSERT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Canceled());

    RecordStoreRequest r;
    r.dd = dd.get();
    r.accessRights = &rights;
    r.dataRecord = form->DataRecord();
    r.suppFieldData = form->SuppFieldData();
    r.entity = form->Entity();
    r.tableName = r.logicalRecordName = QStringLiteral("Transmitter");
    r.logicalRecordSqlKey = key;
    r.recordChanged = form->RecordChanged();
    r.classificationChanged = form->ClassificationChanged();
    r.readOnly = form->ReadOnly();
    RecordStoreServices services;
    ASSERT_TRUE(RecordEditorStore::Store(r, services));
    EXPECT_EQ(Model(), QStringLiteral("SKT-6-500"));
    EXPECT_EQ(Stored("SELECT Class FROM Field_Supp WHERE TableName = 'Transmitter' AND FieldName = 'TxModel' "
                     "AND SqlKey = 'TxID = 6'"),
              QStringLiteral("2"));
    EXPECT_NE(Stored("SELECT Timestamp FROM Transmitter WHERE TxID = 6"), before);
}

TEST_F(RecordEditorDialogTest, TheGridReadsInTheScreenFont)
{
    // At a 12-point screen font the items' grid (labels, bold ones included, and values) grows
    // with the dialog's buttons, not only its headings.
    IniFile ini;
    ini.SectionName(QStringLiteral("GeneralScreen"));
    ini.WriteString(QStringLiteral("ScreenFont"), QStringLiteral("Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,"
                                                                 "Italic:False,StrikeThrough:False,Underline:False"));
    const testsupport::ScopedScreenColours preferences(folder.path());
    Open(6);
    FlexGrid* g = Editor()->Grid();
    EXPECT_EQ(g->font().pointSize(), 12);
    EXPECT_EQ(form->OKButton()->font().pointSize(), 12);
    bool sawBold = false;
    for (int r = 1; r < g->Rows(); ++r) {
        const QVariant f = g->model()->index(r - g->FixedRows(), 0).data(Qt::FontRole);
        if (!f.isValid())
            continue;
        SCOPED_TRACE(g->TextMatrix(r, 0).toStdString());
        EXPECT_EQ(f.value<QFont>().pointSize(), 12);
        sawBold = sawBold || f.value<QFont>().bold();
    }
    EXPECT_TRUE(sawBold) << "a required item is labelled in bold";
    form.reset();
}

// Below the grid the description holds two button heights with their margins; Reset stands at
// its right, level with its top; all take the font of the window that holds the editor.
TEST_F(RecordEditorDialogTest, DescriptionAndResetSitBelowTheGridInTheContainersFont)
{
    Open(6);
    const QFont ambient(QStringLiteral("DejaVu Serif"), 13);
    form->setFont(ambient);
    form->resize(form->width() + 40, form->height() + 40);
    ctlRecordEditor* e = Editor();
    for (QWidget* w : {static_cast<QWidget*>(e->Grid()), static_cast<QWidget*>(e->Description()),
                       static_cast<QWidget*>(e->ResetButton())}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->font().family(), ambient.family());
        EXPECT_EQ(w->font().pointSize(), 13);
    }
    FlexGrid* g = e->Grid();
    const int y50 = g->TwipsToPixelsY(50), y350 = g->TwipsToPixelsY(350), x50 = g->TwipsToPixelsX(50);
    for (const bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        e->SetShowCancelButton(reset);
        EXPECT_EQ(g->height(), e->height() - y50 - 2 * (y350 + y50));
        EXPECT_EQ(e->Description()->height(), e->height() - g->height() - y50);
        EXPECT_EQ(e->Description()->geometry().bottom(), e->height() - 1);
        EXPECT_EQ(e->ResetButton()->isVisibleTo(e), reset);
        if (reset) {
            EXPECT_EQ(e->ResetButton()->y(), e->Description()->y());
            EXPECT_EQ(e->ResetButton()->geometry().right() + 1, e->width() - x50);
            EXPECT_EQ(e->Description()->width(), e->ResetButton()->x() - x50);
        } else {
            EXPECT_EQ(e->Description()->width(), e->width());
        }
    }
    EXPECT_EQ(e->Description()->palette().color(QPalette::Base), form->palette().color(form->backgroundRole()));
}

// A font taken at a resize fits the label column to the labels at once, larger or smaller, not
// only when the next record is shown.
TEST_F(RecordEditorDialogTest, TheLabelColumnFitsAFontTakenAtAResize)
{
    Open(6);
    FlexGrid* g = Editor()->Grid();
    const auto widestLabel = [g] {
        int widest = 0;
        for (int r = g->FixedRows(); r < g->Rows(); ++r) {
            const QVariant f = g->model()->index(r - g->FixedRows(), 0).data(Qt::FontRole);
            const QFontMetrics metrics(f.isValid() ? f.value<QFont>() : g->font());
            widest = std::max(widest, metrics.horizontalAdvance(g->TextMatrix(r, 0)));
        }
        return widest;
    };
    for (const int points : {20, 8}) {
        SCOPED_TRACE(points);
        const int before = g->columnWidth(0);
        form->setFont(QFont(QStringLiteral("Arial"), points));
        form->resize(form->width() + 10, form->height());
        EXPECT_GE(g->columnWidth(0), widestLabel());
        EXPECT_LT(g->columnWidth(0), std::max(widestLabel(), g->TwipsToPixelsX(1200)) + g->TwipsToPixelsX(400));
        EXPECT_NE(g->columnWidth(0), before);
    }
}

// An editor too short for its rows scrolls them; its columns still fit its width, so no
// horizontal scroll bar takes a row's room, at the normal and at a large screen font.
TEST_F(RecordEditorDialogTest, AShortEditorScrollsItsRowsButNotItsColumns)
{
    for (const int points : {9, 12}) {
        SCOPED_TRACE(points);
        Open(6);
        form->setFont(QFont(QStringLiteral("Arial"), points));
        form->resize(form->width(), Editor()->Grid()->TwipsToPixelsY(3000));
        QApplication::processEvents();
        FlexGrid* g = Editor()->Grid();
        ASSERT_TRUE(g->verticalScrollBar()->isVisible());
        EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    }
}

// The rows whose value text does not fit its cell between the cell's margins.
static QStringList CutValues(frmRecordEditor& form)
{
    FlexGrid* grid = form.Editor()->Grid();
    const QFontMetrics metrics(grid->font());
    QStringList cut;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (!grid->RowHidden(r) && metrics.horizontalAdvance(grid->TextMatrix(r, 2)) + 6 > grid->columnWidth(2))
            cut << grid->TextMatrix(r, 0).trimmed() + ": " + grid->TextMatrix(r, 2);
    return cut;
}

TEST_F(RecordEditorDialogTest, EveryRecordEditorDialogWidensUntilItsValuesShowWholeWithinTheScreen)
{
    // At a 12-point screen font, every record editor dialog (not only Edit Location) opens wide
    // enough for its labels and its values, whatever the size it kept; a value too long for the
    // screen leaves the dialog as wide as the screen's free area, on it.
    IniFile ini;
    ini.SectionName(QStringLiteral("GeneralScreen"));
    ini.WriteString(QStringLiteral("ScreenFont"), QStringLiteral("Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,"
                                                                 "Italic:False,StrikeThrough:False,Underline:False"));
    const testsupport::ScopedScreenColours preferences(folder.path());
    struct Case
    {
        const char* title;
        const char* entity;
        const char* select;
        const char* field;  // given a value of length characters first, or none
        int length;
    };
    const Case cases[] = {
        {"Edit Mandatory Compliance Categories", "ComplianceMandatoryCategory",
         "SELECT * FROM ComplianceMandatoryCategory", "Constraint", 30},
        {"Edit Transmitter", "Transmitter", "SELECT * FROM Transmitter WHERE TxID = 6", nullptr, 0},
        {"Edit Mandatory Compliance Categories", "ComplianceMandatoryCategory",
         "SELECT * FROM ComplianceMandatoryCategory", "Constraint", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.field ? " with " + std::to_string(c.length) + " characters of " + c.field : ""));
        // A narrow size kept from an earlier use.
        ini.SectionName(RecordEditorRules::WindowSizeSection(QString::fromLatin1(c.title)));
        ini.WriteString(QStringLiteral("Width"), QStringLiteral("4000"));
        ini.WriteString(QStringLiteral("Height"), QStringLiteral("5000"));
        RecordsetPtr row = Rows(QString::fromLatin1(c.select));
        ASSERT_FALSE(row->IsEOF());
        if (c.field) {
            row->Fields(QString::fromLatin1(c.field)).SetValue(QString(c.length, QLatin1Char('W')));
            row->Update();
        }
        const QString table = QString::fromLatin1(c.entity);
        const QString rowKey = dd->MakeSqlKey(table, row);
        frmRecordEditor dialog;
        dialog.SetDD_Dsp(dd.get());
        dialog.SetAccessRights(&rights);
        dialog.SetEntity(table);
        dialog.SetSqlKey(rowKey);
        dialog.SetLogicalRecordSqlKey(rowKey);
        dialog.SetLogicalRecordName(table);
        dialog.SetDataRecord(row);
        dialog.SetSupportClassification(true);
        dialog.SetSuppFieldData(dd->GetSuppFieldData(table, rowKey));
        dialog.SetDataRecordTableName(table);
        dialog.SetSupportNulls(true);
        dialog.SetTitle(QString::fromLatin1(c.title));
        dialog.Setup();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QApplication::processEvents();
        const QRect area = dialog.screen()->availableGeometry();
        const int outerWidth = dialog.width() + Utilities::SizeFrame(&dialog).width();
        EXPECT_LE(outerWidth, area.width());
        EXPECT_GE(dialog.x(), area.left());
        EXPECT_LE(dialog.x() + outerWidth, area.right() + 1);
        const QStringList cut = CutValues(dialog);
        if (c.length > 100) {
            EXPECT_EQ(outerWidth, area.width()) << "as wide as the screen allows";
            EXPECT_EQ(cut.size(), 1) << cut.join(" | ").toStdString();
        } else {
            EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
        }
        dialog.Cancel();
    }
}

TEST_F(RecordEditorDialogTest, EscAfterAClassPickPutsBackTheClassTheCellHad)
{
    // Esc in the class cell undoes the picks made since the row was entered, as it puts back a
    // typed text: the cell, the record's classes and the changed state are as they were, and
    // what the window's close then stores changes nothing.
    struct Case { const char* before; Qt::Key picks[2]; };
    const Case cases[] = {
        {"U", {Qt::Key_C, Qt::Key_unknown}},
        {"C", {Qt::Key_U, Qt::Key_unknown}},
        {"C", {Qt::Key_S, Qt::Key_U}},
    };
    const QString classOf = "SELECT Class FROM Field_Supp WHERE TableName = 'Transmitter' AND FieldName = 'TxModel' "
                            "AND SqlKey = 'TxID = 6'";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " then " + std::to_string(int(c.picks[0])));
        data->Execute("DELETE FROM Field_Supp WHERE TableName = 'Transmitter' AND SqlKey = 'TxID = 6'");
        if (QLatin1String(c.before) == QLatin1String("C"))
            data->Execute("INSERT INTO Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) "
                          "VALUES ('Transmitter', 'TxID = 6', 'TxModel', 'TxID = 6', 2)");
        const QString stamp = Stored("SELECT Timestamp FROM Transmitter WHERE TxID = 6");
        const QString stored = Stored(classOf);
        Open(6);
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(Activate("TxModel"));
        qv7dcClassification* chooser = Editor()->ClassificationChooser();
        ASSERT_TRUE(chooser->isVisible());
        chooser->Combo()->setFocus();
        for (Qt::Key pick : c.picks)
            if (pick != Qt::Key_unknown)
                QTest::keyClick(chooser->Combo(), pick);
        EXPECT_NE(Cell("TxModel", 1), QLatin1String(c.before));
        QTest::keyClick(chooser->Combo(), Qt::Key_Escape);
        EXPECT_EQ(chooser->Text(), QLatin1String(c.before));
        EXPECT_EQ(Cell("TxModel", 1), QLatin1String(c.before));
        EXPECT_FALSE(Editor()->ClassificationChanged());
        EXPECT_FALSE(Editor()->RecordChanged());
        EXPECT_TRUE(form->isVisible()) << "Esc in the cell is no Cancel of the window";
        // What a window's close does with nothing changed: the classes' batch alone.
        ASSERT_TRUE(Editor()->SuppFieldData());
        Editor()->SuppFieldData()->UpdateBatch();
        EXPECT_EQ(Stored(classOf), stored);
        EXPECT_EQ(Stored("SELECT Timestamp FROM Transmitter WHERE TxID = 6"), stamp);
        EXPECT_EQ(TakeMessages(), QStringList());
        form.reset();
    }
}

TEST_F(RecordEditorDialogTest, BlankItemMayNotBeClassified)
{
    Open(6);
    Type("FccAcceptanceNum", QString());
    TakeMessages();
    emit Editor()->ClassificationChooser()->UserChangedValue(Editor()->ClassificationChooser(), "U", "S");
    EXPECT_EQ(TakeMessages(), QStringList{"Blank data items may not be classified."});
    EXPECT_EQ(Cell("FccAcceptanceNum", 1), QStringLiteral("U"));
    EXPECT_FALSE(Editor()->ClassificationChanged());
}

TEST_F(RecordEditorDialogTest, ClickingIntoTheValueMakesItTheCurrentCell)
{
    Open(6);
    DataItemControl* control = Activate("TxModel");
    ASSERT_TRUE(control);
    // The class cell first, then a click straight into the value box over the row.
    Editor()->Grid()->Select(Row("TxModel"), 1);
    EXPECT_EQ(Editor()->Grid()->Col(), 1);
    auto* box = qobject_cast<QLineEdit*>(control->ValueBox());
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(Editor()->Grid()->Col(), 2);
    box->selectAll();
    EXPECT_EQ(Editor()->SelText(), QStringLiteral("SKT-6-400"));
    EXPECT_EQ(record->EditMode(), db::adEditNone);
}

TEST_F(RecordEditorDialogTest, ApprovedNeedsTheCertifierRole)
{
    const struct { bool certifier; bool enabled; } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        if (c.certifier)
            rights.AddAccessRight(clsAccessRights::Certifier());
        Open(6);
        Activate("Approved");
        QWidget* control = Editor()->CurrentDataControl();
        ASSERT_TRUE(control);
        EXPECT_EQ(control->property("Enabled").toBool(), c.enabled) << c.certifier;
        EXPECT_EQ(Editor()->Description()->toPlainText().contains("READONLY."), !c.enabled);
    }
}

TEST_F(RecordEditorDialogTest, CancelDiscardsTheEdit)
{
    Open(6);
    Type("TxModel", QStringLiteral("Discarded"));
    QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(form->Canceled());
    EXPECT_EQ(record->EditMode(), db::adEditNone);
    EXPECT_EQ(CStr(record->Fields("TxModel").Value()), QStringLiteral("SKT-6-400"));
}

TEST_F(RecordEditorDialogTest, ReadOnlyDialogHasOneButtonAndDisabledControls)
{
    Open(6, true);
    EXPECT_FALSE(form->OKButton()->isVisible());
    EXPECT_EQ(form->CancelButton()->text(), QStringLiteral("&OK"));
    Activate("TxModel");
    ASSERT_TRUE(Editor()->CurrentDataControl());
    EXPECT_FALSE(Editor()->CurrentDataControl()->property("Enabled").toBool());
    EXPECT_FALSE(Editor()->ClassificationChooser()->isVisible());
}

TEST_F(RecordEditorDialogTest, DuplicateIdentityIsRefused)
{
    Open(6);
    // Another stored transmitter gets this one's identity.
    data->Execute("UPDATE Transmitter SET TxNomenclature = 'SKT-6', Timestamp = '2026-02-20 13:15:00', "
                  "Approved = 'Unapproved' WHERE TxID = 7");
    TakeMessages();
    QTest::mouseClick(form->OKButton(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), QStringList{"Duplicate of existing record."});
    EXPECT_TRUE(form->isVisible());
}

TEST_F(RecordEditorDialogTest, HomodyneIsKeptWhileIfSelectivityCurvesExist)
{
    // Receiver 1 has a sensitivity with an IF selectivity curve, receiver 2 none.
    const struct { int rxId; bool enabled; } cases[] = {{1, false}, {2, true}};
    for (const auto& c : cases) {
        form = std::make_unique<frmRecordEditor>();
        record = Rows(QStringLiteral("SELECT * FROM Receiver WHERE RxID = %1").arg(c.rxId));
        key = dd->MakeSqlKey(QStringLiteral("Receiver"), record);
        form->SetDD_Dsp(dd.get());
        form->SetAccessRights(&rights);
        form->SetEntity(QStringLiteral("Receiver"));
        form->SetSqlKey(key);
        form->SetLogicalRecordSqlKey(key);
        form->SetLogicalRecordName(QStringLiteral("Receiver"));
        form->SetDataRecord(record);
        form->SetDataRecordTableName(QStringLiteral("Receiver"));
        form->SetSupportClassification(false);
        form->Setup();
        form->show();
        Activate("Homodyne");
        ASSERT_TRUE(Editor()->CurrentDataControl()) << c.rxId;
        EXPECT_EQ(Editor()->CurrentDataControl()->property("Enabled").toBool(), c.enabled) << c.rxId;
    }
}

namespace {

TEST_F(RecordEditorDialogTest, CopyKeysOpenTheCopyDialogFromTheLabelColumnOnly)
{
    QWidget* opened = nullptr;
    modKavloUtilities::SetGridCopyOptionsHandler([&](QWidget* grid) { opened = grid; });
    Open(6);
    const int row = Row("TxModel");
    struct Case { int col; Qt::Key key; Qt::KeyboardModifiers mods; bool opens; };
    const Case cases[] = {
        {0, Qt::Key_C, Qt::ControlModifier, true},
        {0, Qt::Key_X, Qt::ControlModifier, true},
        {0, Qt::Key_Insert, Qt::ControlModifier, true},
        {0, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false},
        {2, Qt::Key_C, Qt::ControlModifier, false},
    };
    Editor()->Grid()->Select(row, 2);   // the row first: entering a row puts the value cell current
    for (const Case& c : cases) {
        opened = nullptr;
        Editor()->Grid()->Select(row, c.col);
        QTest::keyClick(Editor()->Grid(), c.key, c.mods);
        EXPECT_EQ(opened == Editor()->Grid(), c.opens) << c.col << " " << c.key;
    }
    EXPECT_EQ(Cell("TxModel"), QStringLiteral("SKT-6-400"));   // X removes nothing
    modKavloUtilities::SetGridCopyOptionsHandler(nullptr);
}

}  // namespace

namespace {

// A reference to an earlier certification hides its author fields; a legacy certification keeps
// what they hold.
class LegacyRecordTest : public EditorTest
{
protected:
    void Open(bool legacy)
    {
        modKavloUtilities::LoadPreferences();
        if (legacy)
            data->Execute(QStringLiteral("insert into LegacyData (LegacyDataID, CertificationID, Source) values (1, 3, 'Import')"));
        form = std::make_unique<frmRecordEditor>();
        form->SetDD_Dsp(dd.get());
        form->SetAccessRights(&rights);
        form->SetEntity(QStringLiteral("Reference"));
        form->SetLogicalRecordName(QStringLiteral("Certification"));
        form->SetLogicalRecordSqlKey(QStringLiteral("CertificationID = 3"));
        form->SetSqlKey(QStringLiteral("ReferenceID = 2"));
        form->SetDataRecord(Rows(QStringLiteral("select * from CertificationReference where ReferenceID = 2")));
        form->SetDataRecordTableName(QStringLiteral("CertificationReference"));
        form->SetSupportClassification(false);
        form->SetSupportHiding(true);
        form->Setup();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    int Row() { return form->Editor()->RowOfField(QStringLiteral("ReferenceOrganization")); }
    void Type(const QString& text)
    {
        ctlRecordEditor* ed = form->Editor();
        // As a click does: the value cell becomes current even when it was the last one left.
        ed->Grid()->Select(Row(), 0);
        ed->Grid()->Select(Row(), 2);
        ed->SetGridRow(Row());
        auto* control = qobject_cast<DataItemControl*>(ed->CurrentDataControl());
        ASSERT_TRUE(control);
        auto* box = qobject_cast<QLineEdit*>(control->ValueBox());
        ASSERT_TRUE(box);
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
        ed->SimulateLostFocus();
    }
    Variant Organization() { return form->DataRecord()->Fields(QStringLiteral("ReferenceOrganization")).Value(); }
    std::unique_ptr<frmRecordEditor> form;
};

TEST_F(LegacyRecordTest, AHiddenItemOfAnOrdinaryRecordStaysHidden)
{
    Open(false);
    EXPECT_TRUE(form->Editor()->Grid()->RowHidden(Row()));
}

TEST_F(LegacyRecordTest, ALegacyValueStaysMarkedAndMayOnlyBeBlanked)
{
    Open(true);
    FlexGrid* g = form->Editor()->Grid();
    ASSERT_FALSE(g->RowHidden(Row()));
    EXPECT_EQ(CLng(g->Cell(FlexGrid::CellBackColor, Row(), 0)), modKavloUtilities::InvalidLegacyDataColor());
    Type(QStringLiteral("XYZ"));
    EXPECT_EQ(CStr(Organization()), QStringLiteral("AR"));
    Type(QString());
    EXPECT_TRUE(IsNull(Organization()) || CStr(Organization()).isEmpty());
    EXPECT_TRUE(g->RowHidden(Row()));
}

}  // namespace

namespace {

TEST_F(RecordEditorDialogTest, BrowseOpensTheChooserOfADatabasePickList)
{
    // The database pick list's Browse is its Choose Item dialog; a field no item has does nothing.
    Open(6);
    QStringList titles;
    dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
        titles << static_cast<QWidget*>(o)->windowTitle();
        return ModalRejected;
    });
    Editor()->Browse(QStringLiteral("NoSuchField"));
    EXPECT_TRUE(titles.isEmpty());
    Editor()->Browse(QStringLiteral("TxManufacturer"));
    ASSERT_EQ(titles.size(), 1);
    EXPECT_TRUE(titles.first().startsWith(QStringLiteral("Select "))) << titles.first().toStdString();
    EXPECT_EQ(Cell("TxManufacturer"), QStringLiteral("Skyline Ground Systems"));   // cancelled: unchanged
}

TEST_F(RecordEditorDialogTest, TablePickListItemsAreEditedInTheirOwnControls)
{
    Open(6);
    EXPECT_EQ(Cell("TxManufacturer"), QStringLiteral("Skyline Ground Systems"));
    ASSERT_TRUE(Activate("TxManufacturer"));
    EXPECT_EQ(Editor()->CurrentDataControl()->objectName(), QStringLiteral("qv7dcDBPickList1"));
    EXPECT_TRUE(Editor()->CurrentDataControl()->isVisible());

    // A station's type is chosen from the rows of a grid-editor pick list.
    frmRecordEditor station;
    station.SetDD_Dsp(dd.get());
    station.SetAccessRights(&rights);
    station.SetEntity(QStringLiteral("Station"));
    station.SetDataRecord(Rows(QStringLiteral("select * from Stations order by StationID")));
    station.SetDataRecordTableName(QStringLiteral("Stations"));
    station.SetSupportClassification(false);
    station.Setup();
    station.show();
    ctlRecordEditor* ed = station.Editor();
    const int row = ed->RowOfField(QStringLiteral("SID"));
    ASSERT_GT(row, 0);
    ed->Grid()->Select(row, 2);
    ed->SetGridRow(row);
    ASSERT_TRUE(ed->CurrentDataControl());
    EXPECT_EQ(ed->CurrentDataControl()->objectName(), QStringLiteral("ctlGridEditorPickList1"));
    EXPECT_FALSE(ed->Grid()->TextMatrix(row, 2).isEmpty());
    EXPECT_EQ(TakeMessages(), QStringList());
}

}  // namespace

TEST_F(RecordEditorDialogTest, TheGridTakingTheFocusOtherThanByTabOutOfAControlOpensNoControl)
{
    // The grid gets the focus back with its window, by the program, or handed on from a control
    // outside it: no item's control opens, and no row becomes active until the user edits.
    Open(6);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Case {
        const char* how;
        Qt::FocusReason reason;
    } cases[] = {{"window activated", Qt::ActiveWindowFocusReason}, {"set by the program", Qt::OtherFocusReason}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // From no item open (the dialog opened with its first one).
        Editor()->SimulateLostFocus();
        form->OKButton()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_FALSE(Editor()->Grid()->hasFocus());
        ASSERT_EQ(Editor()->GridRow(), 0);
        Editor()->Grid()->setFocus(c.reason);
        QApplication::processEvents();
        EXPECT_EQ(Editor()->GridRow(), 0);
        QWidget* control = Editor()->CurrentDataControl();
        EXPECT_FALSE(control && control->isVisible()) << control->objectName().toStdString();
    }
}

// Tab or Shift+Tab from another control of the window into the grid goes on to the item after
// the grid's current one and opens its control with the focus. A control outside the grid hidden
// or disabled with the focus hands it on with the same reason: that opens nothing.
TEST_F(RecordEditorDialogTest, KeyingIntoTheGridFromAnotherControlOpensTheNextItem)
{
    Open(6);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    FlexGrid* grid = Editor()->Grid();
    const auto restart = [&] {
        Editor()->SimulateLostFocus();
        Editor()->ShowRecord();
        Editor()->SetGridCurrentField(QStringLiteral("TxModel"));
    };
    const auto click = [&](const char* field) {
        const QModelIndex index = grid->model()->index(Row(field) - grid->FixedRows(), 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    };
    for (bool clicked : {false, true})
    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason}) {
        SCOPED_TRACE(reason == Qt::TabFocusReason ? "Tab" : "Shift+Tab");
        SCOPED_TRACE(clicked ? "after a click in the item" : "no item open");
        restart();
        if (clicked)
            click("TxModel");  // a click's own move of the cell leaves no mark on a later Tab
        form->OKButton()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        grid->setFocus(reason);
        QApplication::processEvents();
        EXPECT_EQ(Editor()->GridRow(), Row("TxManufacturer"));
        QWidget* control = Editor()->CurrentDataControl();
        ASSERT_TRUE(control && control->isVisible());
        EXPECT_TRUE(control->isAncestorOf(QApplication::focusWidget()));
    }

    QLineEdit outside(form.get());
    for (const char* how : {"hidden", "disabled"}) {
        SCOPED_TRACE(how);
        restart();
        outside.setEnabled(true);
        outside.show();
        QWidget::setTabOrder(&outside, grid);
        outside.setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(outside.hasFocus());
        if (how == std::string("hidden"))
            outside.hide();
        else
            outside.setEnabled(false);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(Editor()->GridRow(), 0);
        EXPECT_EQ(ControlsShownOverGrid(Editor()), QStringList{});
    }
}

TEST_F(RecordEditorDialogTest, TheGridsCurrentItemComesBackWithoutItsControl)
{
    Open(6);
    Activate("TxModel");
    ASSERT_EQ(Editor()->GridCurrentField(), QStringLiteral("TxModel"));
    Editor()->SimulateLostFocus();
    Editor()->ShowRecord();
    Editor()->SetGridCurrentField(QStringLiteral("TxModel"));
    EXPECT_EQ(Editor()->Grid()->Row(), Row("TxModel"));
    EXPECT_EQ(Editor()->GridRow(), 0);
    QWidget* control = Editor()->CurrentDataControl();
    EXPECT_FALSE(control && control->isVisible());
    // The user's click on it opens its control.
    FlexGrid* grid = Editor()->Grid();
    const QModelIndex index = grid->model()->index(Row("TxModel") - grid->FixedRows(), 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    EXPECT_EQ(Editor()->GridRow(), Row("TxModel"));
    ASSERT_TRUE(Editor()->CurrentDataControl());
    EXPECT_TRUE(Editor()->CurrentDataControl()->isVisible());
}

// Tab in the control of an item commits the value and goes on to the next item that can take
// the focus (a control's own parts first); after the last one the focus stays on the grid.
// Shift+Tab goes back the same way, into the last part of the item before, never forward.
TEST_F(RecordEditorDialogTest, TabInAnItemsControlGoesOnToTheNextItem)
{
    Open(6);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    FlexGrid* grid = Editor()->Grid();
    const auto focusedPart = [] { return QApplication::focusWidget(); };
    const auto focusedField = [&]() -> QString {
        QWidget* control = Editor()->CurrentDataControl();
        QWidget* focus = focusedPart();
        if (focus == grid)
            return QStringLiteral("(grid)");
        if (!control || !control->isVisible() || !focus || !control->isAncestorOf(focus))
            return QStringLiteral("(elsewhere)");
        return grid->TextMatrix(Editor()->GridRow(), 4) + QLatin1Char(':') + focus->objectName();
    };
    struct Case {
        const char* from;
        const char* typed;  // nullptr: nothing typed
        std::vector<Qt::Key> keys;
        const char* lands;  // item and part with the focus
    } cases[] = {
        {"TxModel", "SKT-6-500", {Qt::Key_Tab}, "TxManufacturer:txtText"},
        {"TxManufacturer", nullptr, {Qt::Key_Tab}, "TxManufacturer:cmdPickList"},
        {"TxManufacturer", nullptr, {Qt::Key_Tab, Qt::Key_Tab}, "TxType:txtText"},
        {"TxFilterType", nullptr, {Qt::Key_Tab, Qt::Key_Tab}, "TxOutputDevice:txtText"},
        {"TxTuneMethod", nullptr, {Qt::Key_Tab}, "TxRadarComm:cboCombo"},
        {"TxFreqTolerance", nullptr, {Qt::Key_Tab}, "TxFreqTolUnit:cboCombo"},
        {"TxOutputDevice", nullptr, {Qt::Key_Tab}, "SuppressionOfHarmonic:txtValue"},
        {"SuppressionOfHarmonic", nullptr, {Qt::Key_Tab}, "FccAcceptanceNum:txtText"},
        // Approved may not be edited by this user, Timestamp never: the search goes past them.
        {"Proxy", nullptr, {Qt::Key_Tab}, "CoordinationID:txtText"},
        {"CoordinationID", "C-77", {Qt::Key_Tab}, "(grid)"},
        {"TxManufacturer", nullptr, {Qt::Key_Tab, Qt::Key_Backtab}, "TxManufacturer:txtText"},
        {"TxType", "Uplink", {Qt::Key_Backtab}, "TxManufacturer:cmdPickList"},
        {"TxType", nullptr, {Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab}, "TxModel:txtText"},
        {"FccAcceptanceNum", nullptr, {Qt::Key_Backtab}, "SuppressionOfHarmonic:txtValue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Editor()->SimulateLostFocus();
        Editor()->ShowRecord();
        if (c.typed) {
            Type(c.from, QString::fromLatin1(c.typed));
        } else {
            Activate(c.from);
            ASSERT_TRUE(Editor()->CurrentDataControl());
        }
        QApplication::processEvents();
        ASSERT_TRUE(focusedField().startsWith(QString::fromLatin1(c.from) + QLatin1Char(':'))) << focusedField().toStdString();
        for (Qt::Key key : c.keys) {
            QTest::keyClick(focusedPart(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::processEvents();
        }
        EXPECT_EQ(focusedField(), QString::fromLatin1(c.lands));
        if (c.typed) {
            EXPECT_EQ(CStr(record->Fields(c.from).Value()), QString::fromLatin1(c.typed));
            EXPECT_EQ(Cell(c.from), QString::fromLatin1(c.typed));
            EXPECT_EQ(ValueColor(c.from), qint32(Editor()->ModifiedValidColor()));
        }
    }
    EXPECT_EQ(Model(), QStringLiteral("SKT-6-400"));  // the editor never stores

    // Shift+Tab in a value goes back, never on to the next item.
    Editor()->SimulateLostFocus();
    Editor()->ShowRecord();
    Activate("TxType");
    QTest::keyClick(focusedPart(), Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_LT(Editor()->GridRow(), Row("TxType"));
    EXPECT_NE(focusedField(), QStringLiteral("TxType:txtText"));

    // The window left and taken again after a Tab opens nothing on its way back.
    Editor()->SimulateLostFocus();
    Editor()->ShowRecord();
    Activate("TxModel");
    QTest::keyClick(focusedPart(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(focusedField(), QStringLiteral("TxManufacturer:txtText"));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QApplication::processEvents();
    EXPECT_EQ(focusedField(), QStringLiteral("TxManufacturer:txtText"));
    // Nor does it with the focus on the grid and no item active.
    Editor()->SimulateLostFocus();
    grid->setFocus(Qt::OtherFocusReason);
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QApplication::processEvents();
    EXPECT_EQ(Editor()->GridRow(), 0);
    QWidget* control = Editor()->CurrentDataControl();
    EXPECT_FALSE(control && control->isVisible());
}

// Tab out of the last item that takes the focus: its value is committed and the focus is on the
// grid at that item, with no control shown over the grid (none of the items after it, which take
// no focus). A further Tab or Shift+Tab there leaves the editor for the window's next or previous
// control, opening nothing on its way.
TEST_F(RecordEditorDialogTest, TabPastTheLastItemLeavesNoControlShownAndTheNextTabLeavesTheGrid)
{
    Open(6);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    FlexGrid* grid = Editor()->Grid();
    const auto focusName = [] {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    };
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        Editor()->SimulateLostFocus();
        Editor()->ShowRecord();
        Type("CoordinationID", QStringLiteral("C-77"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), grid) << focusName().toStdString();
        EXPECT_EQ(ControlsShownOverGrid(Editor()), QStringList{});
        EXPECT_EQ(Editor()->GridRow(), 0);
        EXPECT_EQ(grid->Row(), Row("CoordinationID"));
        EXPECT_EQ(CStr(record->Fields("CoordinationID").Value()), QStringLiteral("C-77"));
        EXPECT_EQ(Cell("CoordinationID"), QStringLiteral("C-77"));

        QTest::keyClick(grid, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && focus != grid && !grid->isAncestorOf(focus)) << focusName().toStdString();
        EXPECT_EQ(ControlsShownOverGrid(Editor()), QStringList{});
        EXPECT_EQ(grid->Row(), Row("CoordinationID"));
    }
    EXPECT_EQ(Model(), QStringLiteral("SKT-6-400"));  // the editor never stores
}

// A stored value its control cannot show as it should (the dictionary names a pick list it does
// not have) is the record's, not a text the user typed: leaving the control refuses nothing and
// the row passes as its field's rules judge it, so that its window can be left.
TEST_F(RecordEditorDialogTest, AStoredValueABrokenPickListCannotShowDoesNotHoldTheRow)
{
    dd->Connection()->Execute(QStringLiteral("update DD_Dsp_Item set PickListRef = 'NoSuchPickList' where "
                                             "ParentEntity = 'Transmitter' and FieldName = 'TxRadarComm'"));
    dd->ClearAllCaches();
    Open(6);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    DataItemControl* control = Activate("TxRadarComm");
    ASSERT_TRUE(control && control->isVisible());
    control->ValueBox()->setFocus();
    QApplication::processEvents();
    Editor()->Grid()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(TakeMessages().join(u' ').contains(QLatin1String("NoSuchPickList")));
    QString message;
    EXPECT_TRUE(Editor()->Validate(message)) << message.toStdString();
}
