#pragma once
#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace platform {

// What a folder entry is, links followed: a regular file, a folder, or anything else (a
// FIFO, a socket, a device, a link that leads nowhere).
enum class EntryKind { File, Folder, Other };

struct FolderEntry {
    QString name;
    EntryKind kind = EntryKind::Other;
};

// A folder held open for listing it and reading the files in it by their names alone, so
// that a scan over many files neither builds nor resolves their full paths.
class OpenFolder {
public:
    // Opens `path` (the whole path, so that links are followed as any open follows them);
    // is_open() false when it is no folder or cannot be read.
    explicit OpenFolder(const QString &path);
    ~OpenFolder();
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    bool is_open() const { return fd_ >= 0; }
    // Every entry but "." and "..", hidden ones too, in the order of QDir::Name: by the
    // UTF-16 code units of the name, letter case counting. Names are decoded as Qt decodes
    // file names.
    std::vector<FolderEntry> entries() const;
    // The whole file `name` of this folder (read_file_bytes without the error text).
    std::optional<QByteArray> read_file(const QString &name) const;
    // The whole files `names` of this folder, in their order, as read_file gives each: all
    // opened and read, then closed together, which saves a system call a file where the
    // descriptors come in a row (a scan of many small files).
    std::vector<std::optional<QByteArray>> read_files(const std::vector<const QString *> &names) const;

private:
    int fd_ = -1;
    bool local_ = false; // on a local disk or in memory, where a read gives what is asked up to the end
};

// A name filter as QDir applies one: a wildcard ("*", "?", "[...]") over the whole name,
// letter case ignored; "*" alone passes every name.
class NameFilter {
public:
    explicit NameFilter(const QString &wildcard);
    bool matches(QStringView name) const;

private:
    bool all_ = false;
    QString suffix_; // of "*.tso" and the like, matched without the pattern
    QRegularExpression pattern_;
};

} // namespace platform
