#pragma once
// "Display/Edit Dictionary Info": one dictionary row in an embedded record editor, with New,
// Delete, OK and Cancel.
#include "platform/dialog/DialogBase.h"
#include <QString>
#include <memory>

#include "dictionary/DictionarySeams.h"

class QPushButton;
class clsDD_Dsp;

// What the dialog needs of the record editor it embeds; the record editor's library
// provides it.
class EmbeddedRecordEditor
{
public:
    virtual ~EmbeddedRecordEditor() = default;
    // The editor's widget; the dialog takes it as its child.
    virtual QWidget* Widget() = 0;
    virtual void SetShowCancelButton(bool show) = 0;
    virtual QString LanguageCode() const = 0;
    virtual void SetLanguageCode(const QString& code) = 0;
    // Sets the dictionary, the rights, the entity (its items are the fields shown), the row and the
    // supplementary data (classification off), then shows the row.
    virtual void ShowRecord(clsDD_Dsp* dd, const AccessRightsView* rights, const QString& entity,
                            const RecordsetPtr& record, const RecordsetPtr& suppFieldData) = 0;
    virtual void SimulateLostFocus() = 0;
    virtual bool Validate(QString& message) = 0;
    virtual bool RecordChanged() const = 0;
};

class frmDD_Dsp_Info : public DialogBase
{
    Q_OBJECT

public:
    // The editor is owned by the caller and must outlive the dialog.
    explicit frmDD_Dsp_Info(EmbeddedRecordEditor* editor, QWidget* parent = nullptr);
    ~frmDD_Dsp_Info() override;

    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    const AccessRightsView* AccessRights() const { return m_accessRights; }
    void SetAccessRights(const AccessRightsView* rights) { m_accessRights = rights; }
    QString LanguageCode() const;
    void SetLanguageCode(const QString& code);
    QString What() const { return m_what; }
    void SetWhat(const QString& what) { m_what = what; }
    QString Title() const { return windowTitle(); }
    void SetTitle(const QString& title) { setWindowTitle(title); }

    // Finds the row an item recordset stands for (every row when it is empty) and shows it.
    void DisplayInfo(const RecordsetPtr& itemRecord);
    // Shows the rows given.
    void DisplayDictionary(const RecordsetPtr& rows);

    QPushButton* OkButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }
    QPushButton* NewButton() const { return m_cmdNew; }
    QPushButton* DeleteButton() const { return m_cmdDelete; }
    RecordsetPtr Rows() const { return m_rows; }

protected:
    // Cancel's steps (the size kept), for Esc and the title-bar close as well.
    void reject() override;

private:
    bool SaveChanges();
    void ReleaseRecordset();
    void OnNew();
    void OnDelete();

    EmbeddedRecordEditor* m_editor;
    clsDD_Dsp* m_dd = nullptr;
    const AccessRightsView* m_accessRights = nullptr;
    QString m_what = QStringLiteral("DD_Dsp_Item");
    RecordsetPtr m_rows;
    RecordsetPtr m_supp;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdNew = nullptr;
    QPushButton* m_cmdDelete = nullptr;
};
