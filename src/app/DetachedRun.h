#pragma once

// A command that hands its exit status to the caller before its work is over:
// `hueset --pick --copy` must end for the shell that started it, yet stay to serve
// the clipboard (an X client's selection goes with the client). Start() splits the
// process before any thread or display connection exists; the caller's half waits for
// the status and ends with it, the other half runs on in a session of its own.

class TDetachedRun {
public:
    /// Forks. In the half that stays with the caller it returns only once the other half
    /// has reported (or ended): IsCaller() is true and CallerStatus() holds the status.
    /// When the process cannot be split, the work runs here and Report does nothing.
    static TDetachedRun Start();

    bool IsCaller() const { return FCaller; }
    int CallerStatus() const { return FStatus; }

    /// In the working half: hands Status (0..255) to the caller and lets go of the standard
    /// streams, so that a caller reading them sees their end. Only the first call counts.
    void Report(int Status);

private:
    bool FCaller = false;
    int FStatus = 0;
    int FReportFd = -1;
};
