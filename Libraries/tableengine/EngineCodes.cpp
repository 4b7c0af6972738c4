#include "tableengine/EngineCodes.h"

namespace tableengine {

const char* ErrorText(int code) {
  switch (code) {
    case r4unique: return "Unique Key Error";
    case r4locked: return "Locked by Another User";
    case r4noOpen: return "File Cannot Be Opened";
    case r4noTag: return "Tag Not Found";
    case e4create: return "Creating File";
    case e4open: return "Opening File";
    case e4read: return "Reading File";
    case e4write: return "Writing File";
    case e4lock: return "Locking File";
    case e4memory: return "Out of Memory";
    case e4parm: return "Invalid Parameter";
    case e4fieldName: return "Unrecognized Field Name";
    case e4fieldType: return "Value Does Not Suit the Field Type";
    case e4memo: return "Memo File Damaged";
    case e4record: return "No Such Record";
    case e4notLocked: return "Record Not Locked";
    case e4readOnly: return "File Opened Read-Only";
    case e4data: return "File is not a Data File";
    case e4structure: return "Table Structure Cannot Be Made";
    case e4expression: return "Expression Not Valid";
    case e4index: return "Index File Damaged";
    default: return "";
  }
}

}  // namespace tableengine
