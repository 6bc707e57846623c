#include "editors/GridEditorPickListTable.h"

QString GridEditorPickListTable::Statement(bool distinct) const
{
    QStringList conditions;
    for (int i = 0;; ++i) {
        const QString f = Filter(i);
        if (f.isEmpty())
            break;
        conditions << f;
    }
    QString sql = (distinct ? QStringLiteral("select distinct * from ") : QStringLiteral("select * from ")) + Table();
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return sql;
}

QStringList GridEditorPickListTable::Statements() const
{
    // A table whose rows cannot be told apart whole is listed as it stands.
    if (Distinct())
        return {Statement(true), Statement(false)};
    return {Statement(false)};
}
