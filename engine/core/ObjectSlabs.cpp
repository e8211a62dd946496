#include "engine/core/ObjectSlabs.h"

#include "engine/core/Poison.h"

#include <algorithm>
#include <new>

namespace engine {

std::size_t ObjectSlabs::KeyHash::operator()(const Key& k) const noexcept {
    const std::size_t h = (static_cast<std::size_t>(k.kind) << 32) ^ (static_cast<std::size_t>(k.part) << 16) ^
                          (static_cast<std::size_t>(k.size) << 6) ^ k.align;
    return h * 0x9e3779b97f4a7c15ull;
}

ObjectSlabs::~ObjectSlabs() {
    for (const Chunk& c : chunks_) {
        BULWARK_UNPOISON(c.memory, c.bytes);
        ::operator delete(c.memory, std::align_val_t(c.align));
    }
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
        char* chunk = static_cast<char*>(::operator new(s.stride * n, std::align_val_t(s.align)));
        chunks_.push_back({chunk, s.stride * n, s.align});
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
