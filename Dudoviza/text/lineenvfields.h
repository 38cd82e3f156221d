// The bytes of a line environment that hold its fields. A record made by the constructors
// leaves the gaps between its fields as the memory held them, so two environments of the same
// values can differ byte for byte: records kept by their bytes (short typesets, the inks of
// laid-out texts) are compared by these runs only, the gaps read as 0.
#pragma once

#include "outside/quillanrecords/lineenv.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace lineenvfields {

// The runs (start, length) of the record's bytes that hold fields, in order.
const std::vector<std::pair<size_t, size_t>>& FieldRuns();

// The record's bytes with its gaps 0, written over bytes (sizeof(LINEENV) of them).
void CopyFieldBytes(const LINEENV& env, unsigned char* bytes);
// The same, appended.
void AppendFieldBytes(std::string& out, const LINEENV& env);

} // namespace lineenvfields
