#pragma once
// The program's command line: split at single blanks without quoting; the switches /D, /L, /N,
// /S, /X, /Q and /E, each a word of its own (any case) and counted once; the rest is the file to
// import. Any other word is a value, even when it begins with "/" (/data, /srv/k /Scripts).
#include <QString>
#include <QStringList>

struct CommandLine {
    QString dataFolder;   // /D
    QString agencyCode;   // /L
    QString scriptFile;   // /S
    QString exportFile;   // /X (only with /Q)
    QString queryFile;    // /Q
    QString importFile;   // the words that are no switch
    bool noPrompt = false;       // /N, or /Q given
    bool editDictionary = false; // a whole word /E

    // A run that no one watches: /N, /Q or a script given with /S. It never waits on a dialog.
    bool Unattended() const { return noPrompt || !scriptFile.isEmpty(); }

    // What such a run was asked to do, said as not done ("The file x.kvl was not imported").
    QString WorkNotDone() const;

    static CommandLine Parse(const QString& text);
    // A switch word: "/" and one of the letters (any case), nothing more. The letters default to
    // this program's own; another program that starts it passes its own set.
    static bool IsOptionWord(const QString& word, QStringView letters = u"DLNSXQE");
    // The text after the program's path, as the words were given.
    static QString Join(const QStringList& arguments);
};
