#include "platform/excel/ChildOutput.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define SORVINTA_CHILD_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SORVINTA_CHILD_SANITIZED 1
#endif
#endif
#ifdef SORVINTA_CHILD_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace excel {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    void reset(int fd = -1) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd;
};

// A fault in the child must end the child, and only the child: no core file, and none of the
// crash handlers the program installed (a sanitizer's or a fuzzer's would report the child's
// fault as the program's own, and a fuzzer would save the input as a crash). The child then
// dies by the signal itself, which the parent sees as a failure.
void PrepareChild() {
    const struct rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP}) {
        ::sigaction(sig, &defaultAction, nullptr);
    }
#ifdef SORVINTA_CHILD_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#endif
}

// Waits until every writer of the pipe is gone, that is until the child has ended; false when
// the deadline comes first or waiting fails.
bool WaitForEnd(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        struct pollfd watch = {fd, POLLIN, 0};
        const int ready = ::poll(&watch, 1, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        if (ready <= 0) {
            continue;
        }
        char ignored[64];
        const ssize_t n = ::read(fd, ignored, sizeof ignored);
        if (n == 0) {
            return true;
        }
        if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return false;
        }
    }
}

bool Reap(pid_t pid, int& status) {
    for (;;) {
        if (::waitpid(pid, &status, 0) == pid) {
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

} // namespace

ChildOutput::ChildOutput(QByteArray bytes) {
    auto owner = std::make_shared<const QByteArray>(std::move(bytes));
    m_data = owner->constData();
    m_size = static_cast<std::size_t>(owner->size());
    m_owner = std::move(owner);
}

std::optional<ChildOutput> ChildOutput::Run(Work work, const char* argument,
                                            std::chrono::milliseconds timeLimit, std::size_t maxBytes) {
    // The output goes to an anonymous in-memory file rather than a pipe: the child writes at its
    // own pace with nobody reading, and the program maps the result instead of copying it.
    FileDescriptor output(::memfd_create("sorvinta-child-output", MFD_CLOEXEC));
    int ends[2];
    if (output.get() < 0 || ::pipe2(ends, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    // The child holds the only writing end of this pipe; it closes when the child ends in any
    // way, so the parent can wait for that with a time limit.
    FileDescriptor ended(ends[0]);
    FileDescriptor alive(ends[1]);
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        PrepareChild();
        _exit(work(argument, output.get()) ? 0 : 1);
    }
    alive.reset();
    if (pid < 0) {
        return std::nullopt;
    }
    const bool endedInTime = WaitForEnd(ended.get(), deadline);
    if (!endedInTime) {
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    if (!Reap(pid, status) || !endedInTime || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }

    struct stat info = {};
    if (::fstat(output.get(), &info) != 0 || info.st_size <= 0 ||
        static_cast<unsigned long long>(info.st_size) > maxBytes) {
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, output.get(), 0);
    if (mapped == MAP_FAILED) {
        return std::nullopt;
    }
    std::shared_ptr<const void> owner(mapped,
                                      [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
    return ChildOutput(std::move(owner), static_cast<const char*>(mapped), size);
}

} // namespace excel
