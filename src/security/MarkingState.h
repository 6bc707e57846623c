#pragma once
// The marking gathered over the records of one output: the highest level, the special-handling
// codes, the classification source, the downgrading dates, the strongest declassification
// instruction with its dates and events, and whether some record lacked security information.
// One certification's security information is merged at a time; PostProcess settles the result.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// The security columns of one certification row, as the merge reads them (nullopt / a null date
// stands for Null).
struct CertificationSecurity {
    std::optional<QString> spHandCode;
    std::optional<QString> downgradeLevel;
    QDateTime downgradeDate;
    QDateTime declassDate;
    QDateTime extendClassDate;
    std::optional<QString> declassInstructions;
    std::optional<QString> dIComment;
    QDateTime dateOfPreparation;
    QString coordinationNum;
    QString spsDocketNum;
    QString dareNum;
    // The record's display identity, asked for only when no number identifies it.
    std::function<QString()> displayIdentity;
};

class MarkingState
{
public:
    static QString MultipleSources() { return QStringLiteral("Derived From: MULTIPLE SOURCES"); }

    // Everything but the source text (and the record kind) starts again.
    void Reset();
    void MergeSecurityInfo(int level, const CertificationSecurity& record);
    void AddDeclassEvent(const QString& text);
    // Records of other kinds: the first classified one names the source, any second one makes it
    // multiple.
    void AddSourceRecord(const std::function<QString()>& identity);
    void RaiseLevel(int level)
    {
        if (level > highestLevel)
            highestLevel = level;
    }
    void AddSpecialHandling(const QString& codes)
    {
        if (!specialHandling.contains(codes))
            specialHandling += codes;
    }
    void PostProcess();

    bool canceled = false;
    int highestLevel = 0;
    QString classSource;
    QString specialHandling;
    QDateTime downgradeToConfidentialDate;   // null: none
    QDateTime downgradeToSecretDate;
    bool noDowngrade = false;
    QString declassInstructions;
    QDateTime declassDate;
    QString declassEvents;
    QDateTime sourceDate;
    bool missingSecurityInfo = false;
};
