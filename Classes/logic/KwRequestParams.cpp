#include "logic/KwRequestParams.h"

KwRequestParams::~KwRequestParams() = default;
