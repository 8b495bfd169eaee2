/*
 * Feeds arbitrary bytes to the game's readers of levels, saved boards, stored lists, layouts and
 * text tables, and aborts when a promise about the result fails. An entry typically puts its input
 * where the game would read it, as an overlay file, a store value or a file in the store's folder,
 * runs the reader, checks what it left and clears up. Engine, store and the readers' static lists
 * are shared between runs, so leftovers of one run could reach the next. prepare must run before
 * the entries, since it builds the engine, the running scene and the store's folder.
 */
#include "FuzzEntries.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "AssetFormat.h"
#include "LevelFormat.h"
#include "core/GameClock.h"
#include "core/IntList.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Timeline.h"
#include "engine/View.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LevelPennypenceCorner.h"
#include "level/SavedBoard.h"
#include "merge/model/ForeignItemCheck.h"
#include "merge/orders/ColdMergeOrder.h"
#include "merge/screens/LayerCollectionStorage.h"
#include "merge/screens/LayerReviewSet.h"

#ifndef MJ_ASSET_DIR
#define MJ_ASSET_DIR ""
#endif

namespace fuzz {

// Ends the process with abort, so a failed check shows up as a crash with the promise on stderr,
// and the code after a check can count on it.
void broken(const char* promise) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

namespace {

using engine::FileUtils;
using engine::KeyValueStore;

constexpr int kJsonLevel = 7;
constexpr int kTextLevel = 700;
constexpr float kFrame = 1.0f / 60;

std::string g_storeDir;

std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// What every run leaves behind is let go: pooled objects, log lines.
void settle() {
    engine::drainPool();
    engine::clearLog();
}

// Layer i of the loaded layout holds the tiles of z i, and no more than 64 layers.
void checkLayout() {
    const auto& layers = LevelPennypenceCorner::mahjongDatas;
    if (layers.size() > 64) broken("at most 64 layers");
    // i is at most 63 here, so its float form is exact and the comparison with z needs no
    // tolerance.
    for (size_t i = 0; i < layers.size(); ++i)
        for (const MahjongData& t : layers[i])
            if (t.z != static_cast<float>(i) || !std::isfinite(t.x) || !std::isfinite(t.y))
                broken("layer i holds the tiles of z i at finite positions");
}

void levelJson(const uint8_t* data, size_t size) {
    std::string bytes = text(data, size);
    // The input stands for the readable level text; scrambling it gives the form level files have,
    // so the reader's parser sees the input itself.
    assetfmt::scrambleLevelBytes(bytes);
    FileUtils::instance().setOverlayFile(assetfmt::jsonLevelPath(kJsonLevel), bytes);
    // Emptied first, so checkLayout judges this run's tiles and not those of an earlier one.
    LevelPennypenceCorner::mahjongDatas.clear();
    LevelPennypenceCorner::PrintMahjongLevelJson(kJsonLevel);
    checkLayout();
    settle();
}

void levelText(const uint8_t* data, size_t size) {
    std::string bytes = text(data, size);
    assetfmt::scrambleLevelBytes(bytes);
    FileUtils::instance().setOverlayFile(assetfmt::textLevelPath(kTextLevel), bytes);
    LevelPennypenceCorner::mahjongDatas.clear();
    LevelPennypenceCorner::readMahjongMuseumLevel(kTextLevel);
    checkLayout();
    settle();
}

// The saved board in the store, read and, when accepted, restored on a board of
// its level (the level's file from the asset tree).
void savedBoard(const uint8_t* data, size_t size) {
    KeyValueStore& kv = KeyValueStore::instance();
    kv.reset("");
    const std::string saved = text(data, size);
    // A first read only to learn which level the text names; the clamp then brings it into the
    // range of levels, whatever number was there.
    const SavedBoardRead header = readSavedBoard(saved, 0);
    const int level = std::clamp(header.level, LevelPennypenceCorner::kFirstLevel, LevelPennypenceCorner::kLastLevel);
    LevelPennypenceCorner::CladssicalLevel(level);
    kv.setString("mahjong_level_data", saved);
    const bool restoring = DirtyMahjongSerialize::SemaphoreLevelData();
    // The same text is read once more with the real level and its tile limit, as a second opinion
    // on what the game decided.
    const SavedBoardRead read = readSavedBoard(saved, level, DirtyMahjongSerialize::savedTileLimit(level));
    // A level without a tile count gives no limit to compare with, so a count of 0 is left out.
    if (read.accepted && read.tiles.size() > LevelPennypenceCorner::fileTileCount(level) &&
        LevelPennypenceCorner::fileTileCount(level) > 0)
        broken("a restored board holds no more tiles than its level");
    if (restoring != read.accepted) broken("the board restores exactly the saved boards the reader accepts");
    if (DirtyMahjongSerialize* board = DirtyMahjongSerialize::create()) {
        if (restoring && board->tiles.size() != read.tiles.size()) broken("a restored board has every saved tile");
        engine::Director* director = engine::Director::getInstance();
        director->getRunningScene()->addChild(board);
        director->step(kFrame);
        board->removeFromParent();
    }
    // Static, so it would carry over into the next run.
    DirtyMahjongSerialize::saveData.clear();
    settle();
}

// The merge orders' stored text, loaded with a refresh period running: every order
// read is one the claim can act on.
void mergeOrders(const uint8_t* data, size_t size) {
    KeyValueStore& kv = KeyValueStore::instance();
    kv.reset("");
    kv.setString(ColdMergeOrder::kOrdersKey, text(data, size));
    kv.setInt(ColdMergeOrder::kEndKey, getLoopSecs() + 100);
    ColdMergeOrder::datas.clear();
    ColdMergeOrder::getOrderFeel();
    const auto item = [](int type, int level) {
        // The type is checked before it indexes maxLevels, so a type out of range never reaches
        // the array.
        return type >= 1 && type < kMagicStone && level >= 1 && level <= ForeignItemCheck::maxLevels[type];
    };
    for (const MergeOrderData& o : ColdMergeOrder::datas) {
        const bool reward = (o.rewardItem >= 0 && o.rewardItem <= 6) || o.rewardItem == 14 ||
                            (o.rewardItem >= 29 && o.rewardItem <= 31);
        if (!reward || o.rewardCount < 1 || !item(o.typeA, o.levelA) || !item(o.typeB, o.levelB))
            broken("every loaded merge order has a known reward and two real items");
    }
    ColdMergeOrder::datas.clear();
    settle();
}

void removeFilesIn(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    // Names are gathered before the deletion, because removing entries while readdir walks the
    // folder may upset the walk.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
    ::closedir(d);
    for (const std::string& n : names) ::unlink((dir + "/" + n).c_str());
}

void writeFile(const std::string& path, const std::string& bytes) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

bool sameContents(const std::map<std::string, KeyValueStore::Value>& a,
                  const std::map<std::string, KeyValueStore::Value>& b) {
    if (a.size() != b.size()) return false;
    // Both maps are sorted by key, so equal contents line up pair by pair.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        const double* da = std::get_if<double>(&ia->second);
        const double* db = std::get_if<double>(&ib->second);
        // NaN differs from itself, so two NaN values count as equal here; otherwise a stored NaN
        // would look like a lost value. db is set whenever da is, since the indexes match.
        if (da ? !(*da == *db || (std::isnan(*da) && std::isnan(*db))) : ia->second != ib->second) return false;
    }
    return true;
}

// The store's file, and after a line "--journal--" its journal. What loads is
// written and loads again the same.
void storeFile(const uint8_t* data, size_t size) {
    KeyValueStore& kv = KeyValueStore::instance();
    kv.reset("");
    // The store has let go of the folder by now; files of the last run would otherwise be loaded
    // with this input.
    removeFilesIn(g_storeDir);
    const std::string all = text(data, size);
    const std::string mark = "--journal--\n";
    const size_t at = all.find(mark);
    const std::string main = g_storeDir + "/" + KeyValueStore::kFileName;
    // With the mark between a line "a" and "b", the main file gets "a" and its line end and the
    // journal gets "b"; without it, at is npos and everything goes to the main file.
    writeFile(main, all.substr(0, at));
    if (at != std::string::npos) writeFile(main + ".journal", all.substr(at + mark.size()));
    kv.reset(g_storeDir);
    if (!kv.open().usable) broken("a readable file never refuses the profile");
    const auto loaded = kv.contents();
    if (!kv.flush()) broken("a loaded profile can be written");
    // Reads the files that flush has just written, so the comparison covers the way to disk and
    // back.
    kv.reopen();
    if (!sameContents(loaded, kv.contents())) broken("what was loaded and written loads again the same");
    kv.reset("");
    settle();
}

void layout(const uint8_t* data, size_t size) {
    // Each run uses the same path, so a cached layout would hide the new input.
    engine::Layouts::resetCache();
    FileUtils::instance().setOverlayFile("fuzz/layout.json", text(data, size));
    engine::Node* node = engine::Layouts::createNode("fuzz/layout.csb");
    engine::Timeline* timeline = engine::Layouts::createTimeline("fuzz/layout.csb");
    if (!node || !timeline) broken("a layout always gives a node and a timeline");
    engine::Director* director = engine::Director::getInstance();
    director->getRunningScene()->addChild(node);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    for (int i = 0; i < 3; ++i) director->step(kFrame);
    node->removeFromParent();
    settle();
}

void textTable(const uint8_t* data, size_t size) {
    // The fixed leading bytes are put in front, so the input is spent on the table's contents.
    std::string bytes(assetfmt::kTextLeadingBytes, assetfmt::kTextLeadingBytes + assetfmt::kTextLeadingByteCount);
    for (size_t i = 0; i < size; ++i) bytes += static_cast<char>(assetfmt::unscrambleTextByte(data[i]));
    FileUtils::instance().setOverlayFile("integer/fuzz.csv", bytes);
    const auto rows = readTextTableFile("integer/fuzz.csv");
    size_t cells = 0;
    for (const auto& row : rows) cells += row.size();
    // Each further cell takes a separator byte: "a,b" has 3 bytes and 2 cells, and 3 separators
    // alone give 4, the limit of size + 1.
    if (cells > size + 1) broken("no more cells than bytes");
    settle();
}

void intList(const uint8_t* data, size_t size) {
    const std::string s = text(data, size);
    const std::vector<int> values = parseIntList(s, 8);
    if (values.size() < 8) broken("a list is padded to n values");
    // Clamping is settled on the first read: the list reads back as written.
    if (parseIntList(joinIntList(values), 0) != values) broken("a list reads back as it was written");
    SingString(s, "*#,", true);
    settle();
}

// The merge game's stored lists: the storage slots (with a bought count taken from
// the first byte) and the collection book's two bit sets, each read, written and
// read again the same.
void mergeLists(const uint8_t* data, size_t size) {
    KeyValueStore& kv = KeyValueStore::instance();
    kv.reset("");
    const std::string s = text(data, size);
    kv.setString(LayerCollectionStorage::kSlotsKey, s);
    // The first byte as a signed number, doubled, spans -256 to 254, well past both ends of
    // 3..100, so counts outside the range are tried as well; byte 255 gives -2, and empty input
    // stores 3.
    kv.setInt(LayerCollectionStorage::kCountKey, size > 0 ? int(int8_t(data[0])) * 2 : 3);
    LayerCollectionStorage::InfrastructureJealousLevelsAndTypes();
    const int count = LayerCollectionStorage::itemTrip();
    if (count < 3 || count > 100) broken("the bought slot count reads within 3..100");
    const auto types = LayerCollectionStorage::types;
    const auto levels = LayerCollectionStorage::levels;
    if (types.size() != levels.size() || types.size() < size_t(count)) broken("a slot list covers the bought slots");
    // Writes the two lists and reads them back; types and levels above are copies, so they still
    // hold the first reading.
    LayerCollectionStorage::BetterItemLevelsFiniteTypes();
    LayerCollectionStorage::InfrastructureJealousLevelsAndTypes();
    if (LayerCollectionStorage::types != types || LayerCollectionStorage::levels != levels)
        broken("the slots read back as they were written");

    for (const char* key : {LayerReviewSet::kUnlockKey, LayerReviewSet::kClaimKey}) kv.setString(key, s);
    LayerReviewSet::readHappen();
    LayerReviewSet::ConcreteClaims();
    const auto unlocks = LayerReviewSet::unlocks;
    if (unlocks.size() < LayerReviewSet::kBits || LayerReviewSet::claims.size() < LayerReviewSet::kBits)
        broken("a bit set holds at least 272 bits");
    LayerReviewSet::InventionUnlocks();
    LayerReviewSet::readHappen();
    if (LayerReviewSet::unlocks != unlocks) broken("the bits read back as they were written");
    LayerReviewSet::getRewardChestSidebyside();
    LayerReviewSet::reset();
    kv.reset("");
    settle();
}

}  // namespace

const std::vector<Entry>& entries() {
    static const std::vector<Entry> all = {
        {"level_json", levelJson}, {"level_text", levelText},   {"saved_board", savedBoard},
        {"store_file", storeFile}, {"layout", layout},          {"text_table", textTable},
        {"int_list", intList},     {"merge_lists", mergeLists}, {"merge_orders", mergeOrders},
        {"stored_state", storedState},
    };
    return all;
}

// Null for an unknown name, which the caller must test; the pointer stays valid, as the table is
// static.
const Entry* findEntry(const std::string& name) {
    for (const Entry& e : entries())
        if (name == e.name) return &e;
    return nullptr;
}

void freshEngine(const std::string& profileDir) {
    const char* env = std::getenv("MJ_ASSETS");
    engine::resetEngine({profileDir, env && *env ? env : MJ_ASSET_DIR});
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::createWithRect("fuzz", engine::Rect(0, 0, 720, 1280), 1.0f));
    director->setAnimationInterval(kFrame);
    director->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::EXACT_FIT);
    InitInitializationString();
    // savedBoard and layout add nodes to the running scene, so one has to be there.
    director->runWithScene(engine::Scene::create());
    director->step(kFrame);
    settle();
}

const std::string& storeDir() { return g_storeDir; }

void removeStoreFiles() { removeFilesIn(g_storeDir); }

void prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    freshEngine("");

    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/mj_fuzz_store_XXXXXX";
    if (!::mkdtemp(tmpl)) broken("a temporary folder for the store");
    g_storeDir = tmpl;
    // At exit the store lets go of the folder first, then the files go, as rmdir removes only an
    // empty folder.
    std::atexit([] {
        KeyValueStore::instance().reset("");
        removeFilesIn(g_storeDir);
        ::rmdir(g_storeDir.c_str());
    });
    settle();
}

void finish() {
    engine::resetEngine({});
    engine::drainPool();
}

}  // namespace fuzz
