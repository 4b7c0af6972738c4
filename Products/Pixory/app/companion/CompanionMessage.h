#pragma once
// The record the program and its companion file manager exchange, written
// as the REG_BINARY value "DATA" of the channel's keys. Little-endian:
//   0 sender kind (1 this program, 3 the companion)
//   4 message id
//   8 status (0 in a request; a reply carries 1 for success)
//  12 stamp: UTC second of the send time in the low 16 bits, millisecond in
//     the high 16 bits
//  16 data length n
//  20 n bytes of data
#include "platform/WinTypes.h"

#include <cstddef>
#include <vector>

struct CompanionMessage {
    static constexpr std::size_t kHeaderBytes = 20;

    DWORD senderKind = 0;
    DWORD messageId = 0;
    DWORD status = 0;
    DWORD stamp = 0;
    std::vector<BYTE> data;

    std::vector<BYTE> Pack() const;
    // False for a record shorter than the header or one whose data length
    // runs past its end.
    bool Unpack(const BYTE* record, std::size_t size);
};

// The stamp of the current UTC time.
DWORD CompanionStampNow();
