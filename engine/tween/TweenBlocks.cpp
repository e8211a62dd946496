#include "engine/tween/TweenBlocks.h"

#include "engine/core/Poison.h"

#include <new>
#include <vector>

namespace engine::detail {
namespace {

constexpr std::size_t kClasses = 16;      // blocks of up to 16 lines; larger ones go to the heap
constexpr std::size_t kBlocksPerChunk = 32;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    FreeBlock* head[kClasses + 1] = {};
    std::vector<void*> chunks; // kept, so that the memory stays reachable to leak checkers
};

// Never destroyed: shared pointers to nodes may be released by other objects' destructors at exit.
Lists& TheLists() {
    static Lists* lists = new Lists;
    return *lists;
}

std::size_t LinesOf(std::size_t bytes) { return (bytes + TweenBlocks::kLine - 1) / TweenBlocks::kLine; }

} // namespace

void* TweenBlocks::Take(std::size_t bytes) {
    const std::size_t lines = LinesOf(bytes);
    if (lines == 0 || lines > kClasses) return ::operator new(bytes, std::align_val_t(kLine));
    Lists& l = TheLists();
    FreeBlock*& head = l.head[lines];
    if (!head) {
        const std::size_t size = lines * kLine;
        char* chunk = static_cast<char*>(::operator new(size * kBlocksPerChunk, std::align_val_t(kLine)));
        l.chunks.push_back(chunk);
        // Linked from the back, so that the chunk is handed out from its start.
        for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
            auto* b = reinterpret_cast<FreeBlock*>(chunk + i * size);
            b->next = head;
            head = b;
            BULWARK_POISON(b, size);
        }
    }
    FreeBlock* b = head;
    BULWARK_UNPOISON(b, lines * kLine);
    head = b->next;
    return b;
}

void TweenBlocks::Give(void* block, std::size_t bytes) {
    if (!block) return;
    const std::size_t lines = LinesOf(bytes);
    if (lines == 0 || lines > kClasses) {
        ::operator delete(block, std::align_val_t(kLine));
        return;
    }
    FreeBlock*& head = TheLists().head[lines];
    auto* b = static_cast<FreeBlock*>(block);
    b->next = head;
    head = b;
    BULWARK_POISON(b, lines * kLine);
}

} // namespace engine::detail
