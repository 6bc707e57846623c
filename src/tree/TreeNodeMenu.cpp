/*
 * Turns facts about a tree node into the states of its popup menu, and pressed keys into tree
 * actions. ReadRecordFacts fills the facts that need the database, Prepare derives the states from
 * the facts alone, and Apply sends the result to the command bus. Record values left unread count
 * as False in Prepare, so ReadRecordFacts has to run before it. HideNodeMenus works apart from
 * this path, on the menu names in the dictionary. QtKeyOf and KeyEffect are plain mappings without
 * state; the first yields key values the second understands.
 */
#include "tree/TreeNodeMenu.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsActionMgr.h"

namespace TreeNodeMenu {

namespace {

// Null and Empty are caught before CBool, so a fact that was never read and a Null in the database
// both answer False.
bool IsTrue(const Variant& v)
{
    return !IsNull(v) && !IsEmpty(v) && CBool(v);
}

}  // namespace

MenuStates Prepare(const NodeFacts& n)
{
    MenuStates s;
    if (n.menuName.isEmpty())
        return s;
    // An approved record is locked for everyone but a certifier: approved with isCertifier false
    // gives false, the other three combinations give true.
    const bool editable = !n.approved || n.isCertifier;
    // Remove and Replace items follow the approval of the node above, not the node's own. An
    // approved transmitter under an unapproved parent can be removed; without a parent the rule is
    // false even for a certifier.
    const bool parentRule = n.hasParent && (!n.parentApproved || n.isCertifier);
    auto set = [&](const QString& action, bool value) { s.enabled.append({action, value}); };
    auto setAll = [&](const QStringList& actions, bool value) {
        for (const QString& a : actions)
            set(a, value);
    };
    // This default stands for entities whose branch does not set it and for those without a
    // branch, which get no item states.
    s.usable = editable;
    const QString& e = n.entity;
    if (e == QLatin1String("Certification")) {
        s.usable = true;
        // Legacy data is a change of the certification as much as trunking is.
        setAll({QStringLiteral("CertificationAddTrunking"), QStringLiteral("CertificationAddLegacyData"),
                QStringLiteral("CertificationAddStation")},
               editable);
        set(QStringLiteral("CertificationDelete"), n.rootEntity == QLatin1String("Certification"));
    } else if (e == QLatin1String("Station")) {
        // The Add items look at Data alone. Approval still counts, because usable stays at
        // editable for a station and so blocks the whole menu. A Null Data gives data false:
        // StationGeneric shows pressed and the Add items are off.
        const bool data = IsTrue(n.stationData);
        setAll({QStringLiteral("StationRename"), QStringLiteral("StationDelete"), QStringLiteral("StationGeneric")},
               editable);
        s.pressed.append({QStringLiteral("StationGeneric"), !data});
        setAll({QStringLiteral("StationAddTx"), QStringLiteral("StationAddRx"), QStringLiteral("StationAddAnt")}, data);
    } else if (e == QLatin1String("Stage Location") || e == QLatin1String("Station Location")) {
        s.usable = true;
        set(QStringLiteral("LocationRemove"), parentRule);
    } else if (e == QLatin1String("Links")) {
        s.usable = true;
        set(QStringLiteral("LinksAdd"), editable);
        set(QStringLiteral("LinksSummary"), true);
    } else if (e == QLatin1String("Transmitter")) {
        s.usable = true;
        setAll({QStringLiteral("TransmitterAddPower"), QStringLiteral("TransmitterAddFixedFreq"),
                QStringLiteral("TransmitterAddTunedFreq"), QStringLiteral("TransmitterAddHarmonic"),
                QStringLiteral("TransmitterAddMultipleHarmonics"), QStringLiteral("TransmitterAddSpuriousEm")},
               editable);
        setAll({QStringLiteral("TransmitterRemove"), QStringLiteral("TransmitterReplace")}, parentRule);
    } else if (e == QLatin1String("Receiver")) {
        s.usable = true;
        setAll({QStringLiteral("ReceiverAddFixedFreq"), QStringLiteral("ReceiverAddTunedFreq")}, editable);
        setAll({QStringLiteral("ReceiverRemove"), QStringLiteral("ReceiverReplace")}, parentRule);
    } else if (e == QLatin1String("Aperture") || e == QLatin1String("Linear") || e == QLatin1String("PhasedArray")) {
        s.usable = true;
        setAll({QStringLiteral("AntennaRemove"), QStringLiteral("AntennaReplace")}, parentRule);
    } else if (e == QLatin1String("Reference")) {
        const bool toCert = IsTrue(n.referenceToCert);
        // Showing the referenced certification needs no right to edit, so it keeps the menu usable
        // on an approved record. When both are false no item would be enabled, and the menu stays
        // shut.
        s.usable = toCert || editable;
        set(QStringLiteral("ReferenceShowReferenced"), toCert);
        set(QStringLiteral("ReferenceDelete"), editable);
    } else if (e == QLatin1String("Attachment")) {
        s.usable = true;
        set(QStringLiteral("AttachmentDelete"), editable);
    } else if (e == QLatin1String("Diagram")) {
        s.usable = true;
        set(QStringLiteral("Certification"), true);
        set(QStringLiteral("CertificationLinkMode"), editable);
        set(QStringLiteral("CertificationStationsPalette"), true);
    } else if (e == QLatin1String("Sensitivity")) {
        s.usable = true;
        set(QStringLiteral("EmStageSensitivityAddRxIf"), IsTrue(n.homodyne) ? false : editable);
        // The menu stays for its other items; deleting the row is a change like any other.
        set(QStringLiteral("EmStageSensitivityDelete"), editable);
    } else if (e == QLatin1String("Link")) {
        s.usable = true;
        setAll({QStringLiteral("LinkEdit"), QStringLiteral("LinkDelete")}, editable);
        set(QStringLiteral("LinkView"), n.linkHasCouplings);
    }
    return s;
}

void Apply(clsActionMgr& actions, const QString& menuName, const MenuStates& states)
{
    for (const auto& [name, value] : states.enabled)
        actions.SetEnabled(name, value);
    for (const auto& [name, value] : states.pressed)
        actions.SetPressedState(name, value);
    if (!menuName.isEmpty())
        actions.SetEnabled(menuName, states.usable);
}

QStringList AllNodeMenus(clsDD_Dsp& dd)
{
    QStringList names;
    RecordsetPtr rs = dd.GetAllEntityInfo();
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
        const QString name = ddrs::Text(rs, QStringLiteral("MenuName"));
        // Names that differ only in case count as one menu; the first spelling read is kept.
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    ddrs::Close(rs);
    names.sort(Qt::CaseInsensitive);
    return names;
}

void HideNodeMenus(clsActionMgr& actions, clsDD_Dsp& dd)
{
    const bool suppressed = actions.SuppressRefreshMenuBar();
    actions.SetSuppressRefreshMenuBar(true);
    for (const QString& name : AllNodeMenus(dd))
        actions.HideAction(name);
    actions.HideAction(QStringLiteral("Station"));
    actions.HideAction(QStringLiteral("Link"));
    actions.SetSuppressRefreshMenuBar(suppressed);
    // A caller that had already suppressed redrawing gets its setting back and no redraw here, so
    // it can group this with other changes.
    if (!suppressed)
        actions.RefreshMenuBar();
}

void ReadRecordFacts(clsDD_Dsp& dd, const ConnectionPtr& data, const QString& tableName, const QString& sqlKey,
                     NodeFacts& facts)
{
    if (sqlKey.isEmpty() || tableName.isEmpty())
        return;
    // Null stands for no row, no such field and a Null value alike; the recordset is closed before
    // the value is returned.
    auto firstValue = [&](const QString& sql, const QString& field) {
        RecordsetPtr rs = ddrs::OpenReadOnly(data, sql);
        Variant v = Null();
        if (!ddrs::AtEnd(rs) && ddrs::HasField(rs, field))
            v = ddrs::Value(rs, field);
        ddrs::Close(rs);
        return v;
    };
    // Only a key of the node's table is read by; a node whose key is none has no facts.
    QString key;
    try {
        // The SQL below is joined from text, so it uses the key returned here and not sqlKey as it
        // was passed.
        key = dd.CheckedTableKey(tableName, sqlKey, data);
    } catch (const VbError&) {
        return;
    }
    const QString rowSql = QStringLiteral("select * from ") + tableName + QStringLiteral(" where ") + key;
    const QString& e = facts.entity;
    if (e == QLatin1String("Station")) {
        facts.stationData = firstValue(rowSql, QStringLiteral("Data"));
    } else if (e == QLatin1String("Reference")) {
        facts.referenceToCert = firstValue(rowSql, QStringLiteral("ReferenceToCert"));
    } else if (e == QLatin1String("Sensitivity")) {
        // Homodyne belongs to the receiver, so it is reached in two steps: RxFreqID finds the
        // RxFreq row, whose RxID finds the Receiver. A Null RxFreqID skips the query and leaves
        // homodyne unread.
        const Variant rxFreq = firstValue(rowSql, QStringLiteral("RxFreqID"));
        if (!IsNull(rxFreq))
            facts.homodyne = firstValue(
                QStringLiteral("select R.Homodyne from Receiver R inner join RxFreq F on F.RxID = R.RxID "
                               "where F.RxFreqID = ") + modAdoUtilities::SqlLiteral(rxFreq),
                QStringLiteral("Homodyne"));
    } else if (e == QLatin1String("Link")) {
        // The Link's key condition is applied to Couplings as it stands, so that table must carry
        // the same key column.
        facts.linkHasCouplings =
            modAdoUtilities::QueryRecordCount(data, QStringLiteral("select * from Couplings where ") + key) > 0;
    }
}

// Qt numbers keys such as Return and the arrows far above these codes, so an unmapped 13 would
// match no case in KeyEffect. Letters need no entry: 67 passes through the default and equals
// Qt::Key_C, which KeyEffect turns into Copy when only Ctrl is held.
int QtKeyOf(int code)
{
    switch (code) {
    case 13: return Qt::Key_Return;
    case 32: return Qt::Key_Space;
    case 33: return Qt::Key_PageUp;
    case 34: return Qt::Key_PageDown;
    case 35: return Qt::Key_End;
    case 36: return Qt::Key_Home;
    case 37: return Qt::Key_Left;
    case 38: return Qt::Key_Up;
    case 39: return Qt::Key_Right;
    case 40: return Qt::Key_Down;
    case 45: return Qt::Key_Insert;
    case 46: return Qt::Key_Delete;
    case 93: return Qt::Key_Menu;
    case 121: return Qt::Key_F10;
    default: return code;
    }
}

KeyTarget KeyEffect(int key, bool shift, bool ctrl, bool alt)
{
    switch (key) {
    case Qt::Key_Down:
        // Alt is tested before Ctrl, so Ctrl+Alt+Down opens the menu instead of going to the last
        // row.
        if (alt)
            return KeyTarget::MenuArrow;
        return ctrl ? KeyTarget::LastRow : KeyTarget::NextNode;
    case Qt::Key_Up:
        return ctrl ? KeyTarget::FirstRow : KeyTarget::PreviousNode;
    case Qt::Key_Home:
    case Qt::Key_PageUp:
        return KeyTarget::FirstRow;
    case Qt::Key_End:
    case Qt::Key_PageDown:
        return KeyTarget::LastRow;
    case Qt::Key_Right:
        return shift ? KeyTarget::ExpandSubtree : KeyTarget::Expand;
    case Qt::Key_Left:
        return KeyTarget::Collapse;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return KeyTarget::Open;
    case Qt::Key_Insert:
        // Shift alone makes Insert a paste; plain Insert and the other combinations go to the
        // menu.
        return shift && !ctrl && !alt ? KeyTarget::Paste : KeyTarget::MenuArrow;
    case Qt::Key_Delete:
        // Delete leads to the menu whatever modifiers are held; the key itself removes nothing.
        return KeyTarget::MenuArrow;
    case Qt::Key_Menu:
        return KeyTarget::MenuKey;
    case Qt::Key_F10:
        // Shift+F10 stands for the menu key on keyboards without one.
        return shift && !ctrl && !alt ? KeyTarget::MenuKey : KeyTarget::None;
    case Qt::Key_C:
        // The modifiers must match exactly: Ctrl+Shift+C gives None and is left to the grid. Cut
        // and Paste below follow the same rule.
        return ctrl && !shift && !alt ? KeyTarget::Copy : KeyTarget::None;
    case Qt::Key_X:
        return ctrl && !shift && !alt ? KeyTarget::Cut : KeyTarget::None;
    case Qt::Key_V:
        return ctrl && !shift && !alt ? KeyTarget::Paste : KeyTarget::None;
    default:
        return KeyTarget::None;
    }
}

}  // namespace TreeNodeMenu
