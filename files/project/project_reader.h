#pragma once
#include "core/model/odcinek.h"
#include "files/project/project_file.h"
#include "files/project/project_file_text.h"
#include "files/project/project_reader_log.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The project file reader. It reads a whole file into a fresh LoadedProject and never
// touches the open project; install_project() (files/project_file.h) puts the result in
// force. A value that is not a number, or out of its field's range, takes the field's
// default and is reported; a file that ends in the middle of its data is read as far as
// it goes and reported (ReadOutcome::cut_short); a file that cannot be read, that is no
// project (no profile section p0, no section [format], a profile declaring nodes without
// node-column lines), or that declares more profiles, nodes, tanks, manholes or pipe
// systems than the program holds, is refused as a whole. Lines the program does not read
// are kept in the result (kept_lines.h).

// Which profiles a reading reads whole: every one, or the first alone, the others' bodies
// (nodes, node lists, tanks) left to LoadedProject::bodies_left, so that a large project can
// be shown before most of its nodes are read. Everything that can refuse a file is
// checked before anything is left.
enum class BodiesRead { all, first_profile };

// Reads the file at `path`. Problems are shown through platform::ui(): a cut and value
// problems in one warning naming file and line, a refusal as an error. nullopt when
// refused. `outcome`, when given, receives how the reading went. Where bodies are left,
// the problems and the outcome are those of the whole reading, which ProfileBodiesLeft
// gives once the last body is read; nothing is shown before.
std::optional<LoadedProject> read_project_file(const QString &path, ReadOutcome *outcome = nullptr,
                                               BodiesRead bodies = BodiesRead::all);
// The same from the file's bytes; `file_name` names the file in messages.
std::optional<LoadedProject> read_project_bytes(const QByteArray &bytes, const QString &file_name,
                                                ReadOutcome *outcome = nullptr);
// The same without showing anything: the log tells what went wrong and its outcome()
// how much of the input was taken.
std::optional<LoadedProject> read_project_text(const ProjectFileText &file, ProjectReadLog &log);

// The heap that reading a project file of `file_bytes` takes at its peak: a node takes some
// 220 bytes of a file and, read, some 950 of the heap at the peak (the file's bytes among
// them).
std::size_t heap_for_reading(qint64 file_bytes);

// Starts reading the text of the project file at `path` on a thread of its own, for the
// next read_project_file of that path to take, so that a project named on the command line
// is read while the window is made (large pages asked for over the heap its reading takes,
// platform/heap.h). The reading takes what the prefetch read only where the file still
// holds the same bytes, and reads it again otherwise (a file rewritten with its size and
// time kept included); a prefetch of another file is dropped.
void prefetch_project_file(const QString &path);
// Drops what prefetch_project_file read where no reading took it.
void drop_prefetched_project_file();
// Waits until the prefetch has read its file (for tests, which change the file then).
void wait_for_prefetched_project_file();

// The bodies of the profiles a reading left, read when asked for from the file's text, which
// this holds until the last is read. The reading's log is whole once they are all read: its
// problems come in the order a reading of the whole file notes them. A body reading never
// fails, since the reading checked every profile's node and tank counts.
//
// The bodies may also be read on a thread of their own (read_apart), each into a profile of
// its own, and taken in as they come (take_read): the thread reads nothing the program
// changes meanwhile and writes only those profiles and their logs.
class ProfileBodiesLeft {
public:
    ProfileBodiesLeft(std::shared_ptr<const ProjectFileText> file, ProjectReadLog before,
                      std::vector<ProjectReadLog> profile_logs, ProjectReadLog after, const std::vector<odcinek> &profiles);
    ~ProfileBodiesLeft();
    ProfileBodiesLeft(const ProfileBodiesLeft &) = delete;
    ProfileBodiesLeft &operator=(const ProfileBodiesLeft &) = delete;

    // Whether the body of the profile at place p is still to be read.
    bool left(std::size_t p) const { return p < left_.size() && left_[p]; }
    bool done() const { return file_ == nullptr; }
    // Reads the bodies left among `places` into `profiles`, the profiles the reading made
    // (each known by its place and id; one that is no longer there is not read into).
    // Those a reading apart has read are taken from it.
    void read(const std::vector<std::size_t> &places, std::vector<odcinek> &profiles);
    // Starts reading every body left, in place order, on a thread of its own; `profiles` as
    // for read. Nothing when one is running or none is left.
    void read_apart(const std::vector<odcinek> &profiles);
    // Takes into `profiles` the bodies the reading apart has read by now, in place order,
    // until they hold `nodes_at_most` nodes (one body at least, where one is read). The
    // places taken, in order.
    std::vector<std::size_t> take_read(std::vector<odcinek> &profiles, long long nodes_at_most);
    // The reading's log: whole once done().
    ProjectReadLog log() const;

private:
    struct Apart;
    // Moves the body read apart for the k-th place of the reading apart into `profiles`.
    bool take_apart(std::size_t k, std::vector<odcinek> &profiles);
    void finish_if_all_read();

    std::shared_ptr<const ProjectFileText> file_;
    ProjectReadLog before_;
    std::vector<ProjectReadLog> profile_logs_;
    ProjectReadLog after_;
    std::vector<bool> left_;
    std::vector<uint16_t> ids_;
    std::unique_ptr<Apart> apart_;
};
