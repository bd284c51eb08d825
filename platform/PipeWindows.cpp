// The anonymous pipe on Windows: CreatePipe, both ends not inheritable; a start hands the
// write end on as the program's output.
#include "platform/Pipe.h"

#ifdef _WIN32

#include "platform/WindowsHeaders.h"

#include <system_error>

namespace platform {

namespace {
constexpr DWORD kPreferredCapacity = 1024 * 1024;

[[noreturn]] void RaisePipeError(const char* what) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}
}  // namespace

TPipe::TPipe() {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  // Null security attributes make both handles non-inheritable; the last argument asks for a
  // buffer size that the system may adjust.
  if (!CreatePipe(&read, &write, nullptr, kPreferredCapacity)) RaisePipeError("cannot create a pipe");
  FRead = read;
  FWrite = write;
}

TPipe::~TPipe() {
  CloseWriteEnd();
  if (FRead != kNoFileHandle) CloseHandle(FRead);
}

void TPipe::CloseWriteEnd() {
  if (FWrite != kNoFileHandle) CloseHandle(FWrite);
  FWrite = kNoFileHandle;
}

std::size_t TPipe::BytesAvailable() const {
  DWORD available = 0;
  // PeekNamedPipe reports the buffered byte count without taking anything out of the pipe, so a
  // later Read still finds those bytes.
  if (FEnded || !PeekNamedPipe(FRead, nullptr, 0, nullptr, &available, nullptr)) return 0;
  return available;
}

std::size_t TPipe::Read(char* buffer, std::size_t size) {
  DWORD read = 0;
  // A successful read of zero bytes is taken as the end, the same as a broken pipe.
  if (ReadFile(FRead, buffer, static_cast<DWORD>(size), &read, nullptr)) {
    if (read == 0) FEnded = true;
    return read;
  }
  // A broken pipe means every write handle has been closed and nothing is left, so it counts as
  // the end rather than a failure.
  if (GetLastError() == ERROR_BROKEN_PIPE) {
    FEnded = true;
    return 0;
  }
  // RaisePipeError never returns, so this path needs no return value.
  RaisePipeError("cannot read from a pipe");
}

}  // namespace platform

#endif  // _WIN32
