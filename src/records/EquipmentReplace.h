#pragma once
// The replacement of one transmitter, receiver or antenna by another in the certifications that
// use it. Analyse works out, before anything is written, what happens to each certification and
// to each requested mode of its links; Apply writes exactly that, in one transaction. A
// transmitter's modes are re-pointed at the replacement's matching power, frequency and emission
// designator rows, or removed when it has none.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;
class AccessRightsView;

class EquipmentReplace
{
public:
    EquipmentReplace(clsDD_Dsp& dd, ConnectionPtr connection, const AccessRightsView* rights);

    QString logicalRecordName;        // "Transmitter", "Receiver" or "Antenna"
    QString logicalRecordSqlKey;      // the equipment replaced
    QString replacementSqlKey;        // the equipment that takes its place
    QString certificationSqlKey;      // one certification; "" for every one that uses it
    QString parentRecordSqlKey;       // the station of the tree's node; "" from the query window

    // One line of the outcome: a certification ("Access denied", "Not allowed", "None") or one
    // requested mode of it. The values are the stored ones; the window formats them.
    struct Row
    {
        QString certificationSqlKey;
        QString certification;        // readable id
        QString modeCondition;        // "ReqModeID = n" for mode rows
        qint32 powerId = 0, txFreqId = 0, txEmDesId = 0;  // the replacement's rows the mode is to use
        QString outcome;
        QString txStation, tx, emDes, justification, txAntenna, rxAntenna, rx, rxStation;
        Variant power;                // Null when unknown
        Variant lowFreq, highFreq;
        bool fixedFrequency = false, inBand = false;
    };

    // The outcome, row by row. With the tree's station and the old equipment at two or more of
    // the certification's stations, `askSingleStation` is asked whether to replace it at that
    // station only. Throws on a failed query.
    QList<Row> Analyse(const std::function<bool()>& askSingleStation);
    bool SingleStation() const { return m_singleStation; }

    // Writes the rows (outcome "UPDATED" or "REMOVED"), all or nothing. Throws on failure.
    // renamed gets the certifications stamped; changedClassification tells whether the
    // replacement's overall classification changed, for the caller to announce after the commit.
    void Apply(QList<Row>& rows, QStringList& renamed, bool& changedClassification);

private:
    struct Candidate
    {
        Variant powerId, power, txFreqId, fixedFreqInd, fixedFreq, lowTuned, highTuned, txEmDesId, emDes;
    };
    void ReadReplacement();
    void AnalyseCertification(const RecordsetPtr& certification, const std::function<bool()>& askSingleStation,
                              QList<Row>& rows);
    QStringList StationEquipmentKeys(const QString& stationKey);
    QString Outcome(const RecordsetPtr& mode, Row& row);
    QString CompareNames(const Variant& a, const Variant& b) const;
    QString KeyField() const;
    QString StationTable() const;

    clsDD_Dsp& m_dd;
    ConnectionPtr m_connection;
    const AccessRightsView* m_rights;
    bool m_singleStation = false;
    qint32 m_stationId = 0;
    qint32 m_oldId = 0;
    QList<Candidate> m_candidates;
    Variant m_replacementName;
    QString m_replacementVersionless;
};
