#pragma once

#include "scheme/document/TSchDocument.h"

#include <QByteArray>

#include <functional>

/// Writes the text of a converted scheme file straight into one string, byte for byte as Qt's XML
/// stream writer wrote it with an indent of one space: the stream writer escaped every value into a
/// string of its own and printed every number into another, which was most of what converting a scheme
/// took after reading it. The text leaves in pieces of about a megabyte as UTF-8, so that a large scheme
/// is never held as a whole text.
class TSchDocumentWriter
{
public:
    /// Stops at the first piece that `put` refuses.
    static bool write(const TSchDocument& document, const std::function<bool(const QByteArray& piece)>& put);
    /// The number that reading the text written for `value` gives back.
    static double settled(double value);
};
