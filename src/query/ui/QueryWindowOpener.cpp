/*
 * Creates query windows, connects them to the main window's services and shows them in its MDI
 * area. Install hands callbacks to the main window and the record tree, which ask for query
 * windows through them. Create does the set-up common to both ways in, but does not register the
 * window with the form manager; OpenQueryFile does that before it runs the query.
 */
#include "query/ui/QueryWindowOpener.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"
#include "query/ui/RecordQueries.h"
#include "shell/clsFormMgr.h"
#include "shell/ui/MDIFrmMain.h"
#include "tree/ReferencedCert.h"

namespace QueryWindowOpener {

namespace {

frmQuery* Create(MDIFrmMain& main, const QString& queryName, const QString& queryFile,
                 const QString& logicalRecord = QString())
{
    auto* window = new frmQuery;
    QMdiSubWindow* sub = main.MdiArea()->addSubWindow(window);
    // With this attribute off, closing the subwindow hides it and does not delete it.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->installEventFilter(window);
    // The access rights go before the dictionary, which fills the record-type list by role.
    window->SetConnection(main.Connection());
    window->SetAccessRights(main.AccessRights());
    window->SetDD_Dsp(main.DD_Dsp());
    window->SetActionMgr(main.ActionMgr());
    window->SetQueryName(queryName);
    if (!queryFile.isEmpty()) {
        // Only OpenQueryFile names a file, and it runs the query at once.
        window->LoadQueryFile(queryFile, true);
        // Set again after the load, so that the caller's name stands whatever name the file
        // carries.
        window->SetQueryName(queryName);
    }
    if (!logicalRecord.isEmpty())
        window->SetLogicalRecordName(logicalRecord);
    window->Setup();
    sub->showMaximized();
    return window;
}

} // namespace

void OpenQueryFile(MDIFrmMain& main, const QString& queryFile, const QString& queryName,
                   const QString& logicalRecord)
{
    if (!main.FormMgr())
        return;
    frmQuery* window = Create(main, queryName, queryFile, logicalRecord);
    main.FormMgr()->Add(window);
    main.FormMgr()->ActivateForm(window);
    window->DoQuery();
}

void Install(MDIFrmMain& main)
{
    main.CreateQueryWindow = [](MDIFrmMain& m, const QString& queryName) -> ManagedForm* {
        return Create(m, queryName, QString());
    };
    main.StartQueryWindow = [](ManagedForm& form, const QString& step, const QString& queryFile) {
        auto* window = dynamic_cast<frmQuery*>(&form);
        if (!window)
            return;
        // "insert" and "refresh" return before the file is looked at. "run" loads a given file and
        // then queries; "load" loads it without the run flag and then calls DoLoad.
        if (step == QLatin1String("insert")) {
            window->DoInsert();
            return;
        }
        if (step == QLatin1String("refresh")) {
            window->RefreshQuery();
            return;
        }
        if (!queryFile.isEmpty())
            window->LoadQueryFile(queryFile, step == QLatin1String("run"));
        if (step == QLatin1String("run"))
            window->DoQuery();
        else if (step == QLatin1String("load"))
            window->DoLoad();
    };
    main.ShowRecordQuery = [](MDIFrmMain& m, const QString& action) { RecordQueries::Show(m, action); };
    // The callback can outlive the main window; the QPointer then turns null and the callback
    // answers false.
    QPointer<MDIFrmMain> owner(&main);
    ReferencedCert::SetQueryWindowOpener([owner](const QString& queryFile, const QString& queryName) {
        if (!owner || !owner->FormMgr())
            return false;
        OpenQueryFile(*owner, queryFile, queryName, QString());
        return true;
    });
}

} // namespace QueryWindowOpener
