/*
 * Keeps the build progress of two areas in one saved list of integers, holding the chosen area,
 * two guide flags and one slot per item. Readers call ensureLoaded first, which fills the list
 * from storage when it is empty; setters change one slot and then write the whole list back.
 * Prices and picture names come from fixed tables, and itemSlot maps an area and item to a place
 * in the list.
 */
#include "villa/FirmwareBuildBrazil.h"

#include "core/IntList.h"
#include "engine/Engine.h"
#include "villa/GameVillaMatrix.h"

namespace {

constexpr int kAreaItems[2] = {19, 15};
// Area 0 fills slots 2 to 20 and area 1 slots 21 to 35, so giving area 0 another item would run
// into area 1 and shift the meaning of saved data.
constexpr int kFirstSlot[2] = {2, 21};

// Picture names per area, item and style (style 1, 2, 3).
const char* const kArea0Pictures[19][3] = {
    {"hamb_belgium", "hamb_unusual", "mech_reference"},
    {"hamb_globe", "hamb_xsl", "mech_engineer"},
    {"hamb_border", "hamb_see", "mech_home"},
    {"hamb_slot", "hamb_egg", "mech_department"},
    {"hamb_almost", "hamb_trousers", "mech_sibling"},
    {"hamb_shepherd", "hamb_modifier", "mech_europe"},
    {"hamb_traveller", "hamb_dollar", "mech_transactional"},
    {"hamb_destination", "mech_boating", "mech_chance"},
    {"hamb_beach", "mech_type", "mech_shortest"},
    {"hamb_random", "hamb_rainfall", "mech_bang"},
    {"hamb_silently", "hamb_asp", "mech_healthy"},
    {"hamb_movie", "hamb_authentication", "mech_client_server"},
    {"hamb_holiday", "hamb_subtype", "mech_sad"},
    {"hamb_marshal", "hamb_technology", "mech_modem"},
    {"hamb_ide", "hamb_tape", "mech_browser_accessible"},
    {"hamb_health", "hamb_scheduler", "mech_golf"},
    {"hamb_delegation", "hamb_hit", "mech_planarity"},
    {"hamb_concurrency", "hamb_ok", "mech_earlier"},
    {"hamb_wrong", "hamb_must", "mech_mistake"},
};
// Area 1 lists five more rows than it has items; they are kept with the table.
const char* const kArea1Pictures[20][3] = {
    {"mech_standard", "mech_pair", "mech_change"},
    {"mech_dialogue", "mech_ground", "mech_image"},
    {"mech_start", "mech_operate", "mech_machine"},
    {"mech_application", "mech_today", "mech_teapot"},
    {"mech_cat", "mech_medial_axis", "mech_worm"},
    {"mech_brightly", "mech_equivalence", "mech_destroy"},
    {"mech_nearly", "mech_clone", "mech_one_to_one"},
    {"mech_custom", "mech_temporary", "mech_define"},
    {"mech_secondhand", "mech_rowset", "mech_message"},
    {"mech_mechanic", "mech_call_level", "mech_scenery"},
    {"mech_translation", "mech_nobody", "mech_cough"},
    {"mech_happily", "mech_context", "mech_cookie"},
    {"mech_deploy", "mech_manager", "mech_iteration"},
    {"mech_transparent", "mech_coff", "mech_magical"},
    {"mech_common", "mech_member", "mech_land"},
    {"taskroom2_1_16", "taskroom2_2_16", "taskroom2_3_16"},
    {"taskroom2_1_17", "taskroom2_2_17", "taskroom2_3_17"},
    {"taskroom2_1_18", "taskroom2_2_18", "taskroom2_3_18"},
    {"taskroom2_1_19", "taskroom2_2_19", "taskroom2_3_19"},
    {"taskroom2_1_20", "taskroom2_2_20", "taskroom2_3_20"},
};

}  // namespace

std::vector<int> FirmwareBuildBrazil::configs;
// Must agree with kAreaItems: canBuildKindheartedCount loops up to these counts, while itemSlot
// returns -1 past the other ones, and that -1 would be used as an index.
const int FirmwareBuildBrazil::itemCouns[2] = {19, 15};
const int FirmwareBuildBrazil::buildItemNeedStars[19] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
const int FirmwareBuildBrazil::buildItemNeedStars2[15] = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
int FirmwareBuildBrazil::endTime = -1;

// Drops only the copy in memory. The empty list makes the next ensureLoaded read storage again.
void FirmwareBuildBrazil::resetState() {
    configs.clear();
    endTime = -1;
}

void FirmwareBuildBrazil::AbstractConfigs() {
    // The static initialiser runs once, so repeated loads after a reset don't register the hook
    // again.
    static const bool hooked = (engine::addResetHook("FirmwareBuildBrazil", &FirmwareBuildBrazil::resetState), true);
    (void)hooked;
    configs = readIntList(kConfigKey, kConfigSize);
}

void FirmwareBuildBrazil::SecretConfigs() { writeIntList(kConfigKey, configs); }

// An empty list means not loaded yet, so a loaded list must have entries.
void FirmwareBuildBrazil::ensureLoaded() {
    if (configs.empty()) AbstractConfigs();
}

// Returns -1 for an unknown area or item. Area 1, item 3 gives 21 + 3 = 24.
int FirmwareBuildBrazil::itemSlot(int area, int item) {
    if (area < 0 || area > 1 || item < 0 || item >= kAreaItems[area]) return -1;
    return kFirstSlot[area] + item;
}

int FirmwareBuildBrazil::currentArea() {
    ensureLoaded();
    // Any stored value other than 1 counts as area 0, so the result can index the two-entry
    // tables; currentSceneHappy returns the stored value unchanged.
    return configs[kAreaSlot] == 1 ? 1 : 0;
}

int FirmwareBuildBrazil::currentSceneHappy() {
    ensureLoaded();
    return configs[kAreaSlot];
}

bool FirmwareBuildBrazil::isItemHandle(int area, int item) {
    const int slot = itemSlot(area, item);
    if (slot < 0) return false;
    ensureLoaded();
    return configs[static_cast<size_t>(slot)] > 0;
}

void FirmwareBuildBrazil::setCurrentThatIndex(int area) {
    ensureLoaded();
    configs[kAreaSlot] = area;
    SecretConfigs();
}

int FirmwareBuildBrazil::itemPrice(int area, int item) {
    // The slot check also keeps item inside the price tables, which have 19 and 15 entries; a bad
    // pair costs 0.
    if (itemSlot(area, item) < 0) return 0;
    return area == 0 ? buildItemNeedStars[item] : buildItemNeedStars2[item];
}

int FirmwareBuildBrazil::getRaceFinishedCount(int area) {
    ensureLoaded();
    int built = 0;
    // The area test comes before kAreaItems[area] is read, so an unknown area yields 0.
    for (int i = 0; area >= 0 && area <= 1 && i < kAreaItems[area]; ++i)
        if (configs[static_cast<size_t>(itemSlot(area, i))] > 0) ++built;
    return built;
}

// Counts how many unbuilt items of the current area the stars could pay for together, spending
// from a local copy. With 10 stars in area 0, at 3 each, the answer is 3 with 1 left over.
int FirmwareBuildBrazil::canBuildKindheartedCount() {
    ensureLoaded();
    int stars = GameVillaMatrix::getTopStarFlight();
    const int area = currentArea();
    int count = 0;
    for (int i = 0; i < itemCouns[area]; ++i) {
        if (configs[static_cast<size_t>(itemSlot(area, i))] > 0) continue;
        const int price = itemPrice(area, i);
        if (stars >= price) {
            ++count;
            stars -= price;
        }
    }
    return count;
}

bool FirmwareBuildBrazil::isCacheGuideShowed() {
    ensureLoaded();
    return configs[kButtonGuideSlot] > 0;
}

void FirmwareBuildBrazil::setButtonPartShowed() {
    ensureLoaded();
    configs[kButtonGuideSlot] = 1;
    SecretConfigs();
}

bool FirmwareBuildBrazil::shouldSongButtonGuide() {
    ensureLoaded();
    // Needs at least two affordable items: 6 stars in area 0 or 12 in area 1, with two items still
    // unbuilt.
    return configs[kButtonGuideSlot] < 1 && canBuildKindheartedCount() > 1;
}

bool FirmwareBuildBrazil::WrapperGuideShowed() {
    ensureLoaded();
    return configs[kItemGuideSlot] > 0;
}

void FirmwareBuildBrazil::setDullShowed() {
    ensureLoaded();
    configs[kItemGuideSlot] = 1;
    SecretConfigs();
}

// Style counts from 0 here, so area 0, item 0, style 2 gives
// "forward_only/newspaper/mech_reference.png". Area 1 accepts items up to 19, beyond the 15 that
// itemSlot allows; anything outside the tables gives an empty string.
std::string FirmwareBuildBrazil::getBossFrameName(int area, int item, int style) {
    if (style < 0 || style > 2 || item < 0) return "";
    const char* name = nullptr;
    if (area == 0 && item < 19) name = kArea0Pictures[item][style];
    if (area == 1 && item < 20) name = kArea1Pictures[item][style];
    if (!name) return "";
    return std::string("forward_only/newspaper/") + name + ".png";
}
