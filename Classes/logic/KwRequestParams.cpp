#include "logic/KwRequestParams.h"

std::atomic<int> KwRequestParams::_alive{0};

KwRequestParams::KwRequestParams() { ++_alive; }

KwRequestParams::~KwRequestParams() { --_alive; }
