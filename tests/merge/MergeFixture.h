#pragma once
// A merge screen for the tests: a saved board written as the game writes it, the
// board opened on the running scene at the origin, with the info bar, the storage
// drop button, the tip bubble and the three chest buttons bound to their layouts.
#include <ostream>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Scene.h"
#include "merge/model/ForeignItemCheck.h"
#include "merge/model/ItemManipulatorChest.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/screens/ItemButtonMutable.h"
#include "merge/screens/PreventInfoBoard.h"
#include "merge/screens/TelephoneTipsTakeaway.h"
#include "tests/support/GameTest.h"

namespace mergetest {

struct Placed {
    int col, row, type, level;
    bool operator==(const Placed& o) const {
        return col == o.col && row == o.row && type == o.type && level == o.level;
    }
};
inline std::ostream& operator<<(std::ostream& os, const Placed& p) {
    return os << "(" << p.col << "," << p.row << " " << p.type << "/" << p.level << ")";
}

// Where the widgets stand, in world coordinates (the board spans about 0..615 x 0..793).
const engine::Vec2 kStorageAt(670, 1000);
const engine::Vec2 kInfoBarAt(360, 1100);
const engine::Vec2 kTipsAt(360, 1200);
const engine::Vec2 kChestAt(665, 300);

// The "merge_plate" text of a board holding exactly these items.
inline std::string plateText(const std::vector<Placed>& items) {
    int types[63] = {}, levels[63] = {};
    for (const Placed& p : items) {
        types[p.row * 7 + p.col] = p.type;
        levels[p.row * 7 + p.col] = p.level;
    }
    std::string text;
    for (int i = 0; i < 63; ++i) text += std::to_string(types[i]) + "*" + std::to_string(levels[i]) + "*";
    return text;
}

// Every usable cell but the listed ones holds an item that pairs with no other:
// chains 1..14 in turn, one level higher at each round (levels 1..5).
inline std::vector<Placed> fullBoardExcept(const std::vector<std::pair<int, int>>& free) {
    std::vector<Placed> items;
    int n = 0;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 7; ++col) {
            if (!TargetGameMerge::Double_byteValidPos(col, row)) continue;
            bool keepFree = false;
            for (const auto& f : free) keepFree = keepFree || (f.first == col && f.second == row);
            if (keepFree) continue;
            const int type = n % 14 + 1, level = n / 14 + 1;
            items.push_back({col, row, type, level});
            ++n;
        }
    }
    return items;
}

class MergeTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
    }

    void savePlate(const std::vector<Placed>& items) {
        store().setString(TargetGameMerge::kPlateKey, plateText(items));
    }

    // Opens the board with its widgets. Call savePlate first unless the starting
    // board is meant (then script its draws).
    TargetGameMerge* openBoard() {
        board = TargetGameMerge::create();
        scene()->addChild(board);

        engine::Node* storageNode = bindNode(3091, kStorageAt);
        storage = ItemButtonMutable::create();
        storage->setRootThan(storageNode, scene());
        board->setStorageButton(storage);

        engine::Node* barNode = bindNode(3069, kInfoBarAt);
        info = PreventInfoBoard::create();
        info->setBoard(board);
        info->setRootThan(barNode, scene());
        board->setInfoBoard(info);

        engine::Node* tipNode = bindNode(3093, kTipsAt);
        tips = TelephoneTipsTakeaway::create();
        tips->setRootThan(tipNode, scene());
        return board;
    }

    // The three chest buttons, kinds 0, 2, 1, on one spot.
    void bindChests() {
        for (int kind : {0, 2, 1}) {
            ItemManipulatorChest* chest = ItemManipulatorChest::create();
            chest->setRootThan(bindNode(kind == 0 ? 3059 : kind == 1 ? 3064 : 3065, kChestAt), scene(), kind);
            chest->setBoard(board);
            chests[kind] = chest;
        }
    }

    engine::Node* bindNode(int entry, engine::Vec2 at) {
        engine::Node* node = engine::Layouts::createNode(getEncEnterBothId(entry));
        node->setPosition(at);
        scene()->addChild(node);
        return node;
    }

    ForeignItemCheck* cell(int col, int row) const { return board->cellAt(col, row); }
    engine::Vec2 centre(int col, int row) const {
        return board->convertToWorldSpace(TargetGameMerge::getPos(col, row));
    }
    // Drags the item of one cell to a world point, then lets the animations end.
    void dragTo(int col, int row, engine::Vec2 to) {
        ASSERT_TRUE(drag(centre(col, row), to, 4));
        step(60);
    }
    void dragCell(int col, int row, int toCol, int toRow) { dragTo(col, row, centre(toCol, toRow)); }

    // What one cell holds.
    struct Held {
        int type, level;
        bool bubble;
    };
    Held held(int col, int row) const {
        const ForeignItemCheck* c = cell(col, row);
        return {c->getType(), c->hasItem() ? c->getLevel() : 0, c->isBubble()};
    }
    int itemCount() const {
        int n = 0;
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 7; ++col) n += cell(col, row)->hasItem() ? 1 : 0;
        return n;
    }
    engine::Vec2 selected() const { return board->getSelected(); }

    TargetGameMerge* board = nullptr;
    ItemButtonMutable* storage = nullptr;
    PreventInfoBoard* info = nullptr;
    TelephoneTipsTakeaway* tips = nullptr;
    ItemManipulatorChest* chests[3] = {};
};

}  // namespace mergetest
