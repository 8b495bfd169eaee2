#pragma once
// The treasure wheel's help popup: three lines of rules; its button closes it.
#include "core/PopupKit.h"

class ConceptSaleTreasureWheelCode : public PopupLayer {
public:
    static ConceptSaleTreasureWheelCode* create();
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
};
