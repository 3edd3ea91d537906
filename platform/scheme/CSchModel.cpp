/*
 * Holds a scheme as a graphics scene and finds its items by index or by identifier. The ways to
 * open a scheme all end in openDocument, which makes the items, indexes them, announces each one
 * and then shows the first page. clearScheme is the reverse and runs before each opening, so
 * nothing of the old scheme survives, even when the new one cannot be read. The model owns its
 * items through plain pointers and deletes them there.
 */
#include "scheme/CSchModel.h"

#include "scheme/CSchStyleOfScheme.h"
#include "scheme/TSchMadeItems.h"
#include "scheme/document/TSchDocumentFile.h"
#include "scheme/items/CSchModelPodpisItem.h"

#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

namespace {

/// Conductors lie under symbols, texts over them; within a layer the drawing's order holds.
double layerOf(TSchItemType type)
{
    switch (type) {
    case TSchItemType::Line:
        return 0;
    case TSchItemType::Bus:
        return 1;
    case TSchItemType::Text:
    case TSchItemType::Caption:
    case TSchItemType::Digital:
        return 3;
    default:
        return 2;
    }
}

/// The depth of the scene's index for a scheme of so many items. The toolkit's own choice splits the
/// scene until each part holds about one item: over a large scheme a whole frame then spends a quarter
/// of its time walking the parts. Parts of a few hundred items cost a frame at 100 % nothing it notices.
int indexDepth(int items)
{
    // Each level doubles the number of parts: 100000 items need depth 8, since 512 * 128 = 65536
    // is too few and 512 * 256 = 131072 is enough. Up to 16384 items the least depth of 5 applies.
    // The result is never 0, which Qt would take as leave to choose the depth itself.
    constexpr int itemsPerPart = 512;
    constexpr int leastDepth = 5;
    int depth = 0;
    while ((itemsPerPart << depth) < items)
        ++depth;
    return std::max(leastDepth, depth);
}

} // namespace

CSchModel::CSchModel(QObject* parent)
    : QGraphicsScene(parent), m_style(std::make_unique<CSchStyleOfScheme>()), m_highLights(this)
{
    // Lets item pointers travel as arguments of queued signals.
    qRegisterMetaType<CSchZironBaseItem*>();
    m_background = m_style->background;
    setBackgroundBrush(m_background);
    m_blinkTimer.setInterval(500);
    connect(&m_blinkTimer, &QTimer::timeout, this, &CSchModel::blink);
}

CSchModel::~CSchModel()
{
    // Items go before the lists and groups that point at them. Whoever listens may be half destroyed
    // already, when the model goes with its parent, so nobody hears of it.
    blockSignals(true);
    clearScheme();
}

bool CSchModel::openScheme(const QString& fileName)
{
    clearScheme();
    emit signalOpenSchemeProgress(0);
    const auto document = TSchDocumentFile::readFile(fileName);
    if (!document) {
        // Progress must reach 100 on failure too, or a listener would wait for an end that never
        // comes.
        emit signalOpenSchemeProgress(100);
        return false;
    }
    openScheme(*document);
    return true;
}

void CSchModel::openScheme(const TSchDocument& document, TSchMadeItems made)
{
    clearScheme();
    emit signalOpenSchemeProgress(0);
    if (!symbolLibraryPath.isEmpty() && QFileInfo::exists(symbolLibraryPath))
        m_style->loadLibrary(symbolLibraryPath);
    openDocument(document, std::move(made));
}

bool CSchModel::openCompositeSchemeFromString(const QString& text, const QString& stylePath, int rotation)
{
    clearScheme();
    // Set before the text is read, so it holds for the items made from it; it stays set when the
    // text turns out unreadable.
    compositeModel = true;
    m_compositeRotation = rotation;
    if (!stylePath.isEmpty() && QFileInfo::exists(stylePath))
        m_style->loadLibrary(stylePath);
    const auto document = TSchDocumentFile::read(text.toUtf8());
    if (!document)
        return false;
    openDocument(*document);
    return true;
}

void CSchModel::openDocument(const TSchDocument& document, TSchMadeItems made)
{
    clearScheme();
    m_pages = document.pages;
    // The level with code "0" is made visible whatever the document says about it.
    for (const TSchDetailLevel& level : document.levels)
        m_levels.push_back(std::make_unique<DETAIL_LEVEL_struct>(
            DETAIL_LEVEL_struct{level.name, level.code, level.visible || level.code == QLatin1String("0")}));
    m_items.reserve(size_t(document.elements.size()));
    const int count = int(document.elements.size());
    setBspTreeDepth(indexDepth(count));
    int reported = 0;
    for (int i = 0; i < count; ++i) {
        const TSchElement& element = document.elements[i];
        // Items made beforehand are taken by the element's position in the document; those that
        // were not are made here.
        std::unique_ptr<CSchZironBaseItem> ready = made.take(i);
        if (!ready)
            ready = TSchMadeItems::make(element);
        // An element that yields no item is skipped, so item indexes can fall behind element
        // indexes: if element 1 gives nothing, the item of element 2 has index 1.
        if (!ready)
            continue;
        CSchZironBaseItem* item = ready.release();
        item->setZValue(layerOf(element.type));
        m_groups.add(item);
        m_items.push_back(item);
        // Indexed before the signal, so a listener can already look the item up by its identifier.
        addToIndex(item);
        emit signalAddZironBaseItem(item);
        // Items take the first 90 percent, reported in steps of at least 10. With 200 elements the
        // first report comes at the 23rd, where 90 * 23 / 200 gives 10.
        if (const int percent = 90 * (i + 1) / count; percent >= reported + 10)
            emit signalOpenSchemeProgress(reported = percent);
    }
    buildLists();
    m_background = getPageBackGroundColor(0);
    setBackgroundBrush(m_background);
    showPage(0);
    emit signalOpenSchemeProgress(100);
}

void CSchModel::clearScheme()
{
    removeAllTempEquip();
    m_blinkTimer.stop();
    deleteMarks();
    // The groups, indexes and lists that point at items are emptied before the items are deleted
    // below.
    m_highLights.clear();
    m_deferred.clear();
    m_deferredMany = 0;
    m_byId[0].clear();
    m_byId[1].clear();
    m_captions.clear();
    m_sorted.clear();
    m_rtids.clear();
    m_atNode.clear();
    m_levels.clear();
    m_pages.clear();
    m_shownPage = 0;
    // The member is emptied first, so a listener that asks for items during the removal finds none
    // that is about to be deleted.
    auto items = std::exchange(m_items, {});
    for (CSchZironBaseItem* item : items) {
        // Sent while the item is still whole and in the scene. removeItem then gives ownership
        // back to the model, which deletes it.
        emit signalRemoveZironBaseItem(item);
        removeItem(item);
        delete item;
    }
    m_groups.clear();
    // A null rectangle returns the scene to Qt's own reckoning of its bounds from the items.
    setSceneRect(QRectF());
}

CSchZironBaseItem* CSchModel::getItemByIndex(int index) const
{
    // The sign is checked before the cast, since a negative index would become a huge unsigned
    // one.
    return index >= 0 && size_t(index) < m_items.size() ? m_items[size_t(index)] : nullptr;
}

void CSchModel::addToIndex(CSchZironBaseItem* item)
{
    if (item->getItemType() == int(TSchItemType::Caption)) {
        // A caption is filed under its owner's identifier and not its own, so lookups by
        // identifier do not return captions. The item type is what makes the static cast valid.
        if (auto* caption = static_cast<CSchModelPodpisItem*>(item); caption->getOwnerRTID())
            m_captions[caption->getOwnerRTID()].append(caption);
        return;
    }
    // An identifier of 0 means none and is not indexed. An item with both identifiers is found
    // through either.
    if (item->getRTID())
        m_byId[0].add(item->getRTID(), item);
    if (item->getRTID_Tech())
        m_byId[1].add(item->getRTID_Tech(), item);
}

TSchItemIndex::Items CSchModel::holders(int id, int level) const
{
    // Level 1 searches by RTID and level 2 by RTID_Tech; another level finds nothing.
    if (level != 1 && level != 2)
        return {};
    return m_byId[level - 1].items(id);
}

CSchZironBaseItem* CSchModel::getZironItemFromId(int id, int level, int n) const
{
    const auto found = holders(id, level);
    // Several items may share an identifier, and n counts them from 1: with two holders, n = 2
    // gives the second, while 0 and 3 give null.
    return n >= 1 && size_t(n) <= found.size() ? found[size_t(n - 1)] : nullptr;
}
