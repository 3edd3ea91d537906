// Scheme style and symbol library files as a site keeps them: a file that cannot be read changes
// nothing, and one that can leaves a style that every item paints with, wearing every selection
// style at once.

#include "fuzz/FuzzApplication.h"
#include "fuzz/FuzzInput.h"
#include "scheme/CSchModel.h"
#include "scheme/CSchStyleOfScheme.h"
#include "scheme/TSchSampleScheme.h"
#include "scheme/items/CSchZironBaseItem.h"

#include <QFile>

namespace {

QString styleFile()
{
    // Static, so the runs of one process share a single folder and write over the same file in it.
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("fuzz.zstyle"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(styleFile());
    // Truncation drops the previous input; without it a shorter input would keep the tail of a
    // longer one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    // Closing flushes the buffered bytes, which load() then reads through the file's name.
    file.close();

    CSchStyleOfScheme style;
    const CSchStyleOfScheme before = style;
    if (!style.load(file.fileName()))
        fuzzExpect(style.background == before.background
                       && style.voltageLevels().size() == before.voltageLevels().size(),
                   "an unreadable style changes nothing");
    for (const double kv : {0.0, 0.4, 10.0, 110.0, 1150.0})
        fuzzExpect(style.voltageColor(kv).isValid(), "every voltage has a colour");

    // The count is held against the copy taken before load(), so a refused library also shows
    // whether the style file had changed the selection styles.
    if (!style.loadLibrary(file.fileName()))
        fuzzExpect(style.selectionCount() == before.selectionCount(),
                   "an unreadable library changes nothing");
    fuzzExpect(style.selectionCount() <= CSchStyleOfScheme::maxSelectionStyles,
               "selection styles fit the items' bits");
    // If styles 0 and 2 shared a name, the lookup would give one index for both and the check
    // would fail for the other.
    for (int i = 0; i < style.selectionCount(); ++i)
        fuzzExpect(style.selectionIndex(style.selectionLook(i).name) == i, "a selection style is named once");

    // Built once and kept until the process ends, so whatever one input leaves on its items would
    // reach the next.
    static CSchModel* const model = [] {
        auto* made = new CSchModel;
        made->openDocument(sampleScheme());
        return made;
    }();
    *model->getStyleOfScheme() = style;
    // The style is replaced through a pointer; the model is told of it before its items take
    // selection styles by their new names.
    model->styleChanged();
    for (int i = 0; i < model->getNumberOfItems(); ++i)
        for (int s = 0; s < style.selectionCount(); ++s)
            model->setSelectionStyle(model->getItemByIndex(i), style.selectionLook(s).name, true);
    renderScene(*model, model->sceneRect(), 0.5);
    // Taken off while the style still knows these names, so that the next input starts with bare
    // items.
    for (int i = 0; i < model->getNumberOfItems(); ++i)
        for (int s = 0; s < style.selectionCount(); ++s)
            model->setSelectionStyle(model->getItemByIndex(i), style.selectionLook(s).name, false);
    return 0;
}
