/*
 * Runs the game on a desktop, from command line to exit status. runHost parses the options, reads
 * a script file whole, starts a Host, feeds it the steps and then lets frames run until something
 * ends the run. Step methods answer an empty string for success or the reason for a failure, which
 * runStep prints with its script line. start sets up the engine, profile, call log, Java side,
 * game and window, and finish saves and takes them down. Game time passes in runFrames, which also
 * checks for quitting, a stop signal, the frame cap and window input.
 */
#include "host/Host.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <thread>

#include "AssetFormat.h"
#include "LevelFormat.h"
#include "core/SceneRateDynamic.h"
#include "core/Texts.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "home/AppDelegate.h"
#include "home/InteroperabilityLevelCard.h"
#include "host/Autoplay.h"
#include "host/Canvas.h"
#include "host/DesktopJavaSide.h"
#include "host/DesktopWindow.h"
#include "host/Png.h"
#include "host/ScreenCheck.h"
#include "host/ScreenPainter.h"
#include "host/Script.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LevelPennypenceCorner.h"
#include "level/PreferBubbleGame.h"

#ifndef MJ_ASSET_DIR
#define MJ_ASSET_DIR ""
#endif

namespace host {

namespace {

// Shared between the signal handler and the main flow, hence the one type the language lets a
// handler write: volatile sig_atomic_t.
volatile std::sig_atomic_t g_stopRequested = 0;

// Sets a flag and nothing more, because little else is allowed inside a signal handler. isOver
// reads it between frames and steps, so the run still passes through finish and saves.
extern "C" void onStopSignal(int) { g_stopRequested = 1; }

// Game seconds per step. The factor 60.0 used to turn seconds into frames must stay its inverse.
constexpr double kFrame = 1.0 / 60;
constexpr int kStoreLayoutEntry = 1931;  // the coin store's layout, opened by the base scene
constexpr float kDesignWidth = 720;

// Creates dir and its missing parents (0700, a per-user data folder).
bool makeDirs(const std::string& dir, std::string& error) {
    std::string partial;
    size_t pos = 0;
    while (pos <= dir.size()) {
        size_t slash = dir.find('/', pos);
        if (slash == std::string::npos) slash = dir.size();
        partial = dir.substr(0, slash);
        pos = slash + 1;
        // An absolute path begins with an empty piece: "/a/b" gives "", "/a" and "/a/b", and the
        // first is skipped.
        if (partial.empty()) continue;
        struct stat st {};
        if (stat(partial.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                error = "'" + partial + "' is not a folder";
                return false;
            }
            continue;
        }
        // EEXIST is accepted because another process may create the folder between the stat and
        // this call.
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create '" + partial + "': " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool isDir(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What the run needs from the asset tree and the program that is not there, as
// one phrase; empty when everything is. The built-in string table is compiled in;
// the files are the ones start-up and the first scenes read.
std::string missingAssets() {
    std::string missing;
    auto add = [&missing](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
    const std::string storeLayout = getEncEnterBothId(kStoreLayoutEntry);
    if (storeLayout.empty()) add("the built-in string table (entry " + std::to_string(kStoreLayoutEntry) + ")");
    std::vector<std::string> files = {assetfmt::kMainTextFile, assetfmt::jsonLevelPath(1),
                                      assetfmt::textLevelPath(assetfmt::kLastJsonLevel + 1)};
    // The layout's file name comes out of the string table, so it can be checked only when the
    // entry was found; otherwise the table itself is what gets reported.
    if (!storeLayout.empty()) files.push_back(engine::Layouts::dataFileName(storeLayout));
    for (const std::string& f : files)
        if (!engine::FileUtils::instance().isFileExist(f)) add("no file '" + f + "'");
    return missing;
}

// Follows a path of child names from root, as the engine's lookup does; a
// segment "#N" that names no child is the N-th child (from 0), as paths show
// unnamed nodes.
engine::Node* resolvePath(engine::Node* root, const std::string& path, std::string& error) {
    // The engine's own lookup goes first, so a node really named "#2" wins over the third child.
    // The walk below runs only when that lookup fails and the path holds a '#'. Callers must judge
    // by the returned node, as error may still hold the first lookup's message after a success.
    engine::Node* at = engine::findByPath(root, path, &error);
    if (at || !root || path.find('#') == std::string::npos) return at;
    at = root;
    size_t pos = 0;
    while (true) {
        size_t slash = path.find('/', pos);
        std::string name = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        // Real names come first at each segment too. An empty segment, as in "a//b", matches
        // nothing and ends in the error below.
        engine::Node* next = name.empty() ? nullptr : at->getChildByName(name);
        if (!next && name.size() > 1 && name[0] == '#' &&
            name.find_first_not_of("0123456789", 1) == std::string::npos && name.size() < 10) {
            // The checks above leave one to eight digits, so stoul can neither throw nor overflow.
            // An index past the last child leaves next null.
            size_t index = std::stoul(name.substr(1));
            const auto& children = at->getChildren();
            if (index < children.size()) next = children[index];
        }
        if (!next) {
            // The parent's path is everything before the slash that precedes this segment: for
            // "menu/#7/ok" failing at "#7", pos is 5 and the text names 'menu'.
            error = "no child '" + name + "' under " +
                    (at == root ? std::string("the scene") : "'" + path.substr(0, pos - 1) + "'");
            return nullptr;
        }
        at = next;
        if (slash == std::string::npos) return at;
        pos = slash + 1;
    }
}

// The dump of the tree with each node's rectangle on the screen and tap path at
// the end of its line; a free tile of the board says "free".
std::string dumpWithPaths(const engine::Node* root, const std::vector<const engine::Node*>& freeTiles) {
    // Lines and nodes are matched by position alone: this relies on dumpTree writing one line per
    // node, parents before children and children in order. Changing that format means changing
    // this walk as well.
    std::string tree = engine::dumpTree(root);
    std::vector<const engine::Node*> order;
    std::vector<const engine::Node*> stack{root};
    while (!stack.empty()) {
        const engine::Node* n = stack.back();
        stack.pop_back();
        order.push_back(n);
        const auto& children = n->getChildren();
        // Pushed last to first, so that the first child is popped next and its whole subtree comes
        // before its sibling.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    std::string out;
    size_t pos = 0;
    for (const engine::Node* n : order) {
        size_t end = tree.find('\n', pos);
        if (end == std::string::npos) break;
        out.append(tree, pos, end - pos);
        out += " " + describeRect(screenRect(n));
        if (std::find(freeTiles.begin(), freeTiles.end(), n) != freeTiles.end()) out += " free";
        if (n != root) out += " path=" + engine::pathOf(n, root);
        out += '\n';
        pos = end + 1;
    }
    // Whatever text is left after the last matched line is kept as it was.
    out.append(tree, pos, std::string::npos);
    return out;
}

// A log line that says an asset is missing: its kind ("frame", "sound" or
// "file") and name; false for any other line.
bool missingAsset(const std::string& line, std::string& kind, std::string& name) {
    // The kinds here are the keys of missing_, and reportMissing lists them by name; a new kind
    // has to be added there too or it goes uncounted. The markers must match the wording of the
    // log lines.
    static const struct {
        const char* marker;
        const char* kind;
    } kMarkers[] = {
        {"sprite frame not found: ", "frame"}, {"no such sound file: ", "sound"}, {"image not found: ", "file"},
        {"sheet not found: ", "file"},         {"file not found: ", "file"},      {"model not found: ", "file"},
    };
    for (const auto& m : kMarkers) {
        size_t at = line.find(m.marker);
        if (at == std::string::npos) continue;
        kind = m.kind;
        // The name is all that follows the marker: "image not found: a.png" gives kind "file" and
        // name "a.png".
        name = line.substr(at + std::strlen(m.marker));
        return true;
    }
    return false;
}

// The game's traces (a line per tap on the board) that only --verbose shows.
bool isTrace(const std::string& line) { return line.rfind("click ", 0) == 0; }

std::string localStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

void installSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a blocked read of the script returns
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

Host::Host(const Options& options, const HostIO& io) : options_(options), io_(io) {
    // Only pacing changes: runFrames stops sleeping between frames, while each step still advances
    // the game by the same kFrame.
    if (options_.fast) io_.realTime = false;
}

Host::~Host() {
    if (started_) finish();
}

// Builds the run in steps that depend on each other and answers an exit status. On a failure it
// returns at once and undoes nothing itself; finish does that, called by runHost or by the
// destructor.
int Host::start() {
    std::ostream& err = *io_.err;
    profileDir_ = options_.profileDir.empty() ? defaultProfileDir() : options_.profileDir;
    if (profileDir_.empty()) {
        err << "mahjong_host: no home folder is known; give a profile folder with --profile DIR\n";
        return kExitFailure;
    }
    std::string why;
    if (!makeDirs(profileDir_, why)) {
        err << "mahjong_host: cannot use the profile folder: " << why << "\n";
        return kExitFailure;
    }
    assetDir_ = options_.assetDir.empty() ? std::string(MJ_ASSET_DIR) : options_.assetDir;
    if (assetDir_.empty() || !isDir(assetDir_)) {
        err << "mahjong_host: the asset folder '" << assetDir_ << "' does not exist"
            << (options_.assetDir.empty() ? " (build the project first, or give --assets DIR)" : "") << "\n";
        return kExitUsage;
    }

    engine::resetEngine({profileDir_, assetDir_});
    // Set as soon as there is an engine to take down. The earlier returns leave it false, which
    // makes finish do nothing for them.
    started_ = true;
    // Seed and clock are fixed before the game launches, so that its first random draws and time
    // readings already follow them.
    if (options_.seed) engine::platform::seedSystemRandom(*options_.seed);
    if (const std::optional<LocalDateTime>& c = options_.clock)
        engine::platform::startSystemClock(c->year, c->month, c->day, c->hour, c->minute, c->second);
    missing_.clear();
    // The sink captures this object, and onLogLine sorts what arrives. It is in place before the
    // asset check and the launch, so their log lines pass through it too.
    engine::setLogSink([this](const std::string& line) { onLogLine(line); });
    // Has to follow resetEngine, which is given the asset folder. It comes before the profile is
    // opened, so a wrong folder ends the run with the profile's store still unopened.
    const std::string missing = missingAssets();
    if (!missing.empty()) {
        err << "mahjong_host: the asset folder '" << assetDir_ << "' is not a built asset tree: " << missing
            << " (build the project, or give --assets DIR)\n";
        return kExitUsage;
    }
    // The profile is this process's alone from here on, or not used at all.
    const engine::KeyValueStore::OpenStatus profile = engine::KeyValueStore::instance().open();
    if (!profile.usable) {
        err << "mahjong_host: cannot use the profile: " << profile.message << "\n";
        return kExitFailure;
    }

    std::string logPath = profileDir_ + "/java_calls.log";
    // Appended to, so earlier sessions stay in the log; the line starting with '#' marks where
    // each one begins.
    callLog_.open(logPath, std::ios::app);
    if (!callLog_) {
        err << "mahjong_host: cannot write '" << logPath << "': " << std::strerror(errno) << "\n";
        return kExitFailure;
    }
    callLog_ << "# session " << localStamp() << " tall=" << options_.tall << " language=" << options_.language << "\n";
    callLog_.flush();

    // The Java side keeps a reference to callLog_, not a copy, so the log must stay alive for as
    // long as java_ does.
    java_ = std::make_shared<DesktopJavaSide>(options_.tall, options_.language, callLog_,
                                              options_.verbose ? io_.err : nullptr);
    // Installed before the launch so that calls the game makes while starting are answered and
    // logged.
    engine::JavaBridge::instance().installJavaSide(java_);
    // The cap counts frames, not wall-clock time: --seconds 2.5 gives 150 frames, whether or not
    // they are paced.
    if (options_.seconds) frameCap_ = std::lround(*options_.seconds * 60.0);
    nextFrame_ = std::chrono::steady_clock::now();

    engine::Director* director = engine::Director::getInstance();
    // The game starts as on the phone: through its application object, made here
    // unless one exists already.
    if (!engine::Application::getInstance()) app_ = std::make_unique<AppDelegate>();
    if (!engine::Application::getInstance()->launch()) {
        err << "mahjong_host: the game failed to launch\n";
        return kExitFailure;
    }
    if (options_.window) {
        std::string windowError;
        window_ = DesktopWindow::open("Mahjong Villa", director->getWinSize(), windowError);
        if (!window_) {
            err << "mahjong_host: " << windowError << " (run without --window to stay headless)\n";
            return kExitFailure;
        }
        // Draws the first picture at once; otherwise the window would stay empty until a step runs
        // frames, which may be long when steps are typed by hand.
        paintScreen();
        window_->present(*canvas_);
    }
    return kExitOk;
}

// Ends the run and answers its status; a failed shot or a failed save turns it into a failure, but
// the teardown carries on. Calling it again does nothing, which lets the destructor call it as a
// safety net.
int Host::finish() {
    if (!started_) return kExitOk;
    started_ = false;
    int status = kExitOk;
    // Taken first, while the scene is still running; after the director has ended there would be
    // nothing to paint.
    if (!options_.shotPath.empty()) {
        std::string why = shot(options_.shotPath);
        if (!why.empty()) {
            *io_.err << "mahjong_host: " << why << "\n";
            status = kExitFailure;
        }
    }
    window_.reset();
    engine::Director* director = engine::Director::getInstance();
    if (!director->isEnded()) director->end();
    reportMissing();
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // Saved after the director has ended, so that changes made while the game shuts down are
    // written too, and before resetEngine clears the engine.
    if (store.isDirty() && !store.flush()) {
        *io_.err << "mahjong_host: could not write the saved state to '" << store.filePath() << "'\n";
        status = kExitFailure;
    }
    app_.reset();
    engine::JavaBridge::instance().installJavaSide(nullptr);
    engine::resetEngine({});
    // Goes before the log is closed, because the Java side writes through a reference to it.
    java_.reset();
    callLog_.close();
    missingLog_.close();
    return status;
}

// The run can end in three ways: the quit step or a closed window, a stop signal, or the game
// ending its director. The frame cap is not among them and is asked for separately.
bool Host::isOver() const { return quit_ || g_stopRequested || engine::Director::getInstance()->isEnded(); }

// Runs the nearest whole number of frames: 0.5 seconds is 30 frames, and less than half a frame is
// none. It stops early when the run is over or the cap is reached, and still answers an empty
// string, so callers must ask isOver and wasCut.
std::string Host::runFrames(double seconds) {
    engine::Director* director = engine::Director::getInstance();
    long n = std::lround(seconds * 60.0);
    using Clock = std::chrono::steady_clock;
    auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
    // The schedule restarts with each call. Without this, time spent between calls, such as
    // waiting for a typed step, would be made up by a burst of frames without sleep.
    nextFrame_ = Clock::now();
    for (long i = 0; i < n && !isOver(); ++i) {
        if (isCapReached()) {
            // Set only when frames were still owed. With a cap of 60, a wait of 2 seconds runs 60
            // frames and is cut; a wait of 1 second ends exactly on the cap and is not.
            cut_ = true;
            break;
        }
        // Input goes in before the step, so a click takes effect in the frame about to run.
        if (window_ && !window_->pumpEvents()) {
            quit_ = true;  // the window was closed: end as quitting does
            break;
        }
        director->step(kFrame);
        ++frames_;
        if (window_) {
            paintScreen();
            window_->present(*canvas_);
        }
        if (io_.realTime) {
            // Added to the planned time, not to the present one, so a slow frame is followed by
            // shorter sleeps and the average rate holds.
            nextFrame_ += interval;
            std::this_thread::sleep_until(nextFrame_);
        }
    }
    return "";
}

void Host::warn(const std::string& message) { *io_.err << "mahjong_host: warning: " << message << "\n"; }

void Host::onLogLine(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex_);
    std::string kind, name;
    if (missingAsset(line, kind, name)) {
        // A name already seen for this kind is dropped here, so each missing asset reaches the
        // file, and the terminal under --verbose, once a session.
        if (!missing_[kind].insert(name).second) return;
        // Opened at the first missing asset, so a run that misses nothing does not touch the file.
        if (!missingLog_.is_open()) missingLog_.open(profileDir_ + "/missing.log", std::ios::app);
        if (missingLog_) missingLog_ << kind << " " << name << "\n";
        if (options_.verbose) *io_.err << "log: " << line << "\n";
        return;
    }
    if (isTrace(line) && !options_.verbose) return;
    *io_.err << "log: " << line << "\n";
}

void Host::reportMissing() {
    std::lock_guard<std::mutex> lock(logMutex_);
    if (missing_.empty()) return;
    std::string counts;
    for (const char* kind : {"frame", "sound", "file"}) {
        // Indexing adds an empty entry for a kind that never occurred; its size of 0 then skips
        // it. Two frames and one sound read "2 frames, 1 sound".
        size_t n = missing_[kind].size();
        if (n == 0) continue;
        counts += (counts.empty() ? "" : ", ") + std::to_string(n) + " " + kind + (n == 1 ? "" : "s");
    }
    *io_.err << "mahjong_host: missing assets: " << counts << " (each named once in " << profileDir_ << "/missing.log"
             << (options_.verbose ? ")" : "; --verbose prints them)") << "\n";
}

// Taps the node a path leads to. A path that leads nowhere fails the step, while a node that takes
// no touch only earns a warning.
std::string Host::tapPath(const std::string& path) {
    std::string error;
    engine::Node* node = resolvePath(engine::Director::getInstance()->getRunningScene(), path, error);
    if (!node) return "tap " + path + ": " + error;
    engine::TapResult r = engine::tapNode(node);
    if (r.ok) return "";
    // A tap that nothing takes harms nothing: the run goes on.
    if (r.error.rfind("nothing takes the touch", 0) == 0) {
        warn("tap " + path + ": " + r.error);
        return "";
    }
    return "tap " + path + ": " + r.error;
}

std::string Host::tapPoint(float x, float y) {
    std::string error;
    engine::Vec2 at(x, y);
    if (!engine::touchAt(engine::TouchPhase::Began, at, &error)) return "tap: " + error;
    // Asked while the touch is still down, between Began and Ended, to learn whether something
    // claimed it.
    bool taken = !engine::EventDispatcher::instance().touchClaimers().empty();
    // Sent even when nothing took the press, so that no touch is left open for the next step.
    engine::touchAt(engine::TouchPhase::Ended, at, &error);
    if (!taken) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "tap %g %g hits nothing", double(x), double(y));
        warn(buf);
    }
    return "";
}

void Host::paintScreen() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size design = director->getWinSize();
    int w = int(std::lround(design.width)), h = int(std::lround(design.height));
    // The canvas is kept from call to call and made anew only when the design size, rounded to
    // whole pixels, has changed.
    if (!canvas_ || canvas_->width() != w || canvas_->height() != h) canvas_ = std::make_unique<Canvas>(w, h);
    if (!painter_) painter_ = std::make_unique<ScreenPainter>();
    painter_->paint(director->getRunningScene(), design, *canvas_);
}

std::string Host::shot(const std::string& path) {
    if (!engine::Director::getInstance()->getRunningScene()) return "shot: there is no running scene";
    // Painted afresh, since a headless run does not paint its frames and the canvas may be old or
    // not made yet.
    paintScreen();
    std::string why = writePng(path, *canvas_);
    if (!why.empty()) return "shot: " + why;
    *io_.out << "shot: wrote " << path << "\n";
    io_.out->flush();
    return "";
}

std::string Host::dump() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return "dump: there is no running scene";
    // The board's summary is printed only when there is a board; the tree is printed for any
    // scene.
    const BoardSummary board = boardSummary();
    if (board.present) *io_.out << describeBoard(board);
    const BoardTaps taps = boardTaps();
    *io_.out << dumpWithPaths(scene, taps.freeTiles);
    // Each pair that the count above counts, as two tap steps.
    for (const auto& [a, b] : taps.freePairs)
        *io_.out << "pair: tap " << engine::pathOf(a, scene) << " + tap " << engine::pathOf(b, scene) << "\n";
    io_.out->flush();
    return "";
}

std::string Host::checkScreen() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return "check: there is no running scene";
    const engine::Size screen = director->getWinSize();
    // Qualified because the member function of the same name hides the free one here.
    const std::vector<std::string> faults = host::checkScreen(scene, screen);
    if (options_.verbose) {
        *io_.err << "check: the touchable nodes, front-most first:\n";
        for (const Touchable& t : touchableNodes(scene, screen))
            *io_.err << "check: " << t.path << " " << describeRect(t.rect) << "\n";
    }
    // With no faults it prints the number of touchable nodes and passes; otherwise all faults go
    // into one error text, an indented line each, and the step fails.
    if (faults.empty()) {
        *io_.out << "check: " << touchableNodes(scene, screen).size()
                 << " touchable nodes inside the screen and apart\n";
        return "";
    }
    std::string text = "check: " + std::to_string(faults.size()) + " fault" + (faults.size() == 1 ? "" : "s");
    for (const std::string& f : faults) text += "\n  " + f;
    return text;
}

std::string Host::fillColumns() {
    InteroperabilityLevelCard* home = InteroperabilityLevelCard::instance;
    if (!home) return "columns: the home scene is not running";
    // The event icons of the left column (rows 5 to 19) and the right column.
    for (int row : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 26, 27, 29, 30, 31})
        if (engine::Node* anchor = home->rowAnchor(row)) anchor->setVisible(true);
    // The icon updates come after the loop, when the anchors are already visible.
    home->updateDiscoIcons();
    home->updateMinusIcons();
    return "";
}

std::string Host::quit() {
    // Nothing is torn down here: the loops see the flag through isOver, and finish does the rest.
    quit_ = true;
    return "";
}

std::string Host::back() {
    engine::EventDispatcher& events = engine::EventDispatcher::instance();
    // A press and its release are sent together, with no frame between them, as one short push of
    // the key.
    events.dispatchKeyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
    events.dispatchKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    return "";
}

std::string Host::buy(int product) {
    // A stand-in billing may deliver what nobody asked for; the script's author
    // hears of it, since on a phone it would not happen.
    if (java_->takePurchaseRequest(product)) {
        *io_.err << "mahjong_host: buy " << product << " answers the game's purchase request of product " << product
                 << "\n";
    } else {
        warn("buy " + std::to_string(product) + ": the game has sent no purchase request of product " +
             std::to_string(product) + "; delivered all the same");
    }
    // Delivered in both cases. Each call uses up one request, so a second buy after a single
    // request gets the warning.
    java_->purchaseSucceeded(product);
    return "";
}

std::string Host::post(const std::string& name) {
    engine::NotificationCenter& centre = engine::NotificationCenter::instance();
    // Counted before posting, because an observer may add or remove observers while it handles the
    // notification.
    if (centre.observerCount(name) == 0) warn("post " + name + ": nobody observes this name");
    centre.postNotification(name);
    return "";
}

std::string Host::startLevel(int n) {
    if (n < LevelPennypenceCorner::kFirstLevel || n > LevelPennypenceCorner::kLastLevel) {
        return "level: " + std::to_string(n) + " is not a level (1 to " +
               std::to_string(LevelPennypenceCorner::kLastLevel) + ")";
    }
    // The level is chosen and its data step run before the scene is created, so this order must be
    // kept; the range check above keeps bad numbers away from both calls.
    LevelPennypenceCorner::CladssicalLevel(n);
    DirtyMahjongSerialize::SemaphoreLevelData();
    PreferBubbleGame* scene = PreferBubbleGame::createScene();
    if (!scene) return "level: the level scene could not be created";
    engine::Director* director = engine::Director::getInstance();
    // replaceScene needs a scene to replace; when none is running the new one is started instead.
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    return "";
}

std::string Host::autoplay(int pairs) {
    // One frame per call, as kFrame * 60 rounds to 1. Going through runFrames keeps the window,
    // pacing, cap and quitting at work during autoplay.
    auto frame = [this] { runFrames(kFrame); };
    // A negative count plays the whole level; zero or more asks for that many pairs.
    const AutoplayResult r = pairs < 0 ? autoplayLevel(frame) : autoplayPairs(frame, pairs);
    if (!r.error.empty()) return "autoplay: " + r.error;
    *io_.out << "autoplay: " << r.pairsTapped << " pairs tapped in " << r.frames << " frames"
             << (r.finished ? ", level end" : "") << "\n";
    io_.out->flush();
    return "";
}

namespace {

// Reads the whole script file and checks every line before anything runs.
bool loadScript(const std::string& path, std::vector<Step>& steps, std::ostream& err) {
    std::ifstream in(path);
    if (!in) {
        err << "mahjong_host: cannot read the script '" << path << "': " << std::strerror(errno) << "\n";
        return false;
    }
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Lines without a step are counted as well, so the number in a message matches the one an
        // editor shows.
        ++line;
        Step step;
        std::string error;
        if (!parseStepLine(text, line, step, error)) {
            err << "script line " << line << ": " << error << "\n";
            return false;
        }
        if (!step.kind.empty()) steps.push_back(step);
    }
    // getline stops the same way at the end of the file and on a read error; bad() tells them
    // apart, so a half-read script is not run.
    if (in.bad()) {
        err << "mahjong_host: cannot read the script '" << path << "'\n";
        return false;
    }
    return true;
}

// Runs one step; answers false (after printing why) when it failed.
bool runStep(Host& host, const Step& step, std::ostream& err) {
    // The kind must be one that findStepKind knows, since its answer is used without a null check.
    // Steps reach this point only after parseStepLine has accepted them.
    std::string error = findStepKind(step.kind)->run(host, step);
    if (error.empty()) return true;
    err << "script line " << step.line << ": " << error << "\n";
    return false;
}

}  // namespace

// Runs the host for a command line and answers the exit status. Streams left null become the
// standard ones, so a caller can pass its own for input, output and errors.
int runHost(const std::vector<std::string>& args, const HostIO& ioIn) {
    HostIO io = ioIn;
    if (!io.in) io.in = &std::cin;
    if (!io.out) io.out = &std::cout;
    if (!io.err) io.err = &std::cerr;
    std::ostream& err = *io.err;

    Options options;
    std::string error;
    if (!parseOptions(args, options, error)) {
        err << "mahjong_host: " << error << "\n(try --help)\n";
        return kExitUsage;
    }
    if (options.help) {
        *io.out << usageText();
        return kExitOk;
    }
    bool fromStdin = options.scriptPath == "-";
    std::vector<Step> steps;
    // A script file is checked before the Host exists, so a mistyped line ends the run before a
    // profile is touched. Steps from standard input cannot be checked ahead.
    if (!options.scriptPath.empty() && !fromStdin && !loadScript(options.scriptPath, steps, err)) return kExitUsage;

    // Cleared for this run, since the flag outlives a Host and an earlier stop would end this run
    // at its first check.
    g_stopRequested = 0;
    Host host(options, io);
    int status = host.start();
    if (status != kExitOk) {
        host.finish();
        return status;
    }

    if (fromStdin) {
        // Steps run as they are read, so a person can drive the host line by line.
        std::string text;
        int line = 0;
        // The order matters: input is read last, so no further line is waited for once the run is
        // over or cut.
        while (!host.isOver() && !host.wasCut() && std::getline(*io.in, text)) {
            ++line;
            Step step;
            if (!parseStepLine(text, line, step, error)) {
                err << "script line " << line << ": " << error << "\n";
                status = kExitUsage;
                break;
            }
            if (!step.kind.empty() && !runStep(host, step, err)) {
                status = kExitFailure;
                break;
            }
        }
    } else {
        for (const Step& step : steps) {
            if (host.isOver() || host.wasCut()) break;
            if (!runStep(host, step, err)) {
                status = kExitFailure;
                break;
            }
        }
    }

    // After the script: on to --seconds, or without a script (or with a window)
    // until the game ends or the window closes.
    if (status == kExitOk && (options.seconds || options.scriptPath.empty() || options.window)) {
        if (!options.seconds && options.scriptPath.empty() && !options.window && !host.isOver())
            err << "mahjong_host: running headless until Ctrl-C (--window opens a window to play in, "
                   "--seconds N stops after N seconds)\n";
        while (!host.isOver() && !host.isCapReached()) host.runFrames(1.0);
    }
    int end = host.finish();
    // The first failure decides: a failed step's status is kept even when finish succeeds, and
    // after a good run the status of finish counts.
    return status != kExitOk ? status : end;
}

}  // namespace host
