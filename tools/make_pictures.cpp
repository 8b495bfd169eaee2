// make_pictures LIST OUT_DIR
//
// Draws the stand-in pictures listed in LIST (assets/pictures.txt) from simple
// vector shapes with Cairo and writes each as OUT_DIR/art/<name>.png, where the
// screen painter of the host finds them. One picture a line:
//     <name> <shape> <width> <height> [<word>]
// <name> is the frame or file name the game asks for (its extension replaced by
// .png), or role/<role> for a node's role; <word> is a number or text a shape
// shows (a day's number, a die's pips; '_' for a space). Comments start with '#'.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <sys/stat.h>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979;

// Components run from 0 to 1, as cairo takes them.
struct Colour {
    double r, g, b;
};

// The colour stays the context's source until the next call, so it also applies to later fills and
// strokes that set none.
void set(cairo_t* c, Colour k, double a = 1) { cairo_set_source_rgba(c, k.r, k.g, k.b, a); }

// Fills the current path with k and strokes it with a darker edge of width w.
void fillEdge(cairo_t* c, Colour k, double w = 0.03) {
    set(c, k);
    // Keeps the path so that the stroke below can follow the same outline; a plain fill would
    // clear it.
    cairo_fill_preserve(c);
    set(c, Colour{k.r * 0.55, k.g * 0.55, k.b * 0.55});
    // Half of the width falls outside the outline, which is why shapes stay a little inside the
    // unit square. The width is scaled with the picture: 0.03 in a 100 by 50 picture is 3 pixels
    // on upright edges and 1.5 on level ones.
    cairo_set_line_width(c, w);
    cairo_stroke(c);
}

// A disc of radius r in the middle of the picture, filled with k, with its edge.
void disc(cairo_t* c, double r, Colour k) {
    // cairo_arc draws a line from the current point if there is one, so the path must be empty
    // here. The stroke at the end of fillEdge leaves it empty for the next shape.
    cairo_arc(c, 0.5, 0.5, r, 0, 2 * kPi);
    fillEdge(c, k, 0.05);
}

// The path of an ellipse centred on (x, y) with radii rx and ry, turned by angle.
void ellipse(cairo_t* c, double x, double y, double rx, double ry, double angle = 0) {
    // The unit circle is scaled first, then turned, then moved, the reverse of the order of the
    // calls. The path outlives the restore, so a later stroke has an even width instead of one
    // stretched by rx and ry.
    cairo_save(c);
    cairo_translate(c, x, y);
    if (angle != 0) cairo_rotate(c, angle);
    cairo_scale(c, rx, ry);
    cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(c);
}

// Clockwise from the top right corner; cairo_arc adds the straight sides between the four corner
// arcs. r must not exceed half of w or h. The new sub-path keeps the first arc from being tied to
// an earlier point, and an earlier path is kept, unlike in polygon.
void roundRect(cairo_t* c, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(c);
    cairo_arc(c, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(c, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(c, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(c, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(c);
}

// Drops any path not yet painted, then leaves the closed outline for the caller to fill or stroke.
void polygon(cairo_t* c, const std::vector<std::pair<double, double>>& pts) {
    cairo_new_path(c);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(c, pts[i].first, pts[i].second);
        else
            cairo_line_to(c, pts[i].first, pts[i].second);
    }
    cairo_close_path(c);
}

// Text centred on (x, y), about size high, in bold sans, never wider than the
// picture; its letters keep their shape in a picture that is not square.
void text(cairo_t* c, const std::string& s, double x, double y, double size, Colour k) {
    double ux = 1, uy = 1;
    cairo_user_to_device_distance(c, &ux, &uy);
    // In a picture of 200 by 100 this is 0.5, so text one unit wide by its own measure covers half
    // of the width, 100 pixels, and keeps its proportions.
    const double squeeze = uy / ux;  // one unit across in units up
    cairo_select_font_face(c, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(c, size);
    cairo_text_extents_t e;
    cairo_text_extents(c, s.c_str(), &e);
    // The width limit in the text's own units: 0.9 of the picture after the squeeze. With a
    // squeeze of 0.5 that is 1.8. Longer text shrinks in both directions by the same scale.
    const double room = 0.9 / squeeze;
    const double scale = e.width > room ? room / e.width : 1;
    cairo_save(c);
    cairo_translate(c, x, y);
    cairo_scale(c, squeeze * scale, scale);
    // The bearings give the offset from the pen position to the inked box, so this puts the middle
    // of the ink, not of the line height, on (x, y).
    cairo_move_to(c, -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
    set(c, k);
    cairo_show_text(c, s.c_str());
    cairo_restore(c);
    // Showing text leaves a current point behind the last letter, and the next arc would be joined
    // to it by a line.
    cairo_new_path(c);
}

const Colour kGold{0.98, 0.78, 0.18}, kRed{0.88, 0.2, 0.25}, kWhite{1, 1, 1}, kBlue{0.25, 0.5, 0.9},
    kGreen{0.3, 0.75, 0.35}, kBrown{0.6, 0.4, 0.22}, kGrey{0.55, 0.58, 0.62}, kPurple{0.6, 0.35, 0.8},
    kDark{0.2, 0.2, 0.25}, kSkin{0.98, 0.84, 0.7}, kOrange{0.98, 0.55, 0.15};

// Every shape draws into the unit square (0,0)-(1,1), y down.
void coin(cairo_t* c, const std::string&) {
    // All measures are relative to the current transform, which lets coins and dayCell scale the
    // context and draw a smaller coin with this same function.
    disc(c, 0.44, kGold);
    cairo_arc(c, 0.5, 0.5, 0.32, 0, 2 * kPi);
    set(c, Colour{0.85, 0.62, 0.1});
    cairo_set_line_width(c, 0.04);
    cairo_stroke(c);
    text(c, "$", 0.5, 0.52, 0.5, Colour{0.7, 0.48, 0.05});
}

void starPath(cairo_t* c, double cx, double cy, double r) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, as y points down, and steps by 36 degrees. Even points lie on radius
        // r and odd ones on 0.45 of it, which gives five tips.
        double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.45 : r;
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    polygon(c, pts);
}

void star(cairo_t* c, const std::string&) {
    // The centre sits below the middle because the lower tips reach less far than the top one: the
    // star spans about 0.07 to 0.92 and so looks centred.
    starPath(c, 0.5, 0.54, 0.47);
    fillEdge(c, kGold, 0.04);
}

// Two mirrored curves from the bottom tip up to the notch and back. For s = 1 around 0.5 the tip
// is at 0.88 and the notch at 0.32.
void heartPath(cairo_t* c, double cx, double cy, double s) {
    cairo_new_path(c);
    cairo_move_to(c, cx, cy + 0.38 * s);
    cairo_curve_to(c, cx - 0.55 * s, cy, cx - 0.45 * s, cy - 0.42 * s, cx, cy - 0.18 * s);
    cairo_curve_to(c, cx + 0.45 * s, cy - 0.42 * s, cx + 0.55 * s, cy, cx, cy + 0.38 * s);
    cairo_close_path(c);
}

void heart(cairo_t* c, const std::string& word) {
    heartPath(c, 0.5, 0.5, 1.0);
    fillEdge(c, kRed, 0.04);
    if (!word.empty()) text(c, word, 0.5, 0.47, 0.32, kWhite);
}

void plus(cairo_t* c, const std::string&) {
    disc(c, 0.45, kGreen);
    set(c, kWhite);
    // Both bars go into one path. Under cairo's default winding rule their crossing stays filled.
    cairo_rectangle(c, 0.42, 0.2, 0.16, 0.6);
    cairo_rectangle(c, 0.2, 0.42, 0.6, 0.16);
    cairo_fill(c);
}

void gear(cairo_t* c, const std::string&) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 32; ++i) {
        // Points go in pairs: 0 and 1 on the outer radius, 2 and 3 on the inner one, and so on.
        // The 32 points make eight teeth with flat tops.
        double a = i * kPi / 16, r = (i / 2) % 2 ? 0.34 : 0.46;
        pts.push_back({0.5 + r * std::cos(a), 0.5 + r * std::sin(a)});
    }
    polygon(c, pts);
    fillEdge(c, kGrey, 0.04);
    // The hub is painted dark, not cut out, so nothing behind the gear shows through it.
    cairo_arc(c, 0.5, 0.5, 0.14, 0, 2 * kPi);
    set(c, kDark);
    cairo_fill(c);
}

void closeX(cairo_t* c, const std::string&) {
    disc(c, 0.45, kRed);
    set(c, kWhite);
    cairo_set_line_width(c, 0.13);
    // Round caps add half of the line width, 0.065, beyond each end of the strokes.
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(c, 0.32, 0.32);
    cairo_line_to(c, 0.68, 0.68);
    cairo_move_to(c, 0.68, 0.32);
    cairo_line_to(c, 0.32, 0.68);
    cairo_stroke(c);
}

void play(cairo_t* c, const std::string& word) {
    roundRect(c, 0.04, 0.12, 0.92, 0.76, 0.2);
    fillEdge(c, kGreen, 0.04);
    polygon(c, {{0.4, 0.3}, {0.72, 0.5}, {0.4, 0.7}});
    set(c, kWhite);
    cairo_fill(c);
    if (!word.empty()) text(c, word, 0.5, 0.5, 0.3, kWhite);
}

// A plain button for a caption to stand on.
void button(cairo_t* c, const std::string& word) {
    // word chooses a colour here and is not drawn. An empty or unknown word gives green.
    Colour k = word == "red" ? kRed : word == "blue" ? kBlue : word == "orange" ? kOrange : kGreen;
    roundRect(c, 0.02, 0.06, 0.96, 0.88, 0.3);
    fillEdge(c, k, 0.03);
    // A quarter-opaque white strip over the upper part serves as a gloss.
    roundRect(c, 0.08, 0.12, 0.84, 0.3, 0.15);
    set(c, kWhite, 0.25);
    cairo_fill(c);
}

void back(cairo_t* c, const std::string&) {
    disc(c, 0.45, kBlue);
    polygon(c, {{0.22, 0.5}, {0.5, 0.24}, {0.5, 0.4}, {0.78, 0.4}, {0.78, 0.6}, {0.5, 0.6}, {0.5, 0.76}});
    set(c, kWhite);
    cairo_fill(c);
}

void chest(cairo_t* c, const std::string& word) {
    // Any word but these three gives a brown chest.
    Colour wood = word == "blue" ? kBlue : word == "purple" ? kPurple : word == "gold" ? kGold : kBrown;
    roundRect(c, 0.08, 0.42, 0.84, 0.48, 0.06);
    fillEdge(c, wood, 0.04);
    cairo_new_path(c);
    cairo_move_to(c, 0.08, 0.44);
    // The control points lie at 0.1, but the curve itself rises only to about 0.185.
    cairo_curve_to(c, 0.08, 0.1, 0.92, 0.1, 0.92, 0.44);
    cairo_close_path(c);
    fillEdge(c, Colour{wood.r * 0.85, wood.g * 0.85, wood.b * 0.85}, 0.04);
    set(c, kGold);
    // Painted after body and lid, so the gold band hides the seam where they meet.
    cairo_rectangle(c, 0.08, 0.42, 0.84, 0.07);
    cairo_fill(c);
    roundRect(c, 0.42, 0.4, 0.16, 0.2, 0.03);
    fillEdge(c, kGold, 0.03);
}

void trophy(cairo_t* c, const std::string&) {
    cairo_new_path(c);
    cairo_move_to(c, 0.22, 0.12);
    cairo_line_to(c, 0.78, 0.12);
    cairo_curve_to(c, 0.78, 0.5, 0.62, 0.6, 0.5, 0.6);
    cairo_curve_to(c, 0.38, 0.6, 0.22, 0.5, 0.22, 0.12);
    cairo_close_path(c);
    fillEdge(c, kGold, 0.03);
    set(c, Colour{0.85, 0.62, 0.1});
    cairo_set_line_width(c, 0.05);
    // This half circle runs through the left side, from bottom to top. The right handle needs the
    // negative direction to pass through its right side instead; cairo_arc would bend it into the
    // cup.
    cairo_arc(c, 0.22, 0.3, 0.12, kPi / 2, 3 * kPi / 2);
    cairo_stroke(c);
    cairo_arc_negative(c, 0.78, 0.3, 0.12, kPi / 2, -kPi / 2);
    cairo_stroke(c);
    cairo_rectangle(c, 0.44, 0.6, 0.12, 0.16);
    fillEdge(c, kGold, 0.02);
    roundRect(c, 0.28, 0.76, 0.44, 0.14, 0.03);
    fillEdge(c, kBrown, 0.03);
    starPath(c, 0.5, 0.32, 0.12);
    set(c, kWhite);
    cairo_fill(c);
}

void hand(cairo_t* c, const std::string&) {
    // A pointing hand: the index finger up, the fist below.
    roundRect(c, 0.4, 0.06, 0.16, 0.5, 0.08);
    fillEdge(c, kSkin, 0.03);
    // The fist goes over the lower end of the finger and hides that part of its outline.
    roundRect(c, 0.26, 0.42, 0.5, 0.44, 0.14);
    fillEdge(c, kSkin, 0.03);
    set(c, Colour{0.75, 0.55, 0.45});
    cairo_set_line_width(c, 0.025);
    for (double x : {0.56, 0.66}) {
        cairo_move_to(c, x, 0.46);
        cairo_line_to(c, x, 0.6);
    }
    cairo_stroke(c);
    roundRect(c, 0.3, 0.82, 0.42, 0.12, 0.03);
    fillEdge(c, kBlue, 0.03);
}

void ticket(cairo_t* c, const std::string& word) {
    cairo_new_path(c);
    cairo_move_to(c, 0.06, 0.22);
    cairo_line_to(c, 0.94, 0.22);
    cairo_line_to(c, 0.94, 0.4);
    // The negative direction takes the arc through the inside of the ticket, cutting a notch 0.1
    // deep. The arc on the left side does the same in mirror image.
    cairo_arc_negative(c, 0.94, 0.5, 0.1, -kPi / 2, kPi / 2);
    cairo_line_to(c, 0.94, 0.78);
    cairo_line_to(c, 0.06, 0.78);
    cairo_line_to(c, 0.06, 0.6);
    cairo_arc_negative(c, 0.06, 0.5, 0.1, kPi / 2, -kPi / 2);
    cairo_close_path(c);
    fillEdge(c, kOrange, 0.03);
    set(c, kWhite, 0.8);
    cairo_set_line_width(c, 0.025);
    const double dashes[] = {0.04, 0.03};
    cairo_set_dash(c, dashes, 2, 0);
    cairo_move_to(c, 0.3, 0.26);
    cairo_line_to(c, 0.3, 0.74);
    cairo_stroke(c);
    // The dash pattern belongs to the context and would affect later strokes if left on.
    cairo_set_dash(c, nullptr, 0, 0);
    // 0.62 is the middle between the dashed line at 0.3 and the right edge at 0.94.
    text(c, word.empty() ? "TICKET" : word, 0.62, 0.5, 0.16, kWhite);
}

void die(cairo_t* c, const std::string& word) {
    roundRect(c, 0.08, 0.08, 0.84, 0.84, 0.16);
    fillEdge(c, kWhite, 0.04);
    // atoi gives 0 for text that is no number; like other values outside 1 to 6, that becomes five
    // below.
    int n = word.empty() ? 5 : std::atoi(word.c_str());
    // Row n holds the centres of n pips. Shorter rows are filled up with zeros, which the loop
    // does not reach.
    static const double kPips[7][6][2] = {{},
                                          {{0.5, 0.5}},
                                          {{0.3, 0.3}, {0.7, 0.7}},
                                          {{0.3, 0.3}, {0.5, 0.5}, {0.7, 0.7}},
                                          {{0.3, 0.3}, {0.7, 0.3}, {0.3, 0.7}, {0.7, 0.7}},
                                          {{0.3, 0.3}, {0.7, 0.3}, {0.5, 0.5}, {0.3, 0.7}, {0.7, 0.7}},
                                          {{0.3, 0.27}, {0.7, 0.27}, {0.3, 0.5}, {0.7, 0.5}, {0.3, 0.73}, {0.7, 0.73}}};
    if (n < 1 || n > 6) n = 5;
    set(c, n == 1 ? kRed : kDark);
    for (int i = 0; i < n; ++i) {
        cairo_arc(c, kPips[n][i][0], kPips[n][i][1], 0.08, 0, 2 * kPi);
        cairo_fill(c);
    }
}

void eye(cairo_t* c, const std::string&) {
    cairo_new_path(c);
    cairo_move_to(c, 0.08, 0.5);
    // The lids reach about 0.26 and 0.74, so the iris below, from 0.33 to 0.67, fits between them.
    cairo_curve_to(c, 0.3, 0.18, 0.7, 0.18, 0.92, 0.5);
    cairo_curve_to(c, 0.7, 0.82, 0.3, 0.82, 0.08, 0.5);
    cairo_close_path(c);
    fillEdge(c, kWhite, 0.04);
    cairo_arc(c, 0.5, 0.5, 0.17, 0, 2 * kPi);
    set(c, kBlue);
    cairo_fill(c);
    cairo_arc(c, 0.5, 0.5, 0.07, 0, 2 * kPi);
    set(c, kDark);
    cairo_fill(c);
}

// (dx, dy) must have length 1. The tip lies 0.14 ahead of (x, y) and the base is 0.22 wide: at
// (0.78, 0.3) pointing right, the tip is (0.92, 0.3). The fill uses whatever colour is set.
void arrowHead(cairo_t* c, double x, double y, double dx, double dy) {
    double px = -dy, py = dx;
    polygon(c, {{x + dx * 0.14, y + dy * 0.14}, {x + px * 0.11, y + py * 0.11}, {x - px * 0.11, y - py * 0.11}});
    cairo_fill(c);
}

void shuffle(cairo_t* c, const std::string&) {
    set(c, kWhite);
    cairo_set_line_width(c, 0.09);
    cairo_move_to(c, 0.12, 0.3);
    cairo_curve_to(c, 0.45, 0.3, 0.5, 0.7, 0.78, 0.7);
    cairo_move_to(c, 0.12, 0.7);
    cairo_curve_to(c, 0.45, 0.7, 0.5, 0.3, 0.78, 0.3);
    cairo_stroke(c);
    arrowHead(c, 0.78, 0.3, 1, 0);
    arrowHead(c, 0.78, 0.7, 1, 0);
}

void bulb(cairo_t* c, const std::string&) {
    cairo_arc(c, 0.5, 0.4, 0.28, 0, 2 * kPi);
    fillEdge(c, Colour{1, 0.93, 0.4}, 0.04);
    // The socket starts at 0.64, above the lower edge of the glass at 0.68, and so covers the
    // join.
    roundRect(c, 0.38, 0.64, 0.24, 0.2, 0.04);
    fillEdge(c, kGrey, 0.03);
    set(c, kOrange);
    cairo_set_line_width(c, 0.04);
    cairo_move_to(c, 0.42, 0.5);
    cairo_line_to(c, 0.5, 0.36);
    cairo_line_to(c, 0.58, 0.5);
    cairo_stroke(c);
}

void rocket(cairo_t* c, const std::string&) {
    cairo_save(c);
    // Moves the centre to the origin, turns by 45 degrees and moves it back, so the rocket turns
    // about the middle. Drawn upright below, it ends up with its nose to the upper right.
    cairo_translate(c, 0.5, 0.5);
    cairo_rotate(c, kPi / 4);
    cairo_translate(c, -0.5, -0.5);
    // The fins come first so that the hull, which reaches down to 0.8, hides their upper edge.
    polygon(c, {{0.36, 0.7}, {0.3, 0.96}, {0.5, 0.84}, {0.7, 0.96}, {0.64, 0.7}});
    fillEdge(c, kRed, 0.03);
    cairo_new_path(c);
    cairo_move_to(c, 0.5, 0.04);
    cairo_curve_to(c, 0.72, 0.24, 0.68, 0.6, 0.64, 0.8);
    cairo_line_to(c, 0.36, 0.8);
    cairo_curve_to(c, 0.32, 0.6, 0.28, 0.24, 0.5, 0.04);
    cairo_close_path(c);
    fillEdge(c, kWhite, 0.03);
    cairo_arc(c, 0.5, 0.38, 0.08, 0, 2 * kPi);
    fillEdge(c, kBlue, 0.02);
    // boosterTiles goes on drawing in the same context, and its tile has to stand upright.
    cairo_restore(c);
}

void lightning(cairo_t* c, const std::string&) {
    polygon(c, {{0.58, 0.04}, {0.22, 0.56}, {0.46, 0.56}, {0.38, 0.96}, {0.78, 0.4}, {0.54, 0.4}});
    fillEdge(c, Colour{1, 0.85, 0.2}, 0.04);
}

void bucket(cairo_t* c, const std::string&) {
    polygon(c, {{0.16, 0.32}, {0.84, 0.32}, {0.74, 0.9}, {0.26, 0.9}});
    fillEdge(c, kBlue, 0.04);
    cairo_new_path(c);
    cairo_set_line_width(c, 0.05);
    set(c, kDark);
    // With y down, the angles from kPi to 2 * kPi are the upper half of the circle.
    cairo_arc(c, 0.5, 0.32, 0.3, kPi, 2 * kPi);
    cairo_stroke(c);
    cairo_new_path(c);
    cairo_save(c);
    cairo_scale(c, 1, 0.3);
    // The vertical scale also applies to the centre, so 0.32 is divided by 0.3 to land on the
    // bucket's top edge. Undoing the scale before the stroke keeps the rim's line even.
    cairo_arc(c, 0.5, 0.32 / 0.3, 0.34, 0, 2 * kPi);
    cairo_restore(c);
    fillEdge(c, Colour{0.55, 0.75, 1.0}, 0.03);
}

// A small tile behind a booster symbol: the pre-level boosters that act on tiles.
void tileUnder(cairo_t* c) {
    roundRect(c, 0.5, 0.5, 0.42, 0.46, 0.06);
    fillEdge(c, Colour{0.98, 0.96, 0.88}, 0.03);
}

void boosterTiles(cairo_t* c, const std::string& word) {
    // An unknown word draws no symbol and leaves just the tile with its count.
    if (word == "rocket") rocket(c, word);
    if (word == "hint") bulb(c, word);
    if (word == "bucket") bucket(c, word);
    // Comes after the symbol, so the tile covers its lower right part. The count stands at (0.71,
    // 0.73), the middle of that tile.
    tileUnder(c);
    text(c, "x3", 0.71, 0.73, 0.2, kDark);
}

void badge(cairo_t* c, const std::string& word) {
    disc(c, 0.44, kRed);
    if (!word.empty()) text(c, word, 0.5, 0.5, 0.45, kWhite);
}

void tick(cairo_t* c, const std::string&) {
    disc(c, 0.44, kGreen);
    set(c, kWhite);
    cairo_set_line_width(c, 0.12);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    // The tick is one line with a bend, so it needs a round join as well as round caps.
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(c, 0.28, 0.52);
    cairo_line_to(c, 0.44, 0.68);
    cairo_line_to(c, 0.72, 0.34);
    cairo_stroke(c);
}

void ribbon(cairo_t* c, const std::string& word) {
    // Both tails are painted before the band, which starts at 0.1 and overlaps their inner edges
    // at 0.14.
    polygon(c, {{0.0, 0.3}, {0.14, 0.3}, {0.14, 0.8}, {0.0, 0.8}, {0.06, 0.55}});
    fillEdge(c, Colour{0.7, 0.12, 0.2}, 0.02);
    polygon(c, {{1.0, 0.3}, {0.86, 0.3}, {0.86, 0.8}, {1.0, 0.8}, {0.94, 0.55}});
    fillEdge(c, Colour{0.7, 0.12, 0.2}, 0.02);
    roundRect(c, 0.1, 0.14, 0.8, 0.56, 0.06);
    fillEdge(c, kRed, 0.02);
    if (!word.empty()) text(c, word, 0.5, 0.42, 0.34, kWhite);
}

// The picture of a daily reward's day cell, word "day:coins": the day's number
// above a coin and the amount.
void dayCell(cairo_t* c, const std::string& word) {
    const size_t colon = word.find(':');
    // "3:100" gives day "3" and amount "100". Without a colon the whole word is the day and the
    // amount stays empty.
    const std::string day = word.substr(0, colon), amount = colon == std::string::npos ? "" : word.substr(colon + 1);
    cairo_arc(c, 0.5, 0.3, 0.26, 0, 2 * kPi);
    fillEdge(c, kBlue, 0.04);
    text(c, day, 0.5, 0.31, 0.34, kWhite);
    cairo_save(c);
    // The coin's square runs from (0.02, 0.64) to (0.27, 0.89). Its middle is at height 0.765,
    // where the amount is written too.
    cairo_translate(c, 0.02, 0.64);
    cairo_scale(c, 0.25, 0.25);
    coin(c, "");
    cairo_restore(c);
    text(c, amount, 0.62, 0.765, 0.2, kWhite);
}

void coins(cairo_t* c, const std::string&) {
    for (int i = 0; i < 3; ++i) {
        cairo_save(c);
        // Each coin lies further right and higher than the one before and partly covers it. The
        // last one's square ends exactly at the right edge: 0.4 + 0.6 = 1.
        cairo_translate(c, 0.12 + i * 0.14, 0.22 - i * 0.08);
        cairo_scale(c, 0.6, 0.6);
        coin(c, "");
        cairo_restore(c);
    }
}

// The daily reward's flower: a stem, two leaves and a bloom.
void flower(cairo_t* c, const std::string&) {
    set(c, kGreen);
    cairo_set_line_width(c, 0.05);
    cairo_move_to(c, 0.5, 0.95);
    cairo_line_to(c, 0.5, 0.45);
    cairo_stroke(c);
    for (int side = -1; side <= 1; side += 2) {
        // The angle changes sign with the side, so both leaves hang down at their outer ends.
        ellipse(c, 0.5 + side * 0.12, 0.72, 0.14, 0.06, side * 0.5);
        fillEdge(c, kGreen, 0.015);
    }
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3;
        // Neighbouring petals are 0.15 apart with a radius of 0.11, so they overlap. They leave a
        // gap of about 0.04 around the centre, which the golden disc covers.
        cairo_arc(c, 0.5 + 0.15 * std::cos(a), 0.32 + 0.15 * std::sin(a), 0.11, 0, 2 * kPi);
        fillEdge(c, Colour{0.95, 0.45, 0.6}, 0.015);
    }
    cairo_arc(c, 0.5, 0.32, 0.09, 0, 2 * kPi);
    fillEdge(c, kGold, 0.015);
}

// The piggy bank: a pink pig with a coin slot.
void pig(cairo_t* c, const std::string&) {
    const Colour pink{0.98, 0.6, 0.72};
    for (double x : {0.3, 0.62}) {
        // The legs start at 0.7, inside the body, which is painted next and hides their tops.
        cairo_rectangle(c, x, 0.7, 0.1, 0.18);
        fillEdge(c, pink, 0.02);
    }
    ellipse(c, 0.48, 0.52, 0.4, 0.3);
    fillEdge(c, pink, 0.025);
    polygon(c, {{0.3, 0.28}, {0.36, 0.12}, {0.44, 0.26}});
    fillEdge(c, pink, 0.02);
    ellipse(c, 0.86, 0.52, 0.07, 0.09);
    fillEdge(c, Colour{0.95, 0.45, 0.6}, 0.02);
    cairo_arc(c, 0.7, 0.42, 0.03, 0, 2 * kPi);
    set(c, kDark);
    cairo_fill(c);
    cairo_rectangle(c, 0.4, 0.25, 0.16, 0.04);
    set(c, Colour{0.5, 0.2, 0.3});
    cairo_fill(c);
}

// A sale: a price tag with a percent sign.
void saleTag(cairo_t* c, const std::string& word) {
    // The left corner at (0.06, 0.5) makes the point of the tag, with the string hole just inside
    // it.
    polygon(c, {{0.3, 0.08}, {0.92, 0.08}, {0.92, 0.92}, {0.3, 0.92}, {0.06, 0.5}});
    fillEdge(c, kRed, 0.03);
    cairo_arc(c, 0.26, 0.5, 0.05, 0, 2 * kPi);
    set(c, kWhite);
    cairo_fill(c);
    text(c, word.empty() ? "%" : word, 0.62, 0.5, 0.42, kWhite);
}

// A small mahjong tile (the board's tile counter).
void tile(cairo_t* c, const std::string&) {
    roundRect(c, 0.14, 0.06, 0.72, 0.88, 0.1);
    fillEdge(c, Colour{0.62, 0.52, 0.35}, 0.03);
    // The face shares its top left corner with the darker block but is 0.08 smaller each way,
    // which leaves a strip at the right and bottom as the tile's thickness.
    roundRect(c, 0.14, 0.06, 0.64, 0.8, 0.1);
    fillEdge(c, Colour{0.98, 0.96, 0.9}, 0.03);
    text(c, "\u4E2D", 0.46, 0.46, 0.5, kRed);
}

// A prize wheel of eight coloured segments.
void wheel(cairo_t* c, const std::string&) {
    const Colour segments[] = {kRed, kGold, kBlue, kGreen};
    for (int i = 0; i < 8; ++i) {
        // Starting at the centre makes the arc draw the first straight side and the closing line
        // the second. Each slice covers 45 degrees, and four colours used twice give opposite
        // slices the same one.
        cairo_move_to(c, 0.5, 0.5);
        cairo_arc(c, 0.5, 0.5, 0.44, i * kPi / 4, (i + 1) * kPi / 4);
        cairo_close_path(c);
        set(c, segments[i % 4]);
        cairo_fill(c);
    }
    cairo_arc(c, 0.5, 0.5, 0.44, 0, 2 * kPi);
    set(c, kWhite);
    cairo_set_line_width(c, 0.05);
    cairo_stroke(c);
    cairo_arc(c, 0.5, 0.5, 0.08, 0, 2 * kPi);
    fillEdge(c, kWhite, 0.02);
    // The pointer is painted last, to lie over the rim.
    polygon(c, {{0.44, 0.0}, {0.56, 0.0}, {0.5, 0.14}});
    fillEdge(c, kDark, 0.01);
}

// A quest: a clipboard with two ticked lines.
void quest(cairo_t* c, const std::string&) {
    roundRect(c, 0.18, 0.1, 0.64, 0.82, 0.06);
    fillEdge(c, kBrown, 0.03);
    cairo_rectangle(c, 0.25, 0.2, 0.5, 0.64);
    fillEdge(c, kWhite, 0.02);
    roundRect(c, 0.38, 0.05, 0.24, 0.1, 0.03);
    fillEdge(c, kGrey, 0.02);
    set(c, kGreen);
    cairo_set_line_width(c, 0.05);
    for (double y : {0.36, 0.58}) {
        cairo_move_to(c, 0.3, y);
        cairo_line_to(c, 0.35, y + 0.05);
        cairo_line_to(c, 0.42, y - 0.04);
    }
    cairo_stroke(c);
    set(c, kGrey);
    cairo_set_line_width(c, 0.035);
    // Three lines but two ticks: the last line stands for a task still open.
    for (double y : {0.37, 0.59, 0.76}) {
        cairo_move_to(c, 0.48, y);
        cairo_line_to(c, 0.7, y);
    }
    cairo_stroke(c);
}

// The villa's pet: a panda's head and body.
void panda(cairo_t* c, const std::string&) {
    ellipse(c, 0.5, 0.72, 0.3, 0.24);
    fillEdge(c, kDark, 0.02);
    for (double x : {0.3, 0.7}) {
        cairo_arc(c, x, 0.16, 0.09, 0, 2 * kPi);
        fillEdge(c, kDark, 0.02);
    }
    // The head goes over the ears and the top of the body, so their inner outlines disappear.
    cairo_arc(c, 0.5, 0.34, 0.24, 0, 2 * kPi);
    fillEdge(c, kWhite, 0.02);
    for (int side = -1; side <= 1; side += 2) {
        // The opposite sign on each side leans the upper ends of the eye patches towards each
        // other.
        ellipse(c, 0.5 + side * 0.09, 0.33, 0.05, 0.07, side * -0.5);
        set(c, kDark);
        cairo_fill(c);
        cairo_arc(c, 0.5 + side * 0.085, 0.32, 0.018, 0, 2 * kPi);
        set(c, kWhite);
        cairo_fill(c);
    }
    // A smile.
    set(c, kDark);
    cairo_set_line_width(c, 0.015);
    // With y down, angles between 0 and kPi are the lower half of the circle, which makes the
    // mouth curve upwards at its ends.
    cairo_arc(c, 0.5, 0.43, 0.05, 0.2, kPi - 0.2);
    cairo_stroke(c);
    cairo_arc(c, 0.5, 0.42, 0.035, 0, 2 * kPi);
    set(c, kDark);
    cairo_fill(c);
}

// Declared ahead because house paints it first and the definition comes later.
void backdrop(cairo_t* c, const std::string& word);

void house(cairo_t* c, const std::string& word) {
    // The house outline: walls, roof, door and windows, the rooms left open for
    // the furniture in front of it.
    double hue = word.empty() ? 0 : std::atoi(word.c_str()) * 0.12;
    // The number tints the wall from cream towards blue: 3 gives a hue of 0.36, which lowers red
    // to about 0.88 and raises blue to about 0.82. Cairo limits components to 0 to 1, so large
    // numbers still give a colour.
    Colour wall{0.95 - hue * 0.2, 0.88, 0.75 + hue * 0.2};
    // Sky and lawn behind it: the picture is opaque, so what lies under it need
    // not be drawn.
    backdrop(c, "home");
    roundRect(c, 0.1, 0.38, 0.8, 0.58, 0.02);
    fillEdge(c, wall, 0.012);
    polygon(c, {{0.04, 0.4}, {0.5, 0.06}, {0.96, 0.4}});
    fillEdge(c, Colour{0.75, 0.3, 0.25}, 0.012);
    // The chimney is drawn after the roof and stands in front of its slope.
    cairo_rectangle(c, 0.68, 0.1, 0.08, 0.16);
    fillEdge(c, Colour{0.6, 0.3, 0.25}, 0.01);
    cairo_rectangle(c, 0.44, 0.7, 0.12, 0.26);
    fillEdge(c, kBrown, 0.01);
    for (double x : {0.18, 0.66}) {
        cairo_rectangle(c, x, 0.48, 0.16, 0.14);
        fillEdge(c, Colour{0.7, 0.85, 1.0}, 0.01);
    }
    set(c, Colour{0.45, 0.3, 0.2});
    cairo_set_line_width(c, 0.008);
    // The floor line passes below the windows, which end at 0.62, and above the door, which starts
    // at 0.7.
    cairo_move_to(c, 0.1, 0.66);
    cairo_line_to(c, 0.9, 0.66);
    cairo_stroke(c);
}

// Furniture silhouettes, picked by word (or by the piece's number).
void furniture(cairo_t* c, const std::string& word) {
    // The order matters for numbered pieces: "9" gives 9 % 7 = 2, the table. Moving an entry
    // changes the pictures of those numbers.
    static const char* const kKinds[] = {"sofa", "lamp", "table", "bed", "chair", "plant", "shelf"};
    std::string kind = word;
    // The cast is needed because isdigit is undefined for a negative char. A word starting with a
    // digit cannot give a negative index.
    if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) kind = kKinds[std::atoi(word.c_str()) % 7];
    const Colour wood{0.55, 0.36, 0.2}, cloth{0.35, 0.55, 0.8};
    // Not in kKinds, so a numbered piece does not come out as this one.
    if (kind == "old") {
        // A worn piece still to be replaced: a grey armchair under a dust sheet.
        cairo_new_path(c);
        cairo_move_to(c, 0.12, 0.88);
        cairo_curve_to(c, 0.1, 0.4, 0.2, 0.16, 0.5, 0.16);
        cairo_curve_to(c, 0.8, 0.16, 0.9, 0.4, 0.88, 0.88);
        cairo_close_path(c);
        fillEdge(c, Colour{0.62, 0.6, 0.58}, 0.03);
        set(c, Colour{0.45, 0.43, 0.42});
        cairo_set_line_width(c, 0.025);
        for (double x : {0.32, 0.5, 0.68}) {
            cairo_move_to(c, x, 0.3);
            cairo_line_to(c, x - 0.04, 0.86);
        }
        cairo_stroke(c);
        return;
    }
    if (kind == "sofa") {
        roundRect(c, 0.06, 0.36, 0.88, 0.38, 0.08);
        fillEdge(c, cloth);
        roundRect(c, 0.14, 0.52, 0.72, 0.22, 0.05);
        fillEdge(c, Colour{0.45, 0.65, 0.9});
        // Both legs share one path, so a single fillEdge paints and outlines the two.
        cairo_rectangle(c, 0.12, 0.74, 0.06, 0.12);
        cairo_rectangle(c, 0.82, 0.74, 0.06, 0.12);
        fillEdge(c, wood);
    } else if (kind == "lamp") {
        polygon(c, {{0.3, 0.38}, {0.7, 0.38}, {0.6, 0.1}, {0.4, 0.1}});
        fillEdge(c, Colour{1, 0.9, 0.5});
        cairo_rectangle(c, 0.47, 0.38, 0.06, 0.48);
        fillEdge(c, kGrey);
        roundRect(c, 0.32, 0.84, 0.36, 0.08, 0.03);
        fillEdge(c, kGrey);
    } else if (kind == "table") {
        roundRect(c, 0.08, 0.34, 0.84, 0.1, 0.03);
        fillEdge(c, wood);
        cairo_rectangle(c, 0.14, 0.44, 0.07, 0.46);
        cairo_rectangle(c, 0.79, 0.44, 0.07, 0.46);
        fillEdge(c, wood);
    } else if (kind == "bed") {
        cairo_rectangle(c, 0.06, 0.28, 0.1, 0.62);
        fillEdge(c, wood);
        // Painted from back to front: headboard, mattress, pillow, then the blanket over the
        // mattress.
        roundRect(c, 0.1, 0.54, 0.84, 0.24, 0.04);
        fillEdge(c, kWhite);
        roundRect(c, 0.16, 0.44, 0.22, 0.12, 0.05);
        fillEdge(c, cloth);
        cairo_rectangle(c, 0.4, 0.5, 0.54, 0.1);
        fillEdge(c, Colour{0.85, 0.4, 0.45});
    } else if (kind == "chair") {
        cairo_rectangle(c, 0.28, 0.1, 0.1, 0.8);
        fillEdge(c, wood);
        cairo_rectangle(c, 0.28, 0.5, 0.46, 0.1);
        fillEdge(c, wood);
        cairo_rectangle(c, 0.66, 0.6, 0.08, 0.3);
        fillEdge(c, wood);
    } else if (kind == "plant") {
        polygon(c, {{0.3, 0.6}, {0.7, 0.6}, {0.64, 0.92}, {0.36, 0.92}});
        fillEdge(c, Colour{0.75, 0.4, 0.25});
        for (int i = 0; i < 5; ++i) {
            cairo_save(c);
            cairo_translate(c, 0.5, 0.6);
            // Five leaves fan out around straight up, 0.45 radians apart, from -0.9 to 0.9.
            cairo_rotate(c, -kPi / 2 + (i - 2) * 0.45);
            cairo_scale(c, 0.4, 0.12);
            // The circle touches the origin, so each leaf grows out of the rim of the pot; the
            // scale makes it 0.4 long and 0.12 wide.
            cairo_arc(c, 0.5, 0, 0.5, 0, 2 * kPi);
            cairo_restore(c);
            fillEdge(c, kGreen, 0.02);
        }
    } else {  // shelf
        cairo_rectangle(c, 0.14, 0.08, 0.72, 0.84);
        fillEdge(c, wood);
        for (double y : {0.3, 0.52, 0.74}) {
            cairo_rectangle(c, 0.18, y, 0.64, 0.04);
            set(c, Colour{0.4, 0.25, 0.12});
            cairo_fill(c);
        }
        // The books end at 0.3, the top of the first board, so they stand on it.
        for (double x : {0.24, 0.34, 0.5, 0.62}) cairo_rectangle(c, x, 0.16, 0.07, 0.14);
        set(c, kRed);
        cairo_fill(c);
    }
}

void builder(cairo_t* c, const std::string&) {
    // The villa's builder: a figure with a yellow helmet.
    cairo_arc(c, 0.5, 0.3, 0.16, 0, 2 * kPi);
    fillEdge(c, kSkin);
    // The half circle is not closed: filling closes it by itself, but the stroke leaves the lower
    // edge without a line.
    cairo_arc(c, 0.5, 0.26, 0.18, kPi, 2 * kPi);
    fillEdge(c, Colour{1, 0.8, 0.1});
    roundRect(c, 0.28, 0.5, 0.44, 0.42, 0.12);
    fillEdge(c, kBlue);
}

void backdrop(cairo_t* c, const std::string& word) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 1);
    if (word == "home") {
        cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.78, 0.95);
        cairo_pattern_add_color_stop_rgb(p, 0.6, 0.8, 0.92, 0.98);
        // Placed 0.01 below the stop before it, so sky turns to lawn at a sharp horizon instead of
        // blending.
        cairo_pattern_add_color_stop_rgb(p, 0.61, 0.55, 0.78, 0.45);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.4, 0.65, 0.35);
    } else if (word == "popup") {
        cairo_pattern_add_color_stop_rgb(p, 0, 0.3, 0.25, 0.45);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.18, 0.15, 0.3);
    } else {
        // Any other word, the empty one included, gives the dark green ground.
        cairo_pattern_add_color_stop_rgb(p, 0, 0.12, 0.35, 0.3);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.18, 0.16);
    }
    cairo_rectangle(c, 0, 0, 1, 1);
    cairo_set_source(c, p);
    cairo_fill(c);
    // The context holds its own reference to the pattern, so ours can go.
    cairo_pattern_destroy(p);
}

// A highlight around a cell: a golden frame, clear inside.
void glow(cairo_t* c, const std::string&) {
    roundRect(c, 0.03, 0.03, 0.94, 0.94, 0.12);
    set(c, kGold, 0.25);
    // The quarter-opaque tint lets the cell beneath show through. The path is kept for the frame.
    cairo_fill_preserve(c);
    set(c, kGold);
    cairo_set_line_width(c, 0.05);
    cairo_stroke(c);
}

// A popup's panel: deep blue, so that the game's light texts read on it.
void panel(cairo_t* c, const std::string&) {
    // The edge reaches half of its 0.012 outwards, to 0.004 from the border, and so is not cut
    // off.
    roundRect(c, 0.01, 0.01, 0.98, 0.98, 0.05);
    set(c, Colour{0.2, 0.27, 0.48});
    cairo_fill_preserve(c);
    set(c, Colour{0.55, 0.68, 0.95});
    cairo_set_line_width(c, 0.012);
    cairo_stroke(c);
}

using Shape = void (*)(cairo_t*, const std::string&);

// Maps the shape words of the list to their functions; a few differ, such as "close" for closeX. A
// new shape needs an entry here before a list line can use it. The map is built on the first call
// and then reused.
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> m = {
        {"coin", coin},
        {"coins", coins},
        {"star", star},
        {"heart", heart},
        {"plus", plus},
        {"gear", gear},
        {"close", closeX},
        {"play", play},
        {"back", back},
        {"button", button},
        {"chest", chest},
        {"trophy", trophy},
        {"hand", hand},
        {"ticket", ticket},
        {"die", die},
        {"eye", eye},
        {"shuffle", shuffle},
        {"bulb", bulb},
        {"rocket", rocket},
        {"lightning", lightning},
        {"bucket", bucket},
        {"booster_tiles", boosterTiles},
        {"badge", badge},
        {"tick", tick},
        {"ribbon", ribbon},
        {"daycell", dayCell},
        {"house", house},
        {"panda", panda},
        {"wheel", wheel},
        {"quest", quest},
        {"pig", pig},
        {"sale", saleTag},
        {"tile", tile},
        {"flower", flower},
        {"furniture", furniture},
        {"builder", builder},
        {"backdrop", backdrop},
        {"panel", panel},
        {"glow", glow},
    };
    return m;
}

bool makeDirs(const std::string& path) {
    // mkdir makes one level at a time, so each parent comes before its child. For
    // "out/art/role/x.png" that is out, out/art and out/art/role; the last part is the file and is
    // left alone. Starting at 1 skips the root slash of an absolute path.
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        std::string dir = path.substr(0, at);
        // A folder that exists already is fine, as many pictures share one.
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

// Handles the list line by line and stops at the first error with exit code 1; pictures written
// before it stay on disk. Wrong arguments give 2.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_pictures LIST OUT_DIR\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "make_pictures: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string outDir = argv[2];
    std::string line;
    int number = 0, made = 0;
    while (std::getline(in, line)) {
        // Counts comments and blank lines too, so that messages give the line's real position in
        // the list.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, shape, word;
        int w = 0, h = 0;
        // Reading stops at the first field that fails. The sizes are limited to 1 to 2048 before a
        // surface is allocated.
        if (!(words >> name >> shape >> w >> h) || w <= 0 || h <= 0 || w > 2048 || h > 2048) {
            std::fprintf(stderr, "%s:%d: expected <name> <shape> <width> <height> [<word>]\n", argv[1], number);
            return 1;
        }
        // Optional: when there is none, word stays empty and the shape uses its default.
        words >> word;
        for (char& ch : word)
            if (ch == '_') ch = ' ';
        auto it = shapes().find(shape);
        if (it == shapes().end()) {
            std::fprintf(stderr, "%s:%d: no shape '%s'\n", argv[1], number, shape.c_str());
            return 1;
        }
        std::string path = outDir + "/art/" + name;
        size_t dot = path.find_last_of('.');
        // A dot counts as the start of an extension only after the last slash. With "./out" as
        // OUT_DIR and a name without extension, the dot found belongs to the folder and must stay.
        if (dot != std::string::npos && dot > path.find_last_of('/')) path.erase(dot);
        path += ".png";
        if (!makeDirs(path)) {
            std::fprintf(stderr, "make_pictures: cannot create the folder of %s\n", path.c_str());
            return 1;
        }
        // A new ARGB32 surface is fully transparent, so whatever a shape leaves unpainted stays
        // clear.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* c = cairo_create(surface);
        // Maps the unit square onto the whole picture, so shapes need not know its size. A fresh
        // context each time keeps line caps and dashes from carrying over to the next picture.
        cairo_scale(c, w, h);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        it->second(c, word);
        cairo_destroy(c);
        // When a surface cannot be created, cairo returns one in an error state instead of null.
        // Writing it reports that error, so this one status covers both failures.
        cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
        // Released before the status is tested, so the error path frees it as well.
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "make_pictures: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
            return 1;
        }
        ++made;
    }
    // The font caches go, so that a leak check at exit sees only our own memory.
    cairo_debug_reset_static_data();
    // Follows cairo's reset, because cairo's font caches can still hold fontconfig objects.
    FcFini();
    std::printf("make_pictures: %d pictures in %s/art\n", made, outDir.c_str());
    return 0;
}
