/*
 * Animates the last step of a win bar: progress_ runs from 0 to 1, and bar and counter are both
 * worked out from it.
 */
#include "minigames/TicketFillWinPanel.h"

#include <algorithm>

#include "engine/UIText.h"

namespace {
constexpr float kFillRate = 0.5f;  // the bar takes 2 s
}  // namespace

// With 3 tickets of 5 the base is 2: the bar slides from 40 to 60 percent and the counter changes
// from 2/5 to 3/5 at progress 1. With 7 tickets the base stays 4.
int TicketFillWinPanel::baseCount(int tickets, int steps) { return std::min(tickets, steps) - 1; }

std::string TicketFillWinPanel::fillText(int tickets, float progress, int steps) {
    return std::to_string(baseCount(tickets, steps) + static_cast<int>(progress)) + "/" + std::to_string(steps);
}

void TicketFillWinPanel::restartFill() {
    progress_ = 0.0f;
    showFill();
}

void TicketFillWinPanel::showFill() {
    const int t = fillTickets();
    const float percent = (static_cast<float>(baseCount(t, steps_)) + progress_) / steps_ * 100.0f;
    if (countLabel_) countLabel_->setString(fillText(t, progress_, steps_));
    placeBar(percent);
}

void TicketFillWinPanel::update(float dt) {
    progress_ += dt * kFillRate;
    if (progress_ > 1.0f) {
        // Clamped before showFill, so the last frame draws exactly the full step.
        progress_ = 1.0f;
        unscheduleUpdate();
    }
    onFillFrame();
    showFill();
}
