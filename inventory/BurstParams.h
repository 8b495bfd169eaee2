#pragma once
// Settings of the one-shot burst effects, read from the custom text of the layout
// node that holds the burst's pieces: "name*value" pairs such as
// "start*30*end*0*time*60*distance*50".
#include <string>

namespace engine {
class Node;
}  // namespace engine

struct BurstParams {
    float start = 30;     // starting scale, percent
    float end = 0;        // final scale, percent
    float time = 1;       // frames of 1/60 s
    float distance = 50;  // how far the pieces fly out
};

// The settings of holder's "ComExtensionData" text. A text shorter than 3
// characters, or one that does not split into a name and a value, keeps every
// default; unknown names are ignored. Values are decimal numbers.
BurstParams readBurstParams(const engine::Node* holder);

// Loads the burst's layout under burst and adds burst to parent; answers the
// layout root, or null (with a log line naming who) when there is no parent.
engine::Node* attachBurstLayout(engine::Node* burst, const char* who, const std::string& layout, engine::Node* parent);
// The burst's holder node in a loaded layout (built-in entry 78), or null.
engine::Node* burstHolder(engine::Node* layoutRoot);
// How long a burst node lives: time / 60 + 0.3 s (never negative).
float burstLifetime(const BurstParams& p);
// Duration of one piece: time / 60 + 0.05 * (rand() mod 6) s, one draw.
float drawPieceDuration(const BurstParams& p);
