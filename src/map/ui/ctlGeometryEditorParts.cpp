// The geometry editor's part command: whole rings of a polygon added, deleted, copied to the
// clipboard and pasted from it (outside text: read through the GML reader and refused in words).
#include <QPushButton>

#include "controls/ui/StdUnits2.h"
#include "map/GeometryEditing.h"
#include "map/ui/ctlGeometryEditor.h"
#include "map/ui/frmGeometryPart.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"

// Commits pending typing, lets the user pick an action in a dialog, and applies it to the geometry
// and the grid side by side, so that rows and points match without a full rebuild. Adding and
// pasting change the edited geometry in place, while deleting puts a new one into m_geometry. The
// geometry is changed before ShowPoint is called, because that looks the row up in it. A cancelled
// dialog leaves the action empty, so no branch runs.
void ctlGeometryEditor::PartCommand()
{
    ControlToGeom(false);
    QString action;
    {
        frmGeometryPart dialog(this);
        dialog.EnableAction(QStringLiteral("Delete"), AltaGeometry()->PartCount() > 1);
        dialog.EnableAction(QStringLiteral("Paste"), m_clipboardFormat != 0 && Clipboard::HasFormat(m_clipboardFormat));
        Dialogs().RunModal(&dialog);
        if (!dialog.Canceled())
            action = dialog.Action();
    }
    bool changed = false;
    FlexGrid* grid = m_grdPoints;
    const mapkit::GeometryPtr edited = AltaGeometry();
    // The closing row of the geometry's last part is hidden; a new part makes it an earlier one.
    const int formerLast = grid->Rows() - 1;
    if (action == QLatin1String("Add")) {
        grid->SetRowHidden(formerLast, false);
        // With two rings of 4 points, row 8 belongs to part 2, so the new ring becomes part 3 in
        // rows 9 to 12. Its four equal points stand for three corners and the closing point.
        const int part = GeometryEditing::RowToPartPoint(*edited, grid->Rows() - 1).part + 1;
        auto ring = mapkit::Geometry::New(mapkit::atPolygon);
        for (int i = 0; i < 4; ++i) {
            ring->AddPoint(0, 0);
            grid->AddItem(QString::number(part) + QLatin1Char('\t') + FormatLatLon(0, 0));
        }
        edited->AddPart(*ring);
        grid->SetColHidden(0, false);
        grid->SetRow(grid->Rows() - 1);
        grid->ShowCell(grid->Row(), 1);
        ShowPoint(grid->Row());
        m_sutCoord->setFocus();
        changed = true;
    } else if (action == QLatin1String("Delete")) {
        const int current = grid->Row();
        const int first = GeometryEditing::FirstRowOfPart(*edited, current);
        if (IsPointRow(first)) {
            const int part = GeometryEditing::RowToPartPoint(*edited, first).part;
            const int last = GeometryEditing::LastRowOfPart(*edited, current);
            // From the bottom up, so that the rows still to be removed keep their numbers.
            for (int r = last; r >= first; --r)
                grid->RemoveItem(r);
            // Later parts move down by one, so 3 becomes 2. Rows not yet filled have no number
            // here; FillRow takes theirs from the geometry later.
            for (int r = first; r < grid->Rows(); ++r) {
                const QString number = grid->TextMatrix(r, 0);
                if (!number.isEmpty())
                    grid->SetTextMatrix(r, 0, QString::number(number.toInt() - 1));
            }
            m_geometry = GeometryEditing::CopyGeometryDeletingPart(*m_geometry, part);
            grid->SetRow(IsPointRow(first) ? first : grid->Rows() - 1);
            // Asked anew, because edited still points to the geometry from before the deletion.
            grid->SetColHidden(0, AltaGeometry()->PartCount() < 2);
            ShowPoint(grid->Row());
            changed = true;
        }
    } else if (action == QLatin1String("Copy")) {
        const int first = GeometryEditing::FirstRowOfPart(*edited, grid->Row());
        if (IsPointRow(first)) {
            const int part = GeometryEditing::RowToPartPoint(*edited, first).part;
            Clipboard::SetText(GeometryEditing::PartToGml(*m_geometry, part), m_clipboardFormat);
            // The map redraws on a copy too.
            changed = true;
        }
    } else if (action == QLatin1String("Paste")) {
        QString error;
        const LocationGeometryPtr pasted =
            GeometryEditing::PartFromGml(Clipboard::GetText(m_clipboardFormat), error);
        // A refused text leaves the geometry and the grid untouched.
        if (!error.isEmpty()) {
            Dialogs().MsgBox(error, vbOKOnly | vbExclamation);
        } else {
            const mapkit::Geometry& ring = *pasted->AltaGeometry();
            edited->AddPart(ring);
            grid->SetRowHidden(formerLast, false);
            // The new rows start without text; ShowCell scrolls to the last one before
            // FillVisibleRows fills those in view.
            grid->SetRows(grid->Rows() + ring.PointCount());
            grid->SetColHidden(0, false);
            grid->SetRow(grid->Rows() - 1);
            ShowPoint(grid->Row());
            grid->ShowCell(grid->Row(), 1);
            FillVisibleRows();
            m_sutCoord->setFocus();
            changed = true;
        }
    }
    EnableButtons();
    if (changed)
        emit GeometryChanged();
}
