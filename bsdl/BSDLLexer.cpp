/*
 * Turns BSDL source text into a flat list of tokens, each carrying the line it started on, and
 * always closes the list with an End token. TLexer walks the text once, keeping a position and a
 * line counter. A 256-entry class table decides what each character starts: an identifier, a
 * number, a double-quoted string, the ":=" pair or a single symbol. Blanks, newlines and "--"
 * comments produce no token. Lexing errors are EBSDLError with a line but no file name.
 * TokenizeBSDL builds a fresh lexer for each call.
 */
#include "bsdl/BSDLLexer.h"

#include <algorithm>
#include <array>
#include <cstring>

// The message reads "file, line N: detail", or "line N: detail" when fileName is empty. Line and
// detail are also kept apart, so a caller can rethrow the same error with a file name added.
EBSDLError::EBSDLError(int line, const std::string& detail, const std::string& fileName)
    : std::runtime_error((fileName.empty() ? std::string() : fileName + ", ") + "line " + std::to_string(line) +
                         ": " + detail),
      FLine(line),
      FDetail(detail) {}

namespace {

// What a character can start or continue, looked up in one table instead of <cctype> calls.
enum : unsigned char { kLetter = 1, kDigit = 2, kUnderscore = 4, kSymbol = 8, kBlank = 16 };

// Each listed byte gets exactly one class bit. Every other byte, including '"', '\n' and all bytes
// above 127, stays 0 and is left to Run's explicit checks or its error branch.
constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> classes{};
  for (int c = 'a'; c <= 'z'; ++c) classes[static_cast<std::size_t>(c)] = kLetter;
  for (int c = 'A'; c <= 'Z'; ++c) classes[static_cast<std::size_t>(c)] = kLetter;
  for (int c = '0'; c <= '9'; ++c) classes[static_cast<std::size_t>(c)] = kDigit;
  classes['_'] = kUnderscore;
  for (const char c : std::string_view("();:,&.*[]+-/=<>'")) classes[static_cast<unsigned char>(c)] = kSymbol;
  for (const char c : std::string_view(" \t\r\f\v")) classes[static_cast<unsigned char>(c)] = kBlank;
  return classes;
}
// The table is built at compile time, so each class test is one indexed load and a mask.
constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

// The cast to unsigned char keeps bytes above 127 from indexing the table with a negative value.
bool Is(char c, unsigned char classes) { return (kClasses[static_cast<unsigned char>(c)] & classes) != 0; }
bool IsIdentStart(char c) { return Is(c, kLetter); }
bool IsIdentChar(char c) { return Is(c, kLetter | kDigit | kUnderscore); }
bool IsDigit(char c) { return Is(c, kDigit); }

class TLexer {
 public:
  explicit TLexer(std::string_view source) : FSource(source) {}

  std::vector<TBSDLToken> Run() {
    FTokens.reserve(FSource.size() / 4);  // a description averages well over four characters a token
    while (FPos < FSource.size()) {
      const char c = FSource[FPos];
      if (c == '\n') {
        ++FLine;
        ++FPos;
      } else if (Is(c, kBlank)) {
        ++FPos;
      } else if (c == '-' && Peek(1) == '-') {
        FPos = std::min(FSource.find('\n', FPos), FSource.size());
      } else if (c == '"') {
        ReadString();
      } else if (IsIdentStart(c)) {
        ReadWhile(TBSDLTokenKind::Identifier, IsIdentChar);
      } else if (IsDigit(c)) {
        ReadNumber();
      } else if (c == ':' && Peek(1) == '=') {
        Push(TBSDLTokenKind::Symbol, ":=");
        FPos += 2;
      } else if (Is(c, kSymbol)) {
        Push(TBSDLTokenKind::Symbol, std::string(1, c));
        ++FPos;
      } else {
        // Any byte outside the table, such as '#' or a non-ASCII byte, stops the whole
        // tokenization.
        throw EBSDLError(FLine, "unexpected character '" + Printable(c) + "'");
      }
    }
    // The parser relies on this End token to stop; its line is the last line reached.
    FTokens.push_back({TBSDLTokenKind::End, "", FLine});
    return std::move(FTokens);
  }

 private:
  char Peek(std::size_t ahead) const {
    return FPos + ahead < FSource.size() ? FSource[FPos + ahead] : '\0';
  }
  void Push(TBSDLTokenKind kind, std::string textValue) { FTokens.push_back({kind, std::move(textValue), FLine}); }

  // Printable ASCII comes back unchanged; any other byte is written as hex, so 0x1B becomes "\x1B"
  // in the message.
  static std::string Printable(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F) return std::string(1, c);
    static const char digits[] = "0123456789ABCDEF";
    return std::string("\\x") + digits[u >> 4] + digits[u & 15];
  }

  template <class P>
  void ReadWhile(TBSDLTokenKind kind, P accept) {
    const std::size_t start = FPos;
    while (FPos < FSource.size() && accept(FSource[FPos])) ++FPos;
    Push(kind, std::string(FSource.substr(start, FPos - start)));
  }

  // Reads digits and '_' separators, then a fraction only when a digit follows the dot, then an
  // exponent only when a digit (after an optional sign) follows the 'e'. So "12.x" gives "12", and
  // "3e" gives "3" followed by an identifier "e". The token text is kept raw, underscores
  // included.
  void ReadNumber() {
    const std::size_t start = FPos;
    while (IsDigit(Peek(0)) || Peek(0) == '_') ++FPos;
    if (Peek(0) == '.' && IsDigit(Peek(1))) {
      ++FPos;
      while (IsDigit(Peek(0))) ++FPos;
    }
    if ((Peek(0) == 'e' || Peek(0) == 'E') &&
        (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
      // Skips the 'e' and then either the sign or the first exponent digit. For "1e+5" this skips
      // "e+", and the loop below reads "5".
      FPos += 2;
      while (IsDigit(Peek(0))) ++FPos;
    }
    Push(TBSDLTokenKind::Number, std::string(FSource.substr(start, FPos - start)));
  }

  // A VHDL string literal ends on its own line; a doubled quote stands for one quote.
  void ReadString() {
    // The token takes the line of the opening quote, not the line where the string closes.
    const int startLine = FLine;
    std::string value;
    ++FPos;
    for (;;) {
      // Each round copies the text up to the next quote; a quote right after it is a doubled
      // quote, which continues the string. For "a""b" the rounds append "a", then '"', then "b",
      // giving a"b.
      const std::size_t end = FindQuoteOrNewLine(FPos);
      if (end >= FSource.size() || FSource[end] == '\n')
        throw EBSDLError(startLine, "unbalanced quote: the string is not closed on its line");
      value.append(FSource.substr(FPos, end - FPos));
      FPos = end + 1;
      if (Peek(0) != '"') break;
      value += '"';
      ++FPos;
    }
    FTokens.push_back({TBSDLTokenKind::String, std::move(value), startLine});
  }

  // Looks for the quote first, then searches for a newline only before that quote, so a newline
  // after the closing quote cannot end the string early. Returns the text size when neither is
  // found.
  std::size_t FindQuoteOrNewLine(std::size_t from) const {
    const char* begin = FSource.data() + from;
    const char* end = FSource.data() + FSource.size();
    const char* quote = static_cast<const char*>(std::memchr(begin, '"', static_cast<std::size_t>(end - begin)));
    const char* limit = quote != nullptr ? quote : end;
    const char* newLine = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(limit - begin)));
    return static_cast<std::size_t>((newLine != nullptr ? newLine : limit) - FSource.data());
  }

  // FSource is only a view: the source text must outlive the lexer. TokenizeBSDL meets this by
  // running the lexer within the same call.
  std::string_view FSource;
  std::size_t FPos = 0;
  int FLine = 1;
  std::vector<TBSDLToken> FTokens;
};

}  // namespace

std::vector<TBSDLToken> TokenizeBSDL(std::string_view source) { return TLexer(source).Run(); }
