/*
 * Decides which station types may be linked, explains a refusal in full sentences, and finds free
 * names for stations. The rules are pairs with a direction: a pair for A to B says nothing about B
 * to A. Everything works on lists passed in, without database access. Types are compared without
 * regard to case, but station names with regard to it.
 */
#include "DiagramRules.h"

#include "platform/core/Variant.h"

#include <cmath>

namespace DiagramRules {

namespace {

// Type codes compare as the database compares them: without regard to case.
bool SameType(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The candidate after name: the numeric tail counted up by one (no tail counts as 1).
QString NextCandidate(const QString& name)
{
    int tail = 0;
    // Lengthens the tail from the right for as long as the whole of it still reads as a number.
    // "TX9" has the tail "9" and becomes "TX10"; "TX" has none and becomes "TX2". Leading zeros
    // are lost: "X009" becomes "X10".
    while (tail < name.size() && IsNumeric(Variant(name.right(tail + 1))))
        ++tail;
    qint64 value = 1;
    if (tail > 0) {
        const double v = RoundHalfEven(Val(Variant(name.right(tail).trimmed())));
        // A tail too long for a whole number is kept as text and counted from 1.
        if (std::abs(v) < 1e15)
            value = static_cast<qint64>(v);
        else
            tail = 0;
    }
    return name.left(name.size() - tail) + QString::number(value + 1);
}

// One value stands alone, two give "A, or B", three give "A, B, or C"; the comma stays before
// "or".
QString JoinAlternatives(const QStringList& values)
{
    QString text;
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        if (i > 0 && i == values.size() - 1)
            text += QStringLiteral("or ");
        text += values[i];
    }
    return text;
}

// Keeps the order of the rules, and a pair listed twice appears twice in the text.
QStringList ReceiversOf(const std::vector<LinkRule>& rules, const QString& tx)
{
    QStringList out;
    for (const LinkRule& r : rules)
        if (SameType(r.txStationType, tx))
            out << r.rxStationType;
    return out;
}

QString TransmittingParagraph(const std::vector<LinkRule>& rules, const QString& type)
{
    const QStringList to = ReceiversOf(rules, type);
    if (to.isEmpty())
        return type + QStringLiteral(" may not be on the transmitting end of any link.");
    return QStringLiteral("You may draw a link from ") + type + QStringLiteral(" to ") + JoinAlternatives(to) +
           QStringLiteral(".");
}

} // namespace

QString UniqueStationName(const QString& name, const QStringList& takenNames)
{
    // A free name comes back unchanged. With "Site" and "Site2" taken, "Site" is tried, then
    // "Site2", and "Site3" is returned.
    QString candidate = name;
    while (takenNames.contains(candidate, Qt::CaseSensitive))
        candidate = NextCandidate(candidate);
    return candidate;
}

bool IsLinkAllowed(const std::vector<LinkRule>& rules, const QString& tx, const QString& rx, QString* message)
{
    // Cleared first, so an allowed link leaves no text from an earlier refusal. Callers that need
    // only the answer may pass null.
    if (message)
        message->clear();
    for (const LinkRule& r : rules)
        if (SameType(r.txStationType, tx) && SameType(r.rxStationType, rx))
            return true;
    if (!message)
        return false;
    const QString breakTwice = QStringLiteral("\r\n\r\n");
    QString text = QStringLiteral("Link from ") + tx + QStringLiteral(" to ") + rx + QStringLiteral(" not allowed.") +
                   breakTwice;
    QStringList from;
    for (const LinkRule& r : rules)
        if (SameType(r.rxStationType, rx))
            from << r.txStationType;
    text += from.isEmpty() ? rx + QStringLiteral(" may not be on the receiving end of any link.")
                           : QStringLiteral("You may draw a link from ") + JoinAlternatives(from) +
                                 QStringLiteral(" to ") + rx + QStringLiteral(".");
    text += breakTwice + TransmittingParagraph(rules, tx) + breakTwice;
    // For a link from a type to itself the second paragraph would repeat the first.
    if (rx != tx)
        text += TransmittingParagraph(rules, rx) + breakTwice;
    text += QStringLiteral("Try again by clicking the transmitting end of a link.");
    *message = text;
    return false;
}

bool CanTransmit(const std::vector<LinkRule>& rules, const QString& type) { return !ReceiversOf(rules, type).isEmpty(); }

} // namespace DiagramRules
