// Item icons with their amount labels, the framed reward nodes and the grant
// flight of PaletteRefresh.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIImageView.h"
#include "engine/UIText.h"
#include "inventory/ItemRoutes.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {

// Built-in string table entries of the frames and of the names inside them.
constexpr int kContentEntry = 6;
constexpr int kFrameLayoutEntry = 76;
constexpr int kHolderEntry = 78;
constexpr int kBitmapLabelEntry = 79;
constexpr int kGlowEntry = 81;
constexpr int kPlainFrameLayoutEntry = 83;
// The money icon's two looks (items 25, 26) and the Asia dice picture (item 39).
constexpr int kMoneyLayoutEntry = 115;
constexpr int kMoneyGreenEntry = 116;
constexpr int kMoneyGoldEntry = 117;
constexpr int kAsiaDicePictureEntry = 131;

constexpr const char* kSuperDicePicture = "rank/loader/rub/none_retell.png";
constexpr float kFlightSecs = 1.0f;
constexpr float kGlowTurnSecs = 10.0f;
constexpr int kFrameLoopEnd = 120;

// The built-in entry of an item's icon layout; 0 for items without an icon.
int iconLayoutEntry(int item) {
    if (item >= 0 && item <= 10) return 93 + item;
    if (item >= 14 && item <= 21) return 104 + (item - 14);
    switch (item) {
        case 22: return 113;
        case 23: return 112;
        case 24: return 114;
        case 25:
        case 26: return kMoneyLayoutEntry;
        case 39: return 130;
        case 40: return 132;
        case 41: return 133;
        case 42: return 134;
        default: break;
    }
    if (item >= 27 && item <= 38) return 118 + (item - 27);
    return 0;
}

bool isTimedItem(int item) { return (item >= 7 && item <= 10) || item == 16 || item == 18; }

// Items whose icon shows no amount at all.
bool hasNoLabel(int item) { return item == ITEM_DREAM_GIFT_BOX || item == ITEM_ASIA_BALLOON_MOVE; }

std::string amountText(int item, int n) {
    if (item == ITEM_COINS || item == ITEM_DREAM_MONEY || item == ITEM_DREAM_MONEY_ALT) {
        return UnluckyPackage::getSaveString(n);
    }
    if (isTimedItem(item)) return std::to_string(n) + "min";
    if (item == ITEM_DREAM_GOLD_STARS) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "+%d,%dk", n / 1000, (n % 1000) / 100);
        return buf;
    }
    if (item >= ITEM_BONUS_LEVEL_COINS && item <= ITEM_BONUS_ALL) return std::to_string(n) + "%";
    if (item == ITEM_ASIA_EXTRA_COINS) return "+" + std::to_string(n / 1000) + "K";
    return "X" + std::to_string(n);
}

// The icon's two amount labels; either may be missing from a layout.
struct Labels {
    ui::Text* text = nullptr;
    ui::TextBMFont* bitmap = nullptr;
};

Labels labelsOf(Node* icon) {
    Labels l;
    if (!icon) return l;
    l.text = dynamic_cast<ui::Text*>(icon->getChildByName("Text"));
    l.bitmap = dynamic_cast<ui::TextBMFont*>(icon->getChildByName(getEncEnterBothId(kBitmapLabelEntry)));
    return l;
}

// Shows the label asked for and hides the other; the Asia extra coins always use
// "Text", and the items without an amount keep both hidden.
void chooseLabel(Node* icon, int item, bool bitmapFont) {
    const Labels l = labelsOf(icon);
    bool showText = !bitmapFont;
    bool showBitmap = bitmapFont;
    if (item == ITEM_ASIA_EXTRA_COINS) {
        showText = true;
        showBitmap = false;
    }
    if (hasNoLabel(item)) showText = showBitmap = false;
    if (l.text) l.text->setVisible(showText);
    if (l.bitmap) l.bitmap->setVisible(showBitmap);
}

void showPicture(Node* node, const std::string& file) {
    if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        image->loadTexture(file);
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        sprite->setTexture(file);
    }
}

// Direction of d in degrees turned by turnDegrees, back in radians, carried through
// degrees the way the game's other curved flights do.
Vec2 controlPoint(Vec2 from, Vec2 to, float turnDegrees) {
    const Vec2 d = to - from;
    const float len = d.length();
    const float degrees = std::atan2(d.y, d.x) * 360.0f / 6.283185f + turnDegrees;
    const float phi = degrees * 2.0f * 3.1415925f / 360.0f;
    const float kx = 0.3f + 0.1f * static_cast<float>(platform::rand() % 5);
    const float ky = 0.3f + 0.1f * static_cast<float>(platform::rand() % 5);
    return from + Vec2((d.x + kx * len * std::cos(phi)) / 2.0f, (d.y + ky * len * std::sin(phi)) / 2.0f);
}

// Loads a frame layout, puts the icon into its "content"/holder node and loops its
// timeline over frames 0..120. Answers the frame and, through content, its content node.
Node* makeFrame(int layoutEntry, Node* icon, Node** content) {
    const std::string file = getEncEnterBothId(layoutEntry);
    Node* frame = Layouts::createNode(file);
    Node* inner = frame->getChildByName(getEncEnterBothId(kContentEntry));
    Node* holder = inner ? inner->getChildByName(getEncEnterBothId(kHolderEntry)) : nullptr;
    if (icon) {
        if (holder) {
            holder->addChild(icon);
        } else {
            // A frame layout without its holder still shows the item.
            log("PaletteRefresh: %s has no icon holder", file.c_str());
            frame->addChild(icon);
        }
    }
    Timeline* timeline = Layouts::createTimeline(file);
    frame->runAction(timeline);
    timeline->gotoFrameAndPlay(0, kFrameLoopEnd, true);
    if (content) *content = inner;
    return frame;
}

}  // namespace

Node* PaletteRefresh::getNode(GameItem item, int amount, int dy, bool bitmapFont) {
    if (item == -1) return Node::create();
    const int entry = iconLayoutEntry(item);
    if (entry == 0) return nullptr;

    Node* icon = Layouts::createNode(getEncEnterBothId(entry));
    const Labels labels = labelsOf(icon);
    if (dy != 0) {
        for (Node* label : {static_cast<Node*>(labels.text), static_cast<Node*>(labels.bitmap)}) {
            if (label) label->setPositionY(label->getPositionY() + static_cast<float>(dy));
        }
    }
    chooseLabel(icon, item, bitmapFont);

    if (item == ITEM_DREAM_MONEY || item == ITEM_DREAM_MONEY_ALT) {
        const bool green = item == ITEM_DREAM_MONEY;
        if (Node* n = icon->getChildByName(getEncEnterBothId(kMoneyGreenEntry))) n->setVisible(green);
        if (Node* n = icon->getChildByName(getEncEnterBothId(kMoneyGoldEntry))) n->setVisible(!green);
    }
    if (ItemRoutes::showsOwnerPicture(item)) {
        showPicture(icon->getChildByName(getEncEnterBothId(kAsiaDicePictureEntry)), kSuperDicePicture);
    }

    if (!hasNoLabel(item)) {
        // Both labels carry the amount, so a frame may switch between them later.
        const std::string text = amountText(item, amount);
        if (labels.text) setDropString(labels.text, text);
        if (labels.bitmap) labels.bitmap->setString(text);
    }
    return icon;
}

Node* PaletteRefresh::getEffectEnvironmentLightShare(GameItem item, int amount, int dy, bool /*showLabel*/,
                                                     bool bitmapFont) {
    Node* icon = getNode(item, amount, dy, false);
    chooseLabel(icon, item, bitmapFont);
    Node* content = nullptr;
    Node* frame = makeFrame(kFrameLayoutEntry, icon, &content);
    if (Node* glow = content ? content->getChildByName(getEncEnterBothId(kGlowEntry)) : nullptr) {
        glow->runAction(RepeatForever::create(RotateBy::create(kGlowTurnSecs, 360.0f)));
    }
    return frame;
}

Node* PaletteRefresh::getEffectEnvironmentLightShare(Item reward, int dy, bool bitmapFont) {
    return getEffectEnvironmentLightShare(reward.item, reward.count, dy, true, bitmapFont);
}

Node* PaletteRefresh::WithEffectNode(GameItem item, int amount, int dy, bool showLabel) {
    Node* icon = getNode(item, amount, dy, false);
    if (!showLabel) {
        if (ui::Text* text = labelsOf(icon).text) text->setVisible(false);
    }
    return makeFrame(kPlainFrameLayoutEntry, icon, nullptr);
}

void PaletteRefresh::showAddEqualityEffect(GameItem item, Node* parent, Vec2 from, Vec2 to, int amount, float scale,
                                           bool grant) {
    if (item < ITEM_SHUFFLE || item > ITEM_REVEAL) {
        log("PaletteRefresh::showAddEqualityEffect: no item %d, nothing granted", static_cast<int>(item));
        return;
    }
    if (!parent) {
        if (!grant) return;
        // No node to fly on: grant at once rather than lose the reward.
        log("PaletteRefresh::showAddEqualityEffect: no parent, item %d granted at once", static_cast<int>(item));
        BestsellerCount(item, amount);
        return;
    }
    // Items without an icon (11..13) fly an empty node, so they are still granted
    // once, on arrival, like every other item.
    Node* icon = getNode(item, amount, 1, false);
    if (!icon) icon = Node::create();
    icon->setScale(scale);
    icon->setPosition(from);
    parent->addChild(icon);

    BezierConfig path;
    path.controlPoint1 = getBlowPoint(from, to);
    path.controlPoint2 = getBlowPoint(from, to);
    path.endPosition = to;
    icon->runAction(Sequence::create(Show::create(), BezierTo::create(kFlightSecs, path),
                                     CallFunc::create([item, amount, grant] {
                                         if (grant) BestsellerCount(item, amount);
                                     }),
                                     RemoveSelf::create()));
}

Vec2 PaletteRefresh::getBlowPoint(Vec2 from, Vec2 to) { return controlPoint(from, to, -90.0f); }

Vec2 PaletteRefresh::getMexicoPointUp(Vec2 from, Vec2 to) { return controlPoint(from, to, 90.0f); }
