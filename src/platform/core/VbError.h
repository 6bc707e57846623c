#pragma once
// A run-time error as the program's procedures raise and catch it: a number and a description.
// Conversions of an impossible value throw it (13 "Type mismatch", 94 "Invalid use of Null",
// 6 "Overflow", 5 "Invalid procedure call or argument"); the procedure that has an error handler
// catches it (catch (const VbError&)) and reports it. The database layer's db::DbError derives
// from it, so one handler catches both.
#include <QString>
#include <stdexcept>

class VbError : public std::runtime_error {
public:
    VbError(long number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}
    long Number() const { return m_number; }
    QString Description() const { return m_description; }

    enum : long { InvalidCall = 5, Overflow = 6, TypeMismatch = 13, InvalidUseOfNull = 94, DuplicateKey = 457 };

private:
    long m_number;
    QString m_description;
};

// Raise one of the standard errors above with its usual description.
[[noreturn]] void RaiseVbError(long number);
