// Sample game server: the methods of the raid road: battlefield, refresh and fights of its targets.
#include "KwGameServer.h"

void KwGameServer::_attachRaid(KwRpcCore& core, const std::string& path)
{
    (void)core;
    (void)path;
}
