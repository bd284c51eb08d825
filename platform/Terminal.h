// The terminal a command-line program writes to: whether standard output is one, and its size.
#pragma once

namespace platform {

struct TTerminalSize {
  int Columns = 80;
  int Lines = 24;
};

bool StandardOutputIsTerminal();
// The size of the terminal on standard output; 80 × 24 when it is not a terminal or says nothing.
TTerminalSize StandardOutputSize();

}  // namespace platform
