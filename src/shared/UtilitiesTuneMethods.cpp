#include "shared/Utilities.h"

#include "shared/DialogService.h"
#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

#include "platform/db/Connection.h"

namespace Utilities {

namespace {
const char* const kOldForms = "T.TxTuneMethod Like '%Grunn%' Or T.TxTuneMethod = 'Controlled Synthesizer' "
                              "Or T.TxTuneMethod = 'Microprocessor' Or T.TxTuneMethod = 'Manually Switch Crystals'";

void reportFailure()
{
    Dialogs().MsgBox(QStringLiteral("Unable to update tuning method."), vbInformation | vbOKOnly,
                     QStringLiteral("Update Tuning Method Error"));
}
}  // namespace

void UpdateTuneMethods(const std::shared_ptr<db::Connection>& connection)
{
    bool inTransaction = false;
    try {
        // Nothing is written (and nothing can fail to be written) when no row has an old form.
        const Variant old = modAdoUtilities::ScalarQuery(
            connection, QStringLiteral("SELECT count(*) FROM Transmitter AS T WHERE ") + QLatin1String(kOldForms));
        if (IsNull(old) || IsEmpty(old) || CLng(old) == 0)
            return;
        connection->BeginTrans();
        inTransaction = true;
        connection->Execute(
            QStringLiteral("UPDATE Transmitter AS T SET T.TxTuneMethod = ")
                + QStringLiteral("iif(T.TxTuneMethod LIKE '%Grunn%', LEFT(T.TxTuneMethod, Instr(1, T.TxTuneMethod, 'Grunn')) & ")
                + QStringLiteral("RIGHT(T.TxTuneMethod, (LEN(T.TxTuneMethod) - Instr(1, T.TxTuneMethod, 'Grunn')) - 1), ")
                + QStringLiteral("iif(T.TxTuneMethod = 'Manually Switch Crystals', 'Manually Switched Crystals',  ")
                + QStringLiteral("'Microprocessor Controlled Synthesizer')) ")
                + QStringLiteral("Where ") + QLatin1String(kOldForms),
            nullptr, db::adOptionUnspecified);
        connection->CommitTrans();
    } catch (...) {
        if (inTransaction && connection->TransactionLevel() > 0) {
            try {
                connection->RollbackTrans();
            } catch (...) {
            }
        }
        reportFailure();
    }
}

void UpdateTuneMethods()
{
    try {
        IniFile ini;
        ini.SectionName(QLatin1String(GeneralSettings::kStartup));
        QString connect = ini.ReadString(QLatin1String(GeneralSettings::kConnectString),
                                         QLatin1String(GeneralSettings::kDefaultConnectString));
        connect.replace(QStringLiteral("%DBPath%"), modKavloUtilities::DataPath() + QStringLiteral("/KAVLO.mdb"));
        auto connection = std::make_shared<db::Connection>();
        connection->Open(connect);
        UpdateTuneMethods(connection);
        connection->Close();
    } catch (...) {
        reportFailure();
    }
}

}  // namespace Utilities
