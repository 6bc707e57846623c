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
    if (LabelVisible()) {
        const int n = ValueWidth() >= 0 ? ValueWidth() : DefaultChars();
        const QString& t = text_[1].size() > text_[0].size() ? text_[1] : text_[0];
        // The text is measured when the width is asked for (CharLimit), as it stands now: most
        // values are written and read back without it.
        pendingText_ = t + QLatin1Char('W');
        pendingFloor_ = Advance(valueFm_, valueAdvances_, QString(n, QLatin1Char('x')));
        widthPending_ = true;
        return;
    }
    const int g = TwipsToPixels(50);
    const int unitsW = VariableUnitsWidth() ? Advance(unitsFm_, unitsAdvances_, caption_ + QLatin1Char('X')) + 2
                                            : Advance(unitsFm_, unitsAdvances_, QStringLiteral("dBw/MHz "));
    const int unitsLeft = std::max(width_ - unitsW, 0);
    const bool two = StdUnitsCore::IsTwoValuedDisplay(Units()) && ValueWidth() != 0;
    const int valueW = two ? (unitsLeft - g) / 2 - g : unitsLeft - g;
    widthPending_ = false;
    valueWidth_ = std::max(valueW, 0);
}

int StdUnits2Formatter::CharLimit() const
{
    if (widthPending_) {
        valueWidth_ = std::max(Advance(valueFm_, valueAdvances_, pendingText_) + 6, pendingFloor_);
        widthPending_ = false;
    }
    return zero_ > 0 ? valueWidth_ / zero_ : 12;
}
