#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QClipboard>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <vector>

#include "TestFiles.h"
#include "controls/AttachmentStore.h"
#include "controls/ui/ctlAttachment.h"
#include "platform/db/Connection.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "test_data_item_recorders.h"

namespace
{
void WriteFile(const QString& path, const QByteArray& data = "content")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class AttachmentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modKavloUtilities::SetDataPath(data.path());
        store = data.path() + "/Attachments/12/";
        QDir().mkpath(store);
        window = new QWidget;
        auto* lay = new QVBoxLayout(window);
        ctl = new ctlAttachment(window);
        lay->addWidget(ctl);
        window->resize(400, 60);
        RecordEvents(ctl, &log);
        ctl->setStorageFolder(store);
    }
    void TearDown() override { delete window; }
    QString Ini(const QString& section, const QString& key)
    {
        IniFile ini;
        ini.SectionName(section);
        return ini.ReadString(key, "<none>");
    }
    void SetIni(const QString& section, const QString& key, const QString& value)
    {
        IniFile ini;
        ini.SectionName(section);
        ini.WriteString(key, value);
    }

    QTemporaryDir data;
    QTemporaryDir outside;
    ServicesScope services;
    QString store;
    QWidget* window = nullptr;
    ctlAttachment* ctl = nullptr;
    QStringList log;
};

TEST_F(AttachmentTest, SettingTheValueLooksForTheFile)
{
    WriteFile(store + "report.txt");
    const struct { QString text; QString event; quint32 colour; bool view; } cases[] = {
        {"report.txt", "UserNoError", DataItemColor::Blue, true},
        {"", "UserError:", DataItemColor::Red, false},
        {"missing.txt", "UserError:", DataItemColor::Red, false},
        {"../Attachments/12/report.txt", "UserError:" + AttachmentStore::RefusalMessage("../Attachments/12/report.txt"),
         DataItemColor::Red, false},
        {store + "report.txt", "UserError:" + AttachmentStore::RefusalMessage(store + "report.txt"), DataItemColor::Red,
         false},
    };
    for (const auto& c : cases) {
        log.clear();
        ctl->setText(c.text);
        EXPECT_EQ(log, QStringList{c.event}) << c.text.toStdString();
        EXPECT_EQ(ctl->PaintedColor(), c.colour) << c.text.toStdString();
        EXPECT_EQ(ctl->ViewButton()->isEnabled(), c.view) << c.text.toStdString();
        EXPECT_EQ(ctl->ViewButton()->icon().isNull(), !c.view) << c.text.toStdString();
    }
    QString msg;
    ctl->setText("");
    EXPECT_TRUE(ctl->IsValid(msg));
}

TEST_F(AttachmentTest, AMissingFileIsTakenAtTheNextCommit)
{
    WriteFile(store + "a.txt");
    ctl->setText("a.txt");
    ctl->setText("missing.txt");
    EXPECT_EQ(ctl->CommittedText(), "a.txt");
    log.clear();
    EXPECT_EQ(ctl->Value().toString(), "missing.txt");
    EXPECT_EQ(log, QStringList{"UserChangedValue:a.txt>missing.txt"});
    EXPECT_EQ(ctl->PaintedColor(), DataItemColor::WindowText);
}

TEST_F(AttachmentTest, StorageFolderAndPlainNames)
{
    const struct { QString in; QString out; } folders[] = {{"  /x/y  ", "/x/y/"}, {"   ", ""}, {"/x/", "/x/"}};
    for (const auto& f : folders) {
        ctl->setStorageFolder(f.in);
        EXPECT_EQ(ctl->StorageFolder(), f.out);
    }
    const struct { QString name; bool plain; } names[] = {
        {"report.txt", true}, {"", false}, {"..", false}, {"../x", false}, {"a/b", false}, {"a\\b", false},
        {"C:x", false}, {"/etc/passwd", false}, {"x\ny", false}, {"with blank.doc", true},
    };
    for (const auto& n : names)
        EXPECT_EQ(AttachmentStore::IsPlainName(n.name), n.plain) << n.name.toStdString();
}

TEST_F(AttachmentTest, BrowseCopiesIntoTheStoreAndReplacesTheFormerFile)
{
    WriteFile(store + "old.txt");
    QFile::setPermissions(store + "old.txt", QFileDevice::ReadOwner);
    ctl->setText("old.txt");
    const QString source = outside.path() + "/new.pdf";
    WriteFile(source, "pdf");
    services.dialogs.AnswerFile(source);
    log.clear();
    ctl->Browse();
    EXPECT_EQ(services.dialogs.Shown().last().kind, "OpenFile");
    EXPECT_EQ(ctl->Text(), "new.pdf");
    EXPECT_TRUE(QFileInfo::exists(store + "new.pdf"));
    EXPECT_FALSE(QFileInfo(store + "new.pdf").permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFileInfo::exists(source));
    EXPECT_EQ(log, (QStringList{"UserNoError", "UserChangedValue:old.txt>new.pdf"}));
    EXPECT_TRUE(ctl->UserChanged());
    EXPECT_EQ(ctl->BrowseFolder(), outside.path() + "/");
    // The former file goes once the row is stored with the new one.
    EXPECT_TRUE(QFileInfo::exists(store + "old.txt"));
    AttachmentStore::Settle(store, "new.pdf");
    EXPECT_FALSE(QFileInfo::exists(store + "old.txt"));
    EXPECT_TRUE(QFileInfo::exists(store + "new.pdf"));
}

// Files chosen and given up again (the row's edit reset or cancelled) leave the folder as the row
// has it, and may be chosen again; a file chosen in place of one chosen before replaces it at once.
TEST_F(AttachmentTest, ChoicesGivenUpLeaveTheFolderAsTheRowHasIt)
{
    WriteFile(store + "old.txt");
    for (const char* name : {"a.txt", "b.txt"})
        WriteFile(outside.path() + "/" + name);
    const auto files = [&] { return QDir(store).entryList(QDir::Files, QDir::Name); };
    const struct {
        const char* stored;  // what the row names, and the control shows first
        QStringList chosen;
        QString kept;        // what the row names once stored or given up
        QStringList left;
    } cases[] = {
        {"", {"a.txt"}, "", {"old.txt"}},
        {"", {"a.txt", "b.txt"}, "", {"old.txt"}},
        {"old.txt", {"a.txt"}, "old.txt", {"old.txt"}},
        {"old.txt", {"a.txt", "b.txt"}, "b.txt", {"b.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + c.chosen.join(",").toStdString() + " > " + c.kept.toStdString());
        if (!QFileInfo::exists(store + "old.txt"))
            WriteFile(store + "old.txt");
        for (int round = 0; round < 2; ++round) {  // the second: chosen again after giving up
            services.dialogs.ClearShown();
            ctl->setText(QString::fromLatin1(c.stored));
            for (const QString& name : c.chosen) {
                services.dialogs.AnswerFile(outside.path() + "/" + name);
                ctl->Browse();
            }
            EXPECT_EQ(services.Messages(), QStringList{});
            EXPECT_EQ(ctl->Text(), c.chosen.last());
            EXPECT_TRUE(files().contains(c.chosen.last()));
            if (c.chosen.size() > 1) {
                EXPECT_FALSE(files().contains(c.chosen.first()));
            }
            AttachmentStore::Settle(store, c.kept);
            if (c.kept == c.chosen.last())
                break;
            EXPECT_EQ(files(), c.left);
        }
        EXPECT_EQ(files(), c.left);
    }
}

TEST_F(AttachmentTest, BrowseOutcomes)
{
    WriteFile(store + "same.txt");
    WriteFile(outside.path() + "/same.txt");
    const struct { QString answer; QStringList messages; QStringList events; QString text; } cases[] = {
        {"", {}, {}, ""},
        {outside.path() + "/same.txt", {"48|File already attached."}, {}, ""},
        {outside.path() + "/typed.txt", {}, {"UserNoError", "UserChangedValue:>typed.txt"}, "typed.txt"},
    };
    for (const auto& c : cases) {
        services.dialogs.ClearShown();
        log.clear();
        services.dialogs.AnswerFile(c.answer);
        ctl->Browse();
        EXPECT_EQ(services.Messages(), c.messages) << c.answer.toStdString();
        EXPECT_EQ(log, c.events) << c.answer.toStdString();
        EXPECT_EQ(ctl->Text(), c.text);
    }
    EXPECT_EQ(QFileInfo(store + "typed.txt").size(), 0);
    EXPECT_FALSE(QFileInfo::exists(outside.path() + "/typed.txt"));
}

TEST_F(AttachmentTest, TheStoreDoesNotFollowLinks)
{
    const QString secret = outside.path() + "/secret.txt";
    WriteFile(secret, "secret");
    const auto readOnly = QFileDevice::Permissions(QFileDevice::ReadOwner);
    QFile::setPermissions(secret, readOnly);
    const QString linkedStore = data.path() + "/Attachments/13";
    ASSERT_TRUE(QFile::link(outside.path(), linkedStore));
    ASSERT_TRUE(QFile::link(secret, store + "linked.txt"));
    const QString source = data.path() + "/source.txt";
    WriteFile(source, "new");
    struct Case {
        QString folder, name;
        bool remove;
    };
    const Case cases[] = {
        {store, "linked.txt", true},        {store, "linked.txt", false},
        {linkedStore, "secret.txt", true},  {linkedStore, "secret.txt", false},
        {linkedStore + "/", "fresh.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.folder + c.name).toStdString() + (c.remove ? " remove" : " copy in"));
        QString error;
        const QString folder = AttachmentStore::NormalizeFolder(c.folder);
        EXPECT_FALSE(c.remove ? AttachmentStore::Remove(folder, c.name, error)
                              : AttachmentStore::CopyIn(folder, source, c.name, error));
        EXPECT_TRUE(error.contains("is a link")) << error.toStdString();
        EXPECT_TRUE(QFileInfo::exists(secret));
        EXPECT_EQ(testsupport::OwnerBits(secret), readOnly);
        EXPECT_FALSE(QFileInfo::exists(outside.path() + "/fresh.txt"));
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "secret");
    }
    // Browsing past a former file that is a link says so and leaves it.
    ctl->setText("linked.txt");
    services.dialogs.AnswerFile(source);
    ctl->Browse();
    ASSERT_EQ(services.Messages().size(), 1);
    EXPECT_TRUE(services.Messages().first().contains("is a link")) << services.Messages().first().toStdString();
    EXPECT_TRUE(QFileInfo(store + "linked.txt").isSymLink());
    EXPECT_EQ(testsupport::OwnerBits(secret), readOnly);
}

TEST_F(AttachmentTest, BrowseWithoutAStoreTakesTheNameOnly)
{
    ctl->setStorageFolder("");
    const QString source = outside.path() + "/plan.doc";
    WriteFile(source);
    services.dialogs.AnswerFile(source);
    ctl->Browse();
    EXPECT_EQ(ctl->Text(), "plan.doc");
    EXPECT_TRUE(ctl->ViewButton()->isEnabled());
    EXPECT_EQ(QDir(store).entryList(QDir::Files), QStringList{});
}

TEST_F(AttachmentTest, ViewWarnsThenOpensACopy)
{
    WriteFile(store + "doc.txt");
    QFile::setPermissions(store + "doc.txt", QFileDevice::ReadOwner | QFileDevice::ReadUser);  // as stored
    ctl->setText("doc.txt");
    services.dialogs.AnswerLongText(false, true);
    ctl->View();
    EXPECT_EQ(Ini("Attachments", "WarnOnLaunch"), "False");
    // The copy lies in the program's own temporary folder, which only the user can enter.
    const QString viewerFolder = AttachmentStore::ViewerFolder();
    const QString copy = viewerFolder + "/doc.txt";
    EXPECT_EQ(services.launcher.calls, QStringList{"open " + copy});
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo(copy).permissions() & QFileDevice::WriteOwner)
        << "the copy keeps the stored file's read-only state";
    const QFileInfo folderInfo(viewerFolder);
    EXPECT_TRUE(folderInfo.isDir() && !folderInfo.isSymLink());
    EXPECT_EQ(folderInfo.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(folderInfo.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    services.dialogs.ClearShown();
    services.launcher.associated = false;
    ctl->View();
    EXPECT_TRUE(services.dialogs.Shown().isEmpty());
    EXPECT_EQ(services.launcher.calls.last(), "openwith " + copy);
    EXPECT_TRUE(QFileInfo::exists(copy)) << "the read-only copy was replaced";
}

TEST_F(AttachmentTest, CancelAtTheWarningOpensNothing)
{
    WriteFile(store + "doc.txt");
    ctl->setText("doc.txt");
    services.dialogs.AnswerLongText(true, true);
    ctl->View();
    EXPECT_EQ(Ini("Attachments", "WarnOnLaunch"), "False");
    EXPECT_TRUE(services.launcher.calls.isEmpty());
}

TEST_F(AttachmentTest, ViewRefusesWhatIsNotInTheStore)
{
    SetIni("Attachments", "WarnOnLaunch", "False");
    WriteFile(outside.path() + "/secret.txt");
    ctl->TextBox()->setText("../../" + QFileInfo(outside.path()).fileName() + "/secret.txt");
    ctl->View();
    ASSERT_EQ(services.Messages().size(), 1);
    EXPECT_TRUE(services.Messages().first().contains("not a plain file name"));
    ctl->setText("gone.txt");
    ctl->View();
    EXPECT_EQ(services.Messages().size(), 1);
    EXPECT_TRUE(services.launcher.calls.isEmpty());
}

TEST_F(AttachmentTest, RegistrationDatabaseGoesToTheRegistrationProgram)
{
    SetIni("Attachments", "WarnOnLaunch", "False");
    WriteFile(store + "sat.MDB");
    ctl->setText("sat.MDB");
    services.launcher.registrationDatabase = store + "sat.MDB";
    ctl->View();
    EXPECT_EQ(services.Messages(), QStringList{"64|Satellite Registration (SpaceCap) is not configured, Please "
                                               "install Satellite Registration then enter its location in KAVLO "
                                               "Preferences."});
    SetIni("ITUPath", "Path", "");
    services.dialogs.ClearShown();
    ctl->View();
    EXPECT_EQ(services.Messages(), QStringList{"64|The location of Satellite Registration (SpaceCap) is not set. "
                                               "Please enter its location in KAVLO Preferences."});
    SetIni("ITUPath", "Path", outside.path() + "/prog/nothere");
    services.dialogs.ClearShown();
    ctl->View();
    EXPECT_EQ(services.Messages(), QStringList{"64|Can't find " + outside.path() +
                                               "/prog/nothere. Please check setting in Preferences."});
    const QString program = outside.path() + "/prog/SPACECAP.EXE";
    WriteFile(program);
    QDir().mkpath(outside.path() + "/Data");
    SetIni("ITUPath", "Path", program);
    const QString before = QDir::currentPath();
    ctl->View();
    EXPECT_EQ(services.launcher.calls, QStringList{"run " + program + " [] in " + outside.path() + "/prog"});
    EXPECT_TRUE(QFileInfo::exists(outside.path() + "/Data/sat.MDB"));
    EXPECT_EQ(QDir::currentPath(), before);
}

// The registration-database test reads the file as a database, read-only: a database holding a
// table orbit (in any case) goes to the registration program; any other file, a database without
// that table or a file that is no database at all, goes to the viewer, and no file is changed.
TEST_F(AttachmentTest, OnlyADatabaseHoldingAnOrbitTableIsARegistrationDatabase)
{
    SetIni("Attachments", "WarnOnLaunch", "False");
    const auto makeDatabase = [&](const QString& name, const QString& table) {
        db::Connection::CreateDatabase(store + name);
        db::Connection c;
        c.Open("Data Source=" + store + name + ";");
        c.Execute("create table " + table + " (id integer)");
        c.Close();
    };
    makeDatabase("sat.mdb", "Orbit");
    makeDatabase("other.MDB", "orbits");
    WriteFile(store + "notes.mdb", "Standard Jet DB, or just some text");
    WriteFile(store + "empty.mdb", "");
    makeDatabase("orbit.txt", "orbit");  // a registration database only by its extension
    services.launcher.realRegistrationTest = true;
    struct Case {
        const char* name;
        bool holdsOrbit;
        bool registration;
    };
    for (const Case& c : {Case{"sat.mdb", true, true}, Case{"other.MDB", false, false},
                          Case{"notes.mdb", false, false}, Case{"empty.mdb", false, false},
                          Case{"orbit.txt", true, false}}) {
        SCOPED_TRACE(c.name);
        const QString path = store + c.name;
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        EXPECT_EQ(AttachmentStore::IsRegistrationDatabase(path), c.holdsOrbit);
        services.dialogs.ClearShown();
        services.launcher.calls.clear();
        ctl->setText(c.name);
        ctl->View();
        if (c.registration) {
            EXPECT_EQ(services.Messages(), QStringList{"64|Satellite Registration (SpaceCap) is not configured, "
                                                       "Please install Satellite Registration then enter its "
                                                       "location in KAVLO Preferences."});
            EXPECT_TRUE(services.launcher.calls.isEmpty());
        } else {
            EXPECT_TRUE(services.Messages().isEmpty()) << services.Messages().join(" | ").toStdString();
            ASSERT_EQ(services.launcher.calls.size(), 1);
            EXPECT_TRUE(services.launcher.calls[0].startsWith("open ")) << services.launcher.calls[0].toStdString();
        }
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), bytes);
        QStringList beside = QDir(store).entryList({QString(c.name) + "*"}, QDir::Files);
        EXPECT_EQ(beside, QStringList{c.name});
    }
    EXPECT_FALSE(AttachmentStore::IsRegistrationDatabase(store + "missing.mdb"));
}

TEST_F(AttachmentTest, NothingCanBeTyped)
{
    ShowActive(window);
    WriteFile(store + "a.txt");
    ctl->setText("a.txt");
    QStringList keys;
    QObject::connect(ctl, &DataItemControl::KeyPress, ctl, [&](int& k) { keys << QString::number(k); });
    QObject::connect(ctl, &DataItemControl::KeyDown, ctl, [&](int& k, int&) { keys << "down" + QString::number(k); });
    ctl->TextBox()->setFocus();
    QTest::keyClicks(ctl->TextBox(), "x");
    QTest::keyClick(ctl->TextBox(), Qt::Key_Delete);
    QTest::keyClick(ctl->TextBox(), Qt::Key_Backspace);
    QTest::keyClick(ctl->TextBox(), Qt::Key_Escape);
    EXPECT_EQ(ctl->TextBox()->text(), "a.txt");
    EXPECT_TRUE(keys.contains("120"));
    EXPECT_TRUE(keys.contains("down46"));
    QTest::keyClick(ctl->TextBox(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(ctl->BrowseButton()->hasFocus());
}

// The right-button menu offers copying and selecting, enabled by the selection, and nothing else.
TEST_F(AttachmentTest, TheEditMenuOnlyCopiesAndSelects)
{
    ShowActive(window);
    WriteFile(store + "a.txt");
    ctl->setText("a.txt");
    const auto entries = [this] {
        std::unique_ptr<QMenu> menu(ctl->EditMenu());
        QStringList shown;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                shown << a->text().section(u'\t', 0, 0) + (a->isEnabled() ? "" : " (off)");
        return shown;
    };
    ctl->TextBox()->deselect();
    EXPECT_EQ(entries(), (QStringList{"&Copy (off)", "Select All"}));
    ctl->TextBox()->selectAll();
    EXPECT_EQ(entries(), (QStringList{"&Copy", "Select All (off)"}));
    std::unique_ptr<QMenu> menu(ctl->EditMenu());
    QApplication::clipboard()->clear();
    menu->actions().first()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "a.txt");
}

// Paste, cut and undo edit nothing either, and leaving the box stores nothing: the record
// keeps naming the file that is attached. The keys still reach the host.
TEST_F(AttachmentTest, NothingCanBePastedCutOrUndone)
{
    ShowActive(window);
    WriteFile(store + "a.txt");
    ctl->setText("a.txt");
    QStringList keys;
    QObject::connect(ctl, &DataItemControl::KeyDown, ctl, [&](int& k, int&) { keys << QString::number(k); });
    QApplication::clipboard()->setText("elsewhere.doc");
    ctl->TextBox()->setFocus();
    ctl->TextBox()->selectAll();
    for (const QKeySequence& k : {QKeySequence(QKeySequence::Paste), QKeySequence(QKeySequence::Cut),
                                  QKeySequence(QKeySequence::Undo), QKeySequence(Qt::ShiftModifier | Qt::Key_Insert)}) {
        SCOPED_TRACE(k.toString().toStdString());
        QTest::keySequence(ctl->TextBox(), k);
        EXPECT_EQ(ctl->TextBox()->text(), "a.txt");
    }
    EXPECT_TRUE(keys.contains(QString::number(int('V'))));
    // Nor the middle button's paste of the selection, nor what an input method composes.
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText("pasted", QClipboard::Selection);
    QTest::mouseClick(ctl->TextBox(), Qt::MiddleButton, {}, ctl->TextBox()->rect().center());
    EXPECT_EQ(ctl->TextBox()->text(), "a.txt");
    QInputMethodEvent composed;
    composed.setCommitString("real.doc");
    QApplication::sendEvent(ctl->TextBox(), &composed);
    EXPECT_EQ(ctl->TextBox()->text(), "a.txt");
    log.clear();
    ctl->BrowseButton()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ctl->Text(), "a.txt");
    EXPECT_FALSE(log.join(" ").contains("UserChangedValue")) << log.join(" | ").toStdString();
    EXPECT_FALSE(ctl->TextBox()->acceptDrops());
}

TEST_F(AttachmentTest, RowLayoutWithoutCaptionAndCombo)
{
    ctl->setLabelVisible(false);
    ctl->setClassificationVisible(false);
    ctl->resize(TwipsToPixels(4575), 25);
    ctl->Layout();
    EXPECT_EQ(ctl->ViewButton()->x(), TwipsToPixels(50));
    EXPECT_EQ(ctl->TextBox()->x(), TwipsToPixels(50) + ctl->ViewButton()->width());
    EXPECT_EQ(ctl->BrowseButton()->x() + ctl->BrowseButton()->width(), ctl->width());
}

TEST_F(AttachmentTest, TheHostsTipReachesEveryPartButTheViewButton)
{
    ctl->setToolTipText("Attached file");
    ShowActive(window);
    EXPECT_EQ(ctl->TextBox()->toolTip(), "Attached file");
    EXPECT_EQ(ctl->BrowseButton()->toolTip(), "Attached file");
    EXPECT_EQ(ctl->CaptionLabel()->toolTip(), "Attached file");
    EXPECT_EQ(ctl->ViewButton()->toolTip(), "");
}

TEST_F(AttachmentTest, StoredPropertiesWithoutDottedLabel)
{
    ctlAttachment fresh;
    fresh.InitProperties();
    PropertyBag bag;
    fresh.WriteProperties(bag);
    EXPECT_EQ(bag.Names(), QStringList{"Font"});
    EXPECT_EQ(fresh.UnmodifiedColor(), DataItemColor::Blue);
    EXPECT_EQ(fresh.ModifiedValidColor(), DataItemColor::WindowText);
    fresh.setLabel("File");
    fresh.resize(400, 25);
    fresh.Layout();
    EXPECT_TRUE(fresh.Caption().startsWith("File: .")) << fresh.Caption().toStdString();
}
}

// With no file attached there is nothing to open: the user is told so, with no warning about
// opening it first, whether the value box is double-clicked or the viewer asked for.
TEST_F(AttachmentTest, ViewingAnEmptyValueSaysThereIsNoFile)
{
    ASSERT_EQ(Ini("Attachments", "WarnOnLaunch"), "<none>");   // the warning is on
    ShowActive(window);
    const std::vector<std::pair<const char*, std::function<void()>>> roads{
        {"double click", [this] { QTest::mouseDClick(ctl->TextBox(), Qt::LeftButton); }},
        {"View", [this] { ctl->View(); }},
    };
    for (const auto& [name, road] : roads) {
        SCOPED_TRACE(name);
        ctl->setText("");
        services.dialogs.ClearShown();
        road();
        ASSERT_EQ(services.dialogs.Shown().size(), 1);
        EXPECT_EQ(services.Messages(), QStringList{QString::number(vbInformation) + "|" + ctlAttachment::NoFileMessage()});
        EXPECT_TRUE(services.launcher.calls.isEmpty());
        EXPECT_EQ(services.beeps, 0);
    }
    EXPECT_EQ(Ini("Attachments", "WarnOnLaunch"), "<none>");
}
