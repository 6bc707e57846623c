// The short display name of one record, by its entity's naming rule (NameFunc, NameField).
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Recordset.h"

// Fetches the entity row, lets GetEntityInstanceNameGivenEntityInfo apply the naming rule to the
// record, then closes the row. A caller that names many records of one entity can fetch the row
// once and call that method directly.
QString clsDD_Dsp::GetEntityInstanceName(const QString& entity, const RecordsetPtr& record)
{
    RecordsetPtr info = GetEntityInfo(entity);
    const QString name = GetEntityInstanceNameGivenEntityInfo(info, record);
    ddrs::Close(info);
    return name;
}

// Chooses one branch by NameFunc; the branches build their text with the lambdas below, which
// share units, items and lookup. Both arguments stay open for the caller, and only items and
// lookup are closed here. A VbError ends in a message and an empty string, so an empty result
// means either the rule "None" or a failure already reported.
QString clsDD_Dsp::GetEntityInstanceNameGivenEntityInfo(const RecordsetPtr& entityInfo, const RecordsetPtr& record)
{
    // Declared outside the try so that the catch can name the entity and close whatever had been
    // opened. If the failure comes before the entity is read, the message gets an empty name.
    QString entity;
    RecordsetPtr items;
    RecordsetPtr lookup;
    try {
        if (!entityInfo || ddrs::AtEnd(entityInfo))
            throw VbError(91, QStringLiteral("No entity row."));
        entity = ddrs::Text(entityInfo, QStringLiteral("Entity"));
        // The Link and Coupling lookups must run where the record itself came from, since its ids
        // belong to that database; m_data stands in only when the record has no connection.
        ConnectionPtr connection = ddrs::ActiveConnection(record);
        if (!connection)
            connection = m_data;
        const QString func = ddrs::Text(entityInfo, QStringLiteral("NameFunc"));
        const QString label = ddrs::Text(entityInfo, QStringLiteral("Label"));
        const QString bracketed = QLatin1Char('[') + label + QLatin1Char(']');
        // "None" and "Entity" are settled before the row is examined, so they work for a record
        // without a current row. For the remaining rules such a record gets the bracketed label
        // alone.
        if (func == QLatin1String("None"))
            return QString();
        if (func == QLatin1String("Entity"))
            return bracketed;
        if (ddrs::AtEnd(record))
            return bracketed;

        const QString nameField = ddrs::Text(entityInfo, QStringLiteral("NameField"));
        auto value = [&](const QString& field) {
            return ddtext::TextForm(GetFieldValue(ddrs::FieldOf(record, field), false));
        };
        // Takes the column's text directly, without the GetFieldValue step that value goes
        // through.
        auto stored = [&](const QString& field) { return ddrs::Text(record, field); };
        QString units;
        // Returns the figure and leaves its units in the shared units variable, so a branch must
        // call this before it appends units, and after two calls the units are those of the
        // second. Without a formatter units is cleared, so none can linger from an earlier field.
        auto display = [&](const QString& field) {
            // Loaded on first need and kept for the rest of the call, so names that show no
            // figures never pay for the item list.
            if (!items)
                items = GetItemInfoList(entity);
            if (m_unitsFormatter)
                return m_unitsFormatter->FieldToDisplayString(items, field, record, units);
            units.clear();
            return ddtext::TextForm(ddrs::Value(record, field));
        };
        // A field has units when its item row has a StdUnitsRef other than "Date"; a field without
        // an item row has none. With no formatter the answer is no before the item list is even
        // loaded.
        auto HasUnits = [&](const QString& field) {
            if (!m_unitsFormatter)
                return false;
            if (!items)
                items = GetItemInfoList(entity);
            // Starts from the first row each time, because an earlier search leaves the shared
            // list on its match or at the end.
            for (ddrs::MoveFirst(items); !ddrs::AtEnd(items); ddrs::MoveNext(items))
                if (ddrs::Text(items, QStringLiteral("FieldName")).compare(field, Qt::CaseInsensitive) == 0) {
                    const QString config = ddrs::Text(items, QStringLiteral("StdUnitsRef"));
                    return !config.isEmpty() && config.compare(QLatin1String("Date"), Qt::CaseInsensitive) != 0;
                }
            return false;
        };
        // Gives the first column of the query's first row. Closing the previous lookup first lets
        // one variable serve all queries, with one recordset to close at the end. When no row is
        // found, a required value raises an error that abandons the whole name; an optional one
        // becomes empty text.
        auto scalar = [&](const QString& sql, bool required) -> QString {
            ddrs::Close(lookup);
            lookup = ddrs::OpenReadOnly(connection, sql);
            if (ddrs::AtEnd(lookup)) {
                if (required)
                    throw VbError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                                       "deleted. Requested operation requires a current record."));
                return QString();
            }
            return ddrs::Text(lookup, lookup->Fields(0).Name());
        };

        QString name;
        if (func == QLatin1String("Auto")) {
            name = bracketed + QLatin1Char(' ') + value(nameField);
        } else if (func == QLatin1String("Field") || func == QLatin1String("FieldNoBlanks")) {
            // NameField may list several fields separated by "|". For the values "x", "" and "z",
            // "FieldNoBlanks" gives "x - z", while "Field" keeps the empty place and gives "x -  -
            // z".
            const bool skipBlanks = func == QLatin1String("FieldNoBlanks");
            QString text;
            for (const QString& field : nameField.split(QLatin1Char('|'))) {
                QString v = value(field);
                // A figure with units reads as the editors show it ("2800 MHz", not 2800000000); a
                // zero upper frequency is a single frequency's, as blank as no value.
                // Only a number can carry units: names and codes skip the item lookup, which
                // every node of a large tree would otherwise pay.
                bool number = false;
                v.toDouble(&number);
                if (number && HasUnits(field)) {
                    // Only a zero in a field with units is dropped, and only under
                    // "FieldNoBlanks"; a plain number 0 stays in the name.
                    if (skipBlanks && ddrs::Value(record, field).toDouble() == 0)
                        continue;
                    const QString shown = display(field);
                    // The formatted figure replaces the plain value only if both figure and units
                    // came back; otherwise v stays as it was read.
                    if (!shown.isEmpty() && !units.isEmpty())
                        v = shown + QLatin1Char(' ') + units;
                }
                if (skipBlanks && v.isEmpty())
                    continue;
                // Tests the text so far, not the field's position, so skipped or empty leading
                // fields leave no separator in front.
                if (!text.isEmpty())
                    text += QStringLiteral(" - ");
                text += v;
            }
            name = bracketed + QLatin1Char(' ') + text;
        } else if (func == QLatin1String("LogicalRecordID")) {
            // Goes from the entity's table to its logical record, builds the SqlId from the
            // record's own fields and turns that into the display form.
            const QString logicalRecord =
                TablenameToLogicalRecordName(ddrs::Text(entityInfo, QStringLiteral("TableName")));
            name = bracketed + QLatin1Char(' ') + SqlIdToDisplayId(MakeLogicalRecordSqlId(logicalRecord, record));
        } else if (func == QLatin1String("Frequency") || func == QLatin1String("RxFrequency")) {
            QString text;
            // A fixed frequency shows one figure, otherwise the tuning range. The units stand once
            // at the end, as in "100 - 200 MHz", and come from the last display call, here the one
            // for HighTuned.
            if (CBool(GetFieldValue(ddrs::FieldOf(record, QStringLiteral("FixedFreqInd")), false)))
                text = display(QStringLiteral("FixedFreq"));
            else {
                text = display(QStringLiteral("LowTuned"));
                text += QStringLiteral(" - ") + display(QStringLiteral("HighTuned"));
            }
            name = QStringLiteral("[Frequency] ") + text + QLatin1Char(' ') + units;
        } else if (func == QLatin1String("Power")) {
            QString text = display(QStringLiteral("Power"));
            // Kept apart from the display call: the operands of + may be evaluated in any order,
            // so in one expression units could be read before display has set it.
            text += QLatin1Char(' ') + units;
            const QString type = value(QStringLiteral("PowerType"));
            if (type == QLatin1String("M"))
                text += QStringLiteral(" Mean");
            else if (type == QLatin1String("C"))
                text += QStringLiteral(" Carrier");
            else if (type == QLatin1String("P"))
                text += QStringLiteral(" Peak");
            name = QStringLiteral("[Power] ") + text;
        } else if (func == QLatin1String("Sensitivity")) {
            // An empty figure drops the dash and the units as well, leaving just the emission
            // designator.
            const QString text = display(QStringLiteral("Sensitivity"));
            const QString emDes = stored(QStringLiteral("EmDes"));
            name = text.isEmpty() ? QStringLiteral("[Emission - Sensitivity] ") + emDes
                                  : QStringLiteral("[Emission - Sensitivity] ") + emDes + QStringLiteral(" - ") + text +
                                        QLatin1Char(' ') + units;
        } else if (func == QLatin1String("Link")) {
            // Both stations must exist; if either row is missing, the error raised in scalar
            // leaves the link without a name and the user with a message.
            const QString tx = scalar(QStringLiteral("select Name from Stations where StationID = ") +
                                          SqlLiteral(ddrs::Value(record, QStringLiteral("TxStationID"))),
                                      true);
            const QString rx = scalar(QStringLiteral("select Name from Stations where StationID = ") +
                                          SqlLiteral(ddrs::Value(record, QStringLiteral("RxStationID"))),
                                      true);
            name = QStringLiteral("[Link] from ") + tx + QStringLiteral(" to ") + rx;
        } else if (func == QLatin1String("Coupling")) {
            QString text = scalar(QStringLiteral("select TxNomenclature from StationTransmitter t1, Transmitter t2 "
                                                 "where t1.TxID = t2.TxID and t1.StationTransmitterID = ") +
                                      SqlLiteral(ddrs::Value(record, QStringLiteral("TransmitterID"))),
                                  false);
            // Not done through scalar, because " with " depends on whether a row was found, not on
            // whether its text is empty.
            ddrs::Close(lookup);
            lookup = ddrs::OpenReadOnly(connection,
                                        QStringLiteral("select AntNomenclature from StationAntenna t1, Antenna t2 "
                                                       "where t1.AntID = t2.AntID and t1.StationAntennaID = ") +
                                            SqlLiteral(ddrs::Value(record, QStringLiteral("TxAntennaID"))));
            if (!ddrs::AtEnd(lookup))
                text += QStringLiteral(" with ") + ddrs::Text(lookup, QStringLiteral("AntNomenclature"));
            name = QStringLiteral("[Coupling] ") + text;
        } else if (func == QLatin1String("Stage Location Point") || func == QLatin1String("Station Location Point")) {
            name = QStringLiteral("[Location Point] ") + stored(QStringLiteral("Seq")) + QStringLiteral(": ") +
                   display(QStringLiteral("Longitude"));
        } else if (func == QLatin1String("Assignment")) {
            // A type other than "R" or "U" leaves the word empty; the serial number is still
            // shown.
            const QString type = stored(QStringLiteral("AssignmentType"));
            const QString word = type == QLatin1String("R")   ? QStringLiteral("Relinquished")
                                 : type == QLatin1String("U") ? QStringLiteral("Used")
                                                              : QString();
            name = QStringLiteral("[Assignment] ") + word + QLatin1Char(' ') + stored(QStringLiteral("AgencySerialNumber"));
        } else if (func == QLatin1String("SpuriousEm") || func == QLatin1String("IF Selectivity")) {
            const Variant constant = ddrs::Value(record, QStringLiteral("Constant"));
            QString text;
            // A null Constant reads as "Maximum" for "SpuriousEm" and adds nothing to the label
            // for "IF Selectivity".
            if (IsNull(constant)) {
                if (func == QLatin1String("SpuriousEm"))
                    text = QStringLiteral("Maximum");
            } else {
                const QString config = QStringLiteral("Bandwidth/Selectivity");
                // Formats with one fixed units configuration instead of looking the field up in
                // the item list. Without a formatter units is still empty here, so the plain value
                // stands alone.
                const QString shown = m_unitsFormatter
                                          ? m_unitsFormatter->DataToDisplayString(constant, config, units)
                                          : ddtext::TextForm(constant);
                text = QStringLiteral("at ") + shown + QLatin1Char(' ') + units;
            }
            name = bracketed + QLatin1Char(' ') + text;
        } else if (func == QLatin1String("Harmonic")) {
            const Variant factor = ddrs::Value(record, QStringLiteral("Factor"));
            QString text;
            if (!IsNull(factor)) {
                // Trimmed so that padding cannot defeat the comparisons. 2 gives "2nd", 3 gives
                // "3rd", 9 stands for "Other", and another factor such as 5 gives "5th".
                const QString f = ddtext::TextForm(factor).trimmed();
                text = f == QLatin1String("2")   ? QStringLiteral("2nd")
                       : f == QLatin1String("3") ? QStringLiteral("3rd")
                       : f == QLatin1String("9") ? QStringLiteral("Other")
                                                 : f + QStringLiteral("th");
            }
            name = bracketed + QLatin1Char(' ') + text;
        } else {
            // An unknown rule shows up as the name itself, with no exception and no message box.
            name = QStringLiteral("ERROR: Invalid FuncName in Dictionary");
        }
        // The early returns above come before either recordset can have been opened, so closing
        // here and in the catch covers every path.
        ddrs::Close(lookup);
        ddrs::Close(items);
        return name;
    } catch (const VbError& e) {
        ddrs::Close(lookup);
        ddrs::Close(items);
        ShowEntityQueryError(entity, QStringLiteral("GetEntityInstanceName"), e.Description());
        return QString();
    }
}
