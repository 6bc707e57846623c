#pragma once
// "Change Station Name": names one station and, where its kind offers several station types, lets
// the user pick one. It refuses an empty name, the name of another station of the certification,
// and a type the station's links may not have.
#include "certification/StationNaming.h"
#include "shared/StationRules.h"

#include "platform/dialog/DialogBase.h"
#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;

class frmChangeName : public DialogBase
{
    Q_OBJECT
public:
    explicit frmChangeName(QWidget* parent = nullptr);

    // Why the station, named so, may not take a type other than its own ("" when it may).
    using TypeRefusal = std::function<QString(const QString& name, const QString& type)>;
    // The station as it stands, the certification's stations and the table's station types.
    void Setup(qint64 stationId, const QString& name, const QString& sid,
               const std::vector<StationRules::NamedStation>& stations,
               const std::vector<StationNaming::StationType>& types, TypeRefusal typeRefusal = {});
    // The accepted name and type.
    QString Name() const { return m_name; }
    QString Sid() const { return m_sid; }

    QLineEdit* NameBox() const { return m_txtName; }
    QPushButton* OKButton() const { return m_ok; }
    // Shows or hides the Cancel button; it stays disabled either way.
    void SetShowCancel(bool show);
    bool ShowCancel() const;
    const std::vector<QRadioButton*>& TypeButtons() const { return m_options; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc and the window's close leave as OK with the name and type the dialog opened with, so
    // the station keeps its name and nothing is stored.
    void reject() override;

private:
    void Accept();
    void FixSize();

    QLineEdit* m_txtName;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::vector<QRadioButton*> m_options;
    std::vector<StationNaming::TypeOption> m_types;
    std::vector<StationRules::NamedStation> m_stations;
    TypeRefusal m_typeRefusal;
    qint64 m_stationId = 0;
    QString m_name, m_sid;
    QString m_openedName, m_openedSid;
};
