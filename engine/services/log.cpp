/*
 * Keeps the newest lines in a bounded queue and answers searches over them by scanning it, so a
 * dropped line can no longer be found.
 */
#include "engine/services/log.hpp"

#include <algorithm>
#include <iostream>

#include "engine/core/engine.hpp"

namespace engine {

void Log::write(std::string_view line) {
    if (echo_) std::cerr << "truckcity: " << line << '\n';
    // Room is made before adding: write 10,001 drops the first line, and the queue stays at
    // 10,000.
    if (lines_.size() == kMaxLines) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.emplace_back(line);
}

std::size_t Log::count(std::string_view line) const {
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

std::vector<std::string> Log::matching(std::string_view part) const {
    std::vector<std::string> out;
    for (const std::string& l : lines_)
        if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
}

void Log::clear() {
    lines_.clear();
    dropped_ = 0;
}

void logLine(const Engine& engine, std::string_view line) {
    if (Log* log = engine.findService<Log>()) {
        log->write(line);
        return;
    }
    std::cerr << "truckcity: " << line << '\n';
}

}  // namespace engine
