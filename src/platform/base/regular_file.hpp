#pragma once
// Opening the files the game keeps in its data folder (the log, the events file, the store
// and its companions) so that none of them can be turned against it: a symbolic link is never
// followed, and a FIFO or a device standing in a file's place is refused without waiting on it.

#include <filesystem>
#include <string>

namespace aq {

// open(2) of `path` with `flags` (and `mode` when creating), refusing anything that is not a
// regular file: the open itself neither follows a last-component link nor blocks on a FIFO,
// and the descriptor comes back in blocking mode. -1 with a one-line reason ("it is a symbolic
// link", "it is a FIFO", the system's text) when refused or failed; `err` gets errno's value
// (ENOENT, ENOSPC...), or EINVAL for a file of the wrong kind, when given.
int OpenRegularFile(const std::filesystem::path& path, int flags, unsigned mode,
                    std::string* reason, int* err = nullptr);

// Empty when nothing is at `path` or it is a regular file; otherwise why it is not one, as
// above. Looks at the name itself (lstat), never where a link points.
std::string NotARegularFile(const std::filesystem::path& path);

}  // namespace aq
