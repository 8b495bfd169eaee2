/*
 * Lets the pass screens update nodes that a layout may lack, without a check at each call.
 */
#include "events/PassNodes.h"

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Node.h"
#include "engine/Percent.h"
#include "engine/Skeleton.h"
#include "engine/UIText.h"

using namespace engine;

void showIf(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// A cast of null gives null, so a missing bar and a node of another kind both end here without
// effect.
void setBarPercent(Node* bar, float percent) {
    if (auto* holder = dynamic_cast<PercentHolder*>(bar)) holder->setProgressPercent(percent);
}

void setLabel(Node* node, const std::string& text) {
    auto* label = dynamic_cast<ui::Text*>(node);
    if (!label) label = textChild(node);
    if (label) setDropString(label, text);
}

// The result is also null when the skeleton cannot be created; in that case nothing is added to
// parent.
Node* addLight(Node* parent, const std::string& base, const std::string& animation, float scale) {
    if (!parent) return nullptr;
    Skeleton* light = Skeleton::create(base + ".skel", base + ".atlas", scale);
    if (!light) return nullptr;
    light->setAnimation(0, animation, true);
    parent->addChild(light, 0, "light");
    return light;
}

// Each entry is looked up under the node found before it; an empty list answers node itself.
Node* childPath(Node* node, std::initializer_list<int> entries) {
    for (int entry : entries) node = childByEntry(node, entry);
    return node;
}
