#pragma once
// Small helpers the deep copy's two halves (the copy into the scratch database and the copy back)
// share.
#include "dictionary/DictionarySeams.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

#include <QString>
#include <QStringList>

namespace treecopy {

inline QString Lit(const QString& text)
{
    return modAdoUtilities::SqlLiteral(Variant(text));
}

// Whether the scratch database holds rows of the table; a table the template lacks holds none.
inline bool ScratchHasRows(const ConnectionPtr& scratch, const QString& table)
{
    try {
        return CLng(ddrs::Scalar(scratch, QStringLiteral("select count(*) from ") + table)) > 0;
    } catch (const VbError&) {
        return false;
    }
}

}  // namespace treecopy
