// Sample game server: the methods of the other fights: foes, reports, towers, invasions.
#include "KwGameServer.h"

void KwGameServer::_attachFights(KwRpcCore& core, const std::string& path)
{
    (void)core;
    (void)path;
}
