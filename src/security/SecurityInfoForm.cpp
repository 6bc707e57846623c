/*
 * Keeps the state of a certification's security form: what is entered, what is open for entry, and
 * the column values that result. Load fills it from a stored row, the setters change it, and the
 * Apply methods work out the open fields again from the level, the declassification choice and the
 * ticks. The choice also decides which exemption codes are listed and which column the shared
 * declassDate is stored in. Check and Values only read the state. Values does not validate, so
 * Check has to pass before its result is stored.
 */
#include "security/SecurityInfoForm.h"

#include <QDateTime>

#include "platform/core/Variant.h"

namespace sir = SecurityInfoRecord;

namespace {

// Null and an empty text look the same in the result; where the difference matters, as for the
// declassification instructions, Load asks IsNullIn as well.
QString TextOf(const QHash<QString, QVariant>& row, const char* name)
{
    const QVariant v = row.value(QLatin1String(name));
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

bool IsNullIn(const QHash<QString, QVariant>& row, const char* name)
{
    const QVariant v = row.value(QLatin1String(name));
    return IsNull(v) || IsEmpty(v);
}

// The time of day is dropped here, so the date comparisons in Check work on whole days.
QDate DateOf(const QHash<QString, QVariant>& row, const char* name)
{
    return sir::DateValueOf(row.value(QLatin1String(name))).date();
}

// The way back from DateOf: a date that was not entered is stored as Null.
QVariant DateValue(const QDate& date)
{
    return date.isNull() ? Null() : QVariant(MakeDateTime(date));
}

}  // namespace

void SecurityInfoForm::Load(const QHash<QString, QVariant>& row, const QList<SecuritySource>& storedSources,
                            const SecurityInfoRecord::Lookups& lookups, bool isReadOnly)
{
    readOnly = isReadOnly;
    downgradePickList = QStringLiteral("DowngradeLevelTopSecretPickList");
    appSecurity = TextOf(row, "AppSecurity");
    m_allExemptions = lookups.exemptions;
    // No real filter is 0, so this forces FillExemptions to rebuild the list. Otherwise a second
    // Load would keep the ticks of the record before.
    m_exemptionFilter = 0;
    FillExemptions(2);
    sources = storedSources;
    currentSource = sources.isEmpty() ? -1 : 0;

    const QString instructions = TextOf(row, "DeclassInstructions");
    // The choice must be set before the fields below are filled: ApplyChoice lists the exemption
    // rows that are to be ticked and clears dates and events that do not belong to the choice.
    SetChoice(sir::RecognizeChoice(instructions, IsNullIn(row, "DeclassInstructions"), IsNullIn(row, "DeclassDate")));
    switch (choice) {
    case sir::DeclassifyOnDate:
        declassDate = DateOf(row, "DeclassDate");
        break;
    case sir::ExemptFromAutomatic: {
        const QStringList codes = sir::ExemptionCodesOf(instructions);
        // Several codes may be ticked here, in contrast to the permanently valuable case below,
        // where the stored instruction yields one code.
        for (SecurityCheckRow& r : exemptions)
            if (!r.x25 && codes.contains(r.code))
                r.ticked = true;
        break;
    }
    case sir::PermanentlyValuable: {
        const QString code = sir::PermanentCodeOf(instructions);
        for (SecurityCheckRow& r : exemptions)
            if (r.x25 && r.code == code)
                r.ticked = true;
        // declassDate serves both date columns; for this choice it holds the extended date, and
        // Values writes it back to ExtendClassDate.
        declassDate = DateOf(row, "ExtendClassDate");
        declassEvent = TextOf(row, "DIComment");
        break;
    }
    case sir::DeclassifyOnEvent:
        declassEvent = TextOf(row, "DIComment");
        declassDate = QDate();
        break;
    default:
        break;
    }
    downgradeLevel = TextOf(row, "DowngradeLevel");
    downgradeDate = DateOf(row, "DowngradeDate");

    const QString spHand = TextOf(row, "SpHandCode");
    specialHandling.clear();
    // The stored code has to equal a row's whole code, so a code that is not in the lookup list
    // leaves every row unticked.
    for (const sir::Lookup& l : lookups.specialHandling)
        specialHandling << SecurityCheckRow{l.code, l.text, false, !spHand.isEmpty() && l.code == spHand, false};
    reasons.clear();
    QStringList reasonCodes;
    for (const sir::Lookup& l : lookups.reasons) {
        reasons << SecurityCheckRow{l.code, l.text};
        reasonCodes << l.code;
    }
    // The reason text is taken over only along with an authority, the same pairing that Check
    // demands.
    if (!IsNullIn(row, "OrigClassAuthor")) {
        ocr = TextOf(row, "OrigClassAuthor");
        reasonText = TextOf(row, "ReasonforClass");
    }
    const QStringList ticked = sir::ReasonCodesOf(TextOf(row, "ReasonforClass"), reasonCodes);
    for (SecurityCheckRow& r : reasons)
        r.ticked = ticked.contains(r.code);
    dateOfPreparation = DateOf(row, "DateOfPreparation");

    // Runs after the fields are loaded, because it clears those the level does not allow, needs
    // the special handling rows in place, and must see the ticked exemption codes to decide
    // whether date and event are open.
    ApplyClassificationLevel();
    selectedTab = TabSpecialHandling;
    // The first open tab is shown. The last one is open at every level, so the search always finds
    // one; for "U" it is the only one.
    for (int tab = 0; tab < 4; ++tab)
        if (tabEnabled[tab]) {
            selectedTab = tab;
            break;
        }
}

// Lists the exemption rows for a filter: 2 takes the x25 codes, 1 the others. Rebuilding makes
// new, unticked rows.
void SecurityInfoForm::FillExemptions(int filter)
{
    // The ticks stay while the filter stays, so a change of choice that keeps it keeps them.
    if (filter == m_exemptionFilter)
        return;
    exemptions.clear();
    for (const sir::Lookup& l : m_allExemptions)
        if (l.x25 == (filter == 2))
            exemptions << SecurityCheckRow{l.code, l.text, l.x25};
    m_exemptionFilter = filter;
}

void SecurityInfoForm::SetChoice(int newChoice)
{
    choice = newChoice;
    ApplyChoice();
}

// Opens and closes the declassification fields for the current choice. A field the choice has no
// use for is also emptied, so that a value typed under an earlier choice does not reach Check or
// Values.
void SecurityInfoForm::ApplyChoice()
{
    dateLabel = choice == sir::PermanentlyValuable ? QStringLiteral("Extended Class &Date:")
                                                   : QStringLiteral("Declassification &Date:");
    switch (choice) {
    case sir::DeclassifyOnDate:
        exemptionsVisible = false;
        eventEnabled = false;
        declassEvent.clear();
        dateEnabled = Editable();
        break;
    case sir::ExemptFromAutomatic:
    case sir::PermanentlyValuable:
        // The list must match the choice before ApplyPermanentCodeOne looks through its ticks.
        FillExemptions(choice == sir::ExemptFromAutomatic ? 1 : 2);
        exemptionsVisible = true;
        exemptionsEnabled = Editable();
        if (choice == sir::ExemptFromAutomatic) {
            eventEnabled = false;
            declassEvent.clear();
            dateEnabled = false;
            declassDate = QDate();
        } else {
            eventEnabled = Editable();
            dateEnabled = Editable();
            // Comes after the two lines that open the fields, since it may close them again.
            ApplyPermanentCodeOne();
        }
        break;
    case sir::OriginatingAgency:
        exemptionsVisible = false;
        eventEnabled = false;
        declassEvent.clear();
        dateEnabled = false;
        declassDate = QDate();
        break;
    case sir::DeclassifyOnEvent:
        exemptionsVisible = false;
        eventEnabled = Editable();
        dateEnabled = false;
        declassDate = QDate();
        break;
    default:
        // No choice: nothing to enter until one is picked.
        exemptionsVisible = false;
        eventEnabled = false;
        dateEnabled = false;
        break;
    }
}

bool SecurityInfoForm::PermanentCodeOneTicked() const
{
    for (const SecurityCheckRow& r : exemptions)
        if (r.ticked && r.code == QLatin1String("1"))
            return true;
    return false;
}

// The guard on the choice matters because the other exemption list is kept in the same rows and
// can have its own ticks.
void SecurityInfoForm::ApplyPermanentCodeOne()
{
    // Code 1 needs neither an extended date nor an event: both close, their contents kept.
    if (choice != sir::PermanentlyValuable)
        return;
    const bool open = Editable() && !PermanentCodeOneTicked();
    dateEnabled = open;
    eventEnabled = open;
}

// Applies the rules of the classification level: which tabs and fields are open, and which
// contents must go. An empty or unknown level matches none of the letters, so it keeps the earlier
// state of the first and third tabs and is then treated as classified.
void SecurityInfoForm::ApplyClassificationLevel()
{
    const QString& level = appSecurity;
    if (level == QLatin1String("U")) {
        tabEnabled[0] = tabEnabled[1] = tabEnabled[2] = false;
        downgradeLevelEnabled = false;
        downgradeLevel.clear();
        downgradeDate = QDate();
    } else if (level == QLatin1String("C")) {
        tabEnabled[0] = tabEnabled[1] = true;
        tabEnabled[2] = false;
        downgradeLevelEnabled = false;
        // Only the level is cleared here; ApplyDowngradeLevel below then drops the date that
        // belongs to it.
        downgradeLevel.clear();
    } else if (level == QLatin1String("S") || level == QLatin1String("T")) {
        tabEnabled[0] = tabEnabled[1] = tabEnabled[2] = true;
        downgradeLevelEnabled = Editable();
        downgradePickList = level == QLatin1String("S") ? QStringLiteral("DowngradeLevelSecretPickList")
                                                        : QStringLiteral("DowngradeLevelTopSecretPickList");
    }
    tabEnabled[3] = true;
    ApplyDowngradeLevel();

    // The row is found by position, not by its code, so the lookup list must have "A" first.
    SecurityCheckRow* none = specialHandling.isEmpty() ? nullptr : &specialHandling.first();
    if (level == QLatin1String("U")) {
        authorityEnabled = false;
        sources.clear();
        currentSource = -1;
        ocr.clear();
        reasonText.clear();
        reasonsEnabled = false;
        // SetChoice opens the date field on an editable form, so the lines that close the fields
        // have to follow it.
        SetChoice(sir::DeclassifyOnDate);
        choiceEnabled = false;
        exemptionsVisible = false;
        exemptionsEnabled = false;
        dateEnabled = false;
        eventEnabled = false;
        if (none)
            none->hidden = false;
    } else {
        authorityEnabled = true;
        reasonsEnabled = Editable();
        choiceEnabled = Editable();
        // Worked out again from the choice because an earlier "U" may have closed both fields.
        // Code 1 can then close them once more.
        eventEnabled = Editable() && (choice == sir::PermanentlyValuable || choice == sir::DeclassifyOnEvent);
        dateEnabled = Editable() && (choice == sir::DeclassifyOnDate || choice == sir::PermanentlyValuable);
        ApplyPermanentCodeOne();
        tabEnabled[1] = true;
        // A classified certification needs special handling: "A" is neither offered nor kept.
        if (none) {
            none->ticked = false;
            none->hidden = true;
        }
    }
}

// A downgrade date has a meaning only with a level, so clearing the level empties and closes the
// date.
void SecurityInfoForm::ApplyDowngradeLevel()
{
    if (!downgradeLevel.isEmpty()) {
        downgradeDateEnabled = Editable();
    } else {
        downgradeDateEnabled = false;
        downgradeDate = QDate();
    }
}

// At most one special handling row stays ticked: ticking one clears the others. Taking the last
// tick away is allowed here and is caught by Check.
void SecurityInfoForm::SetSpecialHandlingTick(int row, bool ticked)
{
    if (readOnly || row < 0 || row >= specialHandling.size())
        return;
    specialHandling[row].ticked = ticked;
    if (ticked)
        for (int r = 0; r < specialHandling.size(); ++r)
            if (r != row)
                specialHandling[r].ticked = false;
}

void SecurityInfoForm::SetExemptionTick(int row, bool ticked)
{
    if (readOnly || row < 0 || row >= exemptions.size())
        return;
    exemptions[row].ticked = ticked;
    // An exemption from automatic declassification may have several reasons, so the other ticks
    // stay. A permanently valuable record has one.
    if (choice != sir::PermanentlyValuable)
        return;
    if (ticked)
        for (int r = 0; r < exemptions.size(); ++r)
            if (r != row)
                exemptions[r].ticked = false;
    // Has to follow the clearing of the other rows: moving the tick from code 1 to code 2 must
    // open the date and event again.
    ApplyPermanentCodeOne();
}

// Ticks and text mirror each other. A tick rebuilds the whole text from the ticked codes, which
// replaces anything typed by hand.
void SecurityInfoForm::SetReasonTick(int row, bool ticked)
{
    if (readOnly || row < 0 || row >= reasons.size())
        return;
    reasons[row].ticked = ticked;
    QStringList codes;
    for (const SecurityCheckRow& r : reasons)
        if (r.ticked)
            codes << r.code;
    reasonText = sir::ReasonText(codes);
}

// The other direction: the text stays as typed and the ticks follow the known codes found in it.
// Writing the text back from here would overwrite what the user is typing.
void SecurityInfoForm::SetReasonText(const QString& text)
{
    reasonText = text;
    QStringList known;
    for (const SecurityCheckRow& r : reasons)
        known << r.code;
    const QStringList codes = sir::ReasonCodesOf(text, known);
    for (SecurityCheckRow& r : reasons)
        r.ticked = codes.contains(r.code);
}

void SecurityInfoForm::SetDowngradeLevel(const QString& letter)
{
    downgradeLevel = letter;
    ApplyDowngradeLevel();
}

void SecurityInfoForm::AddSource(const SecuritySource& source)
{
    sources << source;
    currentSource = int(sources.size()) - 1;
}

// Without a current source nothing happens; the new one is not appended.
void SecurityInfoForm::ReplaceSource(const SecuritySource& source)
{
    if (currentSource >= 0 && currentSource < sources.size())
        sources[currentSource] = source;
}

void SecurityInfoForm::DeleteSource()
{
    if (currentSource < 0 || currentSource >= sources.size())
        return;
    sources.removeAt(currentSource);
    // The source after the deleted one moves into its place and becomes current. Deleting the last
    // of three goes from index 2 to 1, and deleting the only one gives -1, the mark for no source.
    currentSource = std::min(currentSource, int(sources.size()) - 1);
}

// Joins the ticked codes in list order without separators: ticks on 2 and 5 give "25".
QString SecurityInfoForm::TickedCodes(const QList<SecurityCheckRow>& rows) const
{
    QString codes;
    for (const SecurityCheckRow& r : rows)
        if (r.ticked)
            codes += r.code.trimmed();
    return codes;
}

// Returns the first failure, with the tab to show, or nothing when the entries can be stored. An
// unclassified record skips everything except the special handling test at the end.
std::optional<SecurityCheckFailure> SecurityInfoForm::Check() const
{
    using F = SecurityCheckFailure;
    if (appSecurity != QLatin1String("U")) {
        const bool noAuthority = ocr.trimmed().isEmpty();
        const bool noReason = reasonText.trimmed().isEmpty();
        // A derivative source is enough without an authority, but authority and reason must come
        // together or not at all.
        if (noAuthority && sources.isEmpty())
            return F{TabSources, QStringLiteral("A Derivative Classification Source and/or Original Classification "
                                                "Authority is required.")};
        if (!noAuthority && noReason)
            return F{TabSources, QStringLiteral("Reason for Classification is required if Original Classification "
                                                "Authority is specified.")};
        if (noAuthority && !noReason)
            return F{TabSources, QStringLiteral("Specify Reason for Classification only if Original Classification "
                                                "Authority is specified.")};
        const QString codes = TickedCodes(exemptions);
        switch (choice) {
        case sir::DeclassifyOnDate:
            if (declassDate.isNull())
                return F{TabDeclassification, QStringLiteral("Declassification Date is required.")};
            break;
        case sir::ExemptFromAutomatic:
            if (codes.isEmpty())
                return F{TabDeclassification,
                         QStringLiteral("Reason for Exemption from Automatic Declassification is required.")};
            // The 3 is the length of the "DEX" that Values puts before the codes. Seven one-letter
            // codes give 10 and pass, eight give 11 and fail.
            if (codes.size() + 3 > 10)
                return F{TabDeclassification, QStringLiteral("At most 7 Reasons for Exemption may be chosen.")};
            break;
        case sir::PermanentlyValuable:
            if (codes.isEmpty())
                return F{TabDeclassification, QStringLiteral("Reason for Extended Classification Date is required.")};
            // The two sides are equal when both fields are filled or both are empty, and either
            // case fails. Code 1 needs neither, so it is exempt from the test.
            if (codes != QLatin1String("1") && (!declassDate.isNull()) == (!declassEvent.isEmpty()))
                return F{TabDeclassification, QStringLiteral("Extended Classification Date or Declassification Event "
                                                             "(but not both) is required.")};
            break;
        case sir::OriginatingAgency:
            // A stored record with this instruction still loads, but it cannot pass until another
            // choice is made.
            return F{TabDeclassification,
                     QStringLiteral("By executive order, 'Originating agency determination required' (OADR) is no "
                                    "longer a valid Declassification Instruction."),
                     true};
        case sir::DeclassifyOnEvent:
            if (declassEvent.isEmpty())
                return F{TabDeclassification, QStringLiteral("Declassification Event is required.")};
            break;
        default:
            return F{TabDeclassification, QStringLiteral("Declassification Instructions are required."), true};
        }
        if (!downgradeDate.isNull() && downgradeLevel.isEmpty())
            return F{TabDowngrading, QStringLiteral("Downgrade Level is required.")};
        // Both dates on the same day pass. For a permanently valuable record declassDate is the
        // extended date, so the downgrade may not fall after that either.
        if (!downgradeDate.isNull() && !declassDate.isNull() && downgradeDate > declassDate)
            return F{TabDowngrading, QStringLiteral("The Declassification Date precedes the Downgrade Date.")};
        if (downgradeDate.isNull() && !downgradeLevel.isEmpty())
            return F{TabDowngrading, QStringLiteral("Downgrade Date is required.")};
    }
    // Asked at every level. For a classified record ApplyClassificationLevel has already taken the
    // tick off the first row, so another code is needed.
    for (const SecurityCheckRow& r : specialHandling)
        if (r.ticked)
            return std::nullopt;
    return F{TabSpecialHandling, QStringLiteral("At least one Special Handling Code must be checked."), true};
}

// Turns the form into column values. Everything starts as Null and only what belongs to the level
// and choice is filled in, so leftovers of an earlier choice are overwritten in the stored row.
SecurityInfoValues SecurityInfoForm::Values() const
{
    SecurityInfoValues v;
    const QVariant null = Null();
    v.origClassAuthor = v.reasonforClass = v.declassInstructions = v.declassDate = v.extendClassDate = v.dIComment =
        v.downgradeLevel = v.downgradeDate = null;
    // An empty level counts as classified, as it does in Check.
    v.classified = appSecurity != QLatin1String("U");
    if (v.classified) {
        const QString codes = TickedCodes(exemptions);
        switch (choice) {
        case sir::DeclassifyOnDate:
            v.declassInstructions = sir::DeclassDateCode(declassDate);
            v.declassDate = DateValue(declassDate);
            break;
        case sir::ExemptFromAutomatic:
            // MergeSecurityInfo ranks records by these prefixes, so DEX, DE25X and DEON must stay
            // the same in both places. Ticks on 2 and 5 give "DEX25" here; a single 2 gives
            // "DE25X2" in the next case.
            v.declassInstructions = QStringLiteral("DEX") + codes;
            break;
        case sir::PermanentlyValuable:
            v.declassInstructions = QStringLiteral("DE25X") + codes;
            v.extendClassDate = DateValue(declassDate);
            if (!declassEvent.trimmed().isEmpty())
                v.dIComment = declassEvent.trimmed();
            break;
        case sir::DeclassifyOnEvent:
            v.declassInstructions = QStringLiteral("DEON EVENT");
            // The stored event is limited to 60 characters; the rest of a longer text is cut off.
            v.dIComment = declassEvent.left(60);
            break;
        default:
            break;
        }
        if (!downgradeLevel.isEmpty())
            v.downgradeLevel = downgradeLevel;
        v.downgradeDate = DateValue(downgradeDate);
        v.sources = sources;
        const QString authority = ocr.trimmed();
        // Without an authority both columns stay Null, even if a reason was typed.
        if (!authority.isEmpty()) {
            v.origClassAuthor = authority;
            v.reasonforClass = reasonText.trimmed();
        }
    }
    v.dateOfPreparation = DateValue(dateOfPreparation);
    v.appSecurity = appSecurity.isEmpty() ? null : QVariant(appSecurity);
    v.spHandCode = null;
    // The column holds one code, so the first ticked row decides; with no tick it stays Null,
    // which MergeSecurityInfo reports as missing security information.
    for (const SecurityCheckRow& r : specialHandling)
        if (r.ticked) {
            v.spHandCode = r.code;
            break;
        }
    return v;
}
