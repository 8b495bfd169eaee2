/*
 * Produces the list of candidate boards, with one builder function for each family of shapes. A
 * builder loops over its sizes, lays out a Shape from layer 0 upwards and hands it to the
 * Collector. The Collector cuts the shape into boards of its lowest layers, evens out their
 * passes, and keeps those that fit the limits and have not been seen. One Collector serves all
 * families, so the call order in buildCatalogue decides which family name goes with a board that
 * two builders produce.
 */
#include "levelgen/Catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>

#include "levelgen/Shape.h"

namespace levelgen {

namespace {

// How the layers above a base are piled up.
enum class Pile { Half, Inset, Best };

// Expects the base on layer 0 and fills layer 1 upwards. It stops at the first layer that takes no
// tile, since a later one would have nothing to stand on.
void pileUp(Shape& s, Pile pile, int maxLayers) {
    for (int z = 1; z < maxLayers; ++z) {
        int placed = 0;
        switch (pile) {
            case Pile::Half: placed = s.stackHalf(z); break;
            case Pile::Inset: placed = s.stackInset(z); break;
            case Pile::Best: placed = s.stackBest(z); break;
        }
        if (placed == 0) return;
    }
}

// Shapes use layers 0 to 5 at most.
constexpr int kLayerLimit = 6;
constexpr Pile kPiles[] = {Pile::Half, Pile::Inset, Pile::Best};

class Collector {
public:
    // Takes the board and every board made of its lowest 2, 3, ... layers.
    void add(const char* family, const Shape& shape) {
        const int layers = layerCount(shape.tiles());
        // A shape of four layers gives boards of 2, 3 and 4 layers; a shape of one layer gives
        // none.
        for (int keep = 2; keep <= layers; ++keep) {
            Tiles tiles;
            for (const Tile& t : shape.tiles()) {
                if (t.z < keep) tiles.push_back(t);
            }
            consider(family, std::move(tiles));
        }
    }

    // Moves the list out, so it is called once, after the last builder.
    std::vector<Candidate> take() { return std::move(out_); }

private:
    // Runs the checks from raw board to finished candidate and returns silently at the first that
    // fails. The order matters: evening out can empty the board, so the size test must come before
    // tiles[0] is read, and the vertical shift must come before the second duplicate test.
    void consider(const char* family, Tiles tiles) {
        // Many parameter sets build the same board: even each one out only once.
        if (!seenRaw_.insert(keyOf(tiles)).second) return;
        const Tiles raw = tiles;
        evenOutPasses(tiles);
        // Evening out may only take tiles off the top layer; a hole lower down
        // spoils the shape.
        const int rawTop = layerCount(raw) - 1;
        std::set<std::tuple<int, int, int>> kept;
        for (const Tile& t : tiles) kept.insert({t.z, t.x, t.y});
        for (const Tile& t : raw) {
            // A board that evenOutPasses gave up on ends here too, as its lower tiles are all
            // gone.
            if (t.z < rawTop && !kept.count({t.z, t.x, t.y})) return;
        }
        if (tiles.size() < 4 || tiles.size() > static_cast<size_t>(kMaxTiles)) return;
        if (!hasNoEmptyLayer(tiles) || layerCount(tiles) < 2) return;
        int minX = tiles[0].x, maxX = minX, minY = tiles[0].y, maxY = minY;
        for (const Tile& t : tiles) {
            minX = std::min(minX, t.x);
            maxX = std::max(maxX, t.x);
            minY = std::min(minY, t.y);
            maxY = std::max(maxY, t.y);
        }
        Candidate c;
        // Centres are in half tiles: columns from -3 to 3 span 6, which makes 4 tiles. An odd
        // vertical span loses its half tile, so rows from 0 to 5 count as 3.
        c.width = (maxX - minX) / 2 + 1;
        c.height = (maxY - minY) / 2 + 1;
        if (c.width > kMaxBoardWidth || c.height > kMaxBoardHeight) return;
        // Portrait screen: not wider than tall, give or take a tile.
        if (c.width > c.height + 1) return;
        for (Tile& t : tiles) t.y -= minY;  // a fixed vertical origin makes equal boards compare equal
        std::sort(tiles.begin(), tiles.end(),
                  [](const Tile& a, const Tile& b) { return std::tie(a.z, a.y, a.x) < std::tie(b.z, b.y, b.x); });
        // Catches what the first test lets through: different raw boards can become equal once
        // they are evened out and moved to the same origin.
        if (!seen_.insert(keyOf(tiles)).second) return;
        c.family = family;
        c.count = static_cast<int>(tiles.size());
        c.layers = layerCount(tiles);
        c.firstPass = static_cast<int>(peelPasses(tiles).front().size());
        // Passes are even by now, so this turns down boards that open with a single pair.
        if (c.firstPass < 4) return;
        c.tiles = std::move(tiles);
        out_.push_back(std::move(c));
    }

    using Key = std::vector<std::tuple<int, int, int>>;
    // Sorted, so the order in which tiles were laid does not matter. Positions do: the same board
    // moved up or down has another key.
    static Key keyOf(const Tiles& tiles) {
        Key key;
        key.reserve(tiles.size());
        for (const Tile& t : tiles) key.emplace_back(t.z, t.y, t.x);
        std::sort(key.begin(), key.end());
        return key;
    }

    std::set<Key> seenRaw_;
    std::set<Key> seen_;
    std::vector<Candidate> out_;
};

// Rectangular pyramids; each layer kx, ky half tiles narrower on every side.
void pyramids(Collector& out) {
    const int steps[][2] = {{1, 1}, {2, 2}, {1, 2}, {2, 1}};
    for (int w = 3; w <= 9; ++w) {
        for (int h = 3; h <= 11; ++h) {
            for (const auto& step : steps) {
                Shape s;
                for (int z = 0; z < kLayerLimit; ++z) {
                    // For w = 5, h = 7 and step {1, 2} the layers are 5x7, 4x5, 3x3 and 2x1; the
                    // next height would be -1, so the pyramid ends with four layers.
                    const int lw = w - step[0] * z, lh = h - step[1] * z;
                    if (lw < 1 || lh < 1) break;
                    s.block(z, lw, lh);
                }
                out.add("pyramid", s);
            }
        }
    }
}

// The turtle: rounded body, optional side ears and head and tail, inner blocks
// piled on top and a single crowning tile on four.
void turtles(Collector& out) {
    for (int w = 4; w <= 9; ++w) {
        for (int h = 4; h <= 11; ++h) {
            for (int round = 0; round <= 1; ++round) {
                for (int ears = 0; ears <= 2; ++ears) {
                    Shape s;
                    for (int j = 0; j < h; ++j) {
                        const int edge = std::min(j, h - 1 - j);
                        // Shortens the rows near the top and bottom. With w = 7, h = 6 and round =
                        // 1 the rows hold 3, 5, 7, 7, 5 and 3 tiles.
                        const int inset = std::max(0, round + 1 - edge);
                        s.row(0, 2 * j - (h - 1), w - 2 * inset);
                    }
                    // The body's last column has its centre at w - 1, so w + 1 is the next tile
                    // outwards. Head and tail sit one tile beyond the first and last row in the
                    // same way.
                    if (ears >= 1) s.put(0, w + 1, 0);
                    if (ears >= 2) {
                        s.put(0, 0, -(h + 1));
                        s.put(0, 0, h + 1);
                    }
                    // Declared outside the loop because its final value is the layer of the
                    // crowning tile: for w = h = 9 without rounding, the blocks are 7x7, 5x5 and
                    // 3x3, and the crown goes on layer 4. The loop stops one layer short of the
                    // limit to leave room for it.
                    int z = 1;
                    for (; z < kLayerLimit - 1; ++z) {
                        const int lw = w - 2 * z - (round ? 2 : 0), lh = h - 2 * z;
                        if (lw < 2 || lh < 2) break;
                        s.block(z, lw, lh);
                    }
                    s.put(z, 0, 0);
                    out.add("turtle", s);
                }
            }
        }
    }
}

// Walls round a courtyard with corner towers and, when there is room, a keep.
void fortresses(Collector& out) {
    for (int w = 5; w <= 9; ++w) {
        for (int h = 5; h <= 11; ++h) {
            for (int towers = 1; towers <= 3; ++towers) {
                for (int keep = 0; keep <= 1; ++keep) {
                    Shape s;
                    s.block(0, w, h);
                    s.block(1, w, h, 0, [&](int i, int j) { return i == 0 || i == w - 1 || j == 0 || j == h - 1; });
                    // The keep is four tiles smaller than the walls: one for the wall and one for
                    // the courtyard on each side. At 7 by 7 it is 3 by 3. On smaller boards keep =
                    // 1 repeats the board of keep = 0, which the Collector drops as a duplicate.
                    if (keep && w >= 7 && h >= 7) {
                        s.block(1, w - 4, h - 4);
                        s.stackHalf(2);
                    }
                    // The towers stand on the wall corners of layer 1, so they begin at layer 2
                    // and reach layer 4 at most.
                    for (int z = 2; z < 2 + towers; ++z) {
                        s.put(z, w - 1, -(h - 1));
                        s.put(z, w - 1, h - 1);
                    }
                    out.add("fortress", s);
                }
            }
        }
    }
}

// Two towers joined by a bridge across the middle rows.
void bridges(Collector& out) {
    for (int w = 5; w <= 10; ++w) {
        for (int h = 4; h <= 11; ++h) {
            for (int tower = 2; tower <= 3; ++tower) {
                // At least one column must stay between the towers, or there would be nothing to
                // bridge.
                if (w - 2 * tower < 1) continue;
                for (Pile pile : kPiles) {
                    Shape s;
                    s.block(0, w, h);
                    const int mid = h / 2;
                    s.block(1, w, h, 0, [&](int i, int j) {
                        // An even height has no single middle row, so the bridge takes two: rows 2
                        // and 3 for h = 6, but only row 3 for h = 7.
                        return i < tower || i >= w - tower || j == mid || (h % 2 == 0 && j == mid - 1);
                    });
                    // Starts at layer 2, since layer 1 already holds the towers and the bridge;
                    // pileUp would begin at layer 1.
                    for (int z = 2; z < kLayerLimit; ++z) {
                        const int placed = pile == Pile::Half    ? s.stackHalf(z)
                                           : pile == Pile::Inset ? s.stackInset(z)
                                                                 : s.stackBest(z);
                        if (placed == 0) break;
                    }
                    out.add("bridge", s);
                }
            }
        }
    }
}

// Rows of widths given by widthOf(j), centred, j = 0 .. h-1.
template <class F>
void rows(Shape& s, int h, F widthOf) {
    for (int j = 0; j < h; ++j) {
        const int w = widthOf(j);
        // Row centres lie two half tiles apart around 0: h = 5 gives -4, -2, 0, 2 and 4. A width
        // of zero or less leaves the row empty.
        if (w > 0) s.row(0, 2 * j - (h - 1), w);
    }
}

// Diamonds: rows widening to a peak and narrowing again, by one tile per row
// (staggered by half a tile) or by two.
void diamonds(Collector& out) {
    for (int peak = 3; peak <= 10; ++peak) {
        for (int step = 1; step <= 2; ++step) {
            for (int flat = 0; flat <= 2; ++flat) {
                for (int narrow = 1; narrow <= 3; ++narrow) {
                    // With step 2 the difference must be even, so that the widths reach the peak
                    // exactly.
                    if (narrow >= peak || (step == 2 && (peak - narrow) % 2 != 0)) continue;
                    const int side = (peak - narrow) / step;
                    // Two slopes of side rows, the peak row and flat more of it. Peak 6, narrow 2,
                    // step 2 and flat 1 give side = 2 and six rows of 2, 4, 6, 6, 4 and 2 tiles.
                    const int h = 2 * side + 1 + flat;
                    for (Pile pile : kPiles) {
                        Shape s;
                        rows(s, h, [&](int j) {
                            const int fromEdge = std::min(j, h - 1 - j);
                            return fromEdge >= side ? peak : narrow + step * fromEdge;
                        });
                        pileUp(s, pile, kLayerLimit);
                        out.add("diamond", s);
                    }
                }
            }
        }
    }
}

// Hourglasses: wide at the top and bottom, narrow in the waist.
void hourglasses(Collector& out) {
    for (int wide = 4; wide <= 10; ++wide) {
        for (int waist = 1; waist <= 4; ++waist) {
            for (int step = 1; step <= 2; ++step) {
                // The step must divide the difference, so that the slope ends at the full width
                // without a jump.
                if (waist >= wide || (wide - waist) % step != 0) continue;
                const int side = (wide - waist) / step;
                for (int cap = 0; cap <= 2; ++cap) {
                    // Always odd, so the waist is a single row. Wide 6, waist 2, step 2 and cap 1
                    // give seven rows of 6, 6, 4, 2, 4, 6 and 6 tiles.
                    const int h = 2 * (side + cap) + 1;
                    for (Pile pile : kPiles) {
                        Shape s;
                        rows(s, h, [&](int j) {
                            const int fromMid = std::abs(j - h / 2);
                            return fromMid >= side ? wide : waist + step * fromMid;
                        });
                        pileUp(s, pile, kLayerLimit);
                        out.add("hourglass", s);
                    }
                }
            }
        }
    }
}

// Crosses: a vertical and a horizontal bar of the same thickness.
void crosses(Collector& out) {
    for (int arm = 2; arm <= 4; ++arm) {
        // Both lengths grow by 2 from arm + 2, so they keep the parity of arm. Centred bars of
        // equal parity have their tiles on the same columns and rows where they cross; otherwise
        // they would be half a tile apart.
        for (int w = arm + 2; w <= 10; w += 2) {
            for (int h = arm + 2; h <= 12; h += 2) {
                // The offset is even for the same reason.
                for (int offset = -2; offset <= 2; offset += 2) {
                    for (Pile pile : kPiles) {
                        Shape s;
                        s.block(0, arm, h);
                        s.block(0, w, arm, offset);
                        pileUp(s, pile, kLayerLimit);
                        out.add("cross", s);
                    }
                }
            }
        }
    }
}

// Butterflies: two diamond wings beside a body column on the axis.
void butterflies(Collector& out) {
    for (int wing = 2; wing <= 5; ++wing) {
        for (int gap = 0; gap <= 1; ++gap) {
            for (int body = 0; body <= 1; ++body) {
                for (Pile pile : kPiles) {
                    const int h = 2 * wing + 1;
                    const int centre = wing + 1 + gap;
                    Shape s;
                    for (int j = 0; j < h; ++j) {
                        // A wing of 2 has rows of 1, 2, 3, 2 and 1 tiles.
                        const int wRow = wing + 1 - std::abs(j - wing);
                        const int y = 2 * j - (h - 1);
                        // Centres each row on the wing's own middle column. The widest row then
                        // starts at x = 1 + gap, so with gap 1 it begins at 2, right beside a body
                        // tile at 0.
                        s.rowFrom(0, y, centre - (wRow - 1), wRow);
                        // The body leaves out the first and last row, so the wing tips stand
                        // beyond it.
                        if (body && std::abs(j - wing) <= wing - 1) s.put(0, 0, y);
                    }
                    pileUp(s, pile, kLayerLimit);
                    out.add("butterfly", s);
                }
            }
        }
    }
}

// Rings, optionally round a centre block.
void rings(Collector& out) {
    for (int w = 5; w <= 10; ++w) {
        for (int h = 5; h <= 12; ++h) {
            for (int thick = 1; thick <= 3; ++thick) {
                for (int centre = 0; centre <= 1; ++centre) {
                    for (Pile pile : kPiles) {
                        Shape s;
                        s.block(0, w, h, 0, [&](int i, int j) {
                            return i < thick || i >= w - thick || j < thick || j >= h - thick;
                        });
                        // Leaves one free tile between the ring and the centre block on every
                        // side: w = 9, h = 10 and thick = 1 give a block of 5 by 6. Where no block
                        // fits, the board equals that of centre = 0 and is dropped as a duplicate.
                        const int cw = w - 2 * thick - 2, ch = h - 2 * thick - 2;
                        if (centre && cw >= 1 && ch >= 1) s.block(0, cw, ch);
                        pileUp(s, pile, kLayerLimit);
                        out.add("ring", s);
                    }
                }
            }
        }
    }
}

// Towers: stacks of tiles on a grid, taller towards the middle or the corners.
void towers(Collector& out) {
    for (int nx = 2; nx <= 5; ++nx) {
        for (int ny = 2; ny <= 6; ++ny) {
            for (int spacing = 2; spacing <= 4; ++spacing) {
                // The halved spans below must be whole numbers, or the grid would not be centred
                // on 0. Two columns at spacing 3 span 3 half tiles and are skipped.
                if (((nx - 1) * spacing) % 2 != 0 || ((ny - 1) * spacing) % 2 != 0) continue;
                for (int base = 1; base <= 3; ++base) {
                    for (int profile = 0; profile <= 1; ++profile) {
                        Shape s;
                        for (int z = 0; z < kLayerLimit; ++z) {
                            for (int i = 0; i < nx; ++i) {
                                const int x = i * spacing - (nx - 1) * spacing / 2;
                                // Only columns on the axis or to the right of it are passed to
                                // put.
                                if (x < 0) continue;
                                for (int j = 0; j < ny; ++j) {
                                    const int y = j * spacing - (ny - 1) * spacing / 2;
                                    const int edge = std::min({i, nx - 1 - i, j, ny - 1 - j});
                                    // Edge is the number of steps from the nearest border of the
                                    // grid. On a 5 by 5 grid with base 1, profile 0 gives heights
                                    // 1, 2 and 3 from border to middle, while profile 1 gives 2 on
                                    // the whole border and 1 inside. The highest stack, base 3
                                    // with edge 2, has 5 layers and stays within the limit.
                                    const int height = profile == 0 ? base + edge : base + (edge == 0 ? 1 : 0);
                                    if (z < height) s.put(z, x, y);
                                }
                            }
                        }
                        out.add("towers", s);
                    }
                }
            }
        }
    }
}

// Arches: a beam across the top on two pillars.
void arches(Collector& out) {
    for (int w = 5; w <= 10; ++w) {
        for (int h = 5; h <= 12; ++h) {
            for (int pillar = 1; pillar <= 3; ++pillar) {
                for (int beam = 1; beam <= 3; ++beam) {
                    // Keeps at least one open column between the pillars and two rows of pillar
                    // under the beam, so the arch stays open.
                    if (w - 2 * pillar < 1 || h - beam < 2) continue;
                    for (Pile pile : kPiles) {
                        Shape s;
                        s.block(0, w, h, 0, [&](int i, int j) { return j < beam || i < pillar || i >= w - pillar; });
                        pileUp(s, pile, kLayerLimit);
                        out.add("arch", s);
                    }
                }
            }
        }
    }
}

// Hearts: two lobes on top, narrowing to a point.
void hearts(Collector& out) {
    for (int w = 5; w <= 10; ++w) {
        for (int lobe = 2; lobe <= w / 2; ++lobe) {
            for (int full = 1; full <= 2; ++full) {
                for (int step = 1; step <= 2; ++step) {
                    for (Pile pile : kPiles) {
                        Shape s;
                        // The lobe ends at the outermost column, w - 1. With w = 7 and lobe = 3
                        // its tiles stand at 2, 4 and 6; with w = 6 they start at 1 and leave no
                        // notch at the axis.
                        const int lobeStart = w - 2 * lobe + 1;  // centre of the inner lobe tile
                        std::vector<int> widths;
                        for (int k = 0; k < full; ++k) widths.push_back(w);
                        // The rows below the lobes: w = 7, full = 1 and step 2 give 7, 5, 3 and 1.
                        // An even w with step 2 ends on a row of two tiles instead of a point.
                        for (int width = w - step; width >= 1; width -= step) widths.push_back(width);
                        // One more than the widths, for the row of lobes on top.
                        const int h = 1 + static_cast<int>(widths.size());
                        const int top = -(h - 1);
                        s.rowFrom(0, top, lobeStart, lobe);
                        for (size_t j = 0; j < widths.size(); ++j)
                            s.row(0, top + 2 * static_cast<int>(j + 1), widths[j]);
                        pileUp(s, pile, kLayerLimit);
                        out.add("heart", s);
                    }
                }
            }
        }
    }
}

}  // namespace

// Uses fixed loops and no random numbers, and the first builder to produce a board gives it its
// family name. Changing the order of the calls therefore changes both the order of the list and
// some of the names.
std::vector<Candidate> buildCatalogue() {
    Collector out;
    pyramids(out);
    turtles(out);
    fortresses(out);
    bridges(out);
    diamonds(out);
    hourglasses(out);
    crosses(out);
    butterflies(out);
    rings(out);
    towers(out);
    arches(out);
    hearts(out);
    return out.take();
}

}  // namespace levelgen
