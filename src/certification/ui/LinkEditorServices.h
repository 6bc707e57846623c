#pragma once
// The dialogs of other parts of the program that the link information and approval windows open:
// the radio service and station class chooser, the allocation table viewer, policies and the
// model calculator. The program installs them when it starts (one missing is a programming
// error, see MissingService).
#include "dictionary/DictionarySeams.h"

#include <QPixmap>
#include <QString>
#include <functional>

class QWidget;
class clsDD_Dsp;

class LinkEditorServices
{
public:
    virtual ~LinkEditorServices() = default;
    struct Link {
        ConnectionPtr connection;
        clsDD_Dsp* dd = nullptr;
        qint64 lineId = 0;
        qint64 linkId = 0;
        QString toaSqlKey;
        QPixmap fromPicture;
        QPixmap toPicture;
    };
    // The chooser stores the choice itself; True after OK.
    virtual bool ChooseRadioServiceAndStationClass(QWidget* parent, const Link& link) = 0;
    // The viewer of the table of allocation, searched at the frequency (Hz, 0 for none).
    virtual void ShowAllocationTable(QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd,
                                     const QString& toaSqlKey, double startingFreq) = 0;
    // A policy for the band (Hz; high 0 for a single frequency); False when cancelled.
    virtual bool ChoosePolicy(QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd, double low, double high,
                              bool readWrite, QString* text) = 0;
    // The model calculator for the row of the table (empty key: no row), read-only unless the
    // opener is writable itself. A desired model name picks that model ("RadiationHazard");
    // certify takes the model's inputs from the accepted values of the certification's accepted
    // modes (sqlKey the certification's).
    virtual void ShowModel(QWidget* parent, clsDD_Dsp* dd, const QString& table, const QString& entity,
                           const QString& sqlKey, const QString& desiredModelName = QString(),
                           bool certify = false, bool readOnly = true) = 0;
};

inline LinkEditorServices*& InstalledLinkEditorServices()
{
    static LinkEditorServices* installed = nullptr;
    return installed;
}

// The chooser and the allocation table viewer, which the tables of allocation fill in at start-up
// and the installed services call.
struct AllocationDialogs {
    std::function<bool(QWidget* parent, const LinkEditorServices::Link& link)> chooseRadioServiceAndStationClass;
    std::function<void(QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd, const QString& toaSqlKey,
                       double startingFreq)>
        showAllocationTable;
};

inline AllocationDialogs& InstalledAllocationDialogs()
{
    static AllocationDialogs dialogs;
    return dialogs;
}
