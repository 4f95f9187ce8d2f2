// Snapshot readers of the lists about other players: crusade targets, battle reports, the two
// mail boxes, the revenge counters and the foes.
#include "logic/KwLogic.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Log.h"
#include "VxData.h"
#include "data/KwDataTypes.h"
#include "data/KwMail.h"
#include "data/KwMessage.h"
#include "data/KwPlayer.h"
#include "data/KwPlayerRecords.h"
#include "data/KwStaticInfo.h"
#include "logic/KwSnapshotRead.h"

namespace {

// Reports are kept newest (greatest id) first, and no more than this many.
const std::size_t kMaxReports = 15;

// The keys of a mail entry, the required ones first.
enum MailKey {
    MAIL_ID,
    MAIL_TYPE,
    MAIL_SENDER_ID,
    MAIL_SENDER_NAME,
    MAIL_RECEIVER_ID,
    MAIL_RECEIVER_NAME,
    MAIL_TITLE,
    MAIL_TEXT,
    MAIL_TIME,
    MAIL_IS_READ,
    MAIL_IS_RECEIVE_ATTACHMENT,
    MAIL_REQUIRED_KEYS,
    MAIL_ITEM_TYPE_IDS = MAIL_REQUIRED_KEYS,
    MAIL_ITEM_AMOUNTS,
    MAIL_GENERAL_QUALITYS,
    MAIL_KEYS,
};

const std::string_view kMailKeys[MAIL_KEYS] = {
    "id",   "type", "senderID", "senderName", "receiverID",  "receiverName", "title",
    "text", "time", "isRead",   "isReceiveAttachment", "itemTypeIDs", "itemAmounts", "generalQualitys",
};

using MailFields = kwsnap::EntryFields<MAIL_KEYS>;

void readAttachments(KwMail* mail, const MailFields& entry)
{
    const VxData* types = entry[MAIL_ITEM_TYPE_IDS];
    const VxData* amounts = entry[MAIL_ITEM_AMOUNTS];
    const VxData* qualities = entry[MAIL_GENERAL_QUALITYS];
    // Attachments only for the pairs both arrays hold.
    std::size_t pairs = std::min(kwsnap::listSize(types), kwsnap::listSize(amounts));
    for (std::size_t i = 0; i < pairs; ++i) {
        KwAttachment* attachment = new KwAttachment();
        attachment->typeID = kwsnap::number(types->objectAtIndex(i));
        attachment->amount = kwsnap::number(amounts->objectAtIndex(i));
        attachment->cardType = KwStaticInfo::shared()->getCardTypeByTypeID(attachment->typeID);
        if (attachment->cardType == CARD_TYPE_GENERAL && i < kwsnap::listSize(qualities)) {
            attachment->generalQuality = kwsnap::number(qualities->objectAtIndex(i));
        }
        mail->attachments.push_back(attachment);
    }
}

} // namespace

void KwLogic::_syncLootInfo(const VxData& list)
{
    KwPlayer* player = KwPlayer::shared();
    VxFreeVector(&player->taoFaEnemies);
    for (std::size_t i = 0; i < kwsnap::listSize(&list); ++i) {
        const VxData* entry = list.objectAtIndex(i);
        if (!entry || !entry->isDict()) {
            engine::log("snapshot \"lootInfo\" entry %zu: not a dictionary, skipped", i);
            continue;
        }
        if (KwPlayer* target = _loadEnemy(*entry)) player->taoFaEnemies.push_back(target);
    }
}

void KwLogic::_syncMessages(const VxData& list)
{
    KwPlayer* player = KwPlayer::shared();
    for (std::size_t i = 0; i < kwsnap::listSize(&list); ++i) {
        const VxData* entry = list.objectAtIndex(i);
        // Every key of a report is required: one that lacks any is left out, not read as zeros.
        if (!kwsnap::entryHas(entry, "messages", i,
                              {"id", "type", "playerID", "counterattackWins", "time", "isRead", "isProvoked",
                               "textTypeID", "text", "data"}))
            continue;
        // Every screen of reports shows the opponent: a report without one is left out.
        KwPlayer* opponent = _loadEnemy(*entry);
        if (!opponent) continue;
        KwMessage* report = new KwMessage();
        report->opponent = opponent;
        report->id = kwsnap::number(*entry, "id");
        report->type = kwsnap::signedNumber(*entry, "type");
        report->playerID = kwsnap::number(*entry, "playerID");
        report->counterattackWins = kwsnap::number(*entry, "counterattackWins");
        report->time = kwsnap::seconds(*entry, "time");
        report->isNew = kwsnap::number(*entry, "isRead") == 0;
        report->isProvoked = kwsnap::flag(*entry, "isProvoked");
        report->textTypeID = kwsnap::number(*entry, "textTypeID");
        report->text = kwsnap::text(*entry, "text");
        const VxData* data = entry->objectForKey("data");
        if (kwsnap::listSize(data) >= 1) report->data1 = kwsnap::signedNumber(data->objectAtIndex(0));
        if (kwsnap::listSize(data) >= 2) report->data2 = kwsnap::signedNumber(data->objectAtIndex(1));

        if (KwMessage* held = player->findMessageByID(report->id)) {
            // The report already held keeps its type, data, time, player and opponent.
            held->text = report->text;
            held->textTypeID = report->textTypeID;
            held->isNew = report->isNew;
            held->isProvoked = report->isProvoked;
            held->counterattackWins = report->counterattackWins;
            delete report;
        } else {
            player->messages.push_back(report);
        }
    }
    std::stable_sort(player->messages.begin(), player->messages.end(),
                     [](const KwMessage* a, const KwMessage* b) { return a->id > b->id; });
    if (player->messages.size() > kMaxReports) {
        VxFreeVector(player->messages.begin() + kMaxReports, player->messages.end());
        player->messages.resize(kMaxReports);
    }
}

void KwLogic::_syncMails(const VxData& list)
{
    KwPlayer* player = KwPlayer::shared();
    // A full mailbox holds thousands of mails: both boxes are looked up by id, and the new
    // mails of each box go to its front in one move, the last arrival first.
    std::unordered_map<unsigned, KwMail*> held[2];
    std::vector<KwMail*> arrived[2];
    std::vector<KwMail*>* boxes[2] = {&player->outbox, &player->inbox};
    for (int b = 0; b < 2; ++b) {
        // The first of equal ids is the one a search from the front finds.
        for (auto m = boxes[b]->rbegin(); m != boxes[b]->rend(); ++m) held[b][(*m)->id] = *m;
    }
    for (std::size_t i = 0; i < kwsnap::listSize(&list); ++i) {
        const VxData* entry = list.objectAtIndex(i);
        if (!entry || !entry->isDict()) {
            engine::log("snapshot \"mails\" entry %zu: not a dictionary, skipped", i);
            continue;
        }
        const MailFields fields(*entry, kMailKeys);
        if (!fields.hasFirst(MAIL_REQUIRED_KEYS, "mails", i)) continue;
        std::string sender = kwsnap::text(fields[MAIL_SENDER_NAME]);
        std::string receiver = kwsnap::text(fields[MAIL_RECEIVER_NAME]);
        bool sent = sender.empty() || sender == player->nickname;
        bool received = !sent && (receiver.empty() || receiver == player->nickname);
        if (!sent && !received) continue; // between two other players

        KwMail* mail = new KwMail();
        mail->id = kwsnap::number(fields[MAIL_ID]);
        mail->type = kwsnap::number(fields[MAIL_TYPE]);
        mail->otherPartyID = kwsnap::number(fields[sent ? MAIL_RECEIVER_ID : MAIL_SENDER_ID]);
        mail->otherPartyName = sent ? receiver : sender;
        mail->title = kwsnap::text(fields[MAIL_TITLE]);
        mail->text = kwsnap::text(fields[MAIL_TEXT]);
        mail->time = kwsnap::seconds(fields[MAIL_TIME]);
        mail->isRead = kwsnap::number(fields[MAIL_IS_READ]) != 0;
        mail->isReceiveAttachment = kwsnap::number(fields[MAIL_IS_RECEIVE_ATTACHMENT]) != 0;
        readAttachments(mail, fields);

        int box = sent ? 0 : 1;
        auto found = held[box].find(mail->id);
        if (found != held[box].end()) {
            found->second->load(mail);
            delete mail;
        } else {
            held[box][mail->id] = mail;
            arrived[box].push_back(mail);
        }
    }
    for (int b = 0; b < 2; ++b) {
        boxes[b]->insert(boxes[b]->begin(), arrived[b].rbegin(), arrived[b].rend());
    }
}

void KwLogic::_syncRevengeInfo(const VxData& info)
{
    // Sent as an array whose first element holds the counters, or as that dictionary itself.
    const VxData* counters = &info;
    if (info.isArray()) counters = info.count() > 0 ? info.objectAtIndex(0) : nullptr;
    if (!counters || !counters->isDict()) return;
    KwPlayer* player = KwPlayer::shared();
    for (const std::string& key : counters->allKeys()) {
        unsigned enemyID = 0;
        const VxData* entry = counters->objectForKey(key);
        if (!kwsnap::decimalKey(key, enemyID)) {
            engine::log("snapshot \"enemiesRevengeInfo\" key \"%s\": no player id, skipped", key.c_str());
            continue;
        }
        if (!entry || !entry->isDict() || !entry->objectForKey("winTimes") || !entry->objectForKey("goldTimes")) {
            engine::log("snapshot \"enemiesRevengeInfo\" key \"%s\": no \"winTimes\" or \"goldTimes\", skipped",
                        key.c_str());
            continue;
        }
        KwEnemyFightInfo*& record = player->enemiesRevengeInfo[enemyID];
        if (!record) record = new KwEnemyFightInfo();
        record->winTimes = kwsnap::number(*entry, "winTimes");
        record->goldTimes = kwsnap::number(*entry, "goldTimes");
    }
}

void KwLogic::_syncEnemies(const VxData& list)
{
    KwPlayer* player = KwPlayer::shared();
    VxFreeVector(&player->enemies);
    for (std::size_t i = 0; i < kwsnap::listSize(&list); ++i) {
        // The foes window fetches the rest of each foe with its own request.
        KwPlayer* foe = KwPlayer::create();
        foe->id = kwsnap::number(list.objectAtIndex(i));
        player->enemies.push_back(foe);
    }
}

void KwLogic::_syncRemoveEnemy(const VxData& id)
{
    KwPlayer* player = KwPlayer::shared();
    unsigned enemyID = kwsnap::number(&id);
    auto foe = std::find_if(player->enemies.begin(), player->enemies.end(),
                            [enemyID](const KwPlayer* p) { return p->id == enemyID; });
    if (foe == player->enemies.end()) return;
    delete *foe;
    player->enemies.erase(foe);
}
