#pragma once

#include "scheme/items/CSchModelTextItem.h"

/// A caption of an element: a text of its own, shown or hidden singly, in the caption font.
class CSchModelPodpisItem : public CSchModelTextItem
{
public:
    explicit CSchModelPodpisItem(const TSchElement& element)
        : CSchModelTextItem(element), m_owner(element.owner)
    {}

    /// The element id of the element it names.
    int getOwnerRTID() const { return m_owner; }

protected:
    QFont styleFont() const override;

private:
    int m_owner;
};
