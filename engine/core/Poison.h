#pragma once
// Marks recycled memory unusable while it is free, so AddressSanitizer reports a use of a freed block.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define BULWARK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define BULWARK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define BULWARK_POISON(p, n) ((void)(p), (void)(n))
#define BULWARK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif
