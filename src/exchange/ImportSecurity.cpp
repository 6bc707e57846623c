#include "exchange/ImportSecurity.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/SqlKeyText.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Statements name so many keys at once.
constexpr qsizetype kSecurityKeysPerQuery = 200;

// Key texts compare as the database compares them: without regard to the case of ASCII letters.
QString SecurityKeyFold(const QString& key)
{
    QString folded = key;
    for (QChar& c : folded)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return folded;
}

// The CertificationID a key names alone, or nothing.
std::optional<qint64> SecurityCertificationId(const QString& key)
{
    const QStringList parts = sqlkey::Parts(key);
    if (parts.size() != 1 || sqlkey::FieldNameOf(parts[0]).compare(QLatin1String("CertificationID"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const Variant value = sqlkey::ValueOf(parts[0]);
    if (value.typeId() != QMetaType::Double)
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || std::fabs(number) > 2147483647.0)
        return std::nullopt;
    return qint64(number);
}

// The highest Class of the classification rows of each key (folded), for the keys that have any.
QHash<QString, qint32> SecurityClasses(const ConnectionPtr& data, const QStringList& keys)
{
    QHash<QString, qint32> classes;
    // Many keys against few rows (a first import's): all rows are read at once, in one statement,
    // rather than the keys named in statements of their own. The grouping and the look-up both
    // take keys without regard to the case of ASCII letters, as the statements compare them.
    if (CLng(ddrs::Scalar(data, QStringLiteral("select count(*) from Field_Supp"))) <= 4 * keys.size()) {
        QSet<QString> wanted;
        for (const QString& key : keys)
            wanted.insert(SecurityKeyFold(key));
        RecordsetPtr rows = ddrs::OpenReadOnly(data, QStringLiteral("select LogicalRecordSqlKey, max(Class) as Hi from "
                                                                    "Field_Supp group by LogicalRecordSqlKey"));
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
            const Variant hi = ddrs::Value(rows, QStringLiteral("Hi"));
            if (IsNull(hi) || IsEmpty(hi))
                continue;
            const QString key = SecurityKeyFold(ddrs::Text(rows, QStringLiteral("LogicalRecordSqlKey")));
            if (wanted.contains(key))
                classes.insert(key, CLng(hi));
        }
        ddrs::Close(rows);
        return classes;
    }
    for (qsizetype from = 0; from < keys.size(); from += kSecurityKeysPerQuery) {
        QStringList literals;
        for (const QString& key : keys.mid(from, kSecurityKeysPerQuery))
            literals << clsDD_Dsp::SqlLiteral(Variant(key));
        RecordsetPtr rows = ddrs::OpenReadOnly(
            data, QStringLiteral("select LogicalRecordSqlKey, max(Class) as Hi from Field_Supp where "
                                 "LogicalRecordSqlKey in (") +
                      literals.join(QStringLiteral(", ")) + QStringLiteral(") group by LogicalRecordSqlKey"));
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
            const Variant hi = ddrs::Value(rows, QStringLiteral("Hi"));
            if (!IsNull(hi) && !IsEmpty(hi))
                classes.insert(SecurityKeyFold(ddrs::Text(rows, QStringLiteral("LogicalRecordSqlKey"))), CLng(hi));
        }
        ddrs::Close(rows);
    }
    return classes;
}

}  // namespace

namespace ImportSecurity {

void CalcAppSecurityOfAll(clsDD_Dsp& dd, const QStringList& certificationKeys, const ConnectionPtr& connection,
                          int aloneBelow)
{
    const QString kind = QStringLiteral("Certification");
    if (certificationKeys.size() < aloneBelow) {
        for (const QString& key : certificationKeys)
            dd.CalcAppSecurity(kind, key, connection);
        return;
    }
    // The certifications by their id; the others go alone.
    QHash<qint64, QString> byId;
    for (const QString& key : certificationKeys) {
        if (const std::optional<qint64> id = SecurityCertificationId(key))
            byId.insert(*id, key);
        else
            dd.CalcAppSecurity(kind, key, connection);
    }
    if (byId.isEmpty())
        return;
    // The records each certification uses, as CalcAppSecurity finds them.
    const ConnectionPtr data = dd.DataConnection();
    QHash<qint64, QStringList> usedKeys;
    QStringList allKeys = byId.values();
    for (const QString& child : {QStringLiteral("Transmitter"), QStringLiteral("Receiver"), QStringLiteral("Antenna"),
                                 QStringLiteral("Location")}) {
        // Only the key fields are read, when the child's key has any: its key is all they are for.
        QStringList keyFields;
        for (const auto& field : dd.SqlKeyFields(child))
            keyFields << field.first;
        for (RecordsetPtr rows : dd.GetChildLogicalRecordsOfAll(kind, child, data, keyFields)) {
            for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
                const Variant parent = ddrs::Value(rows, QStringLiteral("ParentKey"));
                if (IsNull(parent) || IsEmpty(parent) || !byId.contains(CLng(parent)))
                    continue;
                const QString key = dd.MakeSqlKey(child, rows);
                usedKeys[CLng(parent)] << key;
                allKeys << key;
            }
            ddrs::Close(rows);
        }
    }
    const QHash<QString, qint32> classes = SecurityClasses(data, allKeys);
    const auto levelOf = [&classes](const QString& key) {
        return std::max<qint32>(classes.value(SecurityKeyFold(key), 0), 1);
    };
    // Each certification's letter now, read at once; only those whose letter changes are written,
    // by the same update as CalcAppSecurity's.
    QList<qint64> ids = byId.keys();
    std::sort(ids.begin(), ids.end());
    for (qsizetype from = 0; from < ids.size(); from += kSecurityKeysPerQuery) {
        QStringList numbers;
        for (const qint64 id : ids.mid(from, kSecurityKeysPerQuery))
            numbers << QString::number(id);
        RecordsetPtr rows = ddrs::OpenReadOnly(connection, QStringLiteral("select CertificationID, AppSecurity from "
                                                                          "Certification where CertificationID in (") +
                                                               numbers.join(QStringLiteral(", ")) + QLatin1Char(')'));
        QHash<qint64, QString> current;
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
            current.insert(CLng(ddrs::Value(rows, QStringLiteral("CertificationID"))),
                           ddrs::Text(rows, QStringLiteral("AppSecurity")));
        ddrs::Close(rows);
        for (const qint64 id : ids.mid(from, kSecurityKeysPerQuery)) {
            const QString& key = byId[id];
            qint32 level = levelOf(key);
            for (const QString& used : usedKeys.value(id))
                level = std::max(level, levelOf(used));
            const auto found = current.constFind(id);
            if (found == current.constEnd() || clsDD_Dsp::AppSecurityLevelOf(*found) != level)
                dd.UpdateAppSecurity(kind, key, connection, clsDD_Dsp::AppSecurityLetterOf(level));
        }
    }
}

}  // namespace ImportSecurity
