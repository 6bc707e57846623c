#pragma once
// What the security information dialog shows and lets the user change, and its rules: which tabs
// and controls are open for the certification's level and the chosen declassification
// instruction, the one-code check lists, the reason text kept in step with its ticks, and the
// checks of OK. The dialog's widgets only mirror this state.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "security/SecurityInfoRecord.h"

struct SecurityCheckRow {
    QString code;
    QString text;
    bool x25 = false;
    bool ticked = false;
    bool hidden = false;
};

struct SecuritySource {
    QDate date;
    QString title;
    QString organization;
};

// A check of OK that failed: the tab brought to the front and the message (an information box
// unless `plain`).
struct SecurityCheckFailure {
    int tab = 0;
    QString message;
    bool plain = false;
};

// The values OK writes into the certification's row (Null where the column is cleared).
struct SecurityInfoValues {
    QVariant origClassAuthor, reasonforClass, declassInstructions, declassDate, extendClassDate, dIComment,
        downgradeLevel, downgradeDate, dateOfPreparation, appSecurity, spHandCode;
    bool classified = false;   // the sources are rewritten only for a classified certification
    QList<SecuritySource> sources;
};

class SecurityInfoForm
{
public:
    enum Tab { TabSources = 0, TabDeclassification = 1, TabDowngrading = 2, TabSpecialHandling = 3 };

    // Fills the form from the certification's stored values (row: the Certification columns by
    // name) and sources, and arranges it for the level.
    void Load(const QHash<QString, QVariant>& row, const QList<SecuritySource>& sources,
              const SecurityInfoRecord::Lookups& lookups, bool readOnly);

    // ---- What the widgets show ----
    bool readOnly = false;
    QString appSecurity;
    QList<SecuritySource> sources;
    int currentSource = -1;
    QString ocr;
    QString reasonText;
    QList<SecurityCheckRow> reasons;
    QList<SecurityCheckRow> exemptions;
    QList<SecurityCheckRow> specialHandling;
    int choice = SecurityInfoRecord::NoChoice;
    QDate declassDate;   // null: blank
    QString declassEvent;
    QString downgradeLevel;
    QDate downgradeDate;
    QDate dateOfPreparation;
    QString downgradePickList;   // the dictionary pick list of the downgrade levels

    // ---- Which controls are open ----
    bool tabEnabled[4] = {true, true, true, true};
    int selectedTab = 0;
    bool authorityEnabled = true;    // the source and authority labels (bold), Add, the texts
    bool reasonsEnabled = true;
    bool choiceEnabled = true;
    bool exemptionsVisible = false;
    bool exemptionsEnabled = false;
    bool dateEnabled = false;
    bool eventEnabled = false;
    QString dateLabel = QStringLiteral("Declassification &Date:");
    bool downgradeLevelEnabled = false;
    bool downgradeDateEnabled = false;
    bool SourceCommandsEnabled() const { return authorityEnabled && !readOnly && currentSource >= 0; }
    bool Editable() const { return !readOnly; }

    // ---- The user's changes ----
    void SetChoice(int choice);
    void SetSpecialHandlingTick(int row, bool ticked);
    void SetExemptionTick(int row, bool ticked);
    void SetReasonTick(int row, bool ticked);
    // The reason text as typed, when the user leaves the box.
    void SetReasonText(const QString& text);
    void SetDowngradeLevel(const QString& letter);
    void AddSource(const SecuritySource& source);
    void ReplaceSource(const SecuritySource& source);   // the current one
    void DeleteSource();                                 // the current one; nothing without one

    // The first failing check of OK, none when everything may be stored.
    std::optional<SecurityCheckFailure> Check() const;
    // What OK writes, after Check passed.
    SecurityInfoValues Values() const;

private:
    void FillExemptions(int filter);   // 1 "X25 = False", 2 "X25 = True"
    void ApplyChoice();
    void ApplyClassificationLevel();
    void ApplyDowngradeLevel();
    void ApplyPermanentCodeOne();
    QString TickedCodes(const QList<SecurityCheckRow>& rows) const;
    bool PermanentCodeOneTicked() const;

    QList<SecurityInfoRecord::Lookup> m_allExemptions;
    int m_exemptionFilter = 0;
};
