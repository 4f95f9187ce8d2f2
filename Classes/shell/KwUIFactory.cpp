// The helpers the card builders share, and the daily task's reward card.
#include "shell/KwUIFactory.h"

#include <cstdint>

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "VxClippingNode.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "data/KwDailyTaskAttributes.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwPopup.h"
#include "shell/KwWindow.h"

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;

namespace {

// Both picture tables are indexed by band - 1 without a range check, so they need one entry for
// each band _levelBand can return, 1 to 5.
const char* const LEVEL_BADGES[] = {"KP_bar_jibie_01.png", "KP_bar_jibie_02.png", "KP_bar_jibie_03.png",
                                    "KP_bar_jibie_04.png", "KP_bar_jibie_05.png"};
const char* const EXP_BARS[] = {"KP_icon_jingyantiao_01.png", "KP_icon_jingyantiao_02.png",
                                "KP_icon_jingyantiao_03.png", "KP_icon_jingyantiao_04.png",
                                "KP_icon_jingyantiao_05.png"};

} // namespace

Sprite* KwUIFactory::makeSprite(const char* frame, float x, float y)
{
    Sprite* s = Sprite::createWithSpriteFrameName(frame);
    s->setPosition(x, y);
    return s;
}

void KwUIFactory::addMaxLevelCover(Node* tab, unsigned textID)
{
    Sprite* mask = Sprite::create("main_mask.png");
    mask->setScaleX(0.593f);
    mask->setScaleY(0.5f);
    mask->setAnchorPoint(Point(0, 0));
    mask->setPosition(175, 71);
    // The high z orders keep the mask above tab children of lower order, and the text one step
    // above the mask.
    tab->addChild(mask, 100);
    engine::LabelTTF* text = engine::LabelTTF::create(_text(textID), "Arial", 12);
    text->setColor(engine::Color3B(255, 255, 0));
    text->setPosition(317, 151);
    tab->addChild(text, 101);
}

VxTouchableSpriteWithAnimation* KwUIFactory::makeEdgeCloseButton(int priority, engine::Object* target,
                                                                 engine::SelMenuHandler selector,
                                                                 const Size& touchSize)
{
    VxTouchableSpriteWithAnimation* close = VxTouchableSpriteWithAnimation::spriteWithFrameName(
        touchSize, priority, "btn_close.png", "btn_close_down.png", target, selector);
    close->setAnchorPoint(Point(0, 0));
    return close;
}

VxTouchableSpriteWithAnimation* KwUIFactory::addRightEdgeCloseButton(KwPopup* popup, int priority,
                                                                     engine::SelMenuHandler selector, int zOrder,
                                                                     const Size& touchSize)
{
    // Popup and window each answer for their own wide-screen correction, so the flag is read in
    // these two overloads and the shared builder needs no more than a plain Node.
    return _addRightEdgeCloseButton(popup, popup->isAutoAdjustWideScreen(), priority, selector, zOrder, touchSize);
}

VxTouchableSpriteWithAnimation* KwUIFactory::addRightEdgeCloseButton(KwWindow* window, int priority,
                                                                     engine::SelMenuHandler selector, int zOrder,
                                                                     const Size& touchSize)
{
    return _addRightEdgeCloseButton(window, window->isAutoAdjustWideScreen(), priority, selector, zOrder, touchSize);
}

VxTouchableSpriteWithAnimation* KwUIFactory::_addRightEdgeCloseButton(Node* parent, bool corrected, int priority,
                                                                      engine::SelMenuHandler selector, int zOrder,
                                                                      const Size& touchSize)
{
    VxTouchableSpriteWithAnimation* close = makeEdgeCloseButton(priority, parent, selector, touchSize);
    // The correction of the add is taken back first, so the button keeps its distance from
    // the right edge.
    KwDisplayHelper* display = KwDisplayHelper::shared();
    // 446 on the 480-wide layout is 34 points from the right edge. The flag must match what the
    // parent does in addChild: a wrong value would leave the button off by the whole correction.
    close->setPosition(display->convertPositionX(446, 480) - (corrected ? display->convertPositionX(0, 240) : 0), 240);
    parent->addChild(close, zOrder);
    return close;
}

Sprite* KwUIFactory::_sprite(const char* frame)
{
    // This lets a null name, such as qualityMarkName gives for a quality without a mark, be passed
    // straight in.
    if (!frame) return Sprite::create();
    return Sprite::createWithSpriteFrameName(frame);
}

engine::LabelBMFont* KwUIFactory::_label(const std::string& text, const char* font)
{
    return engine::LabelBMFont::create(text, font);
}

const char* KwUIFactory::_text(unsigned id) { return KwStaticInfo::shared()->getTextByID(id); }

Sprite* KwUIFactory::_avatarWindow(const char* frame, const char* fallback, const Size& size, const Point& topLeft)
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    // The avatar name may be null or name a frame that is not loaded; the fallback is looked up in
    // both cases.
    const char* name = frame && cache->hasSpriteFrame(frame) ? frame : fallback;
    engine::SpriteFrame* picture = cache->spriteFrameByName(name);
    // The sprite returned here has the picture's own size, not the requested one, so callers
    // cannot count on the size in this case.
    if (picture->isEmpty() || !picture->getTexture() || picture->isRotated()) {
        // Nothing to cut from (a turned picture is shown whole).
        return Sprite::createWithSpriteFrame(picture);
    }
    // The untrimmed picture's top-left corner in the texture: the trimmed rectangle sits inside
    // it by the trim on each side, shifted by the frame's offset (y grows upwards there).
    const Rect& rect = picture->getRect();
    const Size& original = picture->getOriginalSize();
    // Example: a 100 x 100 picture trimmed to 80 x 60 at (200, 300) with offset (5, 10) gives left
    // 200 - (10 + 5) = 185 and top 300 - (20 - 10) = 290. A topLeft of (20, 30) then cuts from
    // (205, 320). The offset is added for x but subtracted for y because texture rows count
    // downwards.
    float left = rect.origin.x - ((original.width - rect.size.width) / 2 + picture->getOffset().x);
    float top = rect.origin.y - ((original.height - rect.size.height) / 2 - picture->getOffset().y);
    Sprite* sprite =
        Sprite::createWithTexture(picture->getTexture(), Rect(left + topLeft.x, top + topLeft.y, size.width, size.height));
    return sprite;
}

void KwUIFactory::_addGeneralStars(Node* card, const KwGeneral* general, float x, float topY, float step,
                                   float scale, int z, int tag)
{
    if (!general) return;
    if (general->star == 6) return; // the moon stands for the stars; the callers place it
    // The stars the general's first form had are plain; those gained by star upgrades shine.
    const KwGeneral* origin = kwFindRecord(KwStaticInfo::shared()->generals(), general->originGeneral);
    // A general with 5 stars whose first form had 3 gets three plain stars, then two shining ones.
    // If the first form is not in the table, all of them are plain.
    unsigned plain = origin ? origin->star : general->star;
    for (unsigned i = 0; i < general->star; ++i) {
        Sprite* star = _sprite(i < plain ? "main_star.png" : "main_xingxing.png");
        star->setScale(scale);
        // The first star stands at topY and each next one a step lower: topY 80 and step 10 give
        // 80, 70, 60. They all carry the same tag.
        star->setPosition(x, topY - step * static_cast<float>(i));
        card->addChild(star, z, tag);
    }
}

const char* KwUIFactory::qualityMarkName(unsigned quality)
{
    switch (quality) {
    case 1: return "icon_fan_02.png";
    case 2: return "icon_liang_02.png";
    case 3: return "icon_jing_02.png";
    case 4: return "icon_sheng_02.png";
    default: return nullptr;
    }
}

unsigned KwUIFactory::_levelBand(unsigned level)
{
    // The upper bounds are inclusive: level 10 is band 1 and level 11 band 2. Level 0 falls into
    // band 1, and everything above 40 stays in band 5, the last with pictures.
    if (level <= 10) return 1;
    if (level <= 20) return 2;
    if (level <= 30) return 3;
    if (level <= 40) return 4;
    return 5;
}

unsigned KwUIFactory::_expNeed(unsigned level, unsigned maxLevel)
{
    const std::vector<unsigned>& steps = KwStaticInfo::shared()->cardLevelExps();
    // The need is never 0, here or at the end, because callers divide by it.
    if (steps.empty()) return 1;
    // A card not owned reads level 0; the top level measures against the step before it.
    std::size_t index = level > 1 ? level - 1 : 0;
    // With a maxLevel of 50, levels 49 and 50 both read index 48, so the top level keeps the need
    // of the level before it. The test for maxLevel above 1 keeps the unsigned subtraction from
    // wrapping around.
    if (maxLevel > 1 && level >= maxLevel) index = maxLevel - 2;
    // Levels beyond the table use its last step.
    if (index >= steps.size()) index = steps.size() - 1;
    return steps[index] > 0 ? steps[index] : 1;
}

const char* KwUIFactory::_levelBadgeName(unsigned band) { return LEVEL_BADGES[band - 1]; }

Node* KwUIFactory::_expBar(unsigned band, unsigned exp, unsigned need, float height)
{
    // The product is taken in 64 bits because exp * 93 would overflow 32 bits from about 46
    // million. The division rounds down: exp 50 of 200 gives 23, so the clip is 15 + 23 = 38 wide.
    // No experience still shows 15 points and a full bar 108; an exp above the need is not capped
    // and widens the clip further.
    uint64_t filled = static_cast<uint64_t>(exp) * 93u / (need > 0 ? need : 1u);
    VxClippingNode* clip = VxClippingNode::clippingNodeWithSize(Size(15.0f + static_cast<float>(filled), height));
    Sprite* bar = _sprite(EXP_BARS[band - 1]);
    // Anchored at the lower left, the bar keeps its left end in the clip, and a wider clip
    // uncovers more of it to the right.
    bar->setAnchorPoint(Point(0, 0));
    bar->setPosition(0, 0);
    clip->addChild(bar);
    return clip;
}

void KwUIFactory::_tintChildrenGrey(Node* node)
{
    // Only the direct children present at this moment are visited, so call this after the last
    // part has been added. It replaces any colour a part was given before.
    for (Node* child : node->getChildren()) child->setColor(engine::Color3B(128, 128, 128));
}

std::pair<Node*, unsigned> KwUIFactory::makeDailyTaskCardRewards(const KwDailyTaskAttributes* task)
{
    if (!task) return {nullptr, 0};
    KwTaskCardReward reward = task->getCardReward();
    // An amount of 0 means that the task pays no card, so the type and id are not looked at.
    if (reward.amount == 0) return {nullptr, 0};
    Node* card = nullptr;
    switch (reward.cardType) {
    // The reward is a kind of card and not an owned one, so the general is null here and the
    // equipment id is 0 below; the builders then draw from the type id.
    case CARD_TYPE_GENERAL: card = makeGeneralTinyCardNode(nullptr, reward.typeID, true, false, false); break;
    case CARD_TYPE_WEAPON:
        card = makeEquipmentLittleCard(0, EQUIPMENT_TYPE_WEAPON, reward.typeID, false, true, false);
        break;
    case CARD_TYPE_ARMOR:
        card = makeEquipmentLittleCard(0, EQUIPMENT_TYPE_ARMOR, reward.typeID, false, true, false);
        break;
    // Any card type other than general, weapon and armour is drawn as an item.
    default: card = makeItemTinyCardNode(reward.typeID, true, false); break;
    }
    // The builders are not given the amount, so it is returned beside the card for the caller to
    // show.
    return {card, reward.amount};
}
