#pragma once
// The one exception type the engine throws for bad input: an index outside a list, a name
// that nothing answers to, a component an object does not carry. Its message names the
// object and what was asked, so that a scene designer can find the mistake.

#include <stdexcept>
#include <string>

namespace engine {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
