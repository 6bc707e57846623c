// The geometry editor's members and its editing rules: the display rebuilt from the geometry,
// the typed coordinate committed into the shown point, and "Add", "Ins" and "Del".
#include <cmath>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "controls/ui/StdUnits2.h"
#include "map/GeometryEditing.h"
#include "map/ui/ctlGeometryEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"

using GeometryEditing::PartPoint;

// Keeps one edited geometry, a grid with a row per point and the entry fields in step.
// SetGeometry, SetGml and Refresh go through GeomToControl, which rebuilds the display; ShowPoint
// loads one row's point into the fields and remembers the row in m_shownRow, and ControlToGeom
// writes the fields back into that point. Code that moves to another row or shifts row numbers
// therefore runs ControlToGeom first, and ShowPoint and EnableButtons afterwards. Parts, points
// and point rows count from 1; row 0 is the header and, in m_shownRow, means that no point is
// shown.
int ctlGeometryEditor::GeometryType() const
{
    return m_geometry ? m_geometry->GeometryType() : clsLocationGeometry::Empty;
}

void ctlGeometryEditor::SetGeometryType(int code)
{
    Geometry()->GeometryType(code);
    SelectType(code);
}

// Creates an empty geometry on first use, so the result is never null and code that has gone
// through it, or through AltaGeometry(), may use m_geometry directly. The pointer is shared: what
// the caller changes in place changes the editor's own geometry.
LocationGeometryPtr ctlGeometryEditor::Geometry()
{
    if (!m_geometry)
        m_geometry = std::make_shared<clsLocationGeometry>();
    return m_geometry;
}

void ctlGeometryEditor::SetGeometry(const LocationGeometryPtr& geometry)
{
    // The clone keeps the caller's object apart from later edits; GeomToControl itself adopts the
    // pointer it gets.
    GeomToControl(geometry ? geometry->Clone() : std::make_shared<clsLocationGeometry>());
}

mapkit::GeometryPtr ctlGeometryEditor::AltaGeometry()
{
    return Geometry()->AltaGeometry();
}

void ctlGeometryEditor::SetAltaGeometry(const mapkit::GeometryPtr& geometry)
{
    Geometry()->AltaGeometry(geometry);
    GeomToControl(m_geometry);
}

void ctlGeometryEditor::SetToolmodeGeometryType(int toolMode)
{
    // Only the geometry changes here; the type list and the grid stay as they were until
    // GeomToControl runs.
    Geometry()->ToolmodeGeometryType(toolMode);
}

QString ctlGeometryEditor::Gml()
{
    return Geometry()->Gml();
}

void ctlGeometryEditor::SetGml(const QString& text)
{
    try {
        Geometry()->Gml(text);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QString::fromStdString(e.what()), vbOKOnly,
                         QStringLiteral("Error in module ctlGeometryEditor.Gml"));
    }
    // Runs after a failed read too, so that the display shows whatever geometry the editor then
    // holds.
    GeomToControl(m_geometry);
}

bool ctlGeometryEditor::PolyNonZero()
{
    return Geometry()->PolyNonZero();
}

void ctlGeometryEditor::Refresh()
{
    GeomToControl(Geometry());
}

// Reads the grid's current row from the geometry, so typing not yet committed is not in the
// result.
mapkit::GeometryPtr ctlGeometryEditor::CurrentPoint()
{
    const PartPoint pp = GeometryEditing::RowToPartPoint(*AltaGeometry(), m_grdPoints->Row());
    if (pp.point <= 0)
        return nullptr;
    double lat = 0;
    double lon = 0;
    m_geometry->ExtractPointFromGeometry(pp.part, pp.point, lat, lon);
    auto point = mapkit::Geometry::New(mapkit::atPoint);
    // Kit points take the longitude as X: latitude 45, longitude -100 becomes X -100, Y 45.
    point->SetX(lon);
    point->SetY(lat);
    return point;
}

int ctlGeometryEditor::GetCurrentPartIndex()
{
    const int row = m_grdPoints->Row();
    if (!IsPointRow(row))
        return -1;
    return GeometryEditing::RowToPartPoint(*AltaGeometry(), row).part;
}

void ctlGeometryEditor::SetReadOnly(bool readOnly)
{
    // Remembered because GeomToControl enables the fields anew and EnableButtons needs it to work
    // out the buttons.
    m_readOnly = readOnly;
    m_cboType->setEnabled(!readOnly);
    m_sutCoord->SetEnabled(!readOnly);
    m_sutRadius->SetEnabled(!readOnly);
}

double ctlGeometryEditor::Latitude() const
{
    // The field holds a pair: Value2() is the latitude, Value() the longitude.
    return m_sutCoord->Value2();
}

void ctlGeometryEditor::SetLatitude(double value)
{
    m_sutCoord->SetLatitude(value);
}

double ctlGeometryEditor::Longitude() const
{
    return m_sutCoord->Value();
}

void ctlGeometryEditor::SetLongitude(double value)
{
    m_sutCoord->SetLongitude(value);
}

void ctlGeometryEditor::SetRadiusCoordinates(double lat, double lon)
{
    m_sutRadius->SetValue(GeometryEditing::DistanceKm(Latitude(), Longitude(), lat, lon));
}

bool ctlGeometryEditor::SetCoordinates(double lat, double lon)
{
    // The pointer's position shows in the fields as it moves over the map, but never over what
    // the user types there.
    QWidget* focus = focusWidget();
    // focusWidget() gives the child of this editor that last took the focus. The focus may sit on
    // a widget inside the radius field, hence the ancestor test.
    if (focus && (focus == m_sutRadius || m_sutRadius->isAncestorOf(focus))) {
        if (m_sutRadius->HasTypedEdit())
            return false;
        SetRadiusCoordinates(lat, lon);
        return true;
    }
    if (m_sutCoord->HasTypedEdit())
        return false;
    m_sutCoord->SetLatitude(lat);
    m_sutCoord->SetLongitude(lon);
    return true;
}

void ctlGeometryEditor::ResetCoordinates()
{
    ShowPoint(m_grdPoints->Row());
}

void ctlGeometryEditor::DoApply()
{
    // A typed value the field refuses is not applied: the user is told why and goes back to it,
    // the typing kept.
    if (RefuseTypedValue()) {
        FocusRefusedValue();
        return;
    }
    // A position pushed in from the map beyond a pole (the view runs on past 90 degrees) is no
    // place for a point.
    if (IsPointRow(m_shownRow) && std::fabs(Latitude()) > 90) {
        Dialogs().MsgBox(QStringLiteral("The position clicked lies beyond the pole (latitude %1): a latitude lies "
                                        "between 90 S and 90 N.  The point keeps its coordinates.")
                             .arg(Latitude(), 0, 'f', 4),
                         vbOKOnly | vbExclamation);
        ShowPoint(m_grdPoints->Row());
        return;
    }
    // Forced, so that a position pushed in from the map is written even if neither field reports a
    // change by the user.
    ControlToGeom(true);
    emit ApplyClicked();
}

void ctlGeometryEditor::AddAltaGeometry(const mapkit::Geometry& geometry)
{
    const mapkit::GeometryPtr edited = AltaGeometry();
    if (edited->Type() != geometry.Type() || geometry.Type() != mapkit::atPolygon)
        return;
    // The parts go into the edited geometry in place, so the grid has to be rebuilt afterwards for
    // its rows to match.
    for (int i = 1; i <= geometry.PartCount(); ++i)
        edited->AddPart(*geometry.Part(i));
    GeomToControl(m_geometry);
}

LocationGeometryPtr ctlGeometryEditor::CopyGeometryUpdatingPart(const clsLocationGeometry& geometry, int partIndex,
                                                                const mapkit::Geometry& newPart) const
{
    return GeometryEditing::CopyGeometryUpdatingPart(geometry, partIndex, newPart);
}

void ctlGeometryEditor::SelectType(int code)
{
    // setCurrentIndex emits the list's change signals before it returns; the flag marks that span
    // as a selection made by code.
    m_selectingType = true;
    m_cboType->setCurrentIndex(code);
    m_selectingType = false;
}

// Drops the former geometry for the default one of the picked type. The signal comes last, when
// the host already finds the new geometry in place.
void ctlGeometryEditor::TypePicked(int code)
{
    const LocationGeometryPtr fresh = GeometryEditing::DefaultGeometryOfType(code);
    if (code == clsLocationGeometry::LinearRing)
        Dialogs().MsgBox(QStringLiteral("When selecting a polygon shape, you must enter at least 3 lat and long points "
                                        "to pass as a valid certification. The last point will be the same as the first. "),
                         vbOKOnly | vbInformation, QStringLiteral("Information Notice"));
    GeomToControl(fresh);
    emit GeometryTypeChanged();
}

bool ctlGeometryEditor::IsPointRow(int row) const
{
    return row >= 1 && row < m_grdPoints->Rows();
}

// Adopts the pointer without copying it and rebuilds the display in order: the rows, then the
// fields for the current row, then the buttons, which depend on that row.
void ctlGeometryEditor::GeomToControl(const LocationGeometryPtr& geometry)
{
    try {
        m_geometry = geometry ? geometry : std::make_shared<clsLocationGeometry>();
        const int type = m_geometry->GeometryType();
        const mapkit::Geometry& g = *m_geometry->AltaGeometry();
        SelectType(type);
        m_grdPoints->SetRedraw(false);
        // Cut down to the header first, so that the rows added below start without text; FillRow
        // takes a row with text as done and would leave old coordinates standing.
        m_grdPoints->SetRows(1);
        for (int c = 0; c < 2; ++c)
            m_grdPoints->SetColHidden(c, c == 0);
        bool gridShown = true;
        switch (type) {
        case clsLocationGeometry::Empty:
            gridShown = false;
            m_grdPoints->SetRow(0);
            break;
        case clsLocationGeometry::Circle:
            gridShown = false;
            // One row for the centre although the grid is hidden: ShowPoint and ControlToGeom need
            // a point row to work from.
            m_grdPoints->SetRows(2);
            break;
        case clsLocationGeometry::Box:
            m_grdPoints->SetRows(3);
            break;
        default:
            // A ring of 4 points gives 5 rows, the header and rows 1 to 4, the last being the
            // closing point.
            m_grdPoints->SetRows(1 + g.PointCount());
            break;
        }
        for (int r = 1; r < m_grdPoints->Rows(); ++r)
            m_grdPoints->SetRowHidden(r, false);
        m_grdPoints->SetColHidden(0, g.PartCount() <= 1);
        if (type != clsLocationGeometry::Empty && m_grdPoints->Rows() > 1)
            m_grdPoints->SetRow(1);
        // Shown or hidden only while it draws: a grid hidden with its drawing off left its
        // picture on the screen.
        m_grdPoints->SetRedraw(true);
        m_grdPoints->setVisible(gridShown);
        m_sutRadius->setVisible(type == clsLocationGeometry::Circle);
        if (gridShown) {
            // At most 21 rows get their text here; FillVisibleRows fills others when they come
            // into view. With 100 points and the top row at 1, rows 1 to 21 and row 100 are
            // filled.
            const int top = std::max(1, m_grdPoints->TopRow());
            for (int r = top; r <= top + 20 && r < m_grdPoints->Rows(); ++r)
                FillRow(r);
            // The closing point of the last ring is hidden from the start.
            FillRow(m_grdPoints->Rows() - 1);
            m_grdPoints->ShowCell(m_grdPoints->Row(), 1);
        }
        ShowPoint(m_grdPoints->Row());
        m_sutCoord->SetEnabled(!m_readOnly);
        m_sutRadius->SetEnabled(!m_readOnly);
        // isVisibleTo(this) tells whether the field would show together with the editor;
        // isVisible() would be false while the editor itself is not yet on the screen.
        m_lblRadius->setVisible(m_sutRadius->isVisibleTo(this));
        EnableButtons();
        LayoutControls();
        DrawSymbols();
        update();
    } catch (const std::exception& e) {
        // The failure may have come while drawing was off, and the grid would otherwise stay
        // frozen.
        m_grdPoints->SetRedraw(true);
        Dialogs().MsgBox(QString::fromStdString(e.what()), vbOKOnly,
                         QStringLiteral("Error in module ctlGeometryEditor.GeomToControl"));
    }
}

// Fills a row only while its coordinate cell is empty, so code that changes a point has to rewrite
// the cell itself, as ControlToGeom does.
void ctlGeometryEditor::FillRow(int row)
{
    if (!IsPointRow(row) || !m_grdPoints->TextMatrix(row, 1).isEmpty())
        return;
    const PartPoint pp = GeometryEditing::RowToPartPoint(*AltaGeometry(), row);
    if (pp.point <= 0) {
        m_grdPoints->SetTextMatrix(row, 0, QString());
        m_grdPoints->SetTextMatrix(row, 1, QString());
        return;
    }
    double lat = 0;
    double lon = 0;
    m_geometry->ExtractPointFromGeometry(pp.part, pp.point, lat, lon);
    m_grdPoints->SetTextMatrix(row, 0, QString::number(pp.part));
    m_grdPoints->SetTextMatrix(row, 1, FormatLatLon(lat, lon));
    // Hides only the geometry's very last point. With rings of 4 and 5 points that is row 9, while
    // row 4, which closes the first ring, is left visible.
    if (row == AltaGeometry()->PointCount() && GeometryType() == clsLocationGeometry::LinearRing)
        m_grdPoints->SetRowHidden(row, true);
}

void ctlGeometryEditor::FillVisibleRows()
{
    if (!m_grdPoints->isVisibleTo(this))
        return;
    const int top = std::max(1, m_grdPoints->TopRow());
    // Fills one row beyond the visible ones, within the grid: top 10 and bottom 18 give rows 10 to
    // 19.
    const int bottom = std::min(m_grdPoints->Rows() - 1, std::max(top, m_grdPoints->BottomRow()) + 1);
    for (int r = top; r <= bottom; ++r)
        FillRow(r);
}

// Does not select the row in the grid; callers do that first. A row without a point leaves the
// fields as they are and sets m_shownRow to 0, which makes ControlToGeom do nothing.
void ctlGeometryEditor::ShowPoint(int row)
{
    const PartPoint pp = GeometryEditing::RowToPartPoint(*AltaGeometry(), row);
    if (pp.point <= 0) {
        m_shownRow = 0;
        return;
    }
    switch (GeometryType()) {
    case clsLocationGeometry::Empty:
        m_sutCoord->SetLatitude(m_sutCoord->BlankValue());
        m_sutCoord->SetLongitude(m_sutCoord->BlankValue());
        break;
    case clsLocationGeometry::Circle: {
        double lat = 0;
        double lon = 0;
        m_geometry->ExtractPointFromGeometry(1, 1, lat, lon);
        m_sutCoord->SetLatitude(lat);
        m_sutCoord->SetLongitude(lon);
        m_sutRadius->SetValue(GeometryEditing::CircleRadiusKm(*m_geometry));
        break;
    }
    default: {
        double lat = 0;
        double lon = 0;
        m_geometry->ExtractPointFromGeometry(pp.part, pp.point, lat, lon);
        m_sutCoord->SetLatitude(lat);
        m_sutCoord->SetLongitude(lon);
    }
    }
    m_shownRow = row;
    // Values just loaded are not typing; with the marks left set, the next ControlToGeom(false)
    // would commit them as an edit.
    m_sutCoord->SetUserChanged(false);
    m_sutRadius->SetUserChanged(false);
}

// Writes to m_shownRow and not to the grid's current row, because the fields belong to the point
// last shown. Without force it acts only when the user changed one of the fields.
void ctlGeometryEditor::ControlToGeom(bool force)
{
    if (!force && !m_sutRadius->UserChanged() && !m_sutCoord->UserChanged())
        return;
    const int row = m_shownRow;
    if (!IsPointRow(row))
        return;
    const mapkit::Geometry& before = *AltaGeometry();
    const PartPoint pp = GeometryEditing::RowToPartPoint(before, row);
    if (pp.point <= 0)
        return;
    const double lat = Latitude();
    const double lon = Longitude();
    const int type = GeometryType();
    // Both rows are worked out before m_geometry is replaced, since before refers to the old
    // geometry.
    const int first = GeometryEditing::FirstRowOfPart(before, row);
    const int last = GeometryEditing::LastRowOfPart(before, row);
    m_geometry = GeometryEditing::SetPointCoordinates(m_geometry, pp.part, pp.point, lat, lon,
                                                      type == clsLocationGeometry::Circle ? m_sutRadius->Value() : 0);
    const bool gridShown = m_grdPoints->isVisibleTo(this);
    // In a single ring of 4 points a commit to row 1 also writes row 4, and the other way round;
    // this keeps the ring closed.
    if (type == clsLocationGeometry::LinearRing && first != last && (row == first || row == last)) {
        // The first and the closing point of a ring move together.
        const int other = row == first ? last : first;
        const PartPoint op = GeometryEditing::RowToPartPoint(*AltaGeometry(), other);
        m_geometry = GeometryEditing::SetPointCoordinates(m_geometry, op.part, op.point, lat, lon, 0);
        if (gridShown)
            m_grdPoints->SetTextMatrix(other, 1, FormatLatLon(lat, lon));
    }
    if (gridShown) {
        m_grdPoints->SetTextMatrix(row, 1, FormatLatLon(lat, lon));
        m_grdPoints->SetTextMatrix(row, 0, QString::number(pp.part));
    }
    m_sutCoord->SetUserChanged(false);
    m_sutRadius->SetUserChanged(false);
}

void ctlGeometryEditor::EnableButtons()
{
    const GeometryEditing::EditButtons b =
        GeometryEditing::EnabledButtons(*Geometry(), m_grdPoints->Row(), m_readOnly);
    m_cmdAdd->setEnabled(b.add);
    m_cmdInsert->setEnabled(b.insert);
    m_cmdDelete->setEnabled(b.remove);
    m_cmdPart->setEnabled(b.part);
    m_cmdApply->setEnabled(b.apply);
}

// Typing is committed first, before the insertion shifts the rows below. The new point starts at
// 0, 0 and becomes the shown one, with the focus in the coordinate field for its real position.
void ctlGeometryEditor::AddPoint()
{
    ControlToGeom(false);
    const int current = m_grdPoints->Row();
    const PartPoint pp = GeometryEditing::RowToPartPoint(*AltaGeometry(), current);
    if (pp.point <= 0)
        return;
    int newRow = 0;
    if (GeometryType() == clsLocationGeometry::LinearRing) {
        // A ring's new point goes before its closing point.
        newRow = GeometryEditing::LastRowOfPart(*AltaGeometry(), current);
        const int n = AltaGeometry()->PartPointCount(pp.part);
        // Position n is the closing point's, which moves to n + 1: a single ring of 4 points gets
        // the new point in row 4, and the closing one goes to row 5.
        m_geometry = GeometryEditing::CopyGeometryInsertingPoint(*m_geometry, pp.part, n, 0, 0);
    } else {
        newRow = current + 1;
        m_geometry = GeometryEditing::CopyGeometryInsertingPoint(*m_geometry, pp.part, pp.point + 1, 0, 0);
    }
    m_grdPoints->AddItem(QString::number(pp.part) + QLatin1Char('\t') + FormatLatLon(0, 0), newRow);
    m_grdPoints->SetRow(newRow);
    m_grdPoints->ShowCell(newRow, 1);
    ShowPoint(newRow);
    EnableButtons();
    m_sutCoord->setFocus();
    emit GeometryChanged();
}

void ctlGeometryEditor::InsertPoint()
{
    ControlToGeom(false);
    const int current = m_grdPoints->Row();
    const PartPoint pp = GeometryEditing::RowToPartPoint(*AltaGeometry(), current);
    if (pp.point <= 0)
        return;
    // The new point takes the current one's number and row: inserting at row 3 moves the old point
    // to row 4.
    m_geometry = GeometryEditing::CopyGeometryInsertingPoint(*m_geometry, pp.part, pp.point, 0, 0);
    m_grdPoints->AddItem(QString::number(pp.part) + QLatin1Char('\t') + FormatLatLon(0, 0), current);
    m_grdPoints->SetRow(current);
    m_grdPoints->ShowCell(current, 1);
    ShowPoint(current);
    EnableButtons();
    m_sutCoord->setFocus();
    emit GeometryChanged();
}

void ctlGeometryEditor::DeletePoint()
{
    ControlToGeom(false);
    const int current = m_grdPoints->Row();
    const PartPoint pp = GeometryEditing::RowToPartPoint(*AltaGeometry(), current);
    if (pp.point <= 0)
        return;
    m_geometry = GeometryEditing::CopyGeometryDeletingPoint(*m_geometry, pp.part, pp.point);
    m_grdPoints->RemoveItem(current);
    // The next point slides into the deleted row. Of 5 points, deleting row 2 stays on row 2,
    // while deleting row 5 steps back to row 4.
    const int row = std::min(current, m_grdPoints->Rows() - 1);
    m_grdPoints->SetRow(row);
    m_grdPoints->ShowCell(row, 1);
    ShowPoint(row);
    EnableButtons();
    emit GeometryChanged();
}

void ctlGeometryEditor::GridMouseDown()
{
    ClickRow(m_grdPoints->MouseRow());
}

void ctlGeometryEditor::ClickRow(int row)
{
    // A value typed into the coordinate field belongs to the point shown so far; one the field
    // refuses is said, then put back.
    RefuseTypedValue();
    m_sutCoord->SimulateLostFocus();
    // Has to come before ShowPoint, which overwrites the fields and moves m_shownRow to the
    // clicked row.
    if (m_sutCoord->UserChanged())
        ControlToGeom(false);
    // A click outside the point rows has still committed the typing, but it moves nothing and
    // raises no signal.
    if (!IsPointRow(row))
        return;
    m_grdPoints->SetRow(row);
    m_grdPoints->ShowCell(row, 1);
    ShowPoint(row);
    EnableButtons();
    emit CurrentPointChanged();
}
