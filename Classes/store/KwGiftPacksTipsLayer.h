// The gift-pack tips: what a used gift pack (or another item that hands out contents) gave,
// as lines rising one after another over the screen centre: the silver, the gold, then one
// line per content entry. The layer removes itself when its last line has risen.
#pragma once

#include <vector>

#include "VxLayer.h"

namespace engine {
class LabelBMFont;
}
struct KwItem;

class KwGiftPacksTipsLayer : public VxLayer {
public:
    static KwGiftPacksTipsLayer* tipsLayerWithGiftPacksInfo(const KwItem* item, unsigned count);
    virtual bool initWithGiftPacksInfo(const KwItem* item, unsigned count);
    const KwItem* getGiftPacksInfo() const { return _item; }
    const std::vector<engine::LabelBMFont*>& getLines() const { return _lines; }

    void _removeSelf();

protected:
    KwGiftPacksTipsLayer() = default;
    // Adds one rising line that starts after the delay (index: its place among the entries).
    void _addLine(const std::string& text, const char* font, const engine::Color3B& colour, float delay,
                  unsigned index, bool last);

    const KwItem* _item = nullptr;
    std::vector<engine::LabelBMFont*> _lines;
};
