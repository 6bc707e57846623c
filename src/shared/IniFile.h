#pragma once
// One section of one settings file. Section and key names match without regard to case; values
// are one line each, read with surrounding blanks and one pair of matching quotes removed.
#include <QString>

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

    // The default settings file: data folder + "/" + program name + ".ini".
    static QString DefaultFileName();

private:
    QString m_fileName;
    QString m_sectionName;
};
