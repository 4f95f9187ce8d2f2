// The builders of the game's standard display nodes: the cards of generals, equipment, items,
// currency and buildings, the skill lines of a general, the small value pictures (totals,
// attributes, exploit, level, gold, silver, experience, souls, awards, training chances), the
// common row of currency and points bars of a window, the action buttons over a visited city,
// the marquee line of one broadcast and the card of a daily task's reward. Every screen shows
// its content through them instead of laying cards out itself.
//
// A static class: each builder reads the local player (KwPlayer::shared()) and the static
// tables, creates new autoreleased nodes and returns the root; the caller adds it to its own
// layer. Cards mark their parts with fixed child tags (the TAG_ values) so that screens can
// reach them. A record the tables or the player lack never crashes a builder: a general card
// of an unknown general draws the empty card, names read "**文字缺失**", and pictures of
// unknown records stand in empty.
#pragma once

#include <string>
#include <utility>

#include "Geometry.h"
#include "Selectors.h"
#include "data/KwDataTypes.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Sprite;
class LabelBMFont;
}
struct KwBroadcast;
struct KwGeneral;
class KwDailyTaskAttributes;
class KwGeneralAttributes;
class KwPopup;
class KwWindow;
class VxTouchableSpriteWithAnimation;
struct KwServerItem;

// The state of one skill line of a general.
enum GENERAL_SKILL_BAR_STATUS {
    GENERAL_SKILL_BAR_STATUS_NORMAL = 0,             // a normal skill that is active
    GENERAL_SKILL_BAR_STATUS_INACTIVE = 1,           // a normal skill that is not (grey)
    GENERAL_SKILL_BAR_STATUS_HIGHLIGHT = 2,          // a normal skill, highlighted
    GENERAL_SKILL_BAR_STATUS_RANDOM = 3,             // the random skill
    GENERAL_SKILL_BAR_STATUS_LEAD = 4,               // the lead skill
    GENERAL_SKILL_BAR_STATUS_LEAD_HIGHLIGHT = 5,     // the lead skill, highlighted
};

class KwUIFactory {
public:
    KwUIFactory() = delete;

    // Child tags of the cards.
    enum {
        TAG_FRAME = 701,
        TAG_AVATAR = 702,
        TAG_BACKGROUND = 703,
        TAG_GEM = 704,
        TAG_LEVEL_BADGE = 705,
        TAG_ATTACK_ICON = 706,
        TAG_DEFENCE_ICON = 707,
        TAG_STAR = 708,
        TAG_ATTACK_VALUE = 709,
        TAG_DEFENCE_VALUE = 710,
        TAG_NATION_OVERLAY = 711,
        TAG_NAME = 999,
        TAG_BIG_ATTACK_VALUE = -998,
        TAG_BIG_DEFENCE_VALUE = -999,
    };

    // A sprite of the frame, centred on the point.
    static engine::Sprite* makeSprite(const char* frame, float x, float y);
    // The mark picture of a general's quality (1 to 4); null for the others.
    static const char* qualityMarkName(unsigned quality);

    // The cover of a reinforcement tab's grid when the card is at its highest level: a dimmed
    // mask over the grid and the text of the id in yellow on it.
    static void addMaxLevelCover(engine::Node* tab, unsigned textID);

    // The close button at a popup's edge: "btn_close.png", "btn_close_down.png" while the finger
    // is down, placed by its lower-left corner, over a touch area of the size.
    static VxTouchableSpriteWithAnimation* makeEdgeCloseButton(int priority, engine::Object* target,
                                                               engine::SelMenuHandler selector,
                                                               const engine::Size& touchSize = engine::Size(38, 60));
    // The same button added to the popup or window 34 points in from the screen's right edge and
    // 240 up, whatever its wide-screen correction; the popup or window is its target.
    static VxTouchableSpriteWithAnimation* addRightEdgeCloseButton(KwPopup* popup, int priority,
                                                                   engine::SelMenuHandler selector, int zOrder,
                                                                   const engine::Size& touchSize = engine::Size(38, 60));
    static VxTouchableSpriteWithAnimation* addRightEdgeCloseButton(KwWindow* window, int priority,
                                                                   engine::SelMenuHandler selector, int zOrder,
                                                                   const engine::Size& touchSize = engine::Size(38, 60));

    // ---- the server list (KwUIFactoryServers.cpp)
    // The status flag of a server: normal, hot, new or maintenance; null for another status.
    static engine::Sprite* makeServerStatusFlag(const KwServerItem* item);
    // The server's plate: "FWQ_btn_name.png" with the name (Arial 14) and the status flag.
    static engine::Sprite* makeServerItem(const KwServerItem* item);

    // ---- generals (KwUIFactoryGenerals.cpp)
    // The normal card (123 x 91 at an origin scale of 1.5), tagged with the general id. A general
    // id means an owned general (its type comes from the player); else the type id is shown.
    // showStats adds the level and the totals of an owned general; baseStats shows the static
    // base attack and defence instead. The last flag is not used.
    static engine::Sprite* makeGeneralCardNormal(unsigned generalID, bool showStats, unsigned typeID, bool showName,
                                                 bool baseStats, bool unused);
    static engine::Sprite* makeGeneralCardNormal(unsigned generalID, bool showStats, unsigned typeID, bool showName);
    // The tiny card of an owned general (or of a type id when general is null); the node is as
    // large as its frame. grey tints every part.
    static engine::Node* makeGeneralTinyCardNode(KwGeneralAttributes* general, unsigned typeID, bool showName,
                                                 bool showLevel, bool grey);
    // The big card of an owned general, tagged with its id: avatar, name, level band, experience
    // bar and totals; baseStats shows the static base values on a red background without the
    // level and experience.
    static engine::Node* makeGeneralBigCardNode(unsigned generalID, bool baseStats);
    // One skill line of a general's information window.
    static engine::Node* makeGeneralSkillBar(KwGeneralAttributes* general, unsigned skillID,
                                             GENERAL_SKILL_BAR_STATUS status, bool withText);
    // A skill line from given texts.
    static engine::Node* makeGeneralSkillStyleInfo(const char* title, const char* text);
    // An outlined name: four dark copies of the text around a light one.
    static engine::Node* getGeneralName(const char* text, int size);
    static engine::Color3B getSkillColor(GENERAL_SKILL_BAR_STATUS status);

    // ---- equipment, items, currency and buildings (KwUIFactoryEquipment.cpp)
    // In the equipment builders a type id of 0 means the type of the owned piece.
    static engine::Node* makeEquipmentCardNormal(unsigned equipmentID, EQUIPMENT_TYPE type, bool showStats,
                                                 unsigned typeID, bool showName);
    static engine::Node* makeEquipmentLittleCard(unsigned equipmentID, EQUIPMENT_TYPE type, unsigned typeID,
                                                 bool showLevel, bool showName, bool grey);
    // The big card of an owned piece; the general (0 for none) is the wearer whose skills
    // raise the value shown.
    static engine::Node* makeEquipmentBigCardNode(unsigned equipmentID, EQUIPMENT_TYPE type, unsigned generalID);
    static engine::Node* makeItemCardNormal(unsigned itemTypeID, bool showName);
    static engine::Node* makeItemTinyCardNode(unsigned itemTypeID, bool showName, bool grey);
    // Kind 2 is gold, any other kind silver.
    static engine::Node* makeSilverAndGoldCardNormalByValue(unsigned kind, unsigned amount);
    static engine::Node* makeInvadeCardNormal();
    static engine::Node* makeBuildingBigCardNode(unsigned buildingID);

    // ---- value pictures, bars and buttons (KwUIFactoryValues.cpp)
    static engine::Sprite* makeExploitByValue(int value);
    static engine::Sprite* makeLevelByValue(int value);
    static engine::Sprite* makeGoldByValue(int value, bool withSign);
    static engine::Sprite* makeSilverByValue(int value);
    static engine::Sprite* makeExpByValue(int value);
    static engine::Sprite* makeSoulBarByValue(SOUL_TYPE type, unsigned count);
    static engine::Sprite* makePracticeChanceIcon(unsigned chanceID);
    // A total with an arrow and the size of the change when the change is not 0.
    static engine::Sprite* makeTotalAtkByValue(int value, int change);
    static engine::Sprite* makeTotalDefByValue(int value, int change);
    static engine::Sprite* makeGeneralAttributeByValue(PRACTICE_TYPE kind, int value, int bonus, bool percent);
    // One award of the training: the card or picture of the kind (CARD_TYPE) scaled to 30
    // points wide, with the amount.
    static engine::Sprite* makeAwardIconByValueAndItem(unsigned kind, unsigned typeID, int amount);
    static engine::Sprite* makePracticeAwardIcon(unsigned awardID);
    // Adds the silver, gold, PVE-point and PVP-point bars to the window, all at the priority.
    static void makeCommonStatusBar(int priority, KwWindow* window);
    // The player's total attack and defence, read once.
    static engine::Node* makeAtkAndDefBar();
    // The action buttons shown over a target in a visited city.
    static engine::Node* makeTaoFaBtn();
    static engine::Node* makeRobBtn();

    // ---- the marquee line (KwUIFactoryBroadcast.cpp)
    // The icon and text of one broadcast; the record is only read.
    static engine::Node* makeBroadCastLblNode(const KwBroadcast* broadcast);

    // ---- the daily task's reward (KwUIFactory.cpp)
    // The card of the task's card reward with its amount: of the general, weapon, armour and
    // item rewards the last one the task pays; (null, 0) when it pays no card.
    static std::pair<engine::Node*, unsigned> makeDailyTaskCardRewards(const KwDailyTaskAttributes* task);

    // --- canned animations (KwUIFactoryAnimations.cpp)
    // Adds the yellow flash and four beams to the card and runs them; a second call adds a
    // second set.
    static void makeCardLvUpAnimation(engine::Node* card);
    // Adds the four tower-cleared sweeps to the node and runs them.
    static void makeTowerFinishAnimation(engine::Node* node);
    // The card-reveal flip (not run): four half turns, each followed by a call of the
    // popup's face switch with the card, a last turn, then the card shrinks to the target.
    static engine::FiniteTimeAction* makeBigCardOrbitAnimation(const engine::Point& target, engine::Object* popup,
                                                               engine::SelCallFuncN faceSwitch);
    // The light pillar of a newborn walker, already running; it removes itself at the end.
    static engine::Sprite* makeLightBeam();
    // The action (not run) of the index-th line of a list of tips: the lines appear one after
    // another, 1.25 s apart, the first after the delay.
    static engine::FiniteTimeAction* makeTipsActionWithNodeIndexAndDelayTime(float delay, unsigned index);
    // Removes a node (any other object or null: nothing) from its parent with clean-up.
    static void setAutoRemoveOnActionEnd(engine::Object* node);

private:
    // A sprite of a frame name; a null name gives an empty sprite.
    static engine::Sprite* _sprite(const char* frame);
    static engine::Sprite* _sprite(const std::string& frame) { return _sprite(frame.c_str()); }
    static engine::LabelBMFont* _label(const std::string& text, const char* font);
    // A rectangle of an avatar picture: size points wide and high, whose top-left corner lies at
    // topLeft from the top-left of the untrimmed picture. The fallback frame stands in when the
    // avatar's frame is not loaded.
    static engine::Sprite* _avatarWindow(const char* frame, const char* fallback, const engine::Size& size,
                                         const engine::Point& topLeft);
    // The star pictures of a general from the top down (or its moon at star 6).
    static void _addGeneralStars(engine::Node* card, const KwGeneral* general, float x, float topY, float step,
                                 float scale, int z, int tag);
    // The level band (1 to 5) of a card level.
    static unsigned _levelBand(unsigned level);
    // The level badge picture of a band.
    static const char* _levelBadgeName(unsigned band);
    // Experience needed at a card level, measured against the step before the last at maxLevel.
    static unsigned _expNeed(unsigned level, unsigned maxLevel);
    // The clipped experience bar of a big card.
    static engine::Node* _expBar(unsigned band, unsigned exp, unsigned need, float height);
    // Tints every child of the node grey.
    static void _tintChildrenGrey(engine::Node* node);
    // The name of a text id of the text table.
    static const char* _text(unsigned id);
    static engine::Node* _cityActionButton(const char* ring, const char* icon);
    // The right-edge close button added to a parent that moves its children by the wide-screen
    // correction as they are added (corrected) or not.
    static VxTouchableSpriteWithAnimation* _addRightEdgeCloseButton(engine::Node* parent, bool corrected, int priority,
                                                                    engine::SelMenuHandler selector, int zOrder,
                                                                    const engine::Size& touchSize);
};
