#pragma once
// The farm pass's season-over popup, queued by the home scene after a level once
// the season's 200 levels are won: either button arms the next season and opens
// the farm pass one last time.
#include "core/PopupKit.h"

class WriteMinimumFarmPass : public PopupLayer {
public:
    static constexpr int kLayoutEntry = 336;
    static constexpr const char* kName = "LayerClaimFarmPass";

    static WriteMinimumFarmPass* create();
    const char* typeName() const override { return "WriteMinimumFarmPass"; }
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
};
