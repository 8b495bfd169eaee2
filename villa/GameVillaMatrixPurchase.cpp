// GameVillaMatrix: the touch handler shared by the villa controls, the build panel,
// the not-enough-stars bubble, the press feedback of the pieces, the purchase with
// its star flight and timed chain, and the completion of a house.
#include <algorithm>
#include <cmath>

#include "core/EffectHelpers.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Particles.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "engine/UIWidget.h"
#include "villa/GameVillaMatrix.h"
#include "villa/ItemMatchBar.h"
#include "villa/ItemShelfStar.h"
#include "villa/VillaHomeLink.h"
#include "villa/VillaHouses.h"

using namespace engine;

namespace {

constexpr int kPetTag = 100;
constexpr int kBackgroundTag = 200;

// Build panel frames.
constexpr int kPanelOpenEnd = 45;
constexpr int kPanelLoopEnd = 145;
// The frame a panel that is not open is parked at when a touch ends on some other control.
constexpr int kPanelRest = 150;
constexpr int kPanelCloseStart = 155;
constexpr int kPanelCloseEnd = 175;

// The not-enough-stars bubble on the home scene.
constexpr int kBubbleName = 2619;
constexpr int kBubbleLayout = 667;
constexpr int kBubbleArrow = 669;
constexpr int kBubbleBody = 671;
constexpr int kTextEntry = 51;
// Lets a later call find the running timeline on a bubble that already exists.
constexpr int kBubbleTimelineTag = 0x5669;
constexpr float kBubbleShield = 2.0f;

constexpr int kStarCounterName = 1891;
// Size of the star pool and the most stars that fly at once, whatever the price.
constexpr int kStarCount = 15;
constexpr int kHopTag = 0x4f50;
// The furniture's press feedback: a lighter grey, the scale left as it is.
constexpr PressLook kFurniturePress{false, true, 213, false};

// Press-feedback rows: the tags of a house whose piece button turns grey, and the
// extra parts that hop (and turn grey when `grey`) with a tag.
struct HopPart {
    int tag;
    int entry;
    bool grey;
};
const std::vector<int> kGreyTags[villa::kHouseCount] = {
    {3, 6, 16, 19, 22}, {2, 3, 4}, {2, 4, 5, 6, 7, 9, 15, 17}, {2, 4, 5, 6, 7, 9, 15, 17}, {3, 4, 19, 25}};
// Indexed by house, like kGreyTags. In house 3, pressing tag 5 makes entry 2591 hop and turn grey;
// the empty row means that no extra part reacts in house 2.
const std::vector<HopPart> kHopParts[villa::kHouseCount] = {
    {{3, 2564, false}, {6, 2565, false}, {16, 2568, false}, {19, 2569, false}, {22, 2570, false}},
    {{12, 2576, false}},
    {},
    {{2, 2590, true}, {5, 2591, true}, {7, 2592, true}},
    {{19, 2604, true}}};

bool listed(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

// The home scene is taken to be the direct parent, so this is null while the layer is detached and
// callers have to test it.
Node* GameVillaMatrix::homeScene() const { return getParent(); }

// ---------------------------------------------------------------- build panel

void GameVillaMatrix::setTerroristDes() {
    if (panelText_) setDropString(panelText_, 304);
}

void GameVillaMatrix::openBuildPanel() {
    if (panelTimeline_) panelTimeline_->gotoFrameAndPlay(0, kPanelOpenEnd, false);
    // The robot button carries the animation started below, so the previous one is stopped before
    // the panel's loop is set up again.
    stopWheelAni(robotButton_);
    showPropertyAni(robotButton_, panelTimeline_, kPanelOpenEnd, kPanelLoopEnd, 0);
    panelOpen_ = true;
}

void GameVillaMatrix::closeBuildPanel() {
    panelOpen_ = false;
    if (panelTimeline_) panelTimeline_->gotoFrameAndPlay(kPanelCloseStart, kPanelCloseEnd, false);
    stopWheelAni(robotButton_);
}

// ---------------------------------------------------------------- touches

void GameVillaMatrix::onChampionFurnitureTouch(Ref* sender, ui::Widget::TouchEventType type) {
    // While SilentlyTouchable() is false every event type is dropped here, releases and cancels
    // included.
    if (!villahome::SilentlyTouchable()) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    const int tag = node->getTag();
    const int n = pieceCount_;
    if (type == ui::Widget::TouchEventType::BEGAN) {
        // Tags 1 to n belong to pieces and the three above them to the building controls: with 24
        // pieces those are 25, 26 and 27. The controls, the pet, the background and tag 1 get no
        // press feedback.
        if (tag != 1 && tag != kPetTag && tag != kBackgroundTag && tag != n + 1 && tag != n + 2 && tag != n + 3)
            TouchEventTypeBuild_in(tag, type);
        return;
    }
    if (type == ui::Widget::TouchEventType::CANCELED) {
        CarEventTypeCanceled(tag, type);
        return;
    }
    if (type != ui::Widget::TouchEventType::ENDED) return;

    playScreenEffect("aab_oth_follow");
    TouchEventTypeFebruary(tag, type);
    if (tag == kPetTag) LongestGuide5Des(2);

    // The stored count is read again because it decides whether the building controls still do
    // anything. In a finished house the release feedback and the pet's line above still run, but
    // the panel and purchase below are skipped.
    furnitureIndex_ = getDefaultCall(furnitureKey(m_petIndex).c_str(), 0);
    if (furnitureIndex_ >= n) return;

    // In houses 0, 1 and 3 a tap on n + 1 opens the panel and a second tap buys. In the other
    // houses the second tap falls through and opens the panel again; buying there takes n + 2 or n
    // + 3.
    const bool robotBuilds = m_petIndex == 0 || m_petIndex == 1 || m_petIndex == 3;
    if (tag == n + 2 || tag == n + 3 || (panelOpen_ && tag == n + 1 && robotBuilds)) {
        // The panel closes whatever the purchase returns; only a lack of stars gets a further
        // response.
        closeBuildPanel();
        if (buyNextPiece() == BuyResult::NotEnoughStars) showNotEnoughBubble();
        return;
    }
    if (tag == n + 1) {
        if (handHint_) handHint_->setVisible(false);
        if (panelText_) setDropString(panelText_, 304);
        openBuildPanel();
        return;
    }
    // Any other tag dismisses the panel: an open one plays its closing frames, while one already
    // closed is set straight to the rest frame so that it does not play the closing again.
    if (panelOpen_) {
        if (panelTimeline_) panelTimeline_->gotoFrameAndPlay(kPanelCloseStart, kPanelCloseEnd, false);
    } else if (panelTimeline_) {
        panelTimeline_->gotoFrameAndPause(kPanelRest);
    }
    stopWheelAni(robotButton_);
    panelOpen_ = false;
}

void GameVillaMatrix::showNotEnoughBubble() {
    Node* home = homeScene();
    if (!home) return;
    const std::string name = getEncEnterBothId(kBubbleName);
    Node* bubble = home->getChildByName(name);
    Timeline* timeline = nullptr;
    ui::Text* text = nullptr;
    // The bubble is built once per home scene and found by name afterwards. Its text is set only
    // on creation; later calls just look up the timeline and text and replay.
    if (!bubble) {
        const std::string layout = getEncEnterBothId(kBubbleLayout);
        bubble = Layouts::createNode(layout);
        home->addChild(bubble, 20, name);
        bubble->setPosition(360, Stick_18_9() ? 720 : 640);
        if (Node* arrow = childByEntry(bubble, kBubbleArrow)) arrow->setVisible(false);
        timeline = Layouts::createTimeline(layout);
        timeline->setTag(kBubbleTimelineTag);
        bubble->runAction(timeline);
        timeline->gotoFrameAndPause(0);
        Node* guide = childByEntry(bubble, kBubbleBody);
        text = textByEntry(guide ? guide->getChildByName("guide") : nullptr, kTextEntry);
        if (text) setDropString(text, 150, 3);
    } else {
        timeline = dynamic_cast<Timeline*>(bubble->getActionByTag(kBubbleTimelineTag));
        Node* guide = childByEntry(bubble, kBubbleBody);
        text = textByEntry(guide ? guide->getChildByName("guide") : nullptr, kTextEntry);
    }
    if (timeline) timeline->gotoFrameAndPlay(0, 120, false);
    villahome::setFor(false);
    // The shield comes down again two seconds later, from an action on the bubble.
    Node* holder = text ? static_cast<Node*>(text) : bubble;
    // The action ends with its holder, so the bubble has to stay in the scene for these two
    // seconds; removed earlier, it would take the call that lifts the shield with it.
    holder->runAction(
        Sequence::create(DelayTime::create(kBubbleShield), CallFunc::create([] { villahome::setFor(true); })));
}

// ---------------------------------------------------------------- press feedback

void GameVillaMatrix::LoudFurnitureColor(ui::Widget::TouchEventType type, Node* b) {
    pressFeedback(b, type, kFurniturePress);
}

void GameVillaMatrix::showPlusAni(Node* b) {
    if (!b) return;
    // A button takes no second hop while it hops. It stays enabled, so the touch
    // that started the hop still ends on it.
    if (b->getActionByTag(kHopTag)) return;
    // The two moves cancel out, so the button ends where it began after 0.5 s. The scale is
    // absolute: it ends at 1.428 whatever it was before, so nodes that hop should rest at that
    // scale.
    Action* hop = Sequence::create(MoveBy::create(0.15, Vec2(0, 15)), MoveBy::create(0.15, Vec2(0, -15)),
                                   ScaleTo::create(0.1, 1.55f, 1.35f), ScaleTo::create(0.1, 1.428f));
    hop->setTag(kHopTag);
    b->runAction(hop);
}

void GameVillaMatrix::greyPressedParts(int tag, bool grey) {
    // Clamping keeps the index inside the two per-house tables.
    const int h = villa::clampHouse(m_petIndex);
    const auto type = grey ? ui::Widget::TouchEventType::BEGAN : ui::Widget::TouchEventType::ENDED;
    if (listed(kGreyTags[h], tag)) LoudFurnitureColor(type, getPieceButton(tag));
    for (const HopPart& p : kHopParts[h]) {
        if (p.tag != tag) continue;
        Node* part = getExtraPart(p.entry);
        // The hop belongs to the press alone; release and cancel come through here with grey false
        // and only restore the colour.
        if (grey) showPlusAni(part);
        if (p.grey) LoudFurnitureColor(type, part);
    }
}

void GameVillaMatrix::TouchEventTypeBuild_in(int tag, ui::Widget::TouchEventType) {
    // The piece's own button hops for each tag passed in, whereas its greying depends on
    // kGreyTags.
    showPlusAni(getPieceButton(tag));
    greyPressedParts(tag, true);
}

void GameVillaMatrix::TouchEventTypeFebruary(int tag, ui::Widget::TouchEventType) { greyPressedParts(tag, false); }

void GameVillaMatrix::CarEventTypeCanceled(int tag, ui::Widget::TouchEventType) { greyPressedParts(tag, false); }

// ---------------------------------------------------------------- purchase

GameVillaMatrix::BuyResult GameVillaMatrix::buyNextPiece() {
    // Everything is read again now: another popup or an earlier tap may have
    // spent stars or built the piece since this screen last looked.
    furnitureIndex_ = getDefaultCall(furnitureKey(m_petIndex).c_str(), 0);
    // Tested before the balance, so a finished house reports HouseComplete even when there are too
    // few stars.
    if (furnitureIndex_ >= pieceCount_) return BuyResult::HouseComplete;
    if (getTopStarFlight() < villa::piecePrice(m_petIndex)) return BuyResult::NotEnoughStars;
    furnitureIndex_ += 1;
    setDefaultDumpling(furnitureKey(m_petIndex).c_str(), furnitureIndex_);
    // The count is raised first because the purchase chain takes furnitureIndex_ as the piece to
    // reveal. With 4 pieces built, 5 stars and a price of 3, the store ends at 5 pieces and 2
    // stars.
    GatekeeperStarAni(0);
    return BuyResult::Bought;
}

void GameVillaMatrix::GatekeeperStarAni(int) {
    // The sprites are created on the first purchase and reused afterwards. Earlier stars get the
    // higher local order, from 20 down to 6.
    if (starSprites_.empty()) {
        for (int i = 0; i < kStarCount; ++i) {
            Sprite* star = Sprite::createWithSpriteFrameName("enclosing/film/fiel_probably.png");
            star->setGlobalZOrder(10);
            addChild(star, 20 - i);
            starSprites_.push_back(star);
        }
    }
    // Touches stay off until the purchase chain turns them on again 1.6 s later.
    villahome::setFor(false);

    Node* home = homeScene();
    auto* counter =
        home ? dynamic_cast<ItemShelfStar*>(home->getChildByName(getEncEnterBothId(kStarCounterName))) : nullptr;
    Vec2 startWorld = counter ? counter->getStarPoint() : Vec2(550, 1236);
    if (Stick_18_9()) startWorld.y += 160;
    const Vec2 endWorld =
        robotNode_ && robotButton_ ? robotNode_->convertToWorldSpace(robotButton_->getPosition()) : Vec2(360, 640);
    // The stars are children of this layer, so both world points are converted to its space.
    const Vec2 s = convertToNodeSpace(startWorld);
    const Vec2 e = convertToNodeSpace(endWorld);

    const Vec2 d = e - s;
    const float len = 0.3f * d.length();
    // Both angles point to the same side of the path, which makes one arc instead of an S. For s =
    // (0, 0) and e = (100, 0), len is 30 and the control points are (40, -12) and (60, -12).
    const float a1 = std::atan2(d.y, d.x) - 3.14159265f / 2.0f;
    const float a2 = std::atan2(-d.y, -d.x) + 3.14159265f / 2.0f;
    BezierConfig curve;
    curve.controlPoint1 = s + (d + Vec2(std::cos(a1), std::sin(a1)) * len) * 0.4f;
    curve.controlPoint2 = e + (-d + Vec2(std::cos(a2), std::sin(a2)) * len) * 0.4f;
    curve.endPosition = e;

    // An earlier flight left the stars at its end point and at scale 0.3, so position, scale and
    // actions are all reset.
    for (Sprite* star : starSprites_) {
        star->stopAllActions();
        star->setVisible(false);
        star->setPosition(s);
        star->setScale(0.37f);
    }
    firstStarLanded_ = false;

    const int price = villa::piecePrice(m_petIndex);
    // The full price is spent before any star lands, so the balance is already right if the view
    // closes during the flight.
    setCastingStarNum(std::max(0, getTopStarFlight() - price));

    // A price of 20 costs 20 stars but shows only 15.
    for (int i = 0; i < price && i < kStarCount; ++i) {
        Sprite* star = starSprites_[static_cast<size_t>(i)];
        // Star i waits in view for 0.12 * i seconds and then flies for 0.8, so star 0 lands at 0.8
        // s and star 4 at 1.28 s.
        star->runAction(Sequence::create(Show::create(), DelayTime::create(0.12 * i),
                                         Spawn::create(BezierTo::create(0.8, curve), ScaleTo::create(0.8, 0.3f)),
                                         CallFunc::create([this, e] { landStar(e); }), Hide::create()));
    }
    runPurchaseChain(starSprites_[0], e, furnitureIndex_);
}

void GameVillaMatrix::landStar(const Vec2& at) {
    playScreenEffect("aab_off_quickly");
    // The burst plays once per purchase, while the sound and the counter update run for each star
    // that lands.
    if (!firstStarLanded_) {
        firstStarLanded_ = true;
        if (Node* effect = WinterTimelineEffect(this, "ccd_cons_tb.csb", at, 42)) effect->setLocalZOrder(2);
        if (Node* ps = addParticleMoving(this, "zero/bbc_pin_farmland.plist", at, Vec2(0.5f, 0.5f), 1.0f))
            ps->setLocalZOrder(2);
    }
    Node* home = homeScene();
    if (auto* counter =
            home ? dynamic_cast<ItemShelfStar*>(home->getChildByName(getEncEnterBothId(kStarCounterName))) : nullptr)
        counter->DeskDisplay();
}

void GameVillaMatrix::runPurchaseChain(Node* star0, const Vec2& at, int count) {
    // These three pieces of house 0 get 2.0 s instead of 1.3 before the robot is updated.
    const bool longReveal = m_petIndex == 0 && (count == 8 || count == 15 || count == 24);
    // The chain runs on a holder beside star 0, so the star's own flight is not
    // replaced; both end with the view.
    Node* holder = Node::create();
    addChild(holder);
    // Steps run at 1.0 s (robot hidden), 1.6 (touches on), 1.8 (piece revealed), 3.1 or 3.8 (robot
    // and view updated) and 0.05 s after that (completion check). count is captured by value, so a
    // purchase started after 1.6 s does not change which piece this chain reveals.
    holder->runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([this] {
                                           if (robotNode_) robotNode_->setVisible(false);
                                       }),
                                       DelayTime::create(0.6), CallFunc::create([this, at] {
                                           villahome::setFor(true);
                                           // The point is in this layer's space, so it goes back
                                           // to world space for bars that sit under the home
                                           // scene.
                                           if (Node* home = homeScene())
                                               for (Node* child : home->getChildren())
                                                   if (auto* bar = dynamic_cast<ItemMatchBar*>(child))
                                                       bar->collectWildcardBar(convertToWorldSpace(at));
                                       }),
                                       DelayTime::create(0.2), CallFunc::create([this, star0, count] {
                                           star0->setVisible(false);
                                           revealPiece(count);
                                       }),
                                       DelayTime::create(longReveal ? 2.0 : 1.3), CallFunc::create([this] {
                                           stopWheelAni(robotButton_);
                                           updateRobotState();
                                           setVillaEncapsulation(2);
                                           continueHomeQueue();
                                       }),
                                       DelayTime::create(0.05), CallFunc::create([this] { checkHouseComplete(); }),
                                       RemoveSelf::create()));
}

void GameVillaMatrix::checkHouseComplete() {
    if (furnitureIndex_ < pieceCount_) return;
    // Only the furthest house reached can unlock another. Once maxHouse_ has moved on, repeating
    // the check for the same house does nothing.
    if (m_petIndex != maxHouse_) return;
    setDefaultZero(completeKey(m_petIndex).c_str(), true);
    if (maxHouse_ < 4) {
        setDefaultZero("show_villa_red_dot", true);
        maxHouse_ = std::min(maxHouse_ + 1, 4);
    }
    // Finishing house 1 while maxHouse_ is 1 stores house 1 as complete, maxPetIndex as 2 and
    // house 2 as unlocked. House 4 is the last: it raises no red dot and writes its own index and
    // unlock key. m_petIndex is untouched, so the finished house stays on show.
    setDefaultDumpling("maxPetIndex", maxHouse_);
    setDefaultZero(unlockKey(maxHouse_).c_str(), true);
}
