#pragma once

#include "viewer/hints/TSchHintContent.h"

class QDomElement;

/// Reads the server's hint XML of an element's equipment and measurements into the rows of a hint:
/// a row for each object that the scheme binds, its measurements with their values, flags and times
/// below it, and the place where it stands. It holds the content it fills for one reading.
class TSchObjectHint
{
public:
    TSchObjectHint(TSchHintContent& content, const TSchBind& bind, TSchHintContent::ObjectType objectType);

    /// Text that does not parse adds nothing.
    void read(const QByteArray& xml);

private:
    void addEquipment(const QDomElement& element);
    void addContainerLevel(const QDomElement& element);
    /// The containers and measurements under an object's row.
    void addChildren(const QDomElement& element, TSchHintRow& row);
    void addMeasurement(const QDomElement& element, TSchHintRow* parent);
    void addContainers(const QDomElement& element, TSchHintRow& row);
    /// The RTID of the equipment bound under this key, or 0 when the scheme binds none.
    int boundEquipment(const QString& keyLink) const;

    TSchHintContent& m_content;
    const TSchBind& m_bind;
    TSchHintContent::ObjectType m_objectType;
    /// Only the first place met in the whole hint is shown.
    bool m_containersShown = false;
};
