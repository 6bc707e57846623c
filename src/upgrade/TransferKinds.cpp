/*
 * Turns a kind of record and the choices of a run into the texts the wizard needs, and orders
 * version texts. A table indexed by the kind supplies the words, and QueryFileName builds on them
 * piece by piece, asking CompareVersionStrings about the one name that depends on the old version.
 * AllQueryFileNames gets its list by running QueryFileName itself, so both follow the same rules.
 */
#include "upgrade/TransferKinds.h"

#include <QSet>

namespace TransferKinds {

namespace {
struct KindNames {
    const char* name;
    const char* plain;       // "All " + plain + ".txt"
    bool hasStandalone;      // the equipment and locations that certifications bring
};
// Indexed by Kind, so the rows must stand in the order of the enum.
const KindNames kKindNames[KindCount] = {
    {"Certifications", "Certifications", false}, {"Transmitters", "Transmitters", true},
    {"Receivers", "Receivers", true},            {"Antennas", "Antennas", true},
    {"Locations", "Locations", true},            {"Compliance Checks", "Compliance Checks", false},
};

// Leaves value alone when it returns false.
bool VersionPart(const QStringList& parts, int i, int& value)
{
    if (i >= parts.size())
        return false;
    bool ok = false;
    const int v = parts[i].toInt(&ok);
    if (!ok || v < -32768 || v > 32767)
        return false;
    value = v;
    return true;
}
}  // namespace

QString Name(Kind kind) { return QLatin1String(kKindNames[kind].name); }

QString Caption(Kind kind) { return Name(kind) + QStringLiteral(" transfering..."); }

QString QueryFileName(Kind kind, bool unapprovedOnly, bool withCertifications, const QString& oldVersion)
{
    const KindNames& k = kKindNames[kind];
    QString name = QStringLiteral("All ");
    if (unapprovedOnly)
        name += QStringLiteral("Unapproved ");
    if (withCertifications && k.hasStandalone)
        name += QStringLiteral("Standalone ");
    name += QLatin1String(k.plain);
    if (kind == Locations && unapprovedOnly && CompareVersionStrings(oldVersion, QStringLiteral("5.1.0.0")) < 0)
        name += QStringLiteral(" v5_0");
    return name + QStringLiteral(".txt");
}

QStringList AllQueryFileNames()
{
    QStringList names;
    QSet<QString> seen;
    // The loops make 48 combinations; the set lets the 22 different names through, in order of
    // first appearance.
    for (int k = 0; k < KindCount; ++k)
        for (const bool unapproved : {false, true})
            for (const bool withCerts : {false, true})
                for (const char* version : {"5.1.0.0", "5.0.0.0"}) {
                    const QString n =
                        QueryFileName(Kind(k), unapproved, withCerts, QLatin1String(version));
                    if (!seen.contains(n)) {
                        seen.insert(n);
                        names.append(n);
                    }
                }
    return names;
}

int CompareVersionStrings(const QString& first, const QString& second)
{
    const QStringList a = first.isEmpty() ? QStringList() : first.split(QLatin1Char('.'));
    const QStringList b = second.isEmpty() ? QStringList() : second.split(QLatin1Char('.'));
    for (int i = 0; i < a.size(); ++i) {
        int x = 0, y = 0;
        if (!VersionPart(a, i, x) || !VersionPart(b, i, y))
            return -1;
        if (x < y)
            return -1;
        if (x > y)
            return 1;
    }
    return 0;
}

}  // namespace TransferKinds
