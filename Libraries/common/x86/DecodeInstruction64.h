#pragma once
// Length and parts of one x86-64 instruction (64-bit mode): prefixes, REX,
// opcode, ModR/M, SIB, displacement and immediate, with flags for what is
// present and for invalid encodings. It only reads the code bytes.
//
// Recognised: the one-byte and two-byte (0F) opcode maps and the lengths of
// the three-byte maps 0F 38 and 0F 3A. VEX, EVEX and XOP encodings (C4, C5,
// 62, 8F with reg != 0), 3DNow! and the opcodes that do not exist in 64-bit
// mode are reported as invalid opcodes.
#include <cstddef>
#include <cstdint>

struct Instruction64 {
  std::uint8_t length;
  std::uint8_t repeatPrefix;       // 0xF2 or 0xF3
  std::uint8_t lockPrefix;         // 0xF0
  std::uint8_t segmentPrefix;      // 0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65
  std::uint8_t operandSizePrefix;  // 0x66
  std::uint8_t addressSizePrefix;  // 0x67
  std::uint8_t rex;
  std::uint8_t rexW, rexR, rexX, rexB;
  std::uint8_t opcode;   // 0x0F for two-byte opcodes
  std::uint8_t opcode2;  // the byte after 0x0F
  std::uint8_t modrm;
  std::uint8_t modrmMod, modrmReg, modrmRm;
  std::uint8_t sib;
  std::uint8_t sibScale, sibIndex, sibBase;
  std::uint64_t immediate;
  std::uint32_t displacement;
  std::uint32_t flags;
};

namespace x86_flags {
constexpr std::uint32_t kModRM = 0x1;
constexpr std::uint32_t kSIB = 0x2;
constexpr std::uint32_t kImm8 = 0x4;
constexpr std::uint32_t kImm16 = 0x8;
constexpr std::uint32_t kImm32 = 0x10;
constexpr std::uint32_t kImm64 = 0x20;
constexpr std::uint32_t kDisp8 = 0x40;
constexpr std::uint32_t kDisp16 = 0x80;
constexpr std::uint32_t kDisp32 = 0x100;
constexpr std::uint32_t kRelative = 0x200;
constexpr std::uint32_t kError = 0x1000;
constexpr std::uint32_t kErrorOpcode = 0x2000;
constexpr std::uint32_t kErrorLength = 0x4000;
constexpr std::uint32_t kErrorLock = 0x8000;
constexpr std::uint32_t kErrorOperand = 0x10000;
constexpr std::uint32_t kPrefixF2 = 0x01000000;
constexpr std::uint32_t kPrefixF3 = 0x02000000;
constexpr std::uint32_t kPrefix66 = 0x04000000;
constexpr std::uint32_t kPrefix67 = 0x08000000;
constexpr std::uint32_t kPrefixLock = 0x10000000;
constexpr std::uint32_t kPrefixSegment = 0x20000000;
constexpr std::uint32_t kPrefixRex = 0x40000000;
}  // namespace x86_flags

// Decodes the instruction at code into *instruction (cleared first) and
// returns its length (at most 15). Reads no more than 15 bytes: an
// instruction that would be longer is reported with length 15 and the length
// error.
unsigned DecodeInstruction64(const void* code, Instruction64* instruction);

// The same reading no more than available bytes; an instruction that runs
// past them gets the length error.
unsigned DecodeInstruction64(const void* code, std::size_t available, Instruction64* instruction);
