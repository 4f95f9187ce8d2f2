// Sample game server: the methods of rewards, tasks, activities, blessings, training.
#include "KwGameServer.h"

void KwGameServer::_attachProgress(KwRpcCore& core, const std::string& path)
{
    (void)core;
    (void)path;
}
