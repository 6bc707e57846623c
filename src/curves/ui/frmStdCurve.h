#pragma once
// The standard-curve dialog "[Standard Curve]": a user creates, changes, approves and deletes one
// standard curve (its name, the kinds of record curve it checks, its ordered segments and its
// selection criteria). Openers: load the form, set DD_Dsp, Connection, AccessRights and CurveID,
// call Setup, show it modally, read Canceled and (when False) CurveID, then unload it.
#include "platform/dialog/DialogBase.h"
#include <memory>

#include "platform/core/Variant.h"

namespace db { class Connection; }
using ConnectionPtr = std::shared_ptr<db::Connection>;
class clsDD_Dsp;
class clsAccessRights;
class StdCurveForm;

class frmStdCurve : public DialogBase
{
    Q_OBJECT

public:
    explicit frmStdCurve(QWidget* parent = nullptr);
    ~frmStdCurve() override;

    clsDD_Dsp* DD_Dsp() const;
    void SetDD_Dsp(clsDD_Dsp* dd);
    ConnectionPtr Connection() const;
    void SetConnection(const ConnectionPtr& connection);
    const clsAccessRights* AccessRights() const;
    void SetAccessRights(const clsAccessRights* rights);
    // The StdCurveID of the curve shown; 0 for a curve not yet stored. Setting it loads nothing
    // until Setup.
    qint32 CurveID() const;
    void SetCurveID(qint32 id);
    bool ReadOnly() const;
    // True after Cancel or Close; False after a successful OK.
    bool Canceled() const;

    void SpecialSetup() {}
    // Loads the curve given by CurveID into the dialog.
    void Setup();

    // The dialog's controls and commands, for its own parts and for the tests that drive it.
    StdCurveForm& Form() const { return *m_form; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<StdCurveForm> m_form;
};
