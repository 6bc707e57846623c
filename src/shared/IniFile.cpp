#include "shared/IniFile.h"

#include "shared/modKavloUtilities.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace {

constexpr int kReadLimit = 255;
constexpr int kPieceLength = 80;
const QString kMissing = QStringLiteral("X!%$");

// The whole content of path when it is a regular file. A FIFO or a device would block the
// reader or never end, so anything else counts as no file; opening does not wait for a writer.
bool ReadRegularFile(const QString& path, QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    bytes = f.readAll();
    return true;
}

// True when nothing stands at path, or a regular file does (links followed).
bool WritablePlace(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return true;
    return S_ISREG(st.st_mode);
}

// The lines of a settings file, edited in memory and written back. Each line keeps its bytes and
// its line ending as read, so a write changes only the lines it means to: text in another
// encoding, or hand-made line ends, stay as they were.
class IniDocument
{
    struct Line {
        QByteArray text;  // without the line ending
        QByteArray end;   // "\r\n", "\n" or "" (last line without one)
    };

public:
    explicit IniDocument(const QString& path) : m_path(path)
    {
        QByteArray bytes;
        if (!ReadRegularFile(path, bytes))
            return;
        m_exists = true;
        qsizetype pos = 0;
        while (pos < bytes.size()) {
            qsizetype nl = bytes.indexOf('\n', pos);
            Line line;
            if (nl < 0) {
                line.text = bytes.mid(pos);
                pos = bytes.size();
            } else {
                line.text = bytes.mid(pos, nl - pos);
                line.end = "\n";
                pos = nl + 1;
            }
            if (nl >= 0 && line.text.endsWith('\r')) {
                line.text.chop(1);
                line.end.prepend('\r');
            }
            m_lines.append(line);
        }
        if (!m_lines.isEmpty() && m_lines.first().end.size() == 2)
            m_newline = "\r\n";
    }

    bool exists() const { return m_exists; }

    // Raw text after the "=" of the key, or nothing when the key is missing.
    std::optional<QString> raw(const QString& section, const QString& key) const
    {
        const int header = findSection(section);
        if (header < 0)
            return std::nullopt;
        const QString wanted = key.trimmed();
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i) {
            const QString line = QString::fromUtf8(m_lines[i].text);
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq >= 0 && QStringView(line).left(eq).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
                return line.mid(eq + 1);
        }
        return std::nullopt;
    }

    // Raw values of the section's keys (upper-cased names; the first of a repeated key), read
    // in one pass, for readers that look up many keys.
    QHash<QString, QString> rawValues(const QString& section) const
    {
        QHash<QString, QString> values;
        const int header = findSection(section);
        if (header < 0)
            return values;
        const QHash<QString, int> lines = keyLines(header);
        for (auto it = lines.constBegin(); it != lines.constEnd(); ++it) {
            const QString line = QString::fromUtf8(m_lines[it.value()].text);
            values.insert(it.key(), line.mid(line.indexOf(QLatin1Char('=')) + 1));
        }
        return values;
    }

    void set(const QString& section, const QString& key, const QString& value) { setAll(section, {{key, value}}); }

    // Sets each key to its value and removes the keys in removed, in one pass over the file.
    // New keys go after the section's last key, before any blank lines that end it.
    void setAll(const QString& section, const QList<std::pair<QString, QString>>& entries,
                const QStringList& removed = {})
    {
        const int header = findSection(section);
        QList<Line> added;
        if (header < 0) {
            if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
                added.append({QByteArray(), m_newline});
            added.append({(QLatin1Char('[') + section + QLatin1Char(']')).toUtf8(), m_newline});
            for (const auto& [key, value] : entries)
                added.append({(key + QLatin1Char('=') + value).toUtf8(), m_newline});
            insertLines(int(m_lines.size()), added, {});
            return;
        }
        const int end = sectionEnd(header);
        const QHash<QString, int> lineOf = keyLines(header);
        for (const auto& [key, value] : entries) {
            const QByteArray text = (key + QLatin1Char('=') + value).toUtf8();
            const auto it = lineOf.constFind(key.trimmed().toUpper());
            if (it != lineOf.constEnd())
                m_lines[*it].text = text;
            else
                added.append({text, m_newline});
        }
        QSet<int> gone;
        for (const QString& key : removed) {
            const auto it = lineOf.constFind(key.trimmed().toUpper());
            if (it != lineOf.constEnd())
                gone.insert(*it);
        }
        int insertAt = end;
        while (insertAt > header + 1 && m_lines[insertAt - 1].text.trimmed().isEmpty())
            --insertAt;
        insertLines(insertAt, added, gone);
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
    // What stands there and is no regular file (a FIFO, a device) is never replaced.
    bool save() const
    {
        if (!WritablePlace(m_path))
            return false;
        QSaveFile f(m_path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        QByteArray bytes;
        for (const Line& line : m_lines) {
            bytes += line.text;
            bytes += line.end;
        }
        if (f.write(bytes) != bytes.size())
            return false;
        return f.commit();
    }

private:
    // The line of each key of the section starting at header (upper-cased names; the first of
    // a repeated key).
    QHash<QString, int> keyLines(int header) const
    {
        QHash<QString, int> lines;
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i) {
            const QString line = QString::fromUtf8(m_lines[i].text);
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            const QString name = line.left(eq).trimmed().toUpper();
            if (!lines.contains(name))
                lines.insert(name, i);
        }
        return lines;
    }

    // Puts lines in before index at, leaving out the lines in gone; one copy of the list.
    void insertLines(int at, const QList<Line>& lines, const QSet<int>& gone)
    {
        if (lines.isEmpty() && gone.isEmpty())
            return;
        // A last line without its line ending gets one when lines follow it.
        if (!lines.isEmpty() && at > 0 && at == m_lines.size() && m_lines[at - 1].end.isEmpty())
            m_lines[at - 1].end = m_newline;
        QList<Line> result;
        result.reserve(m_lines.size() + lines.size());
        for (int i = 0; i <= m_lines.size(); ++i) {
            if (i == at)
                result.append(lines);
            if (i < m_lines.size() && !gone.contains(i))
                result.append(m_lines[i]);
        }
        m_lines = std::move(result);
    }

    static std::optional<QString> sectionName(const QByteArray& bytes)
    {
        const QByteArray t = bytes.trimmed();
        if (!t.startsWith('['))
            return std::nullopt;
        const qsizetype close = t.indexOf(']');
        if (close < 0)
            return std::nullopt;
        return QString::fromUtf8(t.mid(1, close - 1)).trimmed();
    }

    int findSection(const QString& section) const
    {
        const QString wanted = section.trimmed();
        for (int i = 0; i < m_lines.size(); ++i) {
            const auto name = sectionName(m_lines[i].text);
            if (name && name->compare(wanted, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    int sectionEnd(int header) const
    {
        int i = header + 1;
        while (i < m_lines.size() && !sectionName(m_lines[i].text))
            ++i;
        return i;
    }

    QString m_path;
    QList<Line> m_lines;
    QByteArray m_newline = "\n";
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
    // One pass over the section, then one look-up per piece.
    const QHash<QString, QString> values = doc.rawValues(m_sectionName);
    QString result;
    for (int n = 1;; ++n) {
        const auto raw = values.constFind(pieceKey(key, n).trimmed().toUpper());
        if (raw == values.constEnd())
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
    QList<std::pair<QString, QString>> pieces;
    bool allWritten = true;
    qsizetype at = 0;
    while (value.size() - at > kPieceLength && allWritten) {
        const QString piece = value.mid(at, kPieceLength);
        at += kPieceLength;
        const QString stored = storedForm(quoted(piece));
        pieces.append({pieceKey(key, int(pieces.size()) + 1), stored});
        allWritten = readForm(stored) == quoted(piece);
    }
    const QString rest = value.mid(at);
    pieces.append({pieceKey(key, int(pieces.size()) + 1), storedForm(quoted(rest))});
    const int n = int(pieces.size());
    const QHash<QString, QString> before = doc.rawValues(m_sectionName);
    QStringList leftovers;
    for (int m = n + 1; before.contains(pieceKey(key, m).trimmed().toUpper()); ++m)
        leftovers << pieceKey(key, m);
    doc.setAll(m_sectionName, pieces, leftovers);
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
