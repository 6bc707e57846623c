#pragma once
// The requested modes of a certification as the approval window shows them: one row per mode
// with its requested and accepted values, the station and equipment names, the classification
// level of each shown value, and the texts of its power and frequencies in the user's units.
#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class clsDD_Dsp;
class frmUnitsConverter;

// The modes grid's columns, by key ("0" to "26").
namespace ApprovalColumns {
enum : int {
    ReqLowFreq = 0, ReqHighFreq, ReqPower, PowerType, AccLowFreq, AccHighFreq, AccPower, ReqModeID, TxStationID,
    RxStationID, NecessaryBW, TxStation, Transmitter, Power, LowFreq, HighFreq, EmDes, RadioService, StnClasses,
    Accepted, TxAntenna, RxAntenna, Receiver, RxStation, Location, InBand, Justification, Count
};
}

struct ApprovalModeRow {
    Variant reqLow, reqHigh, reqPower;   // hertz and watts, as stored; the power may be Null
    QString powerType;                   // " Mean", " Carrier", " Peak" or ""
    Variant accLow, accHigh, accPower;
    qint64 reqModeId = 0;
    Variant txStationId, rxStationId;    // the receiving station is Null for a link without one
    double necessaryBw = 0;
    qint64 linkId = 0;
    bool accepted = false;
    // The shown texts by column; Power, Low and High Freq are filled by ApprovalValueTexts.
    std::array<QString, ApprovalColumns::Count> text;
    // The classification level of each shown cell (1-4), 0 for a cell without colour.
    std::array<qint32, ApprovalColumns::Count> level{};
};

// Reads the modes of the certification (its SqlKey, checked before it reaches SQL) in the order of
// the query. progress(position, total) is asked before each row; False stops the reading there.
std::vector<ApprovalModeRow> LoadApprovalModes(clsDD_Dsp& dd, const ConnectionPtr& connection,
                                               const QString& certificationSqlKey,
                                               const std::function<bool(int, int)>& progress = {});

// Sorts the rows over the columns given (keys, in their shown order), each by its own setting:
// numeric for the necessary bandwidth, Power, Low and High Freq, generic for the others.
void SortApprovalModes(std::vector<ApprovalModeRow>& rows, const std::vector<int>& columns);

// The power and frequency texts of the modes grid and the checks of an entered accepted value.
class ApprovalValueTexts
{
public:
    // powerUnits and freqUnits: units codes of the user's preferred units (the grid's headers).
    ApprovalValueTexts(frmUnitsConverter& converter, int powerUnits, int freqUnits);

    // The value in the display units of the configuration "Power" or "Frequency"; abbreviation
    // receives the units' abbreviation.
    QString Show(const Variant& value, const QString& configuration, QString* abbreviation = nullptr) const;
    // The shown Power, Low and High Freq of a row: the accepted values of an accepted row, else
    // the requested ones.
    void FillShownValues(ApprovalModeRow& row) const;
    // Accepts or un-accepts the row: accepted values = the requested ones (or Null) and the shown
    // values back to the requested ones.
    void SetModeAccepted(ApprovalModeRow& row, bool accepted) const;
    // Checks a value entered in column Power, LowFreq or HighFreq of an accepted row; True with
    // the value in watts or hertz, False with the message. Throws when a number cannot be read.
    bool CheckAcceptedValue(const ApprovalModeRow& row, int column, const QString& text, Variant& value,
                            QString& message) const;
    // Whether the shown value of the column differs from the requested one (its modified colour).
    static bool IsModified(const ApprovalModeRow& row, int column);
    // The requested-value tool tip of a modified Power, Low or High Freq cell.
    QString RequestedToolTip(const ApprovalModeRow& row, int column) const;

    int PowerUnits() const { return m_powerUnits; }
    int FreqUnits() const { return m_freqUnits; }

private:
    double Convert(const QString& text, int fromUnits, int toUnits) const;

    frmUnitsConverter& m_converter;
    int m_powerUnits;
    int m_freqUnits;
};
