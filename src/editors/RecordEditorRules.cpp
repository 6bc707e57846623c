/*
 * Holds the record editor's decisions as functions that keep no state between calls. Change
 * tracking builds on ValuesDiffer: ValuesOf takes a snapshot before a record is filled, NoteFills
 * compares the record with it afterwards, and ChangedBeyondFills uses the collected fills to tell
 * the user's edits from automatic ones. The rest works out control names, sizes in twips and key
 * conditions.
 */
#include "editors/RecordEditorRules.h"

#include <cmath>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/core/ClassificationLetters.h"

namespace RecordEditorRules {

QString DataControlNameFor(const QString& controlType)
{
    const QString type = controlType.trimmed().toUpper();
    if (type == QLatin1String("EDITBOX"))
        return QStringLiteral("qv7dcTextBox1");
    if (type == QLatin1String("MEMOBOX"))
        return QStringLiteral("ctlGenericMemoBox1");
    if (type == QLatin1String("EMDES"))
        return QStringLiteral("ctlEmissionDesignator1");
    if (type == QLatin1String("ATTACHMENT"))
        return QStringLiteral("ctlAttachment1");
    if (type == QLatin1String("PICKLIST"))
        return QStringLiteral("qv7dcPickList1");
    if (type == QLatin1String("FIXEDDBPICKLIST") || type == QLatin1String("DBPICKLIST"))
        return QStringLiteral("qv7dcDBPickList1");
    if (type == QLatin1String("GRIDEDITORPICKLIST"))
        return QStringLiteral("ctlGridEditorPickList1");
    if (type == QLatin1String("STDUNITS2"))
        return QStringLiteral("sutStdUnits2");
    return QStringLiteral("qv7dcTextBox1");
}

QString HierarchyPrefix(bool constrained, bool constraining)
{
    if (constrained && constraining)
        return QStringLiteral("+    ");
    if (constraining)
        return QStringLiteral("+ ");
    if (constrained)
        return QStringLiteral("      ");
    return QString();
}

bool ValuesDiffer(const Variant& value, const Variant& original)
{
    const bool valueNull = IsNull(value) || IsEmpty(value);
    const bool originalNull = IsNull(original) || IsEmpty(original);
    // IsSameValues is reached only when both sides hold a value; with one side missing, the answer
    // is already a difference.
    if (valueNull || originalNull)
        return valueNull != originalNull;
    return !clsDD_Dsp::IsSameValues(value, original);
}

bool FieldChanged(const db::Field& field)
{
    return ValuesDiffer(field.Value(), field.OriginalValue());
}

FieldValues ValuesOf(const RecordsetPtr& record)
{
    FieldValues values;
    if (!ddrs::IsOpen(record) || record->IsBOF() || record->IsEOF())
        return values;
    for (int i = 0; i < ddrs::FieldCount(record); ++i) {
        const db::Field& f = ddrs::FieldAt(record, i);
        values.insert(f.Name(), f.Value());
    }
    return values;
}

// The snapshot must be taken before the filling starts. With A=1, B=Null before and A=1, B=5
// after, only B=5 is noted. A field absent from the snapshot counts as filled, and a later fill
// replaces an earlier one for the same field.
void NoteFills(const FieldValues& before, const RecordsetPtr& record, FieldValues& fills)
{
    const FieldValues after = ValuesOf(record);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const auto was = before.constFind(it.key());
        if (was == before.cend() || ValuesDiffer(it.value(), was.value()))
            fills.insert(it.key(), it.value());
    }
}

bool ChangedBeyondFills(const RecordsetPtr& record, const FieldValues& fills)
{
    if (!ddrs::IsOpen(record) || record->IsBOF() || record->IsEOF())
        return false;
    if (record->EditMode() == db::adEditAdd)
        return true;
    if (record->EditMode() == db::adEditNone)
        return false;
    for (int i = 0; i < ddrs::FieldCount(record); ++i) {
        const db::Field& f = ddrs::FieldAt(record, i);
        if (!FieldChanged(f))
            continue;
        const auto filled = fills.constFind(f.Name());
        // A field filled with 5 and still holding 5 is passed over; once the user makes it 7, the
        // record counts as changed.
        if (filled == fills.cend() || ValuesDiffer(f.Value(), filled.value()))
            return true;
    }
    return false;
}

int ValueColumnRoom(int gridWidth, int col0, int col1, int col3, int gridLineWidth, int scrollBarWidth)
{
    // For example, a grid of 6000 with columns 200, 1500 and 300, lines of 15 and a bar of 255
    // leaves 6000 - 2000 - 75 - 255 = 3670.
    return gridWidth - (col0 + col1 + col3) - 5 * gridLineWidth - scrollBarWidth;
}

int ValueColumnWidth(int room)
{
    return room < 300 ? 300 : room;
}

int ValueColumnWidth(int gridWidth, int col0, int col1, int col3, int gridLineWidth, int scrollBarWidth)
{
    return ValueColumnWidth(ValueColumnRoom(gridWidth, col0, col1, col3, gridLineWidth, scrollBarWidth));
}

QString WindowSizeSection(const QString& caption)
{
    QString name = caption;
    // Square brackets delimit section names in an INI file, so they are taken out of the caption:
    // "[Site] A" gives "RecordEditor_Site A".
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return QStringLiteral("RecordEditor_") + name;
}

DialogPlacement PlaceDialog(long itemCount, int screenHeight, int outerHeight, int clientHeight, int buttonHeight)
{
    const int limit = int(std::nearbyint(double(screenHeight) - 500.0));
    const long inner = itemCount * 375 + 1470 + buttonHeight + 120;
    DialogPlacement p;
    // Outer minus client height is the frame, added to the content's height. Ten items and a
    // button of 400 need 5740; with a frame of 400 that makes 6140, and on a screen of 12000
    // (limit 11500) the top becomes 2680.
    p.height = int(outerHeight + inner - clientHeight);
    if (p.height > limit)
        p.height = limit;
    p.top = (limit - p.height) / 2;
    if (p.top < 0)
        p.top = 0;
    return p;
}

QString DuplicateCondition(const QString& sqlId, const QString& sqlKey)
{
    // The parentheses make "not" cover the whole key; without them it would negate only the first
    // part of a key of several fields.
    return sqlId + QStringLiteral(" and not (") + sqlKey + QLatin1Char(')');
}

QList<SqlKeyPart> SplitSqlKey(const QString& sqlKey)
{
    QList<SqlKeyPart> parts;
    QString piece;
    bool inText = false;
    QStringList pieces;
    for (int i = 0; i < sqlKey.size(); ++i) {
        const QChar ch = sqlKey.at(i);
        // A doubled quote inside a text flips the flag twice and so leaves it as it was, which
        // keeps an " and " within 'O''Brien and Sons' from splitting the key.
        if (ch == QLatin1Char('\''))
            inText = !inText;
        if (!inText && sqlKey.mid(i, 5).compare(QLatin1String(" and "), Qt::CaseInsensitive) == 0) {
            pieces << piece;
            piece.clear();
            // Together with the loop's own step this skips the five characters of " and ".
            i += 4;
            continue;
        }
        piece += ch;
    }
    if (!piece.trimmed().isEmpty())
        pieces << piece;
    for (const QString& p : pieces) {
        // Splits at the first equals sign, so a text value may contain more of them. A piece
        // without one yields no part.
        const int eq = p.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        SqlKeyPart part;
        part.field = p.left(eq).trimmed();
        const QString literal = p.mid(eq + 1).trimmed();
        if (literal.startsWith(QLatin1Char('\'')) && literal.endsWith(QLatin1Char('\'')) && literal.size() >= 2)
            part.value = literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        else if (literal.startsWith(QLatin1Char('#')) && literal.endsWith(QLatin1Char('#')) && literal.size() >= 2)
            part.value = literal.mid(1, literal.size() - 2);
        else if (literal.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            part.value = Null();
        else {
            bool ok = false;
            // Whole numbers are tried first, as a double would lose digits of very large ones.
            // "12" becomes an integer, "1.5" a double, and anything else stays as its text.
            const qlonglong whole = literal.toLongLong(&ok);
            if (ok)
                part.value = whole;
            else {
                const double number = literal.toDouble(&ok);
                part.value = ok ? Variant(number) : Variant(literal);
            }
        }
        parts << part;
    }
    return parts;
}

int ClassLevel(const QString& letter)
{
    // Text that is not exactly one character long gives 0 without a lookup, so a whole word is not
    // taken for its first letter.
    return letter.size() == 1 ? ClassificationLetters::LevelOfFirstLetter(letter.toUpper()) : 0;
}

QString ClassLetter(int level)
{
    return ClassificationLetters::LetterOfLevel(level);
}

}  // namespace RecordEditorRules
