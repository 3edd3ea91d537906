#pragma once

#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

class CSchModel;
class CSchZironBaseItem;

/// The items that wear one selection style, in no fixed order. Deleting an item from the group takes
/// the style off the item.
class CSchHighLightGroup
{
public:
    CSchHighLightGroup(CSchModel* model, QString styleName) : m_model(model), m_name(std::move(styleName)) {}

    const QString& getName() const { return m_name; }
    int count() const { return int(m_items.size()); }
    CSchZironBaseItem* getItem(int index) const { return m_items.value(index); }
    bool contains(CSchZironBaseItem* item) const { return m_positions.contains(item); }
    /// Takes the style off the item at that index; the last item moves into its place.
    void deleteItemByIndex(int index);

private:
    friend class CSchHighLights;
    void add(CSchZironBaseItem* item);
    void remove(CSchZironBaseItem* item);
    void clear();

    CSchModel* m_model;
    QString m_name;
    QVector<CSchZironBaseItem*> m_items;
    QHash<CSchZironBaseItem*, int> m_positions;
};

/// The highlight groups of a model, one for each selection style worn by at least one item; the model
/// keeps them in step with the items' styles.
class CSchHighLights
{
public:
    explicit CSchHighLights(CSchModel* model) : m_model(model) {}

    /// The group of a style; an empty group for a style nobody wears.
    CSchHighLightGroup* getGroup(const QString& styleName);

    void add(const QString& styleName, CSchZironBaseItem* item) { getGroup(styleName)->add(item); }
    void remove(const QString& styleName, CSchZironBaseItem* item);
    /// Empties every group; pointers to groups stay valid for the model's life.
    void clear();

private:
    CSchModel* m_model;
    QHash<QString, std::shared_ptr<CSchHighLightGroup>> m_groups;
};
