#pragma once
// One engine context: its settings, its open tables, its error state and its
// pending lock requests. Each catalogue connection, repair and probe has its
// own context, and each context opens the files itself, so two contexts of
// one process share and lock a table exactly as two processes do.
//
// A context and its tables are used by one thread at a time.
#include "tableengine/FieldInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tableengine {

class Data4;
class Expr4;

// Sharing of the files a context opens.
constexpr int kOpenDenyNone = 0;   // others may read and write
constexpr int kOpenDenyWrite = 1;  // others may read
constexpr int kOpenDenyRW = 2;     // no sharing: an exclusive open

// Read and write buffering of the files a context opens.
constexpr int kBufferOff = 0;
constexpr int kBufferOn = 1;
constexpr int kBufferExclusive = 2;  // only for files opened exclusively

// Number, second number (a system error or 0) and up to three descriptions
// (the first usually the file concerned; null when absent).
using ErrorHook = std::function<void(class Code4* context, int number, long detail, const char* description1,
                                     const char* description2, const char* description3)>;

class Code4 {
public:
  Code4();
  ~Code4();
  Code4(const Code4&) = delete;
  Code4& operator=(const Code4&) = delete;

  // Settings; each is read when a table is opened or created, or when the
  // operation it governs runs.
  std::string dateFormat = "MM/DD/YY";
  int compatibility = 30;           // the Visual FoxPro 3.0 layout, "_NullFlags" in created tables
  int codePage = 127;               // byte 29 of created tables
  bool errorOnOpenFailure = true;   // a failed open also calls the error hook
  int autoUnlock = 2;               // 2: a record lock releases this context's other record locks on the table
  int lockAttempts = 1;             // attempts before r4locked; never below 1
  int lockPauseMilliseconds = 20;   // pause between attempts
  bool lockEnforce = false;         // a stored record changes only while it is locked
  int accessMode = kOpenDenyNone;
  bool readOnly = false;
  int readBuffering = kBufferOff;
  int writeBuffering = kBufferOff;
  std::uint32_t memorySizeMax = 983040;  // bytes a table's read buffer may use
  bool largeFiles = true;           // offsets are 64-bit in any case
  int uniqueRule = 20;              // a duplicate key in a unique tag refuses the write
  bool safety = true;               // overwrite protection: creating over an existing file fails
  bool createTemporary = false;     // the next create makes a temporary table
  bool autoOpenIndex = true;        // open the production index with a table (a missing or damaged one: r4noOpen)
  std::uint32_t memoBlockSize = 64;
  bool memoCompress = false;        // accepted; memos are stored uncompressed
  bool tableCopySwitch = false;     // accepted; no effect

  // Memory optimisation: buffering as set above is used only while started.
  void OptimizeStart() { m_optimizing = true; }
  void OptimizeSuspend() { m_optimizing = false; }
  bool Optimizing() const { return m_optimizing; }

  // Opens a table (".dbf" added when the name has no extension) with its memo
  // file. Null on failure, with the code in ErrorCode().
  Data4* Open(const std::string& path);
  // Creates a table from a field list and a tag list (its production index,
  // the ".cdx", made when the list is not empty) and leaves it open in this
  // context. A tag whose expressions do not suit the fields fails the create
  // with e4expression, a key longer than 240 bytes with e4parm. An empty path, or the
  // createTemporary setting, makes a temporary table: a new file in the
  // private temp folder, opened exclusively and deleted when closed.
  Data4* Create(const std::string& path, const Field4InfoList& fields, const Tag4InfoList& tags = {});
  // Closes every table of the context; the first failure is returned.
  int CloseAll();
  const std::vector<std::unique_ptr<Data4>>& Tables() const { return m_tables; }
  Data4* FindTable(const std::string& alias) const;

  // Named calculations: an expression parsed against a table, called as
  // NAME() by expressions parsed later in this context. Registering a name
  // again replaces it; expressions already parsed keep the one they saw.
  // e4expression for text that does not parse, e4parm for a name that is
  // not a plain name or is a function of the language.
  int CalcCreate(Data4& table, const std::string& name, const std::string& expression);
  void CalcDelete(const std::string& name);
  std::shared_ptr<const Expr4> CalcFind(const std::string& name) const;

  // Lock groups: table or record lock requests registered first and taken
  // all at once, or none of them (r4locked after the attempts).
  int LockAdd(Data4& table, std::uint32_t record = 0);
  int LockGroup();
  void LockClear() { m_pendingLocks.clear(); }
  // Writes what is pending and releases every lock of every table.
  int UnlockAll();

  // Error state. Error() records a code, calls the hook and returns the code.
  int ErrorCode() const { return m_errorCode; }
  void ErrorSet(int code = 0) { m_errorCode = code; }
  const char* ErrorText() const;
  void SetErrorHook(ErrorHook hook) { m_hook = std::move(hook); }
  int Error(int code, const std::string& description1, long detail = 0, const char* description2 = nullptr,
            const char* description3 = nullptr);
  // A failed open: recorded, and reported to the hook only when
  // errorOnOpenFailure is set.
  int OpenError(int code, const std::string& path, long detail = 0);

  // Called by a table as it closes.
  void Forget(Data4* table);
  // Pauses between two lock attempts.
  void LockPause() const;
  int Attempts() const { return lockAttempts < 1 ? 1 : lockAttempts; }

private:
  Data4* Adopt(std::unique_ptr<Data4> table);

  struct PendingLock {
    Data4* table;
    std::uint32_t record;  // 0: the whole table
  };

  bool m_optimizing = false;
  int m_errorCode = 0;
  ErrorHook m_hook;
  std::vector<std::unique_ptr<Data4>> m_tables;
  std::vector<PendingLock> m_pendingLocks;
  std::map<std::string, std::shared_ptr<const Expr4>> m_calculations;
};

// The settings a catalogue connection gives its context for an open mode
// (0 shared, 1 read-only, 2 exclusive, 3 exclusive without checks);
// cacheSize nonzero replaces the buffer limit of the mode.
void ApplyConnectionMode(Code4& context, int mode, std::uint32_t cacheSize);

// Raises the soft limit of open descriptors towards the hard limit, at least
// to the ~1,200 that ten connections of about forty tables need. True when
// the limit is at least wanted afterwards.
bool RaiseOpenFileLimit(unsigned long wanted = 4096);

}  // namespace tableengine
