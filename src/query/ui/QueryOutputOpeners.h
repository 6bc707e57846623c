#pragma once
// The forms of other parts of the program that the query window hands its results to: the
// security marking dialog with its markings file, the export of records to an exchange file, the
// comparison of two records and the replacement of a piece of equipment. The program installs
// them when it starts; one missing is a programming error (see MissingService), and nothing
// leaves the window unmarked.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class clsDD_Dsp;
class frmQuery;

namespace QueryOutputOpeners {

// What every form is handed: the window it is shown over, the data and the record type.
struct Handoff {
    QWidget* parent = nullptr;
    ConnectionPtr connection;
    clsDD_Dsp* dd = nullptr;
    QString logicalRecordName;
};

// ---- Security markings ----------------------------------------------------------------------

// What the marking dialog marks: every row of the window's results, shown columns only (read
// through frmQuery::ResultRowCount, ResultText, ResultHeader, ResultColumnHidden).
struct MarkingRequest : Handoff {
    frmQuery* results = nullptr;
    // Show the dialog modally (unless it reports Canceled already after it was set up); False
    // computes the markings without a question.
    bool show = true;
};

struct Markings {
    bool canceled = false;
    bool skipCoverSheet = false;
    QString cover;     // the cover-sheet text (empty when cancelled or skipped)
    QString marking;   // the overall marking
};

class MarkingDialog {
public:
    virtual ~MarkingDialog() = default;
    virtual Markings Mark(const MarkingRequest& request) = 0;
    // Shows the markings of a file about to be written for confirmation and, on OK, writes the
    // companion file of the markings beside it. True when confirmed and written; False when the
    // user cancelled (error empty) or the companion file could not be written (error says why).
    virtual bool ConfirmMarkingsFile(const QString& fileName, const QString& marking, const QString& cover,
                                     QString& error) = 0;
};

// Not owned; nullptr takes it away. Returns the dialog installed before.
MarkingDialog* SetMarkingDialog(MarkingDialog* dialog);
MarkingDialog* Marking();

// ---- Export of the highlighted records to an exchange file ----------------------------------

struct RecordExport : Handoff {
    frmQuery* results = nullptr;   // the results, for the markings of the highlighted rows
    QStringList sqlKeys;           // the highlighted records, in grid order
    // Empty: the export form asks the user; a name: exported at once, without any question.
    QString exportFileName;
};
using RecordExporter = std::function<void(const RecordExport& request)>;
void SetRecordExporter(RecordExporter exporter);
const RecordExporter& Exporter();

// ---- Comparison of two records --------------------------------------------------------------

struct RecordComparison : Handoff {
    QString sourceSqlId;   // the first highlighted row's record
    QString targetSqlId;   // the second's
};
using RecordComparer = std::function<void(const RecordComparison& request)>;
void SetRecordComparer(RecordComparer comparer);
const RecordComparer& Comparer();

// ---- Replacement of a piece of equipment in the certifications that use it -------------------

// logicalRecordName: "Transmitter", "Receiver" or "Antenna".
struct EquipmentReplacement : Handoff {
    QString logicalRecordSqlKey;   // the highlighted piece of equipment
};
// True when the user cancelled (nothing was replaced).
using EquipmentReplacer = std::function<bool(const EquipmentReplacement& request)>;
void SetEquipmentReplacer(EquipmentReplacer replacer);
const EquipmentReplacer& Replacer();

} // namespace QueryOutputOpeners
