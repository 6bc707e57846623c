#include "map/ui/MapWindows.h"

#include "dictionary/clsDD_Dsp.h"
#include "map/GeometryRepair.h"
#include "map/MapGeometryLink.h"
#include "map/modRuroDozUtilities.h"
#include "map/ui/frmMissingGeomList.h"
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

MapGeometryLink& MapLink()
{
    static MapGeometryLink link;
    return link;
}

}  // namespace

void DictionaryMade(clsDD_Dsp& dd) { dd.SetMapGeometryStore(&MapLink()); }

void Install(MDIFrmMain& window)
{
    DictionaryUnitsLink::SetGeometryReader(&MapGeometryLink::GeometryInfo);
    window.RepairGeometries = [](MDIFrmMain& main) {
        clsDD_Dsp* dd = main.DD_Dsp();
        if (!dd)
            return true;
        const bool noPrompt = main.ActionMgr() && main.ActionMgr()->NoPrompt();
        return modRuroDozUtilities::RepairCorruptGeometryLocations(
            *dd, main.Connection(), [&main, dd, noPrompt](const QList<MissingGeometryRow>& rows, bool isImport) {
                return frmMissingGeomList::Ask(&main, dd, main.Connection(), main.Connection(), rows, isImport, noPrompt);
            });
    };
    window.CheckMap = [](MDIFrmMain& main) { modRuroDozUtilities::CheckMapDatabase(main.Connection()); };
    if (auto create = window.CreateTreeView) {
        window.CreateTreeView = [create](MDIFrmMain& main, const MDIFrmMain::TreeViewRequest& request) -> ManagedForm* {
            ManagedForm* form = create(main, request);
            if (auto* view = dynamic_cast<frmTreeView*>(form)) {
                auto* services = new MapTreeRecordServices;
                view->SetRecordServices(services);
                QObject::connect(view, &QObject::destroyed, [services] { delete services; });
            }
            return form;
        };
    }
}

}  // namespace MapWindows
