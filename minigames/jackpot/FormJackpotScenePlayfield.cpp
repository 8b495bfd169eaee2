// The jackpot's playfield: the bodies of the physics world on the layout's nodes,
// the contact test that finds the pocket, the centre channel into the moving cup,
// the watchdog of a drop, and the effects of a drop and a result.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "minigames/jackpot/FormJackpotScene.h"
#include "minigames/jackpot/JackpotLayoutNames.h"

using namespace engine;
using namespace jackpot_layout;

namespace {

// Tags 1 to 42 belong to the pegs, since addBodies() tags each peg with its own number, so every
// other body starts at 43 and the ball takes 0.
constexpr int kBallTag = 0;
constexpr int kPaddleTagA = 43, kPaddleTagB = 44, kBoxTag = 45, kBarTag = 46, kBlockTag = 47;
constexpr int kWallTagA = 48, kWallTagB = 49, kCupTag = 50;
// The cup's tag, 50, lies just past this bound, so a ball touching the cup makes no contact sound.
constexpr int kSoundTagLast = 49;
constexpr uint32_t kTestMask = 1;
const Vec2 kBallStart(65, 121);
const Vec2 kCupStart(-111, -574.41f);
// Added to the start x of -111, this takes the cup to 237 and back.
constexpr float kCupTravel = 348;
constexpr float kTallRaise = 80;
// The watchdog: a ball slower than this for a second, or a drop longer than the
// bound, ends the drop.
constexpr float kSlowSpeed = 20;
constexpr float kSlowTime = 1;
constexpr float kDropBound = 20;

const PhysicsMaterial kStaticMaterial{1.0f, 0.8f, 0.5f};

const Vec2 kPaddleHalf[] = {{-16.26f, 32.14f},  {-10.85f, 31.14f},  {18.99f, 0.7f},
                            {19.99f, -2.3f},    {19.59f, -5.1f},    {-11.26f, -34.74f},
                            {-16.27f, -34.94f}, {-19.07f, -31.73f}, {-19.07f, 27.96f}};
// The fifth point repeats the first, because an edge chain doesn't close itself.
const Vec2 kBarPoints[] = {{-94, 21}, {-94, -21}, {92, -21}, {92, 21}, {-94, 21}};
// Both side walls share these ten points and differ only in their body offset. The count is passed
// as a literal 10, so it must change with the list.
const Vec2 kWallPoints[] = {{212.58f, 190.65f}, {212.58f, 160.65f}, {188.4f, 120.12f}, {205.47f, 83.5f},
                            {188.4f, 49.02f},   {205.47f, 12.4f},   {188.4f, -27.06f}, {205.47f, -60.83f},
                            {188.4f, -97.45f},  {207, -133.71f}};
// An open chain: both ends are at y 27 and the lowest point is (0, 2), which leaves the top free
// for the ball to enter.
const Vec2 kCupPoints[] = {{-23.97f, 27}, {-21, 15}, {-14, 7}, {0, 2}, {13, 7}, {20, 15}, {22.5f, 27}};

struct PostShape {
    Vec2 points[6];
    Vec2 offset;
};
// Entry i - 1 belongs to "panel_i". The last four entries repeat the points of the first four in
// reverse order with the x offset negated, so a change to one side needs the same change on the
// other. The last three points of each chain form a tip 5 units high.
const PostShape kPosts[9] = {
    {{{2.8f, 191.82f}, {2.8f, 66.82f}, {44.5f, 1.82f}, {44.5f, 118.82f}, {47.5f, 123.82f}, {50.5f, 118.82f}},
     {-15.65f, -55.21f}},
    {{{3.22f, 158.5f}, {3.22f, 32.5f}, {44.22f, 0.5f}, {44.22f, 119.5f}, {47.22f, 124.5f}, {50.22f, 119.5f}},
     {-16.65f, -44.21f}},
    {{{2.63f, 141.27f}, {2.63f, 18.27f}, {43.63f, 1.27f}, {43.63f, 120.27f}, {47, 125.27f}, {50.5f, 120.27f}},
     {-15.65f, -40.21f}},
    {{{2.49f, 133.05f}, {2, 12.04f}, {44, 2.04f}, {44, 122.04f}, {46.2f, 127.04f}, {48.5f, 122.04f}},
     {-15.65f, -39.21f}},
    {{{0.94f, 204.29f}, {0.94f, -19}, {42.94f, -19}, {42.94f, 204.3f}, {45.94f, 209.3f}, {48.94f, 204.3f}},
     {-13.1f, -78.04f}},
    {{{2.49f, 133.05f}, {2, 12.04f}, {44, 2.04f}, {44, 122.04f}, {46.2f, 127.04f}, {48.5f, 122.04f}},
     {15.65f, -39.21f}},
    {{{2.63f, 141.27f}, {2.63f, 18.27f}, {43.63f, 1.27f}, {43.63f, 120.27f}, {47, 125.27f}, {50.5f, 120.27f}},
     {15.65f, -40.21f}},
    {{{3.22f, 158.5f}, {3.22f, 32.5f}, {44.22f, 0.5f}, {44.22f, 119.5f}, {47.22f, 124.5f}, {50.22f, 119.5f}},
     {16.65f, -44.21f}},
    {{{2.8f, 191.82f}, {2.8f, 66.82f}, {44.5f, 1.82f}, {44.5f, 118.82f}, {47.5f, 123.82f}, {50.5f, 118.82f}},
     {15.65f, -55.21f}},
};

// The pocket rectangles in world space (normal screen), tested in this order.
struct Pocket {
    // Type 4 is missing from the table, because centreChannel() decides the centre pocket.
    int type;
    float x, y, w, h;
};
// The x ranges don't overlap, so at most one rectangle can hold a point. The gap from 339.91 to
// 379.85 is the centre.
const Pocket kPockets[] = {
    {0, 207, 599, 32, 32},         {1, 241, 559, 32, 32},         {2, 273.69f, 538.45f, 32, 32},
    {3, 307.91f, 526.87f, 32, 32}, {5, 379.85f, 526.87f, 32, 32}, {6, 413.85f, 538.45f, 32, 32},
    {7, 447, 559, 32, 32},         {8, 480.16f, 599, 32, 32},
};

const Color3B kConfettiColours[6] = {{158, 234, 63}, {70, 128, 236}, {235, 208, 67},
                                     {244, 68, 115}, {236, 126, 67}, {66, 235, 154}};

std::string numbered(const char* pattern, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// A static body with the contact test on.
PhysicsBody* staticBody(PhysicsBody* body, PhysicsBody::Type type = PhysicsBody::Type::Static) {
    body->setType(type);
    // Contact-begin is reported only for bodies whose test masks ask for it; without this the pegs
    // would neither light nor sound.
    body->setContactTestBitmask(kTestMask);
    return body;
}

// A missing node only drops its body, so an incomplete layout still builds without that obstacle.
// A negative tag leaves the node's own tag as it is.
void attach(Node* node, int tag, PhysicsBody* body) {
    if (!node) return;
    if (tag >= 0) node->setTag(tag);
    node->setPhysicsBody(body);
}

}  // namespace

// ---------------------------------------------------------------- building

void FormJackpotScene::buildPlayfield() {
    Node* container = childByEntry(root_, kContainer);
    playfield_ = childByEntry(container, kPlayfield);
    ball_ = childByEntry(playfield_, kBall);
    cup_ = childByEntry(playfield_, kCup);
    if (cup_) {
        // The cup must be placed before startMotions(), because its moves are relative to wherever
        // it stands. Giving prevCupX_ the same x avoids a false direction on the first frame.
        cup_->setPosition(kCupStart);
        prevCupX_ = cup_->getPositionX();
    }
    addBodies();
    startMotions();
    buildResultPanel();
    mirror_ = Node::create();
    // A child at local x appears at 720 - x. A confetti piece at 100 in the layer thus has its
    // twin at 620, although both run the same action.
    mirror_->setPosition(Vec2(720, 0));
    mirror_->setScaleX(-1);
    addChild(mirror_);
}

void FormJackpotScene::addBodies() {
    if (!playfield_) return;
    if (ball_) {
        // The radius is 0.45 of the picture's width, a little smaller than what is drawn.
        PhysicsBody* body =
            PhysicsBody::createCircle(ball_->getContentSize().width * 0.5f * 0.9f, PhysicsMaterial{6.0f, 1.1f, 0.5f});
        body->setContactTestBitmask(kTestMask);
        // Set after the body is created, so it replaces the mass worked out from the material's
        // density.
        body->setMass(250);
        // Without gravity the ball hangs at its start until a drop releases it.
        body->setGravityEnable(false);
        body->setRotationEnable(false);
        attach(ball_, kBallTag, body);
    }
    Node* dots = playfield_->getChildByName("dot");
    Node* lights = childByEntry(playfield_, kPegLights);
    for (int i = 1; i <= kPegCount; ++i) {
        const std::string name = numbered("dot_%d", i);
        if (Node* peg = dots ? dots->getChildByName(name) : nullptr) {
            // The tag is the peg's number, which onMemberwiseBegin() uses to find the light. The
            // radius is only 0.3 of the picture's width.
            attach(peg, i,
                   staticBody(PhysicsBody::createCircle(peg->getContentSize().width * 0.5f * 0.6f, kStaticMaterial)));
        }
        Node* light = lights ? lights->getChildByName(name) : nullptr;
        if (light) light->setVisible(false);
        // Stored even when null, so lights_[i - 1] stays in step with peg tag i; users of the
        // array check for null.
        lights_[size_t(i - 1)] = light;
    }
    // The paddle's halves turn with their parent, the box and the cup move: kinematic.
    Node* paddle = childByEntry(playfield_, kPaddle);
    attach(childByEntry(paddle, kPaddleHalfA), kPaddleTagA,
           staticBody(PhysicsBody::createEdgePolygon(kPaddleHalf, 9, kStaticMaterial, 2),
                      PhysicsBody::Type::Kinematic));
    attach(childByEntry(paddle, kPaddleHalfB), kPaddleTagB,
           staticBody(PhysicsBody::createEdgePolygon(kPaddleHalf, 9, kStaticMaterial, 2),
                      PhysicsBody::Type::Kinematic));
    if (Node* box = childByEntry(playfield_, kShape)) {
        const Size s = box->getContentSize();
        attach(box, kBoxTag,
               staticBody(PhysicsBody::createEdgeBox(Size(s.width * 0.9f, s.height * 0.9f), kStaticMaterial, 2),
                          PhysicsBody::Type::Kinematic));
    }
    attach(childByEntry(playfield_, kBar), kBarTag,
           staticBody(PhysicsBody::createEdgeChain(kBarPoints, 5, kStaticMaterial, 1)));
    if (Node* block = childByEntry(playfield_, kBlock)) {
        attach(block, kBlockTag, staticBody(PhysicsBody::createBox(block->getContentSize(), kStaticMaterial)));
    }
    const struct {
        int entry, tag;
        Vec2 offset;
    } walls[] = {{kWallLeft, kWallTagA, {150, 72}}, {kWallRight, kWallTagB, {-150, 72}}};
    for (const auto& w : walls) {
        PhysicsBody* body = staticBody(PhysicsBody::createEdgeChain(kWallPoints, 10, kStaticMaterial, 2));
        body->setPositionOffset(w.offset);
        attach(childByEntry(playfield_, w.entry), w.tag, body);
    }
    // This kShape is looked up under the cup, apart from the turning box found under the
    // playfield. The body sits on a child while the cup itself is moved, hence kinematic.
    attach(childByEntry(cup_, kShape), kCupTag,
           staticBody(PhysicsBody::createEdgeChain(kCupPoints, 7, PhysicsMaterial{1.0f, 0.0f, 0.5f}, 2),
                      PhysicsBody::Type::Kinematic));
    for (int i = 1; i <= 9; ++i) {
        Node* panel = playfield_->getChildByName(numbered("panel_%d", i));
        const PostShape& post = kPosts[i - 1];
        PhysicsBody* body = staticBody(PhysicsBody::createEdgeChain(post.points, 6, kStaticMaterial, 2));
        body->setPositionOffset(post.offset);
        attach(childByEntry(panel, kPost), -1, body);  // the layout gives the posts' tags
    }
}

// Each sequence ends where it began, so endless repetition adds no drift. A full cycle takes 7
// seconds for the paddle, 8 for the box and 3 for the cup, which moves evenly at 348 / 1.5 = 232
// units a second.
void FormJackpotScene::startMotions() {
    if (Node* paddle = childByEntry(playfield_, kPaddle)) {
        paddle->runAction(
            RepeatForever::create(Sequence::create(EaseCubicInOut::create(RotateBy::create(3.5, 180.0f)),
                                                   EaseCubicInOut::create(RotateBy::create(3.5, -180.0f)))));
    }
    if (Node* box = childByEntry(playfield_, kShape)) {
        box->runAction(RepeatForever::create(Sequence::create(EaseSineInOut::create(RotateBy::create(4.0, 720.0f)),
                                                              EaseSineInOut::create(RotateBy::create(4.0, -720.0f)))));
    }
    if (cup_) {
        cup_->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(1.5, Vec2(kCupTravel, 0)), MoveBy::create(1.5, Vec2(-kCupTravel, 0)))));
    }
}

void FormJackpotScene::buildResultPanel() {
    Node* container = childByEntry(root_, kContainer);
    resultPanel_ = childByEntry(container, kResultPanel);
    if (!resultPanel_) return;
    resultPanel_->setVisible(false);
    // The panel's y is 350.09 on a normal screen and 430.09 on a tall one, the same raise that
    // pocketAt() applies.
    resultPanel_->setPositionY(350.09f + (Stick_18_9() ? kTallRaise : 0.0f));
    Node* content = childByEntry(resultPanel_, kResultContent);
    for (int n = 1; n <= kSuccessIcons; ++n) {
        Node* icon = content ? content->getChildByName(numbered("success_%d", n)) : nullptr;
        if (icon) icon->setVisible(false);
        icons_[size_t(n - 1)] = icon;
    }
    shine_ = childByEntry(content, kResultShine);
    star_ = childByEntry(content, kResultStar);
    resultTitle_ = childByEntry(content, kResultTitle);
    resultButton_ = wirePopupButton(childByEntry(resultPanel_, kResultButton),
                                    [this](Ref* s, ui::Widget::TouchEventType t) { onGcNoneNodeSuccessTouch(s, t); });
    if (resultButton_) {
        // The button starts disabled under a dark cover of its own size. As a child, the cover
        // moves and hides with the button.
        resultButton_->setEnabled(false);
        const Size s = resultButton_->getContentSize();
        resultButton_->addChild(LayerColor::create(Color4B(0, 0, 0, 200), s.width, s.height));
    }
}

void FormJackpotScene::buildDecoration(Node* root) {
    if (Node* holder = childByEntry(root, kJackpotAnimHolder)) {
        if (Skeleton* s =
                Skeleton::create("con_purpose/con_company/jackpot.skel", "con_purpose/con_company/jackpot.atlas")) {
            s->setScale(1.14f);
            s->setAnchorPoint(Vec2(0.5f, 0.5f));
            s->setPosition(Vec2(0, -230));
            s->setAnimation(0, "animation", false);
            holder->addChild(s);
        }
    }
    if (Node* holder = childByEntry(root, kBoxAnimHolder)) {
        if (Skeleton* s =
                Skeleton::create("con_purpose/con_year/jackpot_box.skel", "con_purpose/con_year/jackpot_box.atlas")) {
            s->setPosition(Vec2(-130, 0));
            s->setVisible(false);
            holder->addChild(s);
            // The box stays hidden for two seconds, then appears and starts its animation in the
            // same step. The action runs on s itself, so the captured pointer isn't used after s
            // has gone.
            s->runAction(Sequence::create(DelayTime::create(2.0), Show::create(),
                                          CallFunc::create([s] { s->setAnimation(0, "box_show_up", false); })));
        }
    }
    if (Node* holder = childByEntry(root, kVideoPanel)) {
        if (Skeleton* s = Skeleton::create("con_purpose/con_disk/ADvideo.skel", "con_purpose/con_disk/ADvideo.atlas")) {
            s->setAnchorPoint(Vec2(0.5f, 0.5f));
            s->setPosition(Vec2(92, 18));
            s->setScale(0.7f);
            holder->addChild(s);
            // Stays null when the holder or the skeleton is missing.
            videoAnim_ = s;
            refreshVideo();
        }
    }
}

// ---------------------------------------------------------------- contacts

int FormJackpotScene::pocketAt(const Vec2& world) {
    // Only y shifts on a tall screen. On a normal one (250, 570) lies in 241..273 by 559..591 and
    // gives type 1; on a tall one that pocket covers 639..671, so the same point gives -1.
    const float raise = Stick_18_9() ? kTallRaise : 0.0f;
    for (const Pocket& p : kPockets) {
        const float y = p.y + raise;
        if (world.x >= p.x && world.x <= p.x + p.w && world.y >= y && world.y <= y + p.h) return p.type;
    }
    return -1;
}

bool FormJackpotScene::onMemberwiseBegin(const PhysicsContact& contact) {
    Node* na = contact.getShapeA()->getBody()->getNode();
    Node* nb = contact.getShapeB()->getBody()->getNode();
    if (!na || !nb) return true;
    const int a = na->getTag(), b = nb->getTag();
    // The two shapes come in either order, so the ball is looked for on both sides. If neither is
    // the ball, other is -1 and no light or sound follows.
    const int other = a == kBallTag ? b : (b == kBallTag ? a : -1);
    if (other >= 1 && other <= kPegCount) {
        if (Node* light = lights_[size_t(other - 1)]) light->setVisible(true);
    }
    if (other >= 1 && other <= kSoundTagLast) playScreenEffect("aab_hal_ocean");
    // Checked after the lights and sound, so pegs still respond while a result is shown, but no
    // contact then can start another one.
    if ((resultPanel_ && resultPanel_->isVisible()) || resultRunning_) return true;
    PhysicsBody* body = ball_ ? ball_->getPhysicsBody() : nullptr;
    if (!body) return true;
    // The pocket depends on where the ball is at the moment of contact, not on which body it
    // touched.
    const int type = pocketAt(body->getPosition());
    if (type < 0) return true;
    playScreenEffect("aab_pre_pot");
    WaveSuccess(type);
    // True on every path, so the physics engine goes on to handle the collision and the ball
    // bounces.
    return true;
}

// ---------------------------------------------------------------- centre channel, cup, watchdog

float FormJackpotScene::channelTime(float c, float prev) {
    // The longer time applies when the cup is nearing the channel at x 65. On the left that means
    // moving right between -20 and 46: c = 0 with prev = -4 gives 0.64, but prev = 4 gives 0.3.
    if (c < 65) return (c >= prev && c > -20 && c < 46) ? 0.64f : 0.3f;
    if (c > prev) return 0.3f;
    // On the right the cup must be moving left, from 65 to below 130: c = 100 with prev = 104
    // gives 0.64, with prev = 96 it gives 0.3.
    return (c > 64 && c < 130) ? 0.64f : 0.3f;
}

void FormJackpotScene::centreChannel() {
    if (!ball_ || !cup_ || centreCup_) return;
    const Vec2 p = ball_->getPosition();
    // A window in playfield coordinates around x 65, open downwards so that a fast ball can't skip
    // past it between two frames.
    if (!(p.x > 53 && p.x < 78 && p.y <= -395)) return;
    // Set at once so that the next frame doesn't start the move again; it also keeps watchDrop()
    // away.
    centreCup_ = true;
    if (PhysicsBody* body = ball_->getPhysicsBody()) {
        // Gravity and leftover speed would otherwise pull the ball off the path of the MoveTo
        // below.
        body->setGravityEnable(false);
        body->setVelocity(Vec2::ZERO);
        body->setAngularVelocity(0);
    }
    // prevCupX_ must still hold the previous frame's x here. If trackCup() ran first, both values
    // would be equal and the cup's direction lost.
    const float d = channelTime(cup_->getPositionX(), prevCupX_);
    ball_->setPosition(Vec2(65, -395));
    ball_->runAction(MoveTo::create(d, Vec2(65, -595)));
    // The delay equals the move's duration, so the result starts as the ball reaches the bottom.
    runAction(Sequence::create(DelayTime::create(d), CallFunc::create([this] { WaveSuccess(kResultCentre); })));
}

void FormJackpotScene::trackCup() {
    if (cup_ && cup_->getPositionX() != prevCupX_) prevCupX_ = cup_->getPositionX();
}

void FormJackpotScene::watchDrop(float dt) {
    // During the centre channel an action moves the ball while its body has no speed, so without
    // this test it would count as stuck.
    if (!inPlay_ || resultRunning_ || centreCup_ || !ball_) return;
    PhysicsBody* body = ball_->getPhysicsBody();
    if (!body) return;
    dropTime_ += dt;
    // One fast frame clears the count: after 0.6 s of slowness and a frame at speed 25, a full
    // second is needed again. dropTime_ keeps growing regardless.
    slowTime_ = body->getVelocity().length() < kSlowSpeed ? slowTime_ + dt : 0.0f;
    if (slowTime_ < kSlowTime && dropTime_ < kDropBound) return;
    // A ball can come to rest inside a pocket without a new contact there, so the position is
    // tested once more before giving up.
    const int type = pocketAt(body->getPosition());
    if (type >= 0) {
        playScreenEffect("aab_pre_pot");
        WaveSuccess(type);
        return;
    }
    // No pocket holds the ball: the drop is paid back and the ball goes home.
    refundPending();
    showPricePanels();
    if (camera_) camera_->runAction(MoveTo::create(0.33, cameraStart_));
    setPileState();
}

// ---------------------------------------------------------------- effects

void FormJackpotScene::burstAtBall(const char* file) {
    if (!ball_ || !playfield_) return;
    ParticleSystem* p = ParticleSystem::create(file);
    if (!p) return;
    p->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The ball's position is relative to the playfield, so the particles must be added there and
    // not to the layer.
    p->setPosition(ball_->getPosition());
    p->setScale(2.0f);
    p->setAutoRemoveOnFinish(true);
    playfield_->addChild(p, 100);
}

void FormJackpotScene::RealizeSuccessParticle() {
    // The raise here is 160, twice the playfield's, so the bursts at y 360 and 60 move to 520 and
    // 220.
    const float raise = Stick_18_9() ? 160.0f : 0.0f;
    const struct {
        const char* file;
        Vec2 at;
        float scale;
    } bursts[] = {{"zero/bbc_iso_ms.plist", {200, 360}, 3.2f},
                  {"zero/bbc_iso_ms.plist", {520, 360}, 3.2f},
                  {"zero/bbc_to_trouble.plist", {200, 60}, 1.0f},
                  {"zero/bbc_to_trouble.plist", {520, 60}, 1.0f}};
    for (const auto& b : bursts) {
        ParticleSystem* p = ParticleSystem::create(b.file);
        // A file that fails to load costs only its own burst.
        if (!p) continue;
        p->setPosition(Vec2(b.at.x, b.at.y + raise));
        p->setScale(b.scale);
        p->setAutoRemoveOnFinish(true);
        addChild(p);
    }
}

void FormJackpotScene::ninety_heightNoise() {
    playScreenEffect("aab_whi_performance_cheer");
    for (int i = 0; i < 70; ++i) {
        Sprite* piece = Sprite::create("raise/wind_regular.png");
        Sprite* twin = Sprite::create("raise/wind_regular.png");
        // Without the picture no later piece could be made either, so the whole effect ends here.
        if (!piece || !twin) return;
        const float sx = 0.3f + float(platform::rand() % 20) / 100.0f;
        const float sy = 0.3f + float(platform::rand() % 20) / 100.0f;
        const float rotation = float(platform::rand() % 360);
        // Piece and twin share every random value; only the mirror node makes them differ on
        // screen.
        for (Sprite* s : {piece, twin}) {
            s->setPosition(Vec2(0, 200));
            s->setVisible(false);
            s->setScaleX(sx);
            s->setScaleY(sy);
            s->setRotation(rotation);
            s->setColor(kConfettiColours[i % 6]);
        }
        addChild(piece);
        if (mirror_) mirror_->addChild(twin);

        float distance = float(platform::rand() % 900);
        // Of 100 values, 0 to 4 stretch the distance five times and 5 to 9 double it, so about one
        // piece in ten flies well beyond the rest.
        const int u = platform::rand() % 100;
        if (u <= 4)
            distance *= 5;
        else if (u <= 9)
            distance *= 2;
        // Nine in ten pieces take 25 to 64 degrees, the others 20 to 69.
        const bool wide = platform::rand() % 100 > 9;
        const float degrees = float(wide ? platform::rand() % 40 + 25 : platform::rand() % 50 + 20);
        const double e = double(degrees) * 3.14159265358979323846 / 180.0;
        // The angle is measured from straight up, so sine gives x: a distance of 600 at 30 degrees
        // moves the piece by about (300, 520).
        const Vec2 out(float(distance * std::sin(e)), float(distance * std::cos(e)));
        // Farther pieces fly longer: a distance of 450 takes 0.35 s plus up to 0.09 s of random
        // delay.
        const double k = double(distance) * 0.7 / 900.0 + double(platform::rand() % 10) * 0.01;
        const float turn = float(platform::rand() % 720 - 360);
        // The sideways drift grows with the distance too: at 450 it lies between -50 and 49.5.
        const float drift = distance / 900.0f * float(platform::rand() % 200 - 100);
        const float rx = float(platform::rand() % 3600 - 1800);
        const float ry = float(platform::rand() % 3600 - 1800);
        const float rz = float(platform::rand() % 3600 - 1800);

        // After a short hidden wait the piece shoots out, then falls 1000 units while tumbling and
        // fading for five seconds. RemoveSelf comes last, so no pieces pile up over repeated
        // results.
        auto* action =
            Sequence::create(DelayTime::create(0.05), Show::create(),
                             Spawn::create(EaseCubicOut::create(MoveBy::create(k, out)), RotateBy::create(k, turn)),
                             Spawn::create(EaseSineIn::create(MoveBy::create(5.0, Vec2(drift, -1000))),
                                           RotateBy::create(5.0, Vec3(rx, ry, rz)), FadeOut::create(5.0)),
                             RemoveSelf::create());
        // An action can drive only one node, so the twin gets a copy, taken before the original
        // starts.
        if (mirror_) twin->runAction(action->clone());
        piece->runAction(action);
    }
}
