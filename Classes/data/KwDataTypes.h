// The small numbered kinds the player model speaks in: card kinds, souls, walkers, mail boxes,
// the lord's avatar animations and the item ids the rules name. (Equipment, tower and
// training kinds come with the static records.)
#pragma once

#include "data/KwStaticRecords.h"

// The kind of a type id that can be a card, a reward or an attachment.
enum CARD_TYPE {
    CARD_TYPE_GENERAL = 0,
    CARD_TYPE_WEAPON = 1,
    CARD_TYPE_ARMOR = 2,
    CARD_TYPE_ITEM = 3,
    CARD_TYPE_CHEST = 9,
    CARD_TYPE_GOLD = 997,
    CARD_TYPE_SILVER = 998,
};

// The kind of a fight the server decided.
enum FIGHT_TYPE {
    FIGHT_TYPE_RAID = 0,
    FIGHT_TYPE_INVADE = 1,
    FIGHT_TYPE_COUNTERATTACK = 3,
    FIGHT_TYPE_REVENGE = 4,
    FIGHT_TYPE_ATTACK_TOWER = 5,
    FIGHT_TYPE_DEFENCE_TOWER = 6,
};

enum SOUL_TYPE {
    SOUL_TYPE_HIGH = 1,
    SOUL_TYPE_MIDDLE = 2,
    SOUL_TYPE_LOW = 3,
};

// City walker kinds.
enum NPC_TYPE {
    NPC_TYPE_MALE_COMMONER = 0,
    NPC_TYPE_FEMALE_COMMONER = 1,
    NPC_TYPE_OLD_MAN = 2,
    NPC_TYPE_OLD_WOMAN = 3,
    NPC_TYPE_LORD = 4,
    NPC_TYPE_COCK = 5,
    NPC_TYPE_CAT = 6,
};

enum MAIL_BOX {
    MAIL_BOX_INBOX = 1,
    MAIL_BOX_OUTBOX = 2,
};

enum PLAYER_AVATAR_ANIMATION {
    PLAYER_AVATAR_ANIMATION_IDLE = 0,
    PLAYER_AVATAR_ANIMATION_CRY = 1,
    PLAYER_AVATAR_ANIMATION_INTO = 2,
    PLAYER_AVATAR_ANIMATION_LEVELUP = 3,
    PLAYER_AVATAR_ANIMATION_LOSE = 4,
};

// Item type ids the rules name.
enum {
    ITEM_WAKE_COIN = 514001,   // the awakening talisman
    ITEM_SOUL_HIGH = 522003,
    ITEM_SOUL_MIDDLE = 522002,
    ITEM_SOUL_LOW = 522001,
    ITEM_TYPE_GIFT_PACK = 17,  // the item kind of a gift pack
};
