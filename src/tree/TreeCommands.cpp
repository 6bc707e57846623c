#include "tree/TreeCommands.h"

#include "dictionary/RecordsetAccess.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

namespace TreeCommands {

namespace {

Command Add(const char* action, const char* entity, const char* fields = "", Variant values = Variant())
{
    return Command{QString::fromLatin1(action), Kind::AddChild, QString::fromLatin1(entity), QString::fromLatin1(fields),
                   values, QString(), QString(), true};
}
Command Of(const char* action, Kind kind, bool adds = false)
{
    return Command{QString::fromLatin1(action), kind, QString(), QString(), Variant(), QString(), QString(), adds};
}

const QList<Command>& Table()
{
    static const QList<Command> table = [] {
        QList<Command> t;
        t << Command{QStringLiteral("CertificationAddTrunking"), Kind::AddOnce, QStringLiteral("Trunking Information"),
                     QString(), Variant(), QStringLiteral("Trunking"),
                     QStringLiteral("Trunking Information already exists in this Certification."), true};
        t << Command{QStringLiteral("CertificationAddLegacyData"), Kind::AddOnce, QStringLiteral("LegacyData"),
                     QString(), Variant(), QStringLiteral("LegacyData"),
                     QStringLiteral("[Legacy Data] node already exists in this Certification."), true};
        for (const char* a : {"CertificationAddStationNew", "CertificationAddStationRepeater",
                              "CertificationAddStationExisting", "LocationInfoAddNew", "LocationInfoGetExisting",
                              "LocationInfoAddFromMap", "StationGeneric", "StationAddLocationExisting",
                              "StationAddLocationFromMap", "StationAddTxNew", "StationAddRxNew", "StationAddAntAperture",
                              "StationAddAntLinear", "StationAddAntPhasedArray", "StationAddAntByAntTypeCode",
                              "StationAddTxExisting", "StationAddRxExisting", "StationAddAntExisting",
                              "TrunkingAddMultipleAssignments", "TransmitterAddMultipleHarmonics", "TransmitterReplace",
                              "ReceiverReplace", "AntennaReplace", "LinksAdd", "LinkEdit", "TestCaseCertification"})
            t << Of(a, Kind::Procedure, true);
        for (const char* a : {"LinkView"})
            t << Of(a, Kind::Procedure);
        t << Add("LegacyDataAddFreq", "LegacyFreq") << Add("LegacyDataAddEmDes", "LegacyEmDes");
        t << Of("StationRename", Kind::StationRename) << Of("StationDelete", Kind::StationDelete, true);
        t << Add("StationAddLocationNew", "Station Location", "LocationType", QStringLiteral("C"));
        t << Add("TrunkingAssignmentAdd", "Assignment");
        t << Add("TransmitterAddFixedFreq", "Frequency", "FixedFreqInd", true)
          << Add("TransmitterAddTunedFreq", "Frequency", "FixedFreqInd", false)
          << Add("TransmitterAddPower", "Power") << Add("TransmitterAddHarmonic", "Harmonic")
          << Add("TransmitterAddSpuriousEm", "SpuriousEmission") << Add("FrequencyAddEmDes", "Emission Designator")
          << Add("EmDesAddModulation", "Modulation")
          << Add("ReceiverAddFixedFreq", "RxFrequency", "FixedFreqInd", true)
          << Add("ReceiverAddTunedFreq", "RxFrequency", "FixedFreqInd", false)
          << Add("RxFreqAddRfSelectivity", "RF Selectivity") << Add("RxFreqAddEmStageSensitivity", "Sensitivity")
          << Add("EmStageSensitivityAddRxIf", "IF Selectivity") << Add("AttachmentsAdd", "Attachment")
          << Add("ReferencesAddNew", "Reference");
        t << Of("LinksSummary", Kind::LinksSummary) << Of("CertificationLinksSummary", Kind::LinksSummary);
        t << Of("LinkDelete", Kind::Procedure, true);
        t << Of("AttachmentView", Kind::AttachmentView);
        t << Of("ReferencesExisting", Kind::AddExistingReference, true);
        t << Of("ReferenceShowReferenced", Kind::ShowReferenced);
        for (const char* a : {"TrunkingDelete", "AssignmentDelete", "LocationRemove", "LegacyDataDelete",
                              "LegacyFreqDelete", "LegacyEmDesDelete", "TransmitterRemove", "ReceiverRemove",
                              "AntennaRemove", "FrequencyDelete", "EmDesDelete", "ModulationDelete", "PowerDelete",
                              "HarmonicDelete", "TxSpuriousEmDelete", "RxFreqDelete", "EmStageSensitivityDelete",
                              "IfSelectivityDelete", "RfSelectivityDelete", "AttachmentDelete", "ReferenceDelete"})
            t << Of(a, Kind::Delete, true);
        return t;
    }();
    return table;
}

}  // namespace

const Command* Find(const QString& actionName)
{
    for (const Command& c : Table())
        if (c.action == actionName)
            return &c;
    return nullptr;
}

QStringList ActionNames()
{
    QStringList names;
    for (const Command& c : Table())
        names << c.action;
    return names;
}

QString NotAvailableMessage(const QString& actionName)
{
    return QStringLiteral("The command \"") + actionName +
           QStringLiteral("\" is not available yet in this version of the program.  Nothing was changed.");
}

LinkCheck CheckLinks(const ConnectionPtr& data, const QString& linksSqlKey)
{
    LinkCheck check;
    // The Links node's key names the certification by its key field; it was made by the
    // dictionary from the row.
    RecordsetPtr links = ddrs::Open(data,
                                    QStringLiteral("select LinkID from Links inner join Stations on "
                                                   "Stations.StationID = Links.TxStationID where Stations.") +
                                        linksSqlKey,
                                    /*adOpenStatic*/ 3, /*adLockReadOnly*/ 1);
    for (; !ddrs::AtEnd(links); ddrs::MoveNext(links)) {
        ++check.links;
        QString message;
        if (modKavloUtilities::ValidateLink(ddrs::Value(links, QStringLiteral("LinkID")), data, message) == 0)
            ++check.complete;
    }
    ddrs::Close(links);
    return check;
}

QString NoLinksMessage()
{
    return QStringLiteral("No links exist on this Certification.");
}

QString IncompleteLinksWarning()
{
    return QStringLiteral("WARNING: One or more of the links are missing Station Class or Selected Modes data.  ") +
           QStringLiteral("For each link, there must be 1) at least one Station Class (forward and reverse) and ") +
           QStringLiteral("2) at least one Selected Mode (forward and reverse), and ") +
           QStringLiteral("3) for links with multiple Radio Services (space), ") +
           QStringLiteral("at least one Selected Mode for each Radio Service (forward or reverse). ") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("Click the [Diagram] node in the tree, then right-click on dotted links and select Edit.");
}

}  // namespace TreeCommands
