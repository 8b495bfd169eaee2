#include "level/NodePlanPaddle.h"

#include <string>

#include "core/Texts.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"

using namespace engine;

namespace {

// The sheet that holds every tile picture.
constexpr const char* kTileSheet = "winter/newspaper/neither.plist";
constexpr const char* kHintGlowFrame = "winter/newspaper/neither/dump_thank.png";
// Built-in string table: the looping hint layout and the node name it gets.
constexpr int kHintLayoutEntry = 2545;
constexpr int kHintNodeNameEntry = 2547;
// Tag of the locked-look tint on the face sprite.
constexpr int kLockTintTag = 0x10cc;

// The flowers (34..37) and the seasons (38..41) match within their group.
int faceGroup(int face) {
    if (face >= 34 && face <= 37) return 1;
    if (face >= 38 && face <= 41) return 2;
    return 0;
}

}  // namespace

void NodePlanPaddle::placeAt(const MahjongData& pos) {
    x = pos.x;
    y = pos.y;
    z = pos.z;
    locked = false;
}

bool NodePlanPaddle::initTile(int tileType, const char* faceFrame) {
    if (!Node::init()) return false;
    // A sheet already loaded is not read again; the name is built once, not per tile.
    static const std::string sheet(kTileSheet);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    container = Node::create();
    addChild(container);
    hintGlow = nullptr;
    type = tileType;
    faceSprite = (faceFrame && *faceFrame) ? Sprite::createWithSpriteFrameName(faceFrame) : Sprite::create();
    if (!faceSprite) return false;
    faceSprite->setAnchorPoint(Vec2(kFaceAnchorX, kFaceAnchorY));
    container->addChild(faceSprite);
    return true;
}

void NodePlanPaddle::DeskDisplay() {
    const uint8_t g = locked ? kLockedGrey : 255;
    const Color3B target(g, g, g);
    // A grey-in that is still running would otherwise finish after the tile was
    // freed again (or the reverse); the newest state wins.
    if (faceSprite->getActionByTag(kLockTintTag)) faceSprite->stopActionByTag(kLockTintTag);
    if (faceSprite->getColor() == target) return;
    Action* tint = TintTo::create(0.2, target);
    tint->setTag(kLockTintTag);
    faceSprite->runAction(tint);
}

void NodePlanPaddle::DisturbSelect(bool selected, bool animate, float baseScale) {
    if (!animate) return;
    stopAllActions();
    setRotation(0);
    const float b = baseScale;
    runAction(Sequence::create(EaseSineOut::create(ScaleTo::create(1.0 / 30, 1.03f * b)),
                               EaseSineOut::create(ScaleTo::create(1.0 / 15, 0.85f * b)),
                               EaseSineOut::create(ScaleTo::create(1.0 / 12, 1.05f * b)),
                               EaseSineOut::create(ScaleTo::create(1.0 / 12, 0.95f * b)),
                               EaseSineOut::create(ScaleTo::create(1.0 / 12, b))));
}

void NodePlanPaddle::specialSelect(bool selected, bool animate, float baseScale) {
    NodePlanPaddle::DisturbSelect(selected, animate, baseScale);
    if (!selected) return;
    faceSprite->runAction(TintTo::create(0.33, 130, 255, 255));
    runAction(Sequence::create(DelayTime::create(0.33), ScaleTo::create(0.2, 0.0f), CallFunc::create([] {}),
                               RemoveSelf::create()));
}

bool NodePlanPaddle::BirdMatch(NodePlanPaddle* other) const {
    return other && keysMatch(matchKey(), other->matchKey());
}

bool NodePlanPaddle::keysMatch(long long a, long long b) {
    if (a == kNoMatchKey || b == kNoMatchKey) return false;
    if (a == b) return true;
    const int group = faceGroup(int(a));
    return group != 0 && group == faceGroup(int(b));
}

Rect NodePlanPaddle::getBox() const {
    const Vec2& p = getPosition();
    const float s = getScale();
    return Rect(p.x - 88 * s, p.y - 111 * s, 176 * s, 228 * s);
}

void NodePlanPaddle::CityLocked(bool isLocked) {
    locked = isLocked;
    DeskDisplay();
}

void NodePlanPaddle::blow_mexicoCoffee(bool on, int zOrder) {
    // Only turning it on needs the highlight; turning off a tile without one
    // leaves it as it was.
    if (on && !hintGlow) {
        const std::string layout = getEncEnterBothId(kHintLayoutEntry);
        Node* loop = Layouts::createNode(layout);
        addChild(loop, 0, getEncEnterBothId(kHintNodeNameEntry));
        Timeline* timeline = Layouts::createTimeline(layout);
        loop->runAction(timeline);
        timeline->gotoFrameAndPlay(0, 320, true);

        hintGlow = Sprite::createWithSpriteFrameName(kHintGlowFrame);
        container->addChild(hintGlow);
        hintGlow->setAnchorPoint(Vec2(kFaceAnchorX, kFaceAnchorY));
        hintGlow->setColor(Color3B(121, 33, 220));
        hintGlow->setPosition(Vec2(-2, 5));
        hintGlow->runAction(RepeatForever::create(
            Sequence::create(FadeOut::create(0.33), FadeIn::create(0.33), DelayTime::create(0.5))));
    }
    setLocalZOrder(zOrder);
    if (on) {
        // Every call starts a sway; a second call adds one on top of the first.
        container->setRotation(5);
        container->runAction(RepeatForever::create(
            Sequence::create(RotateBy::create(0.2, 15.0f), RotateBy::create(0.4, -30.0f), RotateBy::create(0.2, 15.0f),
                             RotateBy::create(0.2, 15.0f), RotateBy::create(0.4, -30.0f), RotateBy::create(0.2, 15.0f),
                             DelayTime::create(0.2))));
        return;
    }
    if (hintGlow) {
        hintGlow->removeFromParent();
        hintGlow = nullptr;
    }
    container->stopAllActions();
    container->setRotation(0);
    removeChildByName(getEncEnterBothId(kHintNodeNameEntry));
}
