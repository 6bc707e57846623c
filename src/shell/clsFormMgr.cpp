#include "shell/clsFormMgr.h"

#include "shared/DialogService.h"
#include "shell/clsActionMgr.h"

#include <exception>

namespace {
struct SwitchingScope {
    explicit SwitchingScope(int& depth) : depth(depth) { ++depth; }
    ~SwitchingScope() { --depth; }
    int& depth;
};
}  // namespace

clsFormMgr::clsFormMgr(QObject* parent) : QObject(parent) {}
clsFormMgr::~clsFormMgr() = default;

int clsFormMgr::indexOf(const ManagedForm* form) const
{
    if (!form)
        return -1;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].form->Handle() == form->Handle())
            return i;
    return -1;
}

QList<ManagedForm*> clsFormMgr::Forms() const
{
    QList<ManagedForm*> list;
    for (const Item& item : m_items)
        list.append(item.form);
    return list;
}

QList<FormMgrHost::WindowItem> clsFormMgr::Items() const
{
    QList<FormMgrHost::WindowItem> list;
    for (const Item& item : m_items)
        list.append({item.caption, item.form->Handle(), item.checked});
    return list;
}

void clsFormMgr::publish()
{
    if (m_mainForm)
        m_mainForm->SetWindowMenuItems(Items());
}

void clsFormMgr::reportError(const char* member, const QString& description)
{
    Dialogs().MsgBox(description, vbOKOnly | vbExclamation,
                     QStringLiteral("Error in module clsFormMgr.") + QLatin1String(member));
}

void clsFormMgr::Add(ManagedForm* form)
{
    if (!form || indexOf(form) >= 0)
        return;
    try {
        const bool first = m_items.isEmpty();
        m_items.append({form, form->Caption(), false});
        if (first && m_actionMgr)
            m_actionMgr->ShowAction(QStringLiteral("Window"));
        form->SetFormMgr(this);
        publish();
    } catch (const std::exception& e) {
        reportError("Add", QString::fromUtf8(e.what()));
    }
}

ManagedForm* clsFormMgr::CurrentForm() const
{
    for (const Item& item : m_items)
        if (item.checked)
            return item.form;
    return nullptr;
}

void clsFormMgr::checkOnly(const ManagedForm* form)
{
    for (Item& item : m_items)
        item.checked = form && item.form->Handle() == form->Handle();
}

bool clsFormMgr::deactivateForm(ManagedForm* form)
{
    ManagedForm* current = CurrentForm();
    if (!form || !current || current->Handle() != form->Handle())
        return true;
    try {
        if (!form->BeforeDeactivate())
            return false;
        form->DeactivateForm();
        checkOnly(nullptr);
        publish();
        emit FormDeactivated(form);
        return true;
    } catch (const std::exception& e) {
        // A window that fails while letting go stays current, as after a refusal.
        reportError("DeactivateForm", QString::fromUtf8(e.what()));
        return false;
    }
}

bool clsFormMgr::ActivateForm(ManagedForm* form)
{
    if (!form)
        return false;
    const SwitchingScope switching(m_switching);
    try {
        ManagedForm* current = CurrentForm();
        if (current && current->Handle() != form->Handle() && !deactivateForm(current))
            return false;
        if (!form->IsVisible())
            form->Show();
        checkOnly(form);
        form->ActivateForm();
        form->SetFocus();
        const int at = indexOf(form);
        if (at < 0)
            throw std::runtime_error("The window is not registered with the form manager.");
        m_items[at].caption = form->Caption();
        publish();
        emit FormActivated(form);
        if (m_mainForm)
            checkOnly(m_mainForm->ActiveChild());
        publish();
        return true;
    } catch (const std::exception& e) {
        reportError("ActivateForm", QString::fromUtf8(e.what()));
        return false;
    }
}

void clsFormMgr::removeItem(ManagedForm* form)
{
    const int at = indexOf(form);
    if (at < 0)
        return;
    m_items.removeAt(at);
    if (m_items.isEmpty() && m_actionMgr)
        m_actionMgr->HideAction(QStringLiteral("Window"));
}

bool clsFormMgr::CloseForm(ManagedForm*& form, bool force)
{
    if (m_closing && !force) {
        if (m_mainForm)
            m_mainForm->Beep();
        return false;
    }
    const bool outer = !m_closing;
    m_closing = true;
    const SwitchingScope switching(m_switching);
    try {
        if (!deactivateForm(form) && !force) {
            if (outer)
                m_closing = false;
            return false;
        }
        ManagedForm* closing = form;
        if (closing) {
            closing->SetFormMgr(nullptr);
            closing->SetActionMgr(nullptr);
            // A window closed by force has not let go of its actions itself.
            if (m_actionMgr)
                for (clsAction* a : m_actionMgr->Actions())
                    while (a->ReleaseOwnership(closing->Handle())) {
                    }
            removeItem(closing);
            // An item left checked belonged to the window just closed.
            if (indexOf(closing) < 0)
                for (Item& item : m_items)
                    item.checked = false;
            publish();
            closing->Unload();
            emit FormClosed(closing);
        }
        form = m_mainForm ? m_mainForm->ActiveChild() : nullptr;
        if (form && indexOf(form) >= 0) {
            if (!form->IsVisible())
                form->Show();
            checkOnly(form);
            form->ActivateForm();
            form->SetFocus();
            m_items[indexOf(form)].caption = form->Caption();
            publish();
            emit FormActivated(form);
        }
        checkOnly(m_mainForm ? m_mainForm->ActiveChild() : nullptr);
        publish();
        if (outer)
            m_closing = false;
        return true;
    } catch (const std::exception& e) {
        if (outer)
            m_closing = false;
        reportError("CloseForm", QString::fromUtf8(e.what()));
        return false;
    }
}

ManagedForm* clsFormMgr::FindFormByName(const QString& formName) const
{
    ManagedForm* found = nullptr;
    for (const Item& item : m_items)
        if (item.form->FormName() == formName)
            found = item.form;
    return found;
}

ManagedForm* clsFormMgr::FindFormByLogicalRecordName(const QString& logicalRecordName) const
{
    ManagedForm* found = nullptr;
    for (const Item& item : m_items)
        if (item.form->LogicalRecordName() == logicalRecordName)
            found = item.form;
    return found;
}

ManagedForm* clsFormMgr::FindFormByNameAndLogicalRecordName(const QString& formName,
                                                            const QString& logicalRecordName) const
{
    ManagedForm* found = nullptr;
    for (const Item& item : m_items)
        if (item.form->FormName() == formName && item.form->LogicalRecordName() == logicalRecordName)
            found = item.form;
    return found;
}

ManagedForm* clsFormMgr::FindFormByLogicalRecordSqlKey(const QString& logicalRecordName, const QString& sqlKey) const
{
    ManagedForm* found = nullptr;
    for (const Item& item : m_items)
        if (item.form->LogicalRecordName() == logicalRecordName && item.form->LogicalRecordSqlKey() == sqlKey)
            found = item.form;
    return found;
}

ManagedForm* clsFormMgr::FindFormByNameAndLogicalRecordSqlKey(const QString& formName,
                                                              const QString& logicalRecordName,
                                                              const QString& sqlKey) const
{
    for (const Item& item : m_items) {
        ManagedForm* f = item.form;
        if (f->FormName() != formName)
            continue;
        if (formName == QLatin1String("frmQuery")) {
            if (sqlKey.isEmpty() || f->QueryName() == sqlKey)
                return f;
        } else if (f->LogicalRecordName() == logicalRecordName && f->LogicalRecordSqlKey() == sqlKey) {
            return f;
        }
    }
    return nullptr;
}

void clsFormMgr::WindowMenuItemClick(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    ActivateForm(m_items[index].form);
}

void clsFormMgr::UpdateMenuCaption(ManagedForm* form)
{
    const int at = indexOf(form);
    if (at < 0)
        return;
    m_items[at].caption = form->Caption();
    publish();
}
