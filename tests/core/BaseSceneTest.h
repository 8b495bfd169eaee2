#pragma once
// A test that runs on the game's base scene: the texts loaded and a
// SceneRateDynamic running in place of the harness's empty scene.
#include "core/SceneRateDynamic.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "tests/support/GameTest.h"

class BaseSceneTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
        base = SceneRateDynamic::create();
        director()->replaceScene(base);
    }

    SceneRateDynamic* base = nullptr;
};
