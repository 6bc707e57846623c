/*
 * Serves grid cells by moving the recordset's current record to the row asked for. Values, row
 * keys and writes all go through MoveTo, so each of them changes the current record. BeginRead and
 * EndRead therefore belong around a fill: the first remembers the record in saved_, the second
 * returns to it. A std::exception during a read gives an empty value, and during a write gives
 * false.
 */
#include "platform/grid/RecordsetDataSource.h"
#include "platform/grid/FlexGridModel.h"

#include "platform/db/Recordset.h"

#include <stdexcept>

RecordsetDataSource::RecordsetDataSource(std::shared_ptr<db::Recordset> recordset)
    : rs_(std::move(recordset))
{
}

int RecordsetDataSource::GridType(int fieldType)
{
    switch (fieldType) {
    case db::adSmallInt: case db::adTinyInt: case db::adUnsignedTinyInt: return grid::TypeShort;
    // An unsigned 16-bit value such as 65535 exceeds a signed short, so it takes the wider type.
    case db::adInteger: case db::adUnsignedSmallInt: case db::adUnsignedInt: return grid::TypeLong;
    case db::adSingle: return grid::TypeSingle;
    case db::adDouble: case db::adDecimal: case db::adNumeric: case db::adBigInt: case db::adUnsignedBigInt:
        return grid::TypeDouble;
    case db::adCurrency: return grid::TypeCurrency;
    case db::adDate: case db::adDBDate: case db::adDBTime: case db::adDBTimeStamp: return grid::TypeDate;
    case db::adBoolean: return grid::TypeBoolean;
    case db::adBSTR: case db::adChar: case db::adWChar: case db::adVarChar: case db::adLongVarChar:
    case db::adVarWChar: case db::adLongVarWChar:
        return grid::TypeString;
    default: return grid::TypeEmpty;
    }
}

int RecordsetDataSource::RowCount() const
{
    try {
        // A closed or absent recordset has no rows, and a negative count is treated as 0.
        return rs_ && rs_->State() == db::adStateOpen ? int(std::max(0L, rs_->RecordCount())) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

int RecordsetDataSource::ColumnCount() const
{
    return rs_ ? rs_->Fields().Count() : 0;
}

QString RecordsetDataSource::ColumnName(int column) const
{
    try {
        return rs_->Fields(column).Name();
    } catch (const std::exception&) {
        return {};
    }
}

int RecordsetDataSource::ColumnType(int column) const
{
    try {
        return GridType(rs_->Fields(column).Type());
    } catch (const std::exception&) {
        return grid::TypeEmpty;
    }
}

bool RecordsetDataSource::MoveTo(int row) const
{
    try {
        // Grid rows start at 0 and record positions at 1. Staying put when already there spares a
        // move for each further cell of a row.
        if (rs_->AbsolutePosition() != row + 1)
            rs_->SetAbsolutePosition(row + 1);
        return !rs_->IsEOF() && !rs_->IsBOF();
    } catch (const std::exception&) {
        return false;
    }
}

Variant RecordsetDataSource::Value(int row, int column) const
{
    if (!MoveTo(row))
        return Empty();
    try {
        return rs_->Fields(column).Value();
    } catch (const std::exception&) {
        return Empty();
    }
}

Variant RecordsetDataSource::RowKey(int row) const
{
    if (!MoveTo(row))
        return Empty();
    try {
        return rs_->Bookmark();
    } catch (const std::exception&) {
        return Empty();
    }
}

bool RecordsetDataSource::SetValue(int row, int column, const Variant& value)
{
    if (!MoveTo(row))
        return false;
    try {
        rs_->Fields(column).SetValue(value);
        // Stores the record at once, one cell at a time.
        rs_->Update();
        return true;
    } catch (const std::exception&) {
        try {
            // Drops the pending change, so the refused value does not linger in the record. A
            // failure here is swallowed, as the result is false anyway.
            rs_->CancelUpdate();
        } catch (const std::exception&) {
        }
        return false;
    }
}

void RecordsetDataSource::BeginRead()
{
    // Cleared first, so that if no bookmark can be taken, EndRead does not return to one from an
    // earlier fill.
    saved_ = Empty();
    try {
        if (rs_ && rs_->State() == db::adStateOpen && !rs_->IsEOF() && !rs_->IsBOF())
            saved_ = rs_->Bookmark();
    } catch (const std::exception&) {
    }
}

void RecordsetDataSource::EndRead()
{
    try {
        if (!IsEmpty(saved_))
            rs_->SetBookmark(saved_);
        else if (rs_ && rs_->State() == db::adStateOpen && rs_->RecordCount() > 0)
            rs_->MoveFirst();
    } catch (const std::exception&) {
    }
}
