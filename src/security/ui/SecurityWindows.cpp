/*
 * Connects the security dialogs to the query window and the record tree. Install registers one
 * marking object for query output and one function that opens the security information dialog.
 * When output is marked, Mark builds the markings dialog, lets it gather from the query results
 * through a QueryGrid, shows it if asked, and returns the marking, the cover and whether to go on.
 */
#include "security/ui/SecurityWindows.h"

#include "query/ui/QueryOutputOpeners.h"
#include "platform/core/VbError.h"
#include "query/ui/frmQuery.h"
#include "security/MarkingGather.h"
#include "security/SecurityMarkingsFile.h"
#include "security/ui/frmClassificationMarkings.h"
#include "security/ui/frmSecurityInformation.h"
#include "shared/DialogService.h"
#include "tree/ui/SecurityInformationOpener.h"

namespace SecurityWindows {

namespace {

// Presents the query results with the captions as row 0, so grid row 3 is result row 2.
// IsHighlighted and RowSqlKey shift by one without a header case and so take data rows, from 1 up.
// The row count is taken once, in the constructor: build a new adapter after the results change.
class QueryGrid : public MarkingGrid
{
public:
    explicit QueryGrid(frmQuery& window) : m_window(window), m_rows(window.ResultRowCount() + 1) {}
    int Rows() const override { return m_rows; }
    int Cols() const override { return m_window.ResultColumnCount(); }
    QString Text(int row, int col) const override
    {
        return row == 0 ? m_window.ResultHeader(col) : m_window.ResultText(row - 1, col);
    }
    QString ColKey(int col) const override { return m_window.ResultFieldName(col); }
    bool ColHidden(int col) const override { return m_window.ResultColumnHidden(col); }
    bool IsHighlighted(int row) const override { return m_window.ResultRowHighlighted(row - 1); }
    QString RowSqlKey(int row) const override { return m_window.ResultRowSqlKey(row - 1); }

private:
    frmQuery& m_window;
    int m_rows;
};

class QueryMarkingDialog : public QueryOutputOpeners::MarkingDialog
{
public:
    QueryOutputOpeners::Markings Mark(const QueryOutputOpeners::MarkingRequest& request) override
    {
        QueryOutputOpeners::Markings result;
        frmClassificationMarkings dialog(request.parent);
        dialog.SetLogicalRecordName(request.logicalRecordName);
        dialog.SetDD_Dsp(request.dd);
        dialog.SetConnection(request.connection);
        dialog.Reset();
        try {
            // The temporary adapter lives until this call returns, so the gathering must not keep
            // it. Without results, Setup works on the state Reset left.
            if (request.results)
                dialog.Gathering().CalcMarkingsFromQueryGrid(*QueryResultsGrid(*request.results), true, false);
            dialog.Setup();
        } catch (const VbError& e) {
            // Nothing leaves the window unmarked: the output is abandoned.
            Dialogs().MsgBox(QStringLiteral("The security markings of the results cannot be calculated.\r\n\r\n") +
                                 e.Description(),
                             vbExclamation);
            // Cover and marking stay empty here, so the caller has to test canceled before using
            // them.
            result.canceled = true;
            return result;
        }
        // A gathering that is already canceled skips the window, and so does a request that is not
        // to be shown; the markings are then taken as calculated.
        if (!dialog.Canceled() && request.show)
            Dialogs().RunModal(&dialog);
        result.canceled = dialog.Canceled();
        result.skipCoverSheet = dialog.SkipCoverSheet();
        if (!result.canceled && !result.skipCoverSheet)
            result.cover = dialog.Cover();
        result.marking = dialog.Marking();
        return result;
    }
    bool ConfirmMarkingsFile(const QString& fileName, const QString& marking, const QString& cover,
                             QString& error) override
    {
        error.clear();
        return modKavloUtilities::ConfirmSecurityMarkingsFile(fileName, marking, cover, &error);
    }
};

}  // namespace

std::unique_ptr<MarkingGrid> QueryResultsGrid(frmQuery& window)
{
    return std::make_unique<QueryGrid>(window);
}

void Install()
{
    // Static because only its address is registered, and that must stay valid after Install
    // returns.
    static QueryMarkingDialog marking;
    QueryOutputOpeners::SetMarkingDialog(&marking);
    SecurityInformationOpener::Installed() = [](const SecurityInformationOpener::Request& request) {
        frmSecurityInformation dialog(request.parent);
        dialog.SetConnection(request.connection);
        dialog.SetDD_Dsp(request.dd);
        dialog.SetActionMgr(request.actions);
        dialog.SetLogicalRecordSqlKey(request.certificationSqlKey);
        dialog.SetReadOnly(request.readOnly);
        if (!dialog.Setup())
            return false;
        Dialogs().RunModal(&dialog);
        // True means the user accepted a dialog that could change something; a failed Setup, a
        // cancel or a read-only showing gives false.
        return !dialog.Canceled() && !request.readOnly;
    };
}

}  // namespace SecurityWindows
