#pragma once
// The watch-a-video coin offer of the home popup queue: from level 60 on, every
// 13th time the queue asks, it offers 6000 coins for a rewarded video. The play
// button asks for a video (purpose VIDEO_DOUBLE_REWARD) and leaves the offer open;
// the home scene swaps it for LayerWatchMedianMinkowskiComplete once the video has
// been watched. Closing it grants nothing and lets the queue go on.
//
// Key: "watchx2", how often the offer test has run from level 60 on.
#include "core/PopupKit.h"

class FunctionWorryargumentX2 : public PopupLayer {
public:
    static constexpr const char* kCountKey = "watchx2";
    static constexpr int kMinLevel = 60;
    static constexpr int kEvery = 13;
    // Built-in string table entries: the layout, its nodes, the offer's node name
    // on the home scene.
    static constexpr int kLayoutEntry = 528;
    static constexpr int kTextEntry = 395;
    static constexpr int kPlayButtonEntry = 535;
    static constexpr int kPlayLabelEntry = 537;
    static constexpr int kNameEntry = 2811;
    static constexpr int kTagClose = 0;
    static constexpr int kTagPlay = 1;
    // The text table of the offer's texts.
    static constexpr const char* kTextFile = "tavix_treasure_express.csv";

    // Below level 60: false, nothing counted. From level 60: counts one more test
    // and answers true on the 13th, 26th, 39th ... of them.
    static bool canGate();

    static FunctionWorryargumentX2* create();
    bool init() override;
    const char* typeName() const override { return "FunctionWorryargumentX2"; }

protected:
    void onButton(engine::Node* button) override;
};
