/*
 * Lists the policies for the opener's bands and lets the user choose one or, with write access,
 * maintain them. The opener sets connection, dictionary, bands and access, then calls Setup, and
 * reads Text after OK. Grid row n shows m_policies[n - 1], and the methods that change one change
 * the other. A change goes to the library first, through Store, and reaches the list only once it
 * has succeeded. When the stored row is no longer as it was read, Refuse reloads the list instead.
 */
#include "approval/ui/frmPolicies.h"

#include "approval/ui/frmEditPolicies.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/ui/GridUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// An open end of the band gives an empty cell, not a 0.
QString PolicyHz(const std::optional<double>& v) { return v ? NumberToText(*v) : QString(); }
}  // namespace

frmPolicies::frmPolicies(QWidget* parent) : DialogBase(parent)
{
    // The dialog counts as canceled until Pick clears the flag.
    SetCanceled(true);
    setObjectName(QStringLiteral("frmPolicies"));
    setWindowTitle(QStringLiteral("Policies"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(720, 360);
    m_grdPolicies = new FlexGrid(this);
    m_grdPolicies->setObjectName(QStringLiteral("grdPolicies"));
    m_grdPolicies->SetEditable(FlexGrid::EditNone);
    m_grdPolicies->SetSelectionMode(FlexGrid::SelectByRow);
    m_grdPolicies->SetWordWrap(true);
    m_cmdAdd = new QPushButton(QStringLiteral("&Add..."), this);
    m_cmdModify = new QPushButton(QStringLiteral("&Modify..."), this);
    m_cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdOK->setDefault(true);
    const int width = std::max(m_cmdModify->sizeHint().width(), m_cmdAdd->sizeHint().width());
    for (QPushButton* b : {m_cmdAdd, m_cmdModify, m_cmdDelete})
        b->setFixedWidth(width);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdAdd);
    buttons->addWidget(m_cmdModify);
    buttons->addWidget(m_cmdDelete);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grdPolicies, 1);
    layout->addLayout(buttons);
    connect(m_cmdAdd, &QPushButton::clicked, this, [this] { Add(); });
    connect(m_cmdModify, &QPushButton::clicked, this, [this] { Modify(); });
    connect(m_cmdDelete, &QPushButton::clicked, this, [this] { Delete(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { Pick(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_grdPolicies, &FlexGrid::AfterRowColChange, this, [this](int, int, int, int) { SetButtons(); });
    modKavloUtilities::ApplyScreenFont(this);
}

// Needs the connection and the bands set before, since LoadList reads with them; the access flag
// must be set too, as it decides which buttons show.
bool frmPolicies::Setup()
{
    // The window takes the screen's free width less 900 twips. At 96 dpi that is 60 pixels, so
    // 1920 gives 1860; the lower bound of 0 keeps a tiny screen from giving a negative width.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(std::max(0, screen->availableGeometry().width() - m_grdPolicies->TwipsToPixelsX(900)), height());
    // An id of 0 means that there is no earlier choice to keep.
    if (!LoadList(0))
        return false;
    m_cmdAdd->setVisible(m_readWrite);
    m_cmdModify->setVisible(m_readWrite);
    m_cmdDelete->setVisible(m_readWrite);
    SetButtons();
    return true;
}

bool frmPolicies::LoadList(qint64 currentId)
{
    try {
        // If the read throws, the assignment does not happen, so m_policies and the grid still
        // match each other.
        m_policies = LoadPolicies(m_connection, m_bands);
    } catch (const VbError& e) {
        Dialogs().MsgBox(QStringLiteral("The policies cannot be read.\r\n\r\n") + e.Description(), vbExclamation);
        return false;
    }
    FlexGrid* g = m_grdPolicies;
    g->SetCols(5);
    g->SetFixedCols(0);
    // One header row is added: three policies make four rows, with the data in rows 1 to 3.
    g->SetRows(1 + int(m_policies.size()));
    g->SetFixedRows(1);
    const char* headers[] = {"Policy ID", "Low Freq (Hz)", "High Freq (Hz)", "Reference", "Policy"};
    for (int c = 0; c < 5; ++c)
        g->SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
    g->SetColHidden(0, true);
    g->SetColDataType(1, grid::TypeDouble);
    g->SetColDataType(2, grid::TypeDouble);
    // Row 0, the header, stands for "none chosen". With ids 7, 9 and 12 and currentId 9 the loop
    // sets 2; if the id is no longer listed, the starting value stays.
    int current = m_policies.size() == 1 ? 1 : 0;
    for (std::size_t i = 0; i < m_policies.size(); ++i) {
        ShowPolicy(int(i) + 1, m_policies[i]);
        if (currentId != 0 && m_policies[i].id == currentId)
            current = int(i) + 1;
    }
    g->AutoSize(0, 4);
    // One policy is chosen at once; of several none until the user picks one.
    g->SetRow(current);
    if (current > 0)
        modKavloUtilities::ScrollGridToRow(g, current, 0);
    // Called directly because the row number may be the same as before the reload while the policy
    // behind it is another or gone.
    SetButtons();
    return true;
}

// The id is taken by value on purpose: callers pass it from an element of m_policies, and LoadList
// replaces that vector before the message is shown.
void frmPolicies::Refuse(ListedRows::State state, ListedRows::Use use, qint64 id)
{
    // The list behind the message already shows what it speaks of.
    LoadList(id);
    Dialogs().MsgBox(ListedRows::Refusal(state, use, QStringLiteral("Policy"), true), vbExclamation);
}

// The column order must match the headers in LoadList; column 0 is the hidden id.
void frmPolicies::ShowPolicy(int row, const PolicyRow& policy)
{
    m_grdPolicies->SetTextMatrix(row, 0, QString::number(policy.id));
    m_grdPolicies->SetTextMatrix(row, 1, PolicyHz(policy.low));
    m_grdPolicies->SetTextMatrix(row, 2, PolicyHz(policy.high));
    m_grdPolicies->SetTextMatrix(row, 3, policy.reference);
    m_grdPolicies->SetTextMatrix(row, 4, policy.policy);
}

// Guards each use of row - 1 as an index into m_policies: the header and a negative row are
// refused.
bool frmPolicies::IsPolicyRow(int row) const { return row >= 1 && row < m_grdPolicies->Rows(); }

void frmPolicies::SetButtons()
{
    const bool policy = IsPolicyRow(m_grdPolicies->Row());
    m_cmdModify->setEnabled(policy);
    m_cmdDelete->setEnabled(policy);
    m_cmdOK->setEnabled(policy);
}

QString frmPolicies::Text() const
{
    const int row = m_grdPolicies->Row();
    return IsPolicyRow(row) ? m_policies[std::size_t(row - 1)].policy : QString();
}

// True means only that no VbError was thrown. Modify and Delete must also look at the state their
// change returned, because a refused change does not throw.
bool frmPolicies::Store(const std::function<void()>& change)
{
    try {
        change();
        return true;
    } catch (const VbError& e) {
        Dialogs().MsgBox(QStringLiteral("The policy could not be stored; nothing was changed.\r\n\r\n") + e.Description(),
                         vbExclamation);
        return false;
    }
}

void frmPolicies::Add()
{
    frmEditPolicies dialog(this);
    dialog.setWindowTitle(QStringLiteral("Add New Policy"));
    Dialogs().RunModal(&dialog);
    if (dialog.Canceled())
        return;
    PolicyRow policy;
    policy.reference = dialog.Reference();
    policy.low = dialog.LowFreq();
    policy.high = dialog.HighFreq();
    policy.policy = dialog.Policy();
    if (!Store([&] { AddPolicy(*m_dd, m_connection, policy); }))
        return;
    m_policies.push_back(policy);
    // The old row count is the index of the appended row: with a header and three policies it is
    // 4, which matches m_policies[3].
    const int row = m_grdPolicies->Rows();
    m_grdPolicies->SetRows(row + 1);
    ShowPolicy(row, policy);
    m_grdPolicies->SetRow(row);
    modKavloUtilities::ScrollGridToRow(m_grdPolicies, row, 0);
    SetButtons();
}

void frmPolicies::Modify()
{
    const int row = m_grdPolicies->Row();
    if (!IsPolicyRow(row))
        return;
    // A copy is edited, so a cancel or a failed store leaves the listed policy untouched, and the
    // id goes along unchanged.
    PolicyRow policy = m_policies[std::size_t(row - 1)];
    frmEditPolicies dialog(this);
    dialog.setWindowTitle(QStringLiteral("Edit Policy"));
    dialog.SetReference(policy.reference);
    dialog.SetLowFreq(policy.low);
    dialog.SetHighFreq(policy.high);
    dialog.SetPolicy(policy.policy);
    Dialogs().RunModal(&dialog);
    if (dialog.Canceled())
        return;
    policy.reference = dialog.Reference();
    policy.low = dialog.LowFreq();
    policy.high = dialog.HighFreq();
    policy.policy = dialog.Policy();
    ListedRows::State state = ListedRows::State::AsRead;
    if (!Store([&] { state = ModifyPolicy(m_connection, policy); }))
        return;
    // The edit was not stored; the typed copy is dropped and the list reloaded.
    if (state != ListedRows::State::AsRead) {
        Refuse(state, ListedRows::Use::Store, policy.id);
        return;
    }
    m_policies[std::size_t(row - 1)] = policy;
    ShowPolicy(row, policy);
}

void frmPolicies::Delete()
{
    const int row = m_grdPolicies->Row();
    if (!IsPolicyRow(row))
        return;
    if (Dialogs().MsgBox(QStringLiteral("Delete highlighted Policy?"), vbYesNo) != vbYes)
        return;
    // This reference ends with the erase below, and also with the reload in Refuse, so policy must
    // not be used after either.
    const PolicyRow& policy = m_policies[std::size_t(row - 1)];
    ListedRows::State state = ListedRows::State::AsRead;
    if (!Store([&] { state = DeletePolicy(m_connection, policy); }))
        return;
    if (state != ListedRows::State::AsRead) {
        Refuse(state, ListedRows::Use::Delete, policy.id);
        return;
    }
    // The index is one less than the grid row: row 3 is element 2. Both must be removed together
    // or later rows would show one policy and act on another.
    m_policies.erase(m_policies.begin() + (row - 1));
    m_grdPolicies->RemoveItem(row);
    // Another policy may have moved up to this row, or none may be left.
    SetButtons();
}

void frmPolicies::Pick()
{
    const int row = m_grdPolicies->Row();
    if (IsPolicyRow(row)) {
        // The text handed on is the policy's as stored now; a policy deleted meanwhile gives none.
        PolicyRow& listed = m_policies[std::size_t(row - 1)];
        std::optional<PolicyRow> stored;
        try {
            stored = ReadPolicy(m_connection, listed.id);
        } catch (const VbError& e) {
            Dialogs().MsgBox(QStringLiteral("The policy cannot be read.\r\n\r\n") + e.Description(), vbExclamation);
            return;
        }
        if (!stored) {
            Refuse(ListedRows::State::Gone, ListedRows::Use::Pick, listed.id);
            return;
        }
        // Writes through the reference into m_policies, which is where Text reads, so the opener
        // gets the text just read.
        listed = *stored;
    }
    SetCanceled(false);
    accept();
}

void frmPolicies::reject()
{
    SetCanceled(true);
    DialogBase::reject();
}
