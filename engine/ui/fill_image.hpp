#pragma once
// An image drawn up to a fraction of its width: the loading screen's progress bar.

#include <algorithm>

#include "engine/core/component.hpp"

namespace engine {

class FillImage : public Component {
public:
    float fillAmount = 1;  // 0..1; write it through setFillAmount() to keep it in range

    // Brought into 0..1; NaN gives 0.
    void setFillAmount(float amount) { fillAmount = amount >= 0 ? std::min(amount, 1.0f) : 0.0f; }
};

}  // namespace engine
