/*
 * Builds a carousel button from two stacked sets of sprites, one bright and one dimmed, and blends
 * them by opacity and visibility. Creation copies the activity record and lays a touch area over
 * the slot; a tap there goes to the owner with the button itself as sender. The owner may then
 * start the burst, which reports back through a second handler when the icon's animation ends. The
 * two free functions at the end take a strength from 0 to 255, and both write opacity, so on
 * visible parts the later call decides.
 */
#include "progression/KwActivityButtonNode.h"

#include <cmath>

#include "Engine.h"
#include "VxTouchableSpriteSimple.h"

namespace {

// The rows of kFrames are indexed by the numeric value of KwActivityButtonNodeType, so a new kind
// needs its row at the matching position and a wider range check in initWithType. Row 0 also
// serves a kind that is out of range.
struct Frames {
    const char* icon;
    const char* dimIcon;
    const char* plate;
    const char* dimPlate;
};
// By kind: daily tasks, recharge gift, blessing.
const Frames kFrames[] = {
    {"HD_btn_meirirenwue.png", "HD_btn_meirirenwue02.png", "HD_name_richangrenwu.png", "HD_name_richangrenwu02.png"},
    {"HD_btn_caishen.png", "HD_btn_caishen02.png", "HD_name_chongzhisonghaoli.png", "HD_name_chongzhisonghaoli02.png"},
    {"HD_btn_sishen.png", "HD_btn_sishen02.png", "HD_name_shenshoucifu.png", "HD_name_shenshoucifu02.png"},
};

void setShown(engine::Node* node, bool visible, uint8_t opacity)
{
    if (!node) return;
    node->setVisible(visible);
    node->setOpacity(opacity);
}

} // namespace

// *kind is written only when the result is true, so a caller may pass an uninitialised variable
// but must test the result before reading it.
bool KwActivityButtonNode::kindOfTypeID(unsigned typeID, KwActivityButtonNodeType* kind)
{
    switch (typeID) {
    case DAILY_TASKS_ID: *kind = ACTIVITY_BUTTON_DAILY_TASKS; return true;
    case RECHARGE_GIFT_ID: *kind = ACTIVITY_BUTTON_RECHARGE_GIFT; return true;
    case BLESSING_ID: *kind = ACTIVITY_BUTTON_BLESSING; return true;
    default: return false;
    }
}

unsigned KwActivityButtonNode::typeIDOfKind(int kind)
{
    if (kind == ACTIVITY_BUTTON_RECHARGE_GIFT) return RECHARGE_GIFT_ID;
    if (kind == ACTIVITY_BUTTON_BLESSING) return BLESSING_ID;
    return DAILY_TASKS_ID;
}

KwActivityButtonNode* KwActivityButtonNode::createWithType(KwActivityButtonNodeType kind, const engine::Size& size,
                                                           int touchPriority, engine::Object* target,
                                                           engine::SelMenuHandler handler, const ActivityInfo* info)
{
    KwActivityButtonNode* button = new KwActivityButtonNode();
    if (!button->initWithType(kind, size, touchPriority, target, handler, info)) {
        // Gives back the reference that new created. On success the button is autoreleased
        // instead, so the caller must add it to a parent or retain it to keep it.
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool KwActivityButtonNode::initWithType(KwActivityButtonNodeType kind, const engine::Size& size, int touchPriority,
                                        engine::Object* target, engine::SelMenuHandler handler,
                                        const ActivityInfo* info)
{
    if (!engine::Node::init()) return false;
    _kind = kind;
    _size = size;
    _touchPriority = touchPriority;
    _clickTarget = target;
    _clickHandler = handler;
    // Copied before the tips labels are made, because both take their text from _info; with a null
    // info they show what a default ActivityInfo holds.
    if (info) _info = *info;
    const Frames& frames = kFrames[kind >= ACTIVITY_BUTTON_DAILY_TASKS && kind <= ACTIVITY_BUTTON_BLESSING ? kind : 0];

    // The pictures start in the dimmed look, the bright ones at opacity 0 and the dimmed icon at
    // 255, until crossFadeActivityButton sets a blend.
    _background = engine::Sprite::createWithSpriteFrameName("HD_btn_bg01.png");
    _background->setOpacity(0);
    addChild(_background, 0);
    _frame = engine::Sprite::createWithSpriteFrameName("HD_bg02.png");
    _frame->setOpacity(0);
    addChild(_frame, 1);
    _icon = engine::Sprite::createWithSpriteFrameName(frames.icon);
    _icon->setOpacity(0);
    addChild(_icon, 3);
    _dimIcon = engine::Sprite::createWithSpriteFrameName(frames.dimIcon);
    _dimIcon->setOpacity(255);
    addChild(_dimIcon, 3);

    _namePlate = engine::Sprite::createWithSpriteFrameName(frames.plate);
    _namePlate->setPosition(0, -70);
    addChild(_namePlate, 4);
    _tips = engine::LabelTTF::create(_info.tips, "Arial", 12);
    _tips->setColor(engine::Color3B(255, 255, 0));
    _tips->setAnchorPoint(engine::Point(0.5f, 0));
    _tips->setPosition(_namePlate->getContentSize().width / 2, 2);
    _namePlate->addChild(_tips);
    _dimNamePlate = engine::Sprite::createWithSpriteFrameName(frames.dimPlate);
    _dimNamePlate->setPosition(0, -70);
    addChild(_dimNamePlate, 4);
    _dimTips = engine::LabelTTF::create(_info.tips, "Arial", 10);
    _dimTips->setColor(engine::Color3B(222, 222, 222));
    _dimTips->setAnchorPoint(engine::Point(0.5f, 0));
    _dimTips->setPosition(_dimNamePlate->getContentSize().width / 2, 0);
    _dimNamePlate->addChild(_dimTips);

    VxTouchableSpriteSimple* area = VxTouchableSpriteSimple::touchableLayerWithSize(
        size, touchPriority, this, KW_MENU_SELECTOR(KwActivityButtonNode::_onBtnClicked));
    addChild(area, 10);
    return true;
}

KwActivityButtonNode* KwActivityButtonNode::copy() const
{
    // The copy starts afresh, with the opening opacities, no burst handler and isClicked() false,
    // whatever state this button is in.
    return createWithType(_kind, _size, _touchPriority, _clickTarget, _clickHandler, &_info);
}

void KwActivityButtonNode::_onBtnClicked(engine::Object*)
{
    if (_clickTarget && _clickHandler) (_clickTarget->*_clickHandler)(this);
}

void KwActivityButtonNode::runClickAction(engine::Object* target, engine::SelCallFuncN handler)
{
    _burstTarget = target;
    _burstHandler = handler;
    // Every call makes new actions, since one action instance cannot run on several nodes. Only
    // the icon's sequence ends in the callback, so the handler runs once for the three bursts.
    auto burst = [] {
        return engine::Spawn::create(engine::ScaleTo::create(0.5f, 1.5f), engine::FadeOut::create(0.5f));
    };
    _icon->runAction(engine::Sequence::create(
        burst(), engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwActivityButtonNode::_onClickActionEnd))));
    _background->runAction(burst());
    _frame->runAction(burst());
    _namePlate->setVisible(false);
    _isClicked = true;
}

void KwActivityButtonNode::_onClickActionEnd(engine::Node*)
{
    if (_burstTarget && _burstHandler) (_burstTarget->*_burstHandler)(this);
}

void fadeActivityButton(KwActivityButtonNode* button, uint8_t v)
{
    // The square makes the fade drop quickly: v = 128 gives f of about 0.502 and opacity 64, v =
    // 252 gives 249, and 253 already counts as full.
    const float f = v / 255.0f;
    const uint8_t o = f > 0.99f ? 255 : static_cast<uint8_t>(f * f * 255);
    for (engine::Node* part : {static_cast<engine::Node*>(button->_background), static_cast<engine::Node*>(button->_frame),
                               static_cast<engine::Node*>(button->_icon), static_cast<engine::Node*>(button->_dimIcon)})
        if (part && part->isVisible()) part->setOpacity(o);
    if (button->_namePlate && button->_namePlate->isVisible()) {
        button->_namePlate->setOpacity(o);
        if (button->_tips) button->_tips->setOpacity(o);
    }
    if (button->_dimNamePlate && button->_dimNamePlate->isVisible()) {
        button->_dimNamePlate->setOpacity(o);
        if (button->_dimTips) button->_dimTips->setOpacity(o);
    }
}

void crossFadeActivityButton(KwActivityButtonNode* button, uint8_t v)
{
    // b is the strength of the dimmed look and 255 - b that of the bright one. With status 1, v up
    // to 50 gives b = 0, purely bright; v = 51 jumps to 149, v = 128 gives 202 against 53, and 255
    // is purely dimmed. Any other status keeps b at 255.
    uint8_t b = 255;
    if (button->getInfo().status == 1) {
        const float f = v / 255.0f;
        b = f < 0.2f ? 0 : static_cast<uint8_t>(std::cbrt(f) * 255);
    }
    // A look of strength 0 is hidden as well as transparent, which makes fadeActivityButton pass
    // over it.
    const bool bright = b != 255;
    const uint8_t brightness = static_cast<uint8_t>(255 - b);
    setShown(button->_background, bright, brightness);
    setShown(button->_frame, bright, brightness);
    setShown(button->_icon, bright, brightness);
    setShown(button->_namePlate, bright, brightness);
    // The label needs no visibility of its own: as a child of the name plate it disappears with
    // it.
    if (button->_tips) button->_tips->setOpacity(brightness);
    const bool dim = b != 0;
    setShown(button->_dimIcon, dim, b);
    setShown(button->_dimNamePlate, dim, b);
    if (button->_dimTips) button->_dimTips->setOpacity(b);
}
