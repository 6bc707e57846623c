#pragma once
// The main window's print command on its current record: a certification through "Print
// Options", one transmitter, receiver or antenna straight on the report window, optionally
// followed by its compliance check report.
#include "platform/db/Recordset.h"

#include <QString>

class QWidget;
class clsDD_Dsp;

namespace ReportPrint {

struct PrintRequest {
    QWidget* parent = nullptr;
    ConnectionPtr connection;
    clsDD_Dsp* dd = nullptr;
    QString logicalRecordName;
    QString logicalRecordSqlKey;
    QString option;          // unattended: the print option ("ALL")
    bool noPrompt = false;
};

void PrintRecord(const PrintRequest& request);

} // namespace ReportPrint
