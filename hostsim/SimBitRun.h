// TSimBitRun: a run of bits in shifting order, packed 64 to a word: bit i is bit i % 64 of
// word i / 64. The bits past the end of the run are zero. The simulated chain shifts whole runs
// at once where the TAP stays in a shift state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TSimBitRun {
 public:
  static constexpr std::size_t WordsFor(std::size_t count) { return (count + 63) / 64; }

  // `count` zero bits.
  void Assign(std::size_t count) {
    FWords.assign(WordsFor(count), 0);
    FCount = count;
  }
  std::size_t Size() const { return FCount; }
  bool Bit(std::size_t i) const { return ((FWords[i / 64] >> (i % 64)) & 1u) != 0; }
  void SetBit(std::size_t i, bool bit) {
    const std::uint64_t mask = std::uint64_t{1} << (i % 64);
    FWords[i / 64] = bit ? FWords[i / 64] | mask : FWords[i / 64] & ~mask;
  }
  // Sets the bits from `at` on that are set among the low `count` (at most 64) of `value`.
  void OrBits(std::size_t at, std::uint64_t value, std::size_t count) {
    if (count < 64) value &= (std::uint64_t{1} << count) - 1;
    const std::size_t offset = at % 64;
    FWords[at / 64] |= value << offset;
    if (offset != 0 && offset + count > 64) FWords[at / 64 + 1] |= value >> (64 - offset);
  }
  // `count` bits from `at`, the first the least significant (`count` at most 64).
  std::uint64_t Bits(std::size_t at, std::size_t count) const {
    const std::size_t offset = at % 64;
    std::uint64_t value = FWords[at / 64] >> offset;
    if (offset != 0 && offset + count > 64) value |= FWords[at / 64 + 1] << (64 - offset);
    return count < 64 ? value & ((std::uint64_t{1} << count) - 1) : value;
  }
  const std::uint64_t* Words() const { return FWords.data(); }
  std::uint64_t* Words() { return FWords.data(); }

 private:
  std::vector<std::uint64_t> FWords;
  std::size_t FCount = 0;
};
