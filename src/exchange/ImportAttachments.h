#pragma once
// The attachment files an import brings. Each attachment row of the import database names its
// file; the exchange file holds it as the member "Attachments/<number>/<file name>". Both roads,
// the list's apply and purge and replace, take the files through here: the member is found
// whatever its letter case, as every member of the file is, and lands under the name its row
// gives it, so that the stored row finds its file on any file system.
#include "dictionary/DictionarySeams.h"

#include <QString>

namespace ziparchive {
class Reader;
}

namespace ImportAttachments {

// Unpacks the file of every attachment row of `import` into attachmentsFolder/<number>/<file
// name>. A row whose name is not a bare file name, or whose member the file lacks (or that comes
// without an archive), refuses the import: throws std::runtime_error saying which. An import
// database without attachment rows unpacks nothing.
void Stage(ziparchive::Reader* archive, const ConnectionPtr& import, const QString& attachmentsFolder);

}  // namespace ImportAttachments
