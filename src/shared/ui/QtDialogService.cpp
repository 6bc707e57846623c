#include "shared/ui/QtDialogService.h"
#include "shared/ui/ChooseFontDialog.h"
#include "shared/ui/DialogLongText.h"
#include "shared/ui/UtilitiesUi.h"
#include "platform/grid/ColorValue.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QScreen>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QGridLayout>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

// A message box that stays on the screen: the box sizes itself to its text when shown, and a
// text too wide for any line (one long word) would take it past the screen's edge.
class FittedMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (!s)
            return;
        const QRect available = s->availableGeometry();
        const QSize frame = (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
        const int widest = available.width() - frame.width();
        if (width() <= widest)
            return;
        setFixedWidth(std::max(widest, 0));
        if (layout() && layout()->hasHeightForWidth())
            setFixedHeight(std::min(layout()->totalHeightForWidth(width()), available.height() - frame.height()));
        move(std::max(available.left(), std::min(x(), available.right() + 1 - width() - frame.width())), y());
    }
};

// Long runs without a blank get a break opportunity (an invisible zero-width space) every so
// often, so the box can wrap them instead of running wider than the screen.
QString Breakable(const QString& text)
{
    constexpr int kRun = 60;
    QString out;
    out.reserve(text.size() + text.size() / kRun);
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kRun) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}

// While a dialog is up: when it has gone, the window it came from is the active one again, with
// the keys where they were. A window manager gives the focus back to a dialog's owner of its own
// accord; without one (or with one that does not) the keys would go nowhere until a click.
class FocusReturn
{
public:
    FocusReturn() : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget()) {}
    ~FocusReturn()
    {
        if (!m_window || !m_window->isVisible() || QApplication::activePopupWidget())
            return;
        QWidget* active = QApplication::activeWindow();
        if (active && active != m_window && active->isVisible())
            return;  // another window (one the dialog's command opened) is in front
        if (active != m_window)
            m_window->activateWindow();
        QWidget* now = m_window->focusWidget();
        if (m_focus && m_focus->window() == m_window && m_focus->isVisible() && m_focus->isEnabled() &&
            (!now || !now->isVisible()))
            m_focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

}  // namespace

QWidget* QtDialogService::Owner()
{
    return Utilities::DialogOwner();
}

QString QtDialogService::DefaultTitle()
{
    // The program's own name as the user knows it, not its file's name.
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() : name;
}

QColor QtDialogService::ToQColor(qint32 color) { return grid::ToQColor(color); }

qint32 QtDialogService::FromQColor(const QColor& color)
{
    return qint32(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}

int QtDialogService::MsgBox(const QString& text, int flags, const QString& title)
{
    FittedMessageBox box(Owner());
    box.setWindowTitle(title.isEmpty() ? DefaultTitle() : title);
    // A box lays out every character it is given: a text from outside is cut to what a reader
    // takes in.
    box.setText(Breakable(CutForBox(text)));
    switch (DialogFlags::Icon(flags)) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const QList<int> results = DialogFlags::ButtonResults(flags);
    QMap<QAbstractButton*, int> answers;
    for (int r : results) {
        QMessageBox::StandardButton sb = QMessageBox::Ok;
        switch (r) {
        case vbOK: sb = QMessageBox::Ok; break;
        case vbCancel: sb = QMessageBox::Cancel; break;
        case vbAbort: sb = QMessageBox::Abort; break;
        case vbRetry: sb = QMessageBox::Retry; break;
        case vbIgnore: sb = QMessageBox::Ignore; break;
        case vbYes: sb = QMessageBox::Yes; break;
        case vbNo: sb = QMessageBox::No; break;
        }
        QPushButton* b = box.addButton(sb);
        answers.insert(b, r);
        if (r == DialogFlags::DefaultResult(flags))
            box.setDefaultButton(b);
        if (r == DialogFlags::EscapeResult(flags))
            box.setEscapeButton(b);
    }
    // A short message in a large font still shows its title whole beside the title bar's
    // buttons: the box lays itself out at least that wide.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QScreen* s = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
        const int titled = Utilities::FitTitleWidth(&box);
        const int room = s ? s->availableGeometry().width() - 40 : titled;
        grid->addItem(new QSpacerItem(std::max(0, std::min(titled, room)), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    {
        FocusReturn back;
        box.exec();
    }
    return answers.value(box.clickedButton(), DialogFlags::EscapeResult(flags) ? DialogFlags::EscapeResult(flags)
                                                                               : DialogFlags::DefaultResult(flags));
}

LongTextResult QtDialogService::LongText(const LongTextOptions& options)
{
    DialogLongText dialog(Owner());
    dialog.SetTitle(options.title);
    dialog.SetMessage(options.text);
    dialog.SetShowOk(options.showOk);
    dialog.SetShowCancel(options.showCancel);
    dialog.SetDoNotShowVisible(options.showDoNotShow);
    dialog.SetDoNotShowAgain(options.doNotShow);
    {
        FocusReturn back;
        dialog.exec();
    }
    return {dialog.Canceled(), dialog.DoNotShowAgain()};
}

namespace {
QString RunFileDialog(FileDialogOptions& options, bool save)
{
    QFileDialog dialog(QtDialogService::Owner(), options.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = FileFilterToQt(options.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = std::clamp(options.filterIndex, 1, int(filters.size()));
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!options.defaultExt.isEmpty())
        dialog.setDefaultSuffix(options.defaultExt.startsWith(QLatin1Char('.')) ? options.defaultExt.mid(1)
                                                                                 : options.defaultExt);
    QString name = options.fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!options.folder.isEmpty())
        dialog.setDirectory(QString(options.folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!name.isEmpty())
        dialog.selectFile(name);
    // Room for a hundred characters across and two dozen rows in the dialog's font, so names,
    // sizes, types and dates read whole at any screen font (within the screen's free area).
    const QFontMetrics fm(dialog.font());
    QSize readable(fm.averageCharWidth() * 100, fm.height() * 28);
    if (const QScreen* screen = dialog.screen())
        readable = readable.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog.resize(readable.expandedTo(dialog.sizeHint()));
    int result = QDialog::Rejected;
    {
        FocusReturn back;
        result = dialog.exec();
    }
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().first();
    options.fileName = chosen;
    const int chosenFilter = filters.indexOf(dialog.selectedNameFilter());
    if (chosenFilter >= 0)
        options.filterIndex = chosenFilter + 1;
    return chosen;
}
} // namespace

QString QtDialogService::OpenFile(FileDialogOptions& options) { return RunFileDialog(options, false); }
QString QtDialogService::SaveFile(FileDialogOptions& options) { return RunFileDialog(options, true); }

QString QtDialogService::ChooseFolder(const QString& title, const QString& startFolder)
{
    FocusReturn back;
    return QFileDialog::getExistingDirectory(Owner(), title, startFolder);
}

bool QtDialogService::ChooseColor(qint32& color, const QString& title)
{
    const QColor start = ToQColor(color);
    // The title is the caller's: the colour dialog shows the platform's own caption.
    Q_UNUSED(title);
    QColor chosen;
    {
        FocusReturn back;
        chosen = QColorDialog::getColor(start, Owner());
    }
    if (!chosen.isValid())
        return false;
    // A colour left as it was keeps its form, so a system colour stays a system colour.
    if (chosen.rgb() != start.rgb())
        color = FromQColor(chosen);
    return true;
}

bool QtDialogService::ChooseFont(DialogFont& font, const QString& title)
{
    ChooseFontDialog dialog(font, title, Owner());
    int result = QDialog::Rejected;
    {
        FocusReturn back;
        result = dialog.exec();
    }
    if (result != QDialog::Accepted)
        return false;
    font = dialog.Chosen();
    return true;
}

QString QtDialogService::InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok)
{
    bool accepted = false;
    FocusReturn back;
    const QString text = QInputDialog::getText(Owner(), title.isEmpty() ? DefaultTitle() : title, CutForBox(prompt),
                                               QLineEdit::Normal, defaultText, &accepted);
    if (ok)
        *ok = accepted;
    return accepted ? text : QString();
}

int QtDialogService::RunModal(QObject* object)
{
    auto* dialog = qobject_cast<QDialog*>(object);
    if (!dialog)
        return ModalRejected;
    FocusReturn back;
    return dialog->exec() == QDialog::Accepted ? ModalAccepted : ModalRejected;
}

void QtDialogService::Beep() { QApplication::beep(); }
