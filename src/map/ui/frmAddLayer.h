#pragma once
// The add-layer dialog: makes the files of one new map layer in the map folder, by importing a
// shapefile (with Location records when asked), by copying a georeferenced image with its world
// file, or as a new empty layer shapefile.
#include "platform/dialog/DialogBase.h"
#include <QStringList>

#include "dictionary/DictionarySeams.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class clsDD_Dsp;

class frmAddLayer : public DialogBase
{
    Q_OBJECT
public:
    explicit frmAddLayer(QWidget* parent = nullptr);

    // The names of the layers on the map (a new layer may not take one of them).
    void SetMapLayerNames(const QStringList& names) { m_mapLayers = names; }
    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    QString LayerName() const;
    bool SelectableEnabled() const;
    QString FileExtension() const { return m_fileExtension; }

    // Takes a chosen file as the "..." button does after the file dialog.
    void ChooseFile(const QString& path);

    QRadioButton* optImport() const { return m_optImport; }
    QRadioButton* optCreate() const { return m_optCreate; }
    QLineEdit* txtFileName() const { return m_txtFileName; }
    QPushButton* cmdFileBrowse() const { return m_cmdFileBrowse; }
    QComboBox* cboStateCountry() const { return m_cboStateCountry; }
    QComboBox* cboCity() const { return m_cboCity; }
    QLineEdit* txtRecordCount() const { return m_txtRecordCount; }
    QLineEdit* txtFilter() const { return m_txtFilter; }
    QComboBox* cboGeometryType() const { return m_cboGeometryType; }
    QLineEdit* txtLayerName() const { return m_txtLayerName; }
    QCheckBox* chkSelectableEnabled() const { return m_chkSelectableEnabled; }
    QPushButton* cmdOK() const { return m_cmdOK; }

public slots:
    void reject() override;

private:
    void EnableControls();
    void FillGeometryTypeList();
    void Browse();
    void OK();
    bool MakeImageLayer(const QString& name);
    bool MakeShapeLayer(const QString& name);

    QStringList m_mapLayers;
    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    QString m_fileExtension;

    QRadioButton* m_optImport = nullptr;
    QLabel* m_lblFileName = nullptr;
    QLineEdit* m_txtFileName = nullptr;
    QPushButton* m_cmdFileBrowse = nullptr;
    QLabel* m_lblStateCountry = nullptr;
    QComboBox* m_cboStateCountry = nullptr;
    QLabel* m_lblCity = nullptr;
    QComboBox* m_cboCity = nullptr;
    QLineEdit* m_txtRecordCount = nullptr;
    QLabel* m_lblFilter = nullptr;
    QLineEdit* m_txtFilter = nullptr;
    QRadioButton* m_optCreate = nullptr;
    QLabel* m_lblGeometryType = nullptr;
    QComboBox* m_cboGeometryType = nullptr;
    QLineEdit* m_txtLayerName = nullptr;
    QCheckBox* m_chkSelectableEnabled = nullptr;
    QPushButton* m_cmdOK = nullptr;
};
