#pragma once

#include "scheme/CSchHighLights.h"
#include "scheme/SchModelTypes.h"
#include "scheme/TSchItemGroups.h"
#include "scheme/TSchItemIndex.h"
#include "scheme/TSchMadeItems.h"
#include "scheme/document/TSchDocument.h"
#include "scheme/items/CSchZironBaseItem.h"

#include <QGraphicsScene>
#include <QSet>
#include <QTimer>

#include <memory>
#include <vector>

class CSchStyleOfScheme;
class CSchModelMarkItem;
class CSchModelPodpisItem;
struct Mark_struct;
class CSchModelTempEquipItem;
struct TempEquip_struct;

/// The scene of one scheme: it owns the items made from a converted scheme document, finds them by
/// element id (level 1) and equipment id (level 2) in constant time, and carries what the plug-in
/// writes into them: display parameters, properties and selection styles. It also owns the scheme's
/// style, detail levels and pages, and the lists that search, topology and temporary equipment read.
/// The scene rectangle is the shown page; items of other pages and hidden levels are not shown.
class CSchModel : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit CSchModel(QObject* parent = nullptr);
    ~CSchModel() override;

    /// Opens a converted scheme; an unreadable file leaves an empty picture and gives false. The symbol
    /// library at `symbolLibraryPath` is read first when it exists.
    bool openScheme(const QString& fileName);
    /// Opens a converted scheme read elsewhere, the symbol library first as for a file, with those of
    /// its items that were made already.
    void openScheme(const TSchDocument& document, TSchMadeItems made = {});
    /// Shows a document already read.
    void openDocument(const TSchDocument& document, TSchMadeItems made = {});
    void clearScheme();

    /// The display factor the plug-in gives: 96 over the screen's logical DPI, plus a little. Fonts are
    /// sized in scene units, so the picture itself does not depend on it.
    float dpiFactor = 1.0f;
    QString symbolLibraryPath;
    CSchStyleOfScheme* getStyleOfScheme() const { return m_style.get(); }
    /// Redraws every item after its style was changed in place.
    void styleChanged();

    int getNumberOfItems() const { return int(m_items.size()); }
    CSchZironBaseItem* getItemByIndex(int index) const;
    /// The n-th item (from 1) of an element id (level 1) or an equipment id (level 2). Equipment drawn
    /// inside a composite is answered by the composite after the items that draw it directly.
    CSchZironBaseItem* getZironItemFromId(int id, int level, int n = 1) const;

    /// While false, changed items wait and are repainted together when it turns true again.
    void setUpdateItems(bool on);
    bool isUpdateItems() const { return m_updateItems; }
    void deferUpdate(CSchZironBaseItem* item);
    /// Counts items that are to be repainted, until the views next catch up with the changes.
    void countChanged(int items);
    /// Whether a view of the model may show part of the item. An item out of every view's sight needs
    /// no repaint when it changes: whatever comes into a view is painted there afresh. A view that is
    /// no scheme view, which tells nothing of its moves, sees everything.
    bool isInSight(const QGraphicsItem& item);
    /// A scheme view moved, scaled, resized, appeared or went: what the views show is measured again.
    void sightChanged() { m_sightKnown = false; }
    /// Blinking styles are bold in the on phase and thin in the other.
    bool blinkPhase() const { return m_blinkOn; }

    int getNumberOfPages() const { return int(m_pages.size()); }
    int getShownPage() const { return m_shownPage; }
    /// Shows only that page; the scene rectangle becomes the page.
    void showPage(int page);
    double getPageWidth(int page) const;
    double getPageHeight(int page) const;
    QColor getPageBackGroundColor(int page) const;

    /// The background now shown; every selector answers with it.
    QColor getBackGroundColor(int selector) const;
    /// With `adaptTexts` the texts and captions also change colour where the new background would
    /// swallow them.
    void setBackGroundColor(const QColor& color, bool adaptTexts);
    /// The scale the view shows the scheme at; the picture is exported at it.
    float getCurrentScale() const { return m_scale; }
    void setCurrentScale(float scale) { m_scale = scale; }
    /// The shown page as an image at the current scale.
    bool saveAsImage(const QString& fileName, const char* format);

    /// Parameters of every item with that id at that level; false when none takes the slot.
    bool setParam(int id, int level, int slot, int value);
    bool setParam(int id, int level, int slot, float value, int decimals);
    bool setParam(int id, int level, int slot, const QString& text);
    bool propSet(int id, int level, const QString& name, const QString& text);
    QString propGet(int id, int level, const QString& name) const;

    /// Adds or removes one selection style; a name no style file defines gets a plain look.
    bool setSelectionStyle(CSchZironBaseItem* item, const QString& name, bool on);
    void clearAllSelectionStyle(int id, int level) { wearSelectionStyles(id, level, 0); }
    /// The first item holding the id wears exactly the styles of these bits of the style table, and the
    /// others none. Only what changes is taken off or put on, so an item that keeps its styles is not
    /// drawn again.
    void wearSelectionStyles(int id, int level, quint64 styles);
    CSchHighLights* getHighLights() { return &m_highLights; }

    /// The captions that name an element, and the colour and text the binding gives them.
    QVector<CSchModelPodpisItem*> getCaptions(int id) const { return m_captions.value(id); }
    bool setCaptionColor(int id, const QColor& color);
    bool setCaptionText(int id, const QString& text);

    /// The model's own records; callers write `visible` and hand the list back.
    QList<DETAIL_LEVEL_struct*> getDetailLevels() const;
    void setDetailLevelsVisibility(const QList<DETAIL_LEVEL_struct*>& levels);

    /// The selected elements; marks and temporary items only `withMarks`.
    QList<CSchZironBaseItem*> getZironSelectedItemsList(bool withMarks) const;
    void setAllUnselected();

    /// Every element with an id, by element id.
    int getNumberOfSortedItems() const { return int(m_sorted.size()); }
    const SCH_SORTED_OBJECT_INF* getSortedObjectByIndex(int index) const;
    /// Selects the element of that id (level 1, else level 2) and frames it in the colour when
    /// `select`; `point` gets its centre in the scene.
    bool findObjectOnScheme(const QString& idText, const QColor& color, QPointF& point, bool select);
    /// The readable type of the item of an equipment id; empty when there is none.
    QString getObjectTypeByRTID(int equipmentId) const;

    /// Every equipment id with its nodes, by equipment id.
    int getNumberOfRTID() const { return int(m_rtids.size()); }
    const SCH_SORTED_RTID_INF* getRTID_ByIndex(int index) const;
    /// The equipment ids with a terminal at a node; none for node 0.
    QList<int> getIndexRTID_ByNode_StreamReader(int node) const;
    /// One neighbour for each connected terminal, in terminal order, bound ones first; the first two
    /// are the item's sides a and b.
    QList<CSchZironBaseItem*> getZironItemFromConnectedObjects(CSchZironBaseItem* item) const;
    QStringList getDispNamesFromConnectedObjects(CSchZironBaseItem* item) const;

    /// Shows a composite's sub-scheme: the text of a converted document, with the symbol library of the
    /// main scheme. The view turns the picture by `rotation`; the scene stays unturned.
    bool openCompositeSchemeFromString(const QString& text, const QString& stylePath, int rotation);
    /// The turn the sub-scheme is shown at.
    int getCompositeRotation() const { return m_compositeRotation; }

    /// The sub-scheme of a composite item and its name; false for any other item.
    bool getCompositeScheme(CSchZironBaseItem* item, QString& text, QString& name, bool withName) const;
    bool getCompositeTP_Scheme(CSchZironBaseItem* item, QString& text, QString& name, bool withName) const;
    /// Set on a model that shows a composite's sub-scheme.
    bool compositeModel = false;

    /// Places the mark of the record's key, or gives the mark already placed with that key the record's
    /// look and place, keeping its item. The model keeps a copy of its own.
    void setMark(const Mark_struct* mark);
    /// The model's record of a placed mark, its `item` set; null when no mark has that key.
    Mark_struct* getMarkByKeyLink(const QString& key) const;
    /// Takes the mark off the scheme; its item and record go.
    void deleteMark(Mark_struct* mark);
    int getNumberOfMarks() const { return int(m_marks.size()); }

    // Temporary equipment: one item for each key, made from the records the plug-in hands over.
    /// Draws a copy of the record at its terminals, in place of an element of the same key; false when
    /// its equipment has no item here or a terminal no neighbour. `mode` 1 is the one mode.
    bool setTempEquip(const TempEquip_struct* record, int mode);
    CSchModelTempEquipItem* getTempEquipFromKeyLink(const QString& keyLink) const;
    /// Removes the item; nothing for an item that is not a temporary element of this model.
    void removeTempEquip(CSchZironBaseItem* item);
    void removeAllTempEquip();
    /// The temporary items set at the record's equipment and terminal, the record's own included.
    QList<CSchModelTempEquipItem*> getNumberInPlace(const TempEquip_struct* record) const;
    QList<CSchModelTempEquipItem*> getTempEquipItems() const;
    /// The item that draws an equipment with its terminals, where values and texts of it are drawn too;
    /// null when none has nodes.
    CSchZironBaseItem* getEquipmentItem(int equipmentId) const;

signals:
    void signalOpenSchemeProgress(int percent);
    void signalAddZironBaseItem(CSchZironBaseItem* item);
    void signalRemoveZironBaseItem(CSchZironBaseItem* item);
    /// So many items changed at once that a view had better repaint whole than merge their rectangles.
    void signalManyItemsChanged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    /// Empty for a level other than 1 or 2.
    TSchItemIndex::Items holders(int id, int level) const;
    void addToIndex(CSchZironBaseItem* item);
    void buildLists();
    void colourWindings();
    void applyVisibility();
    void updateBlinking();
    /// Measures what the views show, once until a view moves.
    void measureSight();
    void blink();
    void deleteMarks();

    std::unique_ptr<CSchStyleOfScheme> m_style;
    CSchHighLights m_highLights;
    std::vector<CSchZironBaseItem*> m_items;
    TSchItemGroups m_groups{*this};
    /// Ids to the items that draw them, in drawing order; at level 2 composites come last.
    TSchItemIndex m_byId[2];
    QHash<int, QVector<CSchModelPodpisItem*>> m_captions;
    /// Display names follow the binding, so entries are refreshed as they are read.
    mutable std::vector<SCH_SORTED_OBJECT_INF> m_sorted;
    std::vector<SCH_SORTED_RTID_INF> m_rtids;
    QHash<int, QList<int>> m_atNode;
    std::vector<std::unique_ptr<DETAIL_LEVEL_struct>> m_levels;
    QVector<TSchPage> m_pages;
    int m_shownPage = 0;
    QColor m_background;
    float m_scale = 1.0f;
    bool m_updateItems = true;
    QSet<CSchZironBaseItem*> m_deferred;
    /// So many items wait that the views are repainted whole: which ones is no longer kept, only how
    /// many changes came.
    int m_deferredMany = 0;
    /// Items changed since the views last caught up.
    int m_changedItems = 0;
    /// What the views show, in scene coordinates, as last measured; measured again in each pass of the
    /// event loop that changes items, and whenever a view moves.
    std::vector<QRectF> m_sight;
    bool m_sightKnown = false;
    bool m_sightAll = false;
    QTimer m_blinkTimer;
    bool m_blinkOn = true;
    int m_compositeRotation = 0;
    /// Marks by key; each has an element id of its own, counted down from the top of the id range.
    QHash<QString, CSchModelMarkItem*> m_marks;
    int m_lastMarkId = 0x10000000;
    QHash<QString, CSchModelTempEquipItem*> m_tempEquip;
    /// Level-1 ids of temporary items count down from below those of the marks, where no element's
    /// id reaches.
    int m_nextTempId = SchMaxId - 0x1000000;
};
