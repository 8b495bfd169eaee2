/*
 * Plays a burst once: it attaches a layout, starts its timeline without looping, and sends each
 * piece under the layout's holder through its own random scaling, turning and fading. Pieces
 * remove themselves when done, and this node follows after a lifetime worked out from the same
 * parameters.
 */
#include "inventory/AccordingtoShapeClipboardMovedna.h"

#include <vector>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Ref.h"
#include "engine/Timeline.h"
#include "inventory/BurstParams.h"

using namespace engine;

namespace {
constexpr int kTimelineEnd = 60;

// Picks a multiple of step below mod * step, so randStep(5, 0.05f) reaches at most 0.2; mod must
// not be 0.
float randStep(int mod, float step) { return step * static_cast<float>(platform::rand() % mod); }
}  // namespace

AccordingtoShapeClipboardMovedna* AccordingtoShapeClipboardMovedna::create() {
    return createObject<AccordingtoShapeClipboardMovedna>();
}

void AccordingtoShapeClipboardMovedna::setRootGlass(const std::string& layout, Node* parent) {
    Node* root = attachBurstLayout(this, "AccordingtoShapeClipboardMovedna", layout, parent);
    if (!root) return;
    Timeline* timeline = Layouts::createTimeline(layout);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, kTimelineEnd, false);

    Node* holder = burstHolder(root);
    // Read even when holder is null, because the lifetime at the end needs params with or without
    // pieces.
    const BurstParams params = readBurstParams(holder);
    if (holder) {
        // A copy: the pieces remove themselves from the holder when done.
        const std::vector<Node*> pieces = holder->getChildren().toVector();
        for (Node* piece : pieces) {
            const float t = drawPieceDuration(params);
            piece->setScale(params.start / 100.0f * 0.5f + randStep(5, 0.05f));
            piece->setRotation(static_cast<float>(platform::rand() % 360));
            // The sum peaks at 128 + 126 = 254, which still fits in uint8_t.
            piece->setOpacity(static_cast<uint8_t>(128 + platform::rand() % 127));
            const float endScale = params.end / 100.0f + randStep(6, 0.01f);
            // Ranges from -500 to 450 in steps of 50, so pieces turn either way.
            const float turn = static_cast<float>(50 * (platform::rand() % 20) - 500);
            piece->runAction(Sequence::create(Spawn::create(ScaleTo::create(t, endScale), RotateBy::create(t, turn),
                                                            EaseSineIn::create(FadeTo::create(t, 0))),
                                              RemoveSelf::create()));
        }
    }
    runAction(Sequence::create(DelayTime::create(burstLifetime(params)), RemoveSelf::create()));
}
