#pragma once
// The write test on a data folder: create the folder "stestfolder" in it, the empty file
// "test.txt" in that, then delete both. Each check takes the folder (ending in a separator) and
// returns 0 when its step succeeded or met the failure it accepts, else the error's number.
#include <QString>

class clssecuritycheck
{
public:
    int Check_create_folder(const QString& tFolder);  // accepts: the folder exists already
    int Check_create_file(const QString& tFolder);    // replaces a file there
    int Check_delete_file(const QString& tFolder);    // accepts: no such file
    int Check_delete_folder(const QString& tFolder);  // accepts: no such folder
};
