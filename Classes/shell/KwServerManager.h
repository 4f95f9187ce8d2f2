// The server list: the game servers the player can choose from, in list order, and the one
// chosen. The start-up scene downloads the list ("servers.json" from the resource host), shows
// the chosen server and lets the player pick another in the server popup; the start request
// sends its player to the chosen server's address, and the platform login names the default
// server's id. The manager owns its items; an item stays valid until the list is refilled.
#pragma once

#include <string>
#include <vector>

#include "Object.h"
#include "Selectors.h"
#include "VxNetwork.h"
#include "shell/KwServerItem.h"

class VxData;

// What the download's handler receives as its object.
enum KW_SERVER_LIST_RESULT {
    KW_SERVER_LIST_OK = 1,     // the list holds at least one server
    KW_SERVER_LIST_FAILED = 2, // no answer, an answer that is no list, or no usable server in it
};

class KwServerManager : public engine::Object {
public:
    static KwServerManager* shared();

    ~KwServerManager() override;

    // An empty list, nothing selected; the platform login asks the manager for its server id.
    virtual bool init();

    // Empties the list and the selection, then downloads "servers.json" below the resource
    // base address (on a thread of its own, 30-second time-out). The handler is called once,
    // on the main thread, with KW_SERVER_LIST_OK or KW_SERVER_LIST_FAILED as its object (an
    // integer in the pointer); the target is held until then.
    void startUpdate(engine::Object* target, engine::SelCallFuncO handler);
    // The download's answer (public for the network's callback).
    void _onUpdateServerList(VxNetworkStatus status, const char* body, unsigned long length, void* userdata);

    // Fills the list from the text of a "servers.json"; returns how many servers it holds.
    // Elements that are not objects or have no text "id" are skipped (logged); a server whose
    // address is not http or https is listed in maintenance (logged).
    std::size_t parseServerList(const char* body);

    const std::vector<KwServerItem*>& getServerList() const { return _servers; }
    // Appends an item; the manager takes it over.
    void addServer(KwServerItem* item);
    // Frees every item and clears the selection.
    void clearServers();

    // Remembers the item as the chosen one (not copied).
    void selectServer(KwServerItem* item) { _selected = item; }
    // The chosen server, or null.
    KwServerItem* getSelectedServer() const { return _selected; }
    // The item whose id is the stored "LAST_SELECTED_SERVER" (the first item's id when none
    // is stored), else the first item; null for an empty list.
    KwServerItem* getDefaultSelectedServer() const;
    // Stores the chosen server's id as "LAST_SELECTED_SERVER" and writes the store at once;
    // nothing without a choice.
    void saveLastSelectedServer();

    // The status number of a status text: "normal" 0, "hot" 1, "new" 2, "maintain" 3, else 0.
    static int statusFromText(const char* text);

protected:
    KwServerManager() = default;

private:
    void _finish(int result);

    std::vector<KwServerItem*> _servers;
    KwServerItem* _selected = nullptr;
    engine::Object* _target = nullptr; // retained while a download runs
    engine::SelCallFuncO _handler = nullptr;

    static KwServerManager* _shared;
};
