/*
 * Writes the XSD that describes an export document for one top kind, built from the data
 * dictionary. The text has a fixed order: basic types, pick list and units types, the nested
 * elements of the kinds, then the uniqueness constraints and the references between tables.
 * Elements and constraints are two separate walks over the same tree of kinds and, within a kind,
 * over its related tables, so both must follow the same relations. Type and constraint names are
 * composed in one place and referred to in another, so both sides have to keep the same pattern. A
 * cancel travels back as True, and the end tags are still written.
 */
#include "exchange/ExportSchema.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ExchangeFormat.h"
#include "exchange/ExchangeStream.h"
#include "exchange/ExchangeText.h"
#include "exchange/ExchangeWriter.h"
#include "platform/db/Recordset.h"

#include <stdexcept>

namespace {

// Goes into the heading comment and into KavloSchemaVersion. The words "Version 6.0 Schema" in the
// heading are separate text and do not follow this constant.
const QString kSchemaVersion = QStringLiteral("6.0.0");

QString SchemaPad(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The text goes out as it stands. Whoever composes a line escapes the values in it beforehand,
// because here markup and data can no longer be told apart.
void SchemaLine(ExchangeStream& out, int indent, const QString& text)
{
    out.WriteLine(SchemaPad(indent) + text);
}

QString SchemaText(const RecordsetPtr& rs, const char* field)
{
    return ddrs::TextIfAny(rs, QLatin1String(field));
}

// The order of the tests matters: the pointer, then the position, then the presence of the column,
// and only then is the value read. A missing recordset, row or column therefore counts as False
// instead of raising an error.
bool SchemaFlag(const RecordsetPtr& rs, const char* field)
{
    return rs && !ddrs::AtEnd(rs) && ddrs::HasField(rs, QLatin1String(field)) && ddrs::Flag(rs, QLatin1String(field));
}

// A simple type with a restriction and its facets (part of the fixed frame).
void SchemaSimpleType(ExchangeStream& out, const char* name, const char* comment, const char* restriction,
                      std::initializer_list<const char*> facets)
{
    SchemaLine(out, 2, QStringLiteral("<xs:simpleType name=\"%1\">").arg(QLatin1String(name)));
    // The comment is left out when null. It and the restriction are complete pieces of markup, and
    // the restriction is an opening tag, whose end tag follows the facets below.
    if (comment)
        SchemaLine(out, 4, QLatin1String(comment));
    SchemaLine(out, 4, QLatin1String(restriction));
    for (const char* f : facets)
        SchemaLine(out, 6, QLatin1String(f));
    SchemaLine(out, 4, QStringLiteral("</xs:restriction>"));
    SchemaLine(out, 2, QStringLiteral("</xs:simpleType>"));
}

// Declares a number or date with two fixed attributes, Kind and Units. The extension parameter is
// a whole opening tag, possibly with a trailing XML comment, and is written unescaped; kind and
// units are plain text and are escaped here. The name must already be fit for use as an XML name.
void SchemaUnitsType(ExchangeStream& out, const QString& name, const QString& extension, const QString& kind,
                     const QString& units)
{
    SchemaLine(out, 2, QStringLiteral("<xs:complexType name=\"") + name + QStringLiteral("\">"));
    SchemaLine(out, 4, QStringLiteral("<xs:simpleContent>"));
    SchemaLine(out, 6, extension);
    SchemaLine(out, 8, QStringLiteral("<xs:attribute name=\"Kind\" fixed=\"") + ExchangeText::EscapeXmlAttribute(kind) + QStringLiteral("\"/>"));
    SchemaLine(out, 8, QStringLiteral("<xs:attribute name=\"Units\" fixed=\"") + ExchangeText::EscapeXmlAttribute(units) + QStringLiteral("\"/>"));
    SchemaLine(out, 6, QStringLiteral("</xs:extension>"));
    SchemaLine(out, 4, QStringLiteral("</xs:simpleContent>"));
    SchemaLine(out, 2, QStringLiteral("</xs:complexType>"));
}

}  // namespace

// Looks the name up by exact, case-sensitive comparison. adCurrency gives xs:double, and adBoolean
// gives KavloBooleanType, which writeFixedParts declares. Binary types share the text entry, so
// they come out as xs:string. A name in none of the lists gives the text Unknown.
QString ExportSchema::AdoTypeToSchemaType(const QString& t)
{
    static const QList<std::pair<QStringList, QString>> types{
        {{"adTinyInt"}, "xs:byte"},
        {{"adSmallInt"}, "xs:short"},
        {{"adInteger"}, "xs:int"},
        {{"adBigInt"}, "xs:long"},
        {{"adUnsignedTinyInt"}, "xs:unsignedByte"},
        {{"adUnsignedSmallInt"}, "xs:unsignedShort"},
        {{"adUnsignedInt"}, "xs:unsignedInt"},
        {{"adUnsignedBigInt"}, "xs:unsignedLong"},
        {{"adSingle"}, "xs:float"},
        {{"adDouble", "adCurrency"}, "xs:double"},
        {{"adDecimal", "adNumeric"}, "xs:decimal"},
        {{"adBoolean"}, "KavloBooleanType"},
        {{"adUserDefined", "adVariant", "adGUID"}, "xs:string"},
        {{"adDate", "adDBDate"}, "xs:date"},
        {{"adDBTime", "adDBTimeStamp"}, "xs:timeDuration"},
        {{"adBSTR", "adChar", "adVarChar", "adLongVarChar", "adWChar", "adVarWChar", "adLongVarWChar", "adBinary",
          "adVarBinary", "adLongVarBinary"},
         "xs:string"},
    };
    for (const auto& [names, type] : types)
        if (names.contains(t))
            return type;
    return QStringLiteral("Unknown");
}

// Writes everything that stands before the top-level element. Only the top kind's name and the
// versions vary in the first part; the pick lists, units and restricted ranges further down are
// read from the dictionary. The elements written later refer to the types declared here by name.
void ExportSchema::writeFixedParts(const QString& top, ExchangeStream& out)
{
    const ExchangeFormat::ProgramVersion v = ExchangeFormat::CurrentVersion();
    out.WriteLine(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"));
    out.WriteLine(QStringLiteral("<xs:schema"));
    SchemaLine(out, 2, QStringLiteral("xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""));
    SchemaLine(out, 2, QStringLiteral("xmlns:gml=\"") + ExchangeFormat::kGmlNamespace + QStringLiteral("\">"));
    out.WriteLine();
    SchemaLine(out, 2, QStringLiteral("<!-- Version 6.0 Schema for KAVLO -->"));
    SchemaLine(out, 2, QStringLiteral("<!-- Top-level Logical Record Type: ") + top + QStringLiteral(" -->"));
    SchemaLine(out, 2, QStringLiteral("<!-- Schema Version ") + kSchemaVersion + QStringLiteral(" -->"));
    SchemaLine(out, 2, QStringLiteral("<!-- Program Version %1.%2 rev %3 -->").arg(v.major).arg(v.minor).arg(v.revision));
    out.WriteLine();
    // These notes describe the naming that writeElements and writeField produce, so a change of
    // the Rec_, Rel_ or Ref_ prefixes there has to be made here too.
    for (const char* line :
         {"<!-- Conventions and Notes: -->",
          "<!--   All tables are given element tags in form Rec_TTTT where TTTT is table name.    -->",
          "<!--   All fields are given element tags in form FFFF where FFFF is the field name.    -->",
          "<!--   Since XML-Schema 'all' compositor does not allow for multiple occurrences,      -->",
          "<!--     all child tables are wrapped in a singly-occuring element named Rel_RRRR      -->",
          "<!--     where RRRR is the name of the relation joining the child table to the parent. -->",
          "<!--   Record pointers take the form Ref_IIII where IIII is an ID of another row.      -->",
          "<!--   The following are defined for document validation but ignored on import:        -->",
          "<!--     Rel_RRRR  elements                                                            -->",
          "<!--     id        attributes                                                          -->",
          "<!--     Ref_IIII  attributes                                                          -->"})
        SchemaLine(out, 2, QLatin1String(line));
    out.WriteLine();
    // XSD wants imports ahead of the type and element declarations. This one makes the gml:
    // references in the geometry type below resolvable; the location is relative, so a validator
    // looks for geometry.xsd beside the schema.
    SchemaLine(out, 2, QStringLiteral("<!-- Import constructs from the GML Geometry schema. -->"));
    SchemaLine(out, 2, QStringLiteral("<xs:import namespace=\"") + ExchangeFormat::kGmlNamespace +
                           QStringLiteral("\" schemaLocation=\"geometry.xsd\"/>"));
    out.WriteLine();
    // Repeats the kind and the versions from the heading comments in a form a program can read,
    // since an XML parser may drop comments.
    SchemaLine(out, 2, QStringLiteral("<xs:annotation>"));
    SchemaLine(out, 4, QStringLiteral("<xs:appinfo>"));
    SchemaLine(out, 6, QStringLiteral("<TopLogicalRecordName>") + top + QStringLiteral("</TopLogicalRecordName>"));
    SchemaLine(out, 6, QStringLiteral("<KavloSchemaVersion>") + kSchemaVersion + QStringLiteral("</KavloSchemaVersion>"));
    SchemaLine(out, 6, QStringLiteral("<KavloProgramVersion>%1.%2.%3</KavloProgramVersion>").arg(v.major).arg(v.minor).arg(v.revision));
    SchemaLine(out, 4, QStringLiteral("</xs:appinfo>"));
    SchemaLine(out, 2, QStringLiteral("</xs:annotation>"));
    out.WriteLine();

    SchemaLine(out, 2, QStringLiteral("<!-- Basic data types. -->"));
    // writeField names a sized text type "String" plus the field size, so a field of size 30
    // refers to String30. Every text size used by the dictionary needs an entry here. Both %1
    // markers in the line below are filled by the single arg call.
    QList<int> sizes;
    for (int n = 1; n <= 20; ++n)
        sizes << n;
    sizes << 30 << 35 << 40 << 45 << 50 << 60 << 64 << 75 << 100 << 255;
    for (int n : sizes)
        SchemaLine(out, 2, QStringLiteral("<xs:simpleType name=\"String%1\"><xs:restriction base=\"xs:string\"><xs:maxLength "
                                          "value=\"%1\"/></xs:restriction></xs:simpleType>")
                               .arg(n));
    // The values are the words False and True, not the lexical forms of xs:boolean, which are
    // lower case or digits.
    SchemaSimpleType(out, "KavloBooleanType", nullptr, "<xs:restriction base=\"xs:string\">",
                     {"<xs:enumeration value=\"False\"/>", "<xs:enumeration value=\"True\"/>"});
    SchemaSimpleType(out, "GreenwichMeanDate", "<!-- MM/DD/YYYY (GMT assumed) -->", "<xs:restriction base=\"xs:string\">",
                     {"<xs:pattern value=\"[01]?[0-9]\\/[0123]?[0-9]\\/([0-9]){2,4}\"/>"});
    // The AM or PM part is optional, so 12/31/2024 23:59:59 and 12/31/2024 11:59:59 PM both match.
    // The ExportDate element of WriteSchema uses this type.
    SchemaSimpleType(out, "GreenwichMeanDateTime", "<!-- MM/DD/YYYY HH:mm:SS xM (all times in GMT assumed) -->",
                     "<xs:restriction base=\"xs:string\">",
                     {"<xs:pattern value=\"[01]?[0-9]\\/[0123]?[0-9]\\/([0-9]){2,4}\\s[0-2]?[0-9]:[0-5][0-9]:[0-5][0-9](\\s[AP]M)?\"/>"});
    SchemaSimpleType(out, "SignificantDigitsType", nullptr, "<xs:restriction base=\"xs:integer\">",
                     {"<xs:minInclusive value=\"0\"/>", "<xs:maxInclusive value=\"15\"/>"});
    SchemaSimpleType(out, "ClassificationType", nullptr, "<xs:restriction base=\"xs:string\">",
                     {"<xs:enumeration value=\"UNCLASSIFIED\"/>", "<xs:enumeration value=\"CONFIDENTIAL\"/>",
                      "<xs:enumeration value=\"SECRET\"/>", "<xs:enumeration value=\"TOP SECRET\"/>"});
    SchemaSimpleType(out, "ClassificationLetterType", nullptr, "<xs:restriction base=\"xs:string\">",
                     {"<xs:enumeration value=\"U\"/>", "<xs:enumeration value=\"C\"/>", "<xs:enumeration value=\"S\"/>",
                      "<xs:enumeration value=\"T\"/>"});
    // The range covers both ways of counting an angle, from -180 to 180 and from 0 to 360.
    SchemaSimpleType(out, "AngleType", nullptr, "<xs:restriction base=\"xs:double\"> <!-- decimal degrees -->",
                     {"<xs:minInclusive value=\"-180\"/>", "<xs:maxInclusive value=\"360\"/>"});
    SchemaSimpleType(out, "GeographicCoordinatesType", nullptr,
                     "<xs:restriction base=\"xs:double\"> <!-- decimal degrees, West and South negative -->",
                     {"<xs:minInclusive value=\"-180\"/>", "<xs:maxInclusive value=\"180\"/>"});
    SchemaSimpleType(out, "LatitudeType", nullptr, "<xs:restriction base=\"xs:double\"> <!-- decimal degrees, South negative -->",
                     {"<xs:minInclusive value=\"-90\"/>", "<xs:maxInclusive value=\"90\"/>"});
    SchemaSimpleType(out, "LongitudeType", nullptr, "<xs:restriction base=\"xs:double\"> <!-- decimal degrees, West negative -->",
                     {"<xs:minInclusive value=\"-180\"/>", "<xs:maxInclusive value=\"180\"/>"});
    out.WriteLine();

    SchemaLine(out, 2, QStringLiteral("<!-- Picklist enumerations. -->"));
    // One token type per pick list. A missing recordset just yields no types here, unlike the
    // units further down, where it stops the export.
    RecordsetPtr lists = m_dd.GetAllPickListInfo();
    for (; lists && !ddrs::AtEnd(lists); ddrs::MoveNext(lists)) {
        SchemaLine(out, 2, QStringLiteral("<xs:simpleType name=\"") + ExchangeText::MakeXmlTypeName(SchemaText(lists, "PickListName")) +
                               QStringLiteral("\">"));
        SchemaLine(out, 4, QStringLiteral("<xs:restriction base=\"xs:token\">"));
        // A list without stored values gets a restriction with no enumeration, which in XSD leaves
        // every token allowed.
        const QString values = SchemaText(lists, "PlValues");
        if (!values.isEmpty()) {
            // Values and shown texts are parallel lists joined by "|". With values Y|N and shown
            // texts Yes|No, the enumeration Y carries the DisplayString Yes and N carries No.
            const QStringList v = values.split(QLatin1Char('|'));
            const QStringList shown = SchemaText(lists, "PlDisplayStrings").split(QLatin1Char('|'));
            // The loop below reads both lists by the same index, so a shorter list of shown texts
            // would be read past its end. Surplus shown texts are ignored.
            if (shown.size() < v.size())
                throw std::runtime_error(("The pick list " + SchemaText(lists, "PickListName") +
                                          " has fewer shown texts than values.").toStdString());
            for (qsizetype i = 0; i < v.size(); ++i) {
                SchemaLine(out, 6, QStringLiteral("<xs:enumeration value=\"") + ExchangeText::EscapeXmlAttribute(v.at(i)) + QStringLiteral("\">"));
                SchemaLine(out, 8, QStringLiteral("<xs:annotation><xs:appinfo><DisplayString>") + ExchangeText::EscapeXmlText(shown.at(i)) +
                                       QStringLiteral("</DisplayString></xs:appinfo></xs:annotation>"));
                SchemaLine(out, 6, QStringLiteral("</xs:enumeration>"));
            }
        }
        SchemaLine(out, 4, QStringLiteral("</xs:restriction>"));
        SchemaLine(out, 2, QStringLiteral("</xs:simpleType>"));
    }
    out.WriteLine();
    SchemaLine(out, 2, QStringLiteral("<!-- Global Attribute declarations. -->"));
    // SecurityPickList is not declared by name in this code; it has to come out of the pick list
    // loop above. The same goes for YesNoPickList, which WriteSchema uses for PurgeReplace.
    SchemaLine(out, 2, QStringLiteral("<xs:attribute name=\"Class\" type=\"SecurityPickList\"/>"));
    out.WriteLine();

    SchemaLine(out, 2, QStringLiteral("<!-- Standardized Units (StdUnits) types. -->"));
    // Without this recordset the units fields would refer to types that were never declared, so
    // the export stops.
    RecordsetPtr units = m_dd.GetAllStdUnitsInfo();
    if (!units)
        throw std::runtime_error("The units configurations cannot be read.");
    for (; !ddrs::AtEnd(units); ddrs::MoveNext(units)) {
        const QString kind = SchemaText(units, "Kind");
        // Picks the base by the kind of quantity: angles and coordinates get a bounded number,
        // dates a patterned text, and every other kind a plain double. The bases named here are
        // declared among the basic types above.
        const QString extension =
            kind == QLatin1String("ukAngle")      ? QStringLiteral("<xs:extension base=\"AngleType\"> <!-- decimal degrees -->")
            : kind == QLatin1String("ukDate")     ? QStringLiteral("<xs:extension base=\"GreenwichMeanDate\">")
            : kind == QLatin1String("ukDateTime") ? QStringLiteral("<xs:extension base=\"GreenwichMeanDateTime\">")
            : kind == QLatin1String("ukGeoCoordinate")
                ? QStringLiteral("<xs:extension base=\"GeographicCoordinatesType\"> <!-- decimal degrees, West and South negative -->")
                : QStringLiteral("<xs:extension base=\"xs:double\">");
        // The units the file's values are stored in.
        SchemaUnitsType(out, ExchangeText::MakeXmlTypeName(SchemaText(units, "Label")) + QStringLiteral("StdUnitsType"), extension, kind,
                        SchemaText(units, "StoredUnits"));
    }
    // Latitude and longitude have the same unit kind but different limits, 90 and 180 degrees, so
    // they get types of their own beside those read from the dictionary. writeField chooses them
    // by the field's name.
    SchemaUnitsType(out, QStringLiteral("LatitudeStdUnitsType"),
                    QStringLiteral("<xs:extension base=\"LatitudeType\"> <!-- decimal degrees, South negative -->"),
                    QStringLiteral("ukGeoCoordinate"), QStringLiteral("suDecimalDegrees"));
    SchemaUnitsType(out, QStringLiteral("LongitudeStdUnitsType"),
                    QStringLiteral("<xs:extension base=\"LongitudeType\"> <!-- decimal degrees, West negative -->"),
                    QStringLiteral("ukGeoCoordinate"), QStringLiteral("suDecimalDegrees"));
    out.WriteLine();

    SchemaLine(out, 2, QStringLiteral("<!-- Restricted Standardized Units (StdUnits) types. -->"));
    // Several items can share one unit and range, and a type may be declared only once, hence the
    // distinct. Rows with a null or empty minimum fail the comparison with '' and are left out by
    // the query itself.
    RecordsetPtr restricted = ddrs::OpenReadOnly(
        m_dd.Connection(), QStringLiteral("select distinct StdUnitsRef, MinValue, MaxValue from DD_Dsp_Item where not "
                                          "IsNull(StdUnitsRef) and MinValue <> ''"));
    for (; !ddrs::AtEnd(restricted); ddrs::MoveNext(restricted)) {
        const QString u = SchemaText(restricted, "StdUnitsRef").trimmed();
        const QString min = SchemaText(restricted, "MinValue").trimmed();
        const QString max = SchemaText(restricted, "MaxValue").trimmed();
        // Catches a minimum made of blanks alone, which passes the query but is empty once
        // trimmed.
        if (min.isEmpty())
            continue;
        // With a unit name U, minimum 0 and maximum 360 the type is U_0To360_StdUnitsType; without
        // a maximum it is U_0To_StdUnitsType. writeField composes the same pattern for a field
        // that has a minimum, so the two must change together.
        SchemaLine(out, 2, QStringLiteral("<xs:complexType name=\"") + ExchangeText::MakeXmlTypeName(u) + QLatin1Char('_') +
                               ExchangeText::EscapeXmlAttribute(min) + QStringLiteral("To") + ExchangeText::EscapeXmlAttribute(max) +
                               QStringLiteral("_StdUnitsType\"><xs:simpleContent>"));
        // The base is one of the types from the units loop above, so the unit reference has to
        // lead to the same type name there as the unit's Label.
        SchemaLine(out, 4, QStringLiteral("<xs:restriction base=\"") + ExchangeText::MakeXmlTypeName(u) + QStringLiteral("StdUnitsType\">"));
        SchemaLine(out, 6, QStringLiteral("<xs:minInclusive value=\"") + min + QStringLiteral("\"/>"));
        // A range may be open at the top: without a maximum just the lower limit is written.
        if (!max.isEmpty())
            SchemaLine(out, 6, QStringLiteral("<xs:maxInclusive value=\"") + max + QStringLiteral("\"/>"));
        SchemaLine(out, 4, QStringLiteral("</xs:restriction>"));
        SchemaLine(out, 2, QStringLiteral("</xs:simpleContent></xs:complexType>"));
    }
    ddrs::Close(restricted);
    out.WriteLine();

    for (const char* line :
         {"<!-- KAVLO Location Geometry type -->",
          "<!-- KAVLO employs a subset of the OpenGIS Consortium Geometry specification (v2.1.2). -->",
          "<!-- A geometry may consist of: -->", "<!--   a single Point -->", "<!--   a Line (of 2 or more points) -->",
          "<!--   a LinearRing (of 4 or more points where the 1st and last points are identical) -->",
          "<!--   a MultiGeometry collection consisting of multiple occurrences of Points, Lines, or LinearRings -->",
          "<!--   a Circle containing a LinearRing (polygon) approximating a circle. -->",
          "<!--   a Box of two points (SW and NE corners).  Only used internally.  -->",
          "<!-- Note: You may not mix geometry types within a MultiGeometry. -->",
          "<!-- All coordinates are decimal degrees with West and South negative, using WGS 84 datum. -->",
          "<!-- Rectangular locations are output as simple LinearRing; not Box. -->"})
        SchemaLine(out, 2, QLatin1String(line));
    // Each pair is an indent and a line. The list is written in order and nothing checks the
    // nesting, so an added opening tag needs its end tag in the right place.
    const std::pair<int, const char*> geometry[] = {
        {2, "<xs:complexType name=\"KavloLocationGeometryType\">"}, {4, "<xs:choice>"},
        {6, "<xs:element ref=\"gml:Point\"/>"}, {6, "<xs:element ref=\"gml:LineString\"/>"},
        {6, "<xs:element ref=\"gml:LinearRing\"/>"}, {6, "<xs:element ref=\"gml:MultiGeometry\"/>"},
        {6, "<xs:element name=\"Circle\">"}, {8, "<xs:complexType>"},
        {10, "<xs:sequence minOccurs=\"1\" maxOccurs=\"1\">"}, {12, "<xs:element ref=\"gml:LinearRing\"/>"},
        {10, "</xs:sequence>"}, {8, "</xs:complexType>"}, {6, "</xs:element>"}, {6, "<xs:element ref=\"gml:Box\"/>"},
        {4, "</xs:choice>"}, {2, "</xs:complexType>"}};
    for (const auto& [indent, line] : geometry)
        SchemaLine(out, indent, QLatin1String(line));
    out.WriteLine();
}

// Writes the whole schema to path and returns True when the progress callback cancelled. A failure
// to create or close the file is thrown instead. After a cancel the remaining end tags are still
// written and the stream is closed, so the return value is the only sign that the content is
// incomplete.
bool ExportSchema::WriteSchema(const QString& path, const QString& top)
{
    ExchangeStream out;
    QString error;
    if (!out.Create(path, error))
        throw std::runtime_error(("export.xsd could not be written: " + error).toStdString());
    writeFixedParts(top, out);
    SchemaLine(out, 2, QStringLiteral("<!-- Top-level element. -->"));
    SchemaLine(out, 2, QStringLiteral("<xs:element name=\"KAVLO\">"));
    SchemaLine(out, 4, QStringLiteral("<xs:complexType>"));
    // xs:all lets the header elements and the LogRec_ elements of the kinds appear in any order,
    // each at most once.
    SchemaLine(out, 6, QStringLiteral("<xs:all>"));
    SchemaLine(out, 8, QStringLiteral("<xs:element name=\"FileType\" fixed=\"KAVLO Export File\"/>"));
    SchemaLine(out, 8, QStringLiteral("<xs:element name=\"Version\" type=\"xs:string\" minOccurs=\"1\" maxOccurs=\"1\"/>"));
    SchemaLine(out, 8, QStringLiteral("<xs:element name=\"TopLogicalRecordName\" fixed=\"") + top +
                           QStringLiteral("\" minOccurs=\"1\" maxOccurs=\"1\"/>"));
    // A positive integer fits because ExportRun::Run refuses an empty set of records before it
    // writes a document.
    SchemaLine(out, 8, QStringLiteral("<xs:element name=\"TopRecordCount\" type=\"xs:positiveInteger\" minOccurs=\"1\" maxOccurs=\"1\"/>"));
    SchemaLine(out, 8, QStringLiteral("<xs:element name=\"ExportDate\" type=\"GreenwichMeanDateTime\" minOccurs=\"1\" maxOccurs=\"1\"/>"));
    SchemaLine(out, 8, QStringLiteral("<xs:element name=\"Description\" type=\"xs:string\" minOccurs=\"0\" maxOccurs=\"1\"/>"));
    SchemaLine(out, 8, QStringLiteral("<xs:element name=\"HighestClassification\" type=\"ClassificationType\" minOccurs=\"1\" maxOccurs=\"1\"/>"));
    SchemaLine(out, 8, QStringLiteral("<xs:element name=\"PurgeReplace\" type=\"YesNoPickList\" minOccurs=\"0\" maxOccurs=\"1\"/>"));
    // Adds one LogRec_ element for the top kind and one for each kind found below it, all as
    // members of the same xs:all.
    bool cancelled = writeLogicalRecordElements(top, out);
    SchemaLine(out, 6, QStringLiteral("</xs:all>"));
    SchemaLine(out, 4, QStringLiteral("</xs:complexType>"));
    out.WriteLine();
    // The second walk reports progress again, so a run without a cancel calls the callback twice
    // for a kind: once for its elements and once for its constraints. With three kinds in a chain
    // that makes six calls.
    if (!cancelled) {
        SchemaLine(out, 4, QStringLiteral("<!-- Primary Key and ID uniqueness constraints, and their references. -->"));
        // In XSD the constraints of an element stand after its complexType and before its end tag.
        // Placed on the KAVLO element, they hold for the document as a whole.
        cancelled = writeLogicalRecordKeys(top, out);
    }
    SchemaLine(out, 2, QStringLiteral("</xs:element> <!-- KAVLO -->"));
    out.WriteLine(QStringLiteral("</xs:schema>"));
    if (!out.Close(error))
        throw std::runtime_error(("export.xsd could not be written: " + error).toStdString());
    return cancelled;
}

// Walks the kinds depth first: the kind itself, then each child kind with everything below it. A
// True from the callback passes straight up through all levels, so no further kind is begun. The
// walk ends at kinds without children, so the dictionary's child kinds must not form a circle.
bool ExportSchema::writeLogicalRecordElements(const QString& kind, ExchangeStream& out)
{
    const QString table = m_dd.LogicalRecordToBaseTablename(kind);
    out.WriteLine();
    SchemaLine(out, 8, QStringLiteral("<!-- ") + kind + QStringLiteral(" Logical Record -->"));
    // Level 4 puts the element at column 8, in line with the header elements. The empty join name
    // marks the kind's base table, which gets a LogRec_ wrapper instead of a Rel_ one.
    writeElements(kind, table, 4, QString(), QString(), out);
    if (progress && progress(kind))
        return true;
    // The names are copied and the recordset closed first, so that no list stays open while the
    // recursion asks the dictionary for more.
    RecordsetPtr children = m_dd.GetChildLogicalRecordNames(kind);
    QStringList kinds;
    for (; children && !ddrs::AtEnd(children); ddrs::MoveNext(children))
        kinds << SchemaText(children, "NextLogicalRecordName");
    ddrs::Close(children);
    for (const QString& child : kinds)
        if (writeLogicalRecordElements(child, out))
            return true;
    return false;
}

// Visits the kinds in the same order as writeLogicalRecordElements, so each block of constraints
// can be found by the heading used for the elements.
bool ExportSchema::writeLogicalRecordKeys(const QString& kind, ExchangeStream& out)
{
    // Each kind's constraints stand under the same heading as its elements.
    out.WriteLine();
    SchemaLine(out, 8, QStringLiteral("<!-- ") + kind + QStringLiteral(" Logical Record -->"));
    writeKeys(kind, m_dd.LogicalRecordToBaseTablename(kind), out);
    bool cancelled = progress && progress(kind);
    if (!cancelled) {
        RecordsetPtr children = m_dd.GetChildLogicalRecordNames(kind);
        QStringList kinds;
        for (; children && !ddrs::AtEnd(children); ddrs::MoveNext(children))
            kinds << SchemaText(children, "NextLogicalRecordName");
        ddrs::Close(children);
        // The assignment inside the condition is intended: it keeps the child's answer for the
        // return below and ends the loop on a cancel.
        for (const QString& child : kinds)
            if ((cancelled = writeLogicalRecordKeys(child, out)))
                break;
    }
    // Written on the way back, after all children and after a cancel too. A chain of three kinds
    // therefore ends with three blank lines in a row.
    out.WriteLine();
    return cancelled;
}

// Writes a table as a wrapper element that holds a repeatable Rec_ element, whose content is the
// table's fields and, recursively, the related tables of the same kind. The wrapper is needed
// because members of xs:all cannot repeat: it occurs once in the parent, and the sequence inside
// it carries the repetition.
void ExportSchema::writeElements(const QString& kind, const QString& table, int level, const QString& joinName,
                                 const QString& joinType, ExchangeStream& out)
{
    const int n = 2 * level;
    const bool top = joinName.isEmpty();
    SchemaLine(out, n, top ? QStringLiteral("<xs:element name=\"LogRec_") + kind + QStringLiteral("\">")
                           : QStringLiteral("<xs:element name=\"Rel_") + joinName + QStringLiteral("\">"));
    SchemaLine(out, n + 2, QStringLiteral("<xs:complexType>"));
    SchemaLine(out, n + 4, QStringLiteral("<xs:sequence>"));
    // The kind's base table may occur any number of times, none included, since a kind can be
    // exported without rows. One-to-many asks for at least one row, and a join type not named here
    // is taken as at most one.
    const QString occurs = top || joinType == QLatin1String("One-to-zero-or-many")
                               ? QStringLiteral("minOccurs=\"0\" maxOccurs=\"unbounded\">")
                           : joinType == QLatin1String("One-to-many") ? QStringLiteral("minOccurs=\"1\" maxOccurs=\"unbounded\">")
                                                                       : QStringLiteral("minOccurs=\"0\" maxOccurs=\"1\">");
    SchemaLine(out, n + 6, QStringLiteral("<xs:element name=\"Rec_") + table + QStringLiteral("\" ") + occurs);
    SchemaLine(out, n + 8, QStringLiteral("<xs:complexType>"));
    SchemaLine(out, n + 10, QStringLiteral("<xs:all>"));
    RecordsetPtr fields = m_dd.GetDbFieldsInfoForSingleTable(table);
    // Read once for the table and then filtered anew for each field by writeField, which saves a
    // query per field.
    RecordsetPtr items = m_dd.GetItemInfoListByTableName(table);
    for (; fields && !ddrs::AtEnd(fields); ddrs::MoveNext(fields))
        writeField(table, fields, items, n, out);
    RecordsetPtr relations = m_dd.GetLogicalRecordChildRelations(kind, table);
    QList<std::tuple<QString, QString, QString>> nested;
    // A relation that leads to another kind is passed over, because that kind has a LogRec_
    // element of its own. The rows are copied so that the recordset is closed before the
    // recursion.
    for (; relations && !ddrs::AtEnd(relations); ddrs::MoveNext(relations))
        if (SchemaText(relations, "NextLogicalRecordName") == kind)
            nested.push_back({SchemaText(relations, "Table2"), SchemaText(relations, "JoinName"),
                              SchemaText(relations, "JoinType")});
    ddrs::Close(relations);
    // Six levels are 12 columns, which puts a nested table in line with the fields. From level 4
    // the base table starts at column 8 and its fields at 20; the nested table has level 10 and so
    // starts at 20 too.
    for (const auto& [child, join, type] : nested)
        writeElements(kind, child, level + 6, join, type, out);
    SchemaLine(out, n + 10, QStringLiteral("</xs:all>"));
    // The nested calls above ask the same cache for other tables, so this reference is taken after
    // them and not held across them.
    const ExchangeTableCache::TableInfo& info = m_cache.CacheTableXmlInfo(table);
    // writeKeys applies the same test: a table without key names gets neither this attribute nor
    // the constraints that read it.
    if (!info.keyNames.isEmpty())
        SchemaLine(out, n + 10, QStringLiteral("<xs:attribute name=\"id\" type=\"xs:string\" use=\"required\"/>"));
    // There is one reference entry per joined field, but a join gets a single attribute. Entries
    // J1, J1, J2 give Ref_J1 and Ref_J2. Only neighbours are compared, so the entries of a join
    // have to stand together.
    QString last;
    for (const ExchangeTableCache::Reference& ref : info.references) {
        if (ref.joinName == last)
            continue;
        last = ref.joinName;
        // These two joins are optional whatever the dictionary says, so they are settled without a
        // query.
        bool optional = ref.joinName == QLatin1String("TxEmDes-RequestedModes") ||
                        ref.joinName == QLatin1String("TxPower-RequestedModes");
        if (!optional) {
            RecordsetPtr blank = ddrs::OpenReadOnly(m_dd.Connection(),
                                                    QStringLiteral("select BlankOnDelete from DD_Dsp_Relation where JoinName = ") +
                                                        clsDD_Dsp::SqlLiteral(ref.joinName));
            // The attribute is optional when the relation's BlankOnDelete is set. A join without a
            // row in DD_Dsp_Relation stays required.
            optional = !ddrs::AtEnd(blank) && ddrs::Flag(blank, QStringLiteral("BlankOnDelete"));
            ddrs::Close(blank);
        }
        SchemaLine(out, n + 10, QStringLiteral("<xs:attribute name=\"Ref_") + ref.joinName +
                                    QStringLiteral("\" type=\"xs:string\" use=\"") +
                                    (optional ? QStringLiteral("optional") : QStringLiteral("required")) + QStringLiteral("\" />"));
    }
    SchemaLine(out, n + 8, QStringLiteral("</xs:complexType>"));
    SchemaLine(out, n + 6, QStringLiteral("</xs:element> <!-- Rec_") + table + QStringLiteral(" -->"));
    SchemaLine(out, n + 4, QStringLiteral("</xs:sequence>"));
    SchemaLine(out, n + 2, QStringLiteral("</xs:complexType>"));
    SchemaLine(out, n, QStringLiteral("</xs:element>"));
}

// Writes one field as an explanatory comment followed by its element. The database's description
// in field and the dictionary's items for it are merged: the items give labels, ranges and control
// type, the database gives nullability, key, size and the fallback default. n is the indent of the
// enclosing wrapper, so the lines start 12 columns further in.
void ExportSchema::writeField(const QString& table, const RecordsetPtr& field, const RecordsetPtr& items, int n,
                              ExchangeStream& out)
{
    const QString name = SchemaText(field, "FieldName");
    // Replaces the filter left by the field before, so that items holds just the rows for this
    // field. A table can have several items for one field.
    if (items)
        ddrs::SetFilter(items, QStringLiteral("TableName = ") + clsDD_Dsp::SqlLiteral(table) +
                                   QStringLiteral(" and FieldName = ") + clsDD_Dsp::SqlLiteral(name));
    const bool hasItem = items && !ddrs::AtEnd(items);
    int itemCount = 0;
    // A field that no item shows starts as optional, as nothing in the dictionary asks for it.
    bool optional = !hasItem;
    for (; items && !ddrs::AtEnd(items); ddrs::MoveNext(items)) {
        ++itemCount;
        // One item is enough: if it allows a blank or is visible only under a condition, the field
        // can lack a value.
        if (SchemaFlag(items, "AllowBlank") || !SchemaText(items, "VisibleConstraint").isEmpty())
            optional = true;
    }
    // The count loop ran to the end, and i1 below is the same recordset, not a copy. Without this
    // step the label, range and other texts would not be read from the first item.
    if (items && hasItem)
        ddrs::MoveFirst(items);
    // The database can only take the permission back. Nullable has to be exactly "False" for that;
    // any other text, an empty one included, leaves the field optional.
    if (optional)
        optional = SchemaText(field, "Nullable") != QLatin1String("False");
    // Coming after the Nullable test, this can make a field optional again. An Antenna field that
    // is not nullable and has two items is optional; with three items it stays required.
    if (table == QLatin1String("Antenna"))
        optional = optional || itemCount != 3;
    // Last, so that it overrides everything before it: a primary key field is required in every
    // table.
    if (optional)
        optional = SchemaText(field, "FieldKey") != QLatin1String("P");
    // Without an item this is an empty pointer, so the reads below need no test of their own;
    // SchemaFlag, for one, answers False for it.
    const RecordsetPtr i1 = hasItem ? items : RecordsetPtr();
    const QString label = SchemaText(i1, "Label"), tooltip = SchemaText(i1, "Tooltip"),
                  description = SchemaText(i1, "Description"), dareTag = SchemaText(i1, "DareTag"),
                  minValue = SchemaText(i1, "MinValue"), maxValue = SchemaText(i1, "MaxValue");
    const bool classified = SchemaFlag(i1, "HasClassification");
    const bool isPickList = SchemaText(i1, "ControlType") == QLatin1String("PickList");
    const bool isUnits = SchemaText(i1, "ControlType") == QLatin1String("StdUnits2");
    const QString dbDefault = SchemaText(field, "Default");
    QString def = SchemaText(i1, "DefaultValue");
    // The item's default comes first and the database's is the fallback. One with a parenthesis is
    // a call or expression and not a value a document could hold: Now() is dropped, while 0 is
    // kept.
    if (def.isEmpty())
        def = dbDefault.contains(QLatin1Char('(')) ? QString() : dbDefault;
    if (!def.isEmpty())
        def = ExchangeText::StripQuotes(def);
    if (!def.isEmpty() && isPickList) {
        // A shown text of the pick list stands for its stored value.
        RecordsetPtr list = m_dd.GetPickListInfo(SchemaText(i1, "PickListRef"));
        if (list && !ddrs::AtEnd(list)) {
            const QStringList shown = SchemaText(list, "PlDisplayStrings").split(QLatin1Char('|'));
            const QStringList values = SchemaText(list, "PlValues").split(QLatin1Char('|'));
            // With shown texts Yes|No and values Y|N, a default of No is found at index 1 and
            // becomes N. A default that is not among the shown texts, or has no value at its
            // index, stays as it is.
            const qsizetype at = shown.indexOf(def);
            if (at >= 0 && at < values.size())
                def = values.at(at);
        }
    }

    // Collects in an XML comment what has no place in the declaration itself, such as the original
    // field type and the constraints. It has no effect on validation.
    QString comment = QStringLiteral("<!-- ") + name + QStringLiteral(" AdoFieldType=\"") + SchemaText(field, "FieldType") + u'"';
    if (!minValue.isEmpty())
        comment += QStringLiteral(" minValue=\"") + ExchangeText::EscapeXmlAttribute(minValue) + u'"';
    if (!maxValue.isEmpty())
        comment += QStringLiteral(" maxValue=\"") + ExchangeText::EscapeXmlAttribute(maxValue) + u'"';
    if (hasItem) {
        // Written for every field with an item, even when empty, whereas the attributes in the
        // loop below appear only when they have a value.
        comment += QStringLiteral(" AllowZero=\"") + SchemaText(i1, "AllowZero") + u'"';
        for (const char* attr : {"AllowedChars", "VisibleConstraint", "EnabledConstraint", "ValidConstraint", "DbPickListRef"}) {
            const QString v = SchemaText(i1, attr);
            // XML does not allow two hyphens in a row inside a comment, and expressions can
            // contain them, so these texts go through EscapeXmlComment.
            if (!v.isEmpty())
                comment += u' ' + QLatin1String(attr) + QStringLiteral("=\"") + ExchangeText::EscapeXmlComment(v) + u'"';
        }
    }
    if (!dbDefault.isEmpty())
        comment += QStringLiteral(" DbDefault=\"") + ExchangeText::EscapeXmlComment(dbDefault) + u'"';
    SchemaLine(out, n + 12, comment + QStringLiteral(" -->"));

    QString element = QStringLiteral("<xs:element name=\"") + name + u'"' +
                      (optional ? QStringLiteral(" minOccurs=\"0\"") : QStringLiteral(" minOccurs=\"1\"")) +
                      QStringLiteral(" maxOccurs=\"1\"");
    if (!def.isEmpty())
        element += QStringLiteral(" default=\"") + ExchangeText::EscapeXmlAttribute(def) + u'"';
    // A geometry refers to a named type, and an element with a type attribute may not hold a type
    // definition as well. Label, Tooltip and the other fixed attributes are therefore not written
    // for it.
    if (name == QLatin1String("Geometry")) {
        SchemaLine(out, n + 12, element + QStringLiteral(" type=\"KavloLocationGeometryType\">"));
    } else {
        SchemaLine(out, n + 12, element + u'>');
        QString type;
        const QString unitsRef = SchemaText(i1, "StdUnitsRef");
        // The first match wins, so a pick list decides the type whatever the field is called. For
        // a units control the name is tested before the range: a Longitude field gets the
        // longitude type even if its item has a minimum.
        if (isPickList)
            type = ExchangeText::MakeXmlTypeName(SchemaText(i1, "PickListRef"));
        else if (isUnits && name.contains(QLatin1String("Longitude")))
            type = QStringLiteral("LongitudeStdUnitsType");
        else if (isUnits && minValue.isEmpty())
            type = ExchangeText::MakeXmlTypeName(unitsRef + QStringLiteral("StdUnitsType"));
        else if (isUnits)
            type = ExchangeText::MakeXmlTypeName(unitsRef) + u'_' + ExchangeText::EscapeXmlAttribute(minValue) + QStringLiteral("To") +
                   ExchangeText::EscapeXmlAttribute(maxValue) + QStringLiteral("_StdUnitsType");
        else if (name.contains(QLatin1String("Latitude")))
            type = QStringLiteral("LatitudeStdUnitsType");
        else {
            type = AdoTypeToSchemaType(SchemaText(field, "FieldType"));
            // toInt gives 0 for an empty or non-numeric size, and the field then stays a plain
            // xs:string without a length limit. A text field of size 255 becomes String255.
            const int size = SchemaText(field, "FieldSize").toInt();
            if (type == QLatin1String("xs:string") && size > 0)
                type = QStringLiteral("String") + QString::number(size);
        }
        // The type is extended instead of being named directly, because an element that holds text
        // can carry attributes only through simple content of this form.
        SchemaLine(out, n + 14, QStringLiteral("<xs:complexType><xs:simpleContent><xs:extension base=\"") + type +
                                    QStringLiteral("\">"));
        // The dictionary's texts become fixed attributes: a document may leave them out, and if it
        // gives one it has to match. Empty texts get no attribute.
        for (const auto& [attr, value] : {std::pair{"Label", label}, {"Tooltip", tooltip}, {"Description", description},
                                          {"DareTag", dareTag}})
            if (!value.isEmpty())
                SchemaLine(out, n + 16, QStringLiteral("<xs:attribute name=\"%1\" fixed=\"").arg(QLatin1String(attr)) +
                                            ExchangeText::EscapeXmlAttribute(value) + QStringLiteral("\"/>"));
        // Refers to the global attribute declared in writeFixedParts, which holds the type of the
        // classification.
        if (classified)
            SchemaLine(out, n + 16, QStringLiteral("<xs:attribute ref=\"Class\" use=\"optional\"/>"));
        SchemaLine(out, n + 14, QStringLiteral("</xs:extension></xs:simpleContent></xs:complexType>"));
    }
    SchemaLine(out, n + 12, QStringLiteral("</xs:element>"));
}

// Writes the constraints of one table and then those of its related tables of the same kind.
// Records can be identified in two ways, by their key fields and by the id attribute, and
// references are declared for both: IDREF_ points to ID_, and IDREF_Rec_ points to ID_Rec_.
void ExportSchema::writeKeys(const QString& kind, const QString& table, ExchangeStream& out)
{
    // The indent is fixed, unlike in writeElements, because all constraints lie side by side in
    // the KAVLO element however deep their table is nested.
    const int n = 8;
    const ExchangeTableCache::TableInfo& info = m_cache.CacheTableXmlInfo(table);
    if (!info.keyNames.isEmpty()) {
        SchemaLine(out, n, QStringLiteral("<xs:unique name=\"ID_") + table + QStringLiteral("\">"));
        // The path .// finds the table's records at any depth below KAVLO, so uniqueness holds
        // over the whole file and not just within one parent record.
        SchemaLine(out, n + 2, QStringLiteral("<xs:selector xpath=\".//Rec_") + table + QStringLiteral("\"/>"));
        for (const QString& k : info.keyNames)
            SchemaLine(out, n + 2, QStringLiteral("<xs:field xpath=\"") + k + QStringLiteral("\"/>"));
        SchemaLine(out, n, QStringLiteral("</xs:unique>"));
        // The second constraint covers the id attribute that writeElements requires under the same
        // condition.
        SchemaLine(out, n, QStringLiteral("<xs:unique name=\"ID_Rec_") + table + QStringLiteral("\">"));
        SchemaLine(out, n + 2, QStringLiteral("<xs:selector xpath=\".//Rec_") + table + QStringLiteral("\"/>"));
        SchemaLine(out, n + 2, QStringLiteral("<xs:field xpath=\"@id\"/>"));
        SchemaLine(out, n, QStringLiteral("</xs:unique>"));
    }
    const QList<ExchangeTableCache::Reference>& refs = info.references;
    // The loop has no step of its own: i jumps to the first entry of the next join. Entries J1,
    // J1, J2 give a keyref for J1 with two fields, then i is 2 and J2 gets one. As j starts at i,
    // the inner loop takes at least one entry and the outer one always advances.
    for (qsizetype i = 0; i < refs.size();) {
        qsizetype j = i;
        SchemaLine(out, n, QStringLiteral("<xs:keyref name=\"IDREF_") + refs.at(i).joinName + QStringLiteral("\" refer=\"ID_") +
                               refs.at(i).table + QStringLiteral("\">"));
        SchemaLine(out, n + 2, QStringLiteral("<xs:selector xpath=\".//Rec_") + table + QStringLiteral("\"/>"));
        // XSD pairs the fields of a keyref with those of the constraint it refers to by position,
        // so the entries must come in the order of the other table's key names and be equal in
        // number.
        for (; j < refs.size() && refs.at(j).joinName == refs.at(i).joinName; ++j)
            SchemaLine(out, n + 2, QStringLiteral("<xs:field xpath=\"") + refs.at(j).field + QStringLiteral("\"/>"));
        SchemaLine(out, n, QStringLiteral("</xs:keyref>"));
        i = j;
    }
    // A second pass, for the Ref_ attributes: each join has a single one, so its further entries
    // are skipped. As above, this relies on the entries of a join being neighbours.
    for (qsizetype i = 0; i < refs.size(); ++i) {
        if (i > 0 && refs.at(i).joinName == refs.at(i - 1).joinName)
            continue;
        SchemaLine(out, n, QStringLiteral("<xs:keyref name=\"IDREF_Rec_") + refs.at(i).joinName +
                               QStringLiteral("\" refer=\"ID_Rec_") + refs.at(i).table + QStringLiteral("\">"));
        SchemaLine(out, n + 2, QStringLiteral("<xs:selector xpath=\".//Rec_") + table + QStringLiteral("\"/>"));
        SchemaLine(out, n + 2, QStringLiteral("<xs:field xpath=\"@Ref_") + refs.at(i).joinName + QStringLiteral("\"/>"));
        SchemaLine(out, n, QStringLiteral("</xs:keyref>"));
    }
    // Follows the same relations as writeElements, so that constraints are written for the tables
    // that have elements. A relation to another kind is left to writeLogicalRecordKeys.
    RecordsetPtr relations = m_dd.GetLogicalRecordChildRelations(kind, table);
    QStringList nested;
    for (; relations && !ddrs::AtEnd(relations); ddrs::MoveNext(relations))
        if (SchemaText(relations, "NextLogicalRecordName") == kind)
            nested << SchemaText(relations, "Table2");
    ddrs::Close(relations);
    // The recursion starts after the recordset is closed. info and refs are no longer used here,
    // so the cache may take in further tables during the nested calls.
    for (const QString& child : nested)
        writeKeys(kind, child, out);
}
