#pragma once
// The open and save file dialogs with the arguments their callers keep in and out.
#include <QString>
#include <QVariant>

namespace modOpenOrSaveFile {

// filter: "Description|pattern|..."; filterIndex counts from 1. True when a file was chosen; then
// fileName, filterIndex and flags hold the dialog's answer, otherwise they are unchanged.
bool ShowOpenFileDialog(QString& fileName, const QString& filter, int& filterIndex, const QString& defaultExtension,
                        QVariant& flags);
bool ShowSaveFileDialog(QString& fileName, const QString& filter, int& filterIndex, const QString& defaultExtension,
                        QVariant& flags);

}  // namespace modOpenOrSaveFile
