#include "controls/ui/PickListFormatter.h"

#include "controls/qv7dcPickListLists.h"
#include "controls/ui/DataItemControl.h"

namespace {
// The pick list's value box takes as many characters as a line edit does by default.
constexpr int kPickListBoxLength = 32767;
// A list holds as many entries as the pick list keeps.
constexpr int kPickListEntries = 32767;
} // namespace

QString PickListFormatter::Text() const
{
    return qv7dcPickListLists::TextOfShown(m_shown, m_display, m_codes, m_displayXlat);
}

void PickListFormatter::setText(const QString& text)
{
    m_shown = qv7dcPickListLists::ShownText(text.left(kPickListBoxLength), m_display, m_codes, m_displayXlat);
}

QVariant PickListFormatter::Value() const
{
    const int i = qv7dcPickListLists::LookUp(m_shown, m_display, m_codes);
    if (i < 0)
        return m_shown;
    return i < m_codes.size() ? m_codes[i] : m_display[i];
}

void PickListFormatter::setValue(const QVariant& value)
{
    setText(DataItemControl::TextOfValue(value));
}

QString PickListFormatter::List() const
{
    return qv7dcPickListLists::Join(m_display);
}

void PickListFormatter::setList(const QString& text)
{
    m_display = qv7dcPickListLists::Split(text, QStringLiteral("|")).mid(0, kPickListEntries);
}

QString PickListFormatter::ListXlat() const
{
    return qv7dcPickListLists::Join(m_codes);
}

void PickListFormatter::setListXlat(const QString& text)
{
    m_codes = qv7dcPickListLists::Split(text, QStringLiteral("|")).mid(0, kPickListEntries);
}
