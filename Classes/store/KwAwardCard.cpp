/*
 * Takes ready-made cards from KwUIFactory and decorates them: a general's card gets a quality mark
 * lined up with its name, an item's card an amount badge. Positions are relative to the card,
 * which is returned to the caller.
 */
#include "store/KwAwardCard.h"

#include <string>

#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxText.h"
#include "shell/KwUIFactory.h"

using engine::Point;

engine::Node* KwAwardCard::generalCard(unsigned generalTypeID, unsigned quality)
{
    engine::Node* card = KwUIFactory::makeGeneralCardNormal(0, true, generalTypeID, true, true, true);
    engine::Node* name = card->getChildByTag(KwUIFactory::TAG_NAME);
    const char* markFrame = KwUIFactory::qualityMarkName(quality);
    if (!markFrame) {
        if (name) {
            name->setAnchorPoint(Point(0.5f, 0.5f));
            name->setPosition(0, -50);
        }
        return card;
    }
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(markFrame);
    mark->setAnchorPoint(Point(0, 0.5f));
    const float markWidth = mark->getContentSize().width;
    // The content size ignores scaling, so the name's scale is multiplied in; a card without a
    // name counts as width 0 and the mark is centred alone.
    const float nameWidth = name ? name->getContentSize().width * name->getScaleX() : 0;
    // A mark 20 wide and a name 60 wide give left = -40: the mark spans -40 to -20 and the name
    // -20 to 40, centred on 0.
    const float left = -(markWidth + nameWidth) / 2;
    mark->setPosition(left, -48);
    card->addChild(mark, 3);
    if (name) {
        // The name sits two points lower than the mark, right after it.
        name->setAnchorPoint(Point(0, 0.5f));
        name->setPosition(left + markWidth, -50);
    }
    return card;
}

engine::Node* KwAwardCard::itemCard(unsigned itemTypeID, unsigned amount, std::size_t maxChars)
{
    engine::Node* card = KwUIFactory::makeItemCardNormal(itemTypeID, true);
    addAmountBadge(card, amount, maxChars);
    return card;
}

void KwAwardCard::addAmountBadge(engine::Node* card, unsigned amount, std::size_t maxChars)
{
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("main_number_small_bg.png");
    badge->setPosition(30, 30);
    card->addChild(badge, 101);
    std::string text = VxFormat("%u", amount);
    // The cut drops the last digits: 1234 with maxChars 3 shows 123.
    if (maxChars != 0 && text.size() > maxChars) text.resize(maxChars);
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, "Font/yellow_24.fnt");
    label->setScale(0.8f);
    label->setPosition(30, 30);
    card->addChild(label, 102);
}
