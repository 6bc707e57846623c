#pragma once
// The image information dialog: the upper-left corner and the pixel spacing of an image that has
// no world file beside it, from which the image layer's world file is written.
#include "platform/dialog/DialogBase.h"

class QPushButton;
class StdUnits2;
class clsDD_Dsp;

class frmMapImageInfo : public DialogBase
{
    Q_OBJECT
public:
    explicit frmMapImageInfo(QWidget* parent = nullptr);

    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void Setup();

    double UpperLeftLatitude() const;
    void SetUpperLeftLatitude(double value);
    double UpperLeftLongitude() const;
    void SetUpperLeftLongitude(double value);
    double PixelSpacingVertical() const;
    void SetPixelSpacingVertical(double value);
    double PixelSpacingHorizontal() const;
    void SetPixelSpacingHorizontal(double value);

    StdUnits2* sutUpperLeftCorner() const { return m_corner; }
    StdUnits2* sutPixelSpacing() const { return m_spacing; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    // Why the values cannot place an image (blank, not above zero, out of range); "" when they can.
    QString Refusal() const;

public slots:
    void reject() override;

private:
    void OK();
    clsDD_Dsp* m_dd = nullptr;
    StdUnits2* m_corner = nullptr;
    StdUnits2* m_spacing = nullptr;
    QPushButton* m_cmdOK = nullptr;
};
