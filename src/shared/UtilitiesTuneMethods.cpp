#include "shared/Utilities.h"

#include "shared/DialogService.h"
#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"

#include "platform/db/Connection.h"

namespace Utilities {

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
        connection->Execute(
            QStringLiteral("UPDATE Transmitter AS T SET T.TxTuneMethod = ")
                + QStringLiteral("iif(T.TxTuneMethod LIKE '%Grunn%', LEFT(T.TxTuneMethod, Instr(1, T.TxTuneMethod, 'Grunn')) & ")
                + QStringLiteral("RIGHT(T.TxTuneMethod, (LEN(T.TxTuneMethod) - Instr(1, T.TxTuneMethod, 'Grunn')) - 1), ")
                + QStringLiteral("iif(T.TxTuneMethod = 'Manually Switch Crystals', 'Manually Switched Crystals',  ")
                + QStringLiteral("'Microprocessor Controlled Synthesizer')) ")
                + QStringLiteral("Where T.TxTuneMethod Like '%Grunn%' Or T.TxTuneMethod = 'Controlled Synthesizer' ")
                + QStringLiteral("Or T.TxTuneMethod = 'Microprocessor' Or T.TxTuneMethod = 'Manually Switch Crystals'"),
            nullptr, db::adOptionUnspecified);
        connection->Close();
    } catch (...) {
        Dialogs().MsgBox(QStringLiteral("Unable to update tuning method."), vbInformation | vbOKOnly,
                         QStringLiteral("Update Tuning Method Error"));
    }
}

}  // namespace Utilities
