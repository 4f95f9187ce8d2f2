// The notice shown while the game servers are under maintenance: a title and a text, both of
// which may carry the rich-text groups of the complex label.
#pragma once

#include <string>

struct KwMaintainNotice {
    std::string title;
    std::string text;
};
