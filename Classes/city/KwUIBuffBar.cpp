/*
 * Lays out five buff icons on a background and keeps them in an array by buff type, so that
 * touches can be switched and icons looked up later.
 */
#include "city/KwUIBuffBar.h"

#include "Sprite.h"
#include "city/KwUIElementBuff.h"

KwUIBuffBar* KwUIBuffBar::createWithPriority(int priority, bool touchable)
{
    KwUIBuffBar* bar = new KwUIBuffBar();
    bar->initWithPriority(priority, touchable);
    bar->autorelease();
    return bar;
}

// The priority is handed on to every icon, as the icons take the taps themselves.
bool KwUIBuffBar::initWithPriority(int priority, bool touchable)
{
    VxLayer::init();
    touchPriority = priority;
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("main_bg_buff_01.png");
    background->setAnchorPoint(engine::Point(0, 0));
    addChild(background);
    setContentSize(background->getContentSize());
    // Positions count from the background's lower-left corner: three icons 45 apart below, two 50
    // apart above.
    const struct {
        unsigned type;
        unsigned alignment;
        engine::Point position;
    } places[] = {
        {KwUIElementBuff::BUFF_EXPLOIT, 0, engine::Point(3, 0)},
        {KwUIElementBuff::BUFF_SIEGE, 0, engine::Point(48, 0)},
        {KwUIElementBuff::BUFF_PROTECTION, 0, engine::Point(93, 0)},
        {KwUIElementBuff::BUFF_ATTACK, 1, engine::Point(11.5f, 24)},
        {KwUIElementBuff::BUFF_DEFENSE, 1, engine::Point(61.5f, 24)},
    };
    for (const auto& place : places) {
        KwUIElementBuff* icon = KwUIElementBuff::create(priority, place.type, 0, place.alignment, true, touchable);
        icon->setPosition(place.position);
        background->addChild(icon);
        // The type doubles as the index, so the types in the table must stay within 0 to 4.
        _icons[place.type] = icon;
    }
    return true;
}

void KwUIBuffBar::setIsTouchable(bool touchable)
{
    for (KwUIElementBuff* icon : _icons)
        if (icon) icon->setTouchEnabled(touchable);
}

// Since the type is unsigned, the single upper test covers every invalid value.
KwUIElementBuff* KwUIBuffBar::getBuffIcon(unsigned buffType) const
{
    return buffType < 5 ? _icons[buffType] : nullptr;
}
