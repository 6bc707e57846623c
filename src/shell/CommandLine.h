#pragma once
// The program's command line: split at single blanks without quoting; the switches /D, /L, /N,
// /S, /X and /Q, each matched by its first two characters and counted once; the rest is the file
// to import. A word that begins with "/" but holds another "/" is a path (/home/x/data), not a
// switch.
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

    static CommandLine Parse(const QString& text);
    // The text after the program's path, as the words were given.
    static QString Join(const QStringList& arguments);
};
