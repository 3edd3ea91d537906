#pragma once

#include <QStyleOptionGraphicsItem>
#include <QTransform>

#include <cmath>

/// The scale that a painter's transform draws at, as `QStyleOptionGraphicsItem::levelOfDetailFromTransform`
/// gives it, without mapping two lines for a transform that only moves or scales: every item asks for it
/// in every frame, and a view's transform is nothing else.
inline double levelOfDetail(const QTransform& transform)
{
    switch (transform.type()) {
    case QTransform::TxNone:
    case QTransform::TxTranslate:
        return 1;
    case QTransform::TxScale:
        return std::sqrt(std::abs(transform.m11()) * std::abs(transform.m22()));
    default:
        return QStyleOptionGraphicsItem::levelOfDetailFromTransform(transform);
    }
}
