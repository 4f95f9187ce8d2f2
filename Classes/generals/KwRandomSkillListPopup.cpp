/*
 * Lists the random skills of the static table as rows of name and description in a vertical scroll
 * list, with their count beside the title. popupWithSkillTypeID leaves the work to
 * initWithSkillTypeID, which builds the rows once; nothing here changes them later. The skill id
 * passed in serves only to pick the yellow row.
 */
#include "generals/KwRandomSkillListPopup.h"

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "VxComplexLabel.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

using engine::Point;
using engine::Size;
using engine::Sprite;

KwRandomSkillListPopup* KwRandomSkillListPopup::popupWithSkillTypeID(unsigned skillTypeID)
{
    KwRandomSkillListPopup* p = new KwRandomSkillListPopup();
    p->initWithSkillTypeID(skillTypeID);
    p->autorelease();
    return p;
}

KwRandomSkillListPopup::~KwRandomSkillListPopup() = default;

bool KwRandomSkillListPopup::initWithSkillTypeID(unsigned skillTypeID)
{
    // A refusal by the base class ends the build before any sheet is used or child added, and
    // _list stays null.
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/JXJ.plist");
    KwStaticInfo* info = KwStaticInfo::shared();
    const std::vector<unsigned>& skills = info->randomSkillIDs();

    Sprite* title = Sprite::createWithSpriteFrameName("WJXQ_bar_title.png");
    title->setPosition(Point(240, 270));
    addChild(title, 3);
    engine::LabelBMFont* count = engine::LabelBMFont::create(VxStringFromInteger(static_cast<int>(skills.size())),
                                                             "Font/yellow_24.fnt");
    count->setColor(engine::Color3B(255, 255, 0));
    count->setPosition(Point(290, 270));
    addChild(count, 3);

    Sprite* track = Sprite::createWithSpriteFrameName("gundongtiao.png");
    track->setScale(1.1f);
    track->setPosition(Point(77, 130));
    addChild(track);
    _list = VxScrollLayer::verticalScrollLayerWithSize(Size(344, 260), touchPriority,
                                                       Sprite::createWithSpriteFrameName("bg_roll.png"), true);
    _list->setPosition(Point(240, 130));
    engine::Node* content = _list->_internalNode;
    const engine::Color3B yellow(255, 255, 0);
    for (std::size_t i = 0; i < skills.size(); ++i) {
        // Row centres lie 52 apart and start half a row above the bottom, so the first id of the
        // table is the lowest row: rows 0, 1 and 2 sit at 26, 78 and 130.
        float y = 26 + 52 * static_cast<float>(i);
        const KwGeneralSkill* skill = kwFindRecord(info->skills(), skills[i]);
        // An id the table lacks marks no row.
        bool marked = skills[i] == skillTypeID;
        Sprite* row = Sprite::createWithSpriteFrameName("WJXQ_bg_jineng.png");
        row->setPosition(Point(172, y));
        content->addChild(row);
        // A skill id without a record keeps its row, with an empty name.
        engine::LabelTTF* name = engine::LabelTTF::create(skill ? info->getTextByID(skill->name) : "", "Arial", 12);
        if (marked) name->setColor(yellow);
        name->setPosition(Point(61, y));
        content->addChild(name);
        const char* text = info->getSkillTypeInfoText(skills[i]);
        VxComplexLabel* description = VxComplexLabel::labelTTFWithText(
            text ? text : "", "Arial", 9, 200, marked ? yellow : engine::Color3B(255, 255, 255), "normal", 0, 3, nullptr);
        description->setPosition(Point(210, y));
        content->addChild(description);
    }
    // One slot of 52 per row: 3 skills give 156, where the top row, centred at 130, ends exactly
    // at the edge. An empty table gives 0.
    content->setContentSize(Size(344, 52 * static_cast<float>(skills.size())));
    addChild(_list);

    auto* close = KwUIFactory::makeEdgeCloseButton(touchPriority, this, KW_MENU_SELECTOR(KwPopup::_onCloseClicked));
    close->setPosition(Point(448, 241));
    addChild(close, 8);
    return true;
}
