#include "models/ui/ModelWindows.h"

#include "dictionary/ModelWindowSeam.h"
#include "models/ui/frmModel.h"
#include "shared/DialogService.h"

namespace ModelWindows {

void Install()
{
    ModelWindowSeam::Installed() = [](const ModelWindowSeam::Request& request) {
        ModelWindowSeam::Result result;
        frmModel window(request.parent);
        window.SetDD_Dsp(request.dd);
        window.SetTableName(request.tableName);
        window.SetEntity(request.entity);
        window.SetDataRecord(request.dataRecord);
        window.SetSuppFieldData(request.suppFieldData);
        window.SetCurve(request.curve);
        window.SetDesiredModelName(request.desiredModelName);
        window.SetCertify(request.certify);
        window.SetReadOnly(request.readOnly);
        window.SetSqlKey(request.sqlKey);
        window.Setup();
        if (!window.Canceled())
            Dialogs().RunModal(&window);
        result.canceled = window.Canceled();
        result.calculatedValue = window.CalculatedValue();
        result.calculatedClassIndex = window.CalculatedClassIndex();
        if (const ModelCurvePtr curve = window.CalculatedCurve())
            result.calculatedCurve = std::make_shared<clsSpectralCurve>(curve->CopyCurve());
        return result;
    };
}

}  // namespace ModelWindows
