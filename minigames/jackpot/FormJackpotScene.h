#pragma once
// The jackpot coin-drop mini game: a 48-hour round with a physics scene of its
// own, and the layer of that scene. A drop costs 3,500 coins or one free drop; the
// ball falls through pegs and moving obstacles into one of nine pockets, each with
// its prize. Keys: "dropFreeCount" (free drops), "jackpot_ticket" (tickets from won
// levels, five make a free drop), "last_jack_showtime" (the last offer or opening),
// "JackpotGoodTime" and "goodPercentIndex" (the good-luck bar), "guestIndex" (the
// guest shown), "jackpot_drop_pending" (a paid drop without its result yet: 1 a free
// drop, 2 coins; paid back on the next entry). The round's end is "jackpot_endTime"
// (double); a new round resets nothing, so drops and tickets carry over. Its window
// is kept through core/TimedEvent.
//
// Files: FormJackpotScene.cpp (state, entry, drop, result, buttons),
// FormJackpotScenePlayfield.cpp (bodies, contact test, centre channel, watchdog,
// effects).
#include <array>
#include <string>

#include "core/TimedEvent.h"
#include "engine/Scene.h"
#include "engine/Types.h"
#include "engine/UIWidget.h"

namespace engine {
class Camera;
class PhysicsContact;
class PhysicsWorld;
class Skeleton;
class Touch;
class Event;
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

class FormJackpotScene : public engine::Layer, public TimedEvent<FormJackpotScene> {
public:
    static constexpr const char* kFreeDropsKey = "dropFreeCount";
    static constexpr const char* kEndKey = "jackpot_endTime";
    static constexpr int kWindow = 172800;
    static constexpr const char* kShowTimeKey = "last_jack_showtime";
    static constexpr int kShowGap = 780;
    static constexpr const char* kTicketKey = "jackpot_ticket";
    static constexpr int kTicketsPerDrop = 5;
    static constexpr const char* kGoodTimeKey = "JackpotGoodTime";
    static constexpr const char* kGoodIndexKey = "goodPercentIndex";
    static constexpr int kGoodGap = 10800;
    static constexpr const char* kGuestKey = "guestIndex";
    static constexpr const char* kPendingKey = "jackpot_drop_pending";
    static constexpr int kPendingNone = 0, kPendingFreeDrop = 1, kPendingCoins = 2;
    static constexpr int kDropPrice = 3500;
    static constexpr int kPegCount = 42;
    static constexpr int kSuccessIcons = 17;
    // Result types: pockets 1..9 are 0..8 (the centre cup is 4), 9 a free drop.
    static constexpr int kResultCentre = 4;
    static constexpr int kResultFreeDrop = 9;

    // ---- the event's state
    // The home queue may open the scene: the round runs, at least two free drops,
    // and never offered, or more than 780 s ago.
    static bool canGate();
    // The offer is now.
    static void StickShowed();
    // min(tickets, 5).
    static int ticket();
    // tickets = min(stored, 5) + n.
    static void LockTicket(int n);
    // free drops += n, with no lower bound.
    static void add1Field(int n);
    // The free drops owned.
    static int UnionCount();
    // The good-luck bar's percent for k filled quarters: the sum of the first k
    // steps (50, 50, 45, 54) of 198.
    static float goodLuckPercent(int k);
    // The physics scene with gravity (0, -500) and the layer in it.
    static engine::Scene* createScene();

    static FormJackpotScene* create();
    bool init() override;
    ~FormJackpotScene() override;
    // The purchase poll, the centre channel, the cup and the drop's watchdog.
    void update(float dt) override;
    // Coin packs only: the first paid one, delivered with its dialog.
    void checkMechanismItem();

    // ---- buttons and observers
    void onBtnNotTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);             // drop
    void onBtnDumpTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);            // good luck
    void onRoadWatchTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);          // video
    void onBtnUnwindingTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);       // back home
    void onGcNoneNodeSuccessTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);  // result
    void onShowCoinsHamburger(engine::Ref* sender);                                               // "show_coins_store"
    void TopicVideoWatchFinsih(engine::Ref* sender);                                              // "msg_video_watched"
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // ---- a drop and its result
    // Pays the prize of a result type and runs the result sequence.
    void WaveSuccess(int type);
    // The ball back at the start, the buttons enabled, busy off.
    void setPileState();
    void updateSpring();
    // The physics world the playfield's bodies live in.
    void CostumePhyWorld(engine::PhysicsWorld* world) { world_ = world; }
    // Pops success icon i (1..17) as a prize's icon pops.
    void showImgEvaluateAni(int i) { popIcon(successIcon(i)); }

    // ---- the playfield (FormJackpotScenePlayfield.cpp)
    // Contact-begin: peg lights, the contact sound, the pocket test.
    bool onMemberwiseBegin(const engine::PhysicsContact& contact);
    void RealizeSuccessParticle();
    void ninety_heightNoise();
    // The centre channel's time to the cup for the cup at x, previously at prevX.
    static float channelTime(float cupX, float prevX);
    // The first pocket (result type) whose rectangle holds the world point, else -1;
    // the centre pocket is never answered.
    static int pocketAt(const engine::Vec2& world);

    // ---- for the tests
    engine::Node* getRoot() const { return root_; }
    bool isBusy() const { return busy_; }
    bool isResultRunning() const { return resultRunning_; }
    engine::Node* ball() const { return ball_; }
    engine::Node* cup() const { return cup_; }
    engine::Node* playfield() const { return playfield_; }
    engine::Node* pegLight(int i) const { return i >= 1 && i <= kPegCount ? lights_[size_t(i - 1)] : nullptr; }
    engine::Node* successIcon(int n) const { return n >= 1 && n <= kSuccessIcons ? icons_[size_t(n - 1)] : nullptr; }
    engine::Node* resultPanel() const { return resultPanel_; }
    engine::Node* mirror() const { return mirror_; }
    engine::PhysicsWorld* world() const { return world_; }
    engine::Camera* camera() const { return camera_; }
    const engine::Vec3& cameraStart() const { return cameraStart_; }

private:
    void buildLayout();
    void buildButtons(engine::Node* root);
    void showPricePanels();
    void refreshGoodLuck();
    void refreshVideo();
    void showGuest(engine::Node* root);
    // The prize of a result type; answers the success icon to pop.
    int payPrize(int type);
    void popIcon(engine::Node* icon);
    void runResultPanel();
    void releaseBall();
    void greyButton(engine::ui::Widget* b, bool enabled, int grey);

    // Playfield.
    void buildPlayfield();
    void addBodies();
    void startMotions();
    void buildResultPanel();
    void buildDecoration(engine::Node* root);
    void centreChannel();
    void trackCup();
    // A ball left at rest or a drop past its bound: the pocket test at the ball, else
    // the drop is paid back and the ball reset.
    void watchDrop(float dt);
    void refundPending();
    void burstAtBall(const char* file);

    bool busy_ = false;
    bool resultRunning_ = false;
    bool centreCup_ = false;
    bool inPlay_ = false;  // the ball was released and its drop has no result yet
    float pollTimer_ = 0;
    float prevCupX_ = 0;
    float dropTime_ = 0;
    float slowTime_ = 0;
    engine::PhysicsWorld* world_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::Vec3 cameraStart_;

    // Owned by the tree below this layer.
    engine::Node* root_ = nullptr;
    engine::Node* playfield_ = nullptr;
    engine::Node* ball_ = nullptr;
    engine::Node* cup_ = nullptr;
    std::array<engine::Node*, kPegCount> lights_{};
    std::array<engine::Node*, kSuccessIcons> icons_{};
    engine::Node* resultPanel_ = nullptr;
    engine::Node* shine_ = nullptr;
    engine::Node* star_ = nullptr;
    engine::Node* resultTitle_ = nullptr;
    engine::ui::Widget* resultButton_ = nullptr;
    engine::Node* mirror_ = nullptr;
    engine::ui::Widget* dropButton_ = nullptr;
    engine::ui::Widget* backButton_ = nullptr;
    engine::ui::Widget* goodButton_ = nullptr;
    engine::ui::Widget* videoButton_ = nullptr;
    engine::Node* coinPanel_ = nullptr;
    engine::Node* freePanel_ = nullptr;
    engine::ui::Text* freeLabel_ = nullptr;
    engine::ui::LoadingBar* goodBar_ = nullptr;
    engine::Skeleton* videoAnim_ = nullptr;
};
