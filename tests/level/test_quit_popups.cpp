// Giving a level up: the free quit, the quit that lists the losses, and the fail
// popup with its life, analytics and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/VariableSettingGroup.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/UIText.h"
#include "events/PullTreasureExpressArm.h"
#include "events/WishWheelCotton.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemThird_partyQuest.h"
#include "inventory/LayerCleanupWide.h"
#include "level/ItemStarScared.h"
#include "level/LayerErGhost.h"
#include "level/LayerHookLevel.h"
#include "level/LayerPlayYet.h"
#include "level/MuseumBubbleUI.h"
#include "level/QuitConfirmation.h"
#include "level/ReturnConfirmQuitLater.h"
#include "merge/NodeBraceTicket.h"
#include "minigames/magicpair/CliMiniButTicket.h"
#include "minigames/magicpair/NodeBottomRememberTicket.h"
#include "tests/level/BoardTest.h"
#include "tests/support/LabelRows.h"

using namespace engine;

namespace {

// Plays the ways out of a level by tapping popups and checking what they leave behind. The static
// counters of quest items, stars and tickets decide whether showQuitConfirmation opens the free
// quit or the popup that lists the losses, and quitting from the latter leads on to the fail
// popup. The fail popup takes a life, sends analytics and offers home or retry. The counters, the
// stored lives and the posted events are shared state, so the cases set what they need before a
// popup is opened and take popups down between rounds.
class QuitTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        LevelPennypenceCorner::CladssicalLevel(30);
    }
    int countPosts(const std::string& name) const {
        const std::vector<std::string> names = postedNames();
        return int(std::count(names.begin(), names.end(), name));
    }
    // The popup must be a PopupLayer, since the result of the cast is dereferenced at once. The
    // tests find buttons and rows by entry number inside the panel, not from the popup itself.
    static Node* panelOf(Node* popup) { return popupPanel(dynamic_cast<PopupLayer*>(popup)->getRoot()); }
    // The positions of the loss row's items, in order, with their labels.
    static std::vector<std::pair<float, std::string>> losses(Node* popup) {
        std::vector<std::pair<float, std::string>> out;
        for (Node* item : childByEntry(panelOf(popup), 1821)->getChildren()) {
            // Children without a text are passed over, so an empty result means that no labelled
            // item is shown, not that the row itself is gone.
            if (ui::Text* label = textChild(item)) out.emplace_back(item->getPositionX(), label->getString());
        }
        return out;
    }
};

TEST_F(QuitTest, AQuitWithNothingCollectedIsFree) {
    DirtyMahjongSerialize* board = makeBoard({{boardtest::at(0, 0, 0), boardtest::at(2, 0, 0)}}, 30);
    // Writes the board first so that there is a real saved text to compare after the quit.
    board->writeStockingData();
    const std::string saved = store().getString("mahjong_level_data", "");
    ItemStarScared::starsCount = 2;  // stars alone never list losses
    showQuitConfirmation(scene());
    Node* popup = scene()->getChildByName("LayerQuitLevel");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(scene()->getChildByName("LayerConfireQuitLevel"), nullptr);
    ASSERT_TRUE(tapNode(childByEntry(panelOf(popup), 263)));
    EXPECT_EQ(countPosts("go_to_level"), 1);
    EXPECT_EQ(InteroperabilityLevelCard::fromType, ENTER_FROM_LEFT);
    EXPECT_EQ(LayerCleanupWide::getInteractsNum(), 5);
    // The free quit costs no life and leaves the saved text exactly as it was, so the board in
    // progress survives it.
    EXPECT_EQ(store().getString("mahjong_level_data", ""), saved);
    // The event is posted at the tap, while the popup itself needs its closing time before it
    // leaves the scene.
    advance(0.34);
    EXPECT_EQ(scene()->getChildByName("LayerQuitLevel"), nullptr);
}

// Items stand 100 apart and centred on 288: one item is at 288, two are at 238 and 338. Stars
// appear once something else is lost too, as in the third case with quest 2 and stars 3.
// Monkey-run tickets alone still open the losses popup, but its row stays empty.
TEST_F(QuitTest, TheRowOfLosses) {
    struct Case {
        int quest, stars, wish, monkey;
        std::vector<std::pair<float, std::string>> row;
    };
    for (const Case& c : std::vector<Case>{{1, 0, 0, 0, {{288, "x1"}}},
                                           {4, 0, 3, 0, {{238, "x4"}, {338, "x3"}}},
                                           {2, 3, 0, 0, {{238, "x2"}, {338, "x3"}}},
                                           {0, 0, 0, 2, {}}}) {
        // Every round sets all four counters, so nothing carries over from the case before.
        ItemThird_partyQuest::tempCount = c.quest;
        ItemStarScared::starsCount = c.stars;
        WishWheelCotton::count = c.wish;
        CliMiniButTicket::count = c.monkey;
        showQuitConfirmation(scene());
        Node* popup = scene()->getChildByName("LayerConfireQuitLevel");
        ASSERT_NE(popup, nullptr) << "quest " << c.quest << " monkey " << c.monkey;
        EXPECT_EQ(losses(popup), c.row) << "quest " << c.quest;
        // The next round looks the popup up by the same name, so this one has to go first or the
        // lookup could find the old row.
        popup->removeFromParent();
    }
    // Runs on the counters of the last case, where only the monkey run has tickets (2).
    EXPECT_FALSE(ReturnConfirmQuitLater::PrizeShow()) << "monkey-run tickets are not part of it";
}

// Each ticket event's tickets alone: both quit checks see them, except that the
// video offer's check leaves the monkey run out; every listed event has its place
// in the row, the stars between magic pair and merge.
TEST_F(QuitTest, EachEventsTicketsInBothChecksAndTheRow) {
    // Pointers to the static counters let one loop fill each in turn while the others are zero, so
    // a check that forgets one event fails for that event.
    int* const counts[] = {&NodeBottomRememberTicket::count, &NodeBraceTicket::count, &WishWheelCotton::count,
                           &PullTreasureExpressArm::count, &CliMiniButTicket::count};
    for (int* count : counts) {
        for (int* other : counts) *other = 0;
        *count = 2;
        EXPECT_FALSE(nothingCollectedInLevel());
        EXPECT_EQ(ReturnConfirmQuitLater::PrizeShow(), count != &CliMiniButTicket::count);
    }

    // Each counter gets a different value, so a label tells which counter it came from and a
    // swapped pair would show. The monkey run's 7 must not turn up in the row.
    ItemThird_partyQuest::tempCount = 1;
    NodeBottomRememberTicket::count = 2;
    ItemStarScared::starsCount = 3;
    NodeBraceTicket::count = 4;
    WishWheelCotton::count = 5;
    PullTreasureExpressArm::count = 6;
    CliMiniButTicket::count = 7;
    showQuitConfirmation(scene());
    Node* popup = scene()->getChildByName("LayerConfireQuitLevel");
    ASSERT_NE(popup, nullptr);
    // Six items spread over 500 around 288, so the first is at 288 - 250 = 38 and the last at 538.
    EXPECT_EQ(losses(popup), (std::vector<std::pair<float, std::string>>{
                                 {38, "x1"}, {138, "x2"}, {238, "x3"}, {338, "x4"}, {438, "x5"}, {538, "x6"}}));
}

TEST_F(QuitTest, KeepPlayingReturnsToTheBoardAndQuitOpensTheFailPopup) {
    ItemThird_partyQuest::tempCount = 1;
    showQuitConfirmation(scene());
    Node* popup = scene()->getChildByName("LayerConfireQuitLevel");
    // Entry 1836 is the button that keeps playing: the popup closes, no fail popup follows and the
    // lives stay at 5.
    ASSERT_TRUE(tapNode(childByEntry(panelOf(popup), 1836)));
    advance(0.34);
    EXPECT_EQ(scene()->getChildByName("LayerConfireQuitLevel"), nullptr);
    EXPECT_EQ(scene()->getChildByName("LayerLose"), nullptr);
    EXPECT_EQ(LayerCleanupWide::getInteractsNum(), 5);

    showQuitConfirmation(scene());
    popup = scene()->getChildByName("LayerConfireQuitLevel");
    // In this popup the close button means quitting, not going back. The fail popup opens within
    // the same tap, which takes the life (5 to 4) and clears the quest count.
    ASSERT_TRUE(tapNode(childByEntry(panelOf(popup), kPopupCloseButton)));
    EXPECT_NE(scene()->getChildByName("LayerLose"), nullptr);
    EXPECT_EQ(LayerCleanupWide::getInteractsNum(), 4);
    EXPECT_EQ(ItemThird_partyQuest::tempCount, 0);
}

// The count stops at zero, as the case {0, false, 0} shows, and a running unlimited time does not
// spare the life: 3 becomes 2.
TEST_F(QuitTest, TheFailPopupTakesALifeEvenWithUnlimitedLives) {
    struct Case {
        int lives;
        bool unlimited;
        int left;
    };
    for (const Case& c : std::vector<Case>{{5, false, 4}, {0, false, 0}, {3, true, 2}}) {
        if (c.unlimited) LayerCleanupWide::YourselfUnlimitedLiveTime(3600);
        // Written after the unlimited time is started, so the popup begins from exactly the number
        // of the case.
        store().setInt(LayerCleanupWide::kLivesKey, c.lives);
        LayerErGhost* lose = LayerErGhost::create();
        scene()->addChild(lose);
        EXPECT_EQ(LayerCleanupWide::getInteractsNum(), c.left) << c.lives;
        lose->removeFromParent();
    }
}

// The number after "@" is the share of tiles left in tenths, rounded down: 36 of 144 is 2.5 tenths
// and sends 2, a full board sends 10. The level is padded to three digits, so 30 is sent as "030".
// Level 500 sends nothing at all.
TEST_F(QuitTest, FailAnalyticsAndTheRewardBox) {
    platform::useRandGenerator(1);  // the boards' deals
    struct Case {
        int level, left, total;
        std::vector<std::pair<std::string, std::string>> sent;
    };
    for (const Case& c : std::vector<Case>{{30, 36, 144, {{"a_lose_left_bubbles_percent0", "030@2"}}},
                                           {120, 144, 144, {{"a_lose_left_bubbles_percent2", "120@10"}}},
                                           {500, 36, 144, {}}}) {
        // Drops the events of earlier rounds, because the comparison below is with the whole list.
        java().clear();
        LevelPennypenceCorner::CladssicalLevel(c.level);
        std::vector<MahjongData> row;
        // Lays the tiles out twelve to a row and two units apart, all on layer 0: tile 13 lands at
        // x 2, y 2.
        for (int i = 0; i < c.left; ++i) row.push_back(boardtest::at(float(2 * (i % 12)), float(2 * (i / 12)), 0));
        DirtyMahjongSerialize* board = makeBoard({row}, c.level);
        // Set once the board exists, so the share is taken from the case's start count and not
        // from one that building the board might leave.
        LayerErGhost::totalBubbleCount = c.total;
        MuseumBubbleUI::coinsCount = 75;  // the combo coins of the level
        LayerErGhost* lose = LayerErGhost::create();
        scene()->addChild(lose);
        EXPECT_EQ(java().events(), c.sent) << "level " << c.level;
        // Read as the player reads them, each beside its caption: coins collected,
        // level reward, total.
        Node* box = childByEntry(panelOf(lose), 13);
        // The first value is a text itself, while the other two are containers whose child holds
        // the text.
        const std::vector<Node*> values = {textByEntry(box, 17), textChild(childByEntry(box, 18)),
                                           textChild(childByEntry(box, 19))};
        EXPECT_EQ(mjtest::valueBeside(textByEntry(box, 14), values), "75");
        EXPECT_EQ(mjtest::valueBeside(textByEntry(box, 15), values), "0");
        EXPECT_EQ(mjtest::valueBeside(textByEntry(box, 16), values), "75");
        lose->removeFromParent();
        board->removeFromParent();
    }
    // With a start count of 0 there is nothing to divide by, and the share is 0.
    EXPECT_EQ(LayerErGhost::leftShare(5, 0), 0) << "no start count";
}

TEST_F(QuitTest, HomeGoesOnceHoweverOftenItIsTapped) {
    LayerErGhost* lose = LayerErGhost::create();
    // The name is given by hand because the popup is created directly here, and the last check
    // finds it by that name.
    scene()->addChild(lose, 0, "LayerLose");
    Node* home = childByEntry(panelOf(lose), 1147);
    ASSERT_TRUE(tapNode(home));
    EXPECT_FALSE(tapNode(home));
    // Calls the handler directly, past the check that made the second tap fail, to show that the
    // close button cannot start a second exit either.
    lose->onButtonHeight(childByEntry(panelOf(lose), kPopupCloseButton), ui::Widget::TouchEventType::ENDED);
    // Unlike the free quit, home posts its event only after a delay, so nothing is out yet at this
    // point.
    EXPECT_EQ(countPosts("go_to_level"), 0);
    advance(0.34);
    EXPECT_EQ(countPosts("go_to_level"), 1);
    EXPECT_EQ(InteroperabilityLevelCard::fromType, ENTER_FROM_LEFT);
    std::vector<int> codes = java().messages();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 3), 1);
    // A further second gives a doubled exit time to show itself.
    advance(1.0);
    EXPECT_EQ(countPosts("go_to_level"), 1);
    EXPECT_NE(scene()->getChildByName("LayerLose"), nullptr) << "the popup stays until the scene goes";
}

TEST_F(QuitTest, RetryOpensTheStartPopupInRetryMode) {
    LayerErGhost* lose = LayerErGhost::create();
    scene()->addChild(lose, 0, "LayerLose");
    ASSERT_TRUE(tapNode(childByEntry(panelOf(lose), 1148)));
    // The start popup is there right after the tap, while the fail popup still takes 0.34 seconds
    // to close.
    auto* start = dynamic_cast<LayerPlayYet*>(scene()->getChildByName(getEncEnterBothId(LayerPlayYet::kNameEntry)));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->retryMode);
    advance(0.34);
    EXPECT_EQ(scene()->getChildByName("LayerLose"), nullptr);
}

// The HUD's settings button opens the settings popup as from a level: no inbox,
// and its quit leads by what was collected to the free quit or to the losses.
TEST_F(QuitTest, SettingsQuitFromTheLevelRoutesByWhatWasCollected) {
    const struct {
        int questCount;
        const char* opens;
        const char* notOpened;
    } cases[] = {{0, "LayerQuitLevel", "LayerConfireQuitLevel"}, {1, "LayerConfireQuitLevel", "LayerQuitLevel"}};
    for (const auto& c : cases) {
        DirtyMahjongSerialize* board = makeBoard({{boardtest::at(0, 0, 0), boardtest::at(2, 0, 0)}}, 30);
        advance(0.9);
        // Set after the board is built and before the settings open, since the count at the time
        // of the quit decides the route.
        ItemThird_partyQuest::tempCount = c.questCount;
        Node* hudRoot = board->hud->getChildren().front();
        ASSERT_TRUE(tapNode(childByEntry(hudRoot, MuseumBubbleUI::kSettingsButtonEntry)));
        auto* settings = dynamic_cast<VariableSettingGroup*>(board->getChildByName("LayerSetting"));
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(VariableSettingGroup::type, 1);
        // One frame runs before the panel is read.
        step();
        Node* panel = popupPanel(settings->getRoot());
        EXPECT_FALSE(childByEntry(panel, VariableSettingGroup::kInboxEntry)->isVisible());
        ASSERT_TRUE(tapNode(childByEntry(panel, VariableSettingGroup::kQuitEntry)));
        // Opened from the settings, the quit popups hang on the board and not on the scene. Boards
        // of earlier rounds are not removed, so lookups go through this round's board.
        EXPECT_NE(board->getChildByName(c.opens), nullptr) << "quest count " << c.questCount;
        EXPECT_EQ(board->getChildByName(c.notOpened), nullptr);
        advance(0.4);
        EXPECT_EQ(board->getChildByName("LayerSetting"), nullptr);
        ItemThird_partyQuest::tempCount = 0;
    }
}

}  // namespace
