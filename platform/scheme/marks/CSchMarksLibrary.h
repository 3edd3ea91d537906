#pragma once

#include "scheme/marks/Mark_struct.h"

#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

/// The catalogue of marks that may be set on one equipment object, in groups, and the poster library
/// they are drawn from. It owns copies of the records it is given; the pointers it hands out stay valid
/// until it is emptied, and their holders may complete them.
class CSchMarksLibrary
{
public:
    CSchMarksLibrary();
    ~CSchMarksLibrary();
    CSchMarksLibrary(const CSchMarksLibrary&) = delete;
    CSchMarksLibrary& operator=(const CSchMarksLibrary&) = delete;

    /// 1 when a group of that key is added; 0 for an empty key or one already there.
    int addGroup(const QString& key, const QString& caption);
    /// Copies the record into the group of its `groupKey`: 1 when added, 0 for a null record or a group
    /// that was never added.
    int addMark(const Mark_struct* mark);
    void clear();

    /// The groups in the order they were added, each by the text a list shows: its caption, or its key
    /// when the caption is empty or an earlier group shows the same text.
    QStringList getListOfGroups() const;
    int getNumberOfMarksInGroup(const QString& group) const;
    /// Null outside the group's range.
    Mark_struct* getMarkByIndex(const QString& group, int index) const;
    /// The first mark of that caption, in group order.
    Mark_struct* getMarkByCaption(const QString& caption) const;

    /// The poster library's folder, ending in "/".
    QString postersPath;

    /// The path of a poster named relative to the posters folder; sub-folders are allowed. Empty for an
    /// empty name and for one that leads outside the folder, which thus reads as no poster at all.
    static QString posterFile(const QString& postersFolder, const QString& name);
    /// The poster read as its file says, turned upright; a null image when it cannot be read.
    static QImage readPoster(const QString& path);

private:
    struct Group;
    const Group* findGroup(const QString& text) const;
    /// What the list shows for group `index`.
    QString groupText(std::size_t index) const;

    std::vector<std::unique_ptr<Group>> groups;
};
