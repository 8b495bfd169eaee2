#pragma once
// The jigsaw's convert popup ("LayerJigsawConvert"), shown once per cycle for the
// first piece face rolled after the picture is complete: 2000 coins fly from the
// middle of the screen to the coin counter and are granted as they land.
#include "core/PopupKit.h"

class QueueJigsawConvert : public PopupLayer {
public:
    static constexpr const char* kName = "LayerJigsawConvert";
    static constexpr int kCoins = 2000;

    static QueueJigsawConvert* create();
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
    void onClosed() override;
};
