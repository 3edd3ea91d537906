/*
 * Holds marks in groups and finds them again by the text shown for a group, by position or by
 * caption. Groups and marks are filed by key, so a group has to be added before its marks, while
 * the count and index lookups take the shown text from `getListOfGroups`. The poster functions
 * keep no state.
 */
#include "scheme/marks/CSchMarksLibrary.h"

#include "data/Files.h"

#include <QImageReader>

struct CSchMarksLibrary::Group {
    QString key;
    QString caption;
    std::vector<std::unique_ptr<Mark_struct>> marks;
};

// Defined here, where `Group` is complete, because destroying the owned groups needs its full
// type.
CSchMarksLibrary::CSchMarksLibrary() = default;
CSchMarksLibrary::~CSchMarksLibrary() = default;

int CSchMarksLibrary::addGroup(const QString& key, const QString& caption)
{
    if (key.isEmpty())
        return 0;
    for (const auto& group : groups)
        if (group->key == key)
            return 0;
    groups.push_back(std::make_unique<Group>(Group{key, caption, {}}));
    return 1;
}

int CSchMarksLibrary::addMark(const Mark_struct* mark)
{
    if (!mark)
        return 0;
    for (const auto& group : groups)
        if (group->key == mark->groupKey) {
            // Each copy has its own allocation, so pointers already handed out survive the growth
            // of the vector.
            group->marks.push_back(std::make_unique<Mark_struct>(*mark));
            return 1;
        }
    return 0;
}

void CSchMarksLibrary::clear()
{
    groups.clear();
}

QString CSchMarksLibrary::groupText(std::size_t index) const
{
    const Group& group = *groups[index];
    if (group.caption.isEmpty())
        return group.key;
    // Compares with what earlier groups show, not with their captions. Keys a, b and c that share
    // the caption X are shown as X, b and c.
    for (std::size_t earlier = 0; earlier < index; ++earlier)
        if (groupText(earlier) == group.caption)
            return group.key;
    return group.caption;
}

QStringList CSchMarksLibrary::getListOfGroups() const
{
    QStringList texts;
    for (std::size_t i = 0; i < groups.size(); ++i)
        texts << groupText(i);
    return texts;
}

const CSchMarksLibrary::Group* CSchMarksLibrary::findGroup(const QString& text) const
{
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groupText(i) == text)
            return groups[i].get();
    return nullptr;
}

int CSchMarksLibrary::getNumberOfMarksInGroup(const QString& group) const
{
    const Group* found = findGroup(group);
    return found ? int(found->marks.size()) : 0;
}

Mark_struct* CSchMarksLibrary::getMarkByIndex(const QString& group, int index) const
{
    const Group* found = findGroup(group);
    if (!found || index < 0 || index >= int(found->marks.size()))
        return nullptr;
    return found->marks[std::size_t(index)].get();
}

Mark_struct* CSchMarksLibrary::getMarkByCaption(const QString& caption) const
{
    for (const auto& group : groups)
        for (const auto& mark : group->marks)
            if (mark->caption == caption)
                return mark.get();
    return nullptr;
}

QString CSchMarksLibrary::posterFile(const QString& postersFolder, const QString& name)
{
    return pathInside(postersFolder, name).value_or(QString());
}

QImage CSchMarksLibrary::readPoster(const QString& path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    // Takes effect during `read`, so it has to be set first.
    reader.setAutoTransform(true);
    return reader.read();
}
