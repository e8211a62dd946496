#include "engine/core/ObjectSlabs.h"

#include "engine/core/Poison.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define BULWARK_SLAB_ARENAS 1
#endif

namespace engine {

std::size_t ObjectSlabs::KeyHash::operator()(const Key& k) const noexcept {
    const std::size_t h = (static_cast<std::size_t>(k.kind) << 32) ^ (static_cast<std::size_t>(k.part) << 16) ^
                          (static_cast<std::size_t>(k.size) << 6) ^ k.align;
    return h * 0x9e3779b97f4a7c15ull;
}

ObjectSlabs::~ObjectSlabs() {
    for (const Chunk& c : chunks_) {
        BULWARK_UNPOISON(c.memory, c.bytes);
        if (!c.inArena) ::operator delete(c.memory, std::align_val_t(c.align));
    }
#ifdef BULWARK_SLAB_ARENAS
    for (void* a : arenas_) munmap(a, kArenaBytes);
#endif
}

namespace {
#ifdef BULWARK_SLAB_ARENAS
/// kArenaBytes of fresh memory aligned to its size, or null when the system has none to give.
void* MapArena(std::size_t bytes) {
    // Twice the size, then the ends are given back, so that what stays is aligned to its size.
    void* m = mmap(nullptr, bytes * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t aligned = (start + bytes - 1) / bytes * bytes;
    if (aligned > start) munmap(m, aligned - start);
    if (const std::uintptr_t tail = start + bytes * 2 - (aligned + bytes); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* arena = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(arena, bytes, MADV_HUGEPAGE); // a hint: without large pages the arena works all the same
#endif
    return arena;
}
#endif
} // namespace

void* ObjectSlabs::Carve(std::size_t bytes, std::size_t align, bool& inArena) {
    inArena = false;
#ifdef BULWARK_SLAB_ARENAS
    // Large chunks and odd alignments go to the heap; the rest are packed in the arenas in the order
    // they are asked for.
    if (bytes <= kArenaBytes / 8 && align <= 4096) {
        auto at = [&] { return (arenaNext_ + align - 1) / align * align; };
        if (at() + bytes > arenaEnd_)
            if (void* a = MapArena(kArenaBytes)) {
                arenas_.push_back(a);
                arenaNext_ = reinterpret_cast<std::uintptr_t>(a);
                arenaEnd_ = arenaNext_ + kArenaBytes;
            }
        if (const std::uintptr_t start = at(); start + bytes <= arenaEnd_) {
            arenaNext_ = start + bytes;
            inArena = true;
            return reinterpret_cast<void*>(start);
        }
    }
#endif
    return ::operator new(bytes, std::align_val_t(align));
}

uint32_t ObjectSlabs::KindOf(const std::string& templateName) {
    return kinds_.try_emplace(templateName, static_cast<uint32_t>(kinds_.size())).first->second;
}

uint32_t ObjectSlabs::SlabFor(uint32_t kind, uint32_t part, std::size_t size, std::size_t align) {
    align = std::max(align, alignof(FreeBlock));
    const Key key{kind, part, static_cast<uint32_t>(size), static_cast<uint32_t>(align)};
    auto [it, fresh] = byKey_.try_emplace(key, static_cast<uint32_t>(slabs_.size()));
    if (fresh) {
        Slab s;
        s.stride = (std::max(size, sizeof(FreeBlock)) + align - 1) / align * align;
        s.align = align;
        slabs_.push_back(s);
    }
    return it->second;
}

void* ObjectSlabs::Take(uint32_t slab) {
    Slab& s = slabs_[slab];
    if (!s.free) {
        const std::size_t n = s.nextChunk;
        s.nextChunk = std::min(n * 2, kMaxChunk);
        bool inArena = false;
        char* chunk = static_cast<char*>(Carve(s.stride * n, s.align, inArena));
        chunks_.push_back({chunk, s.stride * n, s.align, inArena});
        // Linked from the back, so that the chunk is handed out from its start.
        for (std::size_t i = n; i-- > 0;) {
            auto* b = reinterpret_cast<FreeBlock*>(chunk + i * s.stride);
            b->next = s.free;
            s.free = b;
            BULWARK_POISON(b, s.stride);
        }
    }
    FreeBlock* b = s.free;
    BULWARK_UNPOISON(b, s.stride);
    s.free = b->next;
    // The next take reads the next block's link before anything else: a block freed a while ago has
    // left the caches, and each take would otherwise wait for the one before it.
    if (s.free) __builtin_prefetch(s.free, 1);
    return b;
}

void ObjectSlabs::Give(uint32_t slab, void* block) {
    Slab& s = slabs_[slab];
    auto* b = static_cast<FreeBlock*>(block);
    b->next = s.free;
    s.free = b;
    BULWARK_POISON(b, s.stride);
}

} // namespace engine
