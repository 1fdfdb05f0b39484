#pragma once
// Linux keeps a shared library's pages in a process's resident set from the
// first time anything reads them until memory runs short. Loading the GL
// driver reads tens of megabytes of its code compiler that are never
// needed again: relocation records, symbol tables and the static
// constructors spread through its code. Start-up lets them go once the
// libraries are loaded; what the game goes on to use is read back from the
// page cache the first time it is used, at the cost of a minor page fault.

#include <cstddef>

namespace kestrune {

// Drops from the resident set the pages of every private, read-only file
// mapping that holds no page of the process's own (one written since it was
// mapped): those read back exactly as they are. Returns the bytes dropped;
// 0 where the system cannot tell which mappings those are.
size_t ReleaseCleanLibraryPages();

}  // namespace kestrune
