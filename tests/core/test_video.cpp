// The rewarded-video bridge: the flags set by the Java side's natives, the request,
// and the one announcement per watched video however many video nodes tick.
#include <vector>

#include "core/CryptographyMilk.h"
#include "core/GameNatives.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class VideoTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The statics live for the process; each test starts as a new one would.
        CryptographyMilk::type = VIDEO_REQUEST_NONE;
        CryptographyMilk::isReady = false;
        CryptographyMilk::isWatchFinish = false;
    }

    void addVideoNodes(int n) {
        for (int i = 0; i < n; ++i) scene()->addChild(CryptographyMilk::create());
    }
    int watchedPosts() const {
        int n = 0;
        for (const auto& p : posts()) n += p.name == "msg_video_watched";
        return n;
    }
    // Records the purpose each post of "msg_video_watched" carries.
    std::vector<int> seenTypes;
    void observeWatched() {
        NotificationCenter::instance().addObserver(
            scene(), [this](Ref*) { seenTypes.push_back(CryptographyMilk::type); }, "msg_video_watched");
    }
};

}  // namespace

TEST_F(VideoTest, VideoStatusSetsReadyOnlyForOne) {
    const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {0, false}, {1, true}, {-1, false}};
    for (const auto& [status, ready] : cases) {
        Java_org_mahjongvilla_game_Game_sendVideoStatus(nullptr, nullptr, status);
        EXPECT_EQ(CryptographyMilk::isReady.load(), ready) << "status " << status;
    }
}

TEST_F(VideoTest, RequestRecordsThePurposeAndAsksForAVideo) {
    CryptographyMilk::Technology(VIDEO_START_BOOSTER);
    EXPECT_EQ(CryptographyMilk::type, VIDEO_START_BOOSTER);
    EXPECT_EQ(java().messages(), std::vector<int>{8});
}

// Two video nodes (the base scene's and a scene's own) and two reports before the
// next tick: one announcement, carrying the purpose, which is cleared right after.
TEST_F(VideoTest, OneAnnouncementPerWatchedVideo) {
    addVideoNodes(2);
    observeWatched();
    CryptographyMilk::Technology(VIDEO_FREE_COINS);
    advance(0.5);
    Java_org_mahjongvilla_game_Game_sendVideoWatched(nullptr, nullptr);
    Java_org_mahjongvilla_game_Game_sendVideoWatched(nullptr, nullptr);
    EXPECT_EQ(watchedPosts(), 0);
    advance(0.5);
    EXPECT_EQ(watchedPosts(), 1);
    EXPECT_EQ(seenTypes, std::vector<int>{VIDEO_FREE_COINS});
    EXPECT_EQ(CryptographyMilk::type, VIDEO_REQUEST_NONE);
    EXPECT_FALSE(CryptographyMilk::isWatchFinish.load());

    // A later report nobody requested carries no purpose.
    advance(2.0);
    EXPECT_EQ(watchedPosts(), 1);
    Java_org_mahjongvilla_game_Game_sendVideoWatched(nullptr, nullptr);
    advance(1.0);
    EXPECT_EQ(seenTypes, (std::vector<int>{VIDEO_FREE_COINS, VIDEO_REQUEST_NONE}));
}

TEST_F(VideoTest, AReportWaitsForTheFirstVideoNode) {
    observeWatched();
    CryptographyMilk::Technology(VIDEO_LEVEL_OFFER);
    Java_org_mahjongvilla_game_Game_sendVideoWatched(nullptr, nullptr);
    advance(3.0);
    EXPECT_EQ(watchedPosts(), 0);
    addVideoNodes(1);
    advance(1.0);
    EXPECT_EQ(seenTypes, std::vector<int>{VIDEO_LEVEL_OFFER});
}

TEST_F(VideoTest, ARequestMadeDuringTheAnnouncementIsKept) {
    addVideoNodes(1);
    NotificationCenter::instance().addObserver(
        scene(), [](Ref*) { CryptographyMilk::Technology(VIDEO_DOUBLE_REWARD); }, "msg_video_watched");
    CryptographyMilk::Technology(VIDEO_FREE_COINS);
    Java_org_mahjongvilla_game_Game_sendVideoWatched(nullptr, nullptr);
    advance(1.0);
    EXPECT_EQ(watchedPosts(), 1);
    EXPECT_EQ(CryptographyMilk::type, VIDEO_DOUBLE_REWARD);
}

TEST_F(VideoTest, ARemovedNodeNoLongerTicks) {
    CryptographyMilk* node = CryptographyMilk::create();
    scene()->addChild(node);
    node->removeFromParent();
    Java_org_mahjongvilla_game_Game_sendVideoWatched(nullptr, nullptr);
    advance(2.0);
    EXPECT_EQ(watchedPosts(), 0);
    EXPECT_TRUE(CryptographyMilk::isWatchFinish.load());
}
