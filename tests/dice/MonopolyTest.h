#pragma once
// Fixture of the monopoly board tests: a running round, the board opened on the
// running scene as the home icon opens it, and the random draws a roll takes.
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/UIText.h"
#include "tests/support/GameTest.h"

namespace mjtest {

class MonopolyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LayerAvenueBeginning::isMonopoly = false;
        endIn(400000);
    }
    void endIn(int seconds) {
        store().setDouble("monopoly_endTime", static_cast<double>(getLoopSecs() + seconds));
        LayerAvenueBeginning::endTime = -1;
    }
    void setState(int dice, int cash, int built = 0, int pos = 0, int points = 0, int extra = 0) {
        store().setInt("monopoly_dice_count", dice);
        store().setInt("monopoly_cash_count", cash);
        store().setInt("monopoly_finish_count", built);
        store().setInt("monopoly_user_pos", pos);
        store().setInt("monopoly_ticket", points);
        store().setInt("monopoly_extra_coin", extra);
    }
    // Opens the board and lets its opening run (the control rule after 0.1 s, the
    // controls' comings and goings).
    LayerAvenueBeginning* openBoard() {
        LayerAvenueBeginning* board = LayerAvenueBeginning::create();
        scene()->addChild(board, 0, LayerAvenueBeginning::kBoardName);
        advance(0.6);
        return board;
    }
    // The six draws of a roll giving dice a and b (1..6), the dice placed at 0.
    static std::vector<int> rollOf(int a, int b) { return {a - 1, b - 1, 0, 0, 0, 0}; }
    // A hop cash of n (185..214).
    static int hopCash(int n) { return n - 185; }
    static std::string text(engine::ui::Text* t) { return t ? t->getString() : "<none>"; }
    int stored(const char* key) { return store().getInt(key, -1); }
};

}  // namespace mjtest
