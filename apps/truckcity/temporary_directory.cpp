/*
 * Creates a uniquely named directory on construction and deletes it with its contents on
 * destruction.
 */
#include "apps/truckcity/temporary_directory.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace app {

TemporaryDirectory::TemporaryDirectory() {
    // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
    // name.
    std::string pattern = std::filesystem::temp_directory_path() / "truckcity-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(),
                                "can't create a temporary directory for the store");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    // The overload taking an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace app
