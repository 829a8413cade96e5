#pragma once
// A disk that fills up: while a FileSizeLimit lives, no file of this process grows
// past the given size. A write that crosses it is cut short and the next one fails,
// as on a full disk, with the system's own cause (EFBIG).

#include <sys/resource.h>

#include <csignal>

namespace corvane::test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

}  // namespace corvane::test
