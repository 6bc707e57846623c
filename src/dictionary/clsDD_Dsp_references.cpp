// A reference from one certification to an earlier one it continues: the reference row copies
// the earlier certification's identifying data, and the copied values keep their classes.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/RecordsetAccess.h"
#include "platform/db/Connection.h"
#include "platform/db/Enums.h"
#include "platform/core/ClassificationLetters.h"

namespace {

// The order of the letters carries meaning: a letter's place in this string, counted from 1, is
// its class level.
const QString& classLetters = ClassificationLetters::Letters();

// Looks only at the first character. If the letters were "ABC", "B" would be found at index 1 and
// give level 2. An empty or unknown letter counts as level 1.
int LetterLevel(const QString& letter)
{
    const int at = letter.isEmpty() ? -1 : int(classLetters.indexOf(letter.left(1)));
    return at < 0 ? 1 : at + 1;
}

}  // namespace

// Reads the source certification from m_data, adds the reference row to the target's database and
// then writes the classes of the copied columns. Returns the new row's key, such as "ReferenceID =
// 12", and sets highestClass to the highest level among those columns. Errors are passed on to the
// caller without a message, and highestClass means nothing then.
QString clsDD_Dsp::AddReferenceToCert(const QString& targetSqlKey, const QString& sourceSqlKey,
                                      const ConnectionPtr& targetConnection, qint32& highestClass)
{
    const QString certification = QStringLiteral("Certification");
    // Each key is checked against the connection it belongs to, the target's against
    // targetConnection and the source's against m_data, before it is used any further.
    const QString target = CheckedTableKey(certification, targetSqlKey, targetConnection);
    const QString source = CheckedTableKey(certification, sourceSqlKey, m_data);
    // Read before the transaction begins, so a failure here leaves nothing to roll back.
    RecordsetPtr cert = GetLogicalRecordBySqlKey(source, QStringLiteral("Certification"), m_data, false);
    if (!cert)
        throw VbError(VbError::InvalidCall, QStringLiteral("The certification ") + source +
                                                QStringLiteral(" could not be read."));
    // Declared outside the try so that the catch can close them.
    RecordsetPtr reference, supp;
    // The row and the classes of its copied values are stored together or not at all: a copied
    // value must never show up without its class.
    targetConnection->BeginTrans();
    try {
        if (ddrs::AtEnd(cert))
            throw VbError(3021, QStringLiteral("No certification has the key ") + source + QLatin1Char('.'));
        const qint32 id = GetNextKey(QStringLiteral("CertificationReference"));
        const Variant stamp = ddrs::Value(cert, QStringLiteral("Timestamp"));
        // The condition is never true, so this opens the table's columns without any rows, just to
        // add one.
        reference = ddrs::Open(targetConnection,
                               QStringLiteral("select * from CertificationReference where 'x' = 'y'"),
                               db::adOpenKeyset, db::adLockOptimistic);
        reference->AddNew();
        auto set = [&](const char* column, const Variant& value) {
            ddrs::Assign(ddrs::FieldOf(reference, QString::fromLatin1(column)), value);
        };
        set("ReferenceID", id);
        set("CertificationID", CLng(ExtractValueFromSqlKey(target, 1)));
        set("ReferenceToCert", true);
        set("TypeofReference", QStringLiteral("Previous Certification"));
        set("ReferenceIdentifier", ddrs::Value(cert, QStringLiteral("SPSDocketNum")));
        set("ReferenceTitle",
            SqlIdToDisplayId(MakeTimestamplessLogicalRecordSqlId(QStringLiteral("Certification"), cert)));
        set("ReferenceSinNum", ddrs::Value(cert, QStringLiteral("DareNum")));
        set("ReferenceAuthor", Null());
        set("ReferenceOrganization", ddrs::Value(cert, QStringLiteral("Agency")));
        set("ReferenceDate", IsNull(stamp) ? Null() : Variant(MakeDateTime(CDate(stamp).date())));
        // The row is stored before its classes are written, because those refer to it by
        // referenceKey.
        reference->Update();
        ddrs::Close(reference);

        const QString referenceKey = QStringLiteral("ReferenceID = ") + QString::number(id);
        const QString table = QStringLiteral("CertificationReference");
        // The classes are read from the source certification but stored under the target's key.
        supp = GetSuppFieldData(QStringLiteral("Certification"), source);
        // Turns a refused write into an exception, so that the catch undoes the row along with the
        // classes already stored.
        auto write = [&](const char* column, const QString& letter) {
            if (!SetFieldClassification(targetConnection, table, QString::fromLatin1(column), target, referenceKey,
                                        letter))
                throw VbError(VbError::InvalidCall, QStringLiteral("The class of ") + QString::fromLatin1(column) +
                                                        QStringLiteral(" could not be stored."));
        };
        highestClass = 1;
        // The title is put together from several fields, so it takes the highest level among them.
        // Levels 1, 1, 3, 1 and 2 give 3.
        int titleLevel = 1;
        for (const char* field : {"Agency", "System", "Stage", "Approved", "CoordinationID"})
            titleLevel = std::max(titleLevel, LetterLevel(GetFieldClassification(QString::fromLatin1(field), supp)));
        highestClass = titleLevel;
        // Reverses LetterLevel: level 3 is the letter at index 2.
        write("ReferenceTitle", classLetters.mid(titleLevel - 1, 1));
        const std::pair<const char*, const char*> copied[] = {
            {"ReferenceIdentifier", "SPSDocketNum"}, {"ReferenceSinNum", "DareNum"}, {"ReferenceOrganization", "Agency"}};
        // These columns each copy a single field and take over that field's own class. A field
        // without a class is written as "U" and counts as level 1.
        for (const auto& [column, field] : copied) {
            const QString letter = GetFieldClassification(QString::fromLatin1(field), supp);
            write(column, letter.isEmpty() ? QStringLiteral("U") : letter.left(1));
            highestClass = std::max(highestClass, LetterLevel(letter));
        }
        ddrs::Close(supp);
        ddrs::Close(cert);
        targetConnection->CommitTrans();
        return referenceKey;
    } catch (...) {
        // Recordsets are closed before the rollback, and those not yet opened are still null. The
        // catch takes every kind of exception, so the transaction cannot stay open, and the
        // rethrow tells the caller that no reference was added.
        ddrs::Close(reference);
        ddrs::Close(supp);
        ddrs::Close(cert);
        targetConnection->RollbackTrans();
        throw;
    }
}
