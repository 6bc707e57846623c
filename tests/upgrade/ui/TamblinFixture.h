#pragma once
// Two KAVLO installations side by side for the upgrade wizard's tests, each a program folder with
// KAVLO.ini naming its data folder: an old one on the demo records and a new one on the empty
// template, the wizard's query files in the new program folder's "Tamblin". The programs are the
// built kavlo or a stand-in script; every started program uses a private runtime folder, so a
// KAVLO the user runs does not count.
#include "../../shell/ui/ShellUiFixture.h"
#include "TestPaths.h"
#include "platform/core/ProgramVersionMark.h"
#include "shell/StartupLogic.h"
#include "shared/DialogScripted.h"
#include "upgrade/TamblinWizard.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

// Every file under the folders with its content's hash (links by their target): what a refused
// run must leave as it was.
inline QMap<QString, QByteArray> TamblinTreeState(const QStringList& folders)
{
    QMap<QString, QByteArray> state;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            if (info.isSymLink()) {
                state[info.filePath()] = "link " + info.symLinkTarget().toUtf8();
            } else if (info.isFile()) {
                QFile f(info.filePath());
                state[info.filePath()] = f.open(QIODevice::ReadOnly)
                                             ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                             : QByteArray("unreadable");
            } else {
                state[info.filePath()] = "folder";
            }
        }
    }
    return state;
}

class TamblinFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Names with blanks, a run of two included: they must reach KAVLO whole.
        oldProgram = tmp.filePath("old kavlo");
        oldData = tmp.filePath("old  data");
        newProgram = tmp.filePath("new kavlo");
        newData = tmp.filePath("new data");
        tamblinFolder = newProgram + "/Tamblin";
        runtime = tmp.filePath("runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        ASSERT_TRUE(MakeDemoFolder(oldData, "[Startup]\nCompactDb=True\nShowDisclaimer=False\n")) << "build kavlo_databases";
        ASSERT_TRUE(MakeDemoFolder(newData, "[Startup]\nShowDisclaimer=False\n"));
        QFile::remove(newData + "/KAVLO.mdb");
        ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + "/data/Kavlo_Empty.mdb", newData + "/KAVLO.mdb"));
        // The import builds its database from the empty template, as in a real data folder.
        for (const QString& data : {oldData, newData})
            ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + "/data/Kavlo_Empty.mdb", data + "/Kavlo_Empty.mdb"));
        for (const auto& [program, data] : {std::pair{oldProgram, oldData}, std::pair{newProgram, newData}}) {
            QDir().mkpath(program);
            WriteTamblinFile(program + "/KAVLO.ini", "[Startup]\nDataPath=" + data.toUtf8() + "\n");
        }
        QDir().mkpath(tamblinFolder);
        const QString queries = testsupport::SourceDir() + "/data/tamblin";
        for (const QString& name : QDir(queries).entryList({"*.txt"}, QDir::Files))
            QFile::copy(queries + "/" + name, tamblinFolder + "/" + name);
    }
    void TearDown() override
    {
        if (savedRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    static void WriteTamblinFile(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    static QByteArray ReadTamblinFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The built kavlo as the program of both installations (a hard link where it can be, a copy
    // otherwise: the program finds its INI beside the path it was started by).
    bool PlaceRealPrograms()
    {
        const QString built = testsupport::BinaryDir() + "/src/app/kavlo";
        if (!QFileInfo(built).isFile())
            return false;
        for (const QString& program : {oldProgram, newProgram}) {
            const QString target = program + "/kavlo";
            QFile::remove(target);
            if (::link(QFile::encodeName(built).constData(), QFile::encodeName(target).constData()) != 0 &&
                !QFile::copy(built, target))
                return false;
        }
        return true;
    }

    // A stand-in kavlo: it logs its arguments (one line per run) and, as KAVLO does unattended,
    // exports on "/Q q /X file" and imports on "/L DARE file /N". How the export of a query
    // file goes is read from "modes" beside it: name=fail (exit 1, a reason on the error
    // output), name=nothing (exit 0, no file), name=broken (a file no import takes),
    // name=hang (it never ends by itself). An import writes "import-output" beside it, when there
    // is one, on its standard output.
    void PlaceStandIn(const QString& program, const QByteArray& versionMark = QByteArray())
    {
        QByteArray script = R"SH(#!/bin/sh
here=$(cd "$(dirname "$0")" && pwd)
q=; x=; file=; prev=
for a in "$@"; do
  case "$prev" in
    /Q) q=$a ;;
    /X) x=$a ;;
    /L) ;;
    *) case "$a" in /L|/Q|/X|/N) ;; *) file=$a ;; esac ;;
  esac
  prev=$a
done
printf '%s\n' "$*" >> "$here/calls.log"
if [ -n "$q" ]; then
  name=$(basename "$q")
  [ -f "$q" ] || { echo "The query file $q does not exist." >&2; exit 1; }
  mode=$(grep -F "$name=" "$here/modes" 2>/dev/null | head -n 1 | sed 's/.*=//')
  case "$mode" in
    fail) echo "Error exexuting query." >&2; exit 1 ;;
    nothing) exit 0 ;;
    broken) printf 'garbage' > "$x"; exit 0 ;;
    hang) exec sleep 60 ;;
  esac
  printf 'PK %s\n' "$name" > "$x"
  exit 0
fi
case "$(head -c 2 "$file")" in
  PK) cat "$file" >> "$here/imported.log"; [ -f "$here/import-output" ] && cat "$here/import-output"; exit 0 ;;
  *) echo "The file is no exchange file." >&2; exit 1 ;;
esac
exit 0
)SH";
        if (!versionMark.isEmpty())
            script += "\n" + versionMark + '\0' + "\n";
        WriteTamblinFile(program + "/kavlo", script);
        QFile::setPermissions(program + "/kavlo", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QStringList Lines(const QString& path) const
    {
        return QString::fromUtf8(ReadTamblinFile(path)).split('\n', Qt::SkipEmptyParts);
    }
    QString CompactDbOf(const QString& data) const
    {
        const QString ini = QString::fromUtf8(ReadTamblinFile(data + "/KAVLO.ini"));
        const qsizetype at = ini.indexOf("CompactDb=");
        return at < 0 ? QString() : ini.mid(at + 10).section('\n', 0, 0).trimmed();
    }
    // The wizard set up as the window leaves it for a run.
    void Prepare(TamblinWizard& w) const
    {
        w.oldPath = oldProgram;
        w.newPath = newProgram;
    }
    QStringList ShownTexts() const
    {
        QStringList list;
        for (const auto& r : dialogs.Shown())
            list << r.text;
        return list;
    }

    QTemporaryDir tmp;
    QString oldProgram, oldData, newProgram, newData, tamblinFolder, runtime;
    QByteArray savedRuntime;
    ScopedScriptedDialogs dialogs;
};
