/*
 * Frees the notice's buttons, which it owns, when it is destroyed.
 */
#include "data/KwNotice.h"

#include "VxData.h"

KwNotice::~KwNotice()
{
    VxFreeVector(&buttons);
}
