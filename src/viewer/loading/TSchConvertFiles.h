#pragma once

#include <QString>

/// The three files of one scheme conversion, all in the folder of the fetched file: the file as fetched
/// (x.xsde_, read for the binding), the converter's source (x.xsde) and the converted scheme (x.xml).
/// The viewer and the video wall decide with it whether a converted scheme can be opened as it is.
struct TSchConvertFiles {
    /// `schemeDir` ends in "/".
    static TSchConvertFiles of(const QString& schemeDir, const QString& schemeFileName);

    /// The target was written by this converter's format from this very source, so converting again
    /// would give the same file. The fetched file must still be there, or the source may be stale.
    bool current() const;

    QString fetched;
    QString source;
    QString target;
};

/// The style and the symbol library that every scheme of the site shares, as the host fetches them into
/// its root directory; the viewer, its composite windows and the video wall open their schemes with them.
struct TSchStyleFiles {
    static TSchStyleFiles of(const QString& rootDir);

    QString style;
    QString symbols;
};
