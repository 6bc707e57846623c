#pragma once
// The add-location dialog: attaches a Location to a certification's current stage or to one of its
// stations. The Location is picked from the list, created in the record editor, or picked on the
// map; a chosen Location can be edited first. EditLocation edits an attached Location alone.
#include "platform/dialog/DialogBase.h"

#include "dictionary/DictionarySeams.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class clsAccessRights;
class clsActionMgr;
class clsDD_Dsp;
class frmUnitsConverter;
class qv7dcPickList;

class frmAddLocation : public DialogBase
{
    Q_OBJECT
public:
    explicit frmAddLocation(QWidget* parent = nullptr);

    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    // The units converter joined to the dictionary, which describes the chosen Location; without
    // one the label shows the Location's place only.
    void SetUnitsConverter(frmUnitsConverter* converter) { m_converter = converter; }
    // The certification ("CertificationID = n").
    void SetLogicalRecordSqlKey(const QString& key) { m_certificationSqlKey = key; }
    void SetActionMgr(clsActionMgr* actions) { m_actions = actions; }
    // The user; by default the dictionary's.
    void SetAccessRights(const clsAccessRights* rights) { m_rights = rights; }

    // Fills the station list and finds the current stage's row.
    void Setup();
    // Edits one Location; True when the user cancelled or it failed, False when the edit was accepted.
    bool EditLocation(const QString& locationSqlKey, bool isNewRecord);

    QString LocationSqlKey() const { return m_locationSqlKey; }
    QString StationSqlKey() const;
    QString StationName() const;
    qint64 StationId() const;

    // Controls, for tests.
    QRadioButton* optAddToStation() const { return m_optAddToStation; }
    QRadioButton* optAddToCert() const { return m_optAddToCert; }
    qv7dcPickList* fplStations() const { return m_fplStations; }
    QPushButton* cmdPickExisting() const { return m_cmdPickExisting; }
    QPushButton* cmdCreateNew() const { return m_cmdCreateNew; }
    QPushButton* cmdAddFromMap() const { return m_cmdAddFromMap; }
    QLabel* lblLocationName() const { return m_lblLocationName; }
    QPushButton* cmdEdit() const { return m_cmdEdit; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }

public slots:
    void reject() override;

private:
    void TargetChanged();
    void RefreshExcludedLocations();
    void UpdateOkButton();
    void PickExisting();
    void CreateNew();
    void AddFromMap();
    void AttachAndClose();
    void ShowChosenLocation(const QString& locationSqlKey);
    // "Change Map Layer?" for a Location that has a place on the map; True when the map window was
    // left with OK.
    bool ChangeMapLayer(const QString& locationSqlKey, const QString& locationType);
    void Broadcast(const QString& action, const QString& info1 = QString(), const QString& info2 = QString());
    bool ToStation() const;
    const clsAccessRights* Rights() const;

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    clsActionMgr* m_actions = nullptr;
    const clsAccessRights* m_rights = nullptr;
    QString m_certificationSqlKey;
    QString m_stageSqlKey;
    QString m_locationSqlKey;
    QStringList m_excluded;
    frmUnitsConverter* m_converter = nullptr;

    QRadioButton* m_optAddToStation = nullptr;
    qv7dcPickList* m_fplStations = nullptr;
    QRadioButton* m_optAddToCert = nullptr;
    QPushButton* m_cmdPickExisting = nullptr;
    QPushButton* m_cmdCreateNew = nullptr;
    QPushButton* m_cmdAddFromMap = nullptr;
    QLabel* m_lblLocationName = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
