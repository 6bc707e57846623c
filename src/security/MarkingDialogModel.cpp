/*
 * Turns a gathered marking into an editable dialog state and turns that state back into marking
 * and cover text. Setup loads the lists, then the level, then the declassification choice, and
 * fills the dates last, because SetLevel and SetChoice blank fields as a side effect. Later
 * changes go through the setters, which run the private rule methods so that ticks, enabled flags
 * and dates stay consistent with each other. Check, Marking and CoverBody read the same public
 * fields and change nothing. Cover puts a template file in front of the built text.
 */
#include "security/MarkingDialogModel.h"

#include "platform/core/ClassificationLetters.h"
#include "shared/modKavloUtilities.h"

namespace cl = ClassificationLetters;

namespace {
// An invalid date-time becomes a null date, which the dialog shows as blank and which Check and
// CoverBody test with isNull.
QDate DateOf(const QDateTime& dt)
{
    return dt.isValid() ? dt.date() : QDate();
}
}  // namespace

QString MarkingDialogModel::MissingInformationWarning()
{
    return QStringLiteral("One or more classified records are missing required Security Information, "
                          "making it impossible to accurately calculate declassification and/or downgrading markings.  "
                          "Treat this output as classified working papers and destroy immediately after use.");
}

// The order matters: optionEnabled must be filled before SetLevel, which refuses a disabled level,
// and the dates, events and downgrade fields must follow SetLevel and SetChoice, which would
// otherwise wipe them.
void MarkingDialogModel::Setup(const MarkingState& state, const QString& logicalRecordName,
                               const SecurityInfoRecord::Lookups& lookups)
{
    m_allExemptions = lookups.exemptions;
    missingSecurityInfo = state.missingSecurityInfo;
    choices = SecurityInfoRecord::DeclassChoiceTexts();
    specialHandling.clear();
    noSpecialHandlingRow = notAvailableRow = -1;
    for (const SecurityInfoRecord::Lookup& l : lookups.specialHandling) {
        // The size before the append is the index the row is about to get, so the "A" row can be
        // found later wherever the lookup list places it.
        if (l.code == QLatin1String("A"))
            noSpecialHandlingRow = int(specialHandling.size());
        specialHandling << SecurityCheckRow{l.code, l.text, false, state.specialHandling.contains(l.code)};
    }
    // The extra choice goes last because its index has to equal NotAvailable (5). The matching
    // special-handling row has an empty code, so ticking it satisfies Check while adding nothing
    // to SpecialHandlingCodes.
    if (logicalRecordName != QLatin1String("Certification")) {
        choices << QStringLiteral("NOT AVAILABLE");
        notAvailableRow = int(specialHandling.size());
        specialHandling << SecurityCheckRow{QString(), QStringLiteral("NOT AVAILABLE")};
    }
    // With no codes gathered, the NOT AVAILABLE row is ticked if there is one. For a Certification
    // there is none, so the rule runs on row 0 and, finding nothing ticked, falls back to the "A"
    // row.
    if (state.specialHandling.isEmpty() && notAvailableRow >= 0) {
        specialHandling[notAvailableRow].ticked = true;
        ApplySpecialHandlingRule(notAvailableRow);
    } else if (!specialHandling.isEmpty()) {
        ApplySpecialHandlingRule(0);
    }

    // The user confirms or raises the gathered level, never lowers it.
    const int gathered = std::max(1, state.highestLevel);
    for (int i = 0; i < 4; ++i)
        optionVisible[i] = i + 1 <= maximumLevel;
    // A gathered level of 3 disables options 0 and 1 and leaves 2 and 3 selectable.
    for (int i = 0; i < 4; ++i)
        optionEnabled[i] = i + 1 >= gathered;
    SetLevel(gathered);
    // At level 1 SetLevel has already blanked the declassification and downgrading fields, so the
    // stored instructions are not read.
    if (gathered < 2)
        return;

    const QString& d = state.declassInstructions;
    // This exact text is tested ahead of the "DE25X" prefix below, which would match it too.
    // Reason "1" goes with no date, and the exemption rule therefore disables the date and event
    // fields here.
    if (d == QLatin1String("DE25X1")) {
        SetChoice(Permanent);
        for (int r = 0; r < exemptions.size(); ++r)
            if (exemptions[r].code == QLatin1String("1")) {
                exemptions[r].ticked = true;
                ApplyExemptionRule(r);
            }
    } else if (d.startsWith(QLatin1String("DEX"))) {
        // SetChoice has to run first because it fills the exemption list being ticked. Every
        // character after the prefix is a reason code: "DEX36" ticks "3" and "6", and a character
        // without a row is ignored.
        SetChoice(Exempt);
        for (const QChar ch : d.mid(3))
            for (SecurityCheckRow& r : exemptions)
                if (r.code == QString(ch))
                    r.ticked = true;
    } else if (d == QLatin1String("DEOADR")) {
        // The source date shares declassDate with the other choices; only dateLabel tells the user
        // which date is meant.
        SetChoice(Agency);
        if (state.sourceDate.isValid())
            declassDate = DateOf(state.sourceDate);
    } else if (d.startsWith(QLatin1String("DE25X"))) {
        // Only the last character counts, as this choice takes one reason: "DE25X3" ticks "3". The
        // date and event fields stay enabled from SetChoice.
        SetChoice(Permanent);
        for (SecurityCheckRow& r : exemptions)
            if (r.code == d.right(1))
                r.ticked = true;
        if (state.declassDate.isValid())
            declassDate = DateOf(state.declassDate);
    } else if (d.startsWith(QLatin1String("DEON"))) {
        SetChoice(Event);
    } else if (!d.isEmpty()) {
        // Any other text that is not empty is treated as a plain declassification date.
        SetChoice(Date);
        if (state.declassDate.isValid())
            declassDate = DateOf(state.declassDate);
    } else if (choices.size() > NotAvailable) {
        SetChoice(NotAvailable);
    }
    declassEvents = state.declassEvents;
    if (!state.noDowngrade) {
        // The dialog holds one downgrade step, so a valid date for SECRET wins over one for
        // CONFIDENTIAL.
        if (state.downgradeToSecretDate.isValid()) {
            downgradeLevel = QStringLiteral("SECRET");
            downgradeDate = DateOf(state.downgradeToSecretDate);
        } else if (state.downgradeToConfidentialDate.isValid()) {
            downgradeLevel = QStringLiteral("CONFIDENTIAL");
            downgradeDate = DateOf(state.downgradeToConfidentialDate);
        }
    }
    classSource = state.classSource;
}

bool MarkingDialogModel::SetMaximumMarking(const QString& text)
{
    const int at = cl::LevelOfFirstLetter(text.left(1).toUpper());
    if (at < 1)
        return false;
    maximumLevel = at;
    for (int i = 0; i < 4; ++i)
        optionVisible[i] = i + 1 <= maximumLevel;
    // An option above the maximum is cleared as well as hidden: no option is selected then.
    if (level > maximumLevel)
        level = 0;
    return true;
}

// True says only that the letter was recognized. SetLevel still ignores a level whose option is
// disabled, so the selection may be unchanged.
bool MarkingDialogModel::SetMarking(const QString& text)
{
    const int at = cl::LevelOfFirstLetter(text.left(1).toUpper());
    if (at < 1)
        return false;
    SetLevel(at);
    return true;
}

// Selects a level and resets what depends on it. A level outside 1 to 4, or one whose option is
// disabled, changes nothing. Visibility is not tested, so a hidden option can be selected.
void MarkingDialogModel::SetLevel(int newLevel)
{
    if (newLevel < 1 || newLevel > 4 || !optionEnabled[newLevel - 1])
        return;
    level = newLevel;
    // The pointer goes into the list itself and stays valid because nothing in this method adds or
    // removes special-handling rows.
    SecurityCheckRow* none = noSpecialHandlingRow >= 0 ? &specialHandling[noSpecialHandlingRow] : nullptr;
    if (level == 1) {
        sourceEnabled = false;
        // SetChoice(Date) empties the exemptions but also enables the date and event fields, so
        // the flags are switched off after it, not before.
        SetChoice(Date);
        choiceEnabled = dateEnabled = eventEnabled = false;
        declassDate = QDate();
        declassEvents.clear();
        downgradeEnabled = false;
        downgradeLevel.clear();
        downgradeDate = QDate();
        if (none)
            none->hidden = false;
        return;
    }
    sourceEnabled = true;
    choiceEnabled = dateEnabled = eventEnabled = true;
    // Downgrading starts at level 3. At level 2 the pick list name keeps its earlier value, but
    // the field is disabled.
    downgradeEnabled = level >= 3;
    if (level == 3)
        downgradePickList = QStringLiteral("DowngradeLevelSecretPickList");
    else if (level == 4)
        downgradePickList = QStringLiteral("DowngradeLevelTopSecretPickList");
    // The "A" row is withdrawn for a classified level. While it is hidden the special-handling
    // rule does not fall back to it, so the user has to tick another row before Check passes.
    if (none) {
        none->ticked = false;
        none->hidden = true;
    }
}

// Takes the lookups whose x25 flag matches. The list is rebuilt from scratch, so earlier ticks are
// lost and row numbers held from the previous list no longer apply.
void MarkingDialogModel::FillExemptions(bool x25)
{
    exemptions.clear();
    for (const SecurityInfoRecord::Lookup& l : m_allExemptions)
        if (l.x25 == x25)
            exemptions << SecurityCheckRow{l.code, l.text, l.x25};
}

// Switches the declassification choice and the fields that go with it. Exemption ticks are dropped
// even when the same choice is set again, whereas a date survives a change between Date, Permanent
// and Agency. NoChoice leaves the other fields alone.
void MarkingDialogModel::SetChoice(int newChoice)
{
    choice = newChoice;
    if (choice == NoChoice)
        return;
    dateLabel = QStringLiteral("Declassification &Date:");
    exemptions.clear();
    exemptionsEnabled = false;
    switch (choice) {
    case Date:
        dateEnabled = eventEnabled = true;
        break;
    case Exempt:
        FillExemptions(false);
        exemptionsEnabled = true;
        dateEnabled = eventEnabled = false;
        declassDate = QDate();
        break;
    case Permanent:
        FillExemptions(true);
        exemptionsEnabled = true;
        dateEnabled = eventEnabled = true;
        dateLabel = QStringLiteral("Extended &Date:");
        break;
    case Agency:
        dateEnabled = eventEnabled = true;
        dateLabel = QStringLiteral("Source &Dated:");
        break;
    case Event:
        dateEnabled = false;
        declassDate = QDate();
        eventEnabled = true;
        break;
    default:
        dateEnabled = eventEnabled = false;
        declassDate = QDate();
        break;
    }
}

// For Permanent the reasons behave like radio buttons: ticking one clears the rest. Reason "1"
// then disables date and event, and any other reason enables them. Exempt allows several ticks and
// returns at once. The row must be valid; callers see to that.
void MarkingDialogModel::ApplyExemptionRule(int row)
{
    if (choice != Permanent)
        return;
    if (exemptions[row].ticked)
        for (int r = 0; r < exemptions.size(); ++r)
            if (r != row)
                exemptions[r].ticked = false;
    for (const SecurityCheckRow& r : exemptions)
        if (r.ticked)
            dateEnabled = eventEnabled = r.code != QLatin1String("1");
}

void MarkingDialogModel::SetExemptionTick(int row, bool ticked)
{
    if (!exemptionsEnabled || row < 0 || row >= exemptions.size())
        return;
    exemptions[row].ticked = ticked;
    ApplyExemptionRule(row);
}

// Settles the list after the given row changed. "A" and NOT AVAILABLE each stand alone: ticking
// "A" while "B" is ticked clears "B", and ticking "B" while "A" is ticked clears "A". A list
// without one of these rows has -1 as its index, which no valid row equals.
void MarkingDialogModel::ApplySpecialHandlingRule(int row)
{
    const auto clearOthers = [&] {
        for (int r = 0; r < specialHandling.size(); ++r)
            if (r != row)
                specialHandling[r].ticked = false;
    };
    if (row == noSpecialHandlingRow && specialHandling[row].ticked)
        clearOthers();
    if (row == notAvailableRow && specialHandling[row].ticked)
        clearOthers();
    // An ordinary code that is still ticked here pushes out both exclusive rows. This has to
    // follow the clearing above, or a freshly ticked exclusive row would be undone by the codes it
    // replaces.
    bool other = false;
    for (int r = 0; r < specialHandling.size(); ++r)
        if (r != noSpecialHandlingRow && r != notAvailableRow && specialHandling[r].ticked)
            other = true;
    if (other) {
        if (noSpecialHandlingRow >= 0)
            specialHandling[noSpecialHandlingRow].ticked = false;
        if (notAvailableRow >= 0)
            specialHandling[notAvailableRow].ticked = false;
    }
    // NOT AVAILABLE counts as a selection here, so it prevents the fallback. Unticking the last
    // row brings "A" back, unless it is hidden because the level is classified.
    bool anyButNone = false;
    for (int r = 0; r < specialHandling.size(); ++r)
        if (r != noSpecialHandlingRow && specialHandling[r].ticked)
            anyButNone = true;
    if (!anyButNone && noSpecialHandlingRow >= 0 && !specialHandling[noSpecialHandlingRow].hidden) {
        specialHandling[noSpecialHandlingRow].ticked = true;
        scrollToSpecialHandlingRow = noSpecialHandlingRow;
    }
}

void MarkingDialogModel::SetSpecialHandlingTick(int row, bool ticked)
{
    if (row < 0 || row >= specialHandling.size())
        return;
    specialHandling[row].ticked = ticked;
    ApplySpecialHandlingRule(row);
}

// Level 1 skips the declassification and downgrade tests but still needs a special-handling tick.
// The first failure is returned, so the order of the tests decides which message the user sees.
std::optional<MarkingDialogModel::Failure> MarkingDialogModel::Check() const
{
    if (level != 1) {
        bool ticked = false;
        bool otherThanOne = false;
        for (const SecurityCheckRow& r : exemptions)
            if (r.ticked) {
                ticked = true;
                otherThanOne = otherThanOne || r.code != QLatin1String("1");
            }
        switch (choice) {
        case Date:
            if (declassDate.isNull())
                return Failure{QStringLiteral("Please enter a Declassification Date.")};
            break;
        case Exempt:
            if (!ticked)
                return Failure{QStringLiteral("Please select a Reason for Exemption from Automatic Declassification.")};
            break;
        case Permanent:
            if (!ticked)
                return Failure{QStringLiteral("Please select a Reason for Extended Classification Date.")};
            // Reason "1" needs neither date nor event. With any other reason one of the two is
            // enough, and an event of blanks counts as missing.
            if (otherThanOne && declassDate.isNull() && declassEvents.trimmed().isEmpty())
                return Failure{
                    QStringLiteral("Please enter an Extended Classification Date or Declassification Event.")};
            break;
        case Agency:
            if (declassDate.isNull())
                return Failure{
                    QStringLiteral("Source Date is required when Originating Agency Determination Required.")};
            break;
        case Event:
            if (declassEvents.trimmed().isEmpty())
                return Failure{QStringLiteral("Please enter a Declassification Event.")};
            break;
        default:
            break;
        }
        // Both an empty level and "None" mean that no downgrade is wanted, so no date is asked
        // for.
        if (!downgradeLevel.isEmpty() && downgradeLevel != QLatin1String("None") && downgradeDate.isNull())
            return Failure{QStringLiteral("Please enter a downgrade date")};
    }
    for (const SecurityCheckRow& r : specialHandling)
        if (r.ticked)
            return std::nullopt;
    return Failure{QStringLiteral("At least one Special Handling Code must be checked."), true};
}

// Codes follow the order of the list, not the order of ticking: rows "B" and "D" give "BD".
QString MarkingDialogModel::SpecialHandlingCodes() const
{
    QString codes;
    for (const SecurityCheckRow& r : specialHandling)
        if (r.ticked)
            codes += r.code;
    return codes;
}

QString MarkingDialogModel::Marking() const
{
    const QString codes = SpecialHandlingCodes();
    return cl::LevelName(level) +
           (codes.isEmpty() || codes == QLatin1String("A") ? QString() : QStringLiteral(" - SPECIAL HANDLING"));
}

// Builds the text from the current state without checking it first. A null date prints as nothing,
// so callers that need complete markings run Check before this.
QString MarkingDialogModel::CoverBody() const
{
    const QString crlf = QStringLiteral("\r\n");
    const auto date = [](const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); };
    QString text;
    if (missingSecurityInfo)
        text += crlf + QStringLiteral("                ***    WARNING    ***") + crlf + MissingInformationWarning() +
                crlf + crlf;
    const bool classified = level != 1;
    if (classified) {
        text += QStringLiteral("Declassify On: ");
        QString codes;
        QString lines;
        bool otherThanOne = false;
        for (const SecurityCheckRow& r : exemptions)
            if (r.ticked) {
                codes += r.code;
                lines += crlf + r.code + QStringLiteral(": ") + r.text;
                otherThanOne = otherThanOne || r.code != QLatin1String("1");
            }
        switch (choice) {
        case Date:
            text += date(declassDate);
            break;
        case Exempt:
            text += QStringLiteral("DEX") + codes +
                    QStringLiteral("  (Exempt from automatic declassification for the following reason(s)):") + lines;
            break;
        case Permanent:
            text += QStringLiteral("DE25X") + codes;
            if (otherThanOne && !declassDate.isNull())
                text += QStringLiteral(", ") + date(declassDate);
            text += QStringLiteral("  (Permanently valuable information.  Exempt from declassification 25 years beyond "
                                   "the original classification date for the following reasons):") +
                    lines;
            break;
        case Agency:
            text += QStringLiteral("DEOADR  (Originating Agency Determination Required)");
            break;
        case NotAvailable:
            text += QStringLiteral("NOT AVAILABLE");
            break;
        default:
            break;
        }
        // For the Event choice the event itself completes "Declassify On: ". For the others it is
        // an addition to what was just written, hence the connecting words on both sides.
        if (!declassEvents.trimmed().isEmpty()) {
            if (choice != Event)
                text += crlf + QStringLiteral(" or on ");
            text += declassEvents.trimmed();
            if (choice != Event)
                text += QStringLiteral(" which ever is later.");
        }
        text += crlf;
        if (choice == Agency)
            text += QStringLiteral("Source Dated: ") + date(declassDate) + crlf;
        text += classSource + crlf;
    }
    // This stands outside the classified block, but SetLevel(1) empties downgradeLevel, so
    // selecting that level leaves no downgrade line.
    if (!downgradeLevel.isEmpty() && downgradeLevel != QLatin1String("None"))
        text += QStringLiteral("Downgrade To: ") + downgradeLevel + QStringLiteral(" on ") + date(downgradeDate) + crlf;
    text += crlf + QStringLiteral("               ***  SPECIAL HANDLING INSTRUCTION SUMMARY  ***") + crlf + crlf;
    for (const SecurityCheckRow& r : specialHandling)
        if (r.ticked)
            text += r.code + QStringLiteral(" - ") + r.text + crlf;
    return text;
}

QString MarkingDialogModel::Cover(const QString& templateFolder) const
{
    static const char* files[] = {"UnclassifiedCover.txt", "ConfidentialCover.txt", "SecretCover.txt",
                                  "TopSecretCover.txt"};
    // The level is recovered from the first letter of the marking, so the suffix has no effect:
    // "S" gives 3 and therefore files[2]. Without a recognized letter there is no template and the
    // built text stands alone.
    const int at = cl::LevelOfFirstLetter(Marking().left(1).toUpper());
    const QString templ = at >= 1 ? modKavloUtilities::ReadTextFileAsParagraphs(templateFolder + u'/' +
                                                                                QLatin1String(files[at - 1]))
                                  : QString();
    // The template runs straight into the markings: a site that wants them on a line of their own
    // ends its template with an empty line.
    return templ + CoverBody();
}
