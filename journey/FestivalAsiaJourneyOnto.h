#pragma once
// The journey's task list: the current task's description, its progress, which
// task of the journey it is ("1st", "2nd", "3rd"), the time until it expires and
// its reward. A complete task is claimed with the action button: 3 journey dice,
// plus a rocket for each of the first three tasks, and a new task. An expired
// task is replaced as the list opens, and EastAsiaJourneyJealousExpired says so.
// The list lives under "LayerAsiaJourneyTask", the notice under
// "LayerAsiaJourneyTaskExpired", both on the scene.
#include "core/PopupKit.h"

class NodeCountOfferNurse;

namespace engine {
namespace ui {
class LoadingBar;
}  // namespace ui
}  // namespace engine

class FestivalAsiaJourneyOnto : public PopupLayer {
public:
    static constexpr const char* kNodeName = "LayerAsiaJourneyTask";
    static FestivalAsiaJourneyOnto* create();
    ~FestivalAsiaJourneyOnto() override;
    bool init() override;
    void DeskDisplay();
    void CascadingTime(float dt);

    // The ordinal of the tasks finished so far: "1st", "2nd", "3rd", else empty.
    static const char* ordinal(int finished);

protected:
    void onButton(engine::Node* button) override;

private:
    void claim();

    NodeCountOfferNurse* badge_ = nullptr;
    engine::ui::Text* description_ = nullptr;
    engine::Node* ordinalGroup_ = nullptr;
    engine::Node* ordinalBadge_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::ui::Text* barLabel_ = nullptr;
    engine::Node* diceIcon_ = nullptr;
    engine::Node* bonusGroup_ = nullptr;
    engine::Node* rocketIcon_ = nullptr;
    engine::Node* taskBox_ = nullptr;
    engine::ui::Widget* action_ = nullptr;
    engine::ui::Text* actionLabel_ = nullptr;
};

class EastAsiaJourneyJealousExpired : public PopupLayer {
public:
    static constexpr const char* kNodeName = "LayerAsiaJourneyTaskExpired";
    static EastAsiaJourneyJealousExpired* create();
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
    void onClosed() override;
};
