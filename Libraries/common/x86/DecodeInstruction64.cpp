#include "common/x86/DecodeInstruction64.h"

#include <array>
#include <cstring>

using namespace x86_flags;

namespace {

// What an opcode brings with it.
enum Attribute : std::uint16_t {
  kNone = 0,
  kInvalid = 1 << 0,
  kHasModRM = 1 << 1,
  kHasImm8 = 1 << 2,
  kHasImm16 = 1 << 3,
  kHasImmOperand = 1 << 4,   // 16 or 32 bits (64 for B8-BF with REX.W)
  kHasRelOperand = 1 << 5,   // relative, 16 or 32 bits
  kHasRel8 = 1 << 6,
  kLockable = 1 << 7,        // may take a lock prefix (with a memory operand)
  kHasMemoryOffset = 1 << 8, // A0-A3: an address-sized offset
};

using AttributeTable = std::array<std::uint16_t, 256>;

constexpr AttributeTable MakeOneByteTable() {
  AttributeTable t{};
  // The eight arithmetic rows: r/m,reg (two sizes), reg,r/m (two), AL/eAX
  // immediates; the last two columns are not available in 64-bit mode.
  for (int row = 0; row < 8; ++row) {
    const int base = row * 8;
    const std::uint16_t lock = row == 7 ? 0 : kLockable;  // CMP writes nothing
    t[base + 0] = kHasModRM | lock;
    t[base + 1] = kHasModRM | lock;
    t[base + 2] = kHasModRM;
    t[base + 3] = kHasModRM;
    t[base + 4] = kHasImm8;
    t[base + 5] = kHasImmOperand;
    t[base + 6] = kInvalid;
    t[base + 7] = kInvalid;
  }
  t[0x0F] = kNone;  // escape to the two-byte map
  for (int op = 0x40; op <= 0x4F; ++op) t[op] = kInvalid;  // REX, handled before
  for (int op = 0x50; op <= 0x5F; ++op) t[op] = kNone;
  t[0x60] = t[0x61] = t[0x62] = kInvalid;
  t[0x63] = kHasModRM;
  t[0x68] = kHasImmOperand;
  t[0x69] = kHasModRM | kHasImmOperand;
  t[0x6A] = kHasImm8;
  t[0x6B] = kHasModRM | kHasImm8;
  for (int op = 0x70; op <= 0x7F; ++op) t[op] = kHasRel8;
  t[0x80] = kHasModRM | kHasImm8 | kLockable;
  t[0x81] = kHasModRM | kHasImmOperand | kLockable;
  t[0x82] = kInvalid;
  t[0x83] = kHasModRM | kHasImm8 | kLockable;
  t[0x84] = t[0x85] = kHasModRM;
  t[0x86] = t[0x87] = kHasModRM | kLockable;
  for (int op = 0x88; op <= 0x8F; ++op) t[op] = kHasModRM;
  t[0x9A] = kInvalid;
  t[0xA0] = t[0xA1] = t[0xA2] = t[0xA3] = kHasMemoryOffset;
  t[0xA8] = kHasImm8;
  t[0xA9] = kHasImmOperand;
  for (int op = 0xB0; op <= 0xB7; ++op) t[op] = kHasImm8;
  for (int op = 0xB8; op <= 0xBF; ++op) t[op] = kHasImmOperand;
  t[0xC0] = t[0xC1] = kHasModRM | kHasImm8;
  t[0xC2] = kHasImm16;
  t[0xC4] = t[0xC5] = kInvalid;  // VEX
  t[0xC6] = kHasModRM | kHasImm8;
  t[0xC7] = kHasModRM | kHasImmOperand;
  t[0xC8] = kHasImm16 | kHasImm8;
  t[0xCA] = kHasImm16;
  t[0xCD] = kHasImm8;
  t[0xCE] = kInvalid;
  for (int op = 0xD0; op <= 0xD3; ++op) t[op] = kHasModRM;
  t[0xD4] = t[0xD5] = t[0xD6] = kInvalid;
  for (int op = 0xD8; op <= 0xDF; ++op) t[op] = kHasModRM;
  for (int op = 0xE0; op <= 0xE3; ++op) t[op] = kHasRel8;
  for (int op = 0xE4; op <= 0xE7; ++op) t[op] = kHasImm8;
  t[0xE8] = t[0xE9] = kHasRelOperand;
  t[0xEA] = kInvalid;
  t[0xEB] = kHasRel8;
  t[0xF6] = t[0xF7] = t[0xFE] = t[0xFF] = kHasModRM;
  return t;
}

constexpr AttributeTable MakeTwoByteTable() {
  AttributeTable t{};
  for (int op = 0; op < 256; ++op) t[op] = kHasModRM;
  const int invalid[] = {0x04, 0x0A, 0x0C, 0x0E, 0x0F, 0x24, 0x25, 0x26, 0x27, 0x36,
                         0x39, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x7A, 0x7B, 0xA6, 0xA7};
  for (int op : invalid) t[op] = kInvalid;
  const int plain[] = {0x05, 0x06, 0x07, 0x08, 0x09, 0x0B, 0x30, 0x31, 0x32, 0x33, 0x34,
                       0x35, 0x37, 0x77, 0xA0, 0xA1, 0xA2, 0xA8, 0xA9, 0xAA};
  for (int op : plain) t[op] = kNone;
  for (int op = 0x80; op <= 0x8F; ++op) t[op] = kHasRelOperand;
  for (int op = 0xC8; op <= 0xCF; ++op) t[op] = kNone;
  const int withImm8[] = {0x70, 0x71, 0x72, 0x73, 0xA4, 0xAC, 0xBA, 0xC2, 0xC4, 0xC5, 0xC6};
  for (int op : withImm8) t[op] = kHasModRM | kHasImm8;
  const int lockable[] = {0xAB, 0xB0, 0xB1, 0xB3, 0xBB, 0xC0, 0xC1};
  for (int op : lockable) t[op] |= kLockable;
  return t;
}

constexpr AttributeTable kOneByte = MakeOneByteTable();
constexpr AttributeTable kTwoByte = MakeTwoByteTable();

bool IsLegacyPrefix(std::uint8_t b) {
  switch (b) {
    case 0xF0: case 0xF2: case 0xF3: case 0x2E: case 0x36: case 0x3E: case 0x26:
    case 0x64: case 0x65: case 0x66: case 0x67:
      return true;
    default:
      return false;
  }
}

// Reads the instruction bytes without ever touching more than the limit.
class ByteCursor {
 public:
  ByteCursor(const std::uint8_t* code, std::size_t available)
      : m_code(code), m_available(available) {}
  std::uint8_t Peek() const { return m_position < m_available ? m_code[m_position] : 0; }
  std::uint8_t Next() {
    std::uint8_t b = Peek();
    if (m_position >= m_available) m_overrun = true;
    ++m_position;
    return b;
  }
  std::uint64_t Little(int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(Next()) << (8 * i);
    return value;
  }
  std::size_t Position() const { return m_position; }
  bool Overrun() const { return m_overrun; }

 private:
  const std::uint8_t* m_code;
  std::size_t m_available;
  std::size_t m_position = 0;
  bool m_overrun = false;
};

// x87 escapes D8-DF: the encodings that do not exist.
bool IsInvalidX87(std::uint8_t op, std::uint8_t mod, std::uint8_t reg, std::uint8_t rm) {
  if (mod != 3) {
    return (op == 0xD9 && reg == 1) || (op == 0xDB && (reg == 4 || reg == 6)) ||
           (op == 0xDD && reg == 5);
  }
  switch (op) {
    case 0xD9:
      return (reg == 2 && rm != 0) || reg == 3 ||
             (reg == 4 && (rm == 2 || rm == 3 || rm == 6 || rm == 7)) || (reg == 5 && rm == 7);
    case 0xDA:
      return reg == 4 || (reg == 5 && rm != 1) || reg >= 6;
    case 0xDB:
      return (reg == 4 && rm > 4) || reg == 7;
    case 0xDD:
      return reg == 1 || reg >= 6;
    case 0xDE:
      return reg == 2 || (reg == 3 && rm != 1);
    case 0xDF:
      return (reg >= 1 && reg <= 3) || (reg == 4 && rm != 0) || reg == 7;
    default:
      return false;
  }
}

void SetError(Instruction64& in, std::uint32_t kind) {
  in.flags |= kError | kind;
}

// Rules that depend on the ModR/M byte of a one-byte opcode. May add an
// immediate (F6/F7 TEST) or mark the opcode lockable.
void CheckOneByteModRM(Instruction64& in, std::uint16_t& attributes) {
  const std::uint8_t op = in.opcode, mod = in.modrmMod, reg = in.modrmReg;
  switch (op) {
    case 0x80: case 0x81: case 0x83:
      if (reg == 7) attributes &= static_cast<std::uint16_t>(~kLockable);
      break;
    case 0x8C:
      if (reg > 5) SetError(in, kErrorOperand);
      break;
    case 0x8D:
      if (mod == 3) SetError(in, kErrorOperand);
      break;
    case 0x8E:
      if (reg == 1 || reg > 5) SetError(in, kErrorOperand);
      break;
    case 0x8F:
      if (reg != 0) SetError(in, kErrorOpcode);  // XOP
      break;
    case 0xC6:
      if (reg != 0 && in.modrm != 0xF8) SetError(in, kErrorOpcode);
      break;
    case 0xC7:
      if (in.modrm == 0xF8) {
        attributes = static_cast<std::uint16_t>((attributes & ~kHasImmOperand) | kHasRelOperand);
      } else if (reg != 0) {
        SetError(in, kErrorOpcode);
      }
      break;
    case 0xF6: case 0xF7:
      if (reg <= 1) attributes |= op == 0xF6 ? kHasImm8 : kHasImmOperand;
      if (reg == 2 || reg == 3) attributes |= kLockable;
      break;
    case 0xFE:
      if (reg >= 2) SetError(in, kErrorOpcode);
      else attributes |= kLockable;
      break;
    case 0xFF:
      if (reg == 7) SetError(in, kErrorOpcode);
      else if ((reg == 3 || reg == 5) && mod == 3) SetError(in, kErrorOperand);
      else if (reg <= 1) attributes |= kLockable;
      break;
    default:
      if (op >= 0xD8 && op <= 0xDF && IsInvalidX87(op, mod, reg, in.modrmRm)) {
        SetError(in, kErrorOpcode);
      }
      break;
  }
}

void CheckTwoByteModRM(Instruction64& in, std::uint16_t& attributes) {
  const std::uint8_t op = in.opcode2, mod = in.modrmMod, reg = in.modrmReg;
  switch (op) {
    case 0x00:
      if (reg >= 6) SetError(in, kErrorOpcode);
      break;
    case 0x71: case 0x72: case 0x73: {
      const bool valid = op == 0x73 ? (reg == 2 || reg == 3 || reg == 6 || reg == 7)
                                    : (reg == 2 || reg == 4 || reg == 6);
      if (!valid) SetError(in, kErrorOpcode);
      else if (mod != 3) SetError(in, kErrorOperand);
      break;
    }
    case 0xB8:
      if (in.repeatPrefix != 0xF3) SetError(in, kErrorOpcode);  // POPCNT needs F3
      break;
    case 0xBA:
      if (reg < 4) SetError(in, kErrorOpcode);
      else if (reg >= 5) attributes |= kLockable;
      break;
    case 0xC7:
      if (reg == 0) SetError(in, kErrorOpcode);
      else if (reg == 1) attributes |= kLockable;
      break;
    default:
      break;
  }
}

void ReadModRM(ByteCursor& cursor, Instruction64& in) {
  in.flags |= kModRM;
  in.modrm = cursor.Next();
  in.modrmMod = in.modrm >> 6;
  in.modrmReg = (in.modrm >> 3) & 7;
  in.modrmRm = in.modrm & 7;
}

// SIB and displacement after the ModR/M byte. In 64-bit mode the
// address-size prefix selects 32-bit addressing, whose encoding and
// displacement sizes are those of 64-bit addressing.
void ReadAddress(ByteCursor& cursor, Instruction64& in) {
  if (in.modrmMod == 3) return;
  int displacement = in.modrmMod == 1 ? 1 : (in.modrmMod == 2 ? 4 : 0);
  if (in.modrmRm == 4) {
    in.flags |= kSIB;
    in.sib = cursor.Next();
    in.sibScale = in.sib >> 6;
    in.sibIndex = (in.sib >> 3) & 7;
    in.sibBase = in.sib & 7;
    if (in.sibBase == 5 && in.modrmMod == 0) displacement = 4;
  } else if (in.modrmMod == 0 && in.modrmRm == 5) {
    displacement = 4;  // RIP-relative
  }
  if (displacement == 1) {
    in.flags |= kDisp8;
    in.displacement = static_cast<std::uint32_t>(cursor.Little(1));
  } else if (displacement == 4) {
    in.flags |= kDisp32;
    in.displacement = static_cast<std::uint32_t>(cursor.Little(4));
  }
}

void ReadImmediates(ByteCursor& cursor, Instruction64& in, std::uint16_t attributes) {
  const bool operand16 = in.operandSizePrefix != 0 && !in.rexW;
  int shift = 0;
  auto take = [&](int bytes, std::uint32_t flag) {
    in.immediate |= cursor.Little(bytes) << shift;
    shift += bytes * 8;
    in.flags |= flag;
  };
  if (attributes & kHasMemoryOffset) {
    if (in.addressSizePrefix != 0) take(4, kImm32);
    else take(8, kImm64);
  }
  if (attributes & kHasImmOperand) {
    const bool wide = in.rexW && in.opcode >= 0xB8 && in.opcode <= 0xBF && in.opcode2 == 0 &&
                      (in.flags & kModRM) == 0;
    if (wide) take(8, kImm64);
    else if (operand16) take(2, kImm16);
    else take(4, kImm32);
  }
  if (attributes & kHasRelOperand) {
    if (in.operandSizePrefix != 0) take(2, kImm16 | kRelative);
    else take(4, kImm32 | kRelative);
  }
  if (attributes & kHasImm16) take(2, kImm16);
  if (attributes & kHasImm8) take(1, kImm8);
  if (attributes & kHasRel8) take(1, kImm8 | kRelative);
}

}  // namespace

unsigned DecodeInstruction64(const void* code, std::size_t available, Instruction64* instruction) {
  if (instruction == nullptr) return 0;
  std::memset(instruction, 0, sizeof *instruction);
  Instruction64& in = *instruction;
  if (code == nullptr) available = 0;
  ByteCursor cursor(static_cast<const std::uint8_t*>(code), available);

  for (int count = 0; count < 16 && IsLegacyPrefix(cursor.Peek()) && cursor.Position() < available;
       ++count) {
    const std::uint8_t prefix = cursor.Next();
    switch (prefix) {
      case 0xF0: in.lockPrefix = prefix; in.flags |= kPrefixLock; break;
      case 0xF2: in.repeatPrefix = prefix; in.flags |= kPrefixF2; break;
      case 0xF3: in.repeatPrefix = prefix; in.flags |= kPrefixF3; break;
      case 0x66: in.operandSizePrefix = prefix; in.flags |= kPrefix66; break;
      case 0x67: in.addressSizePrefix = prefix; in.flags |= kPrefix67; break;
      default: in.segmentPrefix = prefix; in.flags |= kPrefixSegment; break;
    }
  }

  std::uint8_t op = cursor.Next();
  if ((op & 0xF0) == 0x40) {
    in.rex = op;
    in.rexW = (op >> 3) & 1;
    in.rexR = (op >> 2) & 1;
    in.rexX = (op >> 1) & 1;
    in.rexB = op & 1;
    in.flags |= kPrefixRex;
    op = cursor.Next();
    if ((op & 0xF0) == 0x40) SetError(in, kErrorOpcode);
  }

  in.opcode = op;
  std::uint16_t attributes;
  bool twoByte = false;
  int threeByteMap = 0;
  if (op == 0x0F) {
    twoByte = true;
    in.opcode2 = cursor.Next();
    attributes = kTwoByte[in.opcode2];
    if (in.opcode2 == 0x38 || in.opcode2 == 0x3A) {
      threeByteMap = in.opcode2;
      cursor.Next();  // the third opcode byte
      attributes = kHasModRM | (threeByteMap == 0x3A ? kHasImm8 : 0);
    }
  } else {
    attributes = kOneByte[op];
  }
  if ((attributes & kInvalid) && (in.flags & kErrorOpcode) == 0 && (op & 0xF0) != 0x40) {
    SetError(in, kErrorOpcode);
  }

  if (attributes & kHasModRM) {
    ReadModRM(cursor, in);
    if (twoByte && threeByteMap == 0) CheckTwoByteModRM(in, attributes);
    if (!twoByte) CheckOneByteModRM(in, attributes);
    ReadAddress(cursor, in);
    if (in.lockPrefix != 0 && (in.modrmMod == 3 || (attributes & kLockable) == 0)) {
      SetError(in, kErrorLock);
    }
  } else if (in.lockPrefix != 0) {
    SetError(in, kErrorLock);
  }

  ReadImmediates(cursor, in, attributes);

  std::size_t length = cursor.Position();
  if (length > 15) {
    length = 15;
    SetError(in, kErrorLength);
  } else if (cursor.Overrun()) {
    SetError(in, kErrorLength);
  }
  in.length = static_cast<std::uint8_t>(length);
  return static_cast<unsigned>(length);
}

unsigned DecodeInstruction64(const void* code, Instruction64* instruction) {
  return DecodeInstruction64(code, 15, instruction);
}
