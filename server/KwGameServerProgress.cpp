// Sample game server: the methods of rewards, tasks, activities, blessings, training.
//
// Daily tasks come from a small pool of the task table's ids, each paying one item card; a
// free refresh waits half an hour after the last one. The exploit ladder is a fixed subject
// with four item awards; an award is handed out once the lord's points pass its threshold by
// 200. Sign-in gives, once a day, the seven days' item of the sign-in table in turn. One of the
// four sacred beasts blesses a lord of level 18 or more once a day. Training follows the training
// tables: a kind's current step moves on along the table's chain once the kind's training level
// reaches the next step's level. The activities carousel lists the daily tasks, the recharge
// gift and the blessing. A mission of the mission table costs its energy and pays its prizes.
#include "KwGameServer.h"

#include <algorithm>
#include <vector>

#include "KwServerValues.h"

namespace {

// The task pool: type id, target count, stars, and the item card it pays.
struct SampleTask {
    int typeID, count, star, itemTypeID, itemAmount;
};
const SampleTask kTasks[] = {
    {701, 5, 1, 515001, 2}, {702, 3, 2, 503001, 1}, {704, 2, 3, 522003, 5}, {708, 1, 5, 516001, 1}, {703, 3, 2, 0, 0},
};
constexpr int kFreeRefreshSeconds = 1800;

struct SampleAward {
    int typeID, amount, exploit;
};
const SampleAward kExploitAwards[] = {{503001, 2, 100}, {510001, 1, 300}, {516001, 1, 600}, {530002, 1, 1000}};
constexpr int kHandedOutAfter = 200;

// The item of each sign-in day (the second option of the day in the sign-in table).
const SampleAward kSignDays[] = {{503001, 1, 1}, {515001, 5, 2}, {510001, 1, 3}, {522003, 10, 4},
                                 {503002, 2, 5},  {516001, 1, 6}, {530002, 1, 7}};
constexpr int kDay = 86400;

// The four sacred beasts and their blessings. A description's styled word is a group of four
// fields, "{text,colour,style,size}", as the game's rich-text labels read it; a shorter group
// would swallow the whole line.
struct SampleBeast {
    int typeID;
    const char* description;
};
const SampleBeast kBeasts[] = {{519005, "{攻击,RED,normal,12}提升10%"},
                               {519006, "{防御,BLUE,normal,12}提升10%"},
                               {519007, "{银币,YELLOW,normal,12}收益提升10%"},
                               {519008, "{体力,GREEN,normal,12}恢复加快"}};
// Refusals of a blessing: one a day, and only from the war merit level on.
constexpr int kBlessingUsedUp = -200001;
constexpr int kBlessingLocked = -200003;
// Not enough energy for a training.
constexpr int kLackEnergy = -10004;
// The training steps a lord starts from.
constexpr int kFirstAttackStep = 1;
constexpr int kFirstDefenceStep = 11;

// The activities of the carousel, in the order they are listed: the daily tasks, the recharge
// gift and the beasts' blessing. Status 1 may be entered, 2 is taken for today, 0 is not open.
struct SampleActivity {
    int typeID;
    const char* tips;
};
constexpr int kActivityTasks = 84000003;
constexpr int kActivityRecharge = 84000001;
constexpr int kActivityBlessing = 84000002;
const SampleActivity kActivities[] = {
    {kActivityTasks, "完成任务领取丰厚奖励"}, {kActivityRecharge, "充值即送好礼"}, {kActivityBlessing, "每日一次神兽祝福"}};
constexpr int kBlessingLevel = 18;

// The n-th draw of a weighted list walks it by a fixed stride, so that every entry comes up as
// often as its weight says and the outcome of each training can be told in advance.
int drawWeighted(const std::vector<std::pair<int, int>>& list, int n)
{
    int total = 0;
    for (const auto& entry : list) total += entry.second > 0 ? entry.second : 0;
    if (total <= 0) return 0;
    int position = static_cast<int>((13LL * n) % total);
    for (const auto& entry : list) {
        if (entry.second <= 0) continue;
        if (position < entry.second) return entry.first;
        position -= entry.second;
    }
    return 0;
}

const SampleTask* sampleTask(int typeID)
{
    for (const SampleTask& task : kTasks)
        if (task.typeID == typeID) return &task;
    return nullptr;
}

// The lord's task list; a lord without one gets the first four of the pool.
VxData* taskList(VxData& state)
{
    VxData* list = kwChild(state, "dailytask", VX_ARRAY);
    if (list) return list;
    VxArray* fresh = new VxArray();
    for (int i = 0; i < 4; ++i) {
        VxDict* entry = new VxDict();
        kwSet(*entry, "typeID", kTasks[i].typeID);
        kwSet(*entry, "currentCount", kTasks[i].count);
        kwAppend(*fresh, entry);
    }
    kwAdopt(state, "dailytask", fresh);
    return kwChild(state, "dailytask", VX_ARRAY);
}

void copyTaskList(VxData& state, VxData& result)
{
    VxData* list = taskList(state);
    VxArray* copy = new VxArray();
    for (std::size_t i = 0; i < list->count(); ++i) {
        VxDict* entry = new VxDict();
        kwSet(*entry, "typeID", kwIntOf(list->objectAtIndex(i), "typeID"));
        kwSet(*entry, "currentCount", kwIntOf(list->objectAtIndex(i), "currentCount"));
        kwAppend(*copy, entry);
    }
    kwAdopt(result, "dailytask", copy);
}

void addCard(VxData& state, int typeID, int amount)
{
    VxData* cards = kwMadeChild(state, "cards", VX_DICT);
    const std::string key = std::to_string(typeID);
    kwSet(*cards, key.c_str(), kwPlus(kwIntOf(cards, key.c_str()), amount));
}

VxDict* signRecord(int day, bool isSigned)
{
    const SampleAward& award = kSignDays[(day - 1) % 7];
    VxDict* entry = new VxDict();
    kwSet(*entry, "id", day);
    kwSet(*entry, "typeID", award.typeID);
    kwSet(*entry, "amount", award.amount);
    (*entry)["isSigned"] = VxData(isSigned);
    return entry;
}

// The refresh timer and the day's sign-in flag follow the clock.
void settleDay(VxData& state, long long now)
{
    const int freeAt = kwIntOf(&state, "_taskFreeAt");
    kwSet(state, "taskRefreshRemainSec", freeAt > now ? static_cast<int>(freeAt - now) : 0);
    // A lord who signed in through this server is signed in on that day only; a lord brought in
    // signed keeps the flag until its first sign-in here.
    const int today = static_cast<int>(now / kDay);
    const int signedDay = kwIntOf(&state, "_signedDay", -1);
    if (signedDay >= 0) state["isSigned"] = VxData(signedDay == today);
    int periodEnd = kwIntOf(&state, "_signPeriodEnd");
    if (periodEnd <= now) {
        periodEnd = static_cast<int>((now / kDay + 7) * kDay);
        kwSet(state, "_signPeriodEnd", periodEnd);
        kwSet(state, "signTimes", 0);
    }
    kwSet(state, "signRemainSec", static_cast<int>(periodEnd - now));
}

void taskKeys(VxData& state, VxData& result)
{
    copyTaskList(state, result);
    kwSet(result, "taskTimes", kwIntOf(&state, "taskTimes"));
    kwSet(result, "taskRefreshRemainSec", kwIntOf(&state, "taskRefreshRemainSec"));
}

void signKeys(VxData& state, VxData& result)
{
    const int signs = kwIntOf(&state, "signTimes");
    VxArray* list = new VxArray();
    for (int day = 1; day <= signs && day <= 7; ++day) kwAppend(*list, signRecord(day, true));
    kwAdopt(result, "signs", list);
    kwSet(result, "signTimes", signs);
    kwSet(result, "signRemainSec", kwIntOf(&state, "signRemainSec"));
    result["isSigned"] = VxData(kwIntOf(&state, "isSigned") != 0);
}

// A new list of the pool, rotated by the refreshes made (times: the refreshes before this one).
void refreshedTaskList(VxData& state, int times)
{
    VxArray* fresh = new VxArray();
    const int pool = static_cast<int>(sizeof kTasks / sizeof kTasks[0]);
    for (int i = 0; i < 4; ++i) {
        const SampleTask& task = kTasks[(times + 1 + i) % pool];
        VxDict* entry = new VxDict();
        kwSet(*entry, "typeID", task.typeID);
        kwSet(*entry, "currentCount", task.count);
        kwAppend(*fresh, entry);
    }
    kwAdopt(state, "dailytask", fresh);
}

VxDict* itemAward(int typeID, int amount)
{
    VxDict* award = new VxDict();
    kwSet(*award, "type", 3);
    kwSet(*award, "typeID", typeID);
    kwSet(*award, "amount", amount);
    return award;
}

VxDict* exploitInfoOf(int points)
{
    VxDict* info = new VxDict();
    kwSet(*info, "exploitSubject", std::string("本周战功：攻城略地，多多益善"));
    VxArray* awards = new VxArray();
    VxArray* taken = new VxArray();
    for (const SampleAward& award : kExploitAwards) {
        VxDict* entry = new VxDict();
        kwSet(*entry, "typeID", award.typeID);
        kwSet(*entry, "amount", award.amount);
        kwSet(*entry, "exploit", award.exploit);
        kwAppend(*awards, entry);
        if (points >= award.exploit + kHandedOutAfter) {
            VxDict* mark = new VxDict();
            kwSet(*mark, "typeID", award.typeID);
            kwSet(*mark, "amount", award.amount);
            kwAppend(*taken, mark);
        }
    }
    kwAdopt(*info, "exploitAward", awards);
    kwAdopt(*info, "exploitAwardTypeIDs", taken);
    return info;
}

bool blessedToday(const VxData& state, long long now)
{
    return kwIntOf(&state, "_blessedDay", -1) == static_cast<int>(now / kDay);
}

// The status of an activity of the carousel: the tasks and the recharge gift are always open
// (the recharge gift opens its own popup, which tells whether the recharge activity runs), the
// blessing follows the lord's level and today's blessing.
int activityStatus(const VxData& state, int typeID, long long now)
{
    if (typeID != kActivityBlessing) return 1;
    if (kwIntOf(&state, "level", 1) < kBlessingLevel) return 0;
    return blessedToday(state, now) ? 2 : 1;
}

} // namespace

void KwGameServer::_attachProgress(KwRpcCore& core, const std::string& path)
{
    _attachTasks(core, path);
    _attachExploit(core, path);
    _attachBlessings(core, path);
    _attachTraining(core, path);
    _attachActivities(core, path);
    _attachSignIn(core, path);
    // A mission of the table: its energy, then its experience and silver. Chapters keep level 0
    // here, so a mission gives and costs what its record says.
    core.rpc(path, "executeMission", [this](const KwRpcCall& call) {
        int missionID = 0;
        if (!call.intParam("missionTypeID", &missionID)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "missionTypeID");
        return _change(call, [&](VxData& state, VxData& result) {
            const KwServerMission* mission = _tables.mission(missionID);
            if (!mission) return static_cast<int>(KW_GAME_REFUSED);
            const int energy = kwIntOf(&state, "pvePoint");
            if (energy < mission->pveCost) return kLackEnergy;
            kwSet(state, "pvePoint", energy - mission->pveCost);
            kwSet(state, "silver", kwPlus(kwIntOf(&state, "silver"), mission->prizeCoin));
            _addExp(state, mission->prizeExp);
            _snapshotScalars(state, result);
            return 0;
        });
    });
}

void KwGameServer::_attachTasks(KwRpcCore& core, const std::string& path)
{
    core.rpc(path, "getTask", [this](const KwRpcCall& call) {
        return _change(call, [&](VxData& state, VxData& result) {
            settleDay(state, _now());
            taskKeys(state, result);
            return 0;
        });
    });
    // Gold pays for a refresh while the free refresh still waits.
    auto refresh = [this](const KwRpcCall& call, bool byGold) {
        return _change(call, [&](VxData& state, VxData& result) {
            settleDay(state, _now());
            const int times = kwIntOf(&state, "taskTimes");
            if (times >= _tables.config("task_limit", 5)) return static_cast<int>(KW_GAME_REFUSED);
            if (byGold) {
                const int cost = _tables.config("task_refresh_cost", 5);
                const int gold = kwIntOf(&state, "gold");
                if (gold < cost) return static_cast<int>(KW_GAME_LACK_GOLD);
                kwSet(state, "gold", gold - cost);
                kwSet(result, "gold", gold - cost);
            } else if (kwIntOf(&state, "taskRefreshRemainSec") > 0) {
                return static_cast<int>(KW_GAME_REFUSED);
            } else {
                kwSet(state, "_taskFreeAt", static_cast<int>(_now() + kFreeRefreshSeconds));
            }
            refreshedTaskList(state, times);
            kwSet(state, "taskTimes", times + 1);
            settleDay(state, _now());
            taskKeys(state, result);
            return 0;
        });
    };
    core.rpc(path, "refreshTask", [=](const KwRpcCall& call) { return refresh(call, false); });
    core.rpc(path, "refreshTaskByGold", [=](const KwRpcCall& call) { return refresh(call, true); });

    // Finishes an unfinished task of the list for the gold its stars cost, and pays its card.
    core.rpc(path, "imdCompleteTask", [this](const KwRpcCall& call) {
        int taskID = 0;
        if (!call.intParam("taskID", &taskID)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "taskID");
        return _change(call, [&](VxData& state, VxData& result) {
            settleDay(state, _now());
            VxData* list = taskList(state);
            VxData* entry = nullptr;
            for (std::size_t i = 0; i < list->count(); ++i)
                if (kwIntOf(list->objectAtIndex(i), "typeID") == taskID) entry = list->objectAtIndex(i);
            const SampleTask* task = sampleTask(taskID);
            if (!entry || !task || kwIntOf(entry, "currentCount") <= 0) return static_cast<int>(KW_GAME_REFUSED);
            const int cost = _tables.config("task_complete_cost_rate", 10) * task->star;
            const int gold = kwIntOf(&state, "gold");
            if (gold < cost) return static_cast<int>(KW_GAME_LACK_GOLD);
            kwSet(state, "gold", gold - cost);
            kwSet(result, "gold", gold - cost);
            kwSet(*entry, "currentCount", 0);
            VxArray* finished = new VxArray();
            kwAppend(*finished, new VxData(taskID));
            kwAdopt(result, "finishTaskTypeIDs", finished);
            if (task->itemTypeID) {
                addCard(state, task->itemTypeID, task->itemAmount);
                kwAdopt(result, "award", itemAward(task->itemTypeID, task->itemAmount));
            }
            taskKeys(state, result);
            return 0;
        });
    });
}

void KwGameServer::_attachExploit(KwRpcCore& core, const std::string& path)
{
    core.rpc(path, "exploitInfo", [this](const KwRpcCall& call) {
        return _read(call, [&](const VxData& state, VxData& result) {
            const int points = kwIntOf(&state, "exploit");
            kwAdopt(result, "exploitInfo", exploitInfoOf(points));
            kwSet(result, "exploit", points);
            return 0;
        });
    });
}

void KwGameServer::_attachBlessings(KwRpcCore& core, const std::string& path)
{
    // The beasts: 2 while today's blessing is free, 3 once it is taken, 1 below the level that opens it.
    core.rpc(path, "getBeatificBuffInfo", [this](const KwRpcCall& call) {
        return _read(call, [&](const VxData& state, VxData& result) {
            const bool usedToday = blessedToday(state, _now());
            const bool open = kwIntOf(&state, "level", 1) >= kBlessingLevel;
            VxArray* list = new VxArray();
            for (const SampleBeast& beast : kBeasts) {
                VxDict* entry = new VxDict();
                kwSet(*entry, "typeID", beast.typeID);
                kwSet(*entry, "effectValue", 10);
                kwSet(*entry, "description", std::string(beast.description));
                kwSet(*entry, "type", !open ? 1 : usedToday ? 3 : 2);
                kwAppend(*list, entry);
            }
            kwAdopt(result, "beatificBuffs", list);
            return 0;
        });
    });
    core.rpc(path, "useBeatificBuff", [this](const KwRpcCall& call) {
        int typeID = 0;
        if (!call.intParam("buffTypeID", &typeID)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "buffTypeID");
        return _change(call, [&](VxData& state, VxData& result) {
            bool known = false;
            for (const SampleBeast& beast : kBeasts) known = known || beast.typeID == typeID;
            if (!known) return static_cast<int>(KW_GAME_REFUSED);
            if (kwIntOf(&state, "level", 1) < kBlessingLevel) return kBlessingLocked;
            if (blessedToday(state, _now())) return kBlessingUsedUp;
            kwSet(state, "_blessedDay", static_cast<int>(_now() / kDay));
            kwSet(state, "_blessing", typeID);
            kwSet(result, "buffTypeID", typeID);
            return 0;
        });
    });
}

void KwGameServer::_attachTraining(KwRpcCore& core, const std::string& path)
{
    core.rpc(path, "doPractice", [this](const KwRpcCall& call) {
        int practiceID = 0;
        if (!call.intParam("practiceID", &practiceID)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "practiceID");
        return _change(call, [&](VxData& state, VxData& result) { return _practise(state, result, practiceID); });
    });
}

// One training of a step: its energy, the training experience of its kind times the drawn
// chance (levels rise by the training level table), the lord's experience and silver, and an
// award of the step's lists (an item card, or none). The lord's n-th training takes the n-th
// draw of the step's chances and of its awards, the awards before "no award".
int KwGameServer::_practise(VxData& state, VxData& result, int practiceID)
{
    const KwServerPractice* step = _tables.practice(practiceID);
    if (!step) return static_cast<int>(KW_GAME_REFUSED);
    const int energy = kwIntOf(&state, "pvePoint");
    if (energy < step->pveCost) return kLackEnergy;
    kwSet(state, "pvePoint", energy - step->pveCost);
    const int n = kwIntOf(&state, "_practiceCount");
    kwSet(state, "_practiceCount", n + 1);
    const int chance = step->chances.empty() ? step->chance : drawWeighted(step->chances, n);
    std::vector<std::pair<int, int>> awards;
    for (const auto& entry : step->awards)
        if (entry.first != 0) awards.push_back(entry);
    for (const auto& entry : step->awards)
        if (entry.first == 0) awards.push_back(entry);
    const int award = drawWeighted(awards, n);

    const bool defence = step->type == 1;
    const char* expKey = defence ? "defExp" : "atkExp";
    const char* levelKey = defence ? "defLevel" : "atkLevel";
    const int gain = static_cast<int>(step->attributeExp * _tables.practiceChanceEffect(chance));
    int exp = kwPlus(kwIntOf(&state, expKey), gain > 0 ? gain : 0);
    int level = kwIntOf(&state, levelKey, 1);
    for (int need = _tables.practiceLevelExp(level); need > 0 && exp >= need; need = _tables.practiceLevelExp(level)) {
        exp -= need;
        ++level;
    }
    kwSet(state, expKey, exp);
    kwSet(state, levelKey, level);
    _advancePractice(state, *step, level);
    kwSet(state, "silver", kwPlus(kwIntOf(&state, "silver"), step->silver));
    _addExp(state, step->exp);
    if (award) addCard(state, award, 1);
    _snapshotScalars(state, result);
    _snapshotPractices(state, result);
    kwSet(result, "chance", chance);
    kwSet(result, "extraExp", step->exp);
    kwSet(result, "extraSilver", step->silver);
    if (award) {
        VxDict* card = itemAward(award, 1);
        kwSet(*card, "id", 0);
        kwAdopt(result, "award", card);
    }
    return 0;
}

void KwGameServer::_advancePractice(VxData& state, const KwServerPractice& trained, int level) const
{
    const bool defence = trained.type == 1;
    const char* stepKey = defence ? "_defPractice" : "_atkPractice";
    int current = kwIntOf(&state, stepKey, defence ? kFirstDefenceStep : kFirstAttackStep);
    if (current != trained.id) return;
    // Along the table's chain of steps of the kind (it ends at 0), as far as the level reaches;
    // a chain that comes back to a step seen ends there.
    std::vector<int> seen{trained.id};
    for (const KwServerPractice* next = _tables.practice(trained.nextLevel); next && next->type == trained.type &&
                                                                              next->level <= level;
         next = _tables.practice(next->nextLevel)) {
        if (std::find(seen.begin(), seen.end(), next->id) != seen.end()) break;
        seen.push_back(next->id);
        current = next->id;
    }
    kwSet(state, stepKey, current);
}

void KwGameServer::_attachActivities(KwRpcCore& core, const std::string& path)
{
    core.rpc(path, "getActivityInfos", [this](const KwRpcCall& call) {
        return _read(call, [&](const VxData& state, VxData& result) {
            VxArray* list = new VxArray();
            int order = 0;
            for (const SampleActivity& activity : kActivities) {
                VxDict* entry = new VxDict();
                kwSet(*entry, "typeID", activity.typeID);
                kwSet(*entry, "tips", std::string(activity.tips));
                kwSet(*entry, "order", ++order);
                (*entry)["isNeedShow"] = VxData(true);
                kwSet(*entry, "status", activityStatus(state, activity.typeID, _now()));
                kwAppend(*list, entry);
            }
            kwAdopt(result, "activities", list);
            return 0;
        });
    });
    // Whether an activity may be entered now: the status it has in the list.
    core.rpc(path, "authenticateActivity", [this](const KwRpcCall& call) {
        int typeID = 0;
        if (!call.intParam("typeID", &typeID)) return KwRpcReply::error(KW_RPC_INVALID_PARAMS, "typeID");
        return _read(call, [&](const VxData& state, VxData& result) {
            bool known = false;
            for (const SampleActivity& activity : kActivities) known = known || activity.typeID == typeID;
            if (!known) return static_cast<int>(KW_GAME_REFUSED);
            kwSet(result, "status", activityStatus(state, typeID, _now()));
            return 0;
        });
    });
}

void KwGameServer::_attachSignIn(KwRpcCore& core, const std::string& path)
{
    core.rpc(path, "signInfo", [this](const KwRpcCall& call) {
        return _change(call, [&](VxData& state, VxData& result) {
            settleDay(state, _now());
            signKeys(state, result);
            return 0;
        });
    });
    // One sign-in a day, seven in a period; the day's record comes first, then the grant.
    core.rpc(path, "signIn", [this](const KwRpcCall& call) {
        return _change(call, [&](VxData& state, VxData& result) {
            settleDay(state, _now());
            const int signs = kwIntOf(&state, "signTimes");
            if (kwIntOf(&state, "isSigned") != 0 || signs >= 7) return static_cast<int>(KW_GAME_REFUSED);
            const int day = signs + 1;
            kwSet(state, "signTimes", day);
            kwSet(state, "_signedDay", static_cast<int>(_now() / kDay));
            state["isSigned"] = VxData(true);
            const SampleAward& award = kSignDays[day - 1];
            addCard(state, award.typeID, award.amount);
            signKeys(state, result);
            VxDict* granted = new VxDict();
            kwSet(*granted, "id", day);
            kwAdopt(result, "signAward", granted);
            return 0;
        });
    });
}

void KwGameServer::_snapshotPractices(const VxData& state, VxData& result) const
{
    VxArray* list = new VxArray();
    for (const char* key : {"_defPractice", "_atkPractice"}) {
        VxDict* entry = new VxDict();
        kwSet(*entry, "typeID", kwIntOf(&state, key, key[1] == 'd' ? kFirstDefenceStep : kFirstAttackStep));
        kwSet(*entry, "currentCount", 0);
        kwAppend(*list, entry);
    }
    kwAdopt(result, "practices", list);
}
