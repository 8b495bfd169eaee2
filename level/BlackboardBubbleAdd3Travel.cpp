/*
 * Shows two booster icons and sends tiles flying from them to places on the board. init builds the
 * layout, starts its opening animation and looks up the icons, which addEarthquake later reads to
 * find where a flight starts, so init has to come first. Each flight adds a streak and the tile to
 * this layer and moves both along one curve in the same time. Both remove themselves at the end,
 * the tile after its landing sound and effect.
 */
#include "level/BlackboardBubbleAdd3Travel.h"

#include <string>

#include "core/EffectHelpers.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/MotionStreak.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"

using namespace engine;

namespace {

constexpr int kOpenFrames = 110;
constexpr double kOpenSoundDelay = 1.0;
constexpr const char* kOpenSound = "aab_but_cli";
constexpr const char* kFlightSound = "aab_one_handler";
constexpr const char* kLandingSound = "aab_bra_il";
constexpr double kFlightTime = 1.0;
constexpr float kFlightStartScale = 0.35f;
constexpr float kFlightEndScale = 0.5f;
// The curve's control points: half the chord's length to the side, at 30 % and
// 70 % along it.
constexpr float kCurveSide = 0.5f;
constexpr float kCurveFirst = 0.3f;
constexpr float kCurveSecond = 0.7f;
constexpr int kLandingFrames = 30;
constexpr float kLandingScale = 1.5f;
// The streak: fade time, minimum segment, stroke width.
constexpr float kStreakFade = 0.7f;
constexpr float kStreakMinSeg = 5;
constexpr float kStreakStroke = 30;

}  // namespace

BlackboardBubbleAdd3Travel* BlackboardBubbleAdd3Travel::create() { return createObject<BlackboardBubbleAdd3Travel>(); }

bool BlackboardBubbleAdd3Travel::init() {
    if (!Layer::init()) return false;
    const std::string file = getEncEnterBothId(kLayoutEntry);
    Node* layout = Layouts::createNode(file);
    addChild(layout);
    layout->setPositionY(Stick_18_9() ? 80.0f : 0.0f);
    timeline = Layouts::createTimeline(file);
    layout->runAction(timeline);
    timeline->gotoFrameAndPlay(0, kOpenFrames, false);

    Node* group = childByEntry(layout, kIconGroupEntry);
    for (int k = 0; k < 2; ++k) {
        Node* holder = group ? group->getChildByName(getEncEnterBothId(kIconHolderEntry) + std::to_string(k)) : nullptr;
        // The cast leaves null when the node found is not a Sprite; addEarthquake checks for that
        // before it reads the icon's place.
        icons[size_t(k)] = dynamic_cast<Sprite*>(childByEntry(holder, kIconEntry));
    }
    runAction(
        Sequence::create(DelayTime::create(kOpenSoundDelay), CallFunc::create([] { playScreenEffect(kOpenSound); })));
    return true;
}

void BlackboardBubbleAdd3Travel::addEarthquake(int index, Node* tile, Vec2 target) {
    // Returns before any sound is played or child added, so a refused tile stays as the caller
    // passed it.
    if (index < 0 || index > 1 || !tile) return;
    playScreenEffect(kFlightSound);

    MotionStreak* streak =
        MotionStreak::create(kStreakFade, kStreakMinSeg, kStreakStroke, Color3B::WHITE, kStreakTexture);
    streak->setBlendFunc(BlendFunc::ADDITIVE);
    // Added before the tile at the same z-order, so the streak draws behind it.
    addChild(streak);

    Vec2 start;
    if (Sprite* icon = icons[size_t(index)]) {
        // The icon sits deep in the layout while the tile becomes a child of this layer, so the
        // icon's anchor point goes through world space into the layer's own. Without an icon the
        // flight starts at the layer's origin.
        start = convertToNodeSpace(icon->convertToWorldSpace(icon->getAnchorPointInPoints()));
    }
    tile->setPosition(start);
    tile->setScale(kFlightStartScale);
    addChild(tile);

    BezierConfig curve;
    // The direction picks the helper that bends the curve. A target straight above or below the
    // start, with equal x, counts as leftwards.
    const bool rightwards = target.x > start.x;
    curve.controlPoint1 = rightwards ? getBlowPoint(start, target, kCurveSide, kCurveFirst)
                                     : getMexicoPointUp(start, target, kCurveSide, kCurveFirst);
    curve.controlPoint2 = rightwards ? getBlowPoint(start, target, kCurveSide, kCurveSecond)
                                     : getMexicoPointUp(start, target, kCurveSide, kCurveSecond);
    curve.endPosition = target;

    streak->setPosition(start);
    // Runs the same curve for the same second as the tile, which keeps the head of the streak on
    // it.
    streak->runAction(Sequence::create(Show::create(), BezierTo::create(kFlightTime, curve), RemoveSelf::create()));
    tile->runAction(Sequence::create(Spawn::create(BezierTo::create(kFlightTime, curve),
                                                   ScaleTo::create(kFlightTime, kFlightEndScale)),
                                     CallFunc::create([this, target] {
                                         // Runs once the flight is over and before the tile
                                         // removes itself. The target is captured by value because
                                         // addEarthquake has long returned by then.
                                         playScreenEffect(kLandingSound);
                                         if (Node* effect =
                                                 WinterTimelineEffect(this, kLandingEffect, target, kLandingFrames)) {
                                             effect->setScale(kLandingScale);
                                         }
                                     }),
                                     RemoveSelf::create()));
}
