#pragma once
// The reward of the watch-a-video coin offer, opened by the home scene once the
// offer's video has been watched: its claim and close buttons both close it and
// fly the 6000 coins into the coin counter, which grants them as they land.
#include "core/PopupKit.h"

class LayerWatchMedianMinkowskiComplete : public PopupLayer {
public:
    static constexpr int kCoins = 6000;
    // Built-in string table entries: the layout and the caption.
    static constexpr int kLayoutEntry = 538;
    static constexpr int kCaptionEntry = 547;
    static constexpr int kClaimButtonEntry = 319;
    static constexpr int kTagClaim = 0;

    static LayerWatchMedianMinkowskiComplete* create();
    bool init() override;
    const char* typeName() const override { return "LayerWatchMedianMinkowskiComplete"; }

protected:
    void onButton(engine::Node* button) override;
};
