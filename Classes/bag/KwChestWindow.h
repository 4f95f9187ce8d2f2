// The treasure-chest window: the three kinds of chest the lord can own side by side, how many
// of each the lord holds, the key each needs with the keys in the bag (or, when keys are
// lacking, the money the server takes instead), and the buttons that open one. A chest paid
// with the second kind of money is opened only after the lord confirms.
#pragma once

#include "shell/KwWindow.h"

struct KwChest;

class KwChestWindow : public KwWindow {
public:
    // The chests shown, from left to right.
    static constexpr unsigned CHEST_LIST[3] = {601003, 601002, 601001};
    // Text ids: the title, the two kinds of money, the confirmation, the key line when keys
    // are lacking, no such chest, the chest still locked.
    static constexpr unsigned TITLE_TEXT = 6000000;
    static constexpr unsigned MONEY_KIND_1_TEXT = 10010014;
    static constexpr unsigned MONEY_KIND_2_TEXT = 10010015;
    static constexpr unsigned CONFIRM_TEXT = 10013802;
    static constexpr unsigned KEYS_SHORT_TEXT = 10013804;
    static constexpr unsigned NO_CHEST_TEXT = 10013805;
    static constexpr unsigned LOCKED_TEXT = 10013806;

    static KwChestWindow* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    unsigned getChestAwaitingConfirmation() const { return _pendingChest; }

    void _updateValues(void* object = nullptr);
    void _onOpenChestClick(engine::Object* sender);
    void _onDialogOpenChestClick(engine::Object* sender);
    void _onChestNotExists(void* object);
    void _onChestIsLocked(void* object);

    // The chest's record, or null (and a log line) when the tables lack it.
    static const KwChest* chestRecord(unsigned chestID);
    // The chest's key (the lowest key type id of its cost) and the keys needed; false when it has none.
    static bool keyOf(const KwChest* chest, unsigned& key, unsigned& need);

protected:
    KwChestWindow() = default;

    int _priority = 0;
    unsigned _pendingChest = 0;
};
