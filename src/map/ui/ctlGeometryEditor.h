#pragma once
// The geometry editor: views and edits one location geometry (its type, its points as latitude
// and longitude in a grid, a circle's centre and radius) and the two symbols with which the map
// window draws the geometry and marks the current point. The coordinate field doubles as the
// read-out of the mouse position on the map, which the host pushes in with SetCoordinates.
#include <QList>
#include <QWidget>

#include "map/clsLocationGeometry.h"
#include "platform/mapkit/Symbol.h"

class FlexGrid;
class QComboBox;
class QLabel;
class QPushButton;
class StdUnits2;
class SymbolPicture;

class ctlGeometryEditor : public QWidget
{
    Q_OBJECT
public:
    explicit ctlGeometryEditor(QWidget* parent = nullptr);

    // The own type code (0 empty .. 5 polygon). Setting it starts an empty geometry of that type and
    // selects the type list's entry; the display is not rebuilt.
    int GeometryType() const;
    void SetGeometryType(int code);
    // The edited geometry itself (the host may change it in place and then call Refresh).
    LocationGeometryPtr Geometry();
    // Holds a copy of the geometry (nullptr: an empty one) and rebuilds the display.
    void SetGeometry(const LocationGeometryPtr& geometry);
    mapkit::GeometryPtr AltaGeometry();
    void SetAltaGeometry(const mapkit::GeometryPtr& geometry);
    void SetToolmodeGeometryType(int toolMode);
    QString Gml();
    void SetGml(const QString& text);
    bool PolyNonZero();
    // Rebuilds the display from the edited geometry (after the host changed it in place).
    void Refresh();

    // The current point as a kit point (x the longitude), nullptr when there is none.
    mapkit::GeometryPtr CurrentPoint();
    // The part of the current row, -1 when it holds no point.
    int GetCurrentPartIndex();

    mapkit::Symbol GeometrySymbol() const { return m_geometrySymbol; }
    void SetGeometrySymbol(const mapkit::Symbol& symbol) { m_geometrySymbol = symbol; }
    mapkit::Symbol LocatorSymbol() const { return m_locatorSymbol; }
    void SetLocatorSymbol(const mapkit::Symbol& symbol) { m_locatorSymbol = symbol; }

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    // The narrowest width (twips) the host gives the editor.
    static int MinimumWidth() { return 3255; }
    // At least MinimumWidth, and room for the symbol pictures, the type's label and its list side
    // by side in the editor's font; high enough for the type, coordinate and button rows.
    QSize minimumSizeHint() const override;

    // The coordinate field (decimal degrees); setting commits nothing.
    double Latitude() const;
    void SetLatitude(double value);
    double Longitude() const;
    void SetLongitude(double value);
    // The radius field becomes the distance (km) from the coordinate field's point to (lat, lon).
    void SetRadiusCoordinates(double lat, double lon);
    // The mouse position on the map: into the radius field while it is the active control, else
    // into the coordinate field.
    // False when a field holds the user's typing, which the pointer's position leaves alone.
    bool SetCoordinates(double lat, double lon);
    // Shows the current point again, dropping what was pushed or typed.
    void ResetCoordinates();
    // Commits the fields into the shown point and raises ApplyClicked.
    void DoApply();
    // Appends the parts of a polygon to an edited polygon; nothing for other kinds.
    void AddAltaGeometry(const mapkit::Geometry& geometry);
    // A copy of the geometry with one part replaced; the editor is not touched.
    LocationGeometryPtr CopyGeometryUpdatingPart(const clsLocationGeometry& geometry, int partIndex,
                                                 const mapkit::Geometry& newPart) const;
    // The clipboard format of geometry parts (0 when it could not be registered).
    int ClipboardFormat() const { return m_clipboardFormat; }

    // The display text of a coordinate pair in the coordinate field's units.
    QString FormatLatLon(double lat, double lon);

    // Child controls, for the host's focus and for tests.
    QComboBox* cboType() const { return m_cboType; }
    FlexGrid* grdPoints() const { return m_grdPoints; }
    StdUnits2* sutCoord() const { return m_sutCoord; }
    StdUnits2* sutRadius() const { return m_sutRadius; }
    QLabel* lblRadius() const { return m_lblRadius; }
    QPushButton* cmdAdd() const { return m_cmdAdd; }
    QPushButton* cmdInsert() const { return m_cmdInsert; }
    QPushButton* cmdDelete() const { return m_cmdDelete; }
    QPushButton* cmdPart() const { return m_cmdPart; }
    QPushButton* cmdApply() const { return m_cmdApply; }
    SymbolPicture* picGeometrySymbol() const { return m_picGeometrySymbol; }
    SymbolPicture* picLocatorSymbol() const { return m_picLocatorSymbol; }
    // Its controls in the order Tab walks them: the symbols, the type, the fields, the points, the
    // buttons.
    QList<QWidget*> TabStops() const;
    // Makes a point row current as a mouse press on it does.
    void ClickRow(int row);
    // Why a value typed into the coordinate or radius field cannot be taken (a latitude beyond
    // 90 degrees, a text the field does not read); "" when what the fields hold can be.
    QString TypedValueRefusal() const;
    // Tells the user why a typed value is not taken; True when it said so.
    bool RefuseTypedValue();
    // Puts the focus on the box whose typed text is refused.
    void FocusRefusedValue();

signals:
    void GeometryChanged();
    void CurrentPointChanged();
    void GeometryTypeChanged();
    void GeometrySymbolChanged();
    void LocatorSymbolChanged();
    void ApplyClicked();
    // Mouse moves over the editor and its fields, in twips of the host.
    void MouseMove(int button, int shift, float x, float y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class ctlGeometryEditorParts;
    void TypePicked(int code);
    void GeomToControl(const LocationGeometryPtr& geometry);
    void ShowPoint(int row);
    void ControlToGeom(bool force);
    void EnableButtons();
    bool IsPointRow(int row) const;
    int ShownRow() const { return m_shownRow; }
    void FillRow(int row);
    void FillVisibleRows();
    void LayoutControls();
    int ButtonWidth(const QPushButton* button, int designTwips) const;
    void DrawSymbols();
    void AddPoint();
    void InsertPoint();
    void DeletePoint();
    void GridMouseDown();
    void EditSymbol(bool locator);
    void PartCommand();
    void SelectType(int code);
    void EmitMouseMove(QWidget* child, QMouseEvent* event);
    int Px(double twips) const;
    double Twips(int pixels) const;

    LocationGeometryPtr m_geometry;
    mapkit::Symbol m_geometrySymbol;
    mapkit::Symbol m_locatorSymbol;
    bool m_readOnly = false;
    bool m_selectingType = false;
    int m_shownRow = 0;
    int m_clipboardFormat = 0;

    QComboBox* m_cboType = nullptr;
    FlexGrid* m_grdPoints = nullptr;
    StdUnits2* m_sutCoord = nullptr;
    StdUnits2* m_sutRadius = nullptr;
    StdUnits2* m_sutCoordConverter = nullptr;
    SymbolPicture* m_picGeometrySymbol = nullptr;
    SymbolPicture* m_picLocatorSymbol = nullptr;
    QLabel* m_lblType = nullptr;
    QLabel* m_lblCoord = nullptr;
    QLabel* m_lblRadius = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdInsert = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdPart = nullptr;
    QPushButton* m_cmdApply = nullptr;
};
