#pragma once
// Sales tests run on the base scene (the running scene, which runs the purchase
// fulfilment) with the texts loaded, a level number and the rewarded-video flags
// of a new process.
#include <string>

#include "core/CryptographyMilk.h"
#include "core/GameClock.h"
#include "core/GameNatives.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/UIText.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/core/BaseSceneTest.h"

class SalesTest : public BaseSceneTest {
protected:
    void SetUp() override {
        BaseSceneTest::SetUp();
        CryptographyMilk::type = VIDEO_REQUEST_NONE;
        CryptographyMilk::isReady = false;
        CryptographyMilk::isWatchFinish = false;
    }

    static void setLevel(int level) { LevelPennypenceCorner::CladssicalLevel(level); }
    static int now() { return getLoopSecs(); }
    // As the phone's Java side reports a successful purchase.
    static void bought(int p) { Java_org_mahjongvilla_game_Game_notifyItemBought(nullptr, nullptr, p); }

    // A home-layout anchor made from the layout named by `layoutEntry`, added to
    // the running scene as the home layout would hold it.
    engine::Node* anchorFrom(int layoutEntry) {
        engine::Node* anchor = engine::Layouts::createNode(getEncEnterBothId(layoutEntry));
        base->addChild(anchor);
        return anchor;
    }
    // The running scene's child named by a built-in string table entry.
    engine::Node* sceneChild(int entry) const { return childByEntry(base, entry); }
    // The text of a label, "<none>" when there is no such label.
    static std::string textOf(engine::Node* node) {
        auto* label = dynamic_cast<engine::ui::Text*>(node);
        return label ? label->getString() : "<none>";
    }
};
