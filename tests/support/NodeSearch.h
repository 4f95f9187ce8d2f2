// What screen tests look for in a node tree and in the UI manager's lists: every node of a
// class under a root, sprites by frame, label texts, and the listed popup or window of a class.
// Fixtures derive from it so that their tests call these unqualified.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Node.h"
#include "Sprite.h"
#include "shell/KwUIManager.h"

namespace kwtest {

struct NodeSearch {
    // Every node under root (root included) of class T that the test accepts.
    template <typename T>
    static std::vector<T*> all(engine::Node* root, const std::function<bool(T*)>& accept = nullptr)
    {
        std::vector<T*> found;
        if (!root) return found;
        if (T* node = dynamic_cast<T*>(root))
            if (!accept || accept(node)) found.push_back(node);
        for (engine::Node* child : root->getChildren()) {
            std::vector<T*> more = all<T>(child, accept);
            found.insert(found.end(), more.begin(), more.end());
        }
        return found;
    }
    static std::vector<engine::Sprite*> sprites(engine::Node* root, const std::string& frameName)
    {
        return all<engine::Sprite>(root, [&](engine::Sprite* s) { return s->getFrameName() == frameName; });
    }
    static engine::Sprite* sprite(engine::Node* root, const std::string& frameName)
    {
        std::vector<engine::Sprite*> found = sprites(root, frameName);
        return found.empty() ? nullptr : found.front();
    }
    static std::vector<std::string> texts(engine::Node* root)
    {
        std::vector<std::string> found;
        for (engine::LabelBMFont* label : all<engine::LabelBMFont>(root)) found.push_back(label->getString());
        for (engine::LabelTTF* label : all<engine::LabelTTF>(root)) found.push_back(label->getString());
        return found;
    }
    static engine::LabelBMFont* bmLabel(engine::Node* root, const std::string& text)
    {
        std::vector<engine::LabelBMFont*> found =
            all<engine::LabelBMFont>(root, [&](engine::LabelBMFont* l) { return l->getString() == text; });
        return found.empty() ? nullptr : found.front();
    }
    static engine::LabelTTF* ttfLabel(engine::Node* root, const std::string& text)
    {
        std::vector<engine::LabelTTF*> found =
            all<engine::LabelTTF>(root, [&](engine::LabelTTF* l) { return l->getString() == text; });
        return found.empty() ? nullptr : found.front();
    }
    // Whether any text under root contains the piece.
    static bool showsText(engine::Node* root, const std::string& piece)
    {
        for (const std::string& text : texts(root))
            if (text.find(piece) != std::string::npos) return true;
        return false;
    }

    // The first listed or waiting popup of class T, or null.
    template <typename T>
    static T* findPopup()
    {
        for (const engine::Array* list : {KwUIManager::shared()->getPopups(), KwUIManager::shared()->getWaitingPopups()})
            for (engine::Object* object : *list)
                if (T* popup = dynamic_cast<T*>(object)) return popup;
        return nullptr;
    }
    template <typename T>
    static T* findWindow()
    {
        for (engine::Object* object : *KwUIManager::shared()->getWindows())
            if (T* window = dynamic_cast<T*>(object)) return window;
        return nullptr;
    }
};

} // namespace kwtest
