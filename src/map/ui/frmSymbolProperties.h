#pragma once
// The symbol properties dialog: edits one map symbol (a layer's symbol or selection symbol, a label
// theme's symbol, the geometry editor's two symbols) with a live preview; for an image layer only
// the layer's opacity. Edits go to a working copy; Cancel (or the close box) brings the first back.
#include "platform/dialog/DialogBase.h"
#include <QColor>
#include <optional>

#include "platform/mapkit/Symbol.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class SymbolPicture;

class frmSymbolProperties : public DialogBase
{
    Q_OBJECT
public:
    explicit frmSymbolProperties(QWidget* parent = nullptr);

    // Layer type (1 an image layer), geometry kind (atGeometryType; 0 a label), the symbol (none:
    // a new default one is made there and "Null symbol" is checked), whether "Null symbol" and the
    // font may be used. Called once before the dialog is shown.
    void InitSymbolForm(int layerType, int kind, std::optional<mapkit::Symbol>& symbol, bool allowNull,
                        bool allowFont);
    // The working symbol, none when "Null symbol" is checked.
    std::optional<mapkit::Symbol> GetSymbol() const;
    double Opacity() const;
    void SetOpacity(double opacity);
    bool OpacityEnabled() const;
    void SetOpacityEnabled(bool enabled);

    // The index of the first entry whose item data is the value, -1 when none.
    static int GetListIndex(int value, const QComboBox* list);
    static QString FontDescription(const mapkit::SymbolFont& font);
    static QString BrushIconText(int kind, const mapkit::Symbol& symbol);

    // Controls, for tests.
    QCheckBox* chkNullSymbol() const { return m_chkNullSymbol; }
    QPushButton* picPenColor() const { return m_picPenColor; }
    QComboBox* cmbPenStyle() const { return m_cmbPenStyle; }
    QPushButton* picFillColor() const { return m_picFillColor; }
    QComboBox* cmbFillStyle() const { return m_cmbFillStyle; }
    QPushButton* picBackgroundColor() const { return m_picBackgroundColor; }
    QLineEdit* txtSize() const { return m_txtSize; }
    QLineEdit* txtMarkerOffsetX() const { return m_txtMarkerOffsetX; }
    QLineEdit* txtMarkerOffsetY() const { return m_txtMarkerOffsetY; }
    QCheckBox* chkTransparent() const { return m_chkTransparent; }
    QComboBox* cmbAlignment() const { return m_cmbAlignment; }
    QLineEdit* txtBrushIcon() const { return m_txtBrushIcon; }
    QLabel* lblBrushIcon() const { return m_lblBrushIcon; }
    QPushButton* lblFont() const { return m_lblFont; }
    QColor FontLabelColour() const { return m_fontLabelColour; }
    QSlider* sldOpacity() const { return m_sldOpacity; }
    SymbolPicture* Picture1() const { return m_picture; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* CmdCancel() const { return m_cmdCancel; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnableControls();
    void RedrawPreview();
    void ChooseColour(QPushButton* box, quint32& value, const QString& title);
    void EditFont();
    void ChoosePicture();
    void ShowColour(QPushButton* box, quint32 value);
    void ShowFontLabel();
    // The font label's text colour (a colour value of the settings' kind).
    void ShowFontLabelColour(qint32 colour);

    int m_kind = 0;
    int m_layerType = 0;
    mapkit::Symbol m_symbol;
    mapkit::Symbol m_initial;
    bool m_filling = false;
    // The font chooser's colour: the window-text colour until a font is chosen.
    qint32 m_fontChooserColour = 0;
    QColor m_fontLabelColour;

    QCheckBox* m_chkNullSymbol = nullptr;
    QPushButton* m_picPenColor = nullptr;
    QComboBox* m_cmbPenStyle = nullptr;
    QPushButton* m_picFillColor = nullptr;
    QComboBox* m_cmbFillStyle = nullptr;
    QPushButton* m_picBackgroundColor = nullptr;
    QLineEdit* m_txtMarkerOffsetX = nullptr;
    QLineEdit* m_txtMarkerOffsetY = nullptr;
    QLineEdit* m_txtSize = nullptr;
    QCheckBox* m_chkTransparent = nullptr;
    QComboBox* m_cmbAlignment = nullptr;
    QLineEdit* m_txtBrushIcon = nullptr;
    QLabel* m_lblBrushIcon = nullptr;
    QPushButton* m_lblFont = nullptr;
    QLabel* m_lblFontLabel = nullptr;
    QSlider* m_sldOpacity = nullptr;
    QLabel* m_lblOpacity = nullptr;
    SymbolPicture* m_picture = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QList<QPair<QWidget*, QLabel*>> m_labels;
};
