/*
 * Holds the grid's rows, columns and cells as text and serves them to a Qt table view, with the
 * formatting, outline, sorting, merging and data binding that work on them. The class methods take
 * grid rows, which count the fixed rows; Qt indexes do not, so the model adds or subtracts
 * fixedRows_ at that border. Changes of shape run between begin and end calls, or, while redraw is
 * off, inside one long reset that SetRedraw closes. Cells stay text throughout: Convert gives them
 * a type and DisplayText a look when asked.
 */
#include "platform/grid/FlexGridModel.h"
#include "platform/grid/GridDataSource.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QPalette>

namespace grid {

// Rewrites a classic edit mask as a Qt input mask, one character at a time. "(999) 000" becomes
// "(000) 999".
QString ToInputMask(const QString& editMask)
{
    QString out;
    for (int i = 0; i < editMask.size(); ++i) {
        const QChar ch = editMask[i];
        switch (ch.unicode()) {
        // The two digits swap: 0 demands a digit in the classic mask and 9 allows one, while in Qt
        // 9 demands and 0 allows.
        case '0': out += QLatin1Char('9'); break;
        case '9': out += QLatin1Char('0'); break;
        case '#': out += QLatin1Char('#'); break;
        case 'L': out += QLatin1Char('A'); break;
        case '?': out += QLatin1Char('a'); break;
        case 'A': out += QLatin1Char('N'); break;
        case 'a': out += QLatin1Char('n'); break;
        case '&': out += QLatin1Char('X'); break;
        case 'C': out += QLatin1Char('x'); break;
        case '>': case '<': out += ch; break;
        case '\\':
            // The escaped character is copied with its backslash and skipped, so it is not
            // translated on the next turn. A lone backslash at the end has nothing to escape and
            // is dropped.
            if (i + 1 < editMask.size()) {
                out += QLatin1Char('\\');
                out += editMask[++i];
            }
            break;
        default:
            // Any other character stands for itself; Qt's own mask letters are escaped.
            if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\;").contains(ch))
                out += QLatin1Char('\\');
            out += ch;
            break;
        }
    }
    return out;
}

// Reads "..." as a button alone, a leading bar as an editable list, and the rest as entries parted
// by bars. "#1;Open|#2;Closed" gives codes 1 and 2 with texts Open and Closed. Both lists grow
// together, so one index serves both.
ComboList ComboList::Parse(const QString& list)
{
    ComboList out;
    QString body = list;
    if (body == QLatin1String("...")) {
        out.button = true;
        return out;
    }
    if (body.startsWith(QLatin1Char('|'))) {
        out.editable = true;
        body = body.mid(1);
    }
    if (body.isEmpty())
        return out;
    for (const QString& entry : body.split(QLatin1Char('|'))) {
        if (entry.startsWith(QLatin1Char('#'))) {
            out.translated = true;
            const qsizetype semi = entry.indexOf(QLatin1Char(';'));
            // For "#10;Ten" the semicolon is at 3, so two characters from position 1 give the code
            // 10. An entry without a semicolon uses its code as its text.
            const QString code = semi < 0 ? entry.mid(1) : entry.mid(1, semi - 1);
            QString text = semi < 0 ? code : entry.mid(semi + 1);
            // Several columns of a list entry are tab-separated; the first is the one shown.
            const qsizetype tab = text.indexOf(QLatin1Char('\t'));
            if (tab >= 0)
                text = text.left(tab);
            out.codes << code;
            out.texts << text;
        } else {
            out.codes << entry;
            out.texts << entry;
        }
    }
    return out;
}

// A code not in the list comes back unchanged, so a cell with an unlisted value still shows it. Of
// duplicate codes the first wins.
QString ComboList::TextOf(const QString& code) const
{
    const qsizetype i = codes.indexOf(code);
    return i < 0 ? code : texts[i];
}

QString ComboList::CodeOf(const QString& text) const
{
    const qsizetype i = texts.indexOf(text);
    return i < 0 ? text : codes[i];
}

namespace {

// Reads the C form whatever the locale: a point for decimals and no group separators, so "1,234"
// is not a number, nor is blank text.
bool TextToNumber(const QString& text, double& out)
{
    bool ok = false;
    out = text.trimmed().toDouble(&ok);
    return ok;
}

// A date and time as the program keeps them (MakeDateTime): no zone rule moves the time shown.
QDateTime TextToDateTime(const QString& text)
{
    const QString t = text.trimmed();
    // The stored form, which nearly every list shows, is read by hand: sizing a column of
    // 10,000 dates through the general parser took most of a listing's time.
    if (t.size() == 19) {
        const QByteArray latin = t.toLatin1();
        int p[6];
        // Nineteen characters need not be the stored form: "12/10/2024 10:15:30" is as long, is
        // refused here and falls through to the patterns below.
        if (ReadStoredDate(latin.constData(), 19, p))
            return MakeDateTime(QDate(p[0], p[1], p[2]), QTime(p[3], p[4], p[5]));
    }
    // Each pattern must match the whole text, and the first match wins. Slashed dates are month
    // first, so 3/4/2024 is the fourth of March; a date alone gets midnight.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "M/d/yyyy h:mm:ss AP",
                          "M/d/yyyy H:mm:ss", "M/d/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid())
            return MakeDateTime(dt.date(), dt.time());
    }
    return {};
}

// A date pattern of the classic kind (d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn,
// s, ss, AM/PM) to Qt's.
QString DatePattern(const QString& f)
{
    QString out;
    // Looked up before the loop, since the hour comes before its AM/PM mark and has to be written
    // as h for a 12-hour clock or H for 24 hours.
    const bool ampm = f.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive);
    for (int i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        int n = 1;
        // Letters are taken as runs, without regard to case, as their number chooses the form:
        // "dd/mm/yyyy hh:nn" becomes "dd/MM/yyyy HH:mm".
        while (i + n < f.size() && f[i + n].toLower() == c)
            ++n;
        if (f.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += QLatin1String("AP");
            i += 5;
            continue;
        }
        if (c == QLatin1Char('m')) {
            // m after h (or before s) is minutes in the old convention, else month.
            const QString before = out.right(4);
            // An hour within the last four characters written makes this m minutes: in "hh:mm" the
            // output so far is "HH:".
            const bool minutes = before.contains(QLatin1Char('h')) || before.contains(QLatin1Char('H'));
            out += minutes ? QString(std::min(n, 2), QLatin1Char('m')) : QString(n, QLatin1Char('M'));
        } else if (c == QLatin1Char('n')) {
            out += QString(std::min(n, 2), QLatin1Char('m'));
        } else if (c == QLatin1Char('h')) {
            out += QString(std::min(n, 2), ampm ? QLatin1Char('h') : QLatin1Char('H'));
        } else if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('s')) {
            out += QString(n, c);
        } else if (c.isLetter()) {
            // Quoted, so that Qt prints the letters rather than reading them as pattern letters of
            // its own.
            out += QLatin1Char('\'') + f.mid(i, n) + QLatin1Char('\'');
        } else {
            out += f.mid(i, n);
        }
        i += n;
    }
    return out;
}

// Formats by the signs in the pattern: places after the point set the decimals, a comma anywhere
// turns on grouping, and a percent sign scales by 100. With "#,##0.##", 1234.5 goes through
// "1234.50" and "1234.5" to "1,234.5"; with "0.0%", 0.125 gives "12.5%".
QString NumberPattern(double d, const QString& f)
{
    const bool percent = f.contains(QLatin1Char('%'));
    if (percent)
        d *= 100;
    const qsizetype dot = f.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (dot >= 0)
        for (qsizetype i = dot + 1; i < f.size() && (f[i] == QLatin1Char('0') || f[i] == QLatin1Char('#')); ++i)
            ++decimals;
    const bool grouping = f.contains(QLatin1Char(','));
    QString s = QString::number(d, 'f', decimals);
    if (dot >= 0 && f.mid(dot + 1, decimals).contains(QLatin1Char('#'))) {
        // Optional decimals: drop trailing zeros.
        while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0'))))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (grouping) {
        const qsizetype p = s.indexOf(QLatin1Char('.'));
        QString whole = p < 0 ? s : s.left(p);
        const QString frac = p < 0 ? QString() : s.mid(p);
        // The sign is set aside while commas go in; counted as a digit, it would turn -123456 into
        // "-,123,456".
        const bool neg = whole.startsWith(QLatin1Char('-'));
        if (neg)
            whole = whole.mid(1);
        // Working from the right keeps the positions still to come valid: 1234567 gets a comma at
        // 4, then at 1. Stopping above 0 keeps a comma from leading the number.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
        s = (neg ? QStringLiteral("-") : QString()) + whole + frac;
    }
    return percent ? s + QLatin1Char('%') : s;
}

} // namespace

QString FormatValue(const Variant& value, const QString& format)
{
    if (IsEmpty(value) || IsNull(value))
        return {};
    const QString f = format.trimmed();
    const QString lower = f.toLower();
    const QString text = value.toString();
    if (f.isEmpty())
        return text;
    const bool isDateValue = value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate;
    double d = 0;
    // For a Double or Int the text is never parsed, so d is still 0 here and is filled from the
    // value just below.
    const bool numeric = !isDateValue && (value.metaType().id() == QMetaType::Double
                                          || value.metaType().id() == QMetaType::Int || TextToNumber(text, d));
    if (numeric && value.metaType().id() != QMetaType::QString)
        d = value.toDouble();
    if (lower == QLatin1String("yes/no") || lower == QLatin1String("true/false") || lower == QLatin1String("on/off")) {
        // Any number but zero is true, -1 included; of texts that are not numbers only "true" is,
        // in any case.
        bool truth = numeric ? d != 0 : (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        if (lower == QLatin1String("yes/no"))
            return truth ? QStringLiteral("Yes") : QStringLiteral("No");
        if (lower == QLatin1String("on/off"))
            return truth ? QStringLiteral("On") : QStringLiteral("Off");
        return truth ? QStringLiteral("True") : QStringLiteral("False");
    }
    const bool dateFormat = lower.contains(QLatin1String("date")) || lower.contains(QLatin1String("time"))
        || lower.contains(QLatin1Char('y')) || lower.contains(QLatin1Char('d')) || lower.contains(QLatin1Char('h'))
        || lower.contains(QLatin1Char('n')) || lower.contains(QLatin1Char('s'));
    if (dateFormat) {
        QDateTime dt = isDateValue ? value.toDateTime() : TextToDateTime(text);
        if (!dt.isValid())
            return text;
        if (lower == QLatin1String("short date"))
            return QLocale().toString(dt.date(), QLocale::ShortFormat);
        if (lower == QLatin1String("long date"))
            return QLocale().toString(dt.date(), QLocale::LongFormat);
        if (lower == QLatin1String("short time"))
            return dt.time().toString(QStringLiteral("HH:mm"));
        if (lower == QLatin1String("long time"))
            return QLocale().toString(dt.time(), QLocale::LongFormat);
        if (lower == QLatin1String("general date")) {
            const QString date = QLocale().toString(dt.date(), QLocale::ShortFormat);
            // Midnight is taken as a date without a time, so the time is left off.
            return dt.time() == QTime(0, 0) ? date : date + QLatin1Char(' ') + QLocale().toString(dt.time(), QLocale::LongFormat);
        }
        // Custom patterns use the C locale, so month and day names are English on every machine,
        // unlike the named formats above, which follow the default locale.
        return QLocale::c().toString(dt, DatePattern(f));
    }
    if (!numeric)
        return text;
    if (lower == QLatin1String("general number"))
        return QString::number(d, 'g', 15);
    if (lower == QLatin1String("fixed"))
        return QString::number(d, 'f', 2);
    if (lower == QLatin1String("standard"))
        return NumberPattern(d, QStringLiteral("#,##0.00"));
    if (lower == QLatin1String("percent"))
        return NumberPattern(d, QStringLiteral("0.00%"));
    if (lower == QLatin1String("scientific"))
        return QString::number(d, 'E', 2);
    if (f.contains(QLatin1Char('0')) || f.contains(QLatin1Char('#')))
        return NumberPattern(d, f);
    return text;
}

FlexGridModel::FlexGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// Fixed rows are the heading and not rows of the Qt model: with 5 rows of which 1 is fixed this is
// 4, and index row 0 is grid row 1. The floor of 0 matters inside SetRows, which cuts the rows
// before it cuts fixedRows_.
int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(0, Rows() - fixedRows_);
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Cols();
}

QString FlexGridModel::Text(int row, int col) const
{
    return ValidCell(row, col) ? CellAt(row, col).text : QString();
}

// Does nothing outside the grid. Unlike an edit through setData, the text is not offered to a
// bound source.
void FlexGridModel::SetText(int row, int col, const QString& text)
{
    if (!ValidCell(row, col))
        return;
    CellAt(row, col).text = text;
    CellsChanged(row, col, row, col);
}

QFont FlexGridModel::CellFont(int row, int col) const
{
    QFont f = font;
    if (!ValidCell(row, col))
        return f;
    // A cell's bold and italic have three states: below 0 keeps the grid font's own setting, 0
    // turns it off and 1 turns it on.
    if (const CellExtra* x = CellAt(row, col).extra.get()) {
        if (x->bold >= 0)
            f.setBold(x->bold);
        if (x->italic >= 0)
            f.setItalic(x->italic);
    }
    return f;
}

// Heading cells show their text as it is. In data rows a listed code becomes its text first and
// the column format is applied to the result; a date column is formatted from the stored text
// instead.
QString FlexGridModel::DisplayText(int row, int col) const
{
    if (!ValidCell(row, col))
        return {};
    const QString& text = CellAt(row, col).text;
    if (row < fixedRows_)
        return text;
    const Column& c = ColAt(col);
    // A boolean column is drawn as a check box through CheckStateRole, so there is no text beside
    // it.
    if (c.dataType == TypeBoolean)
        return {};
    QString shown = text;
    if (!c.comboList.isEmpty() && c.comboList.startsWith(QLatin1Char('#')))
        shown = ComboList::Parse(c.comboList).TextOf(text);
    if (!c.format.isEmpty() && !text.isEmpty()) {
        QVariant value = shown;
        if (c.dataType == TypeDate) {
            const QDateTime date = TextToDateTime(text);
            // Text that does not read as a date goes on unchanged, so that it stays visible.
            value = date.isValid() ? QVariant(date) : QVariant(text);
        }
        shown = FormatValue(value, c.format);
    } else if (c.dataType == TypeDate && !text.isEmpty()) {
        // A date column without a format shows the general date, not the stored text.
        const QDateTime date = TextToDateTime(text);
        if (date.isValid())
            shown = DateToText(date);
    }
    return shown;
}

// Text that does not fit the type comes back as text, so a caller cannot count on the column's
// type. In a boolean column "-1" gives true, blank gives false and "x" stays "x".
Variant FlexGridModel::Convert(const QString& text, int dataType) const
{
    double d = 0;
    switch (dataType) {
    case TypeBoolean:
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text.isEmpty())
            return false;
        return TextToNumber(text, d) ? QVariant(d != 0) : QVariant(text);
    case TypeDate: {
        const QDateTime dt = TextToDateTime(text);
        return dt.isValid() ? QVariant(dt) : QVariant(text);
    }
    case TypeString:
        return text;
    default:
        if (TextToNumber(text, d))
            return d;
        return text;
    }
}

Variant FlexGridModel::Value(int row, int col) const
{
    if (!ValidCell(row, col))
        return Empty();
    const Cell& cell = CellAt(row, col);
    // A check box set on the cell itself outranks its text, matching where setData stores the
    // tick.
    if (ColAt(col).dataType == TypeBoolean && cell.extra && cell.extra->check != NoCheckbox)
        return cell.extra->check == Checked;
    return Convert(cell.text, ColAt(col).dataType);
}

// Ignores case and gives the first of several columns with the same key, or -1.
int FlexGridModel::ColIndex(const QString& key) const
{
    for (int c = 0; c < Cols(); ++c)
        if (ColAt(c).key.compare(key, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Rows must hold one cell for each column, as cells are reached by column number alone.
void FlexGridModel::SyncRowCells(Row& row) const
{
    row.cells.resize(cols_.size());
}

void FlexGridModel::SetRows(int rows)
{
    rows = std::max(rows, 0);
    const int old = Rows();
    if (rows == old)
        return;
    // Only rows below the heading exist for the view. With 1 fixed row, going from 3 rows to 5
    // takes the view from 2 to 4 and announces rows 2 to 3; growth within the heading announces
    // none.
    const int viewOld = std::max(0, old - fixedRows_);
    const int viewNew = std::max(0, rows - fixedRows_);
    if (rows > old) {
        if (viewNew > viewOld && redraw_)
            beginInsertRows({}, viewOld, viewNew - 1);
        rows_.resize(std::size_t(rows));
        for (int r = old; r < rows; ++r)
            rows_[std::size_t(r)].cells.resize(cols_.size());
        if (viewNew > viewOld && redraw_)
            endInsertRows();
    } else {
        if (viewNew < viewOld && redraw_)
            beginRemoveRows({}, viewNew, viewOld - 1);
        // Counted before the resize, while the rows and their levels still exist.
        for (int r = rows; r < old; ++r)
            if (rows_[std::size_t(r)].level > 0)
                --outlineRows_;
        rows_.resize(std::size_t(rows));
        if (viewNew < viewOld && redraw_)
            endRemoveRows();
        // Fewer rows than fixed rows: the fixed rows are cut back with them.
        fixedRows_ = std::min(fixedRows_, rows);
    }
    if (!redraw_)
        dirty_ = true;
    emit shapeChanged();
}

void FlexGridModel::SetCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == Cols())
        return;
    BeginShape();
    cols_.resize(std::size_t(cols));
    for (Row& r : rows_)
        r.cells.resize(std::size_t(cols));
    // Columns that go take their cells' contents with them, and the fixed count may not exceed
    // what is left.
    fixedCols_ = std::min(fixedCols_, cols);
    EndShape();
    emit shapeChanged();
}

void FlexGridModel::SetFixedRows(int n)
{
    // The upper bound gives way to n, so only negatives are changed. A count above the rows
    // present is met by adding rows below.
    n = std::clamp(n, 0, std::max(Rows(), n));
    if (n == fixedRows_)
        return;
    if (n > Rows())
        SetRows(n);
    // Moving the heading's edge renumbers every row the view knows, so it is told as a reset.
    BeginShape();
    fixedRows_ = n;
    EndShape();
    emit shapeChanged();
}

// Fixed columns are ordinary columns to the view, so their count changes no index and needs no
// reset.
void FlexGridModel::SetFixedCols(int n)
{
    fixedCols_ = std::clamp(n, 0, Cols());
    emit shapeChanged();
}

void FlexGridModel::InsertRow(int row)
{
    // A position past the end appends.
    row = std::clamp(row, 0, Rows());
    const bool shown = row >= fixedRows_ && redraw_;
    if (shown)
        beginInsertRows({}, row - fixedRows_, row - fixedRows_);
    Row r;
    r.cells.resize(cols_.size());
    rows_.insert(rows_.begin() + row, std::move(r));
    if (shown)
        endInsertRows();
    if (row < fixedRows_) {
        // A row inserted among the fixed rows pushes the last fixed row into the data rows.
        BeginShape();
        EndShape();
    }
    if (!redraw_)
        dirty_ = true;
    emit shapeChanged();
}

void FlexGridModel::RemoveRow(int row)
{
    if (!ValidRow(row))
        return;
    const bool shown = row >= fixedRows_ && redraw_;
    if (shown)
        beginRemoveRows({}, row - fixedRows_, row - fixedRows_);
    // Has to come before the erase, which takes the level away.
    if (rows_[std::size_t(row)].level > 0)
        --outlineRows_;
    rows_.erase(rows_.begin() + row);
    if (shown)
        endRemoveRows();
    if (row < fixedRows_) {
        BeginShape();
        EndShape();
    }
    if (!redraw_)
        dirty_ = true;
    emit shapeChanged();
}

// The target is the column's final place: moving 0 to 2 turns A B C D into B C A D. The cells of
// each row move in the same way, or they would fall under the wrong columns.
void FlexGridModel::MoveColumn(int from, int to)
{
    if (!ValidCol(from) || !ValidCol(to) || from == to)
        return;
    BeginShape();
    auto moveIn = [&](auto& v) {
        auto item = std::move(v[std::size_t(from)]);
        v.erase(v.begin() + from);
        v.insert(v.begin() + to, std::move(item));
    };
    moveIn(cols_);
    for (Row& r : rows_)
        moveIn(r.cells);
    EndShape();
    emit shapeChanged();
}

// Takes grid rows and splits them between heading and data. With 1 fixed row, rows 0 to 3 announce
// the heading and view rows 0 to 2; row 0 alone leaves last at -1 and announces just the heading.
void FlexGridModel::CellsChanged(int row1, int col1, int row2, int col2)
{
    if (!redraw_) {
        dirty_ = true;
        return;
    }
    const int first = std::max(row1, fixedRows_) - fixedRows_;
    const int last = row2 - fixedRows_;
    if (row1 < fixedRows_)
        emit headerDataChanged(Qt::Horizontal, col1, col2);
    if (last >= 0 && first <= last)
        emit dataChanged(index(first, col1), index(last, col2));
}

// A switch and not a counter: a second false does nothing and a single true ends the suspension.
// Code that suspends for its own work must therefore remember the earlier state, as Bind does.
void FlexGridModel::SetRedraw(bool redraw)
{
    if (redraw == redraw_)
        return;
    if (!redraw) {
        // Shape changes while suspended are told to the view as one reset at the end.
        beginResetModel();
        redraw_ = false;
        return;
    }
    // Set before the reset ends, so changes made by handlers of that reset are announced normally.
    redraw_ = true;
    endResetModel();
    dirty_ = false;
    emit shapeChanged();
}

void FlexGridModel::Reset()
{
    BeginShape();
    EndShape();
    emit shapeChanged();
}

// While redraw is off a reset is already open, and a second must not start inside it. EndShape
// tests the same flag, so redraw must not be switched between the two calls.
void FlexGridModel::BeginShape()
{
    if (redraw_)
        beginResetModel();
    else
        dirty_ = true;
}

void FlexGridModel::EndShape()
{
    if (redraw_)
        endResetModel();
}

// The way to change a level, because outlineRows_ must equal the number of rows above level 0.
// Only crossing zero counts: 0 to 1 adds one, 2 to 3 nothing, 1 to 0 takes one off. Negative
// levels become 0.
void FlexGridModel::SetLevel(int row, int level)
{
    if (!ValidRow(row))
        return;
    Row& r = RowAt(row);
    if ((r.level > 0) != (level > 0))
        outlineRows_ += level > 0 ? 1 : -1;
    r.level = std::max(level, 0);
}

// The parent is the nearest row above with a lower level, found by walking back. For levels 0, 1,
// 2, 1 the last row's parent is the first. Fixed rows are never parents.
int FlexGridModel::Parent(int row) const
{
    if (!ValidRow(row) || row < fixedRows_)
        return -1;
    const int level = RowAt(row).level;
    for (int r = row - 1; r >= fixedRows_; --r)
        if (RowAt(r).level < level)
            return r;
    return -1;
}

int FlexGridModel::FirstChild(int row) const
{
    if (!ValidRow(row) || row < fixedRows_ || row + 1 >= Rows())
        return -1;
    return RowAt(row + 1).level > RowAt(row).level ? row + 1 : -1;
}

// Gives the last row of the whole branch at any depth, while LastDirectChild follows siblings
// only. For levels 0, 1, 2, 0 the first row's last child is row 2 and its last direct child is row
// 1, with no fixed rows.
int FlexGridModel::LastChild(int row) const
{
    if (FirstChild(row) < 0)
        return -1;
    const int level = RowAt(row).level;
    int r = row + 1;
    while (r + 1 < Rows() && RowAt(r + 1).level > level)
        ++r;
    return r;
}

int FlexGridModel::LastDirectChild(int row) const
{
    int c = FirstChild(row);
    if (c < 0)
        return -1;
    for (int n = NextSibling(c); n >= 0; n = NextSibling(n))
        c = n;
    return c;
}

// Deeper rows in between belong to this row's branch and are passed over; a shallower row ends the
// search, as what follows has another parent.
int FlexGridModel::NextSibling(int row) const
{
    if (!ValidRow(row) || row < fixedRows_)
        return -1;
    const int level = RowAt(row).level;
    for (int r = row + 1; r < Rows(); ++r) {
        const int l = RowAt(r).level;
        if (l == level)
            return r;
        if (l < level)
            return -1;
    }
    return -1;
}

int FlexGridModel::PreviousSibling(int row) const
{
    if (!ValidRow(row) || row < fixedRows_)
        return -1;
    const int level = RowAt(row).level;
    for (int r = row - 1; r >= fixedRows_; --r) {
        const int l = RowAt(r).level;
        if (l == level)
            return r;
        if (l < level)
            return -1;
    }
    return -1;
}

// A row is out of view through its own flag or any collapsed row above it in the outline. A
// collapsed row itself stays in view.
bool FlexGridModel::RowShownHidden(int row) const
{
    if (!ValidRow(row))
        return false;
    if (RowAt(row).hidden)
        return true;
    // Without levels above 0 no row has a parent, so a flat grid is spared the walk up.
    if (outlineRows_ == 0)
        return false;
    for (int p = Parent(row); p >= 0; p = Parent(p))
        if (RowAt(p).collapsed)
            return true;
    return false;
}

// Answers RowShownHidden for all data rows in one pass; entry 0 is the first row after the fixed
// ones. Levels 0, 1, 2, 0 with the first row collapsed give 0, 1, 1, 0.
std::vector<char> FlexGridModel::RowsShownHidden() const
{
    const int first = fixedRows_;
    const int count = std::max(0, Rows() - first);
    std::vector<char> hidden(static_cast<size_t>(count), 0);
    // The rows still open above the current one, each with whether it or one above it is collapsed:
    // what the walk up through the parents would find, without walking back over the siblings.
    std::vector<std::pair<int, bool>> open;
    for (int r = first; r < first + count; ++r) {
        const Row& row = RowAt(r);
        bool underCollapsed = false;
        if (outlineRows_ != 0) {
            // Rows at this level or deeper cannot be its parent, so what remains on top is the
            // parent. Each row is pushed once and popped at most once, which keeps the pass
            // linear.
            while (!open.empty() && open.back().first >= row.level)
                open.pop_back();
            underCollapsed = !open.empty() && open.back().second;
            open.emplace_back(row.level, underCollapsed || row.collapsed);
        }
        hidden[static_cast<size_t>(r - first)] = row.hidden || underCollapsed;
    }
    return hidden;
}

// Orders run in pairs, odd ascending and even descending: 4 gives kind 2, numeric, descending. The
// range is cut to the data rows, so the heading never moves.
void FlexGridModel::SortRows(int row1, int row2, int col, int order)
{
    row1 = std::max(row1, fixedRows_);
    row2 = std::min(row2, Rows() - 1);
    if (!ValidCol(col) || row1 >= row2 || order <= 0)
        return;
    const bool descending = order % 2 == 0;
    const int kind = (order + 1) / 2; // 1 generic, 2 numeric, 3 text without case, 4 text
    const int type = ColAt(col).dataType;
    auto key = [&](const Row& r) { return r.cells[std::size_t(col)].text; };
    auto less = [&](const Row& a, const Row& b) {
        const QString ta = key(a);
        const QString tb = key(b);
        int cmp = 0;
        double da = 0, db = 0;
        const bool na = TextToNumber(ta, da);
        const bool nb = TextToNumber(tb, db);
        if (kind == 2 || (kind == 1 && na && nb)) {
            // In a numeric sort, text that is not a number counts as 0.
            if (!na) da = 0;
            if (!nb) db = 0;
            cmp = da < db ? -1 : (da > db ? 1 : 0);
        } else if (kind == 1 && type == TypeDate) {
            const QDateTime xa = TextToDateTime(ta), xb = TextToDateTime(tb);
            cmp = xa < xb ? -1 : (xb < xa ? 1 : 0);
        } else {
            cmp = ta.compare(tb, kind == 4 ? Qt::CaseSensitive : Qt::CaseInsensitive);
        }
        // Descending flips the comparison instead of reversing the result, so with the stable sort
        // equal rows keep their order either way. Sorting by a minor column and then a major one
        // therefore works.
        return descending ? cmp > 0 : cmp < 0;
    };
    std::stable_sort(rows_.begin() + row1, rows_.begin() + row2 + 1, less);
    Reset();
}

// Finds the block of equal texts round a cell, in grid rows; with merging off or a cell outside
// the grid it is the cell alone. Blank texts merge like any others.
void FlexGridModel::MergedRange(int row, int col, int& r1, int& c1, int& r2, int& c2) const
{
    r1 = r2 = row;
    c1 = c2 = col;
    if (!ValidCell(row, col) || mergeCells_ == 0)
        return;
    const QString& text = CellAt(row, col).text;
    if (RowAt(row).merge) {
        while (c1 - 1 >= 0 && !ColAt(c1 - 1).hidden && CellAt(row, c1 - 1).text == text)
            --c1;
        while (c2 + 1 < Cols() && !ColAt(c2 + 1).hidden && CellAt(row, c2 + 1).text == text)
            ++c2;
    }
    // Heading cells merge across only.
    if (row < fixedRows_)
        return;
    for (int c = c1; c <= c2; ++c)
        if (!ColAt(c).merge)
            return;
    // A block continues down while the whole width matches and the cells to its left (in
    // merged columns) merge as well, so a block never crosses the boundary of a block to its left.
    auto sameRow = [&](int other) {
        for (int c = 0; c < c1; ++c)
            if (ColAt(c).merge && CellAt(other, c).text != CellAt(row, c).text)
                return false;
        for (int c = c1; c <= c2; ++c)
            if (CellAt(other, c).text != text)
                return false;
        return true;
    };
    while (r1 - 1 >= fixedRows_ && sameRow(r1 - 1))
        --r1;
    while (r2 + 1 < Rows() && sameRow(r2 + 1))
        ++r2;
}

// Replaces columns and rows with the source's, so earlier widths, formats and levels are lost; the
// number of fixed rows is kept. With keepBound, setData later offers edits to the source. A null
// source only ends the binding and leaves the contents.
void FlexGridModel::Bind(GridDataSource* source, bool keepBound)
{
    bound_ = keepBound ? source : nullptr;
    if (!source)
        return;
    const bool wasRedraw = redraw_;
    SetRedraw(false);
    source->BeginRead();
    const int cols = source->ColumnCount();
    const int rows = source->RowCount();
    cols_.assign(std::size_t(cols), Column{});
    for (int c = 0; c < cols; ++c) {
        cols_[std::size_t(c)].key = source->ColumnName(c);
        cols_[std::size_t(c)].dataType = source->ColumnType(c);
    }
    rows_.clear();
    // The rows are cleared without SetRows, so the count of outline rows is reset by hand.
    outlineRows_ = 0;
    rows_.resize(std::size_t(fixedRows_ + rows));
    for (int r = 0; r < fixedRows_; ++r)
        rows_[std::size_t(r)].cells.resize(std::size_t(cols));
    // Column names go in the last fixed row, next to the data; fixed rows above it are blank.
    if (fixedRows_ > 0)
        for (int c = 0; c < cols; ++c)
            rows_[std::size_t(fixedRows_ - 1)].cells[std::size_t(c)].text = source->ColumnName(c);
    for (int r = 0; r < rows; ++r) {
        Row& row = rows_[std::size_t(fixedRows_ + r)];
        row.cells.resize(std::size_t(cols));
        row.data = source->RowKey(r);
        for (int c = 0; c < cols; ++c) {
            const Variant v = source->Value(r, c);
            QString& text = row.cells[std::size_t(c)].text;
            // Written in the 19-character form that TextToDateTime reads fastest. Booleans
            // likewise become words that Convert recognises, and null or empty values leave the
            // cell blank.
            if (v.metaType().id() == QMetaType::QDateTime)
                text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if (v.metaType().id() == QMetaType::Bool)
                text = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            else if (!IsNull(v) && !IsEmpty(v))
                text = v.toString();
        }
    }
    source->EndRead();
    fixedCols_ = std::min(fixedCols_, cols);
    if (wasRedraw)
        SetRedraw(true);
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable && index.column() >= fixedCols_)
        f |= Qt::ItemIsEditable;
    const Cell& cell = CellAt(index.row() + fixedRows_, index.column());
    // Check boxes toggle only where cells may be edited.
    if (editable && index.column() >= fixedCols_
        && ((cell.extra && cell.extra->check != NoCheckbox) || ColAt(index.column()).dataType == TypeBoolean))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + fixedRows_;
    const int col = index.column();
    // While redraw is off, rows can go without a notice of their own, so an index the view still
    // holds may lie past the end.
    if (!ValidCell(row, col))
        return {};
    const Cell& cell = CellAt(row, col);
    const Column& column = ColAt(col);
    switch (role) {
    case Qt::DisplayRole: {
        // A carriage return breaks the line in a cell, as texts joined with it expect.
        QString text = DisplayText(row, col);
        if (text.contains(u'\r')) {
            // Pairs go first; otherwise each would become two line breaks.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            text.replace(u'\r', u'\n');
        }
        return text;
    }
    case Qt::EditRole:
        // An editor gets the stored text, not the translated or formatted one on display.
        return cell.text;
    case Qt::BackgroundRole:
        // The cell's own colour comes first, then the fixed columns' colour, then the grid's; an
        // invalid result leaves the choice to the view.
        if (cell.extra && cell.extra->backColor != NoColor)
            return ToQColor(cell.extra->backColor);
        if (col < fixedCols_)
            return backColorFixed != NoColor ? ToQColor(backColorFixed) : QApplication::palette().color(QPalette::Button);
        if (backColor != NoColor)
            return ToQColor(backColor);
        return {};
    case Qt::ForegroundRole:
        if (cell.extra && cell.extra->foreColor != NoColor)
            return ToQColor(cell.extra->foreColor);
        if (col < fixedCols_ && foreColorFixed != NoColor)
            return ToQColor(foreColorFixed);
        if (foreColor != NoColor)
            return ToQColor(foreColor);
        return {};
    case Qt::FontRole:
        if (cell.extra && (cell.extra->bold >= 0 || cell.extra->italic >= 0))
            return CellFont(row, col);
        return {};
    case Qt::CheckStateRole:
        if (cell.extra && cell.extra->check != NoCheckbox)
            return cell.extra->check == Checked ? Qt::Checked : Qt::Unchecked;
        if (column.dataType == TypeBoolean)
            return Value(row, col).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (cell.extra && cell.extra->picture.isValid())
            return cell.extra->picture;
        return {};
    case Qt::TextAlignmentRole: {
        // An alignment below 0 means none is set, so the question passes from cell to column and
        // then to the data type, which puts numbers at the right.
        if (cell.extra && cell.extra->alignment >= 0)
            return cell.extra->alignment;
        if (column.alignment >= 0)
            return column.alignment;
        switch (column.dataType) {
        case TypeShort: case TypeLong: case TypeSingle: case TypeDouble: case TypeCurrency: case TypeDecimal:
        case TypeByte:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    case Qt::ToolTipRole:
        return {};
    default:
        return {};
    }
}

bool FlexGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const int row = index.row() + fixedRows_;
    const int col = index.column();
    if (role == Qt::CheckStateRole) {
        const bool on = value.toInt() == Qt::Checked;
        Cell& cell = CellAt(row, col);
        // The tick is stored where Value will look for it: in the text of a boolean column, unless
        // the cell has a check box of its own.
        if (ColAt(col).dataType == TypeBoolean && !(cell.extra && cell.extra->check != NoCheckbox))
            cell.text = on ? QStringLiteral("True") : QStringLiteral("False");
        else
            cell.Extra().check = on ? Checked : Unchecked;
    } else if (role == Qt::EditRole) {
        QString& text = CellAt(row, col).text;
        const QString old = text;
        // Written before the source is asked, because Value converts what the cell holds now to
        // the column's type. That is why the old text is kept for a refusal.
        text = value.toString();
        // A bound source that refuses the value keeps the grid showing what it holds.
        if (bound_ && row >= fixedRows_ && !bound_->SetValue(row - fixedRows_, col, Value(row, col))) {
            text = old;
            return false;
        }
    } else {
        return false;
    }
    CellsChanged(row, col, row, col);
    return true;
}

} // namespace grid
