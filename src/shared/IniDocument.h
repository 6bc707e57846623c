#pragma once
// The lines of a settings file, parsed once, with a keyed index of its sections and their keys,
// edited in memory and written back. Each line keeps its bytes and its line ending as read, so a
// write changes only the lines it means to: text in another encoding, or hand-made line ends,
// stay as they were. Section and key names match without regard to case; of a repeated section
// or key the first counts. A UTF-8 byte-order mark that begins the file (as Windows editors
// write one) is not part of its first line, and is written back as it was.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class IniDocument
{
public:
    IniDocument() = default;
    // Reads the file; a missing file, or anything that is no regular file, gives no lines.
    explicit IniDocument(const QString& path);

    bool exists() const { return m_exists; }
    QString path() const { return m_path; }

    // Raw text after the "=" of the key, or nothing when the key is missing.
    std::optional<QString> raw(const QString& section, const QString& key) const;
    // The number of keys of the section (0 when it is missing).
    int keyCount(const QString& section) const;
    // The names of the sections, as written, in file order (the first of a repeated name).
    QStringList sectionNames() const;
    // What a reader of the section never sees: the keys (as written) given again after their
    // first line, and every key under a second header of the section's name.
    QStringList unreadKeys(const QString& section) const;
    // How many headers the file gives the section (0 when it is missing).
    int headerCount(const QString& section) const;
    // The lines of the section under its first header that are not blank, in file order: the
    // key as written (empty for a line without "="), and whether the line is UTF-8 text.
    struct SectionLine {
        QString key;
        bool isKey = false;
        QString text;
        bool utf8 = true;
    };
    QList<SectionLine> sectionLines(const QString& section) const;
    // The first line that is not blank before the file's first section header, which no section
    // reads; empty when there is none.
    QString lineBeforeSections() const;
    // The name under which raw, keyCount and the index compare names.
    static QString fold(const QString& name);

    // Sets each key to its value and removes the keys in removed, in one pass over the file.
    // New keys go after the section's last key, before any blank lines that end it.
    void setAll(const QString& section, const QList<std::pair<QString, QString>>& entries,
                const QStringList& removed = {});
    bool removeSection(const QString& section);

    // Writes the whole file through a temporary file, so a failure leaves the old file whole.
    // What stands there and is no regular file (a FIFO, a device) is never replaced.
    bool save() const;

private:
    struct Line {
        QByteArray text;  // without the line ending
        QByteArray end;   // "\r\n", "\n", "\r" or "" (last line without one)
    };
    struct Section {
        int header = -1;
        int end = -1;                // one past its last line
        QHash<QString, int> keys;    // folded key name -> line
        QStringList unread;          // see unreadKeys
        int headers = 0;
    };

    void reindex();
    const Section* findSection(const QString& section) const;
    // Puts lines in before index at, leaving out the lines in gone; one copy of the list.
    void insertLines(int at, const QList<Line>& lines, const QList<int>& gone);

    QString m_path;
    QList<Line> m_lines;
    QByteArray m_newline = "\n";
    QByteArray m_bom;                     // the byte-order mark the file began with, if any
    bool m_exists = false;
    QHash<QString, Section> m_sections;   // folded section name -> its lines and keys
    QList<int> m_order;                   // header lines of the indexed sections, in file order
};
