// The server list: the game servers the player can choose from, in list order, and the one
// chosen. The start request sends its player to the chosen server's address. The manager owns
// its items; an item stays valid until the list is refilled.
#pragma once

#include <vector>

#include "Object.h"
#include "shell/KwServerItem.h"

class KwServerManager : public engine::Object {
public:
    static KwServerManager* shared();

    ~KwServerManager() override;

    // An empty list, nothing selected.
    virtual bool init();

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

protected:
    KwServerManager() = default;

private:
    std::vector<KwServerItem*> _servers;
    KwServerItem* _selected = nullptr;

    static KwServerManager* _shared;
};
