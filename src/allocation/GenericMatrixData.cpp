#include "allocation/GenericMatrixData.h"

#include "platform/db/Field.h"

namespace {

QString MatrixValueText(const Variant& v)
{
    if (IsNull(v) || IsEmpty(v))
        return QString();
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 17);
    return CStr(v);
}

// Keys compare as the database compares its text keys: without regard to case.
QString MatrixKeyOf(const QString& key)
{
    return key.toCaseFolded();
}

QString MatrixKeyText(db::Recordset& rs, const QStringList& fields)
{
    QStringList parts;
    for (const QString& f : fields)
        parts << MatrixValueText(rs.Fields(f).Value());
    return parts.join(u'|');
}

}  // namespace

QString GenericMatrixData::Join(db::Recordset& rs, const QStringList& fields, const QString& separator)
{
    QString out;
    for (const QString& f : fields) {
        const Variant v = rs.Fields(f).Value();
        const QString text = IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
        if (!out.isEmpty())
            out += separator;
        out += text;
    }
    return out;
}

QList<GenericMatrixData::Line> GenericMatrixData::ReadLines(const RecordsetPtr& rs, const QStringList& keys,
                                                            const QStringList& labels, const QString& descField,
                                                            const QString& title, const QString& delimiter) const
{
    QList<Line> lines;
    if (!rs)
        return lines;
    rs->SetSort(keys.join(u','));
    if (rs->RecordCount() > 0)
        rs->MoveFirst();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        Line l;
        l.key = MatrixKeyText(*rs, keys);
        for (const QString& k : keys)
            l.keyValues << rs->Fields(k).Value();
        l.label = Join(*rs, labels, delimiter);
        if (!descField.isEmpty())
            l.description = title + QStringLiteral(": ") + NzStr(rs->Fields(descField).Value());
        lines << l;
    }
    return lines;
}

void GenericMatrixData::Load()
{
    m_columns = ReadLines(TopRecordSet, TopKeyFields, TopLabelFields, TopDescField, TopTitle, TopDelimiter);
    m_rows = ReadLines(LeftRecordSet, LeftKeyFields, LeftLabelFields, LeftDescField, LeftTitle, LeftDelimiter);
    m_rowOf.clear();
    m_colOf.clear();
    for (int i = 0; i < m_rows.size(); ++i)
        m_rowOf.insert(MatrixKeyOf(m_rows[i].key), i);
    for (int i = 0; i < m_columns.size(); ++i)
        m_colOf.insert(MatrixKeyOf(m_columns[i].key), i);
    m_cells = QList<QStringList>(m_rows.size(), QStringList(m_columns.size(), QString()));
    if (!MatrixRecordSet)
        return;
    QStringList sort = LeftMatrixKeyFields;
    sort += TopMatrixKeyFields;
    MatrixRecordSet->SetSort(sort.join(u','));
    if (MatrixRecordSet->RecordCount() > 0)
        MatrixRecordSet->MoveFirst();
    while (!MatrixRecordSet->IsEOF()) {
        const int r = m_rowOf.value(MatrixKeyOf(MatrixKeyText(*MatrixRecordSet, LeftMatrixKeyFields)), -1);
        const int c = m_colOf.value(MatrixKeyOf(MatrixKeyText(*MatrixRecordSet, TopMatrixKeyFields)), -1);
        if (r >= 0 && c >= 0) {
            m_cells[r][c] = MatrixFieldName.isEmpty() ? QStringLiteral("1")
                                                      : NzStr(MatrixRecordSet->Fields(MatrixFieldName).Value());
        } else if (!ReadOnly) {
            // Its left or top record is gone: the pairing goes with it.
            MatrixRecordSet->Delete();
        }
        MatrixRecordSet->MoveNext();
    }
}

bool GenericMatrixData::RowHasSet(int row) const
{
    for (const QString& c : m_cells.value(row))
        if (!c.isEmpty())
            return true;
    return false;
}

bool GenericMatrixData::ColumnHasSet(int col) const
{
    for (const QStringList& r : m_cells)
        if (!r.value(col).isEmpty())
            return true;
    return false;
}

bool GenericMatrixData::FindMatrixRow(int row, int col) const
{
    db::Recordset& rs = *MatrixRecordSet;
    const QString left = MatrixKeyOf(m_rows[row].key);
    const QString top = MatrixKeyOf(m_columns[col].key);
    if (rs.RecordCount() <= 0)
        return false;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        if (MatrixKeyOf(MatrixKeyText(rs, LeftMatrixKeyFields)) == left &&
            MatrixKeyOf(MatrixKeyText(rs, TopMatrixKeyFields)) == top)
            return true;
    return false;
}

bool GenericMatrixData::WriteCell(int row, int col)
{
    if (ReadOnly || !MatrixRecordSet)
        return true;
    try {
        const bool set = IsSet(row, col);
        if (FindMatrixRow(row, col)) {
            if (!set) {
                MatrixRecordSet->Delete();
            } else if (!MatrixFieldName.isEmpty()) {
                MatrixRecordSet->Fields(MatrixFieldName).SetValue(Variant(Cell(row, col)));
                MatrixRecordSet->Update();
            }
            return true;
        }
        if (!set)
            return true;
        MatrixRecordSet->AddNew();
        for (int i = 0; i < TopMatrixKeyFields.size(); ++i)
            MatrixRecordSet->Fields(TopMatrixKeyFields[i]).SetValue(m_columns[col].keyValues.value(i));
        for (int i = 0; i < LeftMatrixKeyFields.size(); ++i)
            MatrixRecordSet->Fields(LeftMatrixKeyFields[i]).SetValue(m_rows[row].keyValues.value(i));
        if (!MatrixFieldName.isEmpty())
            MatrixRecordSet->Fields(MatrixFieldName).SetValue(Variant(Cell(row, col)));
        MatrixRecordSet->Update();
        return true;
    } catch (const std::exception&) {
        if (MatrixRecordSet->EditMode() != 0)
            MatrixRecordSet->CancelUpdate();
        return false;
    }
}

bool GenericMatrixData::SetCell(int row, int col, const QString& value)
{
    if (ReadOnly || row < 0 || col < 0 || row >= m_rows.size() || col >= m_columns.size())
        return false;
    const QString stored = MatrixFieldName.isEmpty() ? (value.isEmpty() ? QString() : QStringLiteral("1")) : value;
    const QString before = m_cells[row][col];
    m_cells[row][col] = stored;
    if (WriteCell(row, col))
        return true;
    m_cells[row][col] = before;
    return false;
}

void GenericMatrixData::ApplySelection(const QList<bool>& markedRows, const QList<bool>& markedColumns)
{
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < m_columns.size(); ++c) {
            const bool want = markedRows.value(r) && markedColumns.value(c);
            if (want != IsSet(r, c))
                SetCell(r, c, want ? QStringLiteral("1") : QString());
        }
}
