#pragma once
// What the level keeps of its offer to watch a rewarded video for three boosters
// or five more tiles. Nothing in the game opens that offer, so its popup is not
// built; the level scene still clears its per-level flag and closes an offer of
// that name once such a video was watched.
class IntoWatchLaughCard {
public:
    // Built-in string table entry of the offer's node name in the level scene.
    static constexpr int kNameEntry = 345;
    // The add-three-boosters offer was shown in this level; cleared by every level scene.
    static inline bool hasShowAdd3 = false;
};
