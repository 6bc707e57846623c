/*
 * Asks for a new map layer, either imported from a shape file or an image or created empty, and
 * makes its files before it closes. Browse hands the chosen path to ChooseFile, which checks its
 * kind and fills the controls from it. OK then checks the entries and goes to MakeShapeLayer or
 * MakeImageLayer by the remembered file extension. When a check or a step fails, the user gets the
 * dialog back with the entries still in it. The dialog counts as cancelled until a layer was
 * really made.
 */
#include "map/ui/frmAddLayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "map/MapLayerAdd.h"
#include "map/MapLayerFiles.h"
#include "map/modRuroDozUtilities.h"
#include "map/ui/frmMapImageInfo.h"
#include "platform/mapkit/ShapeLayer.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"

namespace {
// Images larger than this are not copied onto the map.
constexpr qint64 kAddLayerImageBytes = qint64(512) << 20;
// Limit for each side of an image, tested together with the file size in MakeImageLayer. A side of
// exactly 30000 still passes.
constexpr int kAddLayerImagePixels = 30000;
}  // namespace

frmAddLayer::frmAddLayer(QWidget* parent) : DialogBase(parent)
{
    // Starts as cancelled; only a successful OK clears it, so closing the dialog in any other way
    // reads as a cancel.
    SetCanceled(true);
    setObjectName(QStringLiteral("frmAddLayer"));
    setWindowTitle(QStringLiteral("Add Map Layer"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    m_optImport = new QRadioButton(QStringLiteral("&Import an existing file"), this);
    grid->addWidget(m_optImport, row++, 0, 1, 3);
    m_lblFileName = new QLabel(QStringLiteral("&Filename"), this);
    m_txtFileName = new QLineEdit(this);
    // The path can come only from Browse, so it has been through the checks of ChooseFile.
    m_txtFileName->setReadOnly(true);
    m_lblFileName->setBuddy(m_txtFileName);
    m_cmdFileBrowse = new QPushButton(QStringLiteral("..."), this);
    grid->addWidget(m_lblFileName, row, 0);
    grid->addWidget(m_txtFileName, row, 1);
    grid->addWidget(m_cmdFileBrowse, row++, 2);
    // Places a caption and its control in the next grid row and moves the shared row counter on,
    // so the order of the calls is the order on screen. The label is returned for EnableControls
    // to grey out with its control.
    const auto labelled = [&](const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row++, 1, 1, 2);
        return label;
    };
    m_cboStateCountry = new QComboBox(this);
    m_lblStateCountry = labelled(QStringLiteral("&State/Country field:"), m_cboStateCountry);
    m_cboCity = new QComboBox(this);
    m_lblCity = labelled(QStringLiteral("Ci&ty field:"), m_cboCity);
    m_txtRecordCount = new QLineEdit(QStringLiteral("0"), this);
    m_txtRecordCount->setEnabled(false);
    labelled(QStringLiteral("&Records to import:"), m_txtRecordCount);
    m_txtFilter = new QLineEdit(this);
    m_lblFilter = labelled(QStringLiteral("Filter:"), m_txtFilter);
    m_optCreate = new QRadioButton(QStringLiteral("Create a &new (empty) layer"), this);
    grid->addWidget(m_optCreate, row++, 0, 1, 3);
    m_cboGeometryType = new QComboBox(this);
    m_lblGeometryType = labelled(QStringLiteral("&Geometry type:"), m_cboGeometryType);
    m_txtLayerName = new QLineEdit(this);
    labelled(QStringLiteral("&Layer name:"), m_txtLayerName);
    m_chkSelectableEnabled = new QCheckBox(QStringLiteral("&Use this layer for storage of KAVLO locations"), this);
    grid->addWidget(m_chkSelectableEnabled, row++, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, row, 0, 1, 3);
    grid->setColumnMinimumWidth(1, 280);

    // clicked comes only from the user, not from setChecked, so the constructor has to call
    // EnableControls itself after choosing the import option.
    connect(m_optImport, &QRadioButton::clicked, this, [this] { EnableControls(); });
    connect(m_optCreate, &QRadioButton::clicked, this, [this] {
        // A new empty layer is always a shape file. Without this, an image picked earlier would
        // still send OK to MakeImageLayer.
        m_fileExtension = QStringLiteral("shp");
        EnableControls();
    });
    connect(m_cmdFileBrowse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(cancel, &QPushButton::clicked, this, &frmAddLayer::reject);

    FillGeometryTypeList();
    m_optImport->setChecked(true);
    EnableControls();
    modKavloUtilities::ApplyScreenFont(this);
}

void frmAddLayer::reject()
{
    // Cancel, Escape and the close box make nothing.
    SetCanceled(true);
    DialogBase::reject();
}

QString frmAddLayer::LayerName() const
{
    return m_txtLayerName->text();
}

bool frmAddLayer::SelectableEnabled() const
{
    return m_chkSelectableEnabled->isChecked();
}

// Also removes the "Image" entry that ChooseFile adds for an image, so that it is not offered for
// shape layers.
void frmAddLayer::FillGeometryTypeList()
{
    m_cboGeometryType->clear();
    m_cboGeometryType->addItems({QStringLiteral("Point"), QStringLiteral("Line"), QStringLiteral("Polygon")});
}

// Switches the controls between importing and creating. The file name box stays disabled in both
// cases, as its text comes from Browse.
void frmAddLayer::EnableControls()
{
    const bool import = m_optImport->isChecked();
    m_lblFileName->setEnabled(import);
    m_txtFileName->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(m_lblStateCountry), static_cast<QWidget*>(m_cboStateCountry),
                       static_cast<QWidget*>(m_lblCity), static_cast<QWidget*>(m_cboCity),
                       static_cast<QWidget*>(m_lblFilter), static_cast<QWidget*>(m_txtFilter)})
        w->setEnabled(import);
    m_lblGeometryType->setEnabled(!import);
    m_cboGeometryType->setEnabled(!import);
    // A new empty layer is always one for storing locations, so the box is ticked and locked. For
    // an import it starts unticked and the user decides; each change of option sets it afresh.
    m_chkSelectableEnabled->setChecked(!import);
    m_chkSelectableEnabled->setEnabled(import);
}

void frmAddLayer::Browse()
{
    FileDialogOptions options;
    // Only the kinds the map can place: no "All files".
    options.filter = QStringLiteral("Shape files (*.shp)|*.shp|Gif files (*.gif)|*.gif|Bitmap files (*.bmp)|*.bmp|"
                                    "JPEG files (*.jpg;*.jpeg)|*.jpg;*.jpeg|Tagged image files (*.tif;*.tiff)|*.tif;*.tiff|"
                                    "All map files|*.shp;*.gif;*.bmp;*.jpg;*.jpeg;*.tif;*.tiff");
    options.defaultExt = QStringLiteral("shp");
    // A file picked before is offered again; only without one does the dialog start in the data
    // folder.
    options.fileName = m_txtFileName->text();
    if (options.fileName.isEmpty())
        options.folder = modKavloUtilities::DataPath();
    // Keeps this dialog from taking input while the file dialog is open. It is enabled again
    // before ChooseFile, which may show messages, and before setFocus, since a disabled widget
    // takes no focus.
    setEnabled(false);
    const QString path = Dialogs().OpenFile(options);
    setEnabled(true);
    if (!path.isEmpty())
        ChooseFile(path);
    setFocus();
}

// Takes over a chosen file. A refused kind returns before anything is changed, so the earlier
// choice remains. A shape file fills the geometry type, record count, layer name and field lists;
// an image sets only its path and type.
void frmAddLayer::ChooseFile(const QString& path)
{
    const MapLayerAdd::SplitName split = MapLayerAdd::SplitPath(path);
    // A name typed into the file dialog may still name another kind: said before anything is asked.
    if (split.extension.compare(QLatin1String("shp"), Qt::CaseInsensitive) != 0 &&
        !MapLayerAdd::IsPlaceableImage(split.extension)) {
        // Only the first 20 characters of the extension are quoted, which keeps the message short
        // for odd file names.
        const QString kind = split.extension.isEmpty()
                                 ? QStringLiteral("Files without an extension")
                                 : QStringLiteral("Files of the kind \"%1\"").arg(split.extension.left(20));
        Dialogs().MsgBox(kind + QStringLiteral(" cannot be placed on the map: choose a shape file or a bmp, gif, jpg or "
                                               "tif image."),
                         vbOKOnly, QStringLiteral("Error in module frmAddLayer.cmdFileBrowse_Click"));
        return;
    }
    FillGeometryTypeList();
    // Lower case, because OK compares it with "shp" exactly: a file ending in ".SHP" must also
    // count as a shape file.
    m_fileExtension = split.extension.toLower();
    m_txtFileName->setText(path);
    if (m_fileExtension != QLatin1String("shp")) {
        // An image: its place comes from its world file, its name from the user.
        m_cboStateCountry->setEnabled(false);
        m_cboCity->setEnabled(false);
        // Gives the type box a text, which OK requires, although MakeImageLayer does not use it.
        m_cboGeometryType->addItem(QStringLiteral("Image"));
        m_cboGeometryType->setCurrentIndex(m_cboGeometryType->count() - 1);
        m_cboGeometryType->setEnabled(false);
        m_chkSelectableEnabled->setEnabled(false);
        return;
    }
    mapkit::ShapeLayer layer;
    QString error;
    const QString typeName = layer.Open(path, error) ? MapLayerAdd::GeometryTypeName(layer.GeometryType()) : QString();
    // One test covers two failures: a file that does not open gives an empty name and an
    // unsupported geometry a name not in the list, and both are not found. The message below tells
    // them apart by whether an error text was set.
    const int index = m_cboGeometryType->findText(typeName);
    if (index < 0) {
        Dialogs().MsgBox(error.isEmpty() ? QStringLiteral("Layers of the geometry type \"%1\" cannot be imported.").arg(typeName)
                                         : error,
                         vbOKOnly, QStringLiteral("Error in module frmAddLayer.cmdFileBrowse_Click"));
        return;
    }
    m_cboGeometryType->setCurrentIndex(index);
    m_txtRecordCount->setText(QString::number(layer.FeatureCount()));
    m_cboStateCountry->clear();
    m_cboCity->clear();
    // The empty first entry stands for no field picked. OK insists on a State/Country field, while
    // the City field may stay empty.
    m_cboStateCountry->addItem(QString());
    m_cboCity->addItem(QString());
    m_txtLayerName->setText(split.name);
    // The attribute table is looked for beside the shape file under the same name. The parts are
    // joined as they are, so the folder has to end in its separator.
    const bool table = QFileInfo::exists(split.folder + split.name + QStringLiteral(".dbf"));
    m_cboStateCountry->setEnabled(table);
    m_cboCity->setEnabled(table);
    if (table) {
        // Only text columns are offered, since the fields are to hold names of places.
        for (const mapkit::ColumnDef& column : layer.Columns())
            if (column.type == mapkit::atChar) {
                m_cboStateCountry->addItem(column.name);
                m_cboCity->addItem(column.name);
            }
        m_cboStateCountry->setCurrentIndex(0);
        m_cboCity->setCurrentIndex(0);
    }
}

// Shows only the first refusal found, so the user mends one thing at a time. The layer name is
// checked against the map's layers and the connection last, when the simple entries are already in
// order.
void frmAddLayer::OK()
{
    const QString name = LayerName();
    const bool import = m_optImport->isChecked();
    QString refusal;
    if (name.isEmpty())
        refusal = QStringLiteral("A Layer Name must be specified.");
    else if (import && m_txtFileName->text().isEmpty())
        refusal = QStringLiteral("Select an existing file to import.");
    else if (import && m_fileExtension == QLatin1String("shp") && m_cboStateCountry->currentText().isEmpty())
        refusal = QStringLiteral("A State/Country field must be picked.");
    else if (m_cboGeometryType->currentText().isEmpty() || m_cboGeometryType->currentText() == QLatin1String("Empty"))
        refusal = QStringLiteral("A Geometry Type must be specified.");
    else
        refusal = MapLayerAdd::NewLayerNameRefusal(name, m_mapLayers, m_connection);
    if (!refusal.isEmpty()) {
        Dialogs().MsgBox(refusal, vbOKOnly);
        return;
    }
    CWaitCursor wait;
    wait.SetCursor(11);
    // The extension, not the chosen option, decides which files are made; the create option sets
    // it to "shp" for that reason.
    const bool made = m_fileExtension == QLatin1String("shp") ? MakeShapeLayer(name) : MakeImageLayer(name);
    wait.Restore();
    // The cursor is already restored here and the failing step has ended, so the user can change
    // the entries and press OK again.
    if (!made)
        return;
    // Cleared before accept, so that whoever waits for the dialog finds the final state when it
    // closes.
    SetCanceled(false);
    accept();
}

// Adds an image under the given name. Its place on the map comes from a world file beside it or,
// without one, from the values the user enters; cancelling that question makes nothing and leads
// back to this dialog.
bool frmAddLayer::MakeImageLayer(const QString& name)
{
    const QString path = m_txtFileName->text();
    QImageReader reader(path);
    // Asks the reader for the dimensions without loading the whole picture, so an oversized image
    // is refused before its pixels take up memory.
    const QSize size = reader.size();
    if (QFileInfo(path).size() > kAddLayerImageBytes || !reader.canRead() || !size.isValid() ||
        size.width() > kAddLayerImagePixels || size.height() > kAddLayerImagePixels) {
        Dialogs().MsgBox(QStringLiteral("The file is not an image the map can show, or it is too large."), vbOKOnly);
        return false;
    }
    // Stays empty when the image has a world file of its own, so text is passed to AddImageLayer
    // only where the user had to give the place.
    QString world;
    if (MapLayerAdd::WorldFileBeside(path).isEmpty()) {
        frmMapImageInfo info(this);
        info.SetDD_Dsp(m_dd);
        info.Setup();
        Dialogs().RunModal(&info);
        if (info.Canceled())
            return false;   // nothing made; the user may choose again
        QString error;
        world = MapLayerAdd::WorldFileText(info.PixelSpacingHorizontal(), info.PixelSpacingVertical(),
                                           info.UpperLeftLongitude(), info.UpperLeftLatitude(), error, size);
        // An empty text means the entered values cannot be used; the reason is in error.
        if (world.isEmpty()) {
            Dialogs().MsgBox(QStringLiteral("The image's place cannot be used: ") + error, vbOKOnly);
            return false;
        }
    }
    QString error;
    if (!MapLayerAdd::AddImageLayer(name, path, world, size, error)) {
        Dialogs().MsgBox(error, vbOKOnly, QStringLiteral("Error in module frmAddLayer.cmdOK_Click"));
        return false;
    }
    return true;
}

// Makes the layer's files empty for both options, then fills them when importing. If the import
// fails the new files are removed, so the same name can be tried again.
bool frmAddLayer::MakeShapeLayer(const QString& name)
{
    // Turns the shown name back into the type number; a name without one, such as a text that is
    // no shape type, gives a negative value and is refused.
    const int type = MapLayerAdd::GeometryTypeFromName(m_cboGeometryType->currentText());
    if (type < 0) {
        Dialogs().MsgBox(QStringLiteral("Invalid Geometry Type"), vbOKOnly);
        return false;
    }
    // Has to come before the import, which is given the new layer's name as its target.
    if (!modRuroDozUtilities::CreateNewShapeFile(name, type))
        return false;
    if (m_optImport->isChecked() && m_dd &&
        !modRuroDozUtilities::ImportShapeFile(m_txtFileName->text(), name, m_chkSelectableEnabled->isChecked(),
                         m_cboStateCountry->currentText(), m_cboCity->currentText(), m_txtFilter->text().trimmed(),
                         m_connection, *m_dd)) {
        // The new layer's own files go again, so the name stays free.
        QString ignored;
        // The result of the clean-up is not reported: the import has already failed, and false
        // keeps the dialog open.
        MapLayerAdd::DeleteLayerFiles(name, nullptr, ignored);
        return false;
    }
    return true;
}
