#pragma once
// A line of text on a panel: the cash total, a price, the volume percentage.

#include <string>

#include "engine/core/component.hpp"

namespace engine {

class TextLabel : public Component {
public:
    std::string text;
};

}  // namespace engine
