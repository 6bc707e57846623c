// The approval window's set-up: the read-only rule, the modes grid filled from the modes query
// with its colours, the saved column order and the first sort, the recommendations.
#include "approval/ui/frmCertify.h"

#include "approval/ApprovalApply.h"
#include "certification/LinkModeViews.h"
#include "controls/StdUnitsCatalog.h"
#include "controls/frmUnitsConverter.h"
#include "controls/ui/qv7dcClassification.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/clsWaitWindow.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/GridUtilities.h"
#include "shell/DictionaryUnitsLink.h"
#include "shell/clsAccessRights.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

namespace col = ApprovalColumns;

namespace {

// Indexed by the column constants, so the order here must follow theirs. The 11 empty headings
// belong to the hidden columns up to NecessaryBW, and ShapeModesGrid replaces the three for power
// and frequencies with texts that name the units.
const char* const kCertifyHeaders[col::Count] = {
    "", "", "", "", "", "", "", "", "", "", "", "TX Station", "Transmitter", "Power", "Low Freq.", "High Freq.",
    "Em. Des.", "Radio Service", "Stn. Classes", "Accepted?", "TX Antenna", "RX Antenna", "Receiver", "RX Station",
    "Location", "In-band?", "Justification for Out-of-band"};

// These columns are typed as numbers so that they compare by value: 9 stands before 10, which as
// text would come first.
bool IsNumericCertifyColumn(int key)
{
    return key == col::NecessaryBW || key == col::Power || key == col::LowFreq || key == col::HighFreq;
}

}  // namespace

// Loads and shows the whole window; the order of the steps matters, as most of them use what an
// earlier one set. False comes back only after a VbError. A load the user cancelled still returns
// true with the modes read so far, and m_loadCanceled records it.
bool frmCertify::Setup()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    m_loadCanceled = false;
    clsWaitWindow waitWindow;
    try {
        // A caller may leave out the dictionary and the converter; the window then makes its own
        // and keeps them as members. The dictionary comes first because the link of the private
        // converter refers to it.
        if (!m_dd) {
            m_privateDD = LinkModeViews::PrivateDictionary(m_connection);
            m_dd = m_privateDD.get();
        }
        if (!m_converter) {
            m_privateConverter = std::make_unique<frmUnitsConverter>();
            m_privateLink = std::make_unique<DictionaryUnitsLink>(*m_dd, *m_privateConverter);
            m_converter = m_privateConverter.get();
        }
        m_qv7dcCommentClass->setFont(font());
        m_qv7dcCommentClass->setLabelVisible(false);
        m_qv7dcCommentClass->setAllowTopSecret(m_allowTopSecret);
        m_qv7dcCommentClass->setValue(QStringLiteral("U"));
        m_qv7dcCommentClass->setToolTip(QStringLiteral("Classification of Comment"));

        // The preferred units are fixed before m_texts and the headings are made, so that values
        // and headings agree on them.
        m_PowerUnits = StdUnits::NameToUnits(m_dd->GetPreferredUnits(QStringLiteral("PreferredUnits"), QStringLiteral("Power"), m_connection));
        m_FreqUnits = StdUnits::NameToUnits(m_dd->GetPreferredUnits(QStringLiteral("PreferredUnits"), QStringLiteral("Frequency"), m_connection));
        m_texts = std::make_unique<ApprovalValueTexts>(*m_converter, m_PowerUnits, m_FreqUnits);

        // The timestamp is read before the locations and modes, so it is not newer than the data
        // shown.
        m_readTimestamp = m_dd->RecordTimestamp(QStringLiteral("Certification"),
                                                clsDD_Dsp::CheckedTableKey(m_connection, QStringLiteral("Certification"),
                                                                           m_sqlKey));
        const bool approved = IsCertificationApproved(m_connection, m_sqlKey);
        m_chkApprove->setChecked(approved);
        // Must be known before LoadLocations, which picks tick boxes or Yes and No texts by it and
        // sets whether the grid can be edited.
        m_readOnly = ApprovalReadOnly(approved, m_rights);

        LoadLocations();

        waitWindow.CancelButtonVisible(true);
        bool canceled = false;
        bool opened = false;
        // The callback opens the progress window on its first call, when the total is known, and
        // stops the load by returning false. Cancel is looked at only on the counted steps: with
        // 60 modes, at 25, 50 and 60.
        m_modes = LoadApprovalModes(*m_dd, m_connection, m_sqlKey, [&](int position, int total) {
            if (!opened) {
                opened = true;
                waitWindow.CreateWaitWindow(1, total, QStringLiteral("Loading link information..."), QString(), QString());
            }
            // The count moves every few rows: a window update per row would cost more than the row.
            if (position % 25 == 0 || position == total)
                canceled = waitWindow.UpdateWaitWindow(position, QStringLiteral("Loading link information..."));
            return !canceled;
        });
        // An empty list after a cancel is no surprise and gets no message. Otherwise the user is
        // told, under a normal cursor, and the window still opens without modes.
        if (m_modes.empty() && !canceled) {
            wait.Restore();
            Dialogs().MsgBox(QStringLiteral("There are no Selected Mode records to view."), vbInformation);
            wait.SetCursor(11);
        }
        // The shown texts must exist before ShowModeRow copies them into the cells.
        for (ApprovalModeRow& m : m_modes)
            m_texts->FillShownValues(m);

        ShapeModesGrid();
        Utilities::RestoreGridColumnOrder(m_grdModes, QStringLiteral("CertifyModesGrid"));
        // The necessary bandwidth stands right before the emission designator it sorts.
        const int bw = ModesCol(col::NecessaryBW);
        const int emDes = ModesCol(col::EmDes);
        // Taking a column out shifts those to its right by one. With the bandwidth at 10 and the
        // designator at 16 the target is 15, as the designator slides to 15 and is pushed back to
        // 16; with the bandwidth at 20 the target is 16 itself.
        m_grdModes->SetColPosition(bw, bw > emDes ? emDes : emDes - 1);
        // The first sort: every shown column (and the bandwidth) left to right.
        std::vector<int> order;
        // Walks the positions but collects the keys, so the restored column order decides which
        // column sorts first.
        for (int c = 0; c < m_grdModes->Cols(); ++c) {
            const int key = m_grdModes->ColKey(c).toInt();
            if (!m_grdModes->ColHidden(c) || key == col::NecessaryBW)
                order.push_back(key);
        }
        // The modes are sorted before the rows are made, so row 1 starts on the first mode of the
        // sorted list.
        SortApprovalModes(m_modes, order);
        m_filling = true;
        m_grdModes->SetRedraw(false);
        m_grdModes->SetRows(1 + int(m_modes.size()));
        for (int r = 1; r < m_grdModes->Rows(); ++r) {
            // Each row keeps the index of its mode, such as 0 for row 1, so the link does not rest
            // on the row's position.
            m_grdModes->SetRowData(r, r - 1);
            ShowModeRow(r);
        }
        m_grdModes->SetRedraw(true);
        m_filling = false;

        // The position is looked up here because the columns have been moved since the grid was
        // shaped. Hiding the column first makes FillLocationColumn skip its texts and only fit the
        // sizes.
        const int location = ModesCol(col::Location);
        m_grdModes->SetColHidden(location, true);
        FillLocationColumn();
        m_grdModes->SetRow(0);
        for (int c = 0; c < m_grdModes->Cols(); ++c) {
            if (m_grdModes->ColHidden(c))
                continue;
            m_grdModes->SetColAlignment(c, int(Qt::AlignLeft | Qt::AlignVCenter));
            // Equal neighbours merge in every shown column but Accepted?, where each mode needs a
            // box of its own. These merged cells are the blocks OnModesValidateEdit works through.
            m_grdModes->SetMergeCol(c, m_grdModes->ColKey(c).toInt() != col::Accepted);
        }
        // The Location column merges too once it is shown.
        m_grdModes->SetMergeCol(location, true);
        m_grdModes->SetMergeCells(FlexGrid::MergeFree);
        m_loadCanceled = canceled;
        m_grdModes->SetEditable(m_readOnly ? FlexGrid::EditNone : FlexGrid::EditKbdMouse);

        m_cmdClose->setText(m_readOnly ? QStringLiteral("OK") : QStringLiteral("&Close"));
        // A read-only window hides the editing commands instead of greying them out.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 m_cmdAcceptAll, m_cmdApply, m_cmdNewComment, m_cmdUp, m_cmdDown, m_cmdEditComment,
                 m_cmdDeleteComment, m_cmdPolicy, m_cmdRecommendation, m_cmdAddLocation, m_cmdEditLocation,
                 m_cmdRemoveLocation})
            w->setVisible(!m_readOnly);
        // Without access rights the approval box is hidden as well.
        m_chkApprove->setVisible(m_rights && m_rights->IsCertifier());
        m_chkApprove->setEnabled(!m_readOnly);
        // These depend on a current recommendation. They are switched off before
        // FillRecommendations, which turns them on again through OnCommentRowChanged when there
        // are rows.
        for (QWidget* w : std::initializer_list<QWidget*>{m_cmdUp, m_cmdDown, m_cmdEditComment, m_cmdDeleteComment,
                                                          m_qv7dcCommentClass})
            w->setEnabled(false);
        SetCaption();

        waitWindow.CloseWaitWindow();
        waitWindow.CancelButtonVisible(false);
        waitWindow.CreateWaitWindow(0, 0, QStringLiteral("Loading comments..."), QString(), QString());
        FillRecommendations();
        SizeWindow();
        // Filling sets the classification box from code, so the recorded picks are cleared after
        // it and start empty for the user.
        m_classPicks.Clear();
        m_cmdRadHaz->setEnabled(true);
        waitWindow.CloseWaitWindow();
        return true;
    } catch (const VbError& e) {
        // The error may have struck in the middle of a fill, and a flag left raised would outlive
        // it.
        m_filling = false;
        waitWindow.CloseWaitWindow();
        wait.Restore();
        Dialogs().MsgBox(e.Description(), vbCritical, QStringLiteral("Error in module frmCertify.Setup"));
        return false;
    }
}

// Gives the grid its columns, keys, headings and types, with no mode rows yet. Key and position
// are equal at this point; once columns move, only the key still names the column, and ModesCol
// finds its position.
void frmCertify::ShapeModesGrid()
{
    // Editing and merging are off while the grid is rebuilt; Setup turns them on once the rows are
    // in.
    m_grdModes->SetEditable(FlexGrid::EditNone);
    m_grdModes->SetMergeCells(FlexGrid::MergeNever);
    m_grdModes->SetRows(1);
    m_grdModes->SetCols(col::Count);
    m_grdModes->SetFixedRows(1);
    m_grdModes->SetFixedCols(0);
    const QString power = QStringLiteral("Power (") + StdUnits::UnitsToAbbr(m_PowerUnits) + QLatin1Char(')');
    // Holds the abbreviation with the closing bracket, to complete both frequency headings: with
    // MHz, "Low Freq. (MHz)".
    const QString freq = StdUnits::UnitsToAbbr(m_FreqUnits) + QLatin1Char(')');
    for (int c = 0; c < col::Count; ++c) {
        m_grdModes->SetColKey(c, QString::number(c));
        QString header = QString::fromLatin1(kCertifyHeaders[c]);
        if (c == col::Power)
            header = power;
        else if (c == col::LowFreq)
            header = QStringLiteral("Low Freq. (") + freq;
        else if (c == col::HighFreq)
            header = QStringLiteral("High Freq. (") + freq;
        m_grdModes->SetTextMatrix(0, c, header);
        m_grdModes->SetColDataType(c, IsNumericCertifyColumn(c) ? grid::TypeDouble
                                      : c == col::Accepted && !m_readOnly ? grid::TypeBoolean
                                                                          : grid::TypeString);
        m_grdModes->SetColHidden(c, c <= col::NecessaryBW);
    }
}

// Redraws one row entirely from its mode, so texts must be changed in the mode first or they are
// lost here.
void frmCertify::ShowModeRow(int r)
{
    const ApprovalModeRow& m = ModeAt(r);
    const qint32 modified = modKavloUtilities::ModifiedValidColor();
    // The flag is restored, not lowered, because Setup calls this within its own fill while
    // SetModeAccepted calls it outside one.
    const bool wasFilling = m_filling;
    m_filling = true;
    auto set = [this, r](int key, const QString& text, qint32 level) {
        const int c = ModesCol(key);
        m_grdModes->SetTextMatrix(r, c, text);
        m_grdModes->SetCell(FlexGrid::CellBackColor, r, c,
                            Variant(level > 0 ? modKavloUtilities::ClassLevelToColor(level) : grid::NoColor));
    };
    // Read by column constant in the loop below, so the order must match the constants from
    // ReqLowFreq to RxStationID, with ReqLowFreq at 0.
    const Variant hidden[] = {m.reqLow, m.reqHigh, m.reqPower, Variant(m.powerType), m.accLow, m.accHigh,
                              m.accPower, Variant(m.reqModeId), m.txStationId, m.rxStationId};
    for (int key = col::ReqLowFreq; key <= col::RxStationID; ++key)
        m_grdModes->SetCell(FlexGrid::CellData, r, ModesCol(key), hidden[key]);
    m_grdModes->SetTextMatrix(r, ModesCol(col::PowerType), m.powerType);
    m_grdModes->SetTextMatrix(r, ModesCol(col::NecessaryBW), m.text[col::NecessaryBW]);
    // The link's key has no column of its own and rides in the data of the station classes cell.
    m_grdModes->SetCell(FlexGrid::CellData, r, ModesCol(col::StnClasses), Variant(m.linkId));
    // Location is left to FillLocationColumn, which works on all rows at once, and Accepted? is
    // written below in the form its column type needs.
    for (int key = col::TxStation; key < col::Count; ++key) {
        if (key == col::Location || key == col::Accepted)
            continue;
        set(key, m.text[key], m.level[key]);
    }
    const QString accepted = m_readOnly ? (m.accepted ? QStringLiteral("Yes") : QStringLiteral("No"))
                                        : (m.accepted ? QStringLiteral("True") : QStringLiteral("False"));
    m_grdModes->SetTextMatrix(r, ModesCol(col::Accepted), accepted);
    // The text colour marks a modified value, and OnModesMouseMove relies on it to offer the tool
    // tip. Unmodified values get the normal colour back, which matters when an acceptance is
    // withdrawn.
    for (int key : {int(col::Power), int(col::LowFreq), int(col::HighFreq)})
        m_grdModes->SetCell(FlexGrid::CellForeColor, r, ModesCol(key),
                            Variant(ApprovalValueTexts::IsModified(m, key) ? modified : m_grdModes->ForeColor()));
    m_filling = wasFilling;
}

// Loads the recommendations in their stored order, each with the classification of its text turned
// into a letter. The grid gets no fixed rows, so row numbers start at 0 for the first
// recommendation, as the moving and deleting methods expect.
void frmCertify::FillRecommendations()
{
    const QString key = clsDD_Dsp::CheckedTableKey(m_connection, QStringLiteral("Certification"), m_sqlKey);
    RecordsetPtr rs = ddrs::OpenReadOnly(
        m_connection, QStringLiteral("select ApprovalCommentID, Comment from ApprovalComment where ") + key +
                          QStringLiteral(" order by Ord"));
    m_grdComments->SetCols(1);
    m_grdComments->SetFixedRows(0);
    m_grdComments->SetFixedCols(0);
    m_grdComments->SetRows(0);
    m_grdComments->SetEditable(m_readOnly ? FlexGrid::EditNone : FlexGrid::EditKbdMouse);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString id = CStr(rs->Fields(0).Value());
        const Variant text = rs->Fields(1).Value();
        const qint32 level = m_dd->GetCachedItemClassification(
            QStringLiteral("ApprovalComment"), QStringLiteral("ApprovalCommentID = ") + id, QStringLiteral("Comment"));
        // A null text still gets a row, shown empty, so the recommendation keeps its place in the
        // order.
        AppendRecommendation(IsNull(text) || IsEmpty(text) ? QString() : CStr(text),
                             modKavloUtilities::ClassLevelToLetter(level));
    }
    ddrs::Close(rs);
    if (m_grdComments->Rows() > 0) {
        m_qv7dcCommentClass->setValue(RecommendationLetter(m_grdComments->Rows() - 1));
        m_grdComments->SetRow(0);
        m_grdComments->SetCol(0);
        OnCommentRowChanged();
    }
    m_grdComments->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    m_grdComments->AutoSize(0);
    // Comes last because the row heights depend on all texts being in and on the final column
    // width, which replaces the one fitted just before when the grid is wide enough.
    FitRecommendationRows();
}
