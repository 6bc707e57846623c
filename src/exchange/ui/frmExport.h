#pragma once
// "Export": the exchange file to write (favourite folders, file box with browse, description,
// purge-and-replace box), and the run behind its Export button. The opener sets Connection,
// AccessRights, DD_Dsp, LogicalRecordName, QueryResults and Records (and ExportFileName for an
// unattended run), calls Setup, then shows it modally or, unattended, calls DoExport.
#include "dictionary/DictionarySeams.h"

#include "platform/dialog/DialogBase.h"
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class frmClassificationMarkings;
class clsDD_Dsp;
class frmQuery;

class frmExport : public DialogBase
{
    Q_OBJECT

public:
    explicit frmExport(QWidget* parent = nullptr);
    ~frmExport() override;

    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& name) { m_logicalRecordName = name; }
    RecordsetPtr Records() const { return m_records; }
    void SetRecords(const RecordsetPtr& records) { m_records = records; }
    ConnectionPtr Connection() const { return m_connection; }
    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetAccessRights(const AccessRightsView* rights) { m_rights = rights; }
    // The logged-in agency, for the default file name (the dictionary's when none is given).
    void SetAgencyCode(const QString& agency) { m_agencyCode = agency; }
    // The query window whose highlighted rows are exported, or nullptr (the main window's record).
    void SetQueryResults(frmQuery* results) { m_query = results; }
    QString ExportFileName() const { return m_exportFileName; }
    void SetExportFileName(const QString& name) { m_exportFileName = name; }
    // The map layers' geometries of locations (none without it).
    void SetGeometrySource(LocationGeometrySource* source) { m_geometry = source; }

    void Setup();
    void DoExport();

    QComboBox* FavoriteFolders() const { return m_cboFavoriteFolders; }
    QLineEdit* FileNameBox() const { return m_txtFileName; }
    QLineEdit* DescriptionBox() const { return m_txtDescription; }
    QCheckBox* PurgeReplaceBox() const { return m_chkPurgeReplace; }
    QPushButton* ExportButton() const { return m_cmdExport; }
    QPushButton* CancelButton() const { return m_cmdCancel; }
    QPushButton* BrowseButton() const { return m_cmdFileBrowse; }

protected:
    void reject() override;

private:
    void FavoriteFolderChosen();
    void FileBrowse();
    void FileNameLeft();
    void PurgeReplaceClicked();
    void EnableButtons(bool enabled);
    bool Markings(QString& marking, QString& cover);
    // The markings of the records, one by one under a wait window with Cancel: False when cancelled.
    bool markingsOfRecords(frmClassificationMarkings& markings);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString m_logicalRecordName;
    RecordsetPtr m_records;
    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    std::unique_ptr<clsDD_Dsp> m_ownDd;
    const AccessRightsView* m_rights = nullptr;
    frmQuery* m_query = nullptr;
    QString m_exportFileName;
    QString m_agencyCode;
    LocationGeometrySource* m_geometry = nullptr;
    bool m_browsed = false;

    QComboBox* m_cboFavoriteFolders = nullptr;
    QLineEdit* m_txtFileName = nullptr;
    QPushButton* m_cmdFileBrowse = nullptr;
    QLineEdit* m_txtDescription = nullptr;
    QCheckBox* m_chkPurgeReplace = nullptr;
    QPushButton* m_cmdExport = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
