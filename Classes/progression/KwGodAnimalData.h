// One sacred beast's blessing as the server describes it: which beast, the blessing's value,
// its description and the state that decides the beast's look and what a tap does.
#pragma once

#include <string>

class KwGodAnimalData {
public:
    KwGodAnimalData(int typeId, int effectValue, const std::string& description, int status)
        : _typeId(typeId), _effectValue(effectValue), _description(description), _status(status)
    {
    }
    virtual ~KwGodAnimalData() = default;

    virtual int getTypeId() const { return _typeId; }
    // The whole part of the blessing's value (the client does not use it).
    virtual int getEffectValue() const { return _effectValue; }
    virtual const std::string& getDescription() const { return _description; }
    // 1: not available today (a tap only tells so); 2: available (the picture pulses); 3: drawn grey.
    virtual int getStatus() const { return _status; }

private:
    int _typeId;
    int _effectValue;
    std::string _description;
    int _status;
};
