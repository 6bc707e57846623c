#pragma once
// The rules of the radio service and station class chooser of one directed link: what its table of
// allocation offers (services as columns, station classes as rows, a box where the class is legal
// under the service for the link's station-type pair), the loner rule, and the store of the choice.
#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class clsDD_Dsp;

namespace RadioServiceChoice {

struct Matrix {
    QString fromType, toType;          // SID of the transmitting and receiving stations
    QString fromName, toName;          // their names
    QStringList services;              // one per column, by radio service
    QStringList serviceDescriptions;
    QList<bool> serviceOneWay;         // the reversed pair does not allow the service
    QStringList classes;               // one per row, by station class code
    QStringList classNames;
    QStringList classDescriptions;
    QList<bool> loner;                 // subject to the loner rule (after the adjustment)
    QList<QList<bool>> box;            // [class][service]: a check box
    QList<QList<bool>> stored;         // [class][service]: ticked by the stored choice
    QList<bool> storedService;         // a service heading the stored choice marks
    QList<bool> storedClass;
    bool headingSelection = true;
    int internalErrors = 0;            // stored rows that match no box
    qint32 toaId = 0;
};

using Ticks = QList<QList<bool>>;   // [class][service]

// The matrix of the link on the table of allocation (a key "ToaID = n"); no value, after a
// message, when the link or the table is missing. Shows "Internal error in
// frmSelectRadioServiceAndStationClass.Setup" once per stored row that matches no box.
std::optional<Matrix> Load(const ConnectionPtr& connection, qint64 linkId, const QString& toaSqlKey);

// The loner message of one service column, empty when it keeps the rule.
QString LonerViolation(const Matrix& m, const Ticks& ticks, int service);
QString FirstLonerViolation(const Matrix& m, const Ticks& ticks);

// True when the line's stored classes use Land or Maritime Mobile together with Aeronautical Mobile.
bool CheckReverseSpecialCase(const ConnectionPtr& connection, qint64 lineId);

// OK: the loner rule, the couplings question and the reverse-link warnings, then the store of
// the choice in one transaction with the certification's timestamp. False while the dialog is to
// stay open (a rule broken, a question answered No or Cancel, or a failure reported).
bool StoreChoice(const ConnectionPtr& connection, clsDD_Dsp* dd, qint64 lineId, qint64 linkId, const Matrix& m,
                 const QList<bool>& chosenServices, const Ticks& ticks);

}  // namespace RadioServiceChoice
