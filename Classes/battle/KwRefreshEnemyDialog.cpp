#include "battle/KwRefreshEnemyDialog.h"

KwRefreshEnemyDialog* KwRefreshEnemyDialog::dialog()
{
    KwRefreshEnemyDialog* d = new KwRefreshEnemyDialog();
    d->init();
    d->autorelease();
    return d;
}
