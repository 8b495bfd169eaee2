#pragma once
// Journey tests run on the base scene with the texts loaded. The board is opened
// as the home icon opens it: added to the running scene under its node name.
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/IntList.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "journey/LayerAsiaPick.h"
#include "journey/TwostoryAsiaChantBuild.h"
#include "tests/core/BaseSceneTest.h"

class JourneyTest : public BaseSceneTest {
protected:
    static constexpr int kBoardName = 941;
    static constexpr int kPanelName = 840;
    static constexpr int kBigWinName = 841;

    // The draws of the big win's rolling counter: three for each of 99 steps.
    static constexpr size_t kBigWinDraws = 297;

    static int now() { return getLoopSecs(); }

    // Stores a state of 32 slots, the given ones set, and loads it.
    static void setState(const std::vector<std::pair<size_t, int>>& slots) {
        std::vector<int> configs(32, 0);
        for (const auto& [slot, value] : slots) configs[slot] = value;
        writeIntList(LayerAsiaPick::kConfigKey, configs);
        LayerAsiaPick::AbstractConfigs();
    }
    static int slot(size_t i) { return LayerAsiaPick::config(i); }

    // Every later rand() answers 7: die face 7 (20 points), the second payout
    // (2,000), and so on.
    void randAlways7(size_t n = 20000) { scriptRand(std::vector<int>(n, 7)); }

    LayerAsiaPick* openBoard() {
        LayerAsiaPick* board = LayerAsiaPick::create();
        base->addChild(board, 0, getEncEnterBothId(kBoardName));
        return board;
    }
    LayerAsiaPick* board() const { return dynamic_cast<LayerAsiaPick*>(childByEntry(base, kBoardName)); }
    TwostoryAsiaChantBuild* panel() const {
        return dynamic_cast<TwostoryAsiaChantBuild*>(childByEntry(base, kPanelName));
    }
    engine::Node* bigWin() const { return childByEntry(base, kBigWinName); }

    // Nodes of the board by built-in entry paths.
    static engine::Node* at(engine::Node* from, std::initializer_list<int> entries) {
        engine::Node* n = from;
        for (int e : entries) n = childByEntry(n, e);
        return n;
    }
    static engine::Node* bottom(LayerAsiaPick* b) { return at(b->getRoot(), {435}); }
    static engine::Node* rollButton(LayerAsiaPick* b) { return at(bottom(b), {797, 168, 802}); }
    static engine::Node* buildButton(LayerAsiaPick* b) { return at(bottom(b), {819, 815}); }
    static engine::Node* closeButton(LayerAsiaPick* b) { return at(bottom(b), {8}); }
    static engine::Node* panelRoll(TwostoryAsiaChantBuild* p) { return at(p->getRoot(), {6, 797, 168, 802}); }
    static engine::Node* panelClose(TwostoryAsiaChantBuild* p) { return at(p->getRoot(), {6, 435, 8}); }

    static std::string textOf(engine::Node* node) {
        if (auto* label = dynamic_cast<engine::ui::Text*>(node)) return label->getString();
        if (auto* label = dynamic_cast<engine::ui::TextBMFont*>(node)) return label->getString();
        return "<none>";
    }
    static int frameOf(engine::Timeline* t) { return t ? t->getCurrentFrame() : -1; }

    int count(const std::string& sound) const {
        int n = 0;
        for (const std::string& p : playedPaths()) n += p == "scientist/" + sound + ".ogg";
        return n;
    }
    // Steps until the roll, its move, payouts and flights are over (at most `limit` s).
    void settle(double limit = 30) {
        for (int i = 0; i < limit * 60 && LayerAsiaPick::isRunning; ++i) step();
        advance(0.1);
    }
};
