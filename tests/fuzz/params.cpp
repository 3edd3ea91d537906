// Parameter strings as hosts, commands, marks and saved settings hand them over,
// "FILE=a.xsde_,scale=150": whatever the text, what is read is written back so that it reads the
// same again, and lists nested in a value, as the saved detail levels and a mark's places are, come
// back whole.

#include "client/CStringParams.h"
#include "fuzz/FuzzInput.h"
#include "scheme/SchModelTypes.h"
#include "viewer/controls/TSchDetailLevels.h"
#include "viewer/marks/TSchMarks.h"

#include <QSet>

#include <cmath>

namespace {

/// Detail levels whose codes are the lines of the text: a code may hold anything but the "=" that
/// ends a key, and is given once.
std::vector<DETAIL_LEVEL_struct> levelsOf(const QString& text, uint8_t shown)
{
    std::vector<DETAIL_LEVEL_struct> levels;
    QSet<QString> codes;
    for (const QString& code : text.split(u'\n')) {
        if (levels.size() == 8 || code.contains(u'=') || codes.contains(code.toCaseFolded()))
            continue;
        codes.insert(code.toCaseFolded());
        levels.push_back({QString(), code, bool(shown >> levels.size() & 1)});
    }
    return levels;
}

QList<DETAIL_LEVEL_struct*> pointers(std::vector<DETAIL_LEVEL_struct>& levels)
{
    QList<DETAIL_LEVEL_struct*> list;
    for (DETAIL_LEVEL_struct& level : levels)
        list.append(&level);
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QChar separator = QLatin1Char(char(data[0] & 1 ? ';' : ','));
    const QString text = QString::fromUtf8(fuzzBytes(data + 1, size - 1));
    const CStringParams params(text, separator);
    const QString written = params.getParams(separator);
    const CStringParams again(written, separator);
    const QStringList keys = params.getKeys();
    fuzzExpect(again.getKeys() == keys, "the keys read back in their order");
    for (const QString& key : keys)
        fuzzExpect(again.getValue(key) == params.getValue(key), "every value reads back whole");
    fuzzExpect(again.getParams(separator) == written, "what is written once is written so again");

    const QString scheme = QStringLiteral("ps-severnaya.xsde_");
    if (const auto place = TSchMarks::placeOf(text, scheme)) {
        fuzzExpect(std::isfinite(place->x) && std::isfinite(place->y) && place->quarters >= 0
                       && place->quarters < 4,
                   "a mark's place is one that the scheme can draw");
        const auto again = TSchMarks::placeOf(TSchMarks::withPlace(text, scheme, *place), scheme);
        fuzzExpect(again && again->step == place->step && again->quarters == place->quarters,
                   "a mark's place is written back as it was read");
    }

    std::vector<DETAIL_LEVEL_struct> levels = levelsOf(text, data[0]);
    const QString saved = detailLevelsText(pointers(levels));
    std::vector<DETAIL_LEVEL_struct> restored = levels;
    for (DETAIL_LEVEL_struct& level : restored)
        level.visible = !level.visible;
    fuzzExpect(applyDetailLevels(saved, pointers(restored)) == int(levels.size()),
               "every saved level is applied");
    for (std::size_t i = 0; i < levels.size(); ++i)
        fuzzExpect(restored[i].visible == levels[i].visible, "a saved level comes back as it was");
    return 0;
}
