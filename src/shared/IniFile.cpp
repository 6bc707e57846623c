#include "shared/IniFile.h"

#include "shared/modKavloUtilities.h"

#include "shared/IniDocument.h"

#include <QFile>

#include <sys/stat.h>

#include <atomic>
#include <ctime>

namespace {

constexpr int kReadLimit = 255;
constexpr int kPieceLength = 80;
const QString kMissing = QStringLiteral("X!%$");
// A file changed less than this before it was read may change again without a new time stamp
// (file times move in coarse steps), so its parsed form is not kept.
constexpr qint64 kStampStepNs = 100'000'000;
// Counts the writes of every IniFile of the program, so that one object's write is seen by the
// kept form of another.
std::atomic<quint64> g_writes{0};

qint64 NowNs()
{
    timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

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

IniFile::Stamp IniFile::StampOf(const QString& path)
{
    Stamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = qint64(st.st_dev);
    stamp.inode = qint64(st.st_ino);
    stamp.size = qint64(st.st_size);
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return stamp;
}

std::shared_ptr<const IniDocument> IniFile::Document(bool forWrite) const
{
    if (m_frozen && !forWrite && m_doc && m_doc->path() == m_fileName)
        return m_doc;
    const Stamp now = StampOf(m_fileName);
    const bool settled = now.exists && std::max(now.modifiedNs, now.changedNs) < m_loadedNs - kStampStepNs;
    if (m_doc && m_doc->path() == m_fileName && now == m_stamp && settled && m_generation == g_writes.load())
        return m_doc;
    m_generation = g_writes.load();
    m_loadedNs = NowNs();
    m_doc = std::make_shared<const IniDocument>(m_fileName);
    m_stamp = StampOf(m_fileName);
    // A file that changed while it was read is read again next time.
    if (!(m_stamp == now))
        m_stamp = Stamp();
    return m_doc;
}

void IniFile::Keep(std::shared_ptr<const IniDocument> doc) const
{
    m_generation = ++g_writes;
    m_loadedNs = NowNs();
    m_stamp = StampOf(m_fileName);
    m_doc = std::move(doc);
}

QString IniFile::ReadString(const QString& key, const QString& defaultValue) const
{
    const auto raw = Document()->raw(m_sectionName, key);
    return raw ? readForm(*raw) : defaultValue.left(kReadLimit);
}

bool IniFile::WriteString(const QString& key, const QString& value)
{
    auto doc = std::make_shared<IniDocument>(*Document(true));
    const QString stored = storedForm(value);
    doc->setAll(m_sectionName, {{key, stored}});
    if (!doc->save()) {
        m_doc.reset();
        ++g_writes;
        return false;
    }
    Keep(doc);
    return readForm(stored) == value;
}

QString IniFile::ReadBigString(const QString& key, const QString& defaultValue) const
{
    const auto doc = Document();
    QString result;
    for (int n = 1;; ++n) {
        const auto raw = doc->raw(m_sectionName, pieceKey(key, n));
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
    auto doc = std::make_shared<IniDocument>(*Document(true));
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
    const QString last = storedForm(quoted(rest));
    pieces.append({pieceKey(key, int(pieces.size()) + 1), last});
    const int n = int(pieces.size());
    QStringList leftovers;
    for (int m = n + 1; doc->raw(m_sectionName, pieceKey(key, m)); ++m)
        leftovers << pieceKey(key, m);
    doc->setAll(m_sectionName, pieces, leftovers);
    if (!doc->save()) {
        m_doc.reset();
        ++g_writes;
        return false;
    }
    Keep(doc);
    return readForm(last) == quoted(rest);
}

bool IniFile::EraseSection()
{
    auto doc = std::make_shared<IniDocument>(*Document(true));
    if (!doc->exists() || !doc->removeSection(m_sectionName))
        return true;
    if (!doc->save()) {
        m_doc.reset();
        ++g_writes;
        return false;
    }
    Keep(doc);
    return true;
}

IniFile IniFile::Snapshot() const
{
    IniFile copy = *this;
    copy.m_doc.reset();
    copy.Document();
    copy.m_frozen = true;
    return copy;
}

int IniFile::KeyCount() const
{
    return Document()->keyCount(m_sectionName);
}

QStringList IniFile::SectionNames() const
{
    return Document()->sectionNames();
}

QStringList IniFile::UnreadKeys() const
{
    return Document()->unreadKeys(m_sectionName);
}

int IniFile::HeaderCount() const
{
    return Document()->headerCount(m_sectionName);
}

QList<IniFile::Line> IniFile::SectionLines() const
{
    QList<Line> lines;
    for (const IniDocument::SectionLine& l : Document()->sectionLines(m_sectionName))
        lines.append({l.key, l.isKey, l.text, l.utf8});
    return lines;
}

QString IniFile::LineBeforeSections() const
{
    return Document()->lineBeforeSections();
}
