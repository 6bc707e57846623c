/*
 * Builds a fixed-size information box in its constructor: an icon, a title, the program's version,
 * a short description and an OK button, stacked in one vertical layout. The version text is put
 * together once, so the application version must be set before the dialog is created.
 */
#include "controls/ui/frmStdUnitsAbout.h"

#include "controls/ui/DataItemControl.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmStdUnitsAbout::frmStdUnitsAbout(QWidget* parent) : DialogBase(parent) {
    setObjectName("frmStdUnitsAbout");
    setWindowTitle("About StdUnits");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(5730), TwipsToPixels(2910));
    auto* layout = new QVBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    layout->addWidget(icon);
    auto* title = new QLabel("Standard Units ActiveX Control", this);
    title->setObjectName("lblTitle");
    layout->addWidget(title);
    // "Version major.minor rev revision" of the program.
    const QStringList parts = QCoreApplication::applicationVersion().split('.');
    // A part that is absent or not a number counts as 0, so version "3.7" shows as "Version 3.7
    // rev 0". Parts after the third are ignored.
    auto part = [&](int i) { return i < parts.size() ? parts[i].toInt() : 0; };
    lblVersion_ = new QLabel(QStringLiteral("Version %1.%2 rev %3").arg(part(0)).arg(part(1)).arg(part(2)), this);
    lblVersion_->setObjectName("lblVersion");
    layout->addWidget(lblVersion_);
    auto* description = new QLabel(
        "Enters and shows physical quantities in the units the user chooses, converting between them.", this);
    description->setWordWrap(true);
    layout->addWidget(description);
    auto* notice = new QLabel("Part of KAVLO.", this);
    layout->addWidget(notice);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // There is nothing to take over or discard, so the button simply ends the dialog as accepted.
    connect(ok, &QPushButton::clicked, this, &DialogBase::accept);
}

// Reads the label back, so it returns exactly what the user sees.
QString frmStdUnitsAbout::VersionText() const { return lblVersion_->text(); }
