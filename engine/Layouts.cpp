#include "engine/Layouts.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UILayout.h"
#include "engine/UILoadingBar.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"

namespace engine {

namespace {

// Kept as a string: it is looked up and named on every node with custom data.
const std::string& customComponent() {
    static const std::string name = "ComExtensionData";
    return name;
}

// An optional text, read in place: "" when the file gives none.
const std::string& textOr(const std::optional<std::string>& s) {
    static const std::string empty;
    return s ? *s : empty;
}

enum class Kind { Node, Sprite, Image, Button, Text, BitmapText, LoadingBar, ScrollView, Panel, Particle, Nested };

// One node of a parsed layout. Optional fields are those the file may leave
// out; a nested layout applies only the ones given.
struct NodeDesc {
    Kind kind = Kind::Node;
    std::optional<std::string> name;
    std::optional<int> tag;
    std::optional<Vec2> position, anchor, scale;
    std::optional<Size> size;
    std::optional<float> rotation;
    std::optional<bool> visible;
    std::optional<uint8_t> opacity;
    std::optional<Color3B> color;
    std::optional<int> z;
    std::optional<bool> cascade, touchEnabled, swallow, enabled;
    std::optional<std::string> custom;

    // Properties of the kinds.
    std::optional<std::string> frame, file, normal, pressed, disabled, text, font, fnt, image, direction;
    std::optional<float> fontSize, percent, scrollBarWidth;
    std::optional<bool> scrollBar;
    std::optional<Color4B> textColor;
    std::optional<Size> innerSize;
    bool autoStart = true;

    std::vector<NodeDesc> children;
};

struct LayoutFile {
    NodeDesc root;
    std::shared_ptr<const TimelineData> timeline;
};

std::map<std::string, std::shared_ptr<const LayoutFile>>& cache() {
    static std::map<std::string, std::shared_ptr<const LayoutFile>> c;
    return c;
}

// What a layout name came to, kept while the file answers stay the same
// (FileUtils::generation): the parsed file and whether its expanded tree is
// within the bounds. Only names that load are kept.
struct NameEntry {
    unsigned generation = 0;
    std::shared_ptr<const LayoutFile> file;
    int withinBounds = -1;  // -1 not checked yet, 0 refused, 1 within
};

std::unordered_map<std::string, NameEntry>& byName() {
    static std::unordered_map<std::string, NameEntry> c;
    return c;
}

// ---------------------------------------------------------------- reading JSON values

// Every number of a layout ends up in a float: one beyond its range (or not
// finite) is a malformed value, not an infinity.
bool fitsFloat(double d) { return std::fabs(d) <= double(std::numeric_limits<float>::max()); }

// Counts values of the wrong shape, which are ignored (one log line per file).
struct Reader {
    int bad = 0;

    const cJSON* field(const cJSON* obj, const char* key) { return cJSON_GetObjectItemCaseSensitive(obj, key); }

    std::optional<std::string> str(const cJSON* obj, const char* key) {
        const cJSON* v = field(obj, key);
        if (!v) return std::nullopt;
        if (cJSON_IsString(v) && v->valuestring) return std::string(v->valuestring);
        ++bad;
        return std::nullopt;
    }

    std::optional<double> num(const cJSON* obj, const char* key) {
        const cJSON* v = field(obj, key);
        if (!v) return std::nullopt;
        if (cJSON_IsNumber(v) && fitsFloat(v->valuedouble)) return v->valuedouble;
        ++bad;
        return std::nullopt;
    }

    std::optional<int> integer(const cJSON* obj, const char* key) {
        auto d = num(obj, key);
        if (!d) return std::nullopt;
        return toInt(*d);
    }

    std::optional<bool> boolean(const cJSON* obj, const char* key) {
        const cJSON* v = field(obj, key);
        if (!v) return std::nullopt;
        if (cJSON_IsBool(v)) return cJSON_IsTrue(v) != 0;
        ++bad;
        return std::nullopt;
    }

    // An array of exactly n finite numbers.
    bool numbers(const cJSON* v, int n, double* out) {
        if (!cJSON_IsArray(v) || cJSON_GetArraySize(v) != n) return false;
        int i = 0;
        for (const cJSON* e = v->child; e; e = e->next, ++i) {
            if (!cJSON_IsNumber(e) || !fitsFloat(e->valuedouble)) return false;
            out[i] = e->valuedouble;
        }
        return true;
    }

    std::optional<Vec2> pair(const cJSON* obj, const char* key) {
        const cJSON* v = field(obj, key);
        if (!v) return std::nullopt;
        double d[2];
        if (numbers(v, 2, d)) return Vec2(float(d[0]), float(d[1]));
        ++bad;
        return std::nullopt;
    }

    std::optional<Size> size(const cJSON* obj, const char* key) {
        auto p = pair(obj, key);
        if (!p) return std::nullopt;
        return Size(p->x, p->y);
    }

    // [sx, sy] or one number for both.
    std::optional<Vec2> scale(const cJSON* obj, const char* key) {
        const cJSON* v = field(obj, key);
        if (v && cJSON_IsNumber(v) && fitsFloat(v->valuedouble)) {
            float s = float(v->valuedouble);
            return Vec2(s, s);
        }
        return pair(obj, key);
    }

    std::optional<uint8_t> byte(const cJSON* obj, const char* key) {
        auto d = num(obj, key);
        if (!d) return std::nullopt;
        return toByte(*d);
    }

    std::optional<Color3B> color3(const cJSON* obj, const char* key) {
        const cJSON* v = field(obj, key);
        if (!v) return std::nullopt;
        double d[3];
        if (numbers(v, 3, d)) return Color3B(toByte(d[0]), toByte(d[1]), toByte(d[2]));
        ++bad;
        return std::nullopt;
    }

    std::optional<Color4B> color4(const cJSON* obj, const char* key) {
        const cJSON* v = field(obj, key);
        if (!v) return std::nullopt;
        double d[4];
        if (numbers(v, 4, d)) return Color4B(toByte(d[0]), toByte(d[1]), toByte(d[2]), toByte(d[3]));
        ++bad;
        return std::nullopt;
    }

    static int toInt(double d) {
        if (d <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
        if (d >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
        return int(std::lround(d));
    }

    static uint8_t toByte(double d) {
        if (d <= 0) return 0;
        if (d >= 255) return 255;
        return uint8_t(std::lround(d));
    }
};

std::optional<Kind> kindOf(const std::string& type) {
    static const std::map<std::string, Kind> kinds = {
        {"Node", Kind::Node},
        {"Sprite", Kind::Sprite},
        {"Image", Kind::Image},
        {"Button", Kind::Button},
        {"Text", Kind::Text},
        {"BitmapText", Kind::BitmapText},
        {"LoadingBar", Kind::LoadingBar},
        {"ScrollView", Kind::ScrollView},
        // No code needs a list view of its own; it is a scroll view here.
        {"ListView", Kind::ScrollView},
        {"Panel", Kind::Panel},
        {"Particle", Kind::Particle},
        {"NestedLayout", Kind::Nested},
    };
    auto it = kinds.find(type);
    if (it == kinds.end()) return std::nullopt;
    return it->second;
}

void parseNode(const cJSON* obj, NodeDesc& d, Reader& r) {
    if (auto type = r.str(obj, "type")) {
        if (auto k = kindOf(*type))
            d.kind = *k;
        else
            ++r.bad;  // built as a plain Node
    }
    d.name = r.str(obj, "name");
    d.tag = r.integer(obj, "tag");
    d.position = r.pair(obj, "position");
    d.anchor = r.pair(obj, "anchor");
    d.size = r.size(obj, "size");
    d.scale = r.scale(obj, "scale");
    if (auto rot = r.num(obj, "rotation")) d.rotation = float(*rot);
    d.visible = r.boolean(obj, "visible");
    d.opacity = r.byte(obj, "opacity");
    d.color = r.color3(obj, "color");
    d.z = r.integer(obj, "z");
    d.cascade = r.boolean(obj, "cascade");
    d.touchEnabled = r.boolean(obj, "touchEnabled");
    d.swallow = r.boolean(obj, "swallow");
    d.enabled = r.boolean(obj, "enabled");
    d.custom = r.str(obj, "custom");

    d.frame = r.str(obj, "frame");
    d.file = r.str(obj, "file");
    d.normal = r.str(obj, "normal");
    d.pressed = r.str(obj, "pressed");
    d.disabled = r.str(obj, "disabled");
    d.text = r.str(obj, "text");
    d.font = r.str(obj, "font");
    d.fnt = r.str(obj, "fnt");
    d.image = r.str(obj, "image");
    d.direction = r.str(obj, "direction");
    if (auto fs = r.num(obj, "fontSize")) d.fontSize = float(*fs);
    if (auto p = r.num(obj, "percent")) d.percent = float(*p);
    if (const cJSON* sb = r.field(obj, "scrollBar")) {
        if (cJSON_IsBool(sb))
            d.scrollBar = r.boolean(obj, "scrollBar");
        else
            d.scrollBarWidth = r.num(obj, "scrollBar");
    }
    d.textColor = r.color4(obj, "textColor");
    d.innerSize = r.size(obj, "innerSize");
    if (auto a = r.boolean(obj, "autoStart")) d.autoStart = *a;

    if (const cJSON* kids = r.field(obj, "children")) {
        if (!cJSON_IsArray(kids)) {
            ++r.bad;
            return;
        }
        for (const cJSON* c = kids->child; c; c = c->next) {
            if (!cJSON_IsObject(c)) {
                ++r.bad;
                continue;
            }
            d.children.emplace_back();
            parseNode(c, d.children.back(), r);
        }
    }
}

std::optional<TimelineData::Prop> propOf(const std::string& s) {
    using P = TimelineData::Prop;
    static const std::map<std::string, P> props = {
        {"visible", P::Visible},   {"position", P::Position}, {"scale", P::Scale},
        {"rotation", P::Rotation}, {"opacity", P::Opacity},   {"color", P::Color},
    };
    auto it = props.find(s);
    if (it == props.end()) return std::nullopt;
    return it->second;
}

// Reads one key's value for the property; false when it has the wrong shape.
bool parseKeyValue(const cJSON* v, TimelineData::Prop prop, Reader& r, float* out) {
    using P = TimelineData::Prop;
    double d[3];
    switch (prop) {
        case P::Visible:
            if (!cJSON_IsBool(v)) return false;
            out[0] = cJSON_IsTrue(v) ? 1.0f : 0.0f;
            return true;
        case P::Rotation:
        case P::Opacity:
            if (!cJSON_IsNumber(v) || !fitsFloat(v->valuedouble)) return false;
            out[0] = float(v->valuedouble);
            return true;
        case P::Scale:
            if (cJSON_IsNumber(v) && fitsFloat(v->valuedouble)) {
                out[0] = out[1] = float(v->valuedouble);
                return true;
            }
            [[fallthrough]];
        case P::Position:
            if (!r.numbers(v, 2, d)) return false;
            out[0] = float(d[0]);
            out[1] = float(d[1]);
            return true;
        case P::Color:
            if (!r.numbers(v, 3, d)) return false;
            for (int i = 0; i < 3; ++i) out[i] = float(d[i]);
            return true;
    }
    return false;
}

std::shared_ptr<const TimelineData> parseTimeline(const cJSON* obj, Reader& r) {
    auto data = std::make_shared<TimelineData>();
    if (!obj) return data;
    if (!cJSON_IsObject(obj)) {
        ++r.bad;
        return data;
    }
    if (auto dur = r.integer(obj, "duration")) {
        if (*dur >= 0)
            data->duration = *dur;
        else
            ++r.bad;
    }
    const cJSON* tracks = r.field(obj, "tracks");
    if (!tracks) return data;
    if (!cJSON_IsArray(tracks)) {
        ++r.bad;
        return data;
    }
    for (const cJSON* t = tracks->child; t; t = t->next) {
        if (!cJSON_IsObject(t)) {
            ++r.bad;
            continue;
        }
        auto path = r.str(t, "path");
        auto propName = r.str(t, "prop");
        auto prop = propName ? propOf(*propName) : std::nullopt;
        const cJSON* keys = r.field(t, "keys");
        if (!path || !prop || !cJSON_IsArray(keys)) {
            ++r.bad;
            continue;
        }
        TimelineData::Track track;
        track.prop = *prop;
        size_t from = 0;
        while (from <= path->size()) {
            size_t slash = path->find('/', from);
            if (slash == std::string::npos) slash = path->size();
            if (slash > from) track.path.push_back(path->substr(from, slash - from));
            from = slash + 1;
        }
        for (const cJSON* k = keys->child; k; k = k->next) {
            TimelineData::Key key;
            const cJSON* f = cJSON_IsArray(k) && cJSON_GetArraySize(k) == 2 ? k->child : nullptr;
            if (!f || !cJSON_IsNumber(f) || !fitsFloat(f->valuedouble) || f->valuedouble < 0 ||
                !parseKeyValue(f->next, track.prop, r, key.v)) {
                ++r.bad;
                continue;
            }
            key.frame = Reader::toInt(f->valuedouble);
            track.keys.push_back(key);
        }
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const TimelineData::Key& a, const TimelineData::Key& b) { return a.frame < b.frame; });
        if (!track.keys.empty()) data->tracks.push_back(std::move(track));
    }
    return data;
}

// The parsed file for a layout name, or null (after one log line) when it is
// missing or broken.
std::shared_ptr<const LayoutFile> loadFile(const std::string& file, bool quiet) {
    std::string dataName = Layouts::dataFileName(file);
    std::string full = dataName.empty() ? std::string() : FileUtils::instance().fullPathForFilename(dataName);
    if (full.empty()) {
        if (!quiet) log("Layouts: layout \"%s\" not found (no file \"%s\")", file.c_str(), dataName.c_str());
        return nullptr;
    }
    auto& c = cache();
    auto it = c.find(full);
    if (it != c.end()) return it->second;

    std::string text = FileUtils::instance().getStringFromFile(dataName);
    cJSON* json = cJSON_ParseWithLength(text.data(), text.size());
    if (!json || !cJSON_IsObject(json)) {
        cJSON_Delete(json);
        if (!quiet) log("Layouts: layout \"%s\" is not a valid layout file (\"%s\")", file.c_str(), full.c_str());
        return nullptr;
    }
    auto parsed = std::make_shared<LayoutFile>();
    Reader r;
    parseNode(json, parsed->root, r);
    parsed->timeline = parseTimeline(cJSON_GetObjectItemCaseSensitive(json, "timeline"), r);
    cJSON_Delete(json);
    if (r.bad > 0 && !quiet) log("Layouts: layout \"%s\": %d malformed values ignored", file.c_str(), r.bad);
    c.emplace(full, parsed);
    return parsed;
}

// The entry of a layout name, loading it when the kept one is stale; null (after
// the log lines of loadFile) when the file is missing or broken.
NameEntry* entryFor(const std::string& file, bool quiet) {
    const unsigned generation = FileUtils::instance().generation();
    auto& names = byName();
    auto it = names.find(file);
    if (it != names.end() && it->second.generation == generation) return &it->second;
    NameEntry e;
    e.generation = generation;
    e.file = loadFile(file, quiet);
    if (!e.file) {
        if (it != names.end()) names.erase(it);
        return nullptr;
    }
    if (it != names.end()) {
        it->second = std::move(e);
        return &it->second;
    }
    return &names.emplace(file, std::move(e)).first->second;
}

std::shared_ptr<const LayoutFile> load(const std::string& file, bool quiet = false) {
    NameEntry* e = entryFor(file, quiet);
    if (!e) return nullptr;
    return e->file;
}

// ---------------------------------------------------------------- building nodes

ui::ScrollView::Direction scrollDirection(const std::string& s, ui::ScrollView::Direction fallback) {
    if (s == "none") return ui::ScrollView::Direction::NONE;
    if (s == "vertical") return ui::ScrollView::Direction::VERTICAL;
    if (s == "horizontal") return ui::ScrollView::Direction::HORIZONTAL;
    if (s == "both") return ui::ScrollView::Direction::BOTH;
    return fallback;
}

// The node of the kind, with the kind's own properties set.
Node* makeKind(const NodeDesc& d) {
    using Res = ui::Widget::TextureResType;
    switch (d.kind) {
        case Kind::Node:
        case Kind::Nested: return Node::create();
        case Kind::Sprite: {
            Sprite* s = Sprite::create();
            if (!s) return nullptr;
            if (d.frame)
                s->setSpriteFrame(*d.frame);
            else if (d.file)
                s->setTexture(*d.file);
            return s;
        }
        case Kind::Image: {
            ui::ImageView* img = ui::ImageView::create();
            if (!img) return nullptr;
            if (d.frame)
                img->loadTexture(*d.frame, Res::PLIST);
            else if (d.file)
                img->loadTexture(*d.file, Res::LOCAL);
            return img;
        }
        case Kind::Button: return ui::Button::create(textOr(d.normal), textOr(d.pressed), textOr(d.disabled));
        // Labels are made with their text and font at once, so they measure once.
        case Kind::Text: {
            // No size given: a non-finite one, which the label refuses, so it keeps its default.
            ui::Text* t = ui::Text::create(textOr(d.text), textOr(d.font),
                                           d.fontSize.value_or(std::numeric_limits<float>::quiet_NaN()));
            if (t && d.textColor) t->setTextColor(*d.textColor);
            return t;
        }
        case Kind::BitmapText: return ui::TextBMFont::create(textOr(d.text), textOr(d.fnt));
        case Kind::LoadingBar: {
            ui::LoadingBar* bar = ui::LoadingBar::create();
            if (!bar) return nullptr;
            if (d.image) bar->loadTexture(*d.image);
            if (d.direction) {
                if (*d.direction == "left") bar->setDirection(ui::LoadingBar::Direction::LEFT);
                if (*d.direction == "right") bar->setDirection(ui::LoadingBar::Direction::RIGHT);
            }
            if (d.percent) bar->setPercent(*d.percent);
            return bar;
        }
        case Kind::ScrollView: {
            ui::ScrollView* sv = ui::ScrollView::create();
            if (!sv) return nullptr;
            if (d.direction) sv->setDirection(scrollDirection(*d.direction, sv->getDirection()));
            if (d.scrollBar) sv->setScrollBarEnabled(*d.scrollBar);
            if (d.scrollBarWidth) sv->setScrollBarWidth(*d.scrollBarWidth);
            return sv;
        }
        case Kind::Panel: return ui::Layout::create();
        case Kind::Particle: {
            ParticleSystem* p = ParticleSystem::create(textOr(d.file));
            if (p && !d.autoStart) p->stopSystem();
            return p;
        }
    }
    return nullptr;
}

void setCustom(Node* n, const std::string& text) {
    if (Component* c = n->getComponent(customComponent()))
        c->setCustomProperty(text);
    else
        n->addComponent(Component::create(customComponent(), text));
}

// The properties every kind shares. A nested layout's root keeps its own values
// where the including entry gives none.
void applyCommon(Node* n, const NodeDesc& d, bool nested) {
    if (d.name) n->setName(*d.name);
    if (d.tag) n->setTag(*d.tag);
    if (d.anchor)
        n->setAnchorPoint(*d.anchor);
    else if (!nested)
        n->setAnchorPoint(d.kind == Kind::Node ? Vec2(0, 0) : Vec2(0.5f, 0.5f));
    if (d.size) n->setContentSize(*d.size);
    // The inner container keeps its top at the view's top only once the view has its size.
    if (d.innerSize)
        if (n->isScrollView()) static_cast<ui::ScrollView*>(n)->setInnerContainerSize(*d.innerSize);
    if (d.position) n->setPosition(*d.position);
    if (d.scale) {
        n->setScaleX(d.scale->x);
        n->setScaleY(d.scale->y);
    }
    if (d.rotation) n->setRotation(*d.rotation);
    if (d.visible) n->setVisible(*d.visible);
    if (d.opacity) n->setOpacity(*d.opacity);
    if (d.color) n->setColor(*d.color);
    if (d.z) n->setLocalZOrder(*d.z);
    if (d.cascade || !nested) {
        bool on = d.cascade.value_or(true);
        n->setCascadeColorEnabled(on);
        n->setCascadeOpacityEnabled(on);
    }
    if (n->isWidget()) {
        auto* w = static_cast<ui::Widget*>(n);
        if (d.touchEnabled) w->setTouchEnabled(*d.touchEnabled);
        if (d.swallow || !nested) w->setSwallowTouches(d.swallow.value_or(true));
        if (d.enabled || !nested) w->setEnabled(d.enabled.value_or(true));
    }
    if (d.custom) setCustom(n, *d.custom);
}

// The files being built, innermost first, as a chain on the stack. The cache
// keeps one parsed file per data file, so the same file is the same object.
struct Including {
    const LayoutFile* file;
    const Including* outer;

    bool contains(const LayoutFile* f) const {
        for (const Including* in = this; in; in = in->outer)
            if (in->file == f) return true;
        return false;
    }
};

Node* build(const NodeDesc& d, const Including& including);

// Counts the nodes below d (a nested layout's root is the nesting node itself) at
// most until count passes the bound, so files that nest each other many times over
// cost no more than the bound to check. False when the tree would pass it.
bool withinBounds(const NodeDesc& d, const Including& including, size_t depth, size_t& count) {
    if (++count > Layouts::kMaxNodes || depth > Layouts::kMaxDepth) return false;
    auto children = [&](const NodeDesc& of, const Including& in) {
        for (const NodeDesc& c : of.children)
            if (!withinBounds(c, in, depth + 1, count)) return false;
        return true;
    };
    if (d.kind == Kind::Nested && d.file) {
        auto f = load(*d.file, true);
        // A missing file or one that includes itself builds as an empty node.
        if (f && !including.contains(f.get()) && !children(f->root, Including{f.get(), &including})) return false;
    }
    return children(d, including);
}

// The tree of a nested layout, or an empty Node when it is missing, broken or
// would include itself.
Node* buildNested(const NodeDesc& d, const Including& including) {
    if (!d.file) {
        log("Layouts: a nested layout node \"%s\" names no file", d.name.value_or("").c_str());
        return Node::create();
    }
    auto f = load(*d.file);
    if (!f) return Node::create();
    if (including.contains(f.get())) {
        log("Layouts: refused to nest layout \"%s\" inside itself", d.file->c_str());
        return Node::create();
    }
    return build(f->root, Including{f.get(), &including});
}

Node* build(const NodeDesc& d, const Including& including) {
    bool nested = d.kind == Kind::Nested;
    Node* n = nested ? buildNested(d, including) : makeKind(d);
    if (!n) {
        // A kind that failed to initialise still leaves a node in its place.
        n = Node::create();
        if (!n) return nullptr;
    }
    applyCommon(n, d, nested);
    // A scroll view takes its children into its inner container.
    if (!d.children.empty() && !n->isScrollView()) n->reserveChildren(d.children.size());
    for (const NodeDesc& c : d.children)
        if (Node* child = build(c, including)) n->addChild(child);
    return n;
}

}  // namespace

std::string Layouts::dataFileName(const std::string& file) {
    static const std::string csb = ".csb";
    if (file.size() >= csb.size() && file.compare(file.size() - csb.size(), csb.size(), csb) == 0)
        return file.substr(0, file.size() - csb.size()) + ".json";
    return file;
}

Node* Layouts::createNode(const std::string& file) {
    NameEntry* e = entryFor(file, false);
    if (!e) return Node::create();
    // Held: nested loads below may replace the entry.
    const std::shared_ptr<const LayoutFile> f = e->file;
    const Including including{f.get(), nullptr};
    bool within = e->withinBounds == 1;
    if (e->withinBounds < 0) {
        size_t count = 0;
        within = withinBounds(f->root, including, 1, count);
        // The check loads nested files, which may have moved the entry.
        if (NameEntry* again = entryFor(file, true)) again->withinBounds = within ? 1 : 0;
    }
    if (!within) {
        log("Layouts: layout \"%s\" is refused: expanded, it would pass %zu nodes or %zu levels", file.c_str(),
            Layouts::kMaxNodes, Layouts::kMaxDepth);
        return Node::create();
    }
    Node* root = build(f->root, including);
    return root ? root : Node::create();
}

Timeline* Layouts::createTimeline(const std::string& file) {
    auto f = load(file);
    return Timeline::create(f ? f->timeline : nullptr);
}

void Layouts::resetCache() {
    cache().clear();
    byName().clear();
}

size_t Layouts::cachedFileCount() { return cache().size(); }

}  // namespace engine
