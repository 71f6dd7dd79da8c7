#pragma once
// As the window opens, the X library's input method reads the whole Compose file of the locale
// (half a megabyte for UTF-8 locales): milliseconds before the first frame. It can keep what it
// read in a cache of the user's and read that instead while the Compose file is unchanged (it
// renews the cache daily), but only where the user has a cache folder: XCOMPOSECACHE or
// ~/.compose-cache. Where neither is there, the window offers it a folder of the program's own,
// by the desktop rules, for the window's start only. The user's Compose file, ~/.XCompose and
// XCOMPOSEFILE are read as before: only the reading is kept.

#include <filesystem>
#include <optional>

namespace varnok {

struct ComposeCacheSetting {
    const char* composeCache = nullptr; // XCOMPOSECACHE
    const char* cacheHome = nullptr;    // XDG_CACHE_HOME
    const char* home = nullptr;         // HOME
    bool homeCacheExists = false;       // HOME/.compose-cache is a folder
    bool noUserCache = false; // root, or rights of another: the X library keeps no user cache
};

// The folder to offer, or nothing where the user has one or none could be used:
// XDG_CACHE_HOME/varnok/compose when XDG_CACHE_HOME is absolute, else HOME/.cache/varnok/compose.
std::optional<std::filesystem::path> composeCacheToOffer(const ComposeCacheSetting& setting);

// The setting of this process.
ComposeCacheSetting composeCacheSetting();

// Makes the folder as the X library takes it (the user's own, written by no one else); false
// where it cannot.
bool prepareComposeCache(const std::filesystem::path& folder);

} // namespace varnok
