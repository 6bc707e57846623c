/*
 * Turns a set of check boxes into one run of the report window. The constructor creates the boxes
 * and then wires the rules that tick, clear and enable them, so presets made by code obey the same
 * rules as clicks. Setup hides, clears and places boxes according to the login, so the dictionary
 * has to be set before it. DoPrint reads the ticks, runs the compliance steps if asked, copies the
 * choices to a new report form and lets it create its pages.
 */
#include "reports/ui/frmPrintSelect.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "reports/ComplianceGathering.h"
#include "reports/PrintProgress.h"
#include "reports/ui/ReportOpeners.h"
#include "reports/ui/frmPrinterWindow.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "platform/core/MissingService.h"

#include <QCheckBox>
#include <QStringList>
#include <QPushButton>

namespace {
// The boxes under the application-form box that its rules tick and untick.
const char* const Under1494[] = {"chkEntireApp", "chkKyePage", "chkFCPage", "chkDARE",
                                 "chkTXPages", "chkRXPages", "chkAntPages"};
} // namespace

frmPrintSelect::frmPrintSelect(QWidget* parent)
    : DialogBase(parent),
      m_ok(new QPushButton(QStringLiteral("&OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmPrintSelect"));
    setWindowTitle(QStringLiteral("Print Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);
    // The order of these calls is the order from top to bottom in Setup, which walks m_order.
    Add("chk1494", QStringLiteral("&1494 Application Form"));
    Add("chkEntireApp", QStringLiteral("&Entire Application"));
    Add("chkKyePage", QStringLiteral("&Kye General Information Page"));
    Add("chkFCPage", QStringLiteral("F&oreign Coordination Page"));
    Add("chkTXPages", QStringLiteral("&Transmitter Page(s)"));
    Add("chkRXPages", QStringLiteral("&Receiver Page(s)"));
    Add("chkAntPages", QStringLiteral("&Antenna Page(s)"));
    Add("chkDARE", QStringLiteral("&DARE General Information Page"));
    Add("chkFullPrint", QStringLiteral("&Full Record Print"));
    Add("chkComp", QStringLiteral("Include Com&pliance Check Results"));
    Add("chkSummAll", QStringLiteral("&Summary Print"));
    Add("chkCert", QStringLiteral("&Certification of Spectrum Support"));
    Add("chkStatusLog", QStringLiteral("Status Lo&g"));
    Add("chkDiagram", QStringLiteral("&Line Diagram"));
    Add("chkPrintFreqList", QStringLiteral("&Include Frequency List"));
    Add("chkCmpChkRpt", QStringLiteral("Co&mpliance Check Report"));
    modKavloUtilities::ApplyScreenFont(this);
    // The dependent boxes start disabled here because a rule runs only when its governing box
    // changes state, and the governing boxes start out unticked.
    for (const char* name : {"chkEntireApp", "chkDARE", "chkKyePage", "chkFCPage", "chkTXPages", "chkRXPages",
                             "chkAntPages", "chkComp", "chkPrintFreqList"})
        Box(QLatin1String(name))->setEnabled(false);

    // The box rules run on every change, by the user or by code.
    connect(Box("chk1494"), &QCheckBox::toggled, this, &frmPrintSelect::Rule1494);
    connect(Box("chkEntireApp"), &QCheckBox::toggled, this, &frmPrintSelect::RuleEntireApp);
    // The compliance box is cleared in both directions: ticking the full print enables it but
    // never ticks it, and unticking the full print leaves no hidden choice behind a disabled box.
    connect(Box("chkFullPrint"), &QCheckBox::toggled, this, [this](bool on) {
        Box("chkComp")->setEnabled(on);
        Box("chkComp")->setChecked(false);
    });
    connect(Box("chkDiagram"), &QCheckBox::toggled, this, [this](bool on) {
        Box("chkPrintFreqList")->setEnabled(on);
        Box("chkPrintFreqList")->setChecked(false);
    });
    // DoPrint neither accepts nor rejects the dialog, so a run without a compliance box leaves it
    // open and OK can be pressed again with other ticks.
    connect(m_ok, &QPushButton::clicked, this, &frmPrintSelect::DoPrint);
    connect(m_cancel, &QPushButton::clicked, this, &DialogBase::reject);
}

frmPrintSelect::~frmPrintSelect() = default;

// The dialog owns the box as its Qt parent; the map and the list hold plain pointers to it. The
// object name equals the map key, and Setup uses it to recognise the indented boxes.
QCheckBox* frmPrintSelect::Add(const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(name));
    m_boxes.insert(QLatin1String(name), box);
    m_order.append(box);
    return box;
}

// The name must be one that was passed to Add: an unknown name yields a null pointer, which is
// dereferenced here.
bool frmPrintSelect::Ticked(const char* name) const
{
    return m_boxes.value(QLatin1String(name))->isChecked();
}

bool frmPrintSelect::NoPrompt() const
{
    return m_noPrompt;
}

void frmPrintSelect::Setup()
{
    // Without a dictionary the login counts as not Kye.
    const bool kye = m_dd && m_dd->IsKyeLogin();
    Box("chkKyePage")->setVisible(kye);
    Box("chkFCPage")->setVisible(kye);
    if (!kye) {
        // DoPrint looks at ticks, not at visibility, so a box that is hidden must also be cleared
        // or its page would still be requested.
        Box("chkKyePage")->setChecked(false);
        Box("chkFCPage")->setChecked(false);
        Box("chkPrintFreqList")->setEnabled(false);
    }
    static const QStringList nested{"chkEntireApp", "chkKyePage", "chkFCPage", "chkTXPages", "chkRXPages",
                                    "chkAntPages",  "chkDARE",    "chkComp",   "chkPrintFreqList"};
    // Positions are in twips. A skipped box does not advance `top`, so the boxes below it close
    // the gap.
    int top = 200;
    for (QCheckBox* box : m_order) {
        if (!kye && (box == Box("chkKyePage") || box == Box("chkFCPage")))
            continue;
        const int left = nested.contains(box->objectName()) ? 360 : 120;
        box->setGeometry(Utilities::TwipsToPixels(left), Utilities::TwipsToPixels(top), Utilities::TwipsToPixels(4800),
                         Utilities::TwipsToPixels(300));
        top += 400;
    }
    // The button row follows from the number of boxes. With all 16 the last one starts at 200 + 15
    // * 400 = 6200 and ends at 6500, above 6720; with the two Kye boxes left out, the last one
    // ends at 5700, above 5900. A new box needs both numbers and the fixed height raised by 400.
    const int buttons = kye ? 6720 : 5900;
    m_ok->setGeometry(Utilities::TwipsToPixels(2640), Utilities::TwipsToPixels(buttons), Utilities::TwipsToPixels(1200),
                      Utilities::TwipsToPixels(375));
    m_cancel->setGeometry(Utilities::TwipsToPixels(3960), Utilities::TwipsToPixels(buttons),
                          Utilities::TwipsToPixels(1200), Utilities::TwipsToPixels(375));
    setFixedSize(Utilities::TwipsToPixels(5415), Utilities::TwipsToPixels(kye ? 7815 : 7000));
}

// Every change of the application-form box resets the boxes under it, so ticking it starts from an
// empty choice. With a login that is not Kye, five of the seven become available and the two Kye
// ones stay disabled.
void frmPrintSelect::Rule1494(bool ticked)
{
    const bool kye = m_dd && m_dd->IsKyeLogin();
    for (const char* name : Under1494) {
        QCheckBox* box = Box(QLatin1String(name));
        box->setChecked(false);
        const bool kyeBox = box == Box("chkKyePage") || box == Box("chkFCPage");
        box->setEnabled(ticked && (!kyeBox || kye));
    }
    if (!ticked)
        Box("chkCmpChkRpt")->setChecked(false);
}

// The coupling runs one way: unticking a single page later leaves this box ticked. That does not
// affect the printout, because DoPrint reads the page boxes and not this one.
void frmPrintSelect::RuleEntireApp(bool ticked)
{
    const bool kye = m_dd && m_dd->IsKyeLogin();
    for (const char* name : {"chkDARE", "chkTXPages", "chkRXPages", "chkAntPages"})
        Box(QLatin1String(name))->setChecked(ticked);
    Box("chkKyePage")->setChecked(ticked && kye);
    Box("chkFCPage")->setChecked(ticked && kye);
}

void frmPrintSelect::SetOption(const QString& option)
{
    if (option.toUpper() != u"ALL")
        return;
    // The order matters because each tick fires its rule at once. The application-form box comes
    // first, since its rule clears the boxes under it, and the diagram box precedes the frequency
    // list for the same reason. Starting from an unticked dialog, the tick of chkEntireApp also
    // removes the two Kye ticks again when the login is not Kye.
    for (const char* name : {"chk1494", "chkKyePage", "chkDARE", "chkFCPage", "chkTXPages", "chkRXPages",
                             "chkAntPages", "chkEntireApp", "chkFullPrint", "chkSummAll", "chkDiagram",
                             "chkPrintFreqList", "chkCert"})
        Box(QLatin1String(name))->setChecked(true);
    Box("chkComp")->setChecked(false);
    Box("chkStatusLog")->setChecked(true);
}

// Runs in a fixed order: compliance checks, compliance report, form properties, the form's Setup,
// page creation, display. The form's properties are all assigned before its Setup is called.
void frmPrintSelect::DoPrint()
{
    ReportOpeners::ReportRecord record{this, m_connection, m_dd, m_name, m_sqlKey};
    bool compliance = false;
    if (Ticked("chkComp") || Ticked("chkCmpChkRpt")) {
        hide();
        if (const auto& run = ReportOpeners::ComplianceRun()) {
            // The runner is given the record under the name "Certification"; the caller's own name
            // is put back before the record goes to the report opener.
            record.logicalRecordName = QStringLiteral("Certification");
            // A true result ends the whole run: no report is opened, no page is created, and
            // LastPageKind keeps its earlier value.
            if (run(record))
                return;
            record.logicalRecordName = m_name;
            compliance = true;
        } else {
            MissingService::Report(QStringLiteral("ReportOpeners::SetComplianceRunner"));
        }
    }
    // Declared outside the try block so that the handler can still restore the pointer.
    CWaitCursor wait;
    try {
        // Later assignments win. The application form with the diagram ends as "1494", but the
        // application form with the certification ends as "FRP", because the last group is tested
        // after it.
        QString kind;
        if (Ticked("chkCmpChkRpt")) {
            // The opener holds the hourglass over the build only: the report shows under the
            // pointer the user had.
            if (const auto& open = ReportOpeners::ComplianceReport())
                open(record, compliance, NoPrompt());
            else
                MissingService::Report(QStringLiteral("ReportOpeners::SetComplianceReportOpener"));
            kind = QStringLiteral("FRP");
            ComplianceGathering::ResetTable(m_connection, false);
        }
        wait.SetCursor(11);
        // A fresh report window for every run; a failure drops it with everything it loaded.
        auto window = std::make_unique<frmPrinterWindow>(parentWidget());
        frmPrinter& f = window->Form();
        f.SetConnection(m_connection);
        f.SetDD_Dsp(m_dd);
        f.SetUnitsConverter(ReportOpeners::UnitsConverter());
        f.SetLogicalRecordSqlKey(m_sqlKey);
        f.SetLogicalRecordName(m_name);
        f.PrintDiagram = Ticked("chkDiagram");
        if (f.PrintDiagram)
            kind = QStringLiteral("FRP");
        f.Compliance = compliance;
        f.PrintFreqList = Ticked("chkPrintFreqList");
        if (Ticked("chkStatusLog")) {
            f.PrintStatusLog = true;
            kind = QStringLiteral("FRP");
        }
        if (Ticked("chk1494")) {
            f.KyePage = Ticked("chkKyePage");
            f.FCPage = Ticked("chkFCPage");
            f.DARE = Ticked("chkDARE");
            // Transmitter, receiver and antenna pages bring the DARE page with them: with just
            // chkTXPages ticked, both DARE and TXPages are set.
            for (auto [name, flag] : {std::pair{"chkTXPages", &f.TXPages}, std::pair{"chkRXPages", &f.RXPages},
                                      std::pair{"chkAntPages", &f.AntPages}})
                if (Ticked(name)) {
                    f.DARE = true;
                    *flag = true;
                }
            kind = QStringLiteral("1494");
        }
        for (auto [name, flag] : {std::pair{"chkFullPrint", &f.FullPrint}, std::pair{"chkSummAll", &f.SummAll},
                                  std::pair{"chkCert", &f.CertofSS}})
            if (Ticked(name)) {
                *flag = true;
                kind = QStringLiteral("FRP");
            }
        // Covers a run with none of the four main printouts, so the kind is never empty from here
        // on.
        if (!Ticked("chkFullPrint") && !Ticked("chkSummAll") && !Ticked("chkCert") && !Ticked("chk1494"))
            kind = QStringLiteral("FRP");
        // Recorded before any page is built, so it is set even when the build throws or no page is
        // wanted.
        m_lastKind = kind;
        f.Setup();
        // False when the compliance check report is the sole choice. The window is then not shown
        // to the user, though an unattended run still calls Display.
        const bool pages = Ticked("chk1494") || Ticked("chkFullPrint") || Ticked("chkSummAll") || Ticked("chkCert") ||
                           Ticked("chkStatusLog") || Ticked("chkDiagram");
        if (pages) {
            // Lives just for this block, so it is gone before the window is displayed.
            const PrintProgress progress(f.vsPrinter());
            f.CreatePages(kind);
        }
        if (Ticked("chkComp"))
            ComplianceGathering::ResetTable(m_connection, false);
        // Display runs a modal loop, so the wait pointer has to go first or it would stay while
        // the user reads the preview.
        wait.Restore();
        if (NoPrompt() || pages)
            window->Display(NoPrompt());
    } catch (const std::exception& e) {
        // The report window was local to the try block and is already destroyed here, so a
        // half-built printout is never shown.
        wait.Restore();
        const QString text = QStringLiteral("Error printing.\r\n\r\n") + QString::fromUtf8(e.what());
        if (NoPrompt())
            qWarning("%s", qPrintable(text));
        else
            Dialogs().MsgBox(text, vbOKOnly | vbExclamation, QStringLiteral("KAVLO Print Error"));
    }
}
