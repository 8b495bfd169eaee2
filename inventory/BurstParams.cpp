/*
 * Turns a holder node's custom text into burst settings and provides the steps a burst effect
 * shares: attaching the layout, finding the holder, and timing. The results chain: the root from
 * attachBurstLayout goes to burstHolder, whose node goes to readBurstParams. A null at any of
 * these steps is passed on and ends in default settings.
 */
#include "inventory/BurstParams.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/IntList.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"

namespace {
// Built-in string table entry of the node that holds the pieces.
constexpr int kHolderEntry = 78;
}  // namespace

BurstParams readBurstParams(const engine::Node* holder) {
    BurstParams p;
    if (!holder) return p;
    const engine::Component* custom = holder->getComponent("ComExtensionData");
    if (!custom) return p;
    const std::string& text = custom->getCustomProperty();
    if (text.size() < 3) return p;
    const std::vector<std::string> parts = SingString(text, "*", false);
    if (parts.size() < 2) return p;
    // An odd trailing part has no value and is skipped: "start*30*end" sets only start.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string& name = parts[i];
        // Text that is not a number reads as 0, so "time*abc" sets time to 0 instead of keeping
        // the default.
        const float value = std::strtof(parts[i + 1].c_str(), nullptr);
        // "inf" or "nan" would make endless or broken actions.
        if (!std::isfinite(value)) continue;
        if (name == "start") {
            p.start = value;
        } else if (name == "end") {
            p.end = value;
        } else if (name == "time") {
            p.time = value;
        } else if (name == "distance") {
            p.distance = value;
        }
    }
    return p;
}

engine::Node* attachBurstLayout(engine::Node* burst, const char* who, const std::string& layout, engine::Node* parent) {
    if (!parent) {
        engine::log("%s::setRootGlass: no parent for %s", who, layout.c_str());
        return nullptr;
    }
    engine::Node* root = engine::Layouts::createNode(layout);
    burst->addChild(root);
    parent->addChild(burst);
    return root;
}

engine::Node* burstHolder(engine::Node* layoutRoot) {
    return layoutRoot ? layoutRoot->getChildByName(getEncEnterBothId(kHolderEntry)) : nullptr;
}

// Time 60 gives 1.3 s and a negative time 0.3 s. The 0.3 s tail exceeds the largest extra of
// drawPieceDuration, 0.05 * 5 = 0.25 s, so the node outlasts its slowest piece.
float burstLifetime(const BurstParams& p) { return std::max(0.0f, p.time / 60.0f) + 0.3f; }

float drawPieceDuration(const BurstParams& p) {
    return std::max(0.0f, p.time / 60.0f) + 0.05f * static_cast<float>(engine::platform::rand() % 6);
}
