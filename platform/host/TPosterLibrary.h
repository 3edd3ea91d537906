#pragma once

#include "data/TResult.h"

#include <QString>

/// The posters that marks are drawn with. The server keeps the site's library in its files; each
/// workstation draws from its own copy below its root folder, which it takes from the site when it
/// starts, since no viewer fetches posters.
namespace TPosterLibrary {

/// The library's folder below a site's or a workstation's root folder.
QString folderOf(const QString& root);

/// Copies every file below `from` to the same place below `to`, sub-folders included; a file that is
/// there with the same content is left alone. Nothing to copy when `from` does not exist.
TResult<> copy(const QString& from, const QString& to);

} // namespace TPosterLibrary
