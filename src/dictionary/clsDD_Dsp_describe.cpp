// The help text of a data item, composed from its dictionary row: Kye notes, description,
// read-only and rights notes, length, allowed characters, bounds in the preferred units, and
// where the item is printed on the equipment application form.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/RecordsetAccess.h"

#include <cmath>

namespace {

bool HasKyeTest(const QString& constraint)
{
    const QString upper = constraint.toUpper();
    return upper.contains(QLatin1String("ISKYELOGIN")) ||
           upper.contains(QLatin1String("LOGINAGENCY() IN \"AR,N,AF,CG\""));
}

// A bound that only marks "no limit" (the largest whole number, a number near the largest a
// value can hold) is no limit the user must keep, and is not told.
bool IsRealBound(const QString& value)
{
    bool number = false;
    const double v = value.trimmed().toDouble(&number);
    return !number || std::fabs(v) < 2147483647.0;
}

}  // namespace

QString clsDD_Dsp::GetItemDescription(const RecordsetPtr& item, bool readOnly)
{
    QString text;
    // Any failure ends the composition: the text built so far is the answer.
    try {
        auto column = [&](const char* name) { return ddrs::Text(item, QString::fromLatin1(name)); };
        if (HasKyeTest(column("VisibleConstraint")))
            text = QStringLiteral("Kye Only. ");
        if (HasKyeTest(column("RequiredConstraint")))
            text += QStringLiteral(" Kye required item.");
        QString description = column("Description");
        const QString dare = column("DareDescription");
        if (description.isEmpty() && !dare.isEmpty())
            description = QStringLiteral("DARE Definition: ") + dare;
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += description;
        if (readOnly)
            text += QStringLiteral("  READONLY.");
        const QString rights = column("WriteAccess");
        if (!rights.isEmpty() && rights != QLatin1String("False") && rights != QLatin1String("True"))
            text += QStringLiteral("  To modify you must be a ") + QString(rights).replace(u'|', QLatin1String(" or ")) +
                    QLatin1Char('.');
        const QString controlType = column("ControlType").toUpper();
        if (controlType == QLatin1String("EDITBOX")) {
            RecordsetPtr field = GetDbFieldInfo(column("TableName"), column("FieldName"));
            if (!ddrs::NoRows(field)) {
                const QString type = CStr(GetFieldValue(ddrs::FieldOf(field, QStringLiteral("FieldType")), false));
                const qint32 size = CLng(GetFieldValue(ddrs::FieldOf(field, QStringLiteral("FieldSize")), false));
                if (type == QLatin1String("adVarWChar") && size > 0)
                    text += QStringLiteral("  Maximum Length: ") + QString::number(size);
            }
            ddrs::Close(field);
        }
        const QString allowed = column("AllowedChars");
        if (!allowed.isEmpty())
            text += QStringLiteral("  Allowed Characters: ") + allowed;
        auto bound = [&](const char* name, const QString& caption) {
            const QString value = column(name);
            if (value.isEmpty() || !IsRealBound(value))
                return;
            text += caption;
            if (controlType == QLatin1String("STDUNITS2")) {
                if (!m_unitsFormatter)
                    throw VbError(91, QStringLiteral("No units converter."));
                QString units;
                const QString shown = m_unitsFormatter->BoundToDisplayString(CDbl(Variant(value)), column("StdUnitsRef"),
                                                                             units);
                text += shown + QLatin1Char(' ') + units;
            } else {
                text += value;
            }
        };
        bound("MinValue", QStringLiteral("  Minimum Value: "));
        bound("MaxValue", QStringLiteral("  Maximum Value: "));
        const QString blocks = column("Block1494");
        if (!blocks.isEmpty()) {
            const QStringList blockList = blocks.split(u'|');
            const QStringList pages = column("Page1494").split(u'|');
            QStringList parts;
            for (int i = 0; i < blockList.size(); ++i) {
                QString part = QStringLiteral("in block \"") + blockList.at(i) + QLatin1Char('"');
                if (i < pages.size() && !pages.at(i).isEmpty())
                    part += QStringLiteral(" on 1494 ") + pages.at(i) + QStringLiteral(" page");
                parts << part;
            }
            text += QStringLiteral("  Printed ") + parts.join(QStringLiteral(" and ")) + QLatin1Char('.');
        }
    } catch (const VbError&) {
    }
    return text;
}
