/*
 * Loads, checks and writes the rows of table Policy. Each row travels as a PolicyRow: PolicyOf
 * fills the typed fields for use and, beside them, the raw column values in read. LoadPolicies
 * keeps the rows that PolicyConcernsBands accepts, and ModifyPolicy and DeletePolicy later hand
 * the raw values to ListedRows::StateOf to learn whether the stored row has changed since. A write
 * goes ahead only on the answer AsRead. After an insert or update TakeStored refreshes read, so
 * the same PolicyRow can be edited again without being reloaded.
 */
#include "approval/PolicyLibrary.h"

#include "dictionary/CascadeSupport.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

namespace {

// Keeps a missing frequency apart from a stored 0: Null and Empty become no value, while 0 stays
// the number 0.
std::optional<double> PolicyNumber(const Variant& v)
{
    if (IsNull(v) || IsEmpty(v))
        return std::nullopt;
    return CDbl(v);
}

// The way back from PolicyNumber: no value is written as the SQL word Null, so an absent frequency
// survives a load and a store.
QString PolicyLiteral(const std::optional<double>& v)
{
    return v ? modAdoUtilities::SqlLiteral(Variant(*v)) : QStringLiteral("Null");
}

// PolicyOf reads these columns by position, so a change of order or number here has to be made
// there too, including the bound of its loop.
const QString kPolicyColumns = QStringLiteral("PolicyID, LowFreq, HighFreq, Reference, Policy");

PolicyRow PolicyOf(const RecordsetPtr& rs)
{
    PolicyRow p;
    p.id = qint64(CDbl(rs->Fields(0).Value()));
    p.low = PolicyNumber(rs->Fields(1).Value());
    p.high = PolicyNumber(rs->Fields(2).Value());
    const Variant reference = rs->Fields(3).Value();
    p.referenceNull = IsNull(reference) || IsEmpty(reference);
    p.reference = p.referenceNull ? QString() : CStr(reference);
    const Variant text = rs->Fields(4).Value();
    p.policy = IsNull(text) || IsEmpty(text) ? QString() : CStr(text);
    // Starts at 1 because the key is no part of the comparison values; ListedPolicy passes it
    // separately. The untouched Variants are kept, since the typed fields no longer tell a Null
    // text from an empty one.
    for (int i = 1; i < 5; ++i)
        p.read.push_back({rs->Fields(i).Name(), rs->Fields(i).Value()});
    return p;
}

// What is stored now becomes what the list holds as read.
void TakeStored(const ConnectionPtr& connection, PolicyRow& policy)
{
    // A row that can't be found leaves the earlier read values as they are.
    if (const std::optional<PolicyRow> stored = ReadPolicy(connection, policy.id))
        policy.read = stored->read;
}

}  // namespace

bool PolicyConcernsBands(const PolicyRow& policy, const std::vector<PolicyBand>& bands)
{
    if (!policy.low && !policy.high)
        return true;
    // After the test above at least one end is present, so both dereferences hold. A policy with
    // only low 100 becomes 100 to 100, and so does one with only high 100.
    const double low = policy.low ? *policy.low : *policy.high;
    const double high = policy.high ? *policy.high : low;
    for (const PolicyBand& b : bands) {
        const double top = b.high == 0 ? b.low : b.high;
        // Both ends count as inside: a policy 150 to 200 meets a band 100 to 150, since 150 <= 150
        // and 200 >= 100. With band {100, 0} top is 100, so just policies covering 100 itself
        // pass.
        if (low <= top && high >= b.low)
            return true;
    }
    // With an empty band list the loop never runs, and only policies without any frequency are
    // accepted.
    return false;
}

std::vector<PolicyRow> LoadPolicies(const ConnectionPtr& connection, const std::vector<PolicyBand>& bands)
{
    std::vector<PolicyRow> rows;
    // The whole table is read and filtered in C++, which leaves the overlap rule in
    // PolicyConcernsBands alone.
    RecordsetPtr rs = ddrs::OpenReadOnly(connection, QStringLiteral("select ") + kPolicyColumns + QStringLiteral(" from Policy"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        PolicyRow p = PolicyOf(rs);
        if (PolicyConcernsBands(p, bands))
            rows.push_back(std::move(p));
    }
    ddrs::Close(rs);
    return rows;
}

std::optional<PolicyRow> ReadPolicy(const ConnectionPtr& connection, qint64 id)
{
    RecordsetPtr rs = ddrs::OpenReadOnly(connection, QStringLiteral("select ") + kPolicyColumns +
                                                         QStringLiteral(" from Policy where PolicyID = ") +
                                                         QString::number(id));
    std::optional<PolicyRow> policy;
    if (!rs->IsEOF())
        policy = PolicyOf(rs);
    ddrs::Close(rs);
    return policy;
}

ListedRows::Row ListedPolicy(const PolicyRow& policy)
{
    return {QStringLiteral("Policy"), {{QStringLiteral("PolicyID"), Variant(policy.id)}}, policy.read};
}

QString CheckPolicyEdit(const std::optional<double>& low, const std::optional<double>& high, const QString& policy)
{
    // The band's own refusal comes first, so its message wins when several rules are broken at
    // once.
    if (const QString refusal = modKavloUtilities::PolicyBandRefusal(low, high); !refusal.isEmpty())
        return refusal;
    // A high alone is refused for an edited policy, although PolicyConcernsBands still accepts
    // such a row when it is read from the table.
    if (!low && high)
        return QStringLiteral("Low Frequency is required if a High Frequency is specified.");
    if (policy.isEmpty())
        return QStringLiteral("Policy is required.");
    return QString();
}

void AddPolicy(clsDD_Dsp& dd, const ConnectionPtr& connection, PolicyRow& policy)
{
    CascadeTransaction transaction(connection);
    // The key is taken inside the transaction that also inserts the row.
    policy.id = dd.GetNextKey(QStringLiteral("Policy"));
    connection->Execute(QStringLiteral("insert into Policy (PolicyID, Policy, LowFreq, HighFreq, Reference) values (") +
                        QString::number(policy.id) + QStringLiteral(", ") + modAdoUtilities::SqlLiteral(Variant(policy.policy)) +
                        QStringLiteral(", ") + PolicyLiteral(policy.low) + QStringLiteral(", ") + PolicyLiteral(policy.high) +
                        QStringLiteral(", ") +
                        (policy.reference.isEmpty() ? QStringLiteral("Null")
                                                    : modAdoUtilities::SqlLiteral(Variant(policy.reference))) +
                        QLatin1Char(')'));
    // Read back before the commit, so read holds the values as the database returns them, which is
    // the form a later StateOf compares with.
    TakeStored(connection, policy);
    transaction.Commit();
    // Follows the insert above, which turned an empty reference into Null.
    policy.referenceNull = policy.reference.isEmpty();
}

ListedRows::State ModifyPolicy(const ConnectionPtr& connection, PolicyRow& policy)
{
    CascadeTransaction transaction(connection);
    // Asked inside the transaction, so that no other store comes between the check and this one.
    const ListedRows::State state = ListedRows::StateOf(connection, ListedPolicy(policy));
    // Leaves without Commit, and before any statement has written; the caller's policy is
    // untouched as well.
    if (state != ListedRows::State::AsRead)
        return state;
    connection->Execute(QStringLiteral("update Policy set Reference = ") + modAdoUtilities::SqlLiteral(Variant(policy.reference)) +
                        QStringLiteral(", LowFreq = ") + PolicyLiteral(policy.low) + QStringLiteral(", HighFreq = ") +
                        PolicyLiteral(policy.high) + QStringLiteral(", Policy = ") +
                        modAdoUtilities::SqlLiteral(Variant(policy.policy)) + QStringLiteral(" where PolicyID = ") +
                        QString::number(policy.id));
    TakeStored(connection, policy);
    transaction.Commit();
    // The update always writes the reference as a literal, even an empty one, so the column is not
    // Null afterwards.
    policy.referenceNull = false;
    return state;
}

ListedRows::State DeletePolicy(const ConnectionPtr& connection, const PolicyRow& policy)
{
    CascadeTransaction transaction(connection);
    // The same check as in ModifyPolicy, and again within the transaction, so that the row deleted
    // is the one that was compared.
    const ListedRows::State state = ListedRows::StateOf(connection, ListedPolicy(policy));
    if (state != ListedRows::State::AsRead)
        return state;
    connection->Execute(QStringLiteral("delete from Policy where PolicyID = ") + QString::number(policy.id));
    transaction.Commit();
    return state;
}
