#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace ziparchive {

namespace {

constexpr qint64 kZipRatioFloor = qint64(1) << 20;  // below this a member's ratio does not matter

QString ZipNameOf(const QString& name)
{
    return QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString ZipLibError(zip_t* za)
{
    return QString::fromUtf8(zip_strerror(za));
}

QString ZipOpenError(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

// The path of `name` below `folder`, or "" when it would leave the folder.
QString ZipTargetInside(const QString& folder, const QString& name)
{
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
    if (!target.startsWith(root + QLatin1Char('/')))
        return QString();
    return target;
}

// Whether deflating pays for the file: its beginning, deflated at the fastest level, comes out
// smaller. A file that does not shrink (a tiny one, a picture, an archive) is stored as it is,
// as the library stores it when left to choose its own level.
bool ZipDeflatePays(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return true;  // the packer reports the file it cannot read
    const QByteArray head = f.read(qint64(256) << 10);
    if (head.isEmpty())
        return false;
    uLongf size = compressBound(uLong(head.size()));
    std::vector<Bytef> out(size);
    if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(head.constData()), uLong(head.size()), 1) != Z_OK)
        return true;
    constexpr uLongf kZlibFrame = 6;  // the zlib header and check sum, which a zip member has not
    return size < uLongf(head.size()) + kZlibFrame;
}

}  // namespace

bool PackFolder(const QString& folder, const QString& archive, const QStringList& first, QString& error,
                const PackProgress& progress, int level)
{
    // Left to itself the library deflates at its slowest level.
    const zip_uint32_t deflateLevel = zip_uint32_t(std::clamp(level, 1, 9));
    error.clear();
    const QDir root(folder);
    if (!root.exists()) {
        error = QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    QStringList rest;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || !info.isFile())
            continue;
        const QString rel = root.relativeFilePath(info.filePath());
        if (!first.contains(rel))
            rest << rel;
    }
    rest.sort();
    QStringList names;
    for (const QString& f : first)
        if (QFileInfo(root.filePath(f)).isFile() && !QFileInfo(root.filePath(f)).isSymLink())
            names << f;
    names << rest;

    int code = 0;
    QFile::remove(archive);
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
        error = QStringLiteral("The file %1 could not be created: %2").arg(QDir::toNativeSeparators(archive),
                                                                            ZipOpenError(code));
        return false;
    }
    qint64 totalBytes = 0;
    for (const QString& name : names) {
        totalBytes += QFileInfo(root.filePath(name)).size();
        zip_source_t* src = zip_source_file(za, QFile::encodeName(root.filePath(name)).constData(), 0, -1);
        const zip_int64_t added = src ? zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        const bool deflate = added >= 0 && ZipDeflatePays(root.filePath(name));
        if (added < 0 || zip_set_file_compression(za, zip_uint64_t(added), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                                  deflate ? deflateLevel : 0) < 0) {
            if (src && added < 0)
                zip_source_free(src);
            error = QStringLiteral("%1 could not be packed: %2").arg(name, ZipLibError(za));
            zip_discard(za);
            QFile::remove(archive);
            return false;
        }
    }
    // The files are read and compressed while the archive is closed: that is what takes time.
    struct Heard {
        const PackProgress* progress;
        qint64 total;
    } heard{&progress, totalBytes};
    if (progress)
        zip_register_progress_callback_with_state(
            za, 0.01,
            [](zip_t*, double fraction, void* state) {
                const auto* h = static_cast<const Heard*>(state);
                (*h->progress)(qint64(fraction * double(h->total)), h->total);
            },
            nullptr, &heard);
    if (zip_close(za) < 0) {
        error = QStringLiteral("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(archive),
                                                                            ZipLibError(za));
        zip_discard(za);
        QFile::remove(archive);
        return false;
    }
    return true;
}

struct Reader::Impl {
    zip_t* za = nullptr;
    QHash<QString, qint64> index;   // name -> entry
    QHash<qint64, qint64> sizes;    // entry -> inflated size the directory gives
    QStringList names;              // in archive order
    QHash<qint64, QString> spelled; // entry -> its name as the archive spells it
    qint64 archiveBytes = 1;
    qint64 delivered = 0;           // bytes handed out so far, every read and use counted
};

Reader::Reader() : m(std::make_unique<Impl>()) {}
Reader::~Reader() { Close(); }

void Reader::Close()
{
    if (m->za)
        zip_discard(m->za);
    m->za = nullptr;
    m->index.clear();
    m->sizes.clear();
    m->names.clear();
    m->spelled.clear();
    m->delivered = 0;
    m_path.clear();
}

QString Reader::NameRefusal(const QString& raw)
{
    const QString name = ZipNameOf(raw);
    if (name.isEmpty())
        return QStringLiteral("a member has no name");
    if (name.startsWith(QLatin1Char('/')))
        return QStringLiteral("the member %1 has an absolute name").arg(name);
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return QStringLiteral("the member %1 names a drive").arg(name);
    for (const QString& part : name.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return QStringLiteral("the member %1 leads out of its folder").arg(name);
    if (name.contains(QChar(0)))
        return QStringLiteral("a member name holds a null character");
    return QString();
}

bool Reader::Open(const QString& archive, QString& error, const Limits& limits)
{
    Close();
    error.clear();
    m_limits = limits;
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    if (!za) {
        // For a file that is there, the library's "no such file" is a member it looked for in
        // vain: the one that holds the real size or place of a member whose directory entry
        // says it stands there (the large-archive form), which the file lacks.
        const QString why = code == ZIP_ER_NOENT && QFileInfo::exists(archive)
                                ? QStringLiteral("its directory gives a member's size or place as held in an extra "
                                                 "field that the member lacks (the file is damaged)")
                                : ZipOpenError(code);
        error = QStringLiteral("%1 is not a readable zip archive: %2").arg(QDir::toNativeSeparators(archive), why);
        return false;
    }
    const auto refuse = [&](const QString& why) {
        error = QStringLiteral("The archive %1 is refused: %2.").arg(QDir::toNativeSeparators(archive), why);
        zip_discard(za);
        m->index.clear();
        m->sizes.clear();
        m->names.clear();
        return false;
    };
    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0)
        return refuse(QStringLiteral("its directory cannot be read"));
    if (count > limits.maxMembers)
        return refuse(QStringLiteral("it holds more than %1 members").arg(limits.maxMembers));
    // Only the directory is read here: a member is inflated when it is asked for, and then no
    // further than the size the directory gives it. Those sizes are checked against the limits
    // and against the archive's own size, so what any later read can produce is bounded now.
    const qint64 archiveBytes = std::max<qint64>(QFileInfo(archive).size(), 1);
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) < 0)
            return refuse(QStringLiteral("a member cannot be read"));
        const char* rawName = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = ZipNameOf(QString::fromUtf8(rawName ? rawName : ""));
        const QString why = NameRefusal(name);
        if (!why.isEmpty())
            return refuse(why);
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return refuse(QStringLiteral("the member %1 is encrypted").arg(name));
        if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
            return refuse(QStringLiteral("the member %1 gives no size").arg(name));
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        bool folderEntry = name.endsWith(QLatin1Char('/'));
        if (zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX) {
            const mode_t mode = mode_t(attributes >> 16);
            const mode_t kind = mode & S_IFMT;
            if (kind == S_IFDIR)
                folderEntry = true;
            else if (kind != 0 && kind != S_IFREG)
                return refuse(QStringLiteral("the member %1 is a link or another special entry").arg(name));
        }
        if (folderEntry) {
            if (st.size != 0)
                return refuse(QStringLiteral("the folder entry %1 holds data").arg(name));
            continue;
        }
        // Members are found whatever their letter case: two that differ in nothing else are one.
        if (const auto earlier = m->index.constFind(name.toCaseFolded()); earlier != m->index.cend()) {
            const QString first = m->spelled.value(*earlier);
            if (first == name)
                return refuse(QStringLiteral("the member %1 is there twice").arg(name));
            return refuse(QStringLiteral("the members %1 and %2 differ only in letter case, and the import takes "
                                         "them for one")
                              .arg(first, name));
        }
        const qint64 size = st.size > zip_uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                                         : qint64(st.size);
        const qint64 stored = qint64(std::min<zip_uint64_t>(st.comp_size, zip_uint64_t(archiveBytes)));
        if (size > limits.maxMemberBytes)
            return refuse(QStringLiteral("the member %1 is larger than %2 bytes").arg(name).arg(limits.maxMemberBytes));
        if (size > kZipRatioFloor && size / limits.maxRatio > std::max<qint64>(stored, 1))
            return refuse(QStringLiteral("the member %1 is compressed more than %2 to 1").arg(name).arg(limits.maxRatio));
        total += size;
        if (total > limits.maxTotalBytes)
            return refuse(QStringLiteral("its members hold more than %1 bytes").arg(limits.maxTotalBytes));
        m->index.insert(name.toCaseFolded(), i);
        m->sizes.insert(i, size);
        m->spelled.insert(i, name);
        m->names << name;
    }
    // Small members escape the ratio of each: many of them together do not.
    if (total > kZipRatioFloor && total / limits.maxTotalRatio > archiveBytes)
        return refuse(QStringLiteral("its members expand to more than %1 times its size").arg(limits.maxTotalRatio));
    m->za = za;
    m->archiveBytes = archiveBytes;
    m_path = archive;
    return true;
}

QStringList Reader::Members() const
{
    return m->names;
}

int Reader::Count(const QString& name) const
{
    return m->za && m->index.contains(ZipNameOf(name).toCaseFolded()) ? 1 : 0;
}

bool Reader::charge(qint64 size, const QString& name, QString& error)
{
    // The directory's limits bound each member once; a member read or used again counts again,
    // so rows that all name one member cannot multiply it past what the archive may hold.
    const qint64 after = m->delivered + size;
    if (after > m_limits.maxTotalBytes ||
        (after > kZipRatioFloor && after / m_limits.maxTotalRatio > m->archiveBytes)) {
        error = QStringLiteral("The archive's members, as often as the file uses them, expand to more than %1 times "
                               "its size (at %2).")
                    .arg(m_limits.maxTotalRatio)
                    .arg(name);
        return false;
    }
    m->delivered = after;
    return true;
}

bool Reader::CountUse(const QString& name, QString& error)
{
    error.clear();
    const QString key = ZipNameOf(name);
    if (!m->za || !m->index.contains(key.toCaseFolded())) {
        error = QStringLiteral("The archive holds no member %1.").arg(key);
        return false;
    }
    return charge(m->sizes.value(m->index.value(key.toCaseFolded())), key, error);
}

QString Reader::Spelling(const QString& name) const
{
    const QString key = ZipNameOf(name);
    const auto at = m->index.constFind(key.toCaseFolded());
    return at == m->index.cend() ? QString() : m->spelled.value(*at);
}

bool Reader::inflate(qint64 index, const QString& name, qint64 cap,
                     const std::function<bool(const char*, qint64)>& sink, QString& error, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    m_canceled = false;
    const qint64 size = m->sizes.value(index);
    if (size > cap) {
        if (tooLarge)
            *tooLarge = true;
        error = QStringLiteral("%1 is larger than %2 bytes.").arg(name).arg(cap);
        return false;
    }
    if (!charge(size, name, error))
        return false;
    zip_file_t* zf = zip_fopen_index(m->za, zip_uint64_t(index), 0);
    if (!zf) {
        // The library tells a place past the file's end, where the directory says the member
        // starts, by the call that failed ("invalid argument", a seek): the file is damaged.
        const int code = zip_error_code_zip(zip_get_error(m->za));
        const QString why = code == ZIP_ER_INVAL || code == ZIP_ER_SEEK || code == ZIP_ER_EOF
                                ? QStringLiteral("the archive's directory places it where the file holds no member "
                                                 "(the file is damaged)")
                                : ZipLibError(m->za);
        error = QStringLiteral("%1 cannot be read: %2").arg(name, why);
        return false;
    }
    constexpr qint64 kProgressStep = qint64(1) << 20;
    std::vector<char> buffer(1 << 16);
    qint64 done = 0, told = 0;
    const auto stop = [&] { return m_progress && (m_canceled = m_progress(name, done, size)); };
    bool ok = !stop();
    for (; ok;) {
        const zip_int64_t n = zip_fread(zf, buffer.data(), buffer.size());
        if (n == 0)
            break;
        // A member that inflates beyond the size its directory entry gives is damaged or lies.
        if (n < 0 || done + n > size) {
            ok = false;
            error = QStringLiteral("%1 is damaged.").arg(name);
            break;
        }
        done += n;
        if (!sink(buffer.data(), n)) {
            ok = false;
            break;
        }
        if (done - told >= kProgressStep) {
            told = done;
            ok = !stop();
        }
    }
    if (ok && done != size) {
        ok = false;
        error = QStringLiteral("%1 is damaged.").arg(name);
    }
    if (ok && told != done)
        ok = !stop();
    if (m_canceled)
        error = QStringLiteral("Reading %1 was cancelled.").arg(name);
    zip_fclose(zf);
    return ok;
}

bool Reader::extractIndex(qint64 index, const QString& relative, const QString& folder, QString& error)
{
    const QString target = ZipTargetInside(folder, relative);
    if (target.isEmpty()) {
        error = QStringLiteral("%1 would be written outside %2.").arg(relative, QDir::toNativeSeparators(folder));
        return false;
    }
    const QFileInfo targetInfo(target);
    if (!QDir().mkpath(targetInfo.absolutePath())) {
        error = QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(targetInfo.absolutePath()));
        return false;
    }
    // A link planted in the folder must not carry the file elsewhere.
    const QString canonicalRoot = QFileInfo(folder).canonicalFilePath();
    const QString canonicalParent = QFileInfo(targetInfo.absolutePath()).canonicalFilePath();
    if (canonicalRoot.isEmpty() ||
        (canonicalParent != canonicalRoot && !canonicalParent.startsWith(canonicalRoot + QLatin1Char('/'))) ||
        targetInfo.isSymLink() || (targetInfo.exists() && !targetInfo.isFile())) {
        error = QStringLiteral("%1 would be written outside %2.").arg(relative, QDir::toNativeSeparators(folder));
        return false;
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(target), out.errorString());
        return false;
    }
    const bool ok = inflate(index, relative, m_limits.maxMemberBytes, [&](const char* bytes, qint64 n) {
        if (out.write(bytes, n) == n)
            return true;
        error = QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(target), out.errorString());
        return false;
    }, error, nullptr);
    out.close();
    if (!ok)
        out.remove();
    return ok;
}

bool Reader::Extract(const QString& name, const QString& folder, bool flat, QString& error)
{
    error.clear();
    const QString key = ZipNameOf(name);
    if (!m->za || !m->index.contains(key.toCaseFolded())) {
        error = QStringLiteral("The archive holds no member %1.").arg(key);
        return false;
    }
    const qint64 i = m->index.value(key.toCaseFolded());
    // The file takes the archive's spelling, whichever spelling asked for it.
    const QString spelled = m->spelled.value(i);
    const QString relative = flat ? spelled.section(QLatin1Char('/'), -1) : spelled;
    return extractIndex(i, relative, folder, error);
}

bool Reader::ExtractAs(const QString& name, const QString& folder, const QString& fileName, QString& error)
{
    error.clear();
    const QString key = ZipNameOf(name);
    if (!m->za || !m->index.contains(key.toCaseFolded())) {
        error = QStringLiteral("The archive holds no member %1.").arg(key);
        return false;
    }
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName == QLatin1String(".") || fileName == QLatin1String("..")) {
        error = QStringLiteral("%1 is not a bare file name.").arg(fileName);
        return false;
    }
    return extractIndex(m->index.value(key.toCaseFolded()), fileName, folder, error);
}

bool Reader::Read(const QString& name, qint64 maxBytes, QByteArray& out, QString& error, bool* tooLarge)
{
    out.clear();
    error.clear();
    if (tooLarge)
        *tooLarge = false;
    const QString key = ZipNameOf(name);
    if (!m->za || !m->index.contains(key.toCaseFolded())) {
        error = QStringLiteral("The archive holds no member %1.").arg(key);
        return false;
    }
    const qint64 index = m->index.value(key.toCaseFolded());
    const bool ok = inflate(index, key, std::min(maxBytes, m_limits.maxMemberBytes), [&](const char* bytes, qint64 n) {
        out.append(bytes, qsizetype(n));
        return true;
    }, error, tooLarge);
    if (!ok)
        out.clear();
    return ok;
}

}  // namespace ziparchive
