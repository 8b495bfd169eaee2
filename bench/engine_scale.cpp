// Engine costs as a screen gets busier:
// - one director step of n nodes, each running an action;
// - starting and stopping n actions spread over 1,000 nodes, stopped one by one
//   (stopAction, in start order), by tag, or all of a node's at once;
// - z-order changes on n siblings followed by one draw of their parent.
// Goals (medians): a step of 1,000 nodes under 200 us; starting and stopping
// grows linearly with the count (items per second stays flat from 1,000 to
// 100,000 actions), and so do the z-order changes.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

// A running scene with `count` plain nodes.
std::vector<Node*> runningNodes(int count) {
    resetEngine({});
    Scene* scene = Scene::create();
    std::vector<Node*> nodes;
    nodes.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Node* n = Node::create();
        n->setPosition(Vec2(float(i % 30) * 20, float(i / 30) * 20));
        scene->addChild(n);
        nodes.push_back(n);
    }
    Director::getInstance()->runWithScene(scene);
    drainPool();
    return nodes;
}

// range(0): nodes; range(1): 1 to also record the draw pass.
void BM_StepNodesWithActions(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::vector<Node*> nodes = runningNodes(count);
    Renderer::instance().setRecordEveryStep(state.range(1) != 0);
    for (int i = 0; i < count; ++i) {
        // Different lengths, so the moves turn round on different frames.
        const double d = 0.3 + 0.01 * (i % 11);
        nodes[size_t(i)]->runAction(
            RepeatForever::create(Sequence::create(MoveBy::create(d, Vec2(20, 5)), MoveBy::create(d, Vec2(-20, -5)))));
    }
    Director* director = Director::getInstance();
    director->step(1.0 / 60);
    for (auto _ : state) director->step(1.0 / 60);
    resetEngine({});
}

enum StopBy { kByAction = 0, kByTag = 1, kAllOfNode = 2 };

// range(0): actions, spread round-robin over 1,000 nodes; range(1): how they are
// stopped (StopBy). Each iteration starts and stops all of them.
void BM_StartStopActions(benchmark::State& state) {
    constexpr int kNodes = 1000;
    constexpr int kTags = 10;
    const int count = int(state.range(0));
    const std::vector<Node*> nodes = runningNodes(kNodes);
    std::vector<Action*> actions(static_cast<size_t>(count));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            Action* a = DelayTime::create(10);
            a->setTag((i / kNodes) % kTags);
            actions[size_t(i)] = nodes[size_t(i % kNodes)]->runAction(a);
        }
        switch (state.range(1)) {
            case kByAction:
                for (int i = 0; i < count; ++i) nodes[size_t(i % kNodes)]->stopAction(actions[size_t(i)]);
                break;
            case kByTag:
                for (int round = 0; round <= count / kNodes; ++round)
                    for (Node* n : nodes) n->stopActionByTag(round % kTags);
                // Tags repeat after kTags rounds: what is left goes here.
                for (Node* n : nodes) n->stopAllActions();
                break;
            case kAllOfNode:
                for (Node* n : nodes) n->stopAllActions();
                break;
        }
        drainPool();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    resetEngine({});
}

// range(0): siblings. Each iteration gives every sibling a new z order, then
// draws the parent once.
void BM_ZOrderChangesThenDraw(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::vector<Node*> nodes = runningNodes(count);
    Scene* scene = Director::getInstance()->getRunningScene();
    unsigned seed = 12345;
    for (auto _ : state) {
        for (Node* n : nodes) {
            seed = seed * 1103515245u + 12345u;
            n->setLocalZOrder(int(seed >> 16) % 97);
        }
        scene->visit();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    resetEngine({});
}

BENCHMARK(BM_StepNodesWithActions)
    ->ArgNames({"nodes", "draw"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartStopActions)
    ->ArgNames({"actions", "stopBy"})
    ->ArgsProduct({{1000, 10000, 100000}, {kByAction, kByTag, kAllOfNode}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZOrderChangesThenDraw)
    ->ArgNames({"siblings"})
    ->Arg(144)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
