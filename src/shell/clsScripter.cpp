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

clsScripter::clsScripter(QObject* parent) : QObject(parent) {}

QStringList clsScripter::SplitScriptLine(const QString& line, const QList<QPair<QString, QString>>& variables)
{
    QStringList tokens;
    QString rest = TrimBlanks(line);
    while (!rest.isEmpty()) {
        const QChar first = rest[0];
        QString token;
        if (first == QLatin1Char('\'') || first == QLatin1Char('"')) {
            const int close = int(rest.indexOf(first, 1));
            if (close < 0) {
                token = rest.mid(1);
                rest.clear();
            } else {
                token = rest.mid(1, close - 1);
                rest = rest.mid(close + 1);
            }
        } else {
            const int blank = int(rest.indexOf(QLatin1Char(' ')));
            if (blank < 0) {
                token = rest;
                rest.clear();
            } else {
                token = rest.left(blank);
                rest = rest.mid(blank + 1);
            }
        }
        tokens.append(token);
        rest = TrimBlanks(rest);
    }
    for (QString& t : tokens)
        for (const auto& [key, value] : variables)
            t.replace(key, value, Qt::CaseSensitive);
    return tokens;
}

bool clsScripter::DoScript(const QString& fileName)
{
    const bool noPrompt = m_actionMgr ? m_actionMgr->NoPrompt() : false;
    if (m_actionMgr)
        m_actionMgr->SetNoPrompt(true);
    QList<QPair<QString, QString>> variables;
    QList<bool> blocks{true};
    bool ok = true;
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw ScriptError{QStringLiteral("Unable to read the script file ") + fileName + QStringLiteral(": ") +
                              file.errorString()};
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = TrimBlanks(in.readLine());
            if (line.isEmpty())
                continue;
            const QString where = fileName + QStringLiteral(" Line: ") + line;
            const QStringList tokens = SplitScriptLine(line, variables);
            const QString command = Token(tokens, 0);
            if (command.startsWith(QLatin1Char('$'))) {
                const QString key = QStringLiteral("$(") + command.mid(1) + QLatin1Char(')');
                for (const auto& v : variables)
                    if (v.first == key)
                        throw ScriptError{QStringLiteral("Variable defined twice in script ") + where};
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
                if (!m_actionMgr->Enabled(arg1))
                    throw ScriptError{QStringLiteral("Action is not enabled in script ") + where};
                if (!m_actionMgr->DoClick(arg1, Value(tokens, 2), Value(tokens, 3), Value(tokens, 4)))
                    throw ScriptError{QStringLiteral("Invalid Action in script ") + where};
            } else if (word == QLatin1String("LOGIN")) {
                if (arg1.isEmpty())
                    throw ScriptError{QStringLiteral("Invalid Action in script ") + where};
                // Only an agency of the data database can be logged in.
                if (m_connection && !LoginLogic::AgencyExists(m_connection, arg1))
                    throw ScriptError{QStringLiteral("Unknown agency ") + arg1 + QStringLiteral(" in script ") + where};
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
                ManagedForm* current = m_formMgr ? m_formMgr->CurrentForm() : nullptr;
                if (current && !current->SetFocusToControl(arg1))
                    throw ScriptError{QStringLiteral("No control ") + arg1 + QStringLiteral(" in script ") + where};
            } else if (word == QLatin1String("KEYPRESS")) {
                if (!arg1.isEmpty() && m_host)
                    m_host->SendKeys(arg1);
            } else if (word == QLatin1String("BEEP")) {
                if (m_host)
                    m_host->Beep();
            } else if (word == QLatin1String("STOP")) {
                throw ScriptError{QStringLiteral("Script STOPed ") + where};
            }
        }
    } catch (const ScriptError& e) {
        Dialogs().MsgBox(QStringLiteral("KAVLO Scripting error\r\n\r\n") + e.description, vbOKOnly | vbExclamation,
                         QStringLiteral("ERROR in clsScripter"));
        ok = false;
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("KAVLO Scripting error\r\n\r\n") + QString::fromUtf8(e.what()),
                         vbOKOnly | vbExclamation, QStringLiteral("ERROR in clsScripter"));
        ok = false;
    }
    if (m_actionMgr)
        m_actionMgr->SetNoPrompt(noPrompt);
    return ok;
}
