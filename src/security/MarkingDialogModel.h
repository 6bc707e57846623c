#pragma once
// The rules of the "Cover Sheet Classification Markings" dialog: it is filled from the gathered
// marking, lets the user confirm or raise the level (never lower it), change the source, the
// declassification and downgrading instructions and the special-handling codes, checks OK, and
// yields the marking text and the cover text. The dialog's widgets only mirror this state.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "security/MarkingState.h"
#include "security/SecurityInfoForm.h"
#include "security/SecurityInfoRecord.h"

class MarkingDialogModel
{
public:
    enum Choice { NoChoice = -1, Date = 0, Exempt = 1, Permanent = 2, Agency = 3, Event = 4, NotAvailable = 5 };

    // Fills the dialog from the state (after PostProcess). specialHandling and exemptions are the
    // lookup lists; records of a kind other than "Certification" add the "NOT AVAILABLE" choices.
    void Setup(const MarkingState& state, const QString& logicalRecordName,
               const SecurityInfoRecord::Lookups& lookups);
    // The highest level the options offer, by the text's first letter (upper-cased): U, C, S
    // (the default) or T; the options above it are cleared and hidden (a level gathered above it
    // afterwards still selects its hidden option). False for another letter.
    bool SetMaximumMarking(const QString& text);

    // ---- What the widgets show ----
    int level = 1;                                  // the selected option, 1..4; 0 none
    int maximumLevel = 3;
    bool optionVisible[4] = {true, true, true, false};
    bool optionEnabled[4] = {true, true, true, true};
    QString classSource;
    bool sourceEnabled = false;
    QStringList choices;
    int choice = NoChoice;
    bool choiceEnabled = false;
    QList<SecurityCheckRow> exemptions;
    bool exemptionsEnabled = false;
    QDate declassDate;                              // null: blank
    bool dateEnabled = false;
    QString dateLabel = QStringLiteral("Declassification &Date:");
    QString declassEvents;
    bool eventEnabled = false;
    QString downgradePickList;                      // "" before a level that offers downgrading
    QString downgradeLevel;                         // the pick list's text: "SECRET", "None", ""
    QDate downgradeDate;
    bool downgradeEnabled = false;
    QList<SecurityCheckRow> specialHandling;
    int noSpecialHandlingRow = -1;                  // the "A" row
    // Set when the "A" row was ticked as the fallback: the list scrolls to it once, then clears it.
    int scrollToSpecialHandlingRow = -1;
    int notAvailableRow = -1;
    bool missingSecurityInfo = false;
    bool skipCoverSheet = false;

    // ---- The user's changes ----
    // Selects the option of the text's first letter (upper-cased); False for another letter.
    bool SetMarking(const QString& text);
    void SetLevel(int level);
    void SetChoice(int choice);
    void SetExemptionTick(int row, bool ticked);
    void SetSpecialHandlingTick(int row, bool ticked);

    // The first failing check of OK (its message; `plain` for a box without icon), none when the
    // markings may be taken.
    struct Failure {
        QString message;
        bool plain = false;
    };
    std::optional<Failure> Check() const;

    QString SpecialHandlingCodes() const;
    // The level's name, with " - SPECIAL HANDLING" when codes other than "A" alone are ticked.
    QString Marking() const;
    // The cover text: the level's template (read from templateFolder) and the built text.
    QString Cover(const QString& templateFolder) const;
    // The built text alone.
    QString CoverBody() const;

    static QString MissingInformationWarning();

private:
    void FillExemptions(bool x25);
    void ApplyExemptionRule(int row);
    void ApplySpecialHandlingRule(int row);

    QList<SecurityInfoRecord::Lookup> m_allExemptions;
};
