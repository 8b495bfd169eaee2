#pragma once
// The scene of a level: the level's background picture and the tile board (which
// holds the HUD). Besides the base scene's once-a-second purchase delivery it runs
// a second one of its own, so bought products arrive up to twice a second.
#include "core/SceneRateDynamic.h"

class DirtyMahjongSerialize;

class PreferBubbleGame : public SceneRateDynamic {
public:
    static PreferBubbleGame* createScene();
    bool init() override;
    const char* typeName() const override { return "PreferBubbleGame"; }

    // The background picture N of a level: (level / 7) mod 12.
    static int backgroundNumber(int level);
    // The level scene's own one-second tick: one more purchase delivery.
    void CascadingTime(float dt);
    // "go_to_level": the home scene replaces this one through a 0.6 s fade
    // (level/LevelExits.cpp).
    void onToTerrific(engine::Ref* sender);
    // "show_lose": the fail popup "LayerLose".
    void showWoman(engine::Ref* sender);
    // "msg_video_watched": a video watched for the level's own offer (request types
    // 2 and 3) closes that offer when it is open.
    void TopicVideoWatchFinsih(engine::Ref* sender);

    DirtyMahjongSerialize* board = nullptr;
};
