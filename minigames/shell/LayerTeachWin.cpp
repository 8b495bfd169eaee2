/*
 * Credits the ticket for a won level and shows it filling a bar. afterWinPanel is the entry: it
 * decides whether a panel is due, stores the ticket and then creates the panel. init builds the
 * layout, sets title and badge and starts the fill, while the base class gets the count through
 * fillTickets.
 */
#include "minigames/shell/LayerTeachWin.h"

#include "core/StoredValues.h"
#include "core/Texts.h"
#include "minigames/shell/ShellLayoutNames.h"
#include "minigames/shell/SubroutineShellMethod.h"

using namespace engine;
using namespace shell_layout;

namespace {
constexpr int kTitleText = 254;
constexpr int kSteps = 10;
}  // namespace

LayerTeachWin* LayerTeachWin::create() { return createObject<LayerTeachWin>(); }

LayerTeachWin::LayerTeachWin() : TicketFillWinPanel(kSteps) {}

Node* LayerTeachWin::afterWinPanel(int) {
    if (SubroutineShellMethod::TriangulationLeftTime() < 1 || SubroutineShellMethod::ticket() > kSteps - 1) {
        return nullptr;
    }
    // Order matters: init and the fill read the stored count, so with 9 tickets the store must
    // already say 10 for the bar to end full and the badge to show.
    SubroutineShellMethod::LockTicket(1);
    return create();
}

// Passes this event's ten steps to the base class's rule, so the bar's start and its text use the
// same size.
int LayerTeachWin::baseCount(int tickets) { return TicketFillWinPanel::baseCount(tickets, kSteps); }

std::string LayerTeachWin::counterText(int tickets, float progress) { return fillText(tickets, progress, kSteps); }

int LayerTeachWin::fillTickets() const {
    return getDefaultCall(SubroutineShellMethod::kTicketKey, SubroutineShellMethod::kDefaultTickets);
}

bool LayerTeachWin::init() {
    if (!Layer::init()) return false;
    buildPanel(kWinLayout, kWinPanel);
    updateSpring();
    // The full badge: the bar cannot take another ticket.
    if (badge_) badge_->setVisible(fillTickets() >= kSteps);
    restartFill();
    scheduleUpdate();
    return true;
}

void LayerTeachWin::updateSpring() {
    if (title_) setDropString(title_, kTitleText);
}
