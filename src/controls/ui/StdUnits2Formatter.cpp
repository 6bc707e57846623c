#include "controls/ui/StdUnits2Formatter.h"

#include "controls/ui/DataItemControl.h"

#include <algorithm>

StdUnits2Formatter::StdUnits2Formatter(QObject* parent, const QFont& valueFont, const QFont& unitsFont, int width)
    : StdUnitsCore(this, parent), valueFm_(valueFont), unitsFm_(unitsFont), width_(width),
      zero_(valueFm_.horizontalAdvance(QLatin1Char('0')))
{
    InitNewInstance();
}

void StdUnits2Formatter::SetBoxText(int box, const QString& text)
{
    QString& t = text_[box == 2];
    if (t == text)
        return;
    t = text;
    BoxTextChanged(box);
}

// Texts come back often (the same units, the same values): each is measured once.
int StdUnits2Formatter::Advance(const QFontMetrics& fm, QHash<QString, int>& known, const QString& text) const
{
    auto it = known.constFind(text);
    if (it != known.constEnd())
        return *it;
    if (known.size() > 4096)
        known.clear();
    const int advance = fm.horizontalAdvance(text);
    known.insert(text, advance);
    return advance;
}

// The value box's width as StdUnits2 lays it out.
void StdUnits2Formatter::Layout()
{
    const int g = TwipsToPixels(50);
    const int unitsW = VariableUnitsWidth() ? Advance(unitsFm_, unitsAdvances_, caption_ + QLatin1Char('X')) + 2
                                            : Advance(unitsFm_, unitsAdvances_, QStringLiteral("dBw/MHz "));
    const int unitsLeft = std::max(width_ - unitsW, 0);
    const bool two = StdUnitsCore::IsTwoValuedDisplay(Units()) && ValueWidth() != 0;
    int valueW;
    if (LabelVisible()) {
        const int n = ValueWidth() >= 0 ? ValueWidth() : DefaultChars();
        const QString& t = text_[1].size() > text_[0].size() ? text_[1] : text_[0];
        valueW = std::max(Advance(valueFm_, valueAdvances_, t + QLatin1Char('W')) + 6,
                          Advance(valueFm_, valueAdvances_, QString(n, QLatin1Char('x'))));
    } else if (two) {
        valueW = (unitsLeft - g) / 2 - g;
    } else {
        valueW = unitsLeft - g;
    }
    valueWidth_ = std::max(valueW, 0);
}

int StdUnits2Formatter::CharLimit() const
{
    return zero_ > 0 ? valueWidth_ / zero_ : 12;
}
