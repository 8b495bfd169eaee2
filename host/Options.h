#pragma once
// Command-line options of the desktop host.
#include <optional>
#include <string>
#include <vector>

namespace host {

// The longest run of frames --seconds or a wait may ask for: one day. Longer is a
// typing slip, and beyond it the frame count would overflow.
constexpr double kMaxSeconds = 86400;

// A local date and time, as --clock gives it.
struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct Options {
    std::string profileDir;  // empty: the per-user default
    std::string assetDir;    // empty: the build's asset tree
    int tall = 0;            // answer to the screen-shape query: 0 or 1
    int language = 0;        // answer to the device-language query: 0 to 29
    std::optional<double> seconds;
    std::string scriptPath;        // "-" for standard input; empty: no script
    std::string shotPath;          // a picture of the screen written at the end of the run; empty: none
    bool window = false;           // show the game in a desktop window and take its input
    bool fast = false;             // frames as fast as they run, not paced to the wall clock
    std::optional<unsigned> seed;  // seeds the game's random sources, so a script repeats
    // starts the game's local clock here and moves it with the frames run, so a
    // script reads the same dates and times on any day
    std::optional<LocalDateTime> clock;
    bool verbose = false;
    bool help = false;
};

// Parses the arguments after the program name. On a bad option answers false and
// sets error to a one-line message.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// "YYYY-MM-DD HH:MM:SS" as a date and time that exist; false for anything else.
bool parseLocalDateTime(const std::string& text, LocalDateTime& out);

// A file name that ends in ".png" (any case) after a non-empty base name.
bool isPngName(const std::string& path);

// The text --help prints.
std::string usageText();

// $XDG_DATA_HOME/mahjong-villa when XDG_DATA_HOME is set to an absolute path,
// else ~/.local/share/mahjong-villa; empty when no home folder is known.
std::string defaultProfileDir();

}  // namespace host
