// One set of rules for values: how a Null field reads, how a blank is written back, when two
// values are the same, how values pass between fields and controls (units controls mark blank
// and undefined with special numbers), validation against an item and a record, and defaults.
#include "dictionary/clsDD_Dsp.h"
#include "dictionary/FieldValueRules.h"

#include "dictionary/ControlMembers.h"
#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Enums.h"

namespace {

// Blank handling needs only these three groups. Text and Boolean each have their own substitute
// for a blank, and every other ADO type, dates included, falls into fOther and gets 0.
enum Family { fText, fBoolean, fOther };

Family FamilyOf(int adoType)
{
    switch (adoType) {
    case db::adBSTR: case db::adChar: case db::adWChar: case db::adVarChar: case db::adLongVarChar:
    case db::adVarWChar: case db::adLongVarWChar:
        return fText;
    case db::adBoolean:
        return fBoolean;
    default:
        return fOther;
    }
}

// GetFieldValue, ValueToStore and IsBlankField all take their substitute from here, so reading,
// writing and testing agree on what stands for a blank where Null is not used.
Variant BlankSubstitute(Family family)
{
    switch (family) {
    case fText: return QString();
    case fBoolean: return false;
    default: return Variant::fromValue<qint16>(0);
    }
}

// Only floating-point values qualify, because the callers go on to compare with the special blank
// and undefined numbers. An integer that happens to equal one of them stays an ordinary value.
bool IsDouble(const Variant& v)
{
    return v.isValid() && (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float);
}

// Nothing is trimmed: Empty, Null and "" are blank, but a text of one space is not.
bool IsBlankText(const Variant& v)
{
    return IsEmpty(v) || IsNull(v) || (ddtext::IsText(v) && v.toString().isEmpty());
}

// The number 0 or a text that reads as the number 0 (not blank text, not other text).
bool EqualsZero(const Variant& v)
{
    // Empty counts as zero while Null does not, so callers that accept blanks must sort out Empty
    // before asking.
    if (IsEmpty(v))
        return true;
    if (IsNull(v))
        return false;
    if (ddtext::IsText(v)) {
        const QString t = v.toString();
        // IsNumeric guards CDbl, which would throw on a text such as "abc". "0" gives true; "", "
        // " and "abc" give false.
        return !t.trimmed().isEmpty() && IsNumeric(v) && CDbl(v) == 0.0;
    }
    if (ddtext::IsNumber(v))
        return v.toDouble() == 0.0;
    return false;
}

bool ItemFlag(const RecordsetPtr& item, const char* column)
{
    return ddrs::Flag(item, QString::fromLatin1(column));
}

}  // namespace

// supportNulls matters only for fields that are not text: a Null text field reads as "" either
// way, while a Null Boolean reads as Null or false and a Null number as Null or 0. A VbError is
// shown to the user here and does not reach the caller.
Variant clsDD_Dsp::GetFieldValue(const db::Field& field, bool supportNulls)
{
    // Declared outside the try so that the handler can still return what was read before a later
    // step failed.
    Variant value;
    try {
        value = ddrs::ValueOf(field);
        if (!IsEmpty(value) && !IsNull(value))
            return value;
        const Family family = FamilyOf(ddrs::TypeOf(field));
        if (family == fText)
            return QString();
        return supportNulls ? Null() : BlankSubstitute(family);
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Error getting Field ") + ddrs::NameOf(field) + QStringLiteral(".") + ddtext::kCrLf2 +
                  e.Description());
        // If the read itself failed, value is still Empty and the caller gets "". If finding the
        // type failed after a Null was read, that Null is returned.
        return IsEmpty(value) ? Variant(QString()) : value;
    }
}

// The result tells whether the new value differs from the stored one, not whether the call
// succeeded: an equal value gives false, and so does an error raised before the comparison.
bool clsDD_Dsp::SetFieldValue(db::Field& field, const Variant& value, bool supportNulls)
{
    bool changed = false;
    try {
        Variant v = value;
        // Null is written only when both the caller and the field allow it. With supportNulls
        // true, a blank for a number field that is not nullable still becomes 0.
        if (ddvalues::IsBlankToStore(*this, v))
            v = ddvalues::ValueToStore(*this, v, ddrs::TypeOf(field), supportNulls && AdoFieldIsNullable(field));
        const long attributes = ddrs::AttributesOf(field);
        // Either bit is enough, so a field whose updatability the provider cannot tell is let
        // through. The error thrown here is caught below and shown with the field's name and the
        // value.
        if (!(attributes & (db::adFldUpdatable | db::adFldUnknownUpdatable)))
            throw VbError(0x80040201L, QStringLiteral("Field is not updatable."));
        // Null and "" are different here, so a blank text that has become Null does replace a
        // stored "".
        if (!IsSameValues(v, ddrs::ValueOf(field))) {
            changed = true;
            ddrs::Assign(field, v);
        }
        return changed;
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Error setting Field ") + ddrs::NameOf(field) + QStringLiteral(" to value [") +
                  ddtext::TextForm(value) + QStringLiteral("].") + ddtext::kCrLf2 + e.Description());
        return changed;
    }
}

namespace ddvalues {

// Expects the special numbers of the same dictionary object that the controls were filled from.
// They count as blank only when they arrive as floating-point values.
bool IsBlankToStore(const clsDD_Dsp& dd, const Variant& value)
{
    return IsBlankText(value) ||
           (IsDouble(value) && (value.toDouble() == dd.BlankValue() || value.toDouble() == dd.Undefined()));
}

// Accepts any value and returns one that is not blank unchanged. A blank becomes Null in a
// nullable field; otherwise it becomes "", false or 0 by the field's type.
Variant ValueToStore(const clsDD_Dsp& dd, const Variant& value, int adoType, bool nullable)
{
    if (!IsBlankToStore(dd, value))
        return value;
    return nullable ? Null() : BlankSubstitute(FamilyOf(adoType));
}

}  // namespace ddvalues

// Whether 0 or false is blank depends on the field. Where Null cannot be stored they are what a
// blank was written as, so they count as blank; in a nullable field they are real values.
bool clsDD_Dsp::IsBlankField(const Variant& value, const db::Field& field)
{
    Variant v = value;
    if (IsDouble(v) && (v.toDouble() == m_blankValue || v.toDouble() == m_undefined))
        v = QString();
    if (IsBlankText(v))
        return true;
    if (AdoFieldIsNullable(field))
        return false;
    const Family family = FamilyOf(ddrs::TypeOf(field));
    // Empty text has already returned true above, so what is left for a text field is real
    // content.
    if (family == fText)
        return false;
    return IsSameValues(v, BlankSubstitute(family));
}

// Null equals only Null, not even Empty. Empty equals "", false and 0. Two texts must match
// exactly, case included, and a text never equals a value of another type: "5" and 5 are different
// here.
bool clsDD_Dsp::IsSameValues(const Variant& a, const Variant& b)
{
    const bool na = IsNull(a), nb = IsNull(b);
    if (na || nb)
        return na && nb;
    auto emptyEquals = [](const Variant& other) {
        if (IsEmpty(other))
            return true;
        if (ddtext::IsText(other))
            return other.toString().isEmpty();
        if (other.metaType().id() == QMetaType::Bool)
            return !other.toBool();
        if (ddtext::IsNumber(other))
            return other.toDouble() == 0.0;
        return false;
    };
    if (IsEmpty(a))
        return emptyEquals(b);
    if (IsEmpty(b))
        return emptyEquals(a);
    const bool ta = ddtext::IsText(a), tb = ddtext::IsText(b);
    if (ta && tb)
        return a.toString() == b.toString();
    if (ta != tb)
        return false;
    // Dates must also agree as full date-times, so two moments that share a numeric form are not
    // taken as equal.
    return ddtext::NumericForm(a) == ddtext::NumericForm(b) &&
           (a.metaType().id() != QMetaType::QDateTime || a.toDateTime() == b.toDateTime());
}

// Compares what a user would see, so a number and a text can be the same here although
// IsSameValues keeps them apart. Null is still the same only as Null and does not match "".
bool clsDD_Dsp::IsSameApparentValues(const Variant& a, const Variant& b)
{
    const bool na = IsNull(a), nb = IsNull(b);
    if (na || nb)
        return na && nb;
    return ddtext::TextForm(a) == ddtext::TextForm(b);
}

// Undoes the marking done by SetControlValue: the blank and undefined numbers come back as "", so
// callers can test for blank text without knowing about them.
Variant clsDD_Dsp::GetControlValue(QObject* control) const
{
    const Variant v = ddctl::GetRequired(control, "Value");
    if (IsEmpty(v) || IsNull(v))
        return QString();
    if (IsDouble(v) && (v.toDouble() == m_blankValue || v.toDouble() == m_undefined))
        return QString();
    return v;
}

// Follows the same rules as GetControlValue for the second value; a change to one belongs in the
// other too.
Variant clsDD_Dsp::GetControlValue2(QObject* control) const
{
    const Variant v = ddctl::GetRequired(control, "Value2");
    if (IsEmpty(v) || IsNull(v))
        return QString();
    if (IsDouble(v) && (v.toDouble() == m_blankValue || v.toDouble() == m_undefined))
        return QString();
    return v;
}

QString clsDD_Dsp::GetControlText(QObject* control) const
{
    const QString text = ddtext::TextForm(ddctl::Get(control, "Text"));
    try {
        // The control is asked about its own current Units. The two Has tests come first so that a
        // control without this method or property simply yields its single text, and an error
        // while asking has the same result.
        if (ddctl::HasMethod(control, "IsTwoValuedDisplay") && ddctl::HasProperty(control, "Units") &&
            ddctl::Call(control, "IsTwoValuedDisplay", {ddctl::Get(control, "Units")}).toBool())
            return text + QLatin1Char(' ') + ddtext::TextForm(ddctl::Get(control, "Text2"));
    } catch (const VbError&) {
    }
    return text;
}

// A coordinate's two boxes stand latitude (the second value) left of longitude: a grid row or list
// that shows the value as text reads it in that order, as its label "Latitude / Longitude" does.
QString clsDD_Dsp::GetControlTextAsShown(QObject* control) const
{
    try {
        if (ddctl::HasMethod(control, "IsTwoValuedDisplay") && ddctl::HasProperty(control, "Units") &&
            ddctl::Call(control, "IsTwoValuedDisplay", {ddctl::Get(control, "Units")}).toBool())
            return ddtext::TextForm(ddctl::Get(control, "Text2")) + QLatin1Char(' ') +
                   ddtext::TextForm(ddctl::Get(control, "Text"));
    } catch (const VbError&) {
    }
    // Reached for controls showing one value and for those where the question above raised an
    // error.
    return GetControlText(control);
}

namespace {

// A ControlType property decides alone when there is one, even if it names another kind. The class
// name counts only for a control without that property.
bool IsUnitsControl(const QObject* control)
{
    if (ddctl::HasProperty(control, "ControlType"))
        return ddctl::Get(control, "ControlType").toString() == QLatin1String("STDUNITS2");
    return ddctl::TypeName(control) == QLatin1String("StdUnits2");
}

}  // namespace

// All forms of blank are first reduced to "", and then the control's kind decides what it
// receives. Null ends as "" in a plain control but as the control's own BlankValue in a units
// control, which takes numbers only; there the text "12" is passed as 12.0.
bool clsDD_Dsp::SetControlValue(QObject* control, const Variant& value) const
{
    Variant v = value;
    if (IsNull(v) || IsEmpty(v))
        v = QString();
    if (IsDouble(v) && (v.toDouble() == m_blankValue || v.toDouble() == m_undefined))
        v = QString();
    if (IsUnitsControl(control)) {
        if (ddtext::IsText(v) && v.toString().isEmpty())
            v = ddctl::GetRequired(control, "BlankValue");
        else
            v = CDbl(v);
    }
    ddctl::SetRequired(control, "Value", v);
    return true;
}

// Same steps as SetControlValue, for the second value of the control.
bool clsDD_Dsp::SetControlValue2(QObject* control, const Variant& value) const
{
    Variant v = value;
    if (IsNull(v) || IsEmpty(v))
        v = QString();
    if (IsDouble(v) && (v.toDouble() == m_blankValue || v.toDouble() == m_undefined))
        v = QString();
    if (IsUnitsControl(control)) {
        if (ddtext::IsText(v) && v.toString().isEmpty())
            v = ddctl::GetRequired(control, "BlankValue");
        else
            v = CDbl(v);
    }
    ddctl::SetRequired(control, "Value2", v);
    return true;
}

// ---- Validation ---------------------------------------------------------------------------

bool clsDD_Dsp::ValidateField(const db::Field& field, const RecordsetPtr& item, QString& message)
{
    // m_supportNulls decides which check a Null number meets: read as Null it can fail as "is
    // required", read as 0 it can fail as "May not be zero."
    return ValidateFieldValue(GetFieldValue(field, m_supportNulls), item, message);
}

// The checks run in a fixed order (required, zero, characters, range) and the first failure ends
// them, so at most one message is set. When the value passes, message keeps what the caller had in
// it.
bool clsDD_Dsp::ValidateFieldValue(const Variant& value, const RecordsetPtr& item, QString& message)
{
    if (!ItemFlag(item, "AllowBlank") && IsBlankText(value)) {
        message = ddrs::Text(item, QStringLiteral("Label")) + QStringLiteral(" is required.");
        return false;
    }
    // EqualsZero takes Empty as zero, so without the exclusion an allowed blank would be refused
    // as a zero. Null needs no test because EqualsZero already returns false for it.
    if (!ItemFlag(item, "AllowZero") && !(ddtext::IsText(value) && value.toString().isEmpty()) && !IsEmpty(value) &&
        EqualsZero(value)) {
        message = QStringLiteral("May not be zero.");
        return false;
    }
    const QString allowed = ddrs::Text(item, QStringLiteral("AllowedChars"));
    if (!allowed.isEmpty() && !IsNull(value)) {
        // Signs and separators count as characters too: with AllowedChars "0123456789" the value
        // -1 fails at the minus sign.
        for (const QChar c : ddtext::TextForm(value)) {
            if (!allowed.contains(c)) {
                message = QStringLiteral("Invalid character '") + c + QStringLiteral("'.");
                return false;
            }
        }
    }
    const QString minValue = ddrs::Text(item, QStringLiteral("MinValue"));
    const QString maxValue = ddrs::Text(item, QStringLiteral("MaxValue"));
    // Blanks are left out because CDbl needs a number; whether a blank is allowed was settled
    // above. Each limit is optional and inclusive: with MinValue 1 and no MaxValue, 1 passes and
    // 0.5 fails.
    if ((!minValue.isEmpty() || !maxValue.isEmpty()) && !IsBlankText(value)) {
        const double d = CDbl(value);
        if ((!minValue.isEmpty() && d < CDbl(minValue)) || (!maxValue.isEmpty() && d > CDbl(maxValue))) {
            message = QStringLiteral("Outside allowed range.");
            return false;
        }
    }
    return true;
}

bool clsDD_Dsp::ValidateFieldAgainstRecord(const db::Field& field, const RecordsetPtr& item, const RecordsetPtr& record,
                                           const RecordsetPtr& suppFieldData, QString& message)
{
    try {
        if (!EvaluateConstraint(ddrs::Text(item, QStringLiteral("ValidConstraint")), item, record, suppFieldData)) {
            message = GetLanguageString(ddrs::Text(item, QStringLiteral("InvalidMsgRef")));
            return false;
        }
        // Read with Nulls kept, whatever m_supportNulls says: a Null number read as 0 would not
        // count as blank and would miss the classification check.
        const Variant v = GetFieldValue(field, true);
        if (IsBlankText(v) && ItemFlag(item, "HasClassification") && suppFieldData) {
            const QString letter = GetFieldClassification(ddrs::Text(item, QStringLiteral("FieldName")), suppFieldData);
            // No letter and the letter U are both accepted for a blank field; any other letter is
            // refused.
            if (!letter.isEmpty() && letter != QLatin1String("U")) {
                message = QStringLiteral("Blank data items may not be classified");
                return false;
            }
        }
    } catch (const VbError&) {
    }
    return true;
}

// ---- Defaults -----------------------------------------------------------------------------

bool clsDD_Dsp::ApplyDefaults(const RecordsetPtr& record, const RecordsetPtr& item, bool supportNulls)
{
    // Kept outside the try so that the error message can name the field; it is still empty if
    // reading the item failed first.
    QString fieldName;
    try {
        const QString defaultValue = ddrs::Text(item, QStringLiteral("DefaultValue"));
        fieldName = ddrs::Text(item, QStringLiteral("FieldName"));
        db::Field& field = ddrs::FieldOf(record, fieldName);
        const Variant value = ddrs::ValueOf(field);
        SpreadSpectrumState& state = TreeViewSpreadSpectrumState();
        // The two spread spectrum values are noted before any default is written, so the shared
        // state holds what the record contained and not a default applied below. A Null leaves the
        // earlier state in place.
        if (fieldName == QLatin1String("SpreadSpecType") && !IsNull(value) && !IsEmpty(value))
            state.SprdSpecIdx = CInt(value);
        if (fieldName == QLatin1String("TxSpreadSpectrum") && !IsNull(value) && !IsEmpty(value))
            state.TxSpreadSpectrumHold = CStr(Variant(CBool(value)));
        const bool isNull = IsNull(value) || IsEmpty(value);
        if (!defaultValue.isEmpty()) {
            // The default replaces a Null where Nulls are not supported, a blank where AllowBlank
            // is off, and a zero where AllowZero is off. So a 0 with AllowZero on stays, and so
            // does a Null with supportNulls and AllowBlank both on.
            const bool write = (isNull && !supportNulls) || (IsBlankText(value) && !ItemFlag(item, "AllowBlank")) ||
                               (!isNull && EqualsZero(value) && !ItemFlag(item, "AllowZero"));
            if (write)
                SetFieldValue(field, defaultValue, true);
            return write;
        }
        if (isNull && !supportNulls) {
            SetFieldValue(field, ddtext::TextForm(GetFieldValue(field, true)), true);
            return true;
        }
        return false;
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Error applying defaults to Field ") + fieldName +
                  QStringLiteral(" in routine ApplyDefaults.") + ddtext::kCrLf2 + e.Description());
        return false;
    }
}

bool clsDD_Dsp::ApplyAllDefaults(const QString& entity, const RecordsetPtr& record, bool supportNulls)
{
    RecordsetPtr items = GetItemInfoList(entity);
    bool any = false;
    // ApplyDefaults must stay on the left of the ||: on the right it would be skipped for every
    // item after the first one that returned true.
    for (; items && !ddrs::AtEnd(items); ddrs::MoveNext(items))
        any = ApplyDefaults(record, items, supportNulls) || any;
    ddrs::Close(items);
    return any;
}

// Relies on ApplyDefaults having run over the record before, since that is where SprdSpecIdx is
// set. It returns true also when the index calls for no change.
bool clsDD_Dsp::ApplySpectrumDefaults(const RecordsetPtr& record, const RecordsetPtr& item, bool supportNulls)
{
    Q_UNUSED(item);
    Q_UNUSED(supportNulls);
    try {
        const qint16 idx = TreeViewSpreadSpectrumState().SprdSpecIdx;
        // Passing "" with Nulls allowed stores Null if RadarType is nullable, otherwise the blank
        // substitute for its type.
        if (idx == 2 || idx == 4)
            SetFieldValue(ddrs::FieldOf(record, QStringLiteral("RadarType")), QString(), true);
        return true;
    } catch (const VbError& e) {
        ShowError(e.Description());
        return false;
    }
}
