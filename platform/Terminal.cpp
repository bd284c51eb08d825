/*
 * Reports whether standard output is a terminal and how large its visible window is, with one
 * version for the Windows console and one for POSIX. Each size query starts from the header's
 * default size and replaces it only when the query succeeds.
 */
#include "platform/Terminal.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>

#include "platform/WindowsHeaders.h"
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32

bool StandardOutputIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

TTerminalSize StandardOutputSize() {
  TTerminalSize size;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) {
    // srWindow holds the inclusive edges of the visible window, hence the +1: Left 0 and Right 119
    // give 120 columns.
    size.Columns = info.srWindow.Right - info.srWindow.Left + 1;
    size.Lines = info.srWindow.Bottom - info.srWindow.Top + 1;
  }
  return size;
}

#else

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) != 0; }

TTerminalSize StandardOutputSize() {
  TTerminalSize size;
  winsize window{};
  // A terminal that reports zero rows or columns keeps the default size.
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 0) {
    size.Columns = window.ws_col;
    size.Lines = window.ws_row;
  }
  return size;
}

#endif

}  // namespace platform
