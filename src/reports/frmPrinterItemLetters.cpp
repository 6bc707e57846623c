// The letters "a", "b", ... that number the entries of one item on the data overflow page, the
// class markers of the record pages, and the room a curve block takes.
#include "reports/frmPrinter.h"

QString frmPrinter::NextItemLetter(qint32 n)
{
    if (n >= 0) {
        m_itemLetter = n;
        return QString();
    }
    ++m_itemLetter;
    return QString(QChar(u'a' - 1 + m_itemLetter));
}

QString frmPrinter::ClassMarker(const QString& letter)
{
    const QString l = letter.toUpper();
    if (l == u"U")
        return QStringLiteral("(UNCLASSIFIED)");
    if (l == u"C")
        return QStringLiteral("(CONFIDENTIAL)");
    if (l == u"S")
        return QStringLiteral("(SECRET)");
    return QString();
}

qint32 frmPrinter::ReserveCurveBlock(double pointCount, qint32& y, const QString& kind)
{
    qint32 h = qint32(RoundHalfEven(800 + 200 * pointCount));
    if (h < 3200)
        h = 3400;
    if (y + h > 13825) {
        AdvanceLine(y, kind, PageClassLevel, true);
        m_doc.SetCurrentY(y);
    }
    return h;
}
