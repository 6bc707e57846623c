/*
 * Lists the classified data items of one record in a read-only grid, one row for each item, with
 * its class letter coloured by level. Setup has ClassifiedItems::Read collect the lines and lends
 * it FormatValue, which turns each stored value into display text by loading it into a hidden
 * control. These controls are kept for each field, so a field that occurs again needs no new
 * set-up. The dictionary, connection and record key must be in place before Setup, which uses them
 * at once.
 */
#include "security/ui/frmClassifiedDataItems.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ui/ctlGenericDataItem.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "security/ClassifiedItems.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

frmClassifiedDataItems::frmClassifiedDataItems(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmClassifiedDataItems"));
    setWindowTitle(QStringLiteral("Classified Data Items"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_chkWordWrap = new QCheckBox(QStringLiteral("&Word wrap"), this);
    // Ticked before the signal is connected and before the grid exists, so ApplyWordWrap first
    // runs at the end of Setup.
    m_chkWordWrap->setChecked(true);
    m_grdItems = new FlexGrid(this);
    m_grdItems->setObjectName(QStringLiteral("grdItems"));
    m_grdItems->SetEditable(FlexGrid::EditNone);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_chkWordWrap, &QCheckBox::toggled, this, &frmClassifiedDataItems::ApplyWordWrap);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chkWordWrap);
    layout->addWidget(m_grdItems, 1);
    layout->addLayout(buttons);
    modKavloUtilities::ApplyScreenFont(this);
    resize(900, 500);
    Utilities::RestoreFormSize(this);
}

// One hidden control together with what is needed to use it again. The dialog is the control's Qt
// parent and deletes it; this struct only points to it. ready tells whether the last full set-up
// succeeded, and setUpFor which connection it was made for.
struct frmClassifiedDataItems::ItemFormatter {
    ctlGenericDataItem* control = nullptr;
    clsDD_Dsp::ControlValueRule rule;
    ConnectionPtr setUpFor;
    bool ready = false;
};

QString frmClassifiedDataItems::FormatValue(const RecordsetPtr& item, const RecordsetPtr& dataRow)
{
    // A record that is gone shows an empty value.
    if (ddrs::AtEnd(dataRow))
        return {};
    const QString type = ddrs::Text(item, QStringLiteral("ControlType")).toUpper();
    // Table and field are lowered and the type is raised, so spelling differences in case share
    // one control: table Tank, field Depth and type StdUnits2 give tank.depth.STDUNITS2.
    const QString key = ddrs::Text(item, QStringLiteral("TableName")).toLower() + u'.' +
                        ddrs::Text(item, QStringLiteral("FieldName")).toLower() + u'.' + type;
    // A key met for the first time gets an empty entry here, which the next block fills; the
    // reference lets it do so in place.
    std::shared_ptr<ItemFormatter>& formatter = m_formatters[key];
    if (!formatter) {
        formatter = std::make_shared<ItemFormatter>();
        formatter->control = new ctlGenericDataItem(this);
        formatter->control->setObjectName(QStringLiteral("ctlHiddenFormatter"));
        formatter->control->hide();
        formatter->control->setControlType(type);
        formatter->rule = clsDD_Dsp::ControlValueRuleOf(item);
    }
    ctlGenericDataItem* f = formatter->control;
    const ConnectionPtr connection = ddrs::ActiveConnection(dataRow);
    bool ready = false;
    // The short way: a control already set up for this connection only needs the new record's
    // value. Another connection, or an error while loading the value, leads to the full set-up
    // below.
    if (formatter->ready && formatter->setUpFor == connection) {
        try {
            m_dd->SetControlRecordValue(f, formatter->rule, dataRow);
            ready = true;
        } catch (const VbError&) {
            // Set up again below, which tells what is wrong as it always has.
        }
    }
    if (!ready) {
        formatter->ready = m_dd->SetupControl(f, item, dataRow, false, true);
        formatter->setUpFor = connection;
        // A failed set-up shows an empty value, and because ready is now false the next row with
        // this key tries the full set-up again.
        if (!formatter->ready)
            return {};
    }
    // The text is read only after the control has gone through its lost-focus handling, as when a
    // user leaves the field.
    f->SimulateLostFocus();
    QString text = m_dd->GetControlTextAsShown(f);
    // A quantity shows its units, as the editors show them beside it (dates need none).
    constexpr int ukDate = 13, ukDateTime = 15;
    // A text of 12 with units ft becomes "12 ft". An empty value gets no units, and empty units
    // add no trailing blank. Kind 0 takes its units from the caption, the other kinds from the
    // abbreviation of the current units.
    if (type == QLatin1String("STDUNITS2") && !text.isEmpty() && !(f->Kind() >= ukDate && f->Kind() <= ukDateTime)) {
        const QString units = f->Kind() == 0 ? f->UnitsCaption() : f->UnitsToAbbr(f->Units());
        if (!units.isEmpty())
            text += u' ' + units;
    }
    return text;
}

void frmClassifiedDataItems::Setup()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    QList<ClassifiedItems::Line> lines;
    try {
        setWindowTitle(ClassifiedItems::Caption(*m_dd, m_connection, m_sqlKey));
        lines = ClassifiedItems::Read(*m_dd, m_connection, m_sqlKey,
                                      [this](const RecordsetPtr& item, const RecordsetPtr& row) {
                                          return FormatValue(item, row);
                                      });
    } catch (const VbError& e) {
        // The normal cursor comes back before the message opens. The method then goes on: lines is
        // still empty, because the assignment never took place, and the grid shows its header row
        // alone.
        wait.Restore();
        Dialogs().MsgBox(QStringLiteral("The classified data items cannot be listed.\r\n\r\n") + e.Description(),
                         vbExclamation);
    }
    FlexGrid* g = m_grdItems;
    g->SetRedraw(false);
    g->SetCols(6);
    // One row more than there are lines, for the header: three lines give four rows, and lines[0]
    // goes into row 1.
    g->SetRows(1 + int(lines.size()));
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    const QStringList headers = {QStringLiteral("Logical Record Name"), QStringLiteral("Logical Record ID"),
                                 QStringLiteral("Entity"), QStringLiteral("Class"), QStringLiteral("Item Name"),
                                 QStringLiteral("Value")};
    for (int c = 0; c < headers.size(); ++c)
        g->SetTextMatrix(0, c, headers[c]);
    for (int r = 0; r < lines.size(); ++r) {
        const ClassifiedItems::Line& l = lines[r];
        g->SetTextMatrix(r + 1, 0, l.logicalRecordName);
        g->SetTextMatrix(r + 1, 1, l.logicalRecordId);
        g->SetTextMatrix(r + 1, 2, l.entity);
        g->SetTextMatrix(r + 1, 3, l.classLetter);
        g->SetCell(FlexGrid::CellBackColor, r + 1, 3, Variant(modKavloUtilities::ClassLevelToColor(l.level)));
        g->SetTextMatrix(r + 1, 4, l.itemName);
        g->SetTextMatrix(r + 1, 5, l.value);
    }
    g->SetMergeCells(FlexGrid::MergeFree);
    // Merging covers only the record name, the record ID and the entity; class, item name and
    // value keep a cell of their own in each row, even when neighbours are equal.
    for (int c = 0; c < 3; ++c)
        g->SetMergeCol(c, true);
    g->SetRedraw(true);
    // With no data row there is no cell to make current, so the selection is left alone.
    if (g->Rows() > 1) {
        g->SetRow(1);
        g->SetCol(0);
    }
    ApplyWordWrap();
}

// Runs at the end of Setup and at each change of the check box. The wrap mode is set before the
// sizing because row heights depend on it, and the current cell is then brought back into view.
// Row or Col may be negative when no cell is current, hence the lower bound of 0.
void frmClassifiedDataItems::ApplyWordWrap()
{
    m_grdItems->SetWordWrap(m_chkWordWrap->isChecked());
    m_grdItems->AutoSizeColumnsThenRows();
    m_grdItems->ShowCell(std::max(m_grdItems->Row(), 0), std::max(m_grdItems->Col(), 0));
}

// Qt's accept and reject both pass through done, so this one override is enough; the size is taken
// before the base class hides the dialog.
void frmClassifiedDataItems::done(int result)
{
    // Every way out keeps the size: OK, Esc and the title-bar close.
    Utilities::SaveFormSize(this);
    DialogBase::done(result);
}
