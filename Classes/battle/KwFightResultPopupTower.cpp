// The fight-result popup's road out of a tower fight: the tower-cleared popup after a won
// fight on the roof, else back to the climb window; and the reminder that the defence tower
// has opened.
#include "battle/KwFightResultPopup.h"

#include "battle/KwFightTowerWindow.h"
#include "battle/KwTowerFinishPopup.h"
#include "battle/KwTowerNoticePopup.h"
#include "data/KwLootResult.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "shell/KwUIManager.h"

void KwFightResultPopup::_closeTowerFight()
{
    KwStaticInfo* info = KwStaticInfo::shared();
    TOWER_TYPE tower = _fightType == FIGHT_TYPE_ATTACK_TOWER ? TOWER_TYPE_ATTACK : TOWER_TYPE_DEFENCE;
    // Everything is read before the popup leaves the UI manager, which may free it and the result.
    unsigned floorID = _result->floorID;
    bool won = _result->won;
    bool remind = _result->remindDefenseUnlock;
    const KwTowerFloorMeta* floor = kwFindRecord(info->towerFloors(), floorID);
    std::size_t floors = (tower == TOWER_TYPE_ATTACK ? info->attackTowerFloors() : info->defenceTowerFloors()).size();
    // A floor the table lacks counts as not cleared.
    bool cleared = won && floor && floor->floor == floors;
    unsigned unlockFloor = info->getConfig("defence_tower_unlock_ID");
    bool notice = floorID == unlockFloor && KwPlayer::shared()->atkBestFloor == unlockFloor && won && remind;

    KwUIManager* ui = KwUIManager::shared();
    if (cleared) {
        ui->replacePopup(KwTowerFinishPopup::popup(tower));
    } else {
        ui->pushWindow(KwFightTowerWindow::windowWithType(tower, won));
        ui->popPopup();
    }
    if (notice) ui->pushPopupAtFront(KwTowerNoticePopup::createWithType(TOWER_NOTICE_POPUP_TYPE_DEFENCE_UNLOCKED));
}
