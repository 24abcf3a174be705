#pragma once

#include <QByteArray>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace excel {

// Read-only bytes that a short-lived child process wrote for the program: work that could crash
// or hang runs in the child, and the program only ever sees what the child left behind.
class ChildOutput {
public:
    // What the child does: writes its result to fd and says whether it succeeded. It runs right
    // after fork() in a copy of the program that has only the calling thread, so it must stay
    // plain C work (system calls, C libraries); no Qt, no locks another thread might have held.
    using Work = bool (*)(const char* argument, int fd);

    // Sees the bytes written so far while the child runs (the same data pointer every time, a
    // size that only grows); false gives up on the child.
    using Arrived = std::function<bool(const char* data, std::size_t size)>;

    // Runs work(argument, fd) in a forked child and waits for it at most timeLimit, showing
    // arrived (when given) what the child has written every few milliseconds. The bytes the
    // child wrote, or nullopt when the child failed: it could not be started, it died by a
    // signal, exited with work's false or any other non-zero status, wrote nothing, wrote more
    // than maxBytes, was still running at the time limit, or arrived gave up on it (it is then
    // killed). The child is always reaped. Nothing is thrown.
    static std::optional<ChildOutput> Run(Work work, const char* argument,
                                          std::chrono::milliseconds timeLimit, std::size_t maxBytes,
                                          const Arrived& arrived = {});

    // Bytes that came another way (tests of what reads them).
    explicit ChildOutput(QByteArray bytes);

    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    ChildOutput(std::shared_ptr<const void> owner, const char* data, std::size_t size)
        : m_owner(std::move(owner)), m_data(data), m_size(size) {}

    std::shared_ptr<const void> m_owner;
    const char* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace excel
