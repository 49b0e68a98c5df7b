#include "files/project/project_reader.h"

#include "files/options/settings_project.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "files/particulars/project_particulars.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader_fields.h"
#include "files/project/project_reader_profile.h"
#include "files/project/tank_manhole_pipe_lines_read.h"
#include "platform/heap.h"
#include "platform/parallel.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <future>
#include <system_error>
#include <thread>

namespace {

const QString format_section = QStringLiteral("format");
const QString inne_section = QStringLiteral("inne");

QString too_many_text(const QString &message, long long count)
{
    return message + QLatin1Char(' ') + QString::number(count);
}

// Sections p0, p1, ... without a gap; fails beyond max_profiles.
int count_profiles(const ProjectFileText &file, ProjectReadLog &log)
{
    int n = 0;
    while (file.has_section(profile_section_name(n))) {
        if (n == max_profiles) {
            log.fail(0, too_many_text(read_lang_msg(QStringLiteral("msg_ProjectTooManyProfiles"),
                                                    QStringLiteral("Zbyt wiele profili w projekcie:")),
                                      n + 1));
            break;
        }
        ++n;
    }
    return n;
}

// Every profile within max_profile_nodes and max_catalogue_entries tanks, and all of
// them together within max_project_nodes, checked before any node is made; the nodes
// declared.
long long check_node_counts(const ProjectFileText &file, int profiles, ProjectReadLog &log)
{
    long long total = 0;
    for (int i = 0; i < profiles && !log.failed(); ++i) {
        const long long nodes = declared_nodes(file, i);
        if (nodes > max_profile_nodes)
            fail_too_many_nodes(file, i, nodes, log);
        else
            check_tank_count(file, profile_section_name(i), log);
        total += nodes;
    }
    if (!log.failed() && total > max_project_nodes)
        log.fail(0, too_many_text(read_lang_msg(QStringLiteral("msg_ProjectTooManyNodesInProject"),
                                                QStringLiteral("Zbyt wiele węzłów w projekcie:")),
                                  total));
    return total;
}

// An integer key of the settings block in [min, max]; fallback (after a note) otherwise.
long long project_integer(const ProjectFileText &file, const QString &section, const char *key, long long fallback,
                          long long min, long long max, ProjectReadLog &log)
{
    const auto v = file.value(section, QLatin1String(key));
    return v ? read_integer_in(v->text, min, max, false, v->line, log).value_or(fallback) : fallback;
}

void read_project_keys(const ProjectFileText &file, LoadedProject &p, ProjectReadLog &log)
{
    projekt &pr = p.biezacy_projekt;
    const auto wersja = file.value(format_section, QStringLiteral("wersja"));
    p.wersja_pliku = wersja ? project_file_version(wersja->text) : 0;
    const auto config = file.value(format_section, QStringLiteral("ConfigFile"));
    pr.plik_ustawien = config ? config->text : QString();
    pr.glowny_profil =
        int16_t(project_integer(file, inne_section, "main_profile", -1, -1, qsizetype(p.odcinki.size()) - 1, log));
    pr.next_typosz_id = uint16_t(project_integer(file, inne_section, "next_typosz_id", 0, 0, 65535, log));
    for (const ParticularsRow &row : particulars_table) {
        const auto v = file.value(QStringLiteral("dane_proj"), QLatin1String(row.file_key));
        pr.dane_proj.*row.field = v ? v->text : QString();
    }
}

// Anywhere in the section: a line beyond the reader's window is there, only not seen.
bool has_node_column(const ProjectFileText &file, int sekcja_nr)
{
    for (const NodeColumn &column : node_columns)
        if (file.has_key(profile_section_name(sekcja_nr), QLatin1String(column.key)))
            return true;
    return false;
}

QString cut_before_settings_text(const QString &path)
{
    QString text = read_lang_msg(QStringLiteral("msg_ProjectCutBeforeSettings"),
                                 QStringLiteral("plik projektu urywa się przed ustawieniami projektu (brak sekcji "
                                                "[format]); nie wczytano go."));
    const QString backup = path + QStringLiteral(".bak");
    if (QFileInfo::exists(backup))
        text += QLatin1Char(' ')
                + read_lang_msg(QStringLiteral("msg_ProjectBackupCopy"), QStringLiteral("Kopia zapasowa:"))
                + QLatin1Char(' ') + QDir::toNativeSeparators(backup);
    return text;
}

// A project file has a profile section p0 and the section [format] of its settings
// block, and a profile that declares nodes has node-column lines; anything else is no
// project (an empty file, a program, a text of another kind) and is refused.
void check_project_shape(const ProjectFileText &file, int profiles, ProjectReadLog &log)
{
    if (profiles == 0) {
        log.not_a_project(0, read_lang_msg(QStringLiteral("msg_ProjectNoProfile"),
                                           QStringLiteral("brak sekcji profilu [p0].")));
        return;
    }
    if (!file.has_section(format_section)) {
        // A file that begins as a project and lacks its settings block at the end was cut
        // short: said so, and where the last good copy is. Without [format] its version and
        // encoding are unknown, so nothing of it is taken.
        log.fail(file.line_count(), cut_before_settings_text(log.file()));
        return;
    }
    for (int i = 0; i < profiles; ++i) {
        const auto rows = file.value(profile_section_name(i), QStringLiteral("wiersze"));
        if (rows && declared_nodes(file, i) > 0 && !has_node_column(file, i)) {
            log.not_a_project(rows->line, read_lang_msg(QStringLiteral("msg_ProjectNoNodeLines"),
                                                        QStringLiteral("profil deklaruje węzły, a nie ma ich danych:"))
                                              + QLatin1Char(' ') + shown_value(rows->text));
            return;
        }
    }
}

// A file that ends inside a line, or that announces its end line and lacks it, is cut
// short.
void check_file_end(const ProjectFileText &file, ProjectReadLog &log)
{
    const int last_line = file.line_count();
    if (!file.ends_with_line_break())
        log.cut_short(last_line);
    else if (file.has_key(profile_section_name(0), end_announcement_key) && !file.has_section(end_section))
        log.cut_short(last_line);
}

// The info-table sections as they stand in the file, the empty lines between them
// included: the writer puts one after each section but the last, and a file comes back
// as it was saved.
QStringList info_table_of(const ProjectFileText &file)
{
    QStringList out;
    for (const ProjectFileText::SectionRun &run : file.runs()) {
        if (!is_info_table_section(run.name))
            continue;
        for (int i = run.header; i < run.end; ++i)
            out << file.line(i);
    }
    return out;
}

bool is_profile_section(const QString &name)
{
    if (name.size() < 2 || (name[0] != QLatin1Char('p') && name[0] != QLatin1Char('P')))
        return false;
    for (qsizetype i = 1; i < name.size(); ++i)
        if (!name[i].isDigit())
            return false;
    return true;
}

// Every section but the profiles' (the bulk of a file), as IniDocument parses it.
platform::IniFile settings_block_of(const ProjectFileText &file)
{
    QStringList lines;
    for (const ProjectFileText::SectionRun &run : file.runs())
        if (!is_profile_section(run.name))
            for (int i = run.header; i < run.end; ++i)
                lines << file.line(i);
    platform::IniFile block;
    block.document = platform::IniDocument::parse_lines(lines);
    block.encoding = file.encoding();
    block.exists = true;
    return block;
}

// The profiles, each with a log of its own: a large project's are read on several cores
// at once. With `whole` off only the first profile is read whole, the others' keys alone.
std::vector<ProjectReadLog> read_profiles(const ProjectFileText &file, int profiles, long long nodes,
                                          std::vector<odcinek> &odcinki, const QString &file_name, bool whole)
{
    odcinki.assign(size_t(profiles), odcinek{});
    std::vector<ProjectReadLog> logs(size_t(profiles), ProjectReadLog{file_name});
    const unsigned threads = whole && nodes >= nodes_worth_a_thread ? platform::file_work_threads : 1;
    platform::for_each_index(
        size_t(profiles),
        [&](size_t i) {
            if (whole || i == 0)
                odczytaj_tabele(file, int(i), odcinki[i], logs[i]);
            else
                read_profile_head(file, int(i), odcinki[i], logs[i]);
        },
        threads);
    return logs;
}

// The profiles' logs are taken in profile order up to the first failure, so that what is
// reported is what reading them one after another would report; then what came after them.
void append_in_order(ProjectReadLog &log, const std::vector<ProjectReadLog> &profile_logs, const ProjectReadLog &after)
{
    for (const ProjectReadLog &profile_log : profile_logs) {
        log.append(profile_log);
        if (log.failed())
            return;
    }
    log.append(after);
}

// The reading; with `held` (the text itself, held) the bodies of the profiles after the
// first are left to LoadedProject::bodies_left where there are any.
std::optional<LoadedProject> read_text(const ProjectFileText &file, ProjectReadLog &log,
                                       const std::shared_ptr<const ProjectFileText> &held)
{
    LoadedProject p = empty_loaded_project();
    p.encoding = file.encoding();
    const int profiles = count_profiles(file, log);
    const long long nodes = log.failed() ? 0 : check_node_counts(file, profiles, log);
    if (!log.failed())
        check_project_shape(file, profiles, log);
    if (!log.failed())
        check_file_end(file, log);
    if (!log.failed() && file.first_invalid_utf8_line() > 0)
        log.warn(file.first_invalid_utf8_line(),
                 read_lang_msg(QStringLiteral("msg_ProjectInvalidUtf8"),
                               QStringLiteral("bajty, które nie są tekstem UTF-8; zastąpiono je znakiem \u201E\uFFFD\u201D "
                                              "i tak zostaną zapisane.")));
    if (log.failed())
        return std::nullopt;
    const bool whole = held == nullptr || profiles < 2;
    std::vector<ProjectReadLog> profile_logs = read_profiles(file, profiles, nodes, p.odcinki, log.file(), whole);
    p.names_marked.resize(p.odcinki.size());
    for (std::size_t i = 0; i < p.odcinki.size(); ++i)
        p.names_marked[i] = node_names_marked(file, int(i));
    ProjectReadLog after(log.file());
    p.biezacy_projekt.studzienki = read_sump_lines(file, after);
    p.biezacy_projekt.typoszeregi = read_pipe_sections(file, after);
    read_project_keys(file, p, after);
    p.info_table_lines = info_table_of(file);
    p.kept_lines = kept_lines_of(file, p.odcinki);
    p.settings_block = settings_block_of(file);
    const bool profile_failed = std::any_of(profile_logs.begin(), profile_logs.end(),
                                            [](const ProjectReadLog &l) { return l.failed(); });
    if (!whole && !after.failed() && !profile_failed) {
        p.bodies_left = std::make_shared<ProfileBodiesLeft>(held, log, std::move(profile_logs), std::move(after),
                                                           p.odcinki);
        return p;
    }
    append_in_order(log, profile_logs, after);
    if (log.failed())
        return std::nullopt;
    return p;
}
} // namespace

std::optional<LoadedProject> read_project_text(const ProjectFileText &file, ProjectReadLog &log)
{
    return read_text(file, log, nullptr);
}

// The reading apart: its thread reads body k of `places` into `bodies[k]` and then counts
// it in `read`; the program takes body k once `read` passed k, and never before.
struct ProfileBodiesLeft::Apart {
    std::vector<std::size_t> places;
    std::vector<std::unique_ptr<odcinek>> bodies; // each only from its reading to its taking
    std::atomic<std::size_t> read{0};
    std::atomic<bool> stop{false};
    std::size_t taken = 0;
    std::thread thread;

    void wait_for(std::size_t k)
    {
        while (read.load(std::memory_order_acquire) <= k)
            read.wait(read.load(std::memory_order_acquire), std::memory_order_acquire);
    }
    ~Apart()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }
};

ProfileBodiesLeft::ProfileBodiesLeft(std::shared_ptr<const ProjectFileText> file, ProjectReadLog before,
                                     std::vector<ProjectReadLog> profile_logs, ProjectReadLog after,
                                     const std::vector<odcinek> &profiles)
    : file_(std::move(file)), before_(std::move(before)), profile_logs_(std::move(profile_logs)),
      after_(std::move(after)), left_(profiles.size(), true)
{
    left_.front() = false;
    for (const odcinek &o : profiles)
        ids_.push_back(o.idp);
}

ProfileBodiesLeft::~ProfileBodiesLeft() = default;

bool ProfileBodiesLeft::take_apart(std::size_t k, std::vector<odcinek> &profiles)
{
    const std::size_t p = apart_->places[k];
    if (!left(p))
        return false;
    left_[p] = false;
    const std::unique_ptr<odcinek> body = std::move(apart_->bodies[k]);
    if (!body || p >= profiles.size() || profiles[p].idp != ids_[p])
        return false;
    move_profile_body(std::move(*body), profiles[p]);
    return true;
}

void ProfileBodiesLeft::finish_if_all_read()
{
    if (std::find(left_.begin(), left_.end(), true) != left_.end())
        return;
    apart_.reset();
    file_.reset();
}

void ProfileBodiesLeft::read(const std::vector<std::size_t> &places, std::vector<odcinek> &profiles)
{
    if (done())
        return;
    std::vector<std::size_t> now;
    long long nodes = 0;
    for (const std::size_t p : places) {
        if (!left(p) || p >= profiles.size() || profiles[p].idp != ids_[p])
            continue;
        if (apart_) {
            const auto k = std::lower_bound(apart_->places.begin(), apart_->places.end(), p) - apart_->places.begin();
            apart_->wait_for(std::size_t(k));
            take_apart(std::size_t(k), profiles);
            continue;
        }
        left_[p] = false;
        now.push_back(p);
        nodes += declared_nodes(*file_, int(p));
    }
    const unsigned threads = nodes >= nodes_worth_a_thread ? platform::file_work_threads : 1;
    platform::for_each_index(
        now.size(), [&](size_t k) { read_profile_body(*file_, int(now[k]), profiles[now[k]], profile_logs_[now[k]]); },
        threads);
    finish_if_all_read();
}

void ProfileBodiesLeft::read_apart(const std::vector<odcinek> &profiles)
{
    if (done() || apart_)
        return;
    apart_ = std::make_unique<Apart>();
    for (std::size_t p = 0; p < left_.size(); ++p)
        if (left_[p] && p < profiles.size())
            apart_->places.push_back(p);
    apart_->bodies.resize(apart_->places.size());
    apart_->thread = std::thread([this, apart = apart_.get(), file = file_] {
        for (std::size_t k = 0; k < apart->places.size() && !apart->stop; ++k) {
            const std::size_t p = apart->places[k];
            auto body = std::make_unique<odcinek>();
            read_profile_body(*file, int(p), *body, profile_logs_[p]);
            apart->bodies[k] = std::move(body);
            apart->read.store(k + 1, std::memory_order_release);
            apart->read.notify_all();
        }
    });
}

std::vector<std::size_t> ProfileBodiesLeft::take_read(std::vector<odcinek> &profiles, long long nodes_at_most)
{
    std::vector<std::size_t> taken;
    if (!apart_)
        return taken;
    const std::size_t read = apart_->read.load(std::memory_order_acquire);
    long long nodes = 0;
    for (std::size_t &k = apart_->taken; k < read && (taken.empty() || nodes < nodes_at_most); ++k) {
        nodes += apart_->bodies[k] ? (long long)apart_->bodies[k]->wezly.size() : 0;
        if (take_apart(k, profiles))
            taken.push_back(apart_->places[k]);
    }
    finish_if_all_read();
    return taken;
}

ProjectReadLog ProfileBodiesLeft::log() const
{
    ProjectReadLog whole = before_;
    append_in_order(whole, profile_logs_, after_);
    return whole;
}

namespace {
// `bytes`: the file's bytes the text was read from.
std::optional<LoadedProject> read_logged(const std::shared_ptr<const ProjectFileText> &text, QByteArray bytes,
                                         const QString &file_name, ReadOutcome *outcome, BodiesRead bodies)
{
    ProjectReadLog log(file_name);
    auto project = read_text(*text, log, bodies == BodiesRead::first_profile ? text : nullptr);
    if (project)
        project->file_bytes = std::move(bytes);
    if (project && project->bodies_left)
        return project;
    log.show();
    if (outcome)
        *outcome = log.outcome();
    return project;
}

// A project file begins with the header of its first section: a file whose first line runs
// past this many bytes is no project, and it is refused from its first piece, before the
// rest is read and decoded.
constexpr qsizetype longest_first_line = 65536;

bool first_line_too_long(QByteArrayView head)
{
    const QByteArrayView first = head.first(std::min(head.size(), longest_first_line + 1));
    return first.size() > longest_first_line && !first.contains('\n') && !first.contains('\r');
}

std::nullopt_t refused(ProjectReadLog &log, ReadOutcome *outcome)
{
    log.show();
    if (outcome)
        *outcome = log.outcome();
    return std::nullopt;
}

std::nullopt_t refuse_long_first_line(const QString &file_name, ReadOutcome *outcome)
{
    ProjectReadLog log(file_name);
    log.not_a_project(1, read_lang_msg(QStringLiteral("msg_ProjectLineTooLong"),
                                       QString::fromUtf8("wiersz dłuższy niż 65536 bajtów.")));
    return refused(log, outcome);
}
} // namespace

std::optional<LoadedProject> read_project_bytes(const QByteArray &bytes, const QString &file_name,
                                                ReadOutcome *outcome)
{
    if (first_line_too_long(bytes))
        return refuse_long_first_line(file_name, outcome);
    return read_logged(std::make_shared<const ProjectFileText>(ProjectFileText::from_bytes(bytes)), bytes, file_name,
                       outcome, BodiesRead::all);
}

namespace {
// What reading a project file's text came to.
struct FileText {
    enum class Result { read, first_line_too_long, unreadable } result = Result::unreadable;
    QString error;                               // why it is unreadable
    std::shared_ptr<const ProjectFileText> text; // where read
    // The file's bytes as read, where read, for the opening to back up and to tell a change
    // by: a file in UTF-8 is held once, as the text's own bytes; one in another encoding
    // beside its decoded text.
    QByteArray bytes;
};

FileText text_of_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {FileText::Result::unreadable, file.errorString(), nullptr, {}};
    if (first_line_too_long(file.read(longest_first_line + 1)))
        return {FileText::Result::first_line_too_long, QString(), nullptr, {}};
    file.close();
    QString error;
    std::optional<QByteArray> bytes = platform::read_file_bytes(path, &error);
    if (!bytes)
        return {FileText::Result::unreadable, error, nullptr, {}};
    auto text = std::make_shared<const ProjectFileText>(ProjectFileText::from_bytes(*bytes));
    return {FileText::Result::read, QString(), std::move(text), std::move(*bytes)};
}

struct Prefetch {
    QString path;
    std::future<FileText> text;
};
std::optional<Prefetch> prefetched;

// What the prefetch read, where it read `path` and the file still holds those bytes: a
// file changed since is read again, also one rewritten with its size and time kept.
std::optional<FileText> take_prefetched(const QString &path)
{
    std::optional<Prefetch> taken = std::exchange(prefetched, std::nullopt);
    if (!taken)
        return std::nullopt;
    FileText text = taken->text.get();
    if (taken->path != path || text.result != FileText::Result::read || !platform::file_holds_bytes(path, text.bytes))
        return std::nullopt;
    return text;
}
} // namespace

std::size_t heap_for_reading(qint64 file_bytes) { return std::size_t(std::max<qint64>(file_bytes, 0)) / 2 * 9; }

void prefetch_project_file(const QString &path)
{
    drop_prefetched_project_file();
    const QFileInfo file(path);
    if (!file.isFile())
        return;
    platform::use_large_pages_for_next(heap_for_reading(file.size()));
    try {
        prefetched = Prefetch{path, std::async(std::launch::async, [path] { return text_of_file(path); })};
    } catch (const std::system_error &) {
        // No thread to be had: the reading reads the file itself.
    }
}

void drop_prefetched_project_file() { take_prefetched(QString()); }

void wait_for_prefetched_project_file()
{
    if (prefetched)
        prefetched->text.wait();
}

std::optional<LoadedProject> read_project_file(const QString &path, ReadOutcome *outcome, BodiesRead bodies)
{
    std::optional<FileText> read = take_prefetched(path);
    if (!read)
        read = text_of_file(path);
    switch (read->result) {
    case FileText::Result::read: return read_logged(read->text, std::move(read->bytes), path, outcome, bodies);
    case FileText::Result::first_line_too_long: return refuse_long_first_line(path, outcome);
    case FileText::Result::unreadable: break;
    }
    ProjectReadLog log(path);
    log.fail(0, read_lang_msg(QStringLiteral("msg_ProjectFileNotReadable"), QStringLiteral("Nie można odczytać pliku:"))
                    + QLatin1Char(' ') + read->error);
    return refused(log, outcome);
}
