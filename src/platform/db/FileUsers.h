#pragma once
// Which programs have a database file open. A SQLite file holds no lock while its connections are
// idle, so every program marks each file it has open with a shared lock on one byte that SQLite
// never locks itself; a compaction, which puts a new file in place of the old one, takes that
// byte exclusively first and so never swaps the file under another program's connection.
#include <QString>
#include <QStringList>

namespace db {

// Marks this process as a user of the file (key: its canonical path) before a connection opens
// it. The first mark of the process takes the shared lock, waiting up to timeoutMs while a
// compaction elsewhere holds the file, and then makes sure it locked the file that now stands
// under the path. False when the compaction still held it after timeoutMs.
bool EnterFileUse(const QString& key, const QString& path, int timeoutMs);
// Drops one mark, after the connection closed the file; the last one releases the lock.
void LeaveFileUse(const QString& key);
// The keys of the files this process has marked, that is holds open.
QStringList FilesInUseHere();
bool FileInUseHere(const QString& key);

// The exclusive hold of a file for its compaction, for as long as the object lives.
class ExclusiveFileHold
{
public:
    explicit ExclusiveFileHold(const QString& path);
    ~ExclusiveFileHold();
    ExclusiveFileHold(const ExclusiveFileHold&) = delete;
    ExclusiveFileHold& operator=(const ExclusiveFileHold&) = delete;
    // False when another program (or another connection of this one) has the file open.
    bool Held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

}  // namespace db
