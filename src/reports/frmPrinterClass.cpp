// Moving between the three forms of a classification level: index 1-4, letter, name.
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "shared/modKavloUtilities.h"

// The printout reads anything that is no classified level as unclassified.
QString frmPrinter::ClassificationName(int index)
{
    return modKavloUtilities::ClassificationName(index >= 2 && index <= 4 ? index : 1);
}

QString frmPrinter::ClassLetter(int index)
{
    return modKavloUtilities::ClassLevelToLetter(index >= 2 && index <= 4 ? index : 1);
}

int frmPrinter::ClassIndex(const QString& letter)
{
    const int level = letter.size() == 1 ? modKavloUtilities::ClassLetterToLevel(letter.toUpper()) : 0;
    return level >= 2 ? level : 1;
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
