/*
 * Registers one opener that builds a fresh dialog on each call from the main window passed in
 * then, so nothing is captured at installation.
 */
#include "curves/ui/StdCurveOpener.h"

#include "curves/ui/frmStdCurve.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/DialogService.h"
#include "shell/ui/MDIFrmMain.h"

namespace StdCurveOpener {

void Install(MDIFrmMain& main)
{
    main.RecordEditorOpeners.insert(
        QStringLiteral("Standard Curve Editor"), [](MDIFrmMain& m, const QString& /*entity*/, const QString& sqlKey) {
            frmStdCurve dialog(&m);
            dialog.SetConnection(m.Connection());
            dialog.SetDD_Dsp(m.DD_Dsp());
            dialog.SetAccessRights(m.AccessRights());
            dialog.SetCurveID(CLng(clsDD_Dsp::ExtractValueFromSqlKey(sqlKey, 1)));
            // Setup comes after the setters because the curve is loaded here, by the ID set above.
            dialog.Setup();
            Dialogs().RunModal(&dialog);
        });
}

}  // namespace StdCurveOpener
