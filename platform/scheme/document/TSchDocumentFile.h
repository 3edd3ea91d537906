#pragma once

#include "data/TResult.h"
#include "scheme/document/TSchDocument.h"

#include <QByteArray>
#include <QString>

#include <functional>

/// Bounds past which a scheme is taken for damaged rather than large.
struct TSchLimits {
    static constexpr int elements = 1'000'000;
    static constexpr int points = 100'000; ///< of one conductor, and so the nodes of one line
    static constexpr int pages = 100;
    static constexpr int levels = 256;
    static constexpr int textLength = 100'000;
    static constexpr int depth = 4; ///< of sub-schemes inside sub-schemes
    static constexpr double coordinate = 1e7;
    static constexpr double size = 1e6;
    static constexpr double fontSize = 1000;
    static constexpr double voltage = 2000;
};

/// The converted scheme file: UTF-8 XML under a `Ziron_Document` root that carries the format
/// version. The plug-in appends `Ziron_ConvertTerminals` elements to it, which reading skips.
class TSchDocumentFile
{
public:
    /// A file as our writer makes it is read by a pass of our own over the bytes, many times faster, and
    /// its elements on up to `threads` threads; any other, every damaged one among them, by the toolkit's
    /// reader, so that both give one document and one error.
    static TResult<TSchDocument> read(const QByteArray& text, int threads = 1);
    /// The same through the toolkit's reader alone.
    static TResult<TSchDocument> readWithToolkit(const QByteArray& text);
    /// A missing or unreadable file fails like a damaged one; the error names the file and line.
    static TResult<TSchDocument> readFile(const QString& path, int threads = 1);
    static QByteArray write(const TSchDocument& document);
    /// The same text in pieces of about a megabyte, each handed to `put` as it is made, so that a large
    /// scheme is never held as a whole text; stops at the first piece that `put` refuses.
    static bool write(const TSchDocument& document, const std::function<bool(const QByteArray& piece)>& put);
    /// Makes a document built in memory the one that reading it back after `write` gives: numbers and
    /// colours as their text gives them back, one copy of each level code, and the index built.
    static void settle(TSchDocument& document);
    /// The version on the root of a converted file; 0 when the file is missing or not one.
    /// Reads only the first element, so it is cheap enough for every opening.
    static int version(const QString& path);
};
