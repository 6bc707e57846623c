#pragma once
// The only writer of the certifications' status log (CertificationStatusLog): one row per event
// of a certification's history (created, modified, approved, commented, ...), with its GMT time,
// the agency that caused it and a description. The main window owns one for the whole run and
// hands it to the dictionary object; other logical records are ignored.
//
// Key clauses come from callers and are checked as keys of the log table and written again by
// the dictionary before they reach SQL; values go into SQL only as literals. Errors (a missing log table,
// a locked database, a malformed key clause) are thrown to the caller; no operation opens a
// transaction of its own, so a call made inside the caller's transaction shares its fate.
#include "dictionary/DictionarySeams.h"

#include <QDateTime>
#include <QString>

class clsStatusLogger : public StatusLoggerView
{
public:
    enum StatusCode : qint32 {
        CreatedBy = 1,
        DeletedBy = 2,
        ModifiedBy = 3,
        ImportedBy = 4,
        ExportedBy = 5,
        ApprovedBy = 6,
        UnapprovedBy = 7,
        CommentBy = 8,
        ComplianceCheck = 9,
    };

    // The data database connection every operation uses.
    ConnectionPtr Connection() const { return m_connection; }
    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    // The agency written into new rows and compared by the editability test.
    QString AgencyCode() const { return m_agencyCode; }
    void SetAgencyCode(const QString& code) { m_agencyCode = code; }

    // The stored text of a status code ("MODIFIED BY" for 3); "" for any other code.
    static QString StatusCodeString(qint32 statusCode);

    // Logs an event of a certification (any other logical record: nothing happens). The same
    // event as the newest row (same text, agency and description) moves that row to the time
    // instead of adding one. An Empty timestamp means now (GMT, whole seconds).
    void AddStatus(const QString& logicalRecord, const QString& sqlKey, int statusCode,
                   const QString& description, const Variant& timestamp = Variant()) override;
    // Whether the comment at that time may be edited or deleted by this agency: its own comment
    // that no later export, import, creation, deletion or approval has sealed.
    bool IsEditableStatus(const QString& logicalRecord, const QString& sqlKey, const QDateTime& timestamp);
    // The description of the comment row at that time.
    void UpdateStatus(const QString& logicalRecord, const QString& sqlKey, const QDateTime& timestamp,
                      const QString& description);
    // Deletes the comment row at that time.
    void DeleteStatus(const QString& logicalRecord, const QString& sqlKey, const QDateTime& timestamp);

private:
    ConnectionPtr m_connection;
    QString m_agencyCode;
};
