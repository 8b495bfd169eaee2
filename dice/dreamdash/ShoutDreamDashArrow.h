#pragma once
// The dream dash help popup: the rules in three texts, opened from the board and
// the league map.
#include "core/PopupKit.h"

class ShoutDreamDashArrow : public PopupLayer {
public:
    static constexpr int kLayoutEntry = 2510;

    static ShoutDreamDashArrow* create() { return engine::createObject<ShoutDreamDashArrow>(); }
    bool init() override;
    const char* typeName() const override { return "ShoutDreamDashArrow"; }

protected:
    void onButton(engine::Node* button) override;
};
