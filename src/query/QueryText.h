#pragma once
// Reading and writing the "|"-terminated fields of the condition text forms. A "|" inside a text
// field is written as "_+_" (as the layer list always was), so that the fields stay in step; a
// text without "|" is written exactly as it stands.
#include <QString>

#include "platform/core/Variant.h"

namespace QueryText {

QString Escape(const QString& field);
QString Unescape(const QString& field);
inline QString Bool(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
// A value slot's text: nothing for Empty or Null, numbers in plain decimal, dates in the
// program's fixed date form, texts as they stand (ValueField: escaped).
QString ValueText(const Variant& value);
QString ValueField(const Variant& value);

// Reads fields one after another from a text; Take fails (returns False) when no "|" is left,
// so a text cut short is reported instead of read past its end. The text is viewed, not copied:
// it must outlive the reader.
class Reader {
public:
    explicit Reader(QStringView text) : m_text(text) {}
    bool Take(QString& field);
    bool TakeText(QString& field);        // unescaped
    bool TakeBool(bool& value);           // True only for "TRUE" in any case
    bool TakeNumber(qint32& value);       // the field's leading number, 0 when none
    qsizetype Position() const { return m_pos; }
    QStringView Rest() const { return m_text.mid(m_pos); }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

}  // namespace QueryText
