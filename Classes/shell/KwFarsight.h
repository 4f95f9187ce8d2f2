// The far sight behind the streets of the start-up scene and of the city: the sky, hills,
// trees and houses of a time of day, the sun with its turning rays, the moon, the drifting
// cloud and the night stars, and the device's clock of day phases that both follow. Each scene
// places these pieces on its own parallax as its layout asks; the pictures, their filtering
// and the rules of the clock live here once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Selectors.h"

namespace engine {
class Node;
class Object;
class ParallaxNode;
class Sprite;
}

// The day phases of the sky.
enum KW_DAY_PHASE {
    KW_DAY_PHASE_MORNING = 0,   // from 6:00
    KW_DAY_PHASE_DAY = 1,       // from 9:00
    KW_DAY_PHASE_NIGHTFALL = 2, // from 18:00
    KW_DAY_PHASE_MIDNIGHT = 3,  // from 21:00 until 6:00
};

class KwFarsight {
public:
    // The far layers of a phase, in the order the scenes keep them.
    enum LAYER { SKY = 0, HILL = 1, HOUSE = 2, TREE = 3 };
    static constexpr int SUN_RAYS_TAG = 7;

    // --- the clock
    // The local seconds since midnight; fills the day phase and the seconds to its end.
    static unsigned getSceneTime(unsigned* phase, unsigned* secondsLeft);
    // The clock the day phases follow: the device's local time (VxGetTimeOfDay). Tests put a
    // clock of their own in its place (the desktop launcher its game clock); null puts the
    // local time back.
    using TimeOfDayClock = std::function<int()>;
    static void setTimeOfDayClock(TimeOfDayClock clock);
    // The phase and the seconds left for a given second of the day.
    static void phaseOfSecond(unsigned second, unsigned* phase, unsigned* secondsLeft);
    // The stars the night sky gains each second in that phase: up to 4 over the nightfall,
    // 5 to 9 through the night.
    static unsigned starCount(unsigned phase, unsigned secondsLeft);

    // --- the pictures
    // "MainCity/ZC_scene_<layer>_<phase>.png"; layer is "sky", "hill", "tree" or "house".
    static std::string picture(const char* layer, unsigned phase);
    // The hill, house and tree rows of the phase put into the parallax (hills 2 x 600 at y 176,
    // houses 3 x houseStep at y 104, trees 3 x 480 at y 100, each scrolling slower the farther
    // it is); rows receives them at HILL, HOUSE and TREE.
    static void addFarRows(engine::ParallaxNode* parallax, unsigned phase, float houseStep, engine::Node* rows[4]);
    // The sky picture of the phase cut to width x height, filtered linearly and clamped to its
    // edges so that its border never bleeds into the strip.
    static engine::Sprite* makeSky(unsigned phase, float width, float height);
    // The cloud at (-50, 275) that drifts 650 points right and back every 84 s, flipped at each
    // end by the target's handler; in a node put into the parallax at z 3, scrolling at 0.08.
    static void addCloud(engine::ParallaxNode* parallax, engine::Object* target, engine::SelCallFuncN onTurn);
    // The sun with its rays (tag SUN_RAYS_TAG) turning once every 36.5 s.
    static engine::Sprite* makeSun();
    static engine::Sprite* makeMoon();
    // Adds count blinking stars to the parent; each removes itself after blinking.
    static void spawnNightStars(unsigned count, engine::Node* parent);
    // Action callback: flips the sprite horizontally (anything else: nothing).
    static void setCloudReverse(engine::Node* sprite);
    // The opacity of the node and of its children.
    static void setOpacityWithChildren(engine::Node* node, uint8_t opacity);
};
