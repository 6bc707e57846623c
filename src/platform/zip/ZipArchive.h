#pragma once
// Zip archives on libzip. Packing writes a folder's files with "/" between folder levels and no
// folder entries; the reader checks the whole directory of an archive before it extracts
// anything, because an archive comes from outside: a member name that is absolute, has a drive
// letter or a ".." part ("\" read as "/"), a link or other special entry, an encrypted member,
// or more members, larger members, more bytes in all or a higher compression ratio than the
// limits allow refuses the archive. A member is inflated only when it is read, and never beyond
// the size the directory gives it, so the sizes checked bound every read. Member names are
// matched exactly, never as patterns, and every file written is checked to stay inside its folder.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace ziparchive {

// Generous for real exchange files; a bomb passes them long before it fills a disk.
struct Limits {
    qint64 maxMembers = 100000;
    qint64 maxMemberBytes = qint64(2) << 30;   // 2 GiB inflated
    qint64 maxTotalBytes = qint64(8) << 30;    // 8 GiB inflated
    qint64 maxRatio = 1000;                    // inflated bytes per stored byte of a member above 1 MiB
    qint64 maxTotalRatio = 200;                // all members' bytes (above 1 MiB) per byte of the file
};

// Packs every file below folder into archive (replaced when it exists); the names in `first`
// (relative, "/" between levels) come first, in that order, the rest sorted. Links are not
// followed and not packed. False with a description in error. progress, when given, hears how
// many of the files' bytes are packed so far, of how many, while the archive is written. Each
// file is deflated at `level` (1, the fastest, to 9, the smallest; any level reads back alike).
using PackProgress = std::function<void(qint64 done, qint64 total)>;
constexpr int kDefaultPackLevel = 6;
bool PackFolder(const QString& folder, const QString& archive, const QStringList& first, QString& error,
                const PackProgress& progress = {}, int level = kDefaultPackLevel);

class Reader {
public:
    Reader();
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Opens the archive and checks its directory (no member is inflated). False with the reason
    // in error; nothing can be extracted then.
    bool Open(const QString& archive, QString& error, const Limits& limits = Limits());
    void Close();
    QString FileName() const { return m_path; }

    // The member names ("\" shown as "/"), folder entries left out.
    QStringList Members() const;
    // How many members carry this name ("\" read as "/", letter case aside, as every look-up
    // here): 0 or 1.
    int Count(const QString& name) const;
    // The member's name as the archive spells it ("" when there is none).
    QString Spelling(const QString& name) const;
    // Every read counts the member's bytes against the whole archive's limits again (maxTotalBytes
    // and maxTotalRatio), and so does a use of a member read once and kept: False with the
    // reason when the uses together pass them.
    bool CountUse(const QString& name, QString& error);
    // Extracts one member into folder: flat (its name without folders) or below it with its
    // folders, the file named as the archive spells the member. False with the reason in error.
    bool Extract(const QString& name, const QString& folder, bool flat, QString& error);
    // Extracts one member into folder as the file fileName (a bare name), whichever spelling the
    // archive gives the member. False with the reason in error.
    bool ExtractAs(const QString& name, const QString& folder, const QString& fileName, QString& error);
    // Reads one member into out, at most maxBytes of it: a member larger than that is refused
    // before it is inflated, so the time taken is bounded by the cap, not by the member.
    // False with the reason in error (tooLarge set when the cap refused it).
    bool Read(const QString& name, qint64 maxBytes, QByteArray& out, QString& error, bool* tooLarge = nullptr);

    // Why a member name is refused, or "" when it may be extracted.
    static QString NameRefusal(const QString& name);

    // Told while a member inflates (at its start, every MiB and at its end): the member's name,
    // the bytes so far and its size. True stops the read, which then fails with Canceled set.
    using Progress = std::function<bool(const QString& member, qint64 done, qint64 total)>;
    void SetProgress(Progress progress) { m_progress = std::move(progress); }
    // Whether the last read or extraction was stopped through the progress.
    bool Canceled() const { return m_canceled; }

private:
    bool charge(qint64 size, const QString& name, QString& error);
    bool extractIndex(qint64 index, const QString& target, const QString& folder, QString& error);
    bool inflate(qint64 index, const QString& name, qint64 cap, const std::function<bool(const char*, qint64)>& sink,
                 QString& error, bool* tooLarge);
    struct Impl;
    std::unique_ptr<Impl> m;
    QString m_path;
    Limits m_limits;
    Progress m_progress;
    bool m_canceled = false;
};

}  // namespace ziparchive
