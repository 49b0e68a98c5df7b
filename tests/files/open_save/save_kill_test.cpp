#include "files/open_save/open_save_test_support.h"

#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "files/open_save/project_save.h"
#include "files/project/project_writer.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts a child process that saves the open project to `file` and ends; returns its id.
pid_t start_save(const QString &file)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(write_with_safety_copy(file).ok ? 0 : 1);
    return child;
}

int finish(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// A save killed at any moment leaves the project file holding either the project it held
// before or the one being saved, never anything else.
TEST_F(OpenSaveTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewProject)
{
    ProjectShape shape;
    shape.nodes = 5000;
    generate_project(shape);
    const QString file = path("kill.trs");
    ASSERT_TRUE(write_with_safety_copy(file).ok);
    QByteArray old_bytes = bytes("kill.trs");

    QElapsedTimer clock;
    clock.start();
    const int status = finish(start_save(file));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const qint64 save_us = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);

    QRandomGenerator random(20240611);
    int interrupted = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        odcinki[0].wezly[0].wez = QStringLiteral("K round %1").arg(round);
        const QByteArray new_bytes = project_file_contents(file);
        const pid_t child = start_save(file);
        ASSERT_GT(child, 0);
        usleep(useconds_t(random.bounded(save_us * 5 / 4)));
        kill(child, SIGKILL);
        const int ended = finish(child);
        interrupted += WIFSIGNALED(ended) ? 1 : 0;
        const QByteArray now = bytes("kill.trs");
        ASSERT_TRUE(now == old_bytes || now == new_bytes)
            << "the file holds " << now.size() << " bytes; old " << old_bytes.size() << ", new "
            << new_bytes.size();
        old_bytes = now;
    }
    EXPECT_GT(interrupted, 0);
}

} // namespace
