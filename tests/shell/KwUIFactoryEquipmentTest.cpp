/*
 * Checks the equipment, item, currency, invasion and building cards that KwUIFactory makes. The
 * equipment tests put pieces into the shared player with addWeapon() and addArmor(), then ask the
 * factory for a card by equipment id, or by type id when the id is 0. The finished tree is read
 * back by tag, by frame name or by label text. A piece has to be in the player before its card is
 * made, because the card's values are taken from that record while it is built.
 */
#include <string>
#include <vector>

#include "KwUIFactoryFixture.h"
#include "VxClippingNode.h"
#include "data/KwGeneralAttributes.h"

using engine::Color3B;
using engine::Node;
using engine::Point;
using kwtest::UIFactoryTest;

namespace {

using EquipmentCardTest = UIFactoryTest;

// Looks through the direct children only and returns the first clipping node, or null when there
// is none, so the callers assert before they use it. On the big equipment card it finds the
// experience bar, on the building card the picture.
VxClippingNode* clipOf(Node* card)
{
    for (Node* child : card->getChildren()) {
        if (auto* clip = dynamic_cast<VxClippingNode*>(child)) return clip;
    }
    return nullptr;
}

TEST_F(EquipmentCardTest, NormalCardShowsTheValueOfItsKindAndDashesForTheOther)
{
    // Growth counts from level 1, so a piece of level n has grown n - 1 times: level 5 gives 30 +
    // 12 = 42 and level 3 gives 20 + 4 = 24.
    addWeapon(31, 300101, 5); // 30 + 4 x 3
    addArmor(41, 310101, 3);  // 20 + 2 x 2
    const struct {
        // The owned rows leave typeID at 0, so their type can only come from the player's record;
        // the rows with id 0 name the type themselves.
        unsigned equipmentID;
        EQUIPMENT_TYPE type;
        unsigned typeID;
        const char* level;
        const char* attack;
        const char* defence;
        const char* gem;
        std::size_t stars;
    } cases[] = {
        {31, EQUIPMENT_TYPE_WEAPON, 0, "5", "42", "--", "KP_icon_baoshi_red.png", 1},
        {41, EQUIPMENT_TYPE_ARMOR, 0, "3", "--", "24", "KP_icon_baoshi_blue.png", 1},
        // No piece: level 1 and the values of level 1 of the type.
        {0, EQUIPMENT_TYPE_WEAPON, 300201, "1", "60", "--", "KP_icon_baoshi_red.png", 2},
        {0, EQUIPMENT_TYPE_ARMOR, 310401, "1", "--", "140", "KP_icon_baoshi_blue.png", 4},
    };
    for (const auto& c : cases) {
        // The std::string in the middle makes this a string concatenation; two char pointers could
        // not be added.
        SCOPED_TRACE(c.attack + std::string("/") + c.defence);
        Node* card = KwUIFactory::makeEquipmentCardNormal(c.equipmentID, c.type, true, c.typeID, true);
        EXPECT_EQ(static_cast<int>(c.equipmentID), card->getTag());
        EXPECT_EQ(c.attack, textOf(card->getChildByTag(KwUIFactory::TAG_ATTACK_VALUE)));
        EXPECT_EQ(c.defence, textOf(card->getChildByTag(KwUIFactory::TAG_DEFENCE_VALUE)));
        // The level is looked up by its text. That is unambiguous here, since in each row the
        // level differs from both values.
        EXPECT_NE(nullptr, labelWithText(card, c.level));
        EXPECT_EQ(c.gem, frameOf(card->getChildByTag(KwUIFactory::TAG_GEM)));
        EXPECT_EQ(c.stars, tagged(card, KwUIFactory::TAG_STAR).size());
        // Silver and blue hold for pieces of one, two and four stars alike, so these colours do
        // not follow the star as those of the general cards do.
        EXPECT_EQ("KP_zhongpaikuang_silver.png", frameOf(card->getChildByTag(KwUIFactory::TAG_FRAME)));
        EXPECT_EQ("KP_bg_wujiangzhongpai_blue.png", frameOf(card->getChildByTag(KwUIFactory::TAG_BACKGROUND)));
        EXPECT_EQ(Point(-27, -34.5f), card->getChildByTag(KwUIFactory::TAG_ATTACK_VALUE)->getPosition());
        EXPECT_EQ(Point(13, -34.5f), card->getChildByTag(KwUIFactory::TAG_DEFENCE_VALUE)->getPosition());
        EXPECT_EQ(Point(0, -50), card->getChildByTag(KwUIFactory::TAG_NAME)->getPosition());
    }
    // A weapon of fractional growth shows the value truncated.
    addWeapon(32, 300201, 2); // 60 + 5.5
    // The sum is 65.5, and rounding would show 66. The type id is 0 again, and the last argument,
    // now false, leaves out the name.
    Node* card = KwUIFactory::makeEquipmentCardNormal(32, EQUIPMENT_TYPE_WEAPON, true, 0, false);
    EXPECT_EQ("65", textOf(card->getChildByTag(KwUIFactory::TAG_ATTACK_VALUE)));
    EXPECT_EQ(nullptr, card->getChildByTag(KwUIFactory::TAG_NAME));
    // Without stats: no level and no values.
    Node* bare = KwUIFactory::makeEquipmentCardNormal(32, EQUIPMENT_TYPE_WEAPON, false, 0, true);
    // The third argument removes the badge and the values together, while the name stays because
    // the last argument asks for it.
    EXPECT_EQ(nullptr, bare->getChildByTag(KwUIFactory::TAG_LEVEL_BADGE));
    EXPECT_EQ(nullptr, bare->getChildByTag(KwUIFactory::TAG_ATTACK_VALUE));
    EXPECT_EQ("铁枪", textOf(bare->getChildByTag(KwUIFactory::TAG_NAME)));
}

TEST_F(EquipmentCardTest, LittleCardEmptySlotNameScaleLevelAndGrey)
{
    const struct {
        EQUIPMENT_TYPE type;
        const char* picture;
    } slots[] = {{EQUIPMENT_TYPE_WEAPON, "KP_icon_xiaozhuangbeika_weapon.png"},
                 {EQUIPMENT_TYPE_ARMOR, "KP_icon_xiaozhuangbeika_armor.png"}};
    for (const auto& s : slots) {
        // With neither an id nor a type the slot is empty: all three flags are on, yet no level
        // badge and no background picture join the two pictures.
        Node* empty = KwUIFactory::makeEquipmentLittleCard(0, s.type, 0, true, true, true);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        EXPECT_EQ((std::vector<std::string>{s.picture, "KP_icon_xiaopaikuang_silver.png"}), frames(empty));
    }

    // The name is drawn at 0.8 when shorter than 5 bytes: one Chinese character.
    const struct {
        unsigned typeID;
        EQUIPMENT_TYPE type;
        const char* name;
        // The limit counts UTF-8 bytes, not characters: "甲" takes 3 bytes and gets 0.8, while "木剑"
        // takes 6 and gets 0.7.
        float scale;
    } names[] = {
        {310201, EQUIPMENT_TYPE_ARMOR, "甲", 0.8f},
        {300101, EQUIPMENT_TYPE_WEAPON, "木剑", 0.7f},
        {290199, EQUIPMENT_TYPE_WEAPON, "**文字缺失**", 0.7f}, // a type the tables lack
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        // The name appears although the fourth argument is off; the fifth is the one that is on.
        Node* card = KwUIFactory::makeEquipmentLittleCard(0, n.type, n.typeID, false, true, false);
        Node* name = labelWithText(card, n.name);
        ASSERT_NE(nullptr, name);
        EXPECT_FLOAT_EQ(n.scale, name->getScale());
        EXPECT_EQ(Point(0, -25), name->getPosition());
        EXPECT_FLOAT_EQ(0, card->getContentSize().width);
    }

    addArmor(41, 310201, 17);
    for (bool grey : {false, true}) {
        Node* owned = KwUIFactory::makeEquipmentLittleCard(41, EQUIPMENT_TYPE_ARMOR, 0, true, true, grey);
        std::vector<std::string> pictures = frames(owned);
        // The pictures come in child order: the background, then the piece, then the frame.
        EXPECT_EQ("KP_bg_zhuangbeixiaopai.png", pictures.front());
        EXPECT_EQ("equip_pijia.png", pictures[1]);
        EXPECT_EQ("KP_icon_xiaopaikuang_silver.png", pictures[2]);
        ASSERT_NE(nullptr, labelWithText(owned, "17"));
        EXPECT_EQ(Point(2, 20), labelWithText(owned, "17")->getPosition());
        EXPECT_EQ(Point(-13, 20), childWithFrame(owned, "main_icon_level.png")->getPosition());
        // The loop takes in labels as well as pictures, so a part that is added to the card
        // without the tint fails here.
        for (Node* child : owned->getChildren()) {
            EXPECT_EQ(grey ? Color3B(128, 128, 128) : Color3B(255, 255, 255), child->getColor());
        }
    }
}

TEST_F(EquipmentCardTest, BigCardValueCountsTheWearersSkillAndDashesTheOtherKind)
{
    addWeapon(31, 300101, 3);
    KwGeneralAttributes* wearer = addGeneral(7, 200014);
    wearer->weaponID = 31;
    wearer->randomSkillTypeID = 420001; // raises the weapon it wears
    // The player is asked for the raised value, so the test keeps up with the skill's figures in
    // the tables.
    unsigned raised = player->getWeaponAttack(31, wearer);
    // Guards the test itself: if the skill changed nothing, the card would show the same number
    // with and without a wearer and the checks below would prove nothing.
    ASSERT_NE(raised, player->getWeaponAttack(31, nullptr));

    Node* card = KwUIFactory::makeEquipmentBigCardNode(31, EQUIPMENT_TYPE_WEAPON, 7);
    EXPECT_EQ(31, card->getTag());
    EXPECT_EQ(std::to_string(raised), textOf(card->getChildByTag(KwUIFactory::TAG_BIG_ATTACK_VALUE)));
    EXPECT_EQ("--", textOf(card->getChildByTag(KwUIFactory::TAG_BIG_DEFENCE_VALUE)));
    EXPECT_EQ(Point(-20, -71), card->getChildByTag(KwUIFactory::TAG_BIG_ATTACK_VALUE)->getPosition());
    EXPECT_EQ(Point(0, -2), card->getChildByTag(KwUIFactory::TAG_FRAME)->getPosition());
    EXPECT_EQ("KP_icon_dapaikuang_silver.png", frameOf(card->getChildByTag(KwUIFactory::TAG_FRAME)));
    EXPECT_EQ(Point(-51, 70), childWithFrame(card, "KP_icon_bing.png")->getPosition());
    EXPECT_FLOAT_EQ(0.8f, card->getChildByTag(KwUIFactory::TAG_NAME)->getScale()); // "木剑": 6 bytes
    // The last argument names the wearer. With 0 the plain value is shown, even though general 7
    // still has weapon 31 in its record.
    Node* noWearer = KwUIFactory::makeEquipmentBigCardNode(31, EQUIPMENT_TYPE_WEAPON, 0);
    EXPECT_EQ(std::to_string(player->getWeaponAttack(31, nullptr)),
              textOf(noWearer->getChildByTag(KwUIFactory::TAG_BIG_ATTACK_VALUE)));

    addArmor(41, 310201, 2);
    Node* armour = KwUIFactory::makeEquipmentBigCardNode(41, EQUIPMENT_TYPE_ARMOR, 0);
    EXPECT_EQ("--", textOf(armour->getChildByTag(KwUIFactory::TAG_BIG_ATTACK_VALUE)));
    EXPECT_EQ("49", textOf(armour->getChildByTag(KwUIFactory::TAG_BIG_DEFENCE_VALUE))); // 45 + 4
    EXPECT_EQ(1, countFrame(armour, "KP_icon_jia.png"));
    EXPECT_FLOAT_EQ(1, armour->getChildByTag(KwUIFactory::TAG_NAME)->getScale()); // "甲": 3 bytes
    // Stars of the big card run down from 52, 18 apart.
    std::vector<Node*> stars = tagged(armour, KwUIFactory::TAG_STAR);
    ASSERT_EQ(2u, stars.size());
    EXPECT_EQ(Point(47, 52), stars[0]->getPosition());
    EXPECT_EQ(Point(47, 34), stars[1]->getPosition());
}

TEST_F(EquipmentCardTest, BigCardExperienceBarAtTheTopLevelAndForAPieceNotOwned)
{
    const struct {
        unsigned equipmentID;
        // The expected steps equal 50 times the level squared: level 15 needs 50 x 225 = 11250.
        // Level 60 is measured by the step of level 59, 50 x 3481 = 174050.
        unsigned level, exp;
        const char* text;
        // The width is 15 plus the whole part of 93 x exp / step. 93 x 87000 / 174050 is 46.49 and
        // 93 x 3600 / 11250 is 29.76, hence 46 and 29.
        float width;
        const char* badge;
    } cases[] = {
        {31, 60, 87000, "87000/174050", 15 + 46, "KP_bar_jibie_05.png"}, // the step before the last
        {31, 15, 3600, "3600/11250", 15 + 29, "KP_bar_jibie_02.png"},
        // Not owned: level 0 reads the first step instead of the one before the table.
        {99, 0, 0, "0/50", 15, "KP_bar_jibie_01.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Weapon 31 is added in the last round too, where the card asks for 99, so that card is
        // built with another weapon present in the player.
        addWeapon(31, 300101, c.level, c.exp);
        Node* card = KwUIFactory::makeEquipmentBigCardNode(c.equipmentID, EQUIPMENT_TYPE_WEAPON, 0);
        EXPECT_NE(nullptr, labelWithText(card, c.text));
        EXPECT_EQ(c.badge, frameOf(card->getChildByTag(KwUIFactory::TAG_LEVEL_BADGE)));
        VxClippingNode* clip = clipOf(card);
        ASSERT_NE(nullptr, clip);
        EXPECT_FLOAT_EQ(c.width, clip->getContentSize().width);
        EXPECT_FLOAT_EQ(11, clip->getContentSize().height);
        EXPECT_EQ(Point(-50, -82), clip->getPosition());
        // Storing id 31 again would only replace the pointer in the map, so the piece is freed
        // here. Emptying the map afterwards leaves no dangling pointer in the player for the next
        // round or for TearDown.
        delete player->weapons[31];
        player->weapons.clear();
    }
}

using ItemCardTest = UIFactoryTest;

TEST_F(ItemCardTest, NormalItemAndCurrencyCards)
{
    Node* item = KwUIFactory::makeItemCardNormal(516001, true);
    EXPECT_EQ("KP_zhongpaikuang_blue.png", frameOf(item->getChildByTag(KwUIFactory::TAG_FRAME)));
    EXPECT_EQ(3, item->getChildByTag(KwUIFactory::TAG_FRAME)->getZOrder());
    EXPECT_EQ("item_shengxingdan.png", frameOf(item->getChildByTag(KwUIFactory::TAG_AVATAR)));
    EXPECT_EQ("KP_bg_wujiangzhongpai_purple.png", frameOf(item->getChildByTag(KwUIFactory::TAG_BACKGROUND)));
    EXPECT_EQ(Point(-34, 34), item->getChildByTag(KwUIFactory::TAG_GEM)->getPosition());
    EXPECT_EQ("升星丹", textOf(item->getChildByTag(KwUIFactory::TAG_NAME)));
    EXPECT_EQ(Point(0, -51), item->getChildByTag(KwUIFactory::TAG_NAME)->getPosition());
    std::vector<Node*> stars = tagged(item, KwUIFactory::TAG_STAR);
    // Four stars must exist before the one at index 3 is read.
    ASSERT_EQ(4u, stars.size());
    EXPECT_EQ(Point(32, -10), stars[3]->getPosition());
    EXPECT_EQ(nullptr, KwUIFactory::makeItemCardNormal(516001, false)->getChildByTag(KwUIFactory::TAG_NAME));

    const struct {
        // Kinds 1 and 0 both give silver, and 2 gives gold. The amount 3000000000 is above
        // 2147483647, the largest signed 32-bit value, so a caption formatted as signed would come
        // out wrong.
        unsigned kind, amount;
        const char* picture;
        const char* caption;
    } money[] = {
        {2, 7200, "item_yuanbao.png", "7200元宝"},
        {1, 500, "item_yinbi.png", "500银币"},
        {0, 3000000000u, "item_yinbi.png", "3000000000银币"},
    };
    for (const auto& m : money) {
        SCOPED_TRACE(m.caption);
        Node* card = KwUIFactory::makeSilverAndGoldCardNormalByValue(m.kind, m.amount);
        EXPECT_EQ(m.picture, frameOf(card->getChildByTag(KwUIFactory::TAG_AVATAR)));
        EXPECT_EQ(m.caption, textOf(card->getChildByTag(KwUIFactory::TAG_NAME)));
        // Currency has no star rating, unlike the item above with its four.
        EXPECT_TRUE(tagged(card, KwUIFactory::TAG_STAR).empty());
    }
}

TEST_F(ItemCardTest, TinyItemInvasionAndBuildingCards)
{
    for (bool grey : {false, true}) {
        // The frame list below is the same for both values of grey: the flag changes the tint and
        // swaps no picture.
        Node* tiny = KwUIFactory::makeItemTinyCardNode(503001, true, grey);
        EXPECT_EQ((std::vector<std::string>{"KP_bg_wupinxiaopai.png", "item_jingyandan.png",
                                            "KP_icon_xiaopaikuang_blue.png"}),
                  frames(tiny));
        ASSERT_NE(nullptr, labelWithText(tiny, "经验丹"));
        EXPECT_FLOAT_EQ(0.8f, labelWithText(tiny, "经验丹")->getScale());
        for (Node* child : tiny->getChildren()) {
            EXPECT_EQ(grey ? Color3B(128, 128, 128) : Color3B(255, 255, 255), child->getColor());
        }
    }
    EXPECT_EQ((std::vector<std::string>{"KP_icon_pocheng.png"}), frames(KwUIFactory::makeInvadeCardNormal()));

    Node* building = KwUIFactory::makeBuildingBigCardNode(800102);
    // A building card carries its type id as the tag, where equipment cards carry the id of the
    // piece.
    EXPECT_EQ(800102, building->getTag());
    EXPECT_EQ("KP_icon_dapaikuang_green.png", frameOf(building->getChildByTag(KwUIFactory::TAG_FRAME)));
    EXPECT_EQ("KP_bg_wujiangdaka_green.png", frameOf(building->getChildByTag(KwUIFactory::TAG_BACKGROUND)));
    VxClippingNode* clip = clipOf(building);
    ASSERT_NE(nullptr, clip);
    EXPECT_FLOAT_EQ(110, clip->getContentSize().width);
    // The building's picture is a child of the clipping node and not of the card, so it has to be
    // read through the clip; its position is relative to the clip as well.
    ASSERT_EQ(1u, clip->getChildrenCount());
    EXPECT_EQ("ZC_building_8001_02_01.png", frameOf(clip->getChildren()[0]));
    EXPECT_EQ(Point(-8, 17), clip->getChildren()[0]->getPosition());
}

} // namespace
