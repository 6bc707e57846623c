#include "shared/IniFile.h"

#include "shared/modKavloUtilities.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

constexpr int kReadLimit = 255;
constexpr int kPieceLength = 80;
const QString kMissing = QStringLiteral("X!%$");

// The lines of a settings file, edited in memory and written back whole.
class IniDocument
{
public:
    explicit IniDocument(const QString& path) : m_path(path)
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            m_exists = true;
            const QString text = QString::fromUtf8(f.readAll());
            m_lines = text.split(QLatin1Char('\n'));
            for (QString& line : m_lines)
                if (line.endsWith(QLatin1Char('\r')))
                    line.chop(1);
            if (!m_lines.isEmpty() && m_lines.last().isEmpty())
                m_lines.removeLast();
        }
    }

    bool exists() const { return m_exists; }

    // Raw text after the "=" of the key, or nothing when the key is missing.
    std::optional<QString> raw(const QString& section, const QString& key) const
    {
        const int line = findKey(section, key);
        if (line < 0)
            return std::nullopt;
        const QString& text = m_lines[line];
        return text.mid(text.indexOf(QLatin1Char('=')) + 1);
    }

    void set(const QString& section, const QString& key, const QString& value)
    {
        const QString line = key + QLatin1Char('=') + value;
        const int existing = findKey(section, key);
        if (existing >= 0) {
            m_lines[existing] = line;
            return;
        }
        const int header = findSection(section);
        if (header < 0) {
            if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
                m_lines.append(QString());
            m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
            m_lines.append(line);
            return;
        }
        // After the section's last key, before any blank lines that end it.
        int insertAt = sectionEnd(header);
        while (insertAt > header + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        m_lines.insert(insertAt, line);
    }

    void remove(const QString& section, const QString& key)
    {
        const int line = findKey(section, key);
        if (line >= 0)
            m_lines.removeAt(line);
    }

    bool removeSection(const QString& section)
    {
        const int header = findSection(section);
        if (header < 0)
            return false;
        m_lines.erase(m_lines.begin() + header, m_lines.begin() + sectionEnd(header));
        return true;
    }

    // Writes the whole file through a temporary file, so a failure leaves the old file whole.
    bool save() const
    {
        QSaveFile f(m_path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        QByteArray bytes;
        for (const QString& line : m_lines) {
            bytes += line.toUtf8();
            bytes += '\n';
        }
        if (f.write(bytes) != bytes.size())
            return false;
        return f.commit();
    }

private:
    static std::optional<QString> sectionName(const QString& line)
    {
        const QString t = line.trimmed();
        if (!t.startsWith(QLatin1Char('[')))
            return std::nullopt;
        const int close = t.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        return t.mid(1, close - 1).trimmed();
    }

    int findSection(const QString& section) const
    {
        for (int i = 0; i < m_lines.size(); ++i) {
            const auto name = sectionName(m_lines[i]);
            if (name && name->compare(section.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    int sectionEnd(int header) const
    {
        int i = header + 1;
        while (i < m_lines.size() && !sectionName(m_lines[i]))
            ++i;
        return i;
    }

    int findKey(const QString& section, const QString& key) const
    {
        const int header = findSection(section);
        if (header < 0)
            return -1;
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i) {
            const QString& line = m_lines[i];
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            if (line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    QString m_path;
    QStringList m_lines;
    bool m_exists = false;
};

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// What a reader sees of a stored value: blanks around it removed, then one pair of matching
// quotes, then cut to the read limit.
QString readForm(const QString& raw)
{
    int b = 0, e = int(raw.size());
    while (b < e && isBlank(raw[b]))
        ++b;
    while (e > b && isBlank(raw[e - 1]))
        --e;
    QString v = raw.mid(b, e - b);
    if (v.size() >= 2 && (v.front() == QLatin1Char('\'') || v.front() == QLatin1Char('"'))
        && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.left(kReadLimit);
}

// What is stored for a value: wrapped in single quotes when it holds a quote. A line break would
// end the line and turn the rest into lines of their own, so it is stored as a blank (and the
// write then does not read back).
QString storedForm(QString value)
{
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (value.contains(QLatin1Char('"')) || value.contains(QLatin1Char('\'')))
        return QLatin1Char('\'') + value + QLatin1Char('\'');
    return value;
}

QString pieceKey(const QString& key, int n) { return key + QLatin1Char('_') + QString::number(n); }

QString quoted(const QString& piece) { return QLatin1Char('"') + piece + QLatin1Char('"'); }

}  // namespace

IniFile::IniFile() : m_fileName(DefaultFileName()) {}

QString IniFile::DefaultFileName()
{
    return modKavloUtilities::DataPath() + QLatin1Char('/') + modKavloUtilities::ProgramName()
           + QStringLiteral(".ini");
}

QString IniFile::ReadString(const QString& key, const QString& defaultValue) const
{
    const IniDocument doc(m_fileName);
    const auto raw = doc.raw(m_sectionName, key);
    return raw ? readForm(*raw) : defaultValue.left(kReadLimit);
}

bool IniFile::WriteString(const QString& key, const QString& value)
{
    IniDocument doc(m_fileName);
    doc.set(m_sectionName, key, storedForm(value));
    if (!doc.save())
        return false;
    return ReadString(key, kMissing) == value;
}

QString IniFile::ReadBigString(const QString& key, const QString& defaultValue) const
{
    const IniDocument doc(m_fileName);
    QString result;
    for (int n = 1;; ++n) {
        const auto raw = doc.raw(m_sectionName, pieceKey(key, n));
        if (!raw)
            break;
        QString piece = readForm(*raw);
        // A piece edited by hand may have lost its quotes; take what is there.
        if (piece.size() >= 2 && piece.front() == QLatin1Char('"') && piece.back() == QLatin1Char('"'))
            piece = piece.mid(1, piece.size() - 2);
        result += piece;
    }
    return result.isEmpty() ? defaultValue : result;
}

bool IniFile::WriteBigString(const QString& key, const QString& value)
{
    // All pieces and the removal of a longer value's leftovers go into one rewrite of the file.
    IniDocument doc(m_fileName);
    int n = 1;
    QString rest = value;
    bool allWritten = true;
    while (rest.size() > kPieceLength && allWritten) {
        const QString piece = rest.left(kPieceLength);
        rest = rest.mid(kPieceLength);
        const QString stored = storedForm(quoted(piece));
        doc.set(m_sectionName, pieceKey(key, n), stored);
        allWritten = readForm(stored) == quoted(piece);
        ++n;
    }
    const QString stored = storedForm(quoted(rest));
    doc.set(m_sectionName, pieceKey(key, n), stored);
    for (int m = n + 1; doc.raw(m_sectionName, pieceKey(key, m)); ++m)
        doc.remove(m_sectionName, pieceKey(key, m));
    if (!doc.save())
        return false;
    return ReadString(pieceKey(key, n), kMissing) == quoted(rest);
}

bool IniFile::EraseSection()
{
    IniDocument doc(m_fileName);
    if (!doc.exists() || !doc.removeSection(m_sectionName))
        return true;
    return doc.save();
}
