#pragma once
// Magic pair tests run on the base scene with the texts loaded, magic pair's
// window open and a level's tickets in the balance unless a test says otherwise.
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/CladssicalPairItem.h"
#include "minigames/magicpair/LayerOnewayPair.h"
#include "tests/core/BaseSceneTest.h"

class MagicPairTest : public BaseSceneTest {
protected:
    void SetUp() override {
        BaseSceneTest::SetUp();
        openWindow(100000);
    }

    void openWindow(int left) {
        store().setDouble(Built_inOverflowPairStart::kEndKey, double(getLoopSecs() + left));
        Built_inOverflowPairStart::endTime = -1;
    }
    int tickets() const { return store().getInt(Built_inOverflowPairStart::kTicketKey, 30); }
    int coins() const { return store().getInt("goldCount", 5000); }

    template <class T>
    T* named(const std::string& name) const {
        return dynamic_cast<T*>(base->getChildByName(name));
    }
    template <class T>
    T* namedEntry(int entry) const {
        return named<T>(getEncEnterBothId(entry));
    }
    LayerOnewayPair* board() const { return namedEntry<LayerOnewayPair>(LayerOnewayPair::kNameEntry); }
    Built_inOverflowPairStart* startPopup() const {
        return namedEntry<Built_inOverflowPairStart>(Built_inOverflowPairStart::kNameEntry);
    }

    // A board of the stored level whose deal draws are all 0: the pool is taken
    // in order, so slots 2k and 2k + 1 hold picture k.
    LayerOnewayPair* openBoard(size_t slots = 8) {
        scriptRand(std::vector<int>(slots, 0));
        LayerOnewayPair* b = LayerOnewayPair::open(base);
        advance(1.0);
        return b;
    }
    // The card in slot order (the board's list shrinks as pairs leave).
    CladssicalPairItem* card(size_t i) const { return board()->cards()[i]; }
    // Two cards tapped through their buttons, then the comparison resolved.
    void attempt(CladssicalPairItem* a, CladssicalPairItem* b) {
        EXPECT_TRUE(tapNode(a->getButton()));
        EXPECT_TRUE(tapNode(b->getButton()));
        advance(0.7);
        advance(0.8);  // turned back, or leaving
    }
    void settleMatch() { advance(1.5); }
};
