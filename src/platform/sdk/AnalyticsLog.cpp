/*
 * Turns each event into a line of JSON and appends it to a file that is opened and closed for that
 * one write. LogEvent builds the line, with the time from the injected clock, and Append rotates
 * the file if needed, writes, and warns only on this object's first failure.
 */
#include "platform/sdk/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace bv {

double AnalyticsLog::WallClock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

AnalyticsLog::AnalyticsLog(std::filesystem::path folder, size_t capBytes, Clock c)
    : path(std::move(folder) / kFileName), cap(capBytes), clock(std::move(c)) {}

void AnalyticsLog::LogEvent(const std::string& name, const Params& params) {
  nlohmann::json p = nlohmann::json::object();
  // A name given twice keeps its last value.
  for (const auto& [key, value] : params) p[key] = value;
  // Milliseconds are plenty, and keep the lines short.
  const double t = std::round(clock() * 1000) / 1000;
  nlohmann::json line = {{"t", t}, {"event", name}, {"params", std::move(p)}};
  // A stray byte in a scene name must not cost the event, nor throw.
  Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

bool AnalyticsLog::Append(const std::string& line) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // With a cap of 100, 80 bytes plus a line of 20 stay; 90 plus 20 rotate. An empty file never
  // rotates, so a line longer than the cap is still written.
  if (!ec && size > 0 && size + line.size() > cap) {
    std::filesystem::rename(path, path.parent_path() / kOldFileName, ec);
  }
  // Appending, never following a link planted at the name.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  int err = ok ? 0 : errno;
  if (ok) {
    const char* at = line.data();
    size_t left = line.size();
    while (left > 0) {
      ssize_t n = ::write(fd, at, left);
      // A signal may interrupt a write before any byte went out; the same bytes are tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = false;
        err = errno;
        break;
      }
      at += n;
      left -= static_cast<size_t>(n);
    }
    ::close(fd);
  }
  if (!ok && !warned) {
    warned = true;
    BV_LOG(Warning, "analytics",
           "cannot write " << path.string() << ": " << std::strerror(err)
                           << "; events of this run are not logged");
  }
  return ok;
}

}  // namespace bv
