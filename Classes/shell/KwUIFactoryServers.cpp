// The plates of the server list.
#include "shell/KwUIFactory.h"

#include "LabelTTF.h"
#include "Sprite.h"
#include "shell/KwServerItem.h"

// Null when there is no item or its status has no picture, so callers must test the result before
// placing it.
engine::Sprite* KwUIFactory::makeServerStatusFlag(const KwServerItem* item)
{
    if (!item) return nullptr;
    switch (item->status) {
    case SERVER_STATUS_NORMAL: return _sprite("FWQ_icon_chang.png");
    case SERVER_STATUS_HOT: return _sprite("FWQ_icon_bao.png");
    case SERVER_STATUS_NEW: return _sprite("FWQ_icon_xin.png");
    case SERVER_STATUS_MAINTAIN: return _sprite("FWQ_icon_ting.png");
    default: return nullptr;
    }
}

// Without an item the bare plate is returned, never null by choice of this branch. The flag is
// optional, so a server with another status shows its name alone.
engine::Sprite* KwUIFactory::makeServerItem(const KwServerItem* item)
{
    engine::Sprite* plate = _sprite("FWQ_btn_name.png");
    if (!item) return plate;
    engine::LabelTTF* name = engine::LabelTTF::create(item->name, "Arial", 14);
    name->setPosition(65, 20);
    plate->addChild(name);
    if (engine::Sprite* flag = makeServerStatusFlag(item)) {
        flag->setPosition(15, 28);
        plate->addChild(flag);
    }
    return plate;
}
