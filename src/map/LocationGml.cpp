// The GML text of a location geometry: a writer that is fully deterministic (files and saved
// queries compare its text), and a reader of every text it ever wrote, for texts from outside:
// no DOCTYPE, no network, nesting, length and points capped. A refused text reads as no XML.
#include <QList>
#include <QLocale>
#include <charconv>
#include <cmath>

#include "map/clsLocationGeometry.h"
#include "platform/core/Variant.h"
#include "platform/core/VbError.h"
#include "platform/xml/SaxReader.h"
#include "shared/DialogService.h"

using mapkit::Geometry;

namespace {

// Turns a clsLocationGeometry into GML text and back. Gml() writes through WriteGml, which calls
// itself for the parts of a geometry that has several. Reading has two steps: GmlParseTree feeds
// the SAX reader into a GmlTreeBuilder, and GmlReadElement then walks the finished tree and fills
// the target geometry. ParseGml is the lenient entry, passing over unknown elements and giving an
// empty geometry for refused text; ReadWholeGml first has GmlWhole check the structure and answers
// nullptr with a reason. One point counter runs through a whole walk, so the cap covers all
// members of a MultiGeometry together.
const QString kGmlSrs = QStringLiteral(" srsName=\"EPGS:4326\"");

QString GmlPair(const QPointF& p)
{
    return NumberToText(p.x()) + QLatin1Char(',') + NumberToText(p.y());
}

// Takes the first part alone, which is enough because WriteGml splits a geometry of several parts
// before it gets here. A geometry without parts gives an empty text.
QString GmlPairs(const Geometry& g)
{
    QString out;
    if (!g.PartCount())
        return out;
    const auto& part = g.Parts().front();
    for (int i = 0; i < part.size(); ++i) {
        if (i)
            out += QLatin1Char(' ');
        out += GmlPair(part[i]);
    }
    return out;
}

// A parsed element: its local name, child elements and text. A child of another kind (a
// comment, a processing instruction, a text that is not blank) is noted by the number of child
// elements before the first of them, -1 when there is none.
struct GmlNode {
    QString name;
    QList<GmlNode> children;
    QString text;
    // In "<a><b/>text<c/></a>" the text follows one child element, so the value for a is 1. A
    // value of 0 tells that something stands before the first element.
    int firstForeign = -1;
};

// Tests for the four blank characters of XML. An empty text counts as blank, so a caller that
// needs a character there has to check the length itself.
bool GmlBlank(QStringView text)
{
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    return true;
}

constexpr int kGmlMaxDepth = 64;
// 32 * 2^20 = 33,554,432 characters. The comparisons use >, so a text of exactly this length is
// still read.
constexpr qint64 kGmlMaxLength = qint64(32) << 20;   // characters of a whole text
// Used twice: for the elements of the tree while parsing, and for the coordinate pairs while
// reading.
constexpr qint64 kGmlMaxPoints = 500'000;

// A text past the caps: refused as a text that is no XML.
struct GmlRefused {};

// Builds the tree from the reader's events. m_path holds the open elements from the outermost to
// the innermost, and m_top is an artificial parent of the root, so that a comment before the root
// can be noted like one inside an element. The nodes belong to the builder, so a pointer from
// First() is good only while the builder lives.
class GmlTreeBuilder : public xml::SaxHandler
{
public:
    // Read by GmlParseTree after the parse, which then refuses the text; ReadWholeGml reads it
    // again to name the reason.
    bool overflow = false;
    void StartElement(const QString& localName, const QString&, const QList<xml::Attribute>&) override
    {
        GmlNode* parent = m_path.isEmpty() ? &m_top : m_path.back();
        parent->children.append(GmlNode{localName, {}, {}});
        // The pointer is taken after the append, since appending may move the list's elements to
        // new memory.
        m_path.append(&parent->children.back());
        if (++m_elements > kGmlMaxPoints)
            overflow = true;
    }
    void EndElement(const QString&, const QString&) override
    {
        if (!m_path.isEmpty())
            m_path.removeLast();
    }
    void Characters(const QString& text) override
    {
        if (m_path.isEmpty())
            return;
        // A SAX reader may deliver one text in several pieces, so they are joined here. Text
        // outside the root is dropped above.
        m_path.back()->text += text;
        if (!GmlBlank(text))
            Foreign();
    }
    void Comment(const QString&) override { Foreign(); }
    void ProcessingInstruction(const QString&, const QString&) override { Foreign(); }
    const GmlNode* First() const { return m_top.children.isEmpty() ? nullptr : &m_top.children.front(); }
    // The document's first node is no element: a comment or processing instruction before it.
    bool LeadingForeign() const { return m_top.firstForeign == 0; }

private:
    void Foreign()
    {
        GmlNode* node = m_path.isEmpty() ? &m_top : m_path.back();
        // The first position is kept; later comments or texts in the same element do not change
        // it.
        if (node->firstForeign < 0)
            node->firstForeign = int(node->children.size());
    }
    GmlNode m_top;
    QList<GmlNode*> m_path;   // pointers stay valid: a node's children grow only while it is last
    qint64 m_elements = 0;
};

// The number of a coordinate. Plain decimal numbers take a fast path that rounds as the locale
// reader does; anything else (signs, blanks, bad text) goes through the locale reader itself.
double GmlNumber(QStringView text)
{
    const qsizetype n = text.size();
    // The buffer has 64 characters, so a longer text goes straight to the locale reader.
    if (n > 0 && n < 64) {
        char ascii[64];
        bool plain = true;
        for (qsizetype i = 0; i < n && plain; ++i) {
            const char16_t c = text[i].unicode();
            // A minus sign is accepted here and "-74.5" takes the fast path; a plus sign is not,
            // because from_chars does not read one.
            plain = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E';
            ascii[i] = char(c);
        }
        double d = 0;
        if (plain) {
            const auto [end, ec] = std::from_chars(ascii, ascii + n, d);
            // The whole text must be used up. For "1.2.3" from_chars stops after "1.2", the test
            // fails, and the locale reader below decides, which ends in a type mismatch.
            if (ec == std::errc() && end == ascii + n && std::isfinite(d))
                return d;
        }
    }
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    // Infinity and NaN are refused even where the locale reader accepts them, so no such value
    // gets into a geometry.
    if (!ok || !std::isfinite(d))
        throw VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch"));
    return d;
}

// Declared ahead because GmlReadChildren and GmlReadElement call each other.
void GmlReadElement(const GmlNode& node, clsLocationGeometry& target, qint64& points);

const QString kGmlForeignNode = QStringLiteral("The geometry text holds a comment, a processing instruction or text "
                                               "where an element belongs.");

// Every child node walked must be an element.
void GmlRequireElements(const GmlNode& node)
{
    if (node.firstForeign >= 0)
        throw VbError(VbError::TypeMismatch, kGmlForeignNode);
}

void GmlReadChildren(const GmlNode& node, clsLocationGeometry& target, qint64& points)
{
    GmlRequireElements(node);
    for (const GmlNode& child : node.children)
        GmlReadElement(child, target, points);
}

void GmlReadCoordinates(const QString& text, clsLocationGeometry& target, qint64& points)
{
    // The kit geometry must already have its type, since that type decides below what a pair does.
    // GmlReadElement sets it before going down to the coordinates.
    const mapkit::GeometryPtr g = target.AltaGeometry();
    bool haveFirst = false;
    double firstX = 0, firstY = 0;
    // Views into the text: no copy of a token or piece.
    const QList<QStringView> tokens = QStringView(text).trimmed().split(QLatin1Char(' '));
    for (const QStringView token : tokens) {
        // The count comes from the caller and goes on from element to element; pair 500,000 is
        // still read and the next one ends the walk.
        if (++points > kGmlMaxPoints)
            throw GmlRefused();
        const QList<QStringView> pieces = token.split(QLatin1Char(','));
        // Two blanks in a row give an empty token and end in this error. A third value, as in
        // "1,2,3", is ignored here, while GmlPairsWhole refuses it.
        if (token.isEmpty() || pieces.size() < 2)
            throw VbError(9, QStringLiteral("Subscript out of range"));
        const double x = GmlNumber(pieces[0]);
        const double y = GmlNumber(pieces[1]);
        if (g->Type() == mapkit::atPoint) {
            g->SetX(x);
            g->SetY(y);
        } else if (g->Type() == mapkit::atRectangle) {
            // A rectangle needs two corners: the first pair is only remembered, and the second one
            // makes the rectangle.
            if (!haveFirst) {
                haveFirst = true;
                firstX = x;
                firstY = y;
            } else {
                g->MakeRectangle(firstX, firstY, x, y);
            }
        } else {
            g->AddPoint(x, y, false);
        }
    }
}

void GmlReadElement(const GmlNode& node, clsLocationGeometry& target, qint64& points)
{
    const QString& n = node.name;
    if (n == QLatin1String("MultiGeometry")) {
        GmlRequireElements(node);
        for (const GmlNode& child : node.children) {
            // Every member is read into a geometry of its own, because reading a primitive sets
            // the type of its target; only the finished part is added.
            clsLocationGeometry part;
            GmlReadElement(child, part, points);
            target.AltaGeometry()->AddPart(*part.AltaGeometry());
        }
    } else if (n == QLatin1String("geometryMember")) {
        // Its first child is read, which must be an element.
        if (node.firstForeign == 0)
            throw VbError(VbError::TypeMismatch, kGmlForeignNode);
        if (!node.children.isEmpty())
            GmlReadElement(node.children.front(), target, points);
    } else if (n == QLatin1String("Circle")) {
        // The type is set before the children are read, here and in the branches below, as
        // GmlReadCoordinates depends on it.
        target.GeometryType(clsLocationGeometry::Circle);
        GmlReadChildren(node, target, points);
    } else if (n == QLatin1String("Point")) {
        target.GeometryType(clsLocationGeometry::Point);
        GmlReadChildren(node, target, points);
    } else if (n == QLatin1String("LineString")) {
        target.GeometryType(clsLocationGeometry::LineString);
        GmlReadChildren(node, target, points);
    } else if (n == QLatin1String("Box")) {
        target.GeometryType(clsLocationGeometry::Box);
        GmlReadChildren(node, target, points);
    } else if (n == QLatin1String("LinearRing")) {
        // A circle is written as a LinearRing inside a Circle element. Without this test the inner
        // ring would turn the target back into a plain LinearRing.
        if (target.GeometryType() != clsLocationGeometry::Circle)
            target.GeometryType(clsLocationGeometry::LinearRing);
        GmlReadChildren(node, target, points);
    } else if (n == QLatin1String("coordinates")) {
        // GmlRequireElements is not called for this element: its pairs are text, which the tree
        // builder notes as foreign, so the call would refuse every filled list.
        GmlReadCoordinates(node.text, target, points);
    }
    // Any other element is passed over with what it holds.
}

}  // namespace

// Context is the stored geometry type, which goes with the kit type into AltaTypeToGeometryType
// and is handed on unchanged to the parts. Depth is 0 for the outermost element, and the margin
// grows with the nesting. Saved texts are compared with this output, so a change to a blank or a
// line break here makes equal geometries look different.
QString clsLocationGeometry::WriteGml(const Geometry& g, int context, const QString& margin, const QString& indent,
                                      const QString& nl, int depth)
{
    const QString l0 = nl + margin;
    const QString l1 = l0 + indent;
    const QString l2 = l1 + indent;
    if (g.PartCount() > 1) {
        // The constant starts with a blank too, so two blanks stand before srsName. They are part
        // of the text that gets compared.
        QString out = l0 + QStringLiteral("<gml:MultiGeometry ") + kGmlSrs + QLatin1Char('>');
        // Parts are numbered from 1, so the loop runs up to and including PartCount().
        for (int i = 1; i <= g.PartCount(); ++i) {
            out += l1 + QStringLiteral("<gml:geometryMember>");
            // Two indents more: one for the geometryMember element and one for the geometry inside
            // it.
            out += WriteGml(*g.Part(i), context, margin + indent + indent, indent, nl, depth + 1);
            out += l1 + QStringLiteral("</gml:geometryMember>");
        }
        return out + l0 + QStringLiteral("</gml:MultiGeometry>");
    }
    // Inside a MultiGeometry the outer element already names the reference system, so the members
    // leave it out.
    const QString srs = depth == 0 ? kGmlSrs : QString();
    switch (AltaTypeToGeometryType(g.Type(), context)) {
    case Point: {
        const QPointF p(g.x(), g.y());
        return l0 + QStringLiteral("<gml:Point") + srs + QLatin1Char('>') + l1 + QStringLiteral("<gml:coordinates>") +
               GmlPair(p) + QStringLiteral("</gml:coordinates>") + l0 + QStringLiteral("</gml:Point>");
    }
    case LineString:
        return l0 + QStringLiteral("<gml:LineString") + srs + QLatin1Char('>') + l1 +
               QStringLiteral("<gml:coordinates>") + GmlPairs(g) + QStringLiteral("</gml:coordinates>") + l0 +
               QStringLiteral("</gml:LineString>");
    case LinearRing:
        return l0 + QStringLiteral("<gml:LinearRing") + srs + QLatin1Char('>') + l1 +
               QStringLiteral("<gml:coordinates>") + GmlPairs(g) + QStringLiteral("</gml:coordinates>") + l0 +
               QStringLiteral("</gml:LinearRing>");
    // Circle and Box are written without srsName at any depth, and Circle has no "gml:" prefix.
    case Circle:
        return l0 + QStringLiteral("<Circle>") + l1 + QStringLiteral("<gml:LinearRing>") + l2 +
               QStringLiteral("<gml:coordinates>") + GmlPairs(g) + QStringLiteral("</gml:coordinates>") + l1 +
               QStringLiteral("</gml:LinearRing>") + l0 + QStringLiteral("</Circle>");
    // The box is written as two corners taken from the extent, minimum first, which is the form
    // GmlReadCoordinates turns back into a rectangle.
    case Box:
        return l0 + QStringLiteral("<gml:Box>") + l1 + QStringLiteral("<gml:coordinates>") +
               GmlPair(QPointF(g.XMin(), g.YMin())) + QLatin1Char(' ') + GmlPair(QPointF(g.XMax(), g.YMax())) +
               QStringLiteral("</gml:coordinates>") + l0 + QStringLiteral("</gml:Box>");
    // A type without a GML form gives an empty text, which GmlParseTree reports as Empty when it
    // is read back.
    default:
        return QString();
    }
}

QString clsLocationGeometry::Gml() const
{
    return WriteGml(*m_geometry, m_type, m_margin, m_indent, m_nl, 0);
}

namespace {

enum class GmlParse { Empty, Parsed, Refused, NotElement };

const QString kGmlNotElement = QStringLiteral("The geometry text does not begin with an element: an XML declaration, "
                                              "a comment or a processing instruction stands before it.");

// The XML declaration, which a document can only begin with.
bool GmlDeclared(const QString& text)
{
    // The blank after "<?xml" tells a declaration from an instruction such as "<?xml-stylesheet".
    // The length is tested first because GmlBlank would accept an empty piece.
    return text.startsWith(QLatin1String("<?xml")) && text.size() > 5 && GmlBlank(QStringView(text).mid(5, 1));
}

// The text as the reader takes it (line breaks and the "gml:" prefix removed) parsed into the
// tree; Refused for a text that is no XML or runs past the caps.
GmlParse GmlParseTree(const QString& text, GmlTreeBuilder& tree)
{
    // Tested before the text is copied and changed, so an oversized text costs no further memory.
    if (text.size() > kGmlMaxLength)
        return GmlParse::Refused;
    QString t = text;
    t.remove(QStringLiteral("\r\n"));
    t = Trim(t);
    if (t.isEmpty())
        return GmlParse::Empty;
    // The writer declares no namespace for the prefix, and the tree is searched by bare names such
    // as "Point". Removing it lets prefixed and bare elements, like the writer's own Circle, be
    // read the same way.
    t.remove(QStringLiteral("gml:"));
    xml::SaxLimits limits;
    limits.maxDepth = kGmlMaxDepth;
    limits.maxTextLength = kGmlMaxLength;
    xml::SaxReader reader(limits);
    xml::ParseError error;
    if (!reader.ParseText(t.toUtf8(), tree, error) || tree.overflow || !tree.First())
        return GmlParse::Refused;
    // The declaration needs its own test, as SAX does not report it as a processing instruction.
    // This comes after the refusal above, so a broken text with a declaration counts as Refused.
    if (GmlDeclared(t) || tree.LeadingForeign())
        return GmlParse::NotElement;
    return GmlParse::Parsed;
}

// The kit type a primitive element joins a MultiGeometry as (a box joins as its ring); 0 for
// any other element.
int GmlJoinedKind(const QString& name)
{
    if (name == QLatin1String("Point"))
        return mapkit::atPoint;
    if (name == QLatin1String("LineString"))
        return mapkit::atLine;
    if (name == QLatin1String("LinearRing") || name == QLatin1String("Circle") || name == QLatin1String("Box"))
        return mapkit::atPolygon;
    return 0;
}

// The one "coordinates" child of a primitive element, or nullptr with the reason.
const GmlNode* GmlCoordinates(const GmlNode& node, QString& why)
{
    // For a Circle the caller passes the inner ring, so the reason then names LinearRing.
    if (node.children.size() != 1 || node.children.front().name != QLatin1String("coordinates")) {
        why = node.children.isEmpty()
                  ? QStringLiteral("its %1 has no coordinates").arg(node.name)
                  : QStringLiteral("its %1 holds more than one list of coordinates, or elements the map does not know")
                        .arg(node.name);
        return nullptr;
    }
    const GmlNode& c = node.children.front();
    if (!c.children.isEmpty()) {
        why = QStringLiteral("the coordinates of its %1 hold elements").arg(node.name);
        return nullptr;
    }
    return &c;
}

// Checks that every pair of the text is two numbers and counts the pairs.
bool GmlPairsWhole(const GmlNode& coordinates, const QString& kind, qint64& pairs, QString& why)
{
    pairs = 0;
    const QStringView text = QStringView(coordinates.text).trimmed();
    // No pairs is not an error at this point; GmlWhole sees the count of 0 and gives a reason that
    // fits the element.
    if (text.isEmpty())
        return true;
    for (const QStringView token : text.split(QLatin1Char(' '))) {
        const qsizetype comma = token.indexOf(QLatin1Char(','));
        // Only the shape is tested, exactly one comma in each token. "a,b" passes here and is
        // refused later, when GmlNumber reads it for ReadWholeGml.
        if (token.isEmpty() || comma < 0 || token.indexOf(QLatin1Char(','), comma + 1) >= 0) {
            why = QStringLiteral("a coordinate of its %1 is not one pair of numbers (\"%2\")")
                      .arg(kind, QuotedText(token.toString()));
            return false;
        }
        ++pairs;
    }
    return true;
}

// The structure of one primitive or MultiGeometry, as the writer writes it.
bool GmlWhole(const GmlNode& node, bool member, QString& why)
{
    const QString& n = node.name;
    if (node.firstForeign >= 0) {
        why = QStringLiteral("its %1 holds a comment, a processing instruction or text where an element belongs")
                  .arg(QuotedText(n));
        return false;
    }
    if (n == QLatin1String("MultiGeometry")) {
        // The flag member is true for a geometry inside a MultiGeometry, so nesting stops at one
        // level although GmlReadElement could walk deeper.
        if (member) {
            why = QStringLiteral("a MultiGeometry holds another MultiGeometry");
            return false;
        }
        int kind = 0;
        for (const GmlNode& m : node.children) {
            if (m.name != QLatin1String("geometryMember") || m.children.size() != 1 || m.firstForeign >= 0) {
                why = QStringLiteral("its MultiGeometry holds something other than one geometry per member");
                return false;
            }
            const GmlNode& part = m.children.front();
            if (!GmlWhole(part, true, why))
                return false;
            // This is not 0 here, because GmlWhole has just refused unknown elements and nested
            // MultiGeometry elements.
            const int partKind = GmlJoinedKind(part.name);
            // Kinds are compared as kit types: a Box beside a LinearRing passes, since both join
            // as polygons, while a Point followed by a LineString is refused.
            if (kind && partKind != kind) {
                why = QStringLiteral("its MultiGeometry mixes kinds of geometry (%1 and others), which one map "
                                     "feature cannot hold")
                          .arg(part.name);
                return false;
            }
            kind = partKind;
        }
        // The kind is still 0 only when the loop found no member at all.
        if (kind == 0) {
            why = QStringLiteral("its MultiGeometry holds no geometry");
            return false;
        }
        if (kind == mapkit::atPoint && node.children.size() > 1) {
            why = QStringLiteral("its MultiGeometry holds several points, which a map layer of points cannot hold "
                                 "as one");
            return false;
        }
        return true;
    }
    if (GmlJoinedKind(n) == 0) {
        why = QStringLiteral("the map does not know its element \"%1\"").arg(QuotedText(n));
        return false;
    }
    // Coordinates are looked for in ring: the element itself, except for a Circle, whose pairs lie
    // one level deeper.
    const GmlNode* ring = &node;
    if (n == QLatin1String("Circle")) {
        if (node.children.size() != 1 || node.children.front().name != QLatin1String("LinearRing")) {
            why = QStringLiteral("its Circle does not hold one LinearRing");
            return false;
        }
        ring = &node.children.front();
        if (ring->firstForeign >= 0) {
            why = QStringLiteral("its Circle's LinearRing holds a comment, a processing instruction or text where an "
                                 "element belongs");
            return false;
        }
    }
    const GmlNode* coordinates = GmlCoordinates(*ring, why);
    qint64 pairs = 0;
    if (!coordinates || !GmlPairsWhole(*coordinates, n, pairs, why))
        return false;
    // Point and Box are tested before the general test for no pairs, so that their own counts, one
    // and two, appear in the reason.
    if (n == QLatin1String("Point") && pairs != 1) {
        why = pairs == 0 ? QStringLiteral("its Point has no coordinates")
                         : QStringLiteral("its Point has %1 coordinate pairs, not one").arg(pairs);
        return false;
    }
    if (n == QLatin1String("Box") && pairs != 2) {
        why = QStringLiteral("its Box has %1 coordinate pairs, not its two corners").arg(pairs);
        return false;
    }
    if (pairs == 0) {
        why = QStringLiteral("its %1 has no coordinates").arg(n);
        return false;
    }
    return true;
}

}  // namespace

// Empty text, refused text and text past the point cap all give an empty geometry, so the result
// is not null. Text that does not begin with an element, and coordinates that cannot be read,
// throw VbError to the caller.
std::shared_ptr<clsLocationGeometry> clsLocationGeometry::ParseGml(const QString& text)
{
    auto result = std::make_shared<clsLocationGeometry>();
    GmlTreeBuilder tree;
    switch (GmlParseTree(text, tree)) {
    case GmlParse::Parsed:
        break;
    case GmlParse::NotElement:
        throw VbError(VbError::TypeMismatch, kGmlNotElement);
    default:
        return result;
    }
    qint64 points = 0;
    try {
        GmlReadElement(*tree.First(), *result, points);
    } catch (const GmlRefused&) {
        // A new object is returned because result may already hold part of the points.
        return std::make_shared<clsLocationGeometry>();
    }
    return result;
}

// Returns nullptr with the reason in why, or the geometry with why left empty. Failures while
// reading coordinates are caught and turned into reasons.
std::shared_ptr<clsLocationGeometry> clsLocationGeometry::ReadWholeGml(const QString& text, QString& why)
{
    why.clear();
    // GmlParseTree has the same limit but answers with a plain Refused; testing here first gives
    // the user the real reason.
    if (text.size() > kGmlMaxLength) {
        why = QStringLiteral("its geometry text is longer than the map reads (%1 characters)").arg(kGmlMaxLength);
        return nullptr;
    }
    GmlTreeBuilder tree;
    switch (GmlParseTree(text, tree)) {
    case GmlParse::Empty:
        why = QStringLiteral("its geometry text is empty");
        return nullptr;
    case GmlParse::Refused:
        why = tree.overflow ? QStringLiteral("its geometry holds more points than the map reads (%1)").arg(kGmlMaxPoints)
                            : QStringLiteral("its geometry text is not readable GML");
        return nullptr;
    case GmlParse::NotElement:
        why = QStringLiteral("its geometry text does not begin with an element (an XML declaration, a comment or a "
                             "processing instruction stands before it)");
        return nullptr;
    case GmlParse::Parsed:
        break;
    }
    // The structure has to be checked before the walk, as GmlReadElement silently passes over
    // elements it does not know and would return an incomplete geometry.
    if (!GmlWhole(*tree.First(), false, why))
        return nullptr;
    auto read = std::make_shared<clsLocationGeometry>();
    qint64 points = 0;
    try {
        GmlReadElement(*tree.First(), *read, points);
    } catch (const GmlRefused&) {
        why = QStringLiteral("its geometry holds more points than the map reads (%1)").arg(kGmlMaxPoints);
        // The partly filled geometry in read is given up here, so the caller does not see it.
        return nullptr;
    } catch (const VbError&) {
        why = QStringLiteral("a coordinate of its geometry is not a number");
        return nullptr;
    }
    // As Gml write stores it: the code again from the kit type.
    auto result = std::make_shared<clsLocationGeometry>();
    // The type is set before the geometry is assigned, in the same order as in Gml(text), so that
    // both ways of reading store the same result.
    result->m_type = read->m_type;
    result->AltaGeometry(read->m_geometry);
    if (result->GeometryType() == Empty) {
        why = QStringLiteral("its geometry is empty");
        return nullptr;
    }
    return result;
}

qint64 clsLocationGeometry::MaxGmlLength() { return kGmlMaxLength; }

// Parsing comes first: if ParseGml throws, this object keeps its old geometry. Refused or empty
// text does replace it, with an empty geometry.
void clsLocationGeometry::Gml(const QString& text)
{
    const auto parsed = ParseGml(text);
    m_type = parsed->m_type;
    AltaGeometry(parsed->m_geometry);
}
