// Sample game server: the methods of equipment and the bag.
#include "KwGameServer.h"

void KwGameServer::_attachItems(KwRpcCore& core, const std::string& path)
{
    (void)core;
    (void)path;
}
