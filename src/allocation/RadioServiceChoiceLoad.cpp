// The chooser's matrix, read from the link's stations and its table of allocation.
#include "allocation/RadioServiceChoice.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"

#include <QHash>

namespace RadioServiceChoice {

namespace {

// Station types and service names reach the statements below as literals made here; ids are
// numbers and are put in directly.
QString ChoiceLiteral(const QString& text)
{
    return modAdoUtilities::SqlLiteral(Variant(text));
}

// The classes the table allows for a service from one station type to another.
QStringList ChoiceClassesFor(const ConnectionPtr& c, qint32 toaId, const QString& from, const QString& to,
                             const QString& service)
{
    // The pair is directed: with from and to swapped the same query answers for the reverse link,
    // which is how Load finds one-way services. An empty list means that the table allows no
    // class.
    QStringList codes;
    RecordsetPtr rs = c->Execute(QStringLiteral("select StationClassCode from RSStnClass where StnType1 = %1 and "
                                                "StnType2 = %2 and RadioService = %3 and ToaID = %4")
                                     .arg(ChoiceLiteral(from), ChoiceLiteral(to), ChoiceLiteral(service))
                                     .arg(toaId));
    for (; !rs->IsEOF(); rs->MoveNext())
        codes << NzStr(rs->Fields(0).Value());
    return codes;
}

}  // namespace

std::optional<Matrix> Load(const ConnectionPtr& c, qint64 linkId, const QString& toaSqlKey)
{
    Matrix m;
    // An exception while the key and the two stations are read ends in the message below and no
    // value, so the matrix queries further down run only with both station types known.
    try {
        const QString key = clsDD_Dsp::CheckedTableKey(c, QStringLiteral("TableOfAllocation"), toaSqlKey);
        m.toaId = CLng(clsDD_Dsp::ExtractValueFromSqlKeyByName(key, QStringLiteral("ToaID")));
        // The first pass reads the transmitting station, the second the receiving one; the joined
        // column and the target fields both switch on tx and must stay in step.
        for (const bool tx : {true, false}) {
            RecordsetPtr rs = c->Execute(QStringLiteral("select Station.SID, Station.Name from Links Link inner join "
                                                        "Stations Station on Link.%1 = Station.StationID where "
                                                        "Link.LinkID = %2")
                                             .arg(tx ? QStringLiteral("TxStationID") : QStringLiteral("RxStationID"))
                                             .arg(linkId));
            // The inner join gives no row when the link is gone and also when its station is, so
            // one message covers both cases.
            if (rs->IsEOF())
                throw VbError(3021, QStringLiteral("The link or one of its stations no longer exists."));
            (tx ? m.fromType : m.toType) = NzStr(rs->Fields(0).Value());
            (tx ? m.fromName : m.toName) = NzStr(rs->Fields(1).Value());
        }
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QString::fromUtf8(e.what()), vbOKOnly | vbExclamation);
        return std::nullopt;
    }
    const QString from = ChoiceLiteral(m.fromType);
    const QString to = ChoiceLiteral(m.toType);
    // Kept as text so that one arg call can fill all three markers in a single pass, %3 at both of
    // its places.
    const QString toa = QString::number(m.toaId);
    RecordsetPtr rs = c->Execute(QStringLiteral("select RadioService, Description from RadioService where RadioService in "
                                                "(select RadioService from RSStnClass where StnType1 = %1 and StnType2 = "
                                                "%2 and RSStnClass.ToaID = %3) and RadioService.ToaID = %3 order by "
                                                "RadioService")
                                     .arg(from, to, toa));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString service = NzStr(rs->Fields(0).Value());
        QString description = service + QStringLiteral(": ") + NzStr(rs->Fields(1).Value());
        // The types are passed in reverse order here. No class for the swapped pair means that the
        // service cannot be used on the way back, and the column's description says so.
        const bool oneWay = ChoiceClassesFor(c, m.toaId, m.toType, m.fromType, service).isEmpty();
        if (oneWay)
            description += QStringLiteral("  NOTE: This Radio Service is not possible in the reverse link.");
        m.services << service;
        m.serviceDescriptions << description;
        m.serviceOneWay << oneWay;
    }
    rs = c->Execute(QStringLiteral("select StationClassCode, Name, Loner, Description from StationClass where "
                                   "StationClassCode in (select StationClassCode from RSStnClass where StnType1 = %1 and "
                                   "StnType2 = %2 and RSStnClass.ToaID = %3) and StationClass.ToaID = %3 order by "
                                   "StationClassCode")
                        .arg(from, to, toa));
    // From the case-folded class code to its row, so that codes differing only in case between the
    // tables still meet. Each lookup must fold its code in the same way.
    QHash<QString, int> rowOf;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // The row number is the size of the list before the code is appended: 0 for the first
        // class. This line has to stay ahead of the append.
        rowOf.insert(NzStr(rs->Fields(0).Value()).toCaseFolded(), int(m.classes.size()));
        m.classes << NzStr(rs->Fields(0).Value());
        m.classNames << NzStr(rs->Fields(1).Value());
        // A null Loner counts as no loner; the null test comes first so that CBool is not given a
        // null.
        m.loner << (!IsNull(rs->Fields(2).Value()) && CBool(rs->Fields(2).Value()));
        m.classDescriptions << NzStr(rs->Fields(3).Value());
    }
    const int rows = int(m.classes.size());
    const int cols = int(m.services.size());
    // Both grids are sized in full here, because the loops below write to cells by index.
    m.box = QList<QList<bool>>(rows, QList<bool>(cols, false));
    m.stored = m.box;
    m.storedService = QList<bool>(cols, false);
    m.storedClass = QList<bool>(rows, false);
    // A code allowed for the service but without a StationClass record has no row and gets no box.
    for (int s = 0; s < cols; ++s)
        for (const QString& code : ChoiceClassesFor(c, m.toaId, m.fromType, m.toType, m.services[s]))
            if (rowOf.contains(code.toCaseFolded()))
                m.box[rowOf.value(code.toCaseFolded())][s] = true;
    // Loner adjustment: the right-most column with a box decides whether the class has company.
    for (int r = 0; r < rows; ++r) {
        // Only classes marked as loners are looked at, so the adjustment can take the mark away
        // but never give it to another class.
        if (!m.loner[r])
            continue;
        for (int s = 0; s < cols; ++s) {
            if (!m.box[r][s])
                continue;
            bool others = false;
            for (int o = 0; o < rows && !others; ++o)
                others = o != r && m.box[o][s];
            // Overwritten at each column with a box. Example: a loner with boxes in columns 0 and
            // 2, other classes in column 0 but none in column 2, is set to true and then to false,
            // and gets no note.
            m.loner[r] = others;
        }
        if (m.loner[r])
            m.classDescriptions[r] += QStringLiteral("  NOTE: If you select ") + m.classes[r] +
                                      QStringLiteral(", you may not select any other Station Classes in the same Radio "
                                                     "Service column.");
    }
    // Heading selection only where a row and a column heading together name cells unambiguously.
    for (int r = 0; r < rows && m.headingSelection; ++r) {
        // A class with fewer than two boxes cannot cause ambiguity: marking its row picks at most
        // one cell.
        int boxes = 0;
        for (int s = 0; s < cols; ++s)
            boxes += m.box[r][s] ? 1 : 0;
        if (boxes < 2)
            continue;
        // Example: class A has boxes under X and Y, class B under Y. Marking both rows and both
        // columns gives A/X, A/Y and B/Y, so A/X with B/Y alone could not be expressed. One such
        // case turns heading selection off for the whole matrix.
        for (int s = 0; s < cols && m.headingSelection; ++s) {
            if (!m.box[r][s])
                continue;
            for (int o = 0; o < rows; ++o)
                if (o != r && m.box[o][s])
                    m.headingSelection = false;
        }
    }
    // The stored choice.
    rs = c->Execute(QStringLiteral("select RadioService, StationClassCode from SelStnClasses where LinkID = %1").arg(linkId));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString service = NzStr(rs->Fields(0).Value());
        // Row and column are looked up separately, with -1 for not found, so that a stored row can
        // still mark the heading that exists when its other half does not.
        const int r = rowOf.value(NzStr(rs->Fields(1).Value()).toCaseFolded(), -1);
        int s = -1;
        for (int i = 0; i < cols; ++i)
            if (m.services[i].compare(service, Qt::CaseInsensitive) == 0) {
                s = i;
                m.storedService[i] = true;
            }
        if (r >= 0)
            m.storedClass[r] = true;
        // The two index tests must come before the box test, which would otherwise read outside
        // the grid. A row that fails is counted and reported, and loading goes on with the next
        // one.
        if (r < 0 || s < 0 || !m.box[r][s]) {
            ++m.internalErrors;
            Dialogs().MsgBox(QStringLiteral("Internal error in frmSelectRadioServiceAndStationClass.Setup"), vbOKOnly);
            continue;
        }
        m.stored[r][s] = true;
    }
    return m;
}

QString LonerViolation(const Matrix& m, const Ticks& ticks, int service)
{
    // A column outside the matrix breaks no rule. Below, value() reads a missing row or cell of
    // ticks as not ticked, so a short or empty grid is accepted too.
    if (service < 0 || service >= m.services.size())
        return QString();
    int ticked = 0;
    int lonerRow = -1;
    for (int r = 0; r < m.classes.size(); ++r) {
        if (!ticks.value(r).value(service))
            continue;
        ++ticked;
        // With several loners ticked in the column the lowest one in the list is named in the
        // message.
        if (m.loner.value(r))
            lonerRow = r;
    }
    // A loner ticked alone is fine, and so are several ordinary classes. The rule is broken from
    // two ticks on when at least one is a loner: a loner and one other class give ticked = 2 and a
    // message.
    if (lonerRow < 0 || ticked < 2)
        return QString();
    return QStringLiteral("If Station Class ") + m.classes[lonerRow] +
           QStringLiteral(" is checked, then no other Station Classes in the ") + m.services[service] +
           QStringLiteral(" Radio Service column may be checked.");
}

QString FirstLonerViolation(const Matrix& m, const Ticks& ticks)
{
    // Columns are tested from left to right and the first message ends the search, so the user
    // hears of one broken column at a time.
    for (int s = 0; s < m.services.size(); ++s) {
        const QString v = LonerViolation(m, ticks, s);
        if (!v.isEmpty())
            return v;
    }
    return QString();
}

bool CheckReverseSpecialCase(const ConnectionPtr& c, qint64 lineId)
{
    // The query goes by LineID, not LinkID: one service on one link and its counterpart on another
    // link of the same line count as used together.
    for (const auto& [a, b] : {std::pair{"Land Mobile", "Aeronautical Mobile"}, {"Maritime Mobile", "Aeronautical Mobile"}}) {
        const qint32 n = modAdoUtilities::QueryRecordCount(
            c, QStringLiteral("select distinct( RadioService )  AS ServiceCount  FROM SelStnClasses where LineID = %1 "
                              "and RadioService in (%2 ,%3) ")
                   .arg(lineId)
                   .arg(ChoiceLiteral(QLatin1String(a)), ChoiceLiteral(QLatin1String(b))));
        // The services are counted as distinct values, so 2 means that both names of the pair
        // occur, however many classes are stored for each. Land with Maritime Mobile alone gives 1
        // for either pair.
        if (n == 2)
            return true;
    }
    return false;
}

}  // namespace RadioServiceChoice
