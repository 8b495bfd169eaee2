/*
 * Answers lookups by house and built count from constant tables, and for houses 1 to 4 from a text
 * asset parsed on first need. Most lookups clamp the house index, while those that take a piece
 * number check the range and fall back. builderPoint() and cameraPlace() branch early: house 0
 * reads its own arrays, the others go through assetCount() into the shared `loaded` tables. Those
 * tables live until the engine reset hook frees them, after which the next lookup parses the asset
 * again.
 */
#include "villa/VillaHouses.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "core/IntList.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

using engine::Size;
using engine::Vec2;

namespace villa {

namespace {

// The piece number must equal the count of names in the house's kPieceFiles row, since
// pieceFrameName() uses it as the bound. The largest, 29 in house 1, sets kMaxPieces.
const House kHouses[kHouseCount] = {
    {"ccd_unea_vector.csb", 24, Size(1600, 1584), Vec2(0, 0)},
    {"ccd_unea_hometown.csb", 29, Size(2400, 1584), Vec2(0, 0)},
    {"ccd_unea_pear.csb", 27, Size(1600, 1584), Vec2(0, 0)},
    {"ccd_unea_dtd.csb", 26, Size(1600, 1584), Vec2(0, 0)},
    {"ccd_unea_gac.csb", 26, Size(1600, 1484), Vec2(0, 50)},
};

// Piece numbers by house; replacesOldObject() searches them one by one, so their order does not
// matter.
const std::vector<int> kOldObjects[kHouseCount] = {
    {0, 1, 2, 3, 5, 6, 7, 8, 9, 12, 14, 16}, {0, 1, 2, 11, 12}, {0, 1, 2, 7, 8, 10, 15, 18}, {0, 1, 2, 4}, {0, 1, 2},
};

// Fields are entries, tag, shownAt and, where given, insidePiece. In houses 1 to 4 shownAt is the
// tag plus 1: {{2573}, 2, 3} belongs to piece 2 and appears when the count reaches 3. House 0's
// last two rows use the same entries inside pieces 7 and 23, both not touchable and shown from
// count 8.
const std::vector<ExtraPart> kExtraParts[kHouseCount] = {
    {{{2564}, 3, -1},
     {{2565}, 6, -1},
     {{2568}, 16, -1},
     {{2569}, 19, -1},
     {{2570}, 22, -1},
     {{2566, 2567}, -1, 8, 7},
     {{2566, 2567}, -1, 8, 23}},
    {{{2573}, 2, 3}, {{2564}, 3, 4}, {{2575}, 4, 5}, {{2576}, 12, 13}},
    {{{2573}, 2, 3},
     {{2575}, 4, 5},
     {{2579}, 5, 6},
     {{2580, 2581}, 6, 7},
     {{2582, 2583, 2584, 2585}, 7, 8},
     {{2586, 2587}, 9, 10},
     {{2588}, 15, 16},
     {{2589}, 17, 18}},
    {{{2590, 2593, 2594}, 2, 3},
     {{2591, 2595, 2596, 2597}, 5, 6},
     {{2592, 2582, 2583, 2584}, 7, 8},
     {{2601}, 9, 10},
     {{2602, 2603}, 14, 15}},
    {{{2564}, 3, 4}, {{2606, 2607}, 4, 5}, {{2604}, 19, 20}, {{2608, 2609}, 25, 26}},
};

// Rows shorter than kMaxPieces end in null pointers, for example house 0 from index 24 on.
// Building a std::string from one is undefined, so a lookup must check the house's piece number
// first.
const char* const kPieceFiles[kHouseCount][kMaxPieces] = {
    {"ever_frenchman.png", "ever_graduate.png",  "ever_default.png",   "ever_persistence.png", "exce_grey.png",
     "ever_throw.png",     "ever_theatre.png",   "ever_cladssify.png", "ever_independent.png", "ever_maintaining.png",
     "ever_suitable.png",  "ever_moist.png",     "ever_party.png",     "ever_monitor.png",     "ever_splitter.png",
     "ever_different.png", "exce_solving.png",   "ever_two.png",       "ever_binding.png",     "exce_many_to_one.png",
     "ever_mangled.png",   "ever_sickleave.png", "exce_archive.png",   "ever_complain.png"},
    {"exce_resolve.png", "exce_pinvoke.png",   "exce_lantern.png",   "exce_word.png",     "exce_work.png",
     "exce_display.png", "exce_grass.png",     "exce_qualifier.png", "exce_iceberg.png",  "exce_plane.png",
     "exce_debug.png",   "exce_north.png",     "exce_course.png",    "exce_broke.png",    "exce_fat.png",
     "exce_grant.png",   "exce_smtp.png",      "exce_stl.png",       "exce_quick.png",    "exce_suggest.png",
     "exce_bank.png",    "exce_connected.png", "exce_moscow.png",    "exce_canadian.png", "exce_history.png",
     "exce_column.png",  "exce_bloom.png",     "exce_defer.png",     "exce_checkin.png"},
    {"exce_operator.png",  "exce_baseball.png",     "exce_atomic.png",      "exce_summerresort.png",
     "exce_work.png",      "exce_loose.png",        "exce_unqualified.png", "exce_access.png",
     "exce_global.png",    "exce_hamiltonian.png",  "exce_fax.png",         "exce_volatile.png",
     "exce_packaging.png", "exce_continue.png",     "exce_scissors.png",    "exce_dispatch.png",
     "exce_hey.png",       "exce_mouthtomouth.png", "exce_wine.png",        "exce_juice.png",
     "exce_byte.png",      "exce_generate.png",     "exce_jeep.png",        "exce_range.png",
     "exce_find.png",      "exce_feature.png",      "exce_metre.png"},
    {"exce_metadata.png",     "exce_literal.png",  "exce_noodle.png",  "exce_story.png",        "exce_blouse.png",
     "exce_forward.png",      "exce_stairway.png", "exce_russia.png",  "exce_native.png",       "exce_session.png",
     "exce_advice.png",       "exce_array.png",    "exce_pointer.png", "exce_discrete.png",     "exce_tired.png",
     "exce_intersection.png", "exce_blank.png",    "exce_tool.png",    "exce_somebody.png",     "exce_derived.png",
     "exce_background.png",   "exce_turkey.png",   "exce_click.png",   "exce_hierarchical.png", "exce_employee.png",
     "exce_bandwidth.png"},
    {"exce_yourself.png",  "exce_dustbin.png", "api_scalable.png",   "api_bad.png",       "api_footfeet.png",
     "api_church.png",     "api_often.png",    "api_man.png",        "api_funny.png",     "exce_unknown.png",
     "exce_right.png",     "exce_busstop.png", "exce_search.png",    "exce_surprise.png", "exce_dog.png",
     "exce_interacts.png", "exce_linker.png",  "exce_cap.png",       "exce_rewrite.png",  "exce_rim.png",
     "exce_tall.png",      "api_about.png",    "api_end_to_end.png", "api_represent.png", "api_exception.png",
     "api_qualified.png"},
};

// Also the pet point for an asset row whose pet index is out of range, and for a count without a
// row.
const Vec2 kDefaultPet[kHouseCount] = {Vec2(550, 380), Vec2(575, 420), Vec2(530, 360), Vec2(760, 380), Vec2(500, 455)};
// Used for houses 1 to 4 when the asset has no row for the count; builderPoint() returns before
// reading entry 0.
const Vec2 kFirstBuilder[kHouseCount] = {Vec2(800, 320), Vec2(795, 400), Vec2(780, 370), Vec2(565, 450),
                                         Vec2(780, 460)};

// House 0, counts 0 to 23.
const Vec2 kHouse0Builders[24] = {Vec2(800, 320),  Vec2(880, 780),  Vec2(1105, 750),    Vec2(350, 950), Vec2(500, 950),
                                  Vec2(1030, 480), Vec2(710, 770),  Vec2(420, 780.07f), Vec2(665, 955), Vec2(120, 630),
                                  Vec2(85, 675),   Vec2(92, 700),   Vec2(630, 620),     Vec2(665, 520), Vec2(760, 630),
                                  Vec2(720, 680),  Vec2(1382, 670), Vec2(1285, 935),    Vec2(450, 640), Vec2(1110, 535),
                                  Vec2(200, 470),  Vec2(340, 380),  Vec2(1295, 475),    Vec2(1032, 390)};

// Picked by the pet index in kHouse0Cameras, so many counts can share one point.
const Vec2 kHouse0Pets[6] = {Vec2(550, 380), Vec2(1086, 520), Vec2(613, 680),
                             Vec2(843, 400), Vec2(430, 400),  Vec2(320, 420)};

// One row per count: x and y are the camera place, tallY its y on the tall screen, pet an index
// into kHouse0Pets. Count 3 gives (680, 500), tall y 660 and pet 2, which is (613, 680). There is
// one row more than in kHouse0Builders, because the finished house, count 24, still needs a
// camera.
struct House0Camera {
    float x, y, tallY;
    int pet;
};
// Counts 0 to 24.
const House0Camera kHouse0Cameras[25] = {{433, 792, 792, 0}, {220, 640, 720, 1}, {10, 640, 720, 1},  {680, 500, 660, 2},
                                         {680, 500, 660, 2}, {65, 792, 792, 3},  {490, 680, 680, 4}, {490, 680, 680, 4},
                                         {490, 680, 680, 4}, {800, 690, 690, 5}, {800, 690, 690, 5}, {800, 690, 690, 5},
                                         {490, 680, 680, 4}, {490, 680, 680, 4}, {490, 680, 680, 4}, {490, 680, 680, 4},
                                         {-80, 680, 680, 1}, {-80, 680, 680, 1}, {490, 680, 680, 4}, {65, 792, 792, 3},
                                         {800, 792, 792, 0}, {800, 792, 792, 0}, {-80, 792, 792, 1}, {60, 792, 792, 3},
                                         {490, 680, 680, 0}};

// Points of houses 1 to 4 from the asset.
struct CountPoints {
    Vec2 builder;
    CameraPlace place;
};
struct AssetPoints {
    std::map<int, std::vector<Vec2>> pets;             // by house
    std::map<int, std::map<int, CountPoints>> counts;  // by house, then count
};

// Owned here and null until the first lookup; pointers and references into it end with the reset
// hook.
AssetPoints* loaded = nullptr;

// Reads "pet house x y" and "point house count bx by cx cy cty pet" lines; blank lines and those
// starting with # are passed over. For example, "point 2 5 700 400 800 600 650 1" puts house 2's
// robot at (700, 400) for count 5, the camera at (800, 600) or y 650 on the tall screen, and the
// pet on house 2's second pet line.
AssetPoints parsePoints(const std::string& text) {
    AssetPoints out;
    struct Row {
        int house, count;
        float bx, by, cx, cy, cty;
        int pet;
    };
    // Point rows wait here until the whole text is read, so a row may name a pet line that comes
    // after it.
    std::vector<Row> rows;
    for (const std::string& line : SingString(text, "\n", true)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f = SingString(line, " \t\r", true);
        if (f.size() == 4 && f[0] == "pet") {
            // atoi gives 0 for text that is no number, and house 0 is never read from these
            // tables.
            const int h = std::atoi(f[1].c_str());
            out.pets[h].push_back(Vec2(std::strtof(f[2].c_str(), nullptr), std::strtof(f[3].c_str(), nullptr)));
        } else if (f.size() == 9 && f[0] == "point") {
            Row r{};
            r.house = std::atoi(f[1].c_str());
            r.count = std::atoi(f[2].c_str());
            r.bx = std::strtof(f[3].c_str(), nullptr);
            r.by = std::strtof(f[4].c_str(), nullptr);
            r.cx = std::strtof(f[5].c_str(), nullptr);
            r.cy = std::strtof(f[6].c_str(), nullptr);
            r.cty = std::strtof(f[7].c_str(), nullptr);
            r.pet = std::atoi(f[8].c_str());
            rows.push_back(r);
        } else {
            engine::log("villa points: line skipped: %s", line.c_str());
        }
    }
    for (const Row& r : rows) {
        // Drops house 0, whose points are fixed, and numbers past the last house, which would
        // index kDefaultPet out of range.
        if (r.house < 1 || r.house >= kHouseCount) continue;
        const std::vector<Vec2>& pets = out.pets[r.house];
        const Vec2 pet = (r.pet >= 0 && r.pet < static_cast<int>(pets.size())) ? pets[r.pet] : kDefaultPet[r.house];
        // A later row for the same house and count replaces the earlier one.
        out.counts[r.house][r.count] = {Vec2(r.bx, r.by), {Vec2(r.cx, r.cy), r.cty, pet}};
    }
    return out;
}

const AssetPoints& assetPoints() {
    // The result is kept even when it holds no points, so the asset is not read again on each
    // lookup.
    if (!loaded) {
        loaded =
            new AssetPoints(parsePoints(engine::FileUtils::instance().getStringFromFile("villa/house_points.txt")));
        engine::addResetHook("VillaHousePoints", [] {
            delete loaded;
            loaded = nullptr;
        });
    }
    return *loaded;
}

// Uses find() rather than operator[], so asking for an unlisted house or count adds nothing to the
// maps. Null tells the caller to use its fallback.
const CountPoints* assetCount(int h, int count) {
    const AssetPoints& points = assetPoints();
    auto house = points.counts.find(h);
    if (house == points.counts.end()) return nullptr;
    auto found = house->second.find(count);
    return found == house->second.end() ? nullptr : &found->second;
}

}  // namespace

// For example -1 becomes 0 and 7 becomes 4.
int clampHouse(int h) { return std::min(std::max(h, 0), kHouseCount - 1); }

const House& house(int h) { return kHouses[clampHouse(h)]; }

// House 0 costs 3 stars a piece; house 1 reaches 6, and the cap holds that price for the later
// houses.
int piecePrice(int h) { return std::min(3 * h + 3, 6); }

bool replacesOldObject(int h, int piece) {
    // Refused instead of clamped, so a wrong index does not get the answer of house 0 or 4.
    if (h < 0 || h >= kHouseCount) return false;
    const std::vector<int>& listed = kOldObjects[h];
    return std::find(listed.begin(), listed.end(), piece) != listed.end();
}

const std::vector<ExtraPart>& extraParts(int h) { return kExtraParts[clampHouse(h)]; }

std::string pieceFrameName(int h, int piece) {
    if (h < 0 || h >= kHouseCount || piece < 0 || piece >= kHouses[h].pieces)
        return "canon/isolation/ever_frenchman.png";
    return std::string("canon/isolation/") + kPieceFiles[h][piece];
}

Vec2 defaultPetPoint(int h) { return kDefaultPet[clampHouse(h)]; }

Vec2 builderPoint(int h, int count) {
    h = clampHouse(h);
    // A finished house, count 24, keeps the robot on the last point, index 23.
    if (h == 0) return kHouse0Builders[std::min(std::max(count, 0), 23)];
    const CountPoints* p = assetCount(h, count);
    return p ? p->builder : kFirstBuilder[h];
}

CameraPlace cameraPlace(int h, int count) {
    h = clampHouse(h);
    if (h == 0) {
        // The upper bound is 24 here, one more than for the robot, to reach the finished house's
        // row.
        const House0Camera& c = kHouse0Cameras[std::min(std::max(count, 0), 24)];
        return {Vec2(c.x, c.y), c.tallY, kHouse0Pets[c.pet]};
    }
    const CountPoints* p = assetCount(h, count);
    if (p) return p->place;
    // Without a row the view centres on the content: house 1, 2400 by 1584, gives (1200, 792),
    // with 792 for the tall screen too.
    const Size& size = kHouses[h].contentSize;
    return {Vec2(size.width / 2, size.height / 2), size.height / 2, kDefaultPet[h]};
}

}  // namespace villa
