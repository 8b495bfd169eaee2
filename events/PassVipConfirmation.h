#pragma once
// The confirmation both passes show once their VIP track is bought: a title, one
// button that closes it. The purchase was granted before it opens.
#include "core/PopupKit.h"

class PassVipConfirmation : public PopupLayer {
public:
    static constexpr int kButtonEntry = 319;
    static constexpr int kTitleTextEntry = 275;
    static constexpr int kButtonText = 3;
    static constexpr int kTitleText = 17;

protected:
    // Opens the layout named by layoutEntry with its button and title.
    bool initWithLayout(int layoutEntry);
    void onButton(engine::Node* button) override;
    // What the button does before the popup closes.
    virtual void onConfirmed() {}
};

// The farm pass's: confirming opens the VIP rewards of the season's reached steps
// when none was claimed yet.
class LayerFontCommpleteHoldPass : public PassVipConfirmation {
public:
    static constexpr int kLayoutEntry = 314;
    static LayerFontCommpleteHoldPass* create();
    const char* typeName() const override { return "LayerFontCommpleteHoldPass"; }
    bool init() override { return PopupLayer::init() && initWithLayout(kLayoutEntry); }

protected:
    void onConfirmed() override;
};

// The monthly pass's.
class LayerBuyCommpleteYipCheckpoint : public PassVipConfirmation {
public:
    static constexpr int kLayoutEntry = 745;
    static LayerBuyCommpleteYipCheckpoint* create();
    const char* typeName() const override { return "LayerBuyCommpleteYipCheckpoint"; }
    bool init() override { return PopupLayer::init() && initWithLayout(kLayoutEntry); }
};
