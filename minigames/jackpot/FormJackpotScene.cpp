/*
 * Runs a mini game in which a ball is dropped for a free drop or for coins and ends on a prize.
 * createScene hands the physics world and camera to the layer before init, which refunds an
 * unfinished drop and builds the screen. A drop passes from onBtnNotTouch to releaseBall, which
 * takes the payment and records it as pending, and on to WaveSuccess, which clears the record,
 * pays the prize and starts the result panel. setPileState then puts the ball back and frees the
 * controls. busy_ keeps the buttons out while a drop runs.
 */
#include "minigames/jackpot/FormJackpotScene.h"

#include <algorithm>

#include "core/CryptographyMilk.h"
#include "core/LayerStoreWeb.h"
#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Saturate.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/Touch.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/GameItem.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/LayerCleanupWide.h"
#include "inventory/PaletteRefresh.h"
#include "minigames/jackpot/JackpotLayoutNames.h"

using namespace engine;
using namespace jackpot_layout;

namespace {

constexpr float kGravity = -500.0f;
constexpr int kGoodSteps[4] = {50, 50, 45, 54};
constexpr float kGoodFull = 198.0f;
constexpr float kTallRaise = 80.0f;
// Added to the z of the camera's start position for the length of a drop; runResultPanel moves the
// camera back.
constexpr float kCameraZoom = -300.0f;
// Grey levels from 0 to 255 for disabled buttons: the first for the drop and back buttons during a
// drop, the second for the good-luck and video buttons while they are unavailable.
constexpr int kGreyPressed = 180;
constexpr int kGreyOff = 150;
constexpr int kGuests = 30;
const char* const kGuestPictures[3] = {"rank/grandma/costume/real_rim.png", "rank/grandma/costume/real_tall.png",
                                       "rank/grandma/costume/nois_about.png"};

// The result can be negative, since add1Field has no floor, so callers test for less than 1
// instead of equality with 0.
int storedFreeDrops() { return getDefaultCall(FormJackpotScene::kFreeDropsKey, 0); }
// The good-luck steps taken, 0..3 (the fourth pays and starts again).
int storedGoodSteps() { return readStoredCount({FormJackpotScene::kGoodIndexKey, 0, 3, 0}); }

}  // namespace

// ---------------------------------------------------------------- event state

void FormJackpotScene::add1Field(int n) {
    // No floor at 0: a spend below it is kept as it is.
    setDefaultDumpling(kFreeDropsKey, saturatingAdd(storedFreeDrops(), n));
}

bool FormJackpotScene::canGate() {
    const int showTime = getDefaultCall(kShowTimeKey, 0);
    // A stored time of 0 means no offer yet and skips the gap. The comparison is strict: exactly
    // kShowGap seconds after the last offer still fails.
    return running() && storedFreeDrops() >= 2 && (showTime == 0 || timed_event::secondsSince(showTime) > kShowGap);
}

void FormJackpotScene::StickShowed() { setDefaultDumpling(kShowTimeKey, timed_event::now()); }

int FormJackpotScene::UnionCount() { return getDefaultCall(kFreeDropsKey, 0); }

int FormJackpotScene::ticket() { return std::min(getDefaultCall(kTicketKey, 0), kTicketsPerDrop); }

// The old count is capped by ticket() before n is added, and the sum is stored uncapped. With five
// tickets to a drop, a stored 9 counts as 5, so adding 2 stores 7.
void FormJackpotScene::LockTicket(int n) { setDefaultDumpling(kTicketKey, saturatingAdd(ticket(), n)); }

// The widths are summed up to step k and related to 198: k = 1 gives 50 / 198, about 25.3 percent,
// k = 2 about 50.5 and k = 3 about 73.2. k is clamped to 0..4, so the table is never read past its
// end.
float FormJackpotScene::goodLuckPercent(int k) {
    int sum = 0;
    for (int i = 0; i < std::clamp(k, 0, 4); ++i) sum += kGoodSteps[i];
    return float(sum) / kGoodFull * 100.0f;
}

Scene* FormJackpotScene::createScene() {
    Scene* scene = Scene::createWithPhysics();
    if (!scene) return nullptr;
    scene->getPhysicsWorld()->setGravity(Vec2(0, kGravity));
    // The layer reads its world and camera while it builds its playfield.
    auto* layer = new FormJackpotScene();
    layer->CostumePhyWorld(scene->getPhysicsWorld());
    layer->camera_ = scene->getDefaultCamera();
    // Remembered before a drop can move the camera; the zoom and the way back are both taken from
    // this position.
    layer->cameraStart_ = layer->camera_->getPosition3D();
    // The layer is not in the autorelease pool yet, so a failed init has to delete it by hand. The
    // caller then gets the scene without the layer.
    if (!layer->init()) {
        delete layer;
        return scene;
    }
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}

FormJackpotScene* FormJackpotScene::create() { return createObject<FormJackpotScene>(); }

// The two notification observers added in init point at this object and must not outlive it.
FormJackpotScene::~FormJackpotScene() { NotificationCenter::instance().removeAllObservers(this); }

// ---------------------------------------------------------------- entry

bool FormJackpotScene::init() {
    if (!Layer::init()) return false;
    // Opening the scene counts as an offer, so canGate() waits the full gap from here too.
    StickShowed();
    busy_ = resultRunning_ = centreCup_ = false;
    // A drop paid before the game was closed, without its result, is paid back.
    refundPending();

    // The layout comes first: updateSpring writes into widgets whose pointers are filled while the
    // layout is built.
    buildLayout();
    updateSpring();

    NotificationCenter& nc = NotificationCenter::instance();
    nc.addObserver(this, &FormJackpotScene::onShowCoinsHamburger, notify::kShowCoinsStore);
    nc.addObserver(this, &FormJackpotScene::TopicVideoWatchFinsih, notify::kMsgVideoWatched);
    if (world_) {
        world_->addContactListener(this, [this](PhysicsContact& c) { return onMemberwiseBegin(c); });
    }
    auto* touch = EventListenerTouchOneByOne::create();
    // onTouchBegan accepts each touch, and with swallowing on, an accepted touch goes no further
    // to listeners behind this layer.
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touch->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touch, this);
    playScreenEffect("aab_par_buy");
    // One pass with no elapsed time puts the moving parts in place before the first scheduled
    // frame and leaves the poll timer at 0.
    update(0);
    scheduleUpdate();
    if (CryptographyMilk* video = CryptographyMilk::create()) addChild(video);
    return true;
}

void FormJackpotScene::buildLayout() {
    const std::string file = getEncEnterBothId(kSceneLayout);
    root_ = Layouts::createNode(file);
    addChild(root_);
    if (Stick_18_9()) root_->setPositionY(root_->getPositionY() + kTallRaise);
    Timeline* timeline = Layouts::createTimeline(file);
    root_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 130, false);

    // Must come before the refresh calls below, which work on the button, panel and bar pointers
    // it sets.
    buildButtons(root_);
    Node* counter = childByEntry(root_, kCoinCounter);
    // The counter is raised inside the already raised root, so on a tall screen it ends 160 higher
    // in all; the back button gets the same second raise.
    if (counter && Stick_18_9()) counter->setPositionY(counter->getPositionY() + kTallRaise);
    if (auto* coins = ItemSouthCount::create()) coins->setRootThan(counter, this);
    showPricePanels();
    refreshGoodLuck();
    showGuest(root_);
    refreshVideo();
    buildPlayfield();
    buildDecoration(root_);
}

void FormJackpotScene::buildButtons(Node* root) {
    using TT = ui::Widget::TouchEventType;
    backButton_ = wirePopupButton(childByEntry(root, kBackButton), [this](Ref* s, TT t) { onBtnUnwindingTouch(s, t); });
    if (backButton_ && Stick_18_9()) backButton_->setPositionY(backButton_->getPositionY() + kTallRaise);
    dropButton_ = wirePopupButton(childByEntry(root, kDropButton), [this](Ref* s, TT t) { onBtnNotTouch(s, t); });
    coinPanel_ = childByEntry(dropButton_, kCoinPricePanel);
    freePanel_ = childByEntry(dropButton_, kFreeDropPanel);
    freeLabel_ = textByEntry(freePanel_, kPriceLabel);
    if (ui::Text* price = textByEntry(coinPanel_, kPriceLabel)) price->setString(std::to_string(kDropPrice));

    Node* good = childByEntry(root, kGoodLuckPanel);
    goodButton_ = wirePopupButton(childByEntry(good, kGoodLuckButton), [this](Ref* s, TT t) { onBtnDumpTouch(s, t); });
    // The cast gives null when the node is absent or of another type, which is why each use of
    // goodBar_ tests it first.
    goodBar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(good, kGoodLuckBar));
    setDropString(textByEntry(good, kGoodLuckOnceLabel), 325);

    Node* videoPanel = childByEntry(root, kVideoPanel);
    videoButton_ =
        wirePopupButton(childByEntry(videoPanel, kVideoButton), [this](Ref* s, TT t) { onRoadWatchTouch(s, t); });
}

void FormJackpotScene::showPricePanels() {
    // Exactly one of the two panels shows: the free count from 1 up, the coin price at 0 or below.
    const int free = storedFreeDrops();
    if (coinPanel_) coinPanel_->setVisible(free < 1);
    if (freePanel_) freePanel_->setVisible(free >= 1);
    if (freeLabel_) freeLabel_->setString(std::to_string(free));
}

void FormJackpotScene::greyButton(ui::Widget* b, bool enabled, int grey) {
    if (!b) return;
    b->setEnabled(enabled);
    // Enabled buttons return to 255, their untinted colour; the grey argument counts only while
    // the button is disabled.
    const uint8_t g = uint8_t(enabled ? 255 : grey);
    b->setColor(Color3B(g, g, g));
}

void FormJackpotScene::refreshGoodLuck() {
    const int last = getDefaultCall(kGoodTimeKey, 0);
    // A stored time of 0 means the button was never used, so there is no wait. Otherwise it stays
    // grey until kGoodGap seconds have passed.
    const bool waiting = last != 0 && timed_event::secondsSince(last) < kGoodGap;
    greyButton(goodButton_, !waiting, kGreyOff);
    if (goodBar_) goodBar_->setPercent(goodLuckPercent(storedGoodSteps()));
}

void FormJackpotScene::showGuest(Node* root) {
    // The default -1 lies outside 0..29, so the first visit draws a guest at random and stores it;
    // later visits show the same one. A stored number out of range is drawn again.
    int guest = getDefaultCall(kGuestKey, -1);
    if (guest < 0 || guest >= kGuests) {
        guest = platform::rand() % kGuests;
        setDefaultDumpling(kGuestKey, guest);
    }
    if (ui::Text* label = textByEntry(root, kGuestLabel))
        label->setString(getStringById(332) + " " + std::to_string(guest));
    if (Node* holder = childByEntry(root, kGuestPicture)) {
        // Thirty guest numbers share three pictures by remainder: guest 7 gets picture 1, guest 29
        // picture 2.
        if (Sprite* picture = Sprite::create(kGuestPictures[guest % 3])) {
            picture->setScale(1.2f);
            holder->addChild(picture);
        }
    }
}

void FormJackpotScene::refreshVideo() {
    const bool ready = CryptographyMilk::isReady.load();
    // A time scale of 0 freezes the animation on its current frame while no video is ready, and 1
    // lets it go on from there.
    if (videoAnim_) videoAnim_->setTimeScale(ready ? 1.0f : 0.0f);
    greyButton(videoButton_, ready, kGreyOff);
}

void FormJackpotScene::updateSpring() {
    Node* root = root_;
    setDropString(textByEntry(cup_, kCupLabel), 319);
    setDropString(textByEntry(childByEntry(root, kCupCaptionHolder), kCaption), 319);
    setDropString(textByEntry(dropButton_, kButtonText), 320);
    setDropString(textByEntry(coinPanel_, kCaption), 321);
    setDropString(textByEntry(freePanel_, kCaption), 322);
    setDropString(dynamic_cast<ui::Text*>(resultTitle_), 323);
    Node* good = childByEntry(root, kGoodLuckPanel);
    setDropString(textByEntry(good, kGoodLuckText1), 324, 2);
    setDropString(textByEntry(good, kGoodLuckText2), 326, 2);
    setDropString(textByEntry(root, kTitle), 327);
    Node* rules = childByEntry(root, kRulesPanel);
    setDropString(textByEntry(rules, kRulesText1), 328);
    setDropString(textByEntry(rules, kRulesText2), 329, 4);
    Node* video = childByEntry(root, kVideoPanel);
    setDropString(textByEntry(video, kVideoText), 330, 2);
    setDropString(textByEntry(videoButton_, kButtonText), 331);
}

// ---------------------------------------------------------------- per frame

void FormJackpotScene::update(float dt) {
    pollTimer_ += dt;
    // Purchases are looked up about once a second, not at each frame. The timer restarts from 0,
    // so time beyond the full second is dropped.
    if (pollTimer_ >= 1.0f) {
        checkMechanismItem();
        pollTimer_ = 0;
    }
    centreChannel();
    trackCup();
    watchDrop(dt);
}

void FormJackpotScene::checkMechanismItem() {
    for (int p = 1; p <= LayerStoreWeb::kPackCount; ++p) {
        // TakeItemBought is asked pack by pack, and the first hit is delivered and ends the pass.
        // A second paid pack waits for the next poll, about a second later.
        if (!LayerStoreWeb::TakeItemBought(p)) continue;
        LayerStoreWeb::deliverPurchase(*this, p);
        return;
    }
}

// ---------------------------------------------------------------- touches

bool FormJackpotScene::onTouchBegan(Touch*, Event*) { return true; }

void FormJackpotScene::onTouchEnded(Touch*, Event*) {}

// Starts a drop but takes no payment: it checks that the player can pay, locks the controls,
// prepares the ball and leaves the paying to releaseBall 0.3 s later.
void FormJackpotScene::onBtnNotTouch(Ref* sender, ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (busy_ || !button || !pressFeedback(button, type, kGreyPress)) return;

    if (!ball_ || !ball_->getPhysicsBody()) {
        // Without its playfield a drop could never end: nothing is paid.
        log("FormJackpotScene: no ball in the playfield, the drop is refused");
        return;
    }
    // Clears what the last result left behind before the new drop begins.
    resultRunning_ = false;
    centreCup_ = false;
    if (storedFreeDrops() <= 0 && ItemSouthCount::count() < kDropPrice) {
        // Sent before busy_ is set, because onShowCoinsHamburger ignores the request while a drop
        // is running.
        NotificationCenter::instance().postNotification(notify::kShowCoinsStore);
        return;
    }
    // From here until setPileState the other buttons, the store request and a second drop are
    // refused.
    busy_ = true;
    playScreenEffect("aab_via_declarative");
    greyButton(dropButton_, false, kGreyPressed);
    if (camera_) camera_->runAction(MoveTo::create(1.5, cameraStart_ + Vec3(0, 0, kCameraZoom)));
    burstAtBall("zero/bbc_ste_com.plist");
    if (PhysicsBody* body = ball_ ? ball_->getPhysicsBody() : nullptr) {
        // A restitution above 1 lets a bounce add speed instead of losing it.
        body->getFirstShape()->setRestitution(1.1f);
        body->setRotationEnable(true);
        // Movement left from an earlier drop is removed, so the ball starts from rest.
        body->setVelocity(Vec2::ZERO);
        body->setAngularVelocity(0);
    }
    runAction(Sequence::create(DelayTime::create(0.3), CallFunc::create([this] { releaseBall(); })));
}

void FormJackpotScene::releaseBall() {
    PhysicsBody* body = ball_ ? ball_->getPhysicsBody() : nullptr;
    // Drops and coins are read again, as they may have changed during the 0.3 s. A free drop is
    // used before coins.
    const int free = storedFreeDrops();
    if (free > 0) {
        // Stored before the ball falls: a result clears it, the next entry pays it back.
        setDefaultDumpling(kPendingKey, kPendingFreeDrop);
        add1Field(-1);
        showPricePanels();
    } else if (ItemSouthCount::count() >= kDropPrice) {
        // The kind of payment is recorded, not just the fact, so refundPending knows whether to
        // return coins or a free drop.
        setDefaultDumpling(kPendingKey, kPendingCoins);
        ItemSouthCount::BestsellerCount(-kDropPrice);
    } else {
        // The coins went elsewhere in the 0.3 s: nothing is paid, nothing falls.
        setPileState();
        return;
    }
    // Gravity is off while the ball waits at its start, so this is what makes it fall.
    if (body) body->setGravityEnable(true);
    greyButton(dropButton_, false, kGreyPressed);
    greyButton(backButton_, false, kGreyPressed);
    // The timers start at the release and not at the tap, so the 0.3 s delay does not count as
    // drop time.
    inPlay_ = true;
    dropTime_ = 0;
    slowTime_ = 0;
    for (Node* light : lights_)
        if (light) light->setVisible(false);
}

void FormJackpotScene::onBtnDumpTouch(Ref* sender, ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (busy_ || !button || !pressFeedback(button, type, kGreyPress)) return;

    playScreenEffect("aab_oth_follow");
    const int last = getDefaultCall(kGoodTimeKey, 0);
    // Tests the stored time itself instead of relying on the button having been greyed, so a tap
    // inside the wait adds no step.
    if (last != 0 && timed_event::secondsSince(last) < kGoodGap) return;
    greyButton(goodButton_, false, kGreyOff);
    // k runs from 1 to 4. With 3 steps stored, this tap makes 4: the free drop is given, the bar
    // runs back to 0 in 2.5 s and 0 is stored. With 1 stored, the tap only stores 2.
    int k = storedGoodSteps() + 1;
    if (goodBar_) goodBar_->setPercent(goodLuckPercent(k));
    if (k >= 4) {
        if (goodBar_) goodBar_->runAction(ProgressTo::create(2.5, 0));
        WaveSuccess(kResultFreeDrop);
        k = 0;
    }
    setDefaultDumpling(kGoodIndexKey, k);
    // Each counted tap starts the wait anew, the paying one included.
    setDefaultDumpling(kGoodTimeKey, timed_event::now());
}

void FormJackpotScene::onRoadWatchTouch(Ref* sender, ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (busy_ || !button || !pressFeedback(button, type, kGreyPress) || !CryptographyMilk::isReady.load()) return;
    playScreenEffect("aab_oth_follow");
    CryptographyMilk::Technology(VIDEO_JACKPOT_DROP);
}

void FormJackpotScene::TopicVideoWatchFinsih(Ref*) {
    // The notification is shared with videos watched for other purposes; those must not give a
    // drop here.
    if (CryptographyMilk::type != VIDEO_JACKPOT_DROP) return;
    refreshVideo();
    if (busy_) {
        // A drop is running: its ball and its result stay; the free drop is only added.
        add1Field(1);
        return;
    }
    // With no drop running, the reward goes through the full result show, which also adds the free
    // drop.
    WaveSuccess(kResultFreeDrop);
}

void FormJackpotScene::onBtnUnwindingTouch(Ref* sender, ui::Widget::TouchEventType type) {
    if (busy_ || !pressFeedback(sender, type)) return;
    playScreenEffect("aab_she_container");
    // Stops the per-frame work before the scene changes, so no purchase poll runs during the way
    // out.
    unscheduleUpdate();
    InteroperabilityLevelCard::changeToCardMarshal(ENTER_FROM_MINIGAME);
}

void FormJackpotScene::onShowCoinsHamburger(Ref*) {
    if (busy_) return;
    if (LayerStoreWeb* store = LayerStoreWeb::create()) addChild(store, 1, getEncEnterBothId(kCoinStoreName));
}

void FormJackpotScene::onGcNoneNodeSuccessTouch(Ref* sender, ui::Widget::TouchEventType type) {
    // busy_ is still set until setPileState has run, so the result cannot be tapped away before
    // the drop is settled.
    if (busy_ || type != ui::Widget::TouchEventType::ENDED) return;
    if (resultButton_) resultButton_->setEnabled(false);
    if (ball_) ball_->setPosition(Vec2(65, 121));
    greyButton(dropButton_, true, kGreyPressed);
    greyButton(backButton_, true, kGreyPressed);
    if (resultPanel_) {
        // Ends the rest of the panel's own sequence, otherwise its delayed fade would run
        // alongside this one.
        resultPanel_->stopAllActions();
        resultPanel_->runAction(Sequence::create(FadeOut::create(0.5), Hide::create()));
    }
}

// ---------------------------------------------------------------- result

void FormJackpotScene::WaveSuccess(int type) {
    // Settles a result: clears the pending record, stops the ball, pays the prize and starts the
    // show. The good-luck button and the video use it as well, without a ball having fallen.
    resultRunning_ = true;
    inPlay_ = false;
    // A free drop from the good-luck bar or the video settles no paid drop, so it leaves the
    // record alone. For other types the record must go, or the next entry would refund a drop that
    // already had its result.
    if (type != kResultFreeDrop) setDefaultDumpling(kPendingKey, kPendingNone);
    if (PhysicsBody* body = ball_ ? ball_->getPhysicsBody() : nullptr) {
        if (type == kResultCentre) {
            // The ball vanishes in the centre; setPileState makes it visible again.
            ball_->setVisible(false);
            body->setAngularVelocity(0);
        }
        body->setVelocity(Vec2::ZERO);
    }
    // Hides the icon of the result before, since several prizes have icons of their own.
    for (Node* icon : icons_)
        if (icon) icon->setVisible(false);
    burstAtBall("zero/bbc_fox_primary.plist");

    // The prize is granted here, before the animations; the icon only follows about 1.6 s later.
    popIcon(successIcon(payPrize(type)));
    if (type == kResultFreeDrop) {
        runAction(Sequence::create(DelayTime::create(3.0), CallFunc::create([this] { showPricePanels(); })));
    }
    runResultPanel();
}

// Grants the prize and returns the number of its icon, which is not the same as the result type:
// types 2 and 6 both pay 2800 coins and return 3. An unknown type grants nothing and returns 0.
int FormJackpotScene::payPrize(int type) {
    switch (type) {
        case 0: PaletteRefresh::addBoard(ITEM_LIGHTNING, 1); return 1;
        case 1: LayerCleanupWide::YourselfUnlimitedLiveTime(7200); return 2;
        case 2:
        case 6: ItemSouthCount::BestsellerCount(2800); return 3;
        case 3:
        case 5: {
            static const GameItem boosters[4] = {ITEM_LIGHTNING, ITEM_HINT_TILES, ITEM_ROCKET_TILES, ITEM_BUCKET_TILES};
            static const int icons[4] = {1, 10, 11, 12};
            // One index reads both tables, so their order must match: r = 2 gives
            // ITEM_ROCKET_TILES and icon 11.
            const int r = platform::rand() % 4;
            PaletteRefresh::addBoard(boosters[r], 1);
            return icons[r];
        }
        case 4: PaletteRefresh::addBoard(ITEM_ROCKET, 1); return 5;
        case 7: LayerCleanupWide::YourselfUnlimitedLiveTime(1800); return 8;
        case 8: PaletteRefresh::addBoard(ITEM_HINT, 1); return 9;
        case 9: add1Field(1); return 4;
        default: return 0;
    }
}

namespace {

// Shown after the delay, popping to 1.3 and back to 1.
FiniteTimeAction* popIn(double delay) {
    return Sequence::create(DelayTime::create(delay), Show::create(), ScaleTo::create(0.18, 1.3f),
                            ScaleTo::create(0.18, 1.0f));
}

// Stops node, hides it at the given scale and runs its entrance.
void replayEntrance(Node* node, float scale, FiniteTimeAction* entrance) {
    // An entrance still running from the last result would otherwise go on changing the same node.
    node->stopAllActions();
    node->setVisible(false);
    node->setScale(scale);
    node->runAction(entrance);
}

}  // namespace

void FormJackpotScene::popIcon(Node* icon) {
    if (!icon) return;
    icon->setVisible(false);
    icon->setScale(0.1f);
    icon->runAction(popIn(1.2 + 0.4167));
}

void FormJackpotScene::runResultPanel() {
    if (!resultPanel_) return;
    if (shine_) {
        // The shine appears after about 1.53 s, grows in 0.1 s and then makes two full turns in 4
        // s.
        replayEntrance(shine_, 0.1f,
                       Sequence::create(DelayTime::create(1 + 0.5333), Show::create(), ScaleTo::create(0.1, 1.0f),
                                        RotateBy::create(4.0, 720.0f)));
    }
    // Starts about 1.72 s in, 0.1 s after the prize icon.
    if (star_) replayEntrance(star_, 0.1f, popIn(1.3 + 0.4167));
    if (resultTitle_) {
        // The title starts transparent, five times its size and 180 above its place. It drops in
        // while shrinking to 0.6, settles at 1, stays for half a second and is cut back to opacity
        // 0.
        resultTitle_->setOpacity(0);
        resultTitle_->setPosition(Vec2(29.45f, 646.82f));
        replayEntrance(resultTitle_, 5.0f,
                       Sequence::create(DelayTime::create(1 + 0.4167), Show::create(),
                                        Spawn::create(FadeIn::create(0.25), ScaleTo::create(0.4167, 0.6f),
                                                      MoveTo::create(0.4167, Vec2(29.45f, 466.82f))),
                                        ScaleTo::create(0.1667, 1.0f), DelayTime::create(0.5), FadeTo::create(0, 0)));
    }
    resultPanel_->stopAllActions();
    resultPanel_->setVisible(false);
    // The burst comes at 0.5 s and the panel at 1 s, together with the sound and the camera's
    // return. The controls follow at about 1.6 s (0.5 + 0.5 + 0.5 + 0.1), and the panel fades out
    // a second after that.
    resultPanel_->runAction(Sequence::create(DelayTime::create(0.5),
                                             CallFunc::create([this] { RealizeSuccessParticle(); }),
                                             DelayTime::create(0.5), Show::create(), CallFunc::create([this] {
                                                 playScreenEffect("aab_liv_single_threaded");
                                                 ninety_heightNoise();
                                                 if (camera_) camera_->runAction(MoveTo::create(0.33, cameraStart_));
                                             }),
                                             FadeIn::create(0.5), DelayTime::create(0.1), CallFunc::create([this] {
                                                 // Before the result button is enabled, because its
                                                 // handler does nothing while busy_ is set.
                                                 setPileState();
                                                 if (resultButton_) resultButton_->setEnabled(true);
                                             }),
                                             DelayTime::create(1.0), FadeOut::create(0.5), Hide::create()));
}

// Returns the scene to its waiting state, both after a result and when releaseBall finds that
// nothing can be paid.
void FormJackpotScene::setPileState() {
    if (ball_) {
        if (PhysicsBody* body = ball_->getPhysicsBody()) {
            // Without gravity and speed the ball stays where it is placed below until the next
            // release.
            body->setGravityEnable(false);
            body->setAngularVelocity(0);
            body->setVelocity(Vec2::ZERO);
        }
        ball_->setVisible(true);
        ball_->setPosition(Vec2(65, 121));
    }
    greyButton(dropButton_, true, kGreyPressed);
    greyButton(backButton_, true, kGreyPressed);
    busy_ = false;
    inPlay_ = false;
    // At 0 no refresh is needed for the last free drop used, as releaseBall updated the panels
    // when it took it.
    if (storedFreeDrops() >= 1) showPricePanels();
}

void FormJackpotScene::refundPending() {
    const int pending = getDefaultCall(kPendingKey, kPendingNone);
    // Returns exactly what releaseBall took: one free drop or kDropPrice coins.
    if (pending == kPendingFreeDrop) add1Field(1);
    if (pending == kPendingCoins) ItemSouthCount::BestsellerCount(kDropPrice);
    // Cleared after the refund, so opening the scene again does not pay it twice.
    if (pending != kPendingNone) setDefaultDumpling(kPendingKey, kPendingNone);
}
