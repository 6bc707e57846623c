#pragma once
// The equipment of one station as the Full Record Print collects it: the three station queries,
// the equipment list table that names each piece ("TxID = 4"), and the nomenclature line that
// marks a piece with its record's class.
#include <QChar>
#include <QString>

namespace stationequipment {

struct Kind {
    const char* heading;       // "Transmitters"
    const char* word;          // the logical record, "Transmitter"
    const char* idField;       // "TxID"
    const char* nomenclature;  // "TxNomenclature"
    const char* alias;         // the query's table alias letter
    const char* link;          // "StationTransmitter"
};

inline const Kind Transmitters{"Transmitters", "Transmitter", "TxID", "TxNomenclature", "t", "StationTransmitter"};
inline const Kind Receivers{"Receivers", "Receiver", "RxID", "RxNomenclature", "r", "StationReceiver"};
inline const Kind Antennas{"Antennas", "Antenna", "AntID", "AntNomenclature", "a", "StationAntenna"};

// The kind an equipment list entry names by its first letter ('T', 'R' or 'A', any case), or null.
inline const Kind* KindOf(QChar letter)
{
    const QChar upper = letter.toUpper();
    return upper == u'T' ? &Transmitters : upper == u'R' ? &Receivers : upper == u'A' ? &Antennas : nullptr;
}

// The rows of the kind's table at the station (a number read from a row).
inline QString Query(const Kind& k, const QString& stationId)
{
    const QString a = QLatin1String(k.alias);
    return QStringLiteral("select ") + a + QStringLiteral("3.* from ((Stations ") + a + QStringLiteral("1 ") +
           QStringLiteral("inner join ") + QLatin1String(k.link) + u' ' + a + QStringLiteral("2 on ") + a +
           QStringLiteral("1.StationID = ") + a + QStringLiteral("2.StationId) ") + QStringLiteral("inner join ") +
           QLatin1String(k.word) + u' ' + a + QStringLiteral("3 on ") + a + u'2' + u'.' + QLatin1String(k.idField) +
           QStringLiteral(" = ") + a + u'3' + u'.' + QLatin1String(k.idField) + QStringLiteral(") ") +
           QStringLiteral("where ") + a + QStringLiteral("1.StationID = ") + stationId;
}

// The equipment list's entry for a piece: "TxID = " and its id.
inline QString Entry(const Kind& k, const QString& id) { return QLatin1String(k.idField) + QStringLiteral(" = ") + id; }

inline QString ListTable() { return QStringLiteral("TmpEquip"); }
inline QString ListColumns() { return QStringLiteral("(TmpEQ Text(20))"); }

// The nomenclature line of a piece: the formatted nomenclature with its field's marker replaced
// by the record's class letter, the text two blanks after it. A value without a marker keeps
// all of its text.
inline QString NomenclatureLine(const QString& recordLetter, const QString& formatted)
{
    const bool marked = formatted.size() >= 4 && formatted.at(0) == u'(' && formatted.at(2) == u')' && formatted.at(3) == u' ';
    return u'(' + recordLetter + QStringLiteral(") ") + (marked ? formatted.mid(3) : u' ' + formatted);
}

} // namespace stationequipment
