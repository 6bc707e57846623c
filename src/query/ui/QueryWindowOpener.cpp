#include "query/ui/QueryWindowOpener.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"
#include "shell/clsFormMgr.h"
#include "shell/ui/MDIFrmMain.h"
#include "tree/ReferencedCert.h"

namespace QueryWindowOpener {

namespace {

frmQuery* Create(MDIFrmMain& main, const QString& queryName, const QString& queryFile)
{
    auto* window = new frmQuery;
    QMdiSubWindow* sub = main.MdiArea()->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->installEventFilter(window);
    window->SetConnection(main.Connection());
    window->SetDD_Dsp(main.DD_Dsp());
    window->SetActionMgr(main.ActionMgr());
    window->SetQueryName(queryName);
    if (!queryFile.isEmpty()) {
        window->LoadQueryFile(queryFile);
        window->SetQueryName(queryName);
    }
    window->Setup();
    sub->showMaximized();
    return window;
}

} // namespace

void Install(MDIFrmMain& main)
{
    main.CreateQueryWindow = [](MDIFrmMain& m, const QString& queryName) -> ManagedForm* {
        return Create(m, queryName, QString());
    };
    main.StartQueryWindow = [](ManagedForm& form, const QString& step) {
        auto* window = dynamic_cast<frmQuery*>(&form);
        if (!window)
            return;
        if (step == QLatin1String("insert"))
            window->Builder()->ConditionsInsert();
        else if (step == QLatin1String("load"))
            window->Builder()->Core()->QueryLoad();
    };
    QPointer<MDIFrmMain> owner(&main);
    ReferencedCert::SetQueryWindowOpener([owner](const QString& queryFile, const QString& queryName) {
        if (!owner || !owner->FormMgr())
            return false;
        frmQuery* window = Create(*owner, queryName, queryFile);
        owner->FormMgr()->Add(window);
        owner->FormMgr()->ActivateForm(window);
        window->DoQuery();
        return true;
    });
}

} // namespace QueryWindowOpener
