// The decomposition result is a plain record; this file keeps the one-pair-per-class layout.
#include "data/KwResolveGeneralResult.h"
