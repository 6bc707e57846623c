/*
 * Builds one window that serves as both splash and about box, and a read-only dialog of system
 * facts opened from it. The constructor only lays out empty labels; Display fills them on each
 * call from the data database, the application version and the program's file. It then either
 * shows the window and returns at once, or runs it through the dialog service until it is closed.
 */
#include "shell/ui/frmAbout.h"
#include "shell/ui/ProgramIcon.h"

#include "platform/db/Connection.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>
#include <sqlite3.h>

namespace {
QString ProductName() { return QStringLiteral("KAVLO"); }
// Stands in for an unset application version, so that Display has a number to split.
QString Version() { return QApplication::applicationVersion().isEmpty() ? QStringLiteral("1.0.0") : QApplication::applicationVersion(); }
}  // namespace

frmAbout::frmAbout(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowIcon(ProgramIcon::Icon());
    auto* layout = new QVBoxLayout(this);
    auto* banner = new QWidget(this);
    banner->setAutoFillBackground(true);
    QPalette p = banner->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 96));
    p.setColor(QPalette::WindowText, Qt::white);
    banner->setPalette(p);
    auto* bannerLayout = new QVBoxLayout(banner);
    // Adding a label to the banner's layout makes the banner its parent, and that is how the label
    // comes by the white text colour set on the banner's palette.
    const auto label = [&](const char* name, QLayout* into) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        into->addWidget(l);
        return l;
    };
    lblTitle = label("lblTitle", bannerLayout);
    QFont f = lblTitle->font();
    f.setPointSizeF(f.pointSizeF() * 2);
    f.setBold(true);
    f.setItalic(true);
    lblTitle->setFont(f);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblVersion = label("lblVersion", bannerLayout);
    lblProgname = label("lblProgname", bannerLayout);
    lblProgDate = label("lblProgDate", bannerLayout);
    lblDescription = label("lblDescription", bannerLayout);
    lblDataFolder = label("lblDataFolder", bannerLayout);
    lblComplChecks = label("lblComplChecks", bannerLayout);
    lbl_red_book_version = label("lbl_red_book_version", bannerLayout);
    layout->addWidget(banner);
    auto* bottom = new QHBoxLayout;
    lblCopyright = new QLabel(this);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright->setWordWrap(true);
    bottom->addWidget(lblCopyright, 1);
    auto* buttons = new QVBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    bottom->addLayout(buttons);
    layout->addLayout(bottom);
    connect(cmdOK, &QPushButton::clicked, this, &DialogBase::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

// Example: "3/14/2005 10:20:00" has its first blank at index 9, so left(10) keeps "3/14/2005 " and
// the time is dropped. A date without a blank, or one that starts with a blank, gives an empty
// string, and Display then hides the label.
QString frmAbout::ComplianceChecksText(const QString& dateOfComplianceCheck)
{
    const int blank = int(dateOfComplianceCheck.indexOf(QLatin1Char(' ')));
    const QString part = blank < 0 ? QString() : dateOfComplianceCheck.left(blank + 1);
    return part.trimmed().isEmpty() ? QString() : QStringLiteral("Compliance Checks: ") + part;
}

// Any mode but 0 takes the modal path. Texts and button visibility are set afresh on each call, so
// the same window can be a splash first and an about box later.
void frmAbout::Display(int mode)
{
    const QString folder = modKavloUtilities::DataPath();
    QString redBook;
    // The version text is an extra: if opening or querying throws, redBook stays empty, its label
    // is hidden further down and the window still opens.
    try {
        auto conn = std::make_shared<db::Connection>();
        conn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
        const Variant v = modAdoUtilities::ScalarQuery(
            conn, QStringLiteral("select Text from ComplianceSnippet where name='Red Book Version'"));
        // Null and Empty are both turned into an empty string here, so CStr only sees a real
        // value.
        redBook = IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
        conn->Close();
    } catch (const std::exception&) {
        // The start-up reports a data database it cannot open once, by itself.
    }
    lbl_red_book_version->setText(redBook);
    setWindowTitle(QStringLiteral("About ") + ProductName());
    lblTitle->setText(ProductName());
    // Parts that are absent get a default: "2.5.7" reads "Version: 2.5 rev 7" and "2.5" reads
    // "Version: 2.5 rev 0".
    const QStringList v = Version().split(QLatin1Char('.'));
    lblVersion->setText(QStringLiteral("Version: ") + v.value(0, QStringLiteral("1")) + QLatin1Char('.') +
                        v.value(1, QStringLiteral("0")) + QStringLiteral(" rev ") + v.value(2, QStringLiteral("0")));
    const QFileInfo program(QApplication::applicationFilePath());
    // The program's file as it stands on the disk (no ".EXE" where programs have no extension).
    lblProgname->setText(QStringLiteral("Program: ") + program.fileName());
    if (program.exists())
        lblProgDate->setText(QStringLiteral("Program Date: ") + program.lastModified().toString(QStringLiteral("M/d/yy")));
    lblDescription->setText(QStringLiteral("KAVLO spectrum certification database"));
    lblCopyright->setText(QStringLiteral("For official use. Unauthorised use is prohibited."));
    lblDataFolder->setText(QStringLiteral("Data Folder: ") + folder);
    lblComplChecks->setText(ComplianceChecksText(modKavloUtilities::DateOfComplianceCheck()));
    // A label with nothing to say takes no line of its own.
    lblComplChecks->setVisible(!lblComplChecks->text().isEmpty());
    lbl_red_book_version->setVisible(!redBook.isEmpty());
    if (mode == 0) {
        cmdOK->hide();
        cmdSysInfo->hide();
        setModal(false);
        show();
        // show() by itself leaves the painting to the event loop. Repainting and making one pass
        // over the events puts the splash on the screen before Display returns, even if the caller
        // then keeps the thread busy. User input is left waiting, so no click or key press is
        // handled in the middle of that pass.
        repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } else {
        cmdOK->show();
        cmdSysInfo->show();
        Dialogs().RunModal(this);
    }
}

void frmAbout::cmdSysInfo_Click()
{
    // The dialog lives on the stack and is gone when this returns, so the about box, its parent,
    // does not have to delete it later.
    frmSystemInfo info(this);
    Dialogs().RunModal(&info);
}

frmSystemInfo::frmSystemInfo(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmSystemInfo"));
    setWindowTitle(QStringLiteral("System Information"));
    auto* layout = new QVBoxLayout(this);
    // The text is taken once, when the dialog is built; an open dialog does not follow later
    // changes.
    auto* text = new QPlainTextEdit(Text(), this);
    text->setObjectName(QStringLiteral("txtInfo"));
    text->setReadOnly(true);
    layout->addWidget(text);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role in a QDialogButtonBox, so its click arrives as
    // rejected; a connection to accepted would not close the dialog.
    connect(box, &QDialogButtonBox::rejected, this, &DialogBase::reject);
    layout->addWidget(box);
    resize(520, 300);
}

// Static, so the text can be had without opening the dialog. The Qt and SQLite versions are asked
// of the libraries loaded at run time, not taken from the headers the program was built with.
QString frmSystemInfo::Text()
{
    return QStringLiteral("Machine: ") + QSysInfo::machineHostName() + QStringLiteral("\nOperating system: ") +
           QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QLatin1Char(' ') +
           QSysInfo::kernelVersion() + QStringLiteral(", ") + QSysInfo::currentCpuArchitecture() +
           QStringLiteral(")\nQt: ") + QString::fromLatin1(qVersion()) + QStringLiteral("\nSQLite: ") +
           QString::fromLatin1(sqlite3_libversion()) + QStringLiteral("\nData folder: ") +
           modKavloUtilities::DataPath() + QLatin1Char('\n');
}
