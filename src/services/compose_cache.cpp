/*
 * Chooses a folder that the X library can use as its Compose cache, and makes it. The environment
 * and process rights are gathered into a setting first, so that the choice itself depends on
 * nothing but its argument. Making the folder is a separate step that can still refuse the chosen
 * path.
 */
#include "services/compose_cache.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace varnok {

std::optional<std::filesystem::path> composeCacheToOffer(const ComposeCacheSetting& setting) {
    if (setting.noUserCache || setting.composeCache != nullptr || setting.homeCacheExists) {
        return std::nullopt;
    }
    // A relative or empty XDG_CACHE_HOME is passed over, not an error: with "cache" there and
    // HOME=/home/u the answer is /home/u/.cache/varnok/compose.
    if (setting.cacheHome != nullptr && std::filesystem::path(setting.cacheHome).is_absolute()) {
        return std::filesystem::path(setting.cacheHome) / "varnok" / "compose";
    }
    if (setting.home != nullptr && std::filesystem::path(setting.home).is_absolute()) {
        return std::filesystem::path(setting.home) / ".cache" / "varnok" / "compose";
    }
    return std::nullopt;
}

ComposeCacheSetting composeCacheSetting() {
    ComposeCacheSetting setting;
    setting.composeCache = std::getenv("XCOMPOSECACHE");
    setting.cacheHome = std::getenv("XDG_CACHE_HOME");
    setting.home = std::getenv("HOME");
    // With the error code, a folder that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    setting.homeCacheExists = setting.home != nullptr &&
                              std::filesystem::is_directory(
                                  std::filesystem::path(setting.home) / ".compose-cache", error);
    // As the X library tells: a program running with another's rights keeps no cache either.
    setting.noUserCache =
        ::geteuid() == 0 || ::getuid() != ::geteuid() || ::getgid() != ::getegid();
    return setting;
}

bool prepareComposeCache(const std::filesystem::path& folder) {
    std::error_code error;
    // An error here is not looked at, since mkdir then fails for want of the parent.
    std::filesystem::create_directories(folder.parent_path(), error);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    // An existing folder is accepted by mkdir, so its owner and mode are checked here. A symbolic
    // link fails, as lstat does not follow it; mode 0755 passes, 0775 does not.
    struct stat status {};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 022) == 0;
}

} // namespace varnok
