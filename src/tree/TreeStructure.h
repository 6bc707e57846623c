#pragma once
// The rows that shape a certification from its record tree: new stations and repeaters (with the
// certification's trunking count), the links that the table of allocation allows between its
// stations, and the lines and links written for a chosen pair.
#include <QList>
#include <QString>

#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;

namespace TreeStructure {

// The name a new station of the type starts with: the text before the first hyphen, trimmed.
QString StationNameOfType(const QString& stationType);
// A station carries equipment unless it is a repeater or of type "Target".
bool StationCarriesEquipment(const QString& stationType, bool repeater);

// The key of the certification's `Trunking` row, 0 when it is no trunking system.
qint64 TrunkingIdOf(const ConnectionPtr& data, qint64 certificationId);
// Counts one more repeater; with `create` a missing `Trunking` row is added first (its id in
// `createdId`). Runs inside the caller's transaction; throws on a database failure.
void CountRepeater(clsDD_Dsp& dd, const ConnectionPtr& data, qint64 certificationId, qint64& createdId);

struct LinkOffer {
    QString txName;
    QString rxName;
    qint64 txId = 0;
    qint64 rxId = 0;
};
// The directed pairs of the certification's stations that the table of allocation allows and
// that are not linked yet: from a station with equipment to another-named station.
QList<LinkOffer> LinkOffers(const ConnectionPtr& data, qint64 certificationId, qint64 toaId);

// The offer as the scratch table `tmpAvailableLink` of this connection only (a temporary
// table), for the list window; dropped again when the object goes.
class OfferTable
{
public:
    OfferTable(const ConnectionPtr& data, qint64 certificationId, qint64 toaId);
    ~OfferTable();
    OfferTable(const OfferTable&) = delete;
    OfferTable& operator=(const OfferTable&) = delete;
    long Count() const { return m_count; }  // the pairs offered: allowed and not linked yet
    long Allowed() const { return m_allowed; }  // the pairs allowed, linked or not
    static QString Name() { return QStringLiteral("tmpAvailableLink"); }

private:
    ConnectionPtr m_data;
    long m_count = 0;
    long m_allowed = 0;
};

// The link from tx to rx, on the line of the two stations (made when they have none yet), with
// its loop knob not placed (-1). Runs inside the caller's transaction; the new LinkID. Throws.
qint64 AddLinkRows(clsDD_Dsp& dd, const ConnectionPtr& data, qint64 txId, qint64 rxId);

}  // namespace TreeStructure
