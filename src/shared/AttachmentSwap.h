#pragma once
// The data folder's Attachments replaced as a whole (purge and replace) so that a stop at any
// moment leaves every attachment row with its file. The new files stand in the folder before the
// rows that name them are committed; the old ones wait beside it as "Attachments.replaced" until
// the commit is through. Whatever a stop left is put right by Recover at the next start: the
// folder that holds the files the committed rows name stays.
#include "platform/db/Connection.h"

#include <QString>

namespace AttachmentSwap
{
// Moves staged (a folder on the data folder's file system) into dataFolder/Attachments, the
// old folder kept beside it. False with error when nothing was moved.
bool Place(const QString& staged, const QString& dataFolder, QString& error);
// Puts the old folder back (the rows were rolled back).
void Undo(const QString& dataFolder);
// Removes the old folder (the rows are committed). A sentence saying where its files were left
// when it could not be removed whole; "" when it went.
QString Finish(const QString& dataFolder);
// After a stop: keeps the folder that holds more of the files the data database's attachment
// rows name (the new one on a tie) and removes the other. Nothing when no swap was left.
void Recover(const ConnectionPtr& data, const QString& dataFolder);
// The old folder's name in the data folder.
QString ReplacedFolder(const QString& dataFolder);
}
