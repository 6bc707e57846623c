// The letters "a", "b", ... that number the entries of one item on the data overflow page.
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
