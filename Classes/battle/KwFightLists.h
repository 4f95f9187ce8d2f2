// What the foes window and the battle-reports window share, both being lists of players to
// fight again: the scrolled list each answer rebuilds, with the scroll offset kept across the
// rebuild and held within a list that may have become shorter; their observers and the HUD's
// bottom menu they hide while open; the question asked first while the lord's exploit
// protection runs; the gold price question of a paid fight on a foe; and taking a won fight's
// result over from its answer for the result popup.
#pragma once

#include <cstddef>

#include "Geometry.h"
#include "Object.h"
#include "Selectors.h"
#include "data/KwMessageManager.h"

class KwLootResult;
class VxLayer;
class VxScrollLayer;
namespace engine {
class Node;
}

class KwFightLists {
public:
    // One observer of a window: the bus message and the window's handler.
    struct Observer {
        int id;
        SEL_MessageHandler handler;
    };

    // Registers the window's observers in their order and hides the bottom menu (on), or
    // unregisters them and shows it again.
    static void observe(engine::Object* window, const Observer* observers, std::size_t count, bool on);
    template <std::size_t N>
    static void observe(engine::Object* window, const Observer (&observers)[N], bool on)
    {
        observe(window, observers, N, on);
    }

    // A vertical list of the size, centred at the point of the parent (z-order 4).
    static VxScrollLayer* addList(engine::Node* parent, const engine::Size& size, const engine::Point& centre,
                                  int touchPriority);
    // Gives the list's content its size and its scroll bar, then the offset kept from before the
    // rebuild (0: none), held between the top row at the top and the bottom row at the bottom.
    static void fill(VxScrollLayer* list, const engine::Size& content, float keptOffset);
    // The offset to keep across a rebuild: the list's, or the one kept so far without a list.
    static float offsetOf(const VxScrollLayer* list, float kept);

    // Calls the window's handler at once, or after a yes to the question while the exploit
    // protection still runs.
    static void confirmProtection(VxLayer* window, engine::SelMenuHandler then);
    // Asks whether to pay the gold price of a fight on the foe, which rises with each paid fight
    // on him before; yes calls the window's handler.
    static void askPaidFight(unsigned foeID, VxLayer* window, engine::SelMenuHandler yes);
    // Takes a won fight's result over from the answer that posts it; false (logged under the
    // window's name) when it is none, or not the answer's to give.
    static bool takeResult(KwLootResult* result, const char* window);
};
