#pragma once
// "Import": the exchange file to import (favourite folders shared with the export dialog, file box
// with browse) and the run behind its Import button. The opener sets Connection, DD_Dsp and the
// unattended flag, calls Setup with a file name (or nothing), then shows it modally or, unattended,
// calls DoImport.
#include "dictionary/DictionarySeams.h"

#include "platform/dialog/DialogBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class clsDD_Dsp;

class frmImport : public DialogBase
{
    Q_OBJECT

public:
    explicit frmImport(QWidget* parent = nullptr);
    ~frmImport() override;

    // True when the last run imported its file (every record applied or skipped as it came).
    bool Imported() const { return m_imported; }
    // Records of the file's kind skipped as already present by the last run.
    int AlreadyPresent() const { return m_alreadyPresent; }
    // Records of the file's kind added or replaced; -1 when not counted.
    int AddedOrReplaced() const { return m_addedOrReplaced; }
    int SkippedOtherwise() const { return m_skippedOtherwise; }
    // What purge and replace of a location file did ("" after any other road).
    QString PurgeOutcome() const { return m_purgeOutcome; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    ConnectionPtr Connection() const { return m_connection; }
    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    QString FileName() const;
    void SetNoPrompt(bool noPrompt) { m_noPrompt = noPrompt; }
    void SetAccessRights(const AccessRightsView* rights) { m_rights = rights; }

    void Setup(const QString& fileName);
    void DoImport();

    QComboBox* FavoriteFolders() const { return m_cboFavoriteFolders; }
    QLineEdit* FileNameBox() const { return m_txtFileName; }
    QPushButton* ImportButton() const { return m_cmdImport; }
    QPushButton* CancelButton() const { return m_cmdCancel; }

protected:
    void reject() override;

private:
    void favoriteFolderChosen();
    void fileBrowse();
    bool eventFilter(QObject* watched, QEvent* event) override;

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    std::unique_ptr<clsDD_Dsp> m_ownDd;
    const AccessRightsView* m_rights = nullptr;
    bool m_noPrompt = false;
    bool m_imported = false;
    int m_alreadyPresent = 0;
    QString m_purgeOutcome;
    int m_addedOrReplaced = -1;
    int m_skippedOtherwise = 0;
    QString m_logicalRecordName;
    QComboBox* m_cboFavoriteFolders = nullptr;
    QLineEdit* m_txtFileName = nullptr;
    QPushButton* m_cmdFileBrowse = nullptr;
    QPushButton* m_cmdImport = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
