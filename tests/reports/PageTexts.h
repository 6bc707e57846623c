#pragma once
// The texts of a laid-out document, one string a page, joined by blanks in drawing order.
#include "platform/print/PrintDoc.h"

#include <QStringList>

inline QStringList PageTexts(const print::PrintDoc& doc)
{
    QStringList pages;
    for (int p = 1; p <= doc.PageCount(); ++p) {
        QStringList texts;
        for (const print::PrintOp& op : doc.Page(p).ops)
            if (op.kind == print::PrintOp::Text)
                texts << op.text;
        pages << texts.join(QStringLiteral(" "));
    }
    return pages;
}
