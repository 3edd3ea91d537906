#pragma once

#include "data/TResult.h"
#include "scheme/document/TSchDocument.h"

#include <QIODevice>
#include <QVector>

#include <functional>
#include <map>
#include <memory>

/// A drawing read from a source scheme, before its nodes are known.
struct TSchSourceDrawing {
    TSchDocument document;
    QVector<qint64> lines; ///< the source line of each element
    /// The sub-schemes of composites, by the index of the composite element.
    std::map<int, std::unique_ptr<TSchSourceDrawing>> subSchemes;
};

/// Reads the drawing vocabulary of a source scheme (`*.xsde`) and checks it. The binding
/// elements in it give the drawing its ids and are otherwise left to the binding reader.
/// Elements that the file leaves without ids get ids above the largest one it uses.
class TSchSourceReader
{
public:
    using Progress = std::function<void(qint64 position)>;

    /// A source that is plain well-formed XML in UTF-8 is read by a pass of our own over its bytes, many
    /// times faster; any other, every damaged one among them, by the toolkit's reader, so that both give
    /// one drawing, with its lines, and one error.
    static TResult<std::unique_ptr<TSchSourceDrawing>> read(QIODevice& device, const Progress& progress = {});
    /// The same through the toolkit's reader alone.
    static TResult<std::unique_ptr<TSchSourceDrawing>> readWithToolkit(QIODevice& device,
                                                                       const Progress& progress = {});
};
