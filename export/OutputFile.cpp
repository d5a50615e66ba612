#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

namespace exporter {

namespace {

// The longest file name the folder takes, in bytes.
std::size_t NameLimit(const std::string& folder)
{
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

// ".NAME.XXXXXX" beside the file. The dot and the suffix add 8 bytes, so a
// name near the folder's limit is shortened for the temporary one, at a
// character boundary of UTF-8.
std::string TemporaryPattern(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string suffix = ".XXXXXX";
    const std::size_t limit = NameLimit(folder);
    const std::size_t room = limit - std::min(limit, suffix.size() + 1);
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return folder + "." + name + suffix;
}

// mkstemp makes the file private (0600); the result should get the
// permissions any new file gets under the user's umask.
void UsualPermissions(int fd)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

bool MoveWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without RENAME_NOREPLACE: a hard link fails as well if
    // the name is taken.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path))
{
    std::string pattern = TemporaryPattern(path_);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return;
    temporary_ = name.data();
    UsualPermissions(fd);
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary_.c_str());
        temporary_.clear();
        errno = error;
    }
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : path_(std::move(other.path_)), temporary_(std::exchange(other.temporary_, {})),
      stream_(std::exchange(other.stream_, nullptr))
{
}

OutputFile::~OutputFile()
{
    if (stream_ != nullptr)
        std::fclose(stream_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool OutputFile::Close(bool durable)
{
    if (stream_ == nullptr)
        return !temporary_.empty();
    std::FILE* stream = std::exchange(stream_, nullptr);
    const bool flushed = std::fflush(stream) == 0 && !std::ferror(stream) && (!durable || ::fsync(::fileno(stream)) == 0);
    const int error = errno;
    const bool closed = std::fclose(stream) == 0;
    if (!flushed)
        errno = error;
    return flushed && closed;
}

bool OutputFile::Commit(bool replace)
{
    if (temporary_.empty() || !Close(replace))
        return false;
    const bool moved = replace ? ::rename(temporary_.c_str(), path_.c_str()) == 0
                               : MoveWithoutReplacing(temporary_, path_);
    if (moved)
        temporary_.clear();
    return moved;
}

PathKind KindOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return PathKind::Missing; // or unreachable: writing it will say why
    return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::File;
}

} // namespace exporter
