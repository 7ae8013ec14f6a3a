#pragma once
// Opens a link with the desktop's own handler ("xdg-open" on the PATH): the handler is started with
// fork and exec, the link its one argument, never through a shell, so no character of a link can run a
// command. Open does not wait for the handler; a handler that could not start is one error line at once,
// one that ends in failure is one error line at the next Open or Reap. The handler's children are reaped,
// so none is left behind as a zombie.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace host {

class LinkOpener {
public:
    // The handler's path on the PATH; "" when there is none (no desktop to open links on).
    static std::string FindOnPath(std::string_view program = "xdg-open");

    explicit LinkOpener(std::string handler) : handler_(std::move(handler)) {}
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    const std::string& Handler() const { return handler_; }
    // False (logged) when the handler could not be started.
    bool Open(std::string_view url);
    // Logs each handler that has ended in failure; blocks for none that still runs unless wait is set.
    void Reap(bool wait = false);

private:
    struct Running {
        pid_t pid;
        std::string url;
    };
    std::string handler_;
    std::vector<Running> running_;
};

}  // namespace host
