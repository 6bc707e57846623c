#pragma once
// Zip archives on libzip. Packing writes a folder's files with "/" between folder levels and no
// folder entries; the reader checks the whole archive before it extracts anything, because an
// archive comes from outside: a member name that is absolute, has a drive letter or a ".." part
// ("\" read as "/"), a link or other special entry, an encrypted member, or more members, larger
// members, more bytes in all or a higher compression ratio than the limits allow (counted on the
// bytes actually inflated) refuses the archive. Member names are matched exactly, never as
// patterns, and every file written is checked to stay inside its folder.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace ziparchive {

// Generous for real exchange files; a bomb passes them long before it fills a disk.
struct Limits {
    qint64 maxMembers = 100000;
    qint64 maxMemberBytes = qint64(2) << 30;   // 2 GiB inflated
    qint64 maxTotalBytes = qint64(8) << 30;    // 8 GiB inflated
    qint64 maxRatio = 1000;                    // inflated bytes per stored byte, above 1 MiB
};

// Packs every file below folder into archive (replaced when it exists); the names in `first`
// (relative, "/" between levels) come first, in that order, the rest sorted. Links are not
// followed and not packed. False with a description in error.
bool PackFolder(const QString& folder, const QString& archive, const QStringList& first, QString& error);

class Reader {
public:
    Reader();
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Opens the archive and checks every member (inflating each once). False with the reason in
    // error; nothing can be extracted then.
    bool Open(const QString& archive, QString& error, const Limits& limits = Limits());
    void Close();
    QString FileName() const { return m_path; }

    // The member names ("\" shown as "/"), folder entries left out.
    QStringList Members() const;
    // How many members carry exactly this name ("\" read as "/"): 0 or 1.
    int Count(const QString& name) const;
    // Extracts one member into folder: flat (its name without folders) or below it with its
    // folders. False with the reason in error.
    bool Extract(const QString& name, const QString& folder, bool flat, QString& error);
    // Reads one member into out, at most maxBytes of it: a member that inflates to more is refused
    // as soon as it passes the cap, so the time taken is bounded by the cap, not by the member.
    // False with the reason in error (tooLarge set when the cap refused it).
    bool Read(const QString& name, qint64 maxBytes, QByteArray& out, QString& error, bool* tooLarge = nullptr);
    // Extracts every member whose name begins with prefix (a folder name ending in "/"), keeping
    // its folders below folder.
    bool ExtractBelow(const QString& prefix, const QString& folder, QString& error);

    // Why a member name is refused, or "" when it may be extracted.
    static QString NameRefusal(const QString& name);

private:
    bool extractIndex(qint64 index, const QString& target, const QString& folder, QString& error);
    struct Impl;
    std::unique_ptr<Impl> m;
    QString m_path;
    Limits m_limits;
};

}  // namespace ziparchive
