/*
 * Shows one total, attack or defence, and recomputes it from the player whenever a listed message
 * arrives while the bar is on stage. The group chosen at creation decides which generals count:
 * the whole line-up, one formation group or none. Every path ends in refresh, which computes both
 * totals and displays the one matching the type.
 */
#include "city/KwUIAttributesBar.h"

#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxText.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwPlayerRecords.h"

namespace {
// Every message after which a total may have changed.
const int kRedrawMessages[] = {
    MESSAGE_PLAYER_LEVEL_UP,          MESSAGE_GENERAL_SHANGZHEN_SUCCESS,  MESSAGE_GENERAL_QIANGHUA_SUCCESS,
    MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, MESSAGE_EQUIPMENT_QIANGHUA_SUCCESS, MESSAGE_EQUIPMENT_XIEXIA_SUCCESS,
    MESSAGE_PRACTICE_SUCCESS,         MESSAGE_USE_ITEM_SUCCESS,           MESSAGE_RANDOM_SKILL_RESET_SUCCESS,
};
} // namespace

KwUIAttributesBar* KwUIAttributesBar::createWithType(unsigned type) { return createWithType(type, GROUP_LINE_UP); }

// The group has to be set before the init, because the init already draws the total once.
KwUIAttributesBar* KwUIAttributesBar::createWithType(unsigned type, int group)
{
    KwUIAttributesBar* bar = new KwUIAttributesBar();
    bar->_group = group;
    bar->initWithType(type);
    bar->autorelease();
    return bar;
}

// Any type other than defence gets the attack icon, and refresh picks its number by the same test.
bool KwUIAttributesBar::initWithType(unsigned type)
{
    VxLayer::init();
    _type = type;
    _icon = engine::Sprite::createWithSpriteFrameName(type == TYPE_DEFENSE ? "icon_zongfangyu.png"
                                                                            : "icon_zonggongji.png");
    addChild(_icon);
    _valueLabel = engine::LabelBMFont::create("", "Font/white_24.fnt");
    _valueLabel->setAnchorPoint(engine::Point(0, 0.5f));
    _valueLabel->setPosition(-20, 0);
    addChild(_valueLabel);
    refresh();
    return true;
}

void KwUIAttributesBar::onEnter()
{
    VxLayer::onEnter();
    for (int id : kRedrawMessages)
        KwMessageManager::shared()->registerObserver(id, this, KW_MESSAGE_SELECTOR(KwUIAttributesBar::refresh));
    // Messages sent while the bar was off stage were missed, so the total is brought up to date
    // here.
    refresh();
}

// Walks the same list as onEnter, so an id added there is registered and unregistered together.
void KwUIAttributesBar::onExit()
{
    for (int id : kRedrawMessages)
        KwMessageManager::shared()->unregisterObserver(id, this, KW_MESSAGE_SELECTOR(KwUIAttributesBar::refresh));
    VxLayer::onExit();
}

void KwUIAttributesBar::refresh(void*)
{
    KwPlayer* player = KwPlayer::shared();
    int atk = 0;
    int def = 0;
    // The group that shows 0 enters neither branch and keeps the initial zeros.
    if (_group == GROUP_LINE_UP) {
        player->getTotalAttackAndDefense(atk, def);
    } else if (_group != GROUP_NONE) {
        std::vector<unsigned> ids;
        const std::vector<KwPlayer::GroupJiangList>& groups = player->getAllGroupJiang();
        // A group the player lacks reads as an empty line-up.
        if (_group >= 0 && static_cast<std::size_t>(_group) < groups.size())
            for (const _GroupJiangItem* item : groups[_group])
                if (item) ids.push_back(item->genID);
        player->getTotalAttackAndDefense(atk, def, ids);
    }
    _valueLabel->setString(VxFormat("%d", _type == TYPE_DEFENSE ? def : atk));
    setContentSize(_icon->getContentSize());
}
