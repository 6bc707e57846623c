#pragma once
// The registry of the document windows inside the main window: their entries in the Window menu,
// the current one, switching (the window being left may refuse), closing and finding them.
#include "shell/ManagedForm.h"

#include <QList>
#include <QObject>

class clsActionMgr;

// What the form manager needs of the main window.
class FormMgrHost
{
public:
    virtual ~FormMgrHost() = default;
    // One entry per registered window, in order; an empty list means the placeholder alone.
    struct WindowItem {
        QString caption;
        WindowHandle handle = 0;
        bool checked = false;
    };
    virtual void SetWindowMenuItems(const QList<WindowItem>& items) = 0;
    // The main window's active child window as the platform reports it; nullptr when none.
    virtual ManagedForm* ActiveChild() const = 0;
    virtual void Beep() {}
};

class clsFormMgr : public QObject
{
    Q_OBJECT

public:
    explicit clsFormMgr(QObject* parent = nullptr);
    ~clsFormMgr() override;

    FormMgrHost* MainForm() const { return m_mainForm; }
    void SetMainForm(FormMgrHost* host) { m_mainForm = host; }
    clsActionMgr* ActionMgr() const { return m_actionMgr; }
    void SetActionMgr(clsActionMgr* actionMgr) { m_actionMgr = actionMgr; }

    int Count() const { return int(m_items.size()); }
    void Add(ManagedForm* form);
    ManagedForm* CurrentForm() const;
    bool ActivateForm(ManagedForm* form);
    // form is replaced by the window that is active afterwards (nullptr when none).
    bool CloseForm(ManagedForm*& form, bool force);
    ManagedForm* FindFormByName(const QString& formName) const;
    ManagedForm* FindFormByLogicalRecordName(const QString& logicalRecordName) const;
    ManagedForm* FindFormByNameAndLogicalRecordName(const QString& formName, const QString& logicalRecordName) const;
    ManagedForm* FindFormByLogicalRecordSqlKey(const QString& logicalRecordName, const QString& sqlKey) const;
    ManagedForm* FindFormByNameAndLogicalRecordSqlKey(const QString& formName, const QString& logicalRecordName,
                                                      const QString& sqlKey) const;
    void WindowMenuItemClick(int index);
    void UpdateMenuCaption(ManagedForm* form);
    // Registered windows, oldest first.
    QList<ManagedForm*> Forms() const;
    // The Window-menu entries as they stand.
    QList<FormMgrHost::WindowItem> Items() const;
    // True while the manager switches or closes windows: the platform's window in front moves
    // on its way, and is no switch of its own then.
    bool Switching() const { return m_switching > 0; }

signals:
    void FormActivated(ManagedForm* frm);
    void FormDeactivated(ManagedForm* frm);
    void FormClosed(ManagedForm* frm);

private:
    struct Item {
        ManagedForm* form = nullptr;
        QString caption;
        bool checked = false;
    };
    int indexOf(const ManagedForm* form) const;
    bool deactivateForm(ManagedForm* form);
    void checkOnly(const ManagedForm* form);
    void removeItem(ManagedForm* form);
    void publish();
    void reportError(const char* member, const QString& description);

    FormMgrHost* m_mainForm = nullptr;
    clsActionMgr* m_actionMgr = nullptr;
    QList<Item> m_items;
    bool m_closing = false;
    int m_switching = 0;
};
