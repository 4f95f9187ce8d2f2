// Sample game server: the methods of the HUD and city popups.
#include "KwGameServer.h"

void KwGameServer::_attachHud(KwRpcCore& core, const std::string& path)
{
    (void)core;
    (void)path;
}
