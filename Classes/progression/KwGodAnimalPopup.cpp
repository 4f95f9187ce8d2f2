#include "progression/KwGodAnimalPopup.h"

#include "VxData.h"
#include "shell/KwUIManager.h"

bool KwGodAnimalPopup::init(const VxData* data)
{
    if (!data || !data->isDict()) return false;
    return KwPopup::init(KwUIManager::shared()->allocateTouchPriority());
}
