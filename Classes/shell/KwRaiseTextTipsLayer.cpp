#include "shell/KwRaiseTextTipsLayer.h"

#include <cstdarg>
#include <vector>

#include "Action.h"
#include "ActionComposite.h"
#include "ActionInstant.h"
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
    std::vector<const char*> texts;
    for (const char* line = first; line; line = va_arg(lines, const char*)) texts.push_back(line);
    va_end(lines);

    for (unsigned index = 0; index < texts.size(); ++index) {
        const char* line = texts[index];
        engine::LabelBMFont* label = engine::LabelBMFont::create(line, "Font/white_information.fnt");
        label->setScale(1.25f);
        label->setPosition(KwDisplayHelper::shared()->convertPositionX(240, 240), 146);
        // Opaque: the action only hides and shows the line, it never fades it in.
        label->setOpacity(255);
        layer->addChild(label);
        // A line leaves once it has risen; the last one takes the layer with it.
        engine::FiniteTimeAction* end =
            index + 1 == texts.size()
                ? static_cast<engine::FiniteTimeAction*>(
                      engine::CallFunc::create(layer, KW_CALLFUNC_SELECTOR(KwRaiseTextTipsLayer::_removeSelf)))
                : static_cast<engine::FiniteTimeAction*>(engine::RemoveSelf::create(true));
        label->runAction(engine::Sequence::create(KwUIFactory::makeTipsActionWithNodeIndexAndDelayTime(0.3f, index), end));
    }
    // No line to end it: the layer goes at once.
    if (texts.empty()) layer->runAction(engine::CallFunc::create(layer, KW_CALLFUNC_SELECTOR(KwRaiseTextTipsLayer::_removeSelf)));
    return layer;
}

bool KwRaiseTextTipsLayer::init() { return VxLayer::init(); }

void KwRaiseTextTipsLayer::_removeSelf()
{
    if (getParent()) removeFromParentAndCleanup(true);
}
