/*
 * Stateless helpers on strings and numbers, callable in any order. MergeFrequencies does the
 * largest job: it sorts the rows, grows one entry in hand and has EntryOf turn it into text once a
 * row does not join. The declassification helpers pick a code apart by character position.
 */
#include "reports/CertificationPrintLogic.h"

#include <algorithm>

namespace certprint {

int ClassRank(const QString& letter)
{
    const QString l = letter.trimmed().toUpper();
    // Only an exact letter counts after trimming and upper-casing: " s " ranks 3, while an empty
    // or longer text ranks 1.
    return l == u"T" ? 4 : l == u"S" ? 3 : l == u"C" ? 2 : 1;
}

QString HigherClassLetter(const QString& a, const QString& b)
{
    // On equal ranks a is returned, just as it was passed in.
    return ClassRank(b) > ClassRank(a) ? b : a;
}

bool HasClassMarker(const QString& text)
{
    if (text.size() < 4 || text.at(0) != u'(' || text.at(2) != u')' || text.at(3) != u' ')
        return false;
    const QChar c = text.at(1).toUpper();
    return c == u'U' || c == u'C' || c == u'S' || c == u'T';
}

QString WithoutClassMarker(const QString& text)
{
    return HasClassMarker(text) ? text.mid(4) : text;
}

void SplitValueUnit(const QString& display, QString& value, QString& unit)
{
    const int blank = int(display.indexOf(u' '));
    if (blank < 0) {
        value = display;
        unit.clear();
        return;
    }
    value = display.left(blank);
    unit = display.mid(blank + 1);
}

namespace {

double TopOf(const FrequencyRow& r) { return r.high != 0 ? r.high : r.low; }

FrequencyEntry EntryOf(const FrequencyRow& p)
{
    QString text = u'(' + p.classLetter + QStringLiteral(") ") + p.lowText + u' ' + p.lowUnit;
    if (p.high != 0 && p.high != p.low)
        text += QStringLiteral(" - ") + p.highText + u' ' + p.highUnit;
    return {text, p.inBand};
}

} // namespace

QList<FrequencyEntry> MergeFrequencies(QList<FrequencyRow> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const FrequencyRow& a, const FrequencyRow& b) {
        return a.low != b.low ? a.low < b.low : a.high < b.high;
    });
    QList<FrequencyEntry> entries;
    if (rows.isEmpty())
        return entries;
    FrequencyRow p = rows.first();
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const FrequencyRow& r = rows.at(i);
        // Rows arrive sorted, so only the entry in hand is compared: singles 100 and 101 join
        // through low + 1, and 300 joins 225 - 400 because it is not above 400.
        const bool joins = r.classLetter.compare(p.classLetter, Qt::CaseInsensitive) == 0 &&
                           (r.low == p.low || r.low == p.low + 1 || r.low <= p.high);
        if (!joins) {
            entries << EntryOf(p);
            p = r;
            continue;
        }
        if (TopOf(r) > TopOf(p)) {
            p.high = TopOf(r);
            // A single row has its top in low, so the low text and unit go with it.
            p.highText = r.high != 0 ? r.highText : r.lowText;
            p.highUnit = r.high != 0 ? r.highUnit : r.lowUnit;
        }
        p.inBand = p.inBand && r.inBand;
    }
    // The loop writes an entry only when another starts, so the last one is still in hand.
    entries << EntryOf(p);
    return entries;
}

DeclassKind DeclassKindOf(const QString& code)
{
    const QString third = code.mid(2, 1).toUpper();
    if (third == u"X")
        return DeclassKind::Exemptions;
    if (third == u"2")
        return DeclassKind::PermanentlyValuable;
    if (third == u"O")
        return code.mid(3, 1).toUpper() == u"A" ? DeclassKind::AgencyDetermination : DeclassKind::Event;
    return DeclassKind::None;
}

QList<int> ExemptionNumbers(const QString& code)
{
    QList<int> numbers;
    for (const QChar c : code.mid(3).trimmed())
        if (c.isDigit() && c.unicode() < 128)
            numbers << (c.unicode() - u'0');
    return numbers;
}

int PermanentlyValuableNumber(const QString& code)
{
    bool ok = false;
    const int n = code.mid(5).trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace certprint
