#pragma once
// Standard Base64 (alphabet with "+" and "/", "=" padding, no line breaks).
#include "common/text/ResultCodes.h"

// Writes 4 characters per started group of 3 input bytes into out (which must
// hold them; Base64EncodedLength tells how many). No terminator is written.
// kResultPointer when a pointer is null.
HRESULT Base64Encode(char* out, const BYTE* in, DWORD inLength);

// The characters Base64Encode writes for inLength bytes.
DWORD Base64EncodedLength(DWORD inLength);

// Decodes groups of four characters; a group ends early at "=" and decoding
// stops after a group that gives fewer than 3 bytes. *outLength receives the
// bytes written. Never writes more than outCapacity bytes: a text that would
// overflow the output answers kResultInsufficientBuffer. kResultPointer for a
// null pointer or an empty text; kResultUnexpected for a character outside
// the alphabet or a group of fewer than 2 characters.
HRESULT Base64Decode(BYTE* out, DWORD outCapacity, DWORD* outLength, const char* in,
                     DWORD inLength);
