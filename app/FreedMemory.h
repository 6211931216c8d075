// Handing freed heap memory back to the system. The allocator keeps the
// pages of millions of small freed blocks (the cells of a closed table) for
// later use, so the program's size would stay at its peak.
#pragma once

// Returns the free pages of the heap to the system where the C library can
// (glibc's malloc_trim); does nothing elsewhere.
void returnFreedMemory();
