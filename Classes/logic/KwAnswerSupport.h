// Small helpers the answer handlers of the logic share: posting, the analytics events with a
// label, the HUD's notices, and the names of static records used as analytics labels (a
// record the tables lack, or a text they lack, names itself "**文字缺失**").
#pragma once

#include <map>
#include <string>

#include "Log.h"
#include "VxStatistic.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwStaticInfo.h"
#include "logic/KwSnapshotRead.h"

namespace kwanswer {

inline void post(int message, void* object = nullptr) { KwMessageManager::shared()->postMessage(message, object); }
inline void postInt(int message, unsigned value) { post(message, KwMessageObjectFromInt(value)); }

inline void event(const char* name) { VxStatistic::shared()->logEvent(name); }
inline void event(const char* name, const std::string& label) { VxStatistic::shared()->logEvent(name, label.c_str()); }

// The HUD's notice, when there is a HUD.
inline void notice(const char* text)
{
    if (KwMainUI::hasShared()) KwMainUI::shared()->showNotice(text, true, false);
    else engine::log("notice without a HUD: %s", text);
}
inline void notice(unsigned textId)
{
    if (KwMainUI::hasShared()) KwMainUI::shared()->showNotice(textId, true, false);
    else engine::log("notice without a HUD: text %u", textId);
}

// The text of a static record's name id; "**文字缺失**" for a record the tables lack.
template <class Record>
std::string nameOf(const std::map<unsigned, Record*>& table, unsigned id, const char* what)
{
    auto it = table.find(id);
    if (it == table.end() || !it->second) {
        engine::log("answer: %s %u is not in the tables", what, id);
        return "**文字缺失**";
    }
    return KwStaticInfo::shared()->getTextByID(it->second->name);
}

// The integer under the key of a request's parameters (0 when absent or no number).
inline unsigned requestInt(const VxData* request, const char* key)
{
    return request ? kwsnap::number(*request, key) : 0u;
}

} // namespace kwanswer
