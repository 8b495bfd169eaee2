#pragma once
// The desktop host: plays the phone around the game. It resets the engine onto a
// profile folder and the asset tree, installs the desktop Java side, launches the
// game's application object (which runs the first scene),
// steps headless frames at 60 per second and runs an optional script of steps.
#include <chrono>
#include <fstream>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "host/Options.h"

namespace engine {
class Application;
}  // namespace engine

namespace host {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // a step failed, the game could not run, the profile is refused
constexpr int kExitUsage = 2;    // a bad option or script line, a missing or incomplete asset folder

struct HostIO {
    std::istream* in = nullptr;   // the script for "--script -"
    std::ostream* out = nullptr;  // dumps, --help
    std::ostream* err = nullptr;  // messages, the engine log, --verbose calls
    // Paces frames to the wall clock (60 per second). Tests turn it off, as --fast does.
    bool realTime = true;
};

// Runs the host with the arguments after the program name; answers the exit status.
int runHost(const std::vector<std::string>& args, const HostIO& io);

// SIGINT and SIGTERM make the host stop after the current frame and save the
// profile, instead of dying with unwritten changes.
void installSignalHandlers();

class Canvas;
class DesktopJavaSide;
class DesktopWindow;
class ScreenPainter;

// One run of the host; the script's steps call into it. A profile is used by one
// host at a time (the store's lock, taken at start).
class Host {
public:
    Host(const Options& options, const HostIO& io);
    ~Host();

    // Prepares the profile, the engine and the first scene. Answers an exit
    // status other than kExitOk on failure (after printing why).
    int start();
    // Ends the run: the game ends, the profile is written, the engine is reset.
    int finish();

    // ---- steps (each answers an error message, or empty)
    std::string tapPath(const std::string& path);
    std::string tapPoint(float x, float y);
    // Steps frames of 1/60 s for that long, or until the run is over or
    // --seconds runs out.
    std::string runFrames(double seconds);
    // Prints the node tree, each line with the node's tap path.
    std::string dump();
    // Checks that the touchable nodes of the screen stay inside it and apart
    // (ScreenCheck.h); the error names each fault.
    std::string checkScreen();
    // Shows every icon of the home scene's two icon columns and lays the columns
    // out again: the home as it looks with every event and offer running.
    std::string fillColumns();
    // Writes a picture of the running scene at the design size.
    std::string shot(const std::string& path);
    std::string quit();
    // Presses and releases the phone's back key.
    std::string back();
    // The Java side reports a successful purchase of product p, as the phone's
    // billing would: the game's notifyItemBought native counts it.
    std::string buy(int product);
    // Posts a notification without payload to the game ("show_coins_store").
    std::string post(const std::string& name);
    // Stores level n as the player's level and runs its level scene (resuming the
    // saved board of that level when there is one).
    std::string startLevel(int n);
    // Plays the running level to its end through taps (pairs < 0), or taps that
    // many pairs.
    std::string autoplay(int pairs);

    // Quit, the game ended, or a stop signal came.
    bool isOver() const;
    // --seconds has run out.
    bool isCapReached() const { return frameCap_ >= 0 && frames_ >= frameCap_; }
    // A wait was cut short because --seconds ran out: the script stops there.
    bool wasCut() const { return cut_; }
    // Frames stepped since start.
    long frames() const { return frames_; }

private:
    Options options_;
    HostIO io_;
    std::string profileDir_;
    std::string assetDir_;
    std::ofstream callLog_;
    std::shared_ptr<DesktopJavaSide> java_;
    std::unique_ptr<ScreenPainter> painter_;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<engine::Application> app_;
    // Draws the running scene into canvas_ (made at the design size).
    void paintScreen();
    void warn(const std::string& message);
    // The engine's log lines, sorted: a missing frame, sound or file is written
    // once per name to the profile's missing.log (and with --verbose to the
    // terminal); traces only with --verbose; everything else is printed.
    void onLogLine(const std::string& line);
    void reportMissing();
    std::mutex logMutex_;                                   // the engine may log from another thread
    std::map<std::string, std::set<std::string>> missing_;  // "frame", "sound", "file" -> names
    std::ofstream missingLog_;
    long frames_ = 0;
    long frameCap_ = -1;  // -1: no cap
    bool quit_ = false;
    bool cut_ = false;
    bool started_ = false;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace host
