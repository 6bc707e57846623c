// Configures a data-entry control from its data item: colours, type-specific settings (text
// length, lists, database and grid-editor pick lists, units), label, limits, value with its
// default, enabled state and tool tip. Members are set by name, so any control that answers them
// can be set up.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/ControlMembers.h"
#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Enums.h"
#include "platform/db/Field.h"

namespace {

// Text of spaces only is not blank here, because nothing is trimmed; only zero-length text and an
// Empty value are.
bool ValueIsBlank(const Variant& v)
{
    return IsEmpty(v) || (ddtext::IsText(v) && v.toString().isEmpty());
}

// 0 as a number: the number 0, the text "0" and nothing count; blank or other text do not.
bool ValueIsZero(const Variant& v)
{
    // Empty passes both this test and ValueIsBlank. ControlRecordValue relies on that: with no
    // record, the default is used as soon as either blank or zero is disallowed.
    if (IsEmpty(v))
        return true;
    if (IsNull(v))
        return false;
    // IsNumeric comes before CDbl, so text such as "abc" is answered with false and never reaches
    // the conversion. "0.00" counts as zero, "" does not.
    if (ddtext::IsText(v))
        return !v.toString().trimmed().isEmpty() && IsNumeric(v) && CDbl(v) == 0.0;
    return ddtext::IsNumber(v) && v.toDouble() == 0.0;
}

}  // namespace

// Returns true when every step went through. A VbError at any step ends the setup and gives false,
// and whatever was set on the control before it stays set. With supportDisabling false the Enabled
// state is not touched.
bool clsDD_Dsp::SetupControl(QObject* control, const RecordsetPtr& item, const RecordsetPtr& record,
                             bool supportDisabling, bool silent)
{
    QString description;
    try {
        const ControlValueRule rule = ControlValueRuleOf(item);
        const QString& fieldName = rule.fieldName;
        const QString allowedChars = ddrs::Text(item, QStringLiteral("AllowedChars"));
        // Read first: a record that lacks the field leaves the control untouched.
        const Variant value = ControlRecordValue(rule, record);

        const QString minValue = ddrs::Text(item, QStringLiteral("MinValue"));
        const QString maxValue = ddrs::Text(item, QStringLiteral("MaxValue"));
        const QString enabledConstraint = ddrs::Text(item, QStringLiteral("EnabledConstraint"));
        const QString controlType = ddrs::Text(item, QStringLiteral("ControlType")).trimmed().toUpper();

        // Colours: a control without them is passed over.
        try {
            // The inner try keeps a failure here from reaching the outer catch and ending the
            // setup. The first colour that throws also skips the ones after it.
            ddctl::Set(control, "UnclassifiedColor", ClassLetterToColor(QStringLiteral("U")));
            ddctl::Set(control, "ConfidentialColor", ClassLetterToColor(QStringLiteral("C")));
            ddctl::Set(control, "SecretColor", ClassLetterToColor(QStringLiteral("S")));
            ddctl::Set(control, "TopSecretColor", ClassLetterToColor(QStringLiteral("T")));
        } catch (const VbError&) {
        }

        // Pick lists should read from the database the record came from, so the record's own
        // connection wins. m_data is used when there is no record or the record has no active
        // connection.
        auto dataConnectionFor = [&]() -> ConnectionPtr {
            if (!record)
                return m_data;
            ConnectionPtr own = ddrs::ActiveConnection(record);
            return own ? own : m_data;
        };

        if (controlType == QLatin1String("EDITBOX") || controlType == QLatin1String("MEMOBOX") ||
            controlType == QLatin1String("ATTACHMENT")) {
            RecordsetPtr info = GetDbFieldInfo(ddrs::Text(item, QStringLiteral("TableName")), fieldName);
            qint32 length = 0;
            // The dictionary's description decides when it exists. The record's own column is
            // asked only when the dictionary has no row for the field.
            if (!ddrs::NoRows(info)) {
                // Only a variable-length text column gives a length: adVarWChar with FieldSize 50
                // sets MaxLength to 50, while a described column of another type leaves it at 0.
                if (ddrs::Text(info, QStringLiteral("FieldType")) == QLatin1String("adVarWChar"))
                    length = CLng(ddrs::Value(info, QStringLiteral("FieldSize")));
            } else if (record && ddrs::HasField(record, fieldName)) {
                // A column the dictionary does not describe (one of the dictionary's own tables)
                // stops at the length its table declares, as a described one does.
                const db::Field& field = ddrs::FieldOf(record, fieldName);
                if (ddrs::TypeOf(field) == db::adVarWChar && field.DefinedSize() > 0)
                    length = qint32(field.DefinedSize());
            }
            ddrs::Close(info);
            ddctl::SetRequired(control, "MaxLength", length);
        } else if (controlType == QLatin1String("EMDES")) {
            // Both settings get fixed values whatever the control held before; the item has no say
            // in them.
            ddctl::SetRequired(control, "TxRadar", false);
            ddctl::SetRequired(control, "DisallowedEmissionDesignators", QString());
        } else if (controlType == QLatin1String("PICKLIST")) {
            const QString listName = ddrs::Text(item, QStringLiteral("PickListRef"));
            // An item without a list name is no error: the lists stay as they are and the setup
            // goes on with label, limits and value.
            if (!listName.isEmpty()) {
                RecordsetPtr list = GetPickListInfo(listName);
                if (list) {
                    QString display = ddrs::Text(list, QStringLiteral("PlDisplayStrings"));
                    QString values = ddrs::Text(list, QStringLiteral("PlValues"));
                    // This one list depends on the spread spectrum state kept for the tree view.
                    // The display texts and the values are cut in the same way in both branches,
                    // so that entry n of List still belongs to entry n of ListXlat. From A, B, C,
                    // D, E the first branch keeps C, D, E and the other A, B, E.
                    if (listName == QLatin1String("RadarTypePickList")) {
                        const SpreadSpectrumState& state = TreeViewSpreadSpectrumState();
                        // The hold is compared as text, and case counts: anything but exactly
                        // "True" takes the other branch.
                        if ((state.SprdSpecIdx == 2 || state.SprdSpecIdx == 4) &&
                            state.TxSpreadSpectrumHold == QLatin1String("True")) {
                            display = ddtext::RemoveFirstTwoEntries(display);
                            values = ddtext::RemoveFirstTwoEntries(values);
                        } else {
                            display = ddtext::RemoveThirdAndFourthEntries(display);
                            values = ddtext::RemoveThirdAndFourthEntries(values);
                        }
                    }
                    ddctl::SetRequired(control, "List", display);
                    ddctl::SetRequired(control, "ListXlat", values);
                    ddctl::SetRequired(control, "DisplayXlat", ddrs::Flag(list, QStringLiteral("PlDisplayValue")));
                    ddrs::Close(list);
                }
            }
        } else if (controlType == QLatin1String("DBPICKLIST")) {
            const QString listName = ddrs::Text(item, QStringLiteral("DbPickListRef"));
            if (!listName.isEmpty()) {
                // The null connection makes the helper set DbConnection to m_data, and the next
                // line then replaces it with the record's connection. The order matters: the other
                // way round, the control would end up on m_data even for a record from another
                // database.
                SetupDbPickListControl(control, listName, nullptr);
                ddctl::SetRequired(control, "DbConnection", QVariant::fromValue(dataConnectionFor()));
                ddctl::SetRequired(control, "ChooseString", ddrs::Text(item, QStringLiteral("Label")));
            }
        } else if (controlType == QLatin1String("GRIDEDITORPICKLIST")) {
            const QString listName = ddrs::Text(item, QStringLiteral("GePickListRef"));
            if (!listName.isEmpty()) {
                // As for the database pick list, the helper first sets m_data and the line after
                // it puts the record's connection in its place.
                SetupGridEditorPickListControl(control, listName, nullptr);
                ddctl::SetRequired(control, "DbConnection", QVariant::fromValue(dataConnectionFor()));
                ddctl::SetRequired(control, "ChooseString", ddrs::Text(item, QStringLiteral("Label")));
            }
        } else if (controlType == QLatin1String("STDUNITS2")) {
            const QString units = ddrs::Text(item, QStringLiteral("StdUnitsRef"));
            if (!units.isEmpty()) {
                RecordsetPtr config = GetStdUnitsInfo(units);
                // A missing or empty configuration changes nothing on the control. The recordset
                // stays open in the helper and is closed here.
                SetupStdUnitsControl(control, config);
                ddrs::Close(config);
            }
        } else {
            // An unlisted control type goes to the outer catch, so no tag, label, limits or value
            // are set. Only the colours can have changed by then.
            throw VbError(VbError::InvalidCall, QString());
        }

        ddctl::SetRequired(control, "Tag", fieldName);
        ddctl::SetRequired(control, "Label", ddrs::Text(item, QStringLiteral("Label")));

        ddctl::SetRequired(control, "AllowBlank", rule.allowBlank);
        ddctl::SetRequired(control, "AllowZero", rule.allowZero);
        // A units control is not given this property, so an AllowedChars entry in its item has no
        // effect.
        if (controlType != QLatin1String("STDUNITS2"))
            ddctl::SetRequired(control, "AllowedChars", allowedChars);
        // Checking is switched off first, so that a control set up again for an item without
        // limits does not go on checking the old ones. Either limit alone switches it back on.
        ddctl::SetRequired(control, "BoundsCheck", false);
        // The test is on the text, so a limit of "0" is a real limit and only an empty entry means
        // none. Text that CDbl cannot convert ends the setup with false.
        if (!minValue.isEmpty()) {
            ddctl::SetRequired(control, "BoundsMin", CDbl(minValue));
            ddctl::SetRequired(control, "BoundsCheck", true);
        }
        if (!maxValue.isEmpty()) {
            ddctl::SetRequired(control, "BoundsMax", CDbl(maxValue));
            ddctl::SetRequired(control, "BoundsCheck", true);
        }

        // This has to follow the type-specific settings: SetupStdUnitsControl writes the blank
        // value into Value and would wipe out a value shown earlier.
        ShowControlValue(control, rule, value, record);

        // Without a constraint Enabled is left as it is; it is not set to true.
        if (supportDisabling && !enabledConstraint.isEmpty())
            ddctl::SetRequired(control, "Enabled", EvaluateConstraint(enabledConstraint, item, record));

        QString tooltip = ddrs::Text(item, QStringLiteral("Tooltip"));
        // A tool tip in the item takes precedence. Only a units control gets one built from its
        // limits; for other types an empty entry clears the tip.
        if (tooltip.isEmpty() && controlType == QLatin1String("STDUNITS2")) {
            const Variant programmerUnits = ddctl::GetRequired(control, "ProgrammerUnits");
            const Variant shownUnits = ddctl::GetRequired(control, "Units");
            // The limits are kept in the programmer units, while the user sees the control's
            // current units, so each limit is converted before it is put into the text.
            auto converted = [&](const QString& bound) {
                return ddtext::TextForm(
                           ddctl::Call(control, "ConvertValue", {CDbl(bound), programmerUnits, shownUnits, 2}))
                    .trimmed();
            };
            // If the limits convert to 1 and 5 and the unit's abbreviation is kHz, the finished
            // text is "Minimum: 1 Maximum: 5 kHz", followed by " (blank allowed)" where the rule
            // permits it.
            if (!minValue.isEmpty())
                tooltip = QStringLiteral("Minimum: ") + converted(minValue);
            if (!maxValue.isEmpty()) {
                if (!tooltip.isEmpty())
                    tooltip += QLatin1Char(' ');
                tooltip += QStringLiteral("Maximum: ") + converted(maxValue);
            }
            // With neither limit given the text is still empty, and the unit alone would say
            // nothing, so the tool tip stays empty.
            if (!tooltip.isEmpty()) {
                tooltip += QLatin1Char(' ') + ddtext::TextForm(ddctl::Call(control, "UnitsToAbbr", {shownUnits}));
                if (rule.allowBlank)
                    tooltip += QStringLiteral(" (blank allowed)");
            }
        }
        ddctl::SetRequired(control, "ToolTipText", tooltip);
        return true;
    } catch (const VbError& e) {
        description = e.Description();
    }
    // silent holds back only the message. The result is false either way, so a silent caller has
    // to look at it.
    if (!silent)
        ShowInvalidItemError(item, QStringLiteral("SetupControl"), QStringLiteral("Unknown"), description);
    return false;
}

// Copies out of the item all that showing a value needs, so that SetControlRecordValue can show
// record after record without the item's row.
clsDD_Dsp::ControlValueRule clsDD_Dsp::ControlValueRuleOf(const RecordsetPtr& item)
{
    ControlValueRule rule;
    rule.fieldName = ddrs::Text(item, QStringLiteral("FieldName"));
    rule.fieldName2 = ddrs::Text(item, QStringLiteral("FieldName2"));
    rule.defaultValue = ddrs::Text(item, QStringLiteral("DefaultValue"));
    rule.allowBlank = ddrs::Flag(item, QStringLiteral("AllowBlank"));
    rule.allowZero = ddrs::Flag(item, QStringLiteral("AllowZero"));
    // Trimmed and upper-cased as in SetupControl. The two must agree, or a type written "stdunits2
    // " would be set up as a units control but not cleared as one.
    rule.unitsControl = ddrs::Text(item, QStringLiteral("ControlType")).trimmed().toUpper() == QLatin1String("STDUNITS2");
    return rule;
}

// For a control that SetupControl has already prepared. The value is worked out before
// ShowControlValue clears anything, so a failed read leaves the old display standing. Unlike
// SetupControl, it lets a VbError go on to the caller.
void clsDD_Dsp::SetControlRecordValue(QObject* control, const ControlValueRule& rule, const RecordsetPtr& record)
{
    ShowControlValue(control, rule, ControlRecordValue(rule, record), record);
}

Variant clsDD_Dsp::ControlRecordValue(const ControlValueRule& rule, const RecordsetPtr& record)
{
    Variant value;
    // The two ways of having no row differ. Without a record the value stays Empty, which is both
    // blank and zero. A record at its end gives empty text, which is blank but not zero, so only a
    // false allowBlank brings in the default.
    if (record)
        value = ddrs::AtEnd(record) ? Variant(QString()) : GetFieldValue(ddrs::FieldOf(record, rule.fieldName), true);
    // Without a default there is nothing to put in, so a disallowed blank or zero is shown as it
    // was read.
    if (!rule.defaultValue.isEmpty()) {
        if (ValueIsBlank(value) && !rule.allowBlank)
            value = rule.defaultValue;
        // Tests the result of the step above. With default "5" and zero not allowed, a field
        // holding 0 shows 5. A default of "0" merely replaces itself.
        if (ValueIsZero(value) && !rule.allowZero)
            value = rule.defaultValue;
    }
    return value;
}

void clsDD_Dsp::ShowControlValue(QObject* control, const ControlValueRule& rule, const Variant& value,
                                 const RecordsetPtr& record)
{
    // The text is cleared before the new value goes in, so nothing of the previous record is left
    // on show.
    ddctl::SetRequired(control, "Text", QString());
    // unitsControl is tested first, so other controls are never asked for IsTwoValuedDisplay or
    // Units, which they need not have.
    if (rule.unitsControl && ddctl::Call(control, "IsTwoValuedDisplay", {ddctl::GetRequired(control, "Units")}).toBool())
        ddctl::SetRequired(control, "Text2", QString());
    SetControlValue(control, value);
    if (!rule.fieldName2.isEmpty()) {
        // A second field can only come from a record. Inside SetupControl this error ends the
        // setup with false.
        if (!record)
            throw VbError(91, QStringLiteral("Object variable not set"));
        // The second value is shown as read; the default and the blank and zero rules apply to the
        // first field only.
        SetControlValue2(control, GetFieldValue(ddrs::FieldOf(record, rule.fieldName2), true));
    }
}

// Gives the control the complete list. The shortening of the radar type list happens in
// SetupControl only. An unknown list name leaves the control unchanged.
void clsDD_Dsp::SetupPickListControl(QObject* control, const QString& pickListName)
{
    RecordsetPtr list = GetPickListInfo(pickListName);
    if (!list)
        return;
    ddctl::SetRequired(control, "List", ddrs::Text(list, QStringLiteral("PlDisplayStrings")));
    ddctl::SetRequired(control, "ListXlat", ddrs::Text(list, QStringLiteral("PlValues")));
    ddctl::SetRequired(control, "DisplayXlat", ddrs::Flag(list, QStringLiteral("PlDisplayValue")));
    ddrs::Close(list);
}

// A null connection stands for m_data. Both the connection and DD_Dsp are in place by the time
// ConfigName is set.
void clsDD_Dsp::SetupGridEditorPickListControl(QObject* control, const QString& name, const ConnectionPtr& connection)
{
    ddctl::SetRequired(control, "DbConnection", QVariant::fromValue(connection ? connection : m_data));
    ddctl::SetRequired(control, "DD_Dsp", QVariant::fromValue(static_cast<QObject*>(this)));
    ddctl::SetRequired(control, "ConfigName", name);
}

// An empty or unknown name returns before anything is set, so the control keeps its earlier
// configuration.
void clsDD_Dsp::SetupDbPickListControl(QObject* control, const QString& name, const ConnectionPtr& connection)
{
    if (name.isEmpty())
        return;
    RecordsetPtr list = GetDbPickListInfo(name);
    if (!list)
        return;
    auto text = [&](const char* column) { return ddrs::Text(list, QString::fromLatin1(column)); };
    ddctl::SetRequired(control, "DbConnection", QVariant::fromValue(connection ? connection : m_data));
    ddctl::SetRequired(control, "Table", text("DbPlTable"));
    ddctl::SetRequired(control, "DisplayFields", text("DbPlFields"));
    ddctl::SetRequired(control, "ReturnField", text("DbPlReturnField"));
    ddctl::SetRequired(control, "BoundField", text("DbPlBoundField"));
    ddctl::SetRequired(control, "Distinct", false);
    ddctl::SetRequired(control, "DisplayHeaders", text("DbPlHeaders"));
    ddctl::SetRequired(control, "DisplayWidths", text("DbPlWidths"));
    const bool allowAdd = ddrs::Flag(list, QStringLiteral("DbPlAllowAdd"));
    ddctl::SetRequired(control, "AllowAdd", allowAdd);
    // The control is given this object only when it may add rows. Otherwise its DD_Dsp member is
    // left alone.
    if (allowAdd)
        ddctl::SetRequired(control, "DD_Dsp", QVariant::fromValue(static_cast<QObject*>(this)));
    ddctl::SetRequired(control, "AllowDelete", ddrs::Flag(list, QStringLiteral("DbPlAllowDelete")));
    ddctl::SetRequired(control, "AllowModify", ddrs::Flag(list, QStringLiteral("DbPlAllowModify")));
    ddctl::SetRequired(control, "PickOnly", ddrs::Flag(list, QStringLiteral("DbPlPickOnly")));
    ddrs::Close(list);
}

// Reads the current row of unitsConfig and leaves the recordset open for the caller to close.
void clsDD_Dsp::SetupStdUnitsControl(QObject* control, const RecordsetPtr& unitsConfig)
{
    if (!unitsConfig || ddrs::AtEnd(unitsConfig))
        return;
    auto text = [&](const char* column) { return ddrs::Text(unitsConfig, QString::fromLatin1(column)); };
    // The control says for itself what stands for blank. Both values are blanked before the kind
    // and units change, so that an old number is not left standing under new units.
    const Variant blank = ddctl::GetRequired(control, "BlankValue");
    ddctl::SetRequired(control, "Value", blank);
    ddctl::SetRequired(control, "Value2", blank);
    ddctl::SetRequired(control, "Kind", ddctl::Call(control, "NameToKind", {text("Kind")}));
    ddctl::SetRequired(control, "ProgrammerUnits", ddctl::Call(control, "NameToUnits", {text("StoredUnits")}));
    const Variant displayUnits = ddctl::Call(control, "NameToUnits", {text("DisplayUnits")});
    // Kind is read back from the control, so the choice follows what it actually holds. For kind 0
    // the display unit appears only as a caption and DefaultDisplayUnits is 0; for other kinds the
    // unit itself is set.
    if (CLng(ddctl::GetRequired(control, "Kind")) == 0) {
        ddctl::SetRequired(control, "DefaultDisplayUnits", 0);
        ddctl::SetRequired(control, "UnitsCaption", ddctl::Call(control, "UnitsToAbbr", {displayUnits}));
    } else {
        ddctl::SetRequired(control, "DefaultDisplayUnits", displayUnits);
    }
    const Variant digits = ddrs::Value(unitsConfig, QStringLiteral("SignificantDigits"));
    // Null, Empty and 0 all lead to 3 significant digits; a 5 in the configuration stays 5.
    qint32 n = IsNull(digits) || IsEmpty(digits) ? 0 : CLng(digits);
    ddctl::SetRequired(control, "SignificantDigits", n == 0 ? 3 : n);
}
