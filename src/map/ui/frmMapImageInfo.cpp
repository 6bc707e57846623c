/*
 * Collects the position of an image's upper-left pixel and the degrees one pixel covers, and lets
 * OK through only when a world file can be made from them. Two StdUnits2 controls each hold a pair
 * of numbers, and the accessors at the end give the four values their names. Setup gives the
 * controls their kind and units, and uses the dictionary if SetDD_Dsp was called first. OK takes
 * in the typed text, asks Refusal, and then either shows the reason and stays open or accepts.
 */
#include "map/ui/frmMapImageInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/StdUnitsCatalog.h"
#include "controls/ui/StdUnits2.h"
#include "dictionary/clsDD_Dsp.h"
#include "map/MapLayerAdd.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"

frmMapImageInfo::frmMapImageInfo(QWidget* parent) : DialogBase(parent)
{
    SetCanceled(true);
    setObjectName(QStringLiteral("frmMapImageInfo"));
    setWindowTitle(QStringLiteral("Image Information"));
    // These flags give a title bar without a close box. Escape still ends the dialog through
    // reject().
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    auto* layout = new QVBoxLayout(this);
    m_corner = new StdUnits2(this);
    m_spacing = new StdUnits2(this);
    // The captions stand above the fields, where their access keys work.
    auto* cornerLabel = new QLabel(QStringLiteral("&Upper left corner:"), this);
    cornerLabel->setBuddy(m_corner->ValueBox());
    layout->addWidget(cornerLabel);
    layout->addWidget(m_corner);
    auto* note = new QLabel(QStringLiteral("The corner is the centre of the image's upper-left pixel."), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* spacingLabel = new QLabel(QStringLiteral("&Pixel spacing (vertical / horizontal):"), this);
    spacingLabel->setBuddy(m_spacing->ValueBox());
    layout->addWidget(spacingLabel);
    layout->addWidget(m_spacing);
    setMinimumWidth(380);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmMapImageInfo::OK);
    connect(cancel, &QPushButton::clicked, this, &frmMapImageInfo::reject);
    // The user's colours for value states and classification levels, in every control inside.
    modKavloUtilities::ApplyStateColors(this);
    modKavloUtilities::ApplyClassificationColors(this);
}

// Runs the checks from the simplest to the most complete and returns the reason of the first that
// fails. Blank fields are caught before their numbers are read, and the spacing is known to be
// positive before the world file is tried.
QString frmMapImageInfo::Refusal() const
{
    QString ignored;
    if (!m_corner->IsValid(ignored))
        return QStringLiteral("Enter the upper left corner of the image: its latitude and longitude.");
    if (!m_spacing->IsValid(ignored))
        return QStringLiteral("Enter the pixel spacing of the image: how many degrees of latitude and of longitude "
                              "one pixel covers.");
    // The negated comparison refuses zero and negative numbers and also NaN, for which every
    // comparison is false; a plain "<= 0" would let NaN pass.
    if (!(PixelSpacingVertical() > 0) || !(PixelSpacingHorizontal() > 0))
        return QStringLiteral("The pixel spacing must be greater than zero, vertically and horizontally.");
    QString why;
    // A trial run: the text itself is dropped, and an empty result means the values were refused
    // for the reason in why. Both horizontal and vertical spacing come before the corner,
    // longitude before latitude.
    if (MapLayerAdd::WorldFileText(PixelSpacingHorizontal(), PixelSpacingVertical(), UpperLeftLongitude(),
                                   UpperLeftLatitude(), why)
            .isEmpty())
        return why;
    return QString();
}

// Enter presses the default button while the focus stays in a field, so the field's own lost-focus
// handling has not run by then. It is run here for both controls before Refusal reads their
// values.
void frmMapImageInfo::OK()
{
    // What was typed last counts, however OK was reached.
    m_corner->SimulateLostFocus();
    m_spacing->SimulateLostFocus();
    const QString refusal = Refusal();
    if (!refusal.isEmpty()) {
        Dialogs().MsgBox(refusal, vbOKOnly | vbExclamation);
        // The dialog stays open with its entries, and the canceled flag stays true.
        return;
    }
    SetCanceled(false);
    accept();
}

void frmMapImageInfo::reject()
{
    SetCanceled(true);
    DialogBase::reject();
}

void frmMapImageInfo::Setup()
{
    // With a dictionary the corner takes that definition of geographic coordinates; without one it
    // gets decimal degrees as the value and a latitude/longitude display.
    if (m_dd)
        m_dd->SetupStdUnitsControl(m_corner, m_dd->GetStdUnitsInfo(QStringLiteral("Geographic Coordinates")));
    else {
        m_corner->SetKind(StdUnits::ukGeoCoordinate);
        m_corner->SetProgrammerUnits(StdUnits::suDecimalDegrees);
        m_corner->SetDefaultDisplayUnits(StdUnits::suLatLon);
    }
    m_corner->SetLabel(QStringLiteral("Upper left corner"));
    m_corner->SetLabelVisible(false);
    // The spacing is also a pair of angles, so it uses the coordinate kind, shown as signed
    // decimal degrees.
    m_spacing->SetKind(StdUnits::ukGeoCoordinate);
    m_spacing->SetProgrammerUnits(StdUnits::suDecimalDegrees);
    m_spacing->SetDefaultDisplayUnits(StdUnits::suSignedDecimalDegrees);
    m_spacing->SetLabel(QStringLiteral("Pixel spacing"));
    m_spacing->SetLabelVisible(false);
    m_spacing->SetAllowFractionalSeconds(true);
}

// In both controls Value2 is the latitude or vertical number and Value the longitude or horizontal
// one. A corner at latitude 40 and longitude -75 has Value2 = 40 and Value = -75; mixing them up
// would transpose the image's position or its pixel size.
double frmMapImageInfo::UpperLeftLatitude() const { return m_corner->Value2(); }
void frmMapImageInfo::SetUpperLeftLatitude(double value) { m_corner->SetLatitude(value); }
double frmMapImageInfo::UpperLeftLongitude() const { return m_corner->Value(); }
void frmMapImageInfo::SetUpperLeftLongitude(double value) { m_corner->SetLongitude(value); }
double frmMapImageInfo::PixelSpacingVertical() const { return m_spacing->Value2(); }
void frmMapImageInfo::SetPixelSpacingVertical(double value) { m_spacing->SetLatitude(value); }
double frmMapImageInfo::PixelSpacingHorizontal() const { return m_spacing->Value(); }
void frmMapImageInfo::SetPixelSpacingHorizontal(double value) { m_spacing->SetLongitude(value); }
