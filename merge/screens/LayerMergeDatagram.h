#pragma once
// The merge item info popup ("LayerMergeInfomation"): one item with its name and
// level, and its whole chain level by level, each level as its item when the
// collection book has it unlocked, else as a lock. Filled once when it opens.
#include "core/PopupKit.h"
#include "merge/model/ForeignItemCheck.h"

namespace engine {
class Sprite;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class LayerMergeDatagram : public PopupLayer {
public:
    static constexpr const char* kName = "LayerMergeInfomation";

    static LayerMergeDatagram* create();
    bool init() override;
    // Shows (type, level) and the chain of type.
    void TrackContent(MergeItemType type, int level);

    engine::Sprite* itemSprite() const { return sprite_; }
    engine::ui::Text* nameLabel() const { return name_; }
    // The strip's cell of level i (1..16).
    engine::Node* cell(int i) const;

protected:
    void onButton(engine::Node* button) override;

private:
    engine::Sprite* sprite_ = nullptr;
    engine::ui::Text* name_ = nullptr;
    engine::Node* strip_ = nullptr;
};
