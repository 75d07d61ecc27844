// SPDX-License-Identifier: MIT
// A library preloaded into the tool (LD_PRELOAD) that stands in for the C
// library's malloc, calloc and realloc, so that every allocation counts:
// operator new's, the XML parsers', the C library's own (stdio buffers,
// directory streams). It tells the allocations made before main from those
// after, and fails one of the latter:
//   QV_FAIL_MALLOC=n   the n-th allocation from the start of main returns
//                      null with errno ENOMEM; every other one succeeds
//                      (0 or unset: none fails);
//   QV_MALLOC_REPORT=f at exit, writes "before after failed" to f: the
//                      allocations before main, those from its start, and
//                      1 when the n-th was reached and failed.
// It allocates nothing itself and stays single-threaded in what it counts,
// as the tool is.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}

namespace {

using MainFunction = int (*)(int, char**, char**);
using StartMain = int (*)(MainFunction, int, char**, void (*)(), void (*)(), void (*)(), void*);

MainFunction g_main = nullptr;
bool g_started = false;
long g_failing = 0;
long g_before = 0;
long g_after = 0;
bool g_failed = false;

long NumberFrom(const char* text) {
    long n = 0;
    for (; text && *text >= '0' && *text <= '9'; ++text)
        n = n * 10 + (*text - '0');
    return n;
}

// Counts one allocation; true when it is the one to fail.
bool FailsNow() {
    if (!g_started) {
        ++g_before;
        return false;
    }
    if (++g_after != g_failing)
        return false;
    g_failed = true;
    errno = ENOMEM;
    return true;
}

int CountingMain(int argc, char** argv, char** env) {
    g_failing = NumberFrom(std::getenv("QV_FAIL_MALLOC"));
    g_started = true;
    return g_main(argc, argv, env);
}

void AppendNumber(char*& at, long n) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0)
        *at++ = digits[--count];
}

__attribute__((destructor)) void WriteReport() {
    const char* path = std::getenv("QV_MALLOC_REPORT");
    if (!path || !g_started)
        return;
    char line[80];
    char* at = line;
    AppendNumber(at, g_before);
    *at++ = ' ';
    AppendNumber(at, g_after);
    *at++ = ' ';
    *at++ = g_failed ? '1' : '0';
    *at++ = '\n';
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const ssize_t written = ::write(fd, line, static_cast<std::size_t>(at - line));
    static_cast<void>(written);
    ::close(fd);
}

}  // namespace

// The project builds with hidden symbols; these must be seen to stand in.
#define QV_SHIM_EXPORT __attribute__((visibility("default")))

extern "C" {

QV_SHIM_EXPORT void* malloc(std::size_t size) {
    return FailsNow() ? nullptr : __libc_malloc(size);
}

QV_SHIM_EXPORT void* calloc(std::size_t count, std::size_t size) {
    return FailsNow() ? nullptr : __libc_calloc(count, size);
}

QV_SHIM_EXPORT void* realloc(void* block, std::size_t size) {
    return FailsNow() ? nullptr : __libc_realloc(block, size);
}

// The C library's entry calls main through this: counting from here on is
// counting from the start of main.
QV_SHIM_EXPORT int __libc_start_main(MainFunction main, int argc, char** argv, void (*init)(),
                                     void (*fini)(), void (*rtldFini)(), void* stackEnd) {
    g_main = main;
    const auto start = reinterpret_cast<StartMain>(::dlsym(RTLD_NEXT, "__libc_start_main"));
    return start(CountingMain, argc, argv, init, fini, rtldFini, stackEnd);
}

}  // extern "C"
