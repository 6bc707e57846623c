#pragma once
// Programming errors the code reports on the "kavlo.programming" logging category (a service the
// program installs at start-up found missing) fail the running test. A test that means to see
// one opens an ExpectProgrammingErrors scope, which collects them instead.
#include <QStringList>

namespace testsupport {

class ExpectProgrammingErrors;
// Collects a reported error in the open scope, or fails the running test.
void ReportProgrammingError(const QString& message);

// Called once by the test mains.
void FailTestsOnProgrammingErrors();

class ExpectProgrammingErrors {
public:
    ExpectProgrammingErrors();
    ~ExpectProgrammingErrors();
    ExpectProgrammingErrors(const ExpectProgrammingErrors&) = delete;
    ExpectProgrammingErrors& operator=(const ExpectProgrammingErrors&) = delete;
    // The messages reported since the scope opened.
    const QStringList& Reported() const { return m_reported; }

private:
    friend void ReportProgrammingError(const QString& message);
    QStringList m_reported;
    ExpectProgrammingErrors* m_outer = nullptr;
};

}  // namespace testsupport
