/*
 * Starts one burst by giving each piece its own random flight, then lets the actions do the rest.
 * A first pass over the pieces finds the farthest radius, because each piece's reach is measured
 * against it; a second pass draws the target, time, scales and spin. The burst has no per-frame
 * code and keeps no state after setRootGlass() returns.
 */
#include "inventory/NodeWasteprotocol.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Ref.h"
#include "inventory/BurstParams.h"

using namespace engine;

namespace {

// Distance of a piece from the centre, on whole units as the editor places them.
int radiusOf(const Vec2& p) {
    // floor() goes down for negatives too: (3.7, -4.2) counts as (3, -5), and sqrt(34) is cut to
    // 5.
    const double x = std::floor(p.x);
    const double y = std::floor(p.y);
    return static_cast<int>(std::sqrt(x * x + y * y));
}

// One of mod evenly spaced values from 0: randStep(5, 0.1f) gives 0 to 0.4, never 0.5.
float randStep(int mod, float step) { return step * static_cast<float>(platform::rand() % mod); }

}  // namespace

NodeWasteprotocol* NodeWasteprotocol::create() { return createObject<NodeWasteprotocol>(); }

void NodeWasteprotocol::setRootGlass(const std::string& layout, Node* parent) {
    Node* root = attachBurstLayout(this, "NodeWasteprotocol", layout, parent);
    if (!root) return;

    Node* holder = burstHolder(root);
    const BurstParams params = readBurstParams(holder);
    if (holder) {
        // A copy: the pieces remove themselves from the holder when done.
        const std::vector<Node*> pieces = holder->getChildren().toVector();
        int farthest = 0;
        for (Node* piece : pieces) farthest = std::max(farthest, radiusOf(piece->getPosition()));

        for (Node* piece : pieces) {
            const Vec2 p = piece->getPosition();
            // farthest / r is a whole-number division, and r == 0 must be caught before it. With
            // farthest 100 and distance 50, a piece at 30 gets 3 * 0.8 * 50 + 30 = 150, one at 60
            // gets 1 * 0.8 * 50 + 60 = 100.
            const int r = radiusOf(p);
            // The nearer a piece, the farther it flies; a piece at the centre stays.
            const int reach =
                r == 0 ? 0
                       : static_cast<int>(std::floor(static_cast<double>(farthest / r) * 0.8 * params.distance + r));
            const double theta = std::atan2(p.y, p.x);
            const float fx = 0.5f + randStep(5, 0.1f);
            const float fy = 0.5f + randStep(5, 0.1f);
            // Measured from the holder's origin, not from the piece, as MoveTo takes an absolute
            // position. The separate x and y factors, 0.5 to 0.9, bend the direction a little.
            const Vec2 target(static_cast<float>(reach * fx * std::cos(theta)),
                              static_cast<float>(reach * fy * std::sin(theta)));
            const float t = drawPieceDuration(params);
            piece->setScale(params.start / 100.0f * 0.5f + randStep(5, 0.05f));
            piece->setRotation(static_cast<float>(platform::rand() % 360));
            piece->setOpacity(static_cast<uint8_t>(128 + platform::rand() % 127));
            const float endScale = params.end / 100.0f + randStep(6, 0.01f);
            const float turn = static_cast<float>(50 * (platform::rand() % 20) - 500);
            piece->runAction(
                Sequence::create(Spawn::create(MoveTo::create(t, target), ScaleTo::create(t, endScale),
                                               RotateBy::create(t, turn), EaseSineIn::create(FadeTo::create(t, 0))),
                                 RemoveSelf::create()));
        }
    }
    // Also runs when the layout has no holder, so an empty burst still leaves the tree.
    runAction(Sequence::create(DelayTime::create(burstLifetime(params)), RemoveSelf::create()));
}
