/*
 * Shows the name of an attached file in a box that takes no typing, with a View and a Browse
 * button. Browse copies the chosen file into the storage folder, if one is set, and puts its name
 * in through setText; View opens a copy of the file or hands a registration database to its own
 * program. m_storedText is what the host reads, while m_committed is the last accepted name, to
 * which Commit falls back. Set the storage folder before the text, because setText looks for the
 * file at once.
 */
#include "controls/ui/ctlAttachment.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "controls/AttachmentStore.h"
#include "controls/ui/DataItemControlServicesUi.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/Utilities.h"
#include "shared/frmMessageBox.h"

namespace
{
const QString kCrLf2 = QStringLiteral("\r\n\r\n");
}

ctlAttachment::ctlAttachment(QWidget* parent) : qv7dcTextBox(parent)
{
    m_unmodifiedColor = DataItemColor::Blue;
    m_modifiedValidColor = DataItemColor::WindowText;
    m_cmdView = new QPushButton(this);
    m_cmdView->setObjectName(QStringLiteral("cmdView"));
    m_cmdBrowse = new QPushButton(QStringLiteral("..."), this);
    m_cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    for (QPushButton* b : {m_cmdView, m_cmdBrowse}) {
        b->resize(TwipsToPixels(375), TwipsToPixels(375));
        // Routes the buttons' key presses through eventFilter, which moves the focus back to the
        // box and raises KeyDown to the host.
        b->installEventFilter(this);
    }
    // The View button shows the file's type, not the host's tip.
    m_cmdView->setProperty(kOwnToolTip, true);
    connect(m_cmdView, &QPushButton::clicked, this, [this] { View(); });
    connect(m_cmdBrowse, &QPushButton::clicked, this, [this] { Browse(); });
    // The box takes no typing, and no pasted or dropped text either: its menu only copies.
    m_txtText->setAcceptDrops(false);
    m_txtText->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_txtText, &QLineEdit::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu* menu = EditMenu();
        // popup returns at once, so the menu has to delete itself on closing; otherwise each menu
        // opened would stay as a child of the box until the box goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_txtText->mapToGlobal(pos));
    });
    resize(TwipsToPixels(4800), TwipsToPixels(1065));
    Paint(m_unmodifiedColor);
}

QMenu* ctlAttachment::EditMenu()
{
    // Built here rather than trimmed from the box's standard menu, whose entries carry no names
    // to tell them by on every Qt.
    auto* menu = new QMenu(m_txtText);
    // Text after a tab is shown in the menu's shortcut column, for example "&Copy" followed by a
    // tab and "Ctrl+C". It is display only: no shortcut is set on the action, so the line edit's
    // own key handling has no rival. Without a key on the platform the caption stands alone.
    const auto withKeys = [](const QString& caption, QKeySequence::StandardKey key) {
        const QString keys = QKeySequence(key).toString(QKeySequence::NativeText);
        return keys.isEmpty() ? caption : caption + QLatin1Char('\t') + keys;
    };
    QAction* copy = menu->addAction(withKeys(tr("&Copy"), QKeySequence::Copy));
    copy->setEnabled(m_txtText->hasSelectedText());
    connect(copy, &QAction::triggered, m_txtText, &QLineEdit::copy);
    menu->addSeparator();
    QAction* all = menu->addAction(withKeys(tr("Select All"), QKeySequence::SelectAll));
    // Offered only when it would change something: not for an empty box, nor when the whole text
    // is already selected.
    all->setEnabled(!m_txtText->text().isEmpty() && m_txtText->selectedText() != m_txtText->text());
    connect(all, &QAction::triggered, m_txtText, &QLineEdit::selectAll);
    return menu;
}

ctlAttachment::~ctlAttachment()
{
    // The buttons are children that QWidget's destructor deletes after this body has run. Without
    // their filters, their late events no longer reach an object that is partly destroyed.
    m_cmdView->removeEventFilter(this);
    m_cmdBrowse->removeEventFilter(this);
}

void ctlAttachment::setStorageFolder(const QString& folder)
{
    m_storageFolder = AttachmentStore::NormalizeFolder(folder);
}

QString ctlAttachment::LookupPath(const QString& name) const
{
    // Joined without a separator, so either folder must already end in one: Browse adds "/" to
    // m_browseFolder, and the storage folder relies on NormalizeFolder. "C:/Docs/" and "plan.pdf"
    // give "C:/Docs/plan.pdf". A storage folder takes precedence over the folder last browsed.
    return (m_storageFolder.isEmpty() ? m_browseFolder : m_storageFolder) + name;
}

// ---- value -------------------------------------------------------------------------------------------

void ctlAttachment::setText(const QString& t)
{
    // A text set by code counts as unmodified, so the user-changed flag is dropped here.
    // m_committed follows only when the text is empty or its file is found.
    m_storedText = t;
    SetBoxText(t);
    m_userChanged = false;
    if (t.isEmpty())
        m_committed.clear();
    const bool plain = AttachmentStore::IsPlainName(t);
    // The plain-name test comes before the disk is asked, so a name that could lead out of the
    // folder is never looked up.
    if (!t.isEmpty() && plain && QFileInfo(LookupPath(t)).isFile()) {
        m_committed = t;
        ShowIcon(LookupPath(t));
        m_cmdView->setEnabled(true);
        Paint(m_unmodifiedColor);
        emit UserNoError(this);
    } else {
        Paint(m_invalidColor);
        // A name that could lead out of the store is refused and said so; a missing file is not.
        emit UserError(this, t.isEmpty() || plain ? QString() : AttachmentStore::RefusalMessage(t));
        m_cmdView->setIcon(QIcon());
        m_cmdView->setEnabled(false);
    }
    NotifyChanged("Text");
}

QVariant ctlAttachment::Value()
{
    // Settles what is still in the box before answering, as leaving the box would; this is why the
    // getter is not const.
    SimulateLostFocus();
    return m_storedText;
}

void ctlAttachment::Commit()
{
    m_storedText = m_txtText->text();
    QString msg;
    if (IsValid(msg)) {
        // Leaving the box again with the same name ends here, so the host is not told twice of one
        // change.
        if (m_storedText == m_committed)
            return;
        Paint(m_modifiedValidColor);
        const QString old = m_committed;
        m_userChanged = true;
        // Moved on before the signal: a slot that reads Value() may bring control back here, and
        // then finds the name already committed. The former name is copied first because the
        // signal still needs it.
        m_committed = m_storedText;
        emit UserChangedValue(this, old, m_storedText);
        return;
    }
    // An invalid name is not kept: box and stored text both go back to the last committed name,
    // which is then tested anew for its colour since its own file may have gone meanwhile.
    SetBoxText(m_committed);
    m_storedText = m_committed;
    QString ignored;
    Paint(IsValid(ignored) ? m_modifiedValidColor : m_invalidColor);
}

void ctlAttachment::ShowIcon(const QString& path)
{
    // Built on first use and shared by all attachment controls.
    static QFileIconProvider provider;
    m_cmdView->setIcon(provider.icon(QFileInfo(path)));
}

// ---- browse and view ------------------------------------------------------------------------------------

void ctlAttachment::Browse()
{
    const QString old = m_txtText->text();
    FileDialogOptions options;
    options.fileName = old;
    options.filter = QStringLiteral(
        "Microsoft Word (*.doc)|*.doc|Microsoft PowerPoint (*.ppt)|*.ppt|Microsoft Excel (*.xls)|*.xls|"
        "Text (*.txt)|*.txt|Portable Document Format (*.pdf)|*.pdf|All files (*.*)|*.*");
    // The filter holds six caption and pattern pairs, so 6, counted from 1, preselects "All files
    // (*.*)".
    options.filterIndex = 6;
    options.defaultExt = QStringLiteral("txt");
    const QString chosen = Dialogs().OpenFile(options);
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // Has to be set before setText(name) below: without a storage folder, LookupPath finds the
    // file through this one.
    m_browseFolder = info.absolutePath() + QLatin1Char('/');
    if (chosen.compare(old, Qt::CaseInsensitive) == 0)
        return;
    const QString name = info.fileName();
    if (!m_storageFolder.isEmpty()) {
        // A file of the same name in the store is never overwritten, since another row may refer
        // to it; the user is told and the current attachment stays.
        if (QFileInfo::exists(m_storageFolder + name)) {
            Dialogs().MsgBox(QStringLiteral("File already attached."), vbExclamation);
            return;
        }
        QString error;
        if (!AttachmentStore::CopyIn(m_storageFolder, chosen, name, error)) {
            Dialogs().MsgBox(QStringLiteral("Error copying file to ") + m_storageFolder + QStringLiteral(" folder.") +
                                 kCrLf2 + error,
                             vbExclamation);
            return;
        }
        // Marks the copy as belonging to this edit. Say the row was stored with a.pdf and the user
        // picks b.pdf, then c.pdf: a.pdf is noted as replaced and stays, while b.pdf is a pending
        // copy and is removed once c.pdf is in place.
        AttachmentStore::NoteCopied(m_storageFolder, name);
        setText(name);
        // The new file is in place before the former one goes; a former name that is no plain
        // name is left alone, since it cannot name a file of this store. A former file the row
        // was stored with stays until the row is stored with the new one: Reset or Cancel give
        // it back (the host settles the folder then). One chosen before in this edit goes now.
        if (!old.isEmpty() && AttachmentStore::IsPlainName(old)) {
            const bool pending = AttachmentStore::IsPendingCopy(m_storageFolder, old);
            if (!pending)
                AttachmentStore::NoteReplaced(m_storageFolder, old);
            // A pending copy is deleted now; for a stored file it is only asked whether it may be
            // removed later, so the user hears of trouble at once. Either failure is just
            // reported, and the new attachment stands.
            if (pending ? !AttachmentStore::Remove(m_storageFolder, old, error)
                        : !AttachmentStore::MayRemove(m_storageFolder, old, error))
                Dialogs().MsgBox(QStringLiteral("Error copying file to ") + m_storageFolder +
                                     QStringLiteral(" folder.") + kCrLf2 + error,
                                 vbExclamation);
        }
    } else {
        // With no storage folder nothing is copied: only the name is kept, and the file stays
        // where the user found it.
        setText(name);
    }
    // Must follow setText, which clears the flag. setText has also committed the name if its file
    // was found, so a later Commit sees no change and does not raise the signal again.
    setUserChanged(true);
    emit UserChangedValue(this, old, name);
}

void ctlAttachment::View()
{
    // With no file named there is nothing to open, nor to warn about opening.
    if (m_txtText->text().isEmpty()) {
        Dialogs().MsgBox(NoFileMessage(), vbInformation);
        return;
    }
    IniFile ini;
    ini.SectionName(QStringLiteral("Attachments"));
    // A missing setting reads as "True", so the warning appears until the user turns it off.
    if (Utilities::IsTrueText(ini.ReadString(QStringLiteral("WarnOnLaunch"), QStringLiteral("True")))) {
        frmMessageBox form;
        form.Title(QStringLiteral("Show Attachment"));
        form.Message(QStringLiteral("WARNING: Attachments may contain viruses or other malware.  You should only open "
                                    "attachments from trusted sources.  Click Cancel to abandon viewing the "
                                    "attachment.") +
                     kCrLf2 + QStringLiteral("Although the viewer application may permit it, DO NOT modify the file."));
        form.ShowCancel(true);
        form.DoNotShowVisible(true);
        form.Show();
        // Written before the cancel test, so the user's choice about the warning is kept even when
        // viewing is abandoned.
        ini.WriteString(QStringLiteral("WarnOnLaunch"), form.DoNotShowAgain() ? QStringLiteral("False")
                                                                               : QStringLiteral("True"));
        if (form.Canceled())
            return;
    }
    const QString t = m_txtText->text();
    // Tested again before a path is built, because the text in the box can be a refused name that
    // setText still shows.
    if (!AttachmentStore::IsPlainName(t)) {
        Dialogs().MsgBox(AttachmentStore::RefusalMessage(t), vbExclamation);
        return;
    }
    const QString path = LookupPath(t);
    // A missing file ends quietly here; setText already disables the View button for one.
    if (!QFileInfo(path).isFile())
        return;
    IAttachmentLauncher& launcher = AttachmentLauncher();
    // The suffix is compared in upper case, so "mdb" matches too, and it comes first so that other
    // files are not examined as databases.
    if (QFileInfo(path).suffix().toUpper() == QLatin1String("MDB") && launcher.IsRegistrationDatabase(path)) {
        SendToSpaceCap(path);
        return;
    }
    QString error;
    if (!OpenInViewer(path, t, error))
        Dialogs().MsgBox(QStringLiteral("Unable to open file ") + path + QStringLiteral(".") + kCrLf2 + error,
                         vbExclamation);
}

bool ctlAttachment::OpenInViewer(const QString& path, const QString& name, QString& error)
{
    // The viewer gets a copy, so whatever the user saves there does not alter the attached file.
    const QString copy = AttachmentStore::ViewerCopyPath(AttachmentStore::ViewerFolder(), name);
    if (!AttachmentStore::MakeCopy(path, copy, error))
        return false;
    IAttachmentLauncher& launcher = AttachmentLauncher();
    if (launcher.OpenDocument(copy))
        return true;
    // No program is associated with the type: the user chooses one.
    if (launcher.OpenWith(copy))
        return true;
    // Reached only after both ways of starting a program have failed; a failed copy has returned
    // earlier with its own message.
    error = QStringLiteral("No program could be started for the file.");
    return false;
}

void ctlAttachment::SendToSpaceCap(const QString& path)
{
    IniFile ini;
    ini.SectionName(QStringLiteral("ITUPath"));
    const QString p = ini.ReadString(QStringLiteral("Path"), QStringLiteral("False"));
    // "False" is the default passed to ReadString and so stands for a setting that is absent; a
    // setting saved empty is told apart below and gets its own message.
    if (p == QLatin1String("False")) {
        Dialogs().MsgBox(QStringLiteral("Satellite Registration (SpaceCap) is not configured, ") +
                             QStringLiteral("Please install Satellite Registration then enter its location in ") +
                             QStringLiteral("KAVLO Preferences."),
                         vbInformation);
        return;
    }
    if (p.trimmed().isEmpty()) {
        // Saved empty in the preferences: there is no path to name.
        Dialogs().MsgBox(QStringLiteral("The location of Satellite Registration (SpaceCap) is not set. ") +
                             QStringLiteral("Please enter its location in KAVLO Preferences."),
                         vbInformation);
        return;
    }
    if (!QFileInfo(p).isFile()) {
        Dialogs().MsgBox(QStringLiteral("Can't find ") + p + QStringLiteral(". Please check setting in Preferences."),
                         vbInformation);
        return;
    }
    // The program runs in its own folder and gets the database in the "Data" folder beside it;
    // this process's current folder is left as it is.
    const QString programFolder = QFileInfo(p).absolutePath();
    // Going up one level from the program's folder: "D:/Sat/Bin/app.exe" gives the folder
    // "D:/Sat/Bin", the root "D:/Sat" and a target in "D:/Sat/Data/".
    const QString root = QFileInfo(programFolder).absolutePath();
    const QString target = root + QStringLiteral("/Data/") + QFileInfo(path).fileName();
    QString error;
    if (!AttachmentStore::MakeCopy(path, target, error)) {
        Dialogs().MsgBox(QStringLiteral("Unable to open file ") + path + QStringLiteral(".") + kCrLf2 + error,
                         vbExclamation);
        return;
    }
    if (!AttachmentLauncher().RunAndWait(p, {}, programFolder))
        Dialogs().MsgBox(QStringLiteral("Unable to open file ") + path + QStringLiteral(".") + kCrLf2 +
                             QStringLiteral("The program ") + p + QStringLiteral(" could not be started."),
                         vbExclamation);
}

// ---- keys, enabled, layout, stored properties -----------------------------------------------------------

bool ctlAttachment::PreKeyDown(int& keyCode, int& shift)
{
    // Bit 1 is the Shift key. Shift+Right (39) goes to Browse and Shift+Left (37) to View,
    // matching where the buttons stand. If that button is disabled the key is not taken and goes
    // on to its usual handling.
    if (!(shift & 1))
        return false;
    if (keyCode == 39 && m_cmdBrowse->isEnabled()) {
        m_cmdBrowse->setFocus();
        return true;
    }
    if (keyCode == 37 && m_cmdView->isEnabled()) {
        m_cmdView->setFocus();
        return true;
    }
    return false;
}

bool ctlAttachment::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_cmdView || watched == m_cmdBrowse) && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        int keyCode = VbKeyCode(ke);
        int shift = VbShift(ke->modifiers());
        // The way back is the opposite arrow: Left from Browse, which is right of the box, and
        // Right from View, which is left of it.
        const int back = watched == m_cmdBrowse ? 37 : 39;
        if ((shift & 1) && keyCode == back) {
            m_txtText->setFocus();
            return true;
        }
        emit KeyDown(keyCode, shift);
        // keyCode went out by reference: a host that sets it to 0 swallows the key, and any other
        // value lets the button have it.
        return keyCode == 0;
    }
    if (watched == m_txtText && event->type() == QEvent::KeyPress) {
        // Raised to the host as any key, then dropped when it would edit the text.
        auto* ke = static_cast<QKeyEvent*>(event);
        static const QKeySequence::StandardKey edits[] = {
            QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
            QKeySequence::DeleteEndOfLine, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
            QKeySequence::DeleteCompleteLine};
        bool edit = false;
        for (QKeySequence::StandardKey k : edits)
            edit = edit || ke->matches(k);
        // The base runs first so that the host hears of the key even when it is Paste or Cut;
        // returning true for those afterwards keeps them from the line edit.
        const bool handled = qv7dcTextBox::eventFilter(watched, event);
        return handled || edit;
    }
    if (watched == m_txtText) {
        // Nor does text arrive any other way: the middle button's paste of the selection, or
        // what an input method composes.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
                return true;
            break;
        case QEvent::InputMethod:
            return true;
        default:
            break;
        }
    }
    return qv7dcTextBox::eventFilter(watched, event);
}

bool ctlAttachment::Enabled() const
{
    // Browse is asked because View's state also depends on whether a file was found, so it cannot
    // speak for the whole control.
    return m_cmdBrowse->isEnabled();
}

void ctlAttachment::setControlEnabled(bool v)
{
    // The View button is left out on purpose of this switch: its state follows the file, so an
    // attachment can still be opened while the control is disabled.
    m_txtText->setEnabled(v);
    m_cmdBrowse->setEnabled(v);
    m_cboClassification->setEnabled(v && m_classificationVisible);
    for (QWidget* w : {static_cast<QWidget*>(m_txtText), static_cast<QWidget*>(m_cmdBrowse)}) {
        QFont f = w->font();
        f.setBold(!v);
        w->setFont(f);
    }
    SetOwnFontBold(!v);
    if (!v)
        Layout();
    NotifyChanged("Enabled");
}

void ctlAttachment::setControlFont(const QFont& f)
{
    qv7dcTextBox::setControlFont(f);
    m_cmdBrowse->setFont(QFont(f));
}

void ctlAttachment::InitProperties()
{
    qv7dcTextBox::InitProperties();
    m_storedText.clear();
}

QStringList ctlAttachment::ReadOrder() const
{
    QStringList order = qv7dcTextBox::ReadOrder();
    // Left out of the read and write orders alike, so that the two lists stay in step.
    order.removeAll(QStringLiteral("DottedLabel"));
    return order;
}

QStringList ctlAttachment::WriteOrder() const
{
    QStringList order = qv7dcTextBox::WriteOrder();
    order.removeAll(QStringLiteral("DottedLabel"));
    return order;
}

int ctlAttachment::CaptionExtra() const
{
    return TwipsToPixels(50);
}

int ctlAttachment::ValueLeftWhenAlone() const
{
    return TwipsToPixels(50);
}

int ctlAttachment::ButtonsWidth() const
{
    // Must equal what PlaceValuePart takes off the width, or the box would not get the room
    // reckoned for it.
    return m_cmdView->width() + m_cmdBrowse->width() + TwipsToPixels(50);
}

void ctlAttachment::PlaceValuePart(int left, int width, int height)
{
    // With left 100, width 300, buttons of 25 and a gap of 3, the box gets 247: View starts at
    // 100, the box at 125 and Browse at 372, ending at 397 with the gap to its right.
    const int boxW = width - m_cmdBrowse->width() - m_cmdView->width() - TwipsToPixels(50);
    m_cmdView->setGeometry(left, 0, m_cmdView->width(), height);
    m_txtText->setGeometry(left + m_cmdView->width(), m_txtText->y(), boxW, height);
    // Placed last because it reads the box's new position.
    m_cmdBrowse->setGeometry(m_txtText->x() + boxW, 0, m_cmdBrowse->width(), height);
}

void ctlAttachment::showEvent(QShowEvent* e)
{
    qv7dcTextBox::showEvent(e);
    // Browse takes the control's tip at each show, so a tip set after construction is picked up;
    // View is left alone, as it has a tip of its own.
    m_cmdBrowse->setToolTip(toolTip());
}
