// The geometry editor's set-up, layout, symbol pictures and mouse moves.
#include "map/ui/ctlGeometryEditor.h"

#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>
#include <tuple>

#include "controls/StdUnitsCatalog.h"
#include "controls/StdUnitsConvert.h"
#include "controls/StdUnitsParse.h"
#include "controls/ui/StdUnits2.h"
#include "map/GeometryEditing.h"
#include "map/ui/SymbolPreview.h"
#include "map/ui/frmSymbolProperties.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"

namespace {
constexpr int kGeoCoordinate = StdUnits::ukGeoCoordinate;
constexpr int kDistance = StdUnits::ukDistance;
constexpr int kDecimalDegrees = StdUnits::suDecimalDegrees;
constexpr int kLatLon = StdUnits::suLatLon;
constexpr int kKm = StdUnits::suKm;

mapkit::Symbol GeometryEditorDefaultSymbol(double size)
{
    // Both symbols start with this look and differ only in size, 1.5 for the geometry and 6 for
    // the locator. PenStyle holds a marker shape, which the preview reads as such only for points.
    mapkit::Symbol s;
    s.PenColor = 255;
    s.FillStyle = mapkit::atHollowFill;
    s.PenStyle = mapkit::atCircleMarker;
    s.Transparent = true;
    s.Size = size;
    return s;
}

void GeometryEditorUnits(StdUnits2* field, int kind, int programmerUnits, int displayUnits, const QString& label)
{
    field->SetKind(kind);
    field->SetProgrammerUnits(programmerUnits);
    field->SetDefaultDisplayUnits(displayUnits);
    field->SetLabel(label);
    // The field's own label stays hidden; the editor places separate labels above the coordinate
    // and radius fields.
    field->SetLabelVisible(false);
}
}  // namespace

ctlGeometryEditor::ctlGeometryEditor(QWidget* parent) : QWidget(parent)
{
    m_geometrySymbol = GeometryEditorDefaultSymbol(1.5);
    m_locatorSymbol = GeometryEditorDefaultSymbol(6);

    m_picGeometrySymbol = new SymbolPicture(this);
    m_picGeometrySymbol->setToolTip(QStringLiteral("Click to change geometry highlight properties"));
    m_picLocatorSymbol = new SymbolPicture(this);
    m_picLocatorSymbol->setToolTip(QStringLiteral("Click to change point locator properties"));
    // The two symbols are changed from the keyboard too.
    m_picGeometrySymbol->setFocusPolicy(Qt::TabFocus);
    m_picLocatorSymbol->setFocusPolicy(Qt::TabFocus);
    m_lblType = new QLabel(QStringLiteral("Geometry type:"), this);
    m_lblType->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cboType = new QComboBox(this);
    m_lblCoord = new QLabel(QStringLiteral("Coordinates"), this);
    m_sutCoord = new StdUnits2(this);
    m_lblRadius = new QLabel(QStringLiteral("Radius"), this);
    m_sutRadius = new StdUnits2(this);
    m_grdPoints = new FlexGrid(this);
    m_sutCoordConverter = new StdUnits2(m_grdPoints);
    m_cmdAdd = new QPushButton(QStringLiteral("Add"), this);
    m_cmdInsert = new QPushButton(QStringLiteral("Ins"), this);
    m_cmdDelete = new QPushButton(QStringLiteral("Del"), this);
    m_cmdPart = new QPushButton(QStringLiteral("Part..."), this);
    m_cmdApply = new QPushButton(QStringLiteral("&Apply"), this);

    GeometryEditorUnits(m_sutCoord, kGeoCoordinate, kDecimalDegrees, kLatLon, QStringLiteral("Coordinate"));
    GeometryEditorUnits(m_sutCoordConverter, kGeoCoordinate, kDecimalDegrees, kLatLon, QStringLiteral("Coordinate"));
    // Never laid out or offered as a tab stop: FormatLatLon uses this field to turn degrees into
    // text.
    m_sutCoordConverter->setVisible(false);
    GeometryEditorUnits(m_sutRadius, kDistance, kKm, kKm, QStringLiteral("Distance"));
    // A typed value the fields refuse stays in them, red, until it is corrected or taken back:
    // the editor says why when the user applies it.
    m_sutCoord->SetKeepsRefusedText(true);
    m_sutRadius->SetKeepsRefusedText(true);
    m_sutRadius->SetSignificantDigits(6);
    m_sutRadius->SetDisplayError(0.000005);

    m_cboType->addItems({QStringLiteral("Empty"), QStringLiteral("Point"), QStringLiteral("Line"),
                         QStringLiteral("Circle"), QStringLiteral("Rectangle"), QStringLiteral("Polygon")});

    // The heading is the only row at the start, so a grid without points has one row, not none.
    m_grdPoints->SetFixedRows(1);
    m_grdPoints->SetFixedCols(0);
    m_grdPoints->SetRows(1);
    m_grdPoints->SetCols(2);
    m_grdPoints->SetTextMatrix(0, 0, QStringLiteral("Part"));
    m_grdPoints->SetTextMatrix(0, 1, QStringLiteral("Lat/Lon"));
    m_grdPoints->SetColWidth(0, 400);
    m_grdPoints->SetColWidth(1, 2700);
    // The part column starts hidden. LayoutControls asks for this state when it shares out the
    // width, so the layout has to run again after it changes.
    m_grdPoints->SetColHidden(0, true);
    m_grdPoints->SetSelectionMode(FlexGrid::SelectByRow);
    m_grdPoints->SetEditable(FlexGrid::EditNone);

    // Qt sends activated only for a pick by the user, also when the same entry is picked again.
    // The flag keeps TypePicked from running while a selection is being made by the code.
    connect(m_cboType, &QComboBox::activated, this, [this](int index) {
        if (!m_selectingType)
            TypePicked(index);
    });
    connect(m_cmdAdd, &QPushButton::clicked, this, [this] { AddPoint(); });
    connect(m_cmdInsert, &QPushButton::clicked, this, [this] { InsertPoint(); });
    connect(m_cmdDelete, &QPushButton::clicked, this, [this] { DeletePoint(); });
    connect(m_cmdPart, &QPushButton::clicked, this, [this] { PartCommand(); });
    connect(m_cmdApply, &QPushButton::clicked, this, [this] { DoApply(); });
    connect(m_grdPoints, &FlexGrid::MouseDown, this, [this](int, int, double, double) { GridMouseDown(); });
    // Row texts are filled in only for rows in view, so scrolling has to fill the rows it
    // uncovers.
    connect(m_grdPoints, &FlexGrid::AfterScroll, this, [this](int, int, int, int) { FillVisibleRows(); });
    // Keeps the hidden converter in the notation the user chose for the coordinate field, so that
    // FormatLatLon writes points in that notation too.
    connect(m_sutCoord, &StdUnits2::UserChangedUnits, this,
            [this](int& units) { m_sutCoordConverter->SetDefaultDisplayUnits(units); });
    connect(m_picGeometrySymbol, &SymbolPicture::Clicked, this, [this] { EditSymbol(false); });
    connect(m_picLocatorSymbol, &SymbolPicture::Clicked, this, [this] { EditSymbol(true); });

    // Without tracking, Qt reports moves only while a button is held. The children receive the
    // moves made over them, so each needs tracking and the event filter for the editor to report
    // those as well. For the grid it is the viewport that gets the mouse events.
    setMouseTracking(true);
    for (QWidget* child : {static_cast<QWidget*>(m_grdPoints->viewport()), static_cast<QWidget*>(m_sutCoord),
                           static_cast<QWidget*>(m_sutRadius)}) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
    resize(Px(3330), Px(5460));
    SelectType(0);
    // Setting the combo box from code does not send activated, so the handling of the type "Empty"
    // is started by hand.
    TypePicked(0);
    const int format = Clipboard::RegisterFormat(QStringLiteral("KavloGeometryGml"));
    // Anything below the first registered number counts as a failed registration and is stored as
    // 0, meaning no format of its own.
    m_clipboardFormat = format >= Clipboard::FirstRegistered ? format : 0;
}

QList<QWidget*> ctlGeometryEditor::TabStops() const
{
    // The order is that of the keyboard path: symbols, type, fields, grid, then buttons. It
    // includes fields that may be hidden at the time.
    return {m_picGeometrySymbol, m_picLocatorSymbol, m_cboType, m_sutCoord, m_sutRadius, m_grdPoints,
            m_cmdAdd,            m_cmdInsert,        m_cmdDelete, m_cmdPart, m_cmdApply};
}

int ctlGeometryEditor::Px(double twips) const
{
    // 1440 twips make an inch: at 96 dots per inch 3330 twips give 222 pixels, and 50 twips give
    // 3.33, rounded to 3.
    return int(std::lround(twips * logicalDpiX() / 1440.0));
}

double ctlGeometryEditor::Twips(int pixels) const
{
    return pixels * 1440.0 / logicalDpiX();
}

void ctlGeometryEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControls();
    // Rows that a larger grid brings into view get their texts now.
    FillVisibleRows();
}

void ctlGeometryEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The pictures are drawn at the size of their boxes, which LayoutControls sets. Qt delivers a
    // pending resize before the show event, so the sizes are settled by now.
    DrawSymbols();
}

// A button's width: its design width in twips, wider when its caption in the font it shows needs more.
int ctlGeometryEditor::ButtonWidth(const QPushButton* button, int designTwips) const
{
    // The mnemonic mark is not drawn as a character, so "&Apply" is measured as "Apply".
    QString caption = button->text();
    caption.remove(QLatin1Char('&'));
    return std::max(Px(designTwips), button->fontMetrics().horizontalAdvance(caption) + Px(150));
}

void ctlGeometryEditor::LayoutControls()
{
    const int W = width();
    const int H = height();
    const int gap = Px(50);
    const auto place = [](QWidget* w, int left, int top, int width, int height) {
        // A window smaller than the design gives negative results below; they are cut to 0 here.
        w->setGeometry(std::max(0, left), std::max(0, top), std::max(0, width), std::max(0, height));
    };
    place(m_picGeometrySymbol, gap, gap, Px(200), Px(200));
    place(m_picLocatorSymbol, gap + Px(200) + gap, gap, Px(200), Px(200));
    const int typeWidth = Px(1215);
    // Design sizes are lower limits: where the style or font asks for more height, the control
    // gets it and the rows below move down, as each is placed from the one above.
    const int typeHeight = std::max(Px(315), m_cboType->sizeHint().height());
    place(m_cboType, std::max(0, W - typeWidth), gap, typeWidth, typeHeight);
    const int typeLabelWidth = std::max(Px(1335), m_lblType->sizeHint().width());
    place(m_lblType, std::max(0, m_cboType->x() - gap - typeLabelWidth), Px(100), typeLabelWidth,
          std::max(Px(255), m_lblType->sizeHint().height()));
    const int buttonHeight = std::max(Px(300), m_cmdApply->sizeHint().height());
    // The button row hangs from the bottom edge and the other rows from the top; the grid takes
    // what remains between them.
    const int buttonsTop = std::max(0, H - buttonHeight);
    const int applyWidth = ButtonWidth(m_cmdApply, 735);
    place(m_cmdApply, std::max(0, W - applyWidth), buttonsTop, applyWidth, buttonHeight);
    place(m_cmdAdd, 0, buttonsTop, ButtonWidth(m_cmdAdd, 495), buttonHeight);
    place(m_cmdInsert, m_cmdAdd->width() + gap, buttonsTop, ButtonWidth(m_cmdInsert, 495), buttonHeight);
    place(m_cmdDelete, m_cmdInsert->x() + m_cmdInsert->width() + gap, buttonsTop, ButtonWidth(m_cmdDelete, 495),
          buttonHeight);
    place(m_cmdPart, m_cmdDelete->x() + m_cmdDelete->width() + gap, buttonsTop, ButtonWidth(m_cmdPart, 615),
          buttonHeight);
    const int fieldHeight = std::max(Px(375), m_sutCoord->sizeHint().height());
    const int labelHeight = std::max(Px(255), m_lblCoord->sizeHint().height());
    place(m_lblCoord, 0, m_cboType->y() + typeHeight, W, labelHeight);
    place(m_sutCoord, 0, m_lblCoord->y() + labelHeight, W, fieldHeight);
    place(m_lblRadius, 0, m_sutCoord->y() + fieldHeight, W, labelHeight);
    place(m_sutRadius, 0, m_lblRadius->y() + labelHeight, W, fieldHeight);
    // With the radius field hidden, the grid starts right under the coordinate field. isVisibleTo
    // answers as if the editor were shown, so the layout is also right before the first show;
    // isVisible would be false then.
    const int gridTop = (m_sutRadius->isVisibleTo(this) ? m_sutRadius->y() + fieldHeight : m_sutCoord->y() + fieldHeight) + gap;
    place(m_grdPoints, 0, gridTop, W, std::max(0, buttonsTop - gridTop - gap));
    // Column widths are in twips. At a width of 3330 the Lat/Lon column gets 3030 with the part
    // column hidden and 2630 with it shown, since that takes 400; 300 stay free, and 400 is the
    // least.
    m_grdPoints->SetColWidth(1, std::max(400, int(Twips(W)) - (m_grdPoints->ColHidden(0) ? 0 : 400) - 300));
}

QSize ctlGeometryEditor::minimumSizeHint() const
{
    const int gap = Px(50);
    // Mirrors the top row of LayoutControls: two pictures, type label and type box with their
    // gaps. Change the two together, or the controls overlap at the smallest width. At 96 dots per
    // inch the design sizes add up to 208 pixels.
    const int typeRow = gap + Px(200) + gap + Px(200) + gap + std::max(Px(1335), m_lblType->sizeHint().width()) + gap + Px(1215);
    const int buttonRow = ButtonWidth(m_cmdAdd, 495) + gap + ButtonWidth(m_cmdInsert, 495) + gap +
                          ButtonWidth(m_cmdDelete, 495) + gap + ButtonWidth(m_cmdPart, 615) + gap +
                          ButtonWidth(m_cmdApply, 735);
    // The grid has no share in this height, because the layout lets it shrink to nothing.
    const int height = gap + std::max(Px(315), m_cboType->sizeHint().height()) +
                       std::max(Px(255), m_lblCoord->sizeHint().height()) +
                       std::max(Px(375), m_sutCoord->sizeHint().height()) + gap +
                       std::max(Px(300), m_cmdApply->sizeHint().height());
    return QSize(std::max({Px(MinimumWidth()), typeRow, buttonRow}), height);
}

void ctlGeometryEditor::DrawSymbols()
{
    // Without a geometry the kind is 0, for which the editor's flavour draws nothing but the
    // background. The locator is always drawn as a point.
    const int kind = m_geometry ? m_geometry->AltaGeometry()->Type() : 0;
    m_picGeometrySymbol->Show(SymbolPreview::Draw(m_picGeometrySymbol->size(), 0, m_geometrySymbol, kind,
                                                  SymbolPreview::Flavour::Editor));
    m_picLocatorSymbol->Show(SymbolPreview::Draw(m_picLocatorSymbol->size(), 0, m_locatorSymbol, mapkit::atPoint,
                                                 SymbolPreview::Flavour::Editor));
}

void ctlGeometryEditor::EditSymbol(bool locator)
{
    frmSymbolProperties dialog(this);
    mapkit::Symbol symbol = locator ? m_locatorSymbol : m_geometrySymbol;
    std::optional<mapkit::Symbol> in = symbol;
    // The geometry symbol is edited as a polygon symbol whatever type the current geometry has.
    dialog.InitSymbolForm(0, locator ? mapkit::atPoint : mapkit::atPolygon, in, false, false);
    dialog.SetOpacityEnabled(false);
    Dialogs().RunModal(&dialog);
    // The dialog worked from a copy, so leaving here keeps the old symbol and sends no signal.
    if (dialog.Canceled())
        return;
    const std::optional<mapkit::Symbol> out = dialog.GetSymbol();
    if (!out)
        return;
    (locator ? m_locatorSymbol : m_geometrySymbol) = *out;
    // The pictures are redrawn before the signal goes out, so listeners find the editor already
    // showing the new symbol.
    DrawSymbols();
    if (locator)
        emit LocatorSymbolChanged();
    else
        emit GeometrySymbolChanged();
}

void ctlGeometryEditor::EmitMouseMove(QWidget* child, QMouseEvent* event)
{
    // The position is carried from the child to the editor and then to the editor's parent, so
    // listeners get one coordinate system, in twips, wherever in the editor the mouse is.
    const QPoint inEditor = child ? child->mapTo(this, event->position().toPoint()) : event->position().toPoint();
    const QPoint inHost = parentWidget() ? mapToParent(inEditor) : inEditor;
    // Bit masks: left 1, right 2, middle 4, so left and right together give 3. Shift, Ctrl and Alt
    // are added up as 1, 2 and 4 in the same way.
    const int button = (event->buttons() & Qt::LeftButton ? 1 : 0) | (event->buttons() & Qt::RightButton ? 2 : 0) |
                       (event->buttons() & Qt::MiddleButton ? 4 : 0);
    const int shift = (event->modifiers() & Qt::ShiftModifier ? 1 : 0) |
                      (event->modifiers() & Qt::ControlModifier ? 2 : 0) | (event->modifiers() & Qt::AltModifier ? 4 : 0);
    emit MouseMove(button, shift, float(Twips(inHost.x())), float(Twips(inHost.y())));
}

void ctlGeometryEditor::mouseMoveEvent(QMouseEvent* event)
{
    EmitMouseMove(nullptr, event);
    QWidget::mouseMoveEvent(event);
}

bool ctlGeometryEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        EmitMouseMove(qobject_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
    // The move is only observed; the base class does not consume it, so the child still handles
    // it.
    return QWidget::eventFilter(watched, event);
}

namespace {

// Why the text of one box of a units field is refused, "" when it is read. flag is 0 for a
// latitude, 1 for a longitude (and for any one-box value), as the field reads it.
QString GeometryEditorBoxRefusal(const StdUnits2* field, const QLineEdit* box, int flag)
{
    if (!box || box->isHidden())
        return QString();
    const QString text = box->text();
    // The text is checked with the field's current settings and units, so the same text may be
    // taken in one notation and refused in another.
    const StdUnits::Settings settings = field->Core().CurrentSettings();
    int units = field->Units();
    if (StdUnits::IsValidString(settings, text, units, flag))
        return QString();
    const QString shown = text.trimmed().left(40);
    if (StdUnits::IsGeoCoordinateUnits(units) && field->IsTwoValuedDisplay(units)) {
        // Stays NaN when the text cannot be converted. The range checks below need a finite
        // number, so such a text falls through to the general message.
        double degrees = std::nan("");
        try {
            int f = flag;
            double second = 0;
            const double value = StdUnits::StringToValue(settings, text, units, f, second);
            degrees = field->ConvertValue(value, units, StdUnits::suDecimalDegrees, flag);
        } catch (const std::exception&) {
            // not a number: said below
        }
        // A latitude of 95 can be read as a number and gets the message about the range; 90 itself
        // is not beyond the limit.
        if (flag == 0 && std::isfinite(degrees) && std::fabs(degrees) > 90)
            return QStringLiteral("The latitude \"%1\" is not taken: a latitude lies between 90 S and 90 N (-90 to "
                                  "90 degrees). The point keeps its coordinates.")
                .arg(shown);
        if (flag == 1 && std::isfinite(degrees) && std::fabs(degrees) > 180)
            return QStringLiteral("The longitude \"%1\" is not taken: a longitude lies between 180 W and 180 E "
                                  "(-180 to 180 degrees). The point keeps its coordinates.")
                .arg(shown);
        return QStringLiteral("The %1 \"%2\" is not taken: it is not one the field reads (for example %3). The "
                              "point keeps its coordinates.")
            .arg(flag == 0 ? QStringLiteral("latitude") : QStringLiteral("longitude"), shown,
                 field->UnitsToExample(units));
    }
    // Reached for the radius and for coordinates whose notation uses a single box; no range is
    // named here.
    return QStringLiteral("\"%1\" is not taken: it is not a value the field reads (for example %2). The geometry "
                          "keeps its values.")
        .arg(shown, field->UnitsToExample(units));
}

}  // namespace

QString ctlGeometryEditor::TypedValueRefusal() const
{
    // Only what the user typed: a value pushed in from the map is the map's.
    if (m_sutCoord->UserChanged()) {
        // The latitude box is asked first, and the first refusal ends the search. A hidden box
        // gives no refusal, so a notation that hides the second box is judged by the other alone.
        for (const auto& [box, flag] : {std::pair<const QLineEdit*, int>{m_sutCoord->ValueBox2(), 0},
                                        std::pair<const QLineEdit*, int>{m_sutCoord->ValueBox(), 1}}) {
            const QString why = GeometryEditorBoxRefusal(m_sutCoord, box, flag);
            if (!why.isEmpty())
                return why;
        }
    }
    // Comes after the coordinates, so a refused radius is reported only once they are accepted.
    if (m_sutRadius->UserChanged() && !m_sutRadius->isHidden())
        return GeometryEditorBoxRefusal(m_sutRadius, m_sutRadius->ValueBox(), 1);
    return QString();
}

bool ctlGeometryEditor::RefuseTypedValue()
{
    // True means a value was refused and the user has been told; false means there was nothing to
    // refuse and no message appeared.
    const QString refusal = TypedValueRefusal();
    if (refusal.isEmpty())
        return false;
    Dialogs().MsgBox(refusal, vbOKOnly | vbExclamation);
    return true;
}

// Goes through the boxes in the same order as TypedValueRefusal, latitude, longitude, radius, so
// the focus lands on the box the message was about.
void ctlGeometryEditor::FocusRefusedValue()
{
    // The box whose text is refused, for the user to correct it (or take it back with Esc).
    for (const auto& [field, box, flag] :
         {std::tuple<StdUnits2*, QLineEdit*, int>{m_sutCoord, m_sutCoord->ValueBox2(), 0},
          std::tuple<StdUnits2*, QLineEdit*, int>{m_sutCoord, m_sutCoord->ValueBox(), 1},
          std::tuple<StdUnits2*, QLineEdit*, int>{m_sutRadius, m_sutRadius->ValueBox(), 1}})
        if (field->UserChanged() && box->isVisibleTo(this) && !GeometryEditorBoxRefusal(field, box, flag).isEmpty()) {
            box->setFocus(Qt::OtherFocusReason);
            // With the whole text selected, the next typing replaces the refused value.
            box->selectAll();
            return;
        }
}

QString ctlGeometryEditor::FormatLatLon(double lat, double lon)
{
    StdUnits2* c = m_sutCoordConverter;
    // Both halves are blanked first, so the new latitude is never paired with the longitude of the
    // point formatted before. The converter is shared by all calls and keeps the last point
    // afterwards.
    c->SetLatitude(c->BlankValue());
    c->SetLongitude(c->BlankValue());
    c->SetLatitude(lat);
    c->SetLongitude(lon);
    // Two-box notations give the latitude text, a space and the longitude text; in the others the
    // single text holds the whole position.
    if (c->IsTwoValuedDisplay(c->Units()))
        return c->Text2() + QLatin1Char(' ') + c->Text();
    return c->Text();
}
