// The sample game server's player states, one JSON file per device id in a data folder. Every
// change is made on a copy of the player's state under that player's own lock and written
// through a temporary file that is renamed over the old one (the folder synced after), so a
// request either changes the state whole or not at all, and two requests for one player never
// lose an update; a change of two players is put back whole when its second file cannot be
// replaced. Temporary files that an interrupted write left are removed when the store opens.
// Only lords are kept in memory: a device without one costs nothing once its request is
// answered. A file that cannot be read back as a JSON object is reported and set aside
// ("<name>.damaged", then ".damaged.1" and on), never overwritten: when it cannot be set aside
// (every such name taken, the rename refused) it stays where it is and no change for its device
// is stored. Besides the states the store keeps a small index of every lord's nickname and
// exploit for the name check and the exploit ranking. Safe from any thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "VxData.h"

class KwPlayerStore {
public:
    struct RankRow {
        std::string nickname;
        int exploit = 0;
    };

    explicit KwPlayerStore(const std::string& dir);
    ~KwPlayerStore();
    KwPlayerStore(const KwPlayerStore&) = delete;
    KwPlayerStore& operator=(const KwPlayerStore&) = delete;

    // Creates the folder when needed and reads every player file in it; false when the folder
    // cannot be made.
    bool open();
    const std::string& dir() const { return _dir; }

    // The longest device id: a file name of every length the store makes from it fits the disk.
    static constexpr std::size_t LONGEST_DEVICE = 118;
    // A device id the store accepts: 1 to LONGEST_DEVICE bytes without a NUL.
    static bool isValidDevice(const std::string& device);
    // The file that holds the device's state.
    std::string fileFor(const std::string& device) const;

    // Reads the device's state (null when it has no lord yet) under the player's lock.
    void read(const std::string& device, const std::function<void(const VxData* state)>& reader);
    // Hands a copy of the device's state (null when it has no lord yet; the change may then set
    // a new dictionary, whose reference the store takes) to the change under the player's lock.
    // When the change answers true the copy is written to the file and becomes the state;
    // otherwise, or when the write fails, the state stays as it was. Answers whether a new
    // state was stored.
    bool update(const std::string& device, const std::function<bool(VxData*& state)>& change);
    // The same for two devices' states at once, under both players' locks: both new states are
    // stored, or neither (false also for one device named twice).
    bool updateTogether(const std::string& first, const std::string& second,
                        const std::function<bool(VxData*& first, VxData*& second)>& change);

    // A new player id, one above every id given so far; 0 when the ids are used up.
    int nextPlayerId();
    // Whether a lord of another device carries the nickname.
    bool isNameTaken(const std::string& nickname, const std::string& device) const;
    // The devices that have a lord, in device order.
    std::vector<std::string> devices() const;
    // The device whose lord carries the nickname, or the empty text.
    std::string deviceOfName(const std::string& nickname) const;
    // Takes the nickname for the device unless another device's lord carries it, in one step,
    // so that two lords asking for one name at once cannot both get it. Called inside update();
    // a refused or failed update gives the name back.
    bool claimName(const std::string& nickname, const std::string& device);
    // The lords with the most exploit, most first (equal exploit by nickname), at most n.
    std::vector<RankRow> ranking(std::size_t n) const;
    // The place (1 = first) of the device's lord in the ranking; 0 without a lord.
    int rankOf(const std::string& device) const;
    std::size_t playerCount() const;
    // The devices whose state the store holds in memory: every lord's, and those of requests
    // under way.
    std::size_t heldStates() const;

    // Writes the text to a temporary file beside the path (the path and ".tmp"), flushes it to
    // the disk, renames it over the path and syncs the folder; false (and a log line) on any
    // failure, the old file left as it was.
    static bool writeReplacing(const std::string& path, const std::string& text);

private:
    struct Entry {
        std::mutex mutex;
        VxData* state = nullptr;
        ~Entry();
    };
    // A state about to be stored: the copy the change made, and whether the change keeps it.
    struct Change {
        std::string device;
        Entry* entry;
        VxData* copy;
        bool keep;
    };
    std::shared_ptr<Entry> _entry(const std::string& device);
    // Drops the caller's hold on the entry, and the entry itself when it has no lord and no
    // other request holds it.
    void _forgetIfEmpty(const std::string& device, std::shared_ptr<Entry>& entry);
    // Writes the kept copies and makes them the states, all or none (the player locks held).
    bool _store(const std::vector<Change>& changes);
    void _index(const std::string& device, const VxData* state);
    // Moves the id counter past the id (the maps' lock held).
    void _noteId(const VxData* id);
    // Renames a damaged file out of the way, never over another; false (and a log line) when
    // it cannot, the file left where it is.
    bool _setAside(const std::string& path);

    std::string _dir;
    mutable std::mutex _mutex; // guards the maps and the id counter; taken after a player's lock
    std::map<std::string, std::shared_ptr<Entry>> _entries;
    std::map<std::string, RankRow> _lords; // device -> nickname and exploit
    // Devices whose damaged file could not be set aside: no change of theirs is stored, so
    // that the file is never written over.
    std::set<std::string> _refused;
    int _lastId = 10000;
};
