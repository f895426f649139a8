#include "platform/base/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace aq {
namespace {

// What stands at a name that is not a regular file, in words.
std::string KindText(mode_t mode) {
    if (S_ISLNK(mode)) {
        return "it is a symbolic link";
    }
    if (S_ISDIR(mode)) {
        return "it is a folder";
    }
    if (S_ISFIFO(mode)) {
        return "it is a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device";
    }
    return "it is not a regular file";
}

}  // namespace

std::string NotARegularFile(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? std::string() : std::string(std::strerror(errno));
    }
    return S_ISREG(st.st_mode) ? std::string() : KindText(st.st_mode);
}

int OpenRegularFile(const std::filesystem::path& path, int flags, unsigned mode,
                    std::string* reason, int* err) {
    auto refuse = [&](int code, std::string why) {
        if (reason != nullptr) {
            *reason = std::move(why);
        }
        if (err != nullptr) {
            *err = code;
        }
        return -1;
    };
    // O_NONBLOCK makes opening a FIFO return at once (or fail with ENXIO for a writer with no
    // reader); it is cleared again once the file is known to be regular.
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          static_cast<mode_t>(mode));
    if (fd < 0) {
        const int code = errno;
        // ELOOP is what O_NOFOLLOW gives for a link; ENXIO a FIFO without a reader; EISDIR a
        // folder opened for writing.
        if (code == ELOOP || code == ENXIO || code == EISDIR || code == EWOULDBLOCK) {
            const std::string kind = NotARegularFile(path);
            if (!kind.empty()) {
                return refuse(EINVAL, kind);
            }
        }
        return refuse(code, std::strerror(code));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return refuse(code, std::strerror(code));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(EINVAL, KindText(st.st_mode));
    }
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) {
        ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    }
    return fd;
}

}  // namespace aq
