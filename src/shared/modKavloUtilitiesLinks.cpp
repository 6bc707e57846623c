/*
 * Judges whether a link is complete enough to use and whether a frequency range is allocated to a
 * radio service. The link checks fill small query templates through withLink and turn record
 * counts into codes, taking the radio services from the link's line and not from the link itself.
 * The allocation status works in two steps: AllocationRows checks its text arguments and reads the
 * ordered bands, then AllocationStatusOf works out the status from those rows without touching the
 * database. Callers with many frequencies can therefore read once and evaluate often, provided the
 * rows keep their order.
 */
#include "shared/modKavloUtilities.h"

#include "shared/modAdoUtilities.h"

#include <QRegularExpression>

#include <vector>

namespace modKavloUtilities {

namespace {

const QString kLinkCrLf = QStringLiteral("\r\n");

// The link's key as a plain number.
QString linkNumber(const QVariant& linkID) { return NumberToText(CDbl(linkID)); }

// Fills the placeholders: @1 or a bare @ is the link's number, @2 the radio service as an SQL
// literal. The bare @ has to come last; replaced earlier, it would turn "@1" into "71" for link 7.
QString withLink(QString sql, const QVariant& linkID, const QString& radioService = QString())
{
    sql.replace(QStringLiteral("@2"), modAdoUtilities::SqlLiteral(radioService));
    sql.replace(QStringLiteral("@1"), linkNumber(linkID));
    sql.replace(QStringLiteral("@"), linkNumber(linkID));
    return sql;
}

// Reaches the radio services through the link's line, so links on the same line get the same list.
// The text ends inside its where clause, which lets ValidateLink append a further "and" condition.
const QString kLineServices = QStringLiteral(
    "select distinct RadioService from SelRadioSrvc inner join Links on SelRadioSrvc.LineID = Links.LineID "
    "where Links.LinkID = @");

}  // namespace

// The checks run in a fixed order and the first that fails sets code and message, so a link
// without station classes gives 1 even when its modes are missing too.
int ValidateLink(const QVariant& linkID, const ConnectionPtr& connection, QString& message)
{
    using modAdoUtilities::QueryRecordCount;
    message = QStringLiteral("Link is valid.");
    int code = 0;
    if (QueryRecordCount(connection, withLink(QStringLiteral("select StationClassCode from SelStnClasses where LinkID = @"), linkID)) < 1) {
        message = QStringLiteral("The link does not have any Station Classes.");
        code = 1;
    } else {
        const int services = QueryRecordCount(connection, withLink(kLineServices, linkID));
        if (services == 0) {
            message = QStringLiteral("The link's line does not have any Radio Services.");
            code = 1;
        } else if (QueryRecordCount(connection, withLink(QStringLiteral("select CouplingID from Couplings where LinkID = @"), linkID)) == 0) {
            message = QStringLiteral("The link does not have any Selected Modes.");
            code = 2;
        } else if (services > 1) {
            // The inner query gathers the modes of all links on the line, not just this one. With
            // services A and B, a mode for B on the line's other link is enough for B to pass.
            RecordsetPtr rs = modAdoUtilities::NewRecordset();
            rs->Open(withLink(kLineServices
                                  + QStringLiteral(
                                      " and RadioService not in (select Mode.RadioService from (((Lines Line inner join "
                                      "Links Link on Line.LineID = Link.LineID) inner join Couplings Coupling on "
                                      "Link.LinkID = Coupling.LinkID) inner join LinkEquipments Equip on "
                                      "Coupling.CouplingID = Equip.CouplingID) inner join RequestedModes Mode on "
                                      "Equip.LinkEqID = Mode.LinkEqID where Line.LineID = SelRadioSrvc.LineID)"),
                              linkID),
                     connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
            if (!rs->IsEOF()) {
                code = 3;
                message = QStringLiteral("The following Radio Services do not have any Selected Modes for any equipment "
                                         "combination (forward or reverse link):")
                          + kLinkCrLf;
                for (; !rs->IsEOF(); rs->MoveNext())
                    message += kLinkCrLf + QStringLiteral("    ") + CStr(rs->Fields(QStringLiteral("RadioService")).Value());
            }
            modAdoUtilities::ReleaseRecordset(rs);
        }
    }
    if (code != 0)
        message += kLinkCrLf + kLinkCrLf
                   + QStringLiteral("For a link to be valid, there must be 1) at least one Station Class (forward and reverse) and ")
                   + QStringLiteral("2) at least one Selected Mode (forward and reverse), and ")
                   + QStringLiteral("3) for links with multiple Radio Services (space), ")
                   + QStringLiteral("at least one Selected Mode for each Radio Service (forward or reverse).");
    return code;
}

// Uses the codes of ValidateLink but sets no message, and its station class check asks for classes
// of this one radio service, not for any class of the link.
int ValidateLinkRadioService(const QVariant& linkID, const QString& radioService, const ConnectionPtr& connection)
{
    using modAdoUtilities::QueryRecordCount;
    if (QueryRecordCount(connection, withLink(QStringLiteral("select StationClassCode from SelStnClasses where LinkID = @1 "
                                                             "and RadioService = @2"),
                                              linkID, radioService))
        < 1)
        return 1;
    const int services = QueryRecordCount(connection, withLink(kLineServices, linkID));
    if (services == 0)
        return 1;
    // With a single service on the line, the mode has to belong to this link's own equipment; a
    // mode on another link of the line does not count.
    if (services == 1)
        return QueryRecordCount(connection,
                                withLink(QStringLiteral("select rm.ReqModeID from (RequestedModes rm inner join LinkEquipments le "
                                                        "on le.LinkEqID = rm.LinkEqID) inner join Couplings c on c.CouplingID = "
                                                        "le.CouplingID where c.LinkID = @1 and rm.RadioService = @2"),
                                         linkID, radioService))
                       == 0
                   ? 2
                   : 0;
    // With several services, l2 is the link asked about and l1 any link on the same line. If links
    // 7 and 8 share a line, a mode for the service on link 8 satisfies the check for link 7.
    return QueryRecordCount(connection,
                            withLink(QStringLiteral("select rm.ReqModeID from ((((RequestedModes rm inner join LinkEquipments le on "
                                                    "le.LinkEqID = rm.LinkEqID) inner join Couplings c on c.CouplingID = "
                                                    "le.CouplingID) inner join Links l1 on l1.LinkID = c.LinkID) inner join Lines "
                                                    "on Lines.LineID = l1.LineID) inner join Links l2 on Lines.LineID = l2.LineID "
                                                    "where l2.LinkID = @1 and rm.RadioService = @2"),
                                     linkID, radioService))
                   == 0
               ? 3
               : 0;
}

QString GetStationClassesGivenLinkIDAndRadioService(qint32 linkID, const QString& radioService,
                                                    const ConnectionPtr& connection)
{
    QString text;
    RecordsetPtr rs;
    // An error ends the reading without reaching the caller, who gets the codes gathered so far,
    // or "" when it struck before the first one.
    try {
        rs = modAdoUtilities::NewRecordset();
        rs->Open(withLink(QStringLiteral("select * from SelStnClasses where LinkID = @1 and RadioService = @2 order by "
                                         "StationClassCode"),
                          linkID, radioService),
                 connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        QString last;
        bool first = true;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString code = CStr(rs->Fields(QStringLiteral("StationClassCode")).Value());
            // The query sorts by code, so equal codes are neighbours and comparing with the last
            // one is enough: A, A, B gives "A,B".
            if (first || code != last) {
                if (!text.isEmpty())
                    text += QLatin1Char(',');
                text += code;
                last = code;
                first = false;
            }
        }
    } catch (...) {
    }
    // Reached after success and failure alike; an error while releasing does not cost the caller
    // the text already built.
    try {
        modAdoUtilities::ReleaseRecordset(rs);
    } catch (...) {
    }
    return text;
}

namespace {

// The codes of a list like 'A','B' (or A,B), each as an SQL literal again; nothing when the list
// holds no code or cannot be read.
std::optional<QString> stationClassList(const QString& list)
{
    QStringList codes;
    QString current;
    bool inQuote = false, wasQuoted = false;
    // Closes one code at a comma or at the end of the list. Unquoted codes are trimmed and must
    // not be empty, so "A,,B" is refused, while a quoted code keeps its blanks and may be empty.
    const auto finish = [&]() -> bool {
        const QString code = wasQuoted ? current : current.trimmed();
        if (code.isEmpty() && !wasQuoted)
            return false;
        codes << modAdoUtilities::SqlLiteral(code);
        current.clear();
        wasQuoted = false;
        return true;
    };
    for (int i = 0; i < list.size(); ++i) {
        const QChar c = list[i];
        if (inQuote) {
            if (c == QLatin1Char('\'')) {
                // Two quotes in a row inside a quoted code stand for one quote character; a single
                // one closes the code.
                if (i + 1 < list.size() && list[i + 1] == QLatin1Char('\'')) {
                    current += c;
                    ++i;
                } else {
                    inQuote = false;
                }
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('\'')) {
            // A quote may only open a code: text before it, as in A'B', or a second quoted part
            // before the comma makes the list unreadable.
            if (!current.trimmed().isEmpty() || wasQuoted)
                return std::nullopt;
            current.clear();
            inQuote = wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            if (!finish())
                return std::nullopt;
        } else if (wasQuoted) {
            // After the closing quote only blanks may follow until the next comma.
            if (!c.isSpace())
                return std::nullopt;
        } else {
            current += c;
        }
    }
    // An open quote, an empty list or an unquoted list with a trailing comma is refused as a
    // whole; no partial list is returned.
    if (inQuote || !finish())
        return std::nullopt;
    return codes.join(QLatin1Char(','));
}

// A run of touching rows with the same letter, so it can be wider than any single allocation row.
struct Band
{
    double low, high;
    QChar letter;
};

}  // namespace

// No value means the arguments were refused or the reading failed; an empty vector means the query
// ran and found no allocation. AllocationStatus turns the first into "ERROR" and the second into
// "No".
std::optional<std::vector<AllocationRow>> AllocationRows(const QString& toaSqlKey, const QString& stationClasses,
                                                          const QString& radioService, const ConnectionPtr& connection)
{
    // The key and the list come from other records: only their values go into the query.
    static const QRegularExpression keyForm(QStringLiteral("^\\s*ToaID\\s*=\\s*(-?\\d+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The pattern spans the whole text, so "ToaID = 12" yields 12 and anything after the number
    // makes the match fail.
    const QRegularExpressionMatch key = keyForm.match(toaSqlKey);
    const std::optional<QString> classes = stationClassList(stationClasses);
    if (!key.hasMatch() || !classes)
        return std::nullopt;
    const QString toaCondition = QStringLiteral("ToaID = ") + key.captured(1);
    RecordsetPtr rs;
    try {
        QString sql = QStringLiteral(
            "select distinct AllocationRadioService.PrimarySecondary, AllocationFrequency.LowFreq, "
            "AllocationFrequency.HighFreq from AllocationFrequency, AllocationStationClass, AllocationRadioService where "
            "AllocationFrequency.AllocationSeq = AllocationStationClass.AllocationSeq and AllocationFrequency.AllocationSeq = "
            "AllocationRadioService.AllocationSeq and AllocationFrequency.@1 and AllocationStationClass.@1 and "
            "AllocationRadioService.@1 and AllocationStationClass.StationClassCode in (@2) and "
            "AllocationRadioService.RadioService = @3 order by LowFreq, HighFreq, PrimarySecondary");
        // The condition carries no table name because the query puts one before each @1:
        // "AllocationFrequency.@1" becomes "AllocationFrequency.ToaID = 12".
        sql.replace(QStringLiteral("@1"), toaCondition);
        sql.replace(QStringLiteral("@2"), *classes);
        sql.replace(QStringLiteral("@3"), modAdoUtilities::SqlLiteral(radioService));
        rs = modAdoUtilities::NewRecordset();
        rs->Open(sql, connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        std::vector<AllocationRow> rows;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString letterText = CStr(rs->Fields(0).Value());
            rows.push_back({letterText.isEmpty() ? QLatin1Char(' ') : letterText[0], CDbl(rs->Fields(1).Value()),
                            CDbl(rs->Fields(2).Value())});
        }
        modAdoUtilities::ReleaseRecordset(rs);
        return rows;
    } catch (...) {
        // Releasing can throw as well; that is swallowed so the caller still gets the empty answer
        // and not an exception.
        try {
            modAdoUtilities::ReleaseRecordset(rs);
        } catch (...) {
        }
        return std::nullopt;
    }
}

// Expects the rows in ascending band order, as AllocationRows delivers them: both the merging and
// the search for gaps look only at the band before. A highFreq of 0 stands for the single
// frequency lowFreq.
QString AllocationStatusOf(const std::vector<AllocationRow>& rows, double lowFreq, double highFreq, double necessaryBW)
{
    // A single frequency is judged by the one band that holds it, edges included; on an edge two
    // bands share, the lower band holds it (as the link editor's available modes judge it).
    const bool single = highFreq == 0 || highFreq == lowFreq;
    if (highFreq == 0)
        highFreq = lowFreq;
    // The rows that touch the range widened by the necessary bandwidth on both sides.
    const double a = lowFreq - necessaryBW, b = highFreq + necessaryBW;
    std::vector<Band> entries;
    for (const AllocationRow& row : rows) {
        // The range's low end lies in the row, its high end does, or it encloses the row. The 1
        // keeps out ranges that merely meet a row's edge: with no bandwidth, 200 to 300 does not
        // touch a row 100 to 200, while the single frequency 200 does through its high end.
        const bool touches = (a >= row.lowFreq && a <= row.highFreq - 1) ||
                             (b != 0 && b >= row.lowFreq + 1 && b <= row.highFreq) || (a < row.lowFreq && b > row.highFreq);
        if (!touches)
            continue;
        // Rows 100 to 200 and 200 to 300 with the same letter become one band 100 to 300, so the
        // bandwidth is later measured against 200 and not 100.
        if (!entries.empty() && row.lowFreq == entries.back().high && row.letter == entries.back().letter)
            entries.back().high = row.highFreq;
        else
            entries.push_back({row.lowFreq, row.highFreq, row.letter});
    }
    if (entries.empty())
        return QStringLiteral("No");

    QString letters;
    double position = lowFreq;
    if (single) {
        letters = QStringLiteral("N");
        for (const Band& band : entries) {
            if (band.low <= lowFreq && lowFreq <= band.high) {
                // The band's full width is compared with the necessary bandwidth, wherever in the
                // band the frequency lies; a band that is too narrow counts as not allocated.
                letters = band.high - band.low >= necessaryBW ? QString(band.letter) : QStringLiteral("N");
                break;
            }
        }
        // Emptying the list and moving position to the end switches off the range steps below,
        // which would otherwise add letters to the one already found.
        entries.clear();
        position = highFreq;
    }
    for (const Band& band : entries) {
        // Bands that were let in only by the widening lie outside the range itself and give no
        // letter.
        if (!(band.high > lowFreq && band.low < highFreq))
            continue;
        // position is the end of the part covered so far, so a band that starts above it leaves an
        // unallocated gap. For 100 to 400 with bands 100 to 200 P and 250 to 400 S, both wide
        // enough, the letters are "PNS" and the answer "PRI and SEC and No".
        if (band.low > position)
            letters += QLatin1Char('N');
        position = band.high;
        letters += band.high - band.low >= necessaryBW ? band.letter : QLatin1Char('N');
    }
    // The part above the last band is unallocated too; when no band overlapped, this covers the
    // whole range.
    if (position < highFreq)
        letters += QLatin1Char('N');

    if (letters.isEmpty())
        return QStringLiteral("No");
    // Each word appears at most once and in this fixed order, however often and in whatever order
    // the letters were collected.
    QStringList words;
    if (letters.contains(QLatin1Char('P')))
        words << QStringLiteral("PRI");
    if (letters.contains(QLatin1Char('S')))
        words << QStringLiteral("SEC");
    if (letters.contains(QLatin1Char('N')))
        words << QStringLiteral("No");
    return words.join(QStringLiteral(" and "));
}

QString AllocationStatus(const QString& toaSqlKey, const QString& stationClasses, const QString& radioService,
                         double lowFreq, double highFreq, double necessaryBW, const ConnectionPtr& connection)
{
    const std::optional<std::vector<AllocationRow>> rows = AllocationRows(toaSqlKey, stationClasses, radioService, connection);
    return rows ? AllocationStatusOf(*rows, lowFreq, highFreq, necessaryBW) : QStringLiteral("ERROR");
}

}  // namespace modKavloUtilities
