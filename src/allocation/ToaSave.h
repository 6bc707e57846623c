#pragma once
// The save of a table of allocation: the tab validations, the one-direction warning and the
// writing of the new version in place of the one that was opened.
#include "allocation/clsToaWorkspace.h"

#include <QString>

namespace ToaSave {

// True when a row of the recordset has the field blank (Null or empty text); message names it.
bool CheckBlanks(const RecordsetPtr& recordSet, const QString& fieldName, QString& message);
// True when two rows have the same value in the field (texts compared without regard to case,
// as the stored keys are); message names the first repeat.
bool CheckDuplicates(const RecordsetPtr& recordSet, const QString& fieldName, QString& message);
// True when a row's key text holds "|", which would split the matrices' joined keys.
bool CheckKeyBars(const RecordsetPtr& recordSet, const QString& fieldName, QString& message);
// True when a row's icon file name is not a plain name inside the Icons folder.
bool CheckIconNames(const RecordsetPtr& recordSet, const QString& fieldName, QString& message);

// Each shows its own message (OK only) when a check fails and answers False.
bool ValidateStationPalette(clsToaWorkspace& toa);
bool ValidateStationTypes(clsToaWorkspace& toa);
bool ValidateRadioServices(clsToaWorkspace& toa);
bool ValidateStationClasses(clsToaWorkspace& toa);
// Refuses an upper edge moved past its neighbour's (the bands would overlap); otherwise derives
// each band's lower edge, numbers the bands that have none, and says so when it gives a band a
// new number because another band has its number.
bool ValidateBands(clsToaWorkspace& toa);
// The warning about radio services that can be chosen in one link direction only; False when
// the user cancels.
bool ConfirmUniDirectionalRadioServices(clsToaWorkspace& toa);

struct Header {
    QString toaName;
    QString description;
    QString coordinationId;
    QString approved;
};
struct Outcome {
    bool saved = false;
    int tab = -1;          // the tab to select after a refusal; -1 for none
    qint32 newToaID = 0;   // the key of the version written
};
// Validates, then writes the edited table as a new version and deletes the opened one, all in
// one transaction: a failure leaves the stored tables as they were and tells the user.
// `Approved` changes only for a certifier. refusedTab names the tab whose checks refused just now
// and said why: the save refuses when it comes to them, saying nothing more (-1: none).
Outcome SaveToa(clsToaWorkspace& toa, const Header& header, bool isCertifier, int refusedTab = -1);

}  // namespace ToaSave
