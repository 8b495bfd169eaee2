/*
 * Turns command-line arguments into an Options value, checks the values on the way, and supplies
 * the help text and the per-user default profile folder. parseOptions walks the arguments once,
 * hands number, date and picture-name values to the small parsers above it, and stops at the first
 * bad one with a message. Those parsers share one contract: they answer false and leave their
 * output untouched unless the whole text is valid. No state is kept between calls; only
 * defaultProfileDir looks outside its arguments, at the environment and the user database.
 */
#include "host/Options.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/Platform.h"

namespace host {

namespace {

// Reads a whole decimal number within lo to hi, both included. Empty text is refused first because
// strtol would convert nothing, leave end on the terminating zero and so pass for a valid 0.
bool parseInt(const std::string& s, long lo, long hi, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow only by setting errno and does not clear it on success, so a value
    // left by an earlier call would look like a failure here.
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // The end test refuses trailing text: "12x" stops at the x. The range is compared while v is
    // still a long, so the narrowing to int below cannot lose digits as long as callers pass
    // bounds that fit an int.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

// Same scheme as parseInt, for fractions such as "0.5". 0 and kMaxSeconds itself are both
// accepted.
bool parseSeconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // strtod also reads "nan" and "inf". NaN makes both range comparisons false and would slip
    // through them, hence the isfinite test.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0 || v > kMaxSeconds) return false;
    out = v;
    return true;
}

}  // namespace

// Works in two passes: first the shape, character by character, then whether the date and time
// exist. "2023-02-30 10:00:00" fits the shape and is left for the second check to judge.
bool parseLocalDateTime(const std::string& text, LocalDateTime& out) {
    static const char kShape[] = "dddd-dd-dd dd:dd:dd";
    // sizeof counts the terminating zero, so the text must have exactly 19 characters. This also
    // keeps the indexing of kShape in the loop within bounds.
    if (text.size() != sizeof kShape - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        // A 'd' in the shape demands a digit; any other shape character must match itself, so the
        // dashes, the space and the colons are literal.
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    // atoi reports no errors, which is fine here since the shape check has proved that each field
    // is digits only. It reads base 10, so "08" gives 8. The offsets below follow kShape and must
    // change with it.
    auto field = [&](size_t at, size_t len) { return std::atoi(text.substr(at, len).c_str()); };
    LocalDateTime t;
    t.year = field(0, 4);
    t.month = field(5, 2);
    t.day = field(8, 2);
    t.hour = field(11, 2);
    t.minute = field(14, 2);
    t.second = field(17, 2);
    if (!engine::platform::isLocalDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second)) return false;
    out = t;
    return true;
}

bool isPngName(const std::string& path) {
    // Five characters is the shortest match, one for the base name and four for ".png"; the length
    // test also keeps both size-based offsets below from wrapping around.
    if (path.size() < 5 || path.back() == '/') return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    // The character just before the extension must not be a slash: "shots/.png" has an extension
    // but no base name and is refused, while "shots/a.PNG" passes.
    return ext == ".png" && path[path.size() - 5] != '/';
}

// The limits quoted in this text (0 to 29, 86400, 4294967295) are typed by hand, as they are in
// the error messages of parseOptions. A changed limit has to be updated in each of these places.
std::string usageText() {
    return "usage: mahjong_host [options]\n"
           "Runs the game as a phone would, 60 frames per second: headless, or in a\n"
           "desktop window with --window.\n"
           "\n"
           "options:\n"
           "  --profile DIR    profile folder (saved state, java_calls.log);\n"
           "                   default $XDG_DATA_HOME/mahjong-villa or ~/.local/share/mahjong-villa\n"
           "  --assets DIR     runtime asset tree; default the build's asset tree\n"
           "  --tall 0|1       the device has a tall 18:9 screen (default 0)\n"
           "  --language N     the device language, 0 to 29 (default 0)\n"
           "  --seconds N      run N seconds of frames in total (0 to 86400), then stop\n"
           "  --script FILE    run the steps in FILE (\"-\" reads standard input)\n"
           "  --window         show the game in a desktop window (design size, scaled to\n"
           "                   fit the screen): the mouse is the finger, Escape the back\n"
           "                   key, closing the window saves and ends the run\n"
           "  --shot FILE.png  write a picture of the screen at the end of the run\n"
           "  --fast           run frames as fast as they go, not at 60 per second\n"
           "  --seed N         draw every random number of the game from seed N (0 to\n"
           "                   4294967295): a script on a new profile then gives the\n"
           "                   same deals, popups and pictures every run\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"\n"
           "                   start the game's local clock at this date and time; it\n"
           "                   then moves only with the frames run, so a script sees\n"
           "                   the same events, sales and countdowns on any day (with\n"
           "                   --seed on a new profile, the same run every time)\n"
           "  --verbose        also print every call to the Java side, each missing\n"
           "                   frame, sound or file (once) and the game's traces\n"
           "  --help           show this text\n"
           "\n"
           "Frames run only during the script's waits and after the script. The host\n"
           "stops at quit, when the game ends, or on Ctrl-C (saving the profile first);\n"
           "with --seconds once N seconds of frames have run (a wait that reaches\n"
           "them ends the script there); without --seconds when the script ends, or,\n"
           "without a script, when the game ends.\n"
           "\n"
           "script steps, one per line (blank lines and lines starting with # are skipped):\n"
           "  tap NAME/NAME/...  tap the centre of the node reached by these child names\n"
           "                     from the running scene; #N is the N-th child (from 0),\n"
           "                     as dump's path= shows unnamed nodes (fails if missing,\n"
           "                     hidden, disabled or covered; warns if nothing takes it)\n"
           "  tap X Y            tap the point (X, Y) in design coordinates, y up\n"
           "  wait SECONDS       run frames for that long (0 to 86400)\n"
           "  dump               print the running scene's node tree, each node's\n"
           "                     rect=(x,y,w,h) on the screen (lower-left corner and size\n"
           "                     in design coordinates) and tap path, after a summary of\n"
           "                     the board when a level runs (level, tiles left, free\n"
           "                     tiles, free matching pairs); free tiles say \"free\", and\n"
           "                     each free matching pair follows as \"pair: tap A + tap B\"\n"
           "  check              fail, naming them, when touchable nodes of the screen\n"
           "                     overlap or leave the screen (the board counts as one)\n"
           "  columns            show every icon of the home's two icon columns and lay\n"
           "                     them out again, as with every event running\n"
           "  shot FILE.png      write a picture of the screen as the phone shows it\n"
           "                     (prints the file it wrote)\n"
           "  back               press the phone's back key\n"
           "  quit               stop now\n"
           "  buy PRODUCT        the Java side reports a successful purchase of that\n"
           "                     product (the coin packs are 1 to 6); says which\n"
           "                     purchase request it answers, warns when the game\n"
           "                     sent none (and delivers all the same)\n"
           "  post NAME          post the notification NAME (show_coins_store opens\n"
           "                     the coin store)\n"
           "  level N            store level N and run its level scene (its saved board\n"
           "                     when there is one)\n"
           "  autoplay [PAIRS]   play the running level to its end through taps on free\n"
           "                     matching pairs (or tap only that many pairs); fails\n"
           "                     when no pair can be matched for 30 s\n"
           "\n"
           "exit status: 0 done; 1 a step failed, the game could not run, or the\n"
           "profile cannot be read or is in use by another host; 2 a bad option or\n"
           "script line, or an asset folder that is missing or incomplete.\n";
}

// Accepts both "--name value" and "--name=value". An option given twice keeps its last value, and
// options may come in any order.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    // Everything is collected in this local copy, so a failure halfway leaves the caller's out as
    // it was.
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments starting with two dashes are split, at their first '=': "--profile=/a=b"
        // gives the name "--profile" and the value "/a=b". The value is taken before name is
        // shortened, since both come from the same string.
        if (name.rfind("--", 0) == 0) {
            size_t eq = name.find('=');
            if (eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
        }
        // Handles switches. An inline value is refused even when empty, so "--fast=" is an error
        // just like "--fast=1".
        auto flag = [&](bool& target) {
            if (inlineValue) {
                error = "option " + name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        // Fetches an option's value, inline if there is one, otherwise the next argument. The
        // latter advances the loop's own index so that the value is not read as an option
        // afterwards. The next argument is taken whatever it looks like, which lets "--script -"
        // through. An inline value may be empty, so callers check for that themselves.
        auto value = [&](std::string& v) {
            if (inlineValue) {
                v = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (name == "--help" || name == "-h") {
            // Parsing goes on after the help switch, so a bad option later in the line still makes
            // the whole call fail.
            if (!flag(o.help)) return false;
        } else if (name == "--verbose") {
            if (!flag(o.verbose)) return false;
        } else if (name == "--window") {
            if (!flag(o.window)) return false;
        } else if (name == "--fast") {
            if (!flag(o.fast)) return false;
        } else if (name == "--shot") {
            if (!value(v)) return false;
            // Checked at parse time, although the picture is written at the end of the run, so a
            // bad name is reported before any frame is run.
            if (!isPngName(v)) {
                error = "option --shot needs a file name ending in .png, not '" + v + "'";
                return false;
            }
            o.shotPath = v;
        } else if (name == "--profile") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "option --profile needs a folder";
                return false;
            }
            o.profileDir = v;
        } else if (name == "--assets") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "option --assets needs a folder";
                return false;
            }
            o.assetDir = v;
        } else if (name == "--tall") {
            if (!value(v)) return false;
            if (!parseInt(v, 0, 1, o.tall)) {
                error = "option --tall takes 0 or 1, not '" + v + "'";
                return false;
            }
        } else if (name == "--language") {
            if (!value(v)) return false;
            if (!parseInt(v, 0, 29, o.language)) {
                error = "option --language takes a number from 0 to 29, not '" + v + "'";
                return false;
            }
        } else if (name == "--seconds") {
            if (!value(v)) return false;
            double s = 0;
            if (!parseSeconds(v, s)) {
                error = "option --seconds takes a number of seconds from 0 to 86400, not '" + v + "'";
                return false;
            }
            // Stored as an optional, so "--seconds 0" stays distinct from leaving the option out.
            o.seconds = s;
        } else if (name == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            errno = 0;
            // strtoull accepts a minus sign and wraps the result: "-18446744073709551615" would
            // come out as 1. Such text and empty text therefore skip the conversion, which leaves
            // end null.
            unsigned long long n = v.empty() || v[0] == '-' ? 0 : std::strtoull(v.c_str(), &end, 10);
            // The first two tests repeat the conditions above and must stay in front: they
            // short-circuit before end is dereferenced while null. The upper limit is the largest
            // 32-bit unsigned value, so the cast below keeps the number whole.
            if (v.empty() || v[0] == '-' || errno != 0 || *end != '\0' || n > 4294967295ull) {
                error = "option --seed takes a whole number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            o.seed = unsigned(n);
        } else if (name == "--clock") {
            if (!value(v)) return false;
            LocalDateTime t;
            if (!parseLocalDateTime(v, t)) {
                error = "option --clock takes a local date and time that exists, as \"YYYY-MM-DD HH:MM:SS\", not '" +
                        v + "'";
                return false;
            }
            o.clock = t;
        } else if (name == "--script") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "option --script needs a file (or - for standard input)";
                return false;
            }
            o.scriptPath = v;
        } else {
            // Quotes the argument as typed, including any "=value" part that was cut from name.
            error = "unknown option '" + args[i] + "'";
            return false;
        }
    }
    out = o;
    return true;
}

// Builds the path only; it does not create the folder or check that it exists.
std::string defaultProfileDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME counts as unset; otherwise the profile's place would
    // depend on the directory the host is started from.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/mahjong-villa";
    std::string home;
    // HOME wins over the user database, which is asked only when HOME is unset or not absolute.
    // The result is copied into home because getpwuid returns storage that a later call may
    // overwrite.
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
        home = pw->pw_dir;
    }
    if (home.empty()) return "";
    return home + "/.local/share/mahjong-villa";
}

}  // namespace host
