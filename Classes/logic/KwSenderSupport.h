// Small helpers the request senders share: posting a refusal, and the parameter forms that
// take more than one assignment (id lists). Main thread.
#pragma once

#include <vector>

#include "VxData.h"
#include "data/KwMessageManager.h"

// Posts a refusal (or any message the senders post with no object).
inline void kwPostRefusal(int message)
{
    KwMessageManager::shared()->postMessage(message, nullptr);
}

// An array of numbers in the caller's order, stored under the key of the dictionary.
inline void kwSetIdArray(VxData* params, const char* key, const std::vector<unsigned>& ids)
{
    VxArray* array = new VxArray();
    for (unsigned id : ids) {
        VxData* number = new VxData(id);
        array->addObject(number);
        number->release();
    }
    params->setObject(array, key);
    array->release();
}
