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

// A reserved stretch of address space over the child's output file. The file can only grow
// (it is sealed against shrinking before the child starts), so the bytes below a size once seen
// stay readable; past the end of the file nothing is ever touched.
class Mapping {
public:
    Mapping(int fd, std::size_t length) : m_length(length) {
        m_address = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
    }
    ~Mapping() {
        if (valid()) {
            ::munmap(m_address, m_length);
        }
    }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

    bool valid() const { return m_address != MAP_FAILED; }
    const char* data() const { return static_cast<const char*>(m_address); }

    // Gives back the address space past the first size bytes.
    void Shrink(std::size_t size) {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t kept = (size + page - 1) / page * page;
        if (kept < m_length && ::munmap(static_cast<char*>(m_address) + kept, m_length - kept) == 0) {
            m_length = kept;
        }
    }

private:
    void* m_address;
    std::size_t m_length;
};

std::size_t FileSize(int fd) {
    struct stat info = {};
    return ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

// Waits until every writer of the pipe is gone, that is until the child has ended, showing
// arrived what the child has written whenever that grew; false when the deadline comes first,
// arrived gives up or waiting fails. The child sends no word of its progress, it only writes;
// looking at the file's size every few milliseconds costs nothing next to the reading.
bool WaitForEnd(int ended, int output, const Mapping& mapping, std::size_t maxBytes,
                std::chrono::steady_clock::time_point deadline, const ChildOutput::Arrived& arrived) {
    constexpr std::chrono::milliseconds kLookEvery{2};
    std::size_t seen = 0;
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        struct pollfd watch = {ended, POLLIN, 0};
        const auto wait = arrived ? std::min(left, kLookEvery) : left;
        const int ready = ::poll(&watch, 1, static_cast<int>(std::min<long long>(wait.count(), INT_MAX)));
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        if (ready == 0 && arrived) {
            const std::size_t size = std::min(FileSize(output), maxBytes);
            if (size > seen) {
                seen = size;
                if (!arrived(mapping.data(), size)) {
                    return false;
                }
            }
        }
        if (ready <= 0) {
            continue;
        }
        char ignored[64];
        const ssize_t n = ::read(ended, ignored, sizeof ignored);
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

// Why fork() without exec() is safe enough in a Qt program. The child is a copy of the program
// with only the thread that called fork(); whatever another thread held locked at that moment (a
// Qt mutex, the display connection, the event loop's state) stays locked in the child for ever.
// So the child never touches Qt or an object of ours: everything it needs (the file name as a
// plain char array) is made before the fork, and it runs only FreeXL, which is plain C (malloc,
// stdio, iconv), and write(). glibc's fork() holds malloc's locks and the list of stdio files
// across the fork, so the child can allocate and open files even if another thread was doing so.
// A lock that glibc does not take that way (say iconv's, had another thread been in iconv_open)
// would leave the child waiting for ever: the time limit kills it and the open fails, no worse
// than a damaged file. The child ends with _exit(), which runs no atexit handler and flushes none
// of the program's stdio buffers, so nothing of the program's is done twice.
std::optional<ChildOutput> ChildOutput::Run(Work work, const char* argument,
                                            std::chrono::milliseconds timeLimit, std::size_t maxBytes,
                                            const Arrived& arrived) {
    // The output goes to an anonymous in-memory file rather than a pipe: the child writes at its
    // own pace, and the program reads the result where it lies instead of copying it.
    FileDescriptor output(::memfd_create("sorvinta-child-output", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (output.get() < 0 || ::fcntl(output.get(), F_ADD_SEALS, F_SEAL_SHRINK) != 0) {
        return std::nullopt;
    }
    auto mapping = std::make_shared<Mapping>(output.get(), maxBytes);
    int ends[2];
    if (!mapping->valid() || ::pipe2(ends, O_CLOEXEC) != 0) {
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
    const bool endedInTime = WaitForEnd(ended.get(), output.get(), *mapping, maxBytes, deadline, arrived);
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
    mapping->Shrink(size);
    const char* data = mapping->data();
    return ChildOutput(std::shared_ptr<const void>(std::move(mapping)), data, size);
}

} // namespace excel
