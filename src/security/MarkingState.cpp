/*
 * Merges the security columns of one certification after another into a single marking, keeping
 * the latest dates and the strongest instruction seen so far. A merge runs in stages over the
 * shared fields: special handling, downgrade dates, source text, then declassification; levels 0
 * and 1 stop after the first. Once noDowngrade is set it holds until Reset and blocks further
 * downgrade dates. A merge never compares the downgrade dates with the declassification date, so
 * PostProcess must run after the last record. highestLevel is raised through RaiseLevel, not by a
 * merge.
 */
#include "security/MarkingState.h"

namespace {

// "Later" as the gathering means it: none is earlier than every real date.
bool Later(const QDateTime& a, const QDateTime& b)
{
    return a.isValid() && (!b.isValid() || a > b);
}

bool Earlier(const QDateTime& a, const QDateTime& b)
{
    // A null date therefore counts as earlier than a real one, while nothing is earlier than a
    // null date. PostProcess relies on both.
    return Later(b, a);
}

bool Blank(const std::optional<QString>& text)
{
    return !text || text->isEmpty();
}

}  // namespace

// classSource is left alone, so a source added after a Reset joins the earlier one and turns the
// text into MULTIPLE SOURCES.
void MarkingState::Reset()
{
    canceled = false;
    highestLevel = 0;
    specialHandling.clear();
    declassInstructions.clear();
    declassEvents.clear();
    downgradeToConfidentialDate = downgradeToSecretDate = declassDate = sourceDate = QDateTime();
    noDowngrade = false;
    missingSecurityInfo = false;
}

void MarkingState::AddDeclassEvent(const QString& text)
{
    // The comparison ignores case, so "End of Exercise" adds nothing after "END OF EXERCISE".
    if (declassEvents.toUpper().contains(text.toUpper()))
        return;
    if (!declassEvents.isEmpty())
        declassEvents += QStringLiteral(" or ");
    declassEvents += text;
}

void MarkingState::AddSourceRecord(const std::function<QString()>& identity)
{
    // Sources are counted, not compared: the same one added twice also reads as multiple. identity
    // runs only for the first.
    if (classSource == MultipleSources())
        return;
    classSource = classSource.isEmpty() ? QStringLiteral("Derived From: ") + identity() : MultipleSources();
}

void MarkingState::MergeSecurityInfo(int level, const CertificationSecurity& r)
{
    // Special handling, at every level.
    if (!r.spHandCode)
        missingSecurityInfo = true;
    else
        AddSpecialHandling(*r.spHandCode);

    // Downgrading.
    if (level >= 2) {
        const QDateTime rDeclass = r.declassDate.isValid() ? r.declassDate : r.extendClassDate;
        // Without a downgrade of its own a record keeps its level until it is declassified, so
        // that date holds back the drop to Confidential: 2030 already gathered and a record
        // declassified in 2035 give 2035.
        if (level == 2 || Blank(r.downgradeLevel)) {
            if (!r.declassDate.isValid() && !r.extendClassDate.isValid())
                noDowngrade = true;
            else if (!noDowngrade && Later(rDeclass, downgradeToConfidentialDate))
                downgradeToConfidentialDate = rDeclass;
        } else if (!r.downgradeDate.isValid()) {
            missingSecurityInfo = true;
        } else if (!noDowngrade) {
            // The position gives the level number: C is 2, S is 3. Any other letter leaves both
            // dates as they are.
            const int to = int(QStringLiteral("UCST").indexOf(*r.downgradeLevel)) + 1;
            if (to == 2 && Later(r.downgradeDate, downgradeToConfidentialDate))
                downgradeToConfidentialDate = r.downgradeDate;
            else if (to == 3 && Later(r.downgradeDate, downgradeToSecretDate))
                downgradeToSecretDate = r.downgradeDate;
        }
    }
    if (level <= 1)
        return;

    // Classification source.
    AddSourceRecord([&r] {
        if (!r.coordinationNum.isEmpty())
            return QStringLiteral("J/F 12: ") + r.coordinationNum;
        if (!r.spsDocketNum.isEmpty())
            return QStringLiteral("SPS Docket Num: ") + r.spsDocketNum;
        if (!r.dareNum.isEmpty())
            return QStringLiteral("DARE Num: ") + r.dareNum;
        return r.displayIdentity ? r.displayIdentity() : QString();
    });

    // Declassification: the strongest instruction wins, whatever the order of the records.
    if (!r.declassInstructions) {
        missingSecurityInfo = true;
        return;
    }
    const QString& d = *r.declassInstructions;
    QString& c = declassInstructions;
    const auto mark = [&] {
        if (level >= 3)
            noDowngrade = true;
    };
    // From strongest to weakest: DE25X1, DEX codes, DEOADR, then the other DE25X codes and plain
    // dates, which compete by date, and DEON last.
    const bool exempt = c.startsWith(QLatin1String("DEX")) || c == QLatin1String("DE25X1");
    const QDateTime& prepared = r.dateOfPreparation;
    if (d == QLatin1String("DE25X1")) {
        c = d;
        declassDate = QDateTime();
        declassEvents.clear();
        mark();
    } else if (d.startsWith(QLatin1String("DEX"))) {
        if (c == QLatin1String("DE25X1"))
            return;
        // Between two DEX codes the later prepared record wins: one of 2001 replaces one of 1998,
        // one of 1995 does not.
        if (c.startsWith(QLatin1String("DEX"))) {
            if (!prepared.isValid())
                missingSecurityInfo = true;
            else if (Later(prepared, sourceDate)) {
                c = d;
                sourceDate = prepared;
                declassDate = QDateTime();
                declassEvents.clear();
            }
        } else {
            c = d;
            if (!prepared.isValid()) {
                missingSecurityInfo = true;
            } else {
                sourceDate = prepared;
                declassDate = QDateTime();
                declassEvents.clear();
            }
        }
        mark();
    } else if (d == QLatin1String("DEOADR")) {
        if (exempt) {
        } else if (!prepared.isValid()) {
            missingSecurityInfo = true;
        } else if (c == QLatin1String("DEOADR")) {
            if (Later(prepared, sourceDate))
                sourceDate = prepared;
        } else {
            c = d;
            sourceDate = prepared;
            declassDate = QDateTime();
        }
        mark();
    } else if (d.startsWith(QLatin1String("DE25X"))) {
        if (exempt || c == QLatin1String("DEOADR"))
            return;
        if (r.extendClassDate.isValid()) {
            // Here c is empty, a DEON code or another DE code. The first two give way at once, the
            // last only to a later date.
            const bool dated = c.startsWith(QLatin1String("DE25X")) ||
                               (c.startsWith(QLatin1String("DE")) && !c.startsWith(QLatin1String("DEON")));
            if (!dated || Later(r.extendClassDate, declassDate)) {
                c = d;
                declassDate = r.extendClassDate;
            }
        } else if (Blank(r.dIComment)) {
            missingSecurityInfo = true;
        } else {
            // The event text is kept even when the code is not: the code changes only while no
            // date is gathered and this record was prepared later.
            AddDeclassEvent(*r.dIComment);
            if (!prepared.isValid())
                missingSecurityInfo = true;
            else if (!declassDate.isValid() && Later(prepared, sourceDate)) {
                c = d;
                sourceDate = prepared;
            }
            mark();
        }
    } else if (!d.startsWith(QLatin1String("DEON"))) {
        if (exempt || c == QLatin1String("DEOADR"))
            return;
        // A date displaces a DEON code, but the events already gathered stay, so the marking can
        // carry both.
        if (!r.declassDate.isValid()) {
            missingSecurityInfo = true;
        } else if (c.startsWith(QLatin1String("DEON")) || Later(r.declassDate, declassDate)) {
            c = d;
            declassDate = r.declassDate;
        }
    } else if (Blank(r.dIComment)) {
        missingSecurityInfo = true;
    } else {
        // An event code never displaces a gathered instruction; beside a dated one its text is
        // still added.
        if (c.isEmpty())
            c = d;
        if (!(c.startsWith(QLatin1String("DEX")) || c == QLatin1String("DE25X1")))
            AddDeclassEvent(*r.dIComment);
    }
}

void MarkingState::PostProcess()
{
    if (!noDowngrade) {
        // Without a declassification date both tests fail and both downgrade dates go. A downgrade
        // on the very day of declassification is dropped too.
        if (!Earlier(downgradeToConfidentialDate, declassDate)) {
            downgradeToConfidentialDate = QDateTime();
            noDowngrade = true;
        }
        if (!Earlier(downgradeToSecretDate, declassDate)) {
            downgradeToSecretDate = QDateTime();
            noDowngrade = true;
        }
        // The whole cannot fall to Confidential while a part only then falls to Secret: 2025
        // against a Secret date of 2030 becomes 2030.
        if (downgradeToConfidentialDate.isValid() && downgradeToSecretDate.isValid() &&
            downgradeToConfidentialDate < downgradeToSecretDate)
            downgradeToConfidentialDate = downgradeToSecretDate;
    }
    // "A" stands only by itself: "AB" becomes "B", a lone "A" stays.
    if (!specialHandling.isEmpty() && specialHandling != QLatin1String("A")) {
        const int at = int(specialHandling.indexOf(u'A'));
        if (at >= 0)
            specialHandling.remove(at, 1);
    }
}
