// The model choice: the inputs record prefilled from the opener's record, the grid editors and the
// layout of the outputs.
#include "models/ui/frmModel.h"

#include "controls/ui/qv7dcPickList.h"
#include "curves/ui/ctlCurveDisplay.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "models/RadiationHazard.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsAccessRights.h"

namespace {

// Reads one column of the current row as text through NzStr, so the callers below compare plain
// strings and never handle a Null themselves. The row must be a current one; the loops here test
// IsEOF first.
QString ChoiceText(const RecordsetPtr& rs, const char* field) { return NzStr(rs->Fields(QString::fromLatin1(field)).Value()); }

}  // namespace

// Keeps a running maximum: a letter of a lower level than one already counted changes nothing.
// ChooseModel sets the index back to 0 before the inputs are prefilled, so the result covers the
// chosen model alone.
void frmModel::CountClass(const QString& letter)
{
    m_calculatedClassIndex = std::max(m_calculatedClassIndex, modKavloUtilities::ClassLetterToLevel(letter));
}

// Builds a curve from two tables named by the curve's configuration: a header row with the factors
// and child rows with the points. The result may be null or a curve without points, so a caller
// has to test both, as PrefillInput does with ValuesCount().
std::shared_ptr<clsSpectralCurve> frmModel::LoadCurve(const QString& configName, const QString& sqlKey)
{
    // Without a key there is no row to look for, and the answer is null. An unknown configuration
    // gives an empty curve instead.
    if (sqlKey.isEmpty())
        return nullptr;
    auto curve = std::make_shared<clsSpectralCurve>();
    RecordsetPtr info = m_dd->GetCurveInfo(configName);
    if (!info || info->IsEOF())
        return curve;
    const QString header = ChoiceText(info, "CurveTableName");
    const QString points = ChoiceText(info, "PointTableName");
    curve->SetDareCurveType(ChoiceText(info, "DareCurveType"));
    curve->SetInterpolateOnLog10XScale(CBool(info->Fields(QStringLiteral("InterpolateOnLog10XScale")).Value()));
    if (RecordsetPtr entities = m_dd->TableNameToEntities(header); entities && !entities->IsEOF())
        curve->SetEntity(ChoiceText(entities, "Entity"));
    const ConnectionPtr data = m_dd->DataConnection();
    RecordsetPtr row = data->Execute(QStringLiteral("select * from ") + header + QStringLiteral(" where ") + sqlKey);
    if (!row->IsEOF()) {
        curve->Factor = row->Fields(QStringLiteral("Factor")).Value();
        curve->Constant = row->Fields(QStringLiteral("Constant")).Value();
        // MsrCalc is read only where the header table has such a column; IndexOf gives a negative
        // number when it is missing.
        if (row->Fields().IndexOf(QStringLiteral("MsrCalc")) >= 0)
            curve->MsrCalc = row->Fields(QStringLiteral("MsrCalc")).Value();
    }
    RecordsetPtr supp = m_dd->GetSuppFieldData(header, sqlKey);
    // A curve without supplementary data counts as level 1, and the max() below lifts any lower
    // level to 1 as well, so the letter is made from a level of at least 1.
    const qint32 level = supp ? clsDD_Dsp::GetSuppFieldDataHiClassification(supp) : 1;
    curve->Classification = modKavloUtilities::ClassLevelToLetter(std::max(level, 1));
    RecordsetPtr rows = m_dd->GetChildRecords(header, sqlKey, points, data, false);
    // Points are numbered from 1: n is raised before it is used, so the first row fills offset 1
    // and value 1.
    int n = 0;
    for (; rows && !rows->IsEOF(); rows->MoveNext()) {
        ++n;
        curve->SetOffsets(n, rows->Fields(QStringLiteral("Offset")).Value());
        const Variant v = rows->Fields(QStringLiteral("Value")).Value();
        // A Null value stays Null, which keeps a gap in the curve apart from a real number. Other
        // values are turned from raw numbers into dB here, so a level looked up on this curve must
        // be in dB too.
        curve->SetValues(n, IsNull(v) ? Null() : Variant(clsSpectralCurve::RawTodB(CDbl(v))));
    }
    return curve;
}

// Looks for a starting value for one input and writes it into the field of that name in
// inputsRecord. The value comes from a table field or from a point on a curve, as ModelInputType
// says. Other types, such as Grid, match neither branch and leave the record untouched, which is
// why ChooseModel can pass all rows of the input list. While searching, it also counts the
// classification of values it takes from classified fields.
void frmModel::PrefillInput(const RecordsetPtr& input, const RecordsetPtr& inputsRecord)
{
    const QString type = ChoiceText(input, "ModelInputType");
    const QString field = ChoiceText(input, "ModelInputField");
    const QString table = ChoiceText(input, "TableName");
    Variant value;
    bool have = false;
    if (type == QLatin1String("Field")) {
        // When the input belongs to the opener's own table, its open record is read directly and
        // no query runs. If that record is at its end or lacks the field, the input stays blank;
        // the related-record search below is not tried.
        if (table.compare(m_tableName, Qt::CaseInsensitive) == 0 && m_dataRecord) {
            if (!m_dataRecord->IsEOF() && m_dataRecord->Fields().IndexOf(field) >= 0) {
                value = m_dataRecord->Fields(field).Value();
                have = true;
                if (m_supp)
                    CountClass(m_dd->GetFieldClassification(field, m_supp));
            }
        } else if (!m_sqlKey.isEmpty()) {
            const ConnectionPtr data = m_dd->DataConnection();
            RecordsetPtr related;
            // Cleared for the two queries that return a single computed column. Their rows carry
            // no key columns from which MakeSqlKey could name a stored record to classify.
            bool classified = true;
            QString sql;
            // These three fields need a path of joins of their own, with @ holding the place of
            // the opener's key. The minimum skips NULLs, so a G location (35800000) beside an S
            // location with a Perigee of 700000 gives 700000. An aggregate returns one row even
            // when nothing matches, and that row then holds Null.
            if (field == QLatin1String("Perigee"))
                sql = QStringLiteral(
                    "select min(IIF(Location.LocationType = 'G',35800000,IIF(Location.LocationType = 'S',"
                    "Location.Perigee,NULL))) as Perigee from ((((Location inner join StationLocation on "
                    "Location.LocationID = StationLocation.LocationID) inner join Stations on StationLocation.StationID = "
                    "Stations.StationID) inner join Links on Stations.StationID = Links.TxStationID) inner join Couplings "
                    "on Links.LinkID = Couplings.LinkID) where Location.LocationType in ('G','S') and @");
            else if (field == QLatin1String("AntMainBeamGain"))
                sql = QStringLiteral("select Antenna.* from (Antenna inner join StationAntenna on StationAntenna.AntID = "
                                     "Antenna.AntID) inner join Couplings on Couplings.TxAntennaID = "
                                     "StationAntenna.StationAntennaID where @");
            else if (field == QLatin1String("SatelliteLinkType"))
                sql = QStringLiteral("select IIF(IsNull(SID),Null,IIF(SID like '%Earth%','S-E',IIF(SID like "
                                     "'%Satellite%','S-S',Null))) as SatelliteLinkType from (Stations inner join Links on "
                                     "Stations.StationID = Links.RxStationID) inner join Couplings on Links.LinkID = "
                                     "Couplings.LinkID where @");
            if (field == QLatin1String("Perigee") || field == QLatin1String("SatelliteLinkType"))
                classified = false;
            try {
                if (!sql.isEmpty()) {
                    // The key is the program's own SqlKey of the opener's row.
                    sql.replace(u'@', m_sqlKey);
                    related = data->Execute(sql);
                } else
                    related = m_dd->GetRelatedRecord(m_tableName, m_sqlKey, table);
            } catch (const VbError&) {
                related = nullptr;  // no related row: the user types the value
            }
            // A related row counts only if it really has the field, since GetRelatedRecord is
            // asked for the table and not for the column.
            if (related && !related->IsEOF() && related->Fields().IndexOf(field) >= 0) {
                value = related->Fields(field).Value();
                have = true;
                if (classified)
                    CountClass(m_dd->GetSingleFieldClassification(table, m_dd->MakeSqlKey(table, related), field));
            }
            modAdoUtilities::ReleaseRecordset(related);
        }
    } else if (type == QLatin1String("CurvePoint")) {
        const QString config = ChoiceText(input, "ModelInputConfigName");
        RecordsetPtr info = m_dd->GetCurveInfo(config);
        const QString curveTable = info && !info->IsEOF() ? ChoiceText(info, "CurveTableName") : QString();
        // Owns a curve loaded below. The plain pointer after it refers either to this one or to
        // the opener's m_curve, so this owner has to live until the lookup is done.
        std::shared_ptr<clsSpectralCurve> loaded;
        const clsSpectralCurve* curve = nullptr;
        if (curveTable.compare(m_tableName, Qt::CaseInsensitive) == 0 && m_curve)
            curve = m_curve;
        else if (!m_sqlKey.isEmpty() && !curveTable.isEmpty()) {
            RecordsetPtr related = m_dd->GetRelatedRecord(m_tableName, m_sqlKey, curveTable);
            if (related && !related->IsEOF()) {
                // The key is made before the record is released, because MakeSqlKey reads it from
                // that row.
                const QString key = m_dd->MakeSqlKey(curveTable, related);
                modAdoUtilities::ReleaseRecordset(related);
                loaded = LoadCurve(config, key);
                curve = loaded.get();
                CountClass(m_dd->GetSingleFieldClassification(curveTable, key, QStringLiteral("CurveType")));
            }
        }
        if (curve && curve->ValuesCount() > 0) {
            // The lookup works on a copy, as the curve is reached through a pointer to const and
            // may be the opener's own.
            clsSpectralCurve copy = curve->CopyCurve();
            try {
                value = copy.GetXValueFromCurve(Val(input->Fields(QStringLiteral("ModelInputCurveValue")).Value()));
                // Set after the lookup has returned. If the curve does not yield the level and a
                // VbError is thrown, the flag stays false and the input is left for the user to
                // fill.
                have = true;
            } catch (const VbError&) {
            }
        }
    }
    // An Empty value is not written, so the field keeps the state it got from AddNew.
    if (have && !IsEmpty(value))
        inputsRecord->Fields(ChoiceText(input, "FieldName")).SetValue(value);
}

// Gives the model's Grid inputs their editors, taking those already in m_gridEditors before making
// new ones. The list must hold at least one editor, because first() is called on it. The editors
// get their settings here; FillGridEditor gives them rows afterwards.
void frmModel::ConfigureGridEditors()
{
    ctlGridEditor* current = m_gridEditors.first();
    for (m_modelInputs->MoveFirst(); !m_modelInputs->IsEOF(); m_modelInputs->MoveNext()) {
        if (ChoiceText(m_modelInputs, "ModelInputType") != QLatin1String("Grid"))
            continue;
        const QString entity = ChoiceText(m_modelInputs, "ModelInputEntity");
        // Several inputs in a row with the same entity are columns of one grid and share an
        // editor. The comparison is with the last configured editor alone, so the input list has
        // to keep such rows together: A, A, B needs two editors, but A, B, A would take three.
        if (m_gridEditorCount > 0 && entity == current->Entity())
            continue;
        const int index = m_gridEditorCount++;
        // The index grows by one at a time, so one new editor is enough to make it valid. The
        // frame is its Qt parent and deletes it.
        if (index >= m_gridEditors.size()) {
            auto* editor = new ctlGridEditor(m_fraGridInputs);
            editor->setObjectName(QStringLiteral("ctlGridEditor"));
            m_gridEditors << editor;
        }
        current = m_gridEditors[index];
        current->SetMemoryMode(true);
        current->SetDD_Dsp(m_dd);
        current->SetConnection(m_dd->DataConnection());
        current->SetConfigName(ChoiceText(m_modelInputs, "ModelInputConfigName"));
        // A row of a model's grid is named by its configuration's title (a frequency range, a
        // station type), not by the record kind whose items it borrows (a selected mode).
        QString rowName;
        if (RecordsetPtr config = m_dd->GetGridEditorPickListInfo(ChoiceText(m_modelInputs, "ModelInputConfigName"), true)) {
            if (!config->IsEOF())
                rowName = NzStr(config->Fields(QStringLiteral("GePlTitle")).Value());
            modAdoUtilities::ReleaseRecordset(config);
        }
        current->SetRowName(rowName);
        current->SetAllowTopSecret(false);
        // Turns the pick list's height from pixels into twips. At 96 dpi a height of 24 gives 24 *
        // 1440 / 96 = 360 twips. Multiplying first avoids losing the fraction in integer division,
        // and max() prevents a division by zero.
        current->Grid()->SetRowHeightMin(m_gplModel->RecommendedHeight() * 1440 / std::max(logicalDpiY(), 1));
    }
}

// Queries the rows for one grid from the editor's table, narrowed to the opener's record.
// ConfigureGridEditors must have run before, since the entity, the display fields and the item
// list are taken from the editor.
void frmModel::FillGridEditor(ctlGridEditor* editor)
{
    const QString x = m_dd->EntityToTableName(editor->Entity());
    QStringList columns;
    // The display fields are a list parted by bars, so "A|B" gives the columns A and B. When the
    // list is empty, the names come from the editor's items instead.
    if (!editor->DisplayFields().isEmpty())
        columns = editor->DisplayFields().split(u'|');
    else if (RecordsetPtr items = editor->ItemList())
        for (items->MoveFirst(); !items->IsEOF(); items->MoveNext())
            columns << ChoiceText(items, "FieldName");
    // Names are qualified with the table because the join below can bring in another table with a
    // column of the same name.
    for (QString& c : columns)
        c = x + u'.' + c;
    // Without an opener's key the condition stays false, and the grid gets an empty record set
    // that still has the right columns.
    QString source = x, where = QStringLiteral("false");
    if (!m_sqlKey.isEmpty()) {
        // A join is needed only when the grid's table is not the opener's own. The key gets the
        // table name as a prefix in both cases.
        if (x.compare(m_tableName, Qt::CaseInsensitive) != 0) {
            const QString base = m_dd->LogicalRecordToBaseTablename(m_dd->TablenameToLogicalRecordName(m_tableName));
            source = m_dd->ComplexJoinSql(base, {m_tableName, x});
        }
        where = clsDD_Dsp::AddAliasToSqlKey(m_sqlKey, m_tableName);
    }
    const QString list = columns.join(u',');
    // The same list serves the select and the order by. With select distinct, SQL wants the sort
    // columns among the selected ones, so the two must stay equal. Columns A and B of table T give
    // "select distinct T.A,T.B from ... order by T.A,T.B".
    const QString sql = (editor->Distinct() ? QStringLiteral("select distinct ") : QStringLiteral("select ")) + list
                        + QStringLiteral(" from ") + source + QStringLiteral(" where ") + where
                        + QStringLiteral(" order by ") + list;
    auto rs = modAdoUtilities::NewRecordset();
    try {
        rs->Open(sql, m_dd->DataConnection(), db::adOpenStatic, db::adLockBatchOptimistic, db::adCmdText);
    } catch (const VbError&) {
        // If the joined query fails, a fresh record set is opened on the table alone with no rows,
        // so the editor still has its columns. This second Open is outside the try, and its error
        // goes on to the caller.
        rs = modAdoUtilities::NewRecordset();
        rs->Open(QStringLiteral("select ") + list + QStringLiteral(" from ") + x + QStringLiteral(" where false"),
                 m_dd->DataConnection(), db::adOpenStatic, db::adLockBatchOptimistic, db::adCmdText);
    }
    editor->SetDataRecord(rs);
}

// Prepares the empty places for the results: a row per Field or Display output, a column per
// Column output, or the curve display. ChooseModel hides the curve display beforehand, so it shows
// only when an output asks for it.
void frmModel::BuildOutputsLayout()
{
    // Done before the null test, so that the rows of the former model also vanish when no model is
    // chosen.
    ResetOutputsGrid();
    if (!m_modelOutputs)
        return;
    for (m_modelOutputs->MoveFirst(); !m_modelOutputs->IsEOF(); m_modelOutputs->MoveNext()) {
        const QString entity = ChoiceText(m_modelOutputs, "ModelOutputEntity");
        // An output bound to another entity than the opener's is left out; if either side is
        // blank, it stays. An Emission Designator also accepts the outputs meant for Modulation,
        // but not the other way round.
        if (!entity.isEmpty() && !m_entity.isEmpty() && entity != m_entity
            && !(entity == QLatin1String("Modulation") && m_entity == QLatin1String("Emission Designator")))
            continue;
        const QString type = ChoiceText(m_modelOutputs, "ModelOutputType");
        if (type == QLatin1String("Field") || type == QLatin1String("Display")) {
            // The old row count is the index of the row about to be added.
            const int row = m_grdOutputs->Rows();
            m_grdOutputs->SetRows(row + 1);
            m_grdOutputs->SetTextMatrix(row, 0, type == QLatin1String("Field") ? ChoiceText(m_modelOutputs, "Label")
                                                                               : ChoiceText(m_modelOutputs, "ModelOutputField"));
            // The sequence number ties the row to its output, since skipped outputs make row
            // numbers and output numbers differ.
            m_grdOutputs->SetRowData(row, CurrentOutputSeq());
        } else if (type == QLatin1String("Curve") || type == QLatin1String("DisplayCurve")) {
            m_curveDisplay->setVisible(true);
            m_curveDisplay->SetDD_Dsp(m_dd);
            // The placeholder has no points, just the configuration name and the kind of x scale,
            // so the display is drawn with the scale that suits this curve.
            clsSpectralCurve empty;
            empty.CurveConfigName = entity;
            if (!entity.isEmpty())
                if (RecordsetPtr info = m_dd->GetCurveInfo(entity); info && !info->IsEOF())
                    empty.SetInterpolateOnLog10XScale(CBool(info->Fields(QStringLiteral("InterpolateOnLog10XScale")).Value()));
            m_curveDisplay->SetCurve(&empty);
            m_curveDisplay->DrawCurve();
        } else if (type == QLatin1String("Column")) {
            // The first Column output switches the grid from a list of rows to a table: the
            // columns go, and one row is kept for headings. The Tag then reads "Cols", so later
            // outputs append to the table. Three Column outputs end as headings 0, 1 and 2 in row
            // 0.
            if (m_grdOutputs->property("Tag").toString() == QLatin1String("Rows")) {
                m_grdOutputs->SetCols(0);
                m_grdOutputs->SetRows(1);
                m_grdOutputs->setProperty("Tag", QStringLiteral("Cols"));
            }
            const int col = m_grdOutputs->Cols();
            m_grdOutputs->SetCols(col + 1);
            m_grdOutputs->SetTextMatrix(0, col, ChoiceText(m_modelOutputs, "ModelOutputField"));
            m_grdOutputs->SetColData(col, CurrentOutputSeq());
        }
    }
    // With no columns the last index would be -1, so sizing is skipped.
    if (m_grdOutputs->Cols() > 0)
        m_grdOutputs->AutoSize(0, m_grdOutputs->Cols() - 1);
}

// Rebuilds the form for the model in the pick list, in a fixed order: forget the old model, read
// the new one's inputs and outputs, prefill the inputs record, set up the grids, then lay out and
// show it all. An empty choice runs the same path without inputs and so clears the form.
void frmModel::ChooseModel()
{
    CWaitCursor wait;
    m_calculatedValue = Null();
    // Must come before PrefillInput, which raises the index through CountClass.
    m_calculatedClassIndex = 0;
    // The editor lets go of its contents before the record behind them is dropped below.
    m_inputsEditor->Clear();
    m_curveDisplay->SetCurve(nullptr);
    m_curveDisplay->SetCplCurve(nullptr);
    m_curveDisplay->DrawCurve();
    m_curveDisplay->setVisible(false);
    ResetGridEditors();
    const QString model = CStr(m_gplModel->Value());
    modAdoUtilities::ReleaseRecordset(m_modelInputs);
    modAdoUtilities::ReleaseRecordset(m_modelOutputs);
    m_inputsRecord.reset();
    if (!model.isEmpty()) {
        m_modelInputs = m_dd->GetModelInputInfo(model);
        m_modelOutputs = m_dd->GetModelOutputInfo(model);
    }
    if (m_modelInputs && m_modelInputs->RecordCount() > 0) {
        // A record set in memory with one row and a field for each input that is not a grid. ADO
        // lets fields be appended only while the record set is closed, so they are all added
        // before Open.
        m_inputsRecord = modAdoUtilities::NewRecordset();
        for (m_modelInputs->MoveFirst(); !m_modelInputs->IsEOF(); m_modelInputs->MoveNext())
            if (ChoiceText(m_modelInputs, "ModelInputType") != QLatin1String("Grid"))
                // Updatable and nullable: the inputs editor writes the user's values into it.
                m_inputsRecord->Fields().Append(ChoiceText(m_modelInputs, "FieldName"), db::adVariant);
        m_inputsRecord->Open();
        m_inputsRecord->AddNew();
        if (!m_tableName.isEmpty())
            for (m_modelInputs->MoveFirst(); !m_modelInputs->IsEOF(); m_modelInputs->MoveNext())
                PrefillInput(m_modelInputs, m_inputsRecord);
        // This model's first inputs are then overwritten with the worst case found for the
        // opener's record, so the step has to follow the general prefill.
        if (model == QLatin1String("RadiationHazard") && !m_sqlKey.isEmpty()) {
            try {
                const modModels::VariantArray worst =
                    RadiationHazard::WorstCaseRadHazInputs(m_dd->DataConnection(), m_sqlKey, m_certify, m_readOnly);
                // The array is read from 1 and the fields from 0, so worst.at(2) goes to
                // Fields(1). The loop ends early if the array or the record is shorter, and an
                // Empty value or empty text leaves the prefilled one in place.
                for (int k = 1; k <= 3 && k < worst.size() && k <= m_inputsRecord->Fields().Count(); ++k) {
                    const Variant v = worst.at(k);
                    if (!IsEmpty(v) && !(v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                        m_inputsRecord->Fields(k - 1).SetValue(v);
                }
            } catch (const VbError& e) {
                // The failure is reported, but the choice goes on with the values prefilled so
                // far.
                Dialogs().MsgBox(e.Description(), vbExclamation, QStringLiteral("Model"));
            }
        }
        // Completes the row begun by AddNew before the editor is given the record.
        m_inputsRecord->Update();
        ConfigureGridEditors();
        for (int i = 0; i < m_gridEditorCount; ++i)
            FillGridEditor(m_gridEditors[i]);
        m_inputsEditor->Clear();
        m_inputsEditor->SetDataRecord(m_inputsRecord);
        // The filter is set on a clone, which has its own position and filter, so m_modelInputs
        // keeps its Grid rows. They are hidden from the inputs editor because m_inputsRecord has
        // no fields for them.
        RecordsetPtr items = m_modelInputs->Clone(db::adLockReadOnly);
        items->SetFilter(QStringLiteral("ModelName = ") + modAdoUtilities::SqlLiteral(model)
                         + QStringLiteral(" and ModelInputType <> 'Grid' "));
        m_inputsEditor->SetItemList(items);
        // The user's roles decide which inputs may be typed, as in every other editor.
        m_inputsEditor->SetAccessRights(dynamic_cast<const clsAccessRights*>(m_dd->AccessRights()));
        m_inputsEditor->ShowRecord();
    }
    // Runs for an empty choice too, so that the space of the former model's controls is given
    // back. The grids are shown after it.
    LayoutControls();
    for (int i = 0; i < m_gridEditorCount; ++i) {
        m_gridEditors[i]->SetMinimumRows(1);
        m_gridEditors[i]->ShowRecord();
    }
    BuildOutputsLayout();
    // A model with a curve needs room for it.
    KeepLeastSize();
}
