#pragma once
// Runs one script file: log in, test actions, run actions with their values, set the focus, send
// keystrokes, beep and stop, with variables and nested IFENABLED/IFNOTENABLED blocks.
#include "platform/db/Connection.h"

#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class clsAccessRights;
class clsActionMgr;
class clsFormMgr;

// What a script needs of the user interface (keystrokes and the beep).
class ScriptHost
{
public:
    virtual ~ScriptHost() = default;
    // Sends the keys (send-keys notation) to the focused control and waits until processed;
    // False when no control has the focus to take them.
    virtual bool SendKeys(const QString& keys) = 0;
    virtual void Beep() = 0;
};

class clsScripter : public QObject
{
    Q_OBJECT

public:
    explicit clsScripter(QObject* parent = nullptr);

    clsActionMgr* ActionMgr() const { return m_actionMgr; }
    void SetActionMgr(clsActionMgr* mgr) { m_actionMgr = mgr; }
    clsAccessRights* AccessRights() const { return m_accessRights; }
    void SetAccessRights(clsAccessRights* rights) { m_accessRights = rights; }
    clsFormMgr* FormMgr() const { return m_formMgr; }
    void SetFormMgr(clsFormMgr* mgr) { m_formMgr = mgr; }
    // The data database, where LOGIN looks the agency up.
    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    void SetHost(ScriptHost* host) { m_host = host; }
    QString AgencyCode() const { return m_agencyCode; }
    // The text of the error box that ended the last DoScript; empty when it ran to its end.
    QString LastError() const { return m_lastError; }
    // The line being carried out, as the errors name it (file + " Line: " + line); empty
    // between lines and outside DoScript.
    QString CurrentLine() const { return m_currentLine; }

    // True when every line was processed; False after an error or STOP (reported to the user),
    // or when the running scripts were told to stop.
    bool DoScript(const QString& fileName);

    // The tokens of a line, variables substituted (token 0 is the command word). tooLong is set
    // when a substitution would make a token longer than kMaxExpandedLength (it is then left
    // with the substitutions made so far).
    static QStringList SplitScriptLine(const QString& line, const QList<QPair<QString, QString>>& variables,
                                       bool* tooLong = nullptr);

    // The first fault of the script's blocks, as "words\nline": an ENDIF with no block open, or
    // the innermost IFENABLED or IFNOTENABLED left open at the end; "" when they match.
    static QString UnmatchedBlockLine(const QStringList& lines);

    // Ends every running script after the line it is carrying out (the program is ending under it).
    static void StopRunningScripts();

    // How deep scripts may open scripts, how long a value may grow by its variables (and all
    // variables together), and how many variables a script may define.
    static constexpr int kMaxNesting = 8;
    static constexpr qsizetype kMaxExpandedLength = 1 << 20;
    static constexpr int kMaxVariables = 1000;

signals:
    void LoginChanged();

private:
    ConnectionPtr m_connection;
    clsActionMgr* m_actionMgr = nullptr;
    clsAccessRights* m_accessRights = nullptr;
    clsFormMgr* m_formMgr = nullptr;
    ScriptHost* m_host = nullptr;
    QString m_agencyCode;
    QString m_lastError;
    QString m_currentLine;
};
