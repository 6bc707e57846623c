#pragma once
// The windows in which the dictionary shows its own rows for editing: the grid editor window on
// the dictionary connection for kinds listed in a grid, the record editor window for one row.
// Both open with the logged-in user's rights: a user without the kind's write roles sees the rows
// read-only.
#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;
class QWidget;

class DictionaryEditorWindows : public DictionaryEditors
{
public:
    explicit DictionaryEditorWindows(clsDD_Dsp& dd) : m_dd(dd) {}

    void RunGridEditor(const GridEditorRequest& request) override;
    bool RunRecordEditor(const RecordEditorRequest& request) override;

    // Gives the dictionary object its editor windows; they live as long as the program.
    static void Install(clsDD_Dsp& dd);
    // The user may change rows of this dictionary kind: certifier, or every role of its
    // entity's write roles.
    static bool MayEdit(clsDD_Dsp& dd, const AccessRightsView* rights, const QString& kind);

private:
    clsDD_Dsp& m_dd;
};
