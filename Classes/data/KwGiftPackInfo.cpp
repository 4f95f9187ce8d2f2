// The gift-pack record is a plain record; this file keeps the one-pair-per-class layout.
#include "data/KwGiftPackInfo.h"
