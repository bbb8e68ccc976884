/*
 * Forks once and joins the halves by a pipe that carries a single status byte: the caller's half
 * blocks in ReadStatus until the byte or the pipe's end arrives, while the working half returns
 * from Start and later sends the byte with Report.
 */
#include "app/DetachedRun.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int FailedStatus = 2;

int ReadStatus(int Fd, pid_t Child)
{
    unsigned char status = 0;
    ssize_t count = 0;
    do {
        count = read(Fd, &status, 1);
    } while (count < 0 && errno == EINTR);
    close(Fd);
    if (count == 1)
        return status;
    // The working half ended without a word: its own exit status.
    int waitStatus = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(Child, &waitStatus, 0);
    } while (waited < 0 && errno == EINTR);
    // A half ended by a signal has no exit status, so FailedStatus is returned for it.
    if (waited == Child && WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    return FailedStatus;
}

} // namespace

TDetachedRun TDetachedRun::Start()
{
    TDetachedRun run;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return run;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return run;
    }
    if (child > 0) {
        // The caller's own write end must go, or read would never see the end of the pipe when the
        // child dies without reporting.
        close(fds[1]);
        run.FCaller = true;
        run.FStatus = ReadStatus(fds[0], child);
        return run;
    }
    close(fds[0]);
    // Away from the caller's terminal and process group, so that closing them leaves it running.
    setsid();
    run.FReportFd = fds[1];
    return run;
}

void TDetachedRun::Report(int Status)
{
    if (FReportFd < 0)
        return;
    const auto status = static_cast<unsigned char>(Status);
    ssize_t count = 0;
    do {
        count = write(FReportFd, &status, 1);
    } while (count < 0 && errno == EINTR);
    close(FReportFd);
    FReportFd = -1;
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        for (int fd = 0; fd <= 2; ++fd)
            dup2(null, fd);
        close(null);
    }
}
