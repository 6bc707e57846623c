/*
 * Turns requested frequency bands into an SQL condition on the recommendation library and
 * translates between a row's text and its key clause. The condition refers to the temporary table
 * tmpCertifyBands, so it works only on the connection that prepared it and only until
 * DropRecommendationBands or the next preparation. The two look-ups don't need that table.
 */
#include "approval/RecommendationLibrary.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

#include <QSet>

QString PrepareRecommendationBands(const ConnectionPtr& connection, const std::vector<std::pair<double, double>>& bands)
{
    // Dropping first lets the create below succeed on a repeated call, and an empty band list
    // leaves no old bands behind.
    DropRecommendationBands(connection);
    if (bands.empty())
        return QString();
    // A temporary table is private to this connection: another window or program never sees it.
    connection->ExecuteNative(QStringLiteral("create temp table tmpCertifyBands (LoFreq DOUBLE, HiFreq DOUBLE)"));
    QSet<QString> seen;
    for (const auto& [low, high] : bands) {
        // The text serves both as the values to insert and as the duplicate key: (100, 0) and
        // (100, 100) give the same text, so one row is stored.
        const QString row = modAdoUtilities::SqlLiteral(Variant(low)) + QStringLiteral(", ") +
                            modAdoUtilities::SqlLiteral(Variant(high > 0 ? high : low));
        if (seen.contains(row))
            continue;
        seen.insert(row);
        connection->Execute(QStringLiteral("insert into tmpCertifyBands (LoFreq, HiFreq) values (") + row + QLatin1Char(')'));
    }
    // A row without HighFreq passes whatever the bands are. Otherwise either end may lie in a
    // band, or the row may enclose it: 50 to 300 has no end within 100 to 200 and is caught by the
    // third test alone.
    return QStringLiteral("(HighFreq is Null or exists (select LoFreq from tmpCertifyBands t where "
                          "(LowFreq between t.LoFreq and t.HiFreq) or (HighFreq between t.LoFreq and t.HiFreq) or "
                          "(LowFreq <= t.LoFreq and HighFreq >= t.HiFreq)))");
}

void DropRecommendationBands(const ConnectionPtr& connection)
{
    modAdoUtilities::DropTable(QStringLiteral("tmpCertifyBands"), connection);
}

QString RecommendationSqlKeyOf(const ConnectionPtr& connection, const QString& text)
{
    RecordsetPtr rs = connection->Execute(QStringLiteral("select RecommendationID from Recommendation where Recommendation = ") +
                                          modAdoUtilities::SqlLiteral(Variant(text)));
    // The value is taken before the recordset is released. No row yields an Empty Variant, so a
    // missing row and a Null key both end as "".
    const Variant id = rs->IsEOF() ? Variant() : rs->Fields(0).Value();
    modAdoUtilities::ReleaseRecordset(rs);
    if (IsNull(id) || IsEmpty(id))
        return QString();
    return QStringLiteral("RecommendationID = ") + QString::number(qint64(CDbl(id)));
}

std::optional<QString> RecommendationTextOf(const ConnectionPtr& connection, const QString& sqlKey)
{
    const QString key = clsDD_Dsp::CheckedTableKey(connection, QStringLiteral("Recommendation"), sqlKey);
    RecordsetPtr rs = connection->Execute(QStringLiteral("select Recommendation from Recommendation where ") + key);
    // Remembered separately, because a row with a Null text must give "" and not the answer for a
    // missing row.
    const bool found = !rs->IsEOF();
    const Variant text = found ? rs->Fields(0).Value() : Variant();
    modAdoUtilities::ReleaseRecordset(rs);
    if (!found)
        return std::nullopt;
    return IsNull(text) || IsEmpty(text) ? QString() : CStr(text);
}
