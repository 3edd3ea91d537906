#pragma once

#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/items/TSchSymbolGeometry.h"

/// A switching device or a ground disconnector: its symbol in the position and trolley position the
/// binding reported. A bound device shows an unknown position until it is told one, and an unbound one
/// the position its drawing gives, if any, so that the picture never claims a state nobody measured.
class CSchModelObjKAItem : public CSchZironBaseItem
{
public:
    explicit CSchModelObjKAItem(const TSchElement& element);

    TSchSymbolKind getSymbolKind() const { return m_kind; }
    TSchSwitchPosition getPosition() const { return m_position; }
    TSchTrolley getTrolley() const { return m_trolley; }
    bool isWithdrawable() const { return TSchSymbolGeometry::isWithdrawable(m_kind); }

    void setBound(bool bound) override;
    bool setParam(int slot, int value) override;

protected:
    void paintSymbol(QPainter* painter, bool detailed) override;

private:
    void setState(TSchSwitchPosition position, TSchTrolley trolley);

    TSchSymbolKind m_kind;
    TSchSwitchPosition m_position = TSchSwitchPosition::Unknown;
    TSchTrolley m_trolley = TSchTrolley::Normal;
    bool m_told = false;
    const TSchSymbolPaths* m_paths = nullptr;
};

/// Turns a position value into a position: 0 open, 1 closed, anything else unknown.
TSchSwitchPosition switchPositionOf(int value);
