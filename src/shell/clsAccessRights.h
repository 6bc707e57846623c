#pragma once
// The access rights (roles) of the user of this run. Rights are only ever added.
#include "dictionary/DictionarySeams.h"

#include <QHash>
#include <QString>
#include <QStringList>

class clsAccessRights : public AccessRightsView
{
public:
    static QString Certifier() { return QStringLiteral("Certifier"); }
    static QString ReviewEngineer() { return QStringLiteral("ReviewEngineer"); }

    // That exact name (same letter case) is held.
    bool HasAccessRight(const QString& accessRightName) const;
    bool IsCertifier() const override { return HasAccessRight(Certifier()); }
    bool IsReviewEngineer() const override { return HasAccessRight(ReviewEngineer()); }
    // A name already held, in any letter case, is ignored.
    void AddAccessRight(const QString& accessRightName);
    // True for an empty text; else every "|"-separated piece must be held.
    bool HasAccess(const QString& accessRightNames) const;
    QStringList Rights() const { return m_rights.values(); }

private:
    QHash<QString, QString> m_rights;  // lower-case key -> the name as added
};
