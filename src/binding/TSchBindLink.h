#pragma once

#include "binding/TSchBindObject.h"

#include <QString>

class TSchBindSde;

/// One hyperlink that an element offers in its menu: a file, a module or a function, with its
/// parameters. The binding owns it.
class TSchBindLink : public TSchBindObject
{
public:
    void LoadAttributes(const TBindElement& element) override;
    int ObjType() const override { return SchBindKind::Link; }

    QString text;
    QString type;
    QString resource;
    QString param;
    TSchBindSde* sde = nullptr;
};
