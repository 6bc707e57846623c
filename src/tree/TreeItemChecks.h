#pragma once
// The checks that run at once when the user changes an item of the record shown in the tree's
// record editor: no unapproving of equipment an approved certification uses, no generic station
// with equipment attached, a designator and its necessary bandwidth kept in step, the radar
// settings that will fail the radar checks, and no vertical bar in an identifying item.
// A check refuses a change by handing the old value back as the new one.
#include <QString>

#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"

// What the checks need of the window that shows the record.
class TreeItemCheckHost
{
public:
    virtual ~TreeItemCheckHost() = default;
    // The record being edited (the editor's record, with the new value already in it).
    virtual RecordsetPtr Record() = 0;
    // An approved record that contains the node's record.
    virtual bool UsedInApprovedRecord() = 0;
    // The node belongs to a radar transmitter.
    virtual bool IsRadarTransmitter() = 0;
    // The station shown has a transmitter, receiver or antenna.
    virtual bool StationHasEquipment() = 0;
    virtual bool IsLogicalRecordIdField(const QString& table, const QString& field) = 0;
    // The editor shows the field's current value again.
    virtual void RefreshDataItem(const QString& field) = 0;
    // The modulation nodes below the node take their colours again.
    virtual void RefreshModulationNodeColors(const QString& field) = 0;
};

namespace TreeItemChecks {

// Runs the checks of the changed item (field names compared without regard to case).
void DataItemChanged(TreeItemCheckHost& host, const QString& fieldName, const QString& parentEntity,
                     const QString& tableName, const Variant& oldValue, Variant& newValue);

QString UnapproveRefusal();
QString StationHasEquipmentMessage();
QString HoppingWarning();
QString SpreadSpectrumQuestion();
QString PhaseCodedWarning();
QString VerticalBarWarning();

}  // namespace TreeItemChecks
