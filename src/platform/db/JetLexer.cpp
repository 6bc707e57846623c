// Tokenizer of Jet SQL texts.
#include "DbError.h"
#include "JetParser.h"

namespace db::jet {

// Cuts a Jet SQL text into tokens in one pass from left to right and ends the list with an End
// token, which the parser relies on to stop. Tokenize picks a branch by the first character of
// each token; quotes and brackets are stripped there, so the parser sees bare contents and tells
// them apart by kind. Text that cannot be read is reported through lexFail(), which throws
// DbError. Token::is compares just unquoted words, so a name or text that spells a keyword does
// not act as one.
bool Token::is(const char* word) const
{
    if (kind != Tok::Word)
        return false;
    const QLatin1StringView w(word);
    return text.size() == w.size() && text.compare(w, Qt::CaseInsensitive) == 0;
}

QString SourceExcerpt(const QString& sql)
{
    constexpr int kQuoted = 500;
    // A text of 1200 characters is quoted as its first 500 followed by "... (1200 characters)".
    return sql.size() <= kQuoted ? sql : sql.left(kQuoted) + QStringLiteral("... (%1 characters)").arg(sql.size());
}

namespace {

[[noreturn]] void lexFail(const QString& sql, int pos, const QString& what)
{
    // Offsets count from 0 in the code and from 1 in the message.
    const QString reason = QStringLiteral("Syntax error in SQL statement: %1 at position %2").arg(what).arg(pos + 1);
    throw DbError(errSyntax, reason + QStringLiteral(" in: ") + SourceExcerpt(sql), reason);
}

bool wordStart(QChar c) { return c.isLetter() || c == u'_'; }
// Digits and $ may continue a word but not start one, so a leading digit is left to the number
// branch.
bool wordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// The one-character operators as shared texts: a statement holds many of them, and a copy of
// one of these costs no allocation.
const QString* singleSymbol(QChar c)
{
    static const QString symbols[] = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"),
                                      QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                      QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("&"),
                                      QStringLiteral("("), QStringLiteral(")"), QStringLiteral(","),
                                      QStringLiteral("."), QStringLiteral(";"), QStringLiteral("^")};
    for (const QString& s : symbols)
        if (s.at(0) == c)
            return &s;
    return nullptr;
}

}  // namespace

std::vector<Token> Tokenize(const QString& sql)
{
    std::vector<Token> out;
    const int n = int(sql.size());
    // A guess of one token per four characters, plus room for End; a denser text just makes the
    // vector grow.
    out.reserve(size_t(n / 4) + 2);
    int params = 0;
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) { ++i; continue; }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {  // a comment the program leaves as a marker
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            if (end < 0)
                lexFail(sql, i, QStringLiteral("unclosed comment"));
            i = end + 2;
            continue;
        }
        Token tok;
        tok.pos = i;
        if (c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? u']' : u'`';
            // The first closing character ends the name; there is no doubling as in texts.
            const int end = int(sql.indexOf(close, i + 1));
            if (end < 0)
                lexFail(sql, i, QStringLiteral("unclosed name"));
            tok.kind = Tok::Name;
            tok.text = sql.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == u'\'' || c == u'"') {
            tok.kind = Tok::String;
            // The text is taken in runs between doubled quotes, not one character at a time.
            int j = i + 1;
            // from marks the start of the run not yet copied. For 'it''s' the first run is copied
            // with one of the two quotes, giving it', and the second run adds s.
            int from = j;
            for (;;) {
                if (j >= n)
                    lexFail(sql, i, QStringLiteral("unclosed text"));
                // Just the quote that opened the text can close it, so "it's" needs no doubling.
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        tok.text += QStringView(sql).mid(from, j + 1 - from);
                        j += 2;
                        from = j;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            tok.text += QStringView(sql).mid(from, j - from);
            i = j + 1;
        } else if (c == u'#') {
            const int end = int(sql.indexOf(u'#', i + 1));
            if (end < 0)
                lexFail(sql, i, QStringLiteral("unclosed date"));
            tok.kind = Tok::Date;
            // The text between the signs is kept as it stands; whether it is a date is decided in
            // the parser.
            tok.text = sql.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            int j = i;
            while (j < n && sql[j].isDigit()) ++j;
            if (j < n && sql[j] == u'.') { ++j; while (j < n && sql[j].isDigit()) ++j; }
            if (j < n && (sql[j] == u'e' || sql[j] == u'E')) {
                int k = j + 1;
                if (k < n && (sql[k] == u'+' || sql[k] == u'-')) ++k;
                // The exponent is taken only if a digit follows. "2e5" is one number, while "2e"
                // gives the number 2 and then the word e.
                if (k < n && sql[k].isDigit()) {
                    while (k < n && sql[k].isDigit()) ++k;
                    j = k;
                }
            }
            tok.kind = Tok::Number;
            tok.text = sql.mid(i, j - i);
            i = j;
        } else if (wordStart(c)) {
            int j = i;
            while (j < n && wordChar(sql[j])) ++j;
            tok.kind = Tok::Word;
            tok.text = sql.mid(i, j - i);
            i = j;
        } else if (c == u'?') {
            // Numbered, so that a translation that moves or repeats an operand keeps its value.
            tok.kind = Tok::Param;
            // The first marker is ?1, the next ?2, counted over the whole text.
            tok.text = u'?' + QString::number(++params);
            ++i;
        } else {
            tok.kind = Tok::Op;
            // At the end of the text this is a null character, which matches none of the second
            // characters tested below.
            const QChar next = i + 1 < n ? sql[i + 1] : QChar();
            // Pairs are tried before single characters, or "<=" would come out as two tokens.
            if ((c == u'<' && (next == u'>' || next == u'=')) || (c == u'>' && next == u'=')) {
                tok.text = sql.mid(i, 2);
                i += 2;
            } else if (c == u'!' && next == u'=') {
                // Both spellings of "not equal" give the same token, so the parser has one to
                // handle.
                tok.text = QStringLiteral("<>");
                i += 2;
            } else if (const QString* symbol = singleSymbol(c)) {
                tok.text = *symbol;
                ++i;
            } else if (c == u'!') {  // table!column
                // Becomes a dot, so that the parser reads t!c just as t.c. This comes after the
                // test for "!=", which starts with the same character.
                tok.text = QStringLiteral(".");
                ++i;
            } else {
                lexFail(sql, i, QStringLiteral("unexpected character '%1'").arg(c));
            }
        }
        // Each branch must leave i just past its token, since i is both the recorded end and the
        // place where the next round starts.
        tok.end = i;
        out.push_back(tok);
    }
    // A new Token has the kind End. It is added even for an empty text, so the list is never empty
    // and Parser::peek() has a last token to fall back on.
    Token end;
    end.pos = n;
    end.end = n;
    out.push_back(end);
    return out;
}

}  // namespace db::jet
