/*
 * Starts the link handler as a child process and keeps its pid with the link until waitpid
 * collects it. Open first reaps earlier children without blocking, then forks and learns from a
 * pipe whether the exec worked; only children that got that far join running_. Reap walks that
 * list, and the destructor makes one last pass over it.
 */
#include "host/LinkOpener.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/Log.h"

namespace host {

std::string LinkOpener::FindOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path || program.empty()) return {};
    std::string_view rest(path);
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // The last entry has no colon: substr then takes all that is left, and the emptied rest
        // ends the loop.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty()) continue;
        const std::string candidate = (std::filesystem::path(dir) / program).string();
        // Directories can pass X_OK too, since their execute bit means search permission, so they
        // are ruled out separately.
        if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate)) return candidate;
    }
    return {};
}

LinkOpener::~LinkOpener() {
    // A handler still starting a browser is left to finish; only its exit is not waited for.
    Reap(false);
}

bool LinkOpener::Open(std::string_view url) {
    Reap(false);
    if (handler_.empty()) {
        Log::Error("No handler to open the link " + std::string(url));
        return false;
    }
    // The exec's failure comes back through a pipe the exec closes on success.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        Log::Error("Could not open the link " + std::string(url) + ": " + std::strerror(errno));
        return false;
    }
    // A string_view need not end in a null character, which execv requires, so the link is copied
    // before the fork.
    const std::string link(url);
    char* const argv[] = {const_cast<char*>(handler_.c_str()), const_cast<char*>(link.c_str()), nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        ::execv(handler_.c_str(), argv);
        const int error = errno;
        [[maybe_unused]] ssize_t written = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        Log::Error("Could not open the link " + link + ": " + std::strerror(errno));
        return false;
    }
    int error = 0;
    ssize_t got;
    // End of file arrives only once no write end is open, which is why the parent closes its own
    // before reading.
    do got = ::read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    // A whole int means the exec failed. That child is already exiting, so it is collected here
    // and never enters running_.
    if (got == sizeof error) {
        ::waitpid(pid, nullptr, 0);
        Log::Error("Could not start " + handler_ + " for the link " + link + ": " + std::strerror(error));
        return false;
    }
    Log::Info("Opening the link " + link + " with " + handler_);
    running_.push_back({pid, link});
    return true;
}

void LinkOpener::Reap(bool wait) {
    for (size_t i = 0; i < running_.size();) {
        int status = 0;
        const pid_t done = ::waitpid(running_[i].pid, &status, wait ? 0 : WNOHANG);
        // Zero comes back only under WNOHANG, for a child still running, which stays listed.
        if (done == 0) {
            ++i;
            continue;
        }
        if (done == running_[i].pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            Log::Error(handler_ + " could not open the link " + running_[i].url +
                       (WIFEXITED(status) ? " (exit " + std::to_string(WEXITSTATUS(status)) + ")" : std::string()));
        // The erase moves the next entry into position i, so i is not advanced.
        running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace host
