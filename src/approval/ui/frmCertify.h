#pragma once
// "Approval Operating Characteristics and Recommendations": the window in which a certification's
// requested modes are accepted (and narrowed), its locations accepted, added and removed, its
// recommendations written, classified and ordered, and the certification approved. Review
// engineers work on unapproved certifications, certifiers on both; everyone else sees it
// read-only. Every change stays in the window until Apply stores it all in one transaction.
//
// The opener sets the connection, dictionary, units converter, access rights, action manager,
// AllowTopSecret and the certification's SqlKey, calls Setup, shows the window modally when Setup
// succeeded and Ready, then reads Canceled.
#include <optional>
#include "approval/ApprovalLocations.h"
#include "approval/ApprovalModes.h"
#include "dictionary/DictionarySeams.h"

#include "controls/ui/PendingClassPicks.h"
#include "platform/dialog/DialogBase.h"

#include <memory>
#include <vector>

class DictionaryUnitsLink;
class FlexGrid;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QSplitter;
class QToolButton;
class clsAccessRights;
class clsActionMgr;
class clsDD_Dsp;
class frmUnitsConverter;
class qv7dcClassification;

class frmCertify : public DialogBase
{
    Q_OBJECT
public:
    explicit frmCertify(QWidget* parent = nullptr);
    ~frmCertify() override;

    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    void SetDD_Dsp(clsDD_Dsp* dd);
    void SetUnitsConverter(frmUnitsConverter* converter) { m_converter = converter; }
    void SetLogicalRecordSqlKey(const QString& key) { m_sqlKey = key; }
    void SetAccessRights(const clsAccessRights* rights) { m_rights = rights; }
    void SetActionMgr(clsActionMgr* actions) { m_actions = actions; }
    void SetAllowTopSecret(bool allow) { m_allowTopSecret = allow; }
    bool AllowTopSecret() const { return m_allowTopSecret; }

    // Loads the certification; False after a failure (reported), and the window must not be shown.
    bool Setup();
    bool Ready() const { return !m_loadCanceled; }
    bool IsReadOnly() const { return m_readOnly; }

    // The controls, for the opener's tests.
    FlexGrid* ModesGrid() const { return m_grdModes; }
    FlexGrid* LocationsGrid() const { return m_grdLocations; }
    FlexGrid* CommentsGrid() const { return m_grdComments; }
    QCheckBox* ApproveBox() const { return m_chkApprove; }
    QCheckBox* HideReceiversBox() const { return m_chkHideReceivers; }
    QCheckBox* HideModesBox() const { return m_chkHideModes; }
    QCheckBox* HideStationsBox() const { return m_chkHideStations; }
    QCheckBox* HideLocationsBox() const { return m_chkHideLocations; }
    QPushButton* AcceptAllButton() const { return m_cmdAcceptAll; }
    QPushButton* ApplyButton() const { return m_cmdApply; }
    QPushButton* CloseButton() const { return m_cmdClose; }
    QPushButton* NewCommentButton() const { return m_cmdNewComment; }
    QPushButton* EditCommentButton() const { return m_cmdEditComment; }
    QPushButton* DeleteCommentButton() const { return m_cmdDeleteComment; }
    QToolButton* UpButton() const { return m_cmdUp; }
    QToolButton* DownButton() const { return m_cmdDown; }
    QPushButton* PolicyButton() const { return m_cmdPolicy; }
    QPushButton* RecommendationButton() const { return m_cmdRecommendation; }
    QPushButton* AddLocationButton() const { return m_cmdAddLocation; }
    QPushButton* RemoveLocationButton() const { return m_cmdRemoveLocation; }
    QPushButton* EditLocationButton() const { return m_cmdEditLocation; }
    QPushButton* RadHazButton() const { return m_cmdRadHaz; }
    QPushButton* FatButton() const { return m_cmdFAT; }
    QPushButton* PrintCoSSButton() const { return m_cmdPrintCoSS; }
    qv7dcClassification* CommentClass() const { return m_qv7dcCommentClass; }
    QSplitter* Splitter() const { return m_splitter; }
    // The mode shown in a data row of the modes grid.
    const ApprovalModeRow& ModeAt(int row) const;
    // A modes grid column by its key.
    int ModesCol(int key) const;
    // The classification letter a recommendation row keeps.
    QString RecommendationLetter(int row) const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Layout and fitting.
    void BuildLinkInfo(QGroupBox* frame);
    void BuildLocations(QGroupBox* frame);
    void BuildRecommendations(QGroupBox* frame);
    void AutoSizeModes();
    void SizeWindow();
    void SetCaption();
    // Set-up.
    void ShapeModesGrid();
    void ShowModeRow(int gridRow);
    void FillRecommendations();
    // Modes editing.
    ApprovalModeRow& Mode(int row);
    void SetModeAccepted(int row, bool accepted);
    void OnModesBeforeEdit(int row, int col, bool& cancel);
    void OnModesValidateEdit(int row, int col, bool& cancel);
    void OnModesAfterEdit(int row, int col);
    void OnModesCheckChanged(int row);
    void OnModesMouseMove();
    void OnModesBeforeSort(int col, int& order);
    void AcceptAll();
    void HideColumns(const std::vector<int>& keys, bool hidden);
    void MarkChanged();
    // Locations.
    void LoadLocations();
    void ShowLocationRows();
    void FillLocationColumn();
    void OnLocationsBeforeEdit(int row, int col, bool& cancel);
    void OnLocationsCheckChanged(int row);
    void ShowAddLocation(const QString& locationSqlKey);
    void RemoveLocation();
    void AfterLocationStored(bool classificationChanged);
    // Apply and close.
    bool Apply();
    // The pending-changes question; False when Yes was answered and the Apply did not take place.
    bool OfferToApply();
    void CloseWindow();
    void Leave();
    // Recommendations and side commands.
    void OnCommentRowChanged();
    void EditRecommendation(bool isNew);
    void DeleteRecommendation();
    void MoveRecommendation(int by);
    void SwapRecommendations(int rowA, int rowB);
    void SetRecommendation(int row, const QString& text, const QString& letter);
    int AppendRecommendation(const QString& text, const QString& letter);
    void FitRecommendationRows();
    void OnCommentClassChanged();
    void ShowRecommendationsLibrary();
    void ShowPolicyLibrary();
    void ShowAllocationTable();
    void ShowRadiationHazard();
    void PrintCoSS();
    void Broadcast(const QString& action, const QString& info1 = {}, const QString& info2 = {});

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    std::unique_ptr<clsDD_Dsp> m_privateDD;
    frmUnitsConverter* m_converter = nullptr;
    std::unique_ptr<frmUnitsConverter> m_privateConverter;
    std::unique_ptr<DictionaryUnitsLink> m_privateLink;
    QString m_sqlKey;
    std::optional<QString> m_readTimestamp;   // the certification's, when the window read it
    const clsAccessRights* m_rights = nullptr;
    clsActionMgr* m_actions = nullptr;
    bool m_allowTopSecret = false;

    bool m_readOnly = true;
    bool m_loadCanceled = false;
    bool m_filling = false;
    int m_PowerUnits = 0;
    int m_FreqUnits = 0;
    std::unique_ptr<ApprovalValueTexts> m_texts;
    std::vector<ApprovalModeRow> m_modes;
    std::vector<ApprovalLocationRow> m_locations;
    // The edit under way in the modes grid: the rows of its merged block and, per row, the text
    // a refusing row gets back (empty for a row that took the value).
    std::vector<std::pair<int, QString>> m_editBlock;
    int m_emDesOrder = 0;
    int m_mouseRow = -1;
    int m_mouseCol = -1;

    QSplitter* m_splitter = nullptr;
    FlexGrid* m_grdModes = nullptr;
    FlexGrid* m_grdLocations = nullptr;
    FlexGrid* m_grdComments = nullptr;
    QCheckBox* m_chkHideReceivers = nullptr;
    QCheckBox* m_chkHideModes = nullptr;
    QCheckBox* m_chkHideStations = nullptr;
    QCheckBox* m_chkHideLocations = nullptr;
    QCheckBox* m_chkApprove = nullptr;
    QPushButton* m_cmdAcceptAll = nullptr;
    QPushButton* m_cmdAddLocation = nullptr;
    QPushButton* m_cmdRemoveLocation = nullptr;
    QPushButton* m_cmdEditLocation = nullptr;
    QToolButton* m_cmdUp = nullptr;
    QToolButton* m_cmdDown = nullptr;
    qv7dcClassification* m_qv7dcCommentClass = nullptr;
    QPushButton* m_cmdNewComment = nullptr;
    QPushButton* m_cmdEditComment = nullptr;
    QPushButton* m_cmdDeleteComment = nullptr;
    QPushButton* m_cmdPolicy = nullptr;
    QPushButton* m_cmdRecommendation = nullptr;
    QPushButton* m_cmdRadHaz = nullptr;
    QPushButton* m_cmdFAT = nullptr;
    QPushButton* m_cmdPrintCoSS = nullptr;
    QPushButton* m_cmdApply = nullptr;
    // Apply as the recommendation class picks, and Esc that takes one back, leave it.
    PendingClassPicks m_classPicks;
    QPushButton* m_cmdClose = nullptr;
};
