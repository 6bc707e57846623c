#pragma once
// The stored side of a test-case run: the certification a test case names, and the results of a
// run kept with the new version of the test case: one row per check and severity found, the
// summary, and "PASS" when the findings equal those of the version that was run and none is a
// syntax error, else "FAIL".
#include <QString>

#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;

namespace TestCaseRun {

// "CertificationID = n" of the test case's certification; "" when it names none.
QString CertificationKey(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& testCaseSqlKey);

// The categories of the test case as the compliance run takes them, and its filter ("" for none).
QStringList Categories(const ConnectionPtr& connection, const QString& testCaseSqlKey);
QString Filter(const ConnectionPtr& connection, const QString& testCaseSqlKey);

// Counts the certification's findings into the new version's results, writes its summary and
// verdict, in one transaction. Throws on failure (nothing written).
void StoreResults(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& newSqlKey,
                  const QString& runSqlKey, const QString& certificationSqlKey, const QString& summary);

}  // namespace TestCaseRun
