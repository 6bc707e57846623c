#include "NewCertification.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"

#include <QDateTime>
#include <QRegularExpression>

namespace NewCertification {

namespace {
QString Lit(const Variant& v) { return modAdoUtilities::SqlLiteral(v); }
QString Where(const QString& agency, const QString& system, int stage)
{
    return QStringLiteral("Agency = ") + Lit(Variant(agency)) + QStringLiteral(" and System = ") + Lit(Variant(system)) +
           QStringLiteral(" and Stage = ") + Lit(Variant(QString::number(stage)));
}
} // namespace

QString NameProblem(const QString& typed, int* icon)
{
    if (typed.isEmpty()) {
        *icon = vbInformation;
        return QStringLiteral("You Must Enter A System Name!");
    }
    *icon = vbExclamation;
    if (typed.contains(u'|'))
        return QStringLiteral("The vertical bar character ('|') is not allowed in this item.");
    if (typed.contains(QLatin1String(" and ")))
        return QStringLiteral("The string ' and ' is not permissible in this item.  Use ' AND ' or ' & ' instead.");
    return QString();
}

QString CleanName(const QString& typed)
{
    QString s = typed;
    while (s.endsWith(u' '))
        s.chop(1);
    s.replace(u'\'', QChar(96));
    return s;
}

bool ParseRepeaterCount(const QString& text, int* count)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*\\+?(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        return false;
    *count = m.captured(1).toInt();
    return true;
}

QString PartialSqlId(const QString& agency, const QString& system, int stage) { return Where(agency, system, stage); }

bool Exists(db::Connection& connection, const QString& agency, const QString& system, int stage)
{
    return !connection.Execute(QStringLiteral("select CertificationID from Certification where ") +
                               Where(agency, system, stage))
                ->IsEOF();
}

QString CreatePlain(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& agency, const QString& system,
                    int stage)
{
    QString key;
    connection->BeginTrans();
    try {
        const qint64 id = dd.GetNextKey(QStringLiteral("Certification"));
        connection->Execute(
            QStringLiteral("insert into Certification (CertificationID, Agency, System, Stage, Approved, "
                           "CoordinationID, AppSecurity, SpHandCode, DateOfPreparation) values (") +
            Lit(Variant(id)) + u',' + Lit(Variant(agency)) + u',' + Lit(Variant(system)) + u',' +
            Lit(Variant(stage)) + QStringLiteral(", 'Unapproved', 'J/F 12', 'U', 'A', ") +
            Lit(Variant(QDate::currentDate().startOfDay())) + u')');
        key = QStringLiteral("CertificationID = ") + QString::number(id);
        if (StatusLoggerView* logger = dd.StatusLogger())
            logger->AddStatus(QStringLiteral("Certification"), key, 1, QString(), Variant());
        if (!dd.UpdateTimestamp(QStringLiteral("Certification"), key, Variant(), true)) {
            connection->RollbackTrans();
            return QString();
        }
        connection->CommitTrans();
    } catch (const VbError& e) {
        connection->RollbackTrans();
        Dialogs().MsgBox(QStringLiteral("The new certification could not be stored.\r\n\r\n") + e.Description(),
                         vbExclamation);
        return QString();
    }
    return key;
}

} // namespace NewCertification
