#pragma once

#include "binding/TSchBindObject.h"

#include <QString>

/// The source of calculator procedures that a scheme carries. The binding owns it.
class TSchBindScript : public TSchBindObject
{
public:
    /// Takes the one token after the start element: its text, or a CDATA section that follows directly.
    void LoadAttributes(const TBindElement& element) override;
    int ObjType() const override { return SchBindKind::Script; }

    QString source;
};
