// One game server of the server list: its id (sent as "serverID" and with the platform
// login), its name, the address of its game server, its state and the message shown while
// it is under maintenance.
#pragma once

#include <string>

// The server's state in the list.
enum SERVER_STATUS {
    SERVER_STATUS_NORMAL = 0,
    SERVER_STATUS_HOT = 1,
    SERVER_STATUS_NEW = 2,
    SERVER_STATUS_MAINTAIN = 3,
};

struct KwServerItem {
    std::string id;
    std::string name;
    std::string address;
    int status = SERVER_STATUS_NORMAL;
    std::string message;
};
