// The zip layer: packing a folder as the exchange file needs it, and refusing hostile archives
// before anything is extracted. The hostile archives are made here with libzip itself.
#include "platform/zip/ZipArchive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

#include <functional>
#include <limits>

namespace {

// Makes the missing parent folders and replaces an existing file. It has to return void because
// ASSERT_TRUE leaves the function with a bare return; a failure here therefore ends this helper
// and not the test that called it.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives the same empty array as an empty file, so compare the result
// with content that is not empty.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An archive with members made by `fill`, which adds them through libzip.
QString MakeArchive(const QString& path, const std::function<void(zip_t*)>& fill)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(za, nullptr);
    fill(za);
    // libzip reads the sources and writes the archive in zip_close, not when a member is added.
    // The handle stays valid if the close fails, so the message can still be taken from it; on
    // success that part is not evaluated.
    EXPECT_EQ(zip_close(za), 0) << zip_strerror(za);
    return path;
}

zip_int64_t AddBytes(zip_t* za, const char* name, const QByteArray& bytes)
{
    // libzip keeps the buffer until zip_close; the copy lives as long as the archive is open.
    static std::vector<QByteArray> keep;
    // When the vector grows it moves the QByteArray objects but not the bytes they point to, so
    // the pointers given to libzip for earlier members stay valid.
    keep.push_back(bytes);
    // The last argument 0 tells libzip not to free the buffer, which belongs to the kept copy.
    zip_source_t* src = zip_source_buffer(za, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
    // The result is the new member's index, needed by the cases that set its attributes or
    // encryption afterwards; it is negative on failure.
    return zip_file_add(za, name, src, ZIP_FL_ENC_UTF_8);
}

}  // namespace

TEST(ZipArchive, PacksAFolderWithTheReadMeFirstAndExtractsByExactName)
{
    QTemporaryDir dir;
    const QString work = dir.filePath("work");
    WriteFile(work + "/export.xml", "<KAVLO/>");
    WriteFile(work + "/ReadMe.txt", "UNCLASSIFIED\r\n");
    // The file names hold characters that a pattern match would interpret, which the counts
    // further down depend on.
    WriteFile(work + "/Attachments/7/plan [1].txt", "plan");
    WriteFile(work + "/Icons/a*.bmp", "icon");
    // An empty folder leaves no trace in the archive: the four members counted below are the four
    // files.
    QDir().mkpath(work + "/Empty");
    const QString archive = dir.filePath("out.kvl");
    QString error;
    ASSERT_TRUE(ziparchive::PackFolder(work, archive, {"ReadMe.txt"}, error)) << error.toStdString();

    ziparchive::Reader reader;
    ASSERT_TRUE(reader.Open(archive, error)) << error.toStdString();
    const QStringList members = reader.Members();
    ASSERT_FALSE(members.isEmpty());
    EXPECT_EQ(members.first(), "ReadMe.txt");
    EXPECT_TRUE(members.contains("Attachments/7/plan [1].txt"));
    for (const QString& m : members)
        EXPECT_FALSE(m.endsWith('/')) << "no folder entries: " << m.toStdString();
    EXPECT_EQ(members.size(), 4);

    // Names are never patterns: "*" and "[1]" match only themselves.
    EXPECT_EQ(reader.Count("Icons/a*.bmp"), 1);
    EXPECT_EQ(reader.Count("Icons/*.bmp"), 0);
    // A name asked for with backslashes finds the member stored with forward slashes.
    EXPECT_EQ(reader.Count("Attachments\\7\\plan [1].txt"), 1);
    EXPECT_EQ(reader.Count("Attachments/7/plan 1.txt"), 0);

    const QString flat = dir.filePath("flat");
    QDir().mkpath(flat);
    // With true the file lands directly in the target under the last part of its name; with false,
    // as below, the member's folders are rebuilt under the target.
    ASSERT_TRUE(reader.Extract("Attachments/7/plan [1].txt", flat, true, error)) << error.toStdString();
    EXPECT_EQ(ReadFile(flat + "/plan [1].txt"), "plan");
    const QString below = dir.filePath("below");
    QDir().mkpath(below);
    ASSERT_TRUE(reader.Extract("Attachments/7/plan [1].txt", below, false, error)) << error.toStdString();
    EXPECT_EQ(ReadFile(below + "/Attachments/7/plan [1].txt"), "plan");
    EXPECT_FALSE(reader.Extract("export.xsd", below, true, error));
}

// The level asked for is the one the files are deflated at (the first member's local header
// names its class: bits 1 and 2 of its flags), and every level reads back the same bytes; a file
// that does not shrink is stored.
TEST(ZipArchive, PacksAtTheLevelAskedForAndEveryLevelReadsBack)
{
    QTemporaryDir dir;
    const QString work = dir.filePath("work");
    QByteArray text;
    // The numbers start 0, 7919, 15838 and vary from record to record, so the text compresses well
    // but leaves the levels something to differ in. The largest product, 19999 * 7919, is about
    // 158 million and fits an int.
    for (int i = 0; i < 20000; ++i)
        text += "<Rec_Stations><StationID>" + QByteArray::number(i * 7919 % 100003) + "</StationID></Rec_Stations>\r\n";
    WriteFile(work + "/export.xml", text);
    QByteArray noise;
    quint32 x = 2463534242u;
    for (int i = 0; i < 100000; ++i) {
        // A xorshift generator with a fixed start value: the bytes have no pattern deflate can
        // use, yet are the same on each run.
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        noise += char(x & 0xff);
    }
    const QList<std::pair<QString, QByteArray>> members{
        {"export.xml", text}, {"tiny.txt", "PLANTEXT42"}, {"noise.bin", noise}, {"empty.txt", QByteArray()}};
    for (const auto& [member, bytes] : members)
        WriteFile(work + "/" + member, bytes);
    // The cases must stay in order of rising level, because each archive's size is compared with
    // the one before it.
    const struct {
        int level;
        int flags;  // bits 1-2 of the general purpose flags: 0 normal, 1 maximum, 2 fast
    } cases[] = {{1, 2}, {ziparchive::kDefaultPackLevel, 0}, {9, 1}};
    // The largest possible value lets the first archive pass the size comparison.
    qint64 previous = std::numeric_limits<qint64>::max();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const QString archive = dir.filePath(QStringLiteral("level%1.zip").arg(c.level));
        QString error;
        // Naming export.xml as the first member puts its local header at the start of the file,
        // where the fixed offsets below expect it. The empty braces stand for no progress
        // callback.
        ASSERT_TRUE(ziparchive::PackFolder(work, archive, {"export.xml"}, error, {}, c.level)) << error.toStdString();
        const QByteArray bytes = ReadFile(archive);
        // The fixed part of a local header is 30 bytes long, so the offsets read below exist.
        ASSERT_GT(bytes.size(), 30);
        ASSERT_EQ(bytes.left(4), QByteArray("PK\x03\x04", 4));
        // The flags start at offset 6, low byte first. Shifting by one and masking with 3 leaves
        // bits 1 and 2: level 9 sets bit 1 and gives 1, level 1 sets bit 2 and gives 2.
        EXPECT_EQ((static_cast<unsigned char>(bytes[6]) >> 1) & 3, c.flags);
        // The compression method is at offset 8, where 8 means deflate and 0 means stored.
        EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 8) << "deflated";
        EXPECT_LE(bytes.size(), previous) << "a higher level is never larger here";
        previous = bytes.size();
        ziparchive::Reader reader;
        ASSERT_TRUE(reader.Open(archive, error)) << error.toStdString();
        for (const auto& [member, bytes] : members) {
            QByteArray back;
            // The cap is exactly the member's size, so reading up to the limit has to succeed,
            // even with a cap of 0 for the empty file. The name bytes here hides the archive's
            // bytes from the outer scope.
            ASSERT_TRUE(reader.Read(member, bytes.size(), back, error)) << error.toStdString();
            EXPECT_EQ(back, bytes);
        }
        // What does not shrink is stored as it is, at every level.
        int code = 0;
        // The reader's interface used here gives back content and not the method, so the archive
        // is opened with libzip directly.
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
        ASSERT_NE(za, nullptr);
        // Ten bytes of text without repeats, random bytes and an empty file gain nothing from
        // deflate.
        for (const auto& [member, method] : {std::pair{"export.xml", ZIP_CM_DEFLATE}, std::pair{"tiny.txt", ZIP_CM_STORE},
                                             std::pair{"noise.bin", ZIP_CM_STORE}, std::pair{"empty.txt", ZIP_CM_STORE}}) {
            SCOPED_TRACE(member);
            zip_stat_t st;
            ASSERT_EQ(zip_stat(za, member, 0, &st), 0);
            EXPECT_EQ(st.comp_method, method);
        }
        // Closes the handle without writing anything back to the archive.
        zip_discard(za);
    }
}

TEST(ZipArchive, PackingTellsHowManyOfTheFilesBytesAreDone)
{
    QTemporaryDir dir;
    const QString work = dir.filePath("work");
    WriteFile(work + "/export.xml", QByteArray(300000, 'x'));
    WriteFile(work + "/Attachments/1/big.bin", QByteArray(700000, 'y'));
    QList<QPair<qint64, qint64>> heard;
    QString error;
    ASSERT_TRUE(ziparchive::PackFolder(work, dir.filePath("out.kvl"), {}, error,
                                       [&heard](qint64 done, qint64 total) { heard.append({done, total}); }))
        << error.toStdString();
    ASSERT_FALSE(heard.isEmpty());
    for (int i = 0; i < heard.size(); ++i) {
        // The total is the sum of the file sizes before compression, 300000 + 700000, and is
        // already known at the first call. Counting packed bytes would give far less, since both
        // files are one repeated letter.
        EXPECT_EQ(heard[i].second, 1000000);
        if (i > 0) {
            // Repeating a value is allowed, going back is not, and the count runs on across the
            // files without starting again.
            EXPECT_GE(heard[i].first, heard[i - 1].first);
        }
    }
    EXPECT_EQ(heard.last().first, 1000000) << "the last word is: all of it";
}

TEST(ZipArchive, RefusesHostileArchivesBeforeExtractingAnything)
{
    QTemporaryDir dir;
    // Four MiB of zeros deflate to a few KiB, a ratio of roughly a thousand to one. That breaks
    // the ratio limit of 100, and the unpacked size breaks the total limit of 1 MiB.
    const QByteArray zeros(4 << 20, '\0');
    struct Case {
        const char* what;
        std::function<void(zip_t*)> fill;
        // A case with empty braces here runs under the default limits; the three named sets each
        // tighten a single limit, so that the refusal comes from that one.
        ziparchive::Limits limits;
    };
    ziparchive::Limits tight;
    tight.maxRatio = 100;
    ziparchive::Limits small;
    small.maxTotalBytes = 1 << 20;
    ziparchive::Limits few;
    few.maxMembers = 2;
    const std::vector<Case> cases{
        {"parent part", [](zip_t* za) { AddBytes(za, "ok.txt", "x"); AddBytes(za, "a/../../evil.txt", "x"); }, {}},
        {"backslash parent", [](zip_t* za) { AddBytes(za, "..\\evil.txt", "x"); }, {}},
        {"absolute", [](zip_t* za) { AddBytes(za, "/tmp/evil.txt", "x"); }, {}},
        {"drive letter", [](zip_t* za) { AddBytes(za, "C:evil.txt", "x"); }, {}},
        {"link",
         [](zip_t* za) {
             // In a Unix archive a symbolic link is a member whose content is the path it points
             // to.
             const zip_int64_t i = AddBytes(za, "export.xml", "/etc/passwd");
             // The Unix file mode sits in the upper 16 bits of the external attributes, hence the
             // shift; the file type bits in it are what make the member a link.
             zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
         },
         {}},
        {"encrypted",
         [](zip_t* za) {
             const zip_int64_t i = AddBytes(za, "export.xml", "<KAVLO/>");
             // The member's name and content are harmless, so the encryption alone has to cause
             // the refusal.
             zip_file_set_encryption(za, zip_uint64_t(i), ZIP_EM_AES_256, "secret");
         },
         {}},
        {"ratio bomb", [&zeros](zip_t* za) { AddBytes(za, "export.xml", zeros); }, tight},
        {"total size", [&zeros](zip_t* za) { AddBytes(za, "export.xml", zeros); }, small},
        {"member count",
         [](zip_t* za) { AddBytes(za, "a", "1"); AddBytes(za, "b", "2"); AddBytes(za, "c", "3"); }, few},
        // Each below the size from which a member's own ratio counts; together 10 MiB from a
        // file of a few KiB.
        {"many small members",
         [](zip_t* za) {
             // Forty members of 256 KiB make 10 MiB. The array is gone when this function returns,
             // but AddBytes has kept a copy that shares its data until the archive is closed.
             const QByteArray quarter(256 << 10, '\0');
             for (int i = 0; i < 40; ++i)
                 AddBytes(za, QStringLiteral("Attachments/%1/a.txt").arg(i).toUtf8().constData(), quarter);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = MakeArchive(dir.filePath(QString("%1.zip").arg(c.what)), c.fill);
        ziparchive::Reader reader;
        QString error;
        // The refusal comes from Open, before a member is asked for, and its text must contain the
        // word "refused", unlike the messages for damaged files.
        EXPECT_FALSE(reader.Open(archive, error, c.limits));
        EXPECT_TRUE(error.contains("refused")) << error.toStdString();
        // A refused archive leaves the reader with no members, so a caller that overlooked the
        // failure has nothing to extract.
        EXPECT_TRUE(reader.Members().isEmpty());
        const QString target = dir.filePath("target");
        QDir().mkpath(target);
        EXPECT_FALSE(reader.Extract("export.xml", target, true, error));
        // The target folder is shared by all the cases, so a file left by one would show up in the
        // next ones too.
        EXPECT_TRUE(QDir(target).isEmpty());
    }
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).absoluteFilePath("../evil.txt")));
}

TEST(ZipArchive, DoesNotWriteThroughALinkPlantedInTheFolder)
{
    QTemporaryDir dir;
    const QString archive = MakeArchive(dir.filePath("a.zip"), [](zip_t* za) { AddBytes(za, "Icons/x.bmp", "x"); });
    const QString target = dir.filePath("target");
    const QString elsewhere = dir.filePath("elsewhere");
    QDir().mkpath(target);
    QDir().mkpath(elsewhere);
    // The link stands where the member's folder would be made: followed, Icons/x.bmp would end up
    // in the other folder, outside the target.
    ASSERT_TRUE(QFile::link(elsewhere, target + "/Icons"));
    ziparchive::Reader reader;
    QString error;
    // The archive itself is in order and opens; it is the state of the target folder that stops
    // the extraction.
    ASSERT_TRUE(reader.Open(archive, error));
    EXPECT_FALSE(reader.Extract("Icons/x.bmp", target, false, error));
    EXPECT_FALSE(QFile::exists(elsewhere + "/x.bmp"));
}

TEST(ZipArchive, ReadsAMemberNoFurtherThanTheCap)
{
    QTemporaryDir dir;
    // Two members of 200 KiB each that compress well; the reader stops at the cap.
    const QString archive = MakeArchive(dir.filePath("a.zip"), [](zip_t* za) {
        AddBytes(za, "small.gml", "<gml:Point/>");
        AddBytes(za, "big.gml", QByteArray(200 << 10, 'x'));
    });
    ziparchive::Reader reader;
    QString error;
    ASSERT_TRUE(reader.Open(archive, error)) << error.toStdString();
    QByteArray out;
    // Starts as true to show that a successful read sets it to false.
    bool tooLarge = true;
    EXPECT_TRUE(reader.Read("small.gml", 1000, out, error, &tooLarge));
    EXPECT_EQ(out, "<gml:Point/>");
    EXPECT_FALSE(tooLarge);
    // The cap is 102400 bytes against a member of 204800, and the message names the cap.
    EXPECT_FALSE(reader.Read("big.gml", 100 << 10, out, error, &tooLarge));
    EXPECT_TRUE(tooLarge);
    // The array still held the text of the read before, so a failed read clears it and does not
    // leave old or partial content.
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(error.contains("larger than 102400 bytes")) << error.toStdString();
    // A member of exactly the cap's size is read in full; the limit is inclusive. The flag's
    // pointer can be left out.
    EXPECT_TRUE(reader.Read("big.gml", 200 << 10, out, error));
    EXPECT_EQ(out.size(), 200 << 10);
    // A missing member also fails but resets the flag, so a caller can tell it from one that is
    // too large.
    EXPECT_FALSE(reader.Read("none.gml", 1000, out, error, &tooLarge));
    EXPECT_FALSE(tooLarge);
}

namespace {

// The archive's bytes with every occurrence of `from` replaced by `to` (both the member's local
// header and its directory entry carry its CRC and sizes).
void Patch(const QString& archive, const QByteArray& from, const QByteArray& to)
{
    QFile f(archive);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Fewer than two matches would mean that one of the two records was not found and the archive
    // would be changed in one place or not at all.
    ASSERT_GE(bytes.count(from), 2);
    // The replacement must be as long as the original. The offsets in the archive would no longer
    // fit otherwise, and a shorter result would leave old bytes at the end, since the file is not
    // truncated.
    bytes.replace(from, to);
    // Reading has moved the position to the end; without going back, the changed copy would be
    // appended.
    f.seek(0);
    f.write(bytes);
}

// Zip stores its numbers lowest byte first: 0x12345 becomes 45 23 01 00.
QByteArray LittleEndian(quint32 v)
{
    const char bytes[] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    // The length is given because the bytes may include zeros, as in 64 00 00 00 for 100, which
    // would end a C string.
    return QByteArray(bytes, 4);
}

}  // namespace

TEST(ZipArchive, OpensByItsDirectoryAndInflatesAMemberOnlyAsFarAsItsSize)
{
    QTemporaryDir dir;
    // 0x12345 bytes, a size whose bytes are easy to find.
    const QByteArray lie(0x12345, 'y');
    const QString archive = MakeArchive(dir.filePath("a.zip"), [&](zip_t* za) {
        AddBytes(za, "export.xml", "<KAVLO/>");
        AddBytes(za, "broken.txt", "the bytes whose CRC is spoilt");
        AddBytes(za, "lie.txt", lie);
    });
    quint32 crc = 0;
    {
        // Reads the checksum that libzip stored, and closes the archive before its bytes are
        // patched.
        int code = 0;
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
        ASSERT_NE(za, nullptr);
        zip_stat_t st;
        ASSERT_EQ(zip_stat(za, "broken.txt", 0, &st), 0);
        crc = st.crc;
        zip_discard(za);
    }
    // Flipping the lowest bit is enough for a mismatch, while the member's data and sizes stay
    // intact.
    Patch(archive, LittleEndian(crc), LittleEndian(crc ^ 1));
    // The directory says 100 bytes; the data inflates to far more.
    Patch(archive, LittleEndian(0x12345), LittleEndian(100));

    // Nothing is inflated on opening: the damaged members do not stop the good one.
    ziparchive::Reader reader;
    QString error;
    ASSERT_TRUE(reader.Open(archive, error)) << error.toStdString();
    QStringList told;
    // The callback's result decides whether the read goes on: false continues, true stops it.
    reader.SetProgress([&](const QString& member, qint64 done, qint64 total) {
        told << QStringLiteral("%1 %2/%3").arg(member).arg(done).arg(total);
        return false;
    });
    QByteArray out;
    EXPECT_TRUE(reader.Read("export.xml", 1000, out, error)) << error.toStdString();
    EXPECT_EQ(out, "<KAVLO/>");
    // The content is 8 bytes long. The first call comes before any byte is read and the last one
    // when all are, so even a tiny member is reported twice.
    EXPECT_EQ(told, QStringList({"export.xml 0/8", "export.xml 8/8"}));

    const QString target = dir.filePath("target");
    QDir().mkpath(target);
    for (const char* member : {"broken.txt", "lie.txt"}) {
        SCOPED_TRACE(member);
        // The cap of 1 MiB is above both the real and the stated sizes, so the failure comes from
        // the damage and not from the cap.
        EXPECT_FALSE(reader.Read(member, 1 << 20, out, error));
        EXPECT_TRUE(error.contains("damaged")) << error.toStdString();
        EXPECT_TRUE(out.isEmpty());
        EXPECT_FALSE(reader.Extract(member, target, true, error));
        EXPECT_TRUE(error.contains("damaged")) << error.toStdString();
        // A failed extraction leaves no file behind, not even a partial one, although the damage
        // may show up only while the data is being inflated.
        EXPECT_TRUE(QDir(target).isEmpty());
    }

    // The progress may stop a read: nothing comes of it.
    reader.SetProgress([](const QString&, qint64, qint64) { return true; });
    // This member was read without trouble above, so the callback alone makes the extraction fail.
    EXPECT_FALSE(reader.Extract("export.xml", target, true, error));
    // Canceled lets a caller tell a stop by the user from a damaged member, as both return false.
    EXPECT_TRUE(reader.Canceled());
    EXPECT_TRUE(error.contains("cancelled")) << error.toStdString();
    EXPECT_TRUE(QDir(target).isEmpty());
}

// Archives that are there but cannot be opened are told by what is wrong with them, never as a
// file that does not exist; two members that differ only in letter case are told as such.
TEST(ZipArchive, AnArchiveThatCannotBeOpenedIsToldByWhatIsWrongWithIt)
{
    QTemporaryDir dir;
    const QString good = MakeArchive(dir.filePath("good.zip"), [](zip_t* za) { AddBytes(za, "export.xml", "<KAVLO/>"); });
    const QByteArray bytes = ReadFile(good);
    // These four bytes open an entry of the central directory. The archive has a single member, so
    // the first match is its entry, and a local header must come before it.
    const qsizetype entry = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(entry, 0);
    struct Case {
        const char* what;
        // Counted from the start of the entry: compressed size at 20, uncompressed size at 24 and
        // the offset of the local header at 42, four bytes each.
        int at;   // the field of the directory entry made the large-archive marker
    } cases[] = {{"compressed size", 20}, {"size", 24}, {"place", 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray damaged = bytes;
        // Four FF bytes in one of these fields mean that the real value stands in a zip64 extra
        // field. This entry has none, so the value cannot be found and Open fails.
        damaged.replace(entry + c.at, 4, QByteArray(4, '\xFF'));
        const QString path = dir.filePath(QString("%1.zip").arg(c.what));
        WriteFile(path, damaged);
        ziparchive::Reader reader;
        QString error;
        EXPECT_FALSE(reader.Open(path, error));
        EXPECT_TRUE(error.contains("is not a readable zip archive: its directory gives a member's size or place as "
                                   "held in an extra field that the member lacks (the file is damaged)"))
            << error.toStdString();
    }
    {
        // The directory places the member past the file's end: it opens, and its read says so.
        QByteArray damaged = bytes;
        // Read lowest byte first this is 0x100000, an offset of 1 MiB in a file of a few hundred
        // bytes at most.
        damaged.replace(entry + 42, 4, QByteArray("\x00\x00\x10\x00", 4));
        const QString path = dir.filePath("placed beyond the end.zip");
        WriteFile(path, damaged);
        ziparchive::Reader reader;
        QString error;
        QByteArray out;
        // Open goes by the directory and does not visit the members, so a wrong place shows up at
        // the first read.
        ASSERT_TRUE(reader.Open(path, error)) << error.toStdString();
        EXPECT_FALSE(reader.Read("export.xml", 1000, out, error));
        EXPECT_TRUE(error.contains("the archive's directory places it where the file holds no member (the file is "
                                   "damaged)"))
            << error.toStdString();
    }
    ziparchive::Reader reader;
    QString error;
    // Here the file really is absent, the one case that is reported as such.
    EXPECT_FALSE(reader.Open(dir.filePath("missing.zip"), error));
    EXPECT_TRUE(error.endsWith("No such file")) << error.toStdString();

    const QString cased = MakeArchive(dir.filePath("cased.zip"), [](zip_t* za) {
        AddBytes(za, "Attachments/1/pathprofiles.txt", "one");
        AddBytes(za, "Attachments/1/PathProfiles.txt", "other");
    });
    // The names clash under the import's comparison without regard to case, so the whole archive
    // is turned down and neither member is preferred. The message names both, in the order in
    // which they were added.
    EXPECT_FALSE(reader.Open(cased, error));
    EXPECT_TRUE(error.endsWith("the members Attachments/1/pathprofiles.txt and Attachments/1/PathProfiles.txt differ "
                               "only in letter case, and the import takes them for one."))
        << error.toStdString();
}
