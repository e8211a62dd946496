// Memory of what templates build: each part of a template's instances in a slab of its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Fixed-size blocks for the objects and components that Scene::Instantiate builds, one slab per
/// template name, place in the instance (its n-th object, its n-th component) and size. The same part of
/// every instance of a template then lies next to the same part of the others, in creation order, so
/// a walk over a crowd of instances (their behaviours, their transforms) reads densely packed memory
/// instead of lines scattered among each instance's cold parts. A freed block is the next one its slab
/// hands out; chunks go back to the heap only with the slabs, so a slab holds at most as many blocks
/// as were in use at once. Single-threaded, as the scene is.
class ObjectSlabs {
public:
    ObjectSlabs() = default;
    ~ObjectSlabs();
    ObjectSlabs(const ObjectSlabs&) = delete;
    ObjectSlabs& operator=(const ObjectSlabs&) = delete;

    /// The kind of the instances of templates of this name. By name, not by template: copies of a
    /// template (a pool's) and templates registered again share their slabs.
    uint32_t KindOf(const std::string& templateName);
    /// The slab (never 0) of blocks of `size` bytes aligned to `align` for the part `part` of `kind`.
    uint32_t SlabFor(uint32_t kind, uint32_t part, std::size_t size, std::size_t align);
    /// A block of the slab; its memory is uninitialised.
    void* Take(uint32_t slab);
    /// Returns a block that Take gave for the same slab.
    void Give(uint32_t slab, void* block);

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Slab {
        std::size_t stride = 0;
        std::size_t align = 0;
        FreeBlock* free = nullptr;
        std::size_t nextChunk = 1; ///< blocks in the next chunk: doubles up to kMaxChunk
    };
    struct Key {
        uint32_t kind;
        uint32_t part;
        uint32_t size;
        uint32_t align;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };
    struct Chunk {
        void* memory;
        std::size_t bytes;
        std::size_t align;
        bool inArena; ///< carved from an arena (freed with it), else from the heap
    };
    static constexpr std::size_t kMaxChunk = 64;
    /// Chunks are carved from arenas of this size, aligned to it, which the system may back with one
    /// large page: a crowd of thousands of instances then spans a few pages instead of thousands.
    static constexpr std::size_t kArenaBytes = std::size_t{2} << 20;
    void* Carve(std::size_t bytes, std::size_t align, bool& inArena);

    std::vector<Slab> slabs_ = std::vector<Slab>(1); ///< slab 0 stands for the heap and is never used
    std::unordered_map<Key, uint32_t, KeyHash> byKey_;
    std::unordered_map<std::string, uint32_t> kinds_;
    std::vector<Chunk> chunks_;
    std::vector<void*> arenas_;
    std::uintptr_t arenaNext_ = 0; ///< the free space of the newest arena, up to arenaEnd_
    std::uintptr_t arenaEnd_ = 0;
};

} // namespace engine
