// Sample game server: the methods of generals: their window, recruiting, the camp.
#include "KwGameServer.h"

void KwGameServer::_attachGenerals(KwRpcCore& core, const std::string& path)
{
    (void)core;
    (void)path;
}
