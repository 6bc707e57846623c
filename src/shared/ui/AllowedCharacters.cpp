/*
 * Attaches a validator to a line edit so that text with a character outside the allowed set is
 * rejected, with a beep or the caller's own signal.
 */
#include "shared/ui/AllowedCharacters.h"

#include "shared/DialogService.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Answers Acceptable or Invalid, never Intermediate, because the rule is per character and further
// typing cannot mend a forbidden one.
class AllowedCharactersValidator : public QValidator
{
public:
    AllowedCharactersValidator(std::function<QString()> allowed, QObject* parent)
        : QValidator(parent), m_allowed(std::move(allowed))
    {
    }
    State validate(QString& input, int&) const override
    {
        return Utilities::AllCharactersAllowed(input, m_allowed ? m_allowed() : QString()) ? Acceptable : Invalid;
    }

private:
    std::function<QString()> m_allowed;
};

}  // namespace

namespace Utilities {

bool AllCharactersAllowed(const QString& text, const QString& allowed)
{
    if (allowed.isEmpty())
        return true;
    for (const QChar c : text)
        if (!allowed.contains(c))
            return false;
    return true;
}

void RefuseCharactersOutside(QLineEdit* box, std::function<QString()> allowed, std::function<void()> beep)
{
    if (!box)
        return;
    // The box is the validator's parent and destroys it, so whatever the allowed callable captures
    // must stay valid as long as the box.
    box->setValidator(new AllowedCharactersValidator(std::move(allowed), box));
    // The line edit refuses an edit the validator calls invalid as a whole and says so here.
    QObject::connect(box, &QLineEdit::inputRejected, box, [beep = std::move(beep)] {
        if (beep)
            beep();
        else
            Dialogs().Beep();
    });
}

}  // namespace Utilities
