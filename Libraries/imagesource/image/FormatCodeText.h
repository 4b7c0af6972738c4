#pragma once
// Format codes as text: the four letters of a code, first letter in the
// low byte.
#include <cstdint>
#include <memory>

// A new five-byte text: the code's four bytes and a terminating zero.
std::unique_ptr<char[]> FormatCodeToText(std::uint32_t code);
