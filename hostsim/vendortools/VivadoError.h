// A fault of a batch-tool command: printed as "ERROR: [<Source>-<Number>] text" (for example
// "ERROR: [Common 17-170] Unknown option ..."), after which the script ends.
#pragma once

#include <stdexcept>
#include <string>

namespace vendortools {

class EVivadoError : public std::runtime_error {
 public:
  EVivadoError(std::string source, int number, const std::string& text)
      : std::runtime_error(text), FSource(std::move(source)), FNumber(number) {}
  const std::string& Source() const { return FSource; }
  int Number() const { return FNumber; }

 private:
  std::string FSource;
  int FNumber;
};

}  // namespace vendortools
