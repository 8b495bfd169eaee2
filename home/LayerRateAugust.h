#pragma once
// The rating prompt: at a few fixed levels the home popup queue asks the player
// to rate the game. The rate button asks the Java side for the rating request
// (message code 30) and counts the acceptance in "good_time"; two acceptances stop
// the prompt for good. Every button closes it and posts "check_show_layer".
#include "core/PopupKit.h"

class LayerRateAugust : public PopupLayer {
public:
    static constexpr const char* kAcceptedKey = "good_time";
    static constexpr int kMaxAccepts = 2;
    static constexpr int kTagClose = 0;
    static constexpr int kTagLater = 1;
    static constexpr int kTagRate = 2;

    // Built-in string table entries of the layout and its nodes.
    static constexpr int kLayoutEntry = 1803;
    static constexpr int kMessageEntry = 276;
    static constexpr int kNoteEntry = 1810;
    static constexpr int kRateEntry = 1812;
    static constexpr int kLaterEntry = 1813;

    // The popup was created in this run of the app.
    static bool hasShow;

    // The level is a prompt level, fewer than two acceptances, not shown in this run.
    static bool canGate();
    static bool isPromptLevel(int level);

    static LayerRateAugust* create();
    bool init() override;
    const char* typeName() const override { return "LayerRateAugust"; }

protected:
    void onButton(engine::Node* button) override;
};
