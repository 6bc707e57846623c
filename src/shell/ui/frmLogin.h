/*
 * Two dialogs with the same way in and out: the caller hands in a shared connection through
 * SetConnection, and every route to reject(), such as Escape, ends in the dialog's own
 * cmdCancel_Click. The login additionally takes the access rights object and exposes its outcome
 * through read-only getters, so a caller reads the agency and the KyeLogin flag from the dialog
 * object while it still exists.
 */
#pragma once
// "Login": the user chooses an agency and, where the data folder's settings offer it, proves one
// role with its password.
#include "platform/db/Connection.h"

#include "platform/dialog/DialogBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clsAccessRights;

class frmLogin : public DialogBase
{
    Q_OBJECT

public:
    explicit frmLogin(QWidget* parent = nullptr);

    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    ConnectionPtr Connection() const { return m_connection; }
    // Kept as a plain pointer that the dialog does not delete, so the rights object must live as
    // long as the dialog may use it.
    void SetAccessRights(clsAccessRights* r) { m_rights = r; }
    clsAccessRights* AccessRights() const { return m_rights; }
    QString Agency() const { return m_agency; }
    QString AgencyCode() const { return m_agencyCode; }
    bool KyeLogin() const { return m_kye; }
    void Setup();

    QComboBox* cboAgency = nullptr;
    QCheckBox* chkPrivileged = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* lblConfirm = nullptr;
    QLineEdit* txtConfirm = nullptr;
    QPushButton* cmdNewAgency = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdNewAgency_Click();

protected:
    // cmdCancel_Click must not close through reject(), which would call it again without end.
    void reject() override { cmdCancel_Click(); }

private:
    void updateRoleControls();

    ConnectionPtr m_connection;
    clsAccessRights* m_rights = nullptr;
    QString m_agency, m_agencyCode, m_roleName;
    bool m_kye = false;
};

// "Create New Agency".
class frmNewAgency : public DialogBase
{
    Q_OBJECT

public:
    explicit frmNewAgency(QWidget* parent = nullptr);
    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    ConnectionPtr Connection() const { return m_connection; }

    QLineEdit* txtAgency = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtPrintName = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void reject() override { cmdCancel_Click(); }

private:
    ConnectionPtr m_connection;
};
