// The XVC cable in the Windows build of the simulated host, which leaves the socket servers
// and clients out: a cable cannot be opened there.
#include "hostsim/SimXvcConnection.h"

#include "host/QuillError.h"

TSimXvcConnection::TSimXvcConnection(const std::string& hostAndPort, std::uint32_t, std::chrono::milliseconds)
    : FServer(hostAndPort) {
  throw EQuillError("the Windows build of quillhost has no XVC cable (cannot reach " + hostAndPort + ")");
}

TSimXvcConnection::~TSimXvcConnection() = default;

void TSimXvcConnection::Shift(const TSimBitRun&, const TSimBitRun&, std::size_t, std::size_t, TSimBitRun*,
                              std::size_t) {
  throw EQuillError("the XVC cable is closed");
}

void TSimXvcConnection::Drain() {}

void TSimXvcConnection::Close() {}
