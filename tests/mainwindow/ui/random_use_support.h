#pragma once
// The parts of a random run of the program (random_user_support.h): its seed and log, the
// user interface it answers, and what it finds in the windows.
#include "platform/ui/widget_ui.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPoint>
#include <QSize>
#include <QTabBar>
#include <QTextEdit>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace random_use {

// One run: its seed, its number of actions, and whether it takes the roads of a designer
// (random_user_support.h: a typed branch joined by name to the sample, naming prefixes,
// marks, coordinates, nodes without terrain). A run without them takes the course the
// same seed took before they were added.
struct Run {
    quint64 seed = 1;
    int actions = 100;
    bool roads = false;
};

// The runs to make: `fixed`, unless TRASOMAT_RANDOM_SEED names one seed, which then runs
// TRASOMAT_RANDOM_ACTIONS actions (300 when unset), on the roads unless
// TRASOMAT_RANDOM_ROADS=0. The suite splits `fixed` over several entries:
// TRASOMAT_TEST_PART=<k>/<parts> keeps every parts-th run from the k-th on.
inline std::vector<Run> runs_to_make(const std::vector<Run> &fixed)
{
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("TRASOMAT_RANDOM_SEED").toULongLong(&ok);
    if (ok) {
        const int actions = qEnvironmentVariableIntValue("TRASOMAT_RANDOM_ACTIONS");
        const bool roads = qEnvironmentVariable("TRASOMAT_RANDOM_ROADS") != QLatin1String("0");
        return {Run{seed, actions > 0 ? actions : 300, roads}};
    }
    const window_tests::Part part = window_tests::test_part();
    std::vector<Run> kept;
    for (std::size_t i = std::size_t(part.k - 1); i < fixed.size(); i += std::size_t(part.parts))
        kept.push_back(fixed[i]);
    return kept;
}

// The dice of a run: the same seed, the same throws, on every machine and compiler.
class Dice {
public:
    explicit Dice(quint64 seed) : engine_(seed) {}
    // 0 .. n - 1; 0 when n < 2.
    int below(int n) { return n < 2 ? 0 : int(engine_() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T &pick(const QList<T> &list) { return list[below(int(list.size()))]; }
    // A point of an area, x thrown first (one statement each: the order of a call's
    // arguments is the compiler's).
    QPoint point_in(const QSize &area)
    {
        const int x = below(area.width());
        const int y = below(area.height());
        return {x, y};
    }
    // A size of at least `least`, up to `span` more each way, the width thrown first.
    QSize size_from(const QSize &least, const QSize &span)
    {
        const int width = least.width() + below(span.width());
        const int height = least.height() + below(span.height());
        return {width, height};
    }

private:
    std::mt19937_64 engine_;
};

// The lines of a run, each also appended and flushed to the file TRASOMAT_RANDOM_LOG names,
// so that a run the process does not survive leaves its log behind. A thread of its own
// ends the process when no line comes for TRASOMAT_RANDOM_HANG_SECONDS (default 120): a
// hang, told with the last line.
class ActionLog {
public:
    ActionLog()
    {
        const QString path = qEnvironmentVariable("TRASOMAT_RANDOM_LOG");
        if (!path.isEmpty()) {
            file_.setFileName(path);
            if (!file_.open(QIODevice::Append | QIODevice::Text))
                qWarning("random use: the log %s cannot be written", qPrintable(path));
        }
        const int seconds = qEnvironmentVariableIntValue("TRASOMAT_RANDOM_HANG_SECONDS");
        hang_limit_ = std::chrono::seconds(seconds > 0 ? seconds : 120);
        last_ = std::chrono::steady_clock::now();
        watch_ = std::thread([this] { watch(); });
    }
    ~ActionLog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ending_ = true;
        }
        wake_.notify_all();
        watch_.join();
    }
    ActionLog(const ActionLog &) = delete;
    ActionLog &operator=(const ActionLog &) = delete;

    void add(const QString &line)
    {
        lines << line;
        if (file_.isOpen()) {
            file_.write(line.toUtf8() + '\n');
            file_.flush();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        last_ = std::chrono::steady_clock::now();
        last_line_ = line.toUtf8();
    }

    QString tail(int count) const { return lines.mid(std::max(0, int(lines.size()) - count)).join('\n'); }

    QStringList lines;

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!ending_) {
            wake_.wait_for(lock, std::chrono::seconds(1));
            if (!ending_ && std::chrono::steady_clock::now() - last_ > hang_limit_) {
                std::fprintf(stderr, "random use: no action for %d s, hanging after: %s\n",
                             int(hang_limit_.count()), last_line_.constData());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    QFile file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::chrono::steady_clock::time_point last_;
    std::chrono::seconds hang_limit_{120};
    QByteArray last_line_;
    bool ending_ = false;
    std::thread watch_;
};

// What a file dialog asks for.
enum class FileDialog { Open, Save, Folder };

// The user interface of a random run: the program's real message boxes, colour dialog
// and progress windows (which the run must close as a user does), and file and folder
// dialogs that `choose` answers for the run: the title, what is asked, the dialog's
// filter and the proposed name give the path chosen, empty for Cancel.
class RandomUi : public platform::WidgetUi {
public:
    using Choose = std::function<QString(const QString &title, FileDialog kind, const QString &filter,
                                         const QString &suggested)>;
    RandomUi(QWidget *parent, Choose choose) : WidgetUi(parent), choose_(std::move(choose))
    {
        set_progress_delay(0); // shown at once, so that a run does not depend on the clock
    }

    QString open_file(const QString &title, const QString &filter, const QString &) override
    {
        return choose_(title, FileDialog::Open, filter, QString());
    }
    QStringList open_files(const QString &title, const QString &filter, const QString &folder) override
    {
        const QString file = open_file(title, filter, folder);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    QString save_file(const QString &title, const QString &filter, const QString &,
                      const QString &suggested_name) override
    {
        return choose_(title, FileDialog::Save, filter, suggested_name);
    }
    QString save_file_of_type(const QString &title, const QString &filter, const QString &folder,
                              const QString &suggested_name, int *chosen_filter) override
    {
        const QString path = save_file(title, filter, folder, suggested_name);
        if (chosen_filter)
            *chosen_filter = platform::filter_matching(filter, path);
        return path;
    }
    QString choose_folder(const QString &title, const QString &) override
    {
        return choose_(title, FileDialog::Folder, QString(), QString());
    }

private:
    Choose choose_;
};

// What a widget is, for the log: its class, its name and its text.
inline QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    QString text;
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (auto *box = qobject_cast<const QMessageBox *>(w))
        text = box->text();
    else if (w->isWindow())
        text = w->windowTitle();
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (text.size() > 60)
        text = text.left(57) + QStringLiteral("...");
    QString out = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        out += QLatin1Char(' ') + w->objectName();
    if (!text.isEmpty())
        out += QStringLiteral(" \"") + text + QLatin1Char('"');
    return out;
}

// The window that takes the input now: the open popup, else the modal window on top.
inline QWidget *top_window()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

// Typing stops when a window opened over the one typed into (a message box).
inline bool top_window_changed(QWidget *target)
{
    QWidget *top = top_window();
    return target && top && target->window() != top;
}

// A window that takes the keys, as after a click on its frame.
inline void make_active(QWidget *window)
{
    if (QApplication::activeWindow() == window)
        return;
    window->activateWindow();
    QCoreApplication::processEvents();
}

// What takes a key in `w`: its focus widget, else the window.
inline QWidget *focus_in(QWidget *w)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->window() == w->window() ? focus : w;
}

// The widgets of `w` a user can click or type into, in the order of their making.
inline QList<QWidget *> interactive_widgets(QWidget *w)
{
    QList<QWidget *> found;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (c->window() != w || !c->isVisibleTo(w) || !c->isEnabled() || c->width() <= 0 || c->height() <= 0)
            continue;
        if (qobject_cast<QAbstractButton *>(c) || qobject_cast<QLineEdit *>(c) ||
            qobject_cast<QAbstractSpinBox *>(c) || qobject_cast<QComboBox *>(c) ||
            qobject_cast<QAbstractItemView *>(c) || qobject_cast<QTabBar *>(c) ||
            qobject_cast<QPlainTextEdit *>(c) || qobject_cast<QTextEdit *>(c) || qobject_cast<QMenuBar *>(c) ||
            qobject_cast<QAbstractSlider *>(c))
            found << c;
    }
    return found;
}

// The captions of the buttons that close a window without taking what it holds, and of
// those that take it.
inline const QStringList &cancel_words()
{
    static const QStringList words = {"Anuluj", "Cancel", "Zamknij", "Close", "Nie", "No", "Wyjdź", "Exit"};
    return words;
}
inline const QStringList &ok_words()
{
    static const QStringList words = {"OK", "Ok", "Tak", "Yes", "Zamknij", "Close", "Gotowe", "Done"};
    return words;
}

// The first visible, enabled button of `w` whose text (without its accelerator) is one
// of `words`; with `greyed_too`, a greyed one as well.
inline QAbstractButton *button_of(QWidget *w, const QStringList &words, bool greyed_too = false)
{
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(w) || (!greyed_too && !b->isEnabled()))
            continue;
        QString text = b->text();
        text.remove(QLatin1Char('&'));
        text = text.trimmed();
        if (text.endsWith(QStringLiteral("...")))
            text.chop(3);
        if (words.contains(text, Qt::CaseInsensitive))
            return b;
    }
    return nullptr;
}

// What the run types and puts on the clipboard: numbers in both decimal forms, signs and
// separators alone, words, Polish letters, node names of the sample, value pairs, tags,
// formulas, a tab, a line break and a number far too long.
inline const QStringList &words()
{
    static const QStringList list = {
        "0",     "1",      "12.5", "-3",   "1,5",   "100",      "0.001", "250",  "1e308",   "-0",
        "abc",   "K1",     "K2",   "ą ę ó", "Żółw", "12/13",   "1/",    "/",    "=",       "@_data",
        "%s",    "-",      ".",    ",",    "  ",    "12.5.6",   "9999999999999999999999", QString(330, u'9'),
        "\\P",   "¤",      "a\tb", "x=1",  "2*3+1", "sin(1)",   "[p0]",  "K1\n", "+",       "1 000"};
    return list;
}

} // namespace random_use
