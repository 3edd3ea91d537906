#pragma once

#include <functional>

class QByteArray;
class QIODevice;
class QXmlStreamReader;
class TSchBind;
struct TBindElement;

// Reading the binding elements of a scheme file. The file is the whole scheme, drawing and all, of which
// the binding takes a few elements; stored schemes are plain well-formed XML in UTF-8.
namespace SchBindFile {

using TTake = std::function<void(const TBindElement&)>;

/// Hands every element of the file that the binding reads to `take`, as the toolkit's XML reader finds
/// them. A file that breaks off hands on the elements before the break. A file that is plain well-formed
/// XML in UTF-8, which stored schemes are, is read by a pass of its own over the bytes, many times
/// faster; any other, every damaged one among them, goes to the toolkit's reader, so that both give one
/// binding.
void read(const QByteArray& bytes, const TTake& take);
/// The same through the toolkit's reader alone.
void readWithToolkit(const QByteArray& bytes, const TTake& take);
void readWithToolkit(QIODevice& file, const TTake& take);
void readWithToolkit(QXmlStreamReader& reader, const TTake& take);
/// Hands them to the binding.
void read(const QByteArray& bytes, TSchBind& bind);

} // namespace SchBindFile
