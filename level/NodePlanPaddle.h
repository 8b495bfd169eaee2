#pragma once
// Board tiles. NodePlanPaddle is the base of every tile on the mahjong board: it
// knows its grid position (x, y, z in tile units and layers), its kind, whether
// it is locked, and draws the locked grey, the selection bounce and the hint
// highlight. The board creates, places, scales, orders and removes tiles.
//
// Kinds: deskPack (normal face tile, deskPack.h) and the special tiles
// NodeCommandTips (hint), BoyMahjongRocket (rocket), NodeTellBucket (bucket).
//
// Files: NodePlanPaddle.cpp (the base: look, match rule, box, hint highlight) and
// NodePlanPaddleKinds.cpp (create and PassValue, which know the kinds).
#include "engine/Node.h"
#include "engine/Types.h"
#include "level/MahjongData.h"

namespace engine {
class Sprite;
}
class deskPack;

// The kind of a tile. 1 is unused.
enum MahjongTypes : int {
    MahjongNormal = 0,
    MahjongHint = 2,
    MahjongRocket = 3,
    MahjongBucket = 4,
};

class NodePlanPaddle : public engine::Node {
public:
    // Where every face and tile picture lives in the frame cache.
    static constexpr const char* kFramePrefix = "winter/newspaper/neither/";
    // The face picture's anchor on the tile.
    static constexpr float kFaceAnchorX = 0.45833334f;
    static constexpr float kFaceAnchorY = 0.56640625f;
    // Grey of a locked tile's face; white when free.
    static constexpr uint8_t kLockedGrey = 150;

    // A normal tile with `face` at `pos`, unlocked. Null when creation failed.
    static NodePlanPaddle* create(MahjongData pos, int face);
    // The same tile with its look not refreshed yet: the caller refreshes it
    // (DeskDisplay) before the tile is drawn, for a face dealt after the tile was made.
    static NodePlanPaddle* createUnshown(MahjongData pos, int face);
    // A tile of `type` at `pos`, unlocked: 0 a normal tile with `face`, 2/3/4 the
    // special tiles (face ignored); any other type gives null.
    static NodePlanPaddle* create(MahjongData pos, MahjongTypes type, int face);

    NodePlanPaddle() = default;
    ~NodePlanPaddle() override = default;
    const char* typeName() const override { return "NodePlanPaddle"; }

    // Selection look: a bounce around baseScale (the board scale) when `animate`.
    // The kinds add their own tint.
    virtual void DisturbSelect(bool selected, bool animate, float baseScale);
    // Refreshes the look from the fields (base: the locked grey).
    virtual void DeskDisplay();

    // The match rule: both normal and equal faces, or both in the flowers
    // (34..37), or both in the seasons (38..41). Special tiles never match.
    bool BirdMatch(NodePlanPaddle* other) const;
    // BirdMatch on the tiles' match keys (matchKey()), for searches over many pairs.
    static constexpr long long kNoMatchKey = -(1LL << 40);
    static bool keysMatch(long long a, long long b);
    // PassValue() for a normal tile, kNoMatchKey (no face) for every other kind.
    long long matchKey() const { return RichmondNormal() ? PassValue() : kNoMatchKey; }
    // The touch box in the parent's space, from the node's position and scale.
    engine::Rect getBox() const;
    // The face of a normal tile; 0 for a special tile.
    int PassValue() const;
    // This tile as a normal tile (deskPack), or null: a dynamic_cast without the
    // cost, for the calls made for every tile.
    virtual deskPack* normalTile() { return nullptr; }
    virtual const deskPack* normalTile() const { return nullptr; }
    // True for a normal tile.
    bool RichmondNormal() const { return type == MahjongNormal; }
    // Stores the locked flag and refreshes the look.
    void CityLocked(bool isLocked);
    // Hint highlight on or off; also sets the tile's z order among its siblings.
    void blow_mexicoCoffee(bool on, int zOrder);

    // ---- fields (the board reads and writes these directly)
    int type = MahjongNormal;  // a MahjongTypes value, fixed by the class
    bool locked = false;
    float x = 0;  // column, in tile widths
    float y = 0;  // row, in tile heights, growing down the screen
    float z = 0;  // layer, 0 at the bottom
    // Holds the face, the hint glow and the badges so the hint sway turns them together.
    engine::Node* container = nullptr;
    engine::Sprite* hintGlow = nullptr;  // only while highlighted
    engine::Sprite* faceSprite = nullptr;

protected:
    // Shared creation step: the node itself, the container, the face sprite
    // (from `faceFrame`, or empty when "") and the kind.
    bool initTile(int tileType, const char* faceFrame);
    // The three special tiles' selection: the bounce, then when selected a
    // tint and the tile shrinks away and removes itself.
    void specialSelect(bool selected, bool animate, float baseScale);
    void placeAt(const MahjongData& pos);
};
