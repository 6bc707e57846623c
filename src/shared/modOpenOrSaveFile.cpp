/*
 * Runs the open or save dialog through the dialog service and copies its answer to the caller's
 * arguments only after a file was chosen. Both public functions differ solely in the save switch
 * they pass to show.
 */
#include "shared/modOpenOrSaveFile.h"

#include "shared/DialogService.h"

#include <QDir>

namespace modOpenOrSaveFile {

namespace {
constexpr int kHideReadOnly = 4;

bool show(bool save, QString& fileName, const QString& filter, int& filterIndex, const QString& defaultExtension,
          QVariant& flags)
{
    const QString folder = QDir::currentPath();
    FileDialogOptions options;
    options.filter = filter;
    options.filterIndex = filterIndex;
    options.fileName = fileName.left(255);
    options.defaultExt = defaultExtension;
    const QString chosen = save ? Dialogs().SaveFile(options) : Dialogs().OpenFile(options);
    // Restored before the cancel test, so a dialog that changes the working directory has no
    // lasting effect on relative paths, whether or not a file was chosen.
    QDir::setCurrent(folder);
    if (chosen.isEmpty())
        return false;
    fileName = chosen;
    filterIndex = options.filterIndex;
    flags = QVariant(flags.toInt() | kHideReadOnly);
    return true;
}
}  // namespace

bool ShowOpenFileDialog(QString& fileName, const QString& filter, int& filterIndex, const QString& defaultExtension,
                        QVariant& flags)
{
    return show(false, fileName, filter, filterIndex, defaultExtension, flags);
}

bool ShowSaveFileDialog(QString& fileName, const QString& filter, int& filterIndex, const QString& defaultExtension,
                        QVariant& flags)
{
    return show(true, fileName, filter, filterIndex, defaultExtension, flags);
}

}  // namespace modOpenOrSaveFile
