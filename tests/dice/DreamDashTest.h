#pragma once
// Fixture of the dream dash tests: a running window, boards laid out from the
// stored keys, the board opened on the running scene under its name, and rolls
// with scripted dice.
#include <string>
#include <utility>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "dice/dreamdash/GameDreamHat.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/UIText.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/support/GameTest.h"

namespace mjtest {

class DreamDashTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameDreamHat::bFirstBuy = false;
        endIn(400000);
        // The banner and the welcome-back gift stay out of the way unless a test asks.
        store().setInt("intervalFlyTime", getLoopSecs());
    }
    void endIn(int seconds) {
        store().setDouble("dream_endTime", static_cast<double>(getLoopSecs() + seconds));
        GameDreamHat::endTime = -1;
    }
    // The stored layout of the current board: (cell, item) per slot.
    void layBoard(const std::vector<std::pair<int, int>>& tools) {
        store().setBool("initDeamData", true);
        for (size_t k = 0; k < tools.size(); ++k) {
            store().setInt(("show_dash_tool_pos_" + std::to_string(k)).c_str(), tools[k].first);
            store().setInt(("show_dash_tool_" + std::to_string(k)).c_str(), tools[k].second);
        }
    }
    // Board 0 of run 1 with its tool cells; the items 24 (2,000 coins) but a money
    // bag of 200 on cell 6 and coins of 4,000 on cell 2.
    void layPlainBoard() {
        layBoard({{2, 14}, {6, 25}, {9, 24}, {12, 24}, {14, 24}, {19, 24}, {22, 24}, {25, 24}, {27, 24}, {29, 24}});
    }
    GameDreamHat* openBoard() {
        GameDreamHat* board = GameDreamHat::create();
        scene()->addChild(board, 0, getEncEnterBothId(GameDreamHat::kNameEntry));
        step();
        return board;
    }
    // Scripted draws followed by a tail of zeros for the flights and hop money
    // (each hop then throws 11).
    void draws(std::vector<int> first, size_t zeros = 600) {
        while (engine::platform::pendingRand() > 0) engine::platform::rand();
        first.insert(first.end(), zeros, 0);
        scriptRand(first);
    }
    // Taps the roll button with dice a and b (once the first roll was made) and
    // lets the move and its money land.
    ::testing::AssertionResult roll(GameDreamHat* board, int a, int b) {
        draws({a - 1, b - 1});
        ::testing::AssertionResult tapped = tapNode(board->getRollButton());
        if (!tapped) return tapped;
        advance(1.5 + 0.2 * (a + b) + 2.0);
        return ::testing::AssertionSuccess();
    }
    // The dice gift popup's count label ("<none>" without the popup), and its claim,
    // which adds the dice half a second later.
    std::string diceGiftCount(GameDreamHat* board) {
        engine::Node* inner = childByEntry(board->getDiceGiftPopup(), 597);
        return text(textByEntry(childByEntry(inner, 2441), 664));
    }
    ::testing::AssertionResult claimDiceGift(GameDreamHat* board) {
        ::testing::AssertionResult tapped = tapNode(childByEntry(childByEntry(board->getDiceGiftPopup(), 597), 638));
        advance(0.6);
        return tapped;
    }
    static std::string text(engine::ui::Text* t) { return t ? t->getString() : "<none>"; }
    int stored(const char* key) { return store().getInt(key, -1); }
};

}  // namespace mjtest
