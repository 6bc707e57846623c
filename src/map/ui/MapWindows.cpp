/*
 * Connects the map window to the parts of the program that open it. Install places functions and
 * objects in the hooks of the main window, query builder, legend, add-location dialog and record
 * tree. Most of the openers follow one path: make the form, set its mode and data, let
 * ShowMapWindow run it, then read the result if it was not cancelled. The mode decides whether a
 * location is shown, edited, picked or drawn as a query area.
 */
#include "map/ui/MapWindows.h"

#include "dictionary/clsDD_Dsp.h"
#include "map/GeometryRepair.h"
#include "map/MapLocationStore.h"
#include "map/MapGeometryLink.h"
#include "map/modRuroDozUtilities.h"
#include "map/ui/frmMissingGeomList.h"
#include "map/ui/AddLocationMapOpeners.h"
#include "map/ui/ctlRuroDozLegend.h"
#include "map/ui/frmRuroDoz.h"
#include "map/ui/frmSymbolProperties.h"
#include "platform/core/VbError.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "query/clsGeoselectData.h"
#include "query/ui/QueryMapSelection.h"
#include "query/ui/frmQuery.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shell/clsAccessRights.h"
#include "shell/clsFormMgr.h"
#include "shell/DictionaryUnitsLink.h"
#include "shell/clsActionMgr.h"
#include "shell/ui/MDIFrmMain.h"
#include "tree/TreeRecordServices.h"
#include "tree/ui/frmTreeView.h"

namespace MapWindows {

namespace {

// The record tree's store brings a changed location's feature along, inside its transaction.
class MapTreeRecordServices : public TreeRecordServices
{
public:
    void UpdateLocationFeature(const RecordsetPtr& record, const QString& field, const Variant& value) override
    {
        modRuroDozUtilities::UpdateLocationRecord(record, field, value, QString());
    }
};

// The map window's announcements go out on the main window's command bus.
class MapActionBus : public ActionBroadcaster
{
public:
    explicit MapActionBus(clsActionMgr* actions) : m_actions(actions) {}
    void Broadcast(const QString& action, const QString& info1, const QString& info2) override
    {
        // Without an action manager the announcement is dropped.
        if (m_actions)
            m_actions->DoClick(action, Variant(info1), Variant(info2));
    }

private:
    // Not owned; it has to outlive this object. It may be null, as the add-location request's
    // pointer is by default.
    clsActionMgr* m_actions;
};

// Sets the window up and shows it modally; False (after the message) when the set-up failed.
bool ShowMapWindow(frmRuroDoz& form, CWaitCursor& wait)
{
    try {
        // Runs after the caller has set mode, connection and dictionary. A failure ends here with
        // a message, so callers need no handler of their own for it.
        form.Setup();
    } catch (const std::exception& e) {
        // The wait cursor is taken off before the message box, and likewise before the modal
        // window below, as both wait for the user.
        wait.Restore();
        Dialogs().MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Error in module frmRuroDoz.Setup"));
        return false;
    }
    wait.Restore();
    Dialogs().RunModal(&form);
    // True says only that the window was shown. Callers ask Canceled() separately.
    return true;
}

// The query builder draws a geographic condition on the map: a new one, or the one it holds.
class MapQuerySelector : public QueryMapSelector
{
public:
    bool EditSelection(QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd,
                       clsGeoselectData& selection) override
    {
        CWaitCursor wait;
        frmRuroDoz form(parent);
        // A condition that already holds a geometry is being changed; an empty one is new and
        // starts without preset layers or area.
        const bool change = !selection.Geometry.isEmpty();
        form.SetMode(MapLocationStore::ModeQuery);
        form.SetLogicalRecordName(QStringLiteral("Location"));
        form.SetConnection(connection);
        form.SetDD_Dsp(dd);
        if (change) {
            form.SetSelectableLayers(selection.Layers);
            try {
                form.SetToolGeomGml(selection.Geometry);
            } catch (const std::exception&) {
                form.SetToolGeomGml(QString());   // a condition whose area cannot be read is drawn anew
            }
        }
        // The selection is written only past this point, so a failed set-up or a cancel leaves the
        // caller's condition as it was.
        if (!ShowMapWindow(form, wait) || form.Canceled())
            return false;
        selection.Layers = form.SelectableLayers();
        selection.Geometry = form.ToolGeomGml();
        // Used only to put the drawn geometry into words; it is not shown here.
        frmUnitsConverter converter;
        selection.GeometryDescription = converter.GeometryToDisplayString(MapGeometryLink::GeometryInfoOf(*form.ToolGeom()));
        return true;
    }
};

MapGeometryLink& MapLink()
{
    // A single link that lives until the program ends, so the pointer that DictionaryMade hands to
    // each dictionary stays valid.
    static MapGeometryLink link;
    return link;
}

}  // namespace

// Opens the map for a record. The window starts in display mode and is raised to edit mode only
// for a single location the user may change. With a query form in front, its selected records are
// shown; otherwise the one record named by sqlKey.
void ShowRecordOnMap(MDIFrmMain& main, const QString& entity, const QString& sqlKey)
{
    clsDD_Dsp* dd = main.DD_Dsp();
    if (!dd)
        return;
    CWaitCursor wait;
    const QString name = dd->EntityToLogicalRecordName(entity);
    // Only these two kinds of record are shown on the map; for others the call does nothing.
    if (name != QLatin1String("Certification") && name != QLatin1String("Location"))
        return;
    // Declared before the form, so it is destroyed after the form that holds its address.
    MapActionBus actions(main.ActionMgr());
    frmRuroDoz form(&main);
    form.SetMode(MapLocationStore::ModeDisplay);
    form.SetLogicalRecordName(name);
    form.SetConnection(main.Connection());
    form.SetDD_Dsp(dd);
    form.SetActionMgr(&actions);
    form.SetAccessRights(main.AccessRights());
    form.SetAllowTopSecret(main.AllowTopSecret());
    const bool certifier = main.AccessRights() && main.AccessRights()->IsCertifier();
    // Anyone edits a location not yet approved; an approved one only a certifier.
    const auto editable = [&](const RecordsetPtr& row) {
        if (certifier)
            return true;
        // A missing or empty row is not editable. The text is compared exactly, so a value in
        // another letter case does not count as approved.
        return row && !row->IsEOF() && NzStr(row->Fields(QStringLiteral("Approved")).Value()) != QLatin1String("Approved");
    };
    // Without a form manager, or with another kind of form in front, the result is null and sqlKey
    // is used instead.
    auto* query = dynamic_cast<frmQuery*>(main.FormMgr() ? main.FormMgr()->CurrentForm() : nullptr);
    RecordsetPtr records;
    if (query) {
        records = query->SelectedLogicalRecords();
        const bool single = records && records->RecordCount() == 1;
        if (single && name == QLatin1String("Location")) {
            // The check below reads the current row, so the cursor has to stand on the one record
            // first.
            records->MoveFirst();
            if (editable(records)) {
                form.SetMode(MapLocationStore::ModeEdit);
                form.SetLogicalRecordSqlKey(sqlKey);
            }
        }
        // Tests the mode and not the record count, so a single approved location opened by someone
        // who is no certifier is still shown, as a selection.
        if (form.Mode() != MapLocationStore::ModeEdit)
            form.SetSelectedLogicalRecords(records);
    } else {
        form.SetLogicalRecordSqlKey(sqlKey);
        // For a certifier the record is not fetched, as the answer is already known.
        if (name == QLatin1String("Location") &&
            (certifier || editable(dd->GetLogicalRecordBySqlKey(sqlKey, name, main.Connection(), false))))
            form.SetMode(MapLocationStore::ModeEdit);
    }
    ShowMapWindow(form, wait);
    // The recordset was handed to the window, so it is closed only after the window has been left.
    if (records)
        records->Close();
}

// The legend's symbols are edited in the symbol dialog.
bool EditLegendSymbol(QWidget* parent, const ctlRuroDozLegend::SymbolRequest& request, mapkit::Symbol& symbol,
                      double* opacity)
{
    frmSymbolProperties dialog(parent);
    // The dialog is given a copy, so a cancel leaves the caller's symbol untouched.
    std::optional<mapkit::Symbol> edited = symbol;
    dialog.InitSymbolForm(request.layerType, request.geometryType, edited, request.nullSymbol, request.font);
    // A null opacity means the request has none: the dialog's opacity control is disabled and
    // nothing is written back.
    if (opacity)
        dialog.SetOpacity(*opacity);
    dialog.SetOpacityEnabled(opacity != nullptr);
    Dialogs().RunModal(&dialog);
    if (dialog.Canceled())
        return false;
    // When the dialog returns no symbol, the old one stays, yet the opacity is still taken and the
    // edit counts as done.
    if (const std::optional<mapkit::Symbol> result = dialog.GetSymbol())
        symbol = *result;
    if (opacity)
        *opacity = dialog.Opacity();
    return true;
}

// The add-location dialog's map: a Location picked (mode 5), or one's layer and geometry changed
// (mode 4).
QString PickForAddLocation(const AddLocationMapOpeners::Request& request)
{
    CWaitCursor wait;
    frmRuroDoz form(request.parent);
    form.SetMode(MapLocationStore::ModePickOnly);
    form.SetLogicalRecordName(QStringLiteral("Location"));
    form.SetConnection(request.connection);
    form.SetDD_Dsp(request.dd);
    form.SetAllowTopSecret(false);
    // A failed set-up and a cancel both give an empty key, so the caller sees no pick in either
    // case.
    if (!ShowMapWindow(form, wait) || form.Canceled())
        return QString();
    return form.LogicalRecordSqlKey();
}

bool EditForAddLocation(const AddLocationMapOpeners::Request& request)
{
    CWaitCursor wait;
    // Declared before the form for the same lifetime reason as in ShowRecordOnMap.
    MapActionBus actions(request.actions);
    frmRuroDoz form(request.parent);
    form.SetMode(MapLocationStore::ModeEdit);
    form.SetLogicalRecordName(QStringLiteral("Location"));
    form.SetLogicalRecordSqlKey(request.locationSqlKey);
    form.SetConnection(request.connection);
    form.SetDD_Dsp(request.dd);
    form.SetActionMgr(&actions);
    form.SetAllowTopSecret(false);
    // The window is asked about a cancel only if it was shown, so a failed set-up also gives
    // False.
    return ShowMapWindow(form, wait) && !form.Canceled();
}

QueryMapSelector& QuerySelector()
{
    // Static because Install hands out its address for later use.
    static MapQuerySelector selector;
    return selector;
}

// Lets the tree pick a location or make one from a drawn shape. The second member of the result is
// true only when a new Location row was created.
frmTreeView::MapLocationPick PickLocationOnMap(QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd,
                                               bool allowTopSecret)
{
    CWaitCursor wait;
    frmRuroDoz form(parent);
    form.SetMode(MapLocationStore::ModePick);
    form.SetLogicalRecordName(QStringLiteral("Location"));
    form.SetConnection(connection);
    form.SetDD_Dsp(dd);
    form.SetAllowTopSecret(allowTopSecret);
    if (!ShowMapWindow(form, wait) || form.Canceled())
        return {};
    // The form was opened in ModePick, so ModeCreate here means that the mode changed while the
    // window was open. In any other mode the key is that of an existing location.
    if (form.Mode() != MapLocationStore::ModeCreate)
        return {form.LogicalRecordSqlKey(), false};
    try {
        // Throws on failure and gives an empty key for an empty layer name. The handler below
        // turns the first into a message and an empty pick, the second is reported as not created.
        const QString key = modRuroDozUtilities::CreateLocationRecordFromGeometry(form.LocationLayerName(),
                                                                                  form.ToolGeom(), connection, *dd);
        return {key, !key.isEmpty()};
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QString::fromUtf8(e.what()), vbExclamation,
                         QStringLiteral("Error in module modRuroDozUtilities.CreateLocationRecordFromGeometry"));
        return {};
    }
}

void DictionaryMade(clsDD_Dsp& dd) { dd.SetMapGeometryStore(&MapLink()); }

// Has to run before the dialogs that use these hooks are opened. The add-location dialog, for one,
// disables "Add From Map..." while no opener is installed.
void Install(MDIFrmMain& window)
{
    DictionaryUnitsLink::SetGeometryReader(&MapGeometryLink::GeometryInfo);
    window.RepairGeometries = [](MDIFrmMain& main) {
        clsDD_Dsp* dd = main.DD_Dsp();
        // Without a dictionary there is nothing to repair, which counts as success.
        if (!dd)
            return true;
        const bool noPrompt = main.ActionMgr() && main.ActionMgr()->NoPrompt();
        // A False from the repair ends the step before the layer names are touched.
        if (!modRuroDozUtilities::RepairCorruptGeometryLocations(
                *dd, main.Connection(), [&main, dd, noPrompt](const QList<MissingGeometryRow>& rows, bool isImport) {
                    return frmMissingGeomList::Ask(&main, dd, main.Connection(), main.Connection(), rows, isImport,
                                                   noPrompt);
                }))
            return false;
        // Names spelt otherwise than their layer (a zero-width space in them, say, written by
        // another program) are brought to its spelling, so that every comparison of names in
        // the database finds all the locations of a layer.
        try {
            modRuroDozUtilities::UnifyLocationLayerNames(main.Connection());
        } catch (const std::exception& e) {
            // A failure here is only reported: the step still returns True, unlike a failed
            // repair.
            modRuroDozUtilities::ReportError(QStringLiteral("UnifyLocationLayerNames"),
                                             QStringLiteral("Error bringing the locations' map layer names together."),
                                             db::ReasonOf(e));
        }
        return true;
    };
    window.CheckMap = [](MDIFrmMain& main) { modRuroDozUtilities::CheckMapDatabase(main.Connection()); };
    window.RecordEditorOpeners.insert(QStringLiteral("Map"), &ShowRecordOnMap);
    QueryMapSelection::Install(&QuerySelector());
    ctlRuroDozLegend::SetSymbolEditor(&EditLegendSymbol);
    AddLocationMapOpeners::PickLocation() = &PickForAddLocation;
    AddLocationMapOpeners::EditLocation() = &EditForAddLocation;
    frmTreeView::SetMapLocationPicker(&PickLocationOnMap);
    if (auto create = window.CreateTreeView) {
        // The earlier creator is captured by value. Going through window.CreateTreeView inside the
        // lambda would call the lambda itself without end.
        window.CreateTreeView = [create](MDIFrmMain& main, const MDIFrmMain::TreeViewRequest& request) -> ManagedForm* {
            ManagedForm* form = create(main, request);
            // The cast gives null for a missing form or another type, and the form is then
            // returned as it came.
            if (auto* view = dynamic_cast<frmTreeView*>(form)) {
                auto* services = new MapTreeRecordServices;
                view->SetRecordServices(services);
                // Qt emits destroyed from the QObject destructor, after the view's own destructor
                // has run, so the services stay usable until the view is finished with them. Each
                // view has its own services object.
                QObject::connect(view, &QObject::destroyed, [services] { delete services; });
            }
            return form;
        };
    }
}

}  // namespace MapWindows
