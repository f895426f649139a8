#pragma once
// What the game's links become where they are opened. The game asks for a phone's links: the
// store's pages as market://details?id=APP, and its own documents by file name
// ("privacy.html", "privacy.html#ads"), which ship with it. Neither the desktop nor the
// browser has a handler for the store's scheme, so the store's web page for the same id opens
// instead; a shipped document opens from where it is installed, so it needs no connection.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aq {

// A document shipped with the game: a file name of letters, digits, '-' and '_' ending in
// ".html", optionally with a fragment of the same characters ("privacy.html#ads").
bool IsShippedPage(std::string_view address);

// The store's web host the store's links open on ("" until the scene's services set it,
// and then those links are refused as before). Set once at start-up, on the main thread.
void SetStoreWebHost(std::string host);
const std::string& StoreWebHost();

// https://HOST/store/apps/details?id=APP (with whatever followed the id) for
// market://details?id=APP; nullopt for any other address, or with no host.
std::optional<std::string> StoreWebPage(std::string_view url, std::string_view storeHost);

// The file:// address of the first of `folders` that holds the shipped page, its fragment
// kept and its path escaped; nullopt when none does.
std::optional<std::string> LocalPageUrl(std::string_view page,
                                        const std::vector<std::filesystem::path>& folders);

// Where the platform opens a shipped page from: on the desktop the file beside the
// executable (a build tree) or in the installed doc folder (../share/doc/aqueduct), as a
// file:// address, nullopt when neither has it; in the browser the page's own relative
// address on the site.
std::optional<std::string> ShippedPageAddress(std::string_view page);

}  // namespace aq
