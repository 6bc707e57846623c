#include "shared/ui/UtilitiesUi.h"

#include "platform/grid/ColorValue.h"
#include "shared/IniFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Utilities {

namespace {
double dpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double d = screen ? screen->logicalDotsPerInchY() : 96.0;
    return d > 0 ? d : 96.0;
}
}  // namespace

int PixelsToTwips(int pixels) { return int(std::lround(pixels * 1440.0 / dpi())); }
int TwipsToPixels(int twips) { return int(std::lround(twips * dpi() / 1440.0)); }

QColor ColorToQColor(qint32 color) { return grid::ToQColor(color); }

qint32 QColorToColor(const QColor& color) { return color.red() + 256 * color.green() + 65536 * color.blue(); }

QFont SpecToQFont(const FontSpec& spec)
{
    QFont font(spec.name);
    if (spec.size > 0)
        font.setPointSizeF(spec.size);
    font.setWeight(spec.bold ? QFont::Bold : QFont::Weight(qBound(1, spec.weight > 0 ? spec.weight : 400, 1000)));
    font.setItalic(spec.italic);
    font.setStrikeOut(spec.strikeThrough);
    font.setUnderline(spec.underline);
    return font;
}

FontSpec QFontToSpec(const QFont& font)
{
    FontSpec spec;
    spec.name = font.family();
    spec.size = std::round(font.pointSizeF() * 10000.0) / 10000.0;
    spec.bold = font.weight() >= QFont::Bold;
    spec.weight = spec.bold ? 700 : int(font.weight());
    spec.italic = font.italic();
    spec.strikeThrough = font.strikeOut();
    spec.underline = font.underline();
    return spec;
}

QFont CopyFont(const QFont& font)
{
    QFont copy(font.family());
    copy.setPointSizeF(font.pointSizeF());
    copy.setWeight(font.weight());
    copy.setItalic(font.italic());
    copy.setStrikeOut(font.strikeOut());
    copy.setUnderline(font.underline());
    return copy;
}

void SetFontRecursive(QWidget* widget, const QFont& font, bool recurse)
{
    if (!widget)
        return;
    widget->setFont(font);
    const auto children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (recurse)
            SetFontRecursive(child, font, true);
        else
            child->setFont(font);
    }
}

namespace {
// The smallest inner size a restored window gets, in twips: a title and one row of buttons.
const QSize kSmallestWindowTwips(2880, 1080);

const char* const kSizeFrameProperty = "kavloSizeFrame";
const char* const kSizeRestoredProperty = "kavloSizeRestored";

// The frame last measured around a shown window of each kind, for when none is shown: the window
// manager draws the same frame around the next one.
QHash<int, QSize>& LastFrames()
{
    static QHash<int, QSize> frames;
    return frames;
}

QSize FrameOf(const QWidget* w)
{
    const QSize f = w->frameGeometry().size() - w->size();
    const QSize frame(qMax(0, f.width()), qMax(0, f.height()));
    if (w->isWindow() && !frame.isNull() && w->testAttribute(Qt::WA_Mapped) &&
        !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        LastFrames().insert(int(w->windowType()), frame);
    return frame;
}

// A maximized or full-screen window loses its borders, so its frame says nothing of another's.
bool FrameTellsOthers(const QWidget* w)
{
    return w->isVisible() && !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}
}  // namespace

namespace {
std::optional<QSize> g_unshownFrame;
}  // namespace

void SetUnshownWindowFrame(std::optional<QSize> frame)
{
    g_unshownFrame = frame;
    LastFrames().clear();
}

QSize FrameExtent(const QWidget* window)
{
    if (!window)
        return QSize(0, 0);
    // A window inside another (a document window of the main window) has the frame it draws.
    if (!window->isWindow() || (window->isVisible() && window->testAttribute(Qt::WA_Mapped)))
        return FrameOf(window);
    // A window not yet on the screen has no frame to measure (or one its platform window last
    // knew): it takes the frame of a shown window of its kind, else of any shown window.
    const QWidget* other = nullptr;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !w->testAttribute(Qt::WA_Mapped) || !FrameTellsOthers(w) ||
            (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog))
            continue;
        if (w->windowType() == window->windowType())
            return FrameOf(w);
        if (!other)
            other = w;
    }
    if (other)
        return FrameOf(other);
    const auto& last = LastFrames();
    if (const auto kind = last.constFind(int(window->windowType())); kind != last.cend())
        return *kind;
    if (!last.isEmpty())
        return *last.cbegin();
    if (g_unshownFrame)
        return *g_unshownFrame;
    // Its own platform window, made now, tells what it can. (Not for a window owned by a part
    // of another window: making it native then makes native windows of the parts it belongs to.)
    auto* own = const_cast<QWidget*>(window);
    if (!own->parentWidget() || own->parentWidget()->isWindow()) {
        own->setAttribute(Qt::WA_DontCreateNativeAncestors);
        own->winId();
    }
    return FrameOf(own);
}

QSize SizeFrame(QWidget* window)
{
    if (!window)
        return QSize(0, 0);
    const QVariant kept = window->property(kSizeFrameProperty);
    if (kept.isValid())
        return kept.toSize();
    const QSize frame = FrameExtent(window);
    window->setProperty(kSizeFrameProperty, frame);
    return frame;
}

void MarkSizeRestored(QWidget* window)
{
    if (window)
        window->setProperty(kSizeRestoredProperty, true);
}

bool SizeRestored(const QWidget* window)
{
    return window && window->property(kSizeRestoredProperty).toBool();
}

void SaveFormSize(QWidget* window)
{
    // A window without a name would share its keys with every other such window.
    if (!window || window->objectName().isEmpty())
        return;
    IniFile ini;
    ini.SectionName(QStringLiteral("FormSizes"));
    const QSize outer = window->size() + SizeFrame(window);
    ini.WriteString(window->objectName() + QStringLiteral("Height"), QLatin1Char(' ') + QString::number(PixelsToTwips(outer.height())));
    ini.WriteString(window->objectName() + QStringLiteral("Width"), QLatin1Char(' ') + QString::number(PixelsToTwips(outer.width())));
}

void RestoreFormSize(QWidget* window)
{
    if (!window || window->objectName().isEmpty())
        return;
    IniFile ini;
    ini.SectionName(QStringLiteral("FormSizes"));
    // At most the screen's free area (what its panels leave), which a window grown to the full
    // height fills: such a window comes back at the size it was left.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize free = screen ? screen->availableGeometry().size() : QSize();
    const QSize screenTwips = screen ? QSize(PixelsToTwips(free.width()), PixelsToTwips(free.height())) : QSize(INT_MAX, INT_MAX);
    QSize frame = SizeFrame(window);
    // Where no frame is known yet (no window shown so far told it), the window manager will
    // still draw a title bar above the window: the height keeps 400 twips free for it, so the
    // bottom (and its buttons) stays on the screen.
    const int allowance = frame.height() == 0 && window->isWindow() ? TwipsToPixels(400) : 0;
    // A value that is no number leaves that dimension as it is.
    const auto stored = [&](const QString& key) -> std::optional<int> {
        const QString text = ini.ReadString(window->objectName() + key, QString()).trimmed();
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (text.isEmpty() || !ok)
            return std::nullopt;
        return int(std::lround(v));
    };
    // A stored size below what the window needs would open it too small to use (a 1 x 1 pixel
    // modal window looks like a frozen program); such a dimension is left as designed. A window
    // that declares no minimum still needs room for its title and a row of buttons.
    const QSize least = window->minimumSize()
                            .expandedTo(window->minimumSizeHint())
                            .expandedTo(QSize(TwipsToPixels(kSmallestWindowTwips.width()),
                                              TwipsToPixels(kSmallestWindowTwips.height())));
    QSize outer = window->size() + frame;
    bool restored = false;
    if (const auto h = stored(QStringLiteral("Height"))) {
        const int height = qMin(TwipsToPixels(qBound(0, *h, screenTwips.height())),
                                free.isValid() ? free.height() - allowance : INT_MAX);
        if (height - frame.height() >= least.height()) {
            outer.setHeight(height);
            restored = true;
        }
    }
    if (const auto w = stored(QStringLiteral("Width"))) {
        const int width = TwipsToPixels(qBound(0, *w, screenTwips.width()));
        if (width - frame.width() >= least.width()) {
            outer.setWidth(width);
            restored = true;
        }
    }
    window->resize(qMax(0, outer.width() - frame.width()), qMax(0, outer.height() - frame.height()));
    if (restored)
        MarkSizeRestored(window);
}

QString ElideTitleAtWords(const QString& title, const QFontMetrics& metrics, int room)
{
    if (metrics.horizontalAdvance(title) <= room)
        return title;
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString gap = QStringLiteral(" ... ");
    // Words go from the middle outwards: the start names the command, the end the record's state.
    qsizetype head = (words.size() + 1) / 2;
    qsizetype tail = words.size() - head;
    const auto joined = [&] {
        const QString start = words.mid(0, head).join(QLatin1Char(' '));
        return tail > 0 ? start + gap + words.mid(words.size() - tail).join(QLatin1Char(' ')) : start + QStringLiteral(" ...");
    };
    while (head + tail > 1 && metrics.horizontalAdvance(joined()) > room) {
        if (head > tail)
            --head;
        else
            --tail;
    }
    if (head + tail >= 1 && metrics.horizontalAdvance(joined()) <= room)
        return joined();
    return metrics.elidedText(title, Qt::ElideRight, room);
}

int FitTitleWidth(QWidget* window)
{
    if (!window)
        return 0;
    // Title bars draw in a bold face of about the application's size; the icon and the close
    // button take about four title-bar heights.
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int buttons = 4 * (metrics.height() + 12);
    // No wider than the screen: a longer title is shortened here by whole words, since a title
    // bar cuts it anywhere, even into the middle of a word that then reads as another.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const int room = screen->availableGeometry().width() - buttons;
        const QString title = window->windowTitle();
        if (room > 0 && metrics.horizontalAdvance(title) > room)
            window->setWindowTitle(ElideTitleAtWords(title, metrics, room));
    }
    const int needed = metrics.horizontalAdvance(window->windowTitle()) + buttons;
    if (window->minimumWidth() < needed)
        window->setMinimumWidth(needed);
    return needed;
}

QWidget* NextTabStop(QWidget* from, bool next, const std::function<bool(const QWidget*)>& skip)
{
    QWidget* window = from->window();
    // The chain goes round the whole window; the bound keeps a broken one from running on.
    int steps = 0;
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from && steps < 10000;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain(), ++steps) {
        if (w != window && window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            w->isVisibleTo(window) && w->isEnabled() && !(skip && skip(w)))
            return w;
    }
    return nullptr;
}

void SetLimitedBoxText(QLineEdit* box, const QString& text, int typedLimit)
{
    box->setMaxLength(std::max(typedLimit, int(text.size())));
    box->setText(text);
}

int AutoSizeWidth(QWidget* control, QWidget* measuringWindow)
{
    if (!control)
        return 0;
    const QFontMetrics metrics(measuringWindow ? measuringWindow->font() : control->font());
    if (auto* button = qobject_cast<QPushButton*>(control))
        return PixelsToTwips(metrics.horizontalAdvance(button->text())) + 200;
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))
        return PixelsToTwips(metrics.horizontalAdvance(static_cast<QAbstractButton*>(control)->text())) + 400;
    return PixelsToTwips(control->width());
}

namespace {
int metric(QStyle::PixelMetric m, int fallback)
{
    const QStyle* style = QApplication::style();
    const int v = style ? style->pixelMetric(m) : 0;
    return v > 0 ? v : fallback;
}
}  // namespace

int EdgeWidth() { return metric(QStyle::PM_DefaultFrameWidth, 2); }
int EdgeHeight() { return metric(QStyle::PM_DefaultFrameWidth, 2); }
int VerticalScrollBarWidth() { return metric(QStyle::PM_ScrollBarExtent, 12) + 2 * EdgeWidth(); }
int HorizontalScrollBarHeight() { return metric(QStyle::PM_ScrollBarExtent, 12) + 2 * EdgeHeight(); }
int ScrollBarWidth() { return VerticalScrollBarWidth(); }

bool IsFormLoaded(const QString& windowName)
{
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows)
        if (w->objectName().compare(windowName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QWidget* DialogOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // No window of the program has the focus: a dialog without an owner could open behind the
    // main window, away from its centre.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

bool TrySetFocus(QWidget* control)
{
    if (!control || !control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus)
        return false;
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

namespace {
class EnterFinds : public QObject
{
public:
    EnterFinds(QLineEdit* box, QPushButton* findFirst) : QObject(box), m_findFirst(findFirst) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::FocusIn && m_findFirst) {
            m_default = nullptr;
            for (QPushButton* b : box->window()->findChildren<QPushButton*>())
                if (b != m_findFirst && b->isDefault() && b->window() == box->window())
                    m_default = b;
            m_findFirst->setDefault(true);
        } else if (event->type() == QEvent::FocusOut && m_findFirst) {
            m_findFirst->setDefault(false);
            if (m_default)
                m_default->setDefault(true);
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
                if (m_findFirst && m_findFirst->isEnabled())
                    m_findFirst->click();
                return true;
            }
        }
        return false;
    }

private:
    QPointer<QPushButton> m_findFirst;
    QPointer<QPushButton> m_default;
};
}  // namespace

void EnterFindsInBox(QLineEdit* box, QPushButton* findFirst)
{
    if (box && findFirst)
        box->installEventFilter(new EnterFinds(box, findFirst));
}

}  // namespace Utilities
