#pragma once
// One section of one settings file. Section and key names match without regard to case; values
// are one line each, read with surrounding blanks and one pair of matching quotes removed.
// The file is parsed once and kept while it stands as it was read, so a reader that looks up
// many keys reads the file once; a write, by this object or any other, is seen by the next read.
#include <QString>
#include <QStringList>

#include <memory>

class IniDocument;

class IniFile
{
public:
    // The file defaults to the data folder's settings file as the data folder stands now.
    IniFile();

    QString FileName() const { return m_fileName; }
    void FileName(const QString& path) { m_fileName = path; }
    QString SectionName() const { return m_sectionName; }
    void SectionName(const QString& name) { m_sectionName = name; }

    // The value (or the default), at most 255 characters.
    QString ReadString(const QString& key, const QString& defaultValue) const;
    // True when the value reads back exactly as given.
    bool WriteString(const QString& key, const QString& value);
    // A value of any length, kept as pieces under key_1, key_2, ...
    QString ReadBigString(const QString& key, const QString& defaultValue) const;
    bool WriteBigString(const QString& key, const QString& value);
    // Removes the section with all its keys.
    bool EraseSection();
    // The number of keys the section holds, and the names of the file's sections: what a reader
    // of outside files bounds the counts a file names by.
    int KeyCount() const;
    QStringList SectionNames() const;
    // What a reader of the section never sees, for a reader of outside files that must not take
    // a file for more than it reads: the keys given again after their first line, and the keys
    // under a second header of the section's name. And how many headers the section has.
    QStringList UnreadKeys() const;
    int HeaderCount() const;
    // The section's lines that are not blank, in file order (see IniDocument::sectionLines): what
    // a reader of outside files checks for keys it does not read and for bytes that are no text.
    struct Line {
        QString key;       // as written; empty for a line without "="
        bool isKey = false;
        QString text;      // the whole line
        bool utf8 = true;  // the line's bytes are UTF-8 text
    };
    QList<Line> SectionLines() const;
    // The first line that is not blank before the file's first section (see
    // IniDocument::lineBeforeSections); empty when there is none.
    QString LineBeforeSections() const;

    // A copy that reads the file once, as it stands now, and keeps that reading for all its
    // reads (also after another section is chosen): for a reader of many keys of one file,
    // which then sees one state of it. Its writes go to the file as any other.
    IniFile Snapshot() const;

    // The default settings file: data folder + "/" + program name + ".ini".
    static QString DefaultFileName();

private:
    struct Stamp {
        bool exists = false;
        qint64 device = 0, inode = 0, size = 0, modifiedNs = 0, changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const QString& path);
    // The parsed file as it stands now (for a snapshot: as it was read, unless forWrite).
    std::shared_ptr<const IniDocument> Document(bool forWrite = false) const;
    // Keeps doc (just written) as the file's content.
    void Keep(std::shared_ptr<const IniDocument> doc) const;

    QString m_fileName;
    QString m_sectionName;
    mutable std::shared_ptr<const IniDocument> m_doc;
    mutable Stamp m_stamp;
    mutable qint64 m_loadedNs = 0;
    mutable quint64 m_generation = 0;
    bool m_frozen = false;
};
