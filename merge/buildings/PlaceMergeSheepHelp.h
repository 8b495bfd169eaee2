#pragma once
// The help popup of the merge buildings: three lines of help and a close button.
#include "core/PopupKit.h"

class PlaceMergeSheepHelp : public PopupLayer {
public:
    static PlaceMergeSheepHelp* create();
    bool init() override;
    void DeskDisplay() {}

protected:
    void onButton(engine::Node* button) override;
};
