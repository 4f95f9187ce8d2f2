/*
 * Shows a button for each sacred beast in the server's answer and plays the blessing of the one
 * tapped. The type id ties everything together: it keys the records, tags the buttons and is what
 * the request sends. A tap sends the request, and the success message starts a chain in which each
 * stage launches the next: slide to the middle, two seconds of floating, the burst, then closing.
 * The chosen id and the sent flag carry the state from the tap to the end of that chain.
 */
#include "progression/KwGodAnimalPopup.h"

#include <string>

#include "Engine.h"
#include "VxButton.h"
#include "VxClippingNode.h"
#include "VxComplexLabel.h"
#include "VxData.h"
#include "VxResource.h"
#include "VxSound.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "logic/KwLogic.h"
#include "progression/KwGodAnimalData.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

// Ties a beast's type id to its sprite frames: the picture behind, the figure in front and the
// name plate.
struct Beast {
    int typeId;
    const char* picture;
    const char* figure;
    const char* name;
};
// In the order the buttons are built.
const Beast kBeasts[] = {
    {KwGodAnimalPopup::TIGER, "baihu_01.png", "baihu.png", "name_baihu.png"},
    {KwGodAnimalPopup::DRAGON, "qinglong_01.png", "qinglong.png", "name_qinglong.png"},
    {KwGodAnimalPopup::TORTOISE, "xuanwu_01.png", "xuanwu.png", "name_xuanwu.png"},
    {KwGodAnimalPopup::BIRD, "zhuque_01.png", "zhuque.png", "name_zhuque.png"},
};
const engine::Point kCentre(240, 160);

// Returns null for an id that is not in the table, so callers must check.
const Beast* beastOf(int typeId)
{
    for (const Beast& beast : kBeasts)
        if (beast.typeId == typeId) return &beast;
    return nullptr;
}

// A missing key, a value that is no number or an element that is no dictionary all read as 0.
int numberOf(const VxData& element, const char* key)
{
    const VxData* value = element.isDict() ? element.objectForKey(key) : nullptr;
    return value && value->isNumber() ? value->integer : 0;
}

// One cycle lasts 1.4 seconds and never ends by itself, so whoever needs a steady opacity must
// stop it first.
engine::Action* pulse()
{
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.7f), engine::FadeOut::create(0.7f)));
}

} // namespace

KwGodAnimalPopup::KwGodAnimalPopup() { setIsAutoAdjustWideScreen(true); }

KwGodAnimalPopup::~KwGodAnimalPopup()
{
    // The map owns its records. The sprite sheet is given back only when init got far enough to
    // take it, so uses and releases stay balanced.
    for (auto& entry : _animals) delete entry.second;
    _animals.clear();
    if (_initialised) VxResource::shared()->unuseResource("TP/SH.plist");
}

// The caller owns the returned record. The status comes from the answer's \"type\" key, while the
// beast itself is under \"typeID\".
KwGodAnimalData* KwGodAnimalPopup::getAnimalData(const VxData& element)
{
    std::string description;
    const VxData* text = element.isDict() ? element.objectForKey("description") : nullptr;
    if (text && text->isString()) {
        description = text->text;
    } else if (text) {
        // A description that is no text shows empty.
        engine::log("this is VxData.asString():%d", static_cast<int>(text->kind));
        engine::log("this is VxData.asSring() value=%s", text->toString().c_str());
    }
    return new KwGodAnimalData(numberOf(element, "typeID"), numberOf(element, "effectValue"), description,
                               numberOf(element, "type"));
}

void KwGodAnimalPopup::initData(const VxData* answer)
{
    const VxData* result = answer && answer->isDict() ? answer->objectForKey("result") : nullptr;
    const VxData* list = result && result->isDict() ? result->objectForKey("beatificBuffs") : nullptr;
    for (std::size_t i = 0; list && i < list->count(); ++i) {
        KwGodAnimalData* record = getAnimalData(*list->objectAtIndex(i));
        auto found = _animals.find(record->getTypeId());
        // When the answer names a beast twice the later entry wins, and the earlier record is
        // freed before its pointer is overwritten.
        if (found != _animals.end()) {
            delete found->second;
            found->second = record;
        } else {
            _animals[record->getTypeId()] = record;
        }
    }
}

bool KwGodAnimalPopup::init(const VxData* data)
{
    // Bad data is refused before a touch priority is allocated or the sheet is taken.
    if (!data || !data->isDict()) return false;
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    _initialised = true;
    initData(data);
    VxResource::shared()->useResource("TP/SH.plist");

    for (const Beast& beast : kBeasts) {
        auto found = _animals.find(beast.typeId);
        if (found == _animals.end()) continue; // only the beasts of the answer are built
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(beast.picture);
        const engine::Size frame = picture->getContentSize();
        // Only the button's own size is scaled. The picture keeps its size and is centred on it.
        const float w = frame.width * BUTTON_SCALE;
        const float h = frame.height * BUTTON_SCALE;
        VxButton* button = VxButton::buttonWithSize(engine::Size(w, h), getTouchPriority(), this,
                                                    KW_MENU_SELECTOR(KwGodAnimalPopup::onButtonClick), 1.2f);
        picture->setPosition(w / 2, h / 2);
        button->addChild(picture, 0, PICTURE_TAG);
        engine::Sprite* figure = engine::Sprite::createWithSpriteFrameName(beast.figure);
        figure->setPosition(w / 2, h / 2);
        button->addChild(figure, 0, FIGURE_TAG);

        engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName("fengexian.png");
        separator->setAnchorPoint(engine::Point(0.5f, 0));
        separator->setPosition(w / 2, -10);
        button->addChild(separator, 0, SEPARATOR_TAG);
        const engine::Size line = separator->getContentSize();
        VxClippingNode* box = VxClippingNode::clippingNodeWithSize(engine::Size(line.width, line.height - 3));
        box->setAnchorPoint(engine::Point(0.5f, 0));
        box->setPosition(w / 2, -8);
        VxComplexLabel* text = VxComplexLabel::labelTTFWithText(found->second->getDescription().c_str(), "Arial", 12,
                                                                line.width - 20, engine::Color3B(255, 255, 255),
                                                                "normal", 1, 3, nullptr);
        text->setAnchorPoint(engine::Point(0, 1));
        text->setPosition(10, line.height);
        box->addChild(text);
        const float boxHeight = line.height - 3;
        const float textHeight = text->getContentSize().height;
        // Text taller than its box scrolls in a loop. With a box of 100 and a text of 140 it waits
        // 1.5 seconds, rises 45 points in 2 seconds, waits one more, then jumps back to its start.
        if (textHeight > boxHeight) {
            text->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::DelayTime::create(1.5f),
                engine::MoveBy::create(2.0f, engine::Point(0, textHeight - boxHeight + 5)),
                engine::DelayTime::create(1.0f), engine::Place::create(text->getPosition()))));
        }
        button->addChild(box, 0, DESCRIPTION_TAG);

        engine::Sprite* name = engine::Sprite::createWithSpriteFrameName(beast.name);
        name->setPosition(0, h / 2 + 7);
        button->addChild(name, 0, NAME_TAG);

        engine::Point place;
        // The beasts form a cross around the centre (240, 160). With w = 100 and h = 90, the
        // dragon is at (95, 140), the tiger at (345, 140), the bird at (240, 220) and the
        // tortoise, the default case, at (240, 80).
        switch (beast.typeId) {
        case DRAGON: place = engine::Point(kCentre.x - 1.5f * w + 5, kCentre.y - 20); break;
        case TIGER: place = engine::Point(kCentre.x + 1.5f * w - 5, kCentre.y - 20); break;
        case BIRD: place = engine::Point(kCentre.x, kCentre.y + 2 * h / 3); break;
        default: place = engine::Point(kCentre.x, kCentre.y - 2 * h / 3 - 20); break;
        }
        button->setPosition(place);
        // The type id becomes the tag by which the tap handler finds the record and the animations
        // find the button.
        addChild(button, 0, beast.typeId);
        // This must follow the adding of the children, because the status is drawn on them.
        setButtonStatus(beast.typeId, button);
    }

    KwUIFactory::addRightEdgeCloseButton(this, getTouchPriority(), KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 8);
    return true;
}

void KwGodAnimalPopup::setButtonStatus(int typeId, engine::Node* button)
{
    auto found = _animals.find(typeId);
    if (found == _animals.end() || !button) return;
    // Status 2 pulses the picture and status 3 greys everything but the separator and the name.
    // Any other status leaves the button as built.
    if (found->second->getStatus() == 2) {
        if (engine::Node* picture = button->getChildByTag(PICTURE_TAG)) picture->runAction(pulse());
    } else if (found->second->getStatus() == 3) {
        for (engine::Node* child : button->getChildren())
            if (child->getTag() != SEPARATOR_TAG && child->getTag() != NAME_TAG) child->setGreyScale(true, true);
    }
}

void KwGodAnimalPopup::onEnter()
{
    KwPopup::onEnter();
    // Both observers are held only between onEnter and onExit, which must list the same pairs of
    // message and method.
    KwMessageManager::shared()->registerObserver(MESSAGE_USE_ANIMAL_BUFF_SUCCESS, this,
                                                 KW_MESSAGE_SELECTOR(KwGodAnimalPopup::_onUseBuffCallback));
    KwMessageManager::shared()->registerObserver(MESSAGE_LOADING_END, this,
                                                 KW_MESSAGE_SELECTOR(KwGodAnimalPopup::_onLoadingEnd));
}

void KwGodAnimalPopup::onExit()
{
    KwMessageManager::shared()->unregisterObserver(MESSAGE_USE_ANIMAL_BUFF_SUCCESS, this,
                                                   KW_MESSAGE_SELECTOR(KwGodAnimalPopup::_onUseBuffCallback));
    KwMessageManager::shared()->unregisterObserver(MESSAGE_LOADING_END, this,
                                                   KW_MESSAGE_SELECTOR(KwGodAnimalPopup::_onLoadingEnd));
    KwPopup::onExit();
}

void KwGodAnimalPopup::onButtonClick(engine::Object* sender)
{
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    if (!node || !node->isVisible()) return;
    auto found = _animals.find(node->getTag());
    if (found == _animals.end()) return;
    // This check comes before the pending one, so the notice appears even while a request is out.
    if (found->second->getStatus() == 1) {
        KwMainUI::shared()->showNotice(NOT_TODAY_TEXT, true, false);
        return;
    }
    // One request at a time: taps wait for the answer of the one out.
    if (_pending) return;
    _chosen = node->getTag();
    if (_chosen >= DRAGON && _chosen <= TORTOISE) {
        // Both flags are set before the request goes out, so they already hold if an answer
        // arrives during the call. _pending blocks further taps, and _sent lets the success
        // callback act.
        _pending = true;
        _sent = true;
        KwLogic::shared()->useAnimalBuffStart(_chosen);
    }
}

// The end of loading only allows taps again. It says nothing about success, which has its own
// message.
void KwGodAnimalPopup::_onLoadingEnd(void*) { _pending = false; }

void KwGodAnimalPopup::_onUseBuffCallback(void*)
{
    // Only the popup that asked plays the blessing.
    if (!_sent) return;
    if (engine::Node* chosen = getChildByTag(_chosen)) MoveToCenterStart(chosen);
}

void KwGodAnimalPopup::MoveToCenterStart(engine::Node* node)
{
    if (engine::Node* picture = node->getChildByTag(PICTURE_TAG)) {
        // The pulse may stop at any opacity, even near zero, so the picture is made fully opaque
        // again.
        picture->stopAllActions();
        picture->setOpacity(255);
    }
    if (engine::Node* separator = node->getChildByTag(SEPARATOR_TAG)) separator->setVisible(false);
    // All the buttons are hidden first and the chosen one is then shown again, which spares a
    // comparison in the loop.
    for (const Beast& beast : kBeasts)
        if (engine::Node* button = getChildByTag(beast.typeId)) button->setVisible(false);
    node->setVisible(true);
    // The chosen button takes no more taps while it moves and plays.
    if (auto* layer = dynamic_cast<VxLayer*>(node)) layer->setTouchEnabled(false);
    // Each beast slides along one axis. The dragon and the tiger keep their height and move
    // across, while the bird and the tortoise are already at the middle x and move only up or
    // down.
    const bool sideways = node->getTag() == DRAGON || node->getTag() == TIGER;
    const engine::Point target = sideways ? engine::Point(KwDisplayHelper::shared()->convertPositionX(kCentre.x, 240),
                                                          node->getPositionY())
                                          : engine::Point(node->getPositionX(), kCentre.y);
    node->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.7f, target),
        engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwGodAnimalPopup::MoveToCenterEnd))));
}

void KwGodAnimalPopup::MoveToCenterEnd(engine::Node* node)
{
    if (engine::Node* picture = node->getChildByTag(PICTURE_TAG)) picture->runAction(pulse());
    if (engine::Node* figure = node->getChildByTag(FIGURE_TAG)) {
        // The resting place is read once and the moves are absolute, so the figure swings between
        // 5 above and 5 below it without drifting.
        const engine::Point at = figure->getPosition();
        figure->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveTo::create(0.5f, engine::Point(at.x, at.y + 5)),
                                     engine::MoveTo::create(0.5f, engine::Point(at.x, at.y - 5)))));
    }
    // The pulse and the swing run for two seconds before the burst. From the server's answer to
    // closing, the stages take 0.7 + 2 + 1.3 = 4 seconds.
    scheduleOnce(KW_SCHEDULE_SELECTOR(KwGodAnimalPopup::DelayUseBuf), 2.0f);
}

void KwGodAnimalPopup::DelayUseBuf(float) { useBuffAniStart(); }

void KwGodAnimalPopup::useBuffAniStart()
{
    engine::Node* button = getChildByTag(_chosen);
    const Beast* beast = beastOf(_chosen);
    if (!button || !beast) return;
    engine::Node* picture = button->getChildByTag(PICTURE_TAG);
    engine::Node* figure = button->getChildByTag(FIGURE_TAG);
    // The endless pulse has to stop, or it would keep changing the opacity during the fade-out
    // below.
    if (picture) picture->stopAllActions();
    if (engine::Node* name = button->getChildByTag(NAME_TAG)) name->setVisible(false);
    const engine::Point centre(button->getContentSize().width / 2, button->getContentSize().height / 2);
    engine::Sprite* burstPicture = engine::Sprite::createWithSpriteFrameName(beast->picture);
    burstPicture->setPosition(centre);
    button->addChild(burstPicture, 0, 0);
    // A copy of the picture grows to ten times its size while the original shrinks from ten to
    // nothing, both fading over 0.8 seconds.
    burstPicture->runAction(engine::Spawn::create(engine::FadeOut::create(0.8f), engine::ScaleTo::create(0.8f, 10)));
    if (picture) {
        picture->setScale(10);
        picture->runAction(engine::Spawn::create(engine::FadeOut::create(0.8f), engine::ScaleTo::create(0.8f, 0)));
    }
    engine::Sprite* burstFigure = engine::Sprite::createWithSpriteFrameName(beast->figure);
    burstFigure->setPosition(centre);
    button->addChild(burstFigure, 0, 0);
    // The figure's copy waits half a second, then fades for 0.8 while growing for 0.3. A spawn
    // lasts as long as its longest part, so the callback comes after 1.3 seconds, when the
    // picture's burst is already over.
    burstFigure->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::Spawn::create(engine::FadeOut::create(0.8f), engine::ScaleTo::create(0.3f, 10)),
        engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwGodAnimalPopup::useBuffAniEnd))));
    if (figure) {
        // The swinging stops before the original figure fades, at the moment its copy begins to
        // grow.
        figure->stopAllActions();
        figure->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeOut::create(0.3f)));
    }
}

// Closing hangs on the figure's copy because its sequence is the last to finish.
void KwGodAnimalPopup::useBuffAniEnd(engine::Node*) { closePopup(); }

void KwGodAnimalPopup::closePopup()
{
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}
