#pragma once
// The result codes of the table engine. Non-negative codes are outcomes a
// caller acts on (found, after, end, locked ...); negative codes are errors,
// which also reach the context's error state and its error hook.

namespace tableengine {

constexpr int r4success = 0;
constexpr int r4after = 2;     // a seek stopped on the next greater key
constexpr int r4eof = 3;       // moved past the last record
constexpr int r4bof = 4;       // moved before the first record
constexpr int r4unique = 20;   // a unique tag would get a duplicate key
constexpr int r4locked = 50;   // another context or process holds the lock
constexpr int r4noOpen = 70;   // a file of the table cannot be opened
constexpr int r4noTag = 80;    // no tag of that name

constexpr int e4create = -10;     // a file cannot be created
constexpr int e4open = -60;       // a file cannot be opened
constexpr int e4read = -90;       // reading a file failed or came short
constexpr int e4write = -100;     // writing a file failed
constexpr int e4lock = -110;      // a lock call of the system failed
constexpr int e4memory = -120;    // no memory
constexpr int e4parm = -130;      // an argument is not valid
constexpr int e4fieldName = -140; // no field of that name, or a name not allowed
constexpr int e4fieldType = -150; // a value does not suit the field's type
constexpr int e4memo = -160;      // the memo file is damaged or a block is out of range
constexpr int e4record = -170;    // no such record, or no current record
constexpr int e4notLocked = -180; // a stored record changes only while it is locked
constexpr int e4readOnly = -190;  // the table was opened read-only
constexpr int e4data = -200;      // the file is not a data file
constexpr int e4structure = -230; // the new structure cannot be made (field count, widths)
constexpr int e4expression = -240; // an expression cannot be parsed or does not suit its use
constexpr int e4index = -250;      // the index file is damaged

// The standard text of a code; "" for success and unknown codes.
const char* ErrorText(int code);

}  // namespace tableengine
