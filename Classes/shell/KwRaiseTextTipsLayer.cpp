#include "shell/KwRaiseTextTipsLayer.h"

#include <cstdarg>

#include "Action.h"
#include "LabelBMFont.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"

KwRaiseTextTipsLayer* KwRaiseTextTipsLayer::layerWithText(const char* first, ...)
{
    KwRaiseTextTipsLayer* layer = new KwRaiseTextTipsLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();

    va_list lines;
    va_start(lines, first);
    unsigned index = 0;
    for (const char* line = first; line; line = va_arg(lines, const char*), ++index) {
        engine::LabelBMFont* label = engine::LabelBMFont::create(line, "Font/white_information.fnt");
        label->setScale(1.25f);
        label->setPosition(KwDisplayHelper::shared()->convertPositionX(240, 240), 146);
        // Opaque: the action only hides and shows the line, it never fades it in.
        label->setOpacity(255);
        layer->addChild(label);
        label->runAction(KwUIFactory::makeTipsActionWithNodeIndexAndDelayTime(0.3f, index));
    }
    va_end(lines);
    return layer;
}

bool KwRaiseTextTipsLayer::init() { return VxLayer::init(); }
