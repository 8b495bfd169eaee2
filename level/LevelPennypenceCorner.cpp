#include "level/LevelPennypenceCorner.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "LevelFormat.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"

static_assert(LevelPennypenceCorner::kLastLevel == assetfmt::kLevelCount, "one level count");
static_assert(LevelPennypenceCorner::kLastJsonLevel == assetfmt::kLastJsonLevel, "one format boundary");

std::vector<std::vector<MahjongData>> LevelPennypenceCorner::mahjongDatas;
std::vector<int> LevelPennypenceCorner::starScores;
std::vector<int> LevelPennypenceCorner::cancelCost;
int LevelPennypenceCorner::data = 0;

namespace {

using Layout = std::vector<std::vector<MahjongData>>;

// Real boards have a handful of layers; a layer number above this (64 layers and
// more) is a broken file, not a tall board.
constexpr long long kMaxLayerNumber = 63;
// Real boards span a few dozen tile steps. The board's z-order arithmetic
// (layer x columns x rows) must stay inside an int, so a position of 500 or more
// tiles from the origin (or a nan/inf from the text) is a broken file; the saved
// board uses the same bound.
constexpr double kMaxCoordinate = 500.0;

// The whole file, unscrambled. A missing file gives "".
std::string readLevelFile(const std::string& path) {
    const std::vector<uint8_t> bytes = engine::FileUtils::instance().getDataFromFile(path);
    std::string text(bytes.begin(), bytes.end());
    assetfmt::scrambleLevelBytes(text);
    return text;
}

// atoi's reading (leading blanks skipped, stops at the first character that
// cannot continue the number) but saturating instead of overflowing.
long long readInteger(const char* field) { return std::strtoll(field, nullptr, 10); }

bool readCoordinate(const char* text, float& out) {
    const double v = std::atof(text);
    if (!std::isfinite(v) || std::fabs(v) >= kMaxCoordinate) return false;
    out = static_cast<float>(v);
    return true;
}

// One stone object: "x" and "y" as strings holding decimal numbers.
bool readJsonStone(const cJSON* stone, float z, MahjongData& out) {
    if (!cJSON_IsObject(stone)) return false;
    const cJSON* x = cJSON_GetObjectItem(stone, "x");
    const cJSON* y = cJSON_GetObjectItem(stone, "y");
    if (!cJSON_IsString(x) || !cJSON_IsString(y)) return false;
    out.z = z;
    return readCoordinate(x->valuestring, out.x) && readCoordinate(y->valuestring, out.y);
}

// The layers of a parsed document into out; false when the document is not a
// layout (member lookups ignore case and take the first match).
bool readJsonLayout(const cJSON* doc, Layout& out) {
    const cJSON* layers = cJSON_GetObjectItem(doc, "layers");
    if (!cJSON_IsArray(layers)) return false;
    for (const cJSON* layer = layers->child; layer != nullptr; layer = layer->next) {
        if (!cJSON_IsObject(layer)) return false;
        const cJSON* index = cJSON_GetObjectItem(layer, "index");
        const cJSON* stones = cJSON_GetObjectItem(layer, "stones");
        if (!cJSON_IsNumber(index) || !cJSON_IsArray(stones)) return false;
        // Layers come in order, 0, 1, 2, ...: layer i holds the tiles of z i. Any
        // other index (a repeat, a gap, a fraction) is a broken file.
        const double at = index->valuedouble;
        if (at != static_cast<double>(out.size()) || at > kMaxLayerNumber) return false;
        const int position = static_cast<int>(at);
        std::vector<MahjongData> tiles;
        for (const cJSON* stone = stones->child; stone != nullptr; stone = stone->next) {
            MahjongData tile;
            if (!readJsonStone(stone, static_cast<float>(position), tile)) return false;
            tiles.push_back(tile);
        }
        out.push_back(std::move(tiles));
    }
    return true;
}

bool parseJsonLayout(const std::string& text, Layout& out) {
    cJSON* doc = cJSON_ParseWithLength(text.data(), text.size());
    if (doc == nullptr) return false;
    const bool ok = readJsonLayout(doc, out);
    cJSON_Delete(doc);
    return ok;
}

// Fields ("*"-separated, empty ones too): 1 the tile count n (at least 2), then
// four fields per tile from field 4 (layer, x, y, unused); exactly 4n + 4 fields.
// Each number is read where it stands in the text: a field ends at its "*" (never
// part of a number) or at the end of the text, as a copy of it would.
bool parseTextLayout(const std::string& text, Layout& out) {
    const size_t fieldCount = size_t(std::count(text.begin(), text.end(), '*')) + 1;
    if (fieldCount < 5) return false;
    const char* next = text.c_str();
    const char* const end = next + text.size();
    auto field = [&next, end]() {
        const char* start = next;
        const void* star = std::memchr(next, '*', size_t(end - next));
        next = star ? static_cast<const char*>(star) + 1 : end;
        return start;
    };
    field();
    const long long n = readInteger(field());
    if (n < 2 || n > static_cast<long long>(fieldCount / 4)) return false;
    if (static_cast<size_t>(4 * n + 4) != fieldCount) return false;
    field();
    field();

    const size_t count = static_cast<size_t>(n);
    std::vector<MahjongData> tiles(count);
    long long topLayer = 0;
    for (size_t j = 0; j < count; ++j) {
        const long long layer = readInteger(field());
        if (layer < 0 || layer > kMaxLayerNumber) return false;
        if (!readCoordinate(field(), tiles[j].x) || !readCoordinate(field(), tiles[j].y)) return false;
        field();
        tiles[j].z = static_cast<float>(layer);
        if (layer > topLayer) topLayer = layer;
    }
    out.assign(static_cast<size_t>(topLayer) + 1, {});
    for (const MahjongData& tile : tiles) out[static_cast<size_t>(tile.z)].push_back(tile);
    return true;
}

// The layouts read so far by file (null: the file did not parse), kept while the
// asset files answer the same (a board is built again for every retry).
struct ReadLayouts {
    unsigned generation = 0;
    std::unordered_map<std::string, std::shared_ptr<const Layout>> byPath;
};

// The layout of a level file, read once while the asset files answer the same;
// null when the file did not parse.
const Layout* readLayout(bool (*parse)(const std::string&, Layout&), const std::string& path) {
    static ReadLayouts read;
    const unsigned generation = engine::FileUtils::instance().generation();
    if (generation != read.generation) {
        read.byPath.clear();
        read.generation = generation;
    }
    auto it = read.byPath.find(path);
    if (it == read.byPath.end()) {
        auto layout = std::make_shared<Layout>();
        const bool ok = parse(readLevelFile(path), *layout);
        it = read.byPath.emplace(path, ok ? std::move(layout) : nullptr).first;
    }
    return it->second.get();
}

// The layout replaces the current one only when the whole file was read.
void loadLayout(bool (*parse)(const std::string&, Layout&), const std::string& path) {
    if (const Layout* layout = readLayout(parse, path)) LevelPennypenceCorner::mahjongDatas = *layout;
    LevelPennypenceCorner::starScores = {100, 200, 300};
}

}  // namespace

void LevelPennypenceCorner::CladssicalLevel(int n) { engine::KeyValueStore::instance().setInt(kLevelKey, n); }

void LevelPennypenceCorner::PrintMahjongLevelJson(int level) {
    loadLayout(parseJsonLayout, assetfmt::jsonLevelPath(level));
}

size_t LevelPennypenceCorner::fileTileCount(int level) {
    const bool json = level <= kLastJsonLevel;
    const std::string path = json ? assetfmt::jsonLevelPath(level) : assetfmt::textLevelPath(level);
    // The same read as the board's own: the board built after it reads no file again.
    const Layout* layout = readLayout(json ? parseJsonLayout : parseTextLayout, path);
    if (!layout) return 0;
    size_t count = 0;
    for (const std::vector<MahjongData>& layer : *layout) count += layer.size();
    return count;
}

void LevelPennypenceCorner::readMahjongMuseumLevel(int level) {
    loadLayout(parseTextLayout, assetfmt::textLevelPath(level));
}

int LevelPennypenceCorner::getAdd5Module(int i) {
    struct Band {
        int upTo;
        int prices[3];
    };
    static constexpr Band kBands[] = {{13, {1000, 1500, 2000}},   {65, {2000, 3000, 4000}},
                                      {104, {3000, 4500, 6000}},  {148, {4000, 6000, 8000}},
                                      {199, {5000, 7500, 10000}}, {403, {6000, 9000, 12000}},
                                      {624, {7000, 10500, 14000}}};
    static constexpr int kAbove[3] = {8000, 12000, 16000};
    const int k = (i >= 0 && i <= 2) ? i : 2;
    const int n = level();
    for (const Band& band : kBands) {
        if (n <= band.upTo) return band.prices[k];
    }
    return kAbove[k];
}

int LevelPennypenceCorner::getUndoShip(int i) {
    if (cancelCost.empty()) return 3000;
    if (i < 0 || i >= int(cancelCost.size())) return cancelCost.back();
    return cancelCost[size_t(i)];
}

int LevelPennypenceCorner::AvenueType() {
    const int n = level();
    if (n > 850) {
        data = 0;
    } else if (engine::KeyValueStore::instance().getInt("a_test_bubble", 0) == 2 && n >= 10 && n <= 19) {
        data = 3;
    } else {
        data = 1;
    }
    return data;
}
