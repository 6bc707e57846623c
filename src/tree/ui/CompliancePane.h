#pragma once
// The compliance results pane the record tree shows below its tree after a compliance run, as the
// tree sees it: the record whose findings it shows, the findings of the selected node, and its
// events. The pane itself belongs to compliance checking; the program installs the maker of the
// pane and the opener of the check editor. Without them the tree shows an empty pane and its Edit
// says that the editor is not available.
#include <QWidget>
#include <functional>

#include "dictionary/DictionarySeams.h"

class clsAccessRights;
class clsDD_Dsp;

class CompliancePane : public QWidget
{
    Q_OBJECT

public:
    explicit CompliancePane(QWidget* parent = nullptr) : QWidget(parent) {}

    bool ShowCompliance() const { return m_show; }
    void SetShowCompliance(bool show) { m_show = show; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& name) { m_logicalRecordName = name; }
    QString LogicalRecordSqlKey() const { return m_logicalRecordSqlKey; }
    void SetLogicalRecordSqlKey(const QString& key) { m_logicalRecordSqlKey = key; }

    // The findings of one node: rows with Severity, ComplianceCheckID, Category, Name and
    // Message, walked from the first row; the pane neither changes nor keeps them.
    virtual void SetComplianceResults(const RecordsetPtr& results) { Q_UNUSED(results); }
    // The background of the findings list, as the grid writes colours (0x00BBGGRR).
    virtual void SetBackColor(qint32 color) { Q_UNUSED(color); }

signals:
    void PrevClick();
    void NextClick();
    void CloseClick();
    void EditComplianceCheck(qint32 complianceCheckID);
    void ComplianceCheckSelected(qint32 complianceCheckID);
    void ComplianceCheckUnselected();
    void GotFocus();

private:
    bool m_show = false;
    QString m_logicalRecordName;
    QString m_logicalRecordSqlKey;
};

namespace TreeCompliance {

using PaneMaker = std::function<CompliancePane*(QWidget* parent)>;
void SetPaneMaker(PaneMaker maker);
// A new pane: the installed one, else an empty stand-in.
CompliancePane* MakePane(QWidget* parent);

// What the check editor needs to open on a finding's check from the tree.
struct EditRequest
{
    ConnectionPtr connection;
    clsDD_Dsp* dictionary = nullptr;
    clsAccessRights* accessRights = nullptr;
    qint32 complianceCheckID = 0;
    QString logicalRecordName;    // the record the editor's Test runs the check on
    QString logicalRecordSqlKey;
    QWidget* parent = nullptr;
};
using CheckEditorOpener = std::function<void(const EditRequest& request)>;
void SetCheckEditorOpener(CheckEditorOpener opener);
const CheckEditorOpener& CheckEditor();

}  // namespace TreeCompliance
