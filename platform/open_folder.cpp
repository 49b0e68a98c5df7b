#include "platform/open_folder.h"

#include "platform/text_file.h"

#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {

namespace {

EntryKind kind_of_mode(mode_t mode)
{
    return S_ISREG(mode) ? EntryKind::File : S_ISDIR(mode) ? EntryKind::Folder : EntryKind::Other;
}

// The kind from the listing itself where it tells it; a link (or a file system that does not
// tell) is asked after, the link followed, and one that leads nowhere is Other.
EntryKind kind_of(int folder, const dirent &entry)
{
    switch (entry.d_type) {
    case DT_REG:
        return EntryKind::File;
    case DT_DIR:
        return EntryKind::Folder;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat status;
        return ::fstatat(folder, entry.d_name, &status, 0) == 0 ? kind_of_mode(status.st_mode) : EntryKind::Other;
    }
    default:
        return EntryKind::Other;
    }
}

} // namespace

OpenFolder::OpenFolder(const QString &path)
    : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    // File systems whose reads of a regular file go through the page cache: a read gives all
    // it is asked for up to the end of the file. Over a network or in user space a read may
    // give less before the end, and the files are read until a read gives nothing.
    constexpr unsigned long local_file_systems[] = {
        0xEF53,     // ext2, ext3, ext4
        0x58465342, // xfs
        0x9123683E, // btrfs
        0xF2F52010, // f2fs
        0x01021994, // tmpfs
        0x794C7630, // overlay
    };
    struct statfs system;
    if (fd_ >= 0 && ::fstatfs(fd_, &system) == 0)
        local_ = std::find(std::begin(local_file_systems), std::end(local_file_systems),
                           static_cast<unsigned long>(system.f_type))
                 != std::end(local_file_systems);
}

OpenFolder::~OpenFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::vector<FolderEntry> OpenFolder::entries() const
{
    std::vector<FolderEntry> out;
    if (fd_ < 0)
        return out;
    // The listing reads through a descriptor of its own, so that this one stays for reading.
    const int listing = ::dup(fd_);
    DIR *dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return out;
    }
    ::rewinddir(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        out.push_back({QFile::decodeName(name), kind_of(fd_, *entry)});
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(), [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });
    return out;
}

std::optional<QByteArray> OpenFolder::read_file(const QString &name) const
{
    if (fd_ < 0)
        return std::nullopt;
    const int fd = ::openat(fd_, QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    auto bytes = read_open_file(fd, local_);
    ::close(fd);
    return bytes;
}

namespace {

// Descriptors opened one after another, closed together: each run of consecutive numbers
// by one call (every number in the run is one of these, so nothing else is closed), the
// rest one by one, as where the system has no such call.
class OpenedFiles {
public:
    explicit OpenedFiles(std::size_t expected) { fds_.reserve(expected); }
    ~OpenedFiles()
    {
        for (std::size_t first = 0; first < fds_.size();) {
            std::size_t last = first;
            while (last + 1 < fds_.size() && fds_[last + 1] == fds_[last] + 1)
                ++last;
            if (last == first || ::close_range(unsigned(fds_[first]), unsigned(fds_[last]), 0) != 0)
                for (std::size_t k = first; k <= last; ++k)
                    ::close(fds_[k]);
            first = last + 1;
        }
    }
    OpenedFiles(const OpenedFiles &) = delete;
    OpenedFiles &operator=(const OpenedFiles &) = delete;
    void add(int fd) { fds_.push_back(fd); }

private:
    std::vector<int> fds_;
};

} // namespace

std::vector<std::optional<QByteArray>> OpenFolder::read_files(const std::vector<const QString *> &names) const
{
    std::vector<std::optional<QByteArray>> out(names.size());
    if (fd_ < 0)
        return out;
    OpenedFiles opened(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int fd = ::openat(fd_, QFile::encodeName(*names[i]).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        opened.add(fd);
        out[i] = read_open_file(fd, local_);
    }
    return out;
}

namespace {

// The ASCII text after the "*" of a wildcard "*text" without other wildcard characters; the
// pattern then matches what ends with that text, letter case ignored as the pattern ignores
// it. Empty for any other wildcard.
QString plain_suffix(const QString &wildcard)
{
    if (wildcard.size() < 2 || wildcard.front() != QChar('*'))
        return {};
    for (const QChar c : QStringView(wildcard).mid(1))
        if (c.unicode() >= 0x80 || QStringView(u"*?[]\\/").contains(c))
            return {};
    return wildcard.mid(1);
}

} // namespace

NameFilter::NameFilter(const QString &wildcard)
    : all_(wildcard == u"*"), suffix_(plain_suffix(wildcard)),
      pattern_(all_ || !suffix_.isEmpty() ? QRegularExpression()
                                          : QRegularExpression::fromWildcard(wildcard, Qt::CaseInsensitive))
{
}

bool NameFilter::matches(QStringView name) const
{
    if (all_)
        return true;
    if (!suffix_.isEmpty())
        return name.endsWith(suffix_, Qt::CaseInsensitive);
    return pattern_.match(name).hasMatch();
}

} // namespace platform
