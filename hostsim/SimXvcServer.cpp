/*
 * Answers XVC messages from one client session on a TSimSocketServer. Run gathers bytes from the
 * session, calls Answer on the unparsed tail until it needs more bytes, and sends all replies from
 * one batch in one Send. Answer recognizes a message by its name prefix, waits for its full
 * length, and on a message it cannot take records why under FErrorMutex and ends the session.
 * Shift unpacks the TMS and TDI vectors into bit runs, clocks FChain through them and packs the
 * TDO bits into the reply, reusing the same member runs for each shift. The counters are atomics,
 * so their getters may read them while Serve runs.
 */
#include "hostsim/SimXvcServer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "host/QuillError.h"

namespace {

constexpr std::string_view kGetInfo = "getinfo:";
constexpr std::string_view kSetTck = "settck:";
constexpr std::string_view kShift = "shift:";

// Builds from byte 3 down, so the bytes 0x64, 0, 0, 0 give 100.
std::uint32_t LittleEndian32(const char* bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

void AppendLittleEndian32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// How `input` (of `size` bytes) relates to the message name `name`: the whole name there,
// a beginning of it (more bytes to come), or something else.
enum class TNameMatch { eWhole, ePart, eOther };
// Against "shift:": "shi" compares 3 bytes and gives ePart, "shift:ab" gives eWhole, "sx" gives
// eOther.
TNameMatch MatchName(const char* input, std::size_t size, std::string_view name) {
  const std::size_t compared = std::min(size, name.size());
  if (std::string_view(input, compared) != name.substr(0, compared)) return TNameMatch::eOther;
  return compared == name.size() ? TNameMatch::eWhole : TNameMatch::ePart;
}

// Assign sizes the run, then 8 bytes form one word, low byte first. For 70 bits: 9 bytes; i = 0
// adds 64 bits, i = 8 adds one byte at bit 64 limited to 6 bits.
void LoadVector(const unsigned char* bytes, std::uint32_t bits, TSimBitRun& run) {
  run.Assign(bits);
  const std::size_t count = (static_cast<std::size_t>(bits) + 7) / 8;
  for (std::size_t i = 0; i < count; i += 8) {
    std::uint64_t word = 0;
    const std::size_t n = std::min<std::size_t>(8, count - i);
    for (std::size_t k = 0; k < n; ++k) word |= std::uint64_t{bytes[i + k]} << (8 * k);
    const std::size_t at = i * 8;
    run.OrBits(at, word, std::min<std::size_t>(64, bits - at));
  }
}

void CopyBits(const TSimBitRun& from, std::size_t at, std::size_t count, TSimBitRun& to, std::size_t toAt) {
  for (std::size_t i = 0; i < count; i += 64) {
    const std::size_t n = std::min<std::size_t>(64, count - i);
    // Moves up to 64 bits per step from `from` at `at` into `to` at `toAt`.
    to.OrBits(toAt + i, from.Bits(at + i, n), n);
  }
}

// The first set bit of `run` at or after `from`, or `count` when there is none before it.
std::size_t NextSetBit(const TSimBitRun& run, std::size_t from, std::size_t count) {
  const std::uint64_t* words = run.Words();
  std::size_t word = from / 64;
  // Masks off the bits below `from` in its word; min with `count` keeps a set bit past the
  // vector's end from being reported.
  std::uint64_t bits = words[word] & (~std::uint64_t{0} << (from % 64));
  const std::size_t last = TSimBitRun::WordsFor(count);
  for (;;) {
    if (bits != 0) return std::min(count, word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
    if (++word >= last) return count;
    bits = words[word];
  }
}

}  // namespace

TSimXvcServer::TSimXvcServer(TSimJTagChain& chain, const TOptions& options)
    : FChain(chain),
      FSocket(options.Address, options.Port, options.PendingLimit),
      FVectorLength(options.VectorLength) {
  // Two bytes is one byte each for TMS and TDI, i.e. 8 bits per shift.
  if (FVectorLength < 2) throw EQuillError("an XVC vector length of at least 2 bytes is needed");
}

void TSimXvcServer::Serve(int maxSessions) {
  FSocket.Serve(maxSessions, [this](TSimSocketSession& session) { return Run(session); });
}

std::string TSimXvcServer::LastError() const {
  // Locked because LastError can be called while a session thread calls Refuse.
  std::lock_guard lock(FErrorMutex);
  return FLastError;
}

void TSimXvcServer::Refuse(const std::string& why) {
  std::lock_guard lock(FErrorMutex);
  FLastError = why;
}

// Answers every complete message as soon as it is there; the replies to the messages that came
// together go back together.
bool TSimXvcServer::Run(TSimSocketSession& session) {
  std::vector<char> input;
  // `start` is the offset of the next unparsed message in `input`.
  std::size_t start = 0;
  std::string reply;
  for (;;) {
    switch (session.Take(input)) {
      case TSimSocketSession::TTake::eStopping: return false;
      case TSimSocketSession::TTake::eClientGone: return true;
      case TSimSocketSession::TTake::eBytes: break;
    }
    for (;;) {
      std::size_t used = 0;
      // Each answer appends to `reply`, so pipelined messages get their replies back in one Send.
      const TParse parse = Answer(input.data() + start, input.size() - start, used, reply);
      if (parse == TParse::eRefused) {  // ends the session: the client learns by the closed connection
        // Sends the replies to the messages before the refused one, so the client has those
        // answers before the close.
        session.Send(reply.data(), reply.size());
        return true;
      }
      if (parse == TParse::eNeedMore) break;
      start += used;
      ++FMessages;
    }
    // Consumed bytes are erased once per batch; an incomplete message stays at the front for the
    // next Take.
    input.erase(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(start));
    start = 0;
    if (!reply.empty() && !session.Send(reply.data(), reply.size())) return !FSocket.Stopping();
    reply.clear();
  }
}

TSimXvcServer::TParse TSimXvcServer::Answer(const char* input, std::size_t size, std::size_t& used,
                                            std::string& reply) {
  if (size == 0) return TParse::eNeedMore;
  // All three names are matched each time so that a prefix of any of them waits for more bytes.
  const TNameMatch info = MatchName(input, size, kGetInfo);
  const TNameMatch tck = MatchName(input, size, kSetTck);
  const TNameMatch shift = MatchName(input, size, kShift);
  if (info == TNameMatch::eWhole) {
    // With a vector length of 32768 the reply is "xvcServer_v1.0:32768\n".
    reply += "xvcServer_v1.0:" + std::to_string(FVectorLength) + "\n";
    used = kGetInfo.size();
    return TParse::eDone;
  }
  if (tck == TNameMatch::eWhole) {
    if (size < kSetTck.size() + 4) return TParse::eNeedMore;
    // Any period will do for the simulated chain; 0 is no period at all, and keeps the one there is.
    if (const std::uint32_t period = LittleEndian32(input + kSetTck.size()); period != 0) FPeriodNs.store(period);
    // Replies with the period now kept, so a request of 0 reports the current one.
    AppendLittleEndian32(reply, FPeriodNs.load());
    used = kSetTck.size() + 4;
    return TParse::eDone;
  }
  if (shift == TNameMatch::eWhole) {
    if (size < kShift.size() + 4) return TParse::eNeedMore;
    const std::uint32_t bits = LittleEndian32(input + kShift.size());
    const std::size_t bytes = (static_cast<std::size_t>(bits) + 7) / 8;
    // Checked on the 10-byte header, before the vectors arrive. With 32768: 131072 bits need 16384
    // * 2 = 32768 bytes and pass; 131073 need 32770 and are refused.
    if (bytes * 2 > FVectorLength) {
      Refuse("a shift of " + std::to_string(bits) + " bits is beyond the vector length of " +
             std::to_string(FVectorLength) + " bytes");
      return TParse::eRefused;
    }
    // Name, 4-byte count, then TMS and TDI of `bytes` each.
    const std::size_t length = kShift.size() + 4 + 2 * bytes;
    if (size < length) return TParse::eNeedMore;
    const auto* vectors = reinterpret_cast<const unsigned char*>(input + kShift.size() + 4);
    Shift(bits, vectors, vectors + bytes, reply);
    ++FShifts;
    used = length;
    return TParse::eDone;
  }
  if (info == TNameMatch::ePart || tck == TNameMatch::ePart || shift == TNameMatch::ePart) return TParse::eNeedMore;
  Refuse("not an XVC 1.0 message: '" + std::string(input, std::min<std::size_t>(size, 8)) + "'");
  return TParse::eRefused;
}

// Clocks the chain through the vectors; where the TAP stays in Shift-DR or Shift-IR, whole runs
// of TMS-low bits at once.
void TSimXvcServer::Shift(std::uint32_t bits, const unsigned char* tms, const unsigned char* tdi, std::string& reply) {
  LoadVector(tms, bits, FTms);
  LoadVector(tdi, bits, FTdi);
  FTdo.Assign(bits);
  std::size_t at = 0;
  while (at < bits) {
    // In Shift-DR or Shift-IR, the bits up to the next TMS-high go through ShiftRun as one run;
    // when TMS is high at `at` the run is empty and a single Clock follows, which may leave the
    // shift state.
    if (TSimTap::IsShift(FChain.State())) {
      const std::size_t end = NextSetBit(FTms, at, bits);
      if (end > at) {
        const std::size_t run = end - at;
        FRunIn.Assign(run);
        CopyBits(FTdi, at, run, FRunIn, 0);
        FRunOut.Assign(run);
        FChain.ShiftRun(FRunIn.Words(), run, FRunOut.Words());
        CopyBits(FRunOut, 0, run, FTdo, at);
        at = end;
        continue;
      }
    }
    FTdo.SetBit(at, FChain.Clock(FTms.Bit(at), FTdi.Bit(at)));
    ++at;
  }
  // Counts every bit of the shift, whichever path clocked it.
  FClocks += bits;
  const std::size_t bytes = (static_cast<std::size_t>(bits) + 7) / 8;
  const std::uint64_t* words = FTdo.Words();
  // Byte i comes from word i / 8, bits 8 * (i % 8) up: for 70 bits, byte 8 is bits 0..7 of
  // words[1].
  for (std::size_t i = 0; i < bytes; ++i) reply.push_back(static_cast<char>((words[i / 8] >> (8 * (i % 8))) & 0xFFu));
}
