/*
 * Checks how drawn geometry turns into numbered connection nodes. Small drawings are written as
 * XML, read by TSchSourceReader and handed to TSchNodeResolver::resolve, which writes node numbers
 * into the elements and returns warnings and the next free number. A table of drawings pins down
 * which ends join, and a second test pins down the text of a warning. The source lines kept by the
 * reader travel with the document, since the warnings quote them.
 */
#include "scheme/document/TSchNodeResolver.h"
#include "scheme/document/TSchSourceReader.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Gives null after a recorded failure when the text cannot be read, so callers must check the
// pointer before using it.
std::unique_ptr<TSchSourceDrawing> drawingOf(const QByteArray& body)
{
    QByteArray text = "<drawing>\n<page width='1000' height='1000'>\n" + body + "\n</page>\n</drawing>\n";
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    auto drawing = TSchSourceReader::read(buffer);
    EXPECT_TRUE(drawing) << (drawing ? "" : drawing.error().toStdString());
    return drawing ? std::move(*drawing) : nullptr;
}

} // namespace

TEST(TSchNodeResolver, geometryBecomesNodes)
{
    // A 0 in nodes is a terminal joined to nothing. The number of warnings is not the number of
    // zeros: a loose wire end has a node and still warns, while the spare zeros of a transformer
    // do not.
    struct Case {
        const char* what;
        const char* body;
        QVector<QVector<int>> nodes; ///< of each element, in drawing order
        int warnings;
    };
    // Breaker terminals lie 20 above and below the centre. In the tolerance cases the ends are
    // about 0.85 apart (0.6 both ways) and join, while 1.5 apart they do not. In the last case the
    // diagonal wire runs along y = x + 1000, so the upper terminal (17001, 18001) lies on it, but
    // the terminal at y 101.6 misses the bus by 1.6. Its six warnings are one lower terminal for
    // each joined breaker, two ends of the diagonal wire and both terminals of the last breaker.
    const Case cases[] = {
        {"a wire ending on the middle of a bus joins it",
         "<bus points='0,100 400,100'/><wire points='200,100 200,180'/><symbol kind='breaker' x='200' "
         "y='200'/>",
         {{1}, {1, 1}, {1, 0}},
         1},
        {"touching ends share a node",
         "<symbol kind='breaker' x='0' y='0'/><symbol kind='disconnector' x='0' y='40'/>",
         {{0, 1}, {1, 0}},
         2},
        {"ends within the tolerance touch",
         "<symbol kind='breaker' x='0' y='0'/><symbol kind='disconnector' x='0.6' y='40.6'/>",
         {{0, 1}, {1, 0}},
         2},
        {"a gap beyond the tolerance connects nothing",
         "<symbol kind='breaker' x='0' y='0'/><symbol kind='disconnector' x='0' y='41.5'/>",
         {{0, 0}, {0, 0}},
         4},
        {"a transformer reports twice its terminals, the rest 0",
         "<wire points='100,0 100,65'/><symbol kind='transformer_power' x='100' y='100'/>"
         "<wire points='100,135 100,200'/>",
         {{1, 1}, {1, 2, 0, 0}, {2, 2}},
         2},
        {"wires that merely cross stay apart",
         "<wire points='0,50 100,50'/><wire points='50,0 50,100'/>",
         {{1, 1}, {2, 2}},
         4},
        {"a wire with corners is one node",
         "<symbol kind='load' x='0' y='15'/><wire points='0,0 0,-50 100,-50 100,0'/><symbol kind='load' "
         "x='100' "
         "y='15'/>",
         {{1}, {1, 1}, {1}},
         0},
        {"a line has its ends and its tapped corners",
         "<symbol kind='breaker' x='0' y='20'/><line kind='air_line' points='0,0 0,-100 100,-100 200,-100'/>"
         "<wire points='100,-100 100,-150'/><symbol kind='breaker' x='200' y='-80'/>",
         {{1, 0}, {1, 2, 3}, {2, 2}, {3, 0}},
         3},
        {"a turned symbol has its terminals turned",
         "<symbol kind='breaker' x='100' y='100' rotation='90'/><wire points='120,100 200,100'/>",
         {{1, 0}, {1, 1}},
         2},
        {"a three-winding transformer reaches each side",
         "<bus points='-100,0 100,0'/><symbol kind='transformer_3w' x='0' y='35'/>"
         "<bus points='-40,70 -20,70'/><bus points='20,70 40,70'/>",
         {{1}, {1, 2, 3, 0, 0, 0}, {2}, {3}},
         0},
        {"long buses and diagonal wires catch taps all along, and only within the tolerance",
         "<bus points='0,100 50000,100'/><wire points='31234.5,100 31234.5,180'/>"
         "<symbol kind='breaker' x='31234.5' y='200'/><wire points='0,1000 30000,31000'/>"
         "<symbol kind='breaker' x='17001' y='18021'/><symbol kind='breaker' x='45000' y='121.6'/>",
         {{1}, {1, 1}, {1, 0}, {2, 2}, {2, 0}, {0, 0}},
         6},
    };
    for (const Case& c : cases) {
        const auto drawing = drawingOf(c.body);
        ASSERT_TRUE(drawing) << c.what;
        // The numbers are written into the drawing's own elements, so they are collected only
        // after this call.
        const auto result = TSchNodeResolver::resolve(drawing->document, drawing->lines, 1);
        QVector<QVector<int>> nodes;
        for (const TSchElement& e : drawing->document.elements)
            nodes.append(e.nodes);
        EXPECT_EQ(nodes, c.nodes) << c.what;
        EXPECT_EQ(result.warnings.size(), c.warnings) << c.what << "\n"
                                                      << result.warnings.join('\n').toStdString();
    }
}

TEST(TSchNodeResolver, warningsNameTheLineAndTheTerminal)
{
    const auto drawing = drawingOf("<bus points='0,0 100,0'/>\n"
                                   "<symbol kind='breaker' x='50' y='20'>\n<sdeobject rtid='7'/>\n</symbol>");
    ASSERT_TRUE(drawing);
    const auto result = TSchNodeResolver::resolve(drawing->document, drawing->lines, 40);
    EXPECT_EQ(drawing->document.elements[1].nodes, (QVector<int>{40, 0}));
    // One node was given out, 40, so the next drawing could go on from 41.
    EXPECT_EQ(result.nextNode, 41);
    ASSERT_EQ(result.warnings.size(), 1);
    // The warning counts terminals from 1: its terminal 2 is the entry at index 1 above.
    EXPECT_EQ(result.warnings[0], "строка 4: breaker (id 7) вывод 2 ни с чем не соединён");
}
