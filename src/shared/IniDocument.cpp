/*
 * Splits a file's bytes into lines, indexes sections and keys by line number, and joins the lines
 * again to write them. The constructor reads the file and calls reindex; a lookup goes through
 * findSection to a line and decodes its bytes at that moment. The index holds positions in
 * m_lines, so an edit that adds or drops lines must end in reindex, as insertLines and
 * removeSection do. Edits stay in memory until save is called.
 */
#include "shared/IniDocument.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The whole content of path when it is a regular file. A FIFO or a device would block the
// reader or never end, so anything else counts as no file; opening does not wait for a writer.
bool ReadRegularFile(const QString& path, QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // The check is made on the open descriptor, so the file tested is the one read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    QFile f;
    // Once this succeeds, f owns the descriptor and closes it; until then the code must close it
    // by hand.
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

std::optional<QString> SectionName(const QByteArray& bytes)
{
    const QByteArray t = bytes.trimmed();
    if (!t.startsWith('['))
        return std::nullopt;
    const qsizetype close = t.indexOf(']');
    if (close < 0)
        return std::nullopt;
    // "[ Map ] x" gives "Map": the name ends at the first closing bracket and what follows is
    // ignored. "[]" is a header with an empty name.
    return QString::fromUtf8(t.mid(1, close - 1)).trimmed();
}

}  // namespace

IniDocument::IniDocument(const QString& path) : m_path(path)
{
    QByteArray bytes;
    if (!ReadRegularFile(path, bytes))
        return;
    m_exists = true;
    static const QByteArray bom("\xEF\xBB\xBF");
    // A mark left in place would hide a header on the first line, which must start with "[" once
    // blanks are trimmed.
    if (bytes.startsWith(bom)) {
        m_bom = bom;
        bytes.remove(0, bom.size());
    }
    // A line ends at CR LF, LF or a lone CR alike: a file of one kind of line end must not read
    // as one long line (a query file would lose its keys and run wider than written).
    qsizetype pos = 0;
    const qsizetype size = bytes.size();
    while (pos < size) {
        qsizetype at = pos;
        while (at < size && bytes[at] != '\n' && bytes[at] != '\r')
            ++at;
        Line line;
        line.text = bytes.mid(pos, at - pos);
        // The pair is tested first; taken apart, CR LF would give an extra blank line. "a", CR LF,
        // "b" becomes two lines, the second with an empty ending.
        if (at + 1 < size && bytes[at] == '\r' && bytes[at + 1] == '\n')
            line.end = "\r\n";
        else if (at < size)
            line.end = QByteArray(1, bytes[at]);
        pos = at + line.end.size();
        m_lines.append(line);
    }
    // Lines added later end as the file's first line does.
    if (!m_lines.isEmpty() && !m_lines.first().end.isEmpty())
        m_newline = m_lines.first().end;
    reindex();
}

QString IniDocument::fold(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

void IniDocument::reindex()
{
    m_sections.clear();
    m_order.clear();
    Section* current = nullptr;
    bool again = false;   // current was given before: the keys here are never read
    for (int i = 0; i < m_lines.size(); ++i) {
        const QByteArray& text = m_lines[i].text;
        if (const auto name = SectionName(text)) {
            // The section is closed before the hash gets a new entry, which may move the Section
            // that current points to. Keys under a repeated header leave the first one's end as it
            // is.
            if (current && !again)
                current->end = i;
            const QString key = fold(*name);
            const auto it = m_sections.find(key);
            again = it != m_sections.end();
            if (again) {
                current = &*it;
            } else {
                current = &m_sections[key];
                current->header = i;
                m_order.append(i);
            }
            ++current->headers;
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = text.indexOf('=');
        if (eq < 0)
            continue;
        const QString written = QString::fromUtf8(text.left(eq)).trimmed();
        const QString name = fold(written);
        if (again || current->keys.contains(name))
            current->unread.append(written);
        else
            current->keys.insert(name, i);
    }
    if (current && !again)
        current->end = int(m_lines.size());
}

// The pointer is good until the next reindex, which clears the hash.
const IniDocument::Section* IniDocument::findSection(const QString& section) const
{
    const auto it = m_sections.constFind(fold(section));
    return it == m_sections.constEnd() ? nullptr : &*it;
}

std::optional<QString> IniDocument::raw(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    if (!s)
        return std::nullopt;
    const auto it = s->keys.constFind(fold(key));
    if (it == s->keys.constEnd())
        return std::nullopt;
    const QByteArray& text = m_lines[*it].text;
    // Blanks are kept and the first "=" splits: "Key = a=b" gives " a=b". "Key=" gives empty text,
    // unlike a missing key, which gives nothing.
    return QString::fromUtf8(text.mid(text.indexOf('=') + 1));
}

int IniDocument::keyCount(const QString& section) const
{
    const Section* s = findSection(section);
    return s ? int(s->keys.size()) : 0;
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    names.reserve(m_order.size());
    for (const int header : m_order)
        names << SectionName(m_lines[header].text).value_or(QString());
    return names;
}

QStringList IniDocument::unreadKeys(const QString& section) const
{
    const Section* s = findSection(section);
    return s ? s->unread : QStringList();
}

int IniDocument::headerCount(const QString& section) const
{
    const Section* s = findSection(section);
    return s ? s->headers : 0;
}

QList<IniDocument::SectionLine> IniDocument::sectionLines(const QString& section) const
{
    QList<SectionLine> lines;
    const Section* s = findSection(section);
    if (!s)
        return lines;
    for (int i = s->header + 1; i < s->end; ++i) {
        const QByteArray& text = m_lines[i].text;
        if (text.trimmed().isEmpty())
            continue;
        const qsizetype eq = text.indexOf('=');
        SectionLine line;
        line.isKey = eq >= 0;
        if (line.isKey)
            line.key = QString::fromUtf8(text.left(eq)).trimmed();
        line.text = QString::fromUtf8(text);
        // Tested on the bytes, since decoding has already put replacement characters in place of
        // invalid ones.
        line.utf8 = text.isValidUtf8();
        lines.append(line);
    }
    return lines;
}

QString IniDocument::lineBeforeSections() const
{
    for (const Line& line : m_lines) {
        if (SectionName(line.text))
            break;
        if (!line.text.trimmed().isEmpty())
            return QString::fromUtf8(line.text);
    }
    return QString();
}

void IniDocument::setAll(const QString& section, const QList<std::pair<QString, QString>>& entries,
                         const QStringList& removed)
{
    const Section* s = findSection(section);
    QList<Line> added;
    if (!s) {
        // A blank line sets the new section off, unless the file has no lines or already ends in a
        // blank one.
        if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
            added.append({QByteArray(), m_newline});
        added.append({(QLatin1Char('[') + section + QLatin1Char(']')).toUtf8(), m_newline});
        for (const auto& [key, value] : entries)
            added.append({(key + QLatin1Char('=') + value).toUtf8(), m_newline});
        insertLines(int(m_lines.size()), added, {});
        return;
    }
    // Replacing a line's text moves nothing, so these positions hold until insertLines adds and
    // drops lines in one step.
    const int header = s->header;
    const int end = s->end;
    const QHash<QString, int> lineOf = s->keys;
    for (const auto& [key, value] : entries) {
        const auto it = lineOf.constFind(fold(key));
        if (it != lineOf.constEnd()) {
            // Keys match without case; a rewritten key keeps the spelling the file gives it.
            const QByteArray& old = m_lines[*it].text;
            const QString spelt = QString::fromUtf8(old.left(old.indexOf('='))).trimmed();
            m_lines[*it].text = ((spelt.isEmpty() ? key : spelt) + QLatin1Char('=') + value).toUtf8();
        } else {
            added.append({(key + QLatin1Char('=') + value).toUtf8(), m_newline});
        }
    }
    QList<int> gone;
    for (const QString& key : removed) {
        const auto it = lineOf.constFind(fold(key));
        if (it != lineOf.constEnd())
            gone.append(*it);
    }
    int insertAt = end;
    while (insertAt > header + 1 && m_lines[insertAt - 1].text.trimmed().isEmpty())
        --insertAt;
    insertLines(insertAt, added, gone);
}

bool IniDocument::removeSection(const QString& section)
{
    const Section* s = findSection(section);
    if (!s)
        return false;
    // The blank lines that end the section go with it. A later header of the same name stays, and
    // is then the one indexed.
    m_lines.erase(m_lines.begin() + s->header, m_lines.begin() + s->end);
    reindex();
    return true;
}

void IniDocument::insertLines(int at, const QList<Line>& lines, const QList<int>& gone)
{
    if (lines.isEmpty() && gone.isEmpty())
        return;
    // A last line without its line ending gets one when lines follow it.
    if (!lines.isEmpty() && at > 0 && at == m_lines.size() && m_lines[at - 1].end.isEmpty())
        m_lines[at - 1].end = m_newline;
    const QSet<int> skipped(gone.cbegin(), gone.cend());
    QList<Line> result;
    result.reserve(m_lines.size() + lines.size());
    // Both at and gone count in the old list: with five lines, at 4 and gone holding 2, the result
    // is 0, 1, 3, the new lines, 4. The extra pass with i equal to the size serves an insert at
    // the end.
    for (int i = 0; i <= m_lines.size(); ++i) {
        if (i == at)
            result.append(lines);
        if (i < m_lines.size() && !skipped.contains(i))
            result.append(m_lines[i]);
    }
    m_lines = std::move(result);
    reindex();
}

bool IniDocument::save() const
{
    if (!WritablePlace(m_path))
        return false;
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = m_bom;
    for (const Line& line : m_lines) {
        bytes += line.text;
        bytes += line.end;
    }
    // Leaving without commit drops the temporary file and keeps the old one.
    if (f.write(bytes) != bytes.size())
        return false;
    return f.commit();
}
