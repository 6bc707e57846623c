#pragma once
// What a document window (record tree view, query window) offers the form manager and the main
// window. The windows implement it; the managers never see their classes.
#include "shell/clsAction.h"

#include <QString>

class QObject;

class clsActionMgr;
class clsFormMgr;

class ManagedForm
{
public:
    virtual ~ManagedForm() = default;
    virtual QString FormName() const = 0;          // "frmTreeView", "frmQuery"
    virtual WindowHandle Handle() const = 0;
    virtual QString Caption() const = 0;
    virtual QString LogicalRecordName() const = 0;
    virtual QString LogicalRecordSqlKey() const = 0;
    virtual QString QueryName() const { return {}; }
    virtual QString SelectedEntity() const { return {}; }
    virtual QString SelectedSqlKey() const { return {}; }
    // True while the window shows a record made for it that nobody has stored yet.
    virtual bool HoldsUnstoredNewRecord() const { return false; }
    // The SqlKey of the record of that logical record the selection belongs to: the selected
    // record itself, or the nearest one it is part of; "" when it belongs to none. A window whose
    // records are all of one kind answers with its selected record when the kind is its own.
    virtual QString SelectedRecordSqlKey(const QString& logicalRecordName) const
    {
        return LogicalRecordName() == logicalRecordName ? LogicalRecordSqlKey() : QString();
    }

    virtual void SetFormMgr(clsFormMgr* formMgr) = 0;
    virtual void SetActionMgr(clsActionMgr* actionMgr) = 0;
    // The window takes over (ownership of its actions, their states) or lets go.
    virtual void ActivateForm() = 0;
    virtual void DeactivateForm() = 0;
    // True when the window may be left; stores or refuses pending edits.
    virtual bool BeforeDeactivate() { return Validate(); }
    virtual bool Validate() = 0;

    virtual bool IsVisible() const = 0;
    virtual void Show() = 0;
    virtual void SetFocus() = 0;
    // Gives the focus to the named control; False when the window has no such control.
    virtual bool SetFocusToControl(const QString& controlName) { return false; }
    // The window object (the MDI child or its widget) the platform reports as active.
    virtual QObject* Window() const { return nullptr; }
    // Unloads the window; it is gone after this call.
    virtual void Unload() = 0;
};
