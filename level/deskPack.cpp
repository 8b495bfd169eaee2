#include "level/deskPack.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

const char* const kFaceFrames[deskPack::kFaceCount] = {
    "dump_bottom.png",   "dump_remember.png",  "dump_dependent.png",  "dump_bb.png",        "dump_tomb.png",
    "dump_load.png",     "dump_cloth.png",     "dump_sheep.png",      "dump_place.png",     "dump_taxi.png",
    "dump_instance.png", "dump_delicious.png", "dump_league.png",     "dump_fireplace.png", "dump_minimum.png",
    "dump_write.png",    "dump_queue.png",     "dump_recursive.png",  "unwi_chain.png",     "unwi_satisfiability.png",
    "unwi_poster.png",   "unwi_hairstyle.png", "unwi_electronic.png", "unwi_off.png",       "unwi_support.png",
    "unwi_national.png", "unwi_where.png",     "unwi_shout.png",      "unwi_arrow.png",     "unwi_cursor.png",
    "unwi_all.png",      "unwi_hi.png",        "unwi_two_phase.png",  "unwi_mummy.png",     "dump_farther.png",
    "dump_town.png",     "dump_sock.png",      "dump_turning.png",    "unwi_island.png",    "unwi_dictionaries.png",
    "unwi_offer.png",    "unwi_nurse.png",
};

// One ticket badge: the layout (built-in string table entry) and its node name.
struct BadgeKind {
    int layoutEntry;
    const char* nodeName;
};
constexpr BadgeKind kMagicPairBadge{2548, "NodeCardMaigcPairTicket"};
constexpr BadgeKind kMiniGameBadge{2549, "NodeCardMiniGameTicket"};
constexpr BadgeKind kMergeBadge{2550, "NodeCardMergeTicket"};
constexpr BadgeKind kWishWheelBadge{2551, "NodeWishWheelCardTicket"};
constexpr BadgeKind kExpressBadge{2552, "NodeTreasureExpressCardTicket"};

const Color3B kSelectedTint(130, 255, 255);

// Shows the badge while count > 0 and takes it away at 0; a negative count
// changes nothing. Most tiles carry no ticket and show no badge: that case is
// told apart in place, the rest is made out of line.
void changeBadge(Node* container, int count, Node*& badge, const BadgeKind& kind);

inline void syncBadge(Node* container, int count, Node*& badge, const BadgeKind& kind) {
    if ((count > 0) != (badge != nullptr) && count >= 0) changeBadge(container, count, badge, kind);
}

void changeBadge(Node* container, int count, Node*& badge, const BadgeKind& kind) {
    if (count > 0 && !badge) {
        badge = Layouts::createNode(getEncEnterBothId(kind.layoutEntry));
        badge->setPosition(Vec2(39, -70));
        badge->setScale(1.7f);
        container->addChild(badge, 0, kind.nodeName);
    } else if (count == 0 && badge) {
        badge->removeFromParent();
        badge = nullptr;
    }
}

}  // namespace

deskPack* deskPack::create(int face) {
    deskPack* tile = createObject<deskPack>(face);
    if (tile) tile->DeskDisplay();
    return tile;
}

namespace {
// The full frame names, built once: the look is refreshed on every deal.
const std::string& fullFaceFrame(int face) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        v.reserve(deskPack::kFaceCount);
        for (const char* name : kFaceFrames) v.push_back(std::string(NodePlanPaddle::kFramePrefix) + name);
        return v;
    }();
    return names[size_t(face)];
}

// The frame of a face, looked up once per change of the frame table: the look
// is refreshed for every tile of every deal. Null when the table has no frame
// under that name (or one named otherwise): the tile then asks by name.
SpriteFrame* faceFrame(int face) {
    struct Kept {
        bool looked = false;
        unsigned long generation = 0;
        SpriteFrame* frame = nullptr;
    };
    static Kept kept[deskPack::kFaceCount];
    // The frame cache lives as long as the process: asked for once, not per tile.
    static const SpriteFrameCache* const cache = SpriteFrameCache::getInstance();
    Kept& k = kept[face];
    if (!k.looked || k.generation != cache->generation()) {
        const std::string& name = fullFaceFrame(face);
        SpriteFrame* f = cache->getSpriteFrameByName(name);
        k.frame = f && f->getName() == name ? f : nullptr;
        k.generation = cache->generation();
        k.looked = true;
    }
    return k.frame;
}
}  // namespace

std::string deskPack::faceFrameName(int face) {
    if (face < 0 || face >= kFaceCount) return "";
    return fullFaceFrame(face);
}

bool deskPack::faceShownByFrame(int face) { return face >= 0 && face < kFaceCount && faceFrame(face); }

bool deskPack::framesShowFaces(const std::vector<int>& faces) {
    uint64_t seen = 0;
    for (int face : faces) {
        if (face < 0 || face >= kFaceCount) return false;
        seen |= uint64_t(1) << face;
    }
    for (int face = 0; face < kFaceCount; ++face) {
        if ((seen >> face & 1) && !faceFrame(face)) return false;
    }
    return true;
}

bool deskPack::init() {
    if (!initTile(MahjongNormal, "")) return false;
    magicPairBadge = expressBadge = mergeBadge = wishWheelBadge = miniGameBadge = nullptr;
    return true;
}

bool deskPack::init(int tileFace) {
    if (!init()) return false;
    face = tileFace;
    return true;
}

void deskPack::DisturbSelect(bool selected, bool animate, float baseScale) {
    NodePlanPaddle::DisturbSelect(selected, animate, baseScale);
    faceSprite->stopAllActions();
    if (selected) {
        faceSprite->runAction(TintTo::create(0.33, kSelectedTint));
    } else if (animate) {
        faceSprite->runAction(TintTo::create(0.33, Color3B::WHITE));
    } else {
        faceSprite->setColor(Color3B::WHITE);
    }
}

void deskPack::DeskDisplay() {
    NodePlanPaddle::DeskDisplay();
    if (face >= 0 && face < kFaceCount) {
        if (SpriteFrame* frame = faceFrame(face))
            faceSprite->setSpriteFrame(frame);
        else
            faceSprite->setSpriteFrame(fullFaceFrame(face));
    }
    syncBadge(container, magicPairTickets, magicPairBadge, kMagicPairBadge);
    syncBadge(container, miniGameTickets, miniGameBadge, kMiniGameBadge);
    syncBadge(container, mergeTickets, mergeBadge, kMergeBadge);
    syncBadge(container, wishWheelTickets, wishWheelBadge, kWishWheelBadge);
    syncBadge(container, expressTickets, expressBadge, kExpressBadge);
}

bool deskPack::canLockTicket() const {
    return magicPairTickets == 0 && expressTickets == 0 && mergeTickets == 0 && wishWheelTickets == 0 &&
           miniGameTickets == 0;
}
