#pragma once
// The hidden picture maker: the record tree's down-arrow glyph, and the picture of a spectral
// curve alone or with the compliance limit curves of a check, for the full record print.
#include "platform/db/Recordset.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class clsDD_Dsp;
class clsSpectralCurve;
class frmPrinter;

class frmPictureMaker {
public:
    ConnectionPtr Connection() const { return m_connection; }
    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }

    // A triangle pointing down, in the button text colour on the button face, width by height
    // pixels.
    QImage MakeDownArrow(int width, int height) const;
    // The curve of that configuration and key drawn in print colours, width by height twips; an
    // empty picture of that size for an empty key.
    QImage MakeCurvePicture(const QString& curveName, const QString& curveSqlKey, int width, int height);
    // The same with the compliance limit curves that the check makes for the curve.
    QImage MakeCurveAndComplianceCurvePicture(const QString& curveName, const QString& curveSqlKey,
                                              const QString& logicalRecordName, const QString& logicalRecordSqlKey,
                                              const QString& complianceCheckSqlKey, int width, int height);
    // The picture of a printout's curve block, made over the report form's connection and
    // dictionary: with the limit curves of the check when one is named, the curve alone otherwise.
    static QImage PrintoutPicture(frmPrinter& form, const QString& curveName, const QString& curveSqlKey,
                                  const QString& logicalRecordName, const QString& logicalRecordSqlKey,
                                  const QString& complianceCheckSqlKey, int width, int height);
    // The curve read from the database with its points in dB; nothing for an empty key.
    std::unique_ptr<clsSpectralCurve> LoadCurve(const QString& curveName, const QString& curveSqlKey);

    // The curve display that draws the pictures; the program installs it with the curve plot.
    // Until then a curve picture is an empty (white) picture of the size asked for.
    struct CurvePlot {
        clsDD_Dsp* dd = nullptr;
        ConnectionPtr connection;
        const clsSpectralCurve* curve = nullptr;
        QString curveSqlKey;
        // For the compliance picture: the record and check whose limit curves are drawn too,
        // and those limit curves, made from the curve as it was read (before its assumed peak).
        bool withCompliance = false;
        QString logicalRecordName;
        QString logicalRecordSqlKey;
        QString complianceCheckSqlKey;
        std::vector<std::shared_ptr<clsSpectralCurve>> limits;
        int widthTwips = 0;
        int heightTwips = 0;
    };
    using CurveDrawer = std::function<QImage(const CurvePlot& plot)>;
    static void SetCurveDrawer(CurveDrawer drawer);

private:
    QImage Draw(const CurvePlot& plot) const;

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
};
