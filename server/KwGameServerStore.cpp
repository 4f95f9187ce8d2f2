// Sample game server: the methods of the store and mail.
#include "KwGameServer.h"

void KwGameServer::_attachStore(KwRpcCore& core, const std::string& path)
{
    (void)core;
    (void)path;
}
