/*
 * Connects the approval windows to the callers that open them through installed services and
 * function tables. Install puts one service object behind the link editor and a lambda behind each
 * of two record tree openers. A window opened here is built on the stack, given its connection,
 * dictionary and keys, and run modally only after its Setup succeeds. Requests for the allocation
 * and model windows are passed on to whatever the program has installed, and a missing service is
 * reported when there is nothing. Install must run before these openers are used.
 */
#include "approval/ui/ApprovalWindows.h"

#include "approval/ui/frmCertify.h"
#include "approval/ui/frmPolicies.h"
#include "approval/ui/frmStatusLog.h"
#include "certification/ui/LinkEditorServices.h"
#include "certification/ui/LinkViewGrid.h"
#include "dictionary/ModelWindowSeam.h"
#include "shared/DialogService.h"
#include "tree/ui/ApprovalOpeners.h"
#include "platform/core/MissingService.h"

namespace ApprovalWindows {

namespace {

// The windows of other parts the link editor opens: the policy library is here; the chooser and
// the viewer come from the tables of allocation, the model calculator from the model window.
class ApprovalLinkServices : public LinkEditorServices
{
public:
    bool ChooseRadioServiceAndStationClass(QWidget* parent, const Link& link) override
    {
        // The table is read at each call, so the allocation part may be installed after this
        // object, as long as that happens before the first use.
        if (const auto& choose = InstalledAllocationDialogs().chooseRadioServiceAndStationClass)
            return choose(parent, link);
        MissingService::Report(QStringLiteral("InstalledAllocationDialogs().chooseRadioServiceAndStationClass"));
        return false;
    }
    void ShowAllocationTable(QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd, const QString& toaSqlKey,
                             double startingFreq) override
    {
        if (const auto& show = InstalledAllocationDialogs().showAllocationTable)
            return show(parent, connection, dd, toaSqlKey, startingFreq);
        MissingService::Report(QStringLiteral("InstalledAllocationDialogs().showAllocationTable"));
    }
    bool ChoosePolicy(QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd, double low, double high,
                      bool readWrite, QString* text) override
    {
        frmPolicies dialog(parent);
        // The link's range goes in as a list holding one band.
        dialog.SetBands({{low, high}});
        dialog.SetConnection(connection);
        dialog.SetDD_Dsp(dd);
        dialog.SetReadWrite(readWrite);
        if (!dialog.Setup())
            return false;
        Dialogs().RunModal(&dialog);
        if (dialog.Canceled())
            return false;
        // The caller's text is written only after a choice, so a failed Setup or a cancel leaves
        // it as it was. A caller that needs no text may pass null.
        if (text)
            *text = dialog.Text();
        return true;
    }
    void ShowModel(QWidget* parent, clsDD_Dsp* dd, const QString& table, const QString& entity, const QString& sqlKey,
                   const QString& desiredModelName, bool certify, bool readOnly) override
    {
        const ModelWindowSeam::Opener& open = ModelWindowSeam::Installed();
        if (!open) {
            MissingService::Report(QStringLiteral("ModelWindowSeam::Installed"));
            return;
        }
        ModelWindowSeam::Request request;
        request.parent = parent;
        request.dd = dd;
        request.tableName = table;
        request.entity = entity;
        request.sqlKey = sqlKey;
        request.desiredModelName = desiredModelName;
        request.certify = certify;
        request.readOnly = readOnly;
        open(request);
    }
};

}  // namespace

void Install(std::function<frmUnitsConverter*()> converter)
{
    // Static because only its address is stored on the next line; a local object would leave the
    // link editor with a dangling pointer once Install returns.
    static ApprovalLinkServices services;
    InstalledLinkEditorServices() = &services;
    ApprovalOpeners::OperatingCharacteristics() = [converter](const ApprovalOpeners::Request& request) {
        frmCertify window(request.parent);
        window.SetConnection(request.connection);
        window.SetAllowTopSecret(request.allowTopSecret);
        window.SetLogicalRecordSqlKey(request.certificationSqlKey);
        window.SetDD_Dsp(request.dd);
        // Calling an empty std::function throws, so it is tested first. The converter is asked for
        // at each opening, not once at Install.
        window.SetUnitsConverter(converter ? converter() : nullptr);
        window.SetActionMgr(request.actions);
        window.SetAccessRights(request.rights);
        if (!window.Setup())
            return false;
        // A load that was canceled shows no window yet still answers true, which sets it apart
        // from the failed Setup above.
        if (!window.Ready())
            return true;
        Dialogs().RunModal(&window);
        // The window starts out as canceled and a successful Apply clears that, which is how the
        // opener learns that something was stored.
        return !window.Canceled();
    };
    ApprovalOpeners::StatusLog() = [](const ApprovalOpeners::Request& request) {
        frmStatusLog window(request.parent);
        window.SetConnection(request.connection);
        window.SetDD_Dsp(request.dd);
        window.SetLogicalRecordName(QStringLiteral("Certification"));
        window.SetLogicalRecordSqlKey(request.certificationSqlKey);
        window.SetReadOnly(request.readOnly);
        if (window.Setup())
            Dialogs().RunModal(&window);
        // The answer is false whether or not the log was shown.
        return false;
    };
}

}  // namespace ApprovalWindows
