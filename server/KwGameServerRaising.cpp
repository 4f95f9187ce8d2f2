// Sample game server: the methods of raising generals: upgrades, sacrifice, random skills, groups.
#include "KwGameServer.h"

void KwGameServer::_attachRaising(KwRpcCore& core, const std::string& path)
{
    (void)core;
    (void)path;
}
