/*
 * Keeps four process-wide slots, each a function-local static built on first use, so installing
 * works even during static initialization. The dialog slot is a bare pointer; the three handlers
 * are std::function objects moved in.
 */
#include "query/ui/QueryOutputOpeners.h"

namespace QueryOutputOpeners {

namespace {
MarkingDialog*& MarkingSlot()
{
    static MarkingDialog* dialog = nullptr;
    return dialog;
}
RecordExporter& ExporterSlot()
{
    static RecordExporter exporter;
    return exporter;
}
RecordComparer& ComparerSlot()
{
    static RecordComparer comparer;
    return comparer;
}
EquipmentReplacer& ReplacerSlot()
{
    static EquipmentReplacer replacer;
    return replacer;
}
} // namespace

MarkingDialog* SetMarkingDialog(MarkingDialog* dialog)
{
    // Read before the slot is overwritten, so the caller can put the earlier dialog back.
    MarkingDialog* previous = MarkingSlot();
    MarkingSlot() = dialog;
    return previous;
}

MarkingDialog* Marking()
{
    return MarkingSlot();
}

void SetRecordExporter(RecordExporter exporter)
{
    ExporterSlot() = std::move(exporter);
}

// Empty until a handler is set; calling an empty std::function throws std::bad_function_call, so
// test it first.
const RecordExporter& Exporter()
{
    return ExporterSlot();
}

void SetRecordComparer(RecordComparer comparer)
{
    ComparerSlot() = std::move(comparer);
}

const RecordComparer& Comparer()
{
    return ComparerSlot();
}

void SetEquipmentReplacer(EquipmentReplacer replacer)
{
    ReplacerSlot() = std::move(replacer);
}

const EquipmentReplacer& Replacer()
{
    return ReplacerSlot();
}

} // namespace QueryOutputOpeners
