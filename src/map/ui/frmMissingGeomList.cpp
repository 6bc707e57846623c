/*
 * Lists locations whose geometry file is missing and asks whether to go on. Ask is the usual way
 * in: it either writes the rows to the error output and answers "cancelled", or fills the window
 * and runs it modally. Setup must come before FillResultsGrid, because it lays out the columns and
 * resets the highest classification. FillResultsGrid raises that level row by row, and PrintList
 * uses it to preset the marking of the printed list.
 */
#include "map/ui/frmMissingGeomList.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextStream>
#include <QVBoxLayout>

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/ClassificationLetters.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ui/GridPrint.h"
#include "reports/ui/frmPrintPreview.h"
#include "security/ui/frmClassificationMarkings.h"
#include "shared/DialogService.h"

namespace {

const char* const kMissingKeys =
    "SrcSqlId|SrcSqlKey|TarSqlId|DupFlag|SpHand|Action|Type|LocationID|Approve|Country|City|Latitude|Longitude|"
    "Radius|Geostationary|Apogee|Perigee|EqIncl|OrbPeriod|LocationType|LayerName|Geometry";

// Builds the version text from the first three parts of the application version, padding what is
// absent. "4.2" becomes 4, 2, 0 and gives "KAVLO v4.2 rev 0"; an empty version becomes 1, 0, 0. A
// part that is not a number counts as 0, and parts after the third are ignored.
QString MissingVersionText()
{
    QStringList v = QCoreApplication::applicationVersion().split(u'.', Qt::SkipEmptyParts);
    while (v.size() < 3)
        v << (v.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    return QStringLiteral("KAVLO v") + QString::number(v[0].toInt()) + u'.' + QString::number(v[1].toInt()) +
           QStringLiteral(" rev ") + QString::number(v[2].toInt());
}

}  // namespace

frmMissingGeomList::frmMissingGeomList(QWidget* parent) : DialogBase(parent)
{
    SetCanceled(true);
    setWindowTitle(QStringLiteral("Locations Missing Map Data"));
    setSizeGripEnabled(true);
    m_lblWarning = new QLabel(QStringLiteral("WARNING!"), this);
    m_lblWarning->setAlignment(Qt::AlignCenter);
    QFont big = m_lblWarning->font();
    big.setPointSize(18);
    big.setBold(true);
    m_lblWarning->setFont(big);
    m_lblWarning->setStyleSheet(QStringLiteral("color: red"));
    m_lblMissing = new QLabel(this);
    m_lblMissing->setWordWrap(true);
    m_grid = new FlexGrid(this);
    m_lblAction = new QLabel(this);
    m_lblAction->setWordWrap(true);
    m_print = new QPushButton(QStringLiteral("&Print List..."), this);
    m_continue = new QPushButton(QStringLiteral("&Continue"), this);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // Enter means Cancel, even while Continue or Print has the focus: those two have autoDefault
    // off, so they never take over as the default button. Going on needs a click, the space bar or
    // the access key.
    m_cancel->setDefault(true);
    m_cancel->setAutoDefault(true);
    m_continue->setAutoDefault(false);
    m_print->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addStretch();
    buttons->addWidget(m_continue);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblWarning);
    layout->addWidget(m_lblMissing);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_lblAction);
    layout->addLayout(buttons);

    connect(m_continue, &QPushButton::clicked, this, [this] {
        SetCanceled(false);
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &frmMissingGeomList::reject);
    connect(m_print, &QPushButton::clicked, this, &frmMissingGeomList::PrintList);
}

void frmMissingGeomList::reject()
{
    // Cancel, Escape and the close box all stop: the listed rows stay as they are.
    SetCanceled(true);
    DialogBase::reject();
}

// Lays out the empty list and words the window for an import or for the repair at start-up. Call
// it after the dictionary and the record name are set, as the base table name is worked out here
// from both.
void frmMissingGeomList::Setup(bool isImport)
{
    // Columns 0 to 6 are hidden and 7 to 22 carry the 16 headings, which makes 23.
    m_grid->SetCols(23);
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    const QStringList keys = QString::fromLatin1(kMissingKeys).split(u'|');
    for (int c = 0; c < keys.size(); ++c)
        m_grid->SetColKey(c, keys[c]);
    for (int c = 0; c <= 6; ++c)
        m_grid->SetColHidden(c, true);
    m_grid->SetColHidden(7, isImport);
    // The lowest level is the starting point; the rows can only raise it.
    m_highestClassification = 1;
    const QStringList headers{"Location ID", "Classification", "Approval", "State/Country", "City", "Latitude",
                              "Longitude", "Radius", "Location Type", "Layer Name", "Geostationary", "Apogee",
                              "Perigee", "Eq Inclination", "Orbital Period", "Geometry File"};
    // Heading i stands in column 7 + i: "Location ID" in 7, "Geometry File" in 22.
    for (int i = 0; i < headers.size(); ++i)
        m_grid->SetTextMatrix(0, 7 + i, headers[i]);
    QFont bold = m_lblMissing->font();
    bold.setBold(true);
    m_lblMissing->setFont(bold);
    m_lblAction->setFont(bold);
    if (isImport) {
        m_lblMissing->setText(QStringLiteral("The following locations have a Layer Name, but are missing the map data file:"));
        m_lblAction->setText(QStringLiteral("Click 'Continue' to import these locations without the map data, or click "
                                            "'Cancel' to cancel the import. \nClicking 'Continue' means that the Layer "
                                            "Name for these locations will be removed, and the map data will have to "
                                            "be re-entered after the import."));
    } else {
        m_lblMissing->setText(QStringLiteral("The following location records in the KAVLO database have a Layer Name but "
                                             "are missing map data:"));
        m_lblAction->setText(QStringLiteral("Click 'Continue' to repair these locations or click 'Cancel' to exit KAVLO "
                                            "with no changes.\nClicking 'Continue' means that the Layer Name for these "
                                            "locations will be removed, and the map data will then have to be "
                                            "re-entered."));
    }
    // Without a dictionary the name is "Location", whatever the record name is.
    m_baseTableName = m_dd ? m_dd->LogicalRecordToBaseTablename(m_logicalRecordName) : QStringLiteral("Location");
    // The integer division gives 33, so a screen 1920 wide gives a window 1887 wide. The width is
    // at least 600 and the height at least 400; with no primary screen the size is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(std::max(600, screen->availableGeometry().width() - 500 / 15), std::max(400, height()));
}

void frmMissingGeomList::FillResultsGrid(int number, const MissingGeometryRow& r)
{
    // Adding a row clears the flag that the constructor set. From then on the answer "cancelled"
    // rests on reject(), which sets it again for Cancel, Escape and the close box.
    SetCanceled(false);
    // Rows of levels 2, 5 and 3 leave 5 here, even though the list shows no letter for the 5.
    m_highestClassification = std::max(m_highestClassification, r.classification);
    // Row 0 is the heading, so row number n needs n + 1 rows. The grid only grows; a number
    // already used has its row overwritten.
    if (m_grid->Rows() <= number)
        m_grid->SetRows(number + 1);
    // The list names the levels up to Secret only.
    const QString letter =
        r.classification >= 1 && r.classification <= 3 ? ClassificationLetters::LetterOfLevel(r.classification) : QString();
    // The position in this list is the column number, so its order must follow the headings set in
    // Setup: the location ID is cell 7 and the geometry file cell 22. Cells 2 to 5 stay blank in
    // hidden columns.
    const QStringList cells{r.sqlId, r.sqlKey, QString(), QString(), QString(), QString(), m_logicalRecordName,
                            QString::number(r.locationId), letter, r.approval, r.stateCountry, r.city, r.latitude,
                            r.longitude, r.radius, r.locationType, r.layerName, r.geostationary, r.apogee,
                            r.perigee, r.inclination, r.period, r.geometry};
    for (int c = 0; c < cells.size(); ++c)
        m_grid->SetTextMatrix(number, c, cells[c]);
    m_grid->AutoSize(7, 22);
}

void frmMissingGeomList::SetContinueCaption(const QString& caption) { m_continue->setText(caption); }

// Asks for the classification marking first, then builds the document and shows it in the preview.
// Cancelling the marking dialog prints nothing and leaves this window open.
void frmMissingGeomList::PrintList()
{
    frmClassificationMarkings markings(this);
    markings.SetLogicalRecordName(m_logicalRecordName);
    markings.SetDD_Dsp(m_dd);
    markings.SetConnection(m_source);
    markings.SetShowSkipCoverSheet(true);
    markings.Reset();
    markings.SetLogicalRecordName(m_logicalRecordName);
    markings.Setup();
    // The list's highest level presets the overall marking, up to Secret; above it the dialog's
    // own choice stands.
    if (m_highestClassification <= 3)
        if (QRadioButton* option = markings.Option(std::max(m_highestClassification, 1)))
            option->setChecked(true);
    // The marking dialog can already be cancelled once it is set up, and then it is not shown. The
    // test after it covers both that case and the user's own Cancel.
    if (!markings.Canceled())
        Dialogs().RunModal(&markings);
    if (markings.Canceled())
        return;
    const bool skipCover = markings.SkipCoverSheet();
    // An empty cover means that neither a cover page nor its page break is written.
    const QString cover = skipCover ? QString() : markings.Cover();
    const QString marking = markings.Marking();
    const QString now = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).trimmed();
    const QString title = QStringLiteral("KAVLO Missing Map Data List (") + now + u')';
    frmPrintPreview preview(this);
    print::PrintDoc& doc = preview.VSPrinter();
    doc.SetOrientation(1);   // landscape
    // The marking goes into both the header and the footer, at the top and the bottom of the page.
    // The bars divide the line into parts: the header leaves its first part empty, the footer its
    // middle one.
    doc.SetHeader(QStringLiteral("|{\\fs30 ") + marking + QStringLiteral("\\line\\fs24\\qc ") + title + u'}');
    doc.SetFooter(QStringLiteral("{\\fs12 ") + MissingVersionText() + QStringLiteral("}||{\\fs24 ") + now +
                  QStringLiteral(" , page %d\\line\\fs30 }") + marking);
    doc.StartDoc();
    if (!cover.isEmpty()) {
        doc.PrintParagraph(cover);
        doc.NewPage();
    }
    print::RenderGrid(doc, *m_grid);
    doc.EndDoc();
    Dialogs().RunModal(&preview);
}

bool frmMissingGeomList::Ask(QWidget* parent, clsDD_Dsp* dd, const ConnectionPtr& source, const ConnectionPtr& target,
                             const QList<MissingGeometryRow>& rows, bool isImport, bool noPrompt)
{
    // The answer is true, which means stop, so a run that cannot ask goes no further with these
    // rows.
    if (noPrompt) {
        QTextStream err(stderr);
        err << (isImport ? "The following locations have a Layer Name, but are missing the map data file:"
                         : "The following location records in the KAVLO database have a Layer Name but are missing "
                           "map data:")
            << Qt::endl;
        for (const MissingGeometryRow& r : rows)
            err << "  " << r.locationId << "\t" << r.stateCountry << ", " << r.city << "\t" << r.layerName << "\t"
                << r.geometry << Qt::endl;
        err << "Nothing was changed." << Qt::endl;
        return true;
    }
    frmMissingGeomList list(parent);
    list.SetLogicalRecordName(QStringLiteral("Location"));
    list.SetSourceConnection(source);
    list.SetTargetConnection(target);
    list.SetDD_Dsp(dd);
    // Needs the dictionary and record name given above, and must precede the rows below.
    list.Setup(isImport);
    // rows[0] becomes row 1, under the heading.
    for (int i = 0; i < rows.size(); ++i)
        list.FillResultsGrid(i + 1, rows[i]);
    list.SetContinueCaption(QStringLiteral("Continue"));
    Dialogs().RunModal(&list);
    return list.Canceled();
}
