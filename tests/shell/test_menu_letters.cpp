// The dictionary's menus and their access letters: the main window shows the captions the
// dictionary's menu rows give; within each menu each letter leads to one item, every item that
// opens a further menu has a letter, and on a record window's menu bar (its fixed menus, its
// record's menu and the menu of whichever node is current) each letter opens one menu.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QMap>
#include <QSet>

#include "TestPaths.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shell/MainMenuTree.h"
#include "shell/StartupLogic.h"

namespace {

QChar Letter(const QString& caption)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? QChar() : QChar(char16_t(key[0].key() & 0xffff)).toUpper();
}

QString Text(const RecordsetPtr& rs, const char* field)
{
    const Variant v = rs->Fields(QString::fromLatin1(field)).Value();
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

class DictionaryMenus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dd = std::make_shared<db::Connection>();
        dd->Open("Data Source=" + testsupport::BinaryDir() + "/data/DD_Dsp.mdb;");
        for (RecordsetPtr rs = dd->Execute("SELECT ActionName, Caption, Level0Ord, Level1Ord, Level2Ord, Level3Ord "
                                          "FROM DD_Dsp_Action");
             !rs->IsEOF(); rs->MoveNext()) {
            Row r;
            r.action = Text(rs, "ActionName");
            r.caption = Text(rs, "Caption");
            r.array = StartupLogic::MenuArrayName(rs->Fields("Level0Ord").Value(), rs->Fields("Level1Ord").Value(),
                                                  rs->Fields("Level2Ord").Value(), rs->Fields("Level3Ord").Value(),
                                                  &r.index);
            rows << r;
        }
    }
    QStringList Strings(const QString& sql)
    {
        QStringList list;
        for (RecordsetPtr rs = dd->Execute(sql); !rs->IsEOF(); rs->MoveNext())
            list << CStr(rs->Fields(0).Value());
        return list;
    }
    // The caption of an item of the main window's menus, "" when there is no such item.
    static QString WindowCaption(const QString& array, int index)
    {
        for (const MenuEntry& e : MainMenuTree::Entries())
            if (e.array == array && e.index == index)
                return e.caption;
        return {};
    }
    struct Row {
        QString action, caption, array;
        int index = 0;
    };
    ConnectionPtr dd;
    QList<Row> rows;
};

}  // namespace

TEST_F(DictionaryMenus, TheMainWindowShowsTheCaptionsOfTheDictionarysMenuRows)
{
    ASSERT_GT(rows.size(), 100);
    QSet<QString> named;
    for (const Row& r : rows) {
        SCOPED_TRACE((r.array + "(" + QString::number(r.index) + ") " + r.action).toStdString());
        named.insert(r.array + "|" + QString::number(r.index));
        EXPECT_EQ(WindowCaption(r.array, r.index), r.caption);
    }
    for (const MenuEntry& e : MainMenuTree::Entries()) {
        if (e.array == QLatin1String("mnu") && e.index == 34)
            continue;  // the Window menu's items are the windows'
        EXPECT_TRUE(named.contains(e.array + "|" + QString::number(e.index)))
            << e.array.toStdString() << "(" << e.index << ") " << e.caption.toStdString();
    }
}

TEST_F(DictionaryMenus, WithinEachMenuEachLetterLeadsToOneItem)
{
    QMap<QString, QMap<QChar, QStringList>> menus;  // array -> letter -> captions
    for (const MenuEntry& e : MainMenuTree::Entries()) {
        if (e.level == 0 || e.caption == QLatin1String("-"))
            continue;
        const QChar letter = Letter(e.caption);
        if (!letter.isNull())
            menus[e.array][letter] << e.caption;
        // An item that opens a further menu is reached by its letter too.
        if (!e.childArray.isEmpty()) {
            EXPECT_FALSE(letter.isNull()) << e.array.toStdString() << ": \"" << e.caption.toStdString() << "\"";
        }
    }
    for (auto m = menus.cbegin(); m != menus.cend(); ++m)
        for (auto l = m->cbegin(); l != m->cend(); ++l)
            EXPECT_EQ(l->size(), 1) << m.key().toStdString() << ": " << QString(l.key()).toStdString() << " is "
                                    << l->join(" and ").toStdString();
}

TEST_F(DictionaryMenus, OnARecordWindowsMenuBarEachLetterOpensOneMenu)
{
    QMap<QString, QString> topCaption;  // action -> caption of the top-level menus
    for (const Row& r : rows)
        if (r.array == QLatin1String("mnu") && r.caption != QLatin1String("-"))
            topCaption.insert(r.action, r.caption);
    QMap<QString, QString> entityMenu, parentOf;
    for (RecordsetPtr rs = dd->Execute("SELECT Entity, ParentEntity, MenuName FROM DD_Dsp_Entity"); !rs->IsEOF();
         rs->MoveNext()) {
        entityMenu.insert(Text(rs, "Entity"), Text(rs, "MenuName"));
        parentOf.insert(Text(rs, "Entity"), Text(rs, "ParentEntity"));
    }
    // Node menus come and go with the node; the diagram shows those of its stations and links.
    QSet<QString> nodeMenus{"Station", "Link"};
    for (const QString& m : entityMenu)
        if (!m.isEmpty())
            nodeMenus.insert(m);
    // The menus a record window keeps on the bar whatever node is current.
    QStringList fixed;
    for (const QString& action :
         Strings("SELECT ActionName FROM DD_Dsp_Action_Form WHERE FormName = 'frmTreeView' AND \"User\" <> 0"))
        if (topCaption.contains(action) && !nodeMenus.contains(action))
            fixed << action;
    ASSERT_TRUE(fixed.contains("File") && fixed.contains("Tools")) << fixed.join(", ").toStdString();
    const auto within = [&](const QString& entity, const QString& root) {
        for (QString e = entity; !e.isEmpty(); e = parentOf.value(e))
            if (e == root)
                return true;
        return false;
    };
    int checked = 0;
    for (const char* root : {"Certification", "Transmitter", "Receiver", "Aperture", "Linear", "PhasedArray",
                                "Location", "TestCase"}) {
        // The record's own menu, then each node's menu in turn beside it.
        const QString own = entityMenu.value(QString::fromLatin1(root));
        for (auto node = entityMenu.cbegin(); node != entityMenu.cend(); ++node) {
            if (node->isEmpty() || !within(node.key(), QString::fromLatin1(root)))
                continue;
            QStringList shown = fixed;
            for (const QString& m : {own, node.value()})
                if (!m.isEmpty() && !shown.contains(m))
                    shown << m;
            if (node.value() == QLatin1String("Certification"))
                shown << "Station";  // the diagram's station (or link) chosen
            QMap<QChar, QStringList> letters;
            for (const QString& m : shown)
                if (const QChar l = Letter(topCaption.value(m)); !l.isNull())
                    letters[l] << topCaption.value(m);
            for (auto l = letters.cbegin(); l != letters.cend(); ++l)
                EXPECT_EQ(l->size(), 1) << root << " window, " << node.key().toStdString()
                                        << " node: Alt+" << QString(l.key()).toStdString() << " is "
                                        << l->join(" and ").toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 30);
}
