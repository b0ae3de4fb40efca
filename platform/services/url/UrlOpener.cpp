/*
 * Checks an address against the accepted schemes and hands it to an external program as a child
 * process. Open drives the path: it collects finished children, asks IsAllowed, files the address
 * under opened_ or refused_, and outside recording mode calls Launch. An address counts as opened
 * before the launch, so opened_ also holds addresses whose program could not be started. Pids from
 * Launch stay in children_ until ReapFinished or WaitForChildren collects them.
 */
#include "platform/services/url/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

extern char** environ;

namespace engine::services {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 0x7F become where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Tab, newline and DEL are caught; bytes from 0x80 up, as in UTF-8 text, pass.
bool HasControlCharacter(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

// The scheme up to the first ':' (RFC 3986 letters), or empty.
std::string SchemeOf(std::string_view url) {
    const size_t colon = url.find(':');
    // A colon at 0 means an empty scheme; ruling it out here is what makes scheme[0] below a valid
    // read.
    if (colon == std::string_view::npos || colon == 0) return {};
    const std::string_view scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
    const bool ok = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
    return ok ? Lower(scheme) : std::string();
}

// The authority of "scheme://authority/...": up to the first '/', '?' or '#'.
std::string_view AuthorityOf(std::string_view url, size_t start) {
    const size_t end = url.find_first_of("/?#", start);
    return url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// What we log of an address: scheme and host only (the rest may carry personal text, and
// the user part a name and a password).
std::string Shown(std::string_view url) {
    const size_t start = url.find("://");
    if (start == std::string_view::npos) return std::string(url.substr(0, std::min<size_t>(url.find(':'), 16))) + ":…";
    std::string_view authority = AuthorityOf(url, start + 3);
    // The last '@' ends the user part, so "user:p@ss@host" leaves just "host".
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    return std::string(url.substr(0, start + 3)) + std::string(authority);
}

// Only the fields the game's own mails carry; cc, bcc, attach and the like could send the
// player's mail where they did not mean it to go.
bool MailFieldsAllowed(std::string_view url) {
    const size_t query = url.find('?');
    if (query == std::string_view::npos) return true;
    std::string_view rest = url.substr(query + 1);
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view field = rest.substr(0, amp);
        // A field without '=' is taken whole as its name. Names are compared without
        // percent-decoding, so "%63c" matches none of the allowed names and is refused, as is the
        // empty field in "a&&b".
        const std::string name = Lower(field.substr(0, field.find('=')));
        if (name != "to" && name != "subject" && name != "body") return false;
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return true;
}

}  // namespace

UrlOpener& UrlOpener::Instance() { return Services::Get().Ensure<UrlOpener>(); }

// Collects without blocking, so an opener that is still running does not hold up shutdown.
UrlOpener::~UrlOpener() { ReapFinished(); }

bool UrlOpener::IsAllowed(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength || HasControlCharacter(url)) return false;
    const std::string scheme = SchemeOf(url);
    // The size test refuses a bare "mailto:", whose 7 characters are just the scheme and its
    // colon.
    if (scheme == "mailto") return url.size() > scheme.size() + 1 && MailFieldsAllowed(url);
    if (scheme != "http" && scheme != "https") return false;
    // A web address needs an authority: "https:evil" or "https:///x" are refused.
    const std::string_view rest = url.substr(scheme.size() + 1);
    // At least one character must follow "//", which also makes the read of rest[2] below valid.
    if (rest.substr(0, 2) != "//" || rest.size() < 3) return false;
    const char host = rest[2];
    if (host == '/' || host == '?' || host == '#') return false;
    // Browsers read a backslash as a slash, so "https://evil.example\@good.example/" goes to evil.example.
    return AuthorityOf(rest, 2).find('\\') == std::string_view::npos;
}

std::vector<std::string> UrlOpener::ArgumentsFor(std::string_view url) const { return {program_, std::string(url)}; }

bool UrlOpener::Open(std::string_view url) {
    // Without this, each opener that has ended would stay a zombie process until the destructor
    // ran.
    ReapFinished();
    if (!IsAllowed(url)) {
        // The full address goes into refused_, while the log line gets no more than its scheme.
        refused_.emplace_back(url);
        Log::Warningf("[UrlOpener] refused an address with scheme \"{}\"", SchemeOf(url).empty() ? "?" : SchemeOf(url));
        return false;
    }
    opened_.emplace_back(url);
    if (recording_) {
        Log::Infof("[UrlOpener] recorded {}", Shown(url));
        return true;
    }
    Log::Infof("[UrlOpener] opening {}", Shown(url));
    return Launch(std::string(url));
}

bool UrlOpener::Launch(const std::string& url) {
    // argv holds pointers into the strings of args, so args must stay alive and unchanged until
    // posix_spawnp has returned.
    const std::vector<std::string> args = ArgumentsFor(url);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // The spawn call finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets /dev/null for its three standard streams, so it neither reads the game's
    // input nor mixes its output into the game's.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number instead of setting errno, hence strerror(rc). Success
    // means only that the process started, not that a page was shown.
    if (rc != 0) {
        Log::Errorf("[UrlOpener] cannot start {}: {}", program_, std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void UrlOpener::ReapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // WNOHANG makes waitpid return 0 for a child that still runs, and its pid is kept. ECHILD
        // means there is no such child left to collect, so that pid is dropped too.
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void UrlOpener::WaitForChildren() {
    for (pid_t pid : children_) {
        int status = 0;
        // A signal can interrupt the wait before the child has ended; only then is it repeated.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

void UrlOpener::ClearRecord() {
    opened_.clear();
    refused_.clear();
}

}  // namespace engine::services
