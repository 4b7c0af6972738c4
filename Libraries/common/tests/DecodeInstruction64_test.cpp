#include "common/x86/DecodeInstruction64.h"

#include <gtest/gtest.h>

#include <vector>

using namespace x86_flags;

namespace {

struct Vector {
  const char* name;
  std::vector<std::uint8_t> bytes;
  unsigned length;
  std::uint32_t flags;  // all flags expected, exactly
};

TEST(DecodeInstruction64, LengthsAndFlags) {
  const Vector vectors[] = {
      {"mov rax,[rip+d32]", {0x48, 0x8B, 0x05, 1, 2, 3, 4}, 7, kPrefixRex | kModRM | kDisp32},
      {"call rel32", {0xE8, 0x10, 0, 0, 0}, 5, kImm32 | kRelative},
      {"jmp rel8", {0xEB, 0xFE}, 2, kImm8 | kRelative},
      {"mov rax,imm64", {0x48, 0xB8, 1, 2, 3, 4, 5, 6, 7, 8}, 10, kPrefixRex | kImm64},
      {"mov eax,imm32", {0xB8, 1, 2, 3, 4}, 5, kImm32},
      {"mov ax,imm16", {0x66, 0xB8, 1, 2}, 4, kPrefix66 | kImm16},
      {"push rbp", {0x55}, 1, 0},
      {"mov rbp,rsp", {0x48, 0x89, 0xE5}, 3, kPrefixRex | kModRM},
      {"sub rsp,imm8", {0x48, 0x83, 0xEC, 0x28}, 4, kPrefixRex | kModRM | kImm8},
      {"sub rsp,imm32", {0x48, 0x81, 0xEC, 0, 1, 0, 0}, 7, kPrefixRex | kModRM | kImm32},
      {"mov [rsp+8],rbx", {0x48, 0x89, 0x5C, 0x24, 0x08}, 5, kPrefixRex | kModRM | kSIB | kDisp8},
      {"lea rax,[rbx+rcx*4+d32]", {0x48, 0x8D, 0x84, 0x8B, 1, 2, 3, 4}, 8,
       kPrefixRex | kModRM | kSIB | kDisp32},
      {"mov eax,[d32] via SIB", {0x8B, 0x04, 0x25, 1, 2, 3, 4}, 7, kModRM | kSIB | kDisp32},
      {"mov eax,[eax+d32] 32-bit address", {0x67, 0x8B, 0x80, 1, 2, 3, 4}, 7,
       kPrefix67 | kModRM | kDisp32},
      {"jne rel32", {0x0F, 0x85, 1, 2, 3, 4}, 6, kImm32 | kRelative},
      {"movzx eax,byte [rcx]", {0x0F, 0xB6, 0x01}, 3, kModRM},
      {"test byte [rax],imm8", {0xF6, 0x00, 0x7F}, 3, kModRM | kImm8},
      {"test dword [rax],imm32", {0xF7, 0x00, 1, 2, 3, 4}, 6, kModRM | kImm32},
      {"not eax", {0xF7, 0xD0}, 2, kModRM},
      {"enter", {0xC8, 0x10, 0x00, 0x01}, 4, kImm16 | kImm8},
      {"ret imm16", {0xC2, 0x08, 0x00}, 3, kImm16},
      {"mov al,[moffs64]", {0xA0, 1, 2, 3, 4, 5, 6, 7, 8}, 9, kImm64},
      {"mov al,[moffs32]", {0x67, 0xA0, 1, 2, 3, 4}, 6, kPrefix67 | kImm32},
      {"lock cmpxchg [rcx],edx", {0xF0, 0x0F, 0xB1, 0x11}, 4, kPrefixLock | kModRM},
      {"rep movsb", {0xF3, 0xA4}, 2, kPrefixF3},
      {"mov rax,gs:[0x30]", {0x65, 0x48, 0x8B, 0x04, 0x25, 0x30, 0, 0, 0}, 9,
       kPrefixSegment | kPrefixRex | kModRM | kSIB | kDisp32},
      {"pshufd", {0x66, 0x0F, 0x70, 0xC1, 0x1B}, 5, kPrefix66 | kModRM | kImm8},
      {"pshufb (0F 38)", {0x66, 0x0F, 0x38, 0x00, 0xC1}, 5, kPrefix66 | kModRM},
      {"palignr (0F 3A)", {0x66, 0x0F, 0x3A, 0x0F, 0xC1, 0x08}, 6, kPrefix66 | kModRM | kImm8},
      {"popcnt", {0xF3, 0x0F, 0xB8, 0xC1}, 4, kPrefixF3 | kModRM},
      {"fld qword [rax]", {0xDD, 0x00}, 2, kModRM},
      {"xbegin", {0xC7, 0xF8, 1, 2, 3, 4}, 6, kModRM | kImm32 | kRelative},
      {"nop dword [rax+rax]", {0x0F, 0x1F, 0x44, 0x00, 0x00}, 5, kModRM | kSIB | kDisp8},
      {"syscall", {0x0F, 0x05}, 2, 0},
      // Errors
      {"lock on register form", {0xF0, 0x01, 0xC0}, 3, kPrefixLock | kModRM | kError | kErrorLock},
      {"lock on mov", {0xF0, 0x89, 0x00}, 3, kPrefixLock | kModRM | kError | kErrorLock},
      {"lock without ModR/M", {0xF0, 0x90}, 2, kPrefixLock | kError | kErrorLock},
      {"lock cmp", {0xF0, 0x83, 0x38, 0x01}, 4, kPrefixLock | kModRM | kImm8 | kError | kErrorLock},
      {"two REX bytes", {0x48, 0x48, 0x90}, 2, kPrefixRex | kError | kErrorOpcode},
      {"invalid in 64-bit mode", {0x06}, 1, kError | kErrorOpcode},
      {"ff /7", {0xFF, 0xF8}, 2, kModRM | kError | kErrorOpcode},
      {"far jmp from register", {0xFF, 0xE8}, 2, kModRM | kError | kErrorOperand},
      {"lea with a register", {0x8D, 0xC0}, 2, kModRM | kError | kErrorOperand},
      {"mov cs,ax", {0x8E, 0xC8}, 2, kModRM | kError | kErrorOperand},
      {"x87 hole", {0xD9, 0xD8}, 2, kModRM | kError | kErrorOpcode},
      {"popcnt without F3", {0x0F, 0xB8, 0xC1}, 3, kModRM | kError | kErrorOpcode},
      {"bt group /0", {0x0F, 0xBA, 0xC0, 1}, 4, kModRM | kImm8 | kError | kErrorOpcode},
  };
  for (const auto& v : vectors) {
    Instruction64 in{};
    EXPECT_EQ(DecodeInstruction64(v.bytes.data(), v.bytes.size(), &in), v.length) << v.name;
    EXPECT_EQ(in.length, v.length) << v.name;
    EXPECT_EQ(in.flags, v.flags) << v.name << std::hex << " got 0x" << in.flags;
  }
}

TEST(DecodeInstruction64, FieldsOfOneInstruction) {
  const std::uint8_t bytes[] = {0x66, 0x4D, 0x8B, 0x84, 0xCD, 0x78, 0x56, 0x34, 0x12};
  Instruction64 in{};
  ASSERT_EQ(DecodeInstruction64(bytes, sizeof bytes, &in), 9u);
  EXPECT_EQ(in.operandSizePrefix, 0x66);
  EXPECT_EQ(in.rex, 0x4D);
  EXPECT_EQ(in.rexW, 1);
  EXPECT_EQ(in.rexR, 1);
  EXPECT_EQ(in.rexX, 0);
  EXPECT_EQ(in.rexB, 1);
  EXPECT_EQ(in.opcode, 0x8B);
  EXPECT_EQ(in.modrmMod, 2);
  EXPECT_EQ(in.modrmReg, 0);
  EXPECT_EQ(in.modrmRm, 4);
  EXPECT_EQ(in.sibScale, 3);
  EXPECT_EQ(in.sibIndex, 1);
  EXPECT_EQ(in.sibBase, 5);
  EXPECT_EQ(in.displacement, 0x12345678u);

  const std::uint8_t imm[] = {0x48, 0xB8, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
  ASSERT_EQ(DecodeInstruction64(imm, &in), 10u);
  EXPECT_EQ(in.immediate, 0x1122334455667788ULL);
  EXPECT_EQ(in.opcode2, 0);
  const std::uint8_t jcc[] = {0x0F, 0x84, 0xFC, 0xFF, 0xFF, 0xFF};
  ASSERT_EQ(DecodeInstruction64(jcc, &in), 6u);
  EXPECT_EQ(in.opcode, 0x0F);
  EXPECT_EQ(in.opcode2, 0x84);
  EXPECT_EQ(static_cast<std::int32_t>(in.immediate), -4);
}

TEST(DecodeInstruction64, OverlongAndTruncatedInstructions) {
  std::vector<std::uint8_t> bytes(15, 0x66);
  bytes.push_back(0x90);
  Instruction64 in{};
  EXPECT_EQ(DecodeInstruction64(bytes.data(), &in), 15u);
  EXPECT_EQ(in.flags & (kError | kErrorLength), kError | kErrorLength);
  EXPECT_EQ(DecodeInstruction64(bytes.data(), bytes.size(), &in), 15u);
  EXPECT_EQ(in.flags & (kError | kErrorLength), kError | kErrorLength);

  // A legal 15-byte instruction is read in full and not flagged.
  const std::uint8_t longest[] = {0x2E, 0x2E, 0x2E, 0x48, 0xC7, 0x84, 0x24, 1, 2, 3, 4,
                                  5, 6, 7, 8};
  EXPECT_EQ(DecodeInstruction64(longest, &in), 15u);
  EXPECT_EQ(in.flags & kError, 0u);

  // Running out of bytes is a length error, not a read past the end.
  const std::uint8_t cut[] = {0xE8, 0x01};
  EXPECT_EQ(DecodeInstruction64(cut, sizeof cut, &in), 5u);
  EXPECT_EQ(in.flags & kErrorLength, kErrorLength);
  EXPECT_LE(DecodeInstruction64(nullptr, 0, &in), 15u);
  EXPECT_NE(in.flags & kError, 0u);
}

}  // namespace
