// The line diagram: the certification's stations as their palette pictures with their names,
// and its links as lines between them with arrow heads at the receiving station, drawn into the
// picture the report window places on the diagram page.
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "certification/DiagramGeometry.h"
#include "certification/StationsPaletteData.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using reportvalue::Text;

namespace {

// Composes one picture of a certification's stations and links and leaves it in DiagramPicture.
// Stations are read first, because the link pass keeps a link only when both its ends are in the
// station map. The link pass turns rows into strokes and arrow heads, putting two opposite links
// on one line. Painting waits until both passes are done, so that what lies in front depends on
// the layer and not on row order. Positions and sizes are in twips throughout, and the painter's
// scale turns them into pixels.
constexpr double kDiagramWidth = 15620;
constexpr double kDiagramHeight = 11520;
// There are 1440 twips to an inch, and 1440 / 96 = 15. The picture becomes 15620 / 15, rounded to
// 1041 pixels wide, and 11520 / 15 = 768 high.
constexpr double kDiagramTwipsPerPixel = 15;   // the report window shows the picture at 96 dpi
// In pixels a station is 81 square and a knob 14.
constexpr double kDiagramStationSize = 1215;
constexpr double kDiagramKnobSize = 210;

// The image may be null when no picture could be loaded. Such a station still has its place, its
// name and its links.
struct DiagramStationItem {
    DiagramGeometry::Rect picture;
    QImage image;
    QString name;
};

// One line between two stations, carrying one link or two in opposite directions.
struct DiagramLinkEntry {
    // reverseLinkId 0 means that no opposite link has joined this line yet; both the pairing
    // search and Dashed depend on that.
    qint32 lineId = 0, linkId = 0, reverseLinkId = 0;
    qint32 couplingsCnt = 0, reverseCouplingsCnt = 0, stnClassCnt = 0;
    qint32 txStationId = 0, rxStationId = 0;
    bool self = false;
    std::vector<DiagramGeometry::Segment> strokes;   // the line, or the loop's two strokes
    // A line is solid when its first link has a coupling and a station class, and a joined reverse
    // link has a coupling too. With 2 couplings, 1 class and a reverse link with 0 couplings it is
    // dashed.
    bool Dashed() const
    {
        return couplingsCnt < 1 || stnClassCnt < 1 || (reverseLinkId > 0 && reverseCouplingsCnt < 1);
    }
};

// Reads a whole-number field, with no value for null or empty. The range is tested before the
// conversion, because a double outside qint32 cannot be converted meaningfully. Halves go to the
// even neighbour: 2.5 gives 2.
std::optional<qint32> DiagramId(const Variant& v)
{
    if (IsNull(v) || IsEmpty(v))
        return std::nullopt;
    const double d = CDbl(v);
    if (d < -2147483648.0 || d > 2147483647.0)
        return std::nullopt;
    return qint32(RoundHalfEven(d));
}

// The height of a picture in hundredths of a millimetre, as its picture object reports it.
// A missing picture counts as the palette's 32 x 32 icons.
double DiagramPictureHimetric(const QImage& image)
{
    // A 32-pixel icon gives 32 * 2540 / 96 = 846.67, rounded to 847.
    return RoundHalfEven((image.isNull() ? 32 : image.height()) * 2540.0 / 96.0);
}

} // namespace

// Works from the database and paints into an image of its own, not into m_doc. CertificationId and
// ToaSqlKey must be set beforehand, as they choose the rows and the palette.
void frmPrinter::PrintLineDiagram(const QString& appSecurity)
{
    RecordPageProcedure(QStringLiteral("PrintLineDiagram"), {appSecurity});
    const QString certId = modAdoUtilities::SqlLiteral(CertificationId);
    // With no table of allocation the palette is empty and every station gets the fallback picture.
    const StationsPaletteData palette = ToaSqlKey.trimmed().isEmpty()
                                            ? StationsPaletteData{}
                                            : StationsPalette::Load(*m_connection, ToaSqlKey);
    // Pictures are kept by code, so stations of the same kind load the file once. A failed load is
    // kept as well and is not tried again.
    QHash<QString, QImage> pictures;
    auto pictureOf = [&](const QString& code) {
        auto it = pictures.find(code);
        if (it == pictures.end())
            it = pictures.insert(code, QImage(palette.ImageFile(code)));
        return *it;
    };

    // Stations, in the order read.
    QHash<qint32, DiagramStationItem> stations;
    // QHash has no fixed order, so this list keeps the reading order for painting; where stations
    // overlap, the later one lies on top.
    std::vector<qint32> stationOrder;
    {
        RecordsetPtr rows = reportvalue::OpenRows(
            QStringLiteral("select * from Stations Station where CertificationID = ") + certId, m_connection,
            db::adLockReadOnly);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const auto id = DiagramId(rows->Fields(QStringLiteral("StationID")).Value());
            const auto left = DiagramId(rows->Fields(QStringLiteral("Left")).Value());
            const auto top = DiagramId(rows->Fields(QStringLiteral("Top")).Value());
            const Variant sid = rows->Fields(QStringLiteral("SID")).Value();
            // A station without id, place or SID cannot be drawn, and of two rows with the same id
            // the first wins. Links to a skipped station are dropped in the link pass.
            if (!id || !left || !top || IsNull(sid) || stations.contains(*id))
                continue;
            const Variant data = rows->Fields(QStringLiteral("Data")).Value();
            QString code = Text(sid);
            // Data set to false selects the grey picture: SID "A1" becomes "A1-Grey". A null Data
            // keeps the normal one.
            if (!IsNull(data) && !CBool(data))
                code += QStringLiteral("-Grey");
            DiagramStationItem s;
            s.picture = {double(*left), double(*top), kDiagramStationSize, kDiagramStationSize};
            s.image = pictureOf(code);
            s.name = Text(rows->Fields(QStringLiteral("Name")).Value());
            stations.insert(*id, s);
            stationOrder.push_back(*id);
        }
        modAdoUtilities::ReleaseRecordset(rows);
    }

    // Links whose two stations are both the certification's.
    std::vector<DiagramLinkEntry> entries;
    std::vector<DiagramGeometry::ArrowHead> arrows;
    QHash<qint32, size_t> lineIds;
    {
        // The two counts come with the link row and decide whether its line is dashed. The
        // condition on RxStation also removes the rows that the outer join leaves without a
        // receiving station.
        RecordsetPtr rows = reportvalue::OpenRows(
            QStringLiteral("select Link.*, (select count(*) from Couplings Coupling where Link.LinkID = "
                           "Coupling.LinkID) as CouplingsCnt, (select count(*) from SelStnClasses SelSc where "
                           "Link.LinkID = SelSc.LinkID) as StnClassCnt from (( Links Link inner join Stations "
                           "TxStation on Link.TxStationID = TxStation.StationID) left outer join Stations RxStation "
                           "on Link.RxStationID = RxStation.StationID) where TxStation.CertificationID = ") +
                certId + QStringLiteral(" and RxStation.CertificationID = ") + certId,
            m_connection, db::adLockReadOnly);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            auto field = [&](const char* name) { return DiagramId(rows->Fields(QLatin1String(name)).Value()); };
            const auto lineId = field("LineID"), linkId = field("LinkID"), tx = field("TxStationID"),
                       rx = field("RxStationID");
            if (!lineId || !linkId || !tx || !rx || !stations.contains(*tx) || !stations.contains(*rx))
                continue;
            // A missing count is taken as 0, which makes the line dashed.
            const qint32 couplings = field("CouplingsCnt").value_or(0);
            const qint32 classes = field("StnClassCnt").value_or(0);
            // This link runs the other way along a line already drawn.
            auto reverse = std::find_if(entries.begin(), entries.end(), [&](const DiagramLinkEntry& e) {
                // Link 5 from station 1 to 2 makes an entry; link 6 from 2 to 1 then finds it and
                // joins. A further link from 2 to 1 no longer matches, as reverseLinkId is now 6,
                // and gets an entry of its own if its LineID is new.
                return e.txStationId == *rx && e.rxStationId == *tx && e.reverseLinkId == 0;
            });
            if (reverse != entries.end()) {
                // A self link has the same station at both ends, so it matches an earlier self
                // link on that station as its own reverse.
                if (reverse->self)
                    continue;   // a second self link on the station: nothing it can be drawn on
                reverse->reverseLinkId = *linkId;
                reverse->reverseCouplingsCnt = couplings;
                // The reverse link's receiver is where the line starts, so its head goes on the
                // opposite end from the first link's. The line itself is not drawn again.
                arrows.push_back(DiagramGeometry::ArrowHeadOn(reverse->strokes.front(), true));
                continue;
            }
            if (lineIds.contains(*lineId))
                continue;   // a second line with the same key: it cannot be told apart
            DiagramLinkEntry e;
            e.lineId = *lineId;
            e.linkId = *linkId;
            e.couplingsCnt = couplings;
            e.stnClassCnt = classes;
            e.txStationId = *tx;
            e.rxStationId = *rx;
            e.self = *tx == *rx;
            // Both ids were found in the map above, so the lookups insert nothing and this
            // reference stays valid while the other station is read.
            const DiagramGeometry::Rect& station = stations[*tx].picture;
            if (e.self) {
                // A self link is drawn through its knob, so without a stored place it is left out.
                const auto knobLeft = field("KnobLeft"), knobTop = field("KnobTop");
                if (!knobLeft || !knobTop)
                    continue;
                DiagramGeometry::Rect knob{double(*knobLeft), double(*knobTop), kDiagramKnobSize, kDiagramKnobSize};
                // A negative left stands for a knob not yet placed; both coordinates then come
                // from the default place beside the station.
                if (*knobLeft < 0) {
                    const DiagramGeometry::Point p = DiagramGeometry::DefaultKnobPlace(station, kDiagramKnobSize);
                    knob.left = p.x;
                    knob.top = p.y;
                }
                const DiagramGeometry::SelfLoop loop = DiagramGeometry::SelfLoopStrokes(knob, station);
                e.strokes = {loop.stroke1, loop.stroke2};
                arrows.push_back(DiagramGeometry::ArrowHeadOn(loop.stroke2, false));
            } else {
                e.strokes = {DiagramGeometry::LinkLineEnds(station, stations[*rx].picture)};
                arrows.push_back(DiagramGeometry::ArrowHeadOn(e.strokes.front(), false));
            }
            // The index is taken before the entry is added, so it is the entry's own. Links
            // skipped earlier do not claim their LineID.
            lineIds.insert(e.lineId, entries.size());
            entries.push_back(std::move(e));
        }
        modAdoUtilities::ReleaseRecordset(rows);
    }

    // Compose: labels behind everything, then pictures and lines, arrow heads in front.
    QImage picture(qRound(kDiagramWidth / kDiagramTwipsPerPixel), qRound(kDiagramHeight / kDiagramTwipsPerPixel),
                   QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is painted.
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // From here on coordinates, the clip and pen widths are given in twips.
    p.scale(1 / kDiagramTwipsPerPixel, 1 / kDiagramTwipsPerPixel);
    p.setClipRect(QRectF(0, 0, kDiagramWidth, kDiagramHeight));
    const print::FontSpec labelFont{QStringLiteral("MS Sans Serif"), 12, true, false, false};
    p.setFont(print::MeasureFont(labelFont));
    p.setPen(Qt::black);
    for (qint32 id : stationOrder) {
        const DiagramStationItem& s = stations[id];
        // The 30 spaces widen the measured text and so the label's square; they are trimmed off
        // again when it is drawn.
        const QString text = s.name + QString(30, u' ');
        const double h = print::LineHeight(labelFont), w = print::TextWidth(labelFont, text);
        // The side is that of a square with the area of the unwrapped text, plus 100. Height 300
        // and width 3000 give the root of 900000, cut to 948, and a side of 1048.
        const double side = std::floor(std::sqrt(h * w)) + 100;
        // Centres the square under the station: half of 1215 is cut to 607, half of 1048 is 524,
        // so the label starts 83 right of the picture's left edge.
        const double left = s.picture.left + std::floor(RoundHalfEven(s.picture.width) / 2) - std::floor(RoundHalfEven(side) / 2);
        // With a 32-pixel icon the label begins 847 + 400 = 1247 below the station's top, just
        // past its height of 1215.
        const double top = s.picture.top + DiagramPictureHimetric(s.image) + 400;
        p.drawText(QRectF(left, top, side, side), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip, text.trimmed());
    }
    // A second pass, so that no label is painted over a picture, even where stations stand close
    // together.
    for (qint32 id : stationOrder) {
        const DiagramStationItem& s = stations[id];
        const QRectF box(s.picture.left, s.picture.top, s.picture.width, s.picture.height);
        if (!s.image.isNull())
            p.drawImage(box, s.image);
    }
    for (const DiagramLinkEntry& e : entries) {
        // Loops are 1 pixel wide and lines between stations 2, that is 15 and 30 twips.
        QPen pen(Qt::black, (e.self ? 1 : 2) * kDiagramTwipsPerPixel);
        pen.setStyle(e.Dashed() ? Qt::DashLine : Qt::SolidLine);
        p.setPen(pen);
        for (const DiagramGeometry::Segment& s : e.strokes)
            p.drawLine(QLineF(s.x1, s.y1, s.x2, s.y2));
    }
    // A new pen is needed because the last line may have left a dashed or wider one, and arrow
    // heads are solid.
    p.setPen(QPen(Qt::black, kDiagramTwipsPerPixel));
    for (const DiagramGeometry::ArrowHead& a : arrows) {
        p.drawLine(QLineF(a.stroke1.x1, a.stroke1.y1, a.stroke1.x2, a.stroke1.y2));
        p.drawLine(QLineF(a.stroke2.x1, a.stroke2.y1, a.stroke2.x2, a.stroke2.y2));
    }
    // The painter must finish before the image is handed on, so that the copy holds the completed
    // drawing.
    p.end();
    DiagramPicture = picture;
}
