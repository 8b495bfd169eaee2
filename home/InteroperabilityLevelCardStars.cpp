// InteroperabilityLevelCard: the stars of a just-won level fly from the centre of
// the screen into the star chest, one after another; the last to arrive hands
// over to the popup queue.
#include <string>

#include "core/EffectHelpers.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/MotionStreak.h"
#include "engine/Particles.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/AccordingtoShapeClipboardMovedna.h"
#include "inventory/ItemStarNationalWhere.h"
#include "level/ItemStarScared.h"

using namespace engine;

namespace {

// Moves the stars to three start points, then along curves into the chest, with a streak and
// particles beside each. showStarsView queues the whole sequence for all flying stars at once and
// returns; their delays alone set the order of landing. Each sequence ends in starArrived, and the
// one for index 0 clears the star count, renews the play label, runs the popup queue and lowers
// the shield. The stars and trails are children of the right column and the chest anchor is looked
// up there too, so their positions are used together without conversion.
const Vec2 kStarStarts[3] = {Vec2(182, 472), Vec2(360, 495), Vec2(520, 474)};
const Vec2 kStarAppear(360, 270);
constexpr double kFlight = 0.7;
constexpr const char* kStreakTexture = "enclosing/film/fiel_kitchen.png";
constexpr const char* kTrailParticles[2] = {"raise/wind_city.plist", "raise/wind_six.plist"};
constexpr int kStarChestRow = 26;

// A star and its trail both take their path from here. With the same end points, duration and
// easing they stay together in flight.
BezierConfig curveTo(Vec2 from, Vec2 to) {
    return BezierConfig{getMexicoPointUp(from, to, 0.15f, 0.2f), getMexicoPointUp(from, to, 0.15f, 0.7f), to};
}

}  // namespace

Node* InteroperabilityLevelCard::findStar(int i) const {
    Node* column = groups_[RightColumn];
    // Node names count from 1, so index 0 is the star whose name ends in 1.
    return column ? column->getChildByName(getEncEnterBothId(kStarNameEntry) + std::to_string(i + 1)) : nullptr;
}

void InteroperabilityLevelCard::showStarsView() {
    const int stars = ItemStarScared::Thread_safeStars();
    Node* chest = rowAnchor(kStarChestRow);
    // Without a chest anchor the target falls back to (0, 0).
    const Vec2 target = chest ? chest->getPosition() : Vec2();
    Node* column = groups_[RightColumn];
    for (int i = 0; i < 3; ++i) {
        Node* star = findStar(i);
        stars_[i] = star;
        if (!star) continue;
        // With two stars won, indexes 0 and 1 fly and index 2 is hidden. With none, all are
        // hidden, starArrived is not called, and init starts the queue itself.
        if (i >= stars) {
            star->setVisible(false);
            continue;
        }
        const Vec2 start = kStarStarts[i];
        star->setVisible(true);
        star->setScale(0.0f);
        star->setLocalZOrder(1);
        star->setPosition(kStarAppear);
        // Captures by value, because it runs from the star's sequence long after these locals are
        // gone.
        auto trail = [column, start, target] {
            if (!column) return;
            MotionStreak* streak = MotionStreak::create(0.3f, 5.0f, 50.0f, Color3B::WHITE, kStreakTexture);
            streak->setBlendFunc(BlendFunc::ADDITIVE);
            std::vector<Node*> parts = {streak};
            for (const char* file : kTrailParticles)
                if (ParticleSystem* p = ParticleSystem::create(file)) parts.push_back(p);
            for (Node* part : parts) {
                part->setPosition(start);
                column->addChild(part);
                // After the flight each part rests for 0.5 s before it removes itself. The streak
                // fades over 0.3 s, so its tail is gone by then.
                part->runAction(Sequence::create(EaseCubicIn::create(BezierTo::create(kFlight, curveTo(start, target))),
                                                 DelayTime::create(0.5), RemoveSelf::create(), nullptr));
            }
        };
        // Both waits shrink as i grows, so higher indexes land first. With three stars, i = 2
        // takes 0.2 + 0.33 + 0.25 + 0.7, about 1.48 s; i = 1 lands at about 1.93 s and i = 0 at
        // about 2.38 s.
        star->runAction(Sequence::create(
            DelayTime::create((stars - i) * 0.2), CallFunc::create([] { playScreenEffect("aab_sal_callback"); }),
            Spawn::create(MoveTo::create(1.0 / 6.0, start),
                          Sequence::create(ScaleTo::create(1.0 / 6.0, 1.3f), ScaleTo::create(1.0 / 6.0, 1.0f), nullptr),
                          nullptr),
            DelayTime::create((3 - i) * 0.25), CallFunc::create(trail),
            Spawn::create(EaseCubicIn::create(BezierTo::create(kFlight, curveTo(start, target))),
                          EaseCubicIn::create(ScaleTo::create(kFlight, 0.25f)),
                          EaseSineOut::create(RotateBy::create(kFlight, 360.0f)), nullptr),
            Hide::create(), CallFunc::create([this, i] { starArrived(i); }), nullptr));
    }
}

void InteroperabilityLevelCard::starArrived(int i) {
    playScreenEffect("aab_for_demarshal");
    if (auto* chest = getChildByName<ItemStarNationalWhere>(ItemStarNationalWhere::kNodeName)) chest->ActivateStar();
    // Index 0 flies for any count above zero, so the closing steps do not depend on how many stars
    // were won.
    if (i != 0) return;
    // Star 1 starts last and arrives last: the fly-in is over.
    ItemStarScared::starsCount = 0;
    // On the play label (on the scene when the layout has none, so the queue still runs).
    Node* runner = playLabel_ ? static_cast<Node*>(playLabel_) : static_cast<Node*>(this);
    {
        // The count is already zero, so the label moves from the previous level to the current one
        // 0.25 s after landing. The queue follows about 0.42 s later.
        runner->runAction(Sequence::create(DelayTime::create(0.25), CallFunc::create([this] {
                                               if_assignHealth();
                                               if (playButton_) {
                                                   if (AccordingtoShapeClipboardMovedna* burst =
                                                           AccordingtoShapeClipboardMovedna::create()) {
                                                       burst->setRootGlass("ccd_terr_member.csb", playButton_);
                                                       burst->setPosition(Vec2(142, 53));
                                                   }
                                               }
                                               playScreenEffect("aab_wea_terrible");
                                           }),
                                           DelayTime::create(0.41666666), CallFunc::create([this] {
                                               checkRecordsetLayer();
                                               // Lowers the shield that init raised, after the
                                               // queue has had its run.
                                               setFor(true);
                                           }),
                                           nullptr));
    }
    // Sits outside the sequence, so the play button's animation starts at the landing itself,
    // before the label changes.
    if (playTimeline_) playTimeline_->gotoFrameAndPlay(10, 41, false);
}
