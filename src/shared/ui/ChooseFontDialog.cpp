#include "shared/ui/ChooseFontDialog.h"

#include "platform/grid/ColorValue.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr qint32 kEffects = 256;

struct NamedColor {
    const char* name;
    qint32 rgb;   // 0x00BBGGRR
};
// The colours the font dialog has always offered.
constexpr NamedColor kColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
};

qint32 RgbOf(const QColor& c)
{
    return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}
}  // namespace

ChooseFontDialog::ChooseFontDialog(const DialogFont& start, const QString& title, QWidget* parent)
    : QDialog(parent), m_start(start)
{
    Q_UNUSED(title); // kept for the caller: the dialog shows the platform's own caption
    setObjectName(QStringLiteral("ChooseFontDialog"));
    QFont font(start.name);
    if (start.size > 0)
        font.setPointSizeF(start.size);
    font.setBold(start.bold);
    font.setItalic(start.italic);
    font.setUnderline(start.underline);
    font.setStrikeOut(start.strikeout);

    m_fonts = new QFontDialog(font, this);
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setWindowFlags(Qt::Widget);
    m_fonts->setCurrentFont(font);
    setWindowTitle(m_fonts->windowTitle());
    // The font part is a dialog of its own: Esc in its lists would close only that part and
    // leave this one empty. Esc is this dialog's Cancel.
    m_fonts->installEventFilter(this);

    m_color = new QComboBox(this);
    m_color->setObjectName(QStringLiteral("cboColor"));
    // A start colour (a system colour as it looks now) that is none of the sixteen stays on offer.
    const qint32 startRgb = RgbOf(grid::ToQColor(start.color));
    int current = -1;
    for (const NamedColor& c : kColors) {
        if (c.rgb == startRgb)
            current = m_color->count();
        m_color->addItem(QString::fromLatin1(c.name), c.rgb);
    }
    if (current < 0) {
        current = m_color->count();
        m_color->addItem(QStringLiteral("Custom"), startRgb);
    }
    m_color->setCurrentIndex(current);

    auto* colorRow = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(colorRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("&Color:"), colorRow);
    label->setBuddy(m_color);
    rowLayout->addWidget(label);
    rowLayout->addWidget(m_color);
    rowLayout->addStretch();
    colorRow->setVisible((start.flags & kEffects) != 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addWidget(colorRow);
    layout->addWidget(buttons);
}

bool ChooseFontDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_fonts && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

DialogFont ChooseFontDialog::Chosen() const
{
    const QFont chosen = m_fonts->currentFont();
    DialogFont font = m_start;
    font.name = chosen.family();
    font.size = chosen.pointSizeF();
    font.bold = chosen.bold();
    font.weight = chosen.bold() ? 700 : 400;
    font.italic = chosen.italic();
    // Without the effects the dialog offers neither the effects nor the colour: both stay.
    if (m_start.flags & kEffects) {
        font.underline = chosen.underline();
        font.strikeout = chosen.strikeOut();
        const qint32 rgb = m_color->currentData().toInt();
        // A colour left as it was keeps its form, so a system colour stays a system colour.
        if (rgb != RgbOf(grid::ToQColor(m_start.color)))
            font.color = rgb;
    }
    return font;
}
