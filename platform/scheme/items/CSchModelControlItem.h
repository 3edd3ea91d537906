#pragma once

#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/items/TSchSymbolGeometry.h"

/// A control element: a key on the scheme that shows a controlled signal's state (0 off, 1 on,
/// 2 not yet known) and marks where remote control may be offered.
class CSchModelControlItem : public CSchZironBaseItem
{
public:
    explicit CSchModelControlItem(const TSchElement& element);

    /// The element offers remote control.
    bool getControlFlag() const { return m_control; }
    void setControlFlag(bool control) { m_control = control; }
    TSchSwitchPosition getPosition() const { return m_position; }

    bool setParam(int slot, int value) override;

protected:
    void paintSymbol(QPainter* painter, bool detailed) override;

private:
    TSchSwitchPosition m_position = TSchSwitchPosition::Unknown;
    bool m_control = true;
};
