// The shop: the offers of the last "getMerchandises" answer, by ascending merchandise id. The
// logic's shop reader replaces them as a whole; a pointer to an offer is valid until then. The
// shop lives for the process, across game restarts. Main thread.
#pragma once

#include <map>

#include "store/KwMerchandise.h"

class KwShop {
public:
    // The shop, made on first use (constructed, then init).
    static KwShop* shared();

    virtual ~KwShop();
    // Makes the offer map empty.
    virtual bool init();

    // Frees every offer and empties the map.
    void clearMerchandises();
    // Takes the offer over under its id; an offer already under that id is freed.
    void putMerchandise(KwMerchandise* offer);
    const std::map<unsigned, KwMerchandise*>& merchandises() const { return _merchandises; }

    // Set once a goods list has arrived (an empty one too).
    bool isLoaded() const { return _loaded; }
    void setLoaded(bool loaded) { _loaded = loaded; }

protected:
    KwShop() = default;

private:
    static KwShop* _shared;
    std::map<unsigned, KwMerchandise*> _merchandises;
    bool _loaded = false;
};
