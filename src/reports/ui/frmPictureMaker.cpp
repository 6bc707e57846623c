/*
 * Loads a spectral curve by key, packs it with its sizes and any compliance limit curves into a
 * CurvePlot, and hands that to one drawing callback shared by all instances. Where there is no
 * curve or no callback, a white image of the requested size takes the picture's place, so callers
 * get an image to lay out either way. Connection and dictionary must be set before a curve is
 * loaded; PrintoutPicture does this on a maker of its own for each call. The down arrow is painted
 * here directly and needs neither.
 */
#include "reports/ui/frmPictureMaker.h"

#include "compliance/clsComplianceCheck.h"
#include "curves/OffsetLevelCurve.h"
#include "reports/frmPrinter.h"
#include "tree/TreeCurves.h"
#include "shared/ui/UtilitiesUi.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace {
frmPictureMaker::CurveDrawer& Drawer()
{
    static frmPictureMaker::CurveDrawer drawer;
    return drawer;
}

QImage Blank(int widthTwips, int heightTwips)
{
    // At least one pixel each way, because a QImage with a zero side is a null image. A width of 0
    // twips thus gives a 1-pixel-wide white picture.
    QImage image(qMax(1, Utilities::TwipsToPixels(widthTwips)), qMax(1, Utilities::TwipsToPixels(heightTwips)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
} // namespace

void frmPictureMaker::SetCurveDrawer(CurveDrawer drawer)
{
    Drawer() = std::move(drawer);
}

QImage frmPictureMaker::MakeDownArrow(int width, int height) const
{
    const QPalette palette = QApplication::palette();
    QImage image(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Button));
    // Quarters of the size by integer division: 16 by 16 gives w = h = 4 and corners (4,4), (12,4)
    // and (8,12). Below 4 pixels a side the quarter is 0 and the triangle collapses along that
    // side.
    const int w = width / 4, h = height / 4;
    QPainter p(&image);
    const QColor text = palette.color(QPalette::ButtonText);
    p.setPen(text);
    p.setBrush(text);
    // The outline and its inside in one go, as the filled triangle the grid shows.
    QPolygon triangle;
    triangle << QPoint(w, h) << QPoint(3 * w, h) << QPoint(2 * w, 3 * h);
    p.drawPolygon(triangle);
    return image;
}

std::unique_ptr<clsSpectralCurve> frmPictureMaker::LoadCurve(const QString& curveName, const QString& curveSqlKey)
{
    // Callers must be ready for null and draw a blank picture for it, as both picture methods do.
    if (curveSqlKey.isEmpty())
        return nullptr;
    // The key comes from stored rows: it reaches SQL only as a rebuilt key text.
    return TreeCurves::LoadSpectralCurve(*m_dd, m_connection, curveName, frmPrinter::CheckedKey(curveSqlKey));
}

QImage frmPictureMaker::Draw(const CurvePlot& plot) const
{
    // The plot's curve pointer is borrowed from the calling method, which frees the curve when it
    // returns. A drawer must therefore finish with it during this call and not keep it.
    if (Drawer())
        return Drawer()(plot);
    return Blank(plot.widthTwips, plot.heightTwips);
}

QImage frmPictureMaker::MakeCurvePicture(const QString& curveName, const QString& curveSqlKey, int width, int height)
{
    const std::unique_ptr<clsSpectralCurve> curve = LoadCurve(curveName, curveSqlKey);
    if (!curve)
        return Blank(width, height);
    // No limits are derived in this picture, so the peak can be added straight after loading.
    curve->AddAssumedPeak();
    CurvePlot plot;
    plot.dd = m_dd;
    plot.connection = m_connection;
    plot.curve = curve.get();
    plot.curveSqlKey = curveSqlKey;
    plot.widthTwips = width;
    plot.heightTwips = height;
    return Draw(plot);
}

QImage frmPictureMaker::MakeCurveAndComplianceCurvePicture(const QString& curveName, const QString& curveSqlKey,
                                                           const QString& logicalRecordName,
                                                           const QString& logicalRecordSqlKey,
                                                           const QString& complianceCheckSqlKey, int width, int height)
{
    const std::unique_ptr<clsSpectralCurve> curve = LoadCurve(curveName, curveSqlKey);
    if (!curve)
        return Blank(width, height);
    CurvePlot plot;
    plot.dd = m_dd;
    plot.connection = m_connection;
    plot.curve = curve.get();
    plot.curveSqlKey = curveSqlKey;
    // A curve without offsets gets no compliance curves.
    plot.withCompliance = curve->OffsetsCount() > 0;
    plot.logicalRecordName = logicalRecordName;
    plot.logicalRecordSqlKey = logicalRecordSqlKey;
    plot.complianceCheckSqlKey = complianceCheckSqlKey;
    plot.widthTwips = width;
    plot.heightTwips = height;
    // The limits come from the curve as stored: the assumed peak is for the drawing only, and
    // would add a limit point of its own at the carrier.
    if (plot.withCompliance) {
        // The check needs its dictionary, connection and record before it takes the compliance
        // key. If the key is refused, limits stays empty while withCompliance remains true, and
        // the curve is drawn without limit curves.
        clsComplianceCheck check;
        check.SetDD_Dsp(m_dd);
        check.SetConnection(m_connection);
        check.SetLogicalRecordName(logicalRecordName);
        check.SetLogicalRecordSqlKey(logicalRecordSqlKey);
        if (check.SetComplianceSqlKey(complianceCheckSqlKey))
            for (auto& limit : check.MakeCplCurvesGivenRecordCurve(*curve, curveSqlKey))
                plot.limits.push_back(std::shared_ptr<clsSpectralCurve>(std::move(limit)));
    }
    // The plot already points at this curve, so the drawer sees the added peak without the pointer
    // being set again.
    curve->AddAssumedPeak();
    return Draw(plot);
}

QImage frmPictureMaker::PrintoutPicture(frmPrinter& form, const QString& curveName, const QString& curveSqlKey,
                                        const QString& logicalRecordName, const QString& logicalRecordSqlKey,
                                        const QString& complianceCheckSqlKey, int width, int height)
{
    frmPictureMaker maker;
    maker.SetConnection(form.Connection());
    maker.SetDD_Dsp(form.DD_Dsp());
    // An empty check key selects the plain picture, and the logical record's name and key are then
    // not used.
    if (complianceCheckSqlKey.isEmpty())
        return maker.MakeCurvePicture(curveName, curveSqlKey, width, height);
    return maker.MakeCurveAndComplianceCurvePicture(curveName, curveSqlKey, logicalRecordName, logicalRecordSqlKey,
                                                    complianceCheckSqlKey, width, height);
}
