// The record editor with the items the engineer types most: values with units, numbers and
// Yes/No items, each shown from the stored row and written back as typed.
#include "../EditorFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ScreenColours.h"

#include "controls/ui/DataItemControl.h"
#include "controls/ui/StdUnits2.h"
#include "dictionary/DictionarySeams.h"
#include "dictionary/ModelWindowSeam.h"
#include "dictionary/RecordsetAccess.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/db/Field.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"

namespace {

class RecordEditorUnitsTest : public EditorTest
{
protected:
    // One row of a table in a fresh editor dialog, being edited.
    void Open(const QString& entity, const QString& table, const QString& key)
    {
        form = std::make_unique<frmRecordEditor>();
        record = Rows(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, key));
        form->SetDD_Dsp(dd.get());
        form->SetAccessRights(&rights);
        form->SetEntity(entity);
        form->SetSqlKey(key);
        form->SetDataRecord(record);
        form->SetDataRecordTableName(table);
        form->SetSupportClassification(false);
        form->SetSupportNulls(true);
        form->Setup();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    ctlRecordEditor* Editor() { return form->Editor(); }
    int Row(const QString& field) { return Editor()->RowOfField(field); }
    QString Cell(const QString& field, int col = 2) { return Editor()->Grid()->TextMatrix(Row(field), col); }
    // Makes the item's row current, as a click on its value cell does.
    QWidget* Activate(const QString& field)
    {
        Editor()->Grid()->Select(Row(field), 2);
        Editor()->SetGridRow(Row(field));
        return Editor()->CurrentDataControl();
    }
    // Types into the box of the control over the item's value cell and leaves the item.
    void Type(const QString& field, const QString& text)
    {
        QWidget* control = Activate(field);
        ASSERT_TRUE(control) << field.toStdString();
        ASSERT_TRUE(control->isVisible()) << field.toStdString();
        QLineEdit* box = nullptr;
        if (auto* units = qobject_cast<StdUnits2*>(control))
            box = units->ValueBox();
        else if (auto* item = qobject_cast<DataItemControl*>(control))
            box = qobject_cast<QLineEdit*>(item->ValueBox());
        ASSERT_TRUE(box && box->isVisible()) << field.toStdString();
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        Editor()->SimulateLostFocus();
    }
    Variant Value(const QString& field) { return record->Fields(field).Value(); }
    // The first modulation with the model calculator on: no entity of the dictionary has a model
    // beside the measured-or-calculated item, so this test's own copy gives the occupied
    // bandwidth one.
    void OpenModulationWithAModel()
    {
        dd->Connection()->Execute(QStringLiteral("update DD_Dsp_Item set HasModel = 1 where TableName = 'TxModulations' "
                                                 "and FieldName = 'OccBW'"));
        form = std::make_unique<frmRecordEditor>();
        record = Rows(QStringLiteral("SELECT * FROM TxModulations WHERE ModID = 1"));
        form->SetDD_Dsp(dd.get());
        form->SetAccessRights(&rights);
        form->SetEntity(QStringLiteral("Modulation"));
        form->SetSqlKey(QStringLiteral("ModID = 1"));
        form->SetDataRecord(record);
        form->SetDataRecordTableName(QStringLiteral("TxModulations"));
        form->SetSupportClassification(false);
        form->Editor()->SetSupportModels(true);
        form->Setup();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    std::unique_ptr<frmRecordEditor> form;
    RecordsetPtr record;
};

TEST_F(RecordEditorUnitsTest, StoredValuesShowWithTheirUnits)
{
    struct Case { const char* entity; const char* table; const char* key; const char* field; const char* text; const char* units; };
    const Case cases[] = {
        {"Power", "TxPower", "PowerID = 3", "Power", "5.000", "W"},
        {"Power", "TxPower", "PowerID = 3", "PowerLowerLimit", "1.000", "W"},
        {"Power", "TxPower", "PowerID = 3", "PowerType", "Carrier", ""},
        {"Frequency", "TxFreq", "TxFreqID = 1", "LowTuned", "6425.000", "MHz"},
        {"Frequency", "TxFreq", "TxFreqID = 1", "TuningIncr", "250.0", "kHz"},
        {"Frequency", "TxFreq", "TxFreqID = 1", "FreqBlockingIndicator", "No", ""},
        {"Transmitter", "Transmitter", "TxID = 6", "Proxy", "No", ""},
        {"Transmitter", "Transmitter", "TxID = 6", "Timestamp", "201315ZFEB2026", "Zulu"},
        {"General Information", "Certification", "CertificationID = 4", "Agency", "NASA", ""},
        // Latitude first, as the label "Latitude / Longitude" names them, each with its hemisphere.
        {"Location", "Location", "LocationID = 4", "Longitude", "39 4'48\"N 105 3'36\"W", "lat/lon"},
        {"Location", "Location", "LocationID = 4", "Radius", "60.00", "km"},
        {"General Information", "Certification", "CertificationID = 2", "Agency", "N", ""},
        {"General Information", "Certification", "CertificationID = 4", "EstInitialCost", "12500", "K $"},
        {"General Information", "Certification", "CertificationID = 1", "SubmittalDate", "4/2/2025", "date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Open(QString::fromLatin1(c.entity), QString::fromLatin1(c.table), QString::fromLatin1(c.key));
        // Wide enough for the longest label in its bold face ("State/Country or Location Name
        // Part 1") beside a coordinate's two boxes.
        form->resize(std::max(form->width(), 720), form->height());
        const QString field = QString::fromLatin1(c.field);
        ASSERT_GT(Row(field), 0);
        EXPECT_EQ(Cell(field), QString::fromLatin1(c.text));
        EXPECT_EQ(Cell(field, 3), QString::fromLatin1(c.units));
        // The control laid over the cell shows the same, with its value box ready for typing.
        QWidget* control = Activate(field);
        ASSERT_TRUE(control && control->isVisible());
        if (auto* units = qobject_cast<StdUnits2*>(control)) {
            EXPECT_TRUE(units->ValueBox()->isVisible());
            // The boxes read left to right as the cell does.
            QString shown = units->ValueBox()->text();
            if (units->ValueBox2()->isVisible()) {
                EXPECT_LT(units->ValueBox2()->x(), units->ValueBox()->x());
                shown = units->ValueBox2()->text() + QLatin1Char(' ') + shown;
            }
            EXPECT_EQ(shown, QString::fromLatin1(c.text));
            EXPECT_EQ(units->UnitsLabel()->text().trimmed(), QString::fromLatin1(c.units));
            EXPECT_GT(units->ValueBox()->width(), units->UnitsLabel()->width());
        }
    }
    EXPECT_EQ(TakeMessages(), QStringList());
}

TEST_F(RecordEditorUnitsTest, AnEmptyDateOrTimeStillNamesItsUnits)
{
    // The units column tells the form a value is typed in, so it stands beside an empty one too.
    data->Execute(QStringLiteral("update Certification set SubmittalDate = Null, DateOfImport = Null "
                                 "where CertificationID = 1"));
    data->Execute(QStringLiteral("update Transmitter set DateOfImport = Null where TxID = 6"));
    struct Case { const char* entity; const char* table; const char* key; const char* field; const char* units; };
    const Case cases[] = {
        {"General Information", "Certification", "CertificationID = 1", "SubmittalDate", "date"},
        {"General Information", "Certification", "CertificationID = 1", "DateOfImport", "Zulu"},
        {"Transmitter", "Transmitter", "TxID = 6", "DateOfImport", "Zulu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Open(QString::fromLatin1(c.entity), QString::fromLatin1(c.table), QString::fromLatin1(c.key));
        const QString field = QString::fromLatin1(c.field);
        ASSERT_GT(Row(field), 0);
        EXPECT_EQ(Cell(field), QString());
        EXPECT_EQ(Cell(field, 3), QString::fromLatin1(c.units));
    }
    EXPECT_EQ(TakeMessages(), QStringList());
}

TEST_F(RecordEditorUnitsTest, TypedValuesReachTheRecordInStoredUnits)
{
    struct Case { const char* field; const char* typed; double stored; };
    const Case cases[] = {
        {"Power", "7.5", 7.5},
        {"Power", "2 kW", 2000},
        {"PowerLowerLimit", "500 mW", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Open(QStringLiteral("Power"), QStringLiteral("TxPower"), QStringLiteral("PowerID = 3"));
        Type(QString::fromLatin1(c.field), QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(CDbl(Value(QString::fromLatin1(c.field))), c.stored);
        QString message;
        EXPECT_TRUE(Editor()->Validate(message)) << message.toStdString();
    }
    EXPECT_EQ(TakeMessages(), QStringList());
}

TEST_F(RecordEditorUnitsTest, AnOptionalValueClearedIsStoredAsNullAndARequiredOneIsRefused)
{
    Open(QStringLiteral("Power"), QStringLiteral("TxPower"), QStringLiteral("PowerID = 3"));
    Type(QStringLiteral("PowerLowerLimit"), QString());
    EXPECT_TRUE(IsNull(Value(QStringLiteral("PowerLowerLimit"))));
    QString message;
    EXPECT_TRUE(Editor()->Validate(message)) << message.toStdString();
    EXPECT_EQ(Cell(QStringLiteral("PowerLowerLimit")), QString());

    // A required value cannot be blanked: the record keeps its value; the blank stays in view,
    // red, and is refused naming the item until the user puts a value back.
    Type(QStringLiteral("Power"), QString());
    EXPECT_DOUBLE_EQ(CDbl(Value(QStringLiteral("Power"))), 5);
    EXPECT_EQ(Cell(QStringLiteral("Power")), QString());
    EXPECT_EQ(Editor()->Grid()->Cell(FlexGrid::CellForeColor, Row(QStringLiteral("Power")), 2).toUInt(),
              Editor()->InvalidColor());
    EXPECT_FALSE(Editor()->Validate(message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Power is invalid."))) << message.toStdString();
    Type(QStringLiteral("Power"), QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(CDbl(Value(QStringLiteral("Power"))), 6);
    EXPECT_TRUE(Editor()->Validate(message)) << message.toStdString();
    EXPECT_EQ(Cell(QStringLiteral("Power")), QStringLiteral("6.000"));
}

TEST_F(RecordEditorUnitsTest, NumbersAreCheckedWhereTheyAreTyped)
{
    struct Case { const char* entity; const char* table; const char* key; const char* field; const char* typed; bool valid; double stored; };
    const Case cases[] = {
        // A count with only a lower limit takes any count above it.
        {"Frequency", "TxFreq", "TxFreqID = 1", "NumFreqs", "100", true, 100},
        {"Frequency", "TxFreq", "TxFreqID = 1", "NumFreqs", "-3", false, 2801},
        {"Frequency", "TxFreq", "TxFreqID = 1", "TuningIncr", "12.5", true, 12500},
        // Letters never reach a number's box.
        {"Transmitter", "Transmitter", "TxID = 6", "TxFreqTolerance", "6a5bc", true, 65},
        {"Transmitter", "Transmitter", "TxID = 6", "TxFreqTolerance", "1-2", false, 0.5},
        {"Transmitter", "Transmitter", "TxID = 6", "TxFreqTolerance", "65.5", true, 65.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        Open(QString::fromLatin1(c.entity), QString::fromLatin1(c.table), QString::fromLatin1(c.key));
        Type(QString::fromLatin1(c.field), QString::fromLatin1(c.typed));
        QString message;
        EXPECT_EQ(Editor()->Validate(message), c.valid) << message.toStdString();
        EXPECT_DOUBLE_EQ(CDbl(Value(QString::fromLatin1(c.field))), c.stored);
        // A refused text is the user's to correct, never an internal error.
        EXPECT_EQ(TakeMessages(), QStringList());
    }
}

}  // namespace

namespace {

TEST_F(RecordEditorUnitsTest, ANewRecordStartsWithTheItemsThatNameItAndMarksThemRequired)
{
    form = std::make_unique<frmRecordEditor>();
    record = Rows(QStringLiteral("SELECT * FROM Transmitter WHERE TxID = 0"));
    record->AddNew();
    form->SetDD_Dsp(dd.get());
    form->SetAccessRights(&rights);
    form->SetEntity(QStringLiteral("Transmitter"));
    form->SetDataRecord(record);
    form->SetDataRecordTableName(QStringLiteral("Transmitter"));
    form->SetSupportClassification(false);
    form->SetSupportNulls(true);
    form->Setup();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(CStr(Value(QStringLiteral("CoordinationID"))), QStringLiteral("J/F 12"));
    EXPECT_EQ(Cell(QStringLiteral("CoordinationID")), QStringLiteral("J/F 12"));
    for (const char* field : {"TxNomenclature", "Approved", "CoordinationID"})
        EXPECT_TRUE(Editor()->Grid()->Cell(FlexGrid::CellFontBold, Row(QString::fromLatin1(field)), 0).toBool()) << field;
    EXPECT_FALSE(Editor()->Grid()->Cell(FlexGrid::CellFontBold, Row(QStringLiteral("TxModel")), 0).toBool());
    // Blanking the Coordination ID is refused where it is typed, not when the record is stored.
    Type(QStringLiteral("TxNomenclature"), QStringLiteral("SKT-9"));
    Type(QStringLiteral("CoordinationID"), QString());
    QString message;
    EXPECT_FALSE(Editor()->Validate(message));
    EXPECT_EQ(Editor()->GridRow(), Row(QStringLiteral("CoordinationID")));
}

}  // namespace

namespace {

TEST_F(RecordEditorUnitsTest, MovingOnFromATypedValueOpensTheNextValueForTyping)
{
    Open(QStringLiteral("Power"), QStringLiteral("TxPower"), QStringLiteral("PowerID = 3"));
    auto* units = qobject_cast<StdUnits2*>(Activate(QStringLiteral("Power")));
    ASSERT_TRUE(units);
    units->ValueBox()->setFocus();
    units->ValueBox()->selectAll();
    QTest::keyClicks(units->ValueBox(), QStringLiteral("8"));
    // A click on the next value: the typed value is kept, and the next row's value box (not
    // its units list) takes the typing.
    Activate(QStringLiteral("PowerLowerLimit"));
    EXPECT_DOUBLE_EQ(CDbl(Value(QStringLiteral("Power"))), 8);
    EXPECT_EQ(Editor()->Grid()->Col(), 2);
    EXPECT_EQ(Editor()->GridRow(), Row(QStringLiteral("PowerLowerLimit")));
    EXPECT_FALSE(units->UnitsList()->isVisible());
    EXPECT_EQ(units->Tag(), QStringLiteral("PowerLowerLimit"));
}

}  // namespace

namespace {

// Shows every value in kilowatts, as the units converter would for a configuration in kW.
class KiloFormatter : public UnitsFormatter
{
public:
    QString FieldToDisplayString(const RecordsetPtr&, const QString&, const RecordsetPtr&, QString& units) override
    {
        units.clear();
        return QString();
    }
    QString DataToDisplayString(const Variant& value, const QString& configName, QString& units) override
    {
        configs << configName;
        units = QStringLiteral("kW");
        return QString::number(CDbl(value) / 1000, 'f', 3);
    }
    QStringList configs;
};

TEST_F(RecordEditorUnitsTest, TheCalculatorsValueTextCarriesTheItemsUnits)
{
    KiloFormatter formatter;
    dd->SetUnitsFormatter(&formatter);
    Open("Power", "TxPower", "PowerID = 3");
    RecordsetPtr items = Editor()->ItemList();
    const auto locate = [&](const QString& field) {
        for (ddrs::MoveFirst(items); !ddrs::AtEnd(items); ddrs::MoveNext(items))
            if (ddrs::TextIfAny(items, QStringLiteral("FieldName")) == field)
                return true;
        return false;
    };
    ASSERT_TRUE(locate("Power"));
    EXPECT_EQ(Editor()->ItemValueText(Variant(5000.0), items), "5.000 kW");
    ASSERT_TRUE(locate("PowerType"));
    EXPECT_EQ(Editor()->ItemValueText(Variant(QStringLiteral(" M ")), items), "M");
    EXPECT_EQ(Editor()->ItemValueText(Null(), items), "");
    dd->SetUnitsFormatter(nullptr);
}

// Alt+F7 names the control that has the focus in the description box, with a beep, for whoever
// maintains the dictionary; nothing of the record changes.
TEST_F(RecordEditorUnitsTest, AltF7NamesTheActiveControl)
{
    Open("Power", "TxPower", "PowerID = 3");
    QWidget* control = Activate("Power");
    ASSERT_NE(control, nullptr);
    auto* units = qobject_cast<StdUnits2*>(control);
    ASSERT_NE(units, nullptr);
    units->ValueBox()->setFocus();
    QApplication::processEvents();
    dialogs.ClearShown();
    QTest::keyClick(units->ValueBox(), Qt::Key_F7, Qt::AltModifier);
    EXPECT_FALSE(Editor()->Description()->toPlainText().isEmpty());
    EXPECT_EQ(Editor()->Description()->toPlainText(), control->objectName());
    bool beeped = false;
    for (const DialogRecord& r : dialogs.Shown())
        beeped = beeped || r.kind == "Beep";
    EXPECT_TRUE(beeped);
    EXPECT_FALSE(Editor()->RecordChanged());
}

// The calculator/model button takes Shift and the arrows as the hosted controls do: Up and Down
// move to the next visible item, Right to the units column.
TEST_F(RecordEditorUnitsTest, TheModelButtonWalksWithShiftAndTheArrows)
{
    OpenModulationWithAModel();
    ASSERT_FALSE(HasFatalFailure());
    QApplication::setActiveWindow(form.get());
    const int row = Row(QStringLiteral("OccBW"));
    FlexGrid* g = Editor()->Grid();
    int above = row - 1, below = row + 1;
    while (above > 0 && g->RowHidden(above))
        --above;
    while (below < g->Rows() && g->RowHidden(below))
        ++below;
    ASSERT_GT(above, 0);
    ASSERT_LT(below, g->Rows());
    struct Case { Qt::Key key; int row, col; } cases[] = {
        {Qt::Key_Down, below, 2}, {Qt::Key_Up, above, 2}, {Qt::Key_Right, row, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.key));
        ASSERT_NE(Activate(QStringLiteral("OccBW")), nullptr);
        QPushButton* button = Editor()->ModelButton();
        ASSERT_TRUE(button->isVisible());
        button->setFocus();
        QTest::keyClick(button, c.key, Qt::ShiftModifier);
        EXPECT_EQ(g->Row(), c.row);
        EXPECT_EQ(g->Col(), c.col);
    }
}

// A model result marks the record calculated on every row that shows the measured-or-calculated
// item. No entity of the dictionary has both, so this test's own copy gives the modulation's
// occupied bandwidth a model.
TEST_F(RecordEditorUnitsTest, AModelResultMarksEveryMeasuredOrCalculatedRowCalculated)
{
    ModelWindowSeam::Request asked;
    ModelWindowSeam::Installed() = [&asked](const ModelWindowSeam::Request& request) {
        asked = request;
        ModelWindowSeam::Result result;
        result.canceled = false;
        result.calculatedValue = 16000.0;
        return result;
    };
    OpenModulationWithAModel();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(Row(QStringLiteral("MsrCalc")), 0);
    const QString measured = Cell(QStringLiteral("MsrCalc"));
    ASSERT_EQ(CStr(Value(QStringLiteral("MsrCalc"))), QStringLiteral("M"));

    ASSERT_NE(Activate(QStringLiteral("OccBW")), nullptr);
    ASSERT_TRUE(Editor()->ModelButton()->isVisible());
    Editor()->ModelButton()->click();
    EXPECT_EQ(asked.entity, QStringLiteral("Modulation"));
    EXPECT_EQ(CDbl(Value(QStringLiteral("OccBW"))), 16000.0);
    EXPECT_EQ(CStr(Value(QStringLiteral("MsrCalc"))), QStringLiteral("C"));
    EXPECT_NE(Cell(QStringLiteral("MsrCalc")), measured);
    EXPECT_EQ(Cell(QStringLiteral("MsrCalc")), QStringLiteral("Calculated"));
    EXPECT_TRUE(TakeMessages().isEmpty());
    ModelWindowSeam::Installed() = nullptr;
}

}  // namespace

// A typed value the units button commits and shows in other units is a pending change: the box
// shows it as changed, Reset is on and takes it back; the record gets it as the item is left.
TEST_F(RecordEditorUnitsTest, AValueTheUnitsButtonConvertedIsAPendingChange)
{
    testsupport::LoadDefaultScreenColours();  // as start-up does: the boxes show them
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "reset" : "left");
        Open(QStringLiteral("Power"), QStringLiteral("TxPower"), QStringLiteral("PowerID = 3"));
        auto* units = qobject_cast<StdUnits2*>(Activate("Power"));
        ASSERT_TRUE(units);
        EXPECT_EQ(units->BoxColour(1), Editor()->UnmodifiedColor());
        units->ValueBox()->setFocus();
        units->ValueBox()->selectAll();
        QTest::keyClicks(units->ValueBox(), "3");
        units->ClickUnits();
        QApplication::processEvents();
        EXPECT_EQ(units->BoxColour(1), Editor()->ModifiedValidColor());
        EXPECT_TRUE(Editor()->ResetButton()->isEnabled());
        EXPECT_DOUBLE_EQ(CDbl(Value("Power")), 5);
        if (reset) {
            QTest::mouseClick(Editor()->ResetButton(), Qt::LeftButton);
            EXPECT_DOUBLE_EQ(CDbl(Value("Power")), 5);
            EXPECT_FALSE(Editor()->RecordChanged());
            EXPECT_FALSE(Editor()->ResetButton()->isEnabled());
            EXPECT_EQ(Cell("Power"), QStringLiteral("5.000"));
        } else {
            Editor()->SimulateLostFocus();
            EXPECT_DOUBLE_EQ(CDbl(Value("Power")), 3);
        }
    }
    EXPECT_EQ(TakeMessages(), QStringList());
}

namespace {

// A location's latitude and longitude are one item of two boxes: Tab goes from the latitude to
// the longitude, then on to the next item, and Shift+Tab back the same way, from the next item to
// the longitude and on to the latitude (the keys sent to the widget with the focus, as the
// keyboard sends them). A text a box refuses
// is never thrown away on the way: it stays in its box, or in its item's cell, red, the record
// keeps its value, and validation names the item.
TEST_F(RecordEditorUnitsTest, TabGoesThroughBothBoxesOfAPairAndKeepsARefusedText)
{
    const QString id = CStr(modAdoUtilities::ScalarQuery(data, "select LocationID from Location where City = 'Front Range corridor'"));
    ASSERT_FALSE(id.isEmpty());
    const QString key = QStringLiteral("LocationID = ") + id;
    form.reset();
    Open(QStringLiteral("Location"), QStringLiteral("Location"), key);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const auto focused = [this]() -> QString {
        QWidget* focus = QApplication::focusWidget();
        QWidget* control = Editor()->CurrentDataControl();
        if (!focus || !control || !control->isAncestorOf(focus))
            return QStringLiteral("(elsewhere)");
        return Editor()->Grid()->TextMatrix(Editor()->GridRow(), 4) + QLatin1Char(':') + focus->objectName();
    };
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
    };
    const auto type = [](const QString& text) {
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    };
    struct Case {
        const char* road;
        const char* latitude;   // typed into the first box
        std::vector<Qt::Key> keys;
        const char* lands;
    };
    const Case cases[] = {
        {"Tab", "38 30 0 N", {Qt::Key_Tab}, "Longitude:txtValue"},
        {"Tab twice", "38 30 0 N", {Qt::Key_Tab, Qt::Key_Tab}, "Radius:txtValue"},
        {"Tab, Shift+Tab", "38 30 0 N", {Qt::Key_Tab, Qt::Key_Backtab}, "Longitude:txtValue2"},
        {"on to the radius and back", "38 30 0 N", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}, "Longitude:txtValue"},
        {"back through both", "38 30 0 N", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab},
         "Longitude:txtValue2"},
        {"Tab from a refused latitude", "38 0 0 Q", {Qt::Key_Tab}, "Longitude:txtValue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        Editor()->SimulateLostFocus();
        Editor()->ShowRecord();
        Activate(QStringLiteral("Longitude"));
        QApplication::processEvents();
        ASSERT_EQ(focused(), QStringLiteral("Longitude:txtValue2")) << "the latitude's box, on the left, comes first";
        const double latitude = CDbl(Value(QStringLiteral("Latitude")));
        type(QString::fromLatin1(c.latitude));
        for (Qt::Key k : c.keys)
            press(k);
        EXPECT_EQ(focused(), QString::fromLatin1(c.lands));
        if (QString::fromLatin1(c.road).contains("refused")) {
            auto* units = qobject_cast<StdUnits2*>(Editor()->CurrentDataControl());
            ASSERT_NE(units, nullptr);
            EXPECT_EQ(units->ValueBox2()->text(), QString::fromLatin1(c.latitude)) << "the refused latitude stays";
            EXPECT_DOUBLE_EQ(CDbl(Value(QStringLiteral("Latitude"))), latitude);
        }
    }

    // The longitude typed after a refused latitude is taken; the latitude stays refused, in view.
    type(QStringLiteral("104 30 0 W"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("Radius:txtValue"));
    EXPECT_DOUBLE_EQ(CDbl(Value(QStringLiteral("Longitude"))), -104.5);
    EXPECT_DOUBLE_EQ(CDbl(Value(QStringLiteral("Latitude"))), 38.5);
    EXPECT_TRUE(Cell(QStringLiteral("Longitude")).startsWith(QStringLiteral("38 0 0 Q "))) << Cell(QStringLiteral("Longitude")).toStdString();

    // A number its box refuses is not cleared on Tab: the cell shows it, red, the record keeps its
    // value, and coming back brings it into the box again.
    const double radius = CDbl(Value(QStringLiteral("Radius")));
    type(QStringLiteral("122 30 0 W"));
    press(Qt::Key_Tab);
    EXPECT_EQ(Cell(QStringLiteral("Radius")), QStringLiteral("122 30 0 W"));
    EXPECT_EQ(Editor()->Grid()->Cell(FlexGrid::CellForeColor, Row(QStringLiteral("Radius")), 2).toUInt(), Editor()->InvalidColor());
    EXPECT_DOUBLE_EQ(CDbl(Value(QStringLiteral("Radius"))), radius);
    QString message;
    EXPECT_FALSE(Editor()->Validate(message));
    EXPECT_EQ(message, QStringLiteral("Latitude / Longitude is invalid.\r\n\r\n\"38 0 0 Q\" is not a valid value."));
    EXPECT_EQ(Editor()->GridRow(), Row(QStringLiteral("Longitude")));
    type(QStringLiteral("38 15 0 N"));
    Editor()->SimulateLostFocus();
    EXPECT_FALSE(Editor()->Validate(message));
    EXPECT_EQ(message, QStringLiteral("Radius is invalid.\r\n\r\n\"122 30 0 W\" is not a valid value."));
    auto* units = qobject_cast<StdUnits2*>(Editor()->CurrentDataControl());
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->ValueBox()->text(), QStringLiteral("122 30 0 W"));
    EXPECT_DOUBLE_EQ(CDbl(Value(QStringLiteral("Latitude"))), 38.25);
    type(QStringLiteral("50"));
    Editor()->SimulateLostFocus();
    EXPECT_TRUE(Editor()->Validate(message)) << message.toStdString();
    EXPECT_DOUBLE_EQ(CDbl(Value(QStringLiteral("Radius"))), 50000);
    EXPECT_EQ(TakeMessages(), QStringList());
}

}  // namespace
