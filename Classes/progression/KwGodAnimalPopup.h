// The sacred beasts' blessings: the four beasts of the server's answer around the popup's
// centre, each a picture button with its name plate and the description of its blessing. A tap
// asks for that beast's blessing; once granted, the beast slides to the centre, glows and bobs,
// bursts, and the popup closes itself. It is built from the answer that opened it; its init
// fails on data that is not a dictionary, and then nothing is shown.
#pragma once

#include <map>

#include "shell/KwPopup.h"

class KwGodAnimalData;
class VxData;

class KwGodAnimalPopup : public KwPopup {
public:
    static constexpr int DRAGON = 519005;
    static constexpr int TIGER = 519006;
    static constexpr int BIRD = 519007;
    static constexpr int TORTOISE = 519008;
    // Children of a beast's button.
    static constexpr int DESCRIPTION_TAG = 0;
    static constexpr int NAME_TAG = 2;
    static constexpr int SEPARATOR_TAG = 3;
    static constexpr int PICTURE_TAG = 4;
    static constexpr int FIGURE_TAG = 5;
    static constexpr unsigned NOT_TODAY_TEXT = 10019107;
    // How far the picture buttons are scaled from their frames.
    static constexpr float BUTTON_SCALE = 0.689759f;

    KwGodAnimalPopup();
    ~KwGodAnimalPopup() override;

    using KwPopup::init;
    // Builds the popup from the answer of the blessing information; false for data that is no
    // dictionary.
    virtual bool init(const VxData* data);
    void onEnter() override;
    void onExit() override;

    void initData(const VxData* answer);
    // A new record of one element of the answer's list (a missing number reads 0); the caller owns it.
    static KwGodAnimalData* getAnimalData(const VxData& element);
    void setButtonStatus(int typeId, engine::Node* button);
    void onButtonClick(engine::Object* sender);
    void _onUseBuffCallback(void* object);
    void _onLoadingEnd(void* object);
    void MoveToCenterStart(engine::Node* node);
    void MoveToCenterEnd(engine::Node* node);
    void DelayUseBuf(float dt);
    void useBuffAniStart();
    void useBuffAniEnd(engine::Node* node);
    // Plays the close sound and closes this popup wherever it is listed.
    void closePopup() override;

    const std::map<int, KwGodAnimalData*>& getAnimals() const { return _animals; }
    int getChosenTypeId() const { return _chosen; }

protected:
    std::map<int, KwGodAnimalData*> _animals; // owned
    int _chosen = 0;
    bool _pending = false;
    bool _sent = false;
    bool _initialised = false; // the sheet is taken
};
