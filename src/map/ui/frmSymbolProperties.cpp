#include "map/ui/frmSymbolProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "map/SymbolLists.h"
#include "map/ui/SymbolPreview.h"
#include "platform/mapkit/ui/MapPainter.h"
#include "shared/DialogService.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

frmSymbolProperties::frmSymbolProperties(QWidget* parent) : DialogBase(parent)
{
    SetCanceled(true);
    m_fontChooserColour = SystemColorWindowText;
    setObjectName(QStringLiteral("frmSymbolProperties"));
    setWindowTitle(QStringLiteral("Symbol Properties"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    const auto add = [&](const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, this);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        m_labels.append({control, label});
        ++row;
        return label;
    };
    const auto colourBox = [this] {
        auto* b = new QPushButton(this);
        b->setFixedSize(60, 20);
        b->setAutoFillBackground(true);
        return b;
    };
    m_chkNullSymbol = new QCheckBox(QStringLiteral("Null symbol"), this);
    grid->addWidget(m_chkNullSymbol, row++, 0, 1, 2);
    m_picPenColor = colourBox();
    add(QStringLiteral("Pen color:"), m_picPenColor);
    m_cmbPenStyle = new QComboBox(this);
    add(QStringLiteral("Pen style:"), m_cmbPenStyle);
    m_picFillColor = colourBox();
    add(QStringLiteral("Fill color:"), m_picFillColor);
    m_cmbFillStyle = new QComboBox(this);
    add(QStringLiteral("Fill style:"), m_cmbFillStyle);
    m_picBackgroundColor = colourBox();
    add(QStringLiteral("Background color:"), m_picBackgroundColor);
    m_txtMarkerOffsetX = new QLineEdit(this);
    add(QStringLiteral("Marker offset X:"), m_txtMarkerOffsetX);
    m_txtMarkerOffsetY = new QLineEdit(this);
    add(QStringLiteral("Marker offset Y:"), m_txtMarkerOffsetY);
    m_txtSize = new QLineEdit(this);
    add(QStringLiteral("Size:"), m_txtSize);
    m_chkTransparent = new QCheckBox(this);
    add(QStringLiteral("Transparent:"), m_chkTransparent);
    m_cmbAlignment = new QComboBox(this);
    add(QStringLiteral("Alignment:"), m_cmbAlignment);
    m_txtBrushIcon = new QLineEdit(this);
    m_txtBrushIcon->setReadOnly(true);
    m_txtBrushIcon->installEventFilter(this);
    m_lblBrushIcon = add(QStringLiteral("Brush:"), m_txtBrushIcon);
    m_lblFont = new QPushButton(this);
    m_lblFont->setFlat(true);
    ShowFontLabelColour(m_fontChooserColour);
    m_lblFontLabel = add(QStringLiteral("Font:"), m_lblFont);
    m_sldOpacity = new QSlider(Qt::Horizontal, this);
    m_sldOpacity->setRange(0, 100);
    m_sldOpacity->setValue(100);
    m_lblOpacity = add(QStringLiteral("Opacity:"), m_sldOpacity);
    m_picture = new SymbolPicture(this);
    m_picture->setFixedSize(96, 96);
    grid->addWidget(m_picture, 1, 2, 6, 1, Qt::AlignTop | Qt::AlignHCenter);
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cmdOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cmdCancel, QDialogButtonBox::RejectRole);
    grid->addWidget(buttons, row, 0, 1, 3);

    connect(m_chkNullSymbol, &QCheckBox::clicked, this, [this] { EnableControls(); });
    connect(m_cmbPenStyle, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0 || m_filling)
            return;
        m_symbol.PenStyle = m_cmbPenStyle->itemData(i).toInt();
        EnableControls();
        RedrawPreview();
    });
    connect(m_cmbFillStyle, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0 || m_filling)
            return;
        m_symbol.FillStyle = m_cmbFillStyle->itemData(i).toInt();
        EnableControls();
        RedrawPreview();
    });
    connect(m_cmbAlignment, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0 || m_filling)
            return;
        m_symbol.Alignment = m_cmbAlignment->itemData(i).toInt();
        RedrawPreview();
    });
    connect(m_chkTransparent, &QCheckBox::clicked, this, [this](bool on) { m_symbol.Transparent = on; });
    connect(m_picPenColor, &QPushButton::clicked, this,
            [this] { ChooseColour(m_picPenColor, m_symbol.PenColor, QStringLiteral("Select Pen Color")); });
    connect(m_picFillColor, &QPushButton::clicked, this,
            [this] { ChooseColour(m_picFillColor, m_symbol.FillColor, QStringLiteral("Select Fill Color")); });
    connect(m_picBackgroundColor, &QPushButton::clicked, this, [this] {
        ChooseColour(m_picBackgroundColor, m_symbol.BackgroundColor, QStringLiteral("Select Background Color"));
    });
    connect(m_txtSize, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_symbol.Size = SymbolLists::SizeFromText(text);
        RedrawPreview();
    });
    connect(m_txtMarkerOffsetX, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_symbol.MarkerAnchorPosX = SymbolLists::LeadingNumber(text);
        RedrawPreview();
    });
    connect(m_txtMarkerOffsetY, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_symbol.MarkerAnchorPosY = SymbolLists::LeadingNumber(text);
        RedrawPreview();
    });
    connect(m_lblFont, &QPushButton::clicked, this, [this] { EditFont(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        Utilities::SaveFormSize(this);
        SetCanceled(false);
        accept();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmSymbolProperties::reject);
    // In the user's screen font, as every window of the program.
    modKavloUtilities::ApplyScreenFont(this);
    Utilities::RestoreFormSize(this);
}

void frmSymbolProperties::reject()
{
    // Cancel, Escape and the close box all give back the symbol as it came, and keep the size.
    m_symbol = m_initial;
    Utilities::SaveFormSize(this);
    SetCanceled(true);
    DialogBase::reject();
}

void frmSymbolProperties::InitSymbolForm(int layerType, int kind, std::optional<mapkit::Symbol>& symbol,
                                         bool allowNull, bool allowFont)
{
    m_filling = true;
    m_kind = kind;
    m_layerType = layerType;
    if (!symbol) {
        symbol = mapkit::Symbol();
        m_chkNullSymbol->setChecked(true);
    }
    m_symbol = *symbol;
    const mapkit::Symbol chosen = m_symbol;
    m_initial = m_symbol;
    m_lblBrushIcon->setText(kind == 1 ? QStringLiteral("Marker:") : QStringLiteral("Brush:"));
    ShowFontLabelColour(m_fontChooserColour);
    ShowFontLabel();
    m_chkNullSymbol->setEnabled(allowNull);
    m_lblFont->setEnabled(allowFont);
    setWindowTitle(SymbolLists::Caption(layerType, kind));
    const auto fill = [](QComboBox* list, const QList<SymbolLists::Entry>& entries) {
        list->clear();
        for (const SymbolLists::Entry& e : entries)
            list->addItem(e.first, e.second);
    };
    fill(m_cmbPenStyle, SymbolLists::PenStyles(kind));
    fill(m_cmbFillStyle, SymbolLists::FillStyles());
    fill(m_cmbAlignment, SymbolLists::Alignments());
    ShowColour(m_picPenColor, m_symbol.PenColor);
    ShowColour(m_picFillColor, m_symbol.FillColor);
    ShowColour(m_picBackgroundColor, m_symbol.BackgroundColor);
    m_cmbPenStyle->setCurrentIndex(GetListIndex(chosen.PenStyle, m_cmbPenStyle));
    m_cmbFillStyle->setCurrentIndex(GetListIndex(chosen.FillStyle, m_cmbFillStyle));
    m_cmbAlignment->setCurrentIndex(GetListIndex(chosen.Alignment, m_cmbAlignment));
    // A style without an entry stays as it is until the user picks one.
    m_symbol.PenStyle = chosen.PenStyle;
    m_symbol.FillStyle = chosen.FillStyle;
    m_symbol.Alignment = chosen.Alignment;
    m_filling = false;
    m_txtSize->setText(QString::number(chosen.Size, 'g', 12));
    m_symbol.Size = SymbolLists::SizeFromText(m_txtSize->text());
    m_txtBrushIcon->setText(BrushIconText(kind, m_symbol));
    m_txtMarkerOffsetX->setText(QString::number(chosen.MarkerAnchorPosX, 'g', 12));
    m_txtMarkerOffsetY->setText(QString::number(chosen.MarkerAnchorPosY, 'g', 12));
    m_chkTransparent->setChecked(chosen.Transparent);
    EnableControls();
    RedrawPreview();
}

std::optional<mapkit::Symbol> frmSymbolProperties::GetSymbol() const
{
    if (m_chkNullSymbol->isChecked())
        return std::nullopt;
    return m_symbol;
}

double frmSymbolProperties::Opacity() const
{
    return m_sldOpacity->value() / double(m_sldOpacity->maximum());
}

void frmSymbolProperties::SetOpacity(double opacity)
{
    m_sldOpacity->setValue(int(std::nearbyint(opacity * 100)));
}

bool frmSymbolProperties::OpacityEnabled() const
{
    return !m_sldOpacity->isHidden();
}

void frmSymbolProperties::SetOpacityEnabled(bool enabled)
{
    m_sldOpacity->setVisible(enabled);
    m_lblOpacity->setVisible(enabled);
}

int frmSymbolProperties::GetListIndex(int value, const QComboBox* list)
{
    if (!list)
        return -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toInt() == value)
            return i;
    return -1;
}

QString frmSymbolProperties::FontDescription(const mapkit::SymbolFont& font)
{
    return SymbolLists::FontDescription(font.name, font.size, font.bold, font.italic, font.strikethrough,
                                        font.underline);
}

QString frmSymbolProperties::BrushIconText(int kind, const mapkit::Symbol& symbol)
{
    const QString path = kind == 1 ? symbol.MarkerPath : symbol.BrushPath;
    return path.isEmpty() ? QStringLiteral("(None)") : path;
}

void frmSymbolProperties::EnableControls()
{
    const bool base = m_layerType != mapkit::atImageLayer && !m_chkNullSymbol->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_picPenColor), static_cast<QWidget*>(m_cmbPenStyle),
                       static_cast<QWidget*>(m_picFillColor), static_cast<QWidget*>(m_cmbFillStyle),
                       static_cast<QWidget*>(m_picBackgroundColor), static_cast<QWidget*>(m_txtMarkerOffsetX),
                       static_cast<QWidget*>(m_txtMarkerOffsetY), static_cast<QWidget*>(m_txtSize),
                       static_cast<QWidget*>(m_cmbAlignment), static_cast<QWidget*>(m_txtBrushIcon)})
        w->setEnabled(base);
    if (base) {
        const bool fills = m_kind != 2 && m_kind != 0;
        m_picFillColor->setEnabled(fills);
        m_cmbFillStyle->setEnabled(fills);
        const bool notLabel = m_kind != 0;
        m_picBackgroundColor->setEnabled(notLabel);
        m_cmbPenStyle->setEnabled(notLabel);
        m_txtMarkerOffsetX->setEnabled(notLabel);
        m_txtMarkerOffsetY->setEnabled(notLabel);
        m_chkTransparent->setEnabled(m_symbol.FillStyle != 0 || m_kind == 0);
        m_txtBrushIcon->setEnabled(m_kind == 1 ? m_symbol.PenStyle == mapkit::atCustomMarker
                                               : m_symbol.FillStyle == mapkit::atCustomFill);
    }
    for (const auto& [control, label] : m_labels)
        if (control != m_chkTransparent && control != m_sldOpacity)
            label->setEnabled(control->isEnabled());
}

void frmSymbolProperties::RedrawPreview()
{
    if (m_filling)
        return;
    m_picture->Show(SymbolPreview::Draw(m_picture->size(), m_layerType, m_symbol, m_kind));
}

void frmSymbolProperties::ShowColour(QPushButton* box, quint32 value)
{
    box->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                           .arg(mapkit::MapColor(value).name()));
}

void frmSymbolProperties::ChooseColour(QPushButton* box, quint32& value, const QString& title)
{
    qint32 colour = qint32(value);
    if (!Dialogs().ChooseColor(colour, title))
        return;
    value = quint32(colour) & 0xFFFFFFu;
    ShowColour(box, value);
    RedrawPreview();
}

void frmSymbolProperties::ShowFontLabelColour(qint32 colour)
{
    m_fontLabelColour = Utilities::ColorToQColor(colour);
    // The colour while the label may be clicked; a disabled one greys as every disabled label.
    m_lblFont->setStyleSheet(QStringLiteral("QPushButton { text-align: left; background: white; padding: 2px; } "
                                            "QPushButton:enabled { color: %1; }")
                                 .arg(m_fontLabelColour.name()));
}

void frmSymbolProperties::ShowFontLabel()
{
    m_lblFont->setText(m_symbol.Font ? FontDescription(*m_symbol.Font) : QStringLiteral("(NULL)"));
}

void frmSymbolProperties::EditFont()
{
    if (!m_symbol.Font)
        m_symbol.Font = mapkit::SymbolFont();
    DialogFont font;
    font.name = m_symbol.Font->name;
    font.size = std::nearbyint(m_symbol.Size * 72 / 25.4);
    font.bold = m_symbol.Font->bold;
    font.italic = m_symbol.Font->italic;
    font.underline = m_symbol.Font->underline;
    font.strikeout = m_symbol.Font->strikethrough;
    font.color = qint32(m_symbol.PenColor);
    m_fontChooserColour = font.color;
    const bool chosen = Dialogs().ChooseFont(font, QStringLiteral("Select Font"));
    if (chosen)
        m_fontChooserColour = font.color;
    if (!chosen || font.name.isEmpty()) {
        m_symbol.Font.reset();
    } else {
        m_symbol.Font->name = font.name;
        m_symbol.Font->size = std::nearbyint(font.size);
        m_symbol.Font->bold = font.bold;
        m_symbol.Font->italic = font.italic;
        m_symbol.Font->underline = font.underline;
        m_symbol.Font->strikethrough = font.strikeout;
        if (font.color >= 0)
            m_symbol.PenColor = quint32(font.color);
        // The chooser's own size, which may hold a fraction the font's whole points drop.
        m_txtSize->setText(QString::number(float(font.size * 25.4 / 72), 'g', 7));
        ShowColour(m_picPenColor, m_symbol.PenColor);
        ShowFontLabelColour(font.color);
    }
    ShowFontLabel();
    RedrawPreview();
}

void frmSymbolProperties::ChoosePicture()
{
    FileDialogOptions options;
    options.filter = QStringLiteral("Bitmap (.bmp)|*.bmp|Icon (.ico)|*.ico|Cursor (.cur)|*.cur|All Files|*.*");
    options.defaultExt = QStringLiteral("bmp");
    const QString file = Dialogs().OpenFile(options);
    if (!file.isEmpty()) {
        if (m_kind == 1) {
            m_symbol.MarkerPath = file;
            m_cmbPenStyle->setCurrentIndex(m_cmbPenStyle->count() - 1);
            m_symbol.Size = -1;
            m_txtSize->setText(QStringLiteral("-1"));
        } else {
            m_cmbFillStyle->setCurrentIndex(m_cmbFillStyle->count() - 1);
            m_symbol.BrushPath = file;
        }
    }
    m_txtBrushIcon->setText(BrushIconText(m_kind, m_symbol));
    RedrawPreview();
}

bool frmSymbolProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtBrushIcon && m_txtBrushIcon->isEnabled()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            ChoosePicture();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            (m_kind == 1 ? m_symbol.MarkerPath : m_symbol.BrushPath).clear();
            m_txtBrushIcon->setText(QStringLiteral("(None)"));
            RedrawPreview();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
