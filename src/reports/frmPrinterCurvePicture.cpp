// The picture of one spectral curve beside its point table, with the limit curves of the check
// that filed findings on it.
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"

namespace {
frmPrinter::CurvePictureMaker& CurvePictures()
{
    static frmPrinter::CurvePictureMaker maker;
    return maker;
}
} // namespace

void frmPrinter::SetCurvePictureMaker(CurvePictureMaker maker)
{
    CurvePictures() = std::move(maker);
}

void frmPrinter::PrintCurvePicture(const QString& curveKey, const QString& configuration, qint32 x, qint32 y,
                                   bool compliance)
{
    constexpr int width = 4000, height = 3000;
    // The findings of a certification's curves are filed under the certification; those of a
    // piece of equipment printed on its own under the equipment.
    const QString certificationId = reportvalue::Text(CertificationId);
    const bool onItsOwn = certificationId.isEmpty();
    const QString recordName = onItsOwn ? LogicalRecordName() : QStringLiteral("Certification");
    const QString recordKey = onItsOwn ? LogicalRecordSqlKey() : QStringLiteral("CertificationID = ") + certificationId;
    QString complianceKey;
    if (compliance) {
        RecordsetPtr found = reportvalue::OpenRows(
            QStringLiteral("select ComplianceCheckID ") + QStringLiteral(" from ComplianceResult ") +
                QStringLiteral(" where LogicalRecordSqlKey = ") + modAdoUtilities::SqlLiteral(Variant(recordKey)) +
                QStringLiteral(" and") + QStringLiteral(" CplSqlKey = ") + modAdoUtilities::SqlLiteral(Variant(curveKey)),
            m_connection, db::adLockReadOnly);
        if (found->IsEOF())
            Dialogs().Beep();
        else
            complianceKey = QStringLiteral("ComplianceCheckID = ") +
                            QString::number(qint64(CDbl(found->Fields(QStringLiteral("ComplianceCheckID")).Value())));
        modAdoUtilities::ReleaseRecordset(found);
    }
    QImage picture;
    if (CurvePictures())
        picture = CurvePictures()(*this, configuration, curveKey, recordName, recordKey, complianceKey, width, height);
    if (picture.isNull()) {
        picture = QImage(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    m_doc.DrawPicture(picture, x, y + 100, width, height);
}
