// One line of the HUD's marquee: the icon of a broadcast and its text, which is the record's own
// text, one of the stock system lines, or a template filled with the sender's nickname and the
// name of a general or a piece of equipment.
#include "shell/KwUIFactory.h"

#include "LabelTTF.h"
#include "Random.h"
#include "Sprite.h"
#include "data/KwBroadcast.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"

using engine::Node;
using engine::Point;
using engine::Sprite;

namespace {

const unsigned SYSTEM_LINES[] = {10040101, 10040102, 10040103, 10040104, 10040105};
const char* const MISSING_TEXT = "**文字缺失**";

enum NameTable { NO_NAME, GENERAL_NAME, EQUIPMENT_NAME };

// The template of a game event, the table that names "@2" and the icon that replaces the one of
// the card kind (null to keep it).
struct EventLine {
    unsigned textID;
    NameTable names;
    const char* icon;
};

EventLine eventLine(int type)
{
    switch (type) {
    case 1: return {10040109, GENERAL_NAME, "GB_icon_wujiang.png"};
    case 2: return {10040106, GENERAL_NAME, nullptr};
    case 3: return {10040107, EQUIPMENT_NAME, nullptr};
    case 4: return {10040108, EQUIPMENT_NAME, nullptr};
    case 5: return {10040110, EQUIPMENT_NAME, "GB_icon_wuqi.png"};
    case 6: return {10040111, EQUIPMENT_NAME, "GB_icon_fangju.png"};
    case 7: return {10040106, GENERAL_NAME, nullptr};
    default: return {0, NO_NAME, nullptr};
    }
}

const char* cardKindIcon(unsigned cardType)
{
    switch (cardType) {
    case 0: return "GB_icon_wujiang.png";
    case 1: return "GB_icon_wuqi.png";
    case 2: return "GB_icon_fangju.png";
    default: return "GB_icon_laba.png";
    }
}

// The name of the card a line names; the missing-text mark when the table lacks the card or
// its name (the card type id comes from the server).
std::string cardName(NameTable names, unsigned cardTypeID)
{
    KwStaticInfo* tables = KwStaticInfo::shared();
    unsigned nameID = 0;
    if (names == GENERAL_NAME) {
        if (const KwGeneral* general = kwFindRecord(tables->generals(), cardTypeID)) nameID = general->name;
    } else if (names == EQUIPMENT_NAME) {
        if (const KwEquipment* equipment = kwFindRecord(tables->equipments(), cardTypeID)) nameID = equipment->name;
    }
    return nameID ? tables->getTextByID(nameID) : MISSING_TEXT;
}

// The template with every "@1" and "@2" replaced in one pass over the template, so that a
// nickname holding "@2" keeps it as it is.
std::string fillTemplate(const std::string& text, const std::string& first, const std::string& second)
{
    std::string filled;
    filled.reserve(text.size() + first.size() + second.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '@' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            filled += text[i + 1] == '1' ? first : second;
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

} // namespace

Node* KwUIFactory::makeBroadCastLblNode(const KwBroadcast* broadcast)
{
    Node* line = Node::create();
    if (!broadcast) return line;
    const char* iconName = cardKindIcon(broadcast->cardType);
    engine::LabelTTF* label =
        engine::LabelTTF::create("", "Arial", 11, engine::Size(440.5f, 500), engine::TextAlignment::LEFT);

    std::string text;
    if (broadcast->type == 100) {
        unsigned pick = static_cast<unsigned>(engine::Random::shared()->nextInt(0, 4));
        text = _text(SYSTEM_LINES[pick]);
    } else if (broadcast->type == 0) {
        text = broadcast->text;
    } else {
        label->setColor(engine::Color3B(255, 255, 0));
        EventLine event = eventLine(broadcast->type);
        if (event.icon) iconName = event.icon;
        if (event.textID) {
            text = fillTemplate(_text(event.textID), broadcast->sender, cardName(event.names, broadcast->cardTypeID));
        }
    }

    Sprite* icon = _sprite(iconName);
    icon->setAnchorPoint(Point(0, 1));
    icon->setPosition(0, 3);
    label->setAnchorPoint(Point(0, 1));
    label->setPosition(icon->getContentSize().width, 0);
    label->setString(text);
    line->addChild(icon);
    line->addChild(label);
    return line;
}
