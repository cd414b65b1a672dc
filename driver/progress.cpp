#include "driver/progress.hpp"

#include <ostream>

namespace driver {

void ProgressLine::show(const std::string& what, const std::string& figures) {
    if (terminal_) {
        // Back to the start of the line and clear it.
        out_ << "\r\033[K" << figures << "  " << what << std::flush;
        open_ = true;
        return;
    }
    if (what == lastWhat_) return;
    lastWhat_ = what;
    out_ << figures << "  " << what << '\n';
}

void ProgressLine::finish() {
    if (open_) out_ << '\n';
    open_ = false;
    lastWhat_.clear();
}

}  // namespace driver
