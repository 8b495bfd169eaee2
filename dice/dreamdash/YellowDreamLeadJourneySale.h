#pragma once
// The dream dash dice sale: three paid packs of dice with boosters on top (products
// 20 to 22, bought by sending codes 70 to 72). The purchase pass delivers a paid
// pack (InventionDreamDashHappenSaleComplete::deliver). Opened from the board, the
// league map, and by the board when a move ends without dice.
#include "core/PopupKit.h"

class YellowDreamLeadJourneySale : public PopupLayer {
public:
    static constexpr int kLayoutEntry = 2520;
    static constexpr int kTagClose = 4;
    // The purchase code of pack 0..2 is kFirstCode + pack.
    static constexpr int kFirstCode = 70;

    static YellowDreamLeadJourneySale* create() { return engine::createObject<YellowDreamLeadJourneySale>(); }
    bool init() override;
    const char* typeName() const override { return "YellowDreamLeadJourneySale"; }

protected:
    void onButton(engine::Node* button) override;
};
