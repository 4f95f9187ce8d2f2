// A table of small test scenes that show what the picture renderer draws: colour layers,
// sprites from a sheet (trimmed, turned, flipped, tinted, faded, in grey, one missing), system
// and bitmap-font labels in Chinese and ASCII, a clipped scroll list and particles. The
// picture program writes any of them to a PNG; the reference-picture tests compare each with
// its picture in the fixtures.
//
// Every scene is drawn on the game's screen: 480 x 320 points at content scale 2.0 (a picture
// of 960 x 640 pixels), its art read from a resource root holding the test fixtures.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct PictureScene {
    const char* name;
    const char* about;
    // Fills the scene (already running) with the scene's nodes.
    void (*build)(engine::Scene* scene);
    // Seconds of frames to run before the picture (particles need time to be born).
    float settle;
};

const std::vector<PictureScene>& pictureScenes();
// The scene of that name, or null.
const PictureScene* findPictureScene(const std::string& name);

// Resets the director to the game's screen (design size, content scale) with the resource
// root given, runs the scene, steps its settling frames and draws one more frame with the
// renderer installed on the director. False for an unknown scene name.
bool showPictureScene(const std::string& name, const std::string& resourceRoot);
