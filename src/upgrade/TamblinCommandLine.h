#pragma once
// Tamblin's own command line: words split at single blanks, no quoting. Only the two-character
// words /Q, /R, /K, /O and /N (any case) are switches, as in KAVLO: "/Quiet" or "/opt/k 5" are
// values. Each switch counts at its first word; /O and /N take the words up to the next switch.
#include <QString>

struct TamblinCommandLine
{
    bool quiet = false;           // /Q
    bool removeRunValue = false;  // /R
    bool deleteOldFolder = false; // /K
    bool oldGiven = false;        // /O
    bool newGiven = false;        // /N
    QString oldFolder;
    QString newFolder;

    static TamblinCommandLine Parse(const QString& text);
    static bool IsSwitchWord(const QString& word);
};
