#include "shell/clsScripter.h"

#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shell/LoginLogic.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"

#include <QFile>
#include <QTextStream>

namespace {
// Ends the script with this description.
struct ScriptError {
    QString description;
};

QString TrimBlanks(const QString& s)
{
    int b = 0, e = int(s.size());
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

QString Token(const QStringList& tokens, int i) { return i < tokens.size() ? tokens[i] : QString(); }
Variant Value(const QStringList& tokens, int i)
{
    return i < tokens.size() && !tokens[i].isEmpty() ? Variant(tokens[i]) : Empty();
}
}  // namespace

// The scripts running on this thread, one inside the other (a script may open a script), and
// whether all of them are to end now.
static thread_local int t_depth = 0;
static thread_local bool t_stopAll = false;

clsScripter::clsScripter(QObject* parent) : QObject(parent) {}

QStringList clsScripter::SplitScriptLine(const QString& line, const QList<QPair<QString, QString>>& variables,
                                         bool* tooLong)
{
    // One pass over the line: a token is cut where it ends, never by copying the rest of the line.
    QStringList tokens;
    const QChar blank(QLatin1Char(' '));
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && line[i] == blank)
        ++i;
    while (i < n) {
        const QChar first = line[i];
        if (first == QLatin1Char('\'') || first == QLatin1Char('"')) {
            qsizetype close = line.indexOf(first, i + 1);
            if (close < 0)
                close = n;
            // An unclosed quote runs to the end of the line, trailing blanks excepted.
            qsizetype end = close;
            if (close == n)
                while (end > i + 1 && line[end - 1] == blank)
                    --end;
            tokens.append(line.mid(i + 1, end - i - 1));
            i = close + 1;
        } else {
            qsizetype end = line.indexOf(blank, i);
            if (end < 0)
                end = n;
            tokens.append(line.mid(i, end - i));
            i = end + 1;
        }
        while (i < n && line[i] == blank)
            ++i;
    }
    if (tooLong)
        *tooLong = false;
    const QString marker = QStringLiteral("$(");
    for (QString& t : tokens) {
        if (!t.contains(marker))
            continue;
        for (const auto& [key, value] : variables) {
            const qsizetype count = t.count(key);
            if (count == 0)
                continue;
            // A value may hold the one before it twice: a few lines would ask for gigabytes.
            if (t.size() + count * (value.size() - key.size()) > kMaxExpandedLength) {
                if (tooLong)
                    *tooLong = true;
                break;
            }
            t.replace(key, value, Qt::CaseSensitive);
        }
    }
    return tokens;
}

void clsScripter::StopRunningScripts() { t_stopAll = true; }

QString clsScripter::UnmatchedBlockLine(const QStringList& lines)
{
    // Block words are read as they are written: a variable is no command word.
    QStringList open;
    for (const QString& line : lines) {
        const QString word = SplitScriptLine(line, {}).value(0).toUpper();
        if (word == QLatin1String("IFENABLED") || word == QLatin1String("IFNOTENABLED"))
            open.append(line);
        else if (word == QLatin1String("ENDIF") && open.isEmpty())
            return QStringLiteral("ENDIF without IFENABLED or IFNOTENABLED\n") + line;
        else if (word == QLatin1String("ENDIF"))
            open.removeLast();
    }
    if (open.isEmpty())
        return QString();
    return SplitScriptLine(open.last(), {}).value(0) + QStringLiteral(" without ENDIF\n") + open.last();
}

bool clsScripter::DoScript(const QString& fileName)
{
    const bool noPrompt = m_actionMgr ? m_actionMgr->NoPrompt() : false;
    if (m_actionMgr)
        m_actionMgr->SetNoPrompt(true);
    QList<QPair<QString, QString>> variables;
    qsizetype variablesLength = 0;
    QList<bool> blocks{true};
    bool ok = true;
    m_lastError.clear();
    // The outermost script starts afresh; the scripts it opens share its count and its end.
    if (t_depth == 0)
        t_stopAll = false;
    ++t_depth;
    try {
        if (t_depth > kMaxNesting) {
            t_stopAll = true;
            throw ScriptError{QStringLiteral("Scripts open scripts more than ") + QString::number(kMaxNesting) +
                              QStringLiteral(" deep: script ") + fileName + QStringLiteral(" was not run.")};
        }
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw ScriptError{QStringLiteral("Unable to read the script file ") + fileName + QStringLiteral(": ") +
                              file.errorString()};
        QStringList lines;
        {
            QTextStream in(&file);
            while (!in.atEnd()) {
                const QString line = TrimBlanks(in.readLine());
                if (!line.isEmpty())
                    lines.append(line);
            }
        }
        // A block that is never closed would skip the rest of the script, FileExit included, and
        // leave an unattended run waiting for ever: the blocks are matched before anything runs.
        const QString unmatched = UnmatchedBlockLine(lines);
        if (!unmatched.isEmpty())
            throw ScriptError{unmatched.section(QLatin1Char('\n'), 0, 0) + QStringLiteral(" in script ") + fileName +
                              QStringLiteral(" Line: ") + QuotedText(unmatched.section(QLatin1Char('\n'), 1), 2000)};
        for (const QString& line : std::as_const(lines)) {
            if (t_stopAll)
                break;
            // The script's own characters that would break the message's line are named by their code.
            const QString where = fileName + QStringLiteral(" Line: ") + QuotedText(line, 2000);
            m_currentLine = where;
            bool tooLong = false;
            const QStringList tokens = SplitScriptLine(line, variables, &tooLong);
            if (tooLong)
                throw ScriptError{QStringLiteral("Variables make a value longer than ") +
                                  QString::number(kMaxExpandedLength) + QStringLiteral(" characters in script ") +
                                  where};
            const QString command = Token(tokens, 0);
            if (command.startsWith(QLatin1Char('$'))) {
                const QString key = QStringLiteral("$(") + command.mid(1) + QLatin1Char(')');
                for (const auto& v : variables)
                    if (v.first == key)
                        throw ScriptError{QStringLiteral("Variable defined twice in script ") + where};
                if (variables.size() >= kMaxVariables)
                    throw ScriptError{QStringLiteral("More than ") + QString::number(kMaxVariables) +
                                      QStringLiteral(" variables in script ") + where};
                variablesLength += Token(tokens, 1).size();
                if (variablesLength > kMaxExpandedLength)
                    throw ScriptError{QStringLiteral("The variables hold more than ") +
                                      QString::number(kMaxExpandedLength) + QStringLiteral(" characters in script ") +
                                      where};
                variables.append({key, Token(tokens, 1)});
                continue;
            }
            const QString word = command.toUpper();
            const bool isIf = word == QLatin1String("IFENABLED") || word == QLatin1String("IFNOTENABLED");
            if (!blocks.last()) {
                if (isIf)
                    blocks.append(false);
                else if (word == QLatin1String("ENDIF"))
                    blocks.removeLast();
                continue;
            }
            const QString arg1 = Token(tokens, 1);
            if (isIf) {
                if (arg1.isEmpty())
                    throw ScriptError{QStringLiteral("Invalid Action in script ") + where};
                const bool enabled = m_actionMgr && m_actionMgr->Enabled(arg1);
                blocks.append(word == QLatin1String("IFENABLED") ? enabled : !enabled);
            } else if (word == QLatin1String("ENDIF")) {
                if (blocks.size() <= 1)
                    throw ScriptError{QStringLiteral("ENDIF without IFENABLED or IFNOTENABLED in script ") + where};
                blocks.removeLast();
            } else if (word == QLatin1String("DOACTION")) {
                if (arg1.isEmpty() || !m_actionMgr)
                    throw ScriptError{QStringLiteral("Invalid Action in script ") + where};
                // A name that is no action is said once, in the words that name the fault.
                if (!m_actionMgr->GetAction(arg1))
                    throw ScriptError{QStringLiteral("Invalid ActionName ") + QuotedText(arg1, 200) + QStringLiteral(" in script ") +
                                      where};
                if (!m_actionMgr->Enabled(arg1))
                    throw ScriptError{QStringLiteral("Action is not enabled in script ") + where};
                if (!m_actionMgr->DoClick(arg1, Value(tokens, 2), Value(tokens, 3), Value(tokens, 4)))
                    throw ScriptError{QStringLiteral("Invalid Action in script ") + where};
            } else if (word == QLatin1String("LOGIN")) {
                if (arg1.isEmpty())
                    throw ScriptError{QStringLiteral("Invalid Action in script ") + where};
                // Only an agency of the data database can be logged in.
                if (m_connection && !LoginLogic::AgencyExists(m_connection, arg1))
                    throw ScriptError{QStringLiteral("Unknown agency ") + QuotedText(arg1, 200) + QStringLiteral(" in script ") + where};
                m_agencyCode = arg1;
                IniFile ini;
                ini.SectionName(QStringLiteral("Logon"));
                const QString role = Token(tokens, 2);
                bool enabled = false;
                if (role == clsAccessRights::Certifier())
                    enabled = LoginLogic::ReadBoolText(
                        ini.ReadString(QStringLiteral("CertifierLoginEnabled"), QStringLiteral("False")));
                else if (role == clsAccessRights::ReviewEngineer())
                    enabled = LoginLogic::ReadBoolText(
                        ini.ReadString(QStringLiteral("ReviewEngineerLoginEnabled"), QStringLiteral("False")));
                // A script cannot claim a role: it keeps one only when the interactive user has
                // proved it already (an unattended run has none).
                if (enabled && m_accessRights && m_accessRights->HasAccessRight(role))
                    m_accessRights->AddAccessRight(role);
                emit LoginChanged();
            } else if (word == QLatin1String("SETFOCUS")) {
                if (arg1.isEmpty())
                    throw ScriptError{QStringLiteral("Invalid Action in script ") + where};
                // Without a window the lines after it would type into nothing: the script ends.
                ManagedForm* current = m_formMgr ? m_formMgr->CurrentForm() : nullptr;
                if (!current)
                    throw ScriptError{QStringLiteral("No window is open to give the focus to ") + QuotedText(arg1, 200) +
                                      QStringLiteral(" in script ") + where};
                if (!current->SetFocusToControl(arg1))
                    throw ScriptError{QStringLiteral("No control ") + QuotedText(arg1, 200) + QStringLiteral(" in script ") + where};
            } else if (word == QLatin1String("KEYPRESS")) {
                if (!arg1.isEmpty() && m_host && !m_host->SendKeys(arg1))
                    throw ScriptError{QStringLiteral("No window has the focus to take the keys in script ") + where};
            } else if (word == QLatin1String("BEEP")) {
                if (m_host)
                    m_host->Beep();
            } else if (word == QLatin1String("STOP")) {
                throw ScriptError{QStringLiteral("Script STOPed ") + where};
            }
        }
    } catch (const ScriptError& e) {
        m_lastError = QStringLiteral("KAVLO Scripting error\r\n\r\n") + e.description;
        Dialogs().MsgBox(m_lastError, vbOKOnly | vbExclamation, QStringLiteral("ERROR in clsScripter"));
        ok = false;
    } catch (const std::exception& e) {
        m_lastError = QStringLiteral("KAVLO Scripting error\r\n\r\n") + QString::fromUtf8(e.what());
        Dialogs().MsgBox(m_lastError, vbOKOnly | vbExclamation, QStringLiteral("ERROR in clsScripter"));
        ok = false;
    }
    m_currentLine.clear();
    // An enclosing script that is told to end has not run to its end either.
    if (t_stopAll)
        ok = false;
    --t_depth;
    if (m_actionMgr)
        m_actionMgr->SetNoPrompt(noPrompt);
    return ok;
}
