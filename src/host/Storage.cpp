/*
 * Reads, writes, lists and deletes files below one root folder, named by relative paths that are
 * checked before use. A write goes to a temporary file beside its target, is flushed and then
 * renamed over it, so a reader meets either the old content or the new. Writes can also be queued
 * for a single writer thread; their targets are resolved and their folders made on the caller's
 * thread, and their failures are kept until a later call settles the queue and logs them. The
 * root, the fault hook and the list of temporary files in use are shared by both threads.
 */
#include "host/Storage.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

#include "host/Log.h"

namespace fs = std::filesystem;

namespace host {
namespace {

// The mutex does not cover root and fault. SetRoot and SetWriteFault settle the queue before they
// change them, so the writer thread is idle at that moment.
struct State {
    std::optional<fs::path> root;
    Storage::WriteFault fault;
    std::mutex files;  // counter and writing: the writer thread writes too
    unsigned counter = 0;
    std::vector<fs::path> writing;  // temporary files of writes under way in this process
};

State& St() {
    static State s;
    return s;
}

// Judges the text of the path alone. A part must equal ".." to be refused: "a/../b" fails although
// it stays inside, "a..b" passes. Empty passes and means the root itself, so WriteTarget and
// Delete test for it on their own.
bool IsSafe(std::string_view relative) {
    if (relative.empty()) return true;
    fs::path p{std::string(relative)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Call it right after the failure, before another system call can change errno.
std::string ErrnoText() { return std::strerror(errno); }

// A single write may take fewer bytes than offered: of 10000 with 4096 taken, the loop goes on
// with the remaining 5904. An interrupted call is repeated. Size 0 succeeds without writing, which
// leaves an empty file.
bool WriteAll(int fd, const std::uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The process id of a temporary file of target ("<target>.tmp<pid>-<n>"); none for any other file.
std::optional<long> TemporaryOwner(std::string_view file, std::string_view target) {
    constexpr std::string_view kMark = ".tmp";
    if (!file.starts_with(target) || !file.substr(target.size()).starts_with(kMark)) return std::nullopt;
    const std::string_view rest = file.substr(target.size() + kMark.size());
    const char* end = rest.data() + rest.size();
    long pid = 0;
    auto [dash, ec] = std::from_chars(rest.data(), end, pid);
    // For target "a.json", "a.json.tmp812-3" leaves "812-3" and gives 812. Refused are
    // "a.json.tmp812" (no dash), "a.json.tmp-8-3" (from_chars would accept the minus sign) and a
    // number too large for long.
    if (ec != std::errc() || rest.empty() || rest[0] == '-' || dash == end || *dash != '-') return std::nullopt;
    const std::string_view count(dash + 1, static_cast<size_t>(end - dash - 1));
    if (count.empty() || count.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return pid;
}

// Signal 0 delivers nothing and only tests for the process; EPERM means it exists but belongs to
// someone else. Zero and negative numbers are kept out because kill takes them for process groups.
bool ProcessAlive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// Temporary files of earlier writes of target that never finished (the game ended mid-write) would pile up.
// Those of a live other process, or of a write of ours under way, are left alone.
void RemoveStaleTemporaries(const fs::path& target) {
    const std::string name = target.filename().string();
    const long self = static_cast<long>(::getpid());
    std::error_code ec;
    // Errors end the walk or skip a removal without a report: a leftover file does not stop the
    // write that follows.
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const auto owner = TemporaryOwner(it->path().filename().string(), name);
        // A file with our own process id goes on to the test below, since it may stem from an
        // earlier process that had the same number.
        if (!owner || (*owner != self && ProcessAlive(*owner))) continue;
        {
            std::lock_guard lock(St().files);
            const auto& writing = St().writing;
            if (std::find(writing.begin(), writing.end(), it->path()) != writing.end()) continue;
        }
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

// The target of a write, its folder made; none (logged) when the path is unsafe or the folder cannot be made.
std::optional<fs::path> WriteTarget(std::string_view relative) {
    // FullPath would accept an empty path as the root folder, which cannot be the target of a file
    // write.
    if (relative.empty()) {
        Log::Error("Storage: cannot write to an empty path");
        return std::nullopt;
    }
    auto target = Storage::FullPath(relative);
    if (!target) return std::nullopt;
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    if (ec) {
        Log::Error("Storage: could not create folder " + target->parent_path().string() + ": " + ec.message());
        return std::nullopt;
    }
    return target;
}

// The temporary file, its flush to disk and the rename; logs nothing (the writer thread runs it too), gives
// the reason of a failure.
bool WriteFile(const fs::path& target, const std::uint8_t* data, size_t size, std::string& why) {
    RemoveStaleTemporaries(target);
    fs::path temp = target;
    {
        std::lock_guard lock(St().files);
        // Beside the target, so the rename stays within one folder. The process id keeps processes
        // apart and the counter the writes of this one: the first write of process 812 to "a.json"
        // uses "a.json.tmp812-1". TemporaryOwner reads this form back, so the two must change
        // together.
        temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++St().counter);
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = ErrnoText();
        return false;
    }
    {
        std::lock_guard lock(St().files);
        St().writing.push_back(temp);
    }
    // Takes the file off the list on every way out from here, after it was renamed or removed.
    struct Done {
        fs::path temp;
        ~Done() {
            std::lock_guard lock(St().files);
            auto& writing = St().writing;
            writing.erase(std::find(writing.begin(), writing.end(), temp));
        }
    } done{temp};
    // The data must reach the disk before the rename; otherwise a power loss could leave the new
    // name on incomplete content.
    bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    if (!ok) why = ErrnoText();
    // Closing can still report a failed write. The file is closed in either case, but an earlier
    // reason is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText();
    }
    // The hook acts when the temporary file is complete and the rename is still to come, so a
    // refused write leaves the target as it was.
    if (ok && St().fault && !St().fault(target)) {
        ok = false;
        why = "injected failure";
    }
    std::error_code ec;
    if (ok) {
        fs::rename(temp, target, ec);
        if (ec) {
            ok = false;
            why = ec.message();
        }
    }
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place, so a failure to open or flush the folder does not fail
    // the write.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void LogWriteFailure(const fs::path& target, const std::string& why) {
    Log::Error("Storage: could not write " + target.string() + ": " + why);
}

// The writes handed on by WriteTextsInBackground, done one after the other on a thread of their own.
// Failures wait for the caller's thread to log them (Settle). The process's end runs what is queued.
class Writer {
public:
    static Writer& Instance() {
        static Writer writer;
        return writer;
    }
    Writer() { St(); }  // made first, so it outlives the writer at the process's end
    ~Writer() {
        {
            std::unique_lock lock(m_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();  // runs what is queued first
    }
    struct File {
        fs::path target;
        Storage::TextFile text;
    };
    void Add(std::vector<File> files, std::string failureNote) {
        {
            std::lock_guard lock(m_);
            jobs_.push_back({std::move(files), std::move(failureNote)});
            // The thread starts with the first job; it then waits for m_ until this block releases
            // it.
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_all();
    }
    // Waits until every write handed on is done; logs the failures. True when none failed.
    bool Settle() {
        std::vector<Failure> failures;
        {
            std::unique_lock lock(m_);
            if (jobs_.empty() && !busy_ && failures_.empty()) return true;
            // An empty queue is not enough: Run takes a job off before writing it, and busy_
            // covers that time.
            idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
            // Taken out, so each failure is logged and returned by one Settle only. Logging
            // happens after the lock is released.
            failures.swap(failures_);
        }
        for (const Failure& f : failures) {
            LogWriteFailure(f.target, f.why);
            if (!f.note.empty()) Log::Error(f.note);
        }
        return failures.empty();
    }

private:
    struct Job {
        std::vector<File> files;  // in order; a failure leaves the rest unwritten
        std::string note;
    };
    struct Failure {
        fs::path target;
        std::string why, note;
    };
    // Holds the lock except while a job's files are written, so Add does not wait for the disk. A
    // stop ends the loop only once the queue is empty.
    void Run() {
        std::unique_lock lock(m_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping with nothing left
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            std::string why;
            // Points into job.files, which lives until the end of this round.
            const File* failed = nullptr;
            for (File& f : job.files) {
                // Joined here, off the caller's thread, into one write.
                if (!f.text.pieces.empty()) f.text.text = Storage::Joined(f.text);
                const std::string& data = f.text.text;
                if (WriteFile(f.target, reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), why))
                    continue;
                failed = &f;
                break;
            }
            lock.lock();
            busy_ = false;
            // Recorded under the same lock that clears busy_, so a waiting Settle wakes with the
            // failure already in the list.
            if (failed) failures_.push_back({failed->target, std::move(why), std::move(job.note)});
            if (jobs_.empty()) idle_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<Failure> failures_;
    bool busy_ = false, stop_ = false;
    std::thread thread_;
};

// Every call that reads or changes files first lets the writes handed on finish, so none sees an older file
// or overtakes one.
void Settle() { Writer::Instance().Settle(); }

// Settling first keeps the order of calls: an older queued write of the same file cannot land on
// top of this one.
bool AtomicWrite(std::string_view relative, const std::uint8_t* data, size_t size) {
    Settle();
    auto target = WriteTarget(relative);
    if (!target) return false;
    std::string why;
    if (WriteFile(*target, data, size, why)) return true;
    LogWriteFailure(*target, why);
    return false;
}

template <class Out>
std::optional<Out> ReadWhole(std::string_view relative) {
    Settle();
    auto full = Storage::FullPath(relative);
    if (!full) return std::nullopt;
    std::error_code ec;
    // A missing file and a folder both give none without a log entry; the callers decide whether
    // that is an error.
    if (!fs::is_regular_file(*full, ec)) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) return std::nullopt;
    Out out;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    // An empty file skips the read and gives an empty value, which differs from none.
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(out.data()), size);
        if (!in) {
            Log::Error("Storage: could not read " + full->string());
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace

void Storage::SetRoot(const fs::path& folder) {
    // Queued writes carry full paths made with the old root, so they finish there before the root
    // changes.
    Settle();
    St().root = folder;
}

fs::path Storage::DefaultRoot() {
    // An empty or relative XDG_DATA_HOME is passed over in favour of HOME, and without HOME the
    // temporary folder serves.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "orbel";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/orbel";
    return fs::temp_directory_path() / "orbel";
}

const fs::path& Storage::Root() {
    // The default is chosen at the first use and kept, so later changes to the environment have no
    // effect.
    if (!St().root) St().root = DefaultRoot();
    return *St().root;
}

// Does not touch the disk, so the result need not exist. A refusal is logged here, which lets
// callers simply return.
std::optional<fs::path> Storage::FullPath(std::string_view relative) {
    if (!IsSafe(relative)) {
        Log::Error("Storage: refused path '" + std::string(relative) + "' (must be relative, without '..')");
        return std::nullopt;
    }
    if (relative.empty()) return Root();
    return Root() / fs::path(std::string(relative));
}

bool Storage::Exists(std::string_view relative) {
    Settle();
    auto p = FullPath(relative);
    std::error_code ec;
    // An error during the test, such as a folder that may not be searched, counts as not existing.
    return p && fs::exists(*p, ec);
}

bool Storage::FileExists(std::string_view relative) {
    Settle();
    auto p = FullPath(relative);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

bool Storage::DirectoryExists(std::string_view relative) {
    Settle();
    auto p = FullPath(relative);
    std::error_code ec;
    return p && fs::is_directory(*p, ec);
}

std::optional<std::string> Storage::ReadText(std::string_view relative) { return ReadWhole<std::string>(relative); }

std::optional<std::vector<std::uint8_t>> Storage::ReadBytes(std::string_view relative) {
    return ReadWhole<std::vector<std::uint8_t>>(relative);
}

bool Storage::WriteText(std::string_view relative, std::string_view text) {
    return AtomicWrite(relative, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

bool Storage::WriteBytes(std::string_view relative, std::span<const std::uint8_t> bytes) {
    return AtomicWrite(relative, bytes.data(), bytes.size());
}

std::string Storage::Joined(const TextFile& file) {
    // Measured first so that the text is allocated once: a text of 2 bytes with pieces of 3 and 4
    // reserves 9. The text comes before the pieces, which keep their order.
    size_t size = file.text.size();
    for (const auto& piece : file.pieces) size += piece.View().size();
    std::string out;
    out.reserve(size);
    out += file.text;
    for (const auto& piece : file.pieces) out += piece.View();
    return out;
}

bool Storage::WriteTextsInBackground(std::vector<TextFile> files, std::string failureNote) {
    // Here the result tells whether the files were written. On the way below, true only means that
    // they were queued, and failures show up when the queue is settled.
    if (St().fault) {  // a test's fault hook runs on the test's thread
        for (const TextFile& f : files) {
            if (WriteText(f.relative, f.pieces.empty() ? f.text : Joined(f))) continue;
            if (!failureNote.empty()) Log::Error(failureNote);
            return false;
        }
        return true;
    }
    std::vector<Writer::File> targets;
    // Every target is resolved before anything is queued, so one refused path leaves all the files
    // unwritten, though folders may have been made.
    for (TextFile& f : files) {
        auto target = WriteTarget(f.relative);
        if (!target) return false;
        targets.push_back({std::move(*target), std::move(f)});
    }
    Writer::Instance().Add(std::move(targets), std::move(failureNote));
    return true;
}

// False when a failure was still unreported. One that an earlier call here has settled and logged
// no longer counts.
bool Storage::FlushWrites() { return Writer::Instance().Settle(); }

bool Storage::Delete(std::string_view relative) {
    Settle();
    if (relative.empty()) {
        Log::Error("Storage: refused to delete the whole data folder");
        return false;
    }
    auto p = FullPath(relative);
    if (!p) return false;
    std::error_code ec;
    // Removes a folder with all its content. A path that does not exist is no error and gives
    // true.
    fs::remove_all(*p, ec);
    if (ec) {
        Log::Error("Storage: could not delete " + p->string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool Storage::CreateDirectory(std::string_view relative) {
    Settle();
    auto p = FullPath(relative);
    if (!p) return false;
    std::error_code ec;
    fs::create_directories(*p, ec);
    // An existing folder is a success; the second test catches a path where something other than a
    // folder stands.
    if (ec || !fs::is_directory(*p, ec)) {
        Log::Error("Storage: could not create folder " + p->string() + (ec ? ": " + ec.message() : ""));
        return false;
    }
    return true;
}

bool Storage::Copy(std::string_view from, std::string_view to) {
    // Reads the whole file into memory before the write begins, so copying a file onto itself
    // works. A folder as the source is reported as missing.
    auto bytes = ReadBytes(from);
    if (!bytes) {
        if (FullPath(from)) Log::Error("Storage: could not copy missing file " + std::string(from));
        return false;
    }
    return WriteBytes(to, *bytes);
}

namespace {
// Gives bare names from this one level, not paths. A missing folder gives an empty list, and an
// entry whose type cannot be read is left out.
std::vector<std::string> List(std::string_view folder, bool directories, std::string_view extension) {
    Settle();
    std::vector<std::string> out;
    auto p = Storage::FullPath(folder);
    if (!p) return out;
    std::error_code ec;
    if (!fs::is_directory(*p, ec)) return out;
    for (fs::directory_iterator it(*p, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        bool isDir = it->is_directory(e2);
        if (directories != isDir) continue;
        if (!directories && !it->is_regular_file(e2)) continue;
        std::string name = it->path().filename().string();
        // The extension includes its dot and is the last one only: "a.tar.gz" matches ".gz", not
        // ".tar.gz".
        if (!extension.empty() && it->path().extension().string() != extension) continue;
        out.push_back(std::move(name));
    }
    // Directory iteration has no fixed order; sorting gives the same list for the same files.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::vector<std::string> Storage::ListFiles(std::string_view folder, std::string_view extension) {
    return List(folder, false, extension);
}

std::vector<std::string> Storage::ListDirectories(std::string_view folder) { return List(folder, true, {}); }

void Storage::SetWriteFault(WriteFault hook) {
    // The writer thread calls the hook without a lock, so queued writes finish under the old one
    // before it is replaced.
    Settle();
    St().fault = std::move(hook);
}

}  // namespace host
