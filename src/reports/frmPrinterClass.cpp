// Moving between the three forms of a classification level: index 1-4, letter, name.
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"

QString frmPrinter::ClassificationName(int index)
{
    switch (index) {
    case 2: return QStringLiteral("CONFIDENTIAL");
    case 3: return QStringLiteral("SECRET");
    case 4: return QStringLiteral("TOP SECRET");
    default: return QStringLiteral("UNCLASSIFIED");
    }
}

QString frmPrinter::ClassLetter(int index)
{
    switch (index) {
    case 2: return QStringLiteral("C");
    case 3: return QStringLiteral("S");
    case 4: return QStringLiteral("T");
    default: return QStringLiteral("U");
    }
}

int frmPrinter::ClassIndex(const QString& letter)
{
    const QString l = letter.toUpper();
    if (l == u"T")
        return 4;
    if (l == u"S")
        return 3;
    if (l == u"C")
        return 2;
    return 1;
}

QString frmPrinter::GetHighestClassOfRows(const RecordsetPtr& rec, const QString& fieldName, const QString& tableName)
{
    // Ranked U < C < S < T, so a block is never marked below its most classified row.
    int highest = 1;
    if (!rec || !m_dd)
        return ClassLetter(highest);
    for (rec->MoveFirst(); !rec->IsEOF(); rec->MoveNext()) {
        const QString key = m_dd->MakeSqlKey(tableName, rec);
        const QString value = CStr(FormatField2(tableName, fieldName, key, rec));
        if (value.size() >= 4 && value.at(0) == u'(' && value.at(2) == u')') {
            const QString letter = value.mid(1, 1);
            if (QStringLiteral("UCST").contains(letter.toUpper()))
                highest = qMax(highest, ClassIndex(letter));
        }
    }
    return ClassLetter(highest);
}
