#pragma once

#include "binding/TSchBindObject.h"

#include <QString>
#include <QVector>

class TSchBindLink;
class TSchBindTech;
struct NUCalcNameDef;

/// One bound graphic element of the scheme, addressed by the RTID of its item. It points to its
/// equipment objects and hyperlinks; the binding owns them all.
class TSchBindSde : public TSchBindObject
{
public:
    void LoadAttributes(const TBindElement& element) override;
    int ObjType() const override { return SchBindKind::Sde; }

    qint32 rtid = 0; ///< Never 0 in a kept element.
    QString onhint;  ///< Procedure names.
    QString onclick;
    bool visible = true; ///< Hidden elements stay hidden when the scheme is shown.
    /// One of its measurements drives a group property; only some symbols can show one.
    bool hasGroup = false;
    /// The round of the binding's changed elements that it was last queued in; 0 none.
    quint64 queuedRound = 0;
    NUCalcNameDef* onhintHandler = nullptr;
    NUCalcNameDef* onclickHandler = nullptr;
    QVector<TSchBindTech*> techs; ///< In file order.
    QVector<TSchBindLink*> links; ///< In file order.
};
